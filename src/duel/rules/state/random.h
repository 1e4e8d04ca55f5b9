#pragma once
#include <cstdint>

// The duel's random numbers, drawn from the generator inside the current duel state. Every
// random choice of the rules, the card effects and the computer goes through Below, so
// replays of either record version repeat exactly.
namespace Random {

void Srand(uint32_t seed);
int Rand();       // 0..32767
int Below(int n); // 0..n-1

} // namespace Random
