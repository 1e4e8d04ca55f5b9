#pragma once
#include <cstdint>

#include "duel/effects/resolve/resolve_terms.h"
#include "duel/effects/targets/target_entry.h"

// Words shared by the handlers of cards 1212-1902: a target still in its place, read as a side
// and a zone, and the zone words of the modifiers.
namespace G3123 {

struct Place {
    int side = 0;
    int zone = 0;
    uint16_t Key() const { return ZoneKey(side, zone); }
};

// Target i when the card chosen is still there (see TargetStillInPlace).
inline bool TargetAt(const ChainLink& link, int i, Place& out)
{
    uint16_t place = 0;
    if (!TargetStillInPlace(link, i, &place))
        return false;
    out = {place & 1, place >> 8};
    return true;
}

// The card's own zone as a zone word.
inline uint16_t OwnKey(const ChainLink& link) { return ZoneKey(link.Side(), link.Pile()); }

// Tokens: the cards the duel creates and the graveyard never keeps.
inline bool IsToken(uint16_t cardIndex)
{
    const int id = CardIdFromIndex(cardIndex);
    return id >= 1920 && id <= 1923;
}

} // namespace G3123
