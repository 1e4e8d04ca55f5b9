#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/cpu/cpu.h"
#include "duel/effects/effects.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/log/duel_log.h"
#include "duel_screen_fixture.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/duel_screen.h"
#include "screens/duel/field_board.h"
#include "screens/duel/move_request.h"
#include "screens/duel/position_effect.h"
#include "support/cvc_duels.h"
#include "support/duel_checks.h"
#include "support/headless_duel_runner.h"

namespace {

using namespace TestSupport;

// A duel of two computers played once with the headless presentation and once through the
// duel screen's presentation: the same commands, the same board after every change, the same
// end. (The duel screen takes more frames for some commands; the computer's picks do not
// depend on the pace.)
class TwoPresentersLive : public ::testing::Test {
protected:
    TwoPresentersLive()
    {
        DuelScreen::ClearPending();
        Effects::Install();
        Cpu::Install();
    }
    ~TwoPresentersLive() override
    {
        Cpu::Uninstall();
        Effects::Uninstall();
    }

    struct Run {
        HeadlessDuelRunner::Outcome outcome;
        std::vector<std::string> boards; // each distinct board between presentations
    };

    Run Play(const CvcCase& c, IDuelScreen* screen)
    {
        const CvcSetup setup = CvcSetupOf(c);
        save_.decks[0] = MakeCvcDeck(cards_, setup.decks[0]);
        save_.decks[1] = MakeCvcDeck(cards_, setup.decks[1]);
        save_.setupKind = 7;
        HeadlessDuelRunner runner;
        if (screen)
            DuelScreen::Set(screen);
        Run run;
        run.outcome = runner.RunDuel(CvcRunnerSetup(setup), [&run] {
            if (DuelProgress::Busy(Duel()))
                return;
            std::string board = BoardDigest(Duel());
            if (run.boards.empty() || run.boards.back() != board)
                run.boards.push_back(std::move(board));
        });
        save_.setupKind = 0;
        return run;
    }

    SaveLinkStub save_;
    CvcCards cards_;
};

TEST_F(TwoPresentersLive, ComputerDuelsEndTheSameThroughBothPresenters)
{
    for (int i = 0; i < 2; ++i) {
        const CvcCase& c = kCvcCases[i];
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        const Run headless = Play(c, nullptr);
        ASSERT_TRUE(headless.outcome.finished) << headless.outcome.stallDump;
        CAnimatedDuelScreen screen;
        const Run animated = Play(c, &screen);
        ASSERT_TRUE(animated.outcome.finished) << animated.outcome.stallDump;
        EXPECT_TRUE(SameStream(headless.outcome.record, animated.outcome.record));
        ASSERT_EQ(animated.boards.size(), headless.boards.size());
        for (size_t k = 0; k < headless.boards.size(); ++k)
            ASSERT_EQ(animated.boards[k], headless.boards[k]) << "board " << k;
        EXPECT_EQ(animated.outcome.finalDigest, headless.outcome.finalDigest);
        EXPECT_EQ(animated.outcome.result, headless.outcome.result);
        EXPECT_GT(animated.outcome.frames, headless.outcome.frames) << "the duel screen holds its phases";
    }
}

// A live duel presented through the board, its sprites and its effects, every frame drawn (the
// effects that end in their Draw need it) and drawn twice over, leaves the same record and end
// as the headless presentation: what the pictures draw at random comes from the presentation's
// own generator, never the duel's. The case is the test cases' richest in summons.
class TwoPresentersDrawn : public DuelScreenTest {
protected:
    TwoPresentersDrawn()
    {
        DuelScreen::ClearPending();
        Effects::Install();
        Cpu::Install();
        FieldRequestLatch::Current() = FieldRequest{};
    }
    ~TwoPresentersDrawn() override
    {
        FieldRequestLatch::Current() = FieldRequest{};
        Cpu::Uninstall();
        Effects::Uninstall();
    }

    HeadlessDuelRunner::Outcome Play(const CvcCase& c, bool drawn)
    {
        const CvcSetup setup = CvcSetupOf(c);
        save_.decks[0] = MakeCvcDeck(cvcCards_, setup.decks[0]);
        save_.decks[1] = MakeCvcDeck(cvcCards_, setup.decks[1]);
        save_.setupKind = 7;
        HeadlessDuelRunner runner;
        CTaskHolderList effects;
        CPositionEffectList markers;
        std::unique_ptr<CFieldBoard> board;
        CAnimatedDuelScreen screen;
        if (drawn) {
            DuelEffects::Install(&effects);
            board = std::make_unique<CFieldBoard>();
            DuelScreen::Set(&screen);
        }
        const HeadlessDuelRunner::Outcome out = runner.RunDuel(CvcRunnerSetup(setup), [&] {
            if (!drawn)
                return;
            TaskRegistry::UpdateAll(1);
            board->Update();
            TaskRegistry::DrawAll(&screen_, 1);
            TaskRegistry::DrawAll(&screen_, 1);
            effects.Purge();
            markers.Purge();
        });
        DuelScreen::Set(nullptr);
        DuelEffects::Install(nullptr);
        save_.setupKind = 0;
        return out;
    }

    SaveLinkStub save_;
    CvcCards cvcCards_;
};

TEST_F(TwoPresentersDrawn, DrawingTheDuelScreenNeverChangesTheDuel)
{
    const CvcCase& c = kCvcCases[2];
    const HeadlessDuelRunner::Outcome headless = Play(c, false);
    ASSERT_TRUE(headless.finished) << headless.stallDump;
    const HeadlessDuelRunner::Outcome drawn = Play(c, true);
    ASSERT_TRUE(drawn.finished) << drawn.stallDump;
    EXPECT_TRUE(SameStream(headless.record, drawn.record));
    EXPECT_EQ(drawn.finalDigest, headless.finalDigest);
    EXPECT_EQ(drawn.result, headless.result);
}

} // namespace
