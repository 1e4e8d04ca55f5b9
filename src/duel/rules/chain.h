#pragma once
#include <cstdint>

#include "duel/rules/chain_link.h"

// The chain and the trigger queue. Activations and triggers first go into the trigger queue;
// when the engine has nothing else to do, Step moves them onto the chain, builds each link
// (shows it, runs its preparation and target selection, drops refused links), lets both sides
// respond, then resolves the chain from the top down, one handler step per rules step, and
// finally sends the used cards to the graveyard.
//
// A CardRef (u32) names what a push builds: bits 0-15 the card word (the CardIndex alone in
// bits 0-11), 16-20 PileCode, 21-22 source kind, 24 controller flag, 25-30 index in the pile
// or event kind, 31 side.

// NetDuelState flags bits of the chain.
inline constexpr uint32_t kNetAnswered = 1u << 10;
inline constexpr uint32_t kNetSelectionDone = 1u << 16;
inline constexpr uint32_t kNetPreparationDone = 1u << 18;
inline constexpr uint32_t kNetResolutionDone = 1u << 20;

// ResponseOptionList header and response state bits.
inline constexpr uint16_t kOptionCountShift = 8;
inline constexpr uint16_t kOptionCountMask = 0x7F00;
inline constexpr uint16_t kOptionsLocked = 0x8000;
inline constexpr uint16_t kResponseStepMask = 0x1F;
inline constexpr uint16_t kResponseWindowPending = 1u << 13;
inline constexpr uint16_t kResponseMade = 1u << 14;

// Duel messages of the chain.
inline constexpr uint16_t kNetChainPush = 0xF072;
inline constexpr uint16_t kNetQueueLink = 0xF053;
inline constexpr uint16_t kNetChainLink = 0xF056;
inline constexpr uint16_t kNetAskLink = 0xF054;
inline constexpr uint16_t kNetOptions = 0xF059;
inline constexpr uint16_t kNetPrepareLink = 0xF091;
inline constexpr uint16_t kNetSelectLink = 0xF081;
inline constexpr uint16_t kNetResolveLink = 0xF071;

namespace Chain {

// Appends a link built from the reference onto the chain (1) or into the trigger queue (0).
// Nothing for card word 0. A full chain or queue refuses the push and counts it. Returns 1
// when the link was stored.
int Push(int ontoChain, uint32_t ref, int argumentByte, uint32_t argument);
// Builds a link from the reference and queues it under the first pending response option
// under which the card can activate (or, without options, when it can activate at all).
// Nonzero when a link was queued.
int PushWithOption(uint32_t ref, int argumentByte, ChainLink* context);
// The same, onto the chain.
int PushResponse(uint32_t ref, int argumentByte, ChainLink* context, int unused);
// Stores a link the LAN peer sent (0xF053 into the queue, 0xF056 onto the chain).
int PushRecord(int ontoChain, const ChainLink* link);
// LAN: sends the link to the peer under the first open option it can activate under.
void SendActivation(ChainLink& link, ChainLink* context, int unused);

// One step of the chain machinery; 1 while it is busy.
int Step();
int Build();
int Resolve();
// One step of asking a side for a response to the link; 1 when finished.
int AskResponse(ChainLink& link, int side);

// 1 in a LAN duel when the link's controller is not the local side.
int IsRemoteLink(const ChainLink& link);
// Logs the chain markers: every link when building, the top link when resolving.
void PushMarkers(int resolving);
// 1 when no chain marker animates.
int MarkersIdle();
// Whether the link's card goes to the graveyard after the chain.
int GoesToGraveyard(const ChainLink& link);
// The action kinds (8 activate, 0x1000 view) a response may use at a place.
uint16_t ActivationMaskAt(ChainLink* context, int side, int pileGroup, int index);

// Marks the link below the newest as negated (flags word bit 2), and also as going to the
// graveyard in any case (bit 3) with second set, when the chain holds two links or more.
void MarkLinkBelowNewest(int second);

// The link a reference describes, as Push builds it.
ChainLink LinkFromRef(uint32_t ref, int argumentByte, uint32_t argument);

// The chain as the activation rules read it: its links, bottom first.
int LinkCount();
const ChainLink& LinkAt(int i);
// 1 when a chain link or a queued trigger stands on (side, zone) (summon_legality_activation.cpp).
int HoldsZone(int side, int zone);

} // namespace Chain

namespace TriggerQueue {
// The queued triggers, oldest first.
int Count();
const ChainLink& At(int i);
} // namespace TriggerQueue

// Sets the chain and the queue directly (at most 16 links and 32 triggers), for tests of the
// activation rules.
namespace ChainStandIn {
void SetLists(const ChainLink* links, int count, const ChainLink* queued, int queuedCount);
void Clear();
} // namespace ChainStandIn
