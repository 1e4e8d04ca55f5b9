#include <gtest/gtest.h>

#include <vector>

#include "../continuous/continuous_fixture.h"
#include "duel/effects/hooks/phase_hooks.h"
#include "duel/rules/engine/engine.h"

// The hooks that move cards: summons, returns from banishment, discards.
namespace {

using namespace ContinuousTests;

constexpr uint16_t kFiller = 1601;
constexpr uint16_t kSpell = 1602;

// A card-valued entry (kind 3) of a card with a value byte, on a slot.
void Register(EffectScenario& s, int side, int slot, uint16_t cardId, int value)
{
    Duel().AddSlotModifier(ZoneKey(side, slot), s.Index(cardId), static_cast<uint16_t>(value << 8 | 3));
}

ScenarioSetup Phase(int phase)
{
    ScenarioSetup setup;
    setup.Turn(0, phase).Computer(0).Computer(1);
    return setup;
}

TEST(BoardHooks, Card761SummonsOneTokenPerModifier)
{
    ScenarioSetup setup = Phase(5);
    setup.Monster(761).Monster(1920).Put({0, 0, 761});
    Duelling duel(setup);
    Register(duel.scenario, 0, 0, 761, 0);
    Register(duel.scenario, 0, 0, 761, 0);
    const ScenarioResult r = duel.scenario.Run(EndStep);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Duel().CountMonsters(0), 3);
    EXPECT_EQ(Duel().HasZoneModifierFrom(0, 0, 761), 0);
}

TEST(BoardHooks, Card1426GrowsATokenUnless1510Forbids)
{
    for (bool forbidden : {false, true}) {
        ScenarioSetup setup = Phase(1);
        setup.Spell(1426).Spell(1510).Monster(1923).Put({0, 5, 1426});
        if (forbidden)
            setup.Put({1, 6, 1510});
        Duelling duel(setup);
        const ScenarioResult r = duel.scenario.Run(StandbyStep);
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(Duel().CountMonsters(0), forbidden ? 0 : 1) << forbidden;
    }
}

TEST(BoardHooks, Card1113AloneTurnsToDefenceAndLocksItsPosition)
{
    for (bool alone : {true, false}) {
        ScenarioSetup setup = Phase(1);
        setup.Monster(1113).Monster(kFiller).Put({0, 1, 1113});
        if (!alone)
            setup.Put({0, 3, kFiller});
        Duelling duel(setup);
        Duel().Slot(0, 1).flags &= ~kZonePositionLocked;
        const ScenarioResult r = duel.scenario.Run(StandbyStep);
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ((Duel().Slot(0, 1).state & kSlotDefence) != 0, alone) << alone;
        EXPECT_EQ((Duel().Slot(0, 1).flags & kZonePositionLocked) != 0, alone) << alone;
    }
}

TEST(BoardHooks, Card1319BringsItsCardBackToTheZoneItLeft)
{
    ScenarioSetup setup = Phase(1);
    setup.Spell(1319).Monster(kFiller).Put({1, kPileBanished, kFiller});
    Duelling duel(setup);
    DuelState& d = Duel();
    const int uid = CardUidOf(d.Player(1).banished[0]);
    d.Player(1).banishedInfo[0] = static_cast<uint16_t>((1 | 1 << 2 | 3 << 4) << 8 | kBanishedBlocksZone);
    Register(duel.scenario, 0, kSideSlot, 1319, uid);
    const ScenarioResult r = duel.scenario.Run(StandbyStep);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(d.Player(1).banishedCount, 0);
    EXPECT_EQ(CardUidOf(d.Slot(1, 3).card), uid);
    EXPECT_EQ(d.Slot(1, 3).flags & kZonePositionLocked, 0u);
    EXPECT_EQ(d.HasSideModifier(0, 1319), 1) << "the registration stays";
}

TEST(BoardHooks, Card964ReturnsEveryCardItBanishedToTheHand)
{
    ScenarioSetup setup = Phase(1);
    setup.Spell(964).Monster(kFiller).Put({0, kPileBanished, kFiller}).Put({0, kPileBanished, kFiller});
    setup.Put({0, kPileHand, kSpell}).Spell(kSpell);
    Duelling duel(setup);
    DuelState& d = Duel();
    Register(duel.scenario, 0, kSideSlot, 964, CardUidOf(d.Player(0).banished[0]));
    Register(duel.scenario, 0, kSideSlot, 964, CardUidOf(d.Player(0).banished[1]));
    const CardEntry first = d.Player(0).banished[0];
    const CardEntry second = d.Player(0).banished[1];
    const ScenarioResult r = duel.scenario.Run(StandbyStep);
    ASSERT_TRUE(r.settled) << r.dump;
    ASSERT_EQ(d.Player(0).handCount, 3);
    EXPECT_EQ(d.Player(0).hand[1], first);
    EXPECT_EQ(d.Player(0).hand[2], second);
    EXPECT_TRUE(duel.scenario.BoardIsSound());
}

TEST(BoardHooks, Card1091DiscardsAndSendsWhatItsCountersName)
{
    ScenarioSetup setup = Phase(5);
    setup.Spell(1091).Spell(kSpell).Monster(kFiller);
    setup.Put({0, kPileHand, kFiller})
        .Put({0, kPileHand, kSpell})
        .Put({0, 6, kSpell, false})
        .Put({0, 7, kSpell, false});
    Duelling duel(setup);
    DuelState& d = Duel();
    Register(duel.scenario, 0, kSideSlot, 1091, CardUidOf(d.Player(0).hand[1]));
    Register(duel.scenario, 0, kSideSlot, 1091, CardUidOf(d.Slot(0, 7).card));
    const ScenarioResult r = duel.scenario.Run(EndStep);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(d.Player(0).handCount, 1);
    EXPECT_NE(d.Slot(0, 6).card, 0u);
    EXPECT_EQ(d.Slot(0, 7).card, 0u);
    EXPECT_EQ(d.Player(0).graveyardCount, 2);
}

} // namespace
