// The wipe and reveal frames and the turned drawing, on 800 x 600 in formats 7 and 3. Each
// wipe or reveal frame is set beside one whole-screen copy (wipe_vs_blt: how many copies a
// frame costs); each turned draw of an 80 x 120 card beside the same polygon handed straight
// to its blit (draw_vs_direct: what building the corners adds, ideally 1).
#include <benchmark/benchmark.h>

#include "gfx/blend_tables.h"
#include "gfx/poly/screen_wipes.h"
#include "gfx/poly/turn_corners.h"
#include "gfx/poly/turned_draw.h"
#include "gfx/surface.h"
#include "support/surface_factory.h"
#include "surface_bench_support.h"

namespace {

using SurfaceBench::SecondsPerCall;

enum Wipe { kEllipse, kBox, kCentreOpen, kSoftEdge, kStroke };

void WipeFrame(benchmark::State& state)
{
    const auto format = static_cast<PixelFormat>(state.range(0));
    const auto wipe = static_cast<Wipe>(state.range(1));
    BlendTables::EnsureBlendTables();
    TestSupport::HeadlessDisplayScope scope(format);
    CSurface screen, next, previous, portrait;
    TestSupport::MakeSurface(scope, screen, format, 800, 600);
    TestSupport::MakeSurface(scope, next, format, 800, 600);
    TestSupport::MakeSurface(scope, previous, format, 800, 600);
    TestSupport::MakeSurface(scope, portrait, format, 400, 600);
    SurfaceBench::RandomBytes(next, 1);
    SurfaceBench::RandomBytes(previous, 2);
    SurfaceBench::RandomBytes(portrait, 3);
    portrait.SetColorKeyAt(0, 0);
    const Point from{100, 80}, to{700, 520};
    double frame = 0, blt = 0;
    for (auto _ : state) {
        frame = SecondsPerCall([&] {
            switch (wipe) {
            case kEllipse: DrawEllipseReveal(&screen, &next, 300, 250, 220, 128); break;
            case kBox: DrawBoxReveal(&screen, &next, 300, 250, 200, 150, 128); break;
            case kCentreOpen: DrawCentreOpenWipe(&screen, &next, &previous, 0, 0, 128); break;
            case kSoftEdge: DrawSoftEdgeWipe(&screen, &portrait, 200, 0, 128); break;
            case kStroke: DrawStrokeReveal(&screen, &next, &from, &to, 64); break;
            }
        });
        blt = SecondsPerCall([&] { screen.Blt(&next, 0, 0, nullptr, nullptr, nullptr); });
    }
    state.counters["frame_us"] = frame * 1e6;
    state.counters["blt_us"] = blt * 1e6;
    state.counters["wipe_vs_blt"] = frame / blt;
}

enum Draw { kRotatedKeyed, kCardFlip, kRotatedBlend };

void TurnedCard(benchmark::State& state)
{
    const auto format = static_cast<PixelFormat>(state.range(0));
    const auto draw = static_cast<Draw>(state.range(1));
    BlendTables::EnsureBlendTables();
    TestSupport::HeadlessDisplayScope scope(format);
    CSurface screen, card;
    TestSupport::MakeSurface(scope, screen, format, 800, 600);
    TestSupport::MakeSurface(scope, card, format, 80, 120);
    SurfaceBench::RandomBytes(card, 4);
    card.SetColorKeyAt(0, 0);
    constexpr int32_t kAngle = 40, kOpacity = 128;
    const Quad from = TurnCorners::OfArea({0, 0, 80, 120});
    const Quad to = draw == kCardFlip ? TurnCorners::CardFlip(80, 120, 400, 300, kAngle)
                                      : *TurnCorners::RotatedScaled(80, 120, 400, 300, kAngle, 65536, 65536);
    double turned = 0, direct = 0;
    for (auto _ : state) {
        turned = SecondsPerCall([&] {
            switch (draw) {
            case kRotatedKeyed: DrawRotatedScaledKeyed(&screen, &card, 400, 300, kAngle, 65536, 65536, nullptr); break;
            case kCardFlip: DrawCardFlipKeyed(&screen, &card, 400, 300, kAngle); break;
            case kRotatedBlend: DrawRotatedScaledBlend(&screen, &card, 400, 300, kAngle, 65536, 65536, kOpacity); break;
            }
        });
        direct = SecondsPerCall([&] {
            if (draw == kRotatedBlend)
                DrawPolygonBlendKeyed(&screen, &card, kOpacity, from.data(), to.data(), nullptr, 0, 4);
            else
                screen.DrawPolygonKeyed(&card, from.data(), to.data(), nullptr, 0, 4);
        });
    }
    state.counters["draw_us"] = turned * 1e6;
    state.counters["direct_us"] = direct * 1e6;
    state.counters["draw_vs_direct"] = turned / direct;
}

} // namespace

BENCHMARK(WipeFrame)
    ->ArgsProduct({{kPixelXrgb32, kPixelRgb565}, {kEllipse, kBox, kCentreOpen, kSoftEdge, kStroke}})
    ->ArgNames({"format", "wipe"})
    ->Iterations(1);
BENCHMARK(TurnedCard)
    ->ArgsProduct({{kPixelXrgb32, kPixelRgb565}, {kRotatedKeyed, kCardFlip, kRotatedBlend}})
    ->ArgNames({"format", "draw"})
    ->Iterations(1);
