#include "duel/rules/state/field_census.h"

#include <cassert>
#include <cstdint>

#include "duel/rules/state/card_db.h"

namespace {

constexpr int kCensusZones = kPileField + 1;
// Ids past the bit set are never recorded and always answered "may hold".
constexpr int kCensusIds = 4096;
constexpr int kWordBits = 64;

struct Census {
    uint64_t idGeneration = 0; // the id table's generation it was built with; 0 never built
    uint64_t rebuilds = 0;     // builds so far, which end what a pin vouched for
    CardEntry key[2][kCensusZones]{};
    uint16_t ids[2][kCensusZones]{};
    uint64_t held[2][kCensusIds / kWordBits]{};

    bool Holds(int side, int id) const
    {
        if (id < 0 || id >= kCensusIds)
            return true;
        return (held[side & 1][id / kWordBits] >> (id % kWordBits) & 1) != 0;
    }
    void Mark(int side, int id, bool on)
    {
        if (id >= kCensusIds)
            return;
        uint64_t& word = held[side][id / kWordBits];
        const uint64_t bit = uint64_t{1} << (id % kWordBits);
        word = on ? word | bit : word & ~bit;
    }
};

// One census, as there is one current duel: the rules run on one thread, and a second engine
// taking turns only makes the next question rebuild.
Census g_census;

// The duel a pin vouches for, and the build of the census it was checked against.
struct PinnedDuel {
    const DuelState* duel = nullptr;
    uint64_t rebuilds = 0;
};
PinnedDuel g_pinned;

// Every card word and the id table's generation the census was built from, compared at once
// without a branch: this runs at every question, so it is kept to a load, an exclusive or and
// an or a zone.
bool IsCurrent(const Census& c, const DuelState& duel, uint64_t generation)
{
    uint64_t diff = c.idGeneration ^ generation;
#pragma GCC unroll 2
    for (int side = 0; side < 2; ++side)
#pragma GCC unroll 11
        for (int zone = 0; zone < kCensusZones; ++zone)
            diff |= c.key[side][zone] ^ duel.players[side].slots[zone].card;
    return diff == 0;
}

// The old ids are cleared one by one rather than the whole set: 22 bits instead of 1 KiB.
// Out of line, so that the check above stays small where it is inlined.
[[gnu::noinline]] void Rebuild(Census& c, const DuelState& duel, uint64_t generation)
{
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone < kCensusZones; ++zone)
            c.Mark(side, c.ids[side][zone], false);
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone < kCensusZones; ++zone) {
            const CardEntry card = duel.Slot(side, zone).card;
            c.key[side][zone] = card;
            c.ids[side][zone] = CardIdFromIndex(CardIndexOf(card));
            c.Mark(side, c.ids[side][zone], true);
        }
    c.idGeneration = generation;
    ++c.rebuilds;
}

const Census& CensusOf(const DuelState& duel)
{
    if (&duel == g_pinned.duel && g_census.rebuilds == g_pinned.rebuilds)
        return g_census;
    // Reading an id loads the table on first use, which moves the generation: read one first.
    CardIdFromIndex(0);
    const uint64_t generation = CardDb::Detail::g_idGeneration;
    Census& c = g_census;
    if (!IsCurrent(c, duel, generation))
        Rebuild(c, duel, generation);
    return c;
}

} // namespace

namespace FieldCensus {

bool MayHold(const DuelState& duel, int side, int id) { return CensusOf(duel).Holds(side, id); }

bool MayHoldEither(const DuelState& duel, int id)
{
    const Census& c = CensusOf(duel);
    return c.Holds(0, id) || c.Holds(1, id);
}

Pin::Pin(const DuelState& duel)
    : previousDuel_(g_pinned.duel), previousRebuilds_(g_pinned.rebuilds), duel_(&duel), cards_{}
{
    CensusOf(duel);
    g_pinned = {&duel, g_census.rebuilds};
#ifndef NDEBUG
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone < kCensusZones; ++zone)
            cards_[side][zone] = duel.Slot(side, zone).card;
#endif
}

Pin::~Pin()
{
#ifndef NDEBUG
    bool unchanged = true;
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone < kCensusZones; ++zone)
            unchanged = unchanged && cards_[side][zone] == duel_->Slot(side, zone).card;
    assert(unchanged && "a zone's card was written while the census was pinned");
#endif
    g_pinned = {previousDuel_, previousRebuilds_};
}

} // namespace FieldCensus
