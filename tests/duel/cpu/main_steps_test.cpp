#include <functional>
#include <vector>

#include "cpu_fixture.h"
#include "duel/cpu/turn.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/summon/pending_move.h"

namespace {

// The main-phase decisions one call at a time: a board laid out by hand, one routine called,
// and what it posted (the action block, the pending move, the queued commands) read back.
// Nothing runs what was posted.
class MainStepsTest : public CpuTest {
protected:
    MainStepsTest() { NewTurn(); }
    void NewTurn()
    {
        Reset();
        Duel().turnCounter = 3;
    }
    static std::vector<int> Queued()
    {
        std::vector<int> out;
        const DuelCommandQueue& q = Duel().commandQueue;
        for (int i = 0; i < q.count; ++i)
            out.push_back(CommandNumber(q.entries[i].code));
        return out;
    }
    static bool Logged(int number)
    {
        for (int n : Queued())
            if (n == number)
                return true;
        return false;
    }
    // The side state word's bit 17 (normal summon used) logged as set.
    static bool NormalSummonUsed()
    {
        const DuelCommandQueue& q = Duel().commandQueue;
        for (int i = 0; i < q.count; ++i)
            if (CommandNumber(q.entries[i].code) == CmdSetSideFlag && q.entries[i].a == 17 && q.entries[i].b == 1)
                return true;
        return false;
    }
    static bool MovePending() { return (Duel().pendingMove.state & kMoveActive) != 0; }
    static int MoveKind() { return DuelEvent::Kind(); }
    static bool Posted() { return (Duel().action.word & kActionToRun) != 0; }
    // A face-down monster of a named id at (side, zone), free to change position.
    uint16_t FaceDown(int side, int zone, uint16_t id, const MonsterSpec& spec = {})
    {
        return PutId(side, zone, id, spec, false, true);
    }
    uint16_t HandMonster(int side, const MonsterSpec& spec)
    {
        const uint16_t index = cards_.Plain(spec);
        ToHand(side, index);
        return index;
    }
};

// The action request as the human's confirmed pick writes it: the shared halves of the words
// stay as they were.
TEST_F(MainStepsTest, PostActionWritesTheBlockAndKeepsTheSharedHalves)
{
    DuelState& d = Duel();
    d.action.word = 0xAB00 | kActionChoiceOpen | 0x80 | kActionKindMask;
    d.action.step = 0x0502;
    d.action.location = 0x7F33;
    d.actionWord = 0x6600;
    Ai::PostAction(Ai::kPostActivate, 0x123, 1, kPileSpell, 3, 0x45);
    EXPECT_EQ(d.action.card, 0x123);
    EXPECT_EQ(d.action.word,
              0xAB00 | kActionChoiceOpen | 0x80 | 3 << kActionKindShift | kActionPerforming | kActionToRun);
    EXPECT_EQ(d.action.step, 0x0002) << "the executor's step 0, the choice's kept";
    EXPECT_EQ(d.action.location, (kPileSpell << 1 | 1) << 8 | 0x33);
    EXPECT_EQ(d.action.index, 3);
    EXPECT_EQ(d.actionWord, 0x6645);
    EXPECT_EQ(DuelAction::Side(), 1);
    EXPECT_EQ(DuelAction::PileCode(), kPileSpell);

    Ai::PostZoneAction(Ai::kPostActivate, 7, 0, 8, 1);
    EXPECT_EQ(DuelAction::PileCode(), kPileSpell);
    EXPECT_EQ(d.action.index, 3) << "zone 8 is index 3 of the spell row";
    Ai::PostZoneAction(Ai::kPostActivate, 7, 0, kPileField, 1);
    EXPECT_EQ(DuelAction::PileCode(), kPileField);
    EXPECT_EQ(d.action.index, 0);
    Ai::PostZoneAction(Ai::kPostActivate, 7, 0, 4, 1);
    EXPECT_EQ(DuelAction::PileCode(), kPileMonster);
    EXPECT_EQ(d.action.index, 4);
}

// The flips FlipOrWalkTable makes of its own accord, card by card.
TEST_F(MainStepsTest, FlipOrWalkTableFlipsEachListedCardOnItsCondition)
{
    struct Row {
        uint16_t id;
        std::function<void(MainStepsTest&)> meets; // the board that makes it flip
    };
    const auto opponentMonster = [](MainStepsTest& t) { t.Put(1, 4, {.atk = 500}); };
    const auto opponentArmed = [](MainStepsTest& t) {
        t.board_.SpellTrap(1, 6, t.cards_.Trap(2), false);
        Duel().Slot(1, 6).state |= kSlotArmed;
    };
    const auto opponentSpell = [](MainStepsTest& t) { t.board_.SpellTrap(1, 5, t.cards_.Spell(3), true); };
    const auto twoSetCards = [](MainStepsTest& t) {
        t.board_.SpellTrap(1, 5, t.cards_.Trap(2), false);
        t.board_.SpellTrap(1, 7, t.cards_.Trap(2), false);
    };
    const auto behind = [](MainStepsTest& t) { t.Put(1, 2, {.atk = 2500, .def = 2500}); };
    const auto kind7 = [](MainStepsTest& t) { t.Put(1, 1, {.atk = 100, .def = 100, .type = 7}); };
    const auto level4 = [](MainStepsTest& t) { t.Put(1, 1, {.atk = 100, .def = 100, .level = 4}); };
    const auto nothing = [](MainStepsTest&) {};
    const Row rows[] = {
        {83, opponentArmed},    {223, opponentSpell},   {500, opponentMonster}, {540, opponentMonster},
        {601, opponentMonster}, {640, opponentMonster}, {561, nothing},         {762, nothing},
        {585, twoSetCards},     {1521, twoSetCards},    {590, nothing},         {1106, behind},
        {1163, behind},         {1255, kind7},          {1338, level4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        NewTurn();
        FaceDown(0, 2, row.id, {.atk = 100, .def = 100});
        if (row.id == 590)
            for (int i = 0; i < 5; ++i)
                HandMonster(0, {});
        const bool always = row.id == 561 || row.id == 762;
        EXPECT_EQ(Ai::FlipOrWalkTable(0), always ? 1 : 0) << "only with its condition";
        EXPECT_EQ(MovePending(), always);

        NewTurn();
        FaceDown(0, 2, row.id, {.atk = 100, .def = 100});
        row.meets(*this);
        if (row.id == 590)
            for (int i = 0; i < 4; ++i)
                HandMonster(0, {});
        ASSERT_EQ(Ai::FlipOrWalkTable(0), 1);
        ASSERT_TRUE(MovePending());
        EXPECT_EQ(MoveKind(), kMoveFlipSummon);
        EXPECT_EQ(DuelEvent::Zone(), 2);
    }
    // A face-down monster of another id stays down, and so does one that may not change position.
    NewTurn();
    FaceDown(0, 1, 1700);
    EXPECT_EQ(Ai::FlipOrWalkTable(0), 0);
    NewTurn();
    FaceDown(0, 1, 561);
    Duel().Slot(0, 1).flags |= kZonePositionLocked;
    EXPECT_EQ(Ai::FlipOrWalkTable(0), 0);
}

TEST_F(MainStepsTest, FlipOrWalkTableTurns94ToAttackAnd119ToDefenceWhileTheOpponentHasAMonster)
{
    struct Row {
        uint16_t id;
        bool defence;
        bool changes;
    };
    for (const Row row : {Row{94, true, true}, Row{94, false, false}, Row{119, false, true}, Row{119, true, false}}) {
        SCOPED_TRACE(testing::Message() << row.id << (row.defence ? " in defence" : " in attack"));
        NewTurn();
        PutId(0, 3, row.id, {}, true, row.defence);
        EXPECT_EQ(Ai::FlipOrWalkTable(0), 0) << "no opponent monster";
        Put(1, 0, {.atk = 100});
        EXPECT_EQ(Ai::FlipOrWalkTable(0), row.changes ? 1 : 0);
        EXPECT_EQ(Logged(CmdChangePosition), row.changes);
    }
}

// ShouldFlip differs from FlipOrWalkTable's list: 590 at five hand cards, 585 alone, and
// every other flip monster.
TEST_F(MainStepsTest, ShouldFlipByCard)
{
    struct Row {
        uint16_t id;
        int handCards;
        bool opponentMonster;
        int expected;
    };
    const Row rows[] = {
        {590, 5, false, 1},  {590, 6, false, 0},  {500, 0, false, 0}, {500, 0, true, 1},
        {640, 0, true, 1},   {1106, 0, false, 0}, {1106, 0, true, 1}, {585, 0, false, 0},
        {1521, 0, false, 1}, {1338, 0, false, 1}, {762, 0, false, 1}, {1700, 0, false, 0}, // no flip effect
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.id << " hand " << row.handCards);
        NewTurn();
        FaceDown(0, 1, row.id, {.atk = 100, .def = 100});
        for (int i = 0; i < row.handCards; ++i)
            HandMonster(0, {});
        if (row.opponentMonster)
            Put(1, 0, {.atk = 200, .def = 200});
        EXPECT_EQ(Ai::ShouldFlip(1), row.expected);
    }
    NewTurn();
    FaceDown(0, 1, 1163, {.atk = 100, .def = 100});
    Put(1, 0, {.atk = 2500, .def = 2500});
    EXPECT_EQ(Ai::ShouldFlip(1), 1) << "1163 while behind on the board";
    Put(0, 4, {.atk = 3000, .def = 3000});
    EXPECT_EQ(Ai::ShouldFlip(1), 0) << "not once ahead";
    PutId(0, 2, 561, {}, true);
    EXPECT_EQ(Ai::ShouldFlip(2), 0) << "face up already";
    EXPECT_EQ(Ai::ShouldFlip(3), 0) << "an empty zone";
}

// The summon's zone and tributes by level; the side's normal summon used.
TEST_F(MainStepsTest, SummonHandMonsterTributesAndZonesByLevel)
{
    struct Row {
        int level;
        int tributes; // weak own monsters on the field (zones 1 and 3)
        int zone;     // the summoned monster's zone, -1 for no summon
        int taken;    // tributes in the move word
    };
    for (const Row row : {Row{4, 0, 0, 0}, Row{4, 2, 0, 0}, Row{5, 1, 1, 1}, Row{6, 2, 1, 1}, Row{7, 2, 1, 2},
                          Row{7, 1, -1, 0}, Row{5, 0, -1, 0}, Row{0, 0, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << "level " << row.level << " with " << row.tributes);
        NewTurn();
        if (row.tributes >= 1)
            Put(0, 1, {.atk = 100, .def = 100, .level = 1});
        if (row.tributes >= 2)
            Put(0, 3, {.atk = 200, .def = 100, .level = 1});
        HandMonster(0, {.atk = 2600, .def = 2000, .level = row.level});
        bool begun = true;
        EXPECT_EQ(Ai::SummonHandMonster(0, 0, 0, begun), 1);
        EXPECT_EQ(begun, row.zone >= 0);
        EXPECT_EQ(MovePending(), row.zone >= 0);
        EXPECT_EQ(NormalSummonUsed(), row.zone >= 0) << "the normal summon used";
        if (row.zone < 0)
            continue;
        EXPECT_EQ(MoveKind(), kMoveNormalSummon);
        EXPECT_EQ(DuelEvent::Zone(), row.zone);
        EXPECT_NE(Duel().pendingMove.word & kMoveWordFaceUp, 0u);
        const uint32_t w = Duel().pendingMove.word;
        const MoveTribute first = TributeOf(w, 0), second = TributeOf(w, 1);
        EXPECT_EQ(first.present, row.taken >= 1);
        EXPECT_EQ(second.present, row.taken >= 2);
        if (row.taken >= 1) {
            EXPECT_EQ(first.side, 0);
            EXPECT_EQ(first.zone, 1) << "the weakest first";
        }
        if (row.taken >= 2) {
            EXPECT_EQ(second.zone, 3);
        }
        EXPECT_FALSE(TributeOf(w, 2).present);
    }
}

TEST_F(MainStepsTest, SummonHandMonsterSetsWhenForcedOrForbidden)
{
    HandMonster(0, {.atk = 1000, .level = 3});
    EXPECT_EQ(Ai::SummonHandMonster(0, 0, 1), 1);
    ASSERT_TRUE(MovePending());
    EXPECT_EQ(Duel().pendingMove.word & kMoveWordFaceUp, 0u);
    EXPECT_NE(Duel().pendingMove.word & kMoveWordDefence, 0u);
}

// A tribute worth more flipped is flip summoned first; once it is face up, it is the tribute.
TEST_F(MainStepsTest, ATributeShouldFlipAcceptsIsFlippedAndTheSummonTriedAgain)
{
    FaceDown(0, 2, 561, {.atk = 100, .def = 100, .level = 1});
    HandMonster(0, {.atk = 2400, .def = 1000, .level = 5});
    bool begun = true;
    EXPECT_EQ(Ai::SummonHandMonster(0, 0, 0, begun), 0);
    EXPECT_FALSE(begun);
    ASSERT_TRUE(MovePending());
    EXPECT_EQ(MoveKind(), kMoveFlipSummon);
    EXPECT_EQ(DuelEvent::Zone(), 2);
    EXPECT_FALSE(NormalSummonUsed()) << "a flip does not use the normal summon";

    Duel().pendingMove = {};
    Duel().Slot(0, 2).state |= kSlotFaceUp;
    Duel().Slot(0, 2).state &= ~kSlotDefence;
    EXPECT_EQ(Ai::SummonHandMonster(0, 0, 0, begun), 1);
    EXPECT_TRUE(begun);
    EXPECT_EQ(MoveKind(), kMoveNormalSummon);
    EXPECT_EQ(DuelEvent::Zone(), 2) << "into the tribute's zone";
    EXPECT_TRUE(TributeOf(Duel().pendingMove.word, 0).present);
}

TEST_F(MainStepsTest, AdjustPositionWithAndWithoutStats)
{
    // Without stats: a defender the attack plan wants attacking turns to attack; nothing else moves.
    Put(0, 0, {.atk = 2000, .def = 100}, true, true);
    Put(0, 1, {.atk = 100, .def = 100}, true, true);
    Put(1, 0, {.atk = 500, .def = 500});
    EXPECT_EQ(Ai::AdjustPosition(0, 1, 0), 0) << "not in the plan";
    EXPECT_FALSE(Logged(CmdChangePosition));
    EXPECT_EQ(Ai::AdjustPosition(0, 0, 0), 1);
    EXPECT_TRUE(Logged(CmdChangePosition));

    // A face-down monster in the plan is flip summoned.
    NewTurn();
    FaceDown(0, 0, 1700, {.atk = 2000, .def = 100});
    EXPECT_EQ(Ai::AdjustPosition(0, 0, 0), 1);
    EXPECT_EQ(MoveKind(), kMoveFlipSummon);

    // With stats: the keep position decides; an attacker outclassed goes to defence.
    NewTurn();
    Put(0, 0, {.atk = 500, .def = 2500});
    Put(1, 0, {.atk = 2000, .def = 2000});
    const int keep = Ai::ChooseKeepPosition(0, 0);
    ASSERT_EQ(keep, 1);
    EXPECT_EQ(Ai::AdjustPosition(0, 0, 1), 1);
    EXPECT_TRUE(Logged(CmdChangePosition));
    NewTurn();
    Put(0, 0, {.atk = 500, .def = 2500}, true, true);
    Put(1, 0, {.atk = 2000, .def = 2000});
    EXPECT_EQ(Ai::AdjustPosition(0, 0, 1), 0) << "already in defence";
    Duel().Slot(0, 0).flags |= kZonePositionLocked;
    EXPECT_EQ(Ai::AdjustPosition(0, 0, 1), 0);
}

// The computer's record lives for one turn: the first call of a turn clears it.
TEST_F(MainStepsTest, PhaseStepClearsAiStateAtTheFirstCallOfATurnOnly)
{
    DuelState& d = Duel();
    const auto scribble = [&d] {
        d.ai.stepIndex = 5;
        d.ai.subStep = 2;
        d.ai.loopCursor = 3;
        d.ai.rememberedCard = 77;
        d.ai.attackPlanMask = 0x11;
        d.ai.fieldSnapshot[4].card = 9;
    };
    scribble();
    d.phase = 0x0100; // turn start, sub-step 1
    Ai::PhaseStep();
    EXPECT_EQ(d.ai.stepIndex, 5) << "not the first call";
    d.phase = 0;
    scribble();
    EXPECT_EQ(Ai::PhaseStep(), 0);
    EXPECT_EQ(d.ai.stepIndex, 0);
    EXPECT_EQ(d.ai.rememberedCard, 0);
    EXPECT_EQ(d.ai.attackPlanMask, 0);
    EXPECT_EQ(d.ai.fieldSnapshot[4].card, 0u);
    EXPECT_EQ(d.phase, 0x0100) << "the turn start went on";

    // The empty entry: back to phase 0, the sub-step kept.
    d.phase = 0x0306;
    scribble();
    EXPECT_EQ(Ai::PhaseStep(), 1);
    EXPECT_EQ(d.phase, 0x0300);
    EXPECT_EQ(d.ai.stepIndex, 5);
}

// A monster whose only tribute passes the lenient test but not the strict one (a weak own
// monster, yet stronger than the summoned one's ATK): the summon choice offers it for attack,
// the summon cannot make it, and the step must still end.
TEST_F(MainStepsTest, AttackSummonStepEndsWhenTheChosenSummonCannotBeMade)
{
    Put(0, 0, {.atk = 1200, .def = 500, .level = 3});
    Put(1, 0, {.atk = 0, .def = 2500}, false, true);
    const uint16_t card = HandMonster(0, {.atk = 1100, .def = 1500, .level = 5});
    ASSERT_EQ(Ai::HasTributesFor(0, card, 1), 0);
    ASSERT_EQ(Ai::HasTributesFor(0, card, 0), 1);
    ASSERT_EQ(Ai::ChooseSummon(0), 0);
    ASSERT_EQ(Ai::ChooseSummonPosition(0, card, 0, 0), 0) << "for attack";
    ASSERT_EQ(Ai::PlanAttacks(0), 0);
    int calls = 0, result = 0;
    while (result == 0 && calls < 50) {
        result = Ai::StepAttackSummon();
        ++calls;
    }
    EXPECT_EQ(result, 1) << "still going after " << calls << " calls";
    EXPECT_LE(calls, 8);
    EXPECT_FALSE(MovePending());
    EXPECT_FALSE(NormalSummonUsed());
}

} // namespace
