#include "duel/effects/candidates/candidates.h"

namespace EffectCandidates {
ISelectionRules* Rules() { return nullptr; }
} // namespace EffectCandidates
