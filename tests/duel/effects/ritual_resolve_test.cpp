#include <gtest/gtest.h>

#include <vector>

#include "duel/effects/effects.h"
#include "duel/effects/resolve/resolve.h"
#include "duel/effects/ritual/ritual.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/card_db.h"
#include "support/effect_scenario.h"

namespace {

using namespace TestSupport;

// Spell 672 summons monster 355 for a level sum of 7.
constexpr uint16_t kSpell = 672;
constexpr uint16_t kMonster = 355;

class RitualResolveTest : public ::testing::Test {
protected:
    RitualResolveTest() { Effects::Install(); }
    ~RitualResolveTest() override { Effects::Uninstall(); }

    static std::span<const CardEffectRecord> Table() { return CardEffectTable::Records(); }
    static uint16_t IdAt(int side, int place, int index = 0)
    {
        return CardIdFromIndex(CardIndexOf(EffectScenario::At(side, place, index)));
    }
    static int ZoneOf(int side, uint16_t id)
    {
        for (int zone = 0; zone <= 4; ++zone)
            if (IdAt(side, zone) == id)
                return zone;
        return -1;
    }
    // The ritual's board: the spell in zone 5 of side 0, the monster and level-4 and level-3
    // monsters named.
    static ScenarioSetup Ritual672()
    {
        return ScenarioSetup{}
            .Spell(kSpell)
            .Monster(kMonster, {.level = 7})
            .Monster(1604, {.level = 4})
            .Monster(1603, {.level = 3})
            .Put({.place = 5, .id = kSpell});
    }
    // One frame of the human's pointer.
    static void Point(int side, int pile, int index, bool confirm)
    {
        DuelState& d = Duel();
        d.hover = {side, pile, index};
        d.hoverFromSprite = 1;
        d.hoveredCard = static_cast<uint16_t>(d.PileSlotAddress(side, pile, index) & 0xFFF);
        d.pointerInputFlags = confirm ? kInputEnter : 0;
    }
};

// The computer tributes its hand first, then its zones, one per step, then summons the first
// copy of the monster in hand.
TEST_F(RitualResolveTest, ComputerEndToEnd)
{
    ScenarioSetup setup = Ritual672().Computer(0);
    setup.Put({.place = kPileHand, .id = kMonster}).Put({.place = kPileHand, .id = 1604});
    setup.Put({.place = 2, .id = 1603});
    EffectScenario s(Table(), setup);
    const CardEntry first = EffectScenario::At(0, kPileHand, 0);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(r.handlerResults, (std::vector<int>{120, 120, 120, 100, 99, 98, 0}));
    const DuelPlayerState& p = Duel().Player(0);
    ASSERT_EQ(p.graveyardCount, 2);
    EXPECT_EQ(IdAt(0, kPileGraveyard, 0), 1604) << "the hand card goes first";
    EXPECT_EQ(IdAt(0, kPileGraveyard, 1), 1603);
    const int zone = ZoneOf(0, kMonster);
    ASSERT_GE(zone, 0);
    EXPECT_EQ(CardIndexOf(Duel().Slot(0, zone).card), CardIndexOf(first));
    EXPECT_EQ(p.handCount, 0);
    EXPECT_TRUE(s.BoardIsSound());
}

// With only an opposing monster to complete the sum (card 1220 lets side 0 take it), the
// computer tributes it instead of looking at its own cards for ever; without that monster the
// ritual cannot even begin.
TEST_F(RitualResolveTest, ComputerTakesTheOpposingTribute)
{
    ScenarioSetup setup = Ritual672().Computer(0).Spell(1220).Monster(1607, {.level = 7});
    setup.Put({.place = kPileHand, .id = kMonster}).Put({.side = 1, .place = 0, .id = 1607});
    EffectScenario s(Table(), setup);
    TestSupport::Board(Duel()).CardValue(1, 0, s.Index(1220), 3, 0);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5}, 200);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(r.handlerResults, (std::vector<int>{120, 120, 100, 99, 98, 0}));
    EXPECT_EQ(Duel().Player(1).graveyardCount, 1);
    EXPECT_GE(ZoneOf(0, kMonster), 0);
    EXPECT_TRUE(s.BoardIsSound());
}

// The human picks through the tribute popup (spell 669: monster 363, level sum 8): nothing
// while a command waits, a superfluous pick ignored, done when the sum is reached.
TEST_F(RitualResolveTest, HumanPicksThroughThePopup)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(669).Monster(363, {.level = 8}).Put({.place = 5, .id = 669});
    setup.Monster(1604, {.level = 4}).Monster(1603, {.level = 3});
    setup.Put({.place = kPileHand, .id = 1603}).Put({.place = kPileHand, .id = 1604});
    setup.Put({.place = kPileHand, .id = 363}).Put({.place = 1, .id = 1604});
    EffectScenario s(Table(), setup);
    DuelState& d = Duel();
    ChainLink& link = d.chain[0];
    link = ChainLink{};
    link.word[0] = CardIndexOf(EffectScenario::At(0, 5));
    link.word[1] = static_cast<uint16_t>(5 << 1);
    d.chainCount = 1;
    d.resolveWork = 128;
    ASSERT_EQ(Resolve::Ritual(link, nullptr), 100);
    EXPECT_EQ(DuelScreen::Pending().type, 9);
    EXPECT_EQ(DuelScreen::Pending().value, 8);
    EXPECT_EQ(Ritual::LevelStillNeeded(), 8);

    // The level-3 card is superfluous beside 4 and 4: refused, nothing logged.
    Point(0, kPileHand, 0, true);
    EXPECT_EQ(Ritual::PickTribute(), 0);
    EXPECT_EQ(d.commandQueue.count, 0);
    EXPECT_EQ(Ritual::LevelStillNeeded(), 8);
    // A command waiting: the frame does nothing.
    Point(0, kPileHand, 1, true);
    DuelLog::PushFor(CmdWaitFrames, 0, 1);
    EXPECT_EQ(Ritual::PickTribute(), 0);
    EXPECT_EQ(d.commandQueue.count, 1);
    EXPECT_EQ(Ritual::LevelStillNeeded(), 8);
    d.commandQueue.count = 0; // presented
    EXPECT_EQ(Ritual::PickTribute(), 0);
    EXPECT_EQ(Ritual::LevelStillNeeded(), 4);
    d.commandQueue.count = 0;
    // Without a confirm the hover does nothing.
    Point(0, kPileMonster, 1, false);
    EXPECT_EQ(Ritual::PickTribute(), 0);
    Point(0, kPileMonster, 1, true);
    EXPECT_EQ(Ritual::PickTribute(), 1);
    EXPECT_EQ(Ritual::LevelStillNeeded(), 0);
    d.commandQueue.count = 0;
    d.chainCount = 0;
}

// Played through the duel's own path, the human's tribute box stays shown, and the rules wait,
// until the tributes meet the levels: with no pick nothing is tributed and nothing summoned; a
// pick of a level-7 monster on the field completes the sum and the ritual monster comes.
TEST_F(RitualResolveTest, TheHumansTributeBoxStaysUntilTheLevelsAreMet)
{
    for (const bool picks : {false, true}) {
        SCOPED_TRACE(picks ? "a tribute picked" : "no pick");
        ScenarioSetup setup = ScenarioSetup{}.Spell(kSpell).Monster(kMonster, {.level = 7});
        setup.Monster(1607, {.level = 7}).Computer(1);
        setup.Put({.place = kPileHand, .id = kSpell}).Put({.place = kPileHand, .id = kMonster});
        setup.Put({.place = 1, .id = 1607});
        if (picks)
            setup.Human({.pointer = {{.side = 0, .pile = kPileMonster, .index = 1, .confirm = true}}});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Activate({.place = kPileHand, .index = 0}, 400);
        ASSERT_TRUE(r.legal);
        EXPECT_EQ(s.StatusBoxes(), std::vector<int>{9});
        EXPECT_EQ(r.settled, picks) << r.dump;
        EXPECT_EQ(s.StatusBoxShown(), !picks);
        EXPECT_EQ(ZoneOf(0, 1607) == 1, !picks) << "the tribute stays until picked";
        EXPECT_EQ(ZoneOf(0, kMonster) >= 0, picks) << "no summon without the tributes";
        if (picks)
            EXPECT_TRUE(s.BoardIsSound());
    }
}

// The monster left the hand before step 100: nothing is summoned.
TEST_F(RitualResolveTest, MonsterGoneByStep100)
{
    EffectScenario s(Table(), Ritual672().Put({.place = kPileHand, .id = 1604}));
    ChainLink link{};
    link.word[0] = CardIndexOf(EffectScenario::At(0, 5));
    link.word[1] = static_cast<uint16_t>(5 << 1);
    Duel().resolveWork = 100;
    EXPECT_EQ(Resolve::Ritual(link, nullptr), 0);
    EXPECT_EQ(Duel().pendingMove.state, 0);
}

// A graveyard index outside the pile meets no condition.
TEST_F(RitualResolveTest, GraveyardConditionIndexChecked)
{
    EffectScenario s(Table(), Ritual672().Put({.place = kPileGraveyard, .id = 1604}));
    for (int index : {-1, 1, 200})
        EXPECT_EQ(GraveyardCardSummonConditionMet(0, index), 0) << index;
}

} // namespace
