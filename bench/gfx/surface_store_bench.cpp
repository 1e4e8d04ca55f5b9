// One card face (the demo data's full face, 120 x 176) loaded into a surface in the 32-bit
// display format: copied from the surface store, beside the anchor, the same load decoding
// the face's file, in the same run; for a vlm file (alpha, the duel data's form), the same
// file LZSS-packed, and a 24-bit bitmap. The decode's time is what a frame pays for a face
// that was not decoded ahead; the goal of the store: a copy well below it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_summary.h"
#include "gfx/surface.h"
#include "gfx/surface_store.h"
#include "support/picture_writers.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"

namespace {

using TestSupport::BitmapFile;
using TestSupport::BitmapPicture;
using TestSupport::VlmFile;
using TestSupport::WriteFile;

constexpr int32_t kFaceWidth = 120, kFaceHeight = 176;

// A face-like picture: a frame, a picture area in gradients and a text box; black (the key,
// transparent in the vlm forms) in the corners.
std::vector<uint32_t> FacePixels()
{
    std::vector<uint32_t> px(size_t(kFaceWidth) * kFaceHeight);
    for (int32_t y = 0; y < kFaceHeight; ++y)
        for (int32_t x = 0; x < kFaceWidth; ++x) {
            const bool corner = (x < 2 || x >= kFaceWidth - 2) && (y < 2 || y >= kFaceHeight - 2);
            const uint32_t rgb = uint32_t(x * 2) << 16 | uint32_t(y) << 8 | uint32_t((x ^ y) & 0xFF);
            px[size_t(y) * kFaceWidth + x] = corner ? 0 : 0xFF000000u | rgb;
        }
    return px;
}

void Load(const std::string& path)
{
    CSurface s;
    if (s.Load(path, 0) != 0)
        std::abort();
}

// The kept file and its twin, the same bytes under a name the store never kept.
void Compare(const char* operation, const std::string& kept, const std::string& twin)
{
    const SurfaceStore::Scope scope;
    {
        const SurfaceStore::Keeping keeping;
        Load(kept);
    }
    const BenchSummary::PairTimes t = BenchSummary::TimePair([&] { Load(kept); }, [&] { Load(twin); }, 0.1);
    std::printf("%-16s store copy %.1f us  decode %.1f us  ratio %.2f\n", operation, t.ours * 1e6, t.anchor * 1e6,
                t.anchor / t.ours);
    BenchSummary::Add({operation, "120x176", t.ours, "decode", t.anchor});
}

void CardFaceLoads(benchmark::State& state)
{
    TestSupport::TempDir dir;
    TestSupport::HeadlessDisplayScope display(kPixelXrgb32);
    const std::vector<uint32_t> pixels = FacePixels();
    BitmapPicture bmp;
    bmp.width = kFaceWidth, bmp.height = kFaceHeight, bmp.pixels = pixels;
    for (uint32_t& p : bmp.pixels)
        p &= 0xFFFFFF;
    struct Face {
        const char* operation;
        const char* name;
        std::string bytes;
    };
    const Face faces[] = {
        {"face vlm", "face%s.vlm", VlmFile(kFaceWidth, kFaceHeight, pixels, false)},
        {"face vlm lzss", "packed%s.vlm", VlmFile(kFaceWidth, kFaceHeight, pixels, true)},
        {"face bmp 24-bit", "face%s.bmp", BitmapFile(bmp)},
    };
    for (auto _ : state) {
        for (const Face& f : faces) {
            char kept[32], twin[32];
            std::snprintf(kept, sizeof kept, f.name, "");
            std::snprintf(twin, sizeof twin, f.name, "_twin");
            WriteFile(dir.File(kept), f.bytes);
            WriteFile(dir.File(twin), f.bytes);
            Compare(f.operation, dir.File(kept), dir.File(twin));
        }
    }
}

} // namespace

BENCHMARK(CardFaceLoads)->Iterations(1)->Unit(benchmark::kMillisecond);
