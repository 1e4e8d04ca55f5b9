#pragma once
// Counts the heap allocations of a benchmark executable, and measures plain copies of the duel
// state as the reference of the decisions' benchmarks. It replaces the global operator new,
// so exactly one file of an executable includes it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>

#include "duel/rules/state/duel_state.h"

namespace BenchAllocations {
inline std::atomic<long> count{0};
} // namespace BenchAllocations

void* operator new(std::size_t n)
{
    BenchAllocations::count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace BenchAllocations {

// Copies of the current duel state per second, measured for 0.2 s.
inline double StateCopiesPerSecond()
{
    auto copy = std::make_unique<DuelState>();
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    long rounds = 0;
    do {
        *copy = Duel();
        benchmark::DoNotOptimize(copy.get());
        benchmark::ClobberMemory();
        ++rounds;
    } while (Clock::now() - start < std::chrono::milliseconds(200));
    return static_cast<double>(rounds) / std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace BenchAllocations
