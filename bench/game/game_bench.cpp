// Start-up: the whole entry (arguments, instance lock and socket, the game root's start-up)
// on the headless backend in a window, on the smallest data folder, up to the first frame the
// screen presents; "startup_ms" per start. In full screen the settle waits go through the
// platform sleep; they are reported apart ("sleep_ms") and not slept.
// The loop: one frame's fixed work outside the scene (input poll, mouse update, warp step, a
// purge over 1000 holders, present) beside one memcpy of an 800 x 600 x 4 frame measured in the
// same run; "us_per_frame" and "memcpy_ratio".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/screen_listener.h"
#include "game/game_app.h"
#include "game/game_root.h"
#include "game/scene_manager.h"
#include "platform/headless/fake_clock.h"
#include "platform/headless/headless_display.h"
#include "platform/headless/headless_input.h"
#include "platform/headless/headless_window.h"
#include "support/base_folder_scope.h"
#include "support/child_process.h"
#include "support/game_folder_writer.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point g_start;
double g_firstFrameMs = 0;

// Notes the time of the first present, then quits the game.
class FirstPresentProbe : public CScreenPostOverlay {
public:
    void Draw(CCanvas*) override
    {
        if (!seen_)
            g_firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - g_start).count();
        seen_ = true;
    }

private:
    bool seen_ = false;
};

class ProbeScene : public CScene {
public:
    void Enter() override { probe_ = std::make_unique<FirstPresentProbe>(); }
    void Frame(CCanvas*) override
    {
        if (++frames_ == 2)
            manager->PostQuit();
    }

private:
    std::unique_ptr<FirstPresentProbe> probe_;
    int frames_ = 0;
};

CScene* MakeProbeScene(int32_t id) { return id == 0 ? new ProbeScene : nullptr; }

struct HeadlessBackend {
    Platform::CHeadlessDisplay display;
    Platform::CHeadlessWindowSystem windows;
    Platform::CHeadlessInputSystem input{&windows};
    HeadlessBackend()
    {
        display.SetDesktop(1920, 1080, Platform::kModeXrgb32);
        Platform::InstallDisplay(&display);
        Platform::InstallWindowSystem(&windows);
        Platform::InstallInputSystem(&input);
    }
    ~HeadlessBackend()
    {
        Platform::InstallInputSystem(nullptr);
        Platform::InstallWindowSystem(nullptr);
        Platform::InstallDisplay(nullptr);
    }
};

void Startup(benchmark::State& state, const char* depthOption, bool fakeSleeps)
{
    TestSupport::TempDir data;
    TestSupport::TempDir home;
    TestSupport::WriteGameFolder(data.Path());
    TestSupport::ScopedEnv config("XDG_CONFIG_HOME", home.Path() + "/config");
    TestSupport::ScopedEnv share("XDG_DATA_HOME", home.Path() + "/share");
    TestSupport::ScopedEnv runtime("XDG_RUNTIME_DIR", home.Path());
    TestSupport::BaseFolderScope base(data.Path());
    CSceneFactory::SetCreateHook(MakeProbeScene);
    double total = 0, sleeps = 0;
    for (auto _ : state) {
        HeadlessBackend backend;
        std::unique_ptr<Platform::FakeClock> clock;
        if (fakeSleeps)
            clock = std::make_unique<Platform::FakeClock>();
        g_firstFrameMs = 0;
        g_start = Clock::now();
        GameMain(data.Path() + "/tidemarch", {depthOption});
        total += g_firstFrameMs;
        if (clock)
            sleeps += std::accumulate(clock->Sleeps().begin(), clock->Sleeps().end(), 0.0);
    }
    CSceneFactory::SetCreateHook(nullptr);
    state.counters["startup_ms"] = total / double(state.iterations());
    state.counters["sleep_ms"] = sleeps / double(state.iterations());
}

void BM_StartupWindowed(benchmark::State& state) { Startup(state, "-win", false); }
BENCHMARK(BM_StartupWindowed)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_StartupFullScreen(benchmark::State& state) { Startup(state, "-32", true); }
BENCHMARK(BM_StartupFullScreen)->Iterations(5)->Unit(benchmark::kMillisecond);

double FrameMemcpySeconds()
{
    static std::vector<uint8_t> from(800 * 600 * 4, 1), to(800 * 600 * 4);
    constexpr int kRounds = 200;
    const auto start = Clock::now();
    for (int i = 0; i < kRounds; ++i) {
        from[size_t(i)] = uint8_t(i);
        std::memcpy(to.data(), from.data(), to.size());
        benchmark::DoNotOptimize(to.data());
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / kRounds;
}

class IdleTask : public CTask {
public:
    IdleTask() : CTask(1) {}
};

void BM_LoopFixedWork(benchmark::State& state)
{
    HeadlessBackend backend;
    CApp app;
    WindowNames names;
    app.GetWindowNames(names);
    names.width = 800;
    names.height = 600;
    app.window.Create(names, nullptr);
    RegisterThreadContext(&app);
    {
        CGame game;
        game.app = &app;
        game.screen.SetMode(false, 800, 600, 0);
        CTaskHolderList holders;
        for (int i = 0; i < 1000; ++i)
            holders.AppendOwned(new IdleTask);
        const auto start = Clock::now();
        for (auto _ : state) {
            game.input.Poll();
            game.mouse.Update();
            game.cursorLayer.WarpStep(true);
            CTaskHolderList::PurgeAll();
            game.screen.Present(nullptr, true);
        }
        const double perFrame =
            std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
        state.counters["us_per_frame"] = perFrame * 1e6;
        state.counters["memcpy_ratio"] = perFrame / FrameMemcpySeconds();
    }
    UnregisterThreadContext(&app);
}
BENCHMARK(BM_LoopFixedWork);

} // namespace
