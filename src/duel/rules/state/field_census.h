#pragma once
#include <cstdint>

#include "duel/rules/state/duel_state.h"

// Which card ids the zones 0-10 of each side hold. The rules and the computer ask "is card X
// face up on the field" for a few dozen ids many times a frame, and nearly always for a card
// that is not there: the census answers those without scanning the zones, and the query
// scans only when the id is held.
// The census is keyed by the zones' card words themselves and by the id table's load, and
// checked against them at every question outside a pin, so it cannot go stale: whatever wrote
// a zone (an update, a restored snapshot, a copy of the whole duel or another duel made
// current), the next question rebuilds it.
namespace FieldCensus {

namespace Detail {
inline constexpr int kZones = kPileField + 1;
// Ids past the bit set are never recorded and always answered "may hold".
inline constexpr int kIds = 4096;
inline constexpr int kWordBits = 64;

struct Census {
    uint64_t idGeneration = 0; // the id table's generation it was built with; 0 never built
    uint64_t rebuilds = 0;     // builds so far, which end what a pin vouched for
    CardEntry key[2][kZones]{};
    uint16_t ids[2][kZones]{};
    uint64_t held[2][kIds / kWordBits]{};

    bool Holds(int side, int id) const
    {
        if (id < 0 || id >= kIds)
            return true;
        return (held[side & 1][id / kWordBits] >> (id % kWordBits) & 1) != 0;
    }
};

// The duel a pin vouches for, and the build of the census it was checked against.
struct PinnedDuel {
    const DuelState* duel = nullptr;
    uint64_t rebuilds = 0;
};

// One census, as there is one current duel: the rules run on one thread, and a second engine
// taking turns only makes the next question rebuild.
extern Census g_census;
extern PinnedDuel g_pinned;

// The census checked against the duel, rebuilt when it differs.
const Census& Checked(const DuelState& duel);

// Inline, as most questions come from inside a pin, where the answer is two reads away.
inline const Census& Of(const DuelState& duel)
{
    if (&duel == g_pinned.duel && g_census.rebuilds == g_pinned.rebuilds)
        return g_census;
    return Checked(duel);
}
} // namespace Detail

// Whether a zone 0-10 of the side holds a card whose CardId is id (an empty zone holds the id
// of CardIndex 0). False means that no zone of the side can match the id.
inline bool MayHold(const DuelState& duel, int side, int id) { return Detail::Of(duel).Holds(side, id); }
// The same for either side.
inline bool MayHoldEither(const DuelState& duel, int id)
{
    const Detail::Census& c = Detail::Of(duel);
    return c.Holds(0, id) || c.Holds(1, id);
}

// For a query that asks many questions of one duel and writes no zone's card (the statistics
// of a monster, whether it may attack): the census is checked when the pin is made and
// trusted for that duel until the pin ends. Builds with assertions check at the end that no
// card word changed meanwhile. A question about another duel inside the pin is checked as
// usual and ends the trust.
class Pin {
public:
    explicit Pin(const DuelState& duel);
    ~Pin();
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;

private:
    Detail::PinnedDuel previous_;
    const DuelState* duel_;              // what the check at the end reads
    CardEntry cards_[2][Detail::kZones]; // filled only in builds with assertions
};

} // namespace FieldCensus
