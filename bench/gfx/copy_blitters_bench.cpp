// Throughput of the copy blitters on full-screen and sprite-sized pictures, each beside its
// reference timed in the same run: memcpy of the same rows for same-format copies and
// memset for fills, a plain per-pixel loop for converting, keyed and stretched copies.
// Counters: Mpix/s of the member and of the reference, and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "gfx/blit/copy_blitters.h"

namespace {

using Clock = std::chrono::steady_clock;

int Bpp(int format)
{
    switch (format) {
    case 3:
    case 4: return 2;
    case 5:
    case 6: return 3;
    default: return 4;
    }
}

struct Buffer {
    int format, w, h, pitch;
    std::vector<uint8_t> bytes;
    Buffer(int f, int width, int height)
        : format(f), w(width), h(height), pitch(width * Bpp(f)), bytes(size_t(pitch) * height)
    {
        std::mt19937 rng(uint32_t(f * 7 + width));
        for (auto& b : bytes)
            b = uint8_t(rng() % 8 == 0 ? 0 : rng()); // runs of 0 hit the key
    }
    PixelView View()
    {
        PixelView v;
        v.valid = 1;
        v.bits = bytes.data();
        v.pitch = pitch;
        v.bounds = {0, 0, w, h};
        return v;
    }
};

// Mpix/s of the same number of runs of a reference as the member took.
template <class F>
double TimeRuns(int64_t runs, int64_t pixels, F&& f)
{
    const auto start = Clock::now();
    for (int64_t i = 0; i < runs; ++i) {
        f();
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    return double(runs) * double(pixels) / elapsed.count() / 1e6;
}

// Plain reads and writes of one pixel, byte by byte for 24 bits.
template <int N>
uint32_t Load(const uint8_t* p)
{
    if constexpr (N == 3) {
        return p[0] | p[1] << 8 | p[2] << 16;
    } else {
        uint32_t v = 0;
        std::memcpy(&v, p, N);
        return v;
    }
}
template <int N>
void Store(uint8_t* p, uint32_t v)
{
    std::memcpy(p, &v, N);
}

// The plain per-pixel conversions of the measured pairs: unpack to 8-bit channels, pack.
template <int SF, int DF>
uint32_t PlainConvert(uint32_t s)
{
    if constexpr (SF == DF)
        return s;
    uint32_t r, g, b;
    if constexpr (SF == 3 || SF == 10)
        r = (s >> 8) & 0xF8, g = (s >> 3) & 0xFC, b = (s << 3) & 0xF8;
    else // 5, 7, 12
        r = (s >> 16) & 0xFF, g = (s >> 8) & 0xFF, b = s & 0xFF;
    if constexpr (DF == 3)
        return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
    else // 7
        return r << 16 | g << 8 | b;
}

// One pixel at a time: read, test the key, convert, write.
template <int SF, int DF>
void PlainLoop(Buffer& dst, const Buffer& src, bool keyed)
{
    constexpr int sb = SF == 3 ? 2 : SF == 5 ? 3 : 4, db = DF == 3 ? 2 : 4;
    for (int y = 0; y < dst.h; ++y) {
        const uint8_t* s = src.bytes.data() + size_t(y) * src.pitch;
        uint8_t* d = dst.bytes.data() + size_t(y) * dst.pitch;
        for (int x = 0; x < dst.w; ++x) {
            const uint32_t v = Load<sb>(s + x * sb);
            if (keyed && v == 0)
                continue;
            Store<db>(d + x * db, PlainConvert<SF, DF>(v));
        }
    }
}

using PlainFn = void (*)(Buffer&, const Buffer&, bool);
PlainFn PlainFor(int sf, int df)
{
    if (sf == 3)
        return &PlainLoop<3, 7>;
    if (sf == 5)
        return &PlainLoop<5, 7>;
    if (sf == 10)
        return &PlainLoop<10, 3>;
    if (sf == 12)
        return &PlainLoop<12, 7>;
    return df == 3 ? &PlainLoop<7, 3> : &PlainLoop<7, 7>;
}

// Nearest neighbour with a multiply and a divide per pixel.
void PlainStretch(Buffer& dst, const Buffer& src)
{
    for (int y = 0; y < dst.h; ++y) {
        const uint8_t* s = src.bytes.data() + size_t(y * src.h / dst.h) * src.pitch;
        uint8_t* d = dst.bytes.data() + size_t(y) * dst.pitch;
        for (int x = 0; x < dst.w; ++x)
            Store<4>(d + 4 * x, Load<4>(s + 4 * (x * src.w / dst.w)));
    }
}

// Times the member in the benchmark's own loop, then the reference for as many runs, and
// reports both rates and their ratio.
template <class Member, class Reference>
void Compare(benchmark::State& state, int64_t pixels, Member&& member, Reference&& reference, const char* name)
{
    const auto start = Clock::now();
    for (auto _ : state) {
        member();
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    const double mpix = double(state.iterations()) * double(pixels) / elapsed.count() / 1e6;
    const double ref = TimeRuns(state.iterations(), pixels, reference);
    state.SetItemsProcessed(state.iterations() * pixels);
    state.counters["Mpix/s"] = mpix;
    state.counters[name] = ref;
    state.counters[std::string("x_") + name] = mpix / ref;
}

// Args: source format, destination format, width, height. Keyed copies measure 7 to 7.
void SameFormat(benchmark::State& state)
{
    const int f = int(state.range(0)), w = int(state.range(2)), h = int(state.range(3));
    Buffer src(f, w, h), dst(f, w, h);
    const PixelView d = dst.View(), s = src.View();
    Compare(
        state, int64_t(w) * h, [&] { CopyBlitters::Blt(d, f, s, f, BlitArgs{}); },
        [&] {
            for (int y = 0; y < h; ++y)
                std::memcpy(dst.bytes.data() + size_t(y) * dst.pitch, src.bytes.data() + size_t(y) * src.pitch,
                            size_t(w) * Bpp(f));
        },
        "memcpy");
}

void Converting(benchmark::State& state)
{
    const int sf = int(state.range(0)), df = int(state.range(1));
    const int w = int(state.range(2)), h = int(state.range(3));
    Buffer src(sf, w, h), dst(df, w, h);
    const PixelView d = dst.View(), s = src.View();
    const PlainFn plain = PlainFor(sf, df);
    Compare(
        state, int64_t(w) * h, [&] { CopyBlitters::Blt(d, df, s, sf, BlitArgs{}); }, [&] { plain(dst, src, false); },
        "loop");
}

void Keyed(benchmark::State& state)
{
    const int f = int(state.range(0)), w = int(state.range(2)), h = int(state.range(3));
    Buffer src(f, w, h), dst(f, w, h);
    const PixelView d = dst.View(), s = src.View();
    Compare(
        state, int64_t(w) * h, [&] { CopyBlitters::BltKeyed(d, f, s, f, 0, BlitArgs{}); },
        [&] { PlainLoop<7, 7>(dst, src, true); }, "loop");
}

void Stretched(benchmark::State& state)
{
    Buffer src(7, 400, 300), dst(7, 800, 600);
    const PixelView d = dst.View(), s = src.View();
    const Size size{800, 600};
    Compare(
        state, 800 * 600,
        [&] {
            CopyBlitters::Blt(d, 7, s, 7, BlitArgs{0, 0, nullptr, &size, nullptr});
        },
        [&] { PlainStretch(dst, src); }, "loop");
}

void FillFormat(benchmark::State& state)
{
    const int f = int(state.range(0)), w = int(state.range(2)), h = int(state.range(3));
    Buffer dst(f, w, h);
    const PixelView d = dst.View();
    Compare(
        state, int64_t(w) * h, [&] { CopyBlitters::Fill(d, f, 0x5A5A5A5A, nullptr); },
        [&] {
            for (int y = 0; y < h; ++y)
                std::memset(dst.bytes.data() + size_t(y) * dst.pitch, 0x5A, size_t(w) * Bpp(f));
        },
        "memset");
}

void Sizes(benchmark::internal::Benchmark* b, std::initializer_list<std::pair<int, int>> pairs)
{
    for (auto [sf, df] : pairs)
        for (auto [w, h] : {std::pair{800, 600}, std::pair{80, 120}, std::pair{32, 32}, std::pair{4, 2}})
            b->Args({sf, df, w, h});
    b->ArgNames({"src", "dst", "w", "h"});
}

BENCHMARK(SameFormat)->Apply([](auto* b) { Sizes(b, {{7, 7}, {3, 3}, {5, 5}}); });
BENCHMARK(Converting)->Apply([](auto* b) { Sizes(b, {{3, 7}, {7, 3}, {10, 3}, {12, 7}, {5, 7}}); });
BENCHMARK(Keyed)->Apply([](auto* b) { Sizes(b, {{7, 7}}); });
BENCHMARK(Stretched);
BENCHMARK(FillFormat)->Apply([](auto* b) { Sizes(b, {{3, 3}, {7, 7}}); });

} // namespace
