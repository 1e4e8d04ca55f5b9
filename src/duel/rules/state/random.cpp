#include "duel/rules/state/random.h"

#include "duel/rules/links/save_link.h"
#include "duel/rules/state/duel_state.h"

namespace Random {

void Srand(uint32_t seed) { Duel().rng.Seed(seed); }
int Rand() { return Duel().rng.Next(); }
int Below(int n) { return Duel().RandomBelow(n); }

} // namespace Random

// Records before version 1000 take rand() modulo n; later ones scale rand() into the range.
// The scaled form gives n itself for the top value 32767, which would index one past a pile:
// that single value gives n - 1 instead (no other result changes). n of 0 or less draws as
// usual and gives 0, so the sequence stays in step without dividing by zero.
int DuelState::RandomBelow(int n)
{
    int r = rng.Next();
    if (n <= 0)
        return 0;
    if (GetRecordVersion() < 1000)
        return r % n;
    int scaled = static_cast<int>(static_cast<int64_t>(n) * r / Lcg::kMax);
    return scaled < n ? scaled : n - 1;
}
