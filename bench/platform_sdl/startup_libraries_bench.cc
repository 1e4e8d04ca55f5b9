// The dynamic loader's part of start-up: the processor time a program takes from its spawn
// until every library it needs is loaded and relocated (a preloaded probe then ends it before
// main; the machine is shared, so its turns would count in wall-clock time), for the game,
// for the game with FFmpeg's libraries loaded at start as it linked them before, and for the
// minimal SDL2 program, the anchor, in the same run. Goal: the game's first frame within 1.2x
// of the minimal program's; the loading is the part of it this measures. Each figure is the
// median of 25 starts, itself the median of three repetitions; run it pinned to one core
// (taskset -c N).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench_summary.h"
#include "sound/av_libraries.h"

extern char** environ;

namespace {

double Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Start {
    double seconds = 0; // the child's processor time, user and system
    double wall = 0;    // spawn to the probe
    int objects = 0;    // loaded objects, the program and the probe included
};

// One start of `program` with the probe (and `preload`, when given) preloaded.
Start StartOnce(const std::string& program, const std::string& preload)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        std::abort();
    std::vector<std::string> env{"LD_PRELOAD=" + std::string(VARKEL_STARTUP_PROBE) + (preload.empty() ? "" : " ") +
                                 preload};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("LD_PRELOAD=", 0) != 0)
            env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    pid_t pid = 0;
    const double begin = Now();
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data()) != 0)
        std::abort();
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[1]);
    char line[64] = {};
    const ssize_t got = read(pipe[0], line, sizeof line - 1);
    close(pipe[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    long long ns = 0;
    Start s;
    if (got <= 0 || std::sscanf(line, "%lld %d", &ns, &s.objects) != 2)
        std::abort();
    s.wall = double(ns) * 1e-9 - begin;
    s.seconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    return s;
}

// The median of three repetitions of the median of 25 starts.
Start StartMedian(const std::string& program, const std::string& preload)
{
    std::vector<double> reps, wallReps;
    Start last;
    for (int r = 0; r < 3; ++r) {
        std::vector<double> times, walls;
        for (int i = 0; i < 25; ++i) {
            last = StartOnce(program, preload);
            times.push_back(last.seconds);
            walls.push_back(last.wall);
        }
        std::sort(times.begin(), times.end());
        std::sort(walls.begin(), walls.end());
        reps.push_back(times[times.size() / 2]);
        wallReps.push_back(walls[walls.size() / 2]);
    }
    std::sort(reps.begin(), reps.end());
    std::sort(wallReps.begin(), wallReps.end());
    return {reps[1], wallReps[1], last.objects};
}

void StartupLibraries(benchmark::State& state)
{
    std::string ffmpeg;
    for (int i = 0; i < AvLibraries::kLibraryCount; ++i)
        ffmpeg += std::string(i ? " " : "") + AvLibraries::LibraryFiles()[i];
    Start minimal, game, before;
    for (auto _ : state) {
        minimal = StartMedian(VARKEL_MINIMAL_SDL, "");
        game = StartMedian(VARKEL_GAME, "");
        before = StartMedian(VARKEL_GAME, ffmpeg);
    }
    std::printf("loaded objects: minimal SDL2 program %d, game %d, game with FFmpeg at start %d\n", minimal.objects,
                game.objects, before.objects);
    std::printf("wall clock, spawn to loaded: minimal SDL2 program %.1f ms, game %.1f ms, with FFmpeg %.1f ms\n",
                minimal.wall * 1e3, game.wall * 1e3, before.wall * 1e3);
    BenchSummary::Add({"game libraries loaded", std::to_string(game.objects) + " objects", game.seconds, "minimal SDL2",
                       minimal.seconds});
    BenchSummary::Add({"with FFmpeg at start", std::to_string(before.objects) + " objects", before.seconds,
                       "minimal SDL2", minimal.seconds});
}

BENCHMARK(StartupLibraries)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
