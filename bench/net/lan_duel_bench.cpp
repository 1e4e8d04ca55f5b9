// A whole LAN duel of two computers in two game processes over loopback, beside the same duel
// in one game process without the LAN, in the same run; and the link's message round trip.
//
// The LAN duel is the end-to-end runner's own ("run_lan.sh ... duel": two homes, title, LAN
// page, host and join, rock-paper-scissors, the duel with --test-computer-plays-lan, the result,
// the title) on demo data generated for this run. LAN duels do not repeat from run to run, so
// the reference is taken from the very duel played: the host keeps its replay and the runner
// plays it in a third game, alone, from the duel page to the end, and passes only when that
// game ends on the board both LAN games ended on (the same digest). Both sides draw every
// frame: the reference is the game presenting the same commands, without the link and
// without the deciding that the rules and the computers did live (a replay only plays the
// record). Scripted games keep virtual time: the frame limiter never sleeps, and a LAN frame
// with nothing from the peer waits at most a millisecond for it.
// Each duel is timed from the frame logs (the runner writes them line by line into its work
// folder, which this program finds under its own TMPDIR): from the first duel-scene frame (of
// either LAN game) to the (last game's) first frame after the duel scene, in wall-clock time,
// and the games' processor time over the same span from /proc. Figures are per duel and per
// command of the duel record; the ratio is LAN over one process.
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
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench_summary.h"
#include "net/lan_link.h"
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
        std::ifstream in(work / role / "frames.log");
        if (!in || !in.seekg(read))
            return;
        if (!pid)
            pid = GameProcess((work / role / "script.txt").string());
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

// A duel's span in one game or more: wall-clock and processor seconds, and frames.
struct Span {
    double wall = 0, cpu = 0;
    int frames = 0;
    Span& operator+=(const Span& o)
    {
        wall += o.wall;
        cpu += o.cpu;
        frames += o.frames;
        return *this;
    }
};

// The LAN games' duel spans together: from the first start to the last end, the processor
// time of both, and the mean of their frames.
Span LanSpan(const RoleWatch& host, const RoleWatch& join)
{
    Span s;
    s.wall = Seconds(std::max(*host.end, *join.end) - std::min(*host.start, *join.start));
    s.cpu = (host.cpuAtEnd - host.cpuAtStart) + (join.cpuAtEnd - join.cpuAtStart);
    s.frames = (host.frames + join.frames) / 2;
    return s;
}

Span OneSpan(const RoleWatch& r) { return {Seconds(*r.end - *r.start), r.cpuAtEnd - r.cpuAtStart, r.frames}; }

struct DuelRun {
    bool passed = false;
    std::string output; // the runner's report
    int commands = 0;
    Span lan, replay;
    double wholeSeconds = 0;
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

DuelRun PlayDuelAndReplay(const fs::path& data, int run)
{
    DuelRun out;
    const fs::path tmp = Folder().root / ("lan" + std::to_string(run));
    fs::create_directories(tmp);
    const fs::path report = tmp / "report.txt";
    const Clock::time_point begun = Clock::now();
    const int pid =
        Spawn({"/bin/sh", VARKEL_RUN_LAN, VARKEL_GAME, data.string(), VARKEL_LAN_TOOL, "duel"}, tmp, report);
    if (!pid)
        return out;
    RoleWatch roles[3] = {RoleWatch("host"), RoleWatch("join"), RoleWatch("replay")};
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (const std::optional<fs::path> work = WorkFolder(tmp))
            for (RoleWatch& r : roles)
                r.Poll(*work);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    out.wholeSeconds = Seconds(Clock::now() - begun);
    out.output = Text(report);
    // The runner passes only when the replay ended on the LAN games' board.
    out.passed = WIFEXITED(status) && WEXITSTATUS(status) == 0 && out.output.find("PASS") != std::string::npos;
    std::sscanf(out.output.c_str(), "commands %d", &out.commands);
    for (const RoleWatch& r : roles)
        out.passed = out.passed && r.start && r.end;
    if (out.passed) {
        out.lan = LanSpan(roles[0], roles[1]);
        out.replay = OneSpan(roles[2]);
    }
    return out;
}

void PrintSpan(const char* name, const Span& s, int runs, double commands)
{
    std::printf("%-28s %8.2f s wall %8.2f s processor %7.0f frames | per command %8.1f us wall %8.1f us "
                "processor\n",
                name, s.wall / runs, s.cpu / runs, double(s.frames) / runs, 1e6 * s.wall / commands,
                1e6 * s.cpu / commands);
}

void BM_LanDuelBesideItsReplay(benchmark::State& state)
{
    const fs::path data = Folder().root / "demo-data";
    if (!fs::is_directory(data / "data") && !MakeDemoData(data)) {
        state.SkipWithError("the demo data could not be generated");
        return;
    }
    Span lan, replay;
    double commands = 0, whole = 0;
    int runs = 0;
    for (auto _ : state) {
        const DuelRun duel = PlayDuelAndReplay(data, runs++);
        if (!duel.passed || duel.commands == 0) {
            state.SkipWithError(("the LAN duel or its replay failed: " + duel.output).c_str());
            return;
        }
        std::printf("run %d: %s", runs, duel.output.substr(0, duel.output.find('\n') + 1).c_str());
        commands += duel.commands;
        whole += duel.wholeSeconds;
        lan += duel.lan;
        replay += duel.replay;
    }
    // Games draw in both; the frames say how much presenting each did.
    std::printf("%d run(s), %.0f commands a duel, %.1f s a whole run (two LAN games, then the replay)\n", runs,
                commands / runs, whole / runs);
    PrintSpan("LAN duel, two processes:", lan, runs, commands);
    PrintSpan("its replay, one process:", replay, runs, commands);
    std::printf("LAN / one process: %.2f wall, %.2f processor; per frame %.2f ms wall LAN, %.2f ms one process\n",
                lan.wall / replay.wall, lan.cpu / replay.cpu, 1e3 * lan.wall / lan.frames,
                1e3 * replay.wall / replay.frames);
    state.counters["commands"] = commands / runs;
    state.counters["lan_s"] = lan.wall / runs;
    state.counters["replay_s"] = replay.wall / runs;
    state.counters["ratio_wall"] = lan.wall / replay.wall;
    BenchSummary::Add(
        {"LAN duel, two processes, wall", "per command", lan.wall / commands, "one process", replay.wall / commands});
    BenchSummary::Add({"LAN duel, processor", "per command", lan.cpu / commands, "one process", replay.cpu / commands});
    BenchSummary::Add(
        {"LAN duel, two processes, wall", "whole duel", lan.wall / runs, "one process", replay.wall / runs});
    BenchSummary::Add({"LAN duel, processor", "whole duel", lan.cpu / runs, "one process", replay.cpu / runs});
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

BENCHMARK(BM_LanDuelBesideItsReplay)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_LinkRoundTrip)->Unit(benchmark::kMicrosecond)->Iterations(2000)->UseRealTime();
