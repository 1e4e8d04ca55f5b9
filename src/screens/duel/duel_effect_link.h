#pragma once
#include <cstdint>

// The duel scene's effect animations as the board's pieces start them. The scene installs the
// real effects; with nothing installed no effect is started.
class IDuelEffectStarter {
public:
    virtual ~IDuelEffectStarter() = default;
    // The exclusion animation of a card put on a banished pile at a display location.
    virtual void StartExclusion(int32_t card, uint16_t location) = 0;
};

namespace DuelEffectLink {
void Set(IDuelEffectStarter* starter); // nullptr: none
IDuelEffectStarter* Get();
} // namespace DuelEffectLink
