// The target selection of each card. Rows sorted by CardId, one per card.
#include "duel/effects/effect_rows.h"
#include "duel/effects/selections/selections.h"

namespace {

constexpr EffectRow<EffectSelectFn> kRows[] = {
    {71, Select::Card71},     {83, Select::Card83},     {88, Select::Card88},     {94, Select::Card94},
    {101, Select::Card101},   {119, Select::Card94},    {223, Select::Card83},    {300, Select::Card71},
    {301, Select::Card71},    {302, Select::Card71},    {303, Select::Card71},    {304, Select::Card71},
    {305, Select::Card71},    {306, Select::Card71},    {307, Select::Card71},    {308, Select::Card71},
    {309, Select::Card71},    {310, Select::Card71},    {311, Select::Card71},    {312, Select::Card71},
    {313, Select::Card71},    {314, Select::Card71},    {315, Select::Card71},    {316, Select::Card71},
    {318, Select::Card71},    {319, Select::Card319},   {320, Select::Card71},    {321, Select::Card71},
    {322, Select::Card71},    {323, Select::Card71},    {324, Select::Card71},    {325, Select::Card71},
    {326, Select::Card71},    {327, Select::Card71},    {337, Select::Card337},   {338, Select::Card338},
    {339, Select::Card338},   {340, Select::Card338},   {341, Select::Card338},   {342, Select::Card342},
    {343, Select::Card342},   {344, Select::Card342},   {345, Select::Card342},   {348, Select::Card94},
    {416, Select::Card416},   {427, Select::Card101},   {468, Select::Card83},    {499, Select::Card499},
    {500, Select::Card499},   {539, Select::Card338},   {540, Select::Card499},   {579, Select::Card579},
    {585, Select::Card585},   {601, Select::Card601},   {640, Select::Card499},   {650, Select::Card650},
    {651, Select::Card651},   {653, Select::Card71},    {656, Select::Card71},    {657, Select::Card71},
    {667, Select::Card71},    {684, Select::Card499},   {729, Select::Card94},    {730, Select::Card94},
    {742, Select::Card94},    {939, Select::Card939},   {962, Select::Card962},   {968, Select::Card338},
    {969, Select::Card969},   {970, Select::Card342},   {990, Select::Card579},   {1004, Select::Card1004},
    {1005, Select::Card1005}, {1006, Select::Card338},  {1007, Select::Card342},  {1008, Select::Card101},
    {1009, Select::Card83},   {1010, Select::Card338},  {1011, Select::Card1011}, {1012, Select::Card71},
    {1013, Select::Card71},   {1014, Select::Card342},  {1015, Select::Card1015}, {1016, Select::Card1015},
    {1023, Select::Card499},  {1024, Select::Card1011}, {1025, Select::Card338},  {1027, Select::Card499},
    {1039, Select::Card342},  {1042, Select::Card71},   {1043, Select::Card1043}, {1046, Select::Card71},
    {1047, Select::Card71},   {1058, Select::Card71},   {1060, Select::Card71},   {1068, Select::Card499},
    {1070, Select::Card342},  {1071, Select::Card342},  {1072, Select::Card1072}, {1073, Select::Card1073},
    {1074, Select::Card1074}, {1075, Select::Card1015}, {1076, Select::Card1015}, {1077, Select::Card342},
    {1079, Select::Card83},   {1082, Select::Card1015}, {1091, Select::Card101},  {1094, Select::Card83},
    {1095, Select::Card101},  {1116, Select::Card1116}, {1134, Select::Card83},   {1135, Select::Card83},
    {1145, Select::Card1145}, {1146, Select::Card1145}, {1147, Select::Card1147}, {1157, Select::Card579},
    {1158, Select::Card579},  {1159, Select::Card1159}, {1160, Select::Card101},  {1162, Select::Card1162},
    {1181, Select::Card1181}, {1182, Select::Card71},   {1211, Select::Card499},  {1213, Select::Card1213},
    {1220, Select::Card499},  {1241, Select::Card1241}, {1242, Select::Card1242}, {1243, Select::Card1243},
    {1244, Select::Card499},  {1246, Select::Card1246}, {1248, Select::Card579},  {1255, Select::Card499},
    {1257, Select::Card1257}, {1301, Select::Card499},  {1313, Select::Card71},   {1316, Select::Card579},
    {1317, Select::Card1317}, {1318, Select::Card1318}, {1319, Select::Card579},  {1320, Select::Card1320},
    {1325, Select::Card969},  {1330, Select::Card579},  {1332, Select::Card94},   {1334, Select::Card94},
    {1337, Select::Card579},  {1340, Select::Card1340}, {1417, Select::Card579},  {1419, Select::Card71},
    {1420, Select::Card71},   {1422, Select::Card71},   {1428, Select::Card579},  {1447, Select::Card338},
    {1448, Select::Card1448}, {1449, Select::Card71},   {1450, Select::Card71},   {1451, Select::Card499},
    {1511, Select::Card1011}, {1514, Select::Card499},  {1517, Select::Card499},  {1519, Select::Card499},
    {1521, Select::Card1521}, {1522, Select::Card1243}, {1527, Select::Card1072}, {1529, Select::Card1529},
    {1534, Select::Card1015}, {1539, Select::Card83},   {1540, Select::Card71},   {1545, Select::Card579},
    {1546, Select::Card579},  {1548, Select::Card71},   {1550, Select::Card71},
};

} // namespace

namespace EffectRows {
std::span<const EffectRow<EffectSelectFn>> Selections() { return kRows; }
} // namespace EffectRows
