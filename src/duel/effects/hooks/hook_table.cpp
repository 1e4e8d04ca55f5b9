// The constant table of the phase hooks, in the order the two phases walk it.
#include <array>

#include "duel/effects/hooks/phase_hooks.h"

namespace PhaseHook {

namespace {

constexpr std::array<Fn, kHookCount> kPhaseHookTable = {
    // end phase
    Card552Trigger, Card22, Card1421, DelayedTriggers, Card761, Card1322, Card1528, Card1519, Card1514, Card1091,
    // standby phase
    Card1319, Card964, Card1113, Card1437, Card1438, Card1441, Card1446, Card1533, Card1417, Card1419, Card579, Card416,
    Card1536, Card731, Card474, Card552Upkeep, Card1311, Card1170, Card735, Card1302, Card1068, Card1093, Card1405,
    Card1426, Card1161, Card1064, Card1517};

} // namespace

Fn Entry(int index) { return index >= 0 && index < kHookCount ? kPhaseHookTable[index] : nullptr; }

int Run(int index, int side)
{
    const Fn hook = Entry(index);
    return hook ? hook(side & 1) : 1;
}

} // namespace PhaseHook
