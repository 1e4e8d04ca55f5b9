#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/cpu/cpu.h"
#include "duel/effects/effects.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/log/duel_log.h"
#include "screens/duel/duel_screen.h"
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

} // namespace
