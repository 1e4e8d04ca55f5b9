// Any bytes as what arrives from the network: as a game packet through the link's queue, as
// the session's stream of frames, and as a search question or answer. Nothing may be read
// out of bounds, a queued payload must be exactly the one the packet announced, a game packet
// shorter than it announces is reported unreadable, and whatever decodes must encode back to
// the same bytes.
#include <cstdlib>
#include <cstring>

#include "core/byte_order.h"
#include "net/lan_link.h"
#include "platform/peer_wire.h"

namespace Wire = Platform::PeerWire;

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

void AsGamePacket(const uint8_t* data, size_t size)
{
    static CLanLink link;
    // Each input is a session of its own: a packet cut short leaves the link unreadable.
    link.Close();
    link.OnReceive(data, size);
    uint8_t buffer[256 + 1];
    buffer[256] = 0xA5;
    const int32_t n = LanReceive(buffer, 256);
    Check(buffer[256] == 0xA5);
    const bool ours = size > 0 && data[0] == kLanPacketKind;
    if (ours && (size < kLanPacketHeader || ByteOrder::LoadLe16(data + 5) > size - kLanPacketHeader)) {
        Check(n == kLanUnreadable && LanReceive(buffer, 256) == kLanUnreadable);
        return;
    }
    Check(LanReceive(buffer, 256) == 0);
    if (n == 0)
        return;
    Check(ours);
    const size_t announced = ByteOrder::LoadLe16(data + 5);
    // Too long for the buffer: reported, never copied.
    if (n == kLanUnreadable) {
        Check(announced > 256);
        return;
    }
    Check(static_cast<size_t>(n) == announced);
    Check(std::memcmp(buffer, data + kLanPacketHeader, n) == 0);
}

void AsStream(const uint8_t* data, size_t size)
{
    size_t offset = 0;
    for (;;) {
        Wire::FrameView frame;
        size_t used = 0;
        if (Wire::CutFrame(data + offset, size - offset, frame, used) != Wire::Cut::kFrame)
            return;
        Check(used == Wire::kFrameHeader + frame.size && used <= size - offset);
        Wire::Hello hello;
        Wire::Welcome welcome;
        if (frame.type == Wire::kFrameHello && Wire::DecodeHello(frame.body, frame.size, hello))
            Check(Wire::EncodeHello(hello) == std::vector<uint8_t>(frame.body, frame.body + frame.size));
        if (frame.type == Wire::kFrameWelcome && Wire::DecodeWelcome(frame.body, frame.size, welcome))
            Check(Wire::EncodeWelcome(welcome) == std::vector<uint8_t>(frame.body, frame.body + frame.size));
        offset += used;
    }
}

void AsDatagram(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    Platform::PeerAppId app;
    if (Wire::DecodeQuery(data, size, app))
        Check(Wire::EncodeQuery(app) == bytes);
    Wire::Answer answer;
    if (Wire::DecodeAnswer(data, size, answer))
        Check(Wire::EncodeAnswer(answer) == bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AsGamePacket(data, size);
    AsStream(data, size);
    AsDatagram(data, size);
    return 0;
}
