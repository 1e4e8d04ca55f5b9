#include "net/net_duel.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "core/byte_order.h"
#include "duel/rules/chain/chain.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/links/duel_links.h"
#include "duel/rules/links/duel_screen_link.h"
#include "duel/rules/links/save_link.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/summon/pending_move.h"
#include "net/lan_link.h"
#include "net/net_duel_message.h"
#include "save/duel_setup.h"
#include "save/save_hooks.h"

namespace {

using namespace NetDuelFlags;

// The rules read this bit as "the peer is gone": the duel is over for them either way.
constexpr uint32_t kDuelOverExchanged = kNetPeerGone;

// DuelTurnState bits 6-7: the duel's result on this side.
constexpr int kTurnResultShift = 6;
constexpr uint16_t kTurnResultMask = 3u << kTurnResultShift;

// The quick texts a player sends with F1-F12, with and without Shift.
constexpr int kQuickTextCount = 24;

constexpr int kZeroWordsBytes = 6;

uint32_t& Flags() { return Duel().net.flags; }

void SendZeroWords(uint16_t code)
{
    const uint8_t zeros[kZeroWordsBytes] = {};
    NetDuel::SendMessage(code, zeros, kZeroWordsBytes);
}

// What became of a received message. A message of the wrong shape (length or fields) comes
// from a peer this side cannot play with: the duel stops on both sides, as for an unknown
// code. One that does not fit the state of the duel here is dropped without a change.
enum class Outcome : uint8_t { Applied, Refused, Malformed, PeerAborted };

Outcome FromRules(int result)
{
    if (result == kReceiveApplied)
        return Outcome::Applied;
    return result == kReceiveMalformed ? Outcome::Malformed : Outcome::Refused;
}

// The rules' entries for the chain and the response windows tell a malformed message from
// one that does not fit the duel.
template <int (*Entry)(const uint8_t*, int)>
Outcome Rules(const NetDuelMessage& m)
{
    return FromRules(Entry(m.payload.data(), m.length));
}
template <int (*Entry)(uint16_t, const uint8_t*, int)>
Outcome RulesWithCode(const NetDuelMessage& m)
{
    return FromRules(Entry(m.code, m.payload.data(), m.length));
}
// The choice and the pending move refuse either way with one result: their lengths are
// checked here first, so what they refuse does not fit the duel.
template <int (*Entry)(const uint8_t*, int), int Length>
Outcome Sized(const NetDuelMessage& m)
{
    if (m.length != Length)
        return Outcome::Malformed;
    return Entry(m.payload.data(), m.length) == 0 ? Outcome::Applied : Outcome::Refused;
}

Outcome Nothing(const NetDuelMessage&) { return Outcome::Applied; }

Outcome Aborted(const NetDuelMessage&) { return Outcome::PeerAborted; }

// Sets a flags bit for a message of three zero words.
template <uint32_t Bit>
Outcome SetFlag(const NetDuelMessage& m)
{
    if (m.length != kZeroWordsBytes)
        return Outcome::Malformed;
    Flags() |= Bit;
    return Outcome::Applied;
}

Outcome DuelOver(const NetDuelMessage& m)
{
    if (m.length != kZeroWordsBytes)
        return Outcome::Malformed;
    DuelState& d = Duel();
    const int result = MirroredResult(m.Word(1));
    d.net.flags |= kDuelOverExchanged;
    d.turnState = static_cast<uint16_t>((d.turnState & ~kTurnResultMask) | result << kTurnResultShift);
    SaveLink::Get().RecordDuelResultFwd(result);
    SendZeroWords(kNetDuelOverAnswer);
    return Outcome::Applied;
}

Outcome Decks(const NetDuelMessage& m)
{
    if (m.length < 2)
        return Outcome::Malformed;
    const int main = m.Word(1) & 0xFF;
    const int extra = m.Word(1) >> 8;
    if (main > kDeckMainCapacity || extra > kDeckExtraCapacity || m.length != 2 + 2 * (main + extra))
        return Outcome::Malformed;
    for (int i = 0; i < main + extra; ++i)
        if (m.Word(2 + i) >= kCardCount)
            return Outcome::Malformed;
    if (Flags() & kDecksArrived)
        return Outcome::Refused;
    DeckList& deck = SaveLink::Get().DuelDeck(1);
    deck = DeckList{};
    for (int i = 0; i < main; ++i)
        deck.main[i] = m.Word(2 + i);
    for (int i = 0; i < extra; ++i)
        deck.extra[i] = m.Word(2 + main + i);
    deck.mainCount = static_cast<uint16_t>(main);
    deck.extraCount = static_cast<uint16_t>(extra);
    Flags() |= kDecksArrived;
    return Outcome::Applied;
}

// The host as the duel set-up sees it (the game root answers with its LAN link's host flag):
// the side that sends the seed must be the one whose set-up takes the host's side.
bool IsHost() { return SaveHooks::LanIsHost() != 0; }

// Only the host's seed counts, and only once.
Outcome Seed(const NetDuelMessage& m)
{
    if (m.length != 4)
        return Outcome::Malformed;
    if (IsHost() || (Flags() & kSeedArrived))
        return Outcome::Refused;
    SetDuelSeed(m.Word(1) | static_cast<uint32_t>(m.Word(2)) << 16);
    Flags() |= kSeedArrived;
    return Outcome::Applied;
}

Outcome QuickText(const NetDuelMessage& m)
{
    if (m.length != 2 || m.Word(1) >= kQuickTextCount)
        return Outcome::Malformed;
    Tutorial::ShowText(1, DialogText(static_cast<uint32_t>(kQuickTextBase + m.Word(1))));
    return Outcome::Applied;
}

// A command outside the catalogue (numbers 1..256, bits 12-14 unused) is no command of this
// game: played, it would do nothing, and a peer could keep this side busy with such for ever.
bool KnownCommand(uint16_t code)
{
    constexpr uint16_t kUnusedCodeBits = 0x7000;
    constexpr int kLastCommand = 256;
    const int number = CommandNumber(code);
    return (code & kUnusedCodeBits) == 0 && number >= 1 && number <= kLastCommand;
}

// The peer sends its next command only after this side finished playing the last one.
Outcome Command(const NetDuelMessage& m)
{
    if (m.length != 8 || !KnownCommand(m.Word(1)))
        return Outcome::Malformed;
    if (Flags() & kNetRemoteWaits)
        return Outcome::Refused;
    DuelLog::PushRemote(m.Word(1), m.Word(2), m.Word(3), m.Word(4));
    return Outcome::Applied;
}

Outcome MoveDone(const NetDuelMessage& m)
{
    if (m.length != kZeroWordsBytes)
        return Outcome::Malformed;
    DuelEvent::ReceiveMoveDone();
    return Outcome::Applied;
}

struct Route {
    uint16_t code;
    Outcome (*apply)(const NetDuelMessage&);
};

constexpr Route kRoutes[] = {
    {kNetAbort, Aborted},
    {kNetNothing, Nothing},
    {kNetDuelOver, DuelOver},
    {kNetDuelOverAnswer, SetFlag<kDuelOverExchanged>},
    {kNetDecks, Decks},
    {kNetSeed, Seed},
    {kNetQuickText, QuickText},
    {kNetCommand, Command},
    {kNetCommandDone, SetFlag<kNetAcknowledged>},
    {kNetAskWindow, Rules<Response::ReceiveWindow>},
    {kNetPeerPassed, RulesWithCode<Response::ReceivePass>},
    {kNetQueueLink, RulesWithCode<Chain::ReceiveLink>},
    {kNetAskLink, Rules<Chain::ReceiveAskLink>},
    {kNetRemoteAnswer, RulesWithCode<Response::ReceivePass>},
    {kNetChainLink, RulesWithCode<Chain::ReceiveLink>},
    {kNetAddOption, Rules<Response::ReceiveAddOption>},
    {kNetBatch, Rules<Response::ReceiveBatch>},
    {kNetOptions, Rules<Chain::ReceiveOptions>},
    {kNetMoveHandOver, Sized<DuelEvent::ReceiveHandOver, sizeof(PendingMove)>},
    {kNetMoveDone, MoveDone},
    {kNetResolveLink, Rules<Chain::ReceiveResolveRequest>},
    {kNetChainPush, Rules<Chain::ReceivePush>},
    {kNetResolveAnswer, Rules<Chain::ReceiveResolveAnswer>},
    {kNetSelectLink, Rules<Chain::ReceiveSelectRequest>},
    {kNetSelectAnswer, Rules<Chain::ReceiveSelectAnswer>},
    {kNetPrepareLink, Rules<Chain::ReceivePrepareRequest>},
    {kNetPrepareAnswer, Rules<Chain::ReceivePrepareAnswer>},
    {Choice::kNetChoiceRequest, Sized<Choice::ReceiveRequest, Choice::kNetRequestBytes>},
    {Choice::kNetChoiceAnswer, Sized<Choice::ReceiveAnswer, Choice::kNetAnswerBytes>},
};

// A message from the peer; one that answers ours is no longer pending.
Outcome Apply(const NetDuelMessage& m)
{
    NetDuel::CountPending(m.code, -1);
    const auto* route =
        std::find_if(std::begin(kRoutes), std::end(kRoutes), [&](const Route& r) { return r.code == m.code; });
    return route == std::end(kRoutes) ? Outcome::Malformed : route->apply(m);
}

Outcome ApplyReceived(const uint8_t* bytes, size_t size)
{
    NetDuelMessage m;
    return DecodeNetDuelMessage(bytes, size, m) ? Apply(m) : Outcome::Malformed;
}

// The player learns why the duel ended on the screen; what the peer sent goes to the log.
void ReportUnreadable(const uint8_t* bytes, int32_t size)
{
    if (size < 0)
        std::fprintf(stderr, "LAN duel: the other player sent more messages than a duel has, or one too long or cut "
                             "short; the duel ends\n");
    else
        std::fprintf(stderr,
                     "LAN duel: the other player sent a message this side cannot read (code 0x%04X, %d bytes); the "
                     "duel ends\n",
                     size >= 2 ? ByteOrder::LoadLe16(bytes) : 0u, static_cast<int>(size));
}

// 1 while the duel goes on; a peer that broke the rules is told so before this side stops.
int Finish(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Applied:
    case Outcome::Refused: return 1;
    case Outcome::Malformed: SendZeroWords(kNetAbort); [[fallthrough]];
    case Outcome::PeerAborted:
    default: NetDuel::SetPeerLeft(); return 0;
    }
}

// The peer has gone: whatever it still has queued is looked through at once, so a long queue
// cannot hide its leaving. Only the duel-over exchange still counts (a peer that finished the
// duel and closed at once ended it properly); the duel is over either way.
int TakeLastWords()
{
    NetMessageBytes bytes{};
    for (;;) {
        const int32_t size = LanReceive(bytes.data(), static_cast<uint32_t>(bytes.size()));
        if (size <= 0)
            break;
        NetDuelMessage m;
        if (!DecodeNetDuelMessage(bytes.data(), static_cast<size_t>(size), m))
            continue;
        // Either message of the exchange, once applied, has marked the duel over.
        if ((m.code == kNetDuelOver || m.code == kNetDuelOverAnswer) && Apply(m) == Outcome::Applied)
            return 1;
    }
    NetDuel::SetPeerLeft();
    return 0;
}

// True while the start exchange's step needs something from the peer: its decks, and on the
// joining side the host's seed.
bool WaitsForPeer(uint32_t flags)
{
    switch (StartStep(flags)) {
    case 1: return !(flags & kDecksArrived);
    case 2: return !IsHost() && !(flags & kSeedArrived);
    default: return false;
    }
}

// The rules send and receive through this link once it is installed.
class CLanDuelLink final : public INetDuelLink {
public:
    void Send(uint16_t code, const uint8_t* payload, int length) override
    {
        NetDuel::SendMessage(code, payload, length);
    }
    int Receive() override { return NetDuel::ReceiveFromPeer(); }
};

CLanDuelLink g_link;

} // namespace

namespace NetDuel {

void Install() { SetLink(&g_link); }
void Uninstall() { SetLink(nullptr); }

int SendMessage(uint16_t code, const uint8_t* payload, int length)
{
    NetMessageBytes bytes;
    const size_t size = EncodeNetDuelMessage(code, payload, length, bytes);
    if (size == 0)
        return 0;
    CountPending(code, +1);
    return LanSend(bytes.data(), static_cast<uint32_t>(size));
}

void CountPending(uint16_t code, int direction)
{
    if (IsCountedCode(code))
        Flags() = WithPending(Flags(), PendingAnswers() + direction);
}

int PendingAnswers() { return Pending(Flags()); }

void SendDecks()
{
    const DeckList& deck = SaveLink::Get().DuelDeck(0);
    const int main = std::min<int>(deck.mainCount, kDeckMainCapacity);
    const int extra = std::min<int>(deck.extraCount, kDeckExtraCapacity);
    uint8_t bytes[2 + 2 * (kDeckMainCapacity + kDeckExtraCapacity)];
    ByteOrder::StoreLe16(bytes, static_cast<uint16_t>(main | extra << 8));
    for (int i = 0; i < main; ++i)
        ByteOrder::StoreLe16(bytes + 2 + 2 * i, deck.main[i]);
    for (int i = 0; i < extra; ++i)
        ByteOrder::StoreLe16(bytes + 2 + 2 * (main + i), deck.extra[i]);
    SendMessage(kNetDecks, bytes, 2 + 2 * (main + extra));
}

void SendSeed()
{
    const uint32_t seed = GetDuelSeed();
    uint8_t bytes[4];
    ByteOrder::StoreLe32(bytes, seed);
    SendMessage(kNetSeed, bytes, 4);
}

int ReceiveFromPeer()
{
    if (Flags() & kDuelOverExchanged) {
        LanClose();
        return 1;
    }
    if (!LanIsConnected() || PeerLeft())
        return TakeLastWords();
    NetMessageBytes bytes{};
    const int32_t size = LanReceive(bytes.data(), static_cast<uint32_t>(bytes.size()));
    if (size == 0)
        return 1;
    const Outcome outcome = size < 0 ? Outcome::Malformed : ApplyReceived(bytes.data(), static_cast<size_t>(size));
    if (outcome == Outcome::Malformed)
        ReportUnreadable(bytes.data(), size);
    return Finish(outcome);
}

void SetPeerLeft() { Duel().turnState |= kTurnPeerLeft; }

int PeerLeft() { return (Duel().turnState & kTurnPeerLeft) ? 1 : 0; }

bool IsWaiting()
{
    const DuelState& d = Duel();
    if (DuelProgress::Busy(d))
        return false;
    const int peersTurn = IsLanDuel(d) && TurnPlayer() != LocalSide() ? 1 : 0;
    return peersTurn + PendingAnswers() > 0;
}

void Reset()
{
    DuelState& d = Duel();
    d.net = NetDuelState{};
    d.remoteLinks[0] = ChainLink{};
    d.remoteLinks[1] = ChainLink{};
    d.remoteLinkCount = 0;
    d.remotePrepareStep = 0;
    d.remoteSelectStep = 0;
    d.remoteResolveStep = 0;
    d.turnState &= static_cast<uint16_t>(~kTurnPeerLeft);
}

int PumpStart()
{
    uint32_t& flags = Flags();
    // The exchange reads only while it waits for the peer's decks or seed: what comes after
    // them (the rock-paper-scissors screen's messages first) is that screen's to read.
    if (StartStep(flags) >= 3)
        return 1;
    if (WaitsForPeer(flags) && ReceiveFromPeer() == 0)
        return 1;
    switch (StartStep(flags)) {
    case 0:
        SendDecks();
        flags = WithStartStep(flags, 1);
        return 0;
    case 1:
        if (flags & kDecksArrived)
            flags = WithStartStep(flags, 2);
        return 0;
    default:
        if (IsHost()) {
            SendSeed();
            flags = WithStartStep(flags, 3);
        } else if (flags & kSeedArrived) {
            flags = WithStartStep(flags, 3);
        }
        return 0;
    }
}

} // namespace NetDuel
