// Stand-ins for what the legality tests read from subsystems that are not built yet: the chain
// and trigger queue lists, the pending response options, and the card effects' answers when
// no effect table is installed. The chain machine and the response windows replace the list
// bodies; the card effects install their table through CardEffectLink. Until then the lists
// are empty (tests may fill them) and every card answers as one without an effect.

#include <algorithm>

#include "duel/rules/card_effects_link.h"
#include "duel/rules/chain.h"
#include "duel/rules/response_options.h"

namespace {

constexpr int kChainCapacity = 16;
constexpr int kQueueCapacity = 32;
constexpr int kOptionCapacity = 16;

struct StandInLists {
    ChainLink chain[kChainCapacity];
    ChainLink queue[kQueueCapacity];
    uint8_t optionKind[kOptionCapacity];
    uint32_t optionValue[kOptionCapacity];
    int chainCount;
    int queueCount;
    int optionCount;
};

StandInLists g_lists{};
const ChainLink kNoLink{};
CardEffectLink::ICardEffects* g_effects = nullptr;

int Clamp(int n, int capacity) { return std::clamp(n, 0, capacity); }

} // namespace

namespace Chain {
int LinkCount() { return g_lists.chainCount; }
const ChainLink& LinkAt(int i) { return i >= 0 && i < g_lists.chainCount ? g_lists.chain[i] : kNoLink; }
} // namespace Chain

namespace TriggerQueue {
int Count() { return g_lists.queueCount; }
const ChainLink& At(int i) { return i >= 0 && i < g_lists.queueCount ? g_lists.queue[i] : kNoLink; }
} // namespace TriggerQueue

namespace ChainStandIn {

void SetLists(const ChainLink* links, int count, const ChainLink* queued, int queuedCount)
{
    g_lists.chainCount = links ? Clamp(count, kChainCapacity) : 0;
    std::copy_n(links, g_lists.chainCount, g_lists.chain);
    g_lists.queueCount = queued ? Clamp(queuedCount, kQueueCapacity) : 0;
    std::copy_n(queued, g_lists.queueCount, g_lists.queue);
}

void Clear() { g_lists.chainCount = g_lists.queueCount = 0; }

} // namespace ChainStandIn

namespace Response {
int PendingCount() { return g_lists.optionCount; }
int PendingKind(int i) { return i >= 0 && i < g_lists.optionCount ? g_lists.optionKind[i] : 0; }
uint32_t PendingValue(int i) { return i >= 0 && i < g_lists.optionCount ? g_lists.optionValue[i] : 0; }
} // namespace Response

namespace ResponseStandIn {

void SetOptions(const uint8_t* kinds, const uint32_t* values, int count)
{
    g_lists.optionCount = kinds && values ? Clamp(count, kOptionCapacity) : 0;
    std::copy_n(kinds, g_lists.optionCount, g_lists.optionKind);
    std::copy_n(values, g_lists.optionCount, g_lists.optionValue);
}

void Clear() { g_lists.optionCount = 0; }

} // namespace ResponseStandIn

namespace CardEffectLink {
void Set(ICardEffects* effects) { g_effects = effects; }
ICardEffects* Get() { return g_effects; }
} // namespace CardEffectLink

namespace CardEffect {
int CanActivate(const ChainLink& link, const ChainLink* below, int fromHand)
{
    return g_effects ? g_effects->CanActivate(link, below, fromHand) : 0;
}
} // namespace CardEffect

int ActivationLifeCost(int side, uint16_t cardIndex)
{
    return g_effects ? g_effects->ActivationLifeCost(side, cardIndex) : 0;
}

int TargetFilterByCounter(const ChainLink& link, uint16_t place)
{
    return g_effects ? g_effects->TargetFilterByCounter(link, place) : 0;
}
