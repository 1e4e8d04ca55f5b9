// THROW-AWAY: stands in for the real priority tables until they are merged; every rule accepts.
// The rows are the real CardIds in the real order, so the turn driver walks the same cards.
#include "duel/cpu/priority_tables.h"
#include "duel/effects/conditions/conditions.h"

namespace {
constexpr AiRuleFn kAccept = AlwaysOne;
} // namespace

const std::array<AiPriorityRow, 76> AiResponseTable = {
    {{685, kAccept},  {990, kAccept},  {1317, kAccept}, {1529, kAccept}, {1055, kAccept}, {1056, kAccept},
     {1424, kAccept}, {1099, kAccept}, {960, kAccept},  {1214, kAccept}, {1098, kAccept}, {348, kAccept},
     {1323, kAccept}, {1245, kAccept}, {1902, kAccept}, {1095, kAccept}, {945, kAccept},  {650, kAccept},
     {1203, kAccept}, {1204, kAccept}, {1015, kAccept}, {1075, kAccept}, {1415, kAccept}, {1016, kAccept},
     {1076, kAccept}, {1082, kAccept}, {1534, kAccept}, {370, kAccept},  {371, kAccept},  {372, kAccept},
     {680, kAccept},  {681, kAccept},  {1002, kAccept}, {1140, kAccept}, {1304, kAccept}, {1141, kAccept},
     {1142, kAccept}, {1325, kAccept}, {1134, kAccept}, {1135, kAccept}, {950, kAccept},  {1301, kAccept},
     {1179, kAccept}, {969, kAccept},  {1425, kAccept}, {1079, kAccept}, {1094, kAccept}, {1045, kAccept},
     {1147, kAccept}, {1151, kAccept}, {1303, kAccept}, {1423, kAccept}, {1528, kAccept}, {1305, kAccept},
     {1152, kAccept}, {1306, kAccept}, {660, kAccept},  {1038, kAccept}, {1302, kAccept}, {964, kAccept},
     {1145, kAccept}, {1447, kAccept}, {1090, kAccept}, {1418, kAccept}, {1527, kAccept}, {1097, kAccept},
     {1146, kAccept}, {1536, kAccept}, {1533, kAccept}, {939, kAccept},  {1032, kAccept}, {1092, kAccept},
     {1150, kAccept}, {1178, kAccept}, {1005, kAccept}, {1532, kAccept}}};

const std::array<AiPriorityRow, 24> AiChainTable = {
    {{1019, kAccept}, {1022, kAccept}, {1021, kAccept}, {1062, kAccept}, {689, kAccept},  {1079, kAccept},
     {1094, kAccept}, {1091, kAccept}, {1154, kAccept}, {1033, kAccept}, {1525, kAccept}, {1321, kAccept},
     {1029, kAccept}, {1033, kAccept}, {1531, kAccept}, {1015, kAccept}, {1016, kAccept}, {1075, kAccept},
     {1076, kAccept}, {1082, kAccept}, {1203, kAccept}, {1204, kAccept}, {1447, kAccept}, {1090, kAccept}}};

const std::array<AiPriorityRow, 31> AiOpeningTable = {
    {{1312, kAccept}, {671, kAccept},  {1061, kAccept}, {1009, kAccept}, {1004, kAccept}, {1545, kAccept},
     {1079, kAccept}, {1080, kAccept}, {1157, kAccept}, {1158, kAccept}, {337, kAccept},  {338, kAccept},
     {339, kAccept},  {340, kAccept},  {341, kAccept},  {1006, kAccept}, {1315, kAccept}, {346, kAccept},
     {345, kAccept},  {344, kAccept},  {342, kAccept},  {343, kAccept},  {1007, kAccept}, {1070, kAccept},
     {1071, kAccept}, {1077, kAccept}, {1081, kAccept}, {1024, kAccept}, {1177, kAccept}, {657, kAccept},
     {1429, kAccept}}};

const std::array<AiPriorityRow, 114> AiMainTable = {
    {{1010, kAccept}, {1065, kAccept}, {968, kAccept},  {1040, kAccept}, {349, kAccept},  {335, kAccept},
     {336, kAccept},  {652, kAccept},  {655, kAccept},  {659, kAccept},  {661, kAccept},  {662, kAccept},
     {663, kAccept},  {1036, kAccept}, {1037, kAccept}, {1027, kAccept}, {1220, kAccept}, {1168, kAccept},
     {1023, kAccept}, {1451, kAccept}, {1059, kAccept}, {1001, kAccept}, {1213, kAccept}, {1008, kAccept},
     {1160, kAccept}, {1159, kAccept}, {1095, kAccept}, {1091, kAccept}, {329, kAccept},  {330, kAccept},
     {331, kAccept},  {332, kAccept},  {333, kAccept},  {334, kAccept},  {1069, kAccept}, {1125, kAccept},
     {1126, kAccept}, {1127, kAccept}, {1128, kAccept}, {1129, kAccept}, {1130, kAccept}, {1003, kAccept},
     {1034, kAccept}, {1547, kAccept}, {672, kAccept},  {670, kAccept},  {669, kAccept},  {673, kAccept},
     {675, kAccept},  {676, kAccept},  {678, kAccept},  {693, kAccept},  {691, kAccept},  {696, kAccept},
     {695, kAccept},  {699, kAccept},  {698, kAccept},  {720, kAccept},  {958, kAccept},  {656, kAccept},
     {300, kAccept},  {301, kAccept},  {302, kAccept},  {303, kAccept},  {304, kAccept},  {305, kAccept},
     {306, kAccept},  {307, kAccept},  {308, kAccept},  {309, kAccept},  {310, kAccept},  {311, kAccept},
     {312, kAccept},  {313, kAccept},  {314, kAccept},  {315, kAccept},  {316, kAccept},  {318, kAccept},
     {320, kAccept},  {321, kAccept},  {322, kAccept},  {323, kAccept},  {324, kAccept},  {325, kAccept},
     {326, kAccept},  {327, kAccept},  {651, kAccept},  {653, kAccept},  {657, kAccept},  {667, kAccept},
     {962, kAccept},  {1012, kAccept}, {1013, kAccept}, {1042, kAccept}, {1058, kAccept}, {1060, kAccept},
     {1182, kAccept}, {1313, kAccept}, {1420, kAccept}, {1422, kAccept}, {1449, kAccept}, {1450, kAccept},
     {1540, kAccept}, {1550, kAccept}, {1043, kAccept}, {967, kAccept},  {1221, kAccept}, {1205, kAccept},
     {1539, kAccept}, {1067, kAccept}, {1046, kAccept}, {1047, kAccept}, {1419, kAccept}, {1548, kAccept}}};

const std::array<AiPriorityRow, 1> AiBattleTable = {{{1314, kAccept}}};

const std::array<AiPriorityRow, 15> AiMonsterTable = {{{730, kAccept},
                                                       {1334, kAccept},
                                                       {742, kAccept},
                                                       {81, kAccept},
                                                       {390, kAccept},
                                                       {428, kAccept},
                                                       {511, kAccept},
                                                       {15, kAccept},
                                                       {1510, kAccept},
                                                       {1432, kAccept},
                                                       {1433, kAccept},
                                                       {1444, kAccept},
                                                       {1112, kAccept},
                                                       {845, kAccept},
                                                       {419, kAccept}}};

const std::array<AiPriorityRow, 22> AiLateTable = {
    {{337, kAccept},  {338, kAccept},  {339, kAccept},  {340, kAccept},  {341, kAccept},  {1006, kAccept},
     {1315, kAccept}, {1054, kAccept}, {1421, kAccept}, {347, kAccept},  {1230, kAccept}, {970, kAccept},
     {1063, kAccept}, {1320, kAccept}, {1311, kAccept}, {1538, kAccept}, {1352, kAccept}, {1427, kAccept},
     {1426, kAccept}, {1417, kAccept}, {954, kAccept},  {1078, kAccept}}};
