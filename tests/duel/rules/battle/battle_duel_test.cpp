#include <gtest/gtest.h>

#include "duel_policy.h"
#include "playback_fixture.h"
#include "support/duel_checks.h"
#include "support/headless_duel_runner.h"

using namespace TestSupport;

namespace {

// Whole duels between two players that summon and attack: plain monsters of levels 1 to 6
// (no tribute up to level 4, one for 5 and 6) with ATK from 1000 to 1970, so that attacks
// destroy, trade and bounce off, and some go through directly.
class BattleDuelTest : public PlaybackTest {
public:
    BattleDuelTest()
    {
        DuelScreen::ClearPending();
        // 104 level 1, 105 level 2, 106/146 level 3, 107/155/kMonster level 4, 100/148/172
        // level 5, 101/125/165/197 level 6 (plain card i: level 1 + i % 8, ATK 10 i, DEF 5 i).
        SetDeck(save_.decks[0], {107, 104, 155, 100, Cards::kMonster, 105, 165, 146, 107, 172, 106,
                                 125, 155, 104, 197, Cards::kMonster, 148, 146, 101, 107});
        SetDeck(save_.decks[1], {155, Cards::kMonster, 106, 101, 104, 107, 148, 105, 146, 197, 155, 100, 107, 104, 172,
                                 146, Cards::kMonster, 125, 165, 106});
    }
};

// About 2000 frames make a duel here; a stall stops a run long before.
constexpr int kFrameBudget = 8000;

int Logged(const std::vector<DuelLogEntry>& record, int command)
{
    int n = 0;
    for (const DuelLogEntry& e : record)
        n += CommandNumber(e.code) == command;
    return n;
}

TEST_F(BattleDuelTest, DuelsThatSummonAndAttackEndByLifePointsAndReplayTheSame)
{
    // Seed 31676 ends on an attack on a monster: the last life points go in the damage step, with
    // the destroyed monster still in its battle record. Two duels are played from side 1.
    struct Case {
        int seed;
        int localSide;
    };
    int endedOnAMonster = 0;
    for (const auto [seed, localSide] : {Case{3, 1}, Case{7, 0}, Case{1234, 0}, Case{4242, 1}, Case{31676, 0}}) {
        SCOPED_TRACE(seed);
        const HeadlessDuelRunner::Setup setup{localSide, seed & 1, seed};
        HeadlessDuelRunner::Outcome played;
        int attacks = 0;
        {
            HeadlessDuelRunner runner;
            DuelPolicy policy(runner.Screen(), true);
            played = runner.RunDuel(
                setup, [&policy] { policy.Act(); }, kFrameBudget);
            attacks = policy.attacks;
        }
        ASSERT_TRUE(played.stallDump.empty()) << played.stallDump;
        ASSERT_TRUE(played.finished);
        ASSERT_TRUE(played.result == ResultWin || played.result == ResultLoss) << played.result;
        const int loser = played.result == ResultWin ? setup.localSide ^ 1 : setup.localSide;
        EXPECT_EQ(Duel().Player(loser).lifePoints, 0);
        EXPECT_GT(Duel().Player(loser ^ 1).lifePoints, 0);
        EXPECT_EQ(Duel().Player(0).resultFlags & 1, 0) << "no deck-out";
        EXPECT_EQ(Duel().Player(1).resultFlags & 1, 0) << "no deck-out";
        EXPECT_GE(attacks, 4);
        EXPECT_EQ(Logged(played.record, CmdAttackDirect) + Logged(played.record, CmdAttackMonster), attacks)
            << "every attacker locked was declared";
        EXPECT_GE(Logged(played.record, CmdAttackMonster), 1) << "some attacks met a monster";
        EXPECT_GE(Logged(played.record, CmdSacrificeEffect), 1) << "some summons took tributes";
        EXPECT_TRUE(DuelInvariantsHold(Duel(), save_.version));
        EXPECT_TRUE(CardsConserved(Duel(), save_.decks[0], save_.decks[1]));
        for (auto e = played.record.rbegin(); e != played.record.rend(); ++e) {
            if (CommandNumber(e->code) == CmdAttackDirect || CommandNumber(e->code) == CmdAttackMonster) {
                endedOnAMonster += CommandNumber(e->code) == CmdAttackMonster;
                break;
            }
        }

        EXPECT_TRUE(ReplaysTheSame(played, setup, save_, kFrameBudget));
        EXPECT_TRUE(CardsConserved(Duel(), save_.decks[0], save_.decks[1])) << "after the replay";
    }
    EXPECT_GE(endedOnAMonster, 1);
}

} // namespace
