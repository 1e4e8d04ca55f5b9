#pragma once
#include <cstdint>

// What the rival's portrait hears of the duel screen's events. Nothing answers yet; the entry
// points stand so that the effects call them at the moments the portrait will react to.
namespace RivalReaction {

// Every frame of the fusion summon's sequence, with its phase.
inline void OnFusionEffectFrame(int32_t /*side*/, int32_t /*t*/) {}

} // namespace RivalReaction
