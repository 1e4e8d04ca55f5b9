#pragma once
#include <chrono>

// Seconds per call of f, over enough calls to take a few milliseconds: the references the
// benchmarks compare against are timed with it in the same run.
template <class F>
double SecondsPerCall(F&& f)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int calls = 0;
    do {
        f();
        ++calls;
    } while (Clock::now() - start < std::chrono::milliseconds(20));
    return std::chrono::duration<double>(Clock::now() - start).count() / calls;
}
