// A whole LAN duel of two computers in two game processes over loopback, beside duels of two
// computers in one process without the LAN, in the same run; and the link's message round trip.
//
// The LAN duel is the end-to-end runner's own ("run_lan.sh ... duel": two homes, title, LAN
// page, host and join, rock-paper-scissors, the duel with --test-computer-plays-lan, the result,
// the title) on demo data generated for this run. Scripted games keep virtual time: the frame
// limiter never sleeps, and a frame with nothing from the peer waits at most a millisecond
// for it. Its duel is timed from both frame logs (the runner writes them line by line into its
// work folder, which this program finds under its own TMPDIR): from the first duel-scene frame
// of either game to the last game's first frame after the duel scene, in wall-clock time, and
// the two games' processor time over the same span from /proc.
// The reference: duels of two computers played headless in this process (the tests' duel
// runner on their card set and decks), whole, one after another. Both are reported per
// command of the duel record, since the duels differ in length; the ratio is one-process
// time per command over LAN time per command (below 1: the LAN duel is slower).
// The round trip: two links in this process joined over loopback; one sends an 8-byte
// payload (a duel message's size), the other waits for it and sends it back, and the first
// waits for the echo; the mean of many, in wall-clock time.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench_summary.h"
#include "duel/cpu/cpu.h"
#include "duel/effects/effects.h"
#include "net/lan_link.h"
#include "support/cvc_duels.h"
#include "support/peer_session_doubles.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kDuelScene = 3;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// This run's folder: the demo data and the runner's work folders.
struct RunFolder {
    fs::path root;
    RunFolder()
    {
        char name[] = "/tmp/varkel_lan_bench.XXXXXX";
        if (mkdtemp(name))
            root = name;
    }
    ~RunFolder()
    {
        std::error_code ec;
        if (!root.empty())
            fs::remove_all(root, ec);
    }
};

RunFolder& Folder()
{
    static RunFolder folder;
    return folder;
}

// Processor seconds a process has used, or a negative number once it is gone.
double ProcessSeconds(int pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!pid || !std::getline(in, text))
        return -1;
    // The fields after the command name, which ends with the last ')'.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int i = 3; fields >> field && i <= 15; ++i) {
        if (i == 14)
            user = std::stoull(field);
        if (i == 15)
            system = std::stoull(field);
    }
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

// The game process running the script at scriptPath, 0 while there is none.
int GameProcess(const std::string& scriptPath)
{
    const std::string wanted = "--test-script=" + scriptPath;
    DIR* proc = opendir("/proc");
    if (!proc)
        return 0;
    int found = 0;
    while (dirent* entry = readdir(proc)) {
        const int pid = std::atoi(entry->d_name);
        std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
        std::string argument;
        while (pid > 0 && !found && std::getline(in, argument, '\0'))
            if (argument == wanted)
                found = pid;
    }
    closedir(proc);
    return found;
}

// One game's frame log followed while it is written: when its duel scene began and ended, and
// the game's processor time at both moments.
struct RoleWatch {
    explicit RoleWatch(std::string name) : role(std::move(name)) {}
    std::string role;
    std::streamoff read = 0;
    int pid = 0;
    std::optional<Clock::time_point> start, end;
    double cpuAtStart = 0, cpuAtEnd = 0;
    int frames = 0; // frames of the duel scene

    void Poll(const fs::path& work)
    {
        if (end)
            return;
        if (!pid)
            pid = GameProcess((work / role / "script.txt").string());
        std::ifstream in(work / role / "frames.log");
        if (!in || !in.seekg(read))
            return;
        std::string line;
        while (std::getline(in, line) && in.good()) {
            read = in.tellg();
            int frame = 0, scene = -1;
            char crc[16];
            if (std::sscanf(line.c_str(), "%d %15s scene %d", &frame, crc, &scene) != 3)
                continue;
            if (scene == kDuelScene && !start) {
                start = Clock::now();
                cpuAtStart = ProcessSeconds(pid);
            }
            if (start && scene == kDuelScene)
                ++frames;
            if (start && scene != kDuelScene) {
                end = Clock::now();
                cpuAtEnd = ProcessSeconds(pid);
                return;
            }
        }
    }
};

struct LanDuel {
    bool passed = false;
    std::string output; // the runner's report
    int commands = 0;
    double duelSeconds = 0, duelCpuSeconds = 0, wholeSeconds = 0;
    int frames[2] = {0, 0};
};

// The runner's work folder, once it has made it.
std::optional<fs::path> WorkFolder(const fs::path& tmp)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(tmp, ec))
        if (entry.is_directory() && fs::exists(entry.path() / "host"))
            return entry.path();
    return std::nullopt;
}

// Runs argv with TMPDIR set to tmp and its output to outPath; the pid, or 0.
int Spawn(const std::vector<std::string>& argv, const fs::path& tmp, const fs::path& outPath)
{
    std::vector<std::string> env = {"TMPDIR=" + tmp.string()};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("TMPDIR=", 0) != 0)
            env.emplace_back(*e);
    std::vector<char*> args, envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? 0 : pid;
}

std::string Text(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

bool MakeDemoData(const fs::path& data)
{
    const std::string command = std::string("'") + VARKEL_DATAGEN + "' '" + data.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 && fs::is_directory(data / "data");
}

LanDuel PlayLanDuel(const fs::path& data, int run)
{
    LanDuel out;
    const fs::path tmp = Folder().root / ("lan" + std::to_string(run));
    fs::create_directories(tmp);
    const fs::path report = tmp / "report.txt";
    const Clock::time_point begun = Clock::now();
    const int pid =
        Spawn({"/bin/sh", VARKEL_RUN_LAN, VARKEL_GAME, data.string(), VARKEL_LAN_TOOL, "duel"}, tmp, report);
    if (!pid)
        return out;
    RoleWatch roles[2] = {RoleWatch("host"), RoleWatch("join")};
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (const std::optional<fs::path> work = WorkFolder(tmp))
            for (RoleWatch& r : roles)
                r.Poll(*work);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    out.wholeSeconds = Seconds(Clock::now() - begun);
    out.output = Text(report);
    out.passed = WIFEXITED(status) && WEXITSTATUS(status) == 0 && out.output.find("PASS") != std::string::npos;
    std::sscanf(out.output.c_str(), "commands %d", &out.commands);
    if (!roles[0].start || !roles[0].end || !roles[1].start || !roles[1].end) {
        out.passed = false;
        return out;
    }
    out.duelSeconds = Seconds(std::max(*roles[0].end, *roles[1].end) - std::min(*roles[0].start, *roles[1].start));
    for (int i = 0; i < 2; ++i) {
        out.duelCpuSeconds += roles[i].cpuAtEnd - roles[i].cpuAtStart;
        out.frames[i] = roles[i].frames;
    }
    return out;
}

// The one-process reference's figures, for the LAN line of the summary.
struct PerCommand {
    double wall = 0, cpu = 0;
};
PerCommand g_oneProcess;

void BM_OneProcessComputerDuels(benchmark::State& state)
{
    using namespace TestSupport;
    SaveLinkStub save;
    CvcCards cards;
    Effects::Install();
    Cpu::Install();
    size_t commands = 0, duels = 0;
    const Clock::time_point start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state)
        for (const CvcCase& c : kCvcCases) {
            commands += RunCvcDuel(cards, save, CvcSetupOf(c)).record.size();
            ++duels;
        }
    const double wall = Seconds(Clock::now() - start);
    const double cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    Cpu::Uninstall();
    Effects::Uninstall();
    g_oneProcess = {wall / double(commands), cpu / double(commands)};
    state.counters["duels"] = double(duels);
    state.counters["commands"] = double(commands);
    state.counters["us_per_command"] = 1e6 * g_oneProcess.wall;
}

void BM_TwoProcessLanDuel(benchmark::State& state)
{
    const fs::path data = Folder().root / "demo-data";
    if (!fs::is_directory(data / "data") && !MakeDemoData(data)) {
        state.SkipWithError("the demo data could not be generated");
        return;
    }
    LanDuel total;
    int runs = 0;
    for (auto _ : state) {
        const LanDuel duel = PlayLanDuel(data, runs++);
        if (!duel.passed) {
            state.SkipWithError(("the LAN duel failed: " + duel.output).c_str());
            return;
        }
        total.commands += duel.commands;
        total.duelSeconds += duel.duelSeconds;
        total.duelCpuSeconds += duel.duelCpuSeconds;
        total.wholeSeconds += duel.wholeSeconds;
        total.frames[0] += duel.frames[0];
        total.frames[1] += duel.frames[1];
    }
    if (total.commands == 0 || g_oneProcess.wall <= 0) {
        state.SkipWithError("no commands counted, or the one-process duels did not run first");
        return;
    }
    const double commands = total.commands;
    const PerCommand lan = {total.duelSeconds / commands, total.duelCpuSeconds / commands};
    state.counters["commands"] = commands / runs;
    state.counters["duel_s"] = total.duelSeconds / runs;
    state.counters["whole_run_s"] = total.wholeSeconds / runs;
    state.counters["host_frames"] = double(total.frames[0]) / runs;
    state.counters["us_per_command"] = 1e6 * lan.wall;
    state.counters["ratio"] = g_oneProcess.wall / lan.wall;
    const double frames = double(total.frames[0] + total.frames[1]) / 2;
    std::printf("LAN duel: %d run(s), %.0f commands a duel, %.2f s a duel (%.0f and %.0f duel frames), %.2f s a "
                "whole run; processor time of both games over the duel %.2f s\n",
                runs, commands / runs, total.duelSeconds / runs, double(total.frames[0]) / runs,
                double(total.frames[1]) / runs, total.wholeSeconds / runs, total.duelCpuSeconds / runs);
    // Where the time goes: a game's frame takes its drawing and rules, plus the wait for the
    // peer when nothing has come.
    std::printf("per duel frame: %.2f ms wall, %.2f ms processor a game\n", 1e3 * total.duelSeconds / frames,
                1e3 * total.duelCpuSeconds / 2 / frames);
    std::printf("per command: LAN %.1f us wall / %.1f us processor, one process %.1f us wall / %.1f us processor; "
                "LAN / one process: %.0f wall, %.0f processor\n",
                1e6 * lan.wall, 1e6 * lan.cpu, 1e6 * g_oneProcess.wall, 1e6 * g_oneProcess.cpu,
                lan.wall / g_oneProcess.wall, lan.cpu / g_oneProcess.cpu);
    BenchSummary::Add({"LAN duel, two processes", "per command", lan.wall, "one process", g_oneProcess.wall});
    BenchSummary::Add({"LAN duel, processor", "per command", lan.cpu, "one process", g_oneProcess.cpu});
}

// Two links joined over loopback; the second echoes on a thread of its own.
void BM_LinkRoundTrip(benchmark::State& state)
{
    const uint16_t port = TestSupport::FreeLoopbackPort();
    CLanLink host, joiner;
    bool joined = port != 0 && host.Create() == 0 && host.Host("Alice", port) == 0 && joiner.Create() == 0 &&
                  joiner.EnumHosts("127.0.0.1", port) == 0;
    uint32_t key = 0;
    joined = joined && TestSupport::WaitUntil([&] {
                 const HostList* list = joiner.LockHostList();
                 for (const HostListEntry& e : *list)
                     if (e.valid)
                         key = e.key;
                 joiner.UnlockHostList();
                 return key != 0;
             });
    joined = joined && joiner.Connect("Bob", key) == 0 &&
             TestSupport::WaitUntil([&] { return host.PlayerCount() == 2 && joiner.PlayerCount() == 2; });
    if (!joined) {
        state.SkipWithError("the two links did not join over loopback");
        return;
    }
    std::atomic<bool> stop{false};
    std::thread echo([&] {
        while (!stop)
            if (joiner.WaitForPayload(50)) {
                const std::vector<uint8_t> payload = joiner.Receive();
                joiner.Send(payload.data(), static_cast<uint32_t>(payload.size()));
            }
    });
    const uint8_t message[8] = {0x42, 0xF0, 1, 0, 2, 0, 3, 0};
    int64_t trips = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        host.Send(message, sizeof message);
        while (!host.WaitForPayload(1000)) {
        }
        benchmark::DoNotOptimize(host.Receive());
        ++trips;
    }
    const double mean = Seconds(Clock::now() - start) / double(trips);
    stop = true;
    echo.join();
    state.counters["mean_round_trip_us"] = 1e6 * mean;
    std::printf("link round trip over loopback: mean %.1f us over %lld trips\n", 1e6 * mean,
                static_cast<long long>(trips));
    BenchSummary::Add({"LAN message round trip", "8 bytes", mean, "", 0});
}

} // namespace

BENCHMARK(BM_OneProcessComputerDuels)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_TwoProcessLanDuel)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_LinkRoundTrip)->Unit(benchmark::kMicrosecond)->Iterations(2000)->UseRealTime();
