#pragma once
// Timing and SDL2 reference surfaces shared by the surface benchmarks.
#include <benchmark/benchmark.h>
#if VARKEL_BENCH_SDL
#include <SDL.h>
#endif

#include <chrono>
#include <random>

#include "gfx/surface.h"

namespace SurfaceBench {

// Seconds per call of f, run for about 50 ms.
template <class F>
double SecondsPerCall(F&& f)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int64_t runs = 0;
    std::chrono::duration<double> elapsed{};
    do {
        for (int i = 0; i < 256; ++i) {
            f();
            benchmark::ClobberMemory();
        }
        runs += 256;
        elapsed = Clock::now() - start;
    } while (elapsed.count() < 0.05);
    return elapsed.count() / double(runs);
}

// Random bytes over every pixel row of a surface (padding left alone).
inline void RandomBytes(CSurface& s, uint32_t seed)
{
    std::mt19937 rng(seed);
    const int32_t row = s.View().bounds.right * BytesPerPixel(s.Format());
    for (int32_t y = 0; y < s.View().bounds.bottom; ++y)
        for (int32_t i = 0; i < row; ++i)
            s.View().Row(y)[i] = uint8_t(rng());
}

#if VARKEL_BENCH_SDL
// The SDL format of the same memory layout; 0 where SDL has none.
inline uint32_t SdlFormat(PixelFormat f)
{
    switch (f) {
    case kPixelRgb565: return SDL_PIXELFORMAT_RGB565;
    case kPixelRgb555: return SDL_PIXELFORMAT_RGB555;
    case kPixelRgb24: return SDL_PIXELFORMAT_BGR24; // bytes B, G, R
    case kPixelXrgb32: return SDL_PIXELFORMAT_RGB888;
    case kPixelArgb32: return SDL_PIXELFORMAT_ARGB8888;
    default: return 0;
    }
}

// An SDL surface over the surface's own pixels, copying without blending.
inline SDL_Surface* SdlOver(const CSurface& s)
{
    int32_t w = 0, h = 0;
    s.GetSize(w, h);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(s.View().bits, w, h, BytesPerPixel(s.Format()) * 8,
                                                          s.View().pitch, SdlFormat(s.Format()));
    if (out)
        SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_NONE);
    return out;
}
#endif

} // namespace SurfaceBench
