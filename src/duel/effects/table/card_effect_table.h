#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "duel/effects/effect_rows.h"

// The card effect table: one record for every card that does more than attack and defend,
// sorted by CardId, its handler slots filled from the family row lists.

namespace CardEffectTable {

inline constexpr int kRecordCount = 443;

// The cards that have a record, as runs of consecutive CardIds, ascending.
struct IdRun {
    uint16_t first;
    uint16_t last;
};
inline constexpr IdRun kIdRuns[] = {
    {15, 15},     {39, 39},     {47, 47},     {55, 57},     {66, 66},     {71, 71},     {81, 83},     {88, 88},
    {94, 94},     {101, 101},   {113, 113},   {119, 119},   {161, 161},   {170, 170},   {198, 198},   {219, 219},
    {223, 223},   {255, 255},   {261, 261},   {265, 265},   {300, 349},   {370, 372},   {390, 390},   {401, 401},
    {416, 416},   {419, 419},   {424, 424},   {427, 428},   {461, 462},   {468, 468},   {478, 478},   {489, 489},
    {496, 496},   {499, 500},   {505, 505},   {511, 511},   {522, 522},   {533, 533},   {539, 540},   {552, 552},
    {561, 561},   {573, 573},   {579, 579},   {582, 582},   {585, 585},   {590, 590},   {601, 601},   {610, 610},
    {615, 615},   {640, 640},   {650, 653},   {655, 657},   {659, 663},   {667, 667},   {669, 673},   {675, 676},
    {678, 678},   {680, 681},   {684, 686},   {688, 689},   {691, 691},   {693, 693},   {695, 696},   {698, 699},
    {720, 720},   {729, 731},   {735, 735},   {742, 742},   {751, 751},   {762, 762},   {845, 845},   {939, 939},
    {945, 945},   {950, 950},   {954, 954},   {958, 958},   {960, 960},   {962, 962},   {964, 964},   {966, 970},
    {990, 990},   {1001, 1019}, {1021, 1034}, {1036, 1040}, {1042, 1049}, {1054, 1056}, {1058, 1082}, {1090, 1099},
    {1106, 1106}, {1108, 1110}, {1112, 1112}, {1114, 1117}, {1119, 1120}, {1122, 1123}, {1125, 1131}, {1134, 1142},
    {1145, 1147}, {1149, 1152}, {1154, 1154}, {1157, 1163}, {1170, 1170}, {1177, 1183}, {1203, 1205}, {1211, 1214},
    {1220, 1221}, {1230, 1230}, {1232, 1232}, {1240, 1248}, {1251, 1251}, {1253, 1258}, {1301, 1307}, {1311, 1330},
    {1332, 1332}, {1334, 1334}, {1336, 1338}, {1340, 1341}, {1344, 1344}, {1352, 1352}, {1405, 1405}, {1414, 1433},
    {1435, 1439}, {1441, 1442}, {1444, 1444}, {1446, 1451}, {1510, 1517}, {1519, 1522}, {1524, 1552}, {1901, 1902},
};

// The runs spelled out: the CardId of every record, in table order.
inline constexpr std::array<uint16_t, kRecordCount> kCardIds = [] {
    std::array<uint16_t, kRecordCount> ids{};
    size_t n = 0;
    for (const IdRun& run : kIdRuns)
        for (uint32_t id = run.first; id <= run.last; ++id)
            ids[n++] = static_cast<uint16_t>(id);
    return ids;
}();

// The five family lists a table is merged from.
struct Families {
    std::span<const EffectRow<EffectResolveFn>> resolve;
    std::span<const EffectRow<EffectTargetFilterFn>> filters;
    std::span<const EffectRow<EffectConditionFn>> conditions;
    std::span<const EffectRow<EffectPrepareFn>> preparations;
    std::span<const EffectRow<EffectSelectFn>> selections;
};

// A merge's faults: rows for a card without a record, and rows out of order or repeated
// within their family (each CardId once). A complete table has neither.
struct MergeFaults {
    std::vector<uint16_t> unknownCards;
    std::vector<uint16_t> unsortedCards;
    bool operator==(const MergeFaults&) const = default;
};

// One record per CardId with the slots the families fill; out holds kRecordCount records.
MergeFaults Merge(const Families& families, std::span<CardEffectRecord, kRecordCount> out);

// The table merged from the families' lists (EffectRows), built on first use. The row lists
// live in one file per family, so the merge cannot run at compile time.
std::span<const CardEffectRecord> Records();
// The faults of that merge (empty for the game's lists).
const MergeFaults& Faults();

} // namespace CardEffectTable
