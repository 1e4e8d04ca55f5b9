#include <gtest/gtest.h>

#include <vector>

#include "continuous_fixture.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/links/continuous_effects.h"
#include "duel/rules/links/engine_hooks.h"
#include "duel/rules/links/trigger_hooks.h"
#include "duel/rules/summon/pending_move.h"

namespace {

using namespace ContinuousTests;

constexpr uint16_t kFiller = 1601;
constexpr uint16_t kNamed = 1604;

template <class Fn>
ScenarioResult Act(EffectScenario& s, Fn fn)
{
    return s.Run([&] {
        fn();
        return 1;
    });
}

// --------------------------------------------------------------------- card 82

struct Case82 {
    const char* name;
    int counters;
    uint16_t state;
    uint32_t flags;
    std::vector<Cmd> commands; // of numbers 114, 134, 139
};

class Card82Counter : public ::testing::TestWithParam<Case82> {};

TEST_P(Card82Counter, AddsACounterAndStrengthensTheMonstersItAlreadyStrengthens)
{
    const Case82& c = GetParam();
    MonsterSpec type2;
    type2.type = 2;
    ScenarioSetup setup;
    setup.Monster(82).Monster(1603, type2).Monster(kFiller);
    setup.Put({0, 1, 82, true, false, c.counters, c.flags, c.state});
    setup.Put({1, 0, 1603}).Put({0, 2, kFiller}).Put({0, 3, 1603});
    // The type-2 monster of side 1 and the type-1 one already carry 82's modifier; side 0's
    // type-2 monster does not.
    setup.Modifier({1, 0, 0, 1, 6, 0}).Modifier({0, 2, 0, 1, 6, 0});
    Duelling duel(setup);
    // Placing marks a monster as placed this turn; the case says whether it was.
    uint16_t& state = Duel().Slot(0, 1).state;
    state = static_cast<uint16_t>((state & ~kSlotCardMark) | c.state);
    const ScenarioResult r = Act(duel.scenario, [] { AddCard82Counter(0, 1); });
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Only(r, {CmdShowCard, CmdAddModifier, CmdAddCounter}), c.commands) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Card82Counter,
                         ::testing::Values(Case82{"four counters", 4, 0, 0, {}},
                                           Case82{"placed this turn", 0, kSlotCardMark, 0, {}},
                                           Case82{"suspended", 0, 0, kZoneSuppressed, {{CmdAddCounter, 0, 1, 1, 0}}},
                                           Case82{"strengthens",
                                                  3,
                                                  0,
                                                  0,
                                                  {{CmdShowCard, 0, 82, 1, 0},
                                                   {CmdAddCounter, 0, 1, 1, 0},
                                                   {CmdAddModifier, 0, ZoneKey(0, 1), ZoneKey(1, 0), 6}}}));

TEST(CounterMonsters, Card98GetsACounterOnlyForTheSideAskedAndOnlyWhile82IsFaceUp)
{
    ScenarioSetup setup;
    setup.Monster(82).Monster(98);
    setup.Put({0, 0, 82}).Put({0, 1, 98, true, false, 1}).Put({1, 2, 98, true, false, 4}).Put({1, 3, 98});
    Duelling duel(setup);
    ScenarioResult r = Act(duel.scenario, [] { UpdateCounterMonsters(1); });
    EXPECT_EQ(Only(r, {CmdAddCounter}), (std::vector<Cmd>{{CmdAddCounter, 1, 3, 1, 0}})) << "zone 2 has four";
    r = Act(duel.scenario, [] { UpdateCounterMonsters(-1); });
    EXPECT_EQ(Only(r, {CmdAddCounter}).size(), 1u) << "-1 adds no counter";

    ScenarioSetup without;
    without.Monster(82).Monster(98);
    without.Put({0, 0, 82, false}).Put({0, 1, 98});
    Duelling second(without);
    r = Act(second.scenario, [] { UpdateCounterMonsters(0); });
    EXPECT_TRUE(Only(r, {CmdAddCounter, CmdShowCard}).empty());
}

// --------------------------------------------------------------------- card 165

TEST(Card165, TheSummonedMonsterNeverCountsEvenAsA165)
{
    ScenarioSetup setup;
    setup.Monster(165);
    setup.Put({0, 1, 165}).Put({1, 3, 165}).Put({0, kPileHand, 165}).Put({1, 4, 165, false});
    Duelling duel(setup);
    const ScenarioResult r = Act(duel.scenario, [] { DuelEvent::BeginNormalSummon(0, 0, 0, 0, 1); });
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(LifeChanges(r), (std::vector<Cmd>{Gain(0, 500), Gain(1, 500)}))
        << "own side first, the face-down copy and the summoned one not at all";

    // Called again once the summoned 165 is face up in its zone: still not counted.
    ASSERT_EQ(EffectScenario::At(0, 0) != 0, true);
    const size_t before = r.commands.size();
    const ScenarioResult again = Act(duel.scenario, [] { ApplyCard165Marks(0, 0); });
    std::vector<Cmd> gains;
    for (size_t i = before; i < again.commands.size(); ++i)
        if (CommandNumber(again.commands[i].code) == CmdGainLifePoints)
            gains.push_back({CmdGainLifePoints, CommandPlayer(again.commands[i].code), again.commands[i].a, 0, 0});
    EXPECT_EQ(gains, (std::vector<Cmd>{Gain(0, 500), Gain(1, 500)}));
}

// --------------------------------------------------------------------- card 751

TEST(Card751, ItsSummonNegatesEveryFaceUpTrap)
{
    ScenarioSetup setup;
    setup.Monster(751).Trap(1605).Spell(1606);
    setup.Put({0, kPileHand, 751}).Put({1, 5, 1605}).Put({1, 6, 1605, false}).Put({0, 7, 1605}).Put({0, 5, 1606});
    Duelling duel(setup);
    const ScenarioResult r =
        Act(duel.scenario, [] { DuelEvent::BeginSpecialSummon(0, Duel().Player(0).hand[0], 1, 0, 1, kPileHand, 0); });
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Only(r, {CmdNegateCard}), (std::vector<Cmd>{{CmdNegateCard, 0, 7, 1, 0}, {CmdNegateCard, 1, 5, 1, 0}}));
}

// --------------------------------------------------------------------- card 1162

ScenarioSetup Naming1162(uint32_t flags)
{
    ScenarioSetup setup;
    setup.Spell(1162).Monster(kNamed).Monster(kFiller);
    setup.Put({0, 5, 1162, true, false, 0, flags}).Put({1, 0, kNamed}).Put({0, 1, kNamed}).Put({0, 2, kFiller});
    setup.Put({1, kPileHand, kNamed});
    return setup;
}

TEST(Card1162, NamingIsAppliedWhenItsSuppressionEnds)
{
    Duelling duel(Naming1162(kZoneSuppressed));
    DuelState& d = Duel();
    d.AddSlotModifier(ZoneKey(0, 5), duel.scenario.Index(kNamed), 9);
    const ScenarioResult r = duel.scenario.Run([] {
        DuelEngine::StateChecks();
        return 1;
    });
    ASSERT_TRUE(r.settled) << r.dump;
    const std::vector<Cmd> added = Only(r, {CmdAddModifier});
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].b, ZoneKey(0, 5)) << "the entries go on 1162's own list";
    EXPECT_EQ(added[0].c, CardUidOf(d.Slot(0, 1).card) << 8 | 0x0B) << "side 0 first";
    EXPECT_EQ(added[1].c, CardUidOf(d.Slot(1, 0).card) << 8 | 0x0B);
    // The named cards on the field are left alone; a copy that arrives later is negated.
    EXPECT_EQ(d.IsNegatedByCard1162(CardIndexOf(d.Slot(1, 0).card), CardUidOf(d.Slot(1, 0).card)), 0);
    const CardEntry later = d.Player(1).hand[0];
    EXPECT_EQ(d.IsNegatedByCard1162(CardIndexOf(later), CardUidOf(later)), 1);
}

TEST(Card1162, NothingForOtherCardsOrA1162ThatNamesNothing)
{
    Duelling duel(Naming1162(0));
    ScenarioResult r = Act(duel.scenario, [] { ApplyCard1162Naming(0, 1); });
    EXPECT_TRUE(Only(r, {CmdAddModifier, CmdRemoveModifier}).empty()) << "not a 1162";
    r = Act(duel.scenario, [] { ApplyCard1162Naming(0, 5); });
    EXPECT_TRUE(Only(r, {CmdAddModifier, CmdRemoveModifier}).empty()) << "no card named";
}

// --------------------------------------------------------------------- card 1142

TEST(Card1142, FirstDiscardQueuesTheTriggerLaterOnesCount)
{
    ScenarioSetup setup;
    setup.Trap(1142).Monster(kFiller);
    setup.Put({0, 6, 1142}).Put({0, kPileHand, kFiller});
    Duelling duel(setup);
    DuelState& d = Duel();
    d.Slot(0, 6).value = 7;
    // The watcher as the discard calls it, without the chain taking the trigger.
    Card1142DiscardWatch(0);
    EXPECT_TRUE(d.Slot(0, 6).flags & 1u << 4) << "the mark is set at once";
    Card1142DiscardWatch(0);
    Card1142DiscardWatch(1);
    std::vector<Cmd> queued;
    for (int i = 0; i < d.commandQueue.count; ++i)
        if (CommandNumber(d.commandQueue.entries[i].code) == CmdSlotValue)
            queued.push_back(ToCmd(d.commandQueue.entries[i]));
    EXPECT_EQ(queued, (std::vector<Cmd>{{CmdSlotValue, 0, 6, 0, 0}, {CmdSlotValue, 0, 6, 1, 1}}));
}

} // namespace
