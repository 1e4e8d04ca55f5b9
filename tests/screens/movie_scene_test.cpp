// The movie screen: the whole frame while the movie plays, the title menu once it has ended.
#include "screens/movie_scene.h"

#include <gtest/gtest.h>

#include "platform/headless/fake_clock.h"
#include "scene_fixture.h"
#include "support/movie_writer.h"

namespace {

using TestSupport::MovieFrameOf;
using TestSupport::SurfacePixelAt;

struct MovieSceneTest : SceneFixture {
    static constexpr uint32_t kBackground = 0x123456;
    Platform::FakeClock clock{1000};
    std::unique_ptr<CMovieScene> scene;

    MovieSceneTest()
    {
        screen.SetFillColor(MakeColorRef(0x12, 0x34, 0x56));
        screen.Fill(nullptr);
    }
    bool Untouched(int32_t x, int32_t y) const { return Pixel(x, y) == kBackground; }
};

TEST_F(MovieSceneTest, AWideMovieFillsTheWidthCentredAndEndsInTheTitleMenu)
{
    TestSupport::MovieSpec spec;
    spec.height = 180;
    spec.frames = 3;
    spec.audio = false;
    ASSERT_TRUE(TestSupport::WriteMovie(dir.Path() + "/test.avi", spec));
    Start(scene);
    Frame(*scene);
    EXPECT_TRUE(scene->Movie().IsPlaying());
    EXPECT_TRUE(Untouched(400, 74));
    EXPECT_EQ(MovieFrameOf(SurfacePixelAt(screen, 400, 75)), 0);
    EXPECT_TRUE(Untouched(400, 525));
    // Clicks and keys do not cut the movie short.
    MoveTo(400, 300);
    Frame(*scene, kLeftButton);
    KeyFrame(*scene, ScanCode::kReturn);
    EXPECT_FALSE(scene->HasLeft());
    for (int i = 0; i < 20 && !scene->HasLeft(); ++i) {
        clock.Advance(50);
        Frame(*scene);
    }
    EXPECT_TRUE(scene->HasLeft());
    EXPECT_EQ(MovieFrameOf(SurfacePixelAt(screen, 400, 75)), 2) << "the last frame stays";
    EXPECT_EQ(manager.changes, (std::vector<int32_t>{kSceneTitleMenu}));
    EXPECT_EQ(game.stage.active, 1);
    EXPECT_EQ(game.stage.effect, CMovieScene::kTransitionEffect);
}

TEST_F(MovieSceneTest, WithoutAMovieTheTitleMenuFollowsAtOnce)
{
    Start(scene);
    Frame(*scene);
    EXPECT_TRUE(scene->HasLeft());
    EXPECT_TRUE(Untouched(400, 300));
    EXPECT_EQ(manager.changes, (std::vector<int32_t>{kSceneTitleMenu}));
}

} // namespace
