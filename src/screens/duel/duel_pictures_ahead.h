#pragma once
// The duel's pictures decoded at its start: every picture the duel's effects, the rival's
// portraits and the cards of both sides can show goes into the surface store, so that an
// effect or a card face shown for the first time in the middle of the duel is copied from
// there rather than read and decoded inside a frame.
#include <vector>

#include "ui/base/resource_list.h"

namespace DuelPicturesAhead {

// The layout lists whose pictures the duel's effects and portraits can show.
std::vector<String> EffectLists();
// The card indexes the duel holds now, on both sides, each once.
std::vector<int32_t> DuelCards();
// Decodes the pictures of the lists (the effects' and those of the prepared duel's overlays),
// the field's boards of the terrains the duel can reach and the cards' faces into the store; call inside an open
// SurfaceStore::Scope. Lists and pictures that are not there are passed over without a report, as the duel may never
// ask for them.
void Decode();
// Decodes one card's faces into the shared face lists, keeping them in the store: for a card
// the duel names that neither side may hold (any card of the database can be announced), as
// soon as its command is taken, so that the frame that first shows it copies nothing new.
void DecodeCard(int32_t card);

} // namespace DuelPicturesAhead
