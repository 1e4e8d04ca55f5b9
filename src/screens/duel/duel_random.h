#pragma once
#include <cstdint>

#include "core/random.h"

// The random numbers of the duel screen's pictures and of the rival's remarks: a generator of
// their own, seeded from the duel's seed as each duel starts, so that a duel record shows the
// same remarks, sparks and frames however often it is played. The shared generator stays the
// menus', seeded once at start-up.
namespace DuelRandom {

CRandom& Generator();
void Seed(uint32_t duelSeed);

} // namespace DuelRandom
