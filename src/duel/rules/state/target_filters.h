#pragma once
#include <cstdint>

struct ChainLink;

// The target filters the rules themselves call when they test whether an attached card may
// stay where it is (DuelState::TestEquipTarget). A filter takes the asking card's record and
// a place (slot << 8 | side, slot 0-10) and is nonzero when the card there may be the target.
// Filters only read the duel.

// The equip cards' shared rule: an occupied face-up monster zone that the card's own row
// accepts.
int TargetFilterEquip(const ChainLink& link, uint16_t place);

namespace TargetFilter {

// A face-up card 730 or 1334 of the asking side that copies no card yet (no kind-5 entry).
int Kind5Holder(const ChainLink& link, uint16_t place);

} // namespace TargetFilter
