// The looking and listening check of the movie player: plays a movie headless (a given file,
// or a written 320 x 180 fixture with a 1000 Hz tone) and writes every picture it shows as
// frame_NNNN.png and what the mix heard as movie.wav, for the eye and `sox movie.wav -n stat`.
// Usage: sound_movie_check out_folder [movie.avi]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "fs/path.h"
#include "gfx/image32.h"
#include "platform/headless/fake_clock.h"
#include "platform/headless/headless_sound.h"
#include "sound/movie.h"
#include "support/frame_writer.h"
#include "support/movie_writer.h"
#include "support/sound_writers.h"
#include "support/temp_dir.h"

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s out_folder [movie.avi]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    TestSupport::TempDir dir;
    std::string movie = argc == 3 ? std::string(argv[2]) : dir.File("fixture.avi");
    if (argc == 2) {
        TestSupport::MovieSpec spec;
        spec.height = 180;
        spec.frames = 20;
        if (!TestSupport::WriteMovie(movie, spec)) {
            std::fprintf(stderr, "the fixture could not be written\n");
            return 1;
        }
    }
    Platform::FakeClock clock;
    CMoviePlayer player;
    if (player.Load(movie) != 0) {
        std::fprintf(stderr, "%s cannot be played\n", movie.c_str());
        return 1;
    }
    std::printf("%s: %d x %d, %d ms, %s\n", movie.c_str(), player.VideoWidth(), player.VideoHeight(),
                player.GetDuration(), player.IsAudioAvailable() ? "with sound" : "without sound");
    auto* device = Platform::CHeadlessSoundDevice::Live();
    const uint32_t stepFrames = device->OutputRate() / 100; // 10 ms a step
    const auto waitFeeds = [&] {
        const uint32_t target = player.FeedCount() + 2;
        for (int i = 0; i < 1000 && player.FeedCount() < target; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    player.Play();
    std::vector<uint32_t> last;
    int written = 0;
    // Ten minutes at most.
    for (int step = 0; step < 60000 && player.IsPlaying(); ++step) {
        if (player.IsAudioAvailable()) {
            waitFeeds();
            device->Render(stepFrames);
        } else {
            clock.Advance(10);
        }
        player.Update();
        CImage32* picture = player.RenderFrame();
        if (!picture)
            continue;
        const PixelView& view = picture->Impl()->View();
        TestSupport::Frame frame;
        frame.width = view.bounds.right;
        frame.height = view.bounds.bottom;
        for (int32_t y = 0; y < frame.height; ++y)
            for (int32_t x = 0; x < frame.width; ++x) {
                uint32_t c = 0;
                std::memcpy(&c, view.Row(y) + 4 * x, 4);
                frame.pixels.push_back(c | 0xFF000000u);
            }
        if (frame.pixels == last)
            continue;
        last = frame.pixels;
        char name[32];
        std::snprintf(name, sizeof name, "/frame_%04d.png", written++);
        TestSupport::WriteFramePng(out + name, frame);
    }
    const std::vector<int16_t>& mix = device->Output();
    std::string pcm(reinterpret_cast<const char*>(mix.data()), mix.size() * sizeof(int16_t));
    TestSupport::WriteFile(out + "/movie.wav", TestSupport::PcmWave(16, 2, device->OutputRate(), pcm));
    std::printf("%d frames, %.2f s of sound written to %s\n", written, double(mix.size() / 2) / device->OutputRate(),
                out.c_str());
    return 0;
}
