#include "screens/duel/rival_reaction.h"

namespace RivalReaction {
void OnSpellTrapShown(int, int) {}
void OnCardShown(int, int) {}
void OnFaceDownSet(int) {}
void OnCardDestroyed(int, int) {}
void OnFusionEffectFrame(int32_t, int32_t) {}
} // namespace RivalReaction
