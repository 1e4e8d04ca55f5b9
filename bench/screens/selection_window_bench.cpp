// The selection window open over a full duel board (five card sprites with their icons and
// numbers, the bar) against the board's frame alone and memcpy of one 800x600x4 frame; and the
// card-naming list of a whole 1116-card database built and sorted against a plain std::sort
// and a memcpy of the same sort keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bench_timing.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/state/card_db.h"
#include "frame_reference.h"
#include "full_board.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/selection_window.h"
#include "support/card_db_writer.h"
#include "support/rules_stand_ins.h"

namespace {

// Nine graveyard monsters of kind 26, two picked, the first five shown.
void FillSelection()
{
    SelectionList& list = Duel().selection;
    list = SelectionList{};
    list.kindAndSide = 26 * 2;
    for (int i = 0; i < 9; ++i) {
        list.candidates[i] = static_cast<CardEntry>(1 + i) | (i == 3 ? 1u << 12 : 0u);
        list.tags[i] = 4 | (i == 1 ? 1 << 8 : 0) | (i == 4 ? 2 << 8 : 0);
    }
    list.count = 9;
}

void SelectionWindowOverFullBoard(benchmark::State& state)
{
    BenchSupport::FullBoard board;
    CardFaceLayouts::Acquire();
    FillSelection();
    CSelectionWindow window(0, 26, WidgetInput{});
    for (int i = 0; i < 8; ++i)
        window.Update();
    // The first frame loads every picture.
    board.Frame();
    window.Draw(&board.screen);
    double withWindow = 0, boardOnly = 0;
    for (auto _ : state) {
        boardOnly = SecondsPerCall([&] { board.Frame(); });
        withWindow = SecondsPerCall([&] {
            board.Frame();
            window.Update();
            window.Draw(&board.screen);
        });
    }
    state.counters["board_us"] = boardOnly * 1e6;
    state.counters["window_alone_us"] = (withWindow - boardOnly) * 1e6;
    ReportAgainstMemcpy(state, withWindow);
    CardFaceLayouts::Release();
}

// Every card a monster of frame 0, 1 or 2 (one in three of each), in packs of all three
// editions, with the sort keys shuffled so the sort has work to do.
TestSupport::CardDbContent WholeDatabase()
{
    TestSupport::CardDbContent content = TestSupport::CardDbContent::Default();
    uint32_t seed = 12345;
    for (uint16_t i = 1; i < kCardCount; ++i) {
        content.SetCard(i, i, TestSupport::MonsterProp(1, 4, 1, 1000, 1000, i % 3));
        content.packs[i] = static_cast<uint16_t>(1u << (i % 3));
        seed = seed * 214013 + 2531011;
        content.sortKeys[i] = static_cast<uint16_t>(seed >> 16 & 0x7FFF);
    }
    return content;
}

void CardNamingListBuiltAndSorted(benchmark::State& state)
{
    TestSupport::MemoryCardFiles files(TestSupport::WriteCardDbFiles(WholeDatabase(), 1));
    CardDb::Load(1);
    const std::vector<int32_t> names = SelectionWindowNames::Build(42);
    std::vector<uint16_t> keys;
    for (int32_t card : names)
        keys.push_back(CardSortKey(static_cast<uint32_t>(card)));
    std::vector<uint16_t> work(keys.size());
    double build = 0, sort = 0, copy = 0;
    for (auto _ : state) {
        build = SecondsPerCall([] { benchmark::DoNotOptimize(SelectionWindowNames::Build(42)); });
        sort = SecondsPerCall([&] {
            work = keys;
            std::sort(work.begin(), work.end());
            benchmark::DoNotOptimize(work.data());
        });
        copy = SecondsPerCall([&] {
            std::memcpy(work.data(), keys.data(), keys.size() * sizeof(uint16_t));
            benchmark::DoNotOptimize(work.data());
        });
    }
    state.counters["names"] = static_cast<double>(names.size());
    state.counters["build_us"] = build * 1e6;
    state.counters["std_sort_us"] = sort * 1e6;
    state.counters["memcpy_us"] = copy * 1e6;
    state.counters["build_in_sorts"] = build / sort;
    CardDb::Unload();
}

BENCHMARK(SelectionWindowOverFullBoard)->Iterations(1);
BENCHMARK(CardNamingListBuiltAndSorted)->Iterations(1);

} // namespace
