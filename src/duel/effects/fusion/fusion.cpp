#include "duel/effects/fusion/fusion.h"

#include <iterator>

#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"

namespace {

constexpr FusionRow2 kTwoMaterialRows[] = {
    {14, {141, 292}},     {29, {23, 99}},       {36, {37, 38}},      {42, {159, 160}},    {68, {3, 15}},
    {85, {4, 200}},       {91, {25, 90}},       {114, {1, 103}},     {132, {146, 209}},   {167, {156, 199}},
    {188, {207, 281}},    {214, {23, 243}},     {216, {21, 81}},     {222, {386, 646}},   {229, {188, 250}},
    {271, {12, 100}},     {293, {171, 295}},    {369, {411, 511}},   {384, {94, 119}},    {388, {235, 279}},
    {408, {556, 560}},    {426, {6, 602}},      {436, {438, 542}},   {457, {395, 536}},   {464, {537, 635}},
    {466, {124, 465}},    {470, {148, 559}},    {472, {150, 290}},   {481, {569, 643}},   {486, {64, 566}},
    {494, {573, 611}},    {507, {31, 416}},     {508, {31, 80}},     {520, {145, 580}},   {530, {73, 432}},
    {532, {51, 479}},     {544, {9, 35}},       {563, {35, 96}},     {571, {634, 648}},   {593, {5, 619}},
    {612, {424, 424}},    {616, {429, 549}},    {617, {233, 298}},   {638, {274, 444}},   {706, {161, 174}},
    {712, {81, 711}},     {812, {3, 760}},      {1241, {746, 1240}}, {1334, {730, 1333}}, {1404, {1403, 1402}},
    {1445, {1444, 1446}}, {1526, {1523, 1525}},
};
static_assert(std::size(kTwoMaterialRows) == 52);

// 379's row names no materials, so it can never be summoned.
constexpr FusionRow3 kThreeMaterialRows[] = {
    {379, {0, 0, 0}},
    {441, {392, 602, 625}},
    {564, {473, 625, 645}},
};

constexpr int kVariantOffset = 2000;

int BaseId(uint16_t index)
{
    int id = CardIdFromIndex(index);
    return id >= kVariantOffset ? id - kVariantOffset : id;
}

// The materials of a fusion card's row and their number (0 without a row).
int RowOf(uint16_t fusionIndex, const uint16_t*& materials)
{
    const int id = BaseId(fusionIndex);
    for (const FusionRow2& r : kTwoMaterialRows)
        if (r.fusion == id) {
            materials = r.material;
            return 2;
        }
    for (const FusionRow3& r : kThreeMaterialRows)
        if (r.fusion == id) {
            materials = r.material;
            return 3;
        }
    materials = nullptr;
    return 0;
}

bool MatchesMaterial(uint16_t index, int materialId)
{
    const int id = CardIdFromIndex(index);
    return materialId != 0 && (id == materialId || id == materialId + kVariantOffset);
}

// A monster zone whose card may serve as a material: occupied, not protected from spells and
// not negated by card 1162.
bool UsableZone(DuelState& d, int side, int zone)
{
    const CardEntry e = d.Slot(side, zone).card;
    return CardIndexOf(e) != 0 && !d.IsSpellImmuneZone(side, zone) &&
           !d.IsNegatedByCard1162(CardIndexOf(e), CardUidOf(e));
}

bool UsableHandCard(DuelState& d, CardEntry e)
{
    return CardIndexOf(e) != 0 && !d.IsNegatedByCard1162(CardIndexOf(e), CardUidOf(e));
}

bool IsWildcardAt(int side, FusionPlace place) { return IsSpecialFusionCard(Fusion::MaterialCardAt(side, place)) != 0; }

} // namespace

namespace FusionMaterialTable {
std::span<const FusionRow2> TwoMaterialRows() { return kTwoMaterialRows; }
std::span<const FusionRow3> ThreeMaterialRows() { return kThreeMaterialRows; }
} // namespace FusionMaterialTable

namespace Fusion {

uint16_t MaterialOf(uint16_t fusionIndex, int n)
{
    const uint16_t* materials = nullptr;
    const int count = RowOf(fusionIndex, materials);
    if (n < 0 || n >= count || materials[n] == 0)
        return 0;
    return CardIndexFromId(materials[n]);
}

int MaterialCount(uint16_t fusionIndex)
{
    const uint16_t* materials = nullptr;
    return RowOf(fusionIndex, materials);
}

FusionPlace FindMaterial(int side, int materialId, FusionPlace excluded1, FusionPlace excluded2)
{
    DuelState& d = Duel();
    const DuelPlayerState& p = d.Player(side);
    const int handCount = p.handCount < kHandCapacity ? p.handCount : kHandCapacity;
    auto free = [&](FusionPlace place) { return place != excluded1 && place != excluded2; };
    auto fits = [&](uint16_t index, bool wildcard) {
        return wildcard ? IsSpecialFusionCard(index) != 0 : MatchesMaterial(index, materialId);
    };
    for (bool wildcard : {false, true}) {
        for (int zone = 0; zone <= 4; ++zone) {
            const FusionPlace place = static_cast<FusionPlace>(kFusionZonePlace | zone);
            if (UsableZone(d, side, zone) && fits(CardIndexOf(d.Slot(side, zone).card), wildcard) && free(place))
                return place;
        }
        for (int i = 0; i < handCount; ++i) {
            const FusionPlace place = static_cast<FusionPlace>(kFusionHandPlace | i);
            if (UsableHandCard(d, p.hand[i]) && fits(CardIndexOf(p.hand[i]), wildcard) && free(place))
                return place;
        }
    }
    return kNoFusionPlace;
}

uint16_t MaterialCardAt(int side, FusionPlace place)
{
    const DuelPlayerState& p = Duel().Player(side);
    const int at = place & 0x3FFF;
    if (IsFusionZonePlace(place))
        return at <= 4 ? CardIndexOf(p.slots[at].card) : 0;
    if (IsFusionHandPlace(place))
        return at < kHandCapacity ? CardIndexOf(p.hand[at]) : 0;
    return 0;
}

int CanSummon(int side, uint16_t fusionIndex, FusionPlace out[3])
{
    DuelState& d = Duel();
    if (!IsMonsterCard(fusionIndex) || CardFrameKind(fusionIndex) != 2 || d.IsNegatedByCard1162(fusionIndex, -1))
        return 0;
    const uint16_t* m = nullptr;
    const int n = RowOf(fusionIndex, m);
    if (n == 2) {
        out[1] = FindMaterial(side, m[0], kNoFusionPlace, kNoFusionPlace);
        out[0] = FindMaterial(side, m[1], out[1], kNoFusionPlace);
        if (out[0] == kNoFusionPlace || out[1] == kNoFusionPlace)
            return 0;
        if (IsWildcardAt(side, out[0]) && IsWildcardAt(side, out[1]))
            return 0;
    } else if (n == 3) {
        out[2] = FindMaterial(side, m[0], kNoFusionPlace, kNoFusionPlace);
        out[1] = FindMaterial(side, m[1], out[2], kNoFusionPlace);
        out[0] = FindMaterial(side, m[2], out[2], out[1]);
        if (out[0] == kNoFusionPlace || out[1] == kNoFusionPlace || out[2] == kNoFusionPlace)
            return 0;
        const bool w0 = IsWildcardAt(side, out[0]), w1 = IsWildcardAt(side, out[1]), w2 = IsWildcardAt(side, out[2]);
        if ((w0 && w1) || (w0 && w2) || (w1 && w2))
            return 0;
    } else {
        return 0;
    }
    // Room for the monster: a free zone, or a zone a material's departure frees.
    if (d.FirstFreeMonsterZone(side) >= 0)
        return 1;
    for (int i = 0; i < n; ++i)
        if (IsFusionZonePlace(out[i]) && d.IsZoneUnblocked(side, out[i] & 0x3FFF))
            return 1;
    return 0;
}

} // namespace Fusion
