// The CPU time of one whole duel-screen frame: a duel of two computer sides (the tests' fixture
// decks, a fixed seed) is recorded once at start by the headless engine, then replayed (kind 4)
// through CDuelScene's frame on the headless backend at 800x600 in the 32-bit display format.
// Reported: the first frame, then per later frame mean, 99th percentile and worst, the
// commands being presented in the five worst later frames, and the frames of full-screen
// effects (the duel transition not open) apart, beside memcpy of one 800x600x4 frame timed
// in the same run. Each printed frame shows its page faults, preemptions and allocations,
// and the frames highest in faults and in bytes allocated are printed too: on a loaded machine
// those counts say more than the times. Beside the frames, interleaved, a fixed arithmetic
// anchor of about a mean frame's length is timed after each one with the same clock: a rare
// slow frame with an anchor as often slow is the machine's (this VM reports no steal time, so
// time the host takes is charged to the running thread), not the duel's. Each printed frame
// also shows the anchor samples on either side and the thread's run-queue wait across it.
// The aim: the first frame within 16.7 ms, every later one within 2 ms of CPU.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>
#include <vector>

#include "app/game_mouse.h"
#include "duel/cpu/cpu.h"
#include "duel/effects/effects.h"
#include "duel/rules/engine/duel_help.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/duel_state.h"
#include "frame_costs.h"
#include "frame_reference.h"
#include "game/scene_stage.h"
#include "gfx/blend_tables.h"
#include "machine_anchor.h"
#include "save/duel_record.h"
#include "save/duel_setup.h"
#include "screens/duel/bustup_effects.h"
#include "screens/duel/duel_scene.h"
#include "screens/duel/field_geometry.h"
#include "support/base_folder_scope.h"
#include "support/cvc_duels.h"
#include "support/duel_data_writer.h"
#include "support/headless_input_shell.h"
#include "support/help_pictures.h"
#include "support/highlight_pictures.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"

namespace {

using namespace TestSupport;

struct FrameTime {
    int index;
    double seconds;
    int command;
    bool fullScreen;
    FrameCosts costs;
    MachineSide machine;
};

// How many frames showed each optional piece, so that a run with everything on shows it was on.
struct ShownFrames {
    int highlight = 0;
    int help = 0;
    int reaction = 0;

    void Count(CDuelScene& scene)
    {
        const uint64_t now = scene.Highlight().ComposeCount();
        highlight += now != composed_ ? 1 : 0;
        composed_ = now;
        help += scene.Help().ShownTopic() >= 0 ? 1 : 0;
        CTaskHolderList& tasks = scene.EffectTasks();
        for (std::size_t i = 0; i < tasks.Size(); ++i)
            if (dynamic_cast<CBustupReaction*>(tasks[i].Get())) {
                ++reaction;
                break;
            }
    }

private:
    uint64_t composed_ = 0;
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

// The game's mouse over the headless window: the pointer rests on one of the local side's
// monster zones, moving on to the next zone every kRestFrames frames, with a click on arrival:
// the highlight overlay marks what the card there affects, and the help bubble of the topic
// the rules are made to name every frame opens over it.
class RestingPointer {
public:
    RestingPointer() : mouse_(std::make_unique<CGameMouse>()) {}

    CGameMouse* Mouse() { return mouse_.get(); }
    // The main loop's input step of frame n.
    void Frame(int n)
    {
        const ScreenPoint p = DuelZone::HitPoint(0, (n / kRestFrames) % 5);
        shell_.windows.MovePointer(p.x, p.y);
        const bool press = n % kRestFrames == 1;
        if (press)
            shell_.windows.Inject(WM_LBUTTONDOWN, MK_LBUTTON, WindowParam::PackPoint(p.x, p.y));
        shell_.Pump();
        mouse_->Update();
        if (press)
            shell_.windows.Inject(WM_LBUTTONUP, 0, WindowParam::PackPoint(p.x, p.y));
    }

private:
    static constexpr int kRestFrames = 90;
    HeadlessInputShell shell_;
    std::unique_ptr<CGameMouse> mouse_;
};

// One line per frame: its number, time, command, and what it cost beside the time.
void PrintFrame(const char* title, const FrameTime& f)
{
    const FrameCosts& c = f.costs;
    const MachineSide& m = f.machine;
    std::printf("%s: frame %4d %8.1f us, command %3d%s, faults %ld/%ld, preempted %ld, %llu allocations "
                "%.1f KiB (largest %.1f KiB), anchor %.1f/%.1f us, waited %.1f us in %llu slices\n",
                title, f.index, f.seconds * 1e6, f.command, f.fullScreen ? " (full-screen effect)" : "", c.minorFaults,
                c.majorFaults, c.preempted, static_cast<unsigned long long>(c.allocations),
                static_cast<double>(c.allocatedBytes) / 1024, static_cast<double>(c.largestAllocation) / 1024,
                m.anchorBefore * 1e6, m.anchorAfter * 1e6, static_cast<double>(m.waitNs) / 1e3,
                static_cast<unsigned long long>(m.slices));
}

// The five frames highest by `key`, highest first; frames where it is zero are left out.
template <class Key>
void PrintFrames(const char* title, std::vector<FrameTime> frames, Key key)
{
    std::stable_sort(frames.begin(), frames.end(),
                     [&](const FrameTime& a, const FrameTime& b) { return key(a) > key(b); });
    for (std::size_t i = 0; i < std::min<std::size_t>(frames.size(), 5) && key(frames[i]) > 0; ++i)
        PrintFrame(title, frames[i]);
}

// The later frames' faults and allocations in sum: after the first frame a duel screen that
// keeps what it makes touches no new memory.
void ReportLaterCosts(benchmark::State& state, const std::vector<FrameTime>& frames)
{
    FrameCosts sum;
    int faulting = 0;
    for (const FrameTime& f : frames) {
        sum.minorFaults += f.costs.minorFaults;
        sum.majorFaults += f.costs.majorFaults;
        sum.allocations += f.costs.allocations;
        sum.allocatedBytes += f.costs.allocatedBytes;
        faulting += f.costs.minorFaults + f.costs.majorFaults > 0 ? 1 : 0;
    }
    state.counters["later_minor_faults"] = static_cast<double>(sum.minorFaults);
    state.counters["later_major_faults"] = static_cast<double>(sum.majorFaults);
    state.counters["later_faulting_frames"] = faulting;
    state.counters["later_allocations"] = static_cast<double>(sum.allocations);
    state.counters["later_alloc_kb"] = static_cast<double>(sum.allocatedBytes) / 1024;
}

// The anchor's length: about a mean later frame with everything on.
constexpr double kAnchorSeconds = 150e-6;
// The goal for every frame after the first.
constexpr double kFrameGoalSeconds = 2e-3;
// A frame or anchor sample this many times its usual time counts as an outlier.
constexpr double kOutlierFactor = 4;

// How long the two schedule readings around a frame take, outside its timed span.
double ScheduleReadingSeconds(const CThreadSchedule& schedule)
{
    return 2 * SecondsPerCall([&] { benchmark::DoNotOptimize(schedule.Read()); });
}

// Frames over kOutlierFactor times the median frame of their own command.
int FramesOverTheirCommand(const std::vector<FrameTime>& frames)
{
    std::map<int, std::vector<double>> byCommand;
    for (const FrameTime& f : frames)
        byCommand[f.command].push_back(f.seconds);
    std::map<int, double> usual;
    for (const auto& [command, times] : byCommand)
        usual[command] = Percentile(times, 0.5);
    return static_cast<int>(std::count_if(frames.begin(), frames.end(), [&](const FrameTime& f) {
        return f.seconds > kOutlierFactor * usual[f.command];
    }));
}

// The anchor beside the frames: if a rare slow frame is the machine's, the anchor, the same
// work every time, shows outliers too, at about the rate the frames do.
void ReportMachine(benchmark::State& state, const std::vector<FrameTime>& frames, double readingSeconds, double stealMs)
{
    std::vector<double> anchors;
    anchors.reserve(frames.size());
    for (const FrameTime& f : frames)
        anchors.push_back(f.machine.anchorAfter);
    const double median = Percentile(anchors, 0.5);
    state.counters["anchor_median_us"] = median * 1e6;
    state.counters["anchor_p99_us"] = Percentile(anchors, 0.99) * 1e6;
    state.counters["anchor_worst_us"] = anchors.empty() ? 0 : *std::max_element(anchors.begin(), anchors.end()) * 1e6;
    state.counters["anchor_over_4x"] = static_cast<double>(
        std::count_if(anchors.begin(), anchors.end(), [&](double a) { return a > kOutlierFactor * median; }));
    state.counters["frames_over_4x_command"] = FramesOverTheirCommand(frames);
    state.counters["anchor_over_2ms"] = static_cast<double>(
        std::count_if(anchors.begin(), anchors.end(), [](double a) { return a > kFrameGoalSeconds; }));
    state.counters["frames_over_2ms"] = static_cast<double>(
        std::count_if(frames.begin(), frames.end(), [](const FrameTime& f) { return f.seconds > kFrameGoalSeconds; }));
    state.counters["readings_us"] = readingSeconds * 1e6;
    state.counters["steal_ms"] = stealMs;
}

// Which of the screen's optional work a run turns on.
struct FrameOptions {
    bool pictures = false;   // the picture-only commands of the summon family
    bool everything = false; // also the resting pointer, help bubble and rival reactions
};

void RunDuelSceneFrame(benchmark::State& state, FrameOptions options)
{
    const bool pictures = options.pictures;
    // Before the display scope, as the game opens its window before its surfaces.
    std::unique_ptr<RestingPointer> pointer;
    if (options.everything)
        pointer = std::make_unique<RestingPointer>();
    TempDir dir;
    HeadlessDisplayScope display(kPixelXrgb32);
    SurfaceCanvasScope layers;
    BlendTables::EnsureBlendTables();
    DuelDataWriter(dir.Path()).WriteAll();
    if (options.everything) {
        DuelDataWriter(dir.Path()).WriteBustup();
        WriteHighlightPictures(dir.Path());
        WriteHelpPictures(dir.Path());
    }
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
    frames.reserve(8192); // grown outside the timed part, but not to fault there either
    ShownFrames shown;
    // About the mean later frame's length, so anchor and frames are exposed alike.
    const CMachineAnchor anchor(kAnchorSeconds);
    const CThreadSchedule schedule;
    const double stealBefore = StealMilliseconds();
    for (auto _ : state) {
        frames.clear();
        shown = {};
        save.setupKind = 4;
        DuelSetupKind() = 4;
        DuelSetup() = {1300, 0, setup.firstPlayer, static_cast<uint32_t>(setup.seed)};
        DuelRecordStub record;
        record.commands = pictures ? WithPictures(recorded.record) : recorded.record;
        CSceneStage stage;
        CDuelScene scene(DuelSceneShell{&stage, nullptr, pointer ? pointer->Mouse() : nullptr, nullptr});
        scene.Enter();
        for (int i = 0; i < 100000; ++i) {
            if (pointer) {
                pointer->Frame(i);
                DuelHelp::SetTopic(DuelHelp::kTopicPickPlace); // its bubble opens over any card
            }
            const bool fullScreen = !scene.Transition().IsFullyOpen();
            const ScheduleReading before = schedule.Read();
            CFrameCostProbe probe;
            probe.Start();
            const double start = ThreadCpuSeconds();
            const int r = scene.FrameResult(&screen);
            const double seconds = ThreadCpuSeconds() - start;
            const FrameCosts costs = probe.Stop();
            const ScheduleReading across = schedule.Read().Since(before);
            // The anchor outside the frame's timed span, after every frame.
            const MachineSide machine{frames.empty() ? 0 : frames.back().machine.anchorAfter, anchor.Time(),
                                      across.waitNs, across.slices};
            frames.push_back({i, seconds, Duel().currentCommand.code & 0xFFF,
                              fullScreen || !scene.Transition().IsFullyOpen(), costs, machine});
            shown.Count(scene);
            if (r != 0)
                break;
        }
    }
    const double stealMs = StealMilliseconds() - stealBefore;
    DuelHelp::SetTopic(DuelHelp::kNoTopic);
    Cpu::Uninstall();
    Effects::Uninstall();
    DuelSetupKind() = 0;

    // The first frame apart: it is allowed a whole display frame, the others 2 ms.
    const double first = frames.empty() ? 0 : frames.front().seconds;
    const FrameCosts firstCosts = frames.empty() ? FrameCosts{} : frames.front().costs;
    if (!frames.empty())
        frames.erase(frames.begin());
    double worstAfterFirst = 0;
    std::vector<double> field, full;
    for (const FrameTime& f : frames) {
        (f.fullScreen ? full : field).push_back(f.seconds);
        worstAfterFirst = std::max(worstAfterFirst, f.seconds);
    }
    const double copy = MemcpyFrame();
    state.counters["frames"] = static_cast<double>(frames.size() + 1);
    state.counters["first_us"] = first * 1e6;
    state.counters["worst_after_first_us"] = worstAfterFirst * 1e6;
    state.counters["mean_us"] = Mean(field) * 1e6;
    state.counters["p99_us"] = Percentile(field, 0.99) * 1e6;
    state.counters["worst_us"] = field.empty() ? 0 : *std::max_element(field.begin(), field.end()) * 1e6;
    state.counters["fullscreen_frames"] = static_cast<double>(full.size());
    state.counters["fullscreen_mean_us"] = Mean(full) * 1e6;
    state.counters["fullscreen_worst_us"] = full.empty() ? 0 : *std::max_element(full.begin(), full.end()) * 1e6;
    state.counters["memcpy_us"] = copy * 1e6;
    state.counters["highlight_frames"] = shown.highlight;
    state.counters["help_frames"] = shown.help;
    state.counters["reaction_frames"] = shown.reaction;
    state.counters["mean_in_memcpy_frames"] = Mean(field) / copy;
    state.counters["first_minor_faults"] = static_cast<double>(firstCosts.minorFaults);
    state.counters["first_alloc_kb"] = static_cast<double>(firstCosts.allocatedBytes) / 1024;
    ReportLaterCosts(state, frames);
    ReportMachine(state, frames, ScheduleReadingSeconds(schedule), stealMs);
    PrintFrames("worst frame", frames, [](const FrameTime& f) { return f.seconds; });
    // The anchor's five slowest samples, each on the line of the frame it followed.
    PrintFrames("worst anchor", frames, [](const FrameTime& f) { return f.machine.anchorAfter; });
    PrintFrames("most waited", frames, [](const FrameTime& f) { return static_cast<double>(f.machine.waitNs); });
    PrintFrames("most faults", frames, [](const FrameTime& f) { return static_cast<double>(f.costs.minorFaults); });
    PrintFrames("most bytes ", frames, [](const FrameTime& f) { return static_cast<double>(f.costs.allocatedBytes); });
}

void DuelSceneFrame(benchmark::State& state) { RunDuelSceneFrame(state, {}); }
// The same duel with the picture-only commands of the summon family inserted.
void DuelSceneFrameWithPictures(benchmark::State& state) { RunDuelSceneFrame(state, {.pictures = true}); }
// And with everything on: the highlight under a resting pointer, the help bubble, the rival's
// portraits and voices.
void DuelSceneFrameEverythingOn(benchmark::State& state)
{
    RunDuelSceneFrame(state, {.pictures = true, .everything = true});
}

} // namespace

BENCHMARK(DuelSceneFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DuelSceneFrameWithPictures)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DuelSceneFrameEverythingOn)->Iterations(1)->Unit(benchmark::kMillisecond);
