// One frame of a full duel board at 800x600 in the 32-bit display format (10 zone sprites,
// two hands of 6, 8 piles, the backdrop idle), at rest and with every sprite travelling and
// turning, against memcpy of one 800x600x4 frame; and rotated card pictures made against
// served from their cache, with the renders counted.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench_timing.h"
#include "frame_reference.h"
#include "full_board.h"
#include "screens/duel/card_location.h"

namespace {

using FullBoard = BenchSupport::FullBoard;

void DuelBoardAtRest(benchmark::State& state)
{
    FullBoard board;
    board.Frame();
    double frame = 0;
    for (auto _ : state)
        frame = SecondsPerCall([&] { board.Frame(); });
    ReportAgainstMemcpy(state, frame);
}

void DuelBoardTravelling(benchmark::State& state)
{
    FullBoard board;
    double frame = 0;
    for (auto _ : state)
        frame = SecondsPerCall([&] {
            board.StartTravel();
            board.Frame();
        });
    ReportAgainstMemcpy(state, frame);
}

void RotatedPictureMadeAndCached(benchmark::State& state)
{
    FullBoard board;
    CCardPictureCache cache;
    int32_t card = 1;
    double made = 0, cached = 0;
    uint64_t cachedRenders = 0;
    for (auto _ : state) {
        made = SecondsPerCall([&] {
            cache.SetCard(1 + card++ % 15);
            benchmark::DoNotOptimize(cache.MiniPicture(90));
        });
        cache.MiniPicture(90);
        const uint64_t before = CRotatedCardPicture::RenderCount();
        cached = SecondsPerCall([&] { benchmark::DoNotOptimize(cache.MiniPicture(90)); });
        cachedRenders = CRotatedCardPicture::RenderCount() - before;
    }
    state.counters["made_us"] = made * 1e6;
    state.counters["cached_us"] = cached * 1e6;
    state.counters["made_vs_cached"] = made / cached;
    state.counters["renders_while_cached"] = static_cast<double>(cachedRenders);
}

BENCHMARK(DuelBoardAtRest)->Iterations(1);
BENCHMARK(DuelBoardTravelling)->Iterations(1);
BENCHMARK(RotatedPictureMadeAndCached)->Iterations(1);

} // namespace
