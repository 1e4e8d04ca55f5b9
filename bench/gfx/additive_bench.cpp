// The additive family through the surface (clipping and dispatch included), in Mpix/s,
// beside its anchor: with SDL2 installed (bench only), SDL_BlitSurface with
// SDL_BLENDMODE_ADD over the very same pixels (the same job, rounded differently; the level
// as the alpha mod, black as the key), and SDL2's blended fills (add, modulate) for the fills
// and dimming; without it, a plain per-pixel loop written from the channel formulas
// (multiplications, min and max), which is also timed beside memcpy of the same bytes. The
// ratios are above 1 where the surface is faster. BltAdd 3 from 3 and 7 from 7 also run
// beside themselves forced through single pixels. Each case adds its summary line.
#include <benchmark/benchmark.h>
#if VARKEL_BENCH_SDL
#include <SDL.h>
#endif

#include <algorithm>
#include <cstring>
#include <random>

#include "gfx/blend_tables.h"
#include "gfx/blit/additive_ops.h"
#include "gfx/blit/blit_path.h"
#include "gfx/blit/generic_copy.h"
#include "gfx/surface.h"
#include "support/surface_factory.h"
#include "surface_bench_support.h"

namespace {

using SurfaceBench::SecondsPerCall;

void Randomise(CSurface& s, uint32_t seed)
{
    std::mt19937 rng(seed);
    const int32_t row = s.View().bounds.right * BytesPerPixel(s.Format());
    for (int32_t y = 0; y < s.View().bounds.bottom; ++y)
        for (int32_t i = 0; i < row; ++i)
            s.View().Row(y)[i] = (rng() % 8 == 0) ? 0 : uint8_t(rng());
}

enum Case {
    kAddLevel77,
    kAddLevel712,
    kAddKeyed712,
    kAdd712,
    kAdd33,
    kDim3,
    kDim7,
    kFillAdd3,
    kFillAdd7,
    kAdd77,
};

// The plain loop: every pixel unpacked to channels, scaled with multiplications, clamped.
template <class S, class D>
void PlainBlit(const CSurface& src, const CSurface& dst, int32_t w, int32_t h, int level, bool keyed)
{
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* s = src.View().Row(y);
        uint8_t* d = dst.View().Row(y);
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t sp = S::Load(s + x * S::kBytes);
            if (keyed && (sp & S::kColorMask) == 0)
                continue;
            const uint32_t dp = D::Load(d + x * D::kBytes);
            const Rgb a = S::ToRgb(sp), b = D::ToRgb(dp);
            const uint32_t alpha = S::kAlphaBits ? S::AlphaOf(sp) : 255;
            const auto add = [&](uint32_t c, uint32_t e) {
                return std::min<uint32_t>(e + c * uint32_t(level) / 255 * alpha / 255, 255);
            };
            D::Store(d + x * D::kBytes, (dp & 0xFF000000u) | D::FromRgb(add(a.r, b.r), add(a.g, b.g), add(a.b, b.b)));
        }
    }
}

template <class D>
void PlainPerPixel(const CSurface& dst, int32_t w, int32_t h, bool dim, uint32_t value)
{
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* d = dst.View().Row(y);
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t dp = D::Load(d + x * D::kBytes);
            const Rgb b = D::ToRgb(dp);
            const auto f = [&](uint32_t c, uint32_t add) {
                return dim ? c * value / 255 : std::min<uint32_t>(c + add, 255);
            };
            D::Store(d + x * D::kBytes,
                     D::FromRgb(f(b.r, value & 255), f(b.g, value >> 8 & 255), f(b.b, value >> 16 & 255)));
        }
    }
}

// BltAdd 3 from 3 with the two-pixel form hidden: every pixel alone.
struct SinglePixels565 : AdditivePixel<Rgb565Traits, Rgb565Traits, SatAddition, false, false> {
    using AdditivePixel::AdditivePixel;
    void Pair(uint8_t*, const uint8_t*) const = delete;
};

constexpr const char* kNames[] = {"BltAddLevel 7<-7 @64",
                                  "BltAddLevel 7<-12 @64",
                                  "BltAddKeyed 7<-12",
                                  "BltAdd 7<-12",
                                  "BltAdd 3<-3",
                                  "Dim 3 @128",
                                  "Dim 7 @128",
                                  "FillAdd 3",
                                  "FillAdd 7",
                                  "BltAdd 7<-7"};

void Additive(benchmark::State& state)
{
    const Case which = Case(state.range(0));
    const int32_t w = int32_t(state.range(1)), h = int32_t(state.range(2));
    BlendTables::EnsureBlendTables();
    TestSupport::HeadlessDisplayScope scope;
    const bool fromAlpha = which == kAddLevel712 || which == kAddKeyed712 || which == kAdd712;
    const bool sixteen = which == kAdd33 || which == kDim3 || which == kFillAdd3;
    const PixelFormat df = sixteen ? kPixelRgb565 : kPixelXrgb32;
    const PixelFormat sf = fromAlpha ? kPixelArgb32 : df;
    CSurface src, dst;
    SurfaceBench::MakeBenchSurface(scope, src, sf, w, h);
    SurfaceBench::MakeBenchSurface(scope, dst, df, w, h);
    Randomise(src, 1);
    Randomise(dst, 2);
    src.ResetColorKey(); // black is the key
    const size_t rowBytes = size_t(w) * size_t(BytesPerPixel(df));
    const auto run = [&] {
        switch (which) {
        case kAddLevel77:
        case kAddLevel712: dst.BltAddLevel(&src, 0, 0, 64, nullptr, nullptr, nullptr); break;
        case kAddKeyed712: dst.BltAddKeyed(&src, 0, 0, nullptr, nullptr, nullptr); break;
        case kAdd712:
        case kAdd77:
        case kAdd33: dst.BltAdd(&src, 0, 0, nullptr, nullptr, nullptr); break;
        case kDim3:
        case kDim7: dst.Dim(128, nullptr); break;
        case kFillAdd3:
        case kFillAdd7: dst.FillAdd(0x102030, nullptr); break;
        }
    };
    const auto plain = [&] {
        switch (which) {
        case kAddLevel77: PlainBlit<Xrgb32Traits, Xrgb32Traits>(src, dst, w, h, 64, false); break;
        case kAddLevel712: PlainBlit<Argb32Traits, Xrgb32Traits>(src, dst, w, h, 64, false); break;
        case kAddKeyed712: PlainBlit<Argb32Traits, Xrgb32Traits>(src, dst, w, h, 255, true); break;
        case kAdd712: PlainBlit<Argb32Traits, Xrgb32Traits>(src, dst, w, h, 255, false); break;
        case kAdd33: PlainBlit<Rgb565Traits, Rgb565Traits>(src, dst, w, h, 255, false); break;
        case kDim3: PlainPerPixel<Rgb565Traits>(dst, w, h, true, 128); break;
        case kDim7: PlainPerPixel<Xrgb32Traits>(dst, w, h, true, 128); break;
        case kFillAdd3: PlainPerPixel<Rgb565Traits>(dst, w, h, false, 0x102030); break;
        case kFillAdd7: PlainPerPixel<Xrgb32Traits>(dst, w, h, false, 0x102030); break;
        case kAdd77: PlainBlit<Xrgb32Traits, Xrgb32Traits>(src, dst, w, h, 255, false); break;
        }
    };
    SurfaceBench::PairTimes t;
    double copy = 0, loop = 0, single = 0;
    const char* anchor = "loop";
    for (auto _ : state) {
#if VARKEL_BENCH_SDL
        // SDL_BLENDMODE_ADD scales the source by its alpha times the alpha mod, as the level
        // does here; dimming and the additive fill are SDL2's blended fills (modulate, add).
        const bool fill = which == kDim3 || which == kDim7 || which == kFillAdd3 || which == kFillAdd7;
        if (fill) {
            const bool dim = which == kDim3 || which == kDim7;
            const SurfaceBench::SdlFill sdl(dst, dim ? SDL_BLENDMODE_MOD : SDL_BLENDMODE_ADD, dim ? 128 : 0x30,
                                            dim ? 128 : 0x20, dim ? 128 : 0x10);
            if (sdl.Ok())
                t = SurfaceBench::TimePair(run, sdl), anchor = "SDL2 fill";
        } else {
            const int level = which == kAddLevel77 || which == kAddLevel712 ? 64 : 255;
            const SurfaceBench::SdlBlit sdl(dst, src, SDL_BLENDMODE_ADD, level, which == kAddKeyed712);
            if (sdl.Ok())
                t = SurfaceBench::TimePair(run, sdl), anchor = "SDL2";
        }
#endif
        loop = SecondsPerCall(plain);
        if (t.anchor == 0)
            t = SurfaceBench::TimePair(run, plain), anchor = "loop";
        copy = SecondsPerCall([&] {
            for (int32_t y = 0; y < h; ++y)
                std::memcpy(dst.View().Row(y), src.View().Row(y), rowBytes);
        });
        if (which == kAdd33)
            single = SecondsPerCall([&] {
                GenericCopy::Clip(SinglePixels565(0, 255), src.View(), dst.View(), 0, 0, nullptr, nullptr, nullptr);
            });
        if (which == kAdd77) {
            // The same call with the rows turned off: the one-pixel rule alone.
            BlitPath::Limit(BlitPath::RowForm::kOnePixel);
            single = SecondsPerCall([&] { dst.BltAdd(&src, 0, 0, nullptr, nullptr, nullptr); });
            BlitPath::Limit(BlitPath::RowForm::kAvx2);
        }
    }
    state.SetLabel(kNames[which]);
    const double pixels = double(w) * double(h);
    state.counters["Mpix_per_s"] = pixels / t.ours / 1e6;
    state.counters["ns_per_call"] = t.ours * 1e9;
    state.counters["memcpy_ratio"] = copy / t.ours;
    state.counters["loop_ratio"] = loop / t.ours;
    if (single > 0)
        state.counters["single_pixel_ratio"] = single / t.ours;
    state.counters[std::string(anchor) == "loop" ? "anchor_ratio" : "sdl_ratio"] = t.anchor / t.ours;
    SurfaceBench::Summarise(kNames[which], w, h, t.ours, anchor, t.anchor);
}

void Cases(benchmark::internal::Benchmark* b)
{
    for (int c = kAddLevel77; c <= kAdd77; ++c)
        for (const auto& s : SurfaceBench::kSizes)
            b->Args({c, s[0], s[1]});
}

BENCHMARK(Additive)->Apply(Cases)->ArgNames({"case", "w", "h"})->Iterations(1);

} // namespace
