// The target filter of each card.
#include "duel/effects/effect_rows.h"

namespace EffectRows {
std::span<const EffectRow<EffectTargetFilterFn>> Filters() { return {}; }
} // namespace EffectRows
