#include <gtest/gtest.h>

#include <vector>

#include "continuous_fixture.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/links/engine_hooks.h"
#include "duel/rules/log/duel_log.h"

namespace {

using namespace ContinuousTests;

constexpr uint16_t kFiller = 1601; // a plain monster
constexpr uint16_t kSpell = 1602;  // a plain spell

// One state-check pass of the engine; its result lands in handlerResults.
int Pass() { return DuelEngine::StateChecks(); }

ScenarioResult RunPass(EffectScenario& s)
{
    return s.Run([] {
        Pass();
        return 1;
    });
}

template <class Fn>
ScenarioResult Act(EffectScenario& s, Fn fn)
{
    return s.Run([&] {
        fn();
        return 1;
    });
}

uint16_t CountWord(int side, int zone) { return Duel().Slot(side, zone).value; }

// --------------------------------------------------------------------- counting scenarios

TEST(StateChecks, TwoOwnHandDiscardsAgainst1038DealOneThousandInOneCommand)
{
    ScenarioSetup setup;
    setup.Trap(1038).Monster(kFiller).Spell(kSpell);
    setup.Put({1, 5, 1038}).Put({0, kPileHand, kFiller}).Put({0, kPileHand, kSpell});
    Duelling duel(setup);
    for (int i = 0; i < 2; ++i)
        Act(duel.scenario, [] { DuelAct::DiscardHandCardAt(0, 0, 0); });
    EXPECT_EQ(CountWord(1, 5), 2);
    const size_t before = duel.scenario.Run([] { return 1; }).commands.size();
    const ScenarioResult r = RunPass(duel.scenario);
    ASSERT_TRUE(r.settled) << r.dump;
    std::vector<Cmd> life;
    for (size_t i = before; i < r.commands.size(); ++i)
        if (CommandNumber(r.commands[i].code) == CmdLoseLifePoints)
            life.push_back({CmdLoseLifePoints, CommandPlayer(r.commands[i].code), r.commands[i].a, 0, 0});
    EXPECT_EQ(life, (std::vector<Cmd>{Lose(0, 1000)}));
    EXPECT_EQ(CountWord(1, 5), 0) << "the count is cleared";
    EXPECT_EQ(Duel().Player(0).lifePoints, 7000);
}

TEST(StateChecks, Card1038CountsOnlyDiscardsOfOwnCards)
{
    ScenarioSetup setup;
    setup.Trap(1038).Monster(kFiller);
    // Side 0 holds a card of side 1: discarding it is not counted.
    setup.Put({1, 5, 1038}).Put({0, kPileHand, kFiller, true, false, 0, 0, 0, 1});
    Duelling duel(setup);
    Act(duel.scenario, [] { DuelAct::DiscardHandCardAt(0, 0, 0); });
    EXPECT_EQ(CountWord(1, 5), 0);
}

struct Case1306 {
    int turnPlayer;
    std::vector<Cmd> damage;
};

class Card1306Counts : public ::testing::TestWithParam<Case1306> {};

TEST_P(Card1306Counts, MilledAndDestroyedCardsCostThreeHundredEachTurnPlayerFirst)
{
    const Case1306& c = GetParam();
    ScenarioSetup setup;
    setup.Trap(1306).Monster(kFiller).Turn(c.turnPlayer);
    setup.Put({1, 5, 1306}).Put({1, 0, kFiller});
    for (int i = 0; i < 3; ++i)
        setup.Put({0, kPileDeck, kFiller});
    Duelling duel(setup);
    Act(duel.scenario, [] { DuelAct::MillDeck(0, 3, 0); });
    Act(duel.scenario, [] { DuelAct::DestroyZoneCard(1, 0, 0, 0); });
    EXPECT_EQ(CountWord(1, 5), 3 | 1 << 8) << "one count byte per side";
    const ScenarioResult r = RunPass(duel.scenario);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(LifeChanges(r), c.damage);
    EXPECT_EQ(CountWord(1, 5), 0);
}

INSTANTIATE_TEST_SUITE_P(TurnPlayer, Card1306Counts,
                         ::testing::Values(Case1306{0, {Lose(0, 900), Lose(1, 300)}},
                                           Case1306{1, {Lose(1, 300), Lose(0, 900)}}));

TEST(StateChecks, Card1306CountByteStaysWithinItsSide)
{
    ScenarioSetup setup;
    setup.Trap(1306);
    setup.Put({0, 5, 1306});
    Duelling duel(setup);
    Duel().Slot(0, 5).value = 0x02F0;
    // Two notices before either is played back: the second counts on from the first.
    Act(duel.scenario, [] {
        NotifyGraveyardWatchers(0, 10);
        NotifyGraveyardWatchers(0, 10);
    });
    EXPECT_EQ(CountWord(0, 5), 0x02FF) << "side 0's count never carries into side 1's byte";
    Act(duel.scenario, [] { NotifyGraveyardWatchers(1, 300); });
    EXPECT_EQ(CountWord(0, 5), 0xFFFF) << "nor side 1's past the word";
}

TEST(StateChecks, Card1305HealsFiveHundredOnceAfterTwoDraws)
{
    ScenarioSetup setup;
    setup.Spell(1305).Monster(kFiller);
    setup.Put({0, 5, 1305}).Put({0, kPileDeck, kFiller}).Put({0, kPileDeck, kFiller});
    Duelling duel(setup);
    Act(duel.scenario, [] { DuelAct::DrawCards(0, 1); });
    Act(duel.scenario, [] { DuelAct::DrawCards(0, 1); });
    EXPECT_EQ(CountWord(0, 5), 2);
    const ScenarioResult r = RunPass(duel.scenario);
    EXPECT_EQ(LifeChanges(r), (std::vector<Cmd>{Gain(0, 500)}));
    EXPECT_EQ(CountWord(0, 5), 0);
}

TEST(StateChecks, Card1434DealsOneFiveHundredPerGain)
{
    ScenarioSetup setup;
    setup.Monster(1434);
    setup.Put({0, 0, 1434});
    Duelling duel(setup);
    for (int i = 0; i < 3; ++i)
        Act(duel.scenario, [] { DuelAct::GainLifePoints(0, 100); });
    EXPECT_EQ(CountWord(0, 0), 3);
    const ScenarioResult r = RunPass(duel.scenario);
    const std::vector<Cmd> life = LifeChanges(r);
    ASSERT_GE(life.size(), 3u);
    EXPECT_EQ(std::vector<Cmd>(life.end() - 3, life.end()),
              (std::vector<Cmd>{Lose(1, 500), Lose(1, 500), Lose(1, 500)}));
    EXPECT_EQ(Duel().Player(1).lifePoints, 6500);
}

TEST(StateChecks, ACountOfAWatcherOnTheChainIsClearedAndLost)
{
    ScenarioSetup setup;
    setup.Trap(1038);
    setup.Put({1, 5, 1038, true, false, 0, kZoneOnChain});
    Duelling duel(setup);
    Duel().Slot(1, 5).value = 2;
    const ScenarioResult r = RunPass(duel.scenario);
    EXPECT_EQ(r.handlerResults, (std::vector<int>{1}));
    EXPECT_TRUE(LifeChanges(r).empty());
    EXPECT_EQ(CountWord(1, 5), 0);
    EXPECT_EQ(DuelEngine::StateChecks(), 0) << "the clear alone does not end the next pass";
}

TEST(StateChecks, TwoActive1078CostAThousandPerCardPlayedFromTheHand)
{
    ScenarioSetup setup;
    setup.Spell(1078).Spell(kSpell);
    setup.Put({0, 5, 1078}).Put({1, 6, 1078}).Put({1, kPileHand, kSpell});
    Duelling duel(setup);
    const ScenarioResult r = Act(duel.scenario, [] { DuelAct::PlaceHandSpell(1, 0, 0); });
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(LifeChanges(r), (std::vector<Cmd>{Lose(1, 1000)}));
    EXPECT_EQ(Only(r, {CmdActivateAllCopies}), (std::vector<Cmd>{{CmdActivateAllCopies, 1, 1078, 1, 0}}));
}

// --------------------------------------------------------------------- order and stop rule

TEST(StateChecks, OnlyTheFirstReadyCheckActsInAPass)
{
    ScenarioSetup setup;
    setup.Spell(1305).Trap(1038);
    setup.Put({0, 5, 1305}).Put({0, 6, 1038});
    Duelling duel(setup);
    Duel().Slot(0, 5).value = 1;
    Duel().Slot(0, 6).value = 1;
    ScenarioResult r = RunPass(duel.scenario);
    EXPECT_EQ(LifeChanges(r), (std::vector<Cmd>{Gain(0, 500)})) << "1305 comes before 1038";
    EXPECT_EQ(CountWord(0, 6), 1);
    r = RunPass(duel.scenario);
    EXPECT_EQ(LifeChanges(r), (std::vector<Cmd>{Gain(0, 500), Lose(1, 500)}));
}

ScenarioSetup SameNamesUnder1124()
{
    ScenarioSetup setup;
    setup.Monster(1124).Monster(kFiller);
    setup.Put({0, 0, 1124}).Put({0, 1, kFiller}).Put({1, 2, kFiller});
    return setup;
}

TEST(StateChecks, Card1124IsNotPolledDuringTheDamageStep)
{
    Duelling duel(SameNamesUnder1124());
    Duel().duelFlags |= 1u << kDuelFlagDamageStep;
    const ScenarioResult r = RunPass(duel.scenario);
    EXPECT_TRUE(Only(r, {CmdActivateAllCopies}).empty());
    EXPECT_EQ(duel.scenario.At(1, 2) != 0, true);
}

TEST(StateChecks, Card1124DestroysSharedNamesAndHoldsTheRest)
{
    Duelling duel(SameNamesUnder1124());
    Duel().duelFlags |= 1u << kDuelFlagDamageStep;
    // The damage step runs the check itself.
    const ScenarioResult r = Act(duel.scenario, [] { ContinuousDestroyCheck(); });
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Only(r, {CmdActivateAllCopies}), (std::vector<Cmd>{{CmdActivateAllCopies, 0, 1124, 1, 0}}));
    EXPECT_EQ(duel.scenario.At(0, 1), 0u);
    EXPECT_EQ(duel.scenario.At(1, 2), 0u);
    EXPECT_NE(duel.scenario.At(0, 0), 0u);
    EXPECT_EQ(Duel().CountActiveZoneModifiersFromCard(0, 0, 1124), 1) << "1124 holds itself (kind 8)";
}

TEST(StateChecks, ALanDuelSkipsThePassOnTheSideThatIsNotTheTurnPlayer)
{
    ScenarioSetup setup;
    setup.Spell(1305).Turn(1);
    setup.Put({0, 5, 1305});
    Duelling duel(setup);
    Duel().Slot(0, 5).value = 1;
    Duel().turnState |= kTurnLan;
    const ScenarioResult r = RunPass(duel.scenario);
    EXPECT_TRUE(LifeChanges(r).empty());
    EXPECT_EQ(CountWord(0, 5), 1);
}

TEST(StateChecks, Card328TurnsAttackingType1MonstersToDefence)
{
    ScenarioSetup setup;
    MonsterSpec type2;
    type2.type = 2;
    setup.Monster(328).Monster(kFiller).Monster(1603, type2).Turn(0);
    setup.Put({1, 0, 328, true, true}).Put({0, 1, kFiller}).Put({0, 2, 1603}).Put({1, 3, kFiller, true, true});
    Duelling duel(setup);
    const ScenarioResult r = RunPass(duel.scenario);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Only(r, {CmdActivateAllCopies}), (std::vector<Cmd>{{CmdActivateAllCopies, 1, 328, 1, 0}}));
    EXPECT_TRUE(Duel().Slot(0, 1).state & kSlotDefence);
    EXPECT_FALSE(Duel().Slot(0, 2).state & kSlotDefence) << "type 2 stays";
}

} // namespace

namespace {

constexpr CardEffectRecord k1429Table[] = {{1429, 0, GainHundred, nullptr, Accept, nullptr, nullptr}};

TEST(StateChecks, Card1429QueuesItsTriggerAndClearsTheCount)
{
    ScenarioSetup setup;
    setup.Trap(1429).Put({1, 8, 1429}).Computer(0).Computer(1);
    Duelling duel(setup, k1429Table);
    Duel().Slot(1, 8).value = 1;
    const ScenarioResult r = RunPass(duel.scenario);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(r.handlerResults, (std::vector<int>{1}));
    EXPECT_EQ(CountWord(1, 8), 0);
    EXPECT_EQ(Duel().Player(1).lifePoints, 8100);
}

TEST(StateChecks, Card1026SendsMonstersMarkedBy1008)
{
    ScenarioSetup setup;
    setup.Trap(1026).Spell(1008).Monster(kFiller).Turn(1);
    setup.Put({1, 5, 1026}).Put({0, 0, kFiller}).Put({0, 1, kFiller}).Put({1, 2, kFiller});
    Duelling duel(setup);
    DuelState& d = Duel();
    d.AddSlotModifier(ZoneKey(0, 1), duel.scenario.Index(1008), 3);
    d.AddSlotModifier(ZoneKey(1, 2), duel.scenario.Index(1008), 3);
    const ScenarioResult r = RunPass(duel.scenario);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Only(r, {CmdActivateAllCopies}), (std::vector<Cmd>{{CmdActivateAllCopies, 1, 1026, 1, 0}}));
    EXPECT_NE(d.Slot(0, 0).card, 0u);
    EXPECT_EQ(d.Slot(0, 1).card, 0u);
    EXPECT_EQ(d.Slot(1, 2).card, 0u);
}

} // namespace
