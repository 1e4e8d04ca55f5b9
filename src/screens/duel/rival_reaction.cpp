#include "screens/duel/rival_reaction.h"

namespace RivalReaction {
void Show(int32_t, uint32_t) {}
void OnSpellTrapShown(int, int) {}
void OnCardShown(int, int) {}
void OnSummon(int, int, int32_t) {}
void OnFaceDownSet(int) {}
void OnCardEvent(int, int, int32_t) {}
void OnCardDestroyed(int, int) {}
void OnLifeLoss(int, int32_t) {}
void OnFixedEvent(int) {}
void OnFusion(int, int) {}
void OnFusionEffectFrame(int32_t, int32_t) {}
void OnFlip(int) {}
void OnPositionChange(int, int32_t) {}
void OnOmbrixWin(int) {}
} // namespace RivalReaction
