// Screen transitions on 800 x 600 surfaces of formats 3 and 7, beside one whole-picture Blt
// of the same surfaces and a memcpy of the frame in the same run; the cost of one 4 x 2
// piece; and the 32-bit image's blur, colour scaling and rotated copy beside memcpy.
// Counters: ms per frame (or ns per piece, Mpix/s) of the operation and its references, and
// the ratios. Aims: the screens' effects within 2x of one Blt; a 4 x 2 piece at 100 ns or less.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "gfx/image32.h"
#include "gfx/transition/transition.h"
#include "support/surface_factory.h"
#include "surface_bench_support.h"

namespace {

using SurfaceBench::SecondsPerCall;

constexpr int32_t kW = 800, kH = 600;

// DrawTransition(effect) at progress 128 with mode 0, the main loop's call.
void Transition(benchmark::State& state)
{
    const auto effect = int32_t(state.range(0));
    const auto format = PixelFormat(state.range(1));
    EnsureTransitionTables();
    TestSupport::HeadlessDisplayScope scope;
    CSurface back, incoming;
    TestSupport::MakeSurface(scope, back, format, kW, kH);
    TestSupport::MakeSurface(scope, incoming, format, kW, kH);
    TestSupport::ScribbleSurface(back, 1);
    TestSupport::ScribbleSurface(incoming, 2);
    const size_t rowBytes = size_t(kW) * size_t(BytesPerPixel(format));
    double ours = 0, blt = 0, copy = 0;
    for (auto _ : state) {
        ours = SecondsPerCall([&] { DrawTransition(effect, &back, &incoming, 0, 0, 128, 0, 255, nullptr); });
        blt = SecondsPerCall([&] { back.Blt(&incoming, 0, 0, nullptr, nullptr, nullptr); });
        copy = SecondsPerCall([&] {
            for (int32_t y = 0; y < kH; ++y)
                std::memcpy(back.View().Row(y), incoming.View().Row(y), rowBytes);
        });
    }
    state.counters["ms"] = ours * 1e3;
    state.counters["Blt_ms"] = blt * 1e3;
    state.counters["memcpy_ms"] = copy * 1e3;
    state.counters["x_Blt"] = ours / blt;
    state.counters["x_memcpy"] = ours / copy;
}

void TransitionCases(benchmark::internal::Benchmark* b)
{
    for (int64_t format : {kPixelRgb565, kPixelXrgb32})
        for (int64_t effect : {19, 30, 32, 42, 75, 7, 56})
            b->Args({effect, format});
}

// Effect 7 at 255 draws every 4 x 2 block: 60,000 pieces, each dispatched and clipped.
void PieceCost(benchmark::State& state)
{
    const auto format = PixelFormat(state.range(0));
    TestSupport::HeadlessDisplayScope scope;
    CSurface back, incoming;
    TestSupport::MakeSurface(scope, back, format, kW, kH);
    TestSupport::MakeSurface(scope, incoming, format, kW, kH);
    TestSupport::ScribbleSurface(incoming, 2);
    double frame = 0;
    for (auto _ : state)
        frame = SecondsPerCall([&] { DrawTransition(7, &back, &incoming, 0, 0, 255, 0, 255, nullptr); });
    state.counters["ns_per_piece"] = frame / double((kW / 4) * (kH / 2)) * 1e9;
}

struct Image {
    CImage32 image, other;
    std::vector<uint32_t> a, b;
    Image() : a(size_t(kW) * kH), b(a.size())
    {
        image.Recreate(kW, kH, false);
        other.Recreate(kW, kH, false);
        std::mt19937 rng(3);
        for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x)
                image.Impl()->Row(y)[x] = other.Impl()->Row(y)[x] = uint32_t(rng()) & 0x00FFFFFF;
    }
};

enum ImageOp : int64_t { kBlur, kScaleColor, kRotated };

void ImageFilter(benchmark::State& state)
{
    const auto op = ImageOp(state.range(0));
    Image pics;
    double ours = 0, copy = 0;
    for (auto _ : state) {
        ours = SecondsPerCall([&] {
            switch (op) {
            case kBlur: pics.image.Impl()->Blur(nullptr); break;
            case kScaleColor: pics.image.ScaleColor(200, nullptr); break;
            case kRotated: pics.image.Impl()->BltRotated(pics.other, nullptr, 0, 0, 37, 65536, 4, nullptr); break;
            }
        });
        copy = SecondsPerCall([&] { std::memcpy(pics.b.data(), pics.a.data(), pics.a.size() * 4); });
    }
    const double pixels = double(kW) * kH;
    state.counters["Mpix/s"] = pixels / ours / 1e6;
    state.counters["memcpy"] = pixels / copy / 1e6;
    state.counters["x_memcpy"] = copy / ours;
}

} // namespace

BENCHMARK(Transition)->Apply(TransitionCases)->Iterations(1);
BENCHMARK(PieceCost)->Arg(kPixelRgb565)->Arg(kPixelXrgb32)->Iterations(1);
BENCHMARK(ImageFilter)->Arg(kBlur)->Arg(kScaleColor)->Arg(kRotated)->Iterations(1);
