#include <gtest/gtest.h>

#include <vector>

#include "duel/cpu/ai_rules.h"
#include "duel/cpu/priority_tables.h"
#include "duel/effects/conditions/conditions.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/rules/links/card_effect.h"
#include "priority_rows.h"

namespace {

template <size_t N>
std::vector<int> Ids(const std::array<AiPriorityRow, N>& table)
{
    std::vector<int> ids;
    for (const AiPriorityRow& row : table)
        ids.push_back(static_cast<int>(row.cardId));
    return ids;
}

template <size_t N>
std::vector<AiRuleFn> RulesOf(const std::array<AiPriorityRow, N>& table, int id)
{
    std::vector<AiRuleFn> rules;
    for (const AiPriorityRow& row : table)
        if (static_cast<int>(row.cardId) == id)
            rules.push_back(row.rule);
    return rules;
}

TEST(PriorityTablesTest, RowsInTheirOrder)
{
    EXPECT_EQ(
        Ids(AiResponseTable),
        (std::vector<int>{685,  990,  1317, 1529, 1055, 1056, 1424, 1099, 960,  1214, 1098, 348, 1323, 1245, 1902, 1095,
                          945,  650,  1203, 1204, 1015, 1075, 1415, 1016, 1076, 1082, 1534, 370, 371,  372,  680,  681,
                          1002, 1140, 1304, 1141, 1142, 1325, 1134, 1135, 950,  1301, 1179, 969, 1425, 1079, 1094, 1045,
                          1147, 1151, 1303, 1423, 1528, 1305, 1152, 1306, 660,  1038, 1302, 964, 1145, 1447, 1090, 1418,
                          1527, 1097, 1146, 1536, 1533, 939,  1032, 1092, 1150, 1178, 1005, 1532}));
    EXPECT_EQ(Ids(AiChainTable),
              (std::vector<int>{1019, 1022, 1021, 1062, 689,  1079, 1094, 1091, 1154, 1033, 1525, 1321,
                                1029, 1033, 1531, 1015, 1016, 1075, 1076, 1082, 1203, 1204, 1447, 1090}));
    EXPECT_EQ(Ids(AiOpeningTable), (std::vector<int>{1312, 671,  1061, 1009, 1004, 1545, 1079, 1080, 1157, 1158, 337,
                                                     338,  339,  340,  341,  1006, 1315, 346,  345,  344,  342,  343,
                                                     1007, 1070, 1071, 1077, 1081, 1024, 1177, 657,  1429}));
    EXPECT_EQ(Ids(AiMainTable),
              (std::vector<int>{
                  1010, 1065, 968,  1040, 349,  335,  336,  652,  655,  659,  661,  662,  663,  1036, 1037, 1027, 1220,
                  1168, 1023, 1451, 1059, 1001, 1213, 1008, 1160, 1159, 1095, 1091, 329,  330,  331,  332,  333,  334,
                  1069, 1125, 1126, 1127, 1128, 1129, 1130, 1003, 1034, 1547, 672,  670,  669,  673,  675,  676,  678,
                  693,  691,  696,  695,  699,  698,  720,  958,  656,  300,  301,  302,  303,  304,  305,  306,  307,
                  308,  309,  310,  311,  312,  313,  314,  315,  316,  318,  320,  321,  322,  323,  324,  325,  326,
                  327,  651,  653,  657,  667,  962,  1012, 1013, 1042, 1058, 1060, 1182, 1313, 1420, 1422, 1449, 1450,
                  1540, 1550, 1043, 967,  1221, 1205, 1539, 1067, 1046, 1047, 1419, 1548}));
    EXPECT_EQ(Ids(AiBattleTable), (std::vector<int>{1314}));
    EXPECT_EQ(Ids(AiMonsterTable),
              (std::vector<int>{730, 1334, 742, 81, 390, 428, 511, 15, 1510, 1432, 1433, 1444, 1112, 845, 419}));
    EXPECT_EQ(Ids(AiLateTable), (std::vector<int>{337, 338,  339,  340,  341,  1006, 1315, 1054, 1421, 347, 1230,
                                                  970, 1063, 1320, 1311, 1538, 1352, 1427, 1426, 1417, 954, 1078}));
}

TEST(PriorityTablesTest, RulesAtTheGroupEdges)
{
    struct Edge {
        const char* table;
        const AiPriorityRow& row;
        AiRuleFn rule;
    };
    const Edge edges[] = {
        {"response", AiResponseTable[17], AiRule::AttackDeclared}, // 650
        {"response", AiResponseTable[18], AiRule::BattleBoost},    // 1203
        {"response", AiResponseTable[26], AiRule::BattleBoost},    // 1534
        {"response", AiResponseTable[27], AiRule::ArgumentReachesLife},
        {"response", AiResponseTable[37], AlwaysOne},              // 1325
        {"response", AiResponseTable[60], AlwaysOne},              // 1145
        {"response", AiResponseTable[75], AiRule::GraveyardLevel}, // 1532
        {"chain", AiChainTable[4], AlwaysOne},                     // 689
        {"chain", AiChainTable[23], AiRule::ProtectTargeted},      // 1090
        {"opening", AiOpeningTable[30], AiRule::OnlyCopy},         // 1429
        {"main", AiMainTable[27], AiRule::CopyOpponentSpell},      // 1091
        {"main", AiMainTable[58], Condition::Card1204},            // 958
        {"main", AiMainTable[113], AiRule::EquipOpponentStrong},   // 1548
        {"monster", AiMonsterTable[14], AiRule::AttackUnopposed},  // 419
        {"late", AiLateTable[21], AlwaysOne},                      // 1078
    };
    for (const Edge& e : edges)
        EXPECT_EQ(e.row.rule, e.rule) << e.table << " card " << e.row.cardId;
}

TEST(PriorityTablesTest, CardsListedTwiceKeepEachRowsRule)
{
    EXPECT_EQ(RulesOf(AiChainTable, 1033), (std::vector<AiRuleFn>{AiRule::CounterTrapLink, AiRule::CounterSpellTrap}));
    EXPECT_EQ(RulesOf(AiResponseTable, 1079), (std::vector<AiRuleFn>{AiRule::OpponentUnarmedSpellTrap}));
    EXPECT_EQ(RulesOf(AiChainTable, 1079), (std::vector<AiRuleFn>{AiRule::AnswerContinuousCard}));
    EXPECT_EQ(RulesOf(AiOpeningTable, 1079), (std::vector<AiRuleFn>{AiRule::OpponentFaceUpSpellTrap}));
    for (int id : {337, 338, 339, 340, 341, 1006, 1315}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(RulesOf(AiOpeningTable, id), (std::vector<AiRuleFn>{AiRule::Card1434Ready}));
        EXPECT_EQ(RulesOf(AiLateTable, id), (std::vector<AiRuleFn>{AiRule::Card1434Ready}));
    }
    EXPECT_EQ(RulesOf(AiResponseTable, 1095), (std::vector<AiRuleFn>{AiRule::AttackDeclared}));
    EXPECT_EQ(RulesOf(AiMainTable, 1095), (std::vector<AiRuleFn>{AiRule::ReviveAtLeast}));
    EXPECT_EQ(RulesOf(AiResponseTable, 1447), (std::vector<AiRuleFn>{AiRule::OwnTurn}));
    EXPECT_EQ(RulesOf(AiChainTable, 1447), (std::vector<AiRuleFn>{AiRule::ProtectTargeted}));
}

// Every row names a card of the effect table, except 1168: its row stays as data, and the
// legality test always refuses it.
TEST(PriorityTablesTest, OnlyRow1168NamesACardWithoutEffect)
{
    const auto records = CardEffectTable::Records();
    std::vector<int> missing;
    ForEachPriorityRow([&](const AiPriorityRow& row) {
        if (CardEffect::FindId(records, static_cast<uint16_t>(row.cardId)) < 0)
            missing.push_back(static_cast<int>(row.cardId));
    });
    EXPECT_EQ(missing, (std::vector<int>{1168}));
}

} // namespace
