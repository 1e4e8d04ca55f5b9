#pragma once

// The card effects as the game installs them into the rules: the effect table, the candidate
// collection of the target selections, and the legality answers the rules ask of the effects.
namespace Effects {
void Install();
// Removes all three, leaving the rules as they were without effects.
void Uninstall();
} // namespace Effects
