#include <initializer_list>

#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/links/ai_link.h"
#include "duel/rules/links/duel_screen_link.h"
#include "duel/rules/links/engine_hooks.h"
#include "duel/rules/links/trigger_hooks.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/state/slot_access.h"

namespace {

using EngineWords::SetSubStep;
using EngineWords::SubStep;
using SlotAccess::CardIdOf;
using SlotAccess::FaceUp;
using SlotAccess::Occupied;

constexpr uint32_t kSkipDraw = 1u << 1;
constexpr uint32_t kSkipStandby = 1u << 2;
constexpr uint32_t kSkipTurn = 1u << 23;
// The source form of a modifier that lasts until the end of the turn.
constexpr int kDestroyAtEndForm = 0x8000;

uint32_t Flags() { return Duel().SideFlags(TurnPlayer()); }
bool TurnSkipped() { return (Flags() & kSkipTurn) != 0; }
// A skipped turn counts for the cards that count turns or end phases, but never a card's last
// count: that one waits for a turn that is played, or the card would pass its count and stay.
bool LastCountWaits(bool last) { return last && TurnSkipped(); }

// Go next: the following sub-step, 0 (not done).
int Next()
{
    SetSubStep(SubStep() + 1);
    return 0;
}

using PhaseScan::ClearScan;
using PhaseScan::ScanZone;
using PhaseScan::SetScanZone;

void AskPopup(const String& text, int type, int value)
{
    DuelMessageBox::SetText(text);
    DuelScreen::RequestPopup(type, value);
}

void AskMessage(int message, int type, int value) { AskPopup(BuildPopupText(Message(message)), type, value); }

// Walks the phase hooks first..last from the scan index; 1 after the last.
int WalkHooks(int first, int last)
{
    for (;;) {
        const int index = PhaseScan::HookIndex();
        if (first + index > last)
            return 1;
        if (RunPhaseHook(first + index, TurnPlayer()) == 0)
            return 0;
        PhaseScan::SetHookIndex(index + 1);
    }
}

// Card 1312's side-wide modifier carries the turn it lapses at (value byte: turn * 2 + side).
// 1 when it lapsed now: the removal is logged and the draw step looks again next call.
int Card1312Expiry(int side)
{
    DuelState& d = Duel();
    const int i = d.FindSideModifier(side, 1312);
    if (i < 0)
        return 0;
    const int v = d.Slot(side, kSideSlot).modKind[i] >> 8;
    if (v % 2 != side || d.turnCounter < v / 2)
        return 0;
    int removed = 0;
    for (int s = 0; s < 2; ++s)
        removed |= DuelAct::SideModifierCommand135(s, 1312, 1);
    return removed;
}

// The standby phase's sub-steps: the phase hooks, then a scan of the turn player's zones for
// the cards that ask their upkeep (pay or send a monster, else they are destroyed), then the
// counters. Past kStandbyCounters the phase is over.
enum StandbySubStep : int {
    kStandbyAnnounce = 0,
    kStandbyHooks = 1,
    kStandbyScanStart = 100,
    kStandbyScan = 101,
    kStandbyAskPay = 110,
    kStandbyPayAnswer = 111,
    kStandbyAskSend = 120,
    kStandbySendAnswer = 121,
    kStandbySendPick = 122,
    kStandbyCounters = 200,
};

bool IsUpkeepCard(int id) { return UpkeepCost(static_cast<uint16_t>(id)) != 0; }

int StandbyScan()
{
    DuelState& d = Duel();
    const int side = TurnPlayer();
    for (int zone = ScanZone(); zone < 10; zone = ScanZone() + 1) {
        SetScanZone(zone);
        const FieldSlot& s = d.Slot(side, zone);
        if (!Occupied(s) || !FaceUp(s))
            continue;
        const int id = CardIdOf(s);
        if (IsUpkeepCard(id)) {
            if (UpkeepCost(static_cast<uint16_t>(id)) < d.Player(side).lifePoints) {
                SetSubStep(kStandbyAskPay);
                return 0;
            }
            DuelAct::DestroyZoneCard(side, zone, 0, CardIndexOf(s.card));
        } else if (id == 1146 || id == 1431) {
            if (d.CountTargetableMonsters(side, ZoneKey(side, zone)) > 0) {
                SetSubStep(kStandbyAskSend);
                return 0;
            }
            DuelAct::DestroyZoneCard(side, zone, 0, CardIndexOf(s.card));
        }
    }
    SetScanZone(10);
    SetSubStep(kStandbyCounters);
    return 0;
}

void DestroyScanned()
{
    const int side = TurnPlayer();
    DuelAct::DestroyZoneCard(side, ScanZone(), 0, CardIndexOf(Duel().Slot(side, ScanZone()).card));
}

void ResumeScan()
{
    SetScanZone(ScanZone() + 1);
    SetSubStep(kStandbyScan);
}

// The computer pays by rule: card 1154 only while its board is not ahead.
uint16_t ComputerPays(int id, int side)
{
    if (id == 1099)
        return Duel().Player(side).lifePoints > 6000 ? 1 : 0;
    if (id == 1154)
        return AiLink::FieldBalance(side) <= 0 ? 1 : 0;
    return 1;
}

// The human points at the monster to send for the upkeep card at the scan zone.
int StandbySendPick()
{
    DuelState& d = Duel();
    const int side = TurnPlayer();
    // A click on nothing goes back to the question.
    if (DuelEngine::PointerInputFlags() & kInputClickOnNothing) {
        SetSubStep(kStandbyAskSend);
        return 0;
    }
    if (!Pointer::HoverMatches(kSelectAnyMonster) || !Pointer::ConfirmPressed())
        return 0;
    const HoverPlace h = Pointer::HoveredPlace();
    const int zone = h.pile + h.index;
    if (h.pile != kPileMonster || h.index < 0 || h.index > 4 || !d.CanTargetZone(side, h.side, zone) ||
        (h.side == side && zone == ScanZone()))
        return 0;
    DuelAct::SendZoneToGraveyardByRule(h.side, zone);
    ResumeScan();
    return 0;
}

int StandbyAskPay()
{
    DuelState& d = Duel();
    const int side = TurnPlayer();
    const FieldSlot& s = d.Slot(side, ScanZone());
    const int id = CardIdOf(s);
    if (IsComputerSide(side)) {
        d.popupAnswer = ComputerPays(id, side);
    } else {
        char text[512];
        char withName[512];
        FormatMessageString(withName, sizeof withName, Message(232), Message(CardNameFromIndex(CardIndexOf(s.card))));
        FormatMessageNumber(text, sizeof text, Message(withName), UpkeepCost(static_cast<uint16_t>(id)));
        AskPopup(BuildPopupText(Message(text)), kPopupYesNo, 0);
    }
    DuelAct::ShowCard(side, CardIndexOf(s.card), ScanZone());
    return Next();
}

int StandbyPayAnswer()
{
    const int side = TurnPlayer();
    const FieldSlot& s = Duel().Slot(side, ScanZone());
    if (Duel().popupAnswer == 1)
        DuelAct::LoseLifePoints(side, UpkeepCost(static_cast<uint16_t>(CardIdOf(s))));
    else
        DestroyScanned();
    ResumeScan();
    return 0;
}

int StandbyAskSend()
{
    DuelState& d = Duel();
    const int side = TurnPlayer();
    if (IsComputerSide(side)) {
        d.popupAnswer = 0;
    } else {
        char text[512];
        FormatMessageString(text, sizeof text, Message(233),
                            Message(CardNameFromIndex(CardIndexOf(d.Slot(side, ScanZone()).card))));
        AskPopup(BuildPopupText(Message(text)), kPopupYesNo, 0);
    }
    return Next();
}

int StandbySendAnswer()
{
    if (Duel().popupAnswer == 1)
        return Next();
    DestroyScanned();
    ResumeScan();
    return 0;
}

void AddCounter(int side, int zone) { DuelLog::PushFor(CmdAddCounter, side, zone, 1); }

int StandbyCounters()
{
    DuelState& d = Duel();
    const int side = TurnPlayer();
    for (int zone = 0; zone <= 4; ++zone) {
        const FieldSlot& s = d.Slot(side, zone);
        if (Occupied(s) && FaceUp(s) && CardIdOf(s) == 82)
            AddCard82Counter(side, zone);
    }
    UpdateCounterMonsters(side);
    for (int zone = kPileSpell; zone <= 9; ++zone) {
        const FieldSlot& s = d.Slot(side, zone);
        if (Occupied(s) && FaceUp(s) && (CardIdOf(s) == 1046 || CardIdOf(s) == 1060))
            AddCounter(side, zone);
    }
    // Card 735 of the opponent counts the turns of the monster it holds by an equip link.
    const int other = side ^ 1;
    for (int zone = kPileSpell; zone <= 9; ++zone) {
        const FieldSlot& s = d.Slot(other, zone);
        if (Occupied(s) && FaceUp(s) && CardIdOf(s) == 735 && d.LinkingModifierKind(other, zone) == 1)
            AddCounter(other, zone);
    }
    DuelAct::SetSideFlag(side, 2, 0);
    return Next();
}

// The end phase's sub-steps: the counters of the cards that count end phases, the monsters
// whose time runs out, the phase hooks, and last the hand limit. Past kEndHandLimit the phase
// is over.
enum EndSubStep : int {
    kEndAnnounce = 0,
    kEndCard615 = 2,
    kEndOwnCounters = 3,
    kEndOpponentCounters = 4,
    kEndCard1548 = 5,
    kEndTurnCounts = 6,
    kEndSkippedTurn = 7,
    kEndHooksStart = 10,
    kEndHooks = 11,
    kEndHandLimit = 100,
};

// The main phase's sub-steps. Every sub-step not named is the free main phase (main phase 1
// from 1, main phase 2 after the battle).
enum MainSubStep : int {
    kMainAnnounce = 0,
    kMainFree = 1,
    kMainAskEnd = 10,
    kMainEndAnswer = 11,
    kMainAskBattle = 20,
    kMainBattle = 21,
};

// Card 71 of the turn player gains a counter at each end phase, one zone per step.
int EndOwnCounters()
{
    DuelState& d = Duel();
    const int side = TurnPlayer();
    const bool held = (d.duelFlags & (1u << 16 | 1u << 4)) != 0;
    for (int zone = ScanZone(); zone < 10; ++zone) {
        const FieldSlot& s = d.Slot(side, zone);
        if (Occupied(s) && FaceUp(s) && CardIdOf(s) == 71 && !(s.flags & kZoneSuppressed) && !held) {
            AddCounter(side, zone);
            SetScanZone(zone + 1);
            return 0;
        }
    }
    SetScanZone(kPileSpell);
    SetSubStep(kEndOpponentCounters);
    return 1;
}

// The opponent's cards 347 and 1230 count the turn player's end phases and break at the last.
int EndOpponentCounters()
{
    DuelState& d = Duel();
    const int side = TurnPlayer() ^ 1;
    for (int zone = ScanZone(); zone < 10; ++zone) {
        const FieldSlot& s = d.Slot(side, zone);
        const int id = CardIdOf(s);
        if (!Occupied(s) || !FaceUp(s) || (id != 347 && id != 1230))
            continue;
        const int before = SlotCounter(s.state);
        const bool last = before == (id == 347 ? 2 : 1);
        if (!LastCountWaits(last)) {
            AddCounter(side, zone);
            if (last)
                DuelAct::DestroyZoneCard(side, zone, 0, CardIndexOf(s.card));
        }
        SetScanZone(zone + 1);
        return 0;
    }
    return Next();
}

// Card 1548 counts the end phases of the turn player whose monster it holds, and at its
// second one destroys that monster and goes back to its owner's hand.
void Card1548At(int side, int zone)
{
    DuelState& d = Duel();
    FieldSlot& s = d.Slot(side, zone);
    if (!Occupied(s) || !FaceUp(s) || CardIdOf(s) != 1548)
        return;
    const int linked = d.FindLinkingZone(side, zone);
    if (linked < 0 || (linked & 1) != TurnPlayer())
        return;
    const int before = SlotCounter(s.state);
    const uint16_t index = CardIndexOf(s.card);
    if (LastCountWaits(before == 1))
        return;
    AddCounter(side, zone);
    if ((s.flags & kZoneSuppressed) || before != 1)
        return;
    DuelAct::ShowCard(side, index, zone);
    const int linkedSide = linked & 1;
    // The destruction must not take the card itself along as the holder of the monster.
    const CardEntry held = s.card;
    s.card = 0;
    const int destroyed = DuelAct::DestroyZoneCard(linkedSide, linked >> 8, linkedSide != side, index);
    s.card = held;
    if (destroyed)
        DuelAct::ReturnZoneCardToHandBy(side, zone, 0, index);
}

int EndCard1548()
{
    for (int side : {TurnPlayer(), TurnPlayer() ^ 1})
        for (int zone = kPileSpell; zone <= 9; ++zone)
            Card1548At(side, zone);
    return Next();
}

// A monster's turn count (slot state bits 6-8): the end phases it still stays for, 0 none.
int TurnCountOf(const FieldSlot& s) { return s.state >> 6 & 7; }

// A monster leaves at the end phase when its turn count runs out, or when it carries a mark
// that it lasts until the end of the turn.
bool CarriesEndOfTurnMark(int side, int zone)
{
    DuelState& d = Duel();
    if (d.HasZoneModifierFrom(side, zone, 1112) || d.HasZoneModifierFrom(side, zone, 1512))
        return true;
    return !d.IsSpellImmuneZone(side, zone) && d.HasSlotModifierForm(side, zone, kDestroyAtEndForm);
}

int EndTurnCounts()
{
    DuelState& d = Duel();
    for (int side : {TurnPlayer(), TurnPlayer() ^ 1}) {
        for (int zone = 0; zone <= 4; ++zone) {
            const FieldSlot& s = d.Slot(side, zone);
            if (!Occupied(s))
                continue;
            const int count = TurnCountOf(s);
            int marked = 0;
            if (side == TurnPlayer() && count != 0 && !LastCountWaits(count == 1)) {
                DuelLog::PushFor(CmdSetTurnCount, side, zone, count - 1);
                marked = count == 1;
            }
            if (marked || CarriesEndOfTurnMark(side, zone))
                DuelAct::DestroyZoneCard(side, zone, marked, CardIndexOf(s.card));
        }
    }
    return Next();
}

int EndHandLimit()
{
    DuelState& d = Duel();
    const int side = TurnPlayer();
    const int hand = d.Player(side).handCount;
    // Hand cards that no discard may take (held by card 762) cannot bring the hand down to
    // the limit: once only those are left, the end phase goes on rather than ask forever.
    if (d.CountFaceUpOnField(1427) == 0 && hand > kHandLimit && Choice::CountDiscardable(side, 0) > 0) {
        Choice::RequestKind1(side, hand - kHandLimit, 0, 0);
        return 0;
    }
    return Next();
}

// The duel screen's phase buttons.
constexpr int kButtonBattle = 3;
constexpr int kButtonEndPhase = 5;

// The free main phase: wait for the action, a click on nothing or the phase indicator.
int MainFree()
{
    if (DuelAction::HumanStep())
        return 0;
    if (DuelEngine::PointerInputFlags() & kInputClickOnNothing)
        SetSubStep(kMainAskEnd);
    switch (DuelScreen::Get().PhaseButtonClicked()) {
    case kButtonBattle:
        DuelScreen::Get().PlayCardMoveSound(1);
        PhaseScan::SetBattleEndsTurn(false);
        BattleSeq::SetStep(kBattleStepOpen);
        SetSubStep(kMainBattle);
        return 0;
    case kButtonEndPhase: DuelScreen::Get().PlayCardMoveSound(1); return 1;
    default: return 0;
    }
}

} // namespace

namespace PhaseScan {

constexpr uint16_t kBattleEndsTurn = 0x8000;
constexpr uint16_t kHookAndZone = 0x7FFF;

int HookIndex() { return Duel().phaseScanWord & 0xFF; }
// The next hook to run; a walk of the hooks scans no zone, so the zone bits are cleared.
void SetHookIndex(int index)
{
    uint16_t& w = Duel().phaseScanWord;
    w = static_cast<uint16_t>((w & kBattleEndsTurn) | (index & 0xFF));
}
int ScanZone() { return Duel().phaseScanWord >> 8 & 0x7F; }
void SetScanZone(int zone)
{
    uint16_t& w = Duel().phaseScanWord;
    w = static_cast<uint16_t>((w & ~0x7F00u) | (zone & 0x7F) << 8);
}
void ClearScan() { Duel().phaseScanWord &= static_cast<uint16_t>(~kHookAndZone); }
bool BattleEndsTurn() { return (Duel().phaseScanWord & kBattleEndsTurn) != 0; }
void SetBattleEndsTurn(bool on)
{
    uint16_t& w = Duel().phaseScanWord;
    w = static_cast<uint16_t>(on ? w | kBattleEndsTurn : w & ~kBattleEndsTurn);
}

} // namespace PhaseScan

uint16_t UpkeepCost(uint16_t cardId)
{
    switch (cardId) {
    case 1099: return 2000;
    case 1131: return 100;
    case 1154: return 700;
    case 1420: return 1000;
    case 1424: return 500;
    default: return 0;
    }
}

enum TurnStartSubStep : int { kTurnStartAnnounce = 0, kTurnStartCard1303 = 1 };

int TurnStartStep()
{
    const int side = TurnPlayer();
    switch (SubStep()) {
    case kTurnStartAnnounce: DuelLog::PushFor(CmdTurnStart, side); return Next();
    case kTurnStartCard1303:
        if (Duel().HasSideModifier(side, 1303))
            DuelAct::SetSideFlag(side, 23, 1);
        return 1;
    default: return 1;
    }
}

enum DrawSubStep : int { kDrawAnnounce = 0, kDrawCard1312 = 1, kDrawCard = 2, kDrawOption = 3 };

int DrawStep()
{
    const int side = TurnPlayer();
    switch (SubStep()) {
    case kDrawAnnounce:
        if (Flags() & (kSkipDraw | kSkipTurn)) {
            DuelAct::SetSideFlag(side, 1, 0);
            return 1;
        }
        DuelLog::PushFor(CmdPhaseDraw, side);
        return Next();
    case kDrawCard1312: return Card1312Expiry(side) ? 0 : Next();
    case kDrawCard: DuelAct::DrawCards(side, 1); return Next();
    case kDrawOption: Response::AddOption(side, 1, 0); return Next();
    default: return 1;
    }
}

int StandbyStep()
{
    const int s = SubStep();
    if (s == kStandbyAnnounce && (Flags() & (kSkipStandby | kSkipTurn))) {
        SetSubStep(kStandbyCounters);
        return 0;
    }
    switch (s) {
    case kStandbyAnnounce:
        DuelLog::PushFor(CmdPhaseStandby, TurnPlayer());
        ClearScan();
        return Next();
    case kStandbyHooks:
        if (WalkHooks(10, 36))
            SetSubStep(kStandbyScanStart);
        return 0;
    case kStandbyScanStart:
        SetScanZone(0);
        SetSubStep(kStandbyScan);
        return StandbyScan();
    case kStandbyScan: return StandbyScan();
    case kStandbyAskPay: return StandbyAskPay();
    case kStandbyPayAnswer: return StandbyPayAnswer();
    case kStandbyAskSend: return StandbyAskSend();
    case kStandbySendAnswer: return StandbySendAnswer();
    case kStandbySendPick: return StandbySendPick();
    case kStandbyCounters: return StandbyCounters();
    default: return s > kStandbyCounters ? 1 : 0;
    }
}

int MainPhaseStep()
{
    DuelState& d = Duel();
    const int s = SubStep();
    switch (s) {
    case kMainAnnounce:
        if (TurnSkipped())
            return 1;
        DuelLog::PushFor(CmdPhaseMain1, TurnPlayer());
        d.action.word &= static_cast<uint16_t>(~(kActionChoiceOpen | kActionPerforming));
        return Next();
    case kMainAskEnd:
        if (HasAttackReadyMonster(TurnPlayer())) {
            AskMessage(229, kPopupThreeWay, 2);
            SetSubStep(kMainAskBattle);
            return 0;
        }
        AskMessage(230, kPopupYesNo, 0);
        return Next();
    case kMainEndAnswer:
        if (d.popupAnswer == 1)
            return 1;
        SetSubStep(kMainFree);
        return 0;
    case kMainAskBattle:
        if (d.popupAnswer == 1)
            return 1;
        if (d.popupAnswer != 0) {
            SetSubStep(kMainFree);
            return 0;
        }
        PhaseScan::SetBattleEndsTurn(false);
        // Every battle phase starts at the battle's first step: the last one ended past its end.
        BattleSeq::SetStep(kBattleStepOpen);
        return Next();
    case kMainBattle:
        if (BattleStep(TurnPlayer()) == 0)
            return 0;
        if (PhaseScan::BattleEndsTurn())
            return 1;
        DuelLog::PushFor(CmdPhaseMain2, TurnPlayer());
        return Next();
    default: return MainFree();
    }
}

int EndStep()
{
    const int side = TurnPlayer();
    switch (SubStep()) {
    case kEndAnnounce:
        if (!TurnSkipped()) {
            DuelLog::PushFor(CmdPhaseEnd, side);
            Response::AddOption(side, 3, 0);
        }
        ClearScan();
        SetSubStep(kEndCard615);
        return 0;
    case kEndCard615:
        if (Card615EndCheck(side) == 0)
            return 0;
        SetScanZone(kPileSpell);
        SetSubStep(kEndOwnCounters);
        [[fallthrough]];
    case kEndOwnCounters:
        if (EndOwnCounters() == 0)
            return 0;
        [[fallthrough]];
    case kEndOpponentCounters: return EndOpponentCounters();
    case kEndCard1548: return EndCard1548();
    case kEndTurnCounts: return EndTurnCounts();
    case kEndSkippedTurn:
        if (TurnSkipped())
            return 1;
        SetSubStep(kEndHooksStart);
        [[fallthrough]];
    case kEndHooksStart:
        ClearScan();
        SetSubStep(kEndHooks);
        [[fallthrough]];
    case kEndHooks:
        if (WalkHooks(0, 9))
            SetSubStep(kEndHandLimit);
        return 0;
    case kEndHandLimit: return EndHandLimit();
    default: return SubStep() > kEndHandLimit ? 1 : 0;
    }
}

// The turn change waits at kTurnChangeWait: playing back the turn change command starts the
// next turn's phases.
enum TurnChangeSubStep : int { kTurnEndAnnounce = 0, kTurnChangeAnnounce = 1, kTurnChangeWait = 2 };

int TurnChangeStep()
{
    switch (SubStep()) {
    case kTurnEndAnnounce: DuelLog::PushFor(CmdTurnEnd, TurnPlayer()); return Next();
    case kTurnChangeAnnounce: DuelLog::PushFor(CmdTurnChange, TurnPlayer()); return Next();
    case kTurnChangeWait:
    default: return 0;
    }
}
