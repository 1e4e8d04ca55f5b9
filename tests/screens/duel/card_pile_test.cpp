#include "screens/duel/card_pile.h"

#include "duel_screen_fixture.h"
#include "screens/duel/card_location.h"
#include "screens/duel/duel_screen.h"
#include "screens/duel/removal_effects.h"

namespace {

using CardLocation::Make;
using TestSupport::DuelDataWriter;

class CardPileTest : public DuelScreenTest {};

TEST_F(CardPileTest, PilesStayDisabledUntilInit)
{
    CCardPile deck;
    EXPECT_EQ(deck.enabled, 0);
    deck.Init(0, 13, false);
    EXPECT_EQ(deck.enabled, 1);
    EXPECT_EQ(deck.current.x, 760);
    EXPECT_FALSE(deck.IsBusy());
}

TEST_F(CardPileTest, TheStackHeightGoesIntoTheGeometry)
{
    CCardPile deck;
    deck.Init(1, 13, false);
    const int rows[][2] = {{80, 10}, {40, 10}, {39, 9}, {5, 1}, {1, 0}, {0, 0}};
    for (const auto& r : rows) {
        deck.count = r[0];
        deck.Update();
        EXPECT_EQ(FieldGeometry::StackOffset(1, StackPile::Deck), r[1]) << r[0];
    }
    CBanishedPile banished;
    banished.Init(0, 15, true);
    banished.count = 50;
    banished.Update();
    const DuelFieldGeometry& g = FieldGeometry::State();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(g.stackOffsets[0][k], 0);
}

TEST_F(CardPileTest, AShufflePauseShrinksHidesAndGrowsBack)
{
    CCardPile deck;
    deck.Init(0, 13, false);
    deck.count = 20;
    deck.Pause();
    const int shown[] = {17, 15, 12, 10, 7, 5, 2, 0};
    for (int frame = 1; frame <= 40; ++frame) {
        Frame(deck);
        int expected = 0;
        if (frame <= 8)
            expected = shown[frame - 1];
        else if (frame >= 33)
            expected = frame == 40 ? 20 : 20 * (64 - (320 - 8 * frame)) / 64;
        EXPECT_EQ(deck.ShownCount(), expected) << frame;
        if (frame > 8 && frame < 33)
            EXPECT_EQ(PixelAt(760, 460), 0u) << frame; // nothing drawn while hidden
        EXPECT_EQ(deck.IsBusy(), frame < 40) << frame;
    }
    EXPECT_NE(PixelAt(760, 460), 0u);
}

TEST_F(CardPileTest, ANewTopSlidesInAndShowsAfterEightFrames)
{
    CCardPile grave;
    grave.Init(0, 14, true);
    grave.SetCard(2);
    grave.count = 3;
    grave.SetTopAnimated(5);
    for (int frame = 1; frame <= 7; ++frame) {
        Frame(grave);
        EXPECT_EQ(grave.card, 2) << frame;
        EXPECT_EQ(grave.priority, 272) << frame;
    }
    Frame(grave);
    EXPECT_EQ(grave.card, 5);
    EXPECT_EQ(grave.priority, 256);
    EXPECT_FALSE(grave.IsBusy());
}

TEST_F(CardPileTest, AddAndRemoveFollowTheDuelsPile)
{
    CCardPile grave;
    grave.Init(0, 14, true);
    board_.ToPile(0, 14, 3);
    grave.AddCard(3, true);
    EXPECT_EQ(grave.count, 1);
    EXPECT_EQ(grave.card, 3);
    EXPECT_EQ(CardLocation::Index(grave.GetLocation()), 0);
    EXPECT_TRUE(CardLocation::IsFaceUp(grave.GetLocation()));
    board_.ToPile(0, 14, 4);
    grave.AddCard(4, false);
    EXPECT_EQ(grave.card, 3);
    EXPECT_EQ(CardLocation::Index(grave.GetLocation()), 1);
    grave.RemoveTop();
    EXPECT_EQ(grave.count, 1);
    EXPECT_EQ(CardLocation::Index(grave.GetLocation()), 0);
    grave.RemoveTop();
    grave.RemoveTop(); // never below empty
    EXPECT_EQ(grave.count, 0);
    EXPECT_EQ(CardLocation::Index(grave.GetLocation()), 0);

    CCardPile deck;
    deck.Init(0, 13, false);
    board_.ToPile(0, 13, 2);
    board_.ToPile(0, 13, 6);
    deck.AddCard(6, false);
    deck.AddCard(6, false);
    EXPECT_EQ(CardLocation::Index(deck.GetLocation()), 0);
    EXPECT_FALSE(CardLocation::IsFaceUp(deck.GetLocation()));
}

TEST_F(CardPileTest, HitTestCoversTheStackAndNeverAnEmptyPile)
{
    CCardPile deck;
    deck.Init(0, 13, false); // (760, 460), right of 400: the stack grows to the right
    EXPECT_FALSE(deck.HitTest(760, 460));
    deck.count = 40;
    EXPECT_TRUE(deck.HitTest(732, 410));
    EXPECT_TRUE(deck.HitTest(797, 499));
    EXPECT_FALSE(deck.HitTest(731, 460));
    EXPECT_FALSE(deck.HitTest(760, 500));
    CCardPile theirs;
    theirs.Init(1, 13, false); // (290, 140): grows to the left
    theirs.count = 40;
    EXPECT_TRUE(theirs.HitTest(252, 90));
    EXPECT_FALSE(theirs.HitTest(318, 140));
    EXPECT_TRUE(theirs.HitTest(317, 179));
}

TEST_F(CardPileTest, TheBanishedPileHitsWhereItsPictureIsOpaque)
{
    CBanishedPile banished;
    banished.Init(0, 15, true); // anchor (20, 20) on (762, 308), a disc of radius 18
    EXPECT_FALSE(banished.HitTest(762, 308));
    banished.count = 1;
    EXPECT_TRUE(banished.HitTest(762, 308));
    EXPECT_TRUE(banished.HitTest(762 + 17, 308));
    EXPECT_FALSE(banished.HitTest(762 + 19, 308 + 19));
    EXPECT_FALSE(banished.HitTest(762 + 30, 308));
}

TEST_F(CardPileTest, ABanishedCardBlinks32FramesAndStartsTheExclusionEffect)
{
    struct Installed : CTaskHolderList {
        Installed() { DuelEffects::Install(this); }
        ~Installed() { DuelEffects::Install(nullptr); }
    } effects;
    CBanishedPile banished;
    banished.Init(0, 15, true);
    board_.ToPile(0, 15, 7);
    banished.AddCard(7, true);
    ASSERT_EQ(effects.Size(), 1u);
    auto* exclusion = dynamic_cast<CExclusionEffect*>(effects[0].Get());
    ASSERT_NE(exclusion, nullptr);
    EXPECT_EQ(exclusion->card, 7);
    EXPECT_EQ(exclusion->location, banished.GetLocation());
    EXPECT_FALSE(IsAnyDuelEffectAlive()); // the pile's own blink is what holds the presentation
    int lit = 0;
    for (int frame = 1; frame <= 32; ++frame) {
        EXPECT_TRUE(banished.IsBusy()) << frame;
        Frame(banished);
        lit += PixelAt(762 - 10, 308) == 0xC080FF ? 1 : 0;
    }
    EXPECT_FALSE(banished.IsBusy());
    EXPECT_GT(lit, 0);
    Frame(banished);
    EXPECT_EQ(PixelAt(762 - 10, 308), 0x8040C0u);
}

TEST_F(CardPileTest, TheRulesHoldAPileInViewForEightFrames)
{
    CAnimatedDuelScreen screen;
    CCardPile grave;
    grave.Init(1, 14, true);
    grave.count = 2;
    screen.PausePileSprite(1, 14);
    screen.PausePileSprite(0, 99); // names no pile
    for (int frame = 1; frame <= 8; ++frame) {
        EXPECT_TRUE(grave.IsBusy()) << frame;
        grave.Update();
    }
    EXPECT_FALSE(grave.IsBusy());
}

TEST_F(CardPileTest, OpeningTurnsTheTopOver)
{
    CCardPile deck;
    deck.Init(0, 13, false);
    deck.SetCard(3);
    deck.count = 5;
    deck.Open();
    EXPECT_TRUE(CardLocation::IsFaceUp(deck.GetLocation()));
    for (int frame = 1; frame <= 8; ++frame) {
        Frame(deck);
        EXPECT_EQ(deck.flip, frame * 32) << frame;
    }
    EXPECT_FALSE(deck.IsBusy());
    Frame(deck);
    EXPECT_EQ(PixelAt(761, 470), DuelDataWriter::CardColour(3));
}

} // namespace
