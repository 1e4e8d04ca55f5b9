#include <gtest/gtest.h>

#include <vector>

#include "../continuous/continuous_fixture.h"
#include "duel/effects/hooks/phase_hooks.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/engine.h"

// The hooks that queue a card's trigger, and those that bring cards back or summon: each
// trigger's resolution is counted as 100 life points for the side it acts for.
namespace {

using namespace ContinuousTests;

constexpr uint16_t kFiller = 1601;

constexpr CardEffectRecord kTable[] = {
    {552, 0, GainHundred, nullptr, Accept, nullptr, nullptr},
    {731, 0, GainHundred, nullptr, Accept, nullptr, nullptr},
    {1421, 0, GainHundred, nullptr, Accept, nullptr, nullptr},
    {1514, 0, GainHundred, nullptr, Accept, nullptr, nullptr},
    {1517, 0, GainHundred, nullptr, Accept, nullptr, nullptr},
    {1519, 0, GainHundred, nullptr, Accept, nullptr, nullptr},
    {1528, 0, GainHundred, nullptr, Accept, nullptr, nullptr},
};

struct QueueRow {
    const char* name;
    int phase;
    ScenarioPlace placed;
    int lifeSide; // the side whose resolution gains
};

class QueuedHooks : public ::testing::TestWithParam<QueueRow> {};

TEST_P(QueuedHooks, QueueTheirCardForTheRightSide)
{
    const QueueRow& row = GetParam();
    ScenarioSetup setup;
    setup.Turn(0, row.phase).Computer(0).Computer(1);
    setup.Monster(552).Monster(731).Monster(1517).Monster(1519).Trap(1528);
    setup.Put(row.placed);
    Duelling duel(setup, kTable);
    const ScenarioResult r = duel.scenario.Run(row.phase == 1 ? StandbyStep : EndStep);
    ASSERT_TRUE(r.settled) << row.name << r.dump;
    EXPECT_EQ(Duel().Player(row.lifeSide).lifePoints, 8100) << row.name;
    EXPECT_EQ(Duel().Player(row.lifeSide ^ 1).lifePoints, 8000) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Rows, QueuedHooks,
                         ::testing::Values(QueueRow{"552 of the turn player", 5, {0, 1, 552}, 0},
                                           QueueRow{"1519 of the opponent", 5, {1, 2, 1519}, 1},
                                           QueueRow{"1528 of the opponent", 5, {1, 5, 1528}, 1},
                                           QueueRow{"731 of the turn player", 1, {0, 3, 731}, 0},
                                           QueueRow{"1517 of the opponent", 1, {1, 4, 1517}, 1}));

TEST(QueuedHooksRegistrations, Card1421QueuesOncePerRegistration)
{
    ScenarioSetup setup;
    setup.Turn(0, 5).Computer(0).Computer(1).Spell(1421);
    Duelling duel(setup, kTable);
    for (int i = 0; i < 2; ++i)
        Duel().AddSlotModifier(ZoneKey(0, kSideSlot), duel.scenario.Index(1421), 3);
    const ScenarioResult r = duel.scenario.Run(EndStep);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Duel().Player(0).lifePoints, 8200);
    EXPECT_EQ(Duel().HasSideModifier(0, 1421), 0);
}

TEST(QueuedHooksRegistrations, Card1514QueuesOnlyForACardInAGraveyard)
{
    ScenarioSetup setup;
    setup.Turn(0, 5).Computer(0).Computer(1).Spell(1514).Monster(kFiller);
    setup.Put({1, kPileGraveyard, kFiller}).Put({0, kPileHand, kFiller});
    Duelling duel(setup, kTable);
    DuelState& d = Duel();
    const int inGrave = CardUidOf(d.Player(1).graveyard[0]);
    const int inHand = CardUidOf(d.Player(0).hand[0]);
    const uint16_t index = duel.scenario.Index(1514);
    d.AddSlotModifier(ZoneKey(1, kSideSlot), index, static_cast<uint16_t>(inGrave << 8 | 3));
    d.AddSlotModifier(ZoneKey(0, kSideSlot), index, static_cast<uint16_t>(inHand << 8 | 3));
    const ScenarioResult r = duel.scenario.Run(EndStep);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(d.Player(1).lifePoints, 8100);
    EXPECT_EQ(d.Player(0).lifePoints, 8000);
    EXPECT_EQ(d.HasSideModifier(0, 1514) + d.HasSideModifier(1, 1514), 0) << "both registrations go";
}

TEST(QueuedHooksRegistrations, Card615RewritesItsDueModifierOnce)
{
    ScenarioSetup setup;
    setup.Turn(0, 5).Computer(0).Computer(1).Monster(615);
    setup.Put({0, 2, 615});
    Duelling duel(setup);
    DuelState& d = Duel();
    d.turnCounter = 3;
    d.AddSlotModifier(ZoneKey(0, 2), duel.scenario.Index(615), static_cast<uint16_t>(4 << 8 | 3)); // turn 2, due
    const ScenarioResult r = duel.scenario.Run(EndStep);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Only(r, {CmdSetModifierEntry}),
              (std::vector<Cmd>{{CmdSetModifierEntry, 0, 2, duel.scenario.Index(615), 267}}));
    EXPECT_EQ(d.Slot(0, 2).modKind[0], 267);
}

TEST(QueuedHooksRegistrations, Card615IsNotDueBeforeItsTurn)
{
    ScenarioSetup setup;
    setup.Turn(0, 5).Computer(0).Computer(1).Monster(615);
    setup.Put({0, 2, 615});
    Duelling duel(setup);
    Duel().turnCounter = 2;
    Duel().AddSlotModifier(ZoneKey(0, 2), duel.scenario.Index(615), static_cast<uint16_t>(4 << 8 | 3));
    const ScenarioResult r = duel.scenario.Run(EndStep);
    EXPECT_TRUE(Only(r, {CmdSetModifierEntry}).empty());
}

TEST(QueuedHooksRegistrations, Card1405SummonsItsCardBackFromTheGraveyard)
{
    ScenarioSetup setup;
    setup.Turn(0, 1).Computer(0).Computer(1).Spell(1405).Monster(kFiller);
    setup.Put({0, kPileGraveyard, kFiller});
    Duelling duel(setup);
    DuelState& d = Duel();
    const int uid = CardUidOf(d.Player(0).graveyard[0]);
    d.AddSlotModifier(ZoneKey(0, kSideSlot), duel.scenario.Index(1405), static_cast<uint16_t>(uid << 8 | 3));
    const ScenarioResult r = duel.scenario.Run(StandbyStep);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(d.HasSideModifier(0, 1405), 0);
    EXPECT_EQ(d.Player(0).graveyardCount, 0);
    EXPECT_EQ(d.CountMonsters(0), 1);
    EXPECT_TRUE(duel.scenario.BoardIsSound());
}

} // namespace
