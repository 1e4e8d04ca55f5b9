#pragma once
#include <cstdint>
#include <span>

#include "duel/rules/chain/chain_link.h"

// The card effect table and the invokers through which the rules call a card's handlers. The
// rules never test a card for effects themselves: they find its record and call the handler,
// or take the invoker's default when the card has no record or no handler of that kind.
//
// The rules library holds no effects of its own: the card effects install their constant table
// at start-up (and tests install small tables of their own). Until one is installed no card
// has a record.

// The step machine that carries out the effect when the link resolves: the low byte of the
// result is the next step code, 0 when the effect is finished.
using EffectResolveFn = uint16_t (*)(ChainLink& link, ChainLink* below);
// Whether the card in one place (slot << 8 | side) may be targeted.
using EffectTargetFilterFn = int (*)(ChainLink& link, uint16_t place);
// 0 cannot be activated now; 1 can, provided a target exists; above 1 can, whatever the
// targets; below 0 counts as 1.
using EffectConditionFn = int (*)(ChainLink& link, ChainLink* below, int fromHand);
// Preparation and target selection: 0 not finished (called again at the next rules step),
// above 0 accepted, below 0 the activation is abandoned.
using EffectPrepareFn = int (*)(ChainLink& link, ChainLink* below);
using EffectSelectFn = int (*)(ChainLink& link, ChainLink* below);

struct CardEffectRecord {
    uint16_t card;     // CardId
    uint16_t reserved; // always 0
    EffectResolveFn resolve;
    EffectTargetFilterFn targetFilter;
    EffectConditionFn condition;
    EffectPrepareFn prepare;
    EffectSelectFn select;
};

namespace CardEffect {

// Installs the table the invokers search: records sorted by ascending CardId without
// duplicates. An empty span removes it. The table must outlive its use.
void SetTable(std::span<const CardEffectRecord> table);
std::span<const CardEffectRecord> Table();

// Position of the card's record, or -1.
int Find(uint16_t cardIndex);
// The search of Find by CardId over a given table; probes, when given, receives the number of
// records it compared.
int FindId(std::span<const CardEffectRecord> table, uint16_t cardId, int* probes = nullptr);
// The card's record, or nullptr.
const CardEffectRecord* RecordOf(uint16_t cardIndex);

// The filter's result for slot << 8 | side: 1 without a record or filter, 0 without a link.
int TestTarget(ChainLink* link, int side, int slot);
// Places (side 0 then 1, slots 0-10) the filter accepts; 0 without a record or filter.
int CountTargets(ChainLink& link);
int CountTargetsOfPlayer(ChainLink& link, int side);
// 1 when the card may be activated now: no record refuses; a condition of 0 refuses, above 1
// accepts at once; then a card with a target filter needs one accepted place. A stand-in
// installed through CardEffectLink may answer instead (card_effects_link.h).
int CanActivate(const ChainLink& link, const ChainLink* below, int fromHand);
// The handler's result; 1 (accepted) without a record or handler.
int RunPreparation(ChainLink& link, ChainLink* below);
int RunSelection(ChainLink& link, ChainLink* below);
// The resolve handler's result; 0 (finished) without a record or handler.
uint16_t RunResolve(ChainLink& link, ChainLink* below);

} // namespace CardEffect
