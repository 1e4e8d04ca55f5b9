#include "net/net_duel_message.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/byte_order.h"
#include "duel/rules/chain/chain.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/links/duel_links.h"
#include "duel/rules/summon/pending_move.h"

uint16_t NetDuelMessage::Word(int n) const
{
    const int at = 2 * (n - 1);
    if (n < 1 || at + 2 > length)
        return 0;
    return ByteOrder::LoadLe16(payload.data() + at);
}

size_t EncodeNetDuelMessage(uint16_t code, const uint8_t* payload, int length, NetMessageBytes& out)
{
    out.fill(0);
    if (length < 0 || length > kNetPayloadCapacity || (length > 0 && !payload))
        return 0;
    ByteOrder::StoreLe16(out.data(), code);
    if (length > 0)
        std::memcpy(out.data() + 2, payload, static_cast<size_t>(length));
    return static_cast<size_t>(length) + 2;
}

bool DecodeNetDuelMessage(const uint8_t* bytes, size_t size, NetDuelMessage& out)
{
    out = NetDuelMessage{};
    if (!bytes || size < 2 || size > kNetMessageCapacity)
        return false;
    out.code = ByteOrder::LoadLe16(bytes);
    out.length = static_cast<uint16_t>(size - 2);
    std::memcpy(out.payload.data(), bytes + 2, out.length);
    return true;
}

bool IsCountedCode(uint16_t code)
{
    static constexpr uint16_t kCounted[] = {
        kNetDuelOver,     kNetDuelOverAnswer, kNetCommand,       kNetCommandDone,           kNetAskWindow,
        kNetPeerPassed,   kNetQueueLink,      kNetAskLink,       kNetRemoteAnswer,          kNetChainLink,
        kNetMoveHandOver, kNetMoveDone,       kNetResolveLink,   kNetResolveAnswer,         kNetSelectLink,
        kNetSelectAnswer, kNetPrepareLink,    kNetPrepareAnswer, Choice::kNetChoiceRequest, Choice::kNetChoiceAnswer,
    };
    return std::find(std::begin(kCounted), std::end(kCounted), code) != std::end(kCounted);
}

int MirroredResult(int peerResult) { return peerResult >= 3 ? 3 : ~peerResult & 3; }
