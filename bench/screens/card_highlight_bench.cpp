// The card highlight overlay over a full duel board: six marks of three shapes, the work
// surface composed again for every draw and every change of shape as the overlay does, against
// the board's frame alone and memcpy of one 800x600x4 frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_timing.h"
#include "frame_reference.h"
#include "full_board.h"
#include "screens/duel/card_highlight.h"
#include "support/highlight_pictures.h"

namespace {

void HighlightMarksOverFullBoard(benchmark::State& state)
{
    BenchSupport::FullBoard board;
    TestSupport::WriteHighlightPictures(board.dir.Path());
    CCardHighlightOverlay overlay;
    const std::vector<HighlightMark> marks{{0, 0, 2}, {0, 6, 1}, {1, 1, 2}, {1, 2, 5}, {1, 10, 3}, {0, 0, 4}};
    for (int i = 0; i < 4; ++i)
        overlay.Update();
    // The first frame loads every picture.
    board.Frame();
    overlay.DrawMarks(&board.screen, marks);
    double withMarks = 0, boardOnly = 0;
    const uint64_t composedBefore = overlay.ComposeCount();
    uint64_t draws = 0;
    for (auto _ : state) {
        boardOnly = SecondsPerCall([&] { board.Frame(); });
        withMarks = SecondsPerCall([&] {
            board.Frame();
            overlay.Update();
            overlay.DrawMarks(&board.screen, marks);
            ++draws;
        });
    }
    state.counters["board_us"] = boardOnly * 1e6;
    state.counters["marks_alone_us"] = (withMarks - boardOnly) * 1e6;
    state.counters["composes_per_draw"] =
        draws ? static_cast<double>(overlay.ComposeCount() - composedBefore) / static_cast<double>(draws) : 0;
    ReportAgainstMemcpy(state, withMarks);
}

BENCHMARK(HighlightMarksOverFullBoard)->Iterations(1);

} // namespace
