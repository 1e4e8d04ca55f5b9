#pragma once
#include "duel/rules/state/duel_state.h"

// Who runs the machines of a LAN duel, shared by the chain and its receiver.
namespace ChainSupport {

inline bool LanDuel() { return (Duel().turnState & 1u << 4) != 0; }
// The peer runs this turn's chain; this side forwards its pushes and activations.
inline bool PeerRunsTheTurn() { return LanDuel() && TurnPlayer() != LocalSide(); }
// The side controlling a link: its side XOR the controller flag.
inline int Controller(const ChainLink& link) { return (link.word[1] ^ link.word[1] >> 14) & 1; }

} // namespace ChainSupport
