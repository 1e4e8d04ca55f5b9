#pragma once
// Timing, the closing summary and the SDL2 reference surfaces shared by the surface
// benchmarks. Times are processor time of this process (the machine is often shared with
// other builds, so wall-clock time would count their turns too).
#include <benchmark/benchmark.h>
#if VARKEL_BENCH_SDL
#include <SDL.h>
#endif

#include <algorithm>
#include <ctime>
#include <random>
#include <string>

#include "bench_summary.h"
#include "gfx/surface.h"
#include "support/surface_factory.h"

namespace SurfaceBench {

using BenchSummary::PairTimes;
using BenchSummary::SecondsPerCall;
using BenchSummary::TimePair;

// One line of the summary printed when the benchmarks end: the operation at a size, our
// time per call, the anchor's name and time, and anchor / ours (above 1: ours is faster).
// An anchor time of 0 (the anchor is missing from this build) prints no ratio.
void Summarise(const std::string& operation, int32_t width, int32_t height, double ours, const char* anchor,
               double anchorSeconds);

// A surface of any format for timing: its pixels in system memory, so a call locks
// nothing, as SDL2 locks nothing for a surface that needs no lock.
inline void MakeBenchSurface(TestSupport::HeadlessDisplayScope& scope, CSurface& s, PixelFormat format, int32_t w,
                             int32_t h)
{
    s.SetSystemMemory(true);
    TestSupport::MakeSurface(scope, s, format, w, h);
}

// Random bytes over every pixel row of a surface (padding left alone); with `zeros`, one
// byte in eight is 0, so runs of black meet the colour key.
inline void RandomBytes(CSurface& s, uint32_t seed, bool zeros = false)
{
    std::mt19937 rng(seed);
    const int32_t row = s.View().bounds.right * BytesPerPixel(s.Format());
    for (int32_t y = 0; y < s.View().bounds.bottom; ++y)
        for (int32_t i = 0; i < row; ++i)
            s.View().Row(y)[i] = zeros && rng() % 8 == 0 ? 0 : uint8_t(rng());
}

// The sizes every operation is timed at: full screen, a card, an icon, a small call.
inline constexpr int kSizes[][2] = {{800, 600}, {80, 120}, {32, 32}, {4, 2}};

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
    if (!SdlFormat(s.Format()))
        return nullptr;
    int32_t w = 0, h = 0;
    s.GetSize(w, h);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(s.View().bits, w, h, BytesPerPixel(s.Format()) * 8,
                                                          s.View().pitch, SdlFormat(s.Format()));
    if (out)
        SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_NONE);
    return out;
}

// SDL2's blit of one surface's pixels onto another's, in a blend mode, at an opacity
// (alpha mod), with black as the source's key or not. Ok() is false where SDL2 has either
// format.
class SdlBlit {
public:
    SdlBlit(const CSurface& dst, const CSurface& src, SDL_BlendMode mode, int alphaMod = 255, bool keyed = false)
        : src_(SdlOver(src)), dst_(SdlOver(dst))
    {
        if (!Ok())
            return;
        SDL_SetSurfaceBlendMode(src_, mode);
        SDL_SetSurfaceAlphaMod(src_, uint8_t(alphaMod));
        if (keyed)
            SDL_SetColorKey(src_, SDL_TRUE, 0);
    }
    ~SdlBlit()
    {
        if (src_)
            SDL_FreeSurface(src_);
        if (dst_)
            SDL_FreeSurface(dst_);
    }
    SdlBlit(const SdlBlit&) = delete;
    SdlBlit& operator=(const SdlBlit&) = delete;

    bool Ok() const { return src_ && dst_; }
    void operator()() const
    {
        SDL_Rect r{0, 0, src_->w, src_->h};
        SDL_BlitSurface(src_, nullptr, dst_, &r);
    }

private:
    SDL_Surface* src_;
    SDL_Surface* dst_;
};

// SDL2's blended fill of a whole surface through its software renderer (the only public
// path to a blended fill), flushed each call so that the pixels are written.
class SdlFill {
public:
    SdlFill(const CSurface& dst, SDL_BlendMode mode, uint8_t r, uint8_t g, uint8_t b) : dst_(SdlOver(dst))
    {
        renderer_ = dst_ ? SDL_CreateSoftwareRenderer(dst_) : nullptr;
        if (!renderer_)
            return;
        SDL_SetRenderDrawBlendMode(renderer_, mode);
        SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    }
    ~SdlFill()
    {
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        if (dst_)
            SDL_FreeSurface(dst_);
    }
    SdlFill(const SdlFill&) = delete;
    SdlFill& operator=(const SdlFill&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    void operator()() const
    {
        SDL_RenderFillRect(renderer_, nullptr);
        SDL_RenderFlush(renderer_);
    }

private:
    SDL_Surface* dst_;
    SDL_Renderer* renderer_ = nullptr;
};
#endif

} // namespace SurfaceBench
