// Whole duels between the test players: through the engine alone (its update loop and the
// players, nothing else) and through the headless runner the tests use, which adds the stall
// watch, the turn digests and the record. "runner_over_engine" is how many times longer a duel
// takes through the runner; the runner should stay close to the engine. The summary at the end
// gives processor time per duel: the runner and a replay beside the engine alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_summary.h"
#include "duel/rules/duel_policy.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/state/card_db.h"
#include "support/card_db_writer.h"
#include "support/duel_playback_stubs.h"
#include "support/headless_duel_runner.h"
#include "support/rules_stand_ins.h"

namespace {

using namespace TestSupport;

// Forty plain monsters a deck, levels 1 to 4, so both players summon and attack every turn.
class DuelBench {
public:
    DuelBench()
    {
        CardDbContent c = CardDbContent::Default();
        for (uint16_t i = 100; i < 180; ++i)
            c.SetCard(i, i, MonsterProp(1 + i % 20, 1 + i % 4, 1 + i % 6, 1000 + 25 * (i % 40), 20 * (i % 60)));
        files_ = std::make_unique<MemoryCardFiles>(WriteCardDbFiles(c, 1));
        CardDb::Load(1);
        for (int side = 0; side < 2; ++side) {
            DeckList& deck = save_.decks[side];
            deck = {};
            for (int i = 0; i < 40; ++i)
                deck.main[i] = static_cast<uint16_t>(100 + side * 40 + i);
            deck.mainCount = 40;
        }
    }

    SaveLinkStub save_;

private:
    std::unique_ptr<MemoryCardFiles> files_;
};

// One duel through DuelEngine::Update alone; the frames it took.
int EngineDuel(int seed)
{
    HeadlessScreenScope screen;
    DuelRecordStub record;
    DuelPolicy policy(screen.screen, true);
    DuelEngine::Init(0, 0, seed);
    Duel().mode &= static_cast<uint16_t>(~kModeComputerSides);
    int frames = 1;
    for (; frames < 200000; ++frames) {
        policy.Act();
        if (DuelEngine::Update())
            break;
    }
    return frames;
}

int RunnerDuel(int seed)
{
    HeadlessDuelRunner runner;
    DuelPolicy policy(runner.Screen(), true);
    return runner.RunDuel({0, 0, seed}, [&] { policy.Act(); }).frames;
}

// Processor seconds per whole duel, over the eight seeds in turn.
template <typename Duel>
auto EverySeed(Duel duel)
{
    return [duel, seed = 0]() mutable { benchmark::DoNotOptimize(duel(1 + seed++ % 8)); };
}

void BM_DuelEngineAlone(benchmark::State& state)
{
    DuelBench bench;
    int frames = 0, duels = 0;
    for (auto _ : state) {
        frames += EngineDuel(1 + duels++ % 8);
    }
    state.counters["duels_per_s"] = benchmark::Counter(duels, benchmark::Counter::kIsRate);
    state.counters["frames_per_duel"] = static_cast<double>(frames) / duels;
    // Nothing does this job but the engine itself: its line has no anchor.
    BenchSummary::Add(
        {"Duel, engine alone", "whole duel", BenchSummary::SecondsPerCall(EverySeed(EngineDuel), 0.3), "none", 0});
}

void BM_DuelThroughRunner(benchmark::State& state)
{
    DuelBench bench;
    int duels = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(RunnerDuel(1 + duels++ % 8));
    state.counters["duels_per_s"] = benchmark::Counter(duels, benchmark::Counter::kIsRate);
    const BenchSummary::PairTimes t = BenchSummary::TimePair(EverySeed(RunnerDuel), EverySeed(EngineDuel), 0.3);
    state.counters["runner_over_engine"] = t.ours / t.anchor;
    BenchSummary::Add({"Duel through the runner", "whole duel", t.ours, "engine", t.anchor});
}

// A played duel's record back through the engine as a replay, with the comparison the tests
// make at every turn change.
void BM_Replay(benchmark::State& state)
{
    DuelBench bench;
    HeadlessDuelRunner::Outcome played;
    {
        HeadlessDuelRunner runner;
        DuelPolicy policy(runner.Screen(), true);
        played = runner.RunDuel({0, 0, 3}, [&] { policy.Act(); });
    }
    const auto replay = [&] {
        benchmark::DoNotOptimize(static_cast<bool>(ReplaysTheSame(played, {0, 0, 3}, bench.save_)));
    };
    for (auto _ : state)
        replay();
    state.counters["replays_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Beside the engine playing the same duel once.
    const BenchSummary::PairTimes t = BenchSummary::TimePair(
        replay, [] { benchmark::DoNotOptimize(EngineDuel(3)); }, 0.3);
    BenchSummary::Add({"Replay of a duel", "whole duel", t.ours, "engine", t.anchor});
}

} // namespace

BENCHMARK(BM_DuelEngineAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuelThroughRunner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Replay)->Unit(benchmark::kMillisecond);
