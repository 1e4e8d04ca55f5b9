// The scenarios of this program keep the ritual tribute box shown as the duel screen does: each
// rules step runs the box's own step (the player's picks on the field) until the levels are met.
#include "duel/effects/ritual/ritual.h"
#include "support/effect_scenario.h"

namespace {
[[maybe_unused]] const bool kRitualBoxStepSet = (TestSupport::SetStatusBoxStep(9, Ritual::PickTribute), true);
} // namespace
