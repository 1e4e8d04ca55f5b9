#pragma once
#include <cstdint>

#include "duel/effects/resolve/resolve_terms.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/state/card_db.h"

// The places the handlers of cards 468 to 1001 name: a zone as side and zone, and its key
// (ZoneKey), the form of modifiers and the target filters.
namespace G3114 {

inline constexpr int kMaxTargets = 5;
inline constexpr int kTrapType = 21;

inline uint16_t OwnPlace(const ChainLink& link) { return ZoneKey(link.Side(), link.Pile()); }
inline bool IsTrapCard(uint16_t cardIndex) { return CardTypeOf(cardIndex) == kTrapType; }

struct Place {
    int side = 0;
    int zone = 0;
    uint16_t key = 0;
    uint16_t Card() const { return CardIndexOf(Duel().Slot(side, zone).card); }
};

// Target i still holds the card it was chosen for (and so is occupied).
inline bool TargetInPlace(const ChainLink& link, int i, Place& out)
{
    uint16_t key = 0;
    if (!TargetStillInPlace(link, i, &key))
        return false;
    out = {key & 1, key >> 8, key};
    return true;
}

} // namespace G3114
