#include "duel/rules/chain/response_windows.h"

#include "core/byte_order.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/chain/chain.h"
#include "duel/rules/chain/chain_support.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_executor.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/duel_help.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/ai_link.h"
#include "duel/rules/links/duel_links.h"
#include "duel/rules/links/duel_screen_link.h"
#include "duel/rules/links/engine_hooks.h"
#include "duel/rules/links/trigger_hooks.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/log/messages.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"

// summon_legality.h's action-kind constants collide with action_choice.h's; only the speed
// test is needed from it.
namespace Card {
int SpellSpeed(uint16_t cardIndex);
} // namespace Card

namespace {

// --- The option list ---

bool Locked() { return (Duel().responseOptionHeader & kOptionsLocked) != 0; }
int Depth() { return Duel().responseOptionHeader & 0xFF; }
int Count() { return (Duel().responseOptionHeader & kOptionCountMask) >> kOptionCountShift; }
void SetDepthAndCount(int depth, int count)
{
    uint16_t& h = Duel().responseOptionHeader;
    h = static_cast<uint16_t>((h & kOptionsLocked) | (count & 0x7F) << kOptionCountShift | (depth & 0xFF));
}

using ChainSupport::LanDuel;

// In a LAN duel the engine of the turn player keeps the list; the other side forwards.
bool PeerKeepsTheList() { return ChainSupport::PeerRunsTheTurn(); }

// A locked list ignores batches; on the side that does not keep the list the batch mark goes
// to the peer (1 opens, 0 closes). True when the batch is not this side's to count.
bool BatchHandledElsewhere(uint16_t open)
{
    if (Locked())
        return true;
    if (!PeerKeepsTheList())
        return false;
    uint8_t bytes[2];
    ByteOrder::StoreLe16(bytes, open);
    NetDuel::Send(kNetBatch, bytes, 2);
    return true;
}

// --- The window's state word ---

uint16_t& State() { return Duel().responseState; }
int SideAsked() { return State() >> 11 & 1; }
int SideFirst() { return State() >> 12 & 1; }
void SetWindowStep(int step)
{
    State() = static_cast<uint16_t>((State() & ~kWindowStepMask) | (step & 0x3F) << kWindowStepShift);
}
void SetSideAsked(int side) { State() = static_cast<uint16_t>((State() & ~kWindowSideAsked) | (side & 1) << 11); }

enum WindowStep : int {
    kStepStart = 0,
    kStepAsk = 1,
    kStepPopup = 2,
    kStepPick = 10,
    kStepPerform = 11,
    kStepAskPeer = 20,
    kStepWaitPeer = kWindowStepWaitPeer,
    kStepPassed = 50,
};

// The remote window's steps, in the low bits of remoteWindowState.
enum RemoteStepId : int {
    kRemotePrompt = 0,
    kRemoteAnswer = 1,
    kRemotePick = 2,
    kRemoteBuild = 3,
    kRemoteSend = 4,
};
int RemoteStep() { return Duel().remoteWindowState & kRemoteStepMask; }
void SetRemoteStep(RemoteStepId step)
{
    uint16_t& w = Duel().remoteWindowState;
    w = static_cast<uint16_t>((w & ~kRemoteStepMask) | (step & kRemoteStepMask));
}

// --- Helpers shared by the window and the remote window ---

void ShowPrompt(const char* text)
{
    DuelMessageBox::SetText(BuildPopupText(Message(text)));
    DuelScreen::RequestPopup(kPopupYesNo, 0);
}

void CloseActionChoice()
{
    ActionBlock& b = Duel().action;
    b.word &= static_cast<uint16_t>(~kActionChoiceOpen);
    b.step = static_cast<uint16_t>(b.step & 0xFF00u);
    CursorIcon::Clear();
}

bool ZoneKind(int kind) { return kind == kPileMonster || kind == kPileSpell; }

// The zone the action block names (zone rows 0/5 with an index, the field zone), or -1.
int BlockZone()
{
    const int pile = DuelAction::PileCode();
    const int index = Duel().action.index;
    if (ZoneKind(pile) && index <= 4)
        return pile + index;
    return pile == kPileField ? kPileField : -1;
}

// Carries out the confirmed response; 1 when the window may end, 0 while an activation from
// the hand still runs.
int PerformResponse()
{
    DuelState& d = Duel();
    ActionBlock& b = d.action;
    const int side = DuelAction::Side();
    const int pile = DuelAction::PileCode();
    const int zone = BlockZone();
    if (zone >= 0) {
        b.word &= static_cast<uint16_t>(~kActionPerforming);
        Response::PushZoneResponse(side, zone, nullptr, 0);
        return 1;
    }
    if (pile == kPileHand) {
        DuelAct::ActivateFromHand(1, 0, &d.windowContext);
        return (b.word & kActionPerforming) ? 0 : 1;
    }
    if (pile == kPileDeck || pile == kPileGraveyard)
        DuelAct::ActivateFromPile(side, pile);
    b.word &= static_cast<uint16_t>(~kActionPerforming);
    return 1;
}

int EndWindowAnswered()
{
    State() = static_cast<uint16_t>((State() | kResponseMade) & ~kResponseWindowPending);
    SetWindowStep(kStepStart);
    return 1;
}

// --- The prompt ---

// Which side the event of the option concerns, -1 when it does not name one.
int EventSide(int kind, uint32_t v)
{
    switch (kind) {
    case kOptionNormalSummon:
    case kOptionFlipSummon:
    case kOptionSpecialSummon:
    case kOptionSet: return v >> 8 & 1;
    case kOptionBattleDamage: return v >> 24 & 1;
    case kOptionEffectDamage: return v >> 16 & 1;
    case kOptionDrew:
    case kOptionDiscardedByEffect: return v & 1;
    case kOptionAttack: return v & 1;
    default: return -1;
    }
}

// The text id of an option with one text, or the two texts (local side first).
struct PromptIds {
    int kind;
    int local;
    int other;
};
constexpr PromptIds kPromptIds[] = {
    {kOptionPhase, 258, 258},
    {kOptionEndPhase, 251, 251},
    {kOptionNormalSummon, 252, 253},
    {kOptionFlipSummon, 254, 255},
    {kOptionSpecialSummon, 256, 257},
    {kOptionSet, 175, 176},
    {10, 178, 178},
    {11, 179, 179},
    {12, 180, 180},
    {kOptionBattleDamage, 185, 186},
    {kOptionEffectDamage, 189, 190},
    {kOptionAttack, 182, 183},
    {kOptionDestroyedInBattle, 184, 184},
    {kOptionBattle22, 272, 272},
    {23, 193, 193},
    {24, 194, 194},
    {25, 195, 195},
    {kOptionAttached, 196, 196},
    {kOptionDrew, 197, 198},
    {kOptionMilled, 200, 200},
    {kOptionDiscardedByEffect, 201, 202},
};

// The defender's zone while a battle names a monster zone, else -1.
int DefenderMonsterZone()
{
    const int zone = BattleFlags::TargetZone(Duel().battleFlags);
    return zone <= 4 ? zone : -1;
}

void OptionText(char* buffer, size_t capacity, int kind, uint32_t v)
{
    buffer[0] = 0;
    switch (kind) {
    case kOptionBattleNumbers: {
        if (DefenderMonsterZone() < 0)
            return;
        char first[512];
        FormatMessageNumber(first, sizeof first, Message(266), static_cast<int>(v & 0xFFFF));
        FormatMessageNumber(buffer, capacity, Message(first), static_cast<int>(v >> 16));
        return;
    }
    case kOptionAttackTarget: {
        const DuelState& d = Duel();
        const int zone = DefenderMonsterZone();
        if (zone < 0)
            return;
        const FieldSlot& s = d.Slot(BattleFlags::TargetSide(d.battleFlags), zone);
        if (CardIndexOf(s.card) == 0 || !(s.state & kSlotFaceUp))
            return;
        FormatMessageString(buffer, capacity, Message(177), Message(CardNameFromIndex(CardIndexOf(s.card))));
        return;
    }
    case kOptionLeftField: {
        const int destination = static_cast<int>(v >> 18 & 0xF);
        const int id = (v & 1u << 14) ? 267 : destination == kPileHand ? 199 : destination == kPileGraveyard ? 268 : 0;
        if (id)
            CopyMessage(buffer, capacity, Message(id));
        return;
    }
    default: break;
    }
    for (const PromptIds& p : kPromptIds) {
        if (p.kind != kind)
            continue;
        const int side = EventSide(kind, v);
        CopyMessage(buffer, capacity, Message(side < 0 || side == LocalSide() ? p.local : p.other));
        return;
    }
}

// --- Reasons to respond ---

bool HasCardId(uint16_t cardIndex, std::initializer_list<int> ids)
{
    const int id = CardIdFromIndex(cardIndex);
    for (int i : ids)
        if (i == id)
            return true;
    return false;
}

int ActivationTestedKind(const ChainLink& link) { return link.OptionKind(); }

} // namespace

namespace Response {

int AddOption(int side, int kind, uint32_t value)
{
    DuelState& d = Duel();
    if (PeerKeepsTheList()) {
        uint8_t bytes[8];
        ByteOrder::StoreLe16(bytes, static_cast<uint16_t>(side));
        ByteOrder::StoreLe16(bytes + 2, static_cast<uint16_t>(kind));
        ByteOrder::StoreLe32(bytes + 4, value);
        NetDuel::Send(kNetAddOption, bytes, 8);
        return side & 1;
    }
    if (Locked())
        return side & 1;
    int slot = 0;
    if (Depth() > 0) {
        // A full list keeps its count: the newest option takes the sixteenth place.
        slot = Count() < kResponseOptionCapacity ? Count() : kResponseOptionCapacity - 1;
        SetDepthAndCount(Depth(), slot + 1);
    } else {
        SetDepthAndCount(0, 1);
    }
    d.responseOptionKind[slot] = static_cast<uint8_t>(kind);
    d.responseOptionValue[slot] = value;
    const uint16_t s = static_cast<uint16_t>(side & 1);
    d.responseState = static_cast<uint16_t>(
        (d.responseState & ~(kWindowStepMask | kWindowSideAsked | kWindowSideFirst | kResponseMade)) |
        kResponseWindowPending | s << 11 | s << 12);
    return side & 1;
}

void BeginBatch()
{
    if (BatchHandledElsewhere(1))
        return;
    if (Depth() == 0) {
        SetDepthAndCount(1, 0);
        State() &= static_cast<uint16_t>(~kResponseWindowPending);
    } else if (Depth() < 0xFF) {
        SetDepthAndCount(Depth() + 1, Count());
    }
}

void EndBatch()
{
    if (BatchHandledElsewhere(0))
        return;
    // An unmatched end leaves the depth at 0 rather than wrapping into a batch that never closes.
    if (Depth() > 0)
        SetDepthAndCount(Depth() - 1, Count());
}

void LockList() { Duel().responseOptionHeader |= kOptionsLocked; }
void UnlockList() { Duel().responseOptionHeader &= static_cast<uint16_t>(~kOptionsLocked); }

int PendingCount() { return Count() < kResponseOptionCapacity ? Count() : kResponseOptionCapacity; }
int PendingKind(int i) { return i >= 0 && i < PendingCount() ? Duel().responseOptionKind[i] : 0; }
uint32_t PendingValue(int i) { return i >= 0 && i < PendingCount() ? Duel().responseOptionValue[i] : 0; }

int PickResponseCard(OfferedAt offeredAt, ChainLink* context)
{
    DuelState& d = Duel();
    ActionBlock& b = d.action;
    const uint32_t in = d.pointerInputFlags;
    if (!DuelScreen::InputEnabled() || (in & kInputEsc)) {
        CloseActionChoice();
        return (in & kInputClickOnNothing) ? -1 : 0;
    }
    if (!DuelAction::HoverChanged() && (b.word & kActionChoiceOpen)) {
        DuelAction::PickStep();
    } else {
        const HoverPlace p = Pointer::HoveredPlace();
        const bool zone = ZoneKind(p.pile) && p.index >= 0 && p.index <= 4;
        const bool pile = p.pile >= kPileExtra && p.pile <= kPileBanished;
        const bool card = (zone || p.pile == kPileField || p.pile == kPileHand) && Pointer::HoveredCard() != 0;
        // A new place starts its choice over: the kind picked for the old place may not be offered here.
        b.step = static_cast<uint16_t>(b.step & 0xFF00u);
        b.offered = card || pile ? offeredAt(context, p.side, p.pile, p.index) : 0;
        if (b.offered)
            b.word |= kActionChoiceOpen;
        else
            b.word &= static_cast<uint16_t>(~kActionChoiceOpen);
        DuelAction::SaveHover();
        if (b.word & kActionChoiceOpen) {
            DuelAction::PickStep();
        } else {
            b.step = static_cast<uint16_t>(b.step & 0xFF00u);
            CursorIcon::Clear();
        }
    }
    return (b.word & kActionPerforming) ? 1 : 0;
}

void PushZoneResponse(int side, int zone, ChainLink* context, int ontoChain)
{
    if (zone < 0 || zone > kPileField)
        return;
    const FieldSlot& s = Duel().Slot(side, zone);
    const uint16_t card = CardIndexOf(s.card);
    if (card == 0)
        return;
    const bool faceUp = (s.state & kSlotFaceUp) != 0;
    if (!faceUp)
        DuelLog::PushFor(CmdFlipSummon, side, zone, 0, 0);
    const uint32_t ref = ZoneActivationRef(card, zone, side, faceUp);
    if (ontoChain)
        Chain::PushResponse(ref, CardUidOf(s.card), context, 0);
    else
        Chain::PushWithOption(ref, CardUidOf(s.card), context);
}

bool ViewPileAction()
{
    ActionBlock& b = Duel().action;
    if (DuelAction::Kind() != kActionViewPile)
        return false;
    const int side = DuelAction::Side();
    const int pile = DuelAction::PileCode();
    if (pile >= kPileExtra && pile <= kPileBanished) {
        DuelScreen::Get().PausePileSprite(side, pile);
        BeginSelection(side, pile - 11, -1, pile);
    }
    b.word &= static_cast<uint16_t>(~kActionPerforming);
    return true;
}

void SendPendingOptions()
{
    const DuelState& d = Duel();
    uint8_t bytes[1 + kResponseOptionCapacity * 5];
    int n = 0;
    bytes[n++] = static_cast<uint8_t>(PendingCount());
    for (int i = 0; i < PendingCount(); ++i) {
        bytes[n++] = d.responseOptionKind[i];
        ByteOrder::StoreLe32(bytes + n, d.responseOptionValue[i]);
        n += 4;
    }
    NetDuel::Send(kNetOptions, bytes, n);
}

int WindowStep() { return (State() & kWindowStepMask) >> kWindowStepShift; }

int Step()
{
    DuelState& d = Duel();
    switch (WindowStep()) {
    case kStepStart:
        if (DuelEngine::CheckDuelEnd())
            return 1;
        State() &= static_cast<uint16_t>(~kResponseMade);
        d.windowContext = ChainLink{};
        d.windowContext.word[1] = static_cast<uint16_t>(SideAsked());
        SetWindowStep(SideHasReason(SideAsked()) ? kStepAsk : kStepPassed);
        return 0;
    case kStepAsk: {
        const int side = SideAsked();
        if (IsComputerSide(side)) {
            SetWindowStep(AiLink::AnswerOpenWindow(side) ? kStepPerform : kStepPassed);
            return 0;
        }
        if (LanDuel() && side != LocalSide()) {
            SetWindowStep(kStepAskPeer);
            return 0;
        }
        char text[1024];
        PromptText(text, sizeof text);
        ShowPrompt(text);
        SetWindowStep(kStepPopup);
        return 0;
    }
    case kStepPopup:
        if (d.popupAnswer == 0) {
            SetWindowStep(kStepPassed);
            return 0;
        }
        d.action.word &= static_cast<uint16_t>(~(kActionChoiceOpen | kActionPerforming));
        SetWindowStep(kStepPick);
        return 0;
    case kStepPick: {
        const int picked = PickResponseCard(
            [](ChainLink* context, int side, int kind, int index) { return PlaceBits(*context, side, kind, index); },
            &d.windowContext);
        if (picked < 0)
            SetWindowStep(kStepAsk);
        else if (picked > 0)
            SetWindowStep(kStepPerform);
        return 0;
    }
    case kStepPerform:
        if (ViewPileAction()) {
            SetWindowStep(kStepPick);
            return 0;
        }
        return PerformResponse() ? EndWindowAnswered() : 0;
    case kStepAskPeer: {
        SendPendingOptions();
        NetDuel::Send(kNetAskWindow, nullptr, 0);
        State() &= static_cast<uint16_t>(~kResponseMade);
        d.net.flags &= ~kNetAnswered;
        SetWindowStep(kStepWaitPeer);
        return 0;
    }
    case kStepWaitPeer:
        if (!(d.net.flags & kNetAnswered))
            return 0;
        if (State() & kResponseMade)
            return EndWindowAnswered();
        SetWindowStep(kStepPassed);
        return 0;
    case kStepPassed: {
        const int passed = SideAsked();
        SetSideAsked(passed ^ 1);
        SetWindowStep(kStepStart);
        if (passed == SideFirst())
            return 0;
        SetDepthAndCount(Depth(), 0);
        State() &= static_cast<uint16_t>(~kResponseWindowPending);
        return 1;
    }
    default:
        // A damaged sub-step closes the window as if both sides passed.
        SetWindowStep(kStepStart);
        SetDepthAndCount(Depth(), 0);
        State() &= static_cast<uint16_t>(~kResponseWindowPending);
        return 1;
    }
}

uint16_t PlaceBits(ChainLink& link, int side, int kind, int index)
{
    DuelState& d = Duel();
    if (ZoneKind(kind)) {
        if (index < 0 || index > 4)
            return 0;
        return d.CanActivateFieldCard(link, LocalSide(), side, kind + index) ? kOfferActivate : 0;
    }
    if (kind == kPileHand) {
        DuelHelp::SetTopic(DuelHelp::kTopicActivation);
        if (index < 0 || index >= d.Player(side).handCount)
            return 0;
        const uint16_t card = CardIndexOf(d.Player(side).hand[index]);
        return Card::SpellSpeed(card) >= 2 && d.CanActivateHandCard(link, side, index) ? kOfferActivate : 0;
    }
    if (kind >= kPileExtra && kind <= kPileBanished)
        return static_cast<uint16_t>(ActionChoice::PileViewBits(side, kind) |
                                     ActionChoice::PileActivateBits(side, kind));
    return 0;
}

int OptionInvites(int side, uint16_t cardIndex, int kind)
{
    const int turn = TurnPlayer();
    switch (kind) {
    case kOptionPhase: return IsComputerSide(side) || (CardTypeOf(cardIndex) == 21 && side != turn);
    case kOptionEndPhase: return IsComputerSide(side) || side != turn;
    case kOptionNormalSummon:
    case kOptionFlipSummon: return IsMonsterCard(cardIndex) || HasCardId(cardIndex, {680, 681, 969, 1002, 1425});
    case kOptionSpecialSummon: return IsMonsterCard(cardIndex) || HasCardId(cardIndex, {969, 1325, 1425});
    case kOptionSet: return HasCardId(cardIndex, {1325});
    case kOptionBattleNumbers:
    case kOptionBattleDamage:
    case kOptionAttackTarget:
    case kOptionBattleEvent20:
    case kOptionDestroyedInBattle: return DuelState::CanActivateInBattle(cardIndex, kind) ? 1 : 0;
    case kOptionEffectDamage: return HasCardId(cardIndex, {1140, 1304});
    case kOptionAttack: return 1;
    case kOptionBattle22: return side != turn && HasCardId(cardIndex, {1017});
    case kOptionAttached: return HasCardId(cardIndex, {1136});
    case kOptionDrew: return HasCardId(cardIndex, {1141});
    case kOptionLeftField: return HasCardId(cardIndex, {1134, 1135, 1149, 1301});
    case kOptionDiscardedByEffect: return HasCardId(cardIndex, {1142});
    default: return 0;
    }
}

int SideHasReason(int side)
{
    DuelState& d = Duel();
    side &= 1;
    for (int owner = 0; owner < 2; ++owner)
        for (int zone = 0; zone <= 9; ++zone) {
            const uint16_t card = CardIndexOf(d.Slot(owner, zone).card);
            if (card == 0)
                continue;
            ChainLink link{};
            if (d.CanActivateFieldCard(link, side, owner, zone) &&
                OptionInvites(side, card, ActivationTestedKind(link)))
                return 1;
        }
    if (side != TurnPlayer())
        return 0;
    for (int i = 0; i < d.Player(side).handCount; ++i) {
        ChainLink link{};
        if (d.CanActivateHandCard(link, side, i) &&
            OptionInvites(side, CardIndexOf(d.Player(side).hand[i]), ActivationTestedKind(link)))
            return 1;
    }
    return 0;
}

void PromptText(char* buffer, size_t capacity)
{
    if (buffer == nullptr || capacity == 0)
        return;
    const int count = PendingCount();
    if (count == 0) {
        CopyMessage(buffer, capacity, Message(269));
        return;
    }
    OptionText(buffer, capacity, PendingKind(count - 1), PendingValue(count - 1));
    AppendMessage(buffer, capacity, Message("<BR>"));
    AppendMessage(buffer, capacity, Message(269));
}

namespace {

// The response picked for the peer, built as the link the peer's chain takes; a set card is
// turned face up first.
void BuildRemoteResponse(bool hasLink)
{
    DuelState& d = Duel();
    const int side = DuelAction::Side();
    const int zone = BlockZone();
    if (hasLink)
        DuelLog::PushFor(7, side, 0, 0, 0);
    // The peer asks for field cards; a hand pick is built the same way from its index.
    const int place = zone >= 0 ? zone : DuelAction::PileCode();
    const CardEntry entry = zone >= 0 ? d.Slot(side, zone).card : d.PileSlotAddress(side, place, d.action.index);
    ChainLink& r = d.remoteResponse;
    r = ChainLink{};
    r.word[0] = CardIndexOf(entry);
    r.word[1] = static_cast<uint16_t>((place << 1) + (side & 1));
    r.SetSourceKind(1);
    r.word[2] = static_cast<uint16_t>(CardUidOf(entry) << 5);
    if (zone >= 0 && !(d.Slot(side, zone).state & kSlotFaceUp)) {
        r.SetSourceKind(0);
        DuelLog::PushFor(CmdFlipSummon, side, zone, 0, 0);
    }
}

} // namespace

void OpenRemoteWindow(const ChainLink* peerLink)
{
    DuelState& d = Duel();
    d.peerContext = peerLink ? *peerLink : ChainLink{};
    d.remoteResponse = ChainLink{};
    d.remoteWindowState = peerLink ? kRemoteHasLink : 0;
}

int RemoteWindowStep()
{
    DuelState& d = Duel();
    const bool hasLink = (d.remoteWindowState & kRemoteHasLink) != 0;
    switch (RemoteStep()) {
    case kRemotePrompt: {
        // The computer plays this side only as a test hook (DuelTestHooks): it lets the peer's
        // window pass.
        if (IsComputerSide(LocalSide())) {
            NetDuel::SendWords(kNetRemoteAnswer, 0, 0, 0);
            return 1;
        }
        char text[1024];
        if (hasLink) {
            const uint16_t card = d.peerContext.Card() & 0xFFF;
            FormatMessageString(text, sizeof text, Message(IsMonsterCard(card) ? 7 : 8),
                                Message(CardNameFromIndex(card)));
        } else {
            PromptText(text, sizeof text);
        }
        ShowPrompt(text);
        SetRemoteStep(kRemoteAnswer);
        return 0;
    }
    case kRemoteAnswer:
        if (d.popupAnswer == 0) {
            NetDuel::SendWords(kNetRemoteAnswer, 0, 0, 0);
            SetRemoteStep(kRemotePrompt);
            return 1;
        }
        d.action.word &= static_cast<uint16_t>(~(kActionChoiceOpen | kActionPerforming));
        SetRemoteStep(kRemotePick);
        return 0;
    case kRemotePick: {
        ChainLink test{};
        const int picked = hasLink ? PickResponseCard(Chain::ActivationMaskAt, &d.peerContext)
                                   : PickResponseCard([](ChainLink* context, int side, int kind,
                                                         int index) { return PlaceBits(*context, side, kind, index); },
                                                      &test);
        if (picked < 0)
            SetRemoteStep(kRemotePrompt);
        else if (picked > 0)
            SetRemoteStep(kRemoteBuild);
        return 0;
    }
    case kRemoteBuild: {
        if (ViewPileAction()) {
            SetRemoteStep(kRemotePick);
            return 0;
        }
        d.action.word &= static_cast<uint16_t>(~kActionPerforming);
        BuildRemoteResponse(hasLink);
        SetRemoteStep(kRemoteSend);
        return 0;
    }
    case kRemoteSend:
        Chain::SendActivation(d.remoteResponse, (d.remoteWindowState & kRemoteHasLink) ? &d.peerContext : nullptr, 0);
        SetRemoteStep(kRemotePrompt);
        return 1;
    default: SetRemoteStep(kRemotePrompt); return 1;
    }
}

// --- The LAN receiver's entries ---

int ReceiveAddOption(const uint8_t* payload, int length)
{
    if (!payload || length != 8)
        return kReceiveMalformed;
    const int side = ByteOrder::LoadLe16(payload);
    const int kind = ByteOrder::LoadLe16(payload + 2);
    if (side > 1 || kind > 0xFF)
        return kReceiveMalformed;
    // Only the side keeping the list records it; the other would send it back.
    if (!LanDuel() || PeerKeepsTheList())
        return kReceiveUnexpected;
    AddOption(side, kind, ByteOrder::LoadLe32(payload + 4));
    return kReceiveApplied;
}

int ReceiveBatch(const uint8_t* payload, int length)
{
    if (!payload || length != 2)
        return kReceiveMalformed;
    const int open = ByteOrder::LoadLe16(payload);
    if (open > 1)
        return kReceiveMalformed;
    if (!LanDuel() || PeerKeepsTheList())
        return kReceiveUnexpected;
    open ? BeginBatch() : EndBatch();
    return kReceiveApplied;
}

int ReceiveWindow(const uint8_t*, int length)
{
    if (length != 0)
        return kReceiveMalformed;
    DuelState& d = Duel();
    if (!PeerKeepsTheList() || (d.net.flags & kNetWindowHandedOver))
        return kReceiveUnexpected;
    OpenRemoteWindow(nullptr);
    d.net.flags |= kNetWindowHandedOver;
    return kReceiveApplied;
}

int ReceivePass(uint16_t code, const uint8_t* payload, int length)
{
    // 0xF052 carries nothing, 0xF055 six zero bytes.
    if (code == kNetPeerPassed) {
        if (length != 0)
            return kReceiveMalformed;
    } else if (code != kNetRemoteAnswer || !payload || length != 6 ||
               ByteOrder::LoadLe16(payload) | ByteOrder::LoadLe16(payload + 2) | ByteOrder::LoadLe16(payload + 4)) {
        return kReceiveMalformed;
    }
    if (!LanDuel() || PeerKeepsTheList())
        return kReceiveUnexpected;
    Duel().net.flags |= kNetAnswered;
    return kReceiveApplied;
}

} // namespace Response
