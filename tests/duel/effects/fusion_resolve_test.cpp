#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "duel/effects/effects.h"
#include "duel/effects/fusion/fusion.h"
#include "duel/effects/resolve/resolve.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/state/card_db.h"
#include "support/effect_scenario.h"
#include "support/installed_pickers.h"

namespace {

using namespace TestSupport;

// Fusion 36 takes 37 and 38.
constexpr uint16_t kFusion = 36;

class FusionResolveTest : public ::testing::Test {
protected:
    FusionResolveTest() { Effects::Install(); }
    ~FusionResolveTest() override { Effects::Uninstall(); }

    static std::span<const CardEffectRecord> Table() { return CardEffectTable::Records(); }
    static ScenarioSetup Board()
    {
        return ScenarioSetup{}
            .Spell(1003)
            .Monster(kFusion, {.frame = 2})
            .Monster(37)
            .Monster(38)
            .Monster(108)
            .Monster(257)
            .Put({.place = 5, .id = 1003})
            .Put({.place = kPileExtra, .id = kFusion});
    }
    static void Point(int side, int pile, int index, bool confirm, bool cancel = false)
    {
        DuelState& d = Duel();
        d.hover = {side, pile, index};
        d.hoverFromSprite = 1;
        d.hoveredCard = static_cast<uint16_t>(d.PileSlotAddress(side, pile, index) & 0xFFF);
        d.pointerInputFlags = (confirm ? kInputEnter : 0) | (cancel ? kInputClickOnNothing : 0);
    }
    // The link of the spell, the list of fusion monsters offered and the first one chosen, as
    // the human's list window leaves them before step 126.
    static ChainLink HumanAtStep126()
    {
        ChainLink link{};
        link.word[0] = CardIndexOf(EffectScenario::At(0, 5));
        link.word[1] = static_cast<uint16_t>(5 << 1);
        CollectEffectCandidates(0, 1003, 0);
        SetSelectionCursor(0);
        Duel().resolveWork = 126;
        return link;
    }
    static uint16_t Call(ChainLink& link)
    {
        const uint16_t r = Resolve::Fusion(link, nullptr);
        Duel().resolveWork = r;
        return r;
    }
};

// The computer: both materials announced, each taken away, then the materials and the
// monster shown and the monster summoned from the extra deck.
TEST_F(FusionResolveTest, ComputerEndToEnd)
{
    FirstCandidatePickers pickers;
    ScenarioSetup setup = Board().Computer(0).Put({.place = kPileHand, .id = 37}).Put({.place = 1, .id = 38});
    EffectScenario s(Table(), setup);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
    ASSERT_TRUE(r.settled) << r.dump;
    std::vector<int> fusionCommands;
    for (const DuelLogEntry& e : r.commands) {
        const int n = CommandNumber(e.code);
        if (n == CmdFusionEffect || n == CmdPositionEffectStop || n == CmdFusionMaterials || n == CmdFusionShow)
            fusionCommands.push_back(n);
    }
    EXPECT_EQ(fusionCommands, (std::vector<int>{89, 89, 90, 90, 232, 233}));
    const DuelLogEntry* shown = nullptr;
    for (const DuelLogEntry& e : r.commands)
        if (CommandNumber(e.code) == CmdFusionMaterials)
            shown = &e;
    ASSERT_NE(shown, nullptr);
    // Entry 0 holds the material found last (the row's second).
    EXPECT_EQ((std::vector<int>{shown->a, shown->b}), (std::vector<int>{38, 37}));
    EXPECT_EQ(Duel().Player(0).graveyardCount, 2);
    EXPECT_EQ(Duel().Player(0).extraCount, 0);
    int onField = 0;
    for (int zone = 0; zone <= 4; ++zone)
        onField += CardIdFromIndex(CardIndexOf(Duel().Slot(0, zone).card)) == kFusion;
    EXPECT_EQ(onField, 1);
    EXPECT_TRUE(s.BoardIsSound());
}

// Through card 1547 the same machine banishes the materials (flag 16) instead of sending them to
// the graveyard.
TEST_F(FusionResolveTest, Card1547BanishesTheMaterials)
{
    FirstCandidatePickers pickers;
    ScenarioSetup setup = Board().Spell(1547).Computer(0).Put({.place = kPileField, .id = 1547});
    setup.Put({.place = kPileHand, .id = 37}).Put({.place = 1, .id = 38});
    EffectScenario s(Table(), setup);
    ChainLink link{};
    link.word[0] = CardIndexOf(EffectScenario::At(0, kPileField));
    link.word[1] = static_cast<uint16_t>(kPileField << 1);
    Duel().resolveWork = 128;
    const ScenarioResult r = s.Run([&link] { return Call(link) == 0 ? 1 : 0; });
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Duel().Player(0).banishedCount, 2);
    EXPECT_EQ(Duel().Player(0).graveyardCount, 0);
    // The hand material and the zone material each leave with the banish flag.
    std::vector<int> moveFlags;
    for (const DuelLogEntry& e : r.commands)
        if (CommandNumber(e.code) == CmdPileMove || CommandNumber(e.code) == CmdZoneToPileMove)
            moveFlags.push_back(e.c);
    EXPECT_EQ(moveFlags, (std::vector<int>{16, 16}));
    EXPECT_TRUE(s.BoardIsSound());
}

// The human's picks: hand 0 then hand 1; a cancel starts over; at step 100 the second pick's
// index closes up after the first card leaves.
TEST_F(FusionResolveTest, HumanHandPicksCloseUp)
{
    EffectScenario s(Table(), Board().Put({.place = kPileHand, .id = 37}).Put({.place = kPileHand, .id = 38}));
    ChainLink link = HumanAtStep126();
    ASSERT_EQ(Call(link), 125);
    Point(0, kPileHand, 0, true);
    ASSERT_EQ(Call(link), 125);
    // A cancel: back to step 126, which sets the picking up again.
    Point(0, kPileHand, 0, false, true);
    ASSERT_EQ(Call(link), 126);
    ASSERT_EQ(Call(link), 125);
    Point(0, kPileHand, 0, true);
    ASSERT_EQ(Call(link), 125);
    // The same card again is refused.
    ASSERT_EQ(Call(link), 125);
    Point(0, kPileHand, 1, true);
    ASSERT_EQ(Call(link), 100);
    DuelState::FusionWork& w = Duel().fusion;
    EXPECT_EQ(w.place[1], kFusionHandPlace | 0);
    EXPECT_EQ(w.place[0], kFusionHandPlace | 1);
    ASSERT_EQ(Call(link), 100);
    EXPECT_EQ(w.place[0], kFusionHandPlace | 0) << "the hand closed up";
    EXPECT_TRUE(s.BoardIsSound());
}

// One wildcard only: a second is ignored, the named material completes the pair.
TEST_F(FusionResolveTest, SecondWildcardIgnored)
{
    EffectScenario s(Table(), Board()
                                  .Put({.place = kPileHand, .id = 108})
                                  .Put({.place = kPileHand, .id = 257})
                                  .Put({.place = kPileHand, .id = 37}));
    ChainLink link = HumanAtStep126();
    ASSERT_EQ(Call(link), 125);
    Point(0, kPileHand, 0, true);
    ASSERT_EQ(Call(link), 125);
    Point(0, kPileHand, 1, true);
    EXPECT_EQ(Call(link), 125) << "a second wildcard";
    Point(0, kPileHand, 2, true);
    EXPECT_EQ(Call(link), 100);
}

// A cancel after a wildcard pick starts the picking over: the wildcard may be taken again.
TEST_F(FusionResolveTest, AWildcardMayBePickedAgainAfterACancel)
{
    EffectScenario s(Table(), Board().Put({.place = kPileHand, .id = 108}).Put({.place = kPileHand, .id = 37}));
    ChainLink link = HumanAtStep126();
    ASSERT_EQ(Call(link), 125);
    Point(0, kPileHand, 0, true);
    ASSERT_EQ(Call(link), 125);
    Point(0, kPileHand, 0, false, true);
    ASSERT_EQ(Call(link), 126);
    ASSERT_EQ(Call(link), 125);
    Point(0, kPileHand, 0, true);
    ASSERT_EQ(Call(link), 125);
    Point(0, kPileHand, 1, true);
    EXPECT_EQ(Call(link), 100) << "the wildcard and 37 make the pair";
}

// With no free zone, the first pick must be an own monster in an unblocked zone.
TEST_F(FusionResolveTest, NoFreeZoneFirstPickOnTheField)
{
    ScenarioSetup setup = Board().Monster(1600).Put({.place = kPileHand, .id = 37}).Put({.place = 0, .id = 38});
    for (int zone = 1; zone <= 4; ++zone)
        setup.Put({.place = zone, .id = 1600});
    EffectScenario s(Table(), setup);
    ChainLink link = HumanAtStep126();
    ASSERT_EQ(Call(link), 125);
    Point(0, kPileHand, 0, true);
    EXPECT_EQ(Call(link), 125) << "a hand card first";
    Point(0, kPileMonster, 0, true);
    EXPECT_EQ(Call(link), 125);
    Point(0, kPileHand, 0, true);
    EXPECT_EQ(Call(link), 100);
}

// A monster that cannot be summoned any more at step 126: nothing moves.
TEST_F(FusionResolveTest, NoLongerSummonable)
{
    EffectScenario s(Table(), Board().Put({.place = kPileHand, .id = 37}).Put({.place = kPileHand, .id = 38}));
    ChainLink link = HumanAtStep126();
    Duel().Player(0).hand[1] = Duel().Player(0).hand[0]; // the second material is gone
    EXPECT_EQ(Call(link), 0);
    EXPECT_EQ(Duel().commandQueue.count, 0);
}

} // namespace
