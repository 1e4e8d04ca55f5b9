// The movie screen in a real window: the movie scene plays "test.avi" from the current
// folder (a written 320 x 180 fixture when there is none) on the SDL backend, with its sound
// on the SDL sound device, until the movie ends or the window closes. Under Xvfb (with
// SDL_RENDER_DRIVER=software), a screenshot
// by `xwd -root` while it plays shows the picture letterboxed 75 pixels from the top and bottom.
// Usage: sound_movie_scene_check [seconds to stay after the end]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/app.h"
#include "fs/path.h"
#include "gfx/screen.h"
#include "platform/clock.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_sound.h"
#include "screens/movie_scene.h"
#include "support/movie_writer.h"

namespace {

class CMovieCheckApp final : public CApp {
public:
    explicit CMovieCheckApp(uint32_t lingerMs) : lingerMs_(lingerMs) {}

    int GetWindowNames(WindowNames& names) override
    {
        CApp::GetWindowNames(names);
        names.title = "Movie check";
        names.className = "movie_check";
        names.width = 800;
        names.height = 600;
        return 0;
    }

    void Main() override
    {
        CScreen screen;
        // A window takes the desktop's format.
        if (screen.SetMode(false, 800, 600, 0) != 0) {
            std::fprintf(stderr, "no 800 x 600 window\n");
            return;
        }
        CMovieScene scene;
        scene.Enter();
        std::printf("playing: %s\n", scene.Movie().IsPlaying() ? "yes" : "no");
        std::fflush(stdout);
        const uint32_t startedAt = Platform::MonotonicMs();
        uint32_t endedAt = 0;
        while (PumpMessages()) {
            scene.Frame(&screen.work);
            screen.Present(nullptr, true);
            if (scene.HasLeft()) {
                if (endedAt == 0) {
                    endedAt = Platform::MonotonicMs();
                    std::printf("the movie has ended after %u ms\n", endedAt - startedAt);
                    std::fflush(stdout);
                }
                if (Platform::MonotonicMs() - endedAt >= lingerMs_)
                    break;
            }
            Platform::SleepMs(16);
        }
    }

private:
    uint32_t lingerMs_;
};

} // namespace

int main(int argc, char** argv)
{
    const uint32_t linger = argc > 1 ? static_cast<uint32_t>(std::atoi(argv[1])) * 1000u : 0;
    if (!std::filesystem::exists("test.avi")) {
        TestSupport::MovieSpec spec;
        spec.height = 180;
        spec.frames = 30;
        if (!TestSupport::WriteMovie("test.avi", spec)) {
            std::fprintf(stderr, "test.avi could not be written\n");
            return 1;
        }
        std::printf("wrote a 3-second test.avi\n");
    }
    BaseDir::SetFromCurrentDirectory();
    std::unique_ptr<Platform::CSdlBackend> sdl = Platform::NewSdlBackend({});
    if (!sdl) {
        std::fprintf(stderr, "no display could be opened\n");
        return 1;
    }
    Platform::InstallDisplay(sdl.get());
    Platform::InstallWindowSystem(sdl.get());
    Platform::InstallSdlSoundDevice();
    int result = 0;
    {
        CMovieCheckApp app(linger);
        result = app.Run();
    }
    Platform::InstallWindowSystem(nullptr);
    Platform::InstallDisplay(nullptr);
    return result;
}
