// Throughput of the 32-bit image's copy and blend modes on full-screen and sprite-sized
// pictures, beside memcpy of the same bytes and a plain per-pixel loop timed in the same run.
// Counters: Mpix/s of the operation and of both references, and the two ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "gfx/image32.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Pictures {
    CImage32 src, dst;
    std::vector<uint32_t> a, b; // the same pixels for the reference loops
    int32_t w, h;
    Pictures(int level, int32_t width, int32_t height)
        : src(level), dst(level), a(size_t(width) * height), b(a.size()), w(width), h(height)
    {
        src.Recreate(w, h, false);
        dst.Recreate(w, h, false);
        std::mt19937 rng(1);
        for (auto& p : a)
            p = (rng() % 8 == 0) ? 0x00000000u : uint32_t(rng()); // 0 is the key
        for (auto& p : b)
            p = uint32_t(rng());
        for (int32_t y = 0; y < h; ++y) {
            std::memcpy(src.Impl()->Row(y), &a[size_t(y) * w], size_t(w) * 4);
            std::memcpy(dst.Impl()->Row(y), &b[size_t(y) * w], size_t(w) * 4);
        }
    }
};

// Mpix/s of f, run for about 50 ms. The clock is read once per batch of about 64K pixels so
// that it does not weigh on sprite-sized calls.
template <class F>
double Throughput(F&& f, int64_t pixels)
{
    const int64_t batch = pixels >= 65536 ? 1 : 65536 / pixels;
    const auto start = Clock::now();
    int64_t runs = 0;
    std::chrono::duration<double> elapsed{};
    do {
        for (int64_t i = 0; i < batch; ++i) {
            f();
            benchmark::ClobberMemory();
        }
        runs += batch;
        elapsed = Clock::now() - start;
    } while (elapsed.count() < 0.05);
    return double(runs) * double(pixels) / elapsed.count() / 1e6;
}

uint32_t Ch(uint32_t p, int k) { return p >> (8 * k) & 0xFF; }

// The plain loops: one pixel at a time, the textbook formula of each operation.
void LoopCopy(const uint32_t* s, uint32_t* d, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        d[i] = s[i];
        benchmark::DoNotOptimize(d[i]); // keep it a loop, not a memcpy
    }
}
void LoopKeyed(const uint32_t* s, uint32_t* d, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (s[i] != 0)
            d[i] = s[i];
}
uint32_t Blend(uint32_t s, uint32_t d, uint32_t ws, uint32_t wd)
{
    uint32_t out = 0;
    for (int k = 0; k < 3; ++k)
        out |= ((Ch(s, k) * ws + Ch(d, k) * wd) / 255) << (8 * k);
    return out;
}
void LoopAlpha(const uint32_t* s, uint32_t* d, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        d[i] = Blend(s[i], d[i], Ch(s[i], 3), 255 - Ch(s[i], 3));
}
void LoopAlphaLevel(const uint32_t* s, uint32_t* d, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        const uint32_t a = Ch(s[i], 3) * 128 / 255;
        d[i] = Blend(s[i], d[i], a, 255 - a);
    }
}
void LoopMix(const uint32_t* s, uint32_t* d, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        d[i] = Blend(s[i], d[i], 128, 127);
}

using Loop = void (*)(const uint32_t*, uint32_t*, size_t);

void Measure(benchmark::State& state, BlendMode mode, Loop loop)
{
    const int32_t w = int32_t(state.range(0)), h = int32_t(state.range(1));
    const int level = int(state.range(2));
    Pictures p(level, w, h);
    const int64_t pixels = int64_t(w) * h;
    const size_t bytes = size_t(pixels) * 4;
    const double memcpyMpix = Throughput([&] { std::memcpy(p.b.data(), p.a.data(), bytes); }, pixels);
    const double loopMpix = Throughput([&] { loop(p.a.data(), p.b.data(), size_t(pixels)); }, pixels);
    CImage32Impl& dst = *p.dst.Impl();
    const auto start = Clock::now();
    for (auto _ : state) {
        dst.Draw(mode, false, p.src, 0, 0, 0x007F7F7F, 0x00808080, nullptr, nullptr, nullptr);
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    const double mpix = double(state.iterations()) * double(pixels) / elapsed.count() / 1e6;
    state.SetItemsProcessed(state.iterations() * pixels);
    state.counters["Mpix/s"] = mpix;
    state.counters["memcpy"] = memcpyMpix;
    state.counters["loop"] = loopMpix;
    state.counters["x_memcpy"] = mpix / memcpyMpix;
    state.counters["x_loop"] = mpix / loopMpix;
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int level : {2, 4}) {
        b->Args({800, 600, level});
        b->Args({32, 32, level});
        b->Args({4, 2, level});
    }
    b->ArgNames({"w", "h", "cpu"});
}

void Copy(benchmark::State& s) { Measure(s, BlendMode::kBlt, LoopCopy); }
void KeyedCopy(benchmark::State& s) { Measure(s, BlendMode::kBltKeyed, LoopKeyed); }
void BltAlpha(benchmark::State& s) { Measure(s, BlendMode::kBltAlpha, LoopAlpha); }
void AlphaMix(benchmark::State& s) { Measure(s, BlendMode::kAlphaMix, LoopAlphaLevel); }
void Mix(benchmark::State& s) { Measure(s, BlendMode::kMix, LoopMix); }

BENCHMARK(Copy)->Apply(Sizes);
BENCHMARK(KeyedCopy)->Apply(Sizes);
BENCHMARK(BltAlpha)->Apply(Sizes);
BENCHMARK(AlphaMix)->Apply(Sizes);
BENCHMARK(Mix)->Apply(Sizes);

} // namespace
