#include <gtest/gtest.h>

#include <vector>

#include "../continuous/continuous_fixture.h"
#include "duel/effects/hooks/phase_hooks.h"
#include "duel/rules/engine/engine.h"

// One row per hook that changes life points: a board, the phase, and the life point commands
// the whole phase logs.
namespace {

using namespace ContinuousTests;

constexpr uint16_t kFiller = 1601; // ATK 1000
constexpr uint16_t kSpell = 1602;

struct Row {
    const char* name;
    int phase; // 1 standby, 5 end
    std::vector<ScenarioPlace> placed;
    std::vector<ScenarioModifier> modifiers;
    std::vector<Cmd> life;
    bool computer = false;
};

class HookRows : public ::testing::TestWithParam<Row> {};

TEST_P(HookRows, LogTheirLifePointChanges)
{
    const Row& row = GetParam();
    ScenarioSetup setup;
    setup.Turn(0, row.phase);
    for (uint16_t id : {uint16_t{22}, uint16_t{552}, uint16_t{1437}, uint16_t{1438}, uint16_t{1441}, kFiller})
        setup.Monster(id);
    for (uint16_t id : {474, 1302, 1068, 1093, 1533, 1417, 1170, 1446})
        setup.Trap(id);
    setup.Spell(kSpell);
    for (const ScenarioPlace& p : row.placed)
        setup.Put(p);
    for (const ScenarioModifier& m : row.modifiers)
        setup.Modifier(m);
    if (row.computer)
        setup.Computer(0);
    Duelling duel(setup);
    const ScenarioResult r = duel.scenario.Run(row.phase == 1 ? StandbyStep : EndStep);
    ASSERT_TRUE(r.settled) << row.name << r.dump;
    EXPECT_EQ(LifeChanges(r), row.life) << row.name;
    EXPECT_TRUE(duel.scenario.BoardIsSound()) << row.name;
}

INSTANTIATE_TEST_SUITE_P(
    Standby, HookRows,
    ::testing::Values(
        Row{"1437 only in attack", 1, {{0, 0, 1437}, {0, 1, 1437, true, true}}, {}, {Gain(0, 1000)}},
        Row{"1438 only in defence", 1, {{0, 0, 1438}, {0, 1, 1438, true, true}}, {}, {Gain(0, 1000)}},
        Row{"1441 not face down", 1, {{0, 0, 1441, false, true}}, {}, {}},
        Row{"552 upkeep", 1, {{0, 2, 552}, {1, 2, 552}}, {}, {Lose(0, 300)}},
        Row{"1302, 1068 of the opponent",
            1,
            {{1, 5, 1302}, {1, 6, 1068}, {0, 7, 1302}},
            {},
            {Lose(0, 500), Gain(0, 1000)}},
        Row{"1093 needs a spell in hand", 1, {{1, 5, 1093}}, {}, {}},
        Row{"1093 with a spell in hand", 1, {{1, 5, 1093}, {0, kPileHand, kSpell}}, {}, {Gain(0, 1000)}},
        Row{"1533 counts the opponent's banished monsters",
            1,
            {{0, 9, 1533}, {1, kPileBanished, kFiller}, {1, kPileBanished, kFiller}, {1, kPileBanished, kSpell}},
            {},
            {Lose(1, 200)}},
        Row{"1417 hits the side of its monster",
            1,
            {{0, 5, 1417}, {1, 0, kFiller}},
            {{1, 0, 0, 5, 1, 0}},
            {Lose(1, 500)}},
        Row{"1417 unattached", 1, {{0, 5, 1417}}, {}, {}},
        Row{"1170 half the monster's ATK to its controller",
            1,
            {{1, 6, 1170}, {0, 0, kFiller}},
            {{0, 0, 1, 6, 1, 0}},
            {Gain(1, 500)}},
        Row{"1446 in the graveyard",
            1,
            {{0, kPileGraveyard, 1446}, {0, kPileGraveyard, 1446}},
            {},
            {Gain(0, 200), Gain(0, 200)}}));

TEST(HookRowsMoves, Card22ReturnsToTheHandAtTheEndPhase)
{
    ScenarioSetup setup;
    setup.Turn(0, 5).Monster(22).Put({0, 3, 22}).Put({1, 3, 22});
    Duelling duel(setup);
    const ScenarioResult r = duel.scenario.Run(EndStep);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(EffectScenario::At(0, 3), 0u);
    EXPECT_NE(EffectScenario::At(1, 3), 0u) << "only the turn player's";
    EXPECT_EQ(Duel().Player(0).handCount, 1);
}

TEST(HookRowsMoves, Card474ForAComputerTakesEveryCopyBack)
{
    ScenarioSetup setup;
    setup.Turn(0, 1).Trap(474).Spell(kSpell).Computer(0);
    setup.Put({0, kPileGraveyard, 474}).Put({0, kPileGraveyard, kSpell}).Put({0, kPileGraveyard, 474});
    Duelling duel(setup);
    const ScenarioResult r = duel.scenario.Run(StandbyStep);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Duel().Player(0).handCount, 2);
    EXPECT_EQ(Duel().Player(0).graveyardCount, 1);
}

TEST(HookRowsMoves, Card474AnsweredNoByAHumanStaysInTheGraveyard)
{
    ScenarioSetup setup;
    setup.Turn(0, 1).Trap(474).Put({0, kPileGraveyard, 474});
    setup.human.popupAnswers = {0};
    Duelling duel(setup);
    const ScenarioResult r = duel.scenario.Run(StandbyStep);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(duel.scenario.Answers().asked.size(), 1u);
    EXPECT_EQ(Duel().Player(0).handCount, 0);
}

} // namespace
