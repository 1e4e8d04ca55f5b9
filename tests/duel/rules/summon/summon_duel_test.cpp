#include <gtest/gtest.h>

#include "duel_policy.h"
#include "playback_fixture.h"
#include "support/duel_checks.h"
#include "support/headless_duel_runner.h"

using namespace TestSupport;

namespace {

class SummonDuelTest : public PlaybackTest {
public:
    SummonDuelTest()
    {
        DuelScreen::ClearPending();
        // Levels 4, 5, 6 and 7: summons without, with one and with two tributes.
        SetDeck(save_.decks[0],
                {Cards::kMonster, 107, 100, Cards::kMonster, 115, 101, 107, 102, Cards::kMonster, 115, 103, 107});
        SetDeck(save_.decks[1],
                {107, Cards::kMonster, 115, 101, 107, 100, Cards::kMonster, 102, 115, 107, 103, Cards::kMonster});
    }
};

TEST_F(SummonDuelTest, SummoningDuelsReachAResultAndReplayTheSame)
{
    for (int seed : {7, 4242}) {
        SCOPED_TRACE(seed);
        HeadlessDuelRunner::Outcome played;
        int summons = 0;
        {
            HeadlessDuelRunner runner;
            DuelPolicy policy(runner.Screen(), false);
            played = runner.RunDuel({0, seed & 1, seed}, [&policy] { policy.Act(); });
            summons = policy.summons;
        }
        ASSERT_TRUE(played.stallDump.empty()) << played.stallDump;
        ASSERT_TRUE(played.finished);
        EXPECT_NE(played.result, ResultUndecided);
        EXPECT_GE(summons, 4);
        int tributes = 0, summoned = 0;
        for (const DuelLogEntry& e : played.record) {
            tributes += CommandNumber(e.code) == CmdSacrificeEffect;
            summoned += CommandNumber(e.code) == CmdSummoned;
        }
        EXPECT_GE(tributes, 1) << "some summons took tributes";
        EXPECT_EQ(summoned, summons) << "every locked summon was carried out";
        EXPECT_TRUE(DuelInvariantsHold(Duel(), save_.version));
        EXPECT_TRUE(CardsConserved(Duel(), save_.decks[0], save_.decks[1]));

        EXPECT_TRUE(ReplaysTheSame(played, {0, seed & 1, seed}, save_));
    }
}

} // namespace
