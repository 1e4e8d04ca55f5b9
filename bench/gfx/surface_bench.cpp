// The surface's own copies per call, clipping and dispatch included: same-format copies
// beside memcpy of the same rows; the load of a full-screen own-format picture, raw and
// LZSS, in MB/s of pixels. With SDL2 installed (bench only; the game never links SDL here),
// converting and colour-keyed copies beside SDL_BlitSurface over the very same pixels (SDL
// surfaces made over the surfaces' memory, in SDL formats of the same layout; a plain
// per-pixel loop where SDL2 has no such format); the ratios SDL / surface and loop / surface
// are above 1 where the surface is faster. Every copy adds its summary line.
#include <benchmark/benchmark.h>
#if VARKEL_BENCH_SDL
#include <SDL.h>
#endif

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "gfx/image32.h"
#include "gfx/pixel_format.h"
#include "gfx/surface.h"
#include "support/picture_writers.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"
#include "surface_bench_support.h"

namespace {

using namespace SurfaceBench;

void Randomise(CSurface& s)
{
    std::mt19937 rng(7);
    const int32_t row = s.View().bounds.right * BytesPerPixel(s.Format());
    for (int32_t y = 0; y < s.View().bounds.bottom; ++y)
        for (int32_t i = 0; i < row; ++i)
            s.View().Row(y)[i] = uint8_t(rng());
}

void SurfaceBlt(benchmark::State& state)
{
    const PixelFormat format = PixelFormat(state.range(0));
    const int32_t w = int32_t(state.range(1)), h = int32_t(state.range(2));
    TestSupport::HeadlessDisplayScope scope;
    CSurface src, dst;
    MakeBenchSurface(scope, src, format, w, h);
    MakeBenchSurface(scope, dst, format, w, h);
    Randomise(src);
    const size_t rowBytes = size_t(w) * size_t(BytesPerPixel(format));
    PairTimes t;
    for (auto _ : state) {
        t = TimePair([&] { dst.Blt(&src, 0, 0, nullptr, nullptr, nullptr); },
                     [&] {
                         for (int32_t y = 0; y < h; ++y)
                             std::memcpy(dst.View().Row(y), src.View().Row(y), rowBytes);
                     });
    }
    state.counters["ns_per_call"] = t.ours * 1e9;
    state.counters["memcpy_ns"] = t.anchor * 1e9;
    state.counters["ratio_to_memcpy"] = t.anchor / t.ours;
    Summarise("Blt " + std::to_string(format) + "<-" + std::to_string(format), w, h, t.ours, "memcpy", t.anchor);
}

void SurfaceLoadVlm(benchmark::State& state)
{
    const bool lzss = state.range(0) != 0;
    TestSupport::TempDir dir;
    std::vector<uint32_t> px(800 * 600);
    std::mt19937 rng(3);
    // Flat runs with some noise, like a drawn picture.
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = (i / 37 % 5 == 0) ? uint32_t(rng()) : 0xFF203040u;
    const std::string path = dir.File("bench.vlm");
    TestSupport::WriteFile(path, TestSupport::VlmFile(800, 600, px, lzss));
    double seconds = 0;
    for (auto _ : state) {
        seconds = SecondsPerCall([&] {
            CImage32 image;
            image.Load(path, 0);
        });
    }
    state.counters["MB_per_s"] = double(px.size()) * 4 / seconds / 1e6;
}

BENCHMARK(SurfaceBlt)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (const int format : {7, 3, 5})
            for (const auto& s : kSizes)
                b->Args({format, s[0], s[1]});
    })
    ->Iterations(1);
BENCHMARK(SurfaceLoadVlm)->Arg(0)->Arg(1)->Iterations(1);

#if VARKEL_BENCH_SDL
// The plain loop: every pixel unpacked to bytes and packed again, the key compared first.
template <class Src, class Dst>
void PlainLoop(const CSurface& src, const CSurface& dst, int32_t w, int32_t h, bool keyed, uint32_t key)
{
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* s = src.View().Row(y);
        uint8_t* d = dst.View().Row(y);
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t p = Src::Load(s + x * Src::kBytes);
            if (keyed && (p & Src::kColorMask) == key)
                continue;
            const Rgb c = Src::ToRgb(p);
            Dst::Store(d + x * Dst::kBytes, Dst::WithAlpha(Dst::FromRgb(c.r, c.g, c.b), 0xFF));
        }
    }
}

void SurfaceVsSdl(benchmark::State& state)
{
    const PixelFormat sf = PixelFormat(state.range(0)), df = PixelFormat(state.range(1));
    const int32_t w = int32_t(state.range(2)), h = int32_t(state.range(3));
    const bool keyed = state.range(4) != 0;
    TestSupport::HeadlessDisplayScope scope;
    CSurface src, dst;
    MakeBenchSurface(scope, src, sf, w, h);
    MakeBenchSurface(scope, dst, df, w, h);
    RandomBytes(src, 5, true);
    src.ResetColorKey(); // black is the key
    const auto ours = [&] {
        keyed ? dst.BltKeyed(&src, 0, 0, nullptr, nullptr, nullptr) : dst.Blt(&src, 0, 0, nullptr, nullptr, nullptr);
    };
    const auto plain = [&] {
        VisitDirectFormat(sf, [&](auto s) {
            VisitDirectFormat(df, [&](auto d) { PlainLoop<decltype(s), decltype(d)>(src, dst, w, h, keyed, 0); });
        });
    };
    const SdlBlit sdl(dst, src, SDL_BLENDMODE_NONE, 255, keyed);
    PairTimes t;
    double loop = 0;
    for (auto _ : state) {
        t = sdl.Ok() ? TimePair(ours, sdl) : TimePair(ours, plain);
        loop = sdl.Ok() ? SecondsPerCall(plain) : t.anchor;
    }
    state.counters["ns_per_call"] = t.ours * 1e9;
    state.counters["loop_ratio"] = loop / t.ours;
    if (sdl.Ok()) {
        state.counters["sdl_ns"] = t.anchor * 1e9;
        state.counters["sdl_ratio"] = t.anchor / t.ours;
    }
    Summarise(std::string(keyed ? "BltKeyed " : "Blt ") + std::to_string(df) + "<-" + std::to_string(sf), w, h, t.ours,
              sdl.Ok() ? "SDL2" : "loop", t.anchor);
}

void Pairs(benchmark::internal::Benchmark* b)
{
    // Converting copies, then keyed copies of one format, then the keyed converting copies
    // SDL2 shares (to and from the 8-bit alpha format).
    const int pairs[][3] = {{3, 7, 0},  {7, 3, 0},  {4, 7, 0},  {7, 4, 0},  {3, 4, 0},  {4, 3, 0},
                            {10, 3, 0}, {12, 7, 0}, {5, 7, 0},  {7, 5, 0},  {5, 3, 0},  {3, 5, 0},
                            {7, 7, 1},  {3, 3, 1},  {12, 7, 1}, {7, 12, 1}, {12, 5, 1}, {5, 12, 1}};
    for (const auto& p : pairs)
        for (const auto& s : kSizes)
            b->Args({p[0], p[1], s[0], s[1], p[2]});
}

BENCHMARK(SurfaceVsSdl)->Apply(Pairs)->ArgNames({"src", "dst", "w", "h", "keyed"})->Iterations(1);

#endif

} // namespace
