#pragma once
#include "duel/rules/state/duel_state.h"

// The state changes of the commands the duel screen presents, as plain functions of the rules.
// The animated duel screen calls Apply at the step whose picture shows the change; the
// headless presentation calls it at once. Commands whose presentation changes nothing in the
// duel (pictures, sounds, portraits, markers) have nothing to apply.
namespace PresentedChange {

inline constexpr int kApplied = 0;
inline constexpr int kNothing = 1; // no change: nothing to change, or the card is not there
inline constexpr int kRefused = 2; // the words name a place that does not exist (counted)

// Applies the change of command e (argument as the dispatcher passes it) to the duel.
int Apply(DuelState& d, const DuelLogEntry& e, int argument);

// The life-point counter's arithmetic: applies the amount in steps of 100, then 10, then 1,
// each through DuelState::AddLifePoints, as the counter does frame by frame.
void CountLifePoints(DuelState& d, int side, int amount);

} // namespace PresentedChange
