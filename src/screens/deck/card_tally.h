#pragma once
#include <cstdint>
#include <vector>

#include "core/owner_holder.h"
#include "screens/deck/deck_card_sprite.h"

// A list holds count copies of card. The first position is the index of the card's first
// sprite in its list, kept by a sort for the animated layout (-1 until computed). Tallies are
// shared: the collection's full and shown vectors hold the same objects.
struct CardTally {
    uint32_t card = 0;
    int32_t count = 0;
    int32_t firstPosition = -1;
};

using CardTallyHolder = COwnerHolder<CardTally>;
using CardTallyVector = std::vector<CardTallyHolder>;
using DeckSpriteVector = std::vector<CDeckCardSpriteHolder>;
