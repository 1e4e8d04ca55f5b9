// The cards of 489-1011 whose words name a time past the turns the board watch follows (the
// opponent's fourth turn, the end of the player's next turn or of the opponent's, a draw to come): each played as a
// player plays it, then the turns run by the engine's own phase steps, one after the other, until the time the words
// name, and the board read on each side of it.
#include <gtest/gtest.h>

#include "../resolve_fixture.h"
#include "catalogue_fixture.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/summon/pending_move.h"
#include "support/catalogue_cards.h"

namespace Catalogue::LaterTurns {

using TestSupport::DataCard;
using TestSupport::WithDataCard;

constexpr uint16_t kFillerA = 1700;
constexpr uint16_t kFillerB = 1701;

class CatalogueLaterTurnsTest : public ResolveFixture {
protected:
    // Runs a phase routine of a side's turn from its first step, as a turn does.
    static void Phase(EffectScenario& s, int side, int turnPhase, int enginePhase, int (*routine)())
    {
        DuelState& d = Duel();
        d.turnState = static_cast<uint16_t>((d.turnState & ~0xFu) | (side & 1) | (turnPhase & 7) << 1);
        d.phase = static_cast<uint16_t>(enginePhase & 0xFF);
        const ScenarioResult r = s.Run(routine, 3000);
        ASSERT_TRUE(r.settled) << "phase " << enginePhase << " of side " << side << "\n" << r.dump;
    }
    // Once the change's command has handed the turn over, the step is not run again.
    static int HandedOver()
    {
        if ((Duel().turnState >> 1 & 7) == 7)
            return 1;
        TurnChangeStep();
        return (Duel().turnState >> 1 & 7) == 7 ? 1 : 0;
    }
    // The side's turn ends: its end phase, then the change of turn.
    static void EndTurn(EffectScenario& s, int side)
    {
        Phase(s, side, 5, PhaseEnd, EndStep);
        Phase(s, side, 5, PhaseTurnChange, HandedOver);
    }
    // The side's turn starts, up to the end of its standby phase.
    static void StartTurn(EffectScenario& s, int side)
    {
        Phase(s, side, 0, PhaseTurnStart, TurnStartStep);
        Phase(s, side, 0, PhaseDraw, DrawStep);
        Phase(s, side, 1, PhaseStandby, StandbyStep);
    }
    // Decks to draw from, so that no turn ends the duel.
    static void Decks(ScenarioSetup& b, uint16_t id = kFillerA)
    {
        b.Monster(id);
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < 8; ++i)
                b.Put({.side = side, .place = kPileDeck, .id = id});
    }
};

// 615: "When it is normal summoned or flip summoned, its ATK and DEF are halved; from the end of
// your next turn, they are doubled instead."
TEST_F(CatalogueLaterTurnsTest, Card615IsDoubledFromTheEndOfItsPlayersNextTurn)
{
    ScenarioSetup b;
    WithDataCard(b, 615).Put({.place = kPileHand, .id = 615});
    Decks(b);
    b.Computer(1);
    EffectScenario s(Table(), b);
    const RealContinuousEffects continuous;
    const int atk = DataCard(615).monster.atk, def = DataCard(615).monster.def;
    const ScenarioResult r = s.Run([] {
        DuelEvent::BeginNormalSummon(0, 0, 2, 0, 1);
        return 1;
    });
    ASSERT_TRUE(r.settled) << r.dump;
    const int zone = ZoneOf(0, 615);
    ASSERT_GE(zone, 0);
    EXPECT_EQ(Catalogue::Atk(0, zone), (atk + 1) / 2) << "halved";
    EXPECT_EQ(Catalogue::Def(0, zone), (def + 1) / 2);
    EndTurn(s, 0);
    EXPECT_EQ(Catalogue::Atk(0, zone), (atk + 1) / 2) << "still halved after the turn of its summon";
    StartTurn(s, 1);
    EndTurn(s, 1);
    StartTurn(s, 0);
    EXPECT_EQ(Catalogue::Atk(0, zone), (atk + 1) / 2) << "halved through its player's next turn";
    Phase(s, 0, 5, PhaseEnd, EndStep);
    EXPECT_EQ(Catalogue::Atk(0, zone), 2 * atk) << "doubled from the end of that turn";
    EXPECT_EQ(Catalogue::Def(0, zone), 2 * def);
    Phase(s, 0, 5, PhaseTurnChange, HandedOver);
    StartTurn(s, 1);
    EndTurn(s, 1);
    StartTurn(s, 0);
    EXPECT_EQ(Catalogue::Atk(0, zone), 2 * atk) << "and stays so";
}

// 762: "Shuffles itself into your opponent's deck; when they draw it, it is special summoned and
// they take 1000 damage." The opponent's deck holds it alone, so their next draw is it.
TEST_F(CatalogueLaterTurnsTest, Card762ActsWhenItsNewOwnerDrawsIt)
{
    ScenarioSetup b;
    WithDataCard(b, 762).Put(MonsterAt(0, 0, 762, false, true));
    b.Monster(kFillerA);
    for (int i = 0; i < 4; ++i)
        b.Put({.side = 0, .place = kPileDeck, .id = kFillerA});
    b.Computer(1);
    EffectScenario s(Table(), b);
    const RealContinuousEffects continuous;
    const ScenarioResult r = FlipSummon(s, 762, 2000);
    ASSERT_TRUE(r.settled) << r.dump;
    ASSERT_EQ(Catalogue::InDeck(1, 762), 1) << "in the opponent's deck";
    EndTurn(s, 0);
    StartTurn(s, 1);
    EXPECT_EQ(Catalogue::InHand(1, 762), 0) << "drawn, it does not stay in the hand";
    EXPECT_EQ(Catalogue::ZonesHolding(1, 762), 1) << "special summoned on their side";
    EXPECT_EQ(Catalogue::Life(1), kStartLifePoints - 1000);
    EXPECT_EQ(Catalogue::Life(0), kStartLifePoints);
}

// 964: "A random card of your opponent's hand is banished; it returns to their hand in the standby
// phase of their fourth turn, this one counted if it is theirs." Used in the player's turn: their
// first turn is the next one, and the card is back in the standby phase of their fourth, not before.
TEST_F(CatalogueLaterTurnsTest, Card964ReturnsInTheOpponentsFourthTurn)
{
    ScenarioSetup b;
    WithDataCard(b, 964).Put(SetAt(0, kPileSpell, 964));
    Decks(b);
    b.Monster(kFillerB).Put({.side = 1, .place = kPileHand, .id = kFillerB});
    b.Computer(1);
    EffectScenario s(Table(), b);
    const RealContinuousEffects continuous;
    const ScenarioResult r = s.Activate({.side = 0, .place = kPileSpell}, 3000);
    ASSERT_TRUE(r.legal && r.settled) << r.dump;
    ASSERT_EQ(Catalogue::Banished(1), 1);
    ASSERT_EQ(Catalogue::InHand(1, kFillerB), 0);
    for (int theirTurn = 1; theirTurn <= 4; ++theirTurn) {
        SCOPED_TRACE(theirTurn);
        EndTurn(s, 0);
        StartTurn(s, 1);
        EXPECT_EQ(Catalogue::InHand(1, kFillerB), theirTurn == 4 ? 1 : 0) << "back in their fourth turn only";
        EXPECT_EQ(Catalogue::Banished(1), theirTurn == 4 ? 0 : 1);
        EndTurn(s, 1);
        StartTurn(s, 0);
    }
}

// 970: "Your opponent cannot change their monsters' battle positions until the end of their next
// turn." In their next turn they cannot; in the turn after it they can again.
TEST_F(CatalogueLaterTurnsTest, Card970HoldsPositionsThroughTheOpponentsNextTurn)
{
    ScenarioSetup b;
    WithDataCard(b, 970).Put({.place = kPileHand, .id = 970});
    Decks(b);
    b.Monster(kFillerB).Put({.side = 1, .place = 2, .id = kFillerB});
    b.Computer(1);
    EffectScenario s(Table(), b);
    const RealContinuousEffects continuous;
    const ScenarioResult r = s.Activate({.side = 0, .place = kPileHand}, 3000);
    ASSERT_TRUE(r.legal && r.settled) << r.dump;
    // Their main phase 1, the monster in place since an earlier turn.
    const auto canChange = [] {
        DuelState& d = Duel();
        const uint16_t turn = d.turnState;
        d.turnState = static_cast<uint16_t>((d.turnState & ~0xFu) | 1u | 2u << 1);
        d.Slot(1, 2).flags &= ~kZonePositionLocked;
        const int can = d.CanChangePosition(1, 2);
        d.turnState = turn;
        return can != 0;
    };
    EndTurn(s, 0);
    StartTurn(s, 1);
    EXPECT_FALSE(canChange()) << "in their next turn";
    EndTurn(s, 1);
    StartTurn(s, 0);
    EndTurn(s, 0);
    StartTurn(s, 1);
    EXPECT_TRUE(canChange()) << "in the turn after it";
}

// 954: "While it stays face up, 726, 727, 728 and 766 can be summoned; when it is destroyed, so are
// they." Destroyed, it takes the 726 on the field with it; another monster stays.
TEST_F(CatalogueLaterTurnsTest, Card954TakesItsMonstersWithIt)
{
    ScenarioSetup b;
    WithDataCard(b, 954).Put({.place = kPileSpell, .id = 954});
    WithDataCard(b, 726).Put({.place = 1, .id = 726});
    b.Monster(kFillerA).Put({.place = 2, .id = kFillerA});
    EffectScenario s(Table(), b);
    const RealContinuousEffects continuous;
    const ScenarioResult r = s.Run([] {
        DuelAct::DestroyZoneCard(0, kPileSpell, 1, 0);
        return 1;
    });
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Catalogue::InGraveyard(0, 954), 1);
    EXPECT_EQ(Catalogue::IdAt(0, 1), 0) << "726 destroyed with it";
    EXPECT_EQ(Catalogue::InGraveyard(0, 726), 1);
    EXPECT_EQ(Catalogue::IdAt(0, 2), kFillerA) << "another monster stays";
}

// 660: "... Until the end of their third turn, this one counted if it is theirs, every card they
// draw is shown, and a drawn monster with 1500 or more ATK goes to the graveyard." Used in the
// player's turn: the 1500 ATK monsters they draw in their first three turns go, the one of their
// fourth stays in their hand.
TEST_F(CatalogueLaterTurnsTest, Card660WatchesTheOpponentsDrawsForThreeTurns)
{
    ScenarioSetup b;
    WithDataCard(b, 660).Put(SetAt(0, kPileSpell, 660));
    // Its cost: a Moon monster with 1000 or less ATK, pointed at.
    b.Monster(kFillerB, {.atk = 800, .attribute = 2}).Put({.place = 3, .id = kFillerB});
    b.human.pointer = {Point(0, kPileMonster, 3)};
    constexpr uint16_t kStrong = 1702;
    b.Monster(kStrong, {.atk = 1500}).Monster(kFillerA);
    for (int i = 0; i < 8; ++i)
        b.Put({.side = 0, .place = kPileDeck, .id = kFillerA}).Put({.side = 1, .place = kPileDeck, .id = kStrong});
    b.Computer(1);
    EffectScenario s(Table(), b);
    const RealContinuousEffects continuous;
    const ScenarioResult r = s.Activate({.side = 0, .place = kPileSpell}, 3000);
    ASSERT_TRUE(r.legal && r.settled) << r.dump;
    for (int theirTurn = 1; theirTurn <= 4; ++theirTurn) {
        SCOPED_TRACE(theirTurn);
        EndTurn(s, 0);
        const int before = Catalogue::InGraveyard(1, kStrong);
        StartTurn(s, 1);
        EXPECT_EQ(Catalogue::InGraveyard(1, kStrong) - before, theirTurn <= 3 ? 1 : 0) << "the drawn 1500 ATK monster";
        EXPECT_EQ(Catalogue::InHand(1, kStrong), theirTurn <= 3 ? 0 : 1);
        EndTurn(s, 1);
        StartTurn(s, 0);
    }
}

} // namespace Catalogue::LaterTurns
