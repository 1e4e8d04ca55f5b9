// The surface's own costs: a sprite-sized copy per call, including both locks, clipping and
// dispatch; same-format copies through the surface beside memcpy of the same rows; and the
// load of a full-screen own-format picture, raw and LZSS, in MB/s of pixels.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "gfx/image32.h"
#include "gfx/surface.h"
#include "support/picture_writers.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

// Seconds per call of f, run for about 50 ms.
template <class F>
double SecondsPerCall(F&& f) {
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

void Randomise(CSurface& s) {
  std::mt19937 rng(7);
  const int32_t row = s.View().bounds.right * BytesPerPixel(s.Format());
  for (int32_t y = 0; y < s.View().bounds.bottom; ++y)
    for (int32_t i = 0; i < row; ++i) s.View().Row(y)[i] = uint8_t(rng());
}

void SurfaceBlt(benchmark::State& state) {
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
      for (int32_t y = 0; y < h; ++y) std::memcpy(dst.View().Row(y), src.View().Row(y), rowBytes);
    });
  }
  state.counters["ns_per_call"] = blt * 1e9;
  state.counters["memcpy_ns"] = ref * 1e9;
  state.counters["ratio_to_memcpy"] = ref / blt;
}

void SurfaceLoadVlm(benchmark::State& state) {
  const bool lzss = state.range(0) != 0;
  TestSupport::TempDir dir;
  std::vector<uint32_t> px(800 * 600);
  std::mt19937 rng(3);
  // Flat runs with some noise, like a drawn picture.
  for (size_t i = 0; i < px.size(); ++i) px[i] = (i / 37 % 5 == 0) ? uint32_t(rng()) : 0xFF203040u;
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

} // namespace
