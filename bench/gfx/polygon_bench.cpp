// The polygon blits: an identity square over the whole screen beside the same-format copy
// and memcpy of the same pixels; a card-sized picture turned and scaled through the keyed,
// converting and blended draws beside the test suite's reference walk (a plain scalar loop
// over every row from the top vertex) running the same pixel rule; and a 32 x 32 keyed quad
// per call, walk set-up and dispatch included, beside a keyed copy of the same pixels; the
// rotated, scaled blend beside the same call pixel by pixel. Ratios above 1 mean the polygon
// blit (or its several-pixel rows) is faster.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "gfx/blit/blit_path.h"
#include "gfx/poly/poly_rules.h"
#include "gfx/poly/turned_draw.h"
#include "gfx/polygon_reference.h"
#include "gfx/surface.h"
#include "support/surface_factory.h"
#include "surface_bench_support.h"

namespace {

// Seconds per call of f, after one call that builds what is built once (the blend tables).
template <class F>
double SecondsPerCall(F&& f)
{
    f();
    return SurfaceBench::SecondsPerCall(f);
}

std::vector<Point> Corners(int32_t w, int32_t h) { return {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}}; }

void PolygonIdentityScreen(benchmark::State& state)
{
    TestSupport::HeadlessDisplayScope scope(kPixelXrgb32);
    CSurface src, dst;
    TestSupport::MakeSurface(scope, src, kPixelXrgb32, 800, 600);
    TestSupport::MakeSurface(scope, dst, kPixelXrgb32, 800, 600);
    SurfaceBench::RandomBytes(src, 7);
    const std::vector<Point> square = Corners(800, 600);
    double poly = 0, blt = 0, copy = 0;
    for (auto _ : state) {
        poly = SecondsPerCall([&] { dst.DrawPolygon(&src, square.data(), square.data(), nullptr, 0, 4); });
        blt = SecondsPerCall([&] { dst.Blt(&src, 0, 0, nullptr, nullptr, nullptr); });
        copy = SecondsPerCall([&] {
            for (int32_t y = 0; y < 600; ++y)
                std::memcpy(dst.View().Row(y), src.View().Row(y), 3200);
        });
    }
    const double mpix = 800 * 600 / 1e6;
    state.counters["polygon_Mpix_s"] = mpix / poly;
    state.counters["blt_Mpix_s"] = mpix / blt;
    state.counters["memcpy_Mpix_s"] = mpix / copy;
    state.counters["polygon_vs_blt"] = blt / poly;
    state.counters["polygon_vs_memcpy"] = copy / poly;
}

// A card picture turned about the screen centre: 0 by 30 degrees, 1 by 30 degrees at scale 2,
// 2 by a quarter turn.
std::vector<Point> CardPolygon(int shape, int32_t w, int32_t h)
{
    const double angle = shape == 2 ? M_PI / 2 : M_PI / 6, scale = shape == 1 ? 2.0 : 1.0;
    const double c = std::cos(angle) * scale, s = std::sin(angle) * scale;
    std::vector<Point> out;
    for (const Point& p : Corners(w, h)) {
        const double x = p.x - (w - 1) / 2.0, y = p.y - (h - 1) / 2.0;
        out.push_back({int32_t(std::lround(400 + x * c - y * s)), int32_t(std::lround(300 + x * s + y * c))});
    }
    return out;
}

// The reference walk with the member's pixel rule.
template <class Rule>
double ReferenceSeconds(const Rule& rule, const CSurface& src, const CSurface& dst, const std::vector<Point>& sp,
                        const std::vector<Point>& dp)
{
    const Rect screen{0, 0, 800, 600}, source{0, 0, 80, 120};
    const PixelView& s = src.View();
    const PixelView& d = dst.View();
    return SecondsPerCall([&] {
        PolyReference::Walk(sp, dp, screen, false, source,
                            [&](const PolyReference::Mapping& m) { rule(d.Row(m.y) + m.x * 4, s.Row(m.v) + m.u * 4); });
    });
}

void PolygonTurnedCard(benchmark::State& state)
{
    const int shape = int(state.range(0)), draw = int(state.range(1));
    TestSupport::HeadlessDisplayScope scope(kPixelXrgb32);
    CSurface src, dst;
    TestSupport::MakeSurface(scope, src, draw == 1 ? kPixelArgb32 : kPixelXrgb32, 80, 120);
    TestSupport::MakeSurface(scope, dst, kPixelXrgb32, 800, 600);
    SurfaceBench::RandomBytes(src, 7);
    src.SetColorKeyAt(0, 0);
    const uint32_t key = src.GetColorKey();
    const std::vector<Point> sp = Corners(80, 120), dp = CardPolygon(shape, 80, 120);
    int64_t pixels = 0;
    PolyReference::Walk(sp, dp, {0, 0, 800, 600}, false, {0, 0, 80, 120},
                        [&](const PolyReference::Mapping&) { ++pixels; });
    double poly = 0, ref = 0;
    for (auto _ : state) {
        poly = SecondsPerCall([&] {
            if (draw == 2)
                DrawPolygonBlendKeyed(&dst, &src, 128, sp.data(), dp.data(), nullptr, 0, 4);
            else
                dst.DrawPolygonKeyed(&src, sp.data(), dp.data(), nullptr, 0, 4);
        });
        if (draw == 0)
            ref = ReferenceSeconds(Keyed<RawCopy<Xrgb32Traits>>(key), src, dst, sp, dp);
        else if (draw == 1)
            ref = ReferenceSeconds(BlendStep::ByteAlpha<Argb32Traits, Xrgb32Traits>{}, src, dst, sp, dp);
        else
            ref = ReferenceSeconds(SkipKey<Weighted<BlendRule::Signed<Xrgb32Traits, Xrgb32Traits>>>(key, 128u), src,
                                   dst, sp, dp);
    }
    state.counters["polygon_Mpix_s"] = double(pixels) / poly / 1e6;
    state.counters["reference_Mpix_s"] = double(pixels) / ref / 1e6;
    state.counters["polygon_vs_reference"] = ref / poly;
}

void PolygonKeyedQuad32(benchmark::State& state)
{
    TestSupport::HeadlessDisplayScope scope(kPixelXrgb32);
    CSurface src, dst;
    TestSupport::MakeSurface(scope, src, kPixelXrgb32, 32, 32);
    TestSupport::MakeSurface(scope, dst, kPixelXrgb32, 800, 600);
    SurfaceBench::RandomBytes(src, 7);
    src.SetColorKeyAt(0, 0);
    const std::vector<Point> sp = Corners(32, 32);
    std::vector<Point> dp = sp;
    for (Point& p : dp)
        p.x += 101, p.y += 57;
    double poly = 0, blt = 0;
    for (auto _ : state) {
        poly = SecondsPerCall([&] { dst.DrawPolygonKeyed(&src, sp.data(), dp.data(), nullptr, 0, 4); });
        blt = SecondsPerCall([&] { dst.BltKeyed(&src, 101, 57, nullptr, nullptr, nullptr); });
    }
    state.counters["polygon_ns"] = poly * 1e9;
    state.counters["bltkeyed_ns"] = blt * 1e9;
    state.counters["polygon_vs_bltkeyed"] = blt / poly;
}

// A 256 x 256 picture turned by 37 steps about the screen centre, scaled and blended at 128
// with its key, as the fusion swirl draws it: the call beside itself in the one-pixel rules
// (BlitPath::Limit), in the same run.
void PolygonRotatedScaledBlend(benchmark::State& state)
{
    const auto format = static_cast<PixelFormat>(state.range(0));
    const auto scale = static_cast<int32_t>(state.range(1));
    TestSupport::HeadlessDisplayScope scope(format);
    CSurface src, dst;
    SurfaceBench::MakeBenchSurface(scope, src, format, 256, 256);
    SurfaceBench::MakeBenchSurface(scope, dst, format, 800, 600);
    SurfaceBench::RandomBytes(src, 7, true);
    SurfaceBench::RandomBytes(dst, 8);
    src.SetColorKeyAt(0, 0);
    const auto draw = [&](BlitPath::RowForm form) {
        BlitPath::Limit(form);
        DrawRotatedScaledBlend(&dst, &src, 400, 300, 37, scale, scale, 128);
    };
    SurfaceBench::PairTimes t;
    for (auto _ : state)
        t = SurfaceBench::TimePair([&] { draw(BlitPath::RowForm::kAvx2); },
                                   [&] { draw(BlitPath::RowForm::kOnePixel); });
    BlitPath::Limit(BlitPath::RowForm::kAvx2);
    state.counters["rows_us"] = t.ours * 1e6;
    state.counters["one_pixel_us"] = t.anchor * 1e6;
    state.counters["rows_vs_one_pixel"] = t.anchor / t.ours;
    const std::string what = "rotated scaled blend " + std::to_string(format) + " at " + std::to_string(scale);
    SurfaceBench::Summarise(what, 256, 256, t.ours, "one pixel", t.anchor);
}

} // namespace

BENCHMARK(PolygonIdentityScreen)->Iterations(1);
// draw: 0 keyed 7 from 7, 1 keyed 7 from 12, 2 blended keyed at 128.
BENCHMARK(PolygonTurnedCard)->ArgsProduct({{0, 1, 2}, {0, 1, 2}})->ArgNames({"shape", "draw"})->Iterations(1);
BENCHMARK(PolygonKeyedQuad32)->Iterations(1);
// The fusion swirl's call onto the 32- and 16-bit screens, shrunk, unscaled and grown.
BENCHMARK(PolygonRotatedScaledBlend)
    ->ArgsProduct({{kPixelXrgb32, kPixelRgb565}, {32768, 65536, 98304}})
    ->ArgNames({"format", "scale"})
    ->Iterations(1);
