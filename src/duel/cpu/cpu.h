#pragma once

// The computer opponent as the game installs it into the rules: its phase step (AiTurnLink),
// its pickers (AiLink) and its picks of the selection list, which wrap the candidate collection already installed, so
// the card effects are installed first.
namespace Cpu {
void Install();
// Puts back the candidate collection it wrapped and removes the phase step and the pickers.
void Uninstall();
} // namespace Cpu
