// The cards whose words name a time past the turns the board watch follows (the opponent's fourth
// turn, the end of the player's next turn or of the opponent's, a draw to come, a further battle
// phase in a later turn, the second end phase of a monster's controller, the end of each of the
// opponent's turns): each played as a player plays it, then the turns run by the engine's own phase
// steps, one after the other, until the time the words name, and the board read on each side of it.
#include <gtest/gtest.h>

#include <utility>

#include "../resolve_fixture.h"
#include "board_watch.h"
#include "catalogue_fixture.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle.h"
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
        ASSERT_TRUE(RunPhase(s, side, turnPhase, enginePhase, routine));
    }
    static void EndTurn(EffectScenario& s, int side) { ASSERT_TRUE(EndTheTurn(s, side)); }
    static void StartTurn(EffectScenario& s, int side) { ASSERT_TRUE(StartTheTurn(s, side)); }
    // The side's battle phase from its first step, the computer declaring its attacks. The
    // result's log runs from the row's start: the battle phases the side opened so far.
    static int BattlePhasesSoFar(EffectScenario& s, int side)
    {
        BattleSeq::SetStep(kBattleStepOpen);
        const ScenarioResult r = ComputerBattlePhase(s, side);
        EXPECT_TRUE(r.settled) << r.dump;
        int opened = 0;
        for (const DuelLogEntry& e : r.commands)
            opened += CommandNumber(e.code) == CmdBattleStart && SideOf(e) == side ? 1 : 0;
        return opened;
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
    Phase(s, 0, 5, PhaseTurnChange, TurnChangeUntilHandedOver);
    StartTurn(s, 1);
    EndTurn(s, 1);
    StartTurn(s, 0);
    EXPECT_EQ(Catalogue::Atk(0, zone), 2 * atk) << "and stays so";
}

// 762: "Shuffles itself into your opponent's deck; when they draw it, it is special summoned to their
// side in face-up defence position and they take 1000 damage; when it cannot be summoned (no free
// monster zone), it goes to your graveyard instead and they take none." The opponent's deck holds
// it alone, so their next draw is it.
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
    const int zone = Catalogue::ZoneOf(1, 762);
    EXPECT_TRUE(zone >= 0 && Catalogue::FaceUp(1, zone) && Catalogue::Defence(1, zone)) << "face up in defence";
    EXPECT_EQ(Catalogue::Life(1), kStartLifePoints - 1000);
    EXPECT_EQ(Catalogue::Life(0), kStartLifePoints);
}

// The same draw with the opponent's five monster zones full: 762 goes to its owner's graveyard
// and deals no damage.
TEST_F(CatalogueLaterTurnsTest, Card762GoesToTheGraveyardWhenItsNewOwnerHasNoRoom)
{
    ScenarioSetup b;
    WithDataCard(b, 762).Put(MonsterAt(0, 0, 762, false, true));
    b.Monster(kFillerA);
    for (int i = 0; i < 4; ++i)
        b.Put({.side = 0, .place = kPileDeck, .id = kFillerA});
    for (int zone = 0; zone < 5; ++zone)
        b.Put(MonsterAt(1, zone, kFillerA));
    b.Computer(1);
    EffectScenario s(Table(), b);
    const RealContinuousEffects continuous;
    const ScenarioResult r = FlipSummon(s, 762, 2000);
    ASSERT_TRUE(r.settled) << r.dump;
    ASSERT_EQ(Catalogue::InDeck(1, 762), 1) << "in the opponent's deck";
    EndTurn(s, 0);
    StartTurn(s, 1);
    EXPECT_EQ(Catalogue::InHand(1, 762), 0);
    EXPECT_EQ(Catalogue::ZonesHolding(1, 762), 0) << "no room to summon it";
    EXPECT_EQ(Catalogue::InGraveyard(0, 762), 1) << "to its owner's graveyard";
    EXPECT_EQ(Catalogue::InGraveyard(1, 762), 0);
    EXPECT_EQ(Catalogue::Life(1), kStartLifePoints) << "no damage";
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

// 582: "Flip effect: it acts when it is turned face up, also by an attack that destroys it. Sends
// every face-up 347 of your opponent to the graveyard; if any went, you get a further battle phase this
// turn, or in your next turn when it acts in your main phase 2 or in your opponent's turn." Flipped by its
// player's flip summon in main phase 1 or 2 (582 in attack position, 750 ATK), or by the opponent's
// attack in their turn (582 destroyed); then the battle phases of either side counted, turn after
// turn, each run by the battle's own steps with the computer declaring the attacks. Every monster of
// the player in attack position attacks in each of its battle phases, those that attacked in the
// first one too.
TEST_F(CatalogueLaterTurnsTest, Card582GivesAFurtherBattlePhaseThisTurnOrTheNext)
{
    enum class Flip : uint8_t { MainPhase1, MainPhase2, TheirAttack };
    struct Case {
        const char* what;
        Flip flip;
        int thisTurn; // the battle phases of the turn it acts in, its player's or the opponent's
        int nextTurn; // those of its player's next turn
    };
    const Case cases[] = {{"flip summoned in main phase 1", Flip::MainPhase1, 2, 1},
                          {"flip summoned in main phase 2", Flip::MainPhase2, 0, 2},
                          {"flipped by the opponent's attack", Flip::TheirAttack, 1, 2}};
    constexpr uint16_t kStriker = 1602, kTheirAttacker = 1603;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool theirs = c.flip == Flip::TheirAttack;
        const int strikerAtk = theirs ? 2000 : 1000;
        ScenarioSetup b;
        WithDataCard(b, 582).Put(MonsterAt(0, 0, 582, false, true));
        WithDataCard(b, 347).Put({.side = 1, .place = kPileSpell, .id = 347});
        b.Monster(kStriker, {.atk = strikerAtk, .def = 1000, .level = 4}).Put(MonsterAt(0, 1, kStriker));
        Decks(b);
        b.Computer(1);
        if (theirs) {
            // Their attacker beats 582's DEF, not the player's monster: it attacks the set card.
            b.Monster(kTheirAttacker, {.atk = 1500, .def = 1000, .level = 4}).Put(MonsterAt(1, 0, kTheirAttacker));
            b.Turn(1, 3).Computer(0);
        } else {
            b.Turn(0, c.flip == Flip::MainPhase1 ? 2 : 4);
        }
        EffectScenario s(Table(), b);
        const RealContinuousEffects continuous;
        int opened[2] = {0, 0};
        const auto battlePhases = [&](int side) {
            const int sofar = BattlePhasesSoFar(s, side);
            return sofar - std::exchange(opened[side], sofar);
        };
        // What the player's monsters deal in one battle phase.
        const int perBattle = theirs ? 0 : strikerAtk + DataCard(582).monster.atk;
        if (theirs) {
            EXPECT_EQ(battlePhases(1), c.thisTurn) << "the opponent's battle phases";
            EXPECT_EQ(InGraveyard(0, 582), 1) << "582 turned face up and destroyed";
        } else {
            const ScenarioResult r = FlipSummon(s, 582);
            ASSERT_TRUE(r.settled) << r.dump;
            if (c.flip == Flip::MainPhase1)
                EXPECT_EQ(battlePhases(0), c.thisTurn) << "the battle phases of this turn";
        }
        ASSERT_EQ(InGraveyard(1, 347), 1) << "the opponent's 347 sent";
        const int lifeThen = Life(1);
        EXPECT_EQ(lifeThen, kStartLifePoints - perBattle * c.thisTurn);
        EndTurn(s, theirs ? 1 : 0);
        if (!theirs) {
            StartTurn(s, 1);
            EndTurn(s, 1);
        }
        StartTurn(s, 0);
        EXPECT_EQ(battlePhases(0), c.nextTurn) << "its player's next turn";
        // In the opponent's turn case, against their 1500 ATK attacker first, then directly.
        const int lifeNext = Life(1);
        EXPECT_EQ(lifeNext, lifeThen - (theirs ? 500 + strikerAtk : perBattle * c.nextTurn));
        EndTurn(s, 0);
        StartTurn(s, 1);
        EndTurn(s, 1);
        StartTurn(s, 0);
        EXPECT_EQ(battlePhases(0), 1) << "the turn after: one battle phase";
        EXPECT_EQ(Life(1), lifeNext - (theirs ? strikerAtk : perBattle));
    }
}

// 1548: "Equip it to a face-up monster. While it stays equipped, the monster cannot attack; at the
// second end phase of the monster's controller, the monster is destroyed and this card returns to
// its owner's hand." Equipped in the player's main phase to a monster of either side: the end phases
// of the other side do not count, the first of the controller's (this turn's, for the player's own
// monster) leaves both in place, the second destroys the monster and the card comes back to the
// player's hand. Until then each battle phase of the controller passes without an attack.
TEST_F(CatalogueLaterTurnsTest, Card1548DestroysItsMonsterAtTheSecondEndPhaseOfItsController)
{
    constexpr uint16_t kHeld = 1602;
    for (const int controller : {0, 1}) {
        SCOPED_TRACE(controller == 0 ? "the player's monster" : "the opponent's monster");
        const int other = controller ^ 1, zone = 1;
        ScenarioSetup b;
        WithDataCard(b, 1548).Put({.place = kPileHand, .id = 1548});
        b.Monster(kHeld, {.atk = 1500, .def = 1000, .level = 4}).Put(MonsterAt(controller, zone, kHeld));
        b.human.pointer = {Point(controller, kPileMonster, zone)};
        Decks(b);
        b.Computer(1);
        EffectScenario s(Table(), b);
        const RealContinuousEffects continuous;
        const ScenarioResult r = s.Activate({.side = 0, .place = kPileHand}, 3000);
        ASSERT_TRUE(r.legal && r.settled) << r.dump;
        const int equip = ZoneOf(0, 1548);
        ASSERT_GE(equip, kPileSpell) << "equipped, face up in a spell and trap zone";
        ASSERT_GT(Duel().CountZoneModifiersFromCard(controller, zone, 1548), 0) << "to the monster pointed at";
        if (controller == 0)
            EXPECT_FALSE(AttackOffered(zone)) << "the menu offers no attack";
        const auto held = [&](const char* when) {
            EXPECT_EQ(IdAt(controller, zone), kHeld) << when;
            EXPECT_EQ(IdAt(0, equip), 1548) << when;
            EXPECT_EQ(InHand(0, 1548), 0) << when;
        };
        // The controller's battle phase: with the other side's field empty, an attack would be direct.
        const auto noAttack = [&](const char* when) {
            BattleSeq::SetStep(kBattleStepOpen);
            const ScenarioResult battle = ComputerBattlePhase(s, controller);
            EXPECT_TRUE(battle.settled) << battle.dump;
            EXPECT_EQ(Life(other), kStartLifePoints) << "no attack " << when;
        };
        int ended = 0; // the controller's end phases so far
        for (int turn = 0; ended < 2; ++turn) {
            const int side = turn & 1;
            if (turn > 0) {
                StartTurn(s, side);
                if (side == controller)
                    noAttack("in the controller's turn");
            }
            Phase(s, side, 5, PhaseEnd, EndStep);
            if (side != controller) {
                held("after the other side's end phase");
            } else if (++ended == 1) {
                held("after the controller's first end phase");
            }
            Phase(s, side, 5, PhaseTurnChange, TurnChangeUntilHandedOver);
        }
        EXPECT_FALSE(Occupied(controller, zone)) << "the monster is destroyed at the second";
        EXPECT_EQ(InGraveyard(controller, kHeld), 1);
        EXPECT_EQ(ZonesHolding(0, 1548), 0);
        EXPECT_EQ(InHand(0, 1548), 1) << "back in its owner's hand";
        EXPECT_EQ(InGraveyard(0, 1548), 0);
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// 1519: "You may change the battle position of the target face-up monster of your opponent, which
// cannot change it again this turn. It does so at the end of each of your opponent's turns." Their
// defending monster is changed to attack position at the end of their turn, and its position is
// held for the rest of that turn; the player's own end phase leaves it; in their next turn they may
// change it again, and at that turn's end 1519 changes it once more.
TEST_F(CatalogueLaterTurnsTest, Card1519ChangesTheirMonsterAtTheEndOfEachOfTheirTurns)
{
    // The player says yes each time; said no, the monster stays as it was.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        ScenarioSetup b;
        WithDataCard(b, 1519).Put(MonsterAt(0, 0, 1519));
        b.Monster(kFillerB, {.atk = 1000, .def = 1000, .level = 4}).Put(MonsterAt(1, 2, kFillerB, true, true));
        Decks(b);
        b.Turn(1, 2).Computer(1);
        b.human.popupAnswers.assign(8, yes ? 1 : 0);
        b.human.pointer = {Point(1, kPileMonster, 2)};
        EffectScenario s(Table(), b);
        const RealContinuousEffects continuous;
        // Whether they may change its position in their main phase 1 at this point of the duel.
        const auto theyMayChange = [] {
            DuelState& d = Duel();
            const uint16_t turn = d.turnState;
            d.turnState = static_cast<uint16_t>((d.turnState & ~0xFu) | 1u | 2u << 1);
            const int can = d.CanChangePosition(1, 2);
            d.turnState = turn;
            return can != 0;
        };
        // In place since an earlier turn: they may change it.
        Duel().Slot(1, 2).flags &= ~kZonePositionLocked;
        ASSERT_TRUE(theyMayChange());
        Phase(s, 1, 5, PhaseEnd, EndStep);
        EXPECT_FALSE(s.Answers().asked.empty()) << "the player is asked";
        EXPECT_TRUE(FaceUp(1, 2));
        if (!yes) {
            EXPECT_TRUE(Defence(1, 2)) << "declined, it stays in defence position";
            continue;
        }
        EXPECT_FALSE(Defence(1, 2)) << "changed to attack position at the end of their turn";
        EXPECT_FALSE(theyMayChange()) << "they cannot change it again this turn";
        Phase(s, 1, 5, PhaseTurnChange, TurnChangeUntilHandedOver);
        StartTurn(s, 0);
        EndTurn(s, 0);
        EXPECT_FALSE(Defence(1, 2)) << "the end of the player's own turn leaves it";
        StartTurn(s, 1);
        EXPECT_TRUE(theyMayChange()) << "in their next turn they may";
        Phase(s, 1, 5, PhaseEnd, EndStep);
        EXPECT_TRUE(Defence(1, 2)) << "changed again at the end of their next turn";
        EXPECT_TRUE(s.BoardIsSound());
    }
}

} // namespace Catalogue::LaterTurns
