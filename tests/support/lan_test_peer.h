#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/byte_order.h"
#include "net/lan_link.h"
#include "support/net_lan_wire.h"

namespace TestSupport {

// The other machine of a LAN session as a test plays it, over the game's own link: what the
// link sends is kept on a wire (payloads read without the packet header), and the test's
// payloads arrive through the link's receive path.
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
        link_.AttachPeer(std::make_unique<RecordingLanPeer>(wire_));
        link_.OnPlayerCreated(1, "local", true);
        link_.OnPlayerCreated(2, "remote", false);
    }

    Record Sent() const
    {
        Record r;
        for (const std::vector<uint8_t>& p : wire_->packets)
            if (p.size() >= kLanPacketHeader)
                r.payloads.emplace_back(p.begin() + kLanPacketHeader, p.end());
        r.closed = wire_->closes > 0;
        return r;
    }
    // The payloads sent so far whose first 16-bit word is the code.
    std::vector<std::vector<uint8_t>> SentWithCode(uint16_t code) const
    {
        std::vector<std::vector<uint8_t>> found;
        for (const auto& p : Sent().payloads)
            if (p.size() >= 2 && ByteOrder::LoadLe16(p.data()) == code)
                found.push_back(p);
        return found;
    }
    void Deliver(const std::vector<uint8_t>& payload) { DeliverPayload(link_, payload); }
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
    CLanLink& link_;
    // Shared with the peer session, which the link may keep past this object.
    std::shared_ptr<LanWire> wire_ = std::make_shared<LanWire>();
};

} // namespace TestSupport
