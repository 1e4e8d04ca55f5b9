// Feeds the chain's LAN messages as a hostile peer would send them to a small LAN duel, and
// runs the chain and the remote-player adapter for a few steps after each one.
// The first byte: bit 0 the local side, bit 1 the turn player. Then records: a byte choosing
// the message (its low nibble, modulo the entries below: the chain's, then the window's), a length byte, and that many
// payload bytes (fewer when the input ends).
#include <array>
#include <cstdint>
#include <cstdlib>

#include "duel/rules/chain/chain.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/links/card_effects_link.h"
#include "fuzz_board.h"

namespace {

int PrepareAccept(ChainLink& link, ChainLink*)
{
    link.word[3] = 1;
    return 1;
}
int PrepareRefuse(ChainLink&, ChainLink*) { return -1; }
int SelectAccept(ChainLink& link, ChainLink* below)
{
    link.word[4] = below ? below->Card() : 0;
    return 1;
}
uint16_t ResolveInTwo(ChainLink&, ChainLink* below)
{
    if ((Duel().resolveWork & 0xFF) == 0x80)
        return 1;
    if (below)
        below->word[2] |= 1u << 2;
    return 0;
}
int ConditionOne(ChainLink&, ChainLink*, int) { return 1; }

// Ids of the fuzz database (index i has id i): deck cards 100-129, monsters 200-202.
const std::array<CardEffectRecord, 4> kTable = {{
    {100, 0, ResolveInTwo, nullptr, ConditionOne, PrepareAccept, SelectAccept},
    {101, 0, ResolveInTwo, nullptr, ConditionOne, PrepareRefuse, SelectAccept},
    {102, 0, nullptr, nullptr, nullptr, nullptr, nullptr},
    {200, 0, ResolveInTwo, nullptr, ConditionOne, nullptr, SelectAccept},
}};

using Entry = int (*)(const uint8_t*, int);
const Entry kEntries[] = {
    Chain::ReceivePush,
    [](const uint8_t* p, int n) { return Chain::ReceiveLink(kNetQueueLink, p, n); },
    [](const uint8_t* p, int n) { return Chain::ReceiveLink(kNetChainLink, p, n); },
    Chain::ReceiveAskLink,
    Chain::ReceiveOptions,
    Chain::ReceivePrepareRequest,
    Chain::ReceiveSelectRequest,
    Chain::ReceiveResolveRequest,
    Chain::ReceivePrepareAnswer,
    Chain::ReceiveSelectAnswer,
    Chain::ReceiveResolveAnswer,
    Response::ReceiveAddOption,
    Response::ReceiveBatch,
    Response::ReceiveWindow,
    [](const uint8_t* p, int n) { return Response::ReceivePass(n == 0 ? kNetPeerPassed : kNetRemoteAnswer, p, n); },
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!FuzzBoard::LoadDatabase() || size == 0)
        return 0;
    FuzzBoard::FuzzSaveLink save;
    SaveLink::Set(&save);
    CardEffectLink::Set(nullptr);
    CardEffect::SetTable(kTable);
    DuelState& d = Duel();
    FuzzBoard::LayOutBoard(d, data[0] & 1);
    d.mode = static_cast<uint16_t>(data[0] & 1);
    d.turnState = static_cast<uint16_t>(1u << 4 | (data[0] >> 1 & 1));
    size_t at = 1;
    while (at + 2 <= size) {
        const Entry entry = kEntries[(data[at] & 0x0F) % std::size(kEntries)];
        const size_t length = data[at + 1] < size - at - 2 ? data[at + 1] : size - at - 2;
        entry(data + at + 2, static_cast<int>(length));
        at += 2 + length;
        for (int frame = 0; frame < 32; ++frame) {
            const int busy = Chain::Step() | RemotePlayer::Step();
            d.commandQueue.count = 0; // nothing plays the logged commands back here
            if (!busy)
                break;
        }
        // The invariants the receivers keep whatever came in.
        if (d.chainCount > kChainCapacity || d.triggerCount > kTriggerQueueCapacity ||
            (d.responseOptionHeader & kOptionCountMask) >> kOptionCountShift > kResponseOptionCapacity ||
            d.remoteLinkCount > 2)
            std::abort();
    }
    CardEffect::SetTable({});
    SaveLink::Set(nullptr);
    return 0;
}
