#pragma once

class ISelectionRules;

namespace EffectCandidates {
// The candidate collection the effects install into the rules' selection (SelectionRules::Set).
ISelectionRules* Rules();
} // namespace EffectCandidates
