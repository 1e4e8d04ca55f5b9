// The computer's battle plan on a full board (five monsters a side) and its attack summon with
// a six-card hand, each beside a plain copy of the duel state measured in the same run;
// "copy_ratio" is how many state copies take as long as one call. "allocations" counts the
// heap allocations per call, which should stay 0: a plan works on the duel in place.
#include <benchmark/benchmark.h>

#include "../allocation_count.h"

#include <chrono>
#include <memory>

#include "duel/cpu/ai.h"
#include "duel/rules/state/duel_state.h"
#include "support/rules_stand_ins.h"
#include "support/synthetic_cards.h"

namespace {

using TestSupport::MonsterSpec;

// A duel in its third turn with five monsters a side, some face down or in defence, and a
// hand of six monsters of levels 3 to 8.
struct FullBoard {
    TestSupport::SaveLinkStub save;
    TestSupport::SyntheticCards cards;
    std::unique_ptr<TestSupport::Board> board;

    FullBoard()
    {
        DuelState& d = Duel();
        d.ClearRecords();
        d.turnCounter = 3;
        d.Player(0).lifePoints = d.Player(1).lifePoints = kStartLifePoints;
        board = std::make_unique<TestSupport::Board>(d);
        for (int z = 0; z < 5; ++z) {
            board->Monster(0, z, cards.Plain(MonsterSpec{.atk = 1200 + 300 * z, .def = 800}), true, z == 4);
            board->Monster(1, z, cards.Plain(MonsterSpec{.atk = 1000 + 250 * z, .def = 1400}), z % 2 == 0, z % 2 == 0);
            d.Slot(0, z).flags &= ~kZonePositionLocked;
            d.Slot(1, z).flags &= ~kZonePositionLocked;
        }
        for (int i = 0; i < 6; ++i)
            board->ToPile(0, kPileHand, cards.Plain(MonsterSpec{.atk = 1500 + 200 * i, .def = 500, .level = 3 + i}));
    }
};

FullBoard& Board()
{
    static FullBoard board;
    return board;
}

template <typename Body>
void Measure(benchmark::State& state, Body body)
{
    Board();
    using Clock = std::chrono::steady_clock;
    const long allocationsBefore = BenchAllocations::count.load();
    const auto start = Clock::now();
    for (auto _ : state)
        body();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double perSecond = static_cast<double>(state.iterations()) / seconds;
    state.counters["allocations"] = static_cast<double>(BenchAllocations::count.load() - allocationsBefore) /
                                    static_cast<double>(state.iterations());
    state.counters["copy_ratio"] = BenchAllocations::StateCopiesPerSecond() / perSecond;
}

void BM_DuelStateCopy(benchmark::State& state)
{
    auto copy = std::make_unique<DuelState>();
    Measure(state, [&] {
        *copy = Duel();
        benchmark::DoNotOptimize(copy.get());
        benchmark::ClobberMemory();
    });
}

void BM_PlanAttacks(benchmark::State& state)
{
    Measure(state, [] { benchmark::DoNotOptimize(Ai::PlanAttacks(0)); });
}

void BM_ChooseAttackSummon(benchmark::State& state)
{
    Measure(state, [] { benchmark::DoNotOptimize(Ai::ChooseAttackSummon(0, -1)); });
}

} // namespace

BENCHMARK(BM_DuelStateCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanAttacks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChooseAttackSummon)->Unit(benchmark::kMicrosecond);
