#pragma once
#include <cstdint>

#include "duel/rules/state/duel_state.h"

// The packed words of the computer's working record (AiState, inside the duel state).
namespace AiAttack {

inline constexpr uint16_t kDirect = 1u << 1;
inline constexpr uint16_t kFound = 1u << 2;
inline constexpr uint16_t kWorth = 1u << 3;
inline constexpr uint16_t kAttackerLost = 1u << 10;
inline constexpr uint16_t kTargetLost = 1u << 11;
// What the battle evaluation keeps of the record it rewrites: bits 0, 2 and 12-15.
inline constexpr uint16_t kKeptByEvaluation = 1u << 0 | kFound | 0xF000u;

inline int AttackerZone(uint16_t f) { return f >> 4 & 7; }
inline int TargetZone(uint16_t f) { return f >> 7 & 7; }
inline uint16_t WithAttackerZone(uint16_t f, int zone)
{
    return static_cast<uint16_t>((f & ~(7u << 4)) | (static_cast<unsigned>(zone) & 7u) << 4);
}
inline uint16_t WithTargetZone(uint16_t f, int zone)
{
    return static_cast<uint16_t>((f & ~(7u << 7)) | (static_cast<unsigned>(zone) & 7u) << 7);
}
inline uint16_t With(uint16_t f, uint16_t bits, bool on) { return static_cast<uint16_t>(on ? f | bits : f & ~bits); }

} // namespace AiAttack

// AiBattleTally: bits 0-2 own monsters lost and 3-5 opponent monsters destroyed in the last
// simulation, bits 6-8 and 9-11 the own and the opponent's monster counts after the last
// simulated summon and battle; every field counts modulo 8.
namespace AiTally {

inline int Losses(uint16_t t) { return t & 7; }
inline int Kills(uint16_t t) { return t >> 3 & 7; }
inline int OwnCount(uint16_t t) { return t >> 6 & 7; }
inline int OpponentCount(uint16_t t) { return t >> 9 & 7; }
inline uint16_t Field(uint16_t t, int shift, int value)
{
    return static_cast<uint16_t>((t & ~(7u << shift)) | (static_cast<unsigned>(value) & 7u) << shift);
}
inline uint16_t WithLosses(uint16_t t, int n) { return Field(t, 0, n); }
inline uint16_t WithKills(uint16_t t, int n) { return Field(t, 3, n); }
inline uint16_t WithOwnCount(uint16_t t, int n) { return Field(t, 6, n); }
inline uint16_t WithOpponentCount(uint16_t t, int n) { return Field(t, 9, n); }

} // namespace AiTally

// The computer's record of the current duel.
inline AiState& AiWork() { return Duel().ai; }
