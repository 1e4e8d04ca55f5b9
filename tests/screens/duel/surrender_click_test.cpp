// Clicks on the player's cards as a player makes them on the duel screen. The surrender on the
// own deck: the first click on the deck shows the SURRENDER pointer, the next click asks whether
// to surrender. A click that lands with the pointer on a hand card takes the action it shows.
#include <gtest/gtest.h>

#include "duel/cpu/cpu.h"
#include "duel/effects/effects.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "duel_scene_fixture.h"
#include "screens/duel/duel_popup.h"
#include "screens/duel/field_geometry.h"
#include "support/cvc_duels.h"
#include "support/duel_data_writer.h"
#include "writers/files.h"

namespace {

// The pointer's shape for an action kind is the kind + 1.
constexpr int kSurrenderShape = 8 + 1;

// A single duel of plain monsters against the computer's starter deck; the player begins.
struct SurrenderClickTest : DuelSceneFixture {
    TestSupport::CvcCards cards;

    SurrenderClickTest()
    {
        // The phase buttons where the demo data puts them, in the gap left of the piles.
        TestSupport::DuelDataOptions options;
        options.phaseButtonX = 710;
        options.phaseButtonWidth = 24;
        const std::string root = dir.Path() + "/data/J/";
        TestSupport::DuelDataWriter(
            [&root](const std::string& path, const std::string& bytes) {
                return Writers::WriteFile(root + path, bytes);
            },
            options)
            .WritePhaseDisplay();
        DeckList human{};
        for (int n = 0; human.mainCount < 30; ++n)
            human.main[human.mainCount++] = cards.Plain(n);
        save.decks[0] = human;
        save.decks[1] = TestSupport::MakeCvcDeck(cards, TestSupport::CvcDeck::Starter);
        Effects::Install();
        Cpu::Install();
    }
    ~SurrenderClickTest() override
    {
        scene.reset();
        DuelModal::Release();
        Cpu::Uninstall();
        Effects::Uninstall();
    }
    // Frames until the local player may act in its first main phase; false when it never may.
    bool FramesUntilThePlayerMayAct(int limit = 3000)
    {
        for (int n = 0; n < limit; ++n) {
            if (TurnPlayer() == LocalSide() && TurnStep() == 2 && !DuelModal::Exists()) {
                // The hand's cards still come in.
                for (int settle = 0; settle < 120; ++settle)
                    Frame();
                return true;
            }
            Frame();
        }
        return false;
    }
    // A left click at the pointer, as the main loop sees it, then the scene's frames.
    void ClickThenFrames(int frames)
    {
        Click(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
        scene->FrameResult(&screen);
        for (int n = 0; n < frames; ++n)
            Frame();
    }
    // The leftmost point of the row where the pointer is on the local deck's picture.
    int32_t DeckLeftEdge(int32_t y)
    {
        const ScreenPoint deck = DuelZone::Point(LocalSide(), kPileDeck, 0);
        for (int32_t x = deck.x - 60; x <= deck.x; ++x) {
            MoveTo(x, y);
            Frame();
            if (Duel().hoverFromSprite && Duel().hover.pile == kPileDeck && Duel().hover.side == LocalSide())
                return x;
        }
        return deck.x;
    }
};

TEST_F(SurrenderClickTest, TheClickOnTheDeckThatShowsSurrenderIsFollowedByTheQuestion)
{
    enum Where { kMiddle, kLeftEdge };
    const struct {
        const char* what;
        Where where;
    } cases[] = {
        {"the deck's middle", kMiddle},
        // Beside the end-phase button, whose hit strip reaches over the edge of the deck's picture.
        {"the deck's left edge", kLeftEdge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start(kSetupSingle);
        ASSERT_TRUE(FramesUntilThePlayerMayAct());
        const ScreenPoint deck = DuelZone::Point(LocalSide(), kPileDeck, 0);
        const int32_t x = c.where == kMiddle ? deck.x : DeckLeftEdge(deck.y);
        MoveTo(x, deck.y);
        for (int n = 0; n < 10; ++n)
            Frame();
        ASSERT_EQ(Duel().hover.pile, kPileDeck);
        ASSERT_TRUE(Duel().hoverFromSprite) << "on the deck's picture";
        EXPECT_EQ(cursor.pictureOverride, 0) << "nothing is offered on the deck before a click";

        ClickThenFrames(5);
        ASSERT_EQ(cursor.pictureOverride, kSurrenderShape) << "the click shows the surrender";
        EXPECT_EQ(TurnPlayer(), LocalSide()) << "the click on the deck is the deck's alone";
        EXPECT_EQ(TurnStep(), 2);
        ASSERT_FALSE(DuelModal::Exists());

        // The first click while it shows asks.
        ClickThenFrames(0);
        for (int n = 0; n < 30 && !DuelModal::Exists(); ++n)
            Frame();
        EXPECT_TRUE(DuelModal::Exists()) << "the surrender is asked";
        DuelModal::Release();
    }
}

// A quick player moves onto a card and clicks at once: pointer and press reach the game in one
// frame, the frame in which the card's action choice opens.
TEST_F(SurrenderClickTest, AClickThatArrivesWithThePointerOnAHandCardSummonsIt)
{
    Start(kSetupSingle);
    ASSERT_TRUE(FramesUntilThePlayerMayAct());
    DuelState& d = Duel();
    const int side = LocalSide();
    const int count = d.Player(side).handCount;
    int index = 0;
    while (index < count && CardLevel(CardIndexOf(d.Player(side).hand[index])) > 4)
        ++index;
    ASSERT_LT(index, count) << "a hand monster summoned without tributes";
    MoveTo(470, 250); // an empty zone of the rival: nothing offered
    for (int n = 0; n < 10; ++n)
        Frame();
    ASSERT_EQ(cursor.pictureOverride, 0);

    // Where the keyboard puts the pointer on a hand card: inside its picture, above the screen's foot.
    const ScreenPoint place = DuelZone::Point(side, kPileHand, index);
    const ScreenPoint inside = DuelZone::HandFocusOffset(side);
    const ScreenPoint at{place.x + inside.x, place.y + inside.y};
    MoveTo(at.x, at.y);
    ClickThenFrames(120);
    EXPECT_EQ(d.Player(side).handCount, count - 1) << "the card left the hand";
    EXPECT_EQ(d.CountMonsters(side), 1) << "and stands on the field";
}

} // namespace
