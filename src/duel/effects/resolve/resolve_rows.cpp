// The resolve step machine of each card. Rows sorted by CardId, one per card.
#include "duel/effects/effect_rows.h"

namespace EffectRows {
std::span<const EffectRow<EffectResolveFn>> Resolve() { return {}; }
} // namespace EffectRows
