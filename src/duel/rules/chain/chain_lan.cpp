// The chain's LAN messages as the receiving side applies them, and the handlers this side runs
// for the peer's own links. The peer may be out of step or hostile: every entry checks the
// payload's length and fields, and whether the duel is in a state that expects the message,
// before it changes anything.
#include "core/byte_order.h"
#include "duel/rules/chain/chain.h"
#include "duel/rules/chain/chain_support.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/links/duel_links.h"
#include "duel/rules/links/trigger_hooks.h"
#include "duel/rules/state/card_db.h"

namespace {

using ChainSupport::Controller;
using ChainSupport::LanDuel;
using ChainSupport::PeerRunsTheTurn;

using namespace ChainWords;

constexpr uint32_t kRemoteRequests = kNetSelectionAsked | kNetPreparationAsked | kNetResolutionAsked;

// Every link from the peer, and every link below it, passes here before anything reads it:
// the handlers index the database by its card, the zones by its location and the target
// list by its count. Pushers put the CardIndex alone in the card word; the location names a
// side and a PileCode (or the tag of a card bound to no pile); at most five targets fit.
bool LinkValid(const ChainLink& link)
{
    const uint16_t card = link.Card();
    if (card == 0 || card > 0xFFF || CardIdFromIndex(card) == 0xFFFF)
        return false;
    if (link.Pile() > kPileBanished && link.Pile() != kRefNoPile)
        return false;
    return link.TargetCount() <= ChainLink::kTargetCapacity;
}

// The steps of running one of the peer's links here (remotePrepareStep, remoteSelectStep,
// remoteResolveStep): the handler starts afresh, runs until it answers, and the link goes back.
enum RemoteRunStep : uint8_t {
    kRunStart = 0,
    kRunHandler = 1,
    kRunAnswer = 2,
};

// An answer may change what the handler works with, never which card it is or where.
bool SameCard(const ChainLink& a, const ChainLink& b)
{
    return a.word[0] == b.word[0] && (a.word[1] & ChainLink::kLocationBits) == (b.word[1] & ChainLink::kLocationBits);
}

// A request to run one of the peer's own links here: one link, or two with the one below.
// The area is taken only while no other run uses it.
int ReceiveRequest(const uint8_t* payload, int length, uint32_t askedFlag, uint8_t& runStep)
{
    if (!payload || (length != kLinkBytes && length != 2 * kLinkBytes))
        return kReceiveMalformed;
    const ChainLink first = LinkFromBytes(payload);
    const ChainLink second = length == 2 * kLinkBytes ? LinkFromBytes(payload + kLinkBytes) : ChainLink{};
    if (!LinkValid(first) || (length == 2 * kLinkBytes && !LinkValid(second)))
        return kReceiveMalformed;
    DuelState& d = Duel();
    if (!PeerRunsTheTurn() || Controller(first) != LocalSide() || (d.net.flags & kRemoteRequests))
        return kReceiveUnexpected;
    d.remoteLinks[0] = first;
    d.remoteLinks[1] = second;
    d.remoteLinkCount = static_cast<uint16_t>(length / kLinkBytes);
    runStep = kRunStart;
    d.net.flags |= askedFlag;
    return kReceiveApplied;
}

// The answer for the link being built: taken only while the builder waits at that step for
// the peer's answer on one of the peer's links.
int ReceiveBuildAnswer(const uint8_t* payload, int length, ChainBuildStep waitStep, uint32_t doneFlag)
{
    if (!payload || length != kLinkBytes)
        return kReceiveMalformed;
    const ChainLink answer = LinkFromBytes(payload);
    if (!LinkValid(answer))
        return kReceiveMalformed;
    DuelState& d = Duel();
    const int index = BuildIndex();
    if (!Building() || BuildStep() != waitStep || index >= d.chainCount || d.chainCount > kChainCapacity ||
        (d.net.flags & doneFlag))
        return kReceiveUnexpected;
    ChainLink& link = d.chain[index];
    if (!Chain::IsRemoteLink(link) || !SameCard(link, answer))
        return kReceiveUnexpected;
    link = answer;
    d.net.flags |= doneFlag;
    return kReceiveApplied;
}

void ResetHandlerSteps()
{
    ClearPreparationStep();
    ClearSelectionStep();
    ClearSelectionSubStep();
}

ChainLink* SecondLink() { return Duel().remoteLinkCount >= 2 ? &Duel().remoteLinks[1] : nullptr; }

// Preparation and selection of the peer's link: the handler once per call until it answers,
// its sign into the link's mark, then the link goes back to the peer.
int RunBuildHandler(uint8_t& step, int (*run)(ChainLink&, ChainLink*), int markWord, uint16_t mark, uint16_t answerCode)
{
    DuelState& d = Duel();
    ChainLink& link = d.remoteLinks[0];
    switch (step) {
    case kRunStart:
        ResetHandlerSteps();
        step = kRunHandler;
        return 0;
    case kRunHandler: {
        const int r = run(link, SecondLink());
        if (r != 0) {
            uint16_t& w = link.word[markWord];
            w = static_cast<uint16_t>(r > 0 ? w | mark : w & ~mark);
            step = kRunAnswer;
        }
        return 0;
    }
    case kRunAnswer:
    default: {
        uint8_t bytes[kLinkBytes];
        PutLinkBytes(bytes, link);
        NetDuel::Send(answerCode, bytes, kLinkBytes);
        step = kRunStart;
        return 1;
    }
    }
}

} // namespace

namespace Chain {

int ReceivePush(const uint8_t* payload, int length)
{
    if (!payload || length != 12)
        return kReceiveMalformed;
    uint16_t w[6];
    for (int i = 0; i < 6; ++i)
        w[i] = ByteOrder::LoadLe16(payload + 2 * i);
    const uint32_t ref = w[1] | static_cast<uint32_t>(w[2]) << 16;
    const uint32_t argument = w[3] | static_cast<uint32_t>(w[4]) << 16;
    if (w[0] > 1 || w[1] > 0xFFF || w[5] > 0xFF || !LinkValid(LinkFromRef(ref, w[5], argument)))
        return kReceiveMalformed;
    // Only the side running the turn stores pushes; the other would send this one back.
    if (!LanDuel() || PeerRunsTheTurn())
        return kReceiveUnexpected;
    Push(w[0], ref, w[5], argument);
    return kReceiveApplied;
}

int ReceiveLink(uint16_t code, const uint8_t* payload, int length)
{
    if ((code != kNetQueueLink && code != kNetChainLink) || !payload || length != kLinkBytes)
        return kReceiveMalformed;
    const ChainLink link = LinkFromBytes(payload);
    if (!LinkValid(link))
        return kReceiveMalformed;
    // The peer activates its own cards, and only while this side runs the turn.
    if (!LanDuel() || PeerRunsTheTurn() || Controller(link) == LocalSide())
        return kReceiveUnexpected;
    DuelState& d = Duel();
    // ... and only in answer to this side's question: a link arriving in the middle of a
    // resolution would become the top of the chain under the resolver.
    const bool asked = AskStep() == kAskWaitPeer || Response::WindowStep() == kWindowStepWaitPeer;
    if (!asked || (d.net.flags & kNetAnswered))
        return kReceiveUnexpected;
    // A full list refuses the link (counted); the waiting step then goes on as if the peer
    // had passed.
    if (PushRecord(code == kNetChainLink ? 1 : 0, &link))
        d.responseState = static_cast<uint16_t>((d.responseState | kResponseMade) & ~kResponseWindowPending);
    d.net.flags |= kNetAnswered;
    return kReceiveApplied;
}

int ReceiveAskLink(const uint8_t* payload, int length)
{
    if (!payload || length != kLinkBytes)
        return kReceiveMalformed;
    const ChainLink link = LinkFromBytes(payload);
    if (!LinkValid(link))
        return kReceiveMalformed;
    DuelState& d = Duel();
    if (!PeerRunsTheTurn() || (d.net.flags & kNetWindowHandedOver))
        return kReceiveUnexpected;
    Response::OpenRemoteWindow(&link);
    d.net.flags |= kNetWindowHandedOver;
    return kReceiveApplied;
}

int ReceiveOptions(const uint8_t* payload, int length)
{
    if (!payload || length < 1)
        return kReceiveMalformed;
    const int count = payload[0];
    if (count > kResponseOptionCapacity || length != 1 + 5 * count)
        return kReceiveMalformed;
    if (!PeerRunsTheTurn())
        return kReceiveUnexpected;
    DuelState& d = Duel();
    for (int i = 0; i < count; ++i) {
        const uint8_t* e = payload + 1 + 5 * i;
        d.responseOptionKind[i] = e[0];
        d.responseOptionValue[i] = ByteOrder::LoadLe32(e + 1);
    }
    d.responseOptionHeader =
        static_cast<uint16_t>((d.responseOptionHeader & ~kOptionCountMask) | count << kOptionCountShift);
    return kReceiveApplied;
}

int ReceivePrepareRequest(const uint8_t* payload, int length)
{
    return ReceiveRequest(payload, length, kNetPreparationAsked, Duel().remotePrepareStep);
}

int ReceiveSelectRequest(const uint8_t* payload, int length)
{
    return ReceiveRequest(payload, length, kNetSelectionAsked, Duel().remoteSelectStep);
}

int ReceiveResolveRequest(const uint8_t* payload, int length)
{
    // The peer's chain count, then its top link and, under a longer chain, the link below.
    if (!payload || length < 2)
        return kReceiveMalformed;
    const int chainCount = ByteOrder::LoadLe16(payload) & 0x7F;
    if (chainCount < 1 || chainCount > kChainCapacity || length != 2 + (chainCount > 1 ? 2 : 1) * kLinkBytes)
        return kReceiveMalformed;
    return ReceiveRequest(payload + 2, length - 2, kNetResolutionAsked, Duel().remoteResolveStep);
}

int ReceivePrepareAnswer(const uint8_t* payload, int length)
{
    return ReceiveBuildAnswer(payload, length, kBuildRunPreparation, kNetPreparationDone);
}

int ReceiveSelectAnswer(const uint8_t* payload, int length)
{
    return ReceiveBuildAnswer(payload, length, kBuildRunSelection, kNetSelectionDone);
}

int ReceiveResolveAnswer(const uint8_t* payload, int length)
{
    DuelState& d = Duel();
    const int count = d.chainCount;
    if (!payload || (length != kLinkBytes && length != 2 * kLinkBytes))
        return kReceiveMalformed;
    const ChainLink top = LinkFromBytes(payload);
    const ChainLink below = length == 2 * kLinkBytes ? LinkFromBytes(payload + kLinkBytes) : ChainLink{};
    if (!LinkValid(top) || (length == 2 * kLinkBytes && !LinkValid(below)))
        return kReceiveMalformed;
    // Taken while the resolver waits for the peer's handler on the peer's top link; the link
    // below comes back exactly when there is one.
    const int step = ResolveStep();
    if (!Resolving() || (step != kResolveRunHandler && step != kResolveAfterHandler) || count < 1 ||
        count > kChainCapacity || (d.net.flags & kNetResolutionDone) || length != (count > 1 ? 2 : 1) * kLinkBytes)
        return kReceiveUnexpected;
    ChainLink& t = d.chain[count - 1];
    if (!IsRemoteLink(t) || !SameCard(t, top) || (count > 1 && !SameCard(d.chain[count - 2], below)))
        return kReceiveUnexpected;
    t = top;
    if (count > 1)
        d.chain[count - 2] = below;
    d.net.flags |= kNetResolutionDone;
    return kReceiveApplied;
}

} // namespace Chain

namespace RemotePlayer {

int RunPreparation()
{
    return RunBuildHandler(Duel().remotePrepareStep, CardEffect::RunPreparation, 1, ChainLink::kPrepared,
                           kNetPrepareAnswer);
}

int RunSelection()
{
    return RunBuildHandler(Duel().remoteSelectStep, CardEffect::RunSelection, 2, ChainLink::kTargeted,
                           kNetSelectAnswer);
}

int RunResolve()
{
    DuelState& d = Duel();
    uint8_t& step = d.remoteResolveStep;
    switch (step) {
    case kRunStart:
        StartResolveWork();
        step = kRunHandler;
        return 0;
    case kRunHandler: {
        const uint16_t r = CardEffect::RunResolve(d.remoteLinks[0], SecondLink());
        SetResolveWorkStep(r);
        if ((r & 0xFF) == 0)
            step = kRunAnswer;
        return 0;
    }
    case kRunAnswer:
    default: {
        uint8_t bytes[2 * kLinkBytes];
        const int links = d.remoteLinkCount >= 2 ? 2 : 1;
        for (int i = 0; i < links; ++i)
            PutLinkBytes(bytes + i * kLinkBytes, d.remoteLinks[i]);
        NetDuel::Send(kNetResolveAnswer, bytes, links * kLinkBytes);
        step = kRunStart;
        return 1;
    }
    }
}

} // namespace RemotePlayer

namespace RemotePlayer {

int Step()
{
    DuelState& d = Duel();
    uint32_t& flags = d.net.flags;
    if (flags & kNetPreparationAsked) {
        if (RunPreparation())
            flags &= ~kNetPreparationAsked;
    } else if (flags & kNetSelectionAsked) {
        if (RunSelection())
            flags &= ~kNetSelectionAsked;
    } else if (flags & kNetWindowHandedOver) {
        if (Response::RemoteWindowStep())
            flags &= ~kNetWindowHandedOver;
    } else if (flags & kNetResolutionAsked) {
        if (RunResolve())
            flags &= ~kNetResolutionAsked;
    } else {
        return 0;
    }
    return 1;
}

} // namespace RemotePlayer
