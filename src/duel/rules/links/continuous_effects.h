#pragma once

// Continuous effects of cards that a summon applies as it ends (the card effects provide them;
// until then executor_standins.cpp does nothing for them).

// Card 165's marks on a monster just summoned.
void ApplyCard165Marks(int side, int zone);
// Card 751 arriving face up on the field.
void Card751Arrival(int side, int zone);
