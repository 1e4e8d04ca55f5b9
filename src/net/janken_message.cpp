#include "net/janken_message.h"

#include <cstdio>

#include "core/byte_order.h"
#include "net/lan_link.h"

void SendJankenMessage(const JankenMessage& m)
{
    uint8_t bytes[4];
    ByteOrder::StoreLe16(bytes, m.code);
    ByteOrder::StoreLe16(bytes + 2, m.value);
    LanSend(bytes, JankenHasValue(m.code) ? 4 : 2);
}

JankenRead ReceiveJankenMessage(JankenMessage& out)
{
    uint8_t buffer[kJankenMessageBuffer];
    const int32_t size = LanReceive(buffer, kJankenMessageBuffer);
    if (size == kLanUnreadable) {
        std::fprintf(stderr, "LAN duel: the other player sent more messages than rock-paper-scissors has, or one "
                             "too long or cut short; the duel ends\n");
        return JankenRead::kUnreadable;
    }
    if (size == 0)
        return JankenRead::kNothing;
    if (size < 2)
        return JankenRead::kSkipped;
    out.code = ByteOrder::LoadLe16(buffer);
    out.value = 0;
    if (JankenHasValue(out.code)) {
        if (size < 4)
            return JankenRead::kSkipped;
        out.value = ByteOrder::LoadLe16(buffer + 2);
    }
    return JankenRead::kMessage;
}
