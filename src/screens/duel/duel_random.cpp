#include "screens/duel/duel_random.h"

namespace DuelRandom {

CRandom& Generator()
{
    static CRandom generator;
    return generator;
}

void Seed(uint32_t duelSeed) { Generator().Seed(duelSeed); }

} // namespace DuelRandom
