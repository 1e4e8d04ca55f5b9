#pragma once
#include <cstdint>

#include "core/lcg.h"

// The presentation's own random numbers (screen transitions, effects on screen). Kept apart
// from the duel's generator so that drawing, or not drawing in a headless run, never changes
// a duel.
namespace PresentationRandom {

Lcg& Generator();
void Srand(uint32_t seed);
// The next value, 0..32767.
int Rand();

} // namespace PresentationRandom
