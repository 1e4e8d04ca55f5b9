#pragma once

// Continuous effects of cards that the rules apply as a summon ends or as suppression lifts
// (the card effects provide them; until then card_effects_standins.cpp does nothing for them).

// Card 165's marks on a monster just summoned.
void ApplyCard165Marks(int side, int zone);
// Card 751 arriving face up on the field.
void Card751Arrival(int side, int zone);
// Releases what a card that is no longer silenced set up while it was (card 1162's naming).
void ApplyCard1162Naming(int side, int zone);
