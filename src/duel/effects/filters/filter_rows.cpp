// The target filter of each card, sorted by card. Card 319 takes its own filter (opposing
// monsters in defence position), not the equip cards' shared one.
#include "duel/effects/effect_rows.h"
#include "duel/effects/filters/target_filters.h"

namespace {

// The filters take the link as read-only; the table's slot takes it as the chain holds it.
template <TargetFilter::Fn F>
int Row(ChainLink& link, uint16_t place)
{
    return F(link, place);
}

constexpr EffectRow<EffectTargetFilterFn> kFilters[] = {
    {55, Row<TargetFilter::ByCounter>},     {56, Row<TargetFilter::ByCounter>},
    {66, Row<TargetFilter::ByCounter>},     {71, Row<TargetFilter::EquipActive>},
    {83, Row<TargetFilter::Card83>},        {94, Row<TargetFilter::Card94>},
    {119, Row<TargetFilter::Card94>},       {223, Row<TargetFilter::Card83>},
    {300, Row<TargetFilter::EquipActive>},  {301, Row<TargetFilter::EquipActive>},
    {302, Row<TargetFilter::EquipActive>},  {303, Row<TargetFilter::EquipActive>},
    {304, Row<TargetFilter::EquipActive>},  {305, Row<TargetFilter::EquipActive>},
    {306, Row<TargetFilter::EquipActive>},  {307, Row<TargetFilter::EquipActive>},
    {308, Row<TargetFilter::EquipActive>},  {309, Row<TargetFilter::EquipActive>},
    {310, Row<TargetFilter::EquipActive>},  {311, Row<TargetFilter::EquipActive>},
    {312, Row<TargetFilter::EquipActive>},  {313, Row<TargetFilter::EquipActive>},
    {314, Row<TargetFilter::EquipActive>},  {315, Row<TargetFilter::EquipActive>},
    {316, Row<TargetFilter::EquipActive>},  {318, Row<TargetFilter::EquipActive>},
    {319, Row<TargetFilter::Card319>},      {320, Row<TargetFilter::EquipActive>},
    {321, Row<TargetFilter::EquipActive>},  {322, Row<TargetFilter::EquipActive>},
    {323, Row<TargetFilter::EquipActive>},  {324, Row<TargetFilter::EquipActive>},
    {325, Row<TargetFilter::EquipActive>},  {326, Row<TargetFilter::EquipActive>},
    {327, Row<TargetFilter::EquipActive>},  {335, Row<TargetFilter::Card335>},
    {336, Row<TargetFilter::Card336>},      {348, Row<TargetFilter::Card94>},
    {416, Row<TargetFilter::Card416>},      {468, Row<TargetFilter::Card468>},
    {499, Row<TargetFilter::Card499>},      {500, Row<TargetFilter::Card500>},
    {540, Row<TargetFilter::Card500>},      {579, Row<TargetFilter::Card579>},
    {585, Row<TargetFilter::Card585>},      {601, Row<TargetFilter::Card500>},
    {640, Row<TargetFilter::Card94>},       {650, Row<TargetFilter::EquipActive>},
    {651, Row<TargetFilter::EquipActive>},  {652, Row<TargetFilter::Card652>},
    {653, Row<TargetFilter::EquipActive>},  {655, Row<TargetFilter::Card652>},
    {656, Row<TargetFilter::EquipActive>},  {657, Row<TargetFilter::EquipActive>},
    {659, Row<TargetFilter::Card652>},      {660, Row<TargetFilter::Card660>},
    {661, Row<TargetFilter::Card652>},      {662, Row<TargetFilter::Card652>},
    {663, Row<TargetFilter::Card652>},      {667, Row<TargetFilter::EquipActive>},
    {684, Row<TargetFilter::Card684>},      {685, Row<TargetFilter::Card685>},
    {729, Row<TargetFilter::Card94>},       {730, Row<TargetFilter::Card94>},
    {742, Row<TargetFilter::Card94>},       {939, Row<TargetFilter::Card939>},
    {945, Row<TargetFilter::Card945>},      {962, Row<TargetFilter::EquipActive>},
    {969, Row<TargetFilter::Card969>},      {990, Row<TargetFilter::Card990>},
    {1001, Row<TargetFilter::Card1001>},    {1004, Row<TargetFilter::Card1004>},
    {1005, Row<TargetFilter::Card500>},     {1009, Row<TargetFilter::Card468>},
    {1012, Row<TargetFilter::EquipActive>}, {1013, Row<TargetFilter::EquipActive>},
    {1015, Row<TargetFilter::Card939>},     {1016, Row<TargetFilter::Card939>},
    {1023, Row<TargetFilter::Card1023>},    {1027, Row<TargetFilter::Card94>},
    {1036, Row<TargetFilter::Card652>},     {1037, Row<TargetFilter::Card652>},
    {1042, Row<TargetFilter::EquipActive>}, {1043, Row<TargetFilter::Card1043>},
    {1046, Row<TargetFilter::EquipActive>}, {1047, Row<TargetFilter::EquipActive>},
    {1058, Row<TargetFilter::EquipActive>}, {1060, Row<TargetFilter::EquipActive>},
    {1061, Row<TargetFilter::Card1061>},    {1068, Row<TargetFilter::EquipActive>},
    {1072, Row<TargetFilter::Card1072>},    {1074, Row<TargetFilter::Card1074>},
    {1075, Row<TargetFilter::Card939>},     {1076, Row<TargetFilter::Card939>},
    {1079, Row<TargetFilter::Card1061>},    {1080, Row<TargetFilter::Card1061>},
    {1082, Row<TargetFilter::Card939>},     {1094, Row<TargetFilter::Card1094>},
    {1134, Row<TargetFilter::Card1061>},    {1135, Row<TargetFilter::Card1061>},
    {1157, Row<TargetFilter::Card1157>},    {1158, Row<TargetFilter::Card1158>},
    {1177, Row<TargetFilter::Card1001>},    {1181, Row<TargetFilter::Card1181>},
    {1182, Row<TargetFilter::EquipActive>}, {1211, Row<TargetFilter::Card1211>},
    {1213, Row<TargetFilter::Card500>},     {1220, Row<TargetFilter::Card94>},
    {1232, Row<TargetFilter::Card1232>},    {1242, Row<TargetFilter::EquipActive>},
    {1243, Row<TargetFilter::Card1243>},    {1244, Row<TargetFilter::Card1244>},
    {1246, Row<TargetFilter::Card1244>},    {1248, Row<TargetFilter::Card1248>},
    {1255, Row<TargetFilter::Card1255>},    {1257, Row<TargetFilter::EquipActive>},
    {1301, Row<TargetFilter::Card500>},     {1313, Row<TargetFilter::EquipActive>},
    {1314, Row<TargetFilter::Card1314>},    {1316, Row<TargetFilter::Card1316>},
    {1317, Row<TargetFilter::Card1317>},    {1318, Row<TargetFilter::Card1318>},
    {1319, Row<TargetFilter::Card1319>},    {1325, Row<TargetFilter::Card1325>},
    {1330, Row<TargetFilter::Card939>},     {1332, Row<TargetFilter::Card94>},
    {1334, Row<TargetFilter::Card94>},      {1337, Row<TargetFilter::Card1337>},
    {1338, Row<TargetFilter::Card1338>},    {1417, Row<TargetFilter::Card1417>},
    {1419, Row<TargetFilter::EquipActive>}, {1420, Row<TargetFilter::EquipActive>},
    {1422, Row<TargetFilter::EquipActive>}, {1425, Row<TargetFilter::Card335>},
    {1428, Row<TargetFilter::Card1428>},    {1448, Row<TargetFilter::EquipActive>},
    {1449, Row<TargetFilter::EquipActive>}, {1450, Row<TargetFilter::EquipActive>},
    {1451, Row<TargetFilter::Card939>},     {1510, Row<TargetFilter::Card1510>},
    {1514, Row<TargetFilter::EquipActive>}, {1517, Row<TargetFilter::Card1244>},
    {1519, Row<TargetFilter::Card1244>},    {1521, Row<TargetFilter::Card1061>},
    {1522, Row<TargetFilter::Card1522>},    {1527, Row<TargetFilter::Card939>},
    {1529, Row<TargetFilter::Card990>},     {1532, Row<TargetFilter::Card1532>},
    {1534, Row<TargetFilter::Card939>},     {1539, Row<TargetFilter::Card1539>},
    {1540, Row<TargetFilter::EquipActive>}, {1545, Row<TargetFilter::Card1545>},
    {1546, Row<TargetFilter::Card1546>},    {1548, Row<TargetFilter::EquipActive>},
    {1550, Row<TargetFilter::EquipActive>},
};

} // namespace

namespace EffectRows {
std::span<const EffectRow<EffectTargetFilterFn>> Filters() { return kFilters; }
} // namespace EffectRows
