#pragma once
// The reference the duel screen's benchmarks are measured against: memcpy of one 800x600x4
// frame, timed in the same run, and the three counters that report a frame beside it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench_timing.h"

inline double MemcpyFrame()
{
    static std::vector<uint8_t> a(800 * 600 * 4), b(800 * 600 * 4);
    return SecondsPerCall([] {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
    });
}

inline void ReportAgainstMemcpy(benchmark::State& state, double frameSeconds)
{
    const double copy = MemcpyFrame();
    state.counters["frame_us"] = frameSeconds * 1e6;
    state.counters["memcpy_us"] = copy * 1e6;
    state.counters["frame_in_memcpy_frames"] = frameSeconds / copy;
}
