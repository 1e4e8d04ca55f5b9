// The blends through the surface, per call (clipping and dispatch included), beside their
// anchor on the same pixel buffers: SDL2's blended blit of the same pixels (bench only; SDL
// rounds differently, so it is a throughput reference), or, for the 4-bit-alpha cells SDL2
// lacks, a plain per-pixel loop of the same rule with multiplications, clipping the placed
// source to the destination as every call must; memcpy of the same bytes too. Counters: Mpix/s, ns per call, and the
// reference / surface ratios (above 1: faster); the 16-bit blends of one format also time the same call with the rows
// turned off. Each case adds its line to the summary printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "gfx/blend_tables.h"
#include "gfx/blit/blit_path.h"
#include "gfx/surface.h"
#include "support/surface_factory.h"
#include "surface_bench_support.h"

namespace {

using namespace SurfaceBench;

enum BlendCase : int {
    kAlpha7From12,
    kBlend7From7,
    kBlendKeyed7From7,
    kAlphaScaled7From12,
    kAlpha12From12,
    kAlpha3From10,
    kBlend3From3,
    kBlendKeyed3From3,
    kBlend4From4,
    kLastCase = kBlend4From4,
};
constexpr PixelFormat kFormats[][2] = {{7, 12}, {7, 7}, {7, 7}, {7, 12}, {12, 12}, {3, 10}, {3, 3}, {3, 3}, {4, 4}};
// The 16-bit blends of one format, whose rows are also timed turned off.
bool SameFormat16(BlendCase c) { return c == kBlend3From3 || c == kBlendKeyed3From3 || c == kBlend4From4; }

void Randomise(CSurface& s, uint32_t seed)
{
    std::mt19937 rng(seed);
    const int32_t row = s.View().bounds.right * BytesPerPixel(s.Format());
    for (int32_t y = 0; y < s.View().bounds.bottom; ++y)
        for (int32_t i = 0; i < row; ++i)
            s.View().Row(y)[i] = (rng() % 8 == 0) ? 0 : uint8_t(rng());
    if (s.Format() == kPixelRgb565A4) // cells hold alpha 0..15
        for (int32_t y = 0; y < s.View().bounds.bottom; ++y)
            for (int32_t x = 0; x < s.View().bounds.right; ++x)
                s.View().Row(y)[4 * x + 2] &= 15;
}

// The 16-bit rules one pixel at a time with multiplications and divisions.
uint32_t ScaleRgb565(uint32_t p, uint32_t l)
{
    return ((p >> 11) * l / 15) << 11 | ((p >> 5 & 63) * l / 15) << 5 | (p & 31) * l / 15;
}
// The source placed at (x, y) and cut to the destination, as the surface's clip would cut it:
// without it the loop would do less than the call it stands beside.
void PlainLoop(BlendCase c, CSurface& dst, const CSurface& src, int32_t x, int32_t y)
{
    const Rect& db = dst.View().bounds;
    const Rect& sb = src.View().bounds;
    const int32_t left = std::max(x, db.left), top = std::max(y, db.top);
    const int32_t right = std::min(x + sb.right, db.right), bottom = std::min(y + sb.bottom, db.bottom);
    for (int32_t row = top; row < bottom; ++row) {
        const uint8_t* s = src.View().Row(row - y) + (c == kAlpha3From10 ? 4 : 2) * (left - x);
        uint8_t* d = dst.View().Row(row) + 2 * left;
        for (int32_t i = 0; i < right - left; ++i) {
            uint16_t old;
            std::memcpy(&old, d + 2 * i, 2);
            uint32_t sp = 0, l = 8;
            if (c == kAlpha3From10) {
                uint32_t cell;
                std::memcpy(&cell, s + 4 * i, 4);
                sp = cell & 0xFFFF, l = cell >> 16 & 15;
            } else {
                uint16_t v;
                std::memcpy(&v, s + 2 * i, 2);
                sp = v;
                if (sp == old)
                    continue;
            }
            const uint16_t out = uint16_t(ScaleRgb565(old, 15 - l) + ScaleRgb565(sp, l));
            std::memcpy(d + 2 * i, &out, 2);
        }
    }
}

int RunSurface(BlendCase c, CSurface& dst, CSurface& src)
{
    switch (c) {
    case kAlpha7From12:
    case kAlpha12From12:
    case kAlpha3From10: return dst.BltAlpha(&src, 0, 0, nullptr, nullptr, nullptr);
    case kBlend7From7:
    case kBlend3From3:
    case kBlend4From4: return dst.Blend(&src, 0, 0, 128, nullptr, nullptr, nullptr);
    case kBlendKeyed7From7:
    case kBlendKeyed3From3: return dst.BlendKeyed(&src, 0, 0, 128, nullptr, nullptr, nullptr);
    case kAlphaScaled7From12: return dst.BltAlphaScaled(&src, 0, 0, 128, nullptr, nullptr, nullptr);
    }
    return 0;
}

// The destination's pixel rows, or those rows written back.
std::vector<uint8_t> Pixels(const CSurface& s)
{
    const size_t row = size_t(s.View().bounds.right) * size_t(BytesPerPixel(s.Format()));
    std::vector<uint8_t> out;
    for (int32_t y = 0; y < s.View().bounds.bottom; ++y)
        out.insert(out.end(), s.View().Row(y), s.View().Row(y) + row);
    return out;
}
void PutPixels(CSurface& s, const std::vector<uint8_t>& bytes)
{
    const size_t row = size_t(s.View().bounds.right) * size_t(BytesPerPixel(s.Format()));
    for (int32_t y = 0; y < s.View().bounds.bottom; ++y)
        std::memcpy(s.View().Row(y), bytes.data() + size_t(y) * row, row);
}

// The loop is the anchor only while it writes the bytes the call writes.
bool LoopWritesTheSameBytes(BlendCase c, CSurface& dst, CSurface& src)
{
    const std::vector<uint8_t> before = Pixels(dst);
    RunSurface(c, dst, src);
    const std::vector<uint8_t> ours = Pixels(dst);
    PutPixels(dst, before);
    PlainLoop(c, dst, src, 0, 0);
    const bool same = Pixels(dst) == ours;
    PutPixels(dst, before);
    return same;
}

constexpr const char* kNames[] = {"BltAlpha 7<-12",       "Blend 7<-7 @128",      "BlendKeyed 7<-7 @128",
                                  "BltAlphaScaled 7<-12", "BltAlpha 12<-12",      "BltAlpha 3<-10",
                                  "Blend 3<-3 @128",      "BlendKeyed 3<-3 @128", "Blend 4<-4 @128"};

void SurfaceBlend(benchmark::State& state)
{
    BlendTables::EnsureBlendTables();
    const BlendCase c = BlendCase(state.range(0));
    const int32_t w = int32_t(state.range(1)), h = int32_t(state.range(2));
    const PixelFormat df = kFormats[c][0], sf = kFormats[c][1];
    TestSupport::HeadlessDisplayScope scope;
    CSurface src, dst;
    MakeBenchSurface(scope, src, sf, w, h);
    MakeBenchSurface(scope, dst, df, w, h);
    Randomise(src, 5);
    Randomise(dst, 6);
    src.ResetColorKey(); // black is the key
    const size_t rowBytes = size_t(w) * size_t(BytesPerPixel(df));
    const auto ours = [&] { RunSurface(c, dst, src); };
    PairTimes t;
    double copy = 0, single = 0;
    const char* anchor = "loop";
    for (auto _ : state) {
#if VARKEL_BENCH_SDL
        // SDL2 has every pair here but the 4-bit-alpha cells; its alpha mod is the opacity.
        const bool perPixel = c == kAlpha7From12 || c == kAlpha12From12;
        const bool keyed = c == kBlendKeyed7From7 || c == kBlendKeyed3From3;
        const SdlBlit sdl(dst, src, SDL_BLENDMODE_BLEND, perPixel ? 255 : 128, keyed);
        if (sdl.Ok()) {
            anchor = "SDL2";
            t = TimePair(ours, sdl);
        }
#endif
        // The plain loop where SDL2 has no such pixels (or is not installed).
        if (t.anchor == 0 && (c == kAlpha3From10 || c == kBlend3From3)) {
            if (!LoopWritesTheSameBytes(c, dst, src)) {
                state.SkipWithError("the plain loop and the call write different bytes");
                return;
            }
            t = TimePair(ours, [&] { PlainLoop(c, dst, src, 0, 0); });
        } else if (t.anchor == 0)
            t.ours = SecondsPerCall(ours), anchor = "none";
        copy = SecondsPerCall([&] {
            for (int32_t y = 0; y < h; ++y)
                std::memcpy(dst.View().Row(y), src.View().Row(y), rowBytes);
        });
        if (SameFormat16(c)) {
            // The same call with the rows turned off: the one-pixel rule alone.
            BlitPath::Limit(BlitPath::RowForm::kOnePixel);
            single = SecondsPerCall(ours);
            BlitPath::Limit(BlitPath::RowForm::kAvx2);
        }
    }
    state.SetLabel(kNames[c]);
    state.counters["Mpix/s"] = double(w) * h / t.ours / 1e6;
    state.counters["ns_per_call"] = t.ours * 1e9;
    state.counters["memcpy_ratio"] = copy / t.ours;
    if (single > 0)
        state.counters["one_pixel_ratio"] = single / t.ours;
    state.counters[std::string(anchor) + "_ns"] = t.anchor * 1e9;
    state.counters[std::string(anchor) + "_ratio"] = t.anchor / t.ours;
    Summarise(kNames[c], w, h, t.ours, anchor, t.anchor);
}

void Cases(benchmark::internal::Benchmark* b)
{
    for (int c = kAlpha7From12; c <= kLastCase; ++c)
        for (const auto& s : kSizes)
            b->Args({c, s[0], s[1]});
}

BENCHMARK(SurfaceBlend)->Apply(Cases)->ArgNames({"case", "w", "h"})->Iterations(1);

} // namespace
