// Feeds duel messages, as a hostile or out-of-step peer would send them, through the LAN link
// and the receive routine to a small LAN duel, and runs the rules' LAN steps a few frames after
// each one. The first byte: bit 0 the local side, bit 1 the record version, bit 2 the turn
// player, bit 3 this side hosts. Then records: a length byte and that many message bytes
// (fewer when the input ends), each wrapped in a LAN packet.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "../duel/rules/fuzz_board.h"
#include "core/byte_order.h"
#include "duel/rules/chain/chain.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/links/engine_hooks.h"
#include "duel/rules/summon/pending_move.h"
#include "net/lan_link.h"
#include "net/net_duel.h"
#include "net/net_duel_message.h"
#include "save/save_hooks.h"

namespace {

// The published link, both players in the session; with no peer session what it sends is
// dropped.
CLanLink& Link()
{
    static CLanLink link;
    static const bool joined = [] {
        link.OnPlayerCreated(1, "near", true);
        link.OnPlayerCreated(2, "far", false);
        NetDuel::Install();
        return true;
    }();
    static_cast<void>(joined);
    return link;
}

void Deliver(CLanLink& link, const uint8_t* message, size_t size)
{
    std::vector<uint8_t> packet(kLanPacketHeader + size);
    packet[0] = kLanPacketKind;
    ByteOrder::StoreLe16(packet.data() + 5, static_cast<uint16_t>(size));
    std::copy(message, message + size, packet.begin() + kLanPacketHeader);
    link.OnReceive(packet.data(), packet.size());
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
    link.Close();
    NetDuel::Reset();
    d.mode = static_cast<uint16_t>(data[0] & 1);
    d.turnState = static_cast<uint16_t>(kTurnLan | (data[0] >> 2 & 1));
    size_t at = 1;
    while (at < size) {
        const size_t length = data[at] < size - at - 1 ? data[at] : size - at - 1;
        Deliver(link, data + at + 1, length);
        at += 1 + length;
        NetDuel::Receive();
        for (int frame = 0; frame < 16; ++frame) {
            const int busy = Chain::Step() | NetDuel::RemotePlayerStep() | Choice::Run() | DuelEvent::Run();
            FuzzBoard::PlayQueued();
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
