// Any bytes as what the peer sends the rock-paper-scissors screen: records of a length byte
// (two, for lengths past 255) and that many bytes, each a packet through the LAN link, read
// back as the screen reads them. A message must be exactly what its bytes say; anything too
// long is unreadable, never cut short or copied past the buffer.
#include <cstdlib>
#include <vector>

#include "../../tests/support/net_lan_wire.h"
#include "core/byte_order.h"
#include "net/janken_message.h"
#include "net/lan_link.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

CLanLink& Link()
{
    static CLanLink link;
    return link;
}

void CheckRead(const uint8_t* payload, size_t size)
{
    JankenMessage m;
    const JankenRead read = ReceiveJankenMessage(m);
    if (size > kJankenMessageBuffer) {
        Check(read == JankenRead::kUnreadable);
        return;
    }
    if (size == 0) {
        Check(read == JankenRead::kNothing);
        return;
    }
    const uint16_t code = size >= 2 ? ByteOrder::LoadLe16(payload) : 0;
    const bool valued = code == kJankenHand || code == kJankenChoice;
    if (size < 2 || (valued && size < 4)) {
        Check(read == JankenRead::kSkipped);
        return;
    }
    Check(read == JankenRead::kMessage && m.code == code);
    Check(m.value == (valued ? ByteOrder::LoadLe16(payload + 2) : 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Link().Close();
    size_t at = 0;
    while (at < size) {
        size_t length = data[at++];
        if (length == 255 && at < size)
            length += data[at++] * 4;
        if (length > size - at)
            length = size - at;
        TestSupport::DeliverPayload(Link(), {data + at, data + at + length});
        CheckRead(data + at, length);
        at += length;
    }
    JankenMessage m;
    Check(ReceiveJankenMessage(m) == JankenRead::kNothing);
    return 0;
}
