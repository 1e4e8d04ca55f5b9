#include "duel/rules/chain/chain.h"
#include "duel/rules/chain/chain_support.h"

#include <algorithm>
#include <cstring>

#include "duel/rules/actions/duel_act.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_executor.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/ai_link.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/links/duel_links.h"
#include "duel/rules/links/duel_screen_link.h"
#include "duel/rules/links/engine_hooks.h"
#include "duel/rules/links/trigger_hooks.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/log/messages.h"
#include "duel/rules/state/card_db.h"

namespace {

using namespace ChainWords;

constexpr uint16_t kPrepared = ChainLink::kPrepared;
constexpr uint16_t kTargeted = ChainLink::kTargeted;
// Word 2's result flags.
constexpr uint16_t kResultFlags = 0x1F;
constexpr uint16_t kDestroyInstead = 1u << 1;
constexpr uint16_t kNegated = 1u << 2;
constexpr uint16_t kToGraveyard = 1u << 3;
constexpr int kZoneAfterChain = 2; // ZoneFlags bit: to the graveyard after the chain

int SourceKind(const ChainLink& l) { return l.SourceKind(); }
bool InZone(const ChainLink& l) { return l.Pile() <= kPileField; }
// The link's card still stands in its zone: one its resolution (or another link's) sent away
// leaves the zone empty, or to another card placed there since.
bool StillInZone(const ChainLink& l)
{
    return InZone(l) && CardIndexOf(Duel().Slot(l.Side(), l.Pile()).card) == l.Card();
}

using ChainSupport::LanDuel;
using ChainSupport::PeerRunsTheTurn;

int OptionCount() { return (Duel().responseOptionHeader & kOptionCountMask) >> kOptionCountShift; }
void ClearOptionCount() { Duel().responseOptionHeader &= static_cast<uint16_t>(~kOptionCountMask); }
void LockOptions(bool lock) { lock ? Response::LockList() : Response::UnlockList(); }

int PutLink(uint8_t* out, const ChainLink& link)
{
    PutLinkBytes(out, link);
    return kLinkBytes;
}

// The link and, unless it is the first, the one below it.
void SendLinkPair(uint16_t code, const ChainLink& link, const ChainLink* below, int prefixCount = -1)
{
    uint8_t bytes[42];
    int n = 0;
    if (prefixCount >= 0) {
        ByteOrder::StoreLe16(bytes, static_cast<uint16_t>(prefixCount));
        n += 2;
    }
    n += PutLink(bytes + n, link);
    if (below)
        n += PutLink(bytes + n, *below);
    NetDuel::Send(code, bytes, n);
}

void SendOptions() { Response::SendPendingOptions(); }

void CountRefused()
{
    uint16_t& r = Duel().refusedLinks;
    if (r != 0xFFFF)
        ++r;
}

// Stores a built link at the end of the queue or on top of the chain; a full list refuses it
// (counted) instead of writing past its end.
int Store(int ontoChain, const ChainLink& link)
{
    DuelState& d = Duel();
    uint16_t& count = ontoChain ? d.chainCount : d.triggerCount;
    const int capacity = ontoChain ? kChainCapacity : kTriggerQueueCapacity;
    if (count >= capacity) {
        CountRefused();
        return 0;
    }
    (ontoChain ? d.chain : d.triggerQueue)[count++] = link;
    if (InZone(link) && SourceKind(link) == 0)
        DuelAct::SetZoneFlag(link.Side(), link.Pile(), 1, 1);
    return 1;
}

ChainLink* Below(int index) { return index > 0 ? &Duel().chain[index - 1] : nullptr; }

// Takes the link at index off the chain; the links above move down one place.
void RemoveLink(int index)
{
    DuelState& d = Duel();
    const int n = d.chainCount;
    if (index < 0 || index >= n)
        return;
    std::memmove(&d.chain[index], &d.chain[index + 1], sizeof(ChainLink) * static_cast<size_t>(n - index - 1));
    d.chainCount = static_cast<uint16_t>(n - 1);
}

// Tries the link under each pending option in turn (the option's kind in the location index
// bits, its value as the argument) and leaves it under the first one the card accepts; without
// options the link is tried as it is. 1 when the card can activate.
int AcceptUnderOptions(ChainLink& link, ChainLink* context)
{
    const DuelState& d = Duel();
    const int fromHand = link.Pile() == kPileHand ? 1 : 0;
    const int options = OptionCount() < kResponseOptionCapacity ? OptionCount() : kResponseOptionCapacity;
    if (options == 0)
        return CardEffect::CanActivate(link, context, fromHand) ? 1 : 0;
    for (int i = 0; i < options; ++i) {
        link.SetOptionKind(d.responseOptionKind[i]);
        link.SetArgument(d.responseOptionValue[i]);
        if (CardEffect::CanActivate(link, context, fromHand))
            return 1;
    }
    return 0;
}

int PushUnderOptions(int ontoChain, uint32_t ref, int argumentByte, ChainLink* context)
{
    ChainLink link = Chain::LinkFromRef(ref, argumentByte, 0);
    return AcceptUnderOptions(link, context) ? Store(ontoChain, link) : 0;
}

// Building, as the preparation or the selection starts: a link whose mark is set, or whose
// card has no handler of the kind, takes the mark and skips the handler; otherwise the
// handler starts (for a remote link the peer runs it).
void StartHandler(ChainLink& link, int index, uint16_t& word, uint16_t mark, bool hasHandler, uint16_t message,
                  ChainBuildStep runStep, ChainBuildStep skipStep)
{
    if ((word & mark) || !hasHandler) {
        word |= mark;
        SetBuildStep(skipStep);
        return;
    }
    ClearSelectionSubStep(); // the selection sub-step starts afresh for either handler
    if (Chain::IsRemoteLink(link))
        SendLinkPair(message, link, Below(index));
    SetBuildStep(runStep);
}

// Building, while the preparation or the selection runs: the handler once per rules step
// until it answers (a remote link waits for the peer's answer); the mark tells whether it
// accepted.
void RunHandler(ChainLink& link, int index, uint16_t& word, uint16_t mark, uint32_t doneFlag,
                int (*run)(ChainLink&, ChainLink*), ChainBuildStep acceptedStep, ChainBuildStep refusedStep)
{
    DuelState& d = Duel();
    if (!Chain::IsRemoteLink(link)) {
        const int r = run(link, Below(index));
        if (r == 0)
            return;
        word = static_cast<uint16_t>(r > 0 ? word | mark : word & ~mark);
        d.net.flags |= doneFlag;
    } else if (!(d.net.flags & doneFlag)) {
        return;
    }
    SetBuildStep((word & mark) ? acceptedStep : refusedStep);
}

// The question to the human whether to answer the link with a card of their own.
void AskWhetherToAnswer(const ChainLink& link)
{
    char text[512];
    const uint16_t index = link.Card() & 0xFFF;
    FormatMessageString(text, sizeof text, Message(IsMonsterCard(index) ? 7 : 8), Message(CardNameFromIndex(index)));
    DuelMessageBox::SetText(BuildPopupText(Message(text)));
    DuelScreen::RequestPopup(kPopupYesNo, 0);
}

// The human picks the card to respond with: the kinds offered at the hovered place are those a
// response may use there; a cancel asks the question again.
int PickResponse(ChainLink& link)
{
    const int picked = Response::PickResponseCard(Chain::ActivationMaskAt, &link);
    if (picked < 0)
        SetAskStep(kAskPrompt);
    else if (picked > 0)
        SetAskStep(kAskPerform);
    return 0;
}

// Carries out the response the human confirmed or the computer posted: a pile is only viewed;
// a zone card (turned face up first when set) goes onto the chain answering the link; a hand
// card is placed and activated by the action executor, one step per frame.
int PerformResponse(ChainLink& link)
{
    DuelState& d = Duel();
    ActionBlock& a = d.action;
    const int side = DuelAction::Side();
    const int pile = DuelAction::PileCode();
    if (Response::ViewPileAction()) {
        SetAskStep(kAskPick);
        return 0;
    }
    if (pile == kPileHand) {
        if (a.word & kActionPerforming)
            DuelAct::ActivateFromHand(1, 1, &link);
        if (a.word & kActionPerforming)
            return 0;
    } else if (pile <= kPileField) {
        a.word &= static_cast<uint16_t>(~kActionPerforming);
        // Only the zone rows (0 and 5, index 0-4) and the field zone name a card.
        const bool row = (pile == kPileMonster || pile == kPileSpell) && a.index <= 4;
        const int zone = pile == kPileField ? kPileField : row ? pile + a.index : -1;
        Response::PushZoneResponse(side, zone, &link, 1);
    }
    d.responseState = static_cast<uint16_t>((d.responseState | kResponseMade) & ~kResponseWindowPending);
    return 1;
}

} // namespace

namespace Chain {

ChainLink LinkFromRef(uint32_t ref, int argumentByte, uint32_t argument)
{
    ChainLink link{};
    link.word[0] = static_cast<uint16_t>(ref);
    link.word[1] = static_cast<uint16_t>((ref >> 31 & 1) | (ref >> 16 & 0x1F) << 1 | (ref >> 25 & 0x3F) << 6 |
                                         (ref >> 21 & 1) << 12 | (ref >> 22 & 1) << 13 | (ref >> 24 & 1) << 14);
    link.word[2] = static_cast<uint16_t>((argumentByte & 0xFF) << 5);
    link.SetArgument(argument);
    return link;
}

int Push(int ontoChain, uint32_t ref, int argumentByte, uint32_t argument)
{
    if ((ref & 0xFFFF) == 0)
        return 0;
    if (PeerRunsTheTurn()) {
        const uint16_t words[6] = {static_cast<uint16_t>(ontoChain),      static_cast<uint16_t>(ref),
                                   static_cast<uint16_t>(ref >> 16),      static_cast<uint16_t>(argument),
                                   static_cast<uint16_t>(argument >> 16), static_cast<uint16_t>(argumentByte)};
        uint8_t bytes[12];
        for (int i = 0; i < 6; ++i)
            ByteOrder::StoreLe16(bytes + 2 * i, words[i]);
        NetDuel::Send(kNetChainPush, bytes, 12);
        return 0;
    }
    return Store(ontoChain, LinkFromRef(ref, argumentByte, argument));
}

int PushWithOption(uint32_t ref, int argumentByte, ChainLink* context)
{
    return PushUnderOptions(0, ref, argumentByte, context);
}

int PushResponse(uint32_t ref, int argumentByte, ChainLink* context, int)
{
    return PushUnderOptions(1, ref, argumentByte, context);
}

int PushRecord(int ontoChain, const ChainLink* link)
{
    if (!link)
        return 0;
    ChainLink copy = *link;
    copy.word[1] &= static_cast<uint16_t>(~kPrepared);
    copy.word[2] &= static_cast<uint16_t>(~kResultFlags);
    return Store(ontoChain, copy);
}

void SendActivation(ChainLink& link, ChainLink* context, int)
{
    if (!AcceptUnderOptions(link, context))
        return;
    uint8_t bytes[kLinkBytes];
    PutLink(bytes, link);
    // An answer to the peer's chain link (the window it opened here carries that link) goes
    // onto the peer's chain; an answer to an open window goes into its queue.
    NetDuel::Send((Duel().remoteWindowState & kRemoteHasLink) ? kNetChainLink : kNetQueueLink, bytes, kLinkBytes);
}

int IsRemoteLink(const ChainLink& link) { return LanDuel() && ChainSupport::Controller(link) != LocalSide() ? 1 : 0; }

void PushMarkers(int resolving)
{
    const DuelState& d = Duel();
    if (d.chainCount == 0)
        return;
    if (resolving) {
        const ChainLink& top = d.chain[d.chainCount - 1];
        DuelLog::PushFor(CmdChainLinkRemove, top.Side(), top.Pile(), d.chainCount, 0);
        return;
    }
    for (int i = 0; i < d.chainCount; ++i)
        DuelLog::PushFor(CmdChainLinkAdd, d.chain[i].Side(), d.chain[i].Pile(), i + 1, 0);
}

int MarkersIdle() { return DuelScreen::Get().ChainDisplayIsBusy() ? 0 : 1; }

int GoesToGraveyard(const ChainLink& link)
{
    if (SourceKind(link) == 2)
        return 0;
    if (link.word[2] & kToGraveyard)
        return 1;
    const uint16_t index = link.Card() & 0xFFF;
    if (IsMonsterCard(index))
        return 0;
    const int kind = CardMagicKind(index);
    if (kind >= 2 && kind <= 4)
        return 0;
    switch (CardIdFromIndex(index)) {
    case 71:
    case 347:
    case 650:
    case 657:
    case 1230: return 0;
    default: return 1;
    }
}

uint16_t ActivationMaskAt(ChainLink* context, int side, int pileGroup, int index)
{
    switch (pileGroup) {
    case kPileMonster:
    case kPileSpell:
        return context && Duel().CanActivateFieldCardFor(*context, LocalSide(), side, pileGroup + index) ? 8 : 0;
    case kPileHand: return context && Duel().CanActivateHandCardFor(*context, side, index) ? 8 : 0;
    case kPileExtra:
    case kPileDeck:
    case kPileGraveyard:
    case kPileBanished: return ActionChoice::PileViewBits(side, pileGroup);
    default: return 0;
    }
}

void MarkLinkBelowNewest(int second)
{
    DuelState& d = Duel();
    if (d.chainCount < 2 || d.chainCount > kChainCapacity)
        return;
    ChainLink& below = d.chain[d.chainCount - 2];
    below.word[2] = static_cast<uint16_t>(below.word[2] | kNegated | (second ? kToGraveyard : 0u));
}

int Step()
{
    DuelState& d = Duel();
    // Counts from a damaged state never let the machines read past the lists.
    if (d.chainCount > kChainCapacity)
        d.chainCount = kChainCapacity;
    if (d.triggerCount > kTriggerQueueCapacity)
        d.triggerCount = kTriggerQueueCapacity;
    if (Building())
        return Build();
    if (Resolving())
        return Resolve();
    if (d.triggerCount == 0) {
        if (!(d.responseState & kResponseWindowPending))
            return 0;
        if (Response::Step())
            d.responseState &= static_cast<uint16_t>(~kResponseWindowPending);
        return 1;
    }
    // The queue goes onto the chain in order; what does not fit waits for the next chain.
    const int room = kChainCapacity - (d.chainCount < kChainCapacity ? d.chainCount : kChainCapacity);
    const int moved = d.triggerCount < room ? d.triggerCount : room;
    for (int i = 0; i < moved; ++i)
        d.chain[d.chainCount++] = d.triggerQueue[i];
    std::memmove(&d.triggerQueue[0], &d.triggerQueue[moved],
                 sizeof(ChainLink) * static_cast<size_t>(d.triggerCount - moved));
    d.triggerCount = static_cast<uint16_t>(d.triggerCount - moved);
    SetBuild(kBuildStart, 0);
    return 1;
}

} // namespace Chain

namespace {

// The option list is locked while the chain builds; in a LAN duel the peer gets it first.
void BuildStart()
{
    LockOptions(true);
    SetBuild(kBuildStart, 0);
    if (DuelEngine::CheckDuelEnd())
        return;
    if (LanDuel())
        SendOptions();
    SetBuild(kBuildShowLink, 0);
}

void BuildShowLink(const ChainLink& link)
{
    DuelAct::LogCardCommand114(link.Side(), link.Pile(), link.Card(), link.Uid());
    Duel().net.flags &= ~(kNetSelectionDone | kNetPreparationDone);
    ClearPreparationStep();
    ClearSelectionStep();
    SetBuildStep(kBuildStartPreparation);
}

// A link both handlers accepted stays and the next one is built; a refused one leaves the
// chain, and when that empties the chain the pending options get their response window.
void BuildKeepOrDrop(const ChainLink& link, int i)
{
    DuelState& d = Duel();
    if ((link.word[1] & kPrepared) && (link.word[2] & kTargeted)) {
        SetBuild(kBuildKeepOrDrop, i + 1);
    } else {
        if (InZone(link))
            DuelAct::SetZoneFlag(link.Side(), link.Pile(), 1, 0);
        RemoveLink(i);
        if (d.chainCount == 0 && OptionCount() != 0)
            d.responseState |= kResponseWindowPending;
    }
    SetBuildStep(BuildIndex() < d.chainCount ? kBuildShowLink : kBuildStateChecks);
}

// Whether the side a step asks may answer the top link; a full chain takes no answer.
void BuildAsk(const ChainLink& top, bool opponent)
{
    DuelState& d = Duel();
    const int asking = opponent ? top.Side() ^ 1 : top.Side();
    if (d.chainCount >= kChainCapacity) {
        SetBuildStep(kBuildComplete);
    } else if (d.CanRespondWith(top, asking)) {
        d.responseState &= static_cast<uint16_t>(~(kResponseStepMask | kResponseMade));
        SetBuildStep(opponent ? kBuildOpponentAnswers : kBuildControllerAnswers);
    } else {
        SetBuildStep(opponent ? kBuildAskController : kBuildComplete);
    }
}

// An answer puts a new link on top, which is built like the others; a pass asks the next side.
void BuildAnswer(const ChainLink& top, bool opponent)
{
    ChainLink answered = top;
    if (!Chain::AskResponse(answered, opponent ? top.Side() ^ 1 : top.Side()))
        return;
    if (Duel().responseState & kResponseMade)
        SetBuildStep(kBuildShowLink);
    else
        SetBuildStep(opponent ? kBuildAskController : kBuildComplete);
}

void BuildComplete()
{
    DuelState& d = Duel();
    ClearOptionCount();
    LockOptions(false);
    d.responseState &= static_cast<uint16_t>(~kResponseWindowPending);
    d.chainBuildState = 0;
    d.chainLastCount = d.chainCount;
    SetResolveStep(kResolveStart);
}

} // namespace

namespace Chain {

int Build()
{
    DuelState& d = Duel();
    if (d.chainCount == 0) {
        d.chainResolveState &= static_cast<uint16_t>(~kActive);
        LockOptions(false);
        d.chainBuildState = 0;
        return 1;
    }
    const int i = BuildIndex() < d.chainCount ? BuildIndex() : d.chainCount - 1;
    ChainLink& link = d.chain[i];
    const CardEffectRecord* record = CardEffect::RecordOf(link.Card());
    const ChainLink& top = d.chain[d.chainCount - 1];
    switch (BuildStep()) {
    case kBuildStart: BuildStart(); return 1;
    case kBuildShowLink: BuildShowLink(link); return 1;
    case kBuildStartPreparation:
        StartHandler(link, i, link.word[1], kPrepared, record && record->prepare, kNetPrepareLink, kBuildRunPreparation,
                     kBuildStartSelection);
        return 1;
    case kBuildRunPreparation:
        RunHandler(link, i, link.word[1], kPrepared, kNetPreparationDone, CardEffect::RunPreparation,
                   kBuildStartSelection, kBuildKeepOrDrop);
        return 1;
    case kBuildStartSelection:
        StartHandler(link, i, link.word[2], kTargeted, record && record->select, kNetSelectLink, kBuildRunSelection,
                     kBuildKeepOrDrop);
        return 1;
    case kBuildRunSelection:
        RunHandler(link, i, link.word[2], kTargeted, kNetSelectionDone, CardEffect::RunSelection, kBuildKeepOrDrop,
                   kBuildKeepOrDrop);
        return 1;
    case kBuildKeepOrDrop: BuildKeepOrDrop(link, i); return 1;
    case kBuildStateChecks:
        if (DuelEngine::StateChecks() || DuelEngine::CheckDuelEnd())
            return 1;
        SetBuildStep(d.chainCount > 1 ? kBuildShowMarkers : kBuildAskOpponent);
        return 1;
    case kBuildShowMarkers:
        PushMarkers(0);
        SetBuildStep(kBuildWaitMarkers);
        return 1;
    case kBuildWaitMarkers:
        if (MarkersIdle())
            SetBuildStep(kBuildAskOpponent);
        return 1;
    case kBuildAskOpponent: BuildAsk(top, true); return 1;
    case kBuildAskController: BuildAsk(top, false); return 1;
    case kBuildOpponentAnswers: BuildAnswer(top, true); return 1;
    case kBuildControllerAnswers: BuildAnswer(top, false); return 1;
    case kBuildComplete:
    default: BuildComplete(); return 1;
    }
}

} // namespace Chain

namespace {

// Before the top link's handler runs: a negated flip effect only shows its negation and the
// link leaves; a negated or silenced spell is marked negated and still resolves (its handler
// reads the mark); a link to destroy instead is destroyed and leaves.
void ResolveNegation(ChainLink& t)
{
    DuelState& d = Duel();
    const int side = t.Side();
    const int zone = t.Pile();
    const uint16_t index = t.Card() & 0xFFF;
    if (IsMonsterCard(index) && d.IsFlipEffectCard(index, 0)) {
        if (d.CountFaceUpOnField(1530) > 0 || (t.word[2] & kNegated)) {
            DuelLog::PushFor(CmdNegateCard, side, zone, 1, 0);
            SetResolveStep(kResolveLeaveChain);
            return;
        }
    } else if (!IsMonsterCard(index) && SourceKind(t) != 2) {
        if ((t.word[2] & kNegated) || d.IsSilenced(side, zone, index)) {
            DuelLog::PushFor(CmdNegateCard, side, zone, 1, 0);
            t.word[2] |= kNegated;
        }
    }
    if (SourceKind(t) != 2 && (t.word[2] & kDestroyInstead)) {
        DuelAct::DestroyZoneCardFlags10(t, side, zone);
        SetResolveStep(kResolveLeaveChain);
        return;
    }
    StartResolveWork();
    SetResolveStep(kResolveStartHandler);
}

// The link's handler, when its card has one; the peer runs the handler of a link it controls.
void ResolveStartHandler(const ChainLink& t, ChainLink* below)
{
    DuelState& d = Duel();
    const CardEffectRecord* record = CardEffect::RecordOf(t.Card());
    if (record && record->resolve) {
        if (Chain::IsRemoteLink(t)) {
            SendLinkPair(kNetResolveLink, t, below, d.chainCount);
            d.net.flags &= ~kNetResolutionDone;
        }
        SetResolveStep(kResolveRunHandler);
    } else {
        d.net.flags |= kNetResolutionDone;
        SetResolveStep(kResolveAfterHandler);
    }
}

// Once the handler is done, the card, when still in its zone, is marked to go after the chain;
// card 1091's counter on its side makes the activation cost 2000 life points.
void ResolveAfterHandler(const ChainLink& t)
{
    DuelState& d = Duel();
    const int side = t.Side();
    const int zone = t.Pile();
    if (!(d.net.flags & kNetResolutionDone))
        return;
    if (Chain::GoesToGraveyard(t) && StillInZone(t))
        DuelAct::SetZoneFlag(side, zone, kZoneAfterChain, 1);
    if (!(t.word[2] & kDestroyInstead) && InZone(t) && SourceKind(t) == 0 && d.FindSideCounter(side, t.Uid())) {
        DuelAct::AnnounceCard(side, CardIndexFromId(1091));
        DuelAct::DealEffectDamage(side, 2000);
    }
    SetResolveStep(kResolveLeaveChain);
}

// The used cards: every link the chain held, last first, whose zone still holds a card marked
// to go after the chain.
void SendUsedCards()
{
    DuelState& d = Duel();
    const int held = d.chainLastCount < kChainCapacity ? d.chainLastCount : kChainCapacity;
    for (int k = held - 1; k >= 0; --k) {
        const ChainLink& l = d.chain[k];
        if (!InZone(l))
            continue;
        const FieldSlot& s = d.Slot(l.Side(), l.Pile());
        if (CardIndexOf(s.card) != 0 && (s.flags & 1u << kZoneAfterChain))
            DuelAct::SendZoneCardToGraveyard(l, l.Side(), l.Pile());
    }
}

// The top link is off the chain: the next one resolves, or after the last the used cards go.
void ResolveNextLink()
{
    DuelState& d = Duel();
    DuelEngine::CheckDuelEnd();
    d.chainCount = static_cast<uint16_t>(d.chainCount - 1);
    if (d.chainCount > 0) {
        ClearOptionCount();
        d.responseState &= static_cast<uint16_t>(~kResponseWindowPending);
        SetResolveStep(kResolveShowMarker);
        return;
    }
    LockOptions(true);
    SendUsedCards();
    SetResolveStep(kResolveFinish);
}

} // namespace

namespace Chain {

int Resolve()
{
    DuelState& d = Duel();
    if (ResolveStep() == kResolveFinish) {
        // The chain is over once the state checks are done.
        if (DuelEngine::StateChecks())
            return 1;
        LockOptions(false);
        d.chainResolveState = 0;
        return 1;
    }
    if (d.chainCount == 0) {
        LockOptions(false);
        d.chainResolveState = 0;
        return 1;
    }
    ChainLink& t = d.chain[d.chainCount - 1];
    ChainLink* below = Below(d.chainCount - 1);
    switch (ResolveStep()) {
    case kResolveStart:
        ClearOptionCount();
        d.responseState &= static_cast<uint16_t>(~kResponseWindowPending);
        SetResolveStep(d.chainCount == 1 ? kResolveNegation : kResolveShowMarker);
        return 1;
    case kResolveShowMarker:
        PushMarkers(1);
        SetResolveStep(kResolveWaitMarker);
        return 1;
    case kResolveWaitMarker:
        if (MarkersIdle())
            SetResolveStep(kResolveNegation);
        return 1;
    case kResolveNegation: ResolveNegation(t); return 1;
    case kResolveStartHandler: ResolveStartHandler(t, below); return 1;
    case kResolveRunHandler:
        if (!IsRemoteLink(t)) {
            const uint16_t r = CardEffect::RunResolve(t, below);
            SetResolveWorkStep(r);
            if ((r & 0xFF) != 0)
                return 1;
            d.net.flags |= kNetResolutionDone;
        }
        SetResolveStep(kResolveAfterHandler);
        return 1;
    case kResolveAfterHandler: ResolveAfterHandler(t); return 1;
    case kResolveLeaveChain:
        if (InZone(t) && (d.Slot(t.Side(), t.Pile()).flags & kZoneOnChain)) {
            DuelAct::SetZoneFlag(t.Side(), t.Pile(), 1, 0);
            return 1;
        }
        if (DuelEngine::StateChecks())
            return 1;
        SetResolveStep(kResolveNextLink);
        return 1;
    case kResolveNextLink: ResolveNextLink(); return 1;
    default: SetResolveStep(kResolveNegation); return 1; // any other step: on to the negation test
    }
}

int AskResponse(ChainLink& link, int side)
{
    DuelState& d = Duel();
    switch (AskStep()) {
    case kAskStart: SetAskStep(kAskPrompt); return 0;
    case kAskPrompt:
        if (IsComputerSide(side)) {
            if (!AiLink::AnswerChainLink(side, link))
                return 1;
            SetAskStep(kAskPerform);
            return 0;
        }
        if (LanDuel() && (side & 1) != LocalSide()) {
            SetAskStep(kAskPeer);
            return 0;
        }
        AskWhetherToAnswer(link);
        SetAskStep(kAskAnswer);
        return 0;
    case kAskAnswer:
        if (d.popupAnswer == 0)
            return 1;
        // The action block's word (choice open, performing); actionWord holds the acting card's uid.
        d.action.word &= static_cast<uint16_t>(~(kActionChoiceOpen | kActionPerforming));
        SetAskStep(kAskPick);
        return 0;
    case kAskPeer: {
        uint8_t bytes[kLinkBytes];
        PutLink(bytes, link);
        NetDuel::Send(kNetAskLink, bytes, kLinkBytes);
        d.responseState &= static_cast<uint16_t>(~kResponseMade);
        d.net.flags &= ~kNetAnswered;
        SetAskStep(kAskWaitPeer);
        return 0;
    }
    case kAskWaitPeer: return (d.net.flags & kNetAnswered) ? 1 : 0;
    case kAskPick: return PickResponse(link);
    case kAskPerform: return PerformResponse(link);
    default: return 1;
    }
}

} // namespace Chain

namespace Chain {

int LinkCount() { return Duel().chainCount < kChainCapacity ? Duel().chainCount : kChainCapacity; }

const ChainLink& LinkAt(int i)
{
    static const ChainLink kNoLink{};
    return i >= 0 && i < LinkCount() ? Duel().chain[i] : kNoLink;
}

} // namespace Chain

namespace TriggerQueue {

int Count() { return Duel().triggerCount < kTriggerQueueCapacity ? Duel().triggerCount : kTriggerQueueCapacity; }

const ChainLink& At(int i)
{
    static const ChainLink kNoLink{};
    return i >= 0 && i < Count() ? Duel().triggerQueue[i] : kNoLink;
}

void Push(uint32_t ref, int argumentByte) { Chain::Push(0, ref, argumentByte, 0); }

int PushIfAllowed(uint32_t ref, int argumentByte, uint32_t argument)
{
    if (!CanQueue(ref, argumentByte, argument))
        return 0;
    return Chain::Push(0, ref, argumentByte, argument);
}

} // namespace TriggerQueue
