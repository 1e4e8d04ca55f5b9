#include "duel/rules/battle/battle.h"

#include <initializer_list>

#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle_damage.h"
#include "duel/rules/battle/battle_words.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/links/ai_link.h"
#include "duel/rules/links/duel_screen_link.h"
#include "duel/rules/links/engine_hooks.h"
#include "duel/rules/links/trigger_hooks.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/random.h"
#include "duel/rules/state/rules_utils.h"
#include "duel/rules/state/slot_access.h"
#include "duel/rules/summon/summon_legality.h"

using namespace SlotAccess;

namespace {

// DuelFlags bits of the battle.
constexpr int kDuelDamageStep = kDuelFlagDamageStep;
constexpr int kDuelAnswering = 1;
// SideFlags bit: the side had its battle phase this turn.
constexpr int kSideBattleDone = 18;
// ZoneFlags bit set on an attacker whose attack had to be re-targeted.
constexpr int kZoneRetargeted = 17;
// ZoneFlags bits that keep a card from reacting: it is on the chain or suppressed.
constexpr uint32_t kZoneInactive = kZoneOnChain | kZoneSuppressed;

// Response option kinds the battle raises.
constexpr int kOptionDamageCalc = 13;
constexpr int kOptionAttack = 18;
constexpr int kOptionDamageStep = 19;
constexpr int kOptionBattleEnd = 22;
// Event kind of card 1340's trigger at the battle end. It is wider than the six-bit event field
// of a CardRef: MakeCardRef keeps its low bits there (as the chain reads them) and the full
// kind travels in the trigger's argument, so the side bit stays the side's.
constexpr int kEvent1340 = 95;
constexpr int kEventFlip = 11;

uint16_t Index(int id) { return CardIndexFromId(static_cast<uint32_t>(id)); }

uint16_t& FlagsWord() { return Duel().battleFlags; }
int Attacker() { return BattleFlags::AttackerSide(FlagsWord()); }
int Target() { return BattleFlags::TargetSide(FlagsWord()); }
int AttackerZone() { return BattleFlags::AttackerZone(FlagsWord()); }
int TargetZone() { return BattleFlags::TargetZone(FlagsWord()); }
bool Flag(uint16_t bit) { return (FlagsWord() & bit) != 0; }
void SetFlag(uint16_t bit, bool on) { FlagsWord() = BattleFlags::WithBits(FlagsWord(), bit, on); }
void SetAttacker(int side) { FlagsWord() = BattleFlags::WithAttackerSide(FlagsWord(), side); }
void SetTargetSide(int side) { FlagsWord() = BattleFlags::WithTargetSide(FlagsWord(), side); }
void SetAttackerZone(int zone) { FlagsWord() = BattleFlags::WithAttackerZone(FlagsWord(), zone); }
void SetTargetZone(int zone) { FlagsWord() = BattleFlags::WithTargetZone(FlagsWord(), zone); }
bool Direct() { return Flag(kBattleFlagDirect); }

void Ask(int message, int type, int value)
{
    DuelMessageBox::SetText(BuildPopupText(Message(message)));
    DuelScreen::RequestPopup(type, value);
}

// A cancel, or a confirm while no card is under the pointer.
bool ClickOnNothing()
{
    const uint32_t input = DuelEngine::PointerInputFlags();
    return (input & kInputClickOnNothing) != 0 || ((input & kInputConfirm) != 0 && !DuelScreen::InputEnabled());
}

// The SelectionMask of every monster of a side.
uint32_t MonsterMaskOf(int side)
{
    const uint32_t half = kSelectMonsterFaceDown | kSelectMonsterFaceUp | kSelectMonsterAttack | kSelectMonsterDefence;
    return IsLocalSide(side) ? half : half << 16;
}

// Go next: the following sub-step, not done.
int Next()
{
    BattleSeq::SetSubStep(BattleSeq::SubStep() + 1);
    return 0;
}
// Go to a step with sub-step 0, not done.
int GoTo(BattleStepId step)
{
    BattleSeq::SetStep(step);
    return 0;
}

void SpendAttack() { DuelLog::PushFor(CmdAttackSpent, Attacker(), AttackerZone(), 1); }

FieldSlot& AttackerSlot() { return Duel().Slot(Attacker(), AttackerZone()); }
FieldSlot& TargetSlot() { return Duel().Slot(Target(), TargetZone()); }
bool HasTargetMonster() { return !Direct() && TargetZone() < kPileSpell; }

// The attack word that the attack's triggers and response options carry.
uint32_t AttackWord() { return BattleWords::AttackWord(Attacker(), AttackerZone(), Target(), TargetZone()); }

uint32_t FieldRef(const FieldSlot& s, int side, int zone, int eventKind)
{
    return MakeCardRef(CardIndexOf(s.card), zone, kRefOnField, eventKind, side);
}

// Queues the trigger of a battle record's card, which may have left its zone by now.
void QueueRecordTrigger(int side, int zone, const BattleRecord& r, int eventKind)
{
    TriggerQueue::PushIfAllowed(MakeCardRef(r.card, zone, kRefOnField, eventKind, side), RecordFlags::Uid(r),
                                AttackWord());
}

// Queues the trigger of the card in a zone with the attack word.
void QueueZoneTrigger(int side, int zone, int eventKind)
{
    const FieldSlot& s = Duel().Slot(side, zone);
    TriggerQueue::PushIfAllowed(FieldRef(s, side, zone, eventKind), CardUidOf(s.card), AttackWord());
}

bool ActiveFaceUp(const FieldSlot& s, int id)
{
    return Occupied(s) && FaceUp(s) && CardIdOf(s) == id && !(s.flags & kZoneInactive);
}

using BattleDamage::RecordNegated;
using RecordFlags::Defence;
using RecordFlags::Destroyed;
int RecordId(const BattleRecord& r) { return r.card ? CardIdFromIndex(r.card) : 0; }

// A record's card is still in place when its zone holds the card with the record's CardUid.
bool StillInPlace(int side, int zone, const BattleRecord& r)
{
    const FieldSlot& s = Duel().Slot(side, zone);
    return r.card != 0 && Occupied(s) && CardUidOf(s.card) == RecordFlags::Uid(r);
}

// The side's side-wide modifier of a card, removed: every one with all, else the first.
void RemoveSideModifiers(int side, int id, int all) { DuelAct::SideModifierCommand135(side, id, all); }

// A kind word with a card's CardUid in its value byte.
uint16_t KindWithUid(int uid, int low) { return static_cast<uint16_t>((uid & 0xFF) << 8 | (low & 0xFF)); }

// --- the target counts of an attack

int CountAttackableTargets(int a, int za, int t)
{
    int n = 0;
    for (int z = 0; z < kPileSpell; ++z)
        if (Duel().CanAttackTarget(a, za, t, z))
            ++n;
    return n;
}

uint16_t TargetCounts(int a, int za, int t)
{
    return static_cast<uint16_t>((CountAttackableTargets(a, za, t) & 0xFF) << 8 | (Duel().CountMonsters(t) & 0xFF));
}

// --- the battle opens: its start and phase commands

int BattleOpen(int a)
{
    DuelLog::PushFor(CmdBattleStart, a, 1);
    DuelLog::PushFor(CmdPhaseBattle, a);
    return 1;
}

// --- the attacker: the computer names one, the human picks one or ends the battle

void EndBattleByAnswer(bool toEndPhase)
{
    PhaseScan::SetBattleEndsTurn(false);
    GoTo(kBattleStepBattleEnd);
    if (toEndPhase)
        PhaseScan::SetBattleEndsTurn(true);
}

// The attacker choice's sub-steps; an attacker picked through the action menu comes in at
// kAttackerChosen.
enum AttackerSubStep : int {
    kAttackerRearm = 0,
    kAttackerChoose = 1,
    kAttackerChosen = kBattleSubStepAttackChosen,
    kAttackerEndAnswer = 10,
};

// The duel screen's phase buttons that end the battle phase.
constexpr int kButtonMain2 = 4;
constexpr int kButtonEndPhase = 5;

int HumanAttackerChoice(int a, bool has582)
{
    if (DuelAction::HumanStep())
        return 0;
    const int clicked = DuelScreen::Get().PhaseButtonClicked();
    if (clicked == kButtonMain2 || clicked == kButtonEndPhase) {
        if (has582) {
            Ask(220, kPopupThreeWay, 2);
        } else {
            DuelScreen::Get().PlayCardMoveSound(1);
            Duel().popupAnswer = static_cast<uint16_t>(clicked == kButtonMain2 ? 0 : 1);
        }
        BattleSeq::SetSubStep(kAttackerEndAnswer);
        return 0;
    }
    if (ClickOnNothing()) {
        Ask(has582 ? 220 : 221, kPopupThreeWay, 2);
        BattleSeq::SetSubStep(kAttackerEndAnswer);
    }
    return 0;
}

int ChooseAttacker(int a)
{
    DuelState& d = Duel();
    SetAttacker(a);
    const bool has582 = d.HasSideModifier(a, 582) != 0;
    switch (BattleSeq::SubStep()) {
    case kAttackerRearm:
        // Whatever ended the last attack, none is under way while the next attacker is chosen:
        // the answering bit would otherwise outlive the attack into the next phases.
        DuelAct::SetGlobalFlag(kDuelDamageStep, 0);
        DuelAct::SetGlobalFlag(kDuelAnswering, 0);
        RefreshAttackReadyMask(a, 0);
        SetFlag(kBattleFlagDirect | kBattleFlagAttackerAtkZero | kBattleFlagWithoutDeclaration, false);
        if (IsLocalSide(a))
            Pointer::MoveTo(a, kPileMonster, 0);
        DuelLog::PushFor(CmdAttackRearm, a, d.Player(a).attackReadyMask);
        return Next();
    case kAttackerChoose:
        if (IsComputerSide(a)) {
            const int zone = AiLink::NextAttack(a);
            if (zone < 0 || zone >= kPileSpell)
                return GoTo(kBattleStepBattleEnd);
            SetAttackerZone(zone);
            SetFlag(kBattleFlagDeclared | kBattleFlagDeclarationDone, false);
            return 1;
        }
        return HumanAttackerChoice(a, has582);
    case kAttackerEndAnswer: {
        const int answer = d.popupAnswer;
        if (answer != 0 && answer != 1) {
            BattleSeq::SetSubStep(kAttackerChoose);
            return 0;
        }
        const int m = has582 ? 1 : 0;
        if (answer == 0 && m == 1) {
            EndBattleByAnswer(false); // the 582 modifier stays: the battle end opens a further battle phase
        } else if (answer == m) {
            EndBattleByAnswer(false);
            if (m == 1)
                RemoveSideModifiers(a, 582, 0);
        } else {
            EndBattleByAnswer(true);
        }
        return 0;
    }
    case kAttackerChosen:
    default:
        SetFlag(kBattleFlagDeclared | kBattleFlagDeclarationDone | kBattleFlagRetargeting, false);
        DuelScreen::Get().AimAttack(AttackerZone());
        return 1;
    }
}

// --- the target: a direct attack, a forced target, or the attacker's pick

enum TargetSubStep : int {
    kTargetStart = 0,
    kTargetAskDirect = 1,
    kTargetChoose = 2,
    kTargetPoint = 3,
    kTargetDeclare = 4,
};

int DeclareDirect()
{
    SetFlag(kBattleFlagDirect, true);
    BattleSeq::SetSubStep(kTargetDeclare);
    return 0;
}

int Declare(int a, int t)
{
    if (Direct()) {
        DuelLog::PushFor(CmdAttackDirect, a, AttackerZone(), 1);
        SetTargetZone(kDirectTargetZone);
    } else {
        DuelLog::PushFor(CmdAttackMonster, a, AttackerZone(), TargetZone(), t + 1);
    }
    return 1;
}

// A single monster under a forced-target modifier (card 1058) must be the target; with several
// the attacker still chooses. 1 when the target is fixed.
bool ForcedTarget(int a, int za, int t)
{
    DuelState& d = Duel();
    if (d.IsSpellImmuneZone(a, za))
        return false;
    const int forced = d.CountMonstersWithActiveModifier(t, 1058);
    if (forced == 0)
        return false;
    DuelLog::PushFor(CmdActivateAllCopies, t, 1058);
    if (forced != 1)
        return false;
    for (int z = 0; z < kPileSpell; ++z) {
        const FieldSlot& s = d.Slot(t, z);
        if (Occupied(s) && FaceUp(s) && d.CountActiveZoneModifiersUnlessImmune(t, z, 1058) != 0)
            SetTargetZone(z);
    }
    return true;
}

// A direct attack where the rules allow one, a forced target, or the choice (a human first
// says whether to attack directly over the monsters).
int TargetStart(int a, int za, int t)
{
    DuelState& d = Duel();
    if (d.CanAttackDirectly(a, za))
        return DeclareDirect();
    if (ForcedTarget(a, za, t)) {
        BattleSeq::SetSubStep(kTargetDeclare);
        return 0;
    }
    if (d.CanAttackDirectlyOverMonsters(a, za)) {
        if (IsComputerSide(a))
            return DeclareDirect();
        Ask(223, kPopupYesNo, 0);
        BattleSeq::SetSubStep(kTargetAskDirect);
        return 0;
    }
    BattleSeq::SetSubStep(kTargetChoose);
    return 0;
}

int ComputerTarget(int a, int za, int t)
{
    const int target = AiLink::AttackTargetFor(a, za);
    if (target == kDirectTargetZone)
        return DeclareDirect();
    if (target < 0 || target >= kPileSpell) {
        SpendAttack();
        return GoTo(kBattleStepChooseAttacker);
    }
    SetTargetZone(target);
    DuelLog::PushFor(CmdAttackMonster, a, za, target, t + 1);
    return 1;
}

// The human points at an attackable monster of the target side; a cancel goes back to the
// attacker choice (a re-targeted attack is spent by that).
int PointAtTarget(int a, int za, int t)
{
    Pointer::ShowZonePrompt();
    const HoverPlace h = Pointer::HoveredPlace();
    const bool onTarget = Pointer::HoverMatches(MonsterMaskOf(t)) && h.side == t && h.pile == kPileMonster &&
                          h.index >= 0 && h.index < kPileSpell;
    if (onTarget && Pointer::ConfirmPressed() && Duel().CanAttackTarget(a, za, t, h.index)) {
        SetTargetZone(h.index);
        return Next();
    }
    if (ClickOnNothing()) {
        DuelScreen::Get().PlayCardMoveSound(2);
        Pointer::MoveTo(a, kPileMonster, za);
        if (Flag(kBattleFlagRetargeting))
            SpendAttack();
        return GoTo(kBattleStepChooseAttacker);
    }
    return 0;
}

int ChooseTarget(int a)
{
    const int t = a ^ 1;
    const int za = AttackerZone();
    SetTargetSide(t);
    switch (BattleSeq::SubStep()) {
    case kTargetStart: return TargetStart(a, za, t);
    case kTargetAskDirect:
        if (Duel().popupAnswer == 1)
            return DeclareDirect();
        BattleSeq::SetSubStep(kTargetChoose);
        return 0;
    case kTargetChoose:
        if (IsComputerSide(a))
            return ComputerTarget(a, za, t);
        DuelScreen::Get().StrikeAttack();
        return Next();
    case kTargetPoint: return PointAtTarget(a, za, t);
    case kTargetDeclare:
    default: return Declare(a, t);
    }
}

// --- the declaration checks: whether the attack may go on, and the costs some attackers ask

// The declaration checks' sub-steps: the checks, then what some attackers ask first.
enum CheckSubStep : int {
    kCheckStart = 0,
    kCheckPickSacrifice = 100,
    kCheckRecheck = 101,
    kCheckCoinToss = 200,
};

// Cards 744 and 761 attack only by sending another monster to the graveyard: the human
// points at it, the computer gives up its weakest (or the attack is spent without one).
int AskSacrifice(int a, int za)
{
    if (!IsComputerSide(a)) {
        DuelMessageBox::SetText(BuildPopupText(Message(224)));
        BattleSeq::SetSubStep(kCheckPickSacrifice);
        return 0;
    }
    const int place = AiLink::WeakestMonsterSlot(a, ZoneKey(a, za), 0);
    if (place < 0) {
        SpendAttack();
        return GoTo(kBattleStepChooseAttacker);
    }
    DuelAct::SendZoneToGraveyardByRule(place & 1, place >> 8);
    return 1;
}

// The attacker's own cost of attacking: a coin call (366), life points (550, 726-728, 766)
// or a monster to send (744, 761).
int AttackerCost(int a, int za)
{
    switch (CardIdOf(AttackerSlot())) {
    case 366:
        if (IsComputerSide(a)) {
            Duel().popupAnswer = 0;
        } else {
            Ask(56, kPopupCall, 0);
        }
        BattleSeq::SetSubStep(kCheckCoinToss);
        return 0;
    case 550: DuelAct::LoseLifePoints(a, 1000); return 1;
    case 726:
    case 727:
    case 728:
    case 766: DuelAct::LoseLifePoints(a, 500); return 1;
    case 744:
    case 761: return AskSacrifice(a, za);
    default: return 1;
    }
}

// An attack is checked once: one the attacker may no longer make is spent; else the snapshot
// is taken before the attacker pays its cost.
int CheckDeclaration(int a, int za)
{
    if (Flag(kBattleFlagDeclared))
        return 1;
    if (!Duel().CanAttackFrom(a, za, 1)) {
        SpendAttack();
        return GoTo(kBattleStepChooseAttacker);
    }
    TakeAttackSnapshot();
    SetFlag(kBattleFlagDeclared, true);
    return AttackerCost(a, za);
}

int PickSacrifice(int a, int za)
{
    const HoverPlace h = Pointer::HoveredPlace();
    const bool zone = h.pile == kPileMonster && h.index >= 0 && h.index < kPileSpell;
    if (zone && !(h.side == a && h.index == za) && Pointer::ConfirmPressed() &&
        Duel().CanTargetZone(a, h.side, h.index)) {
        DuelAct::SendZoneToGraveyardByRule(h.side, h.index);
        return Next();
    }
    return 0;
}

// Card 366: a wrong call costs half the attacker's life points.
int CoinToss(int a, int za)
{
    DuelState& d = Duel();
    const int call = d.popupAnswer & 1;
    const int r = Random::Below(2);
    DuelLog::PushFor(CmdCoinToss, a, call, r, za);
    if (r != call)
        DuelAct::LoseLifePoints(a, HalfRoundDown(d.Player(a).lifePoints));
    return 1;
}

int DeclarationChecks(int a)
{
    const int za = AttackerZone();
    switch (BattleSeq::SubStep()) {
    case kCheckStart: return CheckDeclaration(a, za);
    case kCheckPickSacrifice: return PickSacrifice(a, za);
    case kCheckRecheck: return CheckAttackStillValid(a) == 0 ? 1 : 0;
    case kCheckCoinToss: return CoinToss(a, za);
    default: return 1;
    }
}

// --- the declaration's effects: the cards that punish an attack as it is declared

int DeclarationEffects(int a)
{
    DuelState& d = Duel();
    if (Flag(kBattleFlagDeclarationDone))
        return 1;
    SetFlag(kBattleFlagDeclarationDone, true);
    if (!d.IsSpellImmuneZone(a, AttackerZone())) {
        const int n = d.CountFaceUpOnSide(a ^ 1, 1063);
        if (n > 0) {
            DuelLog::PushFor(CmdActivateAllCopies, a ^ 1, 1063);
            DuelAct::MillDeck(a, n, 1);
        }
        const int m = d.CountFaceUpOnField(1066);
        if (m > 0) {
            DuelLog::PushFor(CmdActivateAllCopies, a, 1066, 1);
            DuelAct::LoseLifePoints(a, 500 * m);
        }
    }
    return 1;
}

// --- the responses to the attack

enum ResponseSubStep : int {
    kResponseSnapshot = 0,
    kResponseCard1538 = 1,
    kResponseCard1099 = 2,
    kResponseOptions = 3,
    kResponseRecheck = 4,
};

int AttackResponse(int a)
{
    DuelState& d = Duel();
    const int t = Target();
    const int za = AttackerZone();
    switch (BattleSeq::SubStep()) {
    case kResponseSnapshot: TakeAttackSnapshot(); return Next();
    case kResponseCard1538:
        // The value byte holds the attacker's whole CardUid (serial << 1 | owner), the form in
        // which the attack rule compares it.
        if (d.CountFaceUpOnField(1538) > 0)
            DuelAct::AddSideModifier(a, Index(1538), KindWithUid(CardUidOf(AttackerSlot().card), 3));
        return Next();
    case kResponseCard1099:
        for (int z = kPileSpell; z < kPileField; ++z) {
            const FieldSlot& s = d.Slot(t, z);
            if (!ActiveFaceUp(s, 1099) || d.FindSlotModifierRef(a, za, t, z) >= 0)
                continue;
            DuelAct::ShowCard(t, CardIndexOf(s.card), z);
            DuelAct::AddZoneModifier(t, ZoneKey(t, z), ZoneKey(a, za), 6);
        }
        return Next();
    case kResponseOptions:
        if (CheckAttackStillValid(a))
            return 0;
        DuelAct::SetGlobalFlag(kDuelAnswering, 1);
        for (int z = kPileSpell; z < kPileField; ++z)
            if (ActiveFaceUp(d.Slot(t, z), 1424))
                QueueZoneTrigger(t, z, kOptionAttack);
        Response::AddOption(a, kOptionAttack, AttackWord());
        return Next();
    case kResponseRecheck:
    default: return CheckAttackStillValid(a) == 0 ? 1 : 0;
    }
}

// --- the damage step starts: the target turns face up before anything reads it

enum DamageStartSubStep : int {
    kDamageStartSpend = 0,
    kDamageStartFlip = 1,
    kDamageStartMarks = 2,
    kDamageStartOptions = 3,
    kDamageStartDone = 4,
};

int DamageStepStart(int a)
{
    DuelState& d = Duel();
    const int t = Target();
    const int za = AttackerZone();
    const int zt = TargetZone();
    switch (BattleSeq::SubStep()) {
    case kDamageStartSpend:
        DuelAct::SetGlobalFlag(kDuelDamageStep, 1);
        SpendAttack();
        return Next();
    case kDamageStartFlip:
        d.flippedTarget = 0;
        if (HasTargetMonster() && Occupied(TargetSlot()) && !FaceUp(TargetSlot())) {
            const uint16_t card = CardIndexOf(TargetSlot().card);
            DuelAct::FlipCard(t, zt, 0, 0);
            DuelAct::RevealCard(t, card);
            d.flippedTarget = card;
        }
        return Next();
    case kDamageStartMarks: {
        const FieldSlot& att = AttackerSlot();
        if (CardIdOf(att) == 1344 && !IsNegated(d, att))
            DuelLog::PushFor(CmdStateBit9, a, za, 0);
        if (HasTargetMonster()) {
            const FieldSlot& def = TargetSlot();
            if (CardIdOf(def) == 1201 && !IsNegated(d, def) && (def.state & kSlotDefence))
                DuelAct::AddZoneModifier(t, CardIndexOf(def.card), ZoneKey(t, zt), 3);
        }
        if (Flag(kBattleFlagWithoutDeclaration))
            return 1;
        return Next();
    }
    case kDamageStartOptions:
        if (HasTargetMonster() && t != a) {
            const FieldSlot& def = TargetSlot();
            const int id = CardIdOf(def);
            const bool flipped = d.flippedTarget != 0 && d.flippedTarget == CardIndexOf(def.card);
            if ((flipped && IsFlipTargetTrigger(id)) || id == kTargetTriggerMonster)
                QueueZoneTrigger(t, zt, kOptionDamageStep);
        }
        Response::AddOption(a, kOptionDamageStep, AttackWord());
        return Next();
    case kDamageStartDone:
    default: return 1;
    }
}

// --- the damage calculation

// The result byte of a record in command 49.
int ResultByte(const BattleRecord& r)
{
    return (Defence(r) ? 1 : 0) | (Destroyed(r) ? 2 : 0) | (r.damage != 0 ? 4 : 0) | (r.flags >> 6 & 3) << 3;
}

uint16_t DamageWord(uint32_t damage) { return damage >= 65536 ? 0xFFFF : static_cast<uint16_t>(damage); }

enum CalculationSubStep : int {
    kCalcRecords = 0,
    kCalcResolve = 1,
    kCalcLog = 2,
    kCalcLeaveZones = 3,
};

int DamageCalculation(int a)
{
    DuelState& d = Duel();
    BattleRecord& att = BattleDamage::AttackerRecord();
    BattleRecord& def = BattleDamage::DefenderRecord();
    switch (BattleSeq::SubStep()) {
    case kCalcRecords: {
        const uint16_t own = CardIndexOf(AttackerSlot().card);
        const uint16_t other = HasTargetMonster() ? CardIndexOf(TargetSlot().card) : 0;
        DuelLog::PushFor(CmdBattleRecalc, a, a == 0 ? own : other, a == 0 ? other : own);
        FillBattleRecords(1);
        if (!Flag(kBattleFlagWithoutDeclaration)) {
            const int defValue = Defence(def) ? def.def : def.atk;
            Response::AddOption(a, kOptionDamageCalc, BattleWords::DamageCalcWord(att.atk, defValue));
        }
        return Next();
    }
    case kCalcResolve: ResolveBattleDamage(1); return Next();
    case kCalcLog: {
        const BattleRecord& r0 = d.damageRecords[0];
        const BattleRecord& r1 = d.damageRecords[1];
        DuelLog::PushFor(CmdBattleDamage, a, DamageWord(r0.damage), DamageWord(r1.damage),
                         ResultByte(r0) | ResultByte(r1) << 8);
        return Next();
    }
    case kCalcLeaveZones:
    default:
        if (Destroyed(att))
            DuelLog::PushFor(CmdBattleLeaveZone, a, AttackerZone(), 0);
        if (HasTargetMonster() && Destroyed(def))
            DuelLog::PushFor(CmdBattleLeaveZone, Target(), TargetZone(), 1);
        return 1;
    }
}

// --- the damage

// Whether the hand card's cost can be paid and its activation condition holds. The hand
// activation test as a whole would refuse it: the damage step is a battle, during which only
// the response cards listed for the battle pass, and these two are not among them. The cards
// answer the damage calculation, so the test link answers its event.
bool DamageStopConditionHolds(int side, int i, uint16_t card)
{
    DuelState& d = Duel();
    ChainLink link = MakeTestLink(card, side, kPileHand, CardUidOf(d.Player(side).hand[i]));
    link.SetOptionKind(kOptionDamageCalc);
    return d.CanPayAndActivate(link, nullptr) != 0;
}

// The first card 57 or 1901 of the side's hand, -1 for none; with condition, only one whose
// activation condition holds now.
int DamageStopCard(int side, bool condition)
{
    DuelState& d = Duel();
    const DuelPlayerState& p = d.Player(side);
    for (int i = 0; i < p.handCount && i < kHandCapacity; ++i) {
        const uint16_t card = CardIndexOf(p.hand[i]);
        const int id = CardIdFromIndex(card);
        if ((id == 57 || id == 1901) && (!condition || DamageStopConditionHolds(side, i, card)))
            return i;
    }
    return -1;
}

// The damage's sub-steps: a damage-stopping card in the defender's hand is offered between
// the check and the damage.
enum DamageSubStep : int {
    kDamageCheckStop = 0,
    kDamageDeal = 1,
    kDamageDestroyCheck = 2,
    kDamageDone = 3,
    kDamageAskStop = 10,
    kDamageStopAnswer = 11,
};

int Damage(int a)
{
    DuelState& d = Duel();
    const int t = Target();
    BattleRecord& att = BattleDamage::AttackerRecord();
    BattleRecord& def = BattleDamage::DefenderRecord();
    switch (BattleSeq::SubStep()) {
    case kDamageCheckStop:
        if (!Flag(kBattleFlagWithoutDeclaration) && def.damage != 0 && !RecordFlags::ToOtherSide(def) && t != a &&
            DamageStopCard(t, true) >= 0) {
            BattleSeq::SetSubStep(kDamageAskStop);
            return 0;
        }
        return Next();
    case kDamageAskStop: Choice::RequestKind13(t, 57); return Next();
    case kDamageStopAnswer: {
        const int i = DamageStopCard(t, false);
        if (d.choice.answer[0] == 1 && i >= 0) {
            const CardEntry e = d.Player(t).hand[i];
            DuelAct::LogCardCommand114(t, kPileHand, CardIndexOf(e), CardUidOf(e));
            def.damage = 0;
            DuelLog::PushFor(CmdLifeCounterStop, t);
            DuelAct::DiscardHandCardAtChecked(t, i);
            ApplyPerTurnDamageCard(t);
        }
        BattleSeq::SetSubStep(kDamageDeal);
        return 0;
    }
    case kDamageDeal:
        Response::BeginBatch();
        DuelAct::DealBattleDamage(RecordFlags::ToOtherSide(att) ? a ^ 1 : a, static_cast<int>(att.damage), def, att);
        DuelAct::DealBattleDamage(RecordFlags::ToOtherSide(def) ? t ^ 1 : t, static_cast<int>(def.damage), att, def);
        Response::EndBatch();
        return Next();
    case kDamageDestroyCheck: ContinuousDestroyCheck(); return Next();
    case kDamageDone:
    default: return 1;
    }
}

// --- after the damage: the cards that react to the damage calculation

// The attack as the steps after the damage read it: both sides, their zones and records; the
// attacker side is the one the step runs for.
struct Fight {
    int a;
    int t;
    int za;
    int zt;
    const BattleRecord& att;
    const BattleRecord& def;
};

Fight CurrentFight(int a)
{
    return {a, Target(), AttackerZone(), TargetZone(), BattleDamage::AttackerRecord(), BattleDamage::DefenderRecord()};
}

void ShowRecordCard(int side, const BattleRecord& r, int zone) { DuelAct::ShowCard(side, r.card, zone); }

void AttackerAfterDamage(const Fight& f)
{
    DuelState& d = Duel();
    switch (RecordId(f.att)) {
    case 255: QueueRecordTrigger(f.a, f.za, f.att, kOptionDamageCalc); break;
    case 392:
    case 398:
        ShowRecordCard(f.a, f.att, f.za);
        DuelLog::PushFor(CmdSetTurnCount, f.t, f.zt, 5);
        break;
    case 1523:
        if (Destroyed(f.def) && Occupied(d.Slot(f.a, f.za))) {
            ShowRecordCard(f.a, f.att, f.za);
            DuelAct::AddZoneModifier(f.a, f.att.card, ZoneKey(f.a, f.za), 11);
        }
        break;
    default: break;
    }
}

void DefenderAfterDamage(const Fight& f)
{
    DuelState& d = Duel();
    switch (RecordId(f.def)) {
    case 255:
    case 1049: QueueRecordTrigger(f.t, f.zt, f.def, kOptionDamageCalc); break;
    case 393:
        if (d.ZoneCardType(f.a, f.za) != 7) {
            ShowRecordCard(f.t, f.def, f.zt);
            DuelLog::PushFor(CmdSetTurnCount, f.a, f.za, 3);
        }
        break;
    case 609:
        if (d.ZoneCardType(f.a, f.za) != 2) {
            ShowRecordCard(f.t, f.def, f.zt);
            DuelAct::AddZoneModifier(f.t, Index(609), ZoneKey(f.a, f.za), 35);
        }
        break;
    case 1523:
        if (Destroyed(f.att) && Occupied(d.Slot(f.t, f.zt))) {
            ShowRecordCard(f.t, f.def, f.zt);
            DuelAct::AddZoneModifier(f.t, f.def.card, ZoneKey(f.t, f.zt), 11);
        }
        break;
    default: break;
    }
}

// A target the damage step turned face up triggers its flip effect now that the damage is done,
// also when that damage destroyed it: the card then waits in the battle record copy to go to the
// graveyard, and its effect still acts, the flip having happened.
void FlippedTargetTrigger(const Fight& f)
{
    DuelState& d = Duel();
    if (d.flippedTarget == 0 || !DuelState::IsFlipEffectCard(d.flippedTarget, 1))
        return;
    const FieldSlot& inZone = d.Slot(f.t, f.zt);
    const FieldSlot& copy = d.battleRecords[1];
    const FieldSlot* target = CardIndexOf(inZone.card) == d.flippedTarget ? &inZone
                              : CardIndexOf(copy.card) == d.flippedTarget ? &copy
                                                                          : nullptr;
    if (target == nullptr)
        return;
    const uint32_t ref = FieldRef(*target, f.t, f.zt, kEventFlip);
    const uint16_t word = DuelAct::ZoneCardWord(target->card, f.t, f.zt, target->state & kSlotDefence, 1);
    if (TriggerQueue::CanQueue(ref, CardUidOf(target->card), word)) {
        DuelLog::PushFor(CmdCardReaction, f.t, f.zt);
        TriggerQueue::PushIfAllowed(ref, CardUidOf(target->card), word);
    }
}

int AfterDamage(int a)
{
    if (Direct())
        return 1;
    const Fight f = CurrentFight(a);
    if (f.att.card && !RecordNegated(f.att))
        AttackerAfterDamage(f);
    if (f.def.card && !RecordNegated(f.def))
        DefenderAfterDamage(f);
    FlippedTargetTrigger(f);
    return 1;
}

// --- the destruction: the cards the damage destroyed leave, with what their leaving sets off

// The marks a battle destruction leaves: the destroyed card's own (cards 1254-1256 on the
// surviving zone) and the surviving card's (761, 1327 and 1340).
void DestroyedRecordMarks(bool attackerLost)
{
    const Fight f = CurrentFight(Attacker());
    // The destroyed side (ls, lz, lost) and the side that stays (os, oz, other).
    const BattleRecord& lost = attackerLost ? f.att : f.def;
    const BattleRecord& other = attackerLost ? f.def : f.att;
    const int ls = attackerLost ? f.a : f.t, lz = attackerLost ? f.za : f.zt;
    const int os = attackerLost ? f.t : f.a, oz = attackerLost ? f.zt : f.za;
    const int lostId = RecordId(lost);
    const int otherId = RecordId(other);
    const bool otherInPlace = StillInPlace(os, oz, other);
    // The destroyed card's own follow-ups on the other zone.
    if ((lostId == 1254 || lostId == 1255 || lostId == 1256) && !RecordNegated(lost) && otherInPlace) {
        DuelAct::ShowCard(ls, lost.card, lz);
        DuelAct::AddZoneModifier(ls, lost.card, ZoneKey(os, oz), 11);
    }
    // The surviving card's reactions to the destruction.
    if (otherId == 761 && !RecordNegated(other) && otherInPlace)
        DuelAct::AddZoneModifier(os, other.card, ZoneKey(os, oz), 3);
    if (otherId == 1327 && otherInPlace && CardTypeOf(lost.card) <= 20) {
        const int uid = RecordFlags::Uid(lost);
        DuelAct::AddZoneModifier(os, other.card, ZoneKey(os, oz), static_cast<uint16_t>((uid << 8) + (os << 4) + 11));
    }
    if (otherId == 1340)
        DuelAct::AddSideModifier(os, other.card, KindWithUid(RecordFlags::Uid(lost), 3));
}

// A battle record's card is destroyed; its event names the card, where it stood and where it
// goes.
void DestroyRecord(int side, int zone, const FieldSlot& record, int byOpponent)
{
    const uint32_t value =
        BattleWords::DestroyedInBattleWord(record, side, zone, byOpponent, DuelAct::BattleDestroyDestination(record));
    DuelAct::DestroyByBattle(side, zone, record, byOpponent, value);
}

// The destroyed cards leave in one batch of responses, then the cards whose modifiers destroy
// along with them: a destroyed card's 730 sources, and the 1535 and 409 marks on the target.
void DestroyInBattle(const Fight& f)
{
    DuelState& d = Duel();
    const int byOpponent = f.a != f.t ? 1 : 0;
    Response::BeginBatch();
    if (Destroyed(f.att))
        DestroyRecord(f.a, f.za, d.battleRecords[0], byOpponent);
    if (Destroyed(f.def))
        DestroyRecord(f.t, f.zt, d.battleRecords[1], byOpponent);
    for (const auto& [side, zone] : {std::pair{f.a, f.za}, std::pair{f.t, f.zt}}) {
        if (zone < kPileSpell && d.CountSlotModifierCard(side, zone, 730) > 0 &&
            d.SlotModifierValueKind5(side, zone) != kNoZoneKey)
            DuelAct::DestroyKind5Sources(side, zone);
    }
    if (f.zt < kPileSpell && d.CountSlotModifierCard(f.t, f.zt, 1535) > 0 && StillInPlace(f.a, f.za, f.att)) {
        DuelAct::AnnounceCard(f.t, Index(1535));
        DuelAct::DestroyZoneCard(f.a, f.za, byOpponent, Index(1535));
    }
    if (f.zt < kPileSpell && d.CountSlotModifierCard(f.t, f.zt, 409) > 0 && StillInPlace(f.t, f.zt, f.def)) {
        DuelAct::ShowCard(f.a, f.att.card, f.za);
        DuelAct::DestroyZoneCard(f.t, f.zt, byOpponent, Index(409));
    }
    Response::EndBatch();
}

enum DestructionSubStep : int {
    kDestructionMarks = 0,
    kDestructionDestroy = 1,
    kDestructionDone = 2,
};

int Destruction(int a)
{
    DuelState& d = Duel();
    if (Direct())
        return 1;
    const Fight f = CurrentFight(a);
    switch (BattleSeq::SubStep()) {
    case kDestructionMarks:
        // The marks read the records before the destruction moves the cards.
        if (Destroyed(f.att) && Occupied(d.battleRecords[0]))
            DestroyedRecordMarks(true);
        if (Destroyed(f.def) && Occupied(d.battleRecords[1]))
            DestroyedRecordMarks(false);
        return Next();
    case kDestructionDestroy: DestroyInBattle(f); return Next();
    case kDestructionDone:
    default: return 1;
    }
}

// --- the attack ends: back to the attacker choice

int AttackEnd(int)
{
    DuelState& d = Duel();
    const int t = Target();
    const int zt = TargetZone();
    if (HasTargetMonster() && d.CountSlotModifierCard(t, zt, 1201) > 0) {
        DuelAct::SlotModifierCommand135(t, zt, 1201, 0);
        const FieldSlot& s = d.Slot(t, zt);
        if (Occupied(s) && (s.state & kSlotDefence)) {
            DuelAct::ShowCard(t, CardIndexOf(s.card), zt);
            DuelAct::ChangePositionChecked(t, zt, 0, 0, 0);
        }
    }
    DuelAct::SetGlobalFlag(kDuelDamageStep, 0);
    return GoTo(kBattleStepChooseAttacker);
}

// --- the battle ends: the cards that act as the battle phase ends

// Card 1327's recorded card: the CardUid and side its modifier names, or -1.
struct Recorded {
    int index; // modifier index on the 1327's zone
    int uid;
    int side;
};

Recorded Find1327Record(int side, int zone)
{
    const FieldSlot& s = Duel().Slot(side, zone);
    const uint16_t own = CardIndexOf(s.card);
    for (int i = 0; i < ModCount(s); ++i)
        if (s.modSource[i] == own && ModifierKind(s.modKind[i]) == 11 && (s.modKind[i] >> 4 & 0xF) <= 1)
            return {i, s.modKind[i] >> 8, s.modKind[i] >> 4 & 1};
    return {-1, 0, 0};
}

// One recorded card of a face-up 1327 returns from the graveyard; 1 when one did.
int Return1327Card()
{
    DuelState& d = Duel();
    for (int side = 0; side < 2; ++side) {
        for (int z = 0; z <= kPileField; ++z) {
            const FieldSlot& s = d.Slot(side, z);
            if (!Occupied(s) || !FaceUp(s) || CardIdOf(s) != 1327)
                continue;
            const Recorded r = Find1327Record(side, z);
            if (r.index < 0)
                continue;
            int owner = -1;
            for (int g = 0; g < 2 && owner < 0; ++g)
                if (d.FindGraveyardUid(g, r.uid) >= 0)
                    owner = g;
            const int free = d.FirstFreeSpellZone(r.side);
            if (owner < 0 || free < 0)
                continue;
            const int gi = d.FindGraveyardUid(owner, r.uid);
            DuelAct::ShowCard(owner, CardIndexOf(d.Player(owner).graveyard[gi]), kPileGraveyard);
            DuelAct::MoveCardCommand144(owner, kPileGraveyard, r.uid, r.side, free, 0, 0);
            DuelAct::AttachWithKind(side, ZoneKey(r.side, free), ZoneKey(side, z), 4);
            DuelAct::SlotModifierCommand135(side, z, 1327, 0);
            return 1;
        }
    }
    return 0;
}

// The battle end's sub-steps: the cards that act as the battle phase ends, one kind per step.
enum BattleEndSubStep : int {
    kEndOption = 0,
    kEndCard1344 = 1,
    kEndCard1182 = 2,
    kEndCard1327 = 3,
    kEndCard1340 = 4,
    kEndCard990 = 5,
    kEndCard945 = 6,
    kEndClose = 7,
};

// A face-up card 1344 in attack position changes its position as the battle ends.
void Card1344ToDefence(int a)
{
    DuelState& d = Duel();
    for (int side : {a, a ^ 1}) {
        for (int z = 0; z < kPileSpell; ++z) {
            const FieldSlot& s = d.Slot(side, z);
            if (!Occupied(s) || !FaceUp(s) || CardIdOf(s) != 1344 || Suppressed(s) || (s.state & kSlotDefence) ||
                (s.state & kSlotCardMark))
                continue;
            const uint16_t card = CardIndexOf(s.card);
            DuelAct::ShowCard(side, card, z);
            DuelAct::ChangePosition(side, z, 0, 0, 0);
            DuelAct::SlotModifierCommand135(side, z, 1344, 1);
            DuelAct::AddZoneModifier(side, card, ZoneKey(side, z), 44);
        }
    }
}

// The monsters that card 1182 marked are destroyed.
void Card1182Destroys(int a)
{
    DuelState& d = Duel();
    for (int side : {a, a ^ 1})
        for (int z = 0; z < kPileSpell; ++z)
            if (Occupied(d.Slot(side, z)) && d.CountSlotModifierCard(side, z, 1182) > 0) {
                DuelAct::AnnounceCard(side, Index(1182));
                DuelAct::DestroyZoneCard(side, z, 0, Index(1182));
            }
}

// The first side holding card 1340's modifier queues its trigger (or loses the modifier when
// the trigger may not be queued); true while one did, so the step runs again.
bool Card1340Triggers()
{
    for (int side = 0; side < 2; ++side) {
        if (!Duel().HasSideModifier(side, 1340))
            continue;
        const uint32_t ref = MakeCardRef(Index(1340), kRefNoPile, kRefOffField, kEvent1340, side);
        if (!TriggerQueue::PushIfAllowed(ref, 0, kEvent1340))
            RemoveSideModifiers(side, 1340, 1);
        return true;
    }
    return false;
}

// Card 990's marks last until the battle ends.
void Card990Lapses()
{
    DuelState& d = Duel();
    for (int side = 0; side < 2; ++side)
        for (int z = 0; z < kPileSpell; ++z)
            if (Occupied(d.Slot(side, z)) && d.CountSlotModifierCard(side, z, 990) > 0)
                DuelAct::SlotModifierCommand135(side, z, 990, 1);
}

// The monsters that card 945 marked are destroyed together.
void Card945Destroys(int a)
{
    DuelState& d = Duel();
    DuelAct::ZoneMask mask = 0;
    for (int side = 0; side < 2; ++side)
        for (int z = 0; z < kPileSpell; ++z)
            if (Occupied(d.Slot(side, z)) && d.CountSlotModifierCard(side, z, 945) > 0)
                mask |= DuelAct::ZoneBit(side, z);
    if (mask)
        DuelAct::DestroyZoneMask(a ^ 1, Index(945), mask);
}

int BattleEnd(int a)
{
    switch (BattleSeq::SubStep()) {
    case kEndOption: Response::AddOption(a, kOptionBattleEnd, 0); return Next();
    case kEndCard1344: Card1344ToDefence(a); return Next();
    case kEndCard1182: Card1182Destroys(a); return Next();
    case kEndCard1327: return Return1327Card() ? 0 : Next();
    case kEndCard1340: return Card1340Triggers() ? 0 : Next();
    case kEndCard990: Card990Lapses(); return Next();
    case kEndCard945: Card945Destroys(a); return Next();
    case kEndClose:
    default:
        // Card 582's modifier grants a further battle phase: the battle opens again.
        RemoveSideModifiers(a, 1538, 1);
        if (Duel().HasSideModifier(a, 582)) {
            RemoveSideModifiers(a, 582, 0);
            return GoTo(kBattleStepOpen);
        }
        return 1;
    }
}

// --- the battle closes

int BattleClose(int a)
{
    DuelState& d = Duel();
    for (int side = 0; side < 2; ++side)
        for (int z = kPileSpell; z < kPileField; ++z)
            if (Occupied(d.Slot(side, z)) && CardIdOf(d.Slot(side, z)) == 1424)
                DuelAct::DetachFromAllMonsters(side, z);
    DuelAct::SetSideFlag(a, kSideBattleDone, 1);
    return 1;
}

using Routine = int (*)(int side);
// One routine per BattleStepId, in its order; a routine's 1 goes on to the next step.
constexpr Routine kBattleStepTable[kBattleStepCount + 1] = {
    BattleOpen,      ChooseAttacker,    ChooseTarget, DeclarationChecks, DeclarationEffects, AttackResponse,
    DamageStepStart, DamageCalculation, Damage,       AfterDamage,       Destruction,        AttackEnd,
    BattleEnd,       BattleClose,       nullptr};
static_assert(kBattleStepTable[kBattleStepAfterDamage] == AfterDamage &&
              kBattleStepTable[kBattleStepClose] == BattleClose);

// The choice word's step (owned by the player choice) as the battle part of a choice runs it.
enum BattleChoiceSubStep : int { kBattleChoiceStart = 0, kBattleChoiceRun = 1 };
int ChoiceStep() { return Duel().choice.control >> Choice::kStepShift & 0x7F; }
void SetChoiceStep(int step)
{
    uint16_t& control = Duel().choice.control;
    control = static_cast<uint16_t>((control & ~(0x7Fu << Choice::kStepShift)) | (step & 0x7F) << Choice::kStepShift);
}

// Whether the declared attack still stands as the snapshot took it: the same target counts,
// and a direct attack still allowed, or the same target card, not drawn off by another
// monster's forced-target modifier.
bool AttackStands(int a, int za, int t)
{
    DuelState& d = Duel();
    if (TargetCounts(a, za, t) != d.attackSnapshotCounts)
        return false;
    if (Direct())
        return d.CountMonsters(t) == 0 || d.CanAttackDirectly(a, za) || d.CanAttackDirectlyOverMonsters(a, za) ||
               d.IsSpellImmuneZone(a, za);
    const int zt = TargetZone();
    const FieldSlot& target = d.Slot(t, zt);
    if (zt >= kPileSpell || !Occupied(target) || CardUidOf(target.card) != d.attackSnapshotTarget)
        return false;
    bool otherForced = false;
    for (int z = 0; z < kPileSpell; ++z)
        if (z != zt && Occupied(d.Slot(t, z)) && d.CountZoneModifiersFromCard(t, z, 1058) > 0)
            otherForced = true;
    return d.CountZoneModifiersFromCard(t, zt, 1058) > 0 || !otherForced;
}

} // namespace

namespace BattleSeq {
int Step() { return Duel().turnState >> 8; }
void SetStep(int step)
{
    Duel().turnState = static_cast<uint16_t>((Duel().turnState & 0xFF) | (step & 0xFF) << 8);
    Duel().battleSubStep = 0;
}
int SubStep() { return Duel().battleSubStep; }
void SetSubStep(int subStep) { Duel().battleSubStep = static_cast<uint8_t>(subStep); }
} // namespace BattleSeq

int BattleStep(int side)
{
    const int step = BattleSeq::Step();
    if (step >= kBattleStepCount || kBattleStepTable[step] == nullptr)
        return 1;
    if (kBattleStepTable[step](side)) {
        BattleSeq::SetStep(BattleSeq::Step() + 1);
    }
    return 0;
}

void RefreshAttackReadyMask(int side, int reset)
{
    DuelState& d = Duel();
    DuelPlayerState& p = d.Player(side);
    const uint16_t attacked = p.attackedMask;
    if (reset)
        p.attackedMask = 0;
    uint16_t mask = 0;
    for (int z = 0; z < kPileSpell; ++z)
        if (d.CanAttackFrom(side, z, 1))
            mask = static_cast<uint16_t>(mask | 1u << z);
    p.attackedMask = attacked;
    p.attackReadyMask = mask;
}

int HasAttackReadyMonster(int side)
{
    DuelState& d = Duel();
    if (d.turnCounter == 0 || (d.SideFlags(side) >> kSideBattleDone & 1))
        return 0;
    RefreshAttackReadyMask(side, 1);
    return d.Player(side).attackReadyMask != 0 ? 1 : 0;
}

void TakeAttackSnapshot()
{
    DuelState& d = Duel();
    const int a = Attacker();
    const int za = AttackerZone();
    const int t = Target();
    d.attackSnapshotCounts = TargetCounts(a, za, t);
    d.attackSnapshotAttacker = CardUidOf(d.Slot(a, za).card);
    d.attackSnapshotTarget = HasTargetMonster() ? CardUidOf(TargetSlot().card) : 0;
}

int CheckAttackStillValid(int a)
{
    DuelState& d = Duel();
    const int za = AttackerZone();
    const int t = Target();
    const FieldSlot& att = d.Slot(a, za);
    if (!Occupied(att) || CardUidOf(att.card) != d.attackSnapshotAttacker) {
        SetFlag(kBattleFlagDirect, false);
        GoTo(kBattleStepChooseAttacker);
        return 1;
    }
    if (!d.CanAttackFrom(a, za, 0)) {
        SpendAttack();
        SetFlag(kBattleFlagDirect, false);
        GoTo(kBattleStepChooseAttacker);
        return 1;
    }
    if (AttackStands(a, za, t))
        return 0;
    GoTo(kBattleStepChooseTarget);
    SetFlag(kBattleFlagDirect, false);
    SetFlag(kBattleFlagRetargeting, true);
    DuelScreen::Get().AimAttack(za);
    DuelAct::SetZoneFlag(a, za, kZoneRetargeted, 1);
    return 1;
}

int BattleChoiceStep(int side, int logFlag)
{
    switch (ChoiceStep()) {
    case kBattleChoiceStart:
        BattleSeq::SetStep(kBattleStepDamageStepStart);
        BattleSeq::SetSubStep(kDamageStartFlip);
        DuelAct::SetGlobalFlag(kDuelDamageStep, 1);
        if (logFlag)
            SpendAttack();
        SetFlag(kBattleFlagWithoutDeclaration, true);
        SetChoiceStep(kBattleChoiceRun);
        return 0;
    case kBattleChoiceRun: BattleStep(side); return BattleSeq::Step() >= kBattleStepAfterDamage ? 1 : 0;
    default: return 0;
    }
}
