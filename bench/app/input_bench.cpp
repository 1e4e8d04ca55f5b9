// One frame of input work: the game map's poll with all 31 held and new-press queries, and
// the mouse sample, on the headless backend. memcpy of the 256-byte key state is measured in
// the same run; "us_per_frame" is the frame's cost and "memcpy_ratio" how many 256-byte
// copies it is worth.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "app/action_map.h"
#include "app/mouse.h"
#include "platform/headless/headless_input.h"
#include "platform/headless/headless_window.h"
#include "platform/scan_codes.h"

namespace {

using Clock = std::chrono::steady_clock;

double MemcpySeconds()
{
    static uint8_t from[256], to[256];
    constexpr int kRounds = 1 << 20;
    const auto start = Clock::now();
    for (int i = 0; i < kRounds; ++i) {
        from[i & 255] = uint8_t(i);
        std::memcpy(to, from, sizeof to);
        benchmark::DoNotOptimize(to);
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / kRounds;
}

void BM_InputFrame(benchmark::State& state)
{
    Platform::CHeadlessWindowSystem windows;
    Platform::CHeadlessInputSystem input;
    Platform::InstallWindowSystem(&windows);
    Platform::InstallInputSystem(&input);
    input.SetFocus(true);
    input.raw[0].attached = true;
    input.raw[0].caps = {0, 65535, 0, 65535, 15};
    {
        CInputManager map;
        CPolledMouse mouse;
        input.PressKey(ScanCode::kLShift);
        input.PressKey(ScanCode::kUp);
        const auto start = Clock::now();
        for (auto _ : state) {
            map.Poll();
            int held = 0;
            for (int32_t a = 0; a < kInputActionCount; ++a)
                held += map.IsDown(a) + map.IsTriggered(a);
            mouse.Update();
            benchmark::DoNotOptimize(held);
        }
        const double perFrame =
            std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
        state.counters["us_per_frame"] = perFrame * 1e6;
        state.counters["memcpy_ratio"] = perFrame / MemcpySeconds();
    }
    Platform::InstallInputSystem(nullptr);
    Platform::InstallWindowSystem(nullptr);
}
BENCHMARK(BM_InputFrame);

void BM_Memcpy256(benchmark::State& state)
{
    uint8_t from[256] = {}, to[256];
    for (auto _ : state) {
        std::memcpy(to, from, sizeof to);
        benchmark::DoNotOptimize(to);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy256);

} // namespace
