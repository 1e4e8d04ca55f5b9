#pragma once

// The card effects as the game installs them into the rules: the effect table, the candidate
// collection of the target selections, the legality answers the rules ask of the effects, and
// the continuous effects with the phase hooks.
namespace Effects {
void Install();
// Removes them all, leaving the rules as they were without effects.
void Uninstall();
} // namespace Effects
