#include <functional>
#include <memory>

#include "cpu_fixture.h"

namespace {

class SummonChoiceTest : public CpuTest {
protected:
    SummonChoiceTest() { NewTurn(); }
    void NewTurn()
    {
        Reset();
        Duel().turnCounter = 3;
    }
    uint16_t Hand(const MonsterSpec& spec)
    {
        const uint16_t index = cards_.Plain(spec);
        ToHand(0, index);
        return index;
    }
};

TEST_F(SummonChoiceTest, ChooseAttackSummonNeverTakesAtkBelow900)
{
    Hand({.atk = 890, .def = 0});
    EXPECT_EQ(Ai::ChooseAttackSummon(0, 0), -1);
    Hand({.atk = 900, .def = 0});
    EXPECT_EQ(Ai::ChooseAttackSummon(0, 0), 1);
}

TEST_F(SummonChoiceTest, ChooseAttackSummonSkipsAMonsterThatWouldNotAttack)
{
    Put(1, 0, {.atk = 3000, .def = 0});
    Hand({.atk = 1500, .def = 0});
    EXPECT_EQ(Ai::ChooseAttackSummon(0, -1), -1);
    Put(1, 1, {.atk = 500, .def = 0});
    EXPECT_EQ(Ai::ChooseAttackSummon(0, -1), -1) << "even with a target it would not attack into 3000";
    Duel().Slot(1, 0).card = 0;
    EXPECT_EQ(Ai::ChooseAttackSummon(0, -1), 0);
}

TEST_F(SummonChoiceTest, ChooseAttackSummonTakesTheMostDamage)
{
    Hand({.atk = 1200, .def = 0});
    Hand({.atk = 1900, .def = 0});
    Hand({.atk = 1500, .def = 0});
    EXPECT_EQ(Ai::ChooseAttackSummon(0, 0), 1);
    EXPECT_EQ(AiTally::OwnCount(Duel().ai.battleTally), 1) << "the counts after the last simulated summon";
    // The field is as it was.
    for (int z = 0; z < 5; ++z)
        EXPECT_EQ(CardIndexOf(Duel().Slot(0, z).card), 0);
}

TEST_F(SummonChoiceTest, ChooseAttackSummonByMode)
{
    struct Row {
        const char* what;
        int level;
        int tributes;
        int mode;
        int expected;
    } rows[] = {
        {"level 4 in mode 0", 4, 0, 0, 0},
        {"level 4 in mode 1", 4, 0, 1, -1},
        {"level 4 in mode -1", 4, 0, -1, 0},
        {"level 6 in mode 0", 6, 1, 0, -1},
        {"level 6 in mode 1 with a tribute", 6, 1, 1, 0},
        {"level 6 in mode 1 without a tribute", 6, 0, 1, -1},
        {"level 8 with one tribute", 8, 1, 1, -1},
        {"level 8 with two tributes", 8, 2, -1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        NewTurn();
        Hand({.atk = 2800, .def = 0, .level = r.level});
        for (int z = 0; z < r.tributes; ++z)
            Put(0, z, {.atk = 100, .def = 0}, true, true); // in defence: they add no damage
        Duel().Player(0).attackedMask = 0x1F;              // nor would they attack
        EXPECT_EQ(Ai::ChooseAttackSummon(0, r.mode), r.expected);
    }
}

TEST_F(SummonChoiceTest, ChooseAttackSummonSkipsHeldAndFaceDownCards)
{
    ToHand(0, cards_.Monster(57, {.atk = 2000, .def = 0})); // held back in mode 2
    ToHand(0, cards_.Monster(39, {.atk = 2000, .def = 0})); // a flip-effect card
    EXPECT_EQ(Ai::ChooseAttackSummon(0, 0), -1);
}

TEST_F(SummonChoiceTest, ACardWithNoZoneLeftAfterItsTributesIsSkipped)
{
    for (int z = 0; z < 5; ++z)
        Put(0, z, {.atk = 3000, .def = 3000, .frame = 1}, true, true);
    Duel().Player(0).attackedMask = 0x1F;
    Hand({.atk = 2000, .def = 0});
    auto before = std::make_unique<DuelState>(Duel());
    EXPECT_EQ(Ai::ChooseAttackSummon(0, 0), -1);
    auto after = std::make_unique<DuelState>(Duel());
    after->ai = before->ai;
    EXPECT_TRUE(*after == *before);
    EXPECT_EQ(Ai::PlaceHypothetical(0, cards_.Plain({}), 0, nullptr), -1);
}

TEST_F(SummonChoiceTest, ChooseSummonListedCardsInTheirOrder)
{
    struct Row {
        const char* what;
        std::vector<uint16_t> hand; // ids
        std::function<void(SummonChoiceTest&)> lay;
        int expected;
    } rows[] = {
        {"500 before 540 while the opponent has a monster",
         {540, 500},
         [](SummonChoiceTest& t) { t.Put(1, 0, {}); },
         1},
        {"540 alone", {1700, 540}, [](SummonChoiceTest& t) { t.Put(1, 0, {}); }, 1},
        {"427 with a spell in the graveyard",
         {427, 1700},
         [](SummonChoiceTest& t) { t.ToGraveyard(0, t.cards_.Spell(1712)); },
         0},
        {"101 with a trap in the graveyard",
         {101},
         [](SummonChoiceTest& t) { t.ToGraveyard(0, t.cards_.Trap(1712)); },
         0},
        {"539 with a short hand", {539, 1700}, [](SummonChoiceTest&) {}, 0},
        {"582 while the opponent shows 347",
         {1700, 582, 1701},
         [](SummonChoiceTest& t) { t.board_.SpellTrap(1, 5, t.cards_.Spell(347)); },
         1},
        {"39 while the opponent shows 328",
         {1700, 1701, 39},
         [](SummonChoiceTest& t) { t.board_.SpellTrap(1, 5, t.cards_.Spell(328)); },
         2},
        {"265 against two face-down cards",
         {1700, 1701, 265},
         [](SummonChoiceTest& t) {
             t.board_.SpellTrap(1, 5, t.cards_.Spell(1712), false);
             t.board_.SpellTrap(1, 6, t.cards_.Spell(1713), false);
         },
         2},
        {"585 before 223 against two armed cards",
         {223, 1700, 585},
         [](SummonChoiceTest& t) {
             t.board_.SpellTrap(1, 5, t.cards_.Trap(1712), false);
             t.board_.SpellTrap(1, 6, t.cards_.Trap(1713), false);
             Duel().Slot(1, 5).state |= kSlotArmed;
             Duel().Slot(1, 6).state |= kSlotArmed;
         },
         2},
        {"223 alone against one armed card",
         {585, 223},
         [](SummonChoiceTest& t) {
             t.board_.SpellTrap(1, 5, t.cards_.Trap(1712), false);
             Duel().Slot(1, 5).state |= kSlotArmed;
         },
         1},
        {"223 against an armed card",
         {1700, 223, 1701},
         [](SummonChoiceTest& t) {
             t.board_.SpellTrap(1, 5, t.cards_.Trap(1712), false);
             Duel().Slot(1, 5).state |= kSlotArmed;
         },
         1},
        {"1163 before 1106 while behind",
         {1106, 1163, 1701},
         [](SummonChoiceTest& t) { t.Put(1, 0, {.atk = 3000}); },
         1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        NewTurn();
        for (uint16_t id : r.hand)
            ToHand(0, cards_.Monster(id, {.atk = 100, .def = 100}));
        r.lay(*this);
        EXPECT_EQ(Ai::ChooseSummon(0), r.expected);
    }
}

TEST_F(SummonChoiceTest, ChooseSummonByStatsThenTheLevel4Fallback)
{
    Put(1, 0, {.atk = 1600, .def = 0});
    Hand({.atk = 1500, .def = 0});
    Hand({.atk = 1700, .def = 0});
    Hand({.atk = 1650, .def = 1800});
    EXPECT_EQ(Ai::ChooseSummon(0), 2) << "each stronger card replaces the choice";

    NewTurn();
    Put(1, 0, {.atk = 3000, .def = 0});
    Hand({.atk = 2500, .def = 0, .level = 6}); // no tribute
    Hand({.atk = 1000, .def = 0});
    EXPECT_EQ(Ai::ChooseSummon(0), 1) << "nothing matches the board: the first level-4 card";

    NewTurn();
    for (int z = 0; z < 5; ++z)
        Put(0, z, {.atk = 3000, .def = 3000, .frame = 1});
    Hand({.atk = 1000, .def = 0});
    EXPECT_EQ(Ai::ChooseSummon(0), -1) << "no free monster zone";
}

} // namespace
