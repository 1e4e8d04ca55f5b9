#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "platform/headless/fake_clock.h"
#include "platform/headless/headless_sound.h"
#include "sound/media_stream.h"
#include "sound/movie.h"
#include "sound_fixture.h"
#include "support/movie_writer.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"

using namespace TestSupport;

namespace {

// ---- Where a frame lands ----

struct PlacementCase {
    const char* what;
    int32_t w, h;
    MovieDrawRules rules;
    Rect src, dst;
};

MovieDrawRules Rules(int32_t W, int32_t H, bool stretch, bool keep, bool centre, int32_t x = 0, int32_t y = 0)
{
    MovieDrawRules r;
    r.targetWidth = W;
    r.targetHeight = H;
    r.stretch = stretch;
    r.keepAspect = keep;
    r.centre = centre;
    r.offsetX = x;
    r.offsetY = y;
    return r;
}

TEST(MoviePlacement, FollowsTheDrawingRules)
{
    const PlacementCase cases[] = {
        {"4:3 fills 800x600 exactly", 320, 240, Rules(800, 600, true, true, true), {0, 0, 320, 240}, {0, 0, 800, 600}},
        {"16:9 keeps its aspect, 75 down",
         320,
         180,
         Rules(800, 600, true, true, true),
         {0, 0, 320, 180},
         {0, 75, 800, 525}},
        {"16:9 not centred stays at the offset",
         320,
         180,
         Rules(800, 600, true, true, false, 5, 6),
         {0, 0, 320, 180},
         {5, 6, 805, 456}},
        {"tall video takes the full height",
         100,
         400,
         Rules(800, 600, true, true, true),
         {0, 0, 100, 400},
         {325, 0, 475, 600}},
        {"stretch without aspect fills",
         320,
         180,
         Rules(800, 600, true, false, true),
         {0, 0, 320, 180},
         {0, 0, 800, 600}},
        {"one-pixel video, aspect kept", 1, 1, Rules(800, 600, true, true, true), {0, 0, 1, 1}, {100, 0, 700, 600}},
        {"one-pixel-high video", 320, 1, Rules(800, 600, true, true, false), {0, 0, 320, 1}, {0, 0, 800, 2}},
        {"unscaled, centred in a larger target",
         320,
         240,
         Rules(800, 600, false, false, true),
         {0, 0, 320, 240},
         {240, 180, 560, 420}},
        {"unscaled at the offset",
         320,
         240,
         Rules(800, 600, false, false, false, 10, 20),
         {0, 0, 320, 240},
         {10, 20, 330, 260}},
        {"smaller target copies what fits",
         320,
         240,
         Rules(200, 300, false, false, true, 7, 8),
         {0, 0, 200, 240},
         {7, 8, 207, 248}},
        {"zero target draws nothing", 320, 240, Rules(0, 0, true, true, true), {}, {}},
        {"zero video draws nothing", 0, 240, Rules(800, 600, true, true, true), {}, {}},
        {"negative video draws nothing", -320, 240, Rules(800, 600, false, false, false), {}, {}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        const MovieDrawPlacement p = PlaceMovieFrame(c.w, c.h, c.rules);
        EXPECT_EQ(p.src, c.src);
        EXPECT_EQ(p.dst, c.dst);
    }
}

// ---- Playing fixtures ----

// The movie files, the headless sound device (opened by the player) and a fake clock.
class MovieFiles : public SoundTest::HeadlessSound {
protected:
    std::string Movie(const std::string& name, const MovieSpec& spec)
    {
        const std::string path = dir_.File(name);
        EXPECT_TRUE(WriteMovie(path, spec));
        return path;
    }

    static Platform::CHeadlessSoundDevice& Device()
    {
        Platform::CHeadlessSoundDevice* device = Platform::CHeadlessSoundDevice::Live();
        EXPECT_NE(device, nullptr);
        return *device;
    }

    // Lets the feeding thread look at the buffer at least n more times.
    static void WaitForFeeds(const CMoviePlayer& player, uint32_t n = 2)
    {
        const uint32_t target = player.FeedCount() + n;
        for (int i = 0; i < 2000 && player.FeedCount() < target; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Moves the movie's time on by ms: the sound device renders it (the player's clock with
    // sound), or the fake clock advances; Update after each step.
    void Advance(CMoviePlayer& player, uint32_t ms, uint32_t stepMs = 50)
    {
        for (uint32_t done = 0; done < ms; done += stepMs) {
            const uint32_t step = std::min(stepMs, ms - done);
            if (player.IsAudioAvailable() && player.IsPlaying()) {
                WaitForFeeds(player);
                Device().Render(Device().OutputRate() * step / 1000);
                WaitForFeeds(player);
            } else {
                clock_.Advance(step);
            }
            player.Update();
        }
    }

    // The frame the player's picture shows, read from its top-left pixel.
    static int32_t ShownFrame(CMoviePlayer& player)
    {
        CImage32* picture = player.RenderFrame();
        if (!picture)
            return -1;
        const PixelView& view = picture->Impl()->View();
        uint32_t c = 0;
        std::memcpy(&c, view.Row(0), 4);
        return MovieFrameOf(c);
    }

    TempDir dir_;
    Platform::FakeClock clock_{1000};
};

TEST_F(MovieFiles, OpensAMovieWithItsSizeAndSound)
{
    CMoviePlayer player;
    ASSERT_EQ(player.Load(Movie("m.avi", {})), 0);
    EXPECT_TRUE(player.IsOpened());
    EXPECT_TRUE(player.IsSurfaceReady());
    EXPECT_TRUE(player.IsAudioAvailable());
    EXPECT_EQ(player.VideoWidth(), 320);
    EXPECT_EQ(player.VideoHeight(), 240);
    EXPECT_NEAR(player.GetDuration(), 1000, 1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.GetPosition(), 0);
}

TEST_F(MovieFiles, PicturesArriveUprightWithEveryPixel)
{
    MovieSpec spec;
    spec.width = 64;
    spec.height = 48;
    CMoviePlayer player;
    ASSERT_EQ(player.Load(Movie("m.avi", spec)), 0);
    player.Play();
    player.Update();
    CImage32* picture = player.RenderFrame();
    ASSERT_NE(picture, nullptr);
    const PixelView& view = picture->Impl()->View();
    for (int32_t y = 0; y < spec.height; ++y)
        for (int32_t x = 0; x < spec.width; ++x) {
            uint32_t c = 0;
            std::memcpy(&c, view.Row(y) + 4 * x, 4);
            ASSERT_EQ(c | 0xFF000000u, MovieFramePixel(0, x, y, spec.width, spec.height)) << x << "," << y;
        }
}

TEST_F(MovieFiles, MotionJpegPicturesShowTheirFrameAndPlace)
{
    MovieSpec spec;
    spec.width = 64;
    spec.height = 48;
    spec.mjpeg = true;
    spec.audio = false;
    CMoviePlayer player;
    ASSERT_EQ(player.Load(Movie("j.avi", spec)), 0);
    player.Play();
    Advance(player, 200);
    CImage32* picture = player.RenderFrame();
    ASSERT_NE(picture, nullptr);
    const PixelView& view = picture->Impl()->View();
    // The middle of every band cell, away from the edges JPEG blurs; blue, shared between
    // neighbours by the subsampled colour planes, is judged over the whole picture.
    uint32_t blue = 0;
    for (int32_t row = 0; row < 8; ++row)
        for (int32_t col = 0; col < 8; ++col) {
            uint32_t c = 0;
            std::memcpy(&c, view.Row(row * 6 + 3) + 4 * (col * 8 + 4), 4);
            blue += c & 0xFF;
            EXPECT_EQ(MovieColumnBandOf(c), col);
            EXPECT_EQ(MovieRowBandOf(c), row);
        }
    EXPECT_EQ(MovieFrameOf(blue / 64), 2);
}

TEST_F(MovieFiles, FramesFollowTheSoundClock)
{
    CMoviePlayer player;
    ASSERT_EQ(player.Load(Movie("m.avi", {})), 0);
    player.Play();
    player.Update();
    EXPECT_EQ(ShownFrame(player), 0);
    // The fake clock stands still: only the sound played moves the movie.
    Advance(player, 350);
    EXPECT_EQ(ShownFrame(player), 3);
    EXPECT_NEAR(player.GetPosition(), 350, 10);
    Advance(player, 400);
    EXPECT_EQ(ShownFrame(player), 7);
}

TEST_F(MovieFiles, WithoutSoundTheMillisecondClockRunsTheMovie)
{
    MovieSpec spec;
    spec.audio = false;
    CMoviePlayer player;
    ASSERT_EQ(player.Load(Movie("m.avi", spec)), 0);
    EXPECT_FALSE(player.IsAudioAvailable());
    EXPECT_EQ(player.SetVolume(-2000), -1);
    EXPECT_EQ(player.GetVolume(), -1);
    player.Play();
    Advance(player, 520);
    EXPECT_EQ(ShownFrame(player), 5);
    EXPECT_EQ(player.GetPosition(), 520);
}

TEST_F(MovieFiles, PausesNestAndResumeWhereTheyStopped)
{
    MovieSpec spec;
    spec.audio = false;
    spec.frames = 20;
    CMoviePlayer player;
    ASSERT_EQ(player.Load(Movie("m.avi", spec)), 0);
    player.Play();
    Advance(player, 300);
    player.Pause();
    player.Pause();
    EXPECT_FALSE(player.IsPlaying());
    clock_.Advance(5000);
    player.Update();
    EXPECT_EQ(player.GetPosition(), 300);
    player.Resume();
    EXPECT_FALSE(player.IsPlaying()); // one pause still holds
    player.Resume();
    EXPECT_TRUE(player.IsPlaying());
    Advance(player, 200);
    EXPECT_EQ(player.GetPosition(), 500);
    EXPECT_EQ(ShownFrame(player), 5);
    // Resume without a pause changes nothing; Stop pauses like Pause.
    player.Resume();
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    player.Resume();
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(MovieFiles, PausedSoundResumesAtTheSavedTime)
{
    MovieSpec spec;
    spec.frames = 20;
    CMoviePlayer player;
    ASSERT_EQ(player.Load(Movie("m.avi", spec)), 0);
    player.Play();
    Advance(player, 400);
    player.Pause();
    const int32_t saved = player.GetPosition();
    EXPECT_NEAR(saved, 400, 10);
    Device().Render(44100); // a paused movie's clock does not move with the device
    EXPECT_EQ(player.GetPosition(), saved);
    player.Resume();
    Advance(player, 300);
    EXPECT_NEAR(player.GetPosition(), saved + 300, 10);
    EXPECT_EQ(ShownFrame(player), 7);
}

TEST_F(MovieFiles, SetPositionShowsThatSecondsFrame)
{
    for (bool audio : {false, true}) {
        SCOPED_TRACE(audio ? "with sound" : "without sound");
        MovieSpec spec;
        spec.audio = audio;
        spec.frames = 30;
        CMoviePlayer player;
        ASSERT_EQ(player.Load(Movie(audio ? "a.avi" : "v.avi", spec)), 0);
        player.Play();
        Advance(player, 100);
        ASSERT_EQ(player.SetPosition(2000), 0);
        EXPECT_TRUE(player.IsPlaying());
        player.Update();
        EXPECT_EQ(ShownFrame(player), 20);
        EXPECT_NEAR(player.GetPosition(), 2000, 10);
        // Set while paused: it stays paused there.
        player.Pause();
        ASSERT_EQ(player.SetPosition(1000), 0);
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(player.GetPosition(), 1000);
        player.Resume();
        player.Update();
        EXPECT_EQ(ShownFrame(player), 10);
    }
}

TEST_F(MovieFiles, TheEndOfTheStreamStopsTheMovieInItsLastFrame)
{
    for (bool audio : {false, true}) {
        SCOPED_TRACE(audio ? "with sound" : "without sound");
        MovieSpec spec;
        spec.audio = audio;
        spec.frames = 5;
        CMoviePlayer player;
        ASSERT_EQ(player.Load(Movie(audio ? "a.avi" : "v.avi", spec)), 0);
        player.Play();
        Advance(player, 300);
        EXPECT_TRUE(player.IsPlaying());
        Advance(player, 400);
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(ShownFrame(player), 4);
        // Resume has nothing to end; Play starts again.
        player.Resume();
        EXPECT_FALSE(player.IsPlaying());
        player.Play();
        player.Update();
        EXPECT_TRUE(player.IsPlaying());
        EXPECT_EQ(ShownFrame(player), 0);
    }
}

TEST_F(MovieFiles, ALoopingMovieStartsAgainAtItsEnd)
{
    MovieSpec spec;
    spec.audio = false;
    spec.frames = 3;
    CMoviePlayer player;
    ASSERT_EQ(player.Load(Movie("m.avi", spec)), 0);
    EXPECT_EQ(player.SetLoop(true), 0);
    EXPECT_TRUE(player.GetLoop());
    player.Play();
    Advance(player, 250);
    EXPECT_EQ(ShownFrame(player), 2);
    // The end shows at 250 ms; the movie is at 100 ms of its second run 100 ms later.
    Advance(player, 100);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(ShownFrame(player), 1);
    EXPECT_EQ(player.GetPosition(), 100);
}

TEST_F(MovieFiles, AFileThatCannotBeOpenedLeavesThePlayerClosed)
{
    const std::string junk = dir_.File("junk.avi");
    WriteFile(junk, std::string(4000, 'x'));
    for (const std::string& path : {junk, dir_.File("missing.avi")}) {
        CMoviePlayer player;
        EXPECT_EQ(player.Load(path), -1);
        EXPECT_FALSE(player.IsOpened());
        EXPECT_EQ(player.Play(), 0);
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(player.GetPosition(), -1);
        EXPECT_EQ(player.RenderFrame(), nullptr);
    }
    // A failed load closes what was open before.
    CMoviePlayer player;
    ASSERT_EQ(player.Load(Movie("m.avi", {})), 0);
    EXPECT_EQ(player.Load(junk), -1);
    EXPECT_FALSE(player.IsOpened());
}

TEST_F(MovieFiles, ASoundOnlyFileOpensWithoutASurfaceAndPlaysItsTone)
{
    MovieSpec spec;
    spec.video = false;
    CMoviePlayer player;
    ASSERT_EQ(player.Load(Movie("a.avi", spec)), 0);
    EXPECT_FALSE(player.IsSurfaceReady());
    EXPECT_TRUE(player.IsAudioAvailable());
    EXPECT_EQ(player.RenderFrame(), nullptr);
    player.Play();
    Device().ClearOutput();
    Advance(player, 500);
    const auto& out = Device().Output();
    const std::size_t frames = out.size() / 2;
    ASSERT_GE(frames, 20000u);
    EXPECT_NEAR(SoundTest::Rms(out, 0, 0, frames), 0.25 * 32767 / std::sqrt(2.0), 300);
    // A 1000 Hz tone crosses zero twice a millisecond.
    EXPECT_NEAR(SoundTest::ZeroCrossings(out, 1, 0, frames), 2.0 * 1000 * frames / 44100, 20);
    // It ends when its sound has played out.
    Advance(player, 600);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(MovieFiles, AVideoAboveTheSizeCapGetsNoPictureButPlaysItsSound)
{
    MovieSpec spec;
    spec.width = IMediaStream::kMaxVideoSide + 1;
    spec.height = 2;
    spec.frames = 3;
    CMoviePlayer player;
    ASSERT_EQ(player.Load(Movie("wide.avi", spec)), 0);
    EXPECT_FALSE(player.IsSurfaceReady());
    EXPECT_EQ(player.VideoWidth(), 0);
    EXPECT_EQ(player.RenderFrame(), nullptr);
    player.Play();
    Device().ClearOutput();
    Advance(player, 200);
    EXPECT_GT(SoundTest::Rms(Device().Output(), 0, 0, Device().Output().size() / 2), 5000);
    Advance(player, 300);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(MovieFiles, SetVolumeLowersTheMoviesSoundInTheMix)
{
    MovieSpec spec;
    spec.video = false;
    spec.audioFrames = 30;
    CMoviePlayer player;
    ASSERT_EQ(player.Load(Movie("a.avi", spec)), 0);
    EXPECT_EQ(player.GetVolume(), 0);
    player.Play();
    Advance(player, 200);
    Device().ClearOutput();
    Advance(player, 500);
    const double full = SoundTest::Rms(Device().Output(), 0, 0, Device().Output().size() / 2);
    ASSERT_EQ(player.SetVolume(-2000), 0);
    EXPECT_EQ(player.GetVolume(), -2000);
    Device().ClearOutput();
    Advance(player, 500);
    const double quiet = SoundTest::Rms(Device().Output(), 0, 0, Device().Output().size() / 2);
    EXPECT_NEAR(20 * std::log10(quiet / full), -20.0, 0.5);
    // Remembered across loads.
    ASSERT_EQ(player.Load(Movie("b.avi", spec)), 0);
    EXPECT_EQ(player.GetVolume(), -2000);
}

TEST_F(MovieFiles, ADamagedFileEndsWithoutHarm)
{
    for (double keep : {0.1, 0.5, 0.9}) {
        SCOPED_TRACE(keep);
        MovieSpec spec;
        spec.frames = 10;
        const std::string path = dir_.File("t.avi");
        WriteFile(path, TruncatedMovie(dir_.File("full.avi"), spec, keep));
        CMoviePlayer player;
        if (player.Load(path) != 0)
            continue; // too little to open: closed, as an unreadable file
        player.Play();
        for (int i = 0; i < 60 && player.IsPlaying(); ++i)
            Advance(player, 50);
        EXPECT_FALSE(player.IsPlaying());
    }
}

TEST_F(MovieFiles, CloseStopsTheFeedingThreadAndForgetsTheMovie)
{
    CMoviePlayer player;
    ASSERT_EQ(player.Load(Movie("m.avi", {})), 0);
    player.Play();
    Advance(player, 100);
    player.Close();
    EXPECT_FALSE(player.IsOpened());
    EXPECT_FALSE(player.IsPlaying());
    const uint32_t feeds = player.FeedCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(player.FeedCount(), feeds);
    // The player opens again after a close, and dies while playing.
    ASSERT_EQ(player.Load(Movie("m.avi", {})), 0);
    player.Play();
}

// ---- Drawing on the headless display ----

class MovieDrawing : public MovieFiles {
protected:
    HeadlessDisplayScope display_{kPixelXrgb32};
    static constexpr uint32_t kBackground = 0x00123456;

    void Screen(CSurface& screen)
    {
        ASSERT_EQ(MakeSurface(display_, screen, kPixelXrgb32, 800, 600), 0);
        for (int32_t y = 0; y < 600; ++y)
            for (int32_t x = 0; x < 800; ++x)
                PutSurfacePixel(screen, x, y, kBackground);
    }
    static bool Untouched(const CSurface& s, int32_t x, int32_t y)
    {
        return (SurfacePixelAt(s, x, y) & 0xFFFFFF) == kBackground;
    }
};

TEST_F(MovieDrawing, AWideMovieIsDrawnAspectKeptAndCentred)
{
    MovieSpec spec;
    spec.height = 180;
    spec.audio = false;
    CMoviePlayer player;
    ASSERT_EQ(player.Load(Movie("wide.avi", spec)), 0);
    player.SetTargetSize(800, 600, true);
    player.SetDrawOffset(0, 0);
    player.KeepAspect() = true;
    player.Centre() = true;
    player.Play();
    Advance(player, 250);
    CSurface screen;
    Screen(screen);
    CTask* task = player.Update();
    ASSERT_NE(task, nullptr);
    task->Draw(&screen);
    for (int32_t x : {0, 399, 799}) {
        EXPECT_TRUE(Untouched(screen, x, 74));
        EXPECT_FALSE(Untouched(screen, x, 75));
        EXPECT_FALSE(Untouched(screen, x, 524));
        EXPECT_TRUE(Untouched(screen, x, 525));
    }
    const uint32_t topLeft = SurfacePixelAt(screen, 0, 75);
    const uint32_t bottomRight = SurfacePixelAt(screen, 799, 524);
    EXPECT_EQ(MovieFrameOf(topLeft), 2);
    EXPECT_EQ(MovieColumnBandOf(topLeft), 0);
    EXPECT_EQ(MovieRowBandOf(topLeft), 0);
    EXPECT_EQ(MovieColumnBandOf(bottomRight), 7);
    EXPECT_EQ(MovieRowBandOf(bottomRight), 7);
}

TEST_F(MovieDrawing, UnscaledCopiesCentreOrCutToTheTarget)
{
    MovieSpec spec;
    spec.audio = false;
    CMoviePlayer player;
    ASSERT_EQ(player.Load(Movie("m.avi", spec)), 0);
    player.Centre() = true;
    player.SetTargetSize(800, 600, false);
    player.Play();
    player.Update();
    CSurface screen;
    Screen(screen);
    player.Update()->Draw(&screen);
    EXPECT_TRUE(Untouched(screen, 239, 180));
    EXPECT_EQ(SurfacePixelAt(screen, 240, 180) & 0xFFFFFF, MovieFramePixel(0, 0, 0, 320, 240) & 0xFFFFFF);
    EXPECT_EQ(SurfacePixelAt(screen, 559, 419) & 0xFFFFFF, MovieFramePixel(0, 319, 239, 320, 240) & 0xFFFFFF);
    EXPECT_TRUE(Untouched(screen, 560, 420));

    // A target smaller than the video: only what fits, at the offset, centre or not.
    Screen(screen);
    player.SetTargetSize(100, 50, false);
    player.SetDrawOffset(30, 40);
    player.Update()->Draw(&screen);
    EXPECT_TRUE(Untouched(screen, 29, 40));
    EXPECT_EQ(SurfacePixelAt(screen, 30, 40) & 0xFFFFFF, MovieFramePixel(0, 0, 0, 320, 240) & 0xFFFFFF);
    EXPECT_EQ(SurfacePixelAt(screen, 129, 89) & 0xFFFFFF, MovieFramePixel(0, 99, 49, 320, 240) & 0xFFFFFF);
    EXPECT_TRUE(Untouched(screen, 130, 89));
    EXPECT_TRUE(Untouched(screen, 129, 90));
    // A size <= 0 keeps the old one.
    player.SetTargetSize(0, -5, true);
    Screen(screen);
    player.KeepAspect() = false;
    player.Centre() = false;
    player.Update()->Draw(&screen);
    EXPECT_FALSE(Untouched(screen, 129, 89));
    EXPECT_TRUE(Untouched(screen, 130, 89));
}

TEST_F(MovieDrawing, AnImageTargetGetsTheSameFrame)
{
    MovieSpec spec;
    spec.audio = false;
    CMoviePlayer player;
    ASSERT_EQ(player.Load(Movie("m.avi", spec)), 0);
    player.SetTargetSize(640, 480, true);
    player.Play();
    Advance(player, 300);
    CImage32 target;
    ASSERT_EQ(target.Recreate(640, 480, false), 0);
    player.Update()->Draw(&target);
    const PixelView& view = target.Impl()->View();
    uint32_t c = 0;
    std::memcpy(&c, view.Row(479) + 4 * 639, 4);
    EXPECT_EQ(MovieFrameOf(c), 3);
    EXPECT_EQ(MovieColumnBandOf(c), 7);
    EXPECT_EQ(MovieRowBandOf(c), 7);
}

// ---- Without the streaming service ----

TEST_F(MovieFiles, WithoutStreamingTheMovieIsTheNullMovie)
{
    MediaStream::InstallCreator([] { return std::unique_ptr<IMediaStream>(); });
    {
        CMovie movie;
        EXPECT_FALSE(MultimediaStreamingAvailable);
        EXPECT_NE(dynamic_cast<CNullMovie*>(movie.Impl()), nullptr);
        EXPECT_EQ(movie.Load(Movie("m.avi", {})), 0);
        EXPECT_EQ(movie.Play(), 0);
        EXPECT_FALSE(movie.IsPlaying());
        EXPECT_EQ(movie.GetPosition(), -1);
        EXPECT_EQ(movie.GetDuration(), -1);
        EXPECT_EQ(movie.GetVolume(), -10000);
        EXPECT_EQ(movie.SetVolume(-100), 0);
        EXPECT_EQ(movie.Update(), nullptr);
        EXPECT_EQ(movie.RenderFrame(), nullptr);
    }
    MediaStream::InstallCreator({});
    CMovie movie;
    EXPECT_TRUE(MultimediaStreamingAvailable);
    EXPECT_NE(dynamic_cast<CMoviePlayer*>(movie.Impl()), nullptr);
    EXPECT_EQ(movie.Load(Movie("m.avi", {})), 0);
    movie.SetTargetSize(800, 600, true);
    movie.KeepAspect() = true;
    EXPECT_TRUE(movie.KeepAspect());
    EXPECT_TRUE(movie.GetStretch());
    int32_t h = 0, m = 0, s = 0, ms = 0;
    EXPECT_EQ(movie.MsToClock(3723004, h, m, s, ms), 0);
    EXPECT_EQ(h * 1000 + m * 100 + s, 1203);
}

} // namespace

namespace {

// The sound after a seek starts at the sample of the time asked for, not at the packet the
// container finds before it.
TEST(MovieStream, AnAudioSeekStartsAtTheSampleAskedFor)
{
    TempDir dir;
    MovieSpec spec;
    spec.toneHz = 3; // slow enough that every millisecond has its own sample value
    spec.level = 0.5;
    spec.frames = 10;
    const std::string path = dir.File("slow.avi");
    ASSERT_TRUE(WriteMovie(path, spec));
    std::unique_ptr<IMediaStream> stream = MediaStream::Create();
    stream->SetOutputChannels(2);
    ASSERT_EQ(stream->OpenFile(path), 0);
    for (uint64_t ms : {250u, 730u, 0u}) {
        SCOPED_TRACE(ms);
        ASSERT_EQ(stream->Seek(ms), 0);
        int16_t frame[2] = {};
        ASSERT_EQ(stream->ReadAudio(frame, sizeof frame), 4);
        const double expected = 0.5 * 32767 * std::sin(2 * M_PI * 3 * double(ms) / 1000);
        EXPECT_NEAR(frame[0], expected, 2);
        EXPECT_EQ(frame[1], frame[0]);
    }
}

TEST(MovieStream, VideoFramesCarryTheirTimesAndEndCleanly)
{
    TempDir dir;
    MovieSpec spec;
    spec.frames = 4;
    spec.audio = false;
    const std::string path = dir.File("v.avi");
    ASSERT_TRUE(WriteMovie(path, spec));
    std::unique_ptr<IMediaStream> stream = MediaStream::Create();
    EXPECT_EQ(stream->OpenFile(path), 1); // no sound in it
    stream = MediaStream::Create();
    ASSERT_EQ(stream->OpenVideoFile(path), 0);
    for (int64_t n = 0; n < 4; ++n) {
        int64_t at = -1;
        ASSERT_EQ(stream->PeekVideoFrame(at), 1);
        EXPECT_EQ(at, n * 100);
        EXPECT_EQ(stream->PeekVideoFrame(at), 1); // a peek decodes once
        EXPECT_EQ(at, n * 100);
        EXPECT_TRUE(stream->TakeVideoFrame());
        EXPECT_FALSE(stream->TakeVideoFrame());
    }
    int64_t at = -1;
    EXPECT_EQ(stream->PeekVideoFrame(at), 0);
    EXPECT_EQ(stream->PeekVideoFrame(at), 0);
    // A sound-only file opens for video as a file without pictures.
    spec.video = false;
    spec.audio = true;
    ASSERT_TRUE(WriteMovie(path, spec));
    stream = MediaStream::Create();
    EXPECT_EQ(stream->OpenVideoFile(path), 2);
}

} // namespace
