#pragma once
#include <cstdint>

#include "duel/rules/chain/response_windows.h"

// The trigger queue, the response options and the continuous-effect watchers as the logged
// actions call them. The queue pushes are the chain's (chain.cpp; tests read the queue in the
// duel state) and the options the response windows' (response_windows.h; tests read the
// option list). The watchers belong to the card effects, which install them with their other
// continuous effects (continuous_effects.h); with none installed the calls do nothing.

// CardRef: the reference of a queued trigger.
//   bits 0-11 CardIndex, 16-20 PileCode (31: not bound to a pile), 21-22 source kind,
//   25-30 event (response option) kind, 31 side.
// The event field holds six bits: a larger kind (95, card 1340's battle trigger) keeps its
// low six bits, so it can never reach the side bit.
constexpr uint32_t MakeCardRef(uint16_t cardIndex, int pile, int sourceKindBit, int eventKind, int side)
{
    return (cardIndex & 0xFFFu) | static_cast<uint32_t>(pile & 0x1F) << 16 | 1u << sourceKindBit |
           static_cast<uint32_t>(eventKind & 0x3F) << 25 | static_cast<uint32_t>(side & 1) << 31;
}
inline constexpr int kRefOnField = 21;  // source kind bit of a card on the field
inline constexpr int kRefOffField = 22; // source kind bit of the others
inline constexpr int kRefNoPile = 31;

// The reference of a card activated where it stands (a zone 0-10): a set card turned face up
// for it, or a spell placed from the hand, is the card itself (source kind 0); a monster's
// effect, or a card that was already face up, acts as a card on the field.
constexpr uint32_t ZoneActivationRef(uint16_t cardIndex, int zone, int side, bool onField)
{
    return (cardIndex & 0xFFFu) | static_cast<uint32_t>(zone & 0x1F) << 16 | (onField ? 1u << kRefOnField : 0u) |
           static_cast<uint32_t>(side & 1) << 31;
}

namespace TriggerQueue {
// Queues a trigger unconditionally (argument byte: the card's CardUid); a full queue refuses
// it (counted in DuelState::refusedLinks).
void Push(uint32_t ref, int argumentByte);
// Queues a trigger when the card may react now; 1 when queued.
int PushIfAllowed(uint32_t ref, int argumentByte, uint32_t argument);
// Whether a trigger with this reference may be queued now (the legality tests:
// summon_legality_activation.cpp).
int CanQueue(uint32_t ref, int uid, uint32_t argument);
} // namespace TriggerQueue

// The watchers as the rules call them: the card effects' ones when installed
// (ContinuousLink, continuous_effects.h), else nothing.
void NotifyGraveyardWatchers(int side, int count);
void Card1038DiscardWatch(int side, int count);
void Card1142DiscardWatch(int side);
void Card1305DrawWatch(int side);
void Card1434LifeGainWatch(int side);
void ApplyPerTurnDamageCard(int side);
