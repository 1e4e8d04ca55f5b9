// One displayed movie frame: decode, conversion to 32-bit and the stretched draw of a 320 x 240
// movie into an 800 x 600 screen, in display formats 7 (32-bit) and 3 (RGB565), for raw and
// motion JPEG pictures. Beside it, in the same run: libswscale converting the same frame
// alone, and a plain stretched Blt of a 320 x 240 picture to 800 x 600. Counters are
// milliseconds per frame; "budget_share" is the share of a 33 ms frame the movie takes.
#include <benchmark/benchmark.h>

#include <memory>

#include "gfx/image32.h"
#include "gfx/surface.h"
#include "platform/headless/fake_clock.h"
#include "sound/media_stream.h"
#include "sound/movie.h"
#include "support/movie_writer.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"

// The shared timing of the surface benchmarks.
#include "../gfx/surface_bench_support.h"

namespace {

constexpr int32_t kFps = 25;

// Milliseconds per call of f.
template <class F>
double MsPerCall(F&& f)
{
    return SurfaceBench::SecondsPerCall(f) * 1000;
}

void MovieFrame(benchmark::State& state)
{
    const auto format = static_cast<PixelFormat>(state.range(0));
    TestSupport::TempDir dir;
    TestSupport::MovieSpec spec;
    spec.frames = 30;
    spec.fps = kFps;
    spec.audio = false;
    spec.mjpeg = state.range(1) != 0;
    const std::string path = dir.File("bench.avi");
    if (!TestSupport::WriteMovie(path, spec)) {
        state.SkipWithError("the movie could not be written");
        return;
    }
    TestSupport::HeadlessDisplayScope display(format);
    CSurface screen;
    if (TestSupport::MakeSurface(display, screen, format, 800, 600) != 0) {
        state.SkipWithError("no screen surface");
        return;
    }
    Platform::FakeClock clock;
    CMoviePlayer player;
    if (player.Load(path) != 0) {
        state.SkipWithError("the movie did not open");
        return;
    }
    player.SetTargetSize(800, 600, true);
    player.KeepAspect() = true;
    player.Centre() = true;
    player.Play();
    const auto step = [&] {
        clock.Advance(1000 / kFps);
        if (!player.IsPlaying())
            player.Play();
        player.Update()->Draw(&screen);
    };
    for (auto _ : state)
        step();
    const double frameMs = MsPerCall(step);

    // libswscale alone on one frame of the same movie.
    std::unique_ptr<IMediaStream> stream = MediaStream::CreateDefault();
    CImage32 picture;
    picture.Recreate(spec.width, spec.height, false);
    int64_t at = 0;
    double convert = 0;
    if (stream->OpenVideoFile(path) == 0 && stream->PeekVideoFrame(at) == 1 && stream->TakeVideoFrame()) {
        const PixelView& view = picture.Impl()->View();
        convert = MsPerCall([&] { stream->ConvertVideoFrame(view.bits, view.pitch); });
    }
    // A plain stretched copy of a picture of the video size in the display format.
    CSurface frame;
    TestSupport::MakeSurface(display, frame, format, spec.width, spec.height);
    const Size size{800, 600};
    const double blt = MsPerCall([&] { screen.Blt(&frame, 0, 0, nullptr, &size, nullptr); });

    state.counters["frame_ms"] = frameMs;
    state.counters["swscale_ms"] = convert;
    state.counters["stretch_blt_ms"] = blt;
    state.counters["budget_share"] = frameMs / 33;
}

BENCHMARK(MovieFrame)
    ->ArgNames({"format", "mjpeg"})
    ->Args({7, 0})
    ->Args({7, 1})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
