// The CPU time of one whole duel-screen frame: a duel of two computer sides (the tests' fixture
// decks, a fixed seed) is recorded once at start by the headless engine, then replayed (kind 4)
// through CDuelScene's frame on the headless backend at 800x600 in the 32-bit display format.
// Reported per frame: mean, 99th percentile and worst, the commands being presented in the
// five worst frames, and the frames of full-screen effects (the duel transition not open)
// apart, beside memcpy of one 800x600x4 frame timed in the same run. The aim: a frame within
// 2 ms of CPU.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <numeric>
#include <vector>

#include "duel/cpu/cpu.h"
#include "duel/effects/effects.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/duel_state.h"
#include "frame_reference.h"
#include "game/scene_stage.h"
#include "gfx/blend_tables.h"
#include "save/duel_record.h"
#include "save/duel_setup.h"
#include "screens/duel/duel_scene.h"
#include "support/base_folder_scope.h"
#include "support/cvc_duels.h"
#include "support/duel_data_writer.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"

namespace {

using namespace TestSupport;

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct FrameTime {
    double seconds;
    int command;
    bool fullScreen;
};

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

double Mean(const std::vector<double>& v)
{
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// Picture-only commands of a fusion summon, a die, coins, a card picture and an activation of
// every copy, with the CardId of the duel's first shown summon: inserted after the first turn
// change of a replay they add frames to watch without changing the duel.
std::vector<DuelLogEntry> WithPictures(std::vector<DuelLogEntry> record)
{
    uint16_t id = 0;
    for (const DuelLogEntry& e : record)
        if ((e.code & 0xFFF) == CmdSummonShow) {
            id = e.a;
            break;
        }
    const auto turn = std::find_if(record.begin(), record.end(),
                                   [](const DuelLogEntry& e) { return (e.code & 0xFFF) == CmdTurnChange; });
    if (id == 0 || turn == record.end())
        return record;
    const std::vector<DuelLogEntry> pictures = {
        {CmdFusionMaterials, id, id, id}, {CmdFusionShow, id, 0, 0},           {CmdDiceRoll, 5, kPileDeck, 0},
        {CmdCoinToss, 0, 1, kPileDeck},   {CmdCoinTossMulti, 0, 5, kPileDeck}, {CmdAnnounceCard, id, 0, 0},
        {CmdActivateAllCopies, id, 1, 0}, {CmdSummonShow, id, 2, 2},
    };
    record.insert(turn + 1, pictures.begin(), pictures.end());
    return record;
}

void RunDuelSceneFrame(benchmark::State& state, bool pictures)
{
    TempDir dir;
    HeadlessDisplayScope display(kPixelXrgb32);
    SurfaceCanvasScope layers;
    BlendTables::EnsureBlendTables();
    DuelDataWriter(dir.Path()).WriteAll();
    BaseFolderScope base(dir.Path());
    CvcCards cards;
    SaveLinkStub save;
    Effects::Install();
    Cpu::Install();
    const CvcCase& c = kCvcCases[0];
    const CvcSetup setup = CvcSetupOf(c);
    const HeadlessDuelRunner::Outcome recorded = RunCvcDuel(cards, save, setup);

    CSurface screen;
    screen.Recreate(800, 600, false);
    std::vector<FrameTime> frames;
    for (auto _ : state) {
        frames.clear();
        save.setupKind = 4;
        DuelSetupKind() = 4;
        DuelSetup() = {1300, 0, setup.firstPlayer, static_cast<uint32_t>(setup.seed)};
        DuelRecordStub record;
        record.commands = pictures ? WithPictures(recorded.record) : recorded.record;
        CSceneStage stage;
        CDuelScene scene(DuelSceneShell{&stage, nullptr, nullptr, nullptr});
        scene.Enter();
        for (int i = 0; i < 100000; ++i) {
            const bool fullScreen = !scene.Transition().IsFullyOpen();
            const double start = ThreadCpuSeconds();
            const int r = scene.FrameResult(&screen);
            const double seconds = ThreadCpuSeconds() - start;
            frames.push_back(
                {seconds, Duel().currentCommand.code & 0xFFF, fullScreen || !scene.Transition().IsFullyOpen()});
            if (r != 0)
                break;
        }
    }
    Cpu::Uninstall();
    Effects::Uninstall();
    DuelSetupKind() = 0;

    std::vector<double> field, full;
    for (const FrameTime& f : frames)
        (f.fullScreen ? full : field).push_back(f.seconds);
    const double copy = MemcpyFrame();
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["mean_us"] = Mean(field) * 1e6;
    state.counters["p99_us"] = Percentile(field, 0.99) * 1e6;
    state.counters["worst_us"] = field.empty() ? 0 : *std::max_element(field.begin(), field.end()) * 1e6;
    state.counters["fullscreen_frames"] = static_cast<double>(full.size());
    state.counters["fullscreen_mean_us"] = Mean(full) * 1e6;
    state.counters["fullscreen_worst_us"] = full.empty() ? 0 : *std::max_element(full.begin(), full.end()) * 1e6;
    state.counters["memcpy_us"] = copy * 1e6;
    state.counters["mean_in_memcpy_frames"] = Mean(field) / copy;
    std::vector<FrameTime> worst = frames;
    std::sort(worst.begin(), worst.end(), [](const FrameTime& a, const FrameTime& b) { return a.seconds > b.seconds; });
    worst.resize(std::min<size_t>(worst.size(), 5));
    for (const FrameTime& f : worst)
        std::printf("worst frame: %8.1f us, command %3d%s\n", f.seconds * 1e6, f.command,
                    f.fullScreen ? " (full-screen effect)" : "");
}

void DuelSceneFrame(benchmark::State& state) { RunDuelSceneFrame(state, false); }
// The same duel with the picture-only commands of the summon family inserted.
void DuelSceneFrameWithPictures(benchmark::State& state) { RunDuelSceneFrame(state, true); }

} // namespace

BENCHMARK(DuelSceneFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DuelSceneFrameWithPictures)->Iterations(1)->Unit(benchmark::kMillisecond);
