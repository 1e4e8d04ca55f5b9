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

namespace Chain {

// Marks the link below the newest as negated (flags word bit 2), and also as going to the
// graveyard in any case (bit 3) with second set, when the chain holds two links or more.
void MarkLinkBelowNewest(int second);

} // namespace Chain

// Pushes onto the chain and into the trigger queue (the chain machine).
namespace Chain {
// Appends a link made from the reference to the chain (onto 1) or the trigger queue (0).
int Push(int onto, uint32_t ref, int argumentByte, uint32_t argument);
// Queues the link under the first open response option its condition accepts; nonzero when
// one was pushed. PushResponse does the same onto the chain.
int PushWithOption(uint32_t ref, int argumentByte, const ChainLink* context);
int PushResponse(uint32_t ref, int argumentByte, const ChainLink* context, int flag);
} // namespace Chain

namespace TriggerQueue {
// Chain::Push(0, ref, argumentByte, 0).
int Push(uint32_t ref, int argumentByte);
} // namespace TriggerQueue
