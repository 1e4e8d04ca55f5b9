// Feeds duel messages, as a hostile or out-of-step peer would send them, through the LAN link
// and the receive routine to a small LAN duel, and runs the rules' LAN steps a few frames after
// each one; like a real peer it acknowledges every command this side plays. The first byte:
// bit 0 the local side, bit 1 the record version, bit 2 the turn player, bit 3 this side hosts.
// Then records: a length byte and that many message bytes (fewer when the input ends), each
// wrapped in a LAN packet.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "../../tests/support/net_lan_wire.h"
#include "../duel/rules/fuzz_board.h"
#include "core/byte_order.h"
#include "duel/rules/chain/chain.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/links/duel_links.h"
#include "duel/rules/links/engine_hooks.h"
#include "duel/rules/summon/pending_move.h"
#include "net/lan_link.h"
#include "net/net_duel.h"
#include "net/net_duel_message.h"
#include "save/save_hooks.h"

namespace {

// The published link, both players in the session, and what it sends kept on a wire.
TestSupport::LanWire& Wire()
{
    static TestSupport::LanWire wire;
    return wire;
}

CLanLink& Link()
{
    static CLanLink link;
    static const bool installed = [] {
        NetDuel::Install();
        return true;
    }();
    static_cast<void>(installed);
    return link;
}

// A fresh session for each input: closing drops the queue and the players.
void Join(CLanLink& link)
{
    link.Close();
    link.OnPlayerCreated(1, "near", true);
    link.OnPlayerCreated(2, "far", false);
    Wire().packets.clear();
    link.AttachPeer(std::make_unique<TestSupport::RecordingLanPeer>(Wire()));
}

// The peer's acknowledgement of each command this side sent, received as the duel would.
void AcknowledgeCommands(CLanLink& link)
{
    for (const NetDuelMessage& m : Wire().TakeMessages()) {
        if (m.code != kNetCommand)
            continue;
        std::vector<uint8_t> ack(8); // the code and three zero words
        ByteOrder::StoreLe16(ack.data(), kNetCommandDone);
        TestSupport::DeliverPayload(link, ack);
        NetDuel::Receive();
    }
}

void PlayQueued(CLanLink& link)
{
    int frames = 0;
    while (DuelPlayback::Step() != 0) {
        AcknowledgeCommands(link);
        if (++frames > 300000)
            std::abort(); // a command that never finishes stalls the duel
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLanLink& link = Link();
    FuzzBoard::FuzzSaveLink save;
    DuelState* duel = FuzzBoard::PrepareBoard(data, size, save);
    if (!duel)
        return 0;
    DuelState& d = *duel;
    const bool host = (data[0] & 8) != 0;
    SaveHooks::SetLanIsHost([host] { return host ? 1 : 0; });
    Join(link);
    NetDuel::Reset();
    d.mode = static_cast<uint16_t>(data[0] & 1);
    d.turnState = static_cast<uint16_t>(kTurnLan | (data[0] >> 2 & 1));
    size_t at = 1;
    while (at < size) {
        const size_t length = data[at] < size - at - 1 ? data[at] : size - at - 1;
        TestSupport::DeliverPayload(link, {data + at + 1, data + at + 1 + length});
        at += 1 + length;
        NetDuel::Receive();
        for (int frame = 0; frame < 16; ++frame) {
            const int busy = Chain::Step() | NetDuel::RemotePlayerStep() | Choice::Run() | DuelEvent::Run();
            PlayQueued(link);
            if (!busy)
                break;
        }
        // What the receive routine keeps within bounds whatever came in.
        const DeckList& peer = save.decks[1];
        if (peer.mainCount > kDeckMainCapacity || peer.extraCount > kDeckExtraCapacity || peer.sideCount != 0 ||
            d.remoteLinkCount > 2 || d.chainCount > kChainCapacity || d.triggerCount > kTriggerQueueCapacity)
            std::abort();
    }
    link.Close();
    SaveHooks::SetLanIsHost({});
    SaveLink::Set(nullptr);
    return 0;
}
