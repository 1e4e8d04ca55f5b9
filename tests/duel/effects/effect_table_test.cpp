#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "card_rules_fixture.h"
#include "duel/effects/effect_rows.h"
#include "duel/effects/effects.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/links/card_effects_link.h"
#include "duel/rules/state/card_db.h"

namespace {

using CardEffectTable::IdRun;

// The cards of the table and of each handler slot, written as the card lists give them.
const std::vector<IdRun> kTableCards = {
    {15, 15},     {39, 39},     {47, 47},     {55, 55},     {56, 56},     {57, 57},     {66, 66},     {71, 71},
    {81, 81},     {82, 82},     {83, 83},     {88, 88},     {94, 94},     {101, 101},   {113, 113},   {119, 119},
    {161, 161},   {170, 170},   {198, 198},   {219, 219},   {223, 223},   {255, 255},   {261, 261},   {265, 265},
    {300, 349},   {370, 370},   {371, 371},   {372, 372},   {390, 390},   {401, 401},   {416, 416},   {419, 419},
    {424, 424},   {427, 427},   {428, 428},   {461, 461},   {462, 462},   {468, 468},   {478, 478},   {489, 489},
    {496, 496},   {499, 499},   {500, 500},   {505, 505},   {511, 511},   {522, 522},   {533, 533},   {539, 539},
    {540, 540},   {552, 552},   {561, 561},   {573, 573},   {579, 579},   {582, 582},   {585, 585},   {590, 590},
    {601, 601},   {610, 610},   {615, 615},   {640, 640},   {650, 650},   {651, 651},   {652, 652},   {653, 653},
    {655, 655},   {656, 656},   {657, 657},   {659, 659},   {660, 660},   {661, 661},   {662, 662},   {663, 663},
    {667, 667},   {669, 669},   {670, 670},   {671, 671},   {672, 672},   {673, 673},   {675, 675},   {676, 676},
    {678, 678},   {680, 680},   {681, 681},   {684, 684},   {685, 685},   {686, 686},   {688, 688},   {689, 689},
    {691, 691},   {693, 693},   {695, 695},   {696, 696},   {698, 698},   {699, 699},   {720, 720},   {729, 729},
    {730, 730},   {731, 731},   {735, 735},   {742, 742},   {751, 751},   {762, 762},   {845, 845},   {939, 939},
    {945, 945},   {950, 950},   {954, 954},   {958, 958},   {960, 960},   {962, 962},   {964, 964},   {966, 966},
    {967, 967},   {968, 968},   {969, 969},   {970, 970},   {990, 990},   {1001, 1019}, {1021, 1034}, {1036, 1036},
    {1037, 1037}, {1038, 1038}, {1039, 1039}, {1040, 1040}, {1042, 1049}, {1054, 1054}, {1055, 1055}, {1056, 1056},
    {1058, 1082}, {1090, 1099}, {1106, 1106}, {1108, 1108}, {1109, 1109}, {1110, 1110}, {1112, 1112}, {1114, 1114},
    {1115, 1115}, {1116, 1116}, {1117, 1117}, {1119, 1119}, {1120, 1120}, {1122, 1122}, {1123, 1123}, {1125, 1131},
    {1134, 1142}, {1145, 1145}, {1146, 1146}, {1147, 1147}, {1149, 1149}, {1150, 1150}, {1151, 1151}, {1152, 1152},
    {1154, 1154}, {1157, 1163}, {1170, 1170}, {1177, 1183}, {1203, 1203}, {1204, 1204}, {1205, 1205}, {1211, 1211},
    {1212, 1212}, {1213, 1213}, {1214, 1214}, {1220, 1220}, {1221, 1221}, {1230, 1230}, {1232, 1232}, {1240, 1248},
    {1251, 1251}, {1253, 1258}, {1301, 1307}, {1311, 1330}, {1332, 1332}, {1334, 1334}, {1336, 1336}, {1337, 1337},
    {1338, 1338}, {1340, 1340}, {1341, 1341}, {1344, 1344}, {1352, 1352}, {1405, 1405}, {1414, 1433}, {1435, 1439},
    {1441, 1441}, {1442, 1442}, {1444, 1444}, {1446, 1451}, {1510, 1517}, {1519, 1522}, {1524, 1552}, {1901, 1901},
    {1902, 1902}};
const std::vector<IdRun> kFilterCards = {
    {55, 56},     {66, 66},     {71, 71},     {83, 83},     {94, 94},     {119, 119},   {223, 223},   {300, 316},
    {318, 327},   {335, 336},   {348, 348},   {416, 416},   {468, 468},   {499, 500},   {540, 540},   {579, 579},
    {585, 585},   {601, 601},   {640, 640},   {650, 653},   {655, 657},   {659, 663},   {667, 667},   {684, 685},
    {729, 730},   {742, 742},   {939, 939},   {945, 945},   {962, 962},   {969, 969},   {990, 990},   {1001, 1001},
    {1004, 1005}, {1009, 1009}, {1012, 1013}, {1015, 1016}, {1023, 1023}, {1027, 1027}, {1036, 1037}, {1042, 1043},
    {1046, 1047}, {1058, 1058}, {1060, 1061}, {1068, 1068}, {1072, 1072}, {1074, 1076}, {1079, 1080}, {1082, 1082},
    {1094, 1094}, {1134, 1135}, {1157, 1158}, {1177, 1177}, {1181, 1182}, {1211, 1211}, {1213, 1213}, {1220, 1220},
    {1232, 1232}, {1242, 1244}, {1246, 1246}, {1248, 1248}, {1255, 1255}, {1257, 1257}, {1301, 1301}, {1313, 1314},
    {1316, 1319}, {1325, 1325}, {1330, 1330}, {1332, 1332}, {1334, 1334}, {1337, 1338}, {1417, 1417}, {1419, 1420},
    {1422, 1422}, {1425, 1425}, {1428, 1428}, {1448, 1451}, {1510, 1510}, {1514, 1514}, {1517, 1517}, {1519, 1519},
    {1521, 1522}, {1527, 1527}, {1529, 1529}, {1532, 1532}, {1534, 1534}, {1539, 1540}, {1545, 1546}, {1548, 1548},
    {1550, 1550}};
const std::vector<IdRun> kConditionCards = {
    {15, 15},     {57, 57},     {71, 71},     {81, 81},     {88, 88},     {101, 101},   {119, 119},   {161, 161},
    {170, 170},   {261, 261},   {303, 303},   {310, 310},   {312, 313},   {317, 317},   {320, 320},   {349, 349},
    {370, 372},   {390, 390},   {401, 401},   {416, 416},   {419, 419},   {424, 424},   {427, 428},   {461, 461},
    {489, 489},   {496, 496},   {505, 505},   {511, 511},   {552, 552},   {579, 579},   {582, 582},   {585, 585},
    {640, 640},   {650, 651},   {669, 673},   {675, 676},   {678, 678},   {680, 681},   {685, 685},   {689, 689},
    {691, 691},   {693, 693},   {695, 696},   {698, 699},   {720, 720},   {730, 731},   {735, 735},   {742, 742},
    {762, 762},   {845, 845},   {945, 945},   {950, 950},   {954, 954},   {958, 958},   {960, 960},   {964, 964},
    {966, 966},   {968, 969},   {990, 990},   {1002, 1003}, {1005, 1005}, {1008, 1008}, {1010, 1011}, {1014, 1014},
    {1017, 1017}, {1019, 1019}, {1021, 1025}, {1027, 1031}, {1034, 1034}, {1039, 1040}, {1042, 1042}, {1054, 1054},
    {1056, 1056}, {1059, 1059}, {1062, 1062}, {1064, 1065}, {1067, 1068}, {1070, 1073}, {1077, 1077}, {1081, 1081},
    {1091, 1091}, {1095, 1095}, {1097, 1098}, {1108, 1108}, {1110, 1110}, {1112, 1112}, {1116, 1117}, {1119, 1120},
    {1123, 1123}, {1134, 1142}, {1147, 1147}, {1149, 1150}, {1159, 1161}, {1170, 1170}, {1179, 1179}, {1181, 1181},
    {1183, 1183}, {1203, 1205}, {1211, 1214}, {1220, 1221}, {1232, 1232}, {1241, 1243}, {1245, 1248}, {1257, 1257},
    {1301, 1304}, {1312, 1312}, {1316, 1318}, {1320, 1321}, {1324, 1325}, {1328, 1328}, {1334, 1334}, {1340, 1340},
    {1405, 1405}, {1414, 1416}, {1421, 1421}, {1423, 1425}, {1428, 1430}, {1432, 1433}, {1435, 1436}, {1439, 1439},
    {1442, 1442}, {1444, 1444}, {1447, 1447}, {1510, 1514}, {1520, 1521}, {1524, 1525}, {1527, 1527}, {1529, 1529},
    {1531, 1532}, {1534, 1535}, {1541, 1544}, {1547, 1547}, {1549, 1549}, {1901, 1902}};
const std::vector<IdRun> kPreparationCards = {
    {81, 81},     {261, 261},   {303, 303},   {312, 312},   {320, 320},   {390, 390},   {401, 401},   {416, 416},
    {419, 419},   {461, 461},   {489, 489},   {505, 505},   {511, 511},   {552, 552},   {640, 640},   {660, 660},
    {731, 731},   {762, 762},   {845, 845},   {954, 954},   {1017, 1017}, {1023, 1023}, {1028, 1031}, {1059, 1059},
    {1067, 1067}, {1070, 1072}, {1116, 1116}, {1160, 1161}, {1183, 1183}, {1212, 1212}, {1232, 1232}, {1324, 1324},
    {1405, 1405}, {1421, 1421}, {1429, 1430}, {1432, 1433}, {1435, 1436}, {1439, 1439}, {1442, 1442}, {1444, 1444},
    {1510, 1510}, {1512, 1513}, {1517, 1517}, {1519, 1519}, {1525, 1525}, {1532, 1532}};
const std::vector<IdRun> kSelectionCards = {
    {71, 71},     {83, 83},     {88, 88},     {94, 94},     {101, 101},   {119, 119},   {223, 223},   {300, 316},
    {318, 327},   {337, 345},   {348, 348},   {416, 416},   {427, 427},   {468, 468},   {499, 500},   {539, 540},
    {579, 579},   {585, 585},   {601, 601},   {640, 640},   {650, 651},   {653, 653},   {656, 657},   {667, 667},
    {684, 684},   {729, 730},   {742, 742},   {939, 939},   {962, 962},   {968, 970},   {990, 990},   {1004, 1016},
    {1023, 1025}, {1027, 1027}, {1039, 1039}, {1042, 1043}, {1046, 1047}, {1058, 1058}, {1060, 1060}, {1068, 1068},
    {1070, 1077}, {1079, 1079}, {1082, 1082}, {1091, 1091}, {1094, 1095}, {1116, 1116}, {1134, 1135}, {1145, 1147},
    {1157, 1160}, {1162, 1162}, {1181, 1182}, {1211, 1211}, {1213, 1213}, {1220, 1220}, {1241, 1244}, {1246, 1246},
    {1248, 1248}, {1255, 1255}, {1257, 1257}, {1301, 1301}, {1313, 1313}, {1316, 1320}, {1325, 1325}, {1330, 1330},
    {1332, 1332}, {1334, 1334}, {1337, 1337}, {1340, 1340}, {1417, 1417}, {1419, 1420}, {1422, 1422}, {1428, 1428},
    {1447, 1451}, {1511, 1511}, {1514, 1514}, {1517, 1517}, {1519, 1519}, {1521, 1522}, {1527, 1527}, {1529, 1529},
    {1534, 1534}, {1539, 1540}, {1545, 1546}, {1548, 1548}, {1550, 1550}};
const std::vector<IdRun> kNoResolveCards = {{56, 56},     {66, 66},     {1251, 1251}, {1253, 1253}, {1326, 1327},
                                            {1329, 1329}, {1336, 1336}, {1341, 1341}, {1344, 1344}, {1405, 1405},
                                            {1431, 1431}, {1437, 1438}, {1441, 1441}, {1446, 1446}, {1515, 1516}};

std::vector<uint16_t> Expand(const std::vector<IdRun>& runs)
{
    std::vector<uint16_t> ids;
    for (const IdRun& r : runs)
        for (uint32_t id = r.first; id <= r.last; ++id)
            ids.push_back(static_cast<uint16_t>(id));
    return ids;
}

std::set<uint16_t> SetOf(const std::vector<IdRun>& runs)
{
    const std::vector<uint16_t> ids = Expand(runs);
    return {ids.begin(), ids.end()};
}

const std::set<uint16_t> kHandlerless = {1251, 1253, 1326, 1327, 1329, 1336, 1341, 1344,
                                         1431, 1437, 1438, 1441, 1446, 1515, 1516};

TEST(EffectTableTest, HoldsTheCardsInOrder)
{
    const std::span<const CardEffectRecord> table = CardEffectTable::Records();
    const std::vector<uint16_t> expected = Expand(kTableCards);
    ASSERT_EQ(expected.size(), 443u);
    ASSERT_EQ(table.size(), expected.size());
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].card, expected[i]) << "record " << i;
        EXPECT_EQ(table[i].reserved, 0) << "record " << i;
    }
    EXPECT_EQ(CardEffectTable::Faults(), CardEffectTable::MergeFaults{}) << "a row names a card without a record";
}

// Each family fills only the slots of its cards; a family that is complete fills all of them.
TEST(EffectTableTest, SlotsFilledOnlyForTheirCards)
{
    std::set<uint16_t> resolve;
    for (uint16_t id : Expand(kTableCards))
        resolve.insert(id);
    for (uint16_t id : Expand(kNoResolveCards))
        resolve.erase(id);
    struct Family {
        const char* what;
        std::set<uint16_t> cards;
        bool (*filled)(const CardEffectRecord&);
        size_t rows;
        size_t count;  // the number of cards in the list
        bool complete; // every card of the list has its handler already
    };
    const Family families[] = {
        {"resolve", resolve, [](const CardEffectRecord& r) { return r.resolve != nullptr; },
         EffectRows::Resolve().size(), 425, true},
        {"filter", SetOf(kFilterCards), [](const CardEffectRecord& r) { return r.targetFilter != nullptr; },
         EffectRows::Filters().size(), 155, !EffectRows::Filters().empty()},
        {"condition", SetOf(kConditionCards), [](const CardEffectRecord& r) { return r.condition != nullptr; },
         EffectRows::Conditions().size(), 217, true},
        {"preparation", SetOf(kPreparationCards), [](const CardEffectRecord& r) { return r.prepare != nullptr; },
         EffectRows::Preparations().size(), 56, true},
        {"selection", SetOf(kSelectionCards), [](const CardEffectRecord& r) { return r.select != nullptr; },
         EffectRows::Selections().size(), 171, true},
    };
    for (const Family& f : families) {
        EXPECT_EQ(f.cards.size(), f.count) << f.what;
        size_t filled = 0;
        for (const CardEffectRecord& r : CardEffectTable::Records()) {
            const bool listed = f.cards.count(r.card) != 0;
            if (f.filled(r)) {
                ++filled;
                EXPECT_TRUE(listed) << f.what << " handler for card " << r.card;
            } else if (f.complete) {
                EXPECT_FALSE(listed) << "card " << r.card << " has no " << f.what;
            }
        }
        EXPECT_EQ(filled, f.rows) << f.what << ": one row per card, each in its record";
    }
}

// Fifteen cards have a record only so that the invokers give their defaults.
TEST(EffectTableTest, FifteenRecordsHaveNoHandler)
{
    const std::vector<std::set<uint16_t>> handled = {SetOf(kFilterCards), SetOf(kConditionCards),
                                                     SetOf(kPreparationCards), SetOf(kSelectionCards)};
    const std::set<uint16_t> noResolve = SetOf(kNoResolveCards);
    std::set<uint16_t> handlerless;
    for (const CardEffectRecord& r : CardEffectTable::Records()) {
        bool any = !noResolve.count(r.card);
        for (const std::set<uint16_t>& s : handled)
            any = any || s.count(r.card);
        if (!any) {
            handlerless.insert(r.card);
            EXPECT_TRUE(!r.resolve && !r.targetFilter && !r.condition && !r.prepare && !r.select) << r.card;
        }
    }
    EXPECT_EQ(handlerless, kHandlerless);
}

int AcceptAll(ChainLink&, uint16_t) { return 1; }
int ConditionTwo(ChainLink&, ChainLink*, int) { return 2; }

// The merge puts each row into its card's slot and reports rows it cannot place.
TEST(EffectTableTest, MergeReportsStrayRows)
{
    using Filter = EffectRow<EffectTargetFilterFn>;
    using Condition = EffectRow<EffectConditionFn>;
    struct Case {
        const char* what;
        std::vector<Filter> filters;
        std::vector<Condition> conditions;
        CardEffectTable::MergeFaults faults;
    };
    const std::vector<Case> cases = {
        {"rows of listed cards", {{55, AcceptAll}, {1550, AcceptAll}}, {{15, ConditionTwo}}, {}},
        {"a card without a record", {{55, AcceptAll}, {1903, AcceptAll}}, {{16, ConditionTwo}}, {{1903, 16}, {}}},
        {"rows out of order", {{66, AcceptAll}, {55, AcceptAll}}, {}, {{}, {55}}},
        {"a card twice", {}, {{15, ConditionTwo}, {15, ConditionTwo}}, {{}, {15}}},
    };
    for (const Case& c : cases) {
        std::array<CardEffectRecord, CardEffectTable::kRecordCount> out{};
        const CardEffectTable::MergeFaults faults = CardEffectTable::Merge({{}, c.filters, c.conditions, {}, {}}, out);
        EXPECT_EQ(faults.unknownCards, c.faults.unknownCards) << c.what;
        EXPECT_EQ(faults.unsortedCards, c.faults.unsortedCards) << c.what;
        for (const Filter& f : c.filters) {
            const int at = CardEffect::FindId(out, f.card);
            if (at >= 0)
                EXPECT_EQ(out[static_cast<size_t>(at)].targetFilter, f.fn) << c.what << " " << f.card;
        }
        EXPECT_EQ(out[0].card, 15) << c.what;
        EXPECT_EQ(out[0].condition != nullptr, !c.conditions.empty() && c.conditions[0].card == 15) << c.what;
    }
}

// Every CardId of the table is found where it stands, every other value of 16 bits is not, and
// no search takes more than eleven probes; 1064 is the first probe.
TEST(EffectTableTest, FindIdSearchesEverySixteenBitValue)
{
    const std::span<const CardEffectRecord> table = CardEffectTable::Records();
    const std::vector<uint16_t> ids = Expand(kTableCards);
    int probes = 0;
    ASSERT_EQ(CardEffect::FindId(table, 1064, &probes), 221);
    EXPECT_EQ(probes, 1);
    int most = 0;
    for (uint32_t v = 0; v <= 0xFFFF; ++v) {
        const uint16_t id = static_cast<uint16_t>(v);
        const auto at = std::lower_bound(ids.begin(), ids.end(), id);
        const int expected = at != ids.end() && *at == id ? static_cast<int>(at - ids.begin()) : -1;
        const int found = CardEffect::FindId(table, id, &probes);
        if (found != expected)
            ADD_FAILURE() << "CardId " << v << ": " << found << " instead of " << expected;
        most = std::max(most, probes);
    }
    EXPECT_LE(most, 11);
}

class EffectsInstalledTest : public CardRulesTest {
protected:
    EffectsInstalledTest() { Effects::Install(); }
    ~EffectsInstalledTest() override { Effects::Uninstall(); }
};

// The lookup by CardIndex through the installed table: the first, the middle and the last
// record; neighbours and an index beyond the database are not found.
TEST_F(EffectsInstalledTest, FindByCardIndex)
{
    struct Case {
        uint16_t id;
        int position;
    };
    const Case cases[] = {{15, 0}, {1064, 221}, {1902, 442}, {14, -1}, {16, -1}, {1903, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(CardEffect::Find(cards_.Spell(c.id)), c.position) << c.id;
    EXPECT_EQ(CardEffect::Find(kCardCount), -1);
    EXPECT_EQ(CardEffect::Find(0xFFFF), -1);
}

// The cards with a record but no handler: activatable, prepared and selected at once,
// resolved to nothing.
TEST_F(EffectsInstalledTest, HandlerlessRecordsGiveTheDefaults)
{
    for (uint16_t id : kHandlerless) {
        ChainLink link{};
        link.word[0] = cards_.Spell(id);
        EXPECT_EQ(CardEffect::CanActivate(link, nullptr, 1), 1) << id;
        EXPECT_EQ(CardEffect::RunPreparation(link, nullptr), 1) << id;
        EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 1) << id;
        EXPECT_EQ(CardEffect::RunResolve(link, nullptr), 0) << id;
    }
}

// The effects install their table, and answer the rules' questions without taking over the
// activation test, which stays with the table; uninstalling leaves the rules without effects.
TEST_F(EffectsInstalledTest, InstallAndUninstall)
{
    EXPECT_EQ(CardEffect::Table().data(), CardEffectTable::Records().data());
    EXPECT_EQ(CardEffect::Table().size(), 443u);
    CardEffectLink::ICardEffects* answers = CardEffectLink::Get();
    ASSERT_NE(answers, nullptr);
    ChainLink link{};
    link.word[0] = cards_.Spell(55);
    EXPECT_EQ(answers->CanActivate(link, nullptr, 0), CardEffectLink::ICardEffects::kUseTable);
    EXPECT_EQ(ActivationLifeCost(0, link.Card()), 0);

    // The counter filter of a card is its table filter.
    const std::array<CardEffectRecord, 2> table = {{
        {55, 0, nullptr, [](ChainLink&, uint16_t place) { return place == (3 << 8 | 1) ? 1 : 0; }, nullptr, nullptr,
         nullptr},
        {56, 0, nullptr, nullptr, nullptr, nullptr, nullptr},
    }};
    CardEffect::SetTable(table);
    EXPECT_EQ(TargetFilterByCounter(link, 3 << 8 | 1), 1);
    EXPECT_EQ(TargetFilterByCounter(link, 3 << 8 | 0), 0);
    link.word[0] = cards_.Spell(56);
    EXPECT_EQ(TargetFilterByCounter(link, 3 << 8 | 1), 0) << "no filter";

    Effects::Uninstall();
    EXPECT_TRUE(CardEffect::Table().empty());
    EXPECT_EQ(CardEffectLink::Get(), nullptr);
    Effects::Install();
}

} // namespace
