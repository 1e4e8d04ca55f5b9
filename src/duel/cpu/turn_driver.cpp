#include "duel/cpu/ai.h"
#include "duel/cpu/ai_state.h"
#include "duel/cpu/cpu_support.h"
#include "duel/cpu/turn.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/trigger_hooks.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/card_db.h"

using namespace CpuSupport;

namespace {

// Side state word bits the steps read.
constexpr int kSideNormalSummoned = 17;
constexpr int kSideSkipMainPhase = 23;

bool SideFlag(int side, int bit) { return (Duel().SideFlags(side) >> bit & 1) != 0; }

AiState& Work() { return AiWork(); }
int Sub() { return Work().subStep; }
// Result 0 of a step: call it again (in the given sub-step).
int Again(int subStep)
{
    Work().subStep = static_cast<uint8_t>(subStep);
    return 0;
}

bool SummonPermitted(int side)
{
    DuelState& d = Duel();
    return d.SummonAllowed(side) || d.SummonAllowedWith1151(side);
}
// A normal summon is still open to the side this turn.
bool MaySummon(int side)
{
    return Ai::CanAffordToll(side) && !SideFlag(side, kSideNormalSummoned) && SummonPermitted(side);
}

// The position of a monster summoned by its own procedure, from the test's result: bit 10
// clear defence; bits 10 and 11 the computer's choice; bit 10 alone attack. 1 is defence.
int ProcedurePosition(int side, uint16_t card, int legality)
{
    if (!(legality & 0x400))
        return 1;
    if (legality & 0x800)
        return Ai::ChooseSummonPosition(side, card, 1, 0);
    return 0;
}

// Where the procedure-summon scan starts: at hand index 0, as a summon that went through
// may have made an earlier card summonable. A card the summon refused is still at the index
// it was posted from; the scan then goes on past it, or it would be posted for ever.
int ProcedureScanStart(int side)
{
    const AiState& w = Work();
    const int last = w.procedureFrom;
    const bool refused =
        w.procedureUid != 0 && last < HandCount(side) && CardUidOf(HandAt(side, last)) + 1 == w.procedureUid;
    return refused ? last + 1 : 0;
}

// Posts the procedure summon of the first hand card among ids that passes test and the
// card's own summon test; 1 when posted.
template <typename Test>
int PostProcedureSummon(int side, Test test)
{
    DuelState& d = Duel();
    AiState& w = Work();
    for (int i = ProcedureScanStart(side); i < HandCount(side); ++i) {
        const CardEntry e = HandAt(side, i);
        const uint16_t card = CardIndexOf(e);
        if (!test(CardIdFromIndex(card), card))
            continue;
        const int r = d.CanNormalSummon(side, card);
        if (r == 0)
            continue;
        const int kind = ProcedurePosition(side, card, r) ? Ai::kPostProcedureSet : Ai::kPostProcedureSummon;
        w.procedureFrom = static_cast<uint8_t>(i);
        w.procedureUid = static_cast<uint16_t>(CardUidOf(e) + 1);
        Ai::PostAction(kind, card, side, kPileHand, i, CardUidOf(e));
        return 1;
    }
    return 0;
}

// The positions pass of steps 3 and 6: one zone per change, the cursor left on it.
int AdjustZones(int side, int useStats)
{
    AiState& w = Work();
    for (int zone = w.loopCursor; zone <= 4; ++zone) {
        if (Ai::AdjustPosition(side, zone, useStats)) {
            w.loopCursor = static_cast<uint8_t>(zone);
            return 1;
        }
    }
    return 0;
}

// --- Step 1 ---

enum OpeningSub : int { kOpeningTable = 0, kOpening424 = 1, kOpeningProcedures = 2, kOpeningDone = 3 };

// Card 424 pays its cost by going to the graveyard and activates from there, as the human's
// activation of it from the hand does.
bool Activate424(int side)
{
    DuelState& d = Duel();
    const uint16_t c = CardIndexFromId(424);
    const int h = d.FindHandCardId(side, 424);
    if (c == 0 || h < 0 || h >= HandCount(side) || !d.CanPayLifeForCard(side, c) ||
        CollectEffectCandidates(side, 424, 0) <= 0)
        return false;
    const CardEntry e = HandAt(side, h);
    Response::LockList();
    ApplyPerTurnDamageCard(side);
    DuelAct::DiscardHandCardAtChecked(side, h);
    TriggerQueue::Push(MakeCardRef(c, kPileGraveyard, kRefOffField, 0, side), CardUidOf(e));
    return true;
}

bool OpeningProcedureCard(int side, int id)
{
    if (id == 378 || id == 845 || id == 1350 || (id >= 1514 && id <= 1519))
        return true;
    return id == 1520 && Duel().CountGraveyardMonsters(side ^ 1) == 0;
}

// --- Step 2 ---

enum AttackSummonSub : int {
    kAttackSummonFirst = 0,
    kAttackSummonPlan = 1,
    kAttackSummonFlips = 2,
    kAttackSummonMainTable = 3,
    kAttackSummonAny = 4,
    kAttackSummonDone = 5,
};

// The hand monster to summon for an attack: for a preferred tribute, for the plan, or any
// that attacks; -1 for none.
int AttackSummonChoice(int side)
{
    int b = -1;
    if (Ai::PreferredTribute(side, -1, 1) >= 0)
        b = Ai::ChooseAttackSummon(side, 1);
    else if (Ai::PlanAttacks(side) > 0)
        b = Ai::ChooseAttackSummon(side, 0);
    if (b < 0)
        b = Ai::ChooseAttackSummon(side, -1);
    return b;
}

// --- Steps 3 and 6 ---

enum PositionsSub : int { kPositionsFlips = 0, kPositionsZones = 1, kPositionsFlipsAgain = 2, kPositionsDone = 3 };
enum AfterBattleSub : int { kAfterBattleFlips = 0, kAfterBattleZones = 1, kAfterBattleDone = 2 };

// --- Step 4 ---

enum BattleSub : int { kBattlePlan = 0, kBattleRun = 1, kBattleBanner = 2 };

// --- Step 7 ---

enum SetCardsSub : int { kSetTable = 0, kSetHandCards = 1, kSetMonsters = 2, kSetDone = 3 };

constexpr int kTypeTrap = 21;
constexpr int kTypeSpell = 22;

bool SetsFromHand(int side, CardEntry e)
{
    DuelState& d = Duel();
    const uint16_t f = CardIndexOf(e);
    if (!d.CanPayLifeForCard(side, f) || !Ai::HasSpellZoneFor(side, f) || d.IsCardRestricted(f))
        return false;
    const int id = CardIdFromIndex(f);
    if (id == 310)
        return true;
    if (id == 1179 || OwnerOf(e) != (side & 1))
        return false;
    const int type = CardTypeOf(f);
    return type == kTypeTrap || (type == kTypeSpell && (CardMagicKind(f) == 5 || d.CountFaceUpOnField(1180) > 0));
}

bool LateProcedureCard(int side, int id, uint16_t card)
{
    return (id == 726 || id == 727 || id == 728 || id == 766) && Ai::HasTributesFor(side, card, 1);
}

using StepFn = int (*)();
constexpr StepFn kAiStepTable[9] = {Ai::StepAnnounceMain,          Ai::StepOpeningPlays, Ai::StepAttackSummon,
                                    Ai::StepPositionsBeforeBattle, Ai::StepBattle,       Ai::StepSummonAfterBattle,
                                    Ai::StepPositionsAfterBattle,  Ai::StepSetCards,     nullptr};

using PhaseFn = int (*)();
constexpr PhaseFn kComputerPhaseTable[7] = {TurnStartStep, DrawStep,       StandbyStep, Ai::MainPhaseStep,
                                            EndStep,       TurnChangeStep, nullptr};

} // namespace

namespace Ai {

int PhaseStep()
{
    DuelState& d = Duel();
    const int phase = EngineWords::PhaseIndex();
    if (phase == 0 && EngineWords::SubStep() == 0)
        d.ai = AiState{};
    const PhaseFn routine = phase < 7 ? kComputerPhaseTable[phase] : nullptr;
    if (!routine) {
        d.phase &= 0xFF00u;
        return 1;
    }
    if (routine())
        EngineWords::NextPhase();
    return 0;
}

int MainPhaseStep()
{
    const int side = TurnPlayer();
    if (SideFlag(side, kSideSkipMainPhase))
        return 1;
    AiState& w = Work();
    const StepFn step = w.stepIndex < 9 ? kAiStepTable[w.stepIndex] : nullptr;
    if (!step)
        return 1;
    if (step()) {
        w.subStep = 0;
        w.loopCursor = 0;
        w.procedureFrom = 0;
        w.procedureUid = 0;
        ++w.stepIndex;
    }
    return 0;
}

int StepAnnounceMain()
{
    DuelLog::PushFor(CmdPhaseMain1, TurnPlayer());
    return 1;
}

int StepOpeningPlays()
{
    const int side = TurnPlayer();
    switch (Sub()) {
    case kOpeningTable:
        if (TryActivateFirst(side, AiOpeningTable))
            return 0;
        Work().subStep = kOpening424;
        [[fallthrough]];
    case kOpening424:
        if (Activate424(side))
            return Again(kOpeningTable);
        Work().subStep = kOpeningProcedures;
        [[fallthrough]];
    case kOpeningProcedures:
        if (PostProcedureSummon(side, [side](int id, uint16_t) { return OpeningProcedureCard(side, id); }))
            return 0;
        Work().subStep = kOpeningDone;
        return 1;
    default: return 1;
    }
}

int StepAttackSummon()
{
    DuelState& d = Duel();
    const int side = TurnPlayer();
    switch (Sub()) {
    case kAttackSummonFirst: {
        if (d.turnCounter == 0)
            return 1;
        if (!MaySummon(side) || d.CountFaceUpOnSideExcept(side ^ 1, 347, -1) > 0)
            return Again(kAttackSummonPlan);
        const int b = AttackSummonChoice(side);
        if (b < 0)
            return Again(kAttackSummonPlan);
        bool begun = false;
        if (SummonHandMonster(side, b, 0, begun) == 0)
            return 0; // a tribute is flipped first; the summon is chosen again
        return Again(kAttackSummonPlan);
    }
    case kAttackSummonPlan:
        if (PlanAttacks(side) > 0)
            return 1;
        Work().loopCursor = 0;
        return Again(kAttackSummonFlips);
    case kAttackSummonFlips: return Again(FlipOrWalkTable(side) ? kAttackSummonFirst : kAttackSummonMainTable);
    case kAttackSummonMainTable: return Again(WalkMainTable(side) ? kAttackSummonFirst : kAttackSummonAny);
    case kAttackSummonAny: {
        if (!MaySummon(side))
            return Again(kAttackSummonDone);
        const int i = ChooseSummon(side);
        if (i < 0 || i >= HandCount(side))
            return 1;
        if (ChooseSummonPosition(side, CardIndexOf(HandAt(side, i)), 0, 0) != 0)
            return 1;
        bool begun = false;
        if (SummonHandMonster(side, i, 0, begun) == 0)
            return 0;
        // A result 1 also means "nothing possible": only a summon begun tests the plan again,
        // or a monster whose tributes only the lenient test finds would be chosen for ever.
        return begun ? Again(kAttackSummonPlan) : 1;
    }
    default: return 1;
    }
}

int StepPositionsBeforeBattle()
{
    const int side = TurnPlayer();
    switch (Sub()) {
    case kPositionsFlips:
        if (FlipOrWalkTable(side))
            return 0;
        Work().loopCursor = 0;
        return Again(kPositionsZones);
    case kPositionsZones:
        if (AdjustZones(side, 0))
            return 0;
        return Again(kPositionsFlipsAgain);
    case kPositionsFlipsAgain:
        if (FlipOrWalkTable(side))
            return 0;
        return Again(kPositionsDone);
    default: return 1;
    }
}

int StepBattle()
{
    const int side = TurnPlayer();
    switch (Sub()) {
    case kBattlePlan: {
        // The plan sees every monster of this turn free to attack. No command carries the
        // cleared mask, so unless the battle starts (whose opening command clears it too) the
        // mask is put back: a replay of the record must rebuild the same duel.
        uint16_t& attacked = Duel().Player(side).attackedMask;
        const uint16_t before = attacked;
        attacked = 0;
        if (!HasAttackReadyMonster(side) || !NextAttack(side)) {
            attacked = before;
            return 1;
        }
        if (WalkBattleTable(side)) {
            attacked = before;
            return 0;
        }
        BattleSeq::SetStep(kBattleStepOpen);
        return Again(kBattleRun);
    }
    case kBattleRun:
        if (BattleStep(side) == 0)
            return 0;
        return Again(kBattleBanner);
    case kBattleBanner: DuelLog::PushFor(CmdPhaseMain2, side); return 1;
    default: return 1;
    }
}

int StepSummonAfterBattle()
{
    const int side = TurnPlayer();
    if (Sub() != 0)
        return 1;
    if (MaySummon(side)) {
        const int i = ChooseSummon(side);
        if (i >= 0 && i < HandCount(side)) {
            const int position = ChooseSummonPosition(side, CardIndexOf(HandAt(side, i)), 0, 0);
            if (SummonHandMonster(side, i, position) == 0)
                return 0; // a tribute is flipped first; the summon is chosen again
        }
    }
    return Again(1);
}

int StepPositionsAfterBattle()
{
    const int side = TurnPlayer();
    switch (Sub()) {
    case kAfterBattleFlips:
        if (FlipOrWalkTable(side))
            return 0;
        Work().loopCursor = 0;
        return Again(kAfterBattleZones);
    case kAfterBattleZones:
        if (AdjustZones(side, 1))
            return 0;
        return Again(kAfterBattleDone);
    default: return 1;
    }
}

int StepSetCards()
{
    const int side = TurnPlayer();
    AiState& w = Work();
    switch (Sub()) {
    case kSetTable:
        if (TryActivateFirst(side, AiLateTable))
            return 0;
        w.subStep = kSetHandCards;
        [[fallthrough]];
    case kSetHandCards:
        // A set card leaves the hand and the next one moves under the cursor.
        for (int i = w.loopCursor; i < HandCount(side); ++i) {
            const CardEntry e = HandAt(side, i);
            if (SetsFromHand(side, e)) {
                w.loopCursor = static_cast<uint8_t>(i);
                PostAction(kPostSet, CardIndexOf(e), side, kPileHand, i, CardUidOf(e));
                return 0;
            }
        }
        return Again(kSetMonsters);
    case kSetMonsters:
        if (PostProcedureSummon(side, [side](int id, uint16_t card) { return LateProcedureCard(side, id, card); }))
            return 0;
        w.subStep = kSetDone;
        return 1;
    default: return 1;
    }
}

} // namespace Ai
