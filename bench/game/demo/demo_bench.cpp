// The real game on the demo data folder (VARKEL_DATA, or one generated into a temporary folder
// first), in this process:
// - Start-up: the whole entry with "-win", from the call to the first frame the display shows,
//   wall-clock time, beside reading the data files that start-up opened (the same files, whole,
//   in the same run). Headless always; with the SDL backend when there is a display (run the
//   program under xvfb-run). The goal is a first frame within 300 ms.
// - Frames: the end-to-end scenario scripts (tests/e2e) played headless; the processor time of
//   each frame, from one presented frame to the next, grouped by the scene it showed, beside
//   memcpy of one 800x600x4 frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench_summary.h"
#include "datagen/generate.h"
#include "frame_reference.h"
#include "game/game_app.h"
#include "game/game_root.h"
#include "game/scene_manager.h"
#include "game/script_driver.h"
#include "game_makers.h"
#include "platform/headless/headless_display.h"
#include "platform/headless/headless_input.h"
#include "platform/headless/headless_window.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sound.h"
#include "support/base_folder_scope.h"
#include "support/child_process.h"
#include "support/file_open_recorder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------------------------------------
// The data folder and a fresh player for each run.

// No '-' in the name: the game searches its whole command line, the script's path in it, for
// its options as substrings, and "-home-16..." would start it with "-h" and "-16".
fs::path FreshFolder(const char* what)
{
    std::random_device random;
    const fs::path folder =
        fs::temp_directory_path() / ("varkel_bench_" + std::string(what) + "_" + std::to_string(random()));
    fs::create_directories(folder);
    return folder;
}

// Removes the folders the program made when it ends.
struct Scratch {
    std::vector<fs::path> folders;
    ~Scratch()
    {
        std::error_code ignored;
        for (const fs::path& folder : folders)
            fs::remove_all(folder, ignored);
    }
};
Scratch g_scratch;

const std::string& DataFolder()
{
    static const std::string folder = [] {
        if (const char* given = std::getenv("VARKEL_DATA"); given && *given)
            return std::string(given);
        const fs::path out = FreshFolder("demo");
        g_scratch.folders.push_back(out);
        std::string error;
        if (Datagen::Generate((out / "data").string(), Datagen::Options{}, error) != 0)
            std::fprintf(stderr, "the demo data was not generated: %s\n", error.c_str());
        return (out / "data").string();
    }();
    return folder;
}

// A home of its own (settings, save folder, locks) for one start of the game.
struct PlayerHome {
    fs::path path = FreshFolder("home");
    TestSupport::ScopedEnv config{"XDG_CONFIG_HOME", (path / "config").string()};
    TestSupport::ScopedEnv share{"XDG_DATA_HOME", (path / "share").string()};
    TestSupport::ScopedEnv runtime{"XDG_RUNTIME_DIR", path.string()};
    ~PlayerHome()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// What the entry installs before the game, for one run.
struct GameMakers {
    GameMakers() { InstallGameMakers(); }
    ~GameMakers()
    {
        UninstallGameMakers();
        CSceneFactory::SetCreateHook(nullptr);
    }
};

// ---------------------------------------------------------------------------------------------
// The display as the game sees it, with a note of each frame it shows.

class CWatchedDisplay final : public Platform::CDisplay {
public:
    // Called after each frame the display showed.
    std::function<void()> onCommit;

    explicit CWatchedDisplay(Platform::CDisplay& inner) : inner_(inner) {}
    Platform::SurfaceFormat Mode() const override { return inner_.Mode(); }
    int32_t DesktopBitsPerPixel() const override { return inner_.DesktopBitsPerPixel(); }
    bool IsFullScreen() const override { return inner_.IsFullScreen(); }
    int32_t ScreenWidth() const override { return inner_.ScreenWidth(); }
    int32_t ScreenHeight() const override { return inner_.ScreenHeight(); }
    int SetDisplayMode(Platform::CWindow* window, const Platform::DisplayModeRequest& mode) override
    {
        return inner_.SetDisplayMode(window, mode);
    }
    void RestoreDisplayMode() override { inner_.RestoreDisplayMode(); }
    int AttachClipper(Platform::CWindow* window) override { return inner_.AttachClipper(window); }
    void ReleaseClipper() override { inner_.ReleaseClipper(); }
    int Commit(Platform::CDisplaySurface* primary) override
    {
        const int result = inner_.Commit(primary);
        if (result == Platform::kDisplayOk && onCommit)
            onCommit();
        return result;
    }
    int GetSystemPalette(Platform::PaletteColour* entries, int max) const override
    {
        return inner_.GetSystemPalette(entries, max);
    }
    std::unique_ptr<Platform::CDisplaySurface> CreateOffscreen(int32_t width, int32_t height,
                                                               bool systemMemory) override
    {
        return inner_.CreateOffscreen(width, height, systemMemory);
    }
    std::unique_ptr<Platform::CDisplaySurface> CreatePrimary(bool backBuffer, int32_t width, int32_t height) override
    {
        return inner_.CreatePrimary(backBuffer, width, height);
    }

private:
    Platform::CDisplay& inner_;
};

// The headless backend, or SDL's when `sdl` is given, installed with the display watched.
class Backend {
public:
    Backend(Platform::CSdlBackend* sdl, const std::function<void()>& onCommit)
        : watched_(sdl ? static_cast<Platform::CDisplay&>(*sdl) : display_)
    {
        watched_.onCommit = onCommit;
        Platform::InstallDisplay(&watched_);
        if (sdl) {
            Platform::InstallWindowSystem(sdl);
            Platform::InstallInputSystem(sdl);
            Platform::InstallSdlSoundDevice();
        } else {
            Platform::InstallWindowSystem(&windows_);
            Platform::InstallInputSystem(&input_);
        }
    }
    ~Backend()
    {
        Platform::InstallSoundDeviceOpener({});
        Platform::InstallInputSystem(nullptr);
        Platform::InstallWindowSystem(nullptr);
        Platform::InstallDisplay(nullptr);
    }
    Platform::CHeadlessWindowSystem& Windows() { return windows_; }
    Platform::CHeadlessInputSystem& Input() { return input_; }

private:
    Platform::CHeadlessDisplay display_;
    Platform::CHeadlessWindowSystem windows_;
    Platform::CHeadlessInputSystem input_{&windows_};
    CWatchedDisplay watched_;
};

void RunGame(const std::vector<std::string>& arguments)
{
    TestSupport::BaseFolderScope base(DataFolder());
    GameMain(DataFolder() + "/tidemarch", arguments);
}

// ---------------------------------------------------------------------------------------------
// Start-up.

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One start with "-win" to the first frame shown, then the game is asked to quit; the files it
// opened to read on the way, when `opened` is given.
double StartOnce(Platform::CSdlBackend* sdl, std::vector<std::string>* opened)
{
    PlayerHome home;
    GameMakers makers;
    double firstFrameMs = -1;
    const Clock::time_point start = Clock::now();
    std::unique_ptr<TestSupport::FileOpenRecorder> recorder;
    if (opened)
        recorder = std::make_unique<TestSupport::FileOpenRecorder>();
    Backend backend(sdl, [&] {
        if (firstFrameMs >= 0)
            return;
        firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (opened) {
            for (const TestSupport::FileOpenRecord& r : recorder->Records())
                if (r.opened && !r.write && fs::is_regular_file(r.path))
                    opened->push_back(r.path);
            recorder.reset();
        }
        if (GameRoot)
            if (CSceneManager* manager = GameRoot->stage.Manager())
                manager->PostQuit();
    });
    RunGame({"-win"});
    return firstFrameMs;
}

// Reads each file whole, as the anchor of start-up.
size_t ReadFiles(const std::vector<std::string>& paths)
{
    size_t bytes = 0;
    std::vector<char> buffer;
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        buffer.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(buffer.data());
        bytes += buffer.size();
    }
    return bytes;
}

void Startup(benchmark::State& state, bool sdl)
{
    std::unique_ptr<Platform::CSdlBackend> backend;
    if (sdl) {
        const char* display = std::getenv("DISPLAY");
        // Sound is not what is measured: a missing device would stop the start at its message.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!display || !*display || !(backend = Platform::NewSdlBackend({}))) {
            state.SkipWithError("no X display: run the program under xvfb-run");
            return;
        }
    }
    std::vector<std::string> files;
    StartOnce(backend.get(), &files); // also warms the file cache for both sides
    TestSupport::BaseFolderScope base(DataFolder());
    std::vector<double> starts, reads;
    size_t bytes = 0;
    for (auto _ : state) {
        starts.push_back(StartOnce(backend.get(), nullptr));
        const Clock::time_point readStart = Clock::now();
        bytes = ReadFiles(files);
        reads.push_back(std::chrono::duration<double, std::milli>(Clock::now() - readStart).count());
    }
    const double ours = Median(starts), anchor = Median(reads);
    state.counters["first_frame_ms"] = ours;
    state.counters["read_files_ms"] = anchor;
    state.counters["files"] = double(files.size());
    BenchSummary::Add({sdl ? "start-up to 1st frame, X" : "start-up to 1st frame, headless",
                       std::to_string(files.size()) + " files " + std::to_string(bytes / 1024) + " KiB", ours / 1e3,
                       "read files", anchor / 1e3});
}

void BM_StartupHeadless(benchmark::State& state) { Startup(state, false); }
BENCHMARK(BM_StartupHeadless)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartupX(benchmark::State& state) { Startup(state, true); }
BENCHMARK(BM_StartupX)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---------------------------------------------------------------------------------------------
// Frames of the scripted screens.

#ifndef VARKEL_E2E_DIR
#error "VARKEL_E2E_DIR names the folder of the end-to-end scenario scripts"
#endif

// A scenario script as the benchmark plays it: the run's folders filled in, and the commands
// that only look (pictures, digests, probes) left out, so a frame holds the game's work alone.
std::string PlayableScript(const fs::path& script, const fs::path& home, const fs::path& work)
{
    std::ifstream in(script);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        const std::string verb = line.substr(0, line.find(' '));
        if (verb == "shot" || verb == "digest" || verb == "probe" || verb == "log" || verb == "shots")
            continue;
        for (const auto& [mark, value] : {std::pair<std::string, std::string>{"@HOME@", home.string()},
                                          {"@WORK@", work.string()},
                                          {"@DATA@", DataFolder()}})
            for (size_t at; (at = line.find(mark)) != std::string::npos;)
                line.replace(at, mark.size(), value);
        out << line << '\n';
    }
    return out.str();
}

// Processor times of the frames each scene showed, in seconds.
using SceneFrames = std::map<int32_t, std::vector<double>>;

// Plays one script on a fresh home; false when it did not run to its end.
bool PlayScript(const fs::path& script, SceneFrames& frames)
{
    PlayerHome home;
    const fs::path work = home.path / "work";
    fs::create_directories(work);
    const fs::path setup = script.parent_path() / (script.stem().string() + "_setup.sh");
    if (fs::exists(setup)) {
        TestSupport::ScopedEnv homeEnv("E2E_HOME", home.path.string());
        TestSupport::ScopedEnv dataEnv("E2E_DATA", DataFolder());
        if (std::system(("sh '" + setup.string() + "'").c_str()) != 0)
            return false;
    }
    const fs::path playable = work / "script.txt";
    std::ofstream(playable) << PlayableScript(script, home.path, work);
    GameMakers makers;
    std::clock_t last = 0;
    bool counting = false;
    Backend backend(nullptr, [&] {
        const std::clock_t now = std::clock();
        if (counting && GameRoot)
            if (CSceneManager* manager = GameRoot->stage.Manager())
                frames[manager->CurrentId()].push_back(double(now - last) / CLOCKS_PER_SEC);
        counting = true;
        last = std::clock();
    });
    CScriptDriver driver(&backend.Windows(), &backend.Input());
    std::string error;
    if (!driver.Load(playable.string(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    SetActiveScriptDriver(&driver);
    RunGame({"--test-script=" + playable.string()});
    SetActiveScriptDriver(nullptr);
    return driver.Result() == 0;
}

const char* SceneName(int32_t id)
{
    static const char* const names[] = {"title logos", "movie",       "title menu",     "duel",      "duel result",
                                        "card list",   "interlude",   "rock-paper-sc.", "deck edit", "tutorial menu",
                                        "deck swap",   "LAN connect", "ending"};
    return id >= 0 && id <= kSceneEnding ? names[id] : "none";
}

double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

void BM_ScriptedScreenFrames(benchmark::State& state)
{
    const fs::path scripts = VARKEL_E2E_DIR;
    SceneFrames frames;
    for (auto _ : state)
        for (const char* name : {"scenario_a", "scenario_b", "scenario_e", "scenario_f", "scenario_g", "scenario_h"})
            if (!PlayScript(scripts / (std::string(name) + ".txt"), frames))
                std::fprintf(stderr, "%s did not run to its end; its frames so far count\n", name);
    const double copy = MemcpyFrame();
    for (const auto& [scene, times] : frames) {
        double sum = 0;
        for (double t : times)
            sum += t;
        const std::string what = std::string("frame: ") + SceneName(scene);
        const std::string count = std::to_string(times.size()) + " frames";
        BenchSummary::Add({what + ", mean", count, sum / double(times.size()), "memcpy frame", copy});
        BenchSummary::Add({what + ", 99th pct", count, Percentile(times, 0.99), "memcpy frame", copy});
    }
}
BENCHMARK(BM_ScriptedScreenFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
