#pragma once
#include <cstdint>

#include "duel/rules/chain_link.h"

// The chain and the trigger queue as the legality tests read them. The chain machine owns
// both lists; until it is built they are empty (see legality_standins.cpp).
namespace Chain {
int LinkCount();
const ChainLink& LinkAt(int i);
// 1 when a chain link or a queued trigger stands on (side, zone).
int HoldsZone(int side, int zone);
} // namespace Chain

namespace TriggerQueue {
int Count();
const ChainLink& At(int i);
} // namespace TriggerQueue

// Fills the stand-in lists (at most 16 links and 32 queued triggers); until the chain machine
// replaces them, only tests call these.
namespace ChainStandIn {
void SetLists(const ChainLink* links, int count, const ChainLink* queued, int queuedCount);
void Clear();
} // namespace ChainStandIn
