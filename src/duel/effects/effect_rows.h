#pragma once
#include <cstdint>
#include <span>

#include "duel/rules/links/card_effect.h"

// One handler of one family for one card. Each family keeps its rows in a list of its own
// (one file per family), sorted by card; the card effect table merges the lists into its
// records, so that families written apart never edit one list.
template <class Fn>
struct EffectRow {
    uint16_t card; // CardId
    Fn fn;
};

namespace EffectRows {
std::span<const EffectRow<EffectResolveFn>> Resolve();
std::span<const EffectRow<EffectTargetFilterFn>> Filters();
std::span<const EffectRow<EffectConditionFn>> Conditions();
std::span<const EffectRow<EffectPrepareFn>> Preparations();
std::span<const EffectRow<EffectSelectFn>> Selections();
} // namespace EffectRows
