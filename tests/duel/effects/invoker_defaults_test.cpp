#include <algorithm>
#include <array>
#include <vector>

#include "card_rules_fixture.h"
#include "duel/effects/effects.h"
#include "duel/rules/links/card_effect.h"

namespace {

// What the handlers of the test table answer, set by each case, and the places the filter
// was asked about.
struct Answers {
    int condition = 1;
    std::vector<uint16_t> accepted; // places (slot << 8 | side) the filter accepts
    std::vector<uint16_t> asked;
};
Answers g_answers;

int Condition(ChainLink&, ChainLink*, int) { return g_answers.condition; }
int Filter(ChainLink&, uint16_t place)
{
    g_answers.asked.push_back(place);
    return std::count(g_answers.accepted.begin(), g_answers.accepted.end(), place) != 0;
}

// A table for the invokers' defaults while the real conditions are not all written.
constexpr uint16_t kConditionOnly = 1700, kConditionAndFilter = 1701, kFilterOnly = 1702, kBare = 1251;
const std::array<CardEffectRecord, 4> kTable = {{
    {kBare, 0, nullptr, nullptr, nullptr, nullptr, nullptr},
    {kConditionOnly, 0, nullptr, nullptr, Condition, nullptr, nullptr},
    {kConditionAndFilter, 0, nullptr, Filter, Condition, nullptr, nullptr},
    {kFilterOnly, 0, nullptr, Filter, nullptr, nullptr, nullptr},
}};

// The effects are installed (their answers must leave the activation test to the table), then
// the test table stands in for theirs.
class InvokerDefaultsTest : public CardRulesTest {
protected:
    InvokerDefaultsTest()
    {
        g_answers = Answers{};
        Effects::Install();
        CardEffect::SetTable(kTable);
    }
    ~InvokerDefaultsTest() override { Effects::Uninstall(); }

    ChainLink LinkOf(uint16_t id)
    {
        ChainLink link{};
        link.word[0] = cards_.Spell(id);
        return link;
    }
};

constexpr uint16_t Place(int side, int slot) { return static_cast<uint16_t>(slot << 8 | side); }

TEST_F(InvokerDefaultsTest, CanActivate)
{
    struct Case {
        const char* what;
        uint16_t card;
        int condition;
        std::vector<uint16_t> accepted;
        int expected;
    };
    const std::vector<Case> cases = {
        {"no record", 1703, 2, {}, 0},
        {"condition 1, no filter", kConditionOnly, 1, {}, 1},
        {"condition 0, no filter", kConditionOnly, 0, {}, 0},
        {"condition 1, filter accepts nothing", kConditionAndFilter, 1, {}, 0},
        {"condition 1, filter accepts the other side's field zone", kConditionAndFilter, 1, {Place(1, 10)}, 1},
        {"condition 0, filter accepts", kConditionAndFilter, 0, {Place(0, 0)}, 0},
        {"condition 2 skips the targets", kConditionAndFilter, 2, {}, 1},
        {"condition 3 skips the targets", kConditionAndFilter, 3, {}, 1},
        {"negative condition counts as 1, no target", kConditionAndFilter, -1, {}, 0},
        {"negative condition counts as 1, a target", kConditionAndFilter, -5, {Place(0, 4)}, 1},
        {"negative condition counts as 1, no filter", kConditionOnly, -1, {}, 1},
        {"filter only, nothing accepted", kFilterOnly, 0, {}, 0},
        {"filter only, own monster zone 0", kFilterOnly, 0, {Place(0, 0)}, 1},
        {"filter only, other side's spell zone 9", kFilterOnly, 0, {Place(1, 9)}, 1},
        {"filter only, a slot past the field", kFilterOnly, 0, {Place(0, 11)}, 0},
        {"no handler at all", kBare, 0, {}, 1},
    };
    for (const Case& c : cases) {
        g_answers.condition = c.condition;
        g_answers.accepted = c.accepted;
        EXPECT_EQ(CardEffect::CanActivate(LinkOf(c.card), nullptr, 1), c.expected) << c.what;
    }
}

// A record without handlers prepares and selects at once and resolves to nothing; a card
// without a record does the same.
TEST_F(InvokerDefaultsTest, RunDefaults)
{
    for (uint16_t id : {kBare, uint16_t{1703}}) {
        ChainLink link = LinkOf(id);
        EXPECT_EQ(CardEffect::RunPreparation(link, nullptr), 1) << id;
        EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 1) << id;
        EXPECT_EQ(CardEffect::RunResolve(link, nullptr), 0) << id;
    }
}

// Without a filter every place may be targeted but none is counted; with one, the counts ask
// every place once, side 0 first, slots ascending.
TEST_F(InvokerDefaultsTest, TargetTestsAndCounts)
{
    ChainLink bare = LinkOf(kBare);
    EXPECT_EQ(CardEffect::TestTarget(&bare, 1, 3), 1);
    EXPECT_EQ(CardEffect::CountTargets(bare), 0);
    EXPECT_EQ(CardEffect::CountTargetsOfPlayer(bare, 0), 0);
    EXPECT_EQ(CardEffect::TestTarget(nullptr, 0, 0), 0);

    ChainLink filtered = LinkOf(kFilterOnly);
    g_answers.accepted = {Place(1, 3), Place(1, 10), Place(0, 7)};
    EXPECT_EQ(CardEffect::TestTarget(&filtered, 1, 10), 1);
    EXPECT_EQ(CardEffect::TestTarget(&filtered, 0, 10), 0);
    g_answers.asked.clear();
    EXPECT_EQ(CardEffect::CountTargets(filtered), 3);
    std::vector<uint16_t> order;
    for (int side = 0; side <= 1; ++side)
        for (int slot = 0; slot <= 10; ++slot)
            order.push_back(Place(side, slot));
    EXPECT_EQ(g_answers.asked, order);
    EXPECT_EQ(CardEffect::CountTargetsOfPlayer(filtered, 1), 2);
    EXPECT_EQ(CardEffect::CountTargetsOfPlayer(filtered, 0), 1);
}

} // namespace
