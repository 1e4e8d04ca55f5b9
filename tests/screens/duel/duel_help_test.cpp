#include "screens/duel/duel_help.h"

#include <gtest/gtest.h>

#include <memory>

#include "duel/rules/engine/duel_help.h"
#include "duel_screen_fixture.h"
#include "screens/duel/card_location.h"
#include "support/help_pictures.h"
#include "support/scripted_input.h"

namespace {

constexpr int kTopicPosition = 3;
constexpr int kTopicPlace = 9;

// Help pictures 0..9 of 40 x 20 (bubble 9 wider: 120), the local side 0 at the bottom.
class DuelHelpTest : public DuelScreenTest {
protected:
    DuelHelpTest()
    {
        TestSupport::WriteHelpPictures(dir_.Path());
        help_ = std::make_unique<CDuelHelp>();
        mine_.SetLocation(CardLocation::Make(0, 2, 0, false, true));
        other_.SetLocation(CardLocation::Make(0, 3, 0, false, true));
        theirs_.SetLocation(CardLocation::Make(1, 1, 0, false, true));
        DuelHelp::SetTopic(DuelHelp::kNoTopic);
    }
    ~DuelHelpTest() override { DuelHelp::SetTopic(DuelHelp::kNoTopic); }

    // One frame: the rules name a topic (or none), the pointer is over a sprite (or none),
    // perhaps with a click, then the overlay updates.
    void Frame(int topic, const CCardSprite* hovered, bool click = false)
    {
        TestSupport::ScriptedInput input({TestSupport::ScriptedInput::Frame{.primary = click}});
        DuelHelp::SetTopic(topic);
        CardSpriteHover::Set(hovered, false);
        help_->Update();
    }

    std::unique_ptr<CDuelHelp> help_;
    CCardSprite mine_{0}, other_{0}, theirs_{0};
};

TEST_F(DuelHelpTest, AClickOnTheOtherSidesCardOpensOnlyThePlacePickingTopic)
{
    Frame(kTopicPosition, &theirs_, true);
    EXPECT_EQ(help_->ShownTopic(), -1);
    Frame(kTopicPlace, &theirs_, true);
    EXPECT_EQ(help_->ShownTopic(), kTopicPlace);
    EXPECT_EQ(help_->Progress(), 0);
}

TEST_F(DuelHelpTest, ABubbleOpensOnAClickOrEnterAndNeverWithoutATopic)
{
    Frame(DuelHelp::kNoTopic, &mine_, true);
    EXPECT_EQ(help_->ShownTopic(), -1);
    Frame(kTopicPosition, &mine_, false);
    EXPECT_EQ(help_->ShownTopic(), -1) << "no click";
    {
        TestSupport::ScriptedInput enter({TestSupport::ScriptedInput::Frame{.triggered = {6}}});
        DuelHelp::SetTopic(kTopicPosition);
        help_->Update();
    }
    EXPECT_EQ(help_->ShownTopic(), kTopicPosition);
    EXPECT_EQ(DuelHelp::Topic(), DuelHelp::kNoTopic) << "the overlay clears the topic every frame";
}

TEST_F(DuelHelpTest, MovingAwayHidesItAndComingBackDoesNotReopenIt)
{
    Frame(kTopicPosition, &mine_, true);
    ASSERT_EQ(help_->ShownTopic(), kTopicPosition);
    Frame(kTopicPosition, &mine_);
    EXPECT_EQ(help_->ShownTopic(), kTopicPosition) << "stays on the same card and topic";
    Frame(kTopicPosition, &other_);
    EXPECT_EQ(help_->ShownTopic(), -1);
    Frame(kTopicPosition, &mine_);
    EXPECT_EQ(help_->ShownTopic(), -1);
}

TEST_F(DuelHelpTest, TheBubbleGoesTheFrameAfterTheTopicAndWhenACardIsHighlighted)
{
    Frame(kTopicPosition, &mine_, true);
    Frame(kTopicPosition, &mine_);
    ASSERT_EQ(help_->ShownTopic(), kTopicPosition);
    Frame(DuelHelp::kNoTopic, &mine_);
    EXPECT_EQ(help_->ShownTopic(), -1);

    Frame(kTopicPosition, &mine_, true);
    ASSERT_EQ(help_->ShownTopic(), kTopicPosition);
    DuelHelp::SetTopic(kTopicPosition);
    CardSpriteHover::Set(&mine_, true);
    help_->Update();
    EXPECT_EQ(help_->ShownTopic(), -1);
}

TEST_F(DuelHelpTest, TheBubbleOpensOverFourFramesFromItsMiddleLine)
{
    Frame(kTopicPosition, &mine_, true);
    const int32_t expected[] = {0, 98, 181, 236, 256, 256};
    for (int32_t s : expected) {
        const CDuelHelp::Placement at = CDuelHelp::Place(help_->Location(), 40, 20, help_->Progress());
        EXPECT_EQ(at.height, s * 20 / 256) << "progress " << help_->Progress();
        Frame(kTopicPosition, &mine_);
    }
}

TEST_F(DuelHelpTest, AHandCardAtTheRightEdgeKeepsItsBubbleOnScreen)
{
    const uint16_t hand = CardLocation::Make(0, kPileHand, 0, false, true);
    DuelHandGeometry& hand0 = FieldGeometry::State().hands[0];
    hand0.count = 1;
    hand0.points = {{790, 560}};
    const CDuelHelp::Placement at = CDuelHelp::Place(hand, 120, 20, 16);
    EXPECT_EQ(at.x + at.width, 800);
    EXPECT_GE(at.y, 0);
    // A card near the top keeps the bubble below the screen's top edge.
    const CDuelHelp::Placement top = CDuelHelp::Place(CardLocation::Make(1, 12, 0, false, true), 40, 20, 16);
    EXPECT_GE(top.y, 0);
}

TEST_F(DuelHelpTest, TheOpenBubbleIsDrawnAboveItsCard)
{
    Frame(kTopicPlace, &mine_, true);
    for (int i = 0; i < 5; ++i)
        Frame(kTopicPlace, &mine_);
    ClearScreen();
    help_->Draw(&screen_);
    const CDuelHelp::Placement at = CDuelHelp::Place(help_->Location(), 120, 20, help_->Progress());
    EXPECT_EQ(PixelAt(at.x + 60, at.y + 10), 0x102039u);
    EXPECT_EQ(PixelAt(at.x + 60, at.y + 25), 0u);
}

} // namespace
