#include "duel/rules/state/field_census.h"

#include <cassert>
#include <cstdint>

#include "duel/rules/state/card_db.h"

namespace FieldCensus::Detail {

Census g_census;
PinnedDuel g_pinned;

namespace {

void Mark(Census& c, int side, int id, bool on)
{
    if (id >= kIds)
        return;
    uint64_t& word = c.held[side][id / kWordBits];
    const uint64_t bit = uint64_t{1} << (id % kWordBits);
    word = on ? word | bit : word & ~bit;
}

// Every card word and the id table's generation the census was built from, compared at once
// without a branch: this runs at every question outside a pin, so it is kept to a load, an
// exclusive or and an or a zone.
bool IsCurrent(const Census& c, const DuelState& duel, uint64_t generation)
{
    uint64_t diff = c.idGeneration ^ generation;
#pragma GCC unroll 2
    for (int side = 0; side < 2; ++side)
#pragma GCC unroll 11
        for (int zone = 0; zone < kZones; ++zone)
            diff |= c.key[side][zone] ^ duel.players[side].slots[zone].card;
    return diff == 0;
}

// The old ids are cleared one by one rather than the whole set: 22 bits instead of 1 KiB.
// Out of line, so that the check above stays small.
[[gnu::noinline]] void Rebuild(Census& c, const DuelState& duel, uint64_t generation)
{
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone < kZones; ++zone)
            Mark(c, side, c.ids[side][zone], false);
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone < kZones; ++zone) {
            const CardEntry card = duel.Slot(side, zone).card;
            c.key[side][zone] = card;
            c.ids[side][zone] = CardIdFromIndex(CardIndexOf(card));
            Mark(c, side, c.ids[side][zone], true);
        }
    c.idGeneration = generation;
    ++c.rebuilds;
}

} // namespace

const Census& Checked(const DuelState& duel)
{
    // Reading an id loads the table on first use, which moves the generation: read one first.
    CardIdFromIndex(0);
    const uint64_t generation = CardDb::Detail::g_idGeneration;
    if (!IsCurrent(g_census, duel, generation))
        Rebuild(g_census, duel, generation);
    return g_census;
}

} // namespace FieldCensus::Detail

namespace FieldCensus {

Pin::Pin(const DuelState& duel) : previous_(Detail::g_pinned), duel_(&duel)
{
    Detail::Of(duel);
    Detail::g_pinned = {&duel, Detail::g_census.rebuilds};
#ifndef NDEBUG
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone < Detail::kZones; ++zone)
            cards_[side][zone] = duel.Slot(side, zone).card;
#endif
}

Pin::~Pin()
{
#ifndef NDEBUG
    bool unchanged = true;
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone < Detail::kZones; ++zone)
            unchanged = unchanged && cards_[side][zone] == duel_->Slot(side, zone).card;
    assert(unchanged && "a zone's card was written while the census was pinned");
#endif
    Detail::g_pinned = previous_;
}

} // namespace FieldCensus
