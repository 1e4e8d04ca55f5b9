// The activation preparation of each card. Rows sorted by CardId, one per card.
#include "duel/effects/effect_rows.h"

namespace EffectRows {
std::span<const EffectRow<EffectPrepareFn>> Preparations() { return {}; }
} // namespace EffectRows
