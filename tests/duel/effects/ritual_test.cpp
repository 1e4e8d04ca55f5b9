#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "card_rules_fixture.h"
#include "duel/effects/ritual/ritual.h"

namespace {

// The exhaustive search the bounded one must agree with.
int ReferenceFits(const std::vector<int>& list, int last, int needed, int smallest)
{
    for (int i = last; i >= 0; --i) {
        const int c = list[static_cast<size_t>(i)];
        if (c >= needed) {
            if (c < needed + smallest)
                return 1;
        } else if (i > 0 && ReferenceFits(list, i - 1, needed - c, std::min(smallest, c))) {
            return 1;
        }
    }
    return 0;
}

TEST(RitualTableTest, SixteenRowsThenTheEnd)
{
    const auto table = Ritual::Table();
    struct Row {
        uint16_t spell, monster;
        int sum;
    };
    const Row rows[] = {{672, 355, 7}, {670, 359, 8}, {669, 363, 8}, {673, 364, 6},  {675, 700, 6}, {676, 701, 6},
                        {678, 703, 7}, {693, 708, 7}, {691, 709, 8}, {696, 715, 7},  {695, 716, 8}, {699, 717, 7},
                        {698, 718, 6}, {720, 721, 8}, {958, 730, 1}, {1416, 1411, 8}};
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(Ritual::RowSpell(table[i]), rows[i].spell) << i;
        EXPECT_EQ(Ritual::RowMonster(table[i]), rows[i].monster) << i;
        EXPECT_EQ(Ritual::RowLevelSum(table[i]), rows[i].sum) << i;
    }
    EXPECT_EQ(table[16], 0u);
}

TEST(RitualSubsetTest, AgreesWithTheExhaustiveSearch)
{
    std::mt19937 rng(20261212);
    int fits = 0;
    for (int round = 0; round < 3000; ++round) {
        const int n = 1 + static_cast<int>(rng() % 42);
        std::vector<int> list(static_cast<size_t>(n));
        // Mostly larger levels keep the reference's search short; a few small ones and zeros
        // make the sets that must be told apart.
        for (int& v : list)
            v = rng() % 8 == 0 ? static_cast<int>(rng() % 3) : 1 + static_cast<int>(rng() % 12);
        const int needed = 1 + static_cast<int>(rng() % 16);
        const int smallest = rng() % 3 == 0 ? 255 : 1 + static_cast<int>(rng() % 12);
        const int last = static_cast<int>(rng() % static_cast<unsigned>(n));
        const int expected = ReferenceFits(list, last, needed, smallest);
        fits += expected;
        ASSERT_EQ(Ritual::SubsetFits(list, last, needed, smallest), expected)
            << "round " << round << " needed " << needed << " smallest " << smallest;
    }
    EXPECT_GT(fits, 300);
    EXPECT_LT(fits, 2700);
}

TEST(RitualSubsetTest, Edges)
{
    struct Case {
        std::vector<int> list;
        int needed, smallest, fits;
    };
    const Case cases[] = {
        {{4, 4}, 8, 255, 1}, {{4, 4, 3}, 8, 255, 1}, {{3, 4}, 8, 255, 0},    {{7}, 6, 255, 1},
        {{8}, 4, 2, 0},      {{0, 8}, 8, 255, 1},    {{0, 4, 4}, 8, 255, 1}, {{}, 3, 255, 0},
        {{5}, -2, 255, 1},   {{2, 2, 2}, 5, 255, 1}, {{2, 2, 2}, 5, 1, 0},   {{6, 1}, 6, 255, 1},
    };
    for (const Case& c : cases) {
        const int last = static_cast<int>(c.list.size()) - 1;
        EXPECT_EQ(Ritual::SubsetFits(c.list, last, c.needed, c.smallest), c.fits);
        if (!c.list.empty())
            EXPECT_EQ(ReferenceFits(c.list, last, c.needed, c.smallest), c.fits);
    }
}

// Side 0 casts ritual spells from zone 5; levels are the monsters' own.
class RitualTest : public CardRulesTest {
protected:
    ChainLink Spell(uint16_t id)
    {
        ChainLink link{};
        link.word[0] = cards_.Spell(id);
        link.word[1] = static_cast<uint16_t>(kPileSpell << 1);
        return link;
    }
    uint16_t Level(int level) { return cards_.Plain({.level = level}); }
    CardEntry Hand(int side, uint16_t index) { return board_.ToPile(side, kPileHand, index); }
    void FillOwnZones()
    {
        for (int z = 0; z <= 4; ++z)
            board_.Monster(0, z, Level(1));
    }
    int Tribute(const ChainLink& link, int side, int kind, int index, int needed, int smallest = 255)
    {
        return Ritual::CanTributeWith(link, side, kind, index, needed, smallest);
    }
};

TEST_F(RitualTest, FindsRowsAndMonsters)
{
    EXPECT_EQ(Ritual::RowOfSpell(cards_.Spell(672)), 0);
    EXPECT_EQ(Ritual::RowOfSpell(cards_.Spell(1416)), 15);
    EXPECT_EQ(Ritual::RowOfSpell(cards_.Spell(671)), -1);
    EXPECT_EQ(Ritual::RowOfSpell(cards_.Spell(2672)), -1) << "a variant is not its base";
    EXPECT_EQ(Ritual::HasMonsterInHand(0, 0), 0);
    Hand(0, cards_.Monster(2355, {.level = 7}));
    EXPECT_EQ(Ritual::HasMonsterInHand(0, 0), 0) << "the exact CardId only";
    Hand(0, cards_.Monster(355, {.level = 7}));
    EXPECT_EQ(Ritual::HasMonsterInHand(0, 0), 1);
    EXPECT_EQ(Ritual::HasMonsterInHand(1, 0), 0);
}

TEST_F(RitualTest, LevelSums)
{
    const uint16_t monster = cards_.Monster(363, {.level = 8});
    Hand(0, monster), Hand(0, Level(3)), Hand(0, monster), Hand(0, cards_.Spell(669));
    EXPECT_EQ(Ritual::HandLevelSum(0, monster), 3 + 8) << "the first copy left out, the second counts";
    board_.Monster(0, 0, Level(4));
    board_.Monster(1, 1, Level(5));        // not targetable without card 1220
    board_.Monster(1, 2, Level(6), false); // face down
    EXPECT_EQ(Ritual::FieldLevelSum(0), 4);
    board_.CardValue(1, 1, cards_.Spell(1220), 3, 0);
    board_.CardValue(1, 2, cards_.Spell(1220), 3, 0);
    EXPECT_EQ(Ritual::FieldLevelSum(0), 4 + 5) << "the face-down one stays out";
}

// The tribute rule from the table's edges.
TEST_F(RitualTest, TributeRule)
{
    // Sum 8, levels 4, 4 and 3: the 3 is refused from the start.
    ChainLink link = Spell(669);
    Hand(0, cards_.Monster(363, {.level = 8}));
    Hand(0, Level(4)), Hand(0, Level(4)), Hand(0, Level(3));
    EXPECT_EQ(Tribute(link, 0, kPileHand, 1, 8), 1);
    EXPECT_EQ(Tribute(link, 0, kPileHand, 3, 8), 0);
    EXPECT_EQ(Tribute(link, 0, kPileHand, 2, 4, 4), 1) << "the second 4 completes";
    EXPECT_EQ(Tribute(link, 0, kPileHand, 3, 4, 4), 0);
    EXPECT_EQ(Ritual::CanPerform(link), 1);
    EXPECT_EQ(Tribute(link, 1, kPileHand, 1, 8), 0) << "only the caster's hand";
    EXPECT_EQ(Tribute(link, 0, kPileHand, 4, 8), 0) << "past the hand";

    // A level-2 tribute then a candidate of 8 with 4 still needed: the 2 would be superfluous.
    board_.Monster(0, 0, Level(8));
    EXPECT_EQ(Tribute(link, 0, kPileMonster, 0, 4, 2), 0);
    EXPECT_EQ(Tribute(link, 0, kPileMonster, 0, 8), 1);
}

TEST_F(RitualTest, SingleTributesAndTheRitualMonsterItself)
{
    // Sum 6 with a single 7.
    ChainLink six = Spell(673);
    Hand(0, cards_.Monster(364, {.level = 6}));
    Hand(0, Level(7));
    EXPECT_EQ(Tribute(six, 0, kPileHand, 1, 6), 1);
    // Card 958 needs level 1: any first monster of level 1 or more.
    ChainLink one = Spell(958);
    Hand(0, cards_.Monster(730, {.level = 1}));
    board_.Monster(0, 0, Level(1));
    board_.Monster(0, 1, Level(9));
    board_.Monster(0, 2, Level(0));
    EXPECT_EQ(Tribute(one, 0, kPileMonster, 0, 1), 1);
    EXPECT_EQ(Tribute(one, 0, kPileMonster, 1, 1), 1);
    EXPECT_EQ(Tribute(one, 0, kPileMonster, 2, 1), 0);
    EXPECT_EQ(Tribute(one, 0, kPileMonster, 3, 1), 0) << "an empty zone";

    // The ritual monster itself only while a second copy stays in the hand.
    Reset();
    ChainLink seven = Spell(672);
    const uint16_t monster = cards_.Monster(355, {.level = 7});
    Hand(0, monster);
    EXPECT_EQ(Tribute(seven, 0, kPileHand, 0, 7), 0);
    EXPECT_EQ(Ritual::CanPerform(seven), 0) << "nothing to tribute";
    Hand(0, monster);
    EXPECT_EQ(Tribute(seven, 0, kPileHand, 0, 7), 1);
    EXPECT_EQ(Tribute(seven, 0, kPileHand, 1, 7), 1);
    EXPECT_EQ(Ritual::CanPerform(seven), 1);
}

// Without a free zone the first tribute must be an own monster in an unblocked zone.
TEST_F(RitualTest, NoFreeZone)
{
    ChainLink link = Spell(669);
    Hand(0, cards_.Monster(363, {.level = 8}));
    Hand(0, Level(8));
    FillOwnZones();
    EXPECT_EQ(Tribute(link, 0, kPileHand, 1, 8), 0) << "no room for the ritual monster";
    EXPECT_EQ(Ritual::CanPerform(link), 0) << "the zones hold only level 1s";
    Duel().ClearSlot(0, 4);
    board_.Monster(0, 4, Level(8));
    EXPECT_EQ(Tribute(link, 0, kPileMonster, 4, 8), 1);
    EXPECT_EQ(Ritual::CanPerform(link), 1);
    // The tribute leaves zone 4 free: the hand is available.
    Duel().ClearSlot(0, 4);
    EXPECT_EQ(Tribute(link, 0, kPileHand, 1, 8), 1);
}

// An opposing monster counts when card 1220 lets the caster take it and it is face up.
TEST_F(RitualTest, OpposingMonsters)
{
    ChainLink link = Spell(669);
    Hand(0, cards_.Monster(363, {.level = 8}));
    board_.Monster(1, 0, Level(8));
    board_.Monster(1, 1, Level(8), false);
    board_.Monster(1, 2, Level(8));
    EXPECT_EQ(Tribute(link, 1, kPileMonster, 0, 8), 0);
    EXPECT_EQ(Ritual::CanPerform(link), 0);
    board_.CardValue(1, 0, cards_.Spell(1220), 3, 1);
    EXPECT_EQ(Tribute(link, 1, kPileMonster, 0, 8), 0) << "card 1220 names the other side";
    EXPECT_EQ(Ritual::CanPerform(link), 0);
    board_.CardValue(1, 1, cards_.Spell(1220), 3, 0);
    board_.CardValue(1, 2, cards_.Spell(1220), 3, 0);
    EXPECT_EQ(Tribute(link, 1, kPileMonster, 1, 8), 0) << "face down";
    EXPECT_EQ(Tribute(link, 1, kPileMonster, 2, 8), 1);
    EXPECT_EQ(Ritual::CanPerform(link), 1);
}

// Special summons forbidden or card 1418 face up stop the ritual; asking changes nothing.
TEST_F(RitualTest, CanPerformRefusalsAndPurity)
{
    ChainLink link = Spell(669);
    Hand(0, cards_.Monster(363, {.level = 8}));
    Hand(0, Level(8));
    EXPECT_EQ(Ritual::CanPerform(link), 1);
    Duel().resolveWork = 0x0305;
    Duel().prepareWork = 0x0207;
    FillOwnZones();
    const DuelState before = Duel();
    EXPECT_EQ(Ritual::CanPerform(link), 0);
    EXPECT_EQ(std::memcmp(&before, &Duel(), sizeof(DuelState)), 0) << "the handler's work words are left alone";
    Duel().ClearSlot(0, 0);
    Duel().Slot(0, kSideSlot).flags |= kSideNoSpecialSummon;
    EXPECT_EQ(Ritual::CanPerform(link), 0);
    Duel().Slot(0, kSideSlot).flags = 0;
    EXPECT_EQ(Ritual::CanPerform(link), 1);
    board_.Monster(1, 0, cards_.Monster(1418));
    EXPECT_EQ(Ritual::CanPerform(link), 0);
}

// A hand of 80 cards: the search looks at 42 levels at most and still answers.
TEST_F(RitualTest, FullHand)
{
    ChainLink link = Spell(669);
    Hand(0, cards_.Monster(363, {.level = 8}));
    const uint16_t one = Level(1);
    for (int i = 1; i < kHandCapacity; ++i)
        Hand(0, one);
    ASSERT_EQ(Duel().Player(0).handCount, kHandCapacity);
    EXPECT_EQ(Tribute(link, 0, kPileHand, 79, 8), 1);
    EXPECT_EQ(Ritual::CanPerform(link), 1);
}

// The work-value form reads the resolve counter and the preparation value byte.
TEST_F(RitualTest, TributeFromTheWorkValues)
{
    ChainLink link = Spell(669);
    Hand(0, cards_.Monster(363, {.level = 8}));
    Hand(0, Level(4));
    Duel().resolveWork = 4 << 8 | 0x77;
    Duel().prepareWork = 0xAA00 | 4;
    EXPECT_EQ(Ritual::CanTribute(link, 0, kPileHand, 1), 1);
    Duel().prepareWork = 0xAA00 | 2;
    EXPECT_EQ(Ritual::CanTribute(link, 0, kPileHand, 1), 1);
    Duel().resolveWork = 3 << 8;
    Duel().prepareWork = 1;
    EXPECT_EQ(Ritual::CanTribute(link, 0, kPileHand, 1), 0) << "4 - 1 is not below 3";
}

} // namespace
