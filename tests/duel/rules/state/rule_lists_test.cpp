#include <functional>
#include <initializer_list>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "card_rules_fixture.h"
#include "duel/rules/chain/chain_link.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "support/card_db_writer.h"
#include "support/rules_stand_ins.h"

namespace {

using IdSet = std::set<int>;

IdSet Ids(std::initializer_list<int> ids, std::initializer_list<std::pair<int, int>> ranges = {})
{
    IdSet s(ids);
    for (auto [first, last] : ranges)
        for (int id = first; id <= last; ++id)
            s.insert(id);
    return s;
}

IdSet operator+(IdSet a, const IdSet& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

// Every id from 1 to 2115 for which the test is 1, each card carrying the property word
// prop: two databases, the second with every id 1000 higher, so variants are asked too.
IdSet Members(const std::function<int(uint16_t)>& test, uint32_t prop)
{
    IdSet ids;
    for (int offset : {0, 1000}) {
        TestSupport::CardDbContent c = TestSupport::CardDbContent::Default();
        for (int i = 1; i < kCardCount; ++i) {
            c.ids[i] = static_cast<uint16_t>(i + offset);
            c.props[i] = prop;
        }
        TestSupport::MemoryCardFiles files(TestSupport::WriteCardDbFiles(c, 1));
        EXPECT_EQ(CardDb::Load(1), 0);
        for (int i = 1; i < kCardCount; ++i)
            if (test(static_cast<uint16_t>(i)))
                ids.insert(i + offset);
    }
    return ids;
}

const uint32_t kEffectMonster = TestSupport::MonsterProp(1, 4, 1, 1000, 1000, 1);
const uint32_t kNormalMonster = TestSupport::MonsterProp(1, 4, 1, 1000, 1000, 0);
const uint32_t kFusionMonster = TestSupport::MonsterProp(1, 4, 1, 1000, 1000, 2);
const uint32_t kSpell = TestSupport::SpellProp();

const IdSet kEquipIds = Ids({318,  650,  651,  653,  656,  657,  667,  962,  1012, 1013, 1042, 1046, 1047, 1058,
                             1060, 1068, 1182, 1313, 1419, 1420, 1422, 1448, 1449, 1450, 1540, 1548, 1550},
                            {{300, 316}, {320, 327}});
const IdSet kFlipIds = Ids({39,   82,   83,   101,  170,  223,  265,  427,  461,  468,  489,  500,  539,
                            540,  561,  582,  585,  590,  601,  610,  729,  731,  762,  1048, 1106, 1116,
                            1163, 1254, 1255, 1256, 1307, 1330, 1337, 1338, 1435, 1436, 1512, 1521, 1524});

TEST(RuleListMembership, FlipEffectsWithTheBattleContext)
{
    EXPECT_EQ(Members([](uint16_t i) { return DuelState::IsFlipEffectCard(i, 0); }, kEffectMonster),
              kFlipIds + Ids({640}));
    EXPECT_EQ(Members([](uint16_t i) { return DuelState::IsFlipEffectCard(i, -1); }, kEffectMonster),
              kFlipIds + Ids({640}));
    EXPECT_EQ(Members([](uint16_t i) { return DuelState::IsFlipEffectCard(i, 1); }, kEffectMonster), kFlipIds);
}

TEST(RuleListMembership, ListsByIdAlone)
{
    struct Case {
        const char* name;
        std::function<int(uint16_t)> test;
        IdSet expected;
    };
    const Case cases[] = {
        {"exempt by 954", DuelState::IsSummonExemptByCard954, Ids({726, 727, 728, 766})},
        {"equip list", DuelState::IsEquipListCard, kEquipIds},
        {"answered by 1247", DuelState::IsAnsweredByCard1247,
         Ids({968, 970, 1006, 1007, 1010, 1014, 1025, 1039, 1070, 1071, 1077}, {{337, 345}})},
        {"activatable monsters", DuelState::IsActivatableMonster,
         Ids({15,   81,   88,   261,  370,  371,  372,  390,  401,  416,  419,  428,
              505,  511,  579,  651,  730,  742,  845,  1017, 1112, 1161, 1324, 1334,
              1428, 1430, 1432, 1433, 1439, 1442, 1444, 1510, 1513, 1525, 1532, 1547})},
        {"hand activatable", DuelState::IsHandActivatableMonster, Ids({57, 71, 424, 1901})},
        {"activatable by a non-owner", DuelState::IsActivatableByNonOwner,
         Ids({81, 390, 651, 845, 1430, 1433, 1439, 1444, 1547})},
        {"special fusion", IsSpecialFusionCard, Ids({108, 257, 268, 641})},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Members(k.test, kEffectMonster), k.expected) << k.name;
}

// The database gives ids 1910 (frame 3) and 1911, 1912 (frame 1) their frames whatever the
// property word says.
TEST(RuleListMembership, ListsThatReadTheFrame)
{
    const IdSet noSummon = Ids(
        {55, 56, 62, 66, 368, 373, 391, 726, 727, 728, 741, 766, 845, 1202, 1257, 1514, 1515, 1516, 1517, 1518, 1519});
    auto cannot = [](uint16_t i) { return DuelState::CannotNormalSummon(i); };
    EXPECT_EQ(Members(cannot, kEffectMonster), noSummon + Ids({1910}));
    EXPECT_EQ(Members(cannot, kNormalMonster), Ids({1910})) << "frame 0: listed ids too may be normal summoned";
    EXPECT_EQ(Members(cannot, kFusionMonster).size(), 2113u) << "all but the two fixed frame-1 ids";

    auto effect = [](uint16_t i) { return DuelState::IsEffectMonster(i); };
    EXPECT_EQ(Members(effect, kNormalMonster), Ids({730, 812, 1241, 1334, 1526, 1911, 1912}));
    EXPECT_EQ(Members(effect, kSpell), IdSet{});
    EXPECT_EQ(Members(effect, kEffectMonster).size(), 2114u) << "every monster but the frame-3 id";

    EXPECT_EQ(Members([](uint16_t i) { return IsFusionMonster(i); }, kFusionMonster).size(), 2112u)
        << "all but the three fixed frames";
}

TEST(RuleListMembership, ConditionListByChainLink)
{
    const IdSet listed = Ids({319,  348,  680,  681,  684,  939,  960,  969,  990,  1002, 1015, 1016, 1023,
                              1027, 1043, 1072, 1073, 1075, 1076, 1082, 1098, 1157, 1179, 1211, 1214, 1220,
                              1244, 1248, 1301, 1316, 1317, 1319, 1325, 1415, 1428, 1451, 1527, 1534, 1546});
    for (uint16_t word5 : {0, 2}) {
        auto test = [word5](uint16_t i) {
            ChainLink link{};
            link.word[0] = i;
            link.word[5] = word5;
            return DuelState::IsConditionListCard(link);
        };
        IdSet expected = kEquipIds + listed;
        if (word5 == 2)
            expected.erase(650);
        EXPECT_EQ(Members(test, kSpell), expected) << "work word 5 = " << word5;
    }
}

TEST(RuleListMembership, ActivationInBattleByOptionKind)
{
    const IdSet always = Ids({1028, 1029, 1030, 1321, 1525, 1531});
    const std::pair<int, IdSet> cases[] = {
        {0, always},
        {13, always + Ids({370, 371, 372, 1535})},
        {14, always + Ids({1140, 1179, 1304})},
        {19, always + Ids({650, 657, 688, 1015, 1016, 1075, 1076, 1082, 1178, 1203, 1204, 1244, 1314, 1415, 1534})},
        {20, always},
        {21, always + Ids({950, 1301})},
    };
    for (const auto& [optionKind, expected] : cases) {
        int kind = optionKind;
        EXPECT_EQ(Members([kind](uint16_t i) { return DuelState::CanActivateInBattle(i, kind); }, kSpell), expected)
            << "option kind " << kind;
    }
}

TEST(RuleListMembership, FieldCardCodes)
{
    std::map<int, int> codes;
    for (int id = 0; id < 4000; ++id)
        if (int code = FieldCardCode(id))
            codes[id] = code;
    const std::map<int, int> expected = {{329, 1},   {330, 2},   {331, 3},   {332, 4},  {333, 5},
                                         {334, 6},   {1069, 7},  {1125, 8},  {1126, 9}, {1127, 10},
                                         {1128, 11}, {1129, 12}, {1130, 13}, {1547, 14}};
    EXPECT_EQ(codes, expected);
}

class SummonConditionTest : public CardRulesTest {};

TEST_F(SummonConditionTest, OwnProcedureMarkCountsOnlyForCardsThatCannotBeNormalSummoned)
{
    uint16_t procedure = cards_.Monster(62, {.frame = 1});
    uint16_t fusion = cards_.Plain({.frame = 2});
    uint16_t plain = cards_.Plain({.frame = 1});
    const CardEntry mark = 1u << 14;
    struct Case {
        CardEntry entry;
        int met;
    };
    for (Case k : {Case{procedure, 0}, Case{procedure | mark, 1}, Case{fusion, 0}, Case{fusion | mark, 1},
                   Case{plain, 1}, Case{plain | mark, 1}})
        EXPECT_EQ(DuelState::IsSummonConditionMet(k.entry), k.met) << std::hex << k.entry;
}

} // namespace
