#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "duel/cpu/ai.h"
#include "duel/cpu/cpu.h"
#include "duel/cpu/turn.h"
#include "duel/effects/effects.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/state/card_db.h"
#include "support/effect_scenario.h"

namespace {

using namespace TestSupport;

// Turn scripts: a board and a hand, the computer's main phase (or one of its steps) run
// through the engine's own machinery to its end, and the commands of the turn read back.
// Both sides are computers, with the card effects and the computer installed.
class TurnDriverTest : public ::testing::Test {
protected:
    TurnDriverTest()
    {
        Effects::Install();
        Cpu::Install();
    }
    ~TurnDriverTest() override
    {
        Cpu::Uninstall();
        Effects::Uninstall();
    }

    static std::span<const CardEffectRecord> Table() { return CardEffectTable::Records(); }

    // Side 0's turn in the main phase, on the given turn counter; the monsters placed are
    // free to change position.
    static ScenarioSetup Turn(int turnCounter = 3)
    {
        ScenarioSetup setup;
        setup.Turn(0).Computer(0).Computer(1);
        setup.cards.push_back({.id = 1700, .monster = {.atk = 1500, .def = 1000, .level = 4}});
        counter_ = turnCounter;
        return setup;
    }
    static void Prepare()
    {
        DuelState& d = Duel();
        d.turnCounter = static_cast<uint16_t>(counter_);
        for (int side = 0; side < 2; ++side)
            for (int z = 0; z < 5; ++z)
                d.Slot(side, z).flags &= ~kZonePositionLocked;
    }
    static ScenarioResult Run(EffectScenario& s, int (*step)(), int cap = 3000)
    {
        Prepare();
        return s.Run([step] { return step(); }, cap);
    }

    static std::vector<int> Numbers(const ScenarioResult& r)
    {
        std::vector<int> out;
        for (const DuelLogEntry& e : r.commands)
            out.push_back(CommandNumber(e.code));
        return out;
    }
    static int Count(const ScenarioResult& r, int number)
    {
        const std::vector<int> n = Numbers(r);
        return static_cast<int>(std::count(n.begin(), n.end(), number));
    }
    static int ZoneId(int side, int zone) { return CardIdFromIndex(CardIndexOf(Duel().Slot(side, zone).card)); }
    static int SpellZonesHolding(int side, int id)
    {
        int n = 0;
        for (int z = kPileSpell; z < kPileField; ++z)
            n += ZoneId(side, z) == id;
        return n;
    }

    static inline int counter_ = 3;
};

TEST_F(TurnDriverTest, AnEmptyHandAndFieldShowOnlyTheFirstBanner)
{
    EffectScenario s(Table(), Turn());
    const ScenarioResult r = Run(s, Ai::MainPhaseStep);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Numbers(r), std::vector<int>{CmdPhaseMain1}) << "no action, no battle, no second banner";
    EXPECT_EQ(Duel().ai.stepIndex, 8) << "every step ran";
    EXPECT_EQ(r.handlerResults.back(), 1);
}

TEST_F(TurnDriverTest, TheSecondBannerFollowsOnlyAPlannedAttack)
{
    struct Case {
        int turnCounter;
        bool attacks;
    };
    // On the first turn the attack summon step is skipped, but the monster is still summoned
    // after the battle; nothing may attack then.
    for (const Case c : {Case{0, false}, Case{3, true}}) {
        SCOPED_TRACE(c.turnCounter);
        ScenarioSetup setup = Turn(c.turnCounter);
        setup.Put({.place = kPileHand, .id = 1700});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = Run(s, Ai::MainPhaseStep);
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(ZoneId(0, 0), 1700) << "summoned";
        EXPECT_EQ(Count(r, CmdPhaseMain1), 1);
        EXPECT_EQ(Count(r, CmdPhaseMain2), c.attacks ? 1 : 0);
        EXPECT_EQ(Count(r, CmdAttackDirect), c.attacks ? 1 : 0);
        if (c.attacks) {
            EXPECT_EQ(Duel().Player(1).lifePoints, kStartLifePoints - 1500);
            const std::vector<int> n = Numbers(r);
            const auto summon = std::find(n.begin(), n.end(), CmdHandToMonsterZone);
            const auto attack = std::find(n.begin(), n.end(), CmdAttackDirect);
            EXPECT_LT(summon, attack) << "summoned for the attack, before the battle";
            EXPECT_LT(attack, std::find(n.begin(), n.end(), CmdPhaseMain2));
        }
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// With no tribute to prefer and no plan yet the attack summon still takes any monster that
// attacks: a wall the later steps would summon in defence comes out to attack the empty field.
// On the duel's first turn the attack summon does not run: the wall comes out in defence after
// the battle.
TEST_F(TurnDriverTest, TheAttackSummonFallsBackToAnyAttackerAfterTheFirstTurn)
{
    for (const int turnCounter : {3, 0}) {
        SCOPED_TRACE(turnCounter);
        ScenarioSetup setup = Turn(turnCounter);
        setup.cards.back().monster = {.atk = 1000, .def = 2500, .level = 4};
        setup.Put({.place = kPileHand, .id = 1700});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = Run(s, Ai::MainPhaseStep);
        ASSERT_TRUE(r.settled) << r.dump;
        ASSERT_EQ(ZoneId(0, 0), 1700);
        const bool attacks = turnCounter != 0;
        EXPECT_EQ((Duel().Slot(0, 0).state & kSlotDefence) != 0, !attacks);
        EXPECT_EQ(Count(r, CmdAttackDirect), attacks ? 1 : 0);
        EXPECT_EQ(Duel().Player(1).lifePoints, kStartLifePoints - (attacks ? 1000 : 0));
    }
}

// The attack summon step ends at its first call on the duel's first turn, summoning nothing.
TEST_F(TurnDriverTest, TheAttackSummonStepDoesNothingOnTheFirstTurn)
{
    for (const int turnCounter : {0, 3}) {
        SCOPED_TRACE(turnCounter);
        ScenarioSetup setup = Turn(turnCounter);
        setup.Put({.place = kPileHand, .id = 1700});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = Run(s, Ai::StepAttackSummon);
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(ZoneId(0, 0) == 1700, turnCounter != 0);
        if (turnCounter == 0) {
            EXPECT_EQ(r.handlerResults, std::vector<int>{1});
        }
    }
}

// With no attack possible (the other side's 3000 stands above anything the computer has) the
// attack summon step still goes on to its flips and to the summon of any monster: 94 turns to
// attack, and the wall comes out.
TEST_F(TurnDriverTest, WithNoAttackPossibleTheAttackSummonStepStillFlipsAndSummons)
{
    ScenarioSetup setup = Turn();
    setup.cards.back().monster = {.atk = 1000, .def = 2500, .level = 4};
    setup.cards.push_back({.id = 94, .monster = {.atk = 100, .def = 100, .level = 4}});
    setup.cards.push_back({.id = 1701, .monster = {.atk = 3000, .def = 3000, .level = 4}});
    setup.Put({.place = kPileHand, .id = 1700});
    setup.Put({.place = 3, .id = 94, .defence = true});
    setup.Put({.side = 1, .place = 0, .id = 1701});
    EffectScenario s(Table(), setup);
    const ScenarioResult r = Run(s, Ai::StepAttackSummon);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_FALSE(Duel().Slot(0, 3).state & kSlotDefence) << "94 turned to attack";
    EXPECT_TRUE(ZoneId(0, 0) == 1700 || ZoneId(0, 1) == 1700) << "the wall summoned";
    EXPECT_TRUE(s.BoardIsSound());
}

TEST_F(TurnDriverTest, Bit23SkipsTheWholeMainPhase)
{
    ScenarioSetup setup = Turn();
    setup.Put({.place = kPileHand, .id = 1700});
    EffectScenario s(Table(), setup);
    Duel().SideFlags(0) |= 1u << 23;
    const ScenarioResult r = Run(s, Ai::MainPhaseStep);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_TRUE(r.commands.empty());
    EXPECT_EQ(r.handlerResults, std::vector<int>{1});
}

TEST_F(TurnDriverTest, Card1520IsSummonedOnlyWhileTheOpponentsGraveyardHoldsNoMonster)
{
    for (const bool monsterInGraveyard : {false, true}) {
        SCOPED_TRACE(monsterInGraveyard);
        ScenarioSetup setup = Turn();
        setup.Monster(1520, {.atk = 1000, .def = 1000, .level = 4});
        setup.Put({.place = kPileHand, .id = 1520});
        if (monsterInGraveyard)
            setup.Put({.side = 1, .place = kPileGraveyard, .id = 1700});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = Run(s, Ai::StepOpeningPlays);
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(ZoneId(0, 0) == 1520, !monsterInGraveyard);
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// A procedure summon comes out in the position the computer chooses for the card's stats:
// attack for a strong attacker, defence for a wall.
TEST_F(TurnDriverTest, AProcedureSummonTakesTheChosenPosition)
{
    struct Case {
        int atk, def;
        bool defence;
    };
    for (const Case c : {Case{2500, 100, false}, Case{100, 2500, true}}) {
        SCOPED_TRACE(c.atk);
        ScenarioSetup setup = Turn();
        setup.Monster(1520, {.atk = c.atk, .def = c.def, .level = 4});
        setup.Put({.place = kPileHand, .id = 1520});
        EffectScenario s(Table(), setup);
        ASSERT_EQ(Ai::ChooseSummonPosition(0, s.Index(1520), 1, 0), c.defence ? 1 : 0);
        const ScenarioResult r = Run(s, Ai::StepOpeningPlays);
        ASSERT_TRUE(r.settled) << r.dump;
        ASSERT_EQ(ZoneId(0, 0), 1520);
        EXPECT_EQ((Duel().Slot(0, 0).state & kSlotDefence) != 0, c.defence);
    }
}

// A procedure card the summon test passes but the summon itself refuses (1520 at level 6
// with nothing to tribute) is tried once; the step goes on to the next card and ends.
TEST_F(TurnDriverTest, AProcedureSummonThatIsRefusedIsNotPostedAgain)
{
    ScenarioSetup setup = Turn();
    setup.Monster(1520, {.atk = 1000, .def = 1000, .level = 6});
    setup.Monster(378, {.atk = 1000, .def = 1000, .level = 4});
    setup.Put({.place = kPileHand, .id = 1520}).Put({.place = kPileHand, .id = 378});
    EffectScenario s(Table(), setup);
    const ScenarioResult r = Run(s, Ai::StepOpeningPlays);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Duel().FindHandCardId(0, 1520), 0) << "still in the hand";
    EXPECT_TRUE(s.BoardIsSound());
}

// After a procedure summon that went through the scan starts again at the first hand card:
// under card 1551's registration 1519 needs a monster of its attribute on the field, which the
// summon of 1520 behind it in the hand provides.
TEST_F(TurnDriverTest, AProcedureSummonThatWentThroughRestartsTheScan)
{
    ScenarioSetup setup = Turn();
    setup.Monster(1519, {.atk = 1000, .def = 1000, .attribute = 2, .level = 4});
    setup.Monster(1520, {.atk = 1000, .def = 1000, .attribute = 2, .level = 4});
    setup.Spell(1551);
    setup.Put({.place = kPileHand, .id = 1519}).Put({.place = kPileHand, .id = 1520});
    EffectScenario s(Table(), setup);
    FieldSlot& side = Duel().Slot(0, kSideSlot);
    side.modSource[side.modCount] = s.Index(1551);
    side.modKind[side.modCount++] = 3;
    const ScenarioResult r = Run(s, Ai::StepOpeningPlays);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Duel().FindHandCardId(0, 1519), -1) << "summoned on the second scan";
    EXPECT_EQ(Duel().Player(0).handCount, 0);
    EXPECT_TRUE(s.BoardIsSound());
}

// Step 7 sets its own traps, spells of magic kind 5 and card 310 (whoever owns it); never
// 1179, another spell, or a card the opponent owns.
TEST_F(TurnDriverTest, SetCardsTakesOwnTrapsAndKind5SpellsAnd310)
{
    ScenarioSetup setup = Turn();
    setup.Trap(1600).Trap(1179).Trap(1601).Spell(310).Spell(1602).Spell(1603, 5);
    setup.Put({.place = kPileHand, .id = 1179})
        .Put({.place = kPileHand, .id = 1601, .owner = 1})
        .Put({.place = kPileHand, .id = 1600})
        .Put({.place = kPileHand, .id = 1602})
        .Put({.place = kPileHand, .id = 310, .owner = 1})
        .Put({.place = kPileHand, .id = 1603});
    EffectScenario s(Table(), setup);
    const ScenarioResult r = Run(s, Ai::StepSetCards);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(SpellZonesHolding(0, 1600), 1);
    EXPECT_EQ(SpellZonesHolding(0, 1603), 1);
    EXPECT_EQ(SpellZonesHolding(0, 310), 1);
    for (int z = kPileSpell; z < kPileField; ++z)
        if (ZoneId(0, z) != 0) {
            EXPECT_EQ(Duel().Slot(0, z).state & kSlotFaceUp, 0) << "set face down";
        }
    EXPECT_EQ(Duel().Player(0).handCount, 3) << "1179, the opponent's trap and the plain spell stay";
    EXPECT_TRUE(s.BoardIsSound());
}

// After an activation the opening table is walked again from its first row, so a second copy
// follows the first.
TEST_F(TurnDriverTest, OpeningPlaysActivateTwoCopiesOneAfterTheOther)
{
    ScenarioSetup setup = Turn();
    setup.Spell(345);
    setup.Put({.place = kPileHand, .id = 345}).Put({.place = kPileHand, .id = 345});
    EffectScenario s(Table(), setup);
    const ScenarioResult r = Run(s, Ai::StepOpeningPlays);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Duel().Player(0).handCount, 0);
    EXPECT_EQ(Duel().CountGraveyardById(0, 345), 2);
    EXPECT_TRUE(s.BoardIsSound());
}

// The same in the last step: a continuous card listed there, twice in the hand, is activated
// twice before the hand's cards are set.
TEST_F(TurnDriverTest, SetCardsActivatesTwoCopiesBeforeSetting)
{
    ScenarioSetup setup = Turn();
    setup.Spell(1063, 3).Trap(1600);
    setup.Put({.place = kPileHand, .id = 1063})
        .Put({.place = kPileHand, .id = 1600})
        .Put({.place = kPileHand, .id = 1063});
    EffectScenario s(Table(), setup);
    const ScenarioResult r = Run(s, Ai::StepSetCards);
    ASSERT_TRUE(r.settled) << r.dump;
    int faceUp = 0;
    for (int z = kPileSpell; z < kPileField; ++z)
        faceUp += ZoneId(0, z) == 1063 && (Duel().Slot(0, z).state & kSlotFaceUp);
    EXPECT_EQ(faceUp, 2);
    EXPECT_EQ(SpellZonesHolding(0, 1600), 1) << "then the trap is set";
    EXPECT_EQ(Duel().Player(0).handCount, 0);
    EXPECT_TRUE(s.BoardIsSound());
}

} // namespace

namespace {

using namespace TestSupport;

int Refuse(ChainLink&, ChainLink*, int) { return 0; }
int Accept(ChainLink&, ChainLink*, int) { return 1; }

class ListedActivationTest : public TurnDriverTest {
protected:
    static bool Posted() { return (Duel().action.word & kActionToRun) != 0; }
};

// A copy on the field goes before one in the hand, set or face up; the post names its place
// and its CardUid; the row's rule has the last word.
TEST_F(ListedActivationTest, FieldCopyBeforeHandCopyAndTheRuleDecides)
{
    ScenarioSetup setup = Turn();
    setup.Spell(345);
    setup.Put({.place = kPileHand, .id = 345}).Put({.place = 7, .id = 345, .faceUp = false});
    EffectScenario s(Table(), setup);
    Prepare();
    const CardEntry set = Duel().Slot(0, 7).card;
    EXPECT_EQ(Ai::TryActivateListed(0, {345, Refuse}), 0);
    EXPECT_FALSE(Posted());
    ASSERT_EQ(Ai::TryActivateListed(0, {345, Accept}), 1);
    const ActionBlock& b = Duel().action;
    EXPECT_EQ(b.card, CardIndexOf(set));
    EXPECT_EQ(b.word >> kActionKindShift & 0xF, kActionActivate);
    EXPECT_EQ(DuelAction::PileCode(), kPileSpell);
    EXPECT_EQ(b.index, 2);
    EXPECT_EQ(DuelAction::Uid(), CardUidOf(set));

    Duel().action = {};
    Duel().Slot(0, 7) = {};
    Duel().Player(0).handCount = 1;
    const CardEntry inHand = Duel().Player(0).hand[0];
    ASSERT_EQ(Ai::TryActivateListed(0, {345, Accept}), 1);
    EXPECT_EQ(DuelAction::PileCode(), kPileHand);
    EXPECT_EQ(Duel().action.index, 0);
    EXPECT_EQ(DuelAction::Uid(), CardUidOf(inHand));
}

// A listed monster is activated only from a face-up copy in a monster zone; a card the
// database does not hold is skipped.
TEST_F(ListedActivationTest, MonstersOnlyFaceUpOnTheField)
{
    ScenarioSetup setup = Turn();
    setup.Monster(428, {.atk = 1000, .def = 1000, .level = 4, .frame = 1});
    setup.Put({.place = 1, .id = 428, .faceUp = false, .defence = true}).Put({.place = kPileHand, .id = 428});
    EffectScenario s(Table(), setup);
    Prepare();
    EXPECT_EQ(Ai::TryActivateListed(0, {428, Accept}), 0);
    EXPECT_FALSE(Posted());
    EXPECT_EQ(Ai::TryActivateListed(0, {1999, Accept}), 0);
    // Face up, with its effect unused this turn.
    Duel().Slot(0, 1).state =
        static_cast<uint16_t>((Duel().Slot(0, 1).state | kSlotFaceUp | kSlotCardMark) & ~kSlotDefence);
    ASSERT_EQ(Ai::TryActivateListed(0, {428, Accept}), 1) << "face up";
    EXPECT_EQ(DuelAction::PileCode(), kPileMonster);
    EXPECT_EQ(Duel().action.index, 1);
}

} // namespace
