#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/cpu/cpu.h"
#include "duel/effects/effects.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/log/duel_commands.h"
#include "support/cvc_duels.h"
#include "support/duel_checks.h"
#include "support/duel_playback_stubs.h"
#include "support/headless_duel_runner.h"

namespace {

using namespace TestSupport;

// Whole duels between two computer sides: the acceptance test of the rules, the card effects
// and the computer together. Every duel must end within the caps, keep every card, replay the
// same, and give the same commands however long the presentation takes.
class CvcDuelTest : public ::testing::Test {
protected:
    CvcDuelTest()
    {
        DuelScreen::ClearPending();
        Effects::Install();
        Cpu::Install();
    }
    ~CvcDuelTest() override
    {
        Cpu::Uninstall();
        Effects::Uninstall();
    }

    static int Logged(const std::vector<DuelLogEntry>& record, int number)
    {
        int n = 0;
        for (const DuelLogEntry& e : record)
            n += CommandNumber(e.code) == number;
        return n;
    }

    SaveLinkStub save_;
    CvcCards cards_;
};

TEST_F(CvcDuelTest, DuelsEndKeepEveryCardAndReplayTheSame)
{
    int attacks = 0, summons = 0;
    for (int i = 0; i < kCvcTestCases; ++i) {
        const CvcCase& c = kCvcCases[i];
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", " << CvcDeckName(c.first) << " against "
                                        << CvcDeckName(c.second));
        CvcSetup setup = CvcSetupOf(c);
        const HeadlessDuelRunner::Outcome played = RunCvcDuel(cards_, save_, setup);
        ASSERT_TRUE(played.stallDump.empty()) << played.stallDump;
        ASSERT_TRUE(played.finished);
        EXPECT_NE(played.result, ResultUndecided);
        EXPECT_TRUE(DuelInvariantsHold(Duel(), save_.version));
        EXPECT_TRUE(CardsConserved(Duel(), save_.decks[0], save_.decks[1]));
        attacks += Logged(played.record, CmdAttackDirect) + Logged(played.record, CmdAttackMonster);
        summons += Logged(played.record, CmdHandToMonsterZone);

        const HeadlessDuelRunner::Outcome again = RunCvcDuel(cards_, save_, setup);
        EXPECT_TRUE(SameStream(played.record, again.record)) << "the same seed, another stream";

        setup.holdFrames = 3;
        const HeadlessDuelRunner::Outcome slow = RunCvcDuel(cards_, save_, setup);
        EXPECT_TRUE(SameStream(played.record, slow.record)) << "the presentation's pace changed the stream";

        // The computer's random picks are not in the record: the generator is compared only
        // where the record seeds it again.
        EXPECT_TRUE(ReplaysTheSame(played, CvcRunnerSetup(setup), save_, 200000, false));
    }
    EXPECT_GT(summons, 10);
    EXPECT_GT(attacks, 10);
}

} // namespace
