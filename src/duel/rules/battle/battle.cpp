#include "duel/rules/battle/battle.h"

#include <initializer_list>

#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle_damage.h"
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

using namespace SlotAccess;

namespace {

// DuelFlags bits of the battle.
constexpr int kDuelDamageStep = 0;
constexpr int kDuelAnswering = 1;
// SideFlags bit: the side had its battle phase this turn.
constexpr int kSideBattleDone = 18;
// ZoneFlags bit set on an attacker whose attack had to be re-targeted.
constexpr int kZoneRetargeted = 17;
constexpr uint16_t kScanBattleToEnd = 0x8000;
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

int Attacker() { return Duel().battleFlags & 1; }
int Target() { return Duel().battleFlags >> 1 & 1; }
int AttackerZone() { return Duel().battleFlags >> kBattleAttackerZoneShift & 7; }
int TargetZone() { return Duel().battleFlags >> kBattleTargetZoneShift & 7; }
bool Flag(uint16_t bit) { return (Duel().battleFlags & bit) != 0; }
void SetFlag(uint16_t bit, bool on)
{
    Duel().battleFlags = static_cast<uint16_t>(on ? Duel().battleFlags | bit : Duel().battleFlags & ~bit);
}
void SetAttacker(int side) { Duel().battleFlags = static_cast<uint16_t>((Duel().battleFlags & ~1u) | (side & 1)); }
void SetTargetSide(int side)
{
    Duel().battleFlags = static_cast<uint16_t>((Duel().battleFlags & ~2u) | (side & 1) << 1);
}
void SetAttackerZone(int zone)
{
    Duel().battleFlags = static_cast<uint16_t>((Duel().battleFlags & ~0x700u) | (zone & 7) << kBattleAttackerZoneShift);
}
void SetTargetZone(int zone)
{
    Duel().battleFlags = static_cast<uint16_t>((Duel().battleFlags & ~0x3800u) | (zone & 7) << kBattleTargetZoneShift);
}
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
int GoTo(int step)
{
    BattleSeq::SetStep(step);
    return 0;
}

void SpendAttack() { DuelLog::PushFor(CmdAttackSpent, Attacker(), AttackerZone(), 1); }

FieldSlot& AttackerSlot() { return Duel().Slot(Attacker(), AttackerZone()); }
FieldSlot& TargetSlot() { return Duel().Slot(Target(), TargetZone() & 7); }
bool HasTargetMonster() { return !Direct() && TargetZone() < kPileSpell; }

// The attack word that the attack's triggers and response options carry.
uint32_t AttackWord()
{
    return static_cast<uint32_t>(ZoneKey(Target(), TargetZone())) << 16 | static_cast<uint32_t>(AttackerZone()) << 8 |
           static_cast<uint32_t>(Attacker());
}

uint32_t FieldRef(const FieldSlot& s, int side, int zone, int eventKind)
{
    return MakeCardRef(CardIndexOf(s.card), zone, kRefOnField, eventKind, side);
}

// Queues the trigger of a battle record's card, which may have left its zone by now.
void QueueRecordTrigger(int side, int zone, const BattleRecord& r, int eventKind)
{
    TriggerQueue::PushIfAllowed(MakeCardRef(r.card, zone, kRefOnField, eventKind, side), r.flags >> 8 & 0xFF,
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

bool Negated(const BattleRecord& r) { return Duel().IsNegatedByCard1162(r.card, r.flags >> 8) != 0; }
int RecordId(const BattleRecord& r) { return r.card ? CardIdFromIndex(r.card) : 0; }
bool RecordDestroyed(const BattleRecord& r) { return (r.flags & 1u << 4) != 0; }
bool RecordDefence(const BattleRecord& r) { return (r.flags & 1u << 5) != 0; }

// A record's card is still in place when its zone holds the card with the record's CardUid.
bool StillInPlace(int side, int zone, const BattleRecord& r)
{
    const FieldSlot& s = Duel().Slot(side, zone);
    return r.card != 0 && Occupied(s) && CardUidOf(s.card) == (r.flags >> 8 & 0xFF);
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

// --- step 0: the battle starts

int BattleOpen(int a)
{
    DuelLog::PushFor(CmdBattleStart, a, 1);
    DuelLog::PushFor(CmdPhaseBattle, a);
    return 1;
}

// --- step 1: the attacker

void EndBattleByAnswer(bool toEndPhase)
{
    Duel().phaseScanWord &= static_cast<uint16_t>(~kScanBattleToEnd);
    GoTo(12);
    if (toEndPhase)
        Duel().phaseScanWord |= kScanBattleToEnd;
}

int HumanAttackerChoice(int a, bool has582)
{
    if (DuelAction::HumanStep())
        return 0;
    const int clicked = DuelScreen::Get().PhaseButtonClicked();
    if (clicked == 4 || clicked == 5) {
        if (has582) {
            Ask(220, kPopupThreeWay, 2);
        } else {
            DuelScreen::Get().PlayCardMoveSound(1);
            Duel().popupAnswer = static_cast<uint16_t>(clicked == 4 ? 0 : 1);
        }
        BattleSeq::SetSubStep(10);
        return 0;
    }
    if (ClickOnNothing()) {
        Ask(has582 ? 220 : 221, kPopupThreeWay, 2);
        BattleSeq::SetSubStep(10);
    }
    return 0;
}

int ChooseAttacker(int a)
{
    DuelState& d = Duel();
    SetAttacker(a);
    const bool has582 = d.HasSideModifier(a, 582) != 0;
    switch (BattleSeq::SubStep()) {
    case 0:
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
    case 1:
        if (IsComputerSide(a)) {
            const int zone = Ai::NextAttack(a);
            if (zone < 0 || zone >= kPileSpell)
                return GoTo(12);
            SetAttackerZone(zone);
            SetFlag(kBattleFlagDeclared | kBattleFlagDeclarationDone, false);
            return 1;
        }
        return HumanAttackerChoice(a, has582);
    case 10: {
        const int answer = d.popupAnswer;
        if (answer != 0 && answer != 1) {
            BattleSeq::SetSubStep(1);
            return 0;
        }
        const int m = has582 ? 1 : 0;
        if (answer == 0 && m == 1) {
            EndBattleByAnswer(false); // the 582 modifier stays: step 12 opens a further battle phase
        } else if (answer == m) {
            EndBattleByAnswer(false);
            if (m == 1)
                RemoveSideModifiers(a, 582, 0);
        } else {
            EndBattleByAnswer(true);
        }
        return 0;
    }
    default:
        SetFlag(kBattleFlagDeclared | kBattleFlagDeclarationDone | kBattleFlagRetargeting, false);
        DuelScreen::Get().AimAttack(AttackerZone());
        return 1;
    }
}

// --- step 2: the target

int DeclareDirect()
{
    SetFlag(kBattleFlagDirect, true);
    BattleSeq::SetSubStep(4);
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

int ChooseTarget(int a)
{
    DuelState& d = Duel();
    const int t = a ^ 1;
    const int za = AttackerZone();
    SetTargetSide(t);
    switch (BattleSeq::SubStep()) {
    case 0: {
        if (d.CanAttackDirectly(a, za))
            return DeclareDirect();
        if (!d.IsSpellImmuneZone(a, za)) {
            const int forced = d.CountMonstersWithActiveModifier(t, 1058);
            if (forced > 0) {
                DuelLog::PushFor(CmdActivateAllCopies, t, 1058);
                if (forced == 1) {
                    for (int z = 0; z < kPileSpell; ++z) {
                        const FieldSlot& s = d.Slot(t, z);
                        if (Occupied(s) && FaceUp(s) && d.CountActiveZoneModifiersUnlessImmune(t, z, 1058) != 0)
                            SetTargetZone(z);
                    }
                    BattleSeq::SetSubStep(4);
                    return 0;
                }
            }
        }
        if (d.CanAttackDirectlyOverMonsters(a, za)) {
            if (IsComputerSide(a))
                return DeclareDirect();
            Ask(223, kPopupYesNo, 0);
            BattleSeq::SetSubStep(1);
            return 0;
        }
        BattleSeq::SetSubStep(2);
        return 0;
    }
    case 1:
        if (d.popupAnswer == 1)
            return DeclareDirect();
        BattleSeq::SetSubStep(2);
        return 0;
    case 2:
        if (IsComputerSide(a)) {
            const int target = Ai::AttackTargetFor(a, za);
            if (target == kDirectTargetZone)
                return DeclareDirect();
            if (target < 0 || target >= kPileSpell) {
                SpendAttack();
                return GoTo(1);
            }
            SetTargetZone(target);
            DuelLog::PushFor(CmdAttackMonster, a, za, target, t + 1);
            return 1;
        }
        DuelScreen::Get().StrikeAttack();
        return Next();
    case 3: {
        Pointer::ShowZonePrompt();
        const HoverPlace h = Pointer::HoveredPlace();
        const bool onTarget = Pointer::HoverMatches(MonsterMaskOf(t)) && h.side == t && h.pile == kPileMonster &&
                              h.index >= 0 && h.index < kPileSpell;
        if (onTarget && Pointer::ConfirmPressed() && d.CanAttackTarget(a, za, t, h.index)) {
            SetTargetZone(h.index);
            return Next();
        }
        if (ClickOnNothing()) {
            DuelScreen::Get().PlayCardMoveSound(2);
            Pointer::MoveTo(a, kPileMonster, za);
            if (Flag(kBattleFlagRetargeting))
                SpendAttack();
            return GoTo(1);
        }
        return 0;
    }
    default: return Declare(a, t);
    }
}

// --- step 3: the declaration checks

int DeclarationChecks(int a)
{
    DuelState& d = Duel();
    const int za = AttackerZone();
    switch (BattleSeq::SubStep()) {
    case 0: {
        if (Flag(kBattleFlagDeclared))
            return 1;
        if (!d.CanAttackFrom(a, za, 1)) {
            SpendAttack();
            return GoTo(1);
        }
        TakeAttackSnapshot();
        SetFlag(kBattleFlagDeclared, true);
        switch (CardIdOf(AttackerSlot())) {
        case 366:
            if (IsComputerSide(a)) {
                d.popupAnswer = 0;
            } else {
                Ask(56, kPopupCall, 0);
            }
            BattleSeq::SetSubStep(200);
            return 0;
        case 550: DuelAct::LoseLifePoints(a, 1000); return 1;
        case 726:
        case 727:
        case 728:
        case 766: DuelAct::LoseLifePoints(a, 500); return 1;
        case 744:
        case 761:
            if (!IsComputerSide(a)) {
                DuelMessageBox::SetText(BuildPopupText(Message(224)));
                BattleSeq::SetSubStep(100);
                return 0;
            } else {
                const int place = Ai::WeakestMonsterSlot(a, ZoneKey(a, za), 0);
                if (place < 0) {
                    SpendAttack();
                    return GoTo(1);
                }
                DuelAct::SendZoneToGraveyardByRule(place & 1, place >> 8);
                return 1;
            }
        default: return 1;
        }
    }
    case 100: {
        const HoverPlace h = Pointer::HoveredPlace();
        const bool zone = h.pile == kPileMonster && h.index >= 0 && h.index < kPileSpell;
        if (zone && !(h.side == a && h.index == za) && Pointer::ConfirmPressed() &&
            d.CanTargetZone(a, h.side, h.index)) {
            DuelAct::SendZoneToGraveyardByRule(h.side, h.index);
            return Next();
        }
        return 0;
    }
    case 101: return CheckAttackStillValid(a) == 0 ? 1 : 0;
    case 200: {
        const int call = d.popupAnswer & 1;
        const int r = Random::Below(2);
        DuelLog::PushFor(CmdCoinToss, a, call, r, za);
        if (r != call)
            DuelAct::LoseLifePoints(a, HalfRoundDown(d.Player(a).lifePoints));
        return 1;
    }
    default: return 1;
    }
}

// --- step 4: the declaration's costs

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

// --- step 5: the responses to the attack

int AttackResponse(int a)
{
    DuelState& d = Duel();
    const int t = Target();
    const int za = AttackerZone();
    switch (BattleSeq::SubStep()) {
    case 0: TakeAttackSnapshot(); return Next();
    case 1:
        // The value byte holds the attacker's whole CardUid (serial << 1 | owner), the form in
        // which the attack rule compares it.
        if (d.CountFaceUpOnField(1538) > 0)
            DuelAct::AddSideModifier(a, Index(1538), KindWithUid(CardUidOf(AttackerSlot().card), 3));
        return Next();
    case 2:
        for (int z = kPileSpell; z < kPileField; ++z) {
            const FieldSlot& s = d.Slot(t, z);
            if (!ActiveFaceUp(s, 1099) || d.FindSlotModifierRef(a, za, t, z) >= 0)
                continue;
            DuelAct::ShowCard(t, CardIndexOf(s.card), z);
            DuelAct::AddZoneModifier(t, ZoneKey(t, z), ZoneKey(a, za), 6);
        }
        return Next();
    case 3:
        if (CheckAttackStillValid(a))
            return 0;
        DuelAct::SetGlobalFlag(kDuelAnswering, 1);
        for (int z = kPileSpell; z < kPileField; ++z)
            if (ActiveFaceUp(d.Slot(t, z), 1424))
                QueueZoneTrigger(t, z, kOptionAttack);
        Response::AddOption(a, kOptionAttack, AttackWord());
        return Next();
    default: return CheckAttackStillValid(a) == 0 ? 1 : 0;
    }
}

// --- step 6: the damage step starts

int DamageStepStart(int a)
{
    DuelState& d = Duel();
    const int t = Target();
    const int za = AttackerZone();
    const int zt = TargetZone();
    switch (BattleSeq::SubStep()) {
    case 0:
        DuelAct::SetGlobalFlag(kDuelDamageStep, 1);
        SpendAttack();
        return Next();
    case 1:
        d.flippedTarget = 0;
        if (HasTargetMonster() && Occupied(TargetSlot()) && !FaceUp(TargetSlot())) {
            const uint16_t card = CardIndexOf(TargetSlot().card);
            DuelAct::FlipCard(t, zt, 0, 0);
            DuelAct::RevealCard(t, card);
            d.flippedTarget = card;
        }
        return Next();
    case 2: {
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
    case 3:
        if (HasTargetMonster() && t != a) {
            const FieldSlot& def = TargetSlot();
            const int id = CardIdOf(def);
            const bool flipped = d.flippedTarget != 0 && d.flippedTarget == CardIndexOf(def.card);
            if (((id == 735 || id == 1170 || id == 1243) && flipped) || id == 1522)
                QueueZoneTrigger(t, zt, kOptionDamageStep);
        }
        Response::AddOption(a, kOptionDamageStep, AttackWord());
        return Next();
    default: return 1;
    }
}

// --- step 7: the damage calculation

// The result byte of a record in command 49.
int ResultByte(const BattleRecord& r)
{
    return (RecordDefence(r) ? 1 : 0) | (RecordDestroyed(r) ? 2 : 0) | (r.damage != 0 ? 4 : 0) |
           (r.flags >> 6 & 3) << 3;
}

uint16_t DamageWord(uint32_t damage) { return damage >= 65536 ? 0xFFFF : static_cast<uint16_t>(damage); }

int DamageCalculation(int a)
{
    DuelState& d = Duel();
    BattleRecord& att = BattleDamage::AttackerRecord();
    BattleRecord& def = BattleDamage::DefenderRecord();
    switch (BattleSeq::SubStep()) {
    case 0: {
        const uint16_t own = CardIndexOf(AttackerSlot().card);
        const uint16_t other = HasTargetMonster() ? CardIndexOf(TargetSlot().card) : 0;
        DuelLog::PushFor(CmdBattleRecalc, a, a == 0 ? own : other, a == 0 ? other : own);
        FillBattleRecords(1);
        if (!Flag(kBattleFlagWithoutDeclaration)) {
            const uint32_t defValue = RecordDefence(def) ? def.def : def.atk;
            Response::AddOption(a, kOptionDamageCalc, (defValue & 0xFFFF) << 16 | (att.atk & 0xFFFF));
        }
        return Next();
    }
    case 1: ResolveBattleDamage(1); return Next();
    case 2: {
        const BattleRecord& r0 = d.damageRecords[0];
        const BattleRecord& r1 = d.damageRecords[1];
        DuelLog::PushFor(CmdBattleDamage, a, DamageWord(r0.damage), DamageWord(r1.damage),
                         ResultByte(r0) | ResultByte(r1) << 8);
        return Next();
    }
    default:
        if (RecordDestroyed(att))
            DuelLog::PushFor(CmdBattleLeaveZone, a, AttackerZone(), 0);
        if (HasTargetMonster() && RecordDestroyed(def))
            DuelLog::PushFor(CmdBattleLeaveZone, Target(), TargetZone(), 1);
        return 1;
    }
}

// --- step 8: the damage

// The first card 57 or 1901 of the side's hand, -1 for none; with condition, only one whose
// activation condition holds now.
int DamageStopCard(int side, bool condition)
{
    DuelState& d = Duel();
    const DuelPlayerState& p = d.Player(side);
    for (int i = 0; i < p.handCount && i < kHandCapacity; ++i) {
        const uint16_t card = CardIndexOf(p.hand[i]);
        const int id = CardIdFromIndex(card);
        if ((id == 57 || id == 1901) && (!condition || d.CanActivateFromHandAt(side, i, card)))
            return i;
    }
    return -1;
}

int Damage(int a)
{
    DuelState& d = Duel();
    const int t = Target();
    BattleRecord& att = BattleDamage::AttackerRecord();
    BattleRecord& def = BattleDamage::DefenderRecord();
    switch (BattleSeq::SubStep()) {
    case 0:
        if (!Flag(kBattleFlagWithoutDeclaration) && def.damage != 0 && !(def.flags & 1u << 6) && t != a &&
            DamageStopCard(t, true) >= 0) {
            BattleSeq::SetSubStep(10);
            return 0;
        }
        return Next();
    case 10: Choice::RequestKind13(t, 57); return Next();
    case 11: {
        const int i = DamageStopCard(t, false);
        if (d.choice.answer[0] == 1 && i >= 0) {
            const CardEntry e = d.Player(t).hand[i];
            DuelAct::LogCardCommand114(t, kPileHand, CardIndexOf(e), CardUidOf(e));
            def.damage = 0;
            DuelLog::PushFor(CmdLifeCounterStop, t);
            DuelAct::DiscardHandCardAtChecked(t, i);
            ApplyPerTurnDamageCard(t);
        }
        BattleSeq::SetSubStep(1);
        return 0;
    }
    case 1:
        Response::BeginBatch();
        DuelAct::DealBattleDamage((att.flags & 1u << 6) ? a ^ 1 : a, static_cast<int>(att.damage), def, att);
        DuelAct::DealBattleDamage((def.flags & 1u << 6) ? t ^ 1 : t, static_cast<int>(def.damage), att, def);
        Response::EndBatch();
        return Next();
    case 2: ContinuousDestroyCheck(); return Next();
    default: return 1;
    }
}

// --- step 9: after the damage

void ShowRecordCard(int side, const BattleRecord& r, int zone) { DuelAct::ShowCard(side, r.card, zone); }

int AfterDamage(int a)
{
    DuelState& d = Duel();
    if (Direct())
        return 1;
    const int t = Target();
    const int za = AttackerZone();
    const int zt = TargetZone();
    const BattleRecord& att = BattleDamage::AttackerRecord();
    const BattleRecord& def = BattleDamage::DefenderRecord();
    if (att.card && !Negated(att)) {
        switch (RecordId(att)) {
        case 255: QueueRecordTrigger(a, za, att, kOptionDamageCalc); break;
        case 392:
        case 398:
            ShowRecordCard(a, att, za);
            DuelLog::PushFor(CmdSetTurnCount, t, zt, 5);
            break;
        case 1523:
            if (RecordDestroyed(def) && Occupied(d.Slot(a, za))) {
                ShowRecordCard(a, att, za);
                DuelAct::AddZoneModifier(a, att.card, ZoneKey(a, za), 11);
            }
            break;
        default: break;
        }
    }
    if (def.card && !Negated(def)) {
        switch (RecordId(def)) {
        case 255:
        case 1049: QueueRecordTrigger(t, zt, def, kOptionDamageCalc); break;
        case 393:
            if (d.ZoneCardType(a, za) != 7) {
                ShowRecordCard(t, def, zt);
                DuelLog::PushFor(CmdSetTurnCount, a, za, 3);
            }
            break;
        case 609:
            if (d.ZoneCardType(a, za) != 2) {
                ShowRecordCard(t, def, zt);
                DuelAct::AddZoneModifier(t, Index(609), ZoneKey(a, za), 35);
            }
            break;
        case 1523:
            if (RecordDestroyed(att) && Occupied(d.Slot(t, zt))) {
                ShowRecordCard(t, def, zt);
                DuelAct::AddZoneModifier(t, def.card, ZoneKey(t, zt), 11);
            }
            break;
        default: break;
        }
    }
    const FieldSlot& target = d.Slot(t, zt);
    if (d.flippedTarget != 0 && CardIndexOf(target.card) == d.flippedTarget &&
        DuelState::IsFlipEffectCard(d.flippedTarget, 1)) {
        const uint32_t ref = FieldRef(target, t, zt, kEventFlip);
        const uint16_t word = DuelAct::ZoneCardWord(target.card, t, zt, target.state & kSlotDefence, 1);
        if (TriggerQueue::CanQueue(ref, CardUidOf(target.card), word)) {
            DuelLog::PushFor(CmdCardReaction, t, zt);
            TriggerQueue::PushIfAllowed(ref, CardUidOf(target.card), word);
        }
    }
    return 1;
}

// --- step 10: the destruction

// The marks a battle destruction leaves: the destroyed card's own (cards 1254-1256 on the
// surviving zone) and the surviving card's (761, 1327 and 1340).
void DestroyedRecordMarks(bool attackerLost)
{
    const int a = Attacker();
    const int t = Target();
    const int za = AttackerZone();
    const int zt = TargetZone();
    const BattleRecord& att = BattleDamage::AttackerRecord();
    const BattleRecord& def = BattleDamage::DefenderRecord();
    // The destroyed side (ls, lz, lost) and the side that stays (os, oz, other).
    const BattleRecord& lost = attackerLost ? att : def;
    const BattleRecord& other = attackerLost ? def : att;
    const int ls = attackerLost ? a : t, lz = attackerLost ? za : zt;
    const int os = attackerLost ? t : a, oz = attackerLost ? zt : za;
    const int lostId = RecordId(lost);
    const int otherId = RecordId(other);
    const bool otherInPlace = StillInPlace(os, oz, other);
    // The destroyed card's own follow-ups on the other zone.
    if ((lostId == 1254 || lostId == 1255 || lostId == 1256) && !Negated(lost) && otherInPlace) {
        DuelAct::ShowCard(ls, lost.card, lz);
        DuelAct::AddZoneModifier(ls, lost.card, ZoneKey(os, oz), 11);
    }
    // The surviving card's reactions to the destruction.
    if (otherId == 761 && !Negated(other) && otherInPlace)
        DuelAct::AddZoneModifier(os, other.card, ZoneKey(os, oz), 3);
    if (otherId == 1327 && otherInPlace && CardTypeOf(lost.card) <= 20) {
        const int uid = lost.flags >> 8 & 0xFF;
        DuelAct::AddZoneModifier(os, other.card, ZoneKey(os, oz), static_cast<uint16_t>((uid << 8) + (os << 4) + 11));
    }
    if (otherId == 1340)
        DuelAct::AddSideModifier(os, other.card, KindWithUid(lost.flags >> 8, 3));
}

int Destruction(int a)
{
    DuelState& d = Duel();
    if (Direct())
        return 1;
    const int t = Target();
    const int za = AttackerZone();
    const int zt = TargetZone();
    const BattleRecord& att = BattleDamage::AttackerRecord();
    const BattleRecord& def = BattleDamage::DefenderRecord();
    switch (BattleSeq::SubStep()) {
    case 0:
        if (RecordDestroyed(att) && Occupied(d.battleRecords[0]))
            DestroyedRecordMarks(true);
        if (RecordDestroyed(def) && Occupied(d.battleRecords[1]))
            DestroyedRecordMarks(false);
        return Next();
    case 1: {
        const int byOpponent = a != t ? 1 : 0;
        Response::BeginBatch();
        if (RecordDestroyed(att))
            DuelAct::DestroyByBattle(a, za, d.battleRecords[0], byOpponent, AttackWord());
        if (RecordDestroyed(def))
            DuelAct::DestroyByBattle(t, zt, d.battleRecords[1], byOpponent, AttackWord());
        for (const auto& [side, zone] : {std::pair{a, za}, std::pair{t, zt}}) {
            if (zone < kPileSpell && d.CountSlotModifierCard(side, zone, 730) > 0 &&
                d.SlotModifierValueKind5(side, zone) != kNoZoneKey)
                DuelAct::DestroyKind5Sources(side, zone);
        }
        if (zt < kPileSpell && d.CountSlotModifierCard(t, zt, 1535) > 0 && StillInPlace(a, za, att)) {
            DuelAct::AnnounceCard(t, Index(1535));
            DuelAct::DestroyZoneCard(a, za, a != t ? 1 : 0, Index(1535));
        }
        if (zt < kPileSpell && d.CountSlotModifierCard(t, zt, 409) > 0 && StillInPlace(t, zt, def)) {
            DuelAct::ShowCard(a, att.card, za);
            DuelAct::DestroyZoneCard(t, zt, a != t ? 1 : 0, Index(409));
        }
        Response::EndBatch();
        return Next();
    }
    default: return 1;
    }
}

// --- step 11: the attack ends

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
    return GoTo(1);
}

// --- step 12: the battle ends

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

int BattleEnd(int a)
{
    DuelState& d = Duel();
    switch (BattleSeq::SubStep()) {
    case 0: Response::AddOption(a, kOptionBattleEnd, 0); return Next();
    case 1:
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
        return Next();
    case 2:
        for (int side : {a, a ^ 1})
            for (int z = 0; z < kPileSpell; ++z)
                if (Occupied(d.Slot(side, z)) && d.CountSlotModifierCard(side, z, 1182) > 0) {
                    DuelAct::AnnounceCard(side, Index(1182));
                    DuelAct::DestroyZoneCard(side, z, 0, Index(1182));
                }
        return Next();
    case 3: return Return1327Card() ? 0 : Next();
    case 4:
        for (int side = 0; side < 2; ++side) {
            if (!d.HasSideModifier(side, 1340))
                continue;
            const uint32_t ref = MakeCardRef(Index(1340), kRefNoPile, kRefOffField, kEvent1340, side);
            if (!TriggerQueue::PushIfAllowed(ref, 0, kEvent1340))
                RemoveSideModifiers(side, 1340, 1);
            return 0;
        }
        return Next();
    case 5:
        for (int side = 0; side < 2; ++side)
            for (int z = 0; z < kPileSpell; ++z)
                if (Occupied(d.Slot(side, z)) && d.CountSlotModifierCard(side, z, 990) > 0)
                    DuelAct::SlotModifierCommand135(side, z, 990, 1);
        return Next();
    case 6: {
        DuelAct::ZoneMask mask = 0;
        for (int side = 0; side < 2; ++side)
            for (int z = 0; z < kPileSpell; ++z)
                if (Occupied(d.Slot(side, z)) && d.CountSlotModifierCard(side, z, 945) > 0)
                    mask |= DuelAct::ZoneBit(side, z);
        if (mask)
            DuelAct::DestroyZoneMask(a ^ 1, Index(945), mask);
        return Next();
    }
    default:
        RemoveSideModifiers(a, 1538, 1);
        if (d.HasSideModifier(a, 582)) {
            RemoveSideModifiers(a, 582, 0);
            return GoTo(0);
        }
        return 1;
    }
}

// --- step 13: the battle closes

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
constexpr Routine kBattleStepTable[kBattleStepCount + 1] = {
    BattleOpen,      ChooseAttacker,    ChooseTarget, DeclarationChecks, DeclarationEffects, AttackResponse,
    DamageStepStart, DamageCalculation, Damage,       AfterDamage,       Destruction,        AttackEnd,
    BattleEnd,       BattleClose,       nullptr};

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
        GoTo(1);
        return 1;
    }
    if (!d.CanAttackFrom(a, za, 0)) {
        SpendAttack();
        SetFlag(kBattleFlagDirect, false);
        GoTo(1);
        return 1;
    }
    bool stands = false;
    if (TargetCounts(a, za, t) == d.attackSnapshotCounts) {
        if (Direct()) {
            stands = d.CountMonsters(t) == 0 || d.CanAttackDirectly(a, za) || d.CanAttackDirectlyOverMonsters(a, za) ||
                     d.IsSpellImmuneZone(a, za);
        } else {
            const int zt = TargetZone();
            const FieldSlot& target = d.Slot(t, zt);
            if (zt < kPileSpell && Occupied(target) && CardUidOf(target.card) == d.attackSnapshotTarget) {
                bool otherForced = false;
                for (int z = 0; z < kPileSpell; ++z)
                    if (z != zt && Occupied(d.Slot(t, z)) && d.CountZoneModifiersFromCard(t, z, 1058) > 0)
                        otherForced = true;
                stands = d.CountZoneModifiersFromCard(t, zt, 1058) > 0 || !otherForced;
            }
        }
    }
    if (stands)
        return 0;
    GoTo(2);
    SetFlag(kBattleFlagDirect, false);
    SetFlag(kBattleFlagRetargeting, true);
    DuelScreen::Get().AimAttack(za);
    DuelAct::SetZoneFlag(a, za, kZoneRetargeted, 1);
    return 1;
}

int BattleChoiceStep(int side, int logFlag)
{
    DuelState& d = Duel();
    const int choiceStep = d.choice.control >> Choice::kStepShift & 0x7F;
    auto setChoiceStep = [&d](int step) {
        d.choice.control = static_cast<uint16_t>((d.choice.control & ~(0x7Fu << Choice::kStepShift)) |
                                                 (step & 0x7F) << Choice::kStepShift);
    };
    switch (choiceStep) {
    case 0:
        BattleSeq::SetStep(6);
        BattleSeq::SetSubStep(1);
        DuelAct::SetGlobalFlag(kDuelDamageStep, 1);
        if (logFlag)
            SpendAttack();
        SetFlag(kBattleFlagWithoutDeclaration, true);
        setChoiceStep(1);
        return 0;
    case 1: BattleStep(side); return BattleSeq::Step() >= 9 ? 1 : 0;
    default: return 0;
    }
}
