#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/byte_order.h"
#include "net/lan_link.h"

namespace TestSupport {

// The other machine of a LAN session as a test plays it: what the link sends is recorded
// (payloads without the packet header), and the test's packets arrive through the link's
// receive path. Attach with Connect; the link owns the peer, the test keeps the record.
class LanTestPeer {
public:
    struct Record {
        std::vector<std::vector<uint8_t>> payloads;
        bool closed = false;
    };

    // Attaches a recording peer to the link and brings both players into the session.
    explicit LanTestPeer(CLanLink& link) : link_(link)
    {
        link_.Create();
        link_.AttachPeer(std::make_unique<Peer>(record_));
        link_.OnPlayerCreated(1, "local", true);
        link_.OnPlayerCreated(2, "remote", false);
    }

    const Record& Sent() const { return *record_; }
    // The payloads sent so far whose first 16-bit word is the code.
    std::vector<std::vector<uint8_t>> SentWithCode(uint16_t code) const
    {
        std::vector<std::vector<uint8_t>> found;
        for (const auto& p : record_->payloads)
            if (p.size() >= 2 && ByteOrder::LoadLe16(p.data()) == code)
                found.push_back(p);
        return found;
    }
    // A payload from the other machine, wrapped in the link's packet.
    void Deliver(const std::vector<uint8_t>& payload)
    {
        std::vector<uint8_t> packet(kLanPacketHeader + payload.size());
        packet[0] = kLanPacketKind;
        ByteOrder::StoreLe32(packet.data() + 1, 2);
        ByteOrder::StoreLe16(packet.data() + 5, static_cast<uint16_t>(payload.size()));
        for (std::size_t i = 0; i < payload.size(); ++i)
            packet[kLanPacketHeader + i] = payload[i];
        link_.OnReceive(packet.data(), packet.size());
    }
    // A message of a 16-bit code, with a 16-bit value when given.
    void DeliverWords(uint16_t code, int32_t value = -1)
    {
        std::vector<uint8_t> payload(value < 0 ? 2 : 4);
        ByteOrder::StoreLe16(payload.data(), code);
        if (value >= 0)
            ByteOrder::StoreLe16(payload.data() + 2, static_cast<uint16_t>(value));
        Deliver(payload);
    }
    // The other player leaves the session.
    void Leave() { link_.OnPlayerDestroyed(); }

private:
    class Peer final : public ILanPeer {
    public:
        explicit Peer(std::shared_ptr<Record> record) : record_(std::move(record)) {}
        void SendTo(const uint8_t* packet, size_t size) override
        {
            if (size >= kLanPacketHeader)
                record_->payloads.emplace_back(packet + kLanPacketHeader, packet + size);
        }
        void Close() override { record_->closed = true; }

    private:
        std::shared_ptr<Record> record_;
    };

    CLanLink& link_;
    std::shared_ptr<Record> record_ = std::make_shared<Record>();
};

} // namespace TestSupport
