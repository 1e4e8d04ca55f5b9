#pragma once

// The computer opponent's phase step, which the engine tick calls instead of the human phase
// driver while the turn player is computer-controlled. The computer opponent is built above
// the rules and installs its step here; with none installed a computer turn has nothing to do.
namespace AiTurnLink {

using PhaseStepFn = int (*)();

void SetPhaseStep(PhaseStepFn step); // nullptr: none installed
PhaseStepFn InstalledPhaseStep();
// The installed step's result; 0 with none installed.
int PhaseStep();

} // namespace AiTurnLink
