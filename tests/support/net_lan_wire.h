#pragma once
// The other end of the LAN link in a test: a peer session that keeps every packet the link
// sends and counts the closes, a link with both players in the session, and the packets the
// other machine would send.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/byte_order.h"
#include "net/lan_link.h"
#include "net/net_duel_message.h"

namespace TestSupport {

// What left through the link; it outlives the peer session, which the link drops on close.
struct LanWire {
    std::vector<std::vector<uint8_t>> packets;
    int closes = 0;

    // The duel messages of the packets sent since the last call, in order.
    std::vector<NetDuelMessage> TakeMessages()
    {
        std::vector<NetDuelMessage> out;
        for (const std::vector<uint8_t>& p : packets) {
            NetDuelMessage m;
            if (p.size() >= kLanPacketHeader &&
                DecodeNetDuelMessage(p.data() + kLanPacketHeader, p.size() - kLanPacketHeader, m))
                out.push_back(m);
        }
        packets.clear();
        return out;
    }
};

// A payload in the link's packet, as the player with id sender sends it.
inline std::vector<uint8_t> LanPacketOf(const std::vector<uint8_t>& payload, uint32_t sender = 2)
{
    std::vector<uint8_t> packet(kLanPacketHeader + payload.size());
    packet[0] = kLanPacketKind;
    ByteOrder::StoreLe32(packet.data() + 1, sender);
    ByteOrder::StoreLe16(packet.data() + 5, static_cast<uint16_t>(payload.size()));
    std::copy(payload.begin(), payload.end(), packet.begin() + kLanPacketHeader);
    return packet;
}

// A payload from the other machine (player id 2), wrapped in the link's packet and received.
inline void DeliverPayload(CLanLink& link, const std::vector<uint8_t>& payload)
{
    const std::vector<uint8_t> packet = LanPacketOf(payload);
    link.OnReceive(packet.data(), packet.size());
}

class RecordingLanPeer final : public ILanPeer {
public:
    explicit RecordingLanPeer(LanWire& wire) : wire_(wire) {}
    // Keeps the wire alive for as long as the link keeps the peer.
    explicit RecordingLanPeer(std::shared_ptr<LanWire> wire) : kept_(std::move(wire)), wire_(*kept_) {}
    void SendTo(const uint8_t* packet, size_t size) override { wire_.packets.emplace_back(packet, packet + size); }
    void Close() override { ++wire_.closes; }

private:
    std::shared_ptr<LanWire> kept_;
    LanWire& wire_;
};

// A published link in a session of two players (local id 1, remote id 2) whose sends the wire
// keeps.
class ConnectedLanLink {
public:
    ConnectedLanLink()
    {
        link.OnPlayerCreated(1, "near", true);
        link.OnPlayerCreated(2, "far", false);
        link.AttachPeer(std::make_unique<RecordingLanPeer>(wire));
    }
    ConnectedLanLink(const ConnectedLanLink&) = delete;
    ConnectedLanLink& operator=(const ConnectedLanLink&) = delete;

    // The bytes of a duel message as they arrive from the other machine.
    void Deliver(const std::vector<uint8_t>& message) { DeliverPayload(link, message); }
    void Deliver(uint16_t code, const std::vector<uint8_t>& payload = {})
    {
        std::vector<uint8_t> message(2 + payload.size());
        ByteOrder::StoreLe16(message.data(), code);
        std::copy(payload.begin(), payload.end(), message.begin() + 2);
        Deliver(message);
    }

    LanWire wire;
    CLanLink link;
};

// Little-endian 16-bit words as payload bytes.
inline std::vector<uint8_t> Words(std::initializer_list<uint16_t> words)
{
    std::vector<uint8_t> out;
    for (uint16_t w : words) {
        out.push_back(static_cast<uint8_t>(w));
        out.push_back(static_cast<uint8_t>(w >> 8));
    }
    return out;
}

} // namespace TestSupport
