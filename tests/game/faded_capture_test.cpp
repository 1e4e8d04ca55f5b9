#include <gtest/gtest.h>

#include "game/faded_capture.h"
#include "game/scene_stage.h"
#include "gfx/canvas_factory.h"
#include "gfx/surface.h"
#include "support/surface_factory.h"

namespace {

using TestSupport::SurfaceBytes;

class SurfaceMaker final : public CCanvasFactory {
public:
    CCanvas* Create() override { return new CSurface; }
};

class FadedCaptureTest : public ::testing::TestWithParam<PixelFormat> {
protected:
    FadedCaptureTest() : display_(GetParam())
    {
        CanvasFactoryHolder().Init(new SurfaceMaker, true);
        EXPECT_EQ(TestSupport::MakeSurface(display_, destination_, GetParam(), 800, 600), 0);
        EXPECT_EQ(TestSupport::MakeSurface(display_, picture_, GetParam(), 800, 600), 0);
        TestSupport::ScribbleSurface(picture_, 7);
        TestSupport::ScribbleSurface(destination_, 9);
    }
    ~FadedCaptureTest() override { CanvasFactoryHolder().Release(); }

    CSurface& Shown() { return *dynamic_cast<CSurface*>(stage_.LayerSurface(1)); }
    // The picture dimmed whole, as two half calls should leave it.
    std::vector<uint8_t> Dimmed(int32_t level)
    {
        CSurface copy;
        EXPECT_EQ(TestSupport::MakeSurface(display_, copy, GetParam(), 800, 600), 0);
        copy.Blt(&picture_, 0, 0, nullptr, nullptr, nullptr);
        copy.Dim(level);
        return SurfaceBytes(copy);
    }
    std::vector<uint8_t> Black()
    {
        CSurface copy;
        EXPECT_EQ(TestSupport::MakeSurface(display_, copy, GetParam(), 800, 600), 0);
        copy.Fill(nullptr);
        return SurfaceBytes(copy);
    }

    TestSupport::HeadlessDisplayScope display_;
    CSurface destination_, picture_;
    CSceneStage stage_;
};

TEST_P(FadedCaptureTest, TwoHalvesMakeOneFadedPicture)
{
    // The first half shows the shown layer as it was (black, just made), not the new picture.
    EXPECT_EQ(DrawFadedCapture(&destination_, stage_, &picture_, 128, 0), 0);
    EXPECT_EQ(SurfaceBytes(destination_), Black());
    EXPECT_EQ(DrawFadedCapture(&destination_, stage_, &picture_, 128, 1), 0);
    EXPECT_EQ(SurfaceBytes(destination_), Dimmed(128));
    EXPECT_EQ(SurfaceBytes(Shown()), Dimmed(128));
    // The next first half shows the previous result again.
    TestSupport::ScribbleSurface(picture_, 3);
    EXPECT_EQ(DrawFadedCapture(&destination_, stage_, &picture_, 64, 0), 0);
    EXPECT_NE(SurfaceBytes(destination_), Dimmed(64));
}

TEST_P(FadedCaptureTest, EndsOfTheRange)
{
    const std::vector<uint8_t> picture = SurfaceBytes(picture_);
    const std::vector<uint8_t> black = Black();
    // Level 0: the destination is filled; the shown layer only with the second half.
    DrawFadedCapture(&destination_, stage_, &picture_, 256, 1);
    EXPECT_EQ(SurfaceBytes(Shown()), picture);
    EXPECT_EQ(DrawFadedCapture(&destination_, stage_, &picture_, 0, 0), 0);
    EXPECT_EQ(SurfaceBytes(destination_), black);
    EXPECT_EQ(SurfaceBytes(Shown()), picture) << "untouched without the second half";
    EXPECT_EQ(DrawFadedCapture(&destination_, stage_, &picture_, -5, 1), 0);
    EXPECT_EQ(SurfaceBytes(Shown()), black);
    // Level 256 and above: the picture itself.
    EXPECT_EQ(DrawFadedCapture(&destination_, stage_, &picture_, 300, 0), 0);
    EXPECT_EQ(SurfaceBytes(destination_), picture);
    EXPECT_EQ(SurfaceBytes(Shown()), black) << "untouched without the second half";
}

INSTANTIATE_TEST_SUITE_P(Formats, FadedCaptureTest, ::testing::Values(kPixelRgb565, kPixelXrgb32));

// On a 16-bit display only the level's upper four bits count.
TEST(FadedCapture16, LowLevelsAreBlackHighLevelsUnchanged)
{
    TestSupport::HeadlessDisplayScope display(kPixelRgb565);
    CanvasFactoryHolder().Init(new SurfaceMaker, true);
    CSurface destination, picture;
    ASSERT_EQ(TestSupport::MakeSurface(display, destination, kPixelRgb565, 800, 600), 0);
    ASSERT_EQ(TestSupport::MakeSurface(display, picture, kPixelRgb565, 800, 600), 0);
    TestSupport::ScribbleSurface(picture, 5);
    CSceneStage stage;
    for (int32_t level : {1, 15, 240, 255}) {
        DrawFadedCapture(&destination, stage, &picture, level, 0);
        DrawFadedCapture(&destination, stage, &picture, level, 1);
        const std::vector<uint8_t> out = SurfaceBytes(destination);
        if (level < 16)
            EXPECT_EQ(out, std::vector<uint8_t>(out.size(), 0)) << level;
        else
            EXPECT_EQ(out, SurfaceBytes(picture)) << level;
    }
    CanvasFactoryHolder().Release();
}

} // namespace
