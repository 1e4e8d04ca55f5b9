#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "gfx/transition/transition.h"
#include "support/frame_writer.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"

namespace {

using TestSupport::Frame;

// The file read back through libpng as 0xAARRGGBB words; an empty frame when it is no PNG.
Frame ReadPng(const std::string& path)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    image.format = PNG_FORMAT_BGRA;
    Frame frame{int32_t(image.width), int32_t(image.height), {}};
    frame.pixels.resize(size_t(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, frame.pixels.data(), 0, nullptr))
        return {};
    return frame;
}

uint32_t At(const Frame& f, int32_t x, int32_t y) { return f.pixels[size_t(y) * size_t(f.width) + size_t(x)]; }

struct FormatCase {
    PixelFormat format;
    uint32_t expected; // 0xFF9A4C21 as the format widens it
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << "format " << c.format; }

class FrameWriterFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FrameWriterFormats, WritesTheSurfacesColoursReadBackAtTheirPlaces)
{
    const FormatCase c = GetParam();
    TestSupport::HeadlessDisplayScope scope;
    CSurface surface;
    ASSERT_EQ(TestSupport::MakeSurface(scope, surface, c.format, 7, 5), 0);
    const uint32_t black = ColorToFormat(c.format, MakeColorRef(0, 0, 0));
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 7; ++x)
            TestSupport::PutSurfacePixel(surface, x, y, black);
    TestSupport::PutSurfacePixel(surface, 6, 4, ColorToFormat(c.format, MakeColorRef(0x9A, 0x4C, 0x21)));
    TestSupport::TempDir dir;
    ASSERT_TRUE(TestSupport::WriteFramePng(dir.File("f.png"), TestSupport::SurfaceFrame(surface)));
    const Frame back = ReadPng(dir.File("f.png"));
    ASSERT_EQ(back.width, 7);
    ASSERT_EQ(back.height, 5);
    EXPECT_EQ(At(back, 6, 4), c.expected);
    EXPECT_EQ(At(back, 0, 0), 0xFF000000u);
    EXPECT_EQ(At(back, 6, 3), 0xFF000000u);
}

INSTANTIATE_TEST_SUITE_P(DisplayFormats, FrameWriterFormats,
                         ::testing::Values(FormatCase{kPixelRgb565, 0xFF984C20u}, FormatCase{kPixelRgb555, 0xFF984820u},
                                           FormatCase{kPixelRgb24, 0xFF9A4C21u}, FormatCase{kPixelBgr24, 0xFF9A4C21u},
                                           FormatCase{kPixelXrgb32, 0xFF9A4C21u},
                                           FormatCase{kPixelXbgr32, 0xFF9A4C21u}));

TEST(FrameWriter, APalettedSurfaceGivesNoFrameAndNothingIsWritten)
{
    TestSupport::HeadlessDisplayScope scope;
    CSurface surface;
    ASSERT_EQ(TestSupport::MakeSurface(scope, surface, kPixelPal8, 4, 4), 0);
    const Frame frame = TestSupport::SurfaceFrame(surface);
    EXPECT_EQ(frame.width, 0);
    TestSupport::TempDir dir;
    EXPECT_FALSE(TestSupport::WriteFramePng(dir.File("p.png"), frame));
    EXPECT_FALSE(TestSupport::WriteFramePng(dir.File("missing/folder/p.png"), Frame{1, 1, {0xFF000000u}}));
}

TEST(FrameWriter, ATransitionFrameReadsBackWithTheNewRowsWhereTheEffectDrewThem)
{
    // Effect 42 at 160 shows the new picture's rows whose (y & 15) is 10 or less.
    TestSupport::HeadlessDisplayScope scope;
    CSurface oldPicture, newPicture, back;
    for (CSurface* s : {&oldPicture, &newPicture, &back})
        ASSERT_EQ(TestSupport::MakeSurface(scope, *s, kPixelRgb565, 40, 32), 0);
    const uint32_t red = ColorToFormat(kPixelRgb565, MakeColorRef(255, 0, 0));
    const uint32_t blue = ColorToFormat(kPixelRgb565, MakeColorRef(0, 0, 255));
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            TestSupport::PutSurfacePixel(oldPicture, x, y, red);
            TestSupport::PutSurfacePixel(newPicture, x, y, blue);
        }
    ASSERT_EQ(back.Blt(&oldPicture, 0, 0, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(DrawTransition(42, &back, &newPicture, 0, 0, 160, 0, 255, nullptr), 0);
    TestSupport::TempDir dir;
    ASSERT_TRUE(TestSupport::WriteFramePng(dir.File("frame_160.png"), TestSupport::SurfaceFrame(back)));
    const Frame read = ReadPng(dir.File("frame_160.png"));
    ASSERT_EQ(read.width, 40);
    ASSERT_EQ(read.height, 32);
    for (int32_t y : {0, 10, 16, 26, 31 - 5})
        EXPECT_EQ(At(read, 39, y), 0xFF0000F8u) << y;
    for (int32_t y : {11, 15, 27, 31})
        EXPECT_EQ(At(read, 0, y), 0xFFF80000u) << y;
}

TEST(FrameWriter, AContactSheetPlacesShrunkFramesRowByRowBetweenGaps)
{
    // Three 8 x 4 frames, two to a row, halved, one pixel apart: a sheet of 11 x 7.
    const auto uniform = [](uint32_t p) { return Frame{8, 4, std::vector<uint32_t>(32, p)}; };
    Frame checker = uniform(0xFF000000u);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 8; ++x)
            if ((x + y) & 1)
                checker.pixels[size_t(y * 8 + x)] = 0xFFFFFFFFu;
    const Frame sheet =
        TestSupport::ContactSheet({uniform(0xFF102030u), checker, uniform(0xFFA0B0C0u)}, 2, 2, 1, 0x404040u);
    ASSERT_EQ(sheet.width, 11);
    ASSERT_EQ(sheet.height, 7);
    EXPECT_EQ(At(sheet, 0, 0), 0xFF404040u); // the border
    EXPECT_EQ(At(sheet, 1, 1), 0xFF102030u); // frame 0
    EXPECT_EQ(At(sheet, 4, 2), 0xFF102030u); // its last thumbnail pixel
    EXPECT_EQ(At(sheet, 5, 1), 0xFF404040u); // the gap between the frames
    EXPECT_EQ(At(sheet, 6, 1), 0xFF7F7F7Fu); // frame 1: two black and two white averaged
    EXPECT_EQ(At(sheet, 1, 4), 0xFFA0B0C0u); // frame 2 opens the second row
    EXPECT_EQ(At(sheet, 6, 4), 0xFF404040u); // the slot no frame fills
    EXPECT_EQ(
        TestSupport::ContactSheet({uniform(0xFF000000u), Frame{4, 4, std::vector<uint32_t>(16)}}, 2, 2, 1, 0).width, 0);
}

} // namespace
