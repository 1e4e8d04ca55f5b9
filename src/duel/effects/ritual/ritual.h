#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "duel/rules/chain/chain_link.h"

// Ritual summons: the ritual table and the tribute rule. A ritual spell brings its ritual
// monster from the hand when the levels of the tributes (hand cards and monsters) reach the
// row's level sum with none of them superfluous.
namespace Ritual {

// RitualTable row: bits 0-12 the ritual monster's CardId, 13-25 the spell's CardId, 26-31 the
// level sum. The table ends with a 0 row.
constexpr uint32_t MakeRow(uint32_t monster, uint32_t spell, uint32_t levelSum)
{
    return (monster & 0x1FFF) | (spell & 0x1FFF) << 13 | (levelSum & 0x3F) << 26;
}
constexpr uint16_t RowMonster(uint32_t row) { return static_cast<uint16_t>(row & 0x1FFF); }
constexpr uint16_t RowSpell(uint32_t row) { return static_cast<uint16_t>(row >> 13 & 0x1FFF); }
constexpr int RowLevelSum(uint32_t row) { return static_cast<int>(row >> 26); }

inline constexpr int kRowCount = 16;
std::span<const uint32_t, kRowCount + 1> Table();

// The most levels the tribute search looks at.
inline constexpr int kMaxTributeLevels = 42;
// The smallest level tributed before any tribute.
inline constexpr int kNoTributeYet = 255;

// Index of the first row whose spell is the card's CardId, or -1.
int RowOfSpell(uint16_t spellIndex);
// 1 when a hand card of the side is the row's monster (that exact CardId) and is not negated
// by card 1162.
int HasMonsterInHand(int side, int row);
// The levels of the side's hand, without the first card of the excluded CardIndex.
int HandLevelSum(int side, uint16_t excluded);
// The levels of the monsters of both sides the side may tribute (the other side's face-up).
int FieldLevelSum(int side);

// Whether the ritual of the link's spell can be performed now. It computes on its own values
// and leaves the ritual handler's work words alone, so a condition asked in the middle of a
// resolving ritual changes nothing.
int CanPerform(const ChainLink& link);
// The same as an activation condition.
int CanPerformCondition(ChainLink& link, ChainLink* below, int fromHand);

// Whether the card at (side, kind 0 monster zone / kind 11 hand, index) may be tributed next,
// with needed the level still needed and smallest the smallest level tributed so far.
int CanTributeWith(const ChainLink& link, int side, int kind, int index, int needed, int smallest);
// The same with the ritual handler's work values (the resolve counter and the preparation
// value byte).
int CanTribute(const ChainLink& link, int side, int kind, int index);

// 1 when some of levels[0..last] complete the ritual: their total T together with what was
// tributed reaches the level still needed, and dropping the smallest tribute would not. The
// search is bounded by the list length times the level needed.
int SubsetFits(std::span<const int> levels, int last, int needed, int smallest);

// The level the tributes still have to reach (the resolve counter while the ritual resolves).
int LevelStillNeeded();
// One frame of the human's tribute picks while the tribute popup is open, for the ritual on
// top of the chain: it acts only once every logged command was presented. 1 when the level
// is reached (the popup closes).
int PickTribute();
// The computer's next tribute for the link's ritual: its hand first, in hand order, then its
// own monster zones, then the opposing monsters the rule accepts. 0 when none is accepted.
int ComputerTributeStep(const ChainLink& link);

} // namespace Ritual

// Whether the side's graveyard card at index meets its summon condition; 0 for an index
// outside the graveyard.
int GraveyardCardSummonConditionMet(int side, int index);
