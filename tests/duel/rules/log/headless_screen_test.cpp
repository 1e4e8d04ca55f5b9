#include "duel/rules/engine/duel_input.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/log/headless_screen.h"
#include "playback_fixture.h"
#include "support/duel_playback_stubs.h"
#include "support/scripted_input.h"

namespace {

using HeadlessTest = PlaybackTest;

TEST_F(HeadlessTest, BoardGeometryHitsEveryPlaceOfBothSides)
{
    CHeadlessDuelScreen& screen = runner_.Screen();
    Put(0, kPileHand, 100);
    Put(1, kPileHand, 100);
    Put(1, kPileHand, 100);
    for (int side = 0; side < 2; ++side) {
        for (int t = 0; t <= kPileBanished; ++t) {
            if (t == kPileHand)
                continue;
            const ScreenPoint p = screen.Point(side, t, 0);
            EXPECT_EQ(screen.HitTest(p.x, p.y), t << 8 | side) << side << " " << t;
        }
        for (int i = 0; i < duel().Player(side).handCount; ++i) {
            const ScreenPoint p = screen.Point(side, kPileHand, i);
            EXPECT_EQ(screen.HitTest(p.x, p.y), kPileHand << 8 | side);
        }
    }
    const ScreenPoint lower = screen.Point(0, 2, 0), upper = screen.Point(1, 2, 0);
    EXPECT_EQ(upper.x, 800 - lower.x);
    EXPECT_EQ(upper.y, 600 - lower.y);
    EXPECT_EQ(screen.HitTest(5, 5), -1);
    const ScreenPoint empty = screen.Point(0, kPileHand, 3); // no fourth hand card
    EXPECT_EQ(screen.HitTest(empty.x, empty.y), -1);
}

TEST_F(HeadlessTest, ServicesNeverReportBusy)
{
    IDuelScreen& screen = DuelScreen::Get();
    EXPECT_EQ(&screen, &runner_.Screen());
    EXPECT_EQ(screen.IsAnyDuelEffectAlive(), 0);
    EXPECT_EQ(screen.PhaseIndicatorIsAnimating(), 0);
    EXPECT_EQ(screen.DuelModalIsOpen(), 0);
    EXPECT_EQ(screen.StepCardMoveRequest(), 0);
    EXPECT_EQ(screen.ChainDisplayIsBusy(), 0);
    EXPECT_EQ(screen.HoveredLocation(), -1);
}

TEST_F(HeadlessTest, AnimatedMovesAreLatchedButChangeNothingOnTheirOwn)
{
    FillDeck(0, 3);
    Play(97, 0, 2, 0);
    EXPECT_EQ(runner_.Screen().MoveRequests(), 2);
}

// A scripted player who clicks on after a list is complete: the window closes at the pick that
// completes it, so the later clicks never reach the rules.
TEST_F(HeadlessTest, AListClosesAtThePickThatCompletesIt)
{
    struct Case {
        int kind;
        std::vector<int> picks;
        int answer; // the number of cards taken, or the picked place for a single pick
        int lastMark;
    };
    const Case cases[] = {
        {9, {4, 3, 2, 1, 0}, 3, 3},  // three cards wanted
        {26, {0, 1, 2, 3, 4}, 3, 3}, // up to three
        {23, {2, 0}, 1, 1},          // the first pick ends it
        {12, {0, 1}, 2, 2},          // six wanted, five offered: every pick taken
        {6, {3}, 3, 1},              // one card, answered by its place
    };
    for (const Case& c : cases) {
        Duel().selection.count = 5;
        for (int i = 0; i < 5; ++i)
            SelectionSetTag(i, 0);
        TestSupport::ScriptedPopupAnswers answers({}, {c.picks});
        runner_.Screen().SetAnswerSource(&answers);
        runner_.Screen().OpenSelection(0, c.kind);
        runner_.Screen().SetAnswerSource(nullptr);
        EXPECT_EQ(Duel().popupAnswer, c.answer) << "kind " << c.kind;
        int marked = 0;
        for (int i = 0; i < 5; ++i)
            marked = std::max(marked, SelectionTagAt(i));
        EXPECT_EQ(marked, c.lastMark) << "kind " << c.kind;
        EXPECT_EQ(SelectionTagAt(c.picks.front()), 1) << "kind " << c.kind;
    }
}

TEST(DuelInputTest, ReleasedUnlessScripted)
{
    EXPECT_EQ(DuelInput::Get().IsTriggered(3), 0);
    EXPECT_EQ(DuelInput::Get().PrimaryPressed(), 0);
    {
        TestSupport::ScriptedInput input({{{}, {3}, {10, 20}, true}, {{3}, {}}});
        EXPECT_EQ(DuelInput::Get().IsTriggered(3), 1);
        EXPECT_EQ(DuelInput::Get().MousePosition().x, 10);
        EXPECT_EQ(DuelInput::Get().PrimaryPressed(), 1);
        input.NextFrame();
        EXPECT_EQ(DuelInput::Get().IsTriggered(3), 0);
        EXPECT_EQ(DuelInput::Get().IsDown(3), 1);
        input.NextFrame();
        EXPECT_EQ(DuelInput::Get().IsDown(3), 0);
    }
    EXPECT_EQ(DuelInput::Get().IsDown(3), 0);
}

} // namespace
