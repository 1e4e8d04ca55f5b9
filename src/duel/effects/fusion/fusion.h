#pragma once
#include <cstdint>
#include <span>

// Fusion summons: the material table of the fusion monsters and the queries on it. A fusion
// monster whose CardId is 2000 or above uses the row of its base card, and a material id also
// matches its + 2000 variant.

// Where a material lies for the summoning side: a monster zone, a hand card, or none.
using FusionPlace = uint16_t;
inline constexpr FusionPlace kFusionZonePlace = 0x4000; // | zone 0-4
inline constexpr FusionPlace kFusionHandPlace = 0x8000; // | hand index
inline constexpr FusionPlace kNoFusionPlace = 0xFFFF;

constexpr bool IsFusionZonePlace(FusionPlace p) { return (p & 0xC000) == kFusionZonePlace; }
constexpr bool IsFusionHandPlace(FusionPlace p) { return (p & 0xC000) == kFusionHandPlace; }

// FusionMaterialTable: {fusion, materials...} by CardId; material id 0 names no card.
struct FusionRow2 {
    uint16_t fusion;
    uint16_t material[2];
};
struct FusionRow3 {
    uint16_t fusion;
    uint16_t material[3];
};

namespace FusionMaterialTable {
std::span<const FusionRow2> TwoMaterialRows(); // searched first, in this order
std::span<const FusionRow3> ThreeMaterialRows();
} // namespace FusionMaterialTable

namespace Fusion {

// The CardIndex of material n (0-2) of the fusion card's row; 0 without a row or material n.
uint16_t MaterialOf(uint16_t fusionIndex, int n);
// 2 or 3 for a card with a row of that many materials, else 0.
int MaterialCount(uint16_t fusionIndex);
// The first usable place of a material for the side that is neither excluded place: named
// cards on the field, then in the hand, then a wildcard on the field, then in the hand.
FusionPlace FindMaterial(int side, int materialId, FusionPlace excluded1, FusionPlace excluded2);
// The CardIndex at a place of the side, 0 for a place of neither kind.
uint16_t MaterialCardAt(int side, FusionPlace place);
// 1 when the side can fusion summon the card now, with the materials' places in out (out[0]
// the last material found); else 0.
int CanSummon(int side, uint16_t fusionIndex, FusionPlace out[3]);

// The fusion in progress (the duel's FusionWork): 1 when a card of the same name is among the
// materials still expected.
int IsPendingMaterial(uint16_t cardIndex);
// Marks the expected material of the card's name as taken, or for a wildcard without one the
// first wildcard expected.
void TakeMaterial(uint16_t cardIndex);

} // namespace Fusion
