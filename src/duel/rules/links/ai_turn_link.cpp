#include "duel/rules/links/ai_turn_link.h"

namespace {
AiTurnLink::PhaseStepFn g_phaseStep = nullptr;
} // namespace

namespace AiTurnLink {

void SetPhaseStep(PhaseStepFn step) { g_phaseStep = step; }
PhaseStepFn InstalledPhaseStep() { return g_phaseStep; }
int PhaseStep() { return g_phaseStep ? g_phaseStep() : 0; }

} // namespace AiTurnLink
