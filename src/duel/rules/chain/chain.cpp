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

// Builder and resolver state words: bit 0 active, bits 1-7 step (builder: high byte the
// index of the link being built).
constexpr uint16_t kActive = 1;
int StepOf(uint16_t state) { return state >> 1 & 0x7F; }
int BuildIndex() { return Duel().chainBuildState >> 8; }
void SetBuild(int step, int index)
{
    Duel().chainBuildState = static_cast<uint16_t>(kActive | (step & 0x7F) << 1 | (index & 0xFF) << 8);
}
void SetBuildStep(int step) { SetBuild(step, BuildIndex()); }
void SetResolveStep(int step) { Duel().chainResolveState = static_cast<uint16_t>(kActive | (step & 0x7F) << 1); }

constexpr uint16_t kPrepared = 1u << 15; // word 1: preparation accepted
constexpr uint16_t kTargeted = 1u << 0;  // word 2: targets accepted
constexpr uint16_t kDestroyInstead = 1u << 1;
constexpr uint16_t kNegated = 1u << 2;
constexpr uint16_t kToGraveyard = 1u << 3;
constexpr int kZoneAfterChain = 2; // ZoneFlags bit: to the graveyard after the chain

int SourceKind(const ChainLink& l) { return l.word[1] >> 12 & 3; }
bool InZone(const ChainLink& l) { return l.Pile() <= kPileField; }

using ChainSupport::LanDuel;
using ChainSupport::PeerRunsTheTurn;

int OptionCount() { return (Duel().responseOptionHeader & kOptionCountMask) >> kOptionCountShift; }
void ClearOptionCount() { Duel().responseOptionHeader &= static_cast<uint16_t>(~kOptionCountMask); }
void LockOptions(bool lock) { lock ? Response::LockList() : Response::UnlockList(); }

// Little-endian link bytes for the peer.
int PutLink(uint8_t* out, const ChainLink& link)
{
    PutLinkBytes(out, link);
    return 20;
}

// The link and, unless it is the first, the one below it.
void SendLinkPair(uint16_t code, const ChainLink& link, const ChainLink* below, int prefixCount = -1)
{
    uint8_t bytes[42];
    int n = 0;
    if (prefixCount >= 0) {
        bytes[n++] = static_cast<uint8_t>(prefixCount);
        bytes[n++] = static_cast<uint8_t>(prefixCount >> 8);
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
        link.word[1] = static_cast<uint16_t>((link.word[1] & ~0xFC0u) | (d.responseOptionKind[i] & 0x3Fu) << 6);
        link.word[8] = static_cast<uint16_t>(d.responseOptionValue[i]);
        link.word[9] = static_cast<uint16_t>(d.responseOptionValue[i] >> 16);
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

// Building, steps 2 and 4: a link whose mark is set, or whose card has no handler of the kind,
// takes the mark and skips the handler; otherwise the handler starts (for a remote link the
// peer runs it).
void StartHandler(ChainLink& link, int index, uint16_t& word, uint16_t mark, bool hasHandler, uint16_t message,
                  int runStep, int skipStep)
{
    if ((word & mark) || !hasHandler) {
        word |= mark;
        SetBuildStep(skipStep);
        return;
    }
    Duel().selectWork &= 0x00FF; // the selection sub-step starts afresh for either handler
    if (Chain::IsRemoteLink(link))
        SendLinkPair(message, link, Below(index));
    SetBuildStep(runStep);
}

// Building, steps 3 and 5: the handler once per rules step until it answers (a remote link
// waits for the peer's answer); the mark tells whether it accepted.
void RunHandler(ChainLink& link, int index, uint16_t& word, uint16_t mark, uint32_t doneFlag,
                int (*run)(ChainLink&, ChainLink*), int acceptedStep, int refusedStep)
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

// The human picks the card to respond with: the kinds offered at the hovered place are those a
// response may use there; a cancel asks the question again.
template <class SetStep>
int PickResponse(ChainLink& link, SetStep setStep)
{
    const int picked = Response::PickResponseCard(Chain::ActivationMaskAt, &link);
    if (picked < 0)
        setStep(1);
    else if (picked > 0)
        setStep(11);
    return 0;
}

// Carries out the response the human confirmed or the computer posted: a pile is only viewed;
// a zone card (turned face up first when set) goes onto the chain answering the link; a hand
// card is placed and activated by the action executor, one step per frame.
template <class SetStep>
int PerformResponse(ChainLink& link, SetStep setStep)
{
    DuelState& d = Duel();
    ActionBlock& a = d.action;
    const int side = DuelAction::Side();
    const int pile = DuelAction::PileCode();
    if (Response::ViewPileAction()) {
        setStep(10);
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
    link.word[8] = static_cast<uint16_t>(argument);
    link.word[9] = static_cast<uint16_t>(argument >> 16);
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
        for (int i = 0; i < 6; ++i) {
            bytes[2 * i] = static_cast<uint8_t>(words[i]);
            bytes[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
        }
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
    copy.word[2] &= static_cast<uint16_t>(~0x1Fu);
    return Store(ontoChain, copy);
}

void SendActivation(ChainLink& link, ChainLink* context, int)
{
    if (!AcceptUnderOptions(link, context))
        return;
    uint8_t bytes[20];
    PutLink(bytes, link);
    // An answer to the peer's chain link (the window it opened here carries that link) goes
    // onto the peer's chain; an answer to an open window goes into its queue.
    NetDuel::Send((Duel().remoteWindowState & kRemoteHasLink) ? kNetChainLink : kNetQueueLink, bytes, 20);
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
    if (d.chainBuildState & kActive)
        return Build();
    if (d.chainResolveState & kActive)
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
    SetBuild(0, 0);
    return 1;
}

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
    switch (StepOf(d.chainBuildState)) {
    case 0:
        LockOptions(true);
        SetBuild(0, 0);
        if (DuelEngine::CheckDuelEnd())
            return 1;
        if (LanDuel())
            SendOptions();
        SetBuild(1, 0);
        return 1;
    case 1:
        DuelAct::LogCardCommand114(link.Side(), link.Pile(), link.Card(), link.Uid());
        d.net.flags &= ~(kNetSelectionDone | kNetPreparationDone);
        d.prepareWork &= 0x00FF;
        d.selectWork &= 0xFF00;
        SetBuildStep(2);
        return 1;
    case 2: StartHandler(link, i, link.word[1], kPrepared, record && record->prepare, kNetPrepareLink, 3, 4); return 1;
    case 3:
        RunHandler(link, i, link.word[1], kPrepared, kNetPreparationDone, CardEffect::RunPreparation, 4, 6);
        return 1;
    case 4: StartHandler(link, i, link.word[2], kTargeted, record && record->select, kNetSelectLink, 5, 6); return 1;
    case 5: RunHandler(link, i, link.word[2], kTargeted, kNetSelectionDone, CardEffect::RunSelection, 6, 6); return 1;
    case 6:
        if ((link.word[1] & kPrepared) && (link.word[2] & kTargeted)) {
            SetBuild(6, i + 1);
        } else {
            if (InZone(link))
                DuelAct::SetZoneFlag(link.Side(), link.Pile(), 1, 0);
            RemoveLink(i);
            if (d.chainCount == 0 && OptionCount() != 0)
                d.responseState |= kResponseWindowPending;
        }
        SetBuildStep(BuildIndex() < d.chainCount ? 1 : 7);
        return 1;
    case 7:
        if (DuelEngine::StateChecks() || DuelEngine::CheckDuelEnd())
            return 1;
        SetBuildStep(d.chainCount > 1 ? 8 : 11);
        return 1;
    case 8:
        PushMarkers(0);
        SetBuildStep(9);
        return 1;
    case 9:
        if (MarkersIdle())
            SetBuildStep(11);
        return 1;
    case 11:
    case 13: {
        const int asking = StepOf(d.chainBuildState) == 11 ? top.Side() ^ 1 : top.Side();
        if (d.chainCount >= kChainCapacity) {
            SetBuildStep(15);
        } else if (d.CanRespondWith(top, asking)) {
            d.responseState &= static_cast<uint16_t>(~(kResponseStepMask | kResponseMade));
            SetBuildStep(StepOf(d.chainBuildState) + 1);
        } else {
            SetBuildStep(StepOf(d.chainBuildState) == 11 ? 13 : 15);
        }
        return 1;
    }
    case 12:
    case 14: {
        const bool opposite = StepOf(d.chainBuildState) == 12;
        ChainLink answered = top;
        if (!AskResponse(answered, opposite ? top.Side() ^ 1 : top.Side()))
            return 1;
        if (d.responseState & kResponseMade)
            SetBuildStep(1);
        else
            SetBuildStep(opposite ? 13 : 15);
        return 1;
    }
    default: // 15: the chain is complete
        ClearOptionCount();
        LockOptions(false);
        d.responseState &= static_cast<uint16_t>(~kResponseWindowPending);
        d.chainBuildState = 0;
        d.chainLastCount = d.chainCount;
        SetResolveStep(0);
        return 1;
    }
}

int Resolve()
{
    DuelState& d = Duel();
    if (StepOf(d.chainResolveState) == 103) {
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
    const int side = t.Side();
    const int zone = t.Pile();
    switch (StepOf(d.chainResolveState)) {
    case 0:
        ClearOptionCount();
        d.responseState &= static_cast<uint16_t>(~kResponseWindowPending);
        SetResolveStep(d.chainCount == 1 ? 4 : 1);
        return 1;
    case 1:
        PushMarkers(1);
        SetResolveStep(2);
        return 1;
    case 2:
        if (MarkersIdle())
            SetResolveStep(4);
        return 1;
    case 4: {
        const uint16_t index = t.Card() & 0xFFF;
        if (IsMonsterCard(index) && d.IsFlipEffectCard(index, 0)) {
            if (d.CountFaceUpOnField(1530) > 0 || (t.word[2] & kNegated)) {
                DuelLog::PushFor(CmdNegateCard, side, zone, 1, 0);
                SetResolveStep(100);
                return 1;
            }
        } else if (!IsMonsterCard(index) && SourceKind(t) != 2) {
            if ((t.word[2] & kNegated) || d.IsSilenced(side, zone, index)) {
                DuelLog::PushFor(CmdNegateCard, side, zone, 1, 0);
                t.word[2] |= kNegated;
            }
        }
        if (SourceKind(t) != 2 && (t.word[2] & kDestroyInstead)) {
            DuelAct::DestroyZoneCardFlags10(t, side, zone);
            SetResolveStep(100);
            return 1;
        }
        d.resolveWork = 0x0080;
        SetResolveStep(5);
        return 1;
    }
    case 5: {
        const CardEffectRecord* record = CardEffect::RecordOf(t.Card());
        if (record && record->resolve) {
            if (IsRemoteLink(t)) {
                SendLinkPair(kNetResolveLink, t, below, d.chainCount);
                d.net.flags &= ~kNetResolutionDone;
            }
            SetResolveStep(6);
        } else {
            d.net.flags |= kNetResolutionDone;
            SetResolveStep(7);
        }
        return 1;
    }
    case 6:
        if (!IsRemoteLink(t)) {
            const uint16_t r = CardEffect::RunResolve(t, below);
            d.resolveWork = static_cast<uint16_t>((d.resolveWork & 0xFF00) | (r & 0xFF));
            if ((r & 0xFF) != 0)
                return 1;
            d.net.flags |= kNetResolutionDone;
        }
        SetResolveStep(7);
        return 1;
    case 7:
        if (!(d.net.flags & kNetResolutionDone))
            return 1;
        if (GoesToGraveyard(t) && InZone(t))
            DuelAct::SetZoneFlag(side, zone, kZoneAfterChain, 1);
        if (!(t.word[2] & kDestroyInstead) && InZone(t) && SourceKind(t) == 0 && d.FindSideCounter(side, t.Uid())) {
            DuelAct::AnnounceCard(side, CardIndexFromId(1091));
            DuelAct::DealEffectDamage(side, 2000);
        }
        SetResolveStep(100);
        return 1;
    case 100:
        if (InZone(t) && (d.Slot(side, zone).flags & kZoneOnChain)) {
            DuelAct::SetZoneFlag(side, zone, 1, 0);
            return 1;
        }
        if (DuelEngine::StateChecks())
            return 1;
        SetResolveStep(101);
        return 1;
    case 101:
        DuelEngine::CheckDuelEnd();
        d.chainCount = static_cast<uint16_t>(d.chainCount - 1);
        if (d.chainCount > 0) {
            ClearOptionCount();
            d.responseState &= static_cast<uint16_t>(~kResponseWindowPending);
            SetResolveStep(1);
            return 1;
        }
        LockOptions(true);
        {
            // The used cards: every link the chain held, last first, whose zone still holds a
            // card marked to go after the chain.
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
        SetResolveStep(103);
        return 1;
    default: SetResolveStep(4); return 1; // steps 3 and others: on to the negation test
    }
}

int AskResponse(ChainLink& link, int side)
{
    DuelState& d = Duel();
    auto setStep = [&](int s) { d.responseState = static_cast<uint16_t>((d.responseState & ~kResponseStepMask) | s); };
    switch (d.responseState & kResponseStepMask) {
    case 0: setStep(1); return 0;
    case 1:
        if (IsComputerSide(side)) {
            if (!Ai::AnswerChainLink(side, link))
                return 1;
            setStep(11);
            return 0;
        }
        if (LanDuel() && (side & 1) != LocalSide()) {
            setStep(20);
            return 0;
        }
        {
            char text[512];
            const uint16_t index = link.Card() & 0xFFF;
            FormatMessageString(text, sizeof text, Message(IsMonsterCard(index) ? 7 : 8),
                                Message(CardNameFromIndex(index)));
            DuelMessageBox::SetText(BuildPopupText(Message(text)));
            DuelScreen::RequestPopup(kPopupYesNo, 0);
        }
        setStep(2);
        return 0;
    case 2:
        if (d.popupAnswer == 0)
            return 1;
        // The action block's word (choice open, performing); actionWord holds the acting card's uid.
        d.action.word &= static_cast<uint16_t>(~(kActionChoiceOpen | kActionPerforming));
        setStep(10);
        return 0;
    case 20: {
        uint8_t bytes[20];
        PutLink(bytes, link);
        NetDuel::Send(kNetAskLink, bytes, 20);
        d.responseState &= static_cast<uint16_t>(~kResponseMade);
        d.net.flags &= ~kNetAnswered;
        setStep(21);
        return 0;
    }
    case 21: return (d.net.flags & kNetAnswered) ? 1 : 0;
    case 10: return PickResponse(link, setStep);
    case 11: return PerformResponse(link, setStep);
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

namespace ChainStandIn {

void SetLists(const ChainLink* links, int count, const ChainLink* queued, int queuedCount)
{
    DuelState& d = Duel();
    d.chainCount = static_cast<uint16_t>(links ? std::clamp(count, 0, kChainCapacity) : 0);
    std::copy_n(links, d.chainCount, d.chain);
    d.triggerCount = static_cast<uint16_t>(queued ? std::clamp(queuedCount, 0, kTriggerQueueCapacity) : 0);
    std::copy_n(queued, d.triggerCount, d.triggerQueue);
}

void Clear() { Duel().chainCount = Duel().triggerCount = 0; }

} // namespace ChainStandIn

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
