// Stand-ins for what the pending card moves call in the card effects, which are not built
// yet: two continuous effects of cards that act as a summon ends. They do nothing until the
// card effects replace them; the declarations stay.
#include "duel/rules/links/continuous_effects.h"

void ApplyCard165Marks(int, int) {}
void Card751Arrival(int, int) {}
