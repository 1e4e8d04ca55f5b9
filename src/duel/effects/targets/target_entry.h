#pragma once
#include <cstdint>

#include "duel/rules/chain/chain_link.h"

// A link's target list: up to five 16-bit entries in words 3-7, their count in word 2 bits
// 13-15. A marked place is stored as a TargetEntry: bits 0-3 the side, bits 4-7 the slot
// (0-4 monster zones, 5-9 spell/trap zones, 10 the field zone), bits 8-15 the CardUid of the
// card that stood there, so that the resolve handler can tell whether it is still the same
// card. Handlers store other words in the same list too (a pile card's CardEntry as two
// entries, low half first, a player, a number).

// Appends a word to the list and counts it: 1, or 0 when there is no link or the list holds
// five entries already (the count stays 5).
int StoreTarget(ChainLink* link, uint16_t value);
// Appends the TargetEntry of (side, slot 0-10) with the CardUid of the card now there.
int StoreZoneTarget(ChainLink* link, int side, int slot);

namespace Selection {
// Blinks the chosen card on the duel screen (command 8 for the link's side) and stores its
// place as a target.
int MarkTarget(ChainLink* link, int side, int slot);
} // namespace Selection

// Entry i as the place form of the target filters, slot << 8 | side (any word decodes; the
// count is not checked). An index outside the list gives ChainLink::kNoPlace.
uint16_t DecodeTargetEntry(const ChainLink& link, int i);
// 1 when one of the counted entries decodes to (side, slot).
int HasTarget(const ChainLink& link, int side, int slot);
// 1 when entry i is counted, names a zone (slot 0-10) of side & 1 that is occupied, and the
// card there has the entry's CardUid. A card that left, even if another took its place, is
// no longer in place. out, when given, receives the decoded place either way.
int TargetStillInPlace(const ChainLink& link, int i, uint16_t* out = nullptr);
