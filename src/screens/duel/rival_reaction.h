#pragma once
#include <cstdint>

// The rival's comments on what the duel shows: the presentation calls one entry point per event
// at the moment it shows it, with the side and the printed CardId. The portraits and voice lines
// are not shown yet: every entry point answers nothing.
namespace RivalReaction {
// A reaction script (0: the voice alone) with a voice; nothing when the voice is 0.
void Show(int32_t reaction, uint32_t voice);

void OnSpellTrapShown(int side, int cardId);
void OnCardShown(int side, int cardId);
// kind: the summon procedure the rules record with the summon (0-2 tributes, 3-5 the others).
void OnSummon(int side, int cardId, int32_t kind);
void OnFaceDownSet(int side);
void OnCardEvent(int side, int cardId, int32_t value);
void OnCardDestroyed(int side, int cardId);
// amount: signed, negative for a loss.
void OnLifeLoss(int side, int32_t amount);
void OnFixedEvent(int side);
void OnFusion(int side, int cardId);
// Every frame of the fusion summon's sequence, with its phase.
void OnFusionEffectFrame(int32_t side, int32_t t);
void OnFlip(int side);
void OnPositionChange(int side, int32_t flag);
void OnOmbrixWin(int side);
} // namespace RivalReaction
