// The surface's own costs: a sprite-sized copy per call, including both locks, clipping and
// dispatch; same-format copies through the surface beside memcpy of the same rows; the load
// of a full-screen own-format picture, raw and LZSS, in MB/s of pixels. With SDL2 installed
// (bench only; the game never links SDL here), converting and colour-keyed copies beside
// SDL_BlitSurface over the very same pixels (SDL surfaces made over the surfaces' memory, in
// SDL formats of the same layout) and beside a plain per-pixel loop; the ratios SDL / surface
// and loop / surface are above 1 where the surface is faster.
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
    TestSupport::MakeSurface(scope, src, format, w, h);
    TestSupport::MakeSurface(scope, dst, format, w, h);
    Randomise(src);
    const size_t rowBytes = size_t(w) * size_t(BytesPerPixel(format));
    double blt = 0, ref = 0;
    for (auto _ : state) {
        blt = SecondsPerCall([&] { dst.Blt(&src, 0, 0, nullptr, nullptr, nullptr); });
        ref = SecondsPerCall([&] {
            for (int32_t y = 0; y < h; ++y)
                std::memcpy(dst.View().Row(y), src.View().Row(y), rowBytes);
        });
    }
    state.counters["ns_per_call"] = blt * 1e9;
    state.counters["memcpy_ns"] = ref * 1e9;
    state.counters["ratio_to_memcpy"] = ref / blt;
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
    ->Args({7, 4, 2})
    ->Args({7, 80, 120})
    ->Args({7, 800, 600})
    ->Args({3, 4, 2})
    ->Args({3, 80, 120})
    ->Args({3, 800, 600})
    ->Args({5, 80, 120})
    ->Args({5, 800, 600})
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
    TestSupport::MakeSurface(scope, src, sf, w, h);
    TestSupport::MakeSurface(scope, dst, df, w, h);
    std::mt19937 rng(5);
    const int32_t row = w * BytesPerPixel(sf);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t i = 0; i < row; ++i)
            src.View().Row(y)[i] = (rng() % 8 == 0) ? 0 : uint8_t(rng());
    src.ResetColorKey(); // black is the key
    SDL_Surface* sdlSrc = SdlFormat(sf) ? SdlOver(src) : nullptr;
    SDL_Surface* sdlDst = SdlFormat(df) ? SdlOver(dst) : nullptr;
    if (sdlSrc && keyed)
        SDL_SetColorKey(sdlSrc, SDL_TRUE, 0);
    double ours = 0, sdl = 0, loop = 0;
    for (auto _ : state) {
        ours = SecondsPerCall([&] {
            keyed ? dst.BltKeyed(&src, 0, 0, nullptr, nullptr, nullptr)
                  : dst.Blt(&src, 0, 0, nullptr, nullptr, nullptr);
        });
        if (sdlSrc && sdlDst)
            sdl = SecondsPerCall([&] {
                SDL_Rect r{0, 0, w, h};
                SDL_BlitSurface(sdlSrc, nullptr, sdlDst, &r);
            });
        VisitDirectFormat(sf, [&](auto s) {
            VisitDirectFormat(df, [&](auto d) {
                using S = decltype(s);
                using D = decltype(d);
                loop = SecondsPerCall([&] { PlainLoop<S, D>(src, dst, w, h, keyed, 0); });
            });
        });
    }
    state.counters["ns_per_call"] = ours * 1e9;
    state.counters["loop_ratio"] = loop / ours;
    if (sdl > 0) {
        state.counters["sdl_ns"] = sdl * 1e9;
        state.counters["sdl_ratio"] = sdl / ours;
    }
    if (sdlSrc)
        SDL_FreeSurface(sdlSrc);
    if (sdlDst)
        SDL_FreeSurface(sdlDst);
}

void Pairs(benchmark::internal::Benchmark* b)
{
    const int pairs[][3] = {{3, 7, 0}, {7, 3, 0},  {4, 7, 0},  {7, 4, 0}, {3, 4, 0},
                            {4, 3, 0}, {10, 3, 0}, {12, 7, 0}, {5, 7, 0}, {7, 7, 1}};
    const int sizes[][2] = {{800, 600}, {80, 120}, {4, 2}};
    for (const auto& p : pairs)
        for (const auto& s : sizes)
            b->Args({p[0], p[1], s[0], s[1], p[2]});
}

BENCHMARK(SurfaceVsSdl)->Apply(Pairs)->ArgNames({"src", "dst", "w", "h", "keyed"})->Iterations(1);

#endif

} // namespace
