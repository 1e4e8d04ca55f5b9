// One frame of a popup dialog on an 800x600 32-bit screen, beside the pixel copies that frame
// issues, timed in the same run: open (update, the keyed frame and both buttons) against the
// three keyed copies alone, and opening (the frame stretched and faded) against the one keyed
// constant-opacity copy alone, and that beside a plain keyed copy of the frame.
// "vs_reference" is how many times longer the widget frame takes (1.0 = nothing beyond the
// copies).
#include <benchmark/benchmark.h>

#include "app/action_map.h"
#include "app/game_mouse.h"
#include "bench_timing.h"
#include "gfx/blend_tables.h"
#include "support/base_folder_scope.h"
#include "support/dialog_folder_writer.h"
#include "support/headless_shell.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"
#include "ui/widgets/message_dialogs.h"

namespace {

// A question dialog on the written picture folder, opened, with both buttons drawn (the
// second through its idle picture) and the screen it draws on.
struct DialogScene {
    HeadlessShellScope shell;
    TestSupport::HeadlessDisplayScope display{kPixelXrgb32};
    TestSupport::TempDir dir;
    TestSupport::BaseFolderScope base{dir.Path()};
    CGameMouse mouse;
    CInputManager actions;
    CSurface screen;
    std::unique_ptr<CQuestionDialog> dialog;

    DialogScene()
    {
        TestSupport::WriteDialogFolder(dir.Path());
        BlendTables::EnsureBlendTables(); // as the game's screen does at start-up
        TestSupport::MakeSurface(display, screen, kPixelXrgb32, 800, 600);
        shell.windows.MovePointer(350, 325);
        dialog = std::make_unique<CQuestionDialog>(0, WidgetInput{&mouse, &actions, nullptr}, 400, 300);
        for (int i = 0; i < 12; ++i)
            Frame();
        for (int i = 0; i < 2; ++i)
            dialog->Button(i)->drawIdle = 1;
    }
    void Frame()
    {
        mouse.Update();
        actions.Poll();
        dialog->Update();
    }
    CSurface* FramePicture() { return dialog->frames.GetPicture(0); }
};

void BM_OpenDialogFrame(benchmark::State& state)
{
    DialogScene scene;
    auto ours = [&] {
        scene.Frame();
        scene.dialog->Draw(&scene.screen);
    };
    CSurface* frame = scene.FramePicture();
    CSurface* hovered = scene.dialog->Button(0)->pictures.GetPicture(0);
    CSurface* idle = scene.dialog->Button(1)->pictures.GetPicture(2);
    auto copies = [&] {
        scene.screen.BltKeyed(frame, 300, 250, nullptr, nullptr, nullptr);
        scene.screen.BltKeyed(hovered, 320, 310, nullptr, nullptr, nullptr);
        scene.screen.BltKeyed(idle, 420, 310, nullptr, nullptr, nullptr);
    };
    for (auto _ : state)
        ours();
    state.counters["vs_reference"] = SecondsPerCall(ours) / SecondsPerCall(copies);
}
BENCHMARK(BM_OpenDialogFrame);

void BM_OpeningDialogFrame(benchmark::State& state)
{
    DialogScene scene;
    scene.dialog->state = CDialog::kOpening;
    auto ours = [&] {
        scene.dialog->counter = 48;
        scene.Frame();
        scene.dialog->Draw(&scene.screen);
    };
    // The copy the frame at counter 60 issues.
    Point offset{};
    Rect source{};
    Size size{};
    int32_t opacity = 0;
    scene.dialog->counter = 60;
    scene.dialog->GetAnimFrame(offset, source, size, opacity);
    CSurface* frame = scene.FramePicture();
    auto copy = [&] {
        scene.screen.BlendKeyed(frame, 300 + offset.x, 250 + offset.y, uint32_t(opacity), &source, &size, nullptr);
    };
    auto plain = [&] { scene.screen.BltKeyed(frame, 300, 250, nullptr, nullptr, nullptr); };
    for (auto _ : state)
        ours();
    const double copySeconds = SecondsPerCall(copy);
    state.counters["vs_reference"] = SecondsPerCall(ours) / copySeconds;
    state.counters["stretched_fade_vs_keyed_blt"] = copySeconds / SecondsPerCall(plain);
}
BENCHMARK(BM_OpeningDialogFrame);

} // namespace
