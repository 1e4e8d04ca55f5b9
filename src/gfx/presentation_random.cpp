#include "gfx/presentation_random.h"

namespace PresentationRandom {

namespace {
Lcg generator{1}; // the runtime's generator starts as if seeded with 1
}

Lcg& Generator() { return generator; }
void Srand(uint32_t seed) { generator.Seed(seed); }
int Rand() { return generator.Next(); }

} // namespace PresentationRandom
