#pragma once
// Wall-clock timing shared by the gfx benchmarks: each reports its own reference in the
// same run, so one simple timer is enough.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace BenchTiming {

// Seconds per call of f, run in batches for about 50 ms.
template <class F>
double SecondsPerCall(F&& f) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  int64_t runs = 0;
  std::chrono::duration<double> elapsed{};
  do {
    for (int i = 0; i < 64; ++i) {
      f();
      benchmark::ClobberMemory();
    }
    runs += 64;
    elapsed = Clock::now() - start;
  } while (elapsed.count() < 0.05);
  return elapsed.count() / double(runs);
}

} // namespace BenchTiming
