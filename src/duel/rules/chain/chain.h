#pragma once
#include <cstdint>

#include "duel/rules/chain/chain_link.h"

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
// The peer's answers to those requests.
inline constexpr uint16_t kNetPrepareAnswer = 0xF092;
inline constexpr uint16_t kNetSelectAnswer = 0xF082;
inline constexpr uint16_t kNetResolveAnswer = 0xF073;

// NetDuelState flags bits the peer's requests set; the remote-player adapter clears them.
inline constexpr uint32_t kNetWindowHandedOver = 1u << 9;
inline constexpr uint32_t kNetSelectionAsked = 1u << 15;
inline constexpr uint32_t kNetPreparationAsked = 1u << 17;
inline constexpr uint32_t kNetResolutionAsked = 1u << 19;

// Results of the receiver entries: the message was applied, or refused without a change
// because it is malformed (length, field ranges) or does not fit the state of the duel.
inline constexpr int kReceiveApplied = 0;
inline constexpr int kReceiveMalformed = 2;
inline constexpr int kReceiveUnexpected = 3;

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

// The LAN receiver's entries for the chain's messages, payload without the code. Each checks
// the length and the fields first: a peer may send anything.
// 0xF072: a push the peer forwarded; only the side running the turn stores it.
int ReceivePush(const uint8_t* payload, int length);
// 0xF053 (into the queue) or 0xF056 (onto the chain): a link the peer activated; it counts as
// the peer's response.
int ReceiveLink(uint16_t code, const uint8_t* payload, int length);
// 0xF054: the peer asks the local player whether to answer its chain link.
int ReceiveAskLink(const uint8_t* payload, int length);
// 0xF059: the peer's pending response options.
int ReceiveOptions(const uint8_t* payload, int length);
// 0xF091, 0xF081 and 0xF071: the peer asks this side to prepare, select or resolve one of its
// own links (with the link below it, when there is one).
int ReceivePrepareRequest(const uint8_t* payload, int length);
int ReceiveSelectRequest(const uint8_t* payload, int length);
int ReceiveResolveRequest(const uint8_t* payload, int length);
// 0xF092, 0xF082 and 0xF073: the peer's answers for the local side's link being built or
// resolved; only taken while that link waits for them.
int ReceivePrepareAnswer(const uint8_t* payload, int length);
int ReceiveSelectAnswer(const uint8_t* payload, int length);
int ReceiveResolveAnswer(const uint8_t* payload, int length);

} // namespace Chain

// The handlers this side runs for the LAN peer's links, one step per call; 1 when done (the
// answer is sent).
namespace RemotePlayer {
// The adapter's step on the peer's turn: the first pending request of preparation,
// selection, response window and resolve; 0 when none is pending.
int Step();
int RunPreparation();
int RunSelection();
int RunResolve();
} // namespace RemotePlayer

namespace TriggerQueue {
// The queued triggers, oldest first.
int Count();
const ChainLink& At(int i);
} // namespace TriggerQueue
