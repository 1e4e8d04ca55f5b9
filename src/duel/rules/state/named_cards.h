#pragma once
#include <cstdint>
#include <span>
#include <vector>

// The card ids the rules' own tables name, read by whoever must know that each names a card (the
// data generator makes every one of them).
namespace NamedCards {

struct NamePair {
    uint16_t a;
    uint16_t b;
};
// The ids the rules read as one card name, beyond a variant (2000 and up) and its base card.
std::span<const NamePair> SameNamePairs();
// The monsters that can stand in for any one material of a fusion.
std::span<const uint16_t> FusionStandIns();
// The fusion and ritual monsters the rules count as effect monsters beside the effect frame's.
std::span<const uint16_t> EffectMonstersBeyondTheFrame();
// The monsters the equip rules name: the only monsters an equip card may be equipped to.
std::vector<uint16_t> EquipTargetMonsters();
// The monsters an equip card strengthens by name.
std::vector<uint16_t> EquipBonusMonsters();

} // namespace NamedCards
