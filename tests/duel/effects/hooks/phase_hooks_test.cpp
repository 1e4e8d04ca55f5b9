#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "../continuous/continuous_fixture.h"
#include "duel/effects/hooks/phase_hooks.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/state/random.h"

namespace {

using namespace ContinuousTests;

constexpr int kStandbyPhase = 1;
constexpr int kEndPhase = 5;
constexpr uint16_t kFiller = 1601;

// --------------------------------------------------------------------- the test table

int Side(const ChainLink& link) { return DuelAct::ActingSide(link); }

// Card 1054 may be used while its side-wide registration lasts; its resolution removes it.
int While1054Registered(ChainLink& link, ChainLink*, int) { return Duel().HasSideModifier(Side(link), 1054) ? 2 : 0; }
uint16_t Resolve1054(ChainLink& link, ChainLink*)
{
    DuelAct::SideModifierCommand135(Side(link), 1054, 0);
    DuelAct::GainLifePoints(Side(link), 100);
    return 0;
}
// Card 1161's activation costs 500.
int Pay500(ChainLink& link, ChainLink*)
{
    DuelAct::LoseLifePoints(Side(link), 500);
    return 1;
}

constexpr CardEffectRecord kTable[] = {
    {416, 0, GainHundred, nullptr, Accept, nullptr, nullptr},
    {579, 0, GainHundred, nullptr, Accept, nullptr, nullptr},
    {1054, 0, Resolve1054, nullptr, While1054Registered, nullptr, nullptr},
    {1064, 0, GainHundred, nullptr, Accept, nullptr, nullptr},
    {1161, 0, nullptr, nullptr, Accept, Pay500, nullptr},
};

// --------------------------------------------------------------------- helpers

// Runs a whole phase step routine, recording the turn player's life points at every call.
struct PhaseRun {
    ScenarioResult result;
    std::vector<int> lifeSeen;
};

PhaseRun RunPhase(EffectScenario& s, int (*phase)(), int lifeSide = 0, int stepCap = 3000)
{
    PhaseRun run;
    run.result = s.Run(
        [&] {
            run.lifeSeen.push_back(Duel().Player(lifeSide).lifePoints);
            return phase();
        },
        stepCap);
    return run;
}

ScenarioSetup Standby(int turnPlayer = 0)
{
    ScenarioSetup setup;
    setup.Turn(turnPlayer, kStandbyPhase);
    return setup;
}
ScenarioSetup EndPhase(int turnPlayer = 0)
{
    ScenarioSetup setup;
    setup.Turn(turnPlayer, kEndPhase);
    return setup;
}

std::vector<int> Distinct(const std::vector<int>& v)
{
    std::vector<int> out;
    for (int x : v)
        if (out.empty() || out.back() != x)
            out.push_back(x);
    return out;
}

// --------------------------------------------------------------------- the table

TEST(PhaseHookTable, ThirtySevenEntriesInTheirPhasesOrder)
{
    EXPECT_EQ(PhaseHook::Entry(0), &PhaseHook::Card552Trigger);
    EXPECT_EQ(PhaseHook::Entry(3), &PhaseHook::DelayedTriggers);
    EXPECT_EQ(PhaseHook::Entry(9), &PhaseHook::Card1091);
    EXPECT_EQ(PhaseHook::Entry(10), &PhaseHook::Card1319);
    EXPECT_EQ(PhaseHook::Entry(20), &PhaseHook::Card579);
    EXPECT_EQ(PhaseHook::Entry(25), &PhaseHook::Card552Upkeep);
    EXPECT_EQ(PhaseHook::Entry(36), &PhaseHook::Card1517);
    EXPECT_EQ(PhaseHook::Entry(37), nullptr);
    EXPECT_EQ(PhaseHook::Entry(-1), nullptr);
    EXPECT_EQ(PhaseHook::Run(37, 0), 1);
}

// --------------------------------------------------------------------- zone scans

TEST(PhaseHooks, TwoCopiesOf1441GainTwiceInTwoStepsInZoneOrder)
{
    ScenarioSetup setup = Standby();
    setup.Monster(1441).Put({0, 3, 1441}).Put({0, 1, 1441});
    Duelling duel(setup);
    const PhaseRun run = RunPhase(duel.scenario, StandbyStep);
    ASSERT_TRUE(run.result.settled) << run.result.dump;
    EXPECT_EQ(LifeChanges(run.result), (std::vector<Cmd>{Gain(0, 800), Gain(0, 800)}));
    const std::vector<Cmd> shown = Only(run.result, {CmdShowCard});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].b, 1);
    EXPECT_EQ(shown[1].b, 3);
    EXPECT_EQ(Distinct(run.lifeSeen), (std::vector<int>{8000, 8800, 9600})) << "one copy per engine step";
}

TEST(PhaseHooks, Card1311CostsTheTurnPlayer500PerCopyOnEitherSide)
{
    ScenarioSetup setup = Standby(1);
    setup.Trap(1311).Put({0, 5, 1311}).Put({1, 7, 1311}).Put({1, 8, 1311, false});
    Duelling duel(setup);
    const PhaseRun run = RunPhase(duel.scenario, StandbyStep, 1);
    ASSERT_TRUE(run.result.settled) << run.result.dump;
    EXPECT_EQ(LifeChanges(run.result), (std::vector<Cmd>{Lose(1, 500), Lose(1, 500)}));
    const std::vector<Cmd> shown = Only(run.result, {CmdShowCard});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].side, 1) << "the turn player's copies first";
    EXPECT_EQ(shown[1].side, 0);
}

// A hook that finishes leaves its iterator where its scan stopped; the walk clears it before
// the next hook, or that hook would start its own scan part-way.
TEST(PhaseHooks, TheNextHookStartsItsScanAtTheFirstZone)
{
    ScenarioSetup setup = Standby();
    setup.Monster(1441).Trap(1302).Put({0, 2, 1441}).Put({1, 5, 1302});
    Duelling duel(setup);
    const PhaseRun run = RunPhase(duel.scenario, StandbyStep);
    ASSERT_TRUE(run.result.settled) << run.result.dump;
    EXPECT_EQ(LifeChanges(run.result), (std::vector<Cmd>{Gain(0, 800), Lose(0, 500)}));
}

// --------------------------------------------------------------------- asking hooks

TEST(PhaseHooks, AConfirmed416InZoneFourIsQueuedOnceAndTheHookEnds)
{
    ScenarioSetup setup = Standby();
    setup.Monster(416).Put({0, 4, 416});
    setup.human.popupAnswers = {1, 1, 1};
    Duelling duel(setup, kTable);
    const PhaseRun run = RunPhase(duel.scenario, StandbyStep);
    ASSERT_TRUE(run.result.settled) << run.result.dump;
    EXPECT_EQ(duel.scenario.Answers().asked.size(), 1u);
    EXPECT_EQ(Duel().Player(0).lifePoints, 8100) << "resolved once";
}

TEST(PhaseHooks, AComputerTurnPlayerSkips579And416)
{
    ScenarioSetup setup = Standby();
    setup.Monster(416).Monster(579).Put({0, 0, 579}).Put({0, 1, 416}).Computer(0);
    Duelling duel(setup, kTable);
    const PhaseRun run = RunPhase(duel.scenario, StandbyStep);
    ASSERT_TRUE(run.result.settled) << run.result.dump;
    EXPECT_TRUE(duel.scenario.Answers().asked.empty());
    EXPECT_EQ(Duel().Player(0).lifePoints, 8000);
}

struct DelayedCase {
    const char* name;
    bool computer;
    std::vector<uint16_t> answers;
    size_t asked;
    int life;             // side 0 after the phase: 100 per resolution
    bool stillRegistered; // the registration of 1054 after the phase
};

class DelayedTriggers : public ::testing::TestWithParam<DelayedCase> {};

TEST_P(DelayedTriggers, Card1054AsksAHumanAndNeverAComputer)
{
    const DelayedCase& c = GetParam();
    ScenarioSetup setup = EndPhase();
    setup.Spell(1054);
    if (c.computer)
        setup.Computer(0);
    setup.human.popupAnswers = c.answers;
    Duelling duel(setup, kTable);
    Duel().AddSlotModifier(ZoneKey(0, kSideSlot), duel.scenario.Index(1054), 3);
    const PhaseRun run = RunPhase(duel.scenario, EndStep);
    ASSERT_TRUE(run.result.settled) << c.name << run.result.dump;
    EXPECT_EQ(duel.scenario.Answers().asked.size(), c.asked) << c.name;
    EXPECT_EQ(Duel().Player(0).lifePoints, c.life) << c.name;
    EXPECT_EQ(Duel().HasSideModifier(0, 1054) != 0, c.stillRegistered) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, DelayedTriggers,
                         ::testing::Values(DelayedCase{"human no", false, {0}, 1, 8000, false},
                                           DelayedCase{"human yes", false, {1}, 1, 8100, false},
                                           DelayedCase{"computer", true, {}, 0, 8100, false}));

TEST(PhaseHooks, AYesTo1064IsNotAskedAgainOnceFaceUp)
{
    ScenarioSetup setup = Standby();
    setup.Trap(1064).Put({0, 6, 1064, false, false, 0, 0, kSlotArmed});
    setup.human.popupAnswers = {1, 1, 1};
    Duelling duel(setup, kTable);
    const PhaseRun run = RunPhase(duel.scenario, StandbyStep);
    ASSERT_TRUE(run.result.settled) << run.result.dump;
    EXPECT_EQ(duel.scenario.Answers().asked.size(), 1u);
    EXPECT_EQ(Only(run.result, {CmdFlipSummon}), (std::vector<Cmd>{{CmdFlipSummon, 0, 6, 0, 0}}));
    EXPECT_EQ(Duel().Player(0).lifePoints, 8100);
}

TEST(PhaseHooks, Card1161ForAComputerAnswersNo)
{
    ScenarioSetup setup = Standby();
    setup.Trap(1161).Put({1, 5, 1161}).Computer(1).Put({0, kPileHand, 1161});
    Duelling duel(setup, kTable);
    const PhaseRun run = RunPhase(duel.scenario, StandbyStep);
    ASSERT_TRUE(run.result.settled) << run.result.dump;
    EXPECT_TRUE(Only(run.result, {CmdFlipSummon}).empty());
    EXPECT_EQ(Duel().Player(1).lifePoints, 8000);
}

// The hook step by step, the answers written as the choice leaves them: each yes turns the
// card face up and queues its link (whose preparation pays the 500), then asks again.
TEST(PhaseHooks, Card1161ForAHumanAsksAgainAfterEachYes)
{
    ScenarioSetup setup = Standby();
    setup.Trap(1161).Put({1, 7, 1161});
    Duelling duel(setup, kTable);
    DuelState& d = Duel();
    PhaseScan::ClearScan();
    for (int yes = 0; yes < 2; ++yes) {
        d.choice = {};
        EXPECT_EQ(PhaseHook::Card1161(0), 0);
        EXPECT_NE(d.choice.control & 2, 0) << "a choice is requested";
        EXPECT_EQ(d.choice.control >> 2 & 1, 1) << "of side 1";
        EXPECT_EQ(d.choice.words[0], 1161);
        EXPECT_EQ(PhaseScan::ScanZone(), 7) << "the iterator stays on the zone asked about";
        d.choice.answer[0] = 1;
        EXPECT_EQ(PhaseHook::Card1161(0), 0);
        EXPECT_EQ(PhaseScan::ScanZone(), 0) << "a yes starts over";
        EXPECT_EQ(d.triggerCount, yes + 1);
    }
    d.choice = {};
    EXPECT_EQ(PhaseHook::Card1161(0), 0);
    d.choice.answer[0] = 0;
    EXPECT_EQ(PhaseHook::Card1161(0), 1) << "a no ends the hook";
    EXPECT_EQ(d.triggerCount, 2);
    int flips = 0;
    for (int i = 0; i < d.commandQueue.count; ++i)
        if (d.commandQueue.entries[i].code == CommandCode(CmdFlipSummon, 1) && d.commandQueue.entries[i].a == 7)
            ++flips;
    EXPECT_EQ(flips, 2);
}

// --------------------------------------------------------------------- card 1536

// A duel random state whose next die (Below(6) + 1) shows the face.
uint32_t SeedForDie(int face)
{
    DuelState& d = Duel();
    const Lcg saved = d.rng;
    for (uint32_t seed = 1;; ++seed) {
        d.rng.Seed(seed);
        if (Random::Below(6) + 1 == face) {
            d.rng = saved;
            return seed;
        }
    }
}

TEST(PhaseHooks, Card1536RollsNoDieWithoutAFaceUpMonster)
{
    ScenarioSetup setup = Standby();
    setup.Spell(1536).Monster(kFiller).Put({0, 5, 1536}).Put({1, 0, kFiller, false, true});
    Duelling duel(setup);
    const uint32_t before = Duel().rng.state;
    const PhaseRun run = RunPhase(duel.scenario, StandbyStep);
    ASSERT_TRUE(run.result.settled) << run.result.dump;
    EXPECT_TRUE(Only(run.result, {CmdDiceRoll}).empty());
    EXPECT_EQ(Duel().rng.state, before);
}

TEST(PhaseHooks, Card1536OnSixDestroysEveryFaceUpMonsterOfLevelSixAndAbove)
{
    MonsterSpec level[4];
    for (int i = 0; i < 4; ++i)
        level[i].level = 5 + i; // 5, 6, 7, 8
    ScenarioSetup setup = Standby();
    setup.Spell(1536).Monster(1611, level[0]).Monster(1612, level[1]).Monster(1613, level[2]).Monster(1614, level[3]);
    setup.Put({0, 5, 1536}).Put({0, 0, 1611}).Put({1, 1, 1612}).Put({0, 2, 1613}).Put({1, 3, 1614, false, true});
    Duelling duel(setup);
    Duel().rng.Seed(SeedForDie(6));
    const PhaseRun run = RunPhase(duel.scenario, StandbyStep);
    ASSERT_TRUE(run.result.settled) << run.result.dump;
    EXPECT_EQ(Only(run.result, {CmdDiceRoll}), (std::vector<Cmd>{{CmdDiceRoll, 0, 6, 5, 0}}));
    EXPECT_NE(duel.scenario.At(0, 0), 0u) << "level 5 stays";
    EXPECT_EQ(duel.scenario.At(1, 1), 0u);
    EXPECT_EQ(duel.scenario.At(0, 2), 0u);
    EXPECT_NE(duel.scenario.At(1, 3), 0u) << "face down stays";
}

// --------------------------------------------------------------------- card 1322

TEST(PhaseHooks, Card1322ActsOncePerEndPhaseAsTheOpponentWhenItControlsIt)
{
    MonsterSpec low;
    low.level = 3;
    ScenarioSetup setup = EndPhase();
    setup.Trap(1322).Monster(1621, low).Put({1, 5, 1322}).Put({0, 0, 1621}).Put({0, 1, 1621});
    Duelling duel(setup);
    Duel().Slot(0, 0).flags |= 1u << 16;
    Duel().Slot(0, 1).flags |= 1u << 16;
    // Two calls before anything is played back: the second is done at once.
    PhaseScan::ClearScan();
    EXPECT_EQ(PhaseHook::Card1322(0), 0);
    EXPECT_EQ(PhaseHook::Card1322(0), 1);
    const ScenarioResult r = duel.scenario.Run([] { return 1; });
    EXPECT_EQ(Only(r, {CmdActivateAllCopies}), (std::vector<Cmd>{{CmdActivateAllCopies, 1, 1322, 1, 0}}));
    EXPECT_EQ(duel.scenario.At(0, 0), 0u);
    EXPECT_EQ(duel.scenario.At(0, 1), 0u);
}

// --------------------------------------------------------------------- whole phases

struct BusyBoard {
    const char* name;
    std::vector<ScenarioPlace> placed;
    bool computerOpponent = false;
};

class WholePhases : public ::testing::TestWithParam<BusyBoard> {};

TEST_P(WholePhases, EndAndStandbyPhasesFinishAndLeaveNoIteratorBehind)
{
    const BusyBoard& b = GetParam();
    for (int (*phase)() : {EndStep, StandbyStep}) {
        ScenarioSetup setup = phase == EndStep ? EndPhase() : Standby();
        for (uint16_t id : {22, 552, 1437, 1438, 1441, 1113, 416, 579})
            setup.Monster(id);
        for (uint16_t id : {1311, 1302, 1068, 1093, 1536, 1533, 1528, 1064, 1161})
            setup.Trap(id);
        setup.Monster(kFiller);
        for (const ScenarioPlace& p : b.placed)
            setup.Put(p);
        if (b.computerOpponent)
            setup.Computer(1);
        setup.human.popupAnswers = std::vector<uint16_t>(40, 1);
        Duelling duel(setup, kTable);
        const PhaseRun run = RunPhase(duel.scenario, phase);
        EXPECT_TRUE(run.result.settled) << b.name << run.result.dump;
        EXPECT_EQ(PhaseScan::HookIndex(), phase == EndStep ? 10 : 27) << "the walk reached its end";
        EXPECT_TRUE(duel.scenario.BoardIsSound()) << b.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, WholePhases,
    ::testing::Values(
        BusyBoard{"monsters", {{0, 0, 22}, {0, 1, 552}, {0, 2, 1437}, {0, 3, 1438, true, true}, {0, 4, 1441}}},
        BusyBoard{
            "back rows",
            {{0, 5, 1311}, {1, 5, 1311}, {1, 6, 1302}, {1, 7, 1068}, {1, 8, 1093}, {0, 6, 1536}, {0, 0, kFiller}}},
        BusyBoard{"askers",
                  {{0, 0, 416}, {0, 4, 579}, {1, 9, 1161}, {0, 1, 1113}, {0, 8, 1533}, {1, kPileBanished, kFiller}},
                  true}));

} // namespace
