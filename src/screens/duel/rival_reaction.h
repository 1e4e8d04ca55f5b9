#pragma once
#include <cstdint>

// The rival's comments on what the duel shows: the presentation calls one entry point per event
// at the moment it shows it, with the side and the printed CardId. The portraits and voice lines
// are not shown yet: every entry point answers nothing.
namespace RivalReaction {
void OnSpellTrapShown(int side, int cardId);
void OnCardShown(int side, int cardId);
void OnFaceDownSet(int side);
void OnCardDestroyed(int side, int cardId);
// Every frame of the fusion summon's sequence, with its phase.
void OnFusionEffectFrame(int32_t side, int32_t t);
} // namespace RivalReaction
