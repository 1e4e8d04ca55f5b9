// A yes/no dialog open over a full duel board, its text fully drawn out (the steady frame while
// the player reads the question), against the board's frame alone and memcpy of one 800x600x4
// frame.
#include <benchmark/benchmark.h>

#include "app/language.h"
#include "bench_timing.h"
#include "frame_reference.h"
#include "full_board.h"
#include "screens/duel/duel_dialogs.h"

namespace {

void YesNoDialogOpenOverFullBoard(benchmark::State& state)
{
    BenchSupport::FullBoard board;
    SetLanguageIndex(1);
    CDuelYesNoDialog dialog(String("Use the effect of <FONT color=\"#ffff00\">Card 12</FONT>?<BR>It cannot be undone."),
                            WidgetInput{});
    // Open, with every word drawn; the first frame loads every picture.
    for (int i = 0; i < 30; ++i)
        dialog.Update();
    board.Frame();
    dialog.Draw(&board.screen);
    double withDialog = 0, boardOnly = 0;
    for (auto _ : state) {
        boardOnly = SecondsPerCall([&] { board.Frame(); });
        withDialog = SecondsPerCall([&] {
            board.Frame();
            dialog.Update();
            dialog.Draw(&board.screen);
        });
    }
    state.counters["board_us"] = boardOnly * 1e6;
    state.counters["dialog_alone_us"] = (withDialog - boardOnly) * 1e6;
    ReportAgainstMemcpy(state, withDialog);
}

BENCHMARK(YesNoDialogOpenOverFullBoard)->Iterations(1);

} // namespace
