#include "screens/duel/rival_reaction.h"

namespace RivalReaction {
void OnSpellTrapShown(int, int) {}
void OnCardShown(int, int) {}
void OnFaceDownSet(int) {}
void OnCardDestroyed(int, int) {}
} // namespace RivalReaction
