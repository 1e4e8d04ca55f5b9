#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap_draw.h"

namespace {

// A 2x1 24-bit bitmap: the 40-byte header, then one row of two pixels padded to 8 bytes.
std::vector<uint8_t> Info24()
{
    std::vector<uint8_t> info(40, 0);
    info[0] = 40, info[4] = 2, info[8] = 1, info[12] = 1, info[14] = 24;
    return info;
}

TEST(BitmapDraw, PalettisedTargetsTakeTheNearestSystemColour)
{
    const Platform::PaletteColor* pal = Platform::SystemPalette();
    // The static colours sit at both ends.
    EXPECT_EQ(pal[0].red, 0);
    EXPECT_EQ(pal[255].red, 255);
    EXPECT_EQ(pal[255].blue, 255);
    EXPECT_EQ(pal[249].red, 255);
    EXPECT_EQ(pal[249].green, 0);
    const std::vector<uint8_t> info = Info24();
    const uint8_t bits[8] = {0, 0, 255, 250, 250, 250, 0, 0}; // red, near white
    uint8_t target[4] = {7, 7, 7, 7};
    Platform::DrawContext dc{target, 2, 1, 4, Platform::kModePal8};
    EXPECT_EQ(Platform::DrawBitmap(dc, info.data(), info.size(), bits, sizeof bits), 1);
    EXPECT_EQ(pal[target[0]].red, 255);
    EXPECT_EQ(pal[target[0]].green, 0);
    EXPECT_EQ(pal[target[1]].red, 255);
    EXPECT_EQ(pal[target[1]].green, 255);
    EXPECT_EQ(target[2], 7); // beyond the row
}

TEST(BitmapDraw, ClippedToTheContextAndTruncatedIntoItsFormat)
{
    const std::vector<uint8_t> info = Info24();
    const uint8_t bits[8] = {0xFF, 0xFF, 0xFF, 0x07, 0x03, 0x07, 0, 0};
    uint16_t target[2] = {0x1111, 0x2222};
    Platform::DrawContext dc{reinterpret_cast<uint8_t*>(target), 1, 1, 4, Platform::kModeRgb565};
    EXPECT_EQ(Platform::DrawBitmap(dc, info.data(), info.size(), bits, sizeof bits), 1);
    EXPECT_EQ(target[0], 0xFFFF);
    EXPECT_EQ(target[1], 0x2222);
    // Rows missing from the data draw nothing.
    EXPECT_EQ(Platform::DrawBitmap(dc, info.data(), info.size(), bits, 7), 0);
    EXPECT_EQ(Platform::DrawBitmap(dc, info.data(), 39, bits, sizeof bits), 0);
}

// A 40-byte header for a bottom-up picture, followed by `extra` words (the colour table or
// the masks).
std::vector<uint8_t> Info(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression,
                          const std::vector<uint32_t>& extra)
{
    std::vector<uint8_t> info(40, 0);
    auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            info[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    put(0, 40, 4), put(4, uint32_t(width), 4), put(8, uint32_t(height), 4), put(12, 1, 2), put(14, bitCount, 2);
    put(16, compression, 4);
    if (bitCount <= 8)
        put(32, uint32_t(extra.size()), 4);
    for (uint32_t v : extra)
        for (int i = 0; i < 4; ++i)
            info.push_back(uint8_t(v >> (8 * i)));
    return info;
}

// Colour table entry i is 0xC0C000 + i, so that every index, 0 included, differs from the
// black of a pixel nothing was drawn to.
constexpr uint32_t kIndexColor = 0xC0C000;

// Rows top-down, split by '|': a hex digit is the colour of that index, '.' a pixel left black.
std::vector<uint32_t> Picture(const std::string& rows)
{
    std::vector<uint32_t> out;
    for (char c : rows)
        if (c == '.')
            out.push_back(0);
        else if (c != '|')
            out.push_back(kIndexColor + uint32_t(std::stoul(std::string(1, c), nullptr, 16)));
    return out;
}

TEST(BitmapDraw, RleRunsAreCutAtTheEdgesOfThePicture)
{
    struct Case {
        const char* what;
        uint32_t compression;
        int32_t width, height;
        std::vector<uint8_t> bits;
        const char* picture; // null: nothing drawn, the drawing fails
    };
    const uint32_t rle8 = Platform::kBitmapRle8, rle4 = Platform::kBitmapRle4;
    const Case cases[] = {
        // Rows padded to a multiple of four pixels, the padding stored as pixels.
        {"RLE8 width 1: a run of 4", rle8, 1, 2, {0x04, 0x05, 0x00, 0x00, 0x04, 0x06, 0x00, 0x01}, "6|5"},
        {"RLE8 width 3: a literal group of 4",
         rle8,
         3,
         2,
         {0x00, 0x04, 0x01, 0x02, 0x03, 0x04, 0x00, 0x00, 0x03, 0x05, 0x01, 0x06, 0x00, 0x01},
         "555|123"},
        {"RLE8 width 5: runs of 4, 1 and 3",
         rle8,
         5,
         2,
         {0x04, 0x06, 0x01, 0x07, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x00, 0x06, 1, 2, 3, 4, 5, 6, 0x00, 0x01},
         "88123|66667"},
        {"RLE8 width 7: a literal group of 5 then a run of 3",
         rle8,
         7,
         1,
         {0x00, 0x05, 1, 2, 3, 4, 5, 0x00, 0x03, 0x09, 0x00, 0x00, 0x00, 0x01},
         "1234599"},
        {"RLE4 width 1: a run of 4", rle4, 1, 1, {0x04, 0x34, 0x00, 0x01}, "3"},
        {"RLE4 width 3: runs of 2 and 2",
         rle4,
         3,
         2,
         {0x02, 0x12, 0x02, 0x34, 0x00, 0x00, 0x00, 0x04, 0x56, 0x78, 0x00, 0x01},
         "567|123"},
        {"RLE4 width 5: a literal group of 6 in three bytes, then a run of 6",
         rle4,
         5,
         2,
         {0x00, 0x06, 0x12, 0x34, 0x56, 0x00, 0x00, 0x00, 0x06, 0x78, 0x00, 0x01},
         "78787|12345"},
        {"RLE4 width 7: a run of 8", rle4, 7, 1, {0x08, 0x9A, 0x00, 0x01}, "9A9A9A9"},
        {"RLE4 width 3: a literal group of 3 in two bytes", rle4, 3, 1, {0x00, 0x03, 0xAB, 0xC0, 0x00, 0x01}, "ABC"},
        // Skip-ahead codes.
        {"a skip inside the picture",
         rle8,
         3,
         2,
         {0x01, 0x01, 0x00, 0x02, 0x01, 0x01, 0x01, 0x02, 0x00, 0x01},
         "..2|1.."},
        {"a skip past the right edge drops the rest of the row",
         rle8,
         3,
         2,
         {0x01, 0x01, 0x00, 0x02, 0x05, 0x00, 0x02, 0x02, 0x00, 0x00, 0x03, 0x03, 0x00, 0x01},
         "333|1.."},
        {"a skip past the right edge before any pixel",
         rle8,
         3,
         1,
         {0x00, 0x02, 0x05, 0x00, 0x02, 0x02, 0x00, 0x01},
         nullptr},
        {"a skip past the bottom ends the drawing",
         rle8,
         2,
         2,
         {0x01, 0x01, 0x00, 0x02, 0x00, 0x05, 0x02, 0x03, 0x00, 0x01},
         "..|1."},
        {"a skip cut short by the end of the data", rle8, 2, 1, {0x01, 0x01, 0x00, 0x02, 0x05}, "1."},
        // Data that end early, and data that draw nothing.
        {"no end mark", rle8, 3, 2, {0x03, 0x01, 0x00, 0x00, 0x02, 0x02}, "22.|111"},
        {"a lone byte after the last code", rle8, 1, 1, {0x01, 0x03, 0x00}, "3"},
        {"an RLE8 literal group cut by the end of the data", rle8, 4, 1, {0x00, 0x04, 0x01, 0x02}, "12.."},
        {"an RLE4 literal group cut by the end of the data", rle4, 4, 1, {0x00, 0x04, 0x12}, "12.."},
        {"runs after the last row", rle8, 1, 2, {0x00, 0x00, 0x00, 0x00, 0x02, 0x05, 0x00, 0x01}, nullptr},
        {"nothing but codes", rle8, 2, 2, {0x00, 0x00, 0x00, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01}, nullptr},
        {"pixels after the end mark", rle4, 2, 1, {0x00, 0x01, 0x02, 0x11}, nullptr},
        {"no data", rle8, 2, 1, {}, nullptr},
    };
    std::vector<uint32_t> table;
    for (uint32_t i = 0; i < 16; ++i)
        table.push_back(kIndexColor + i);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> info = Info(c.width, c.height, c.compression == rle8 ? 8 : 4, c.compression, table);
        // Guard pixels after the picture must stay as they are.
        const size_t area = size_t(c.width) * size_t(c.height);
        std::vector<uint32_t> target(area + 4, 0);
        std::fill(target.begin() + ptrdiff_t(area), target.end(), 0xEEEEEEEE);
        Platform::DrawContext dc{reinterpret_cast<uint8_t*>(target.data()), c.width, c.height, c.width * 4,
                                 Platform::kModeXrgb32};
        // The data in a block of their own size, so that a read past them is caught.
        const std::unique_ptr<uint8_t[]> bits(new uint8_t[c.bits.size() + (c.bits.empty() ? 1 : 0)]);
        std::copy(c.bits.begin(), c.bits.end(), bits.get());
        const int32_t lines = Platform::DrawBitmap(dc, info.data(), info.size(), bits.get(), c.bits.size());
        EXPECT_EQ(lines, c.picture ? c.height : 0);
        std::vector<uint32_t> expected = c.picture ? Picture(c.picture) : std::vector<uint32_t>(area, 0);
        expected.insert(expected.end(), 4, 0xEEEEEEEE);
        EXPECT_EQ(target, expected);
    }
}

TEST(BitmapDraw, ShortChannelsWidenByRepeatingTheirHighBits)
{
    struct Case {
        const char* what;
        uint16_t bitCount;
        uint32_t pixel;
        uint32_t expected;
    };
    const uint32_t kMasks565[3] = {0xF800, 0x07E0, 0x001F};
    const Case cases[] = {
        {"555 black", 16, 0x0000, 0x000000},      {"555 white", 16, 0x7FFF, 0xFFFFFF},
        {"555 red top", 16, 0x7C00, 0xFF0000},    {"555 green top", 16, 0x03E0, 0x00FF00},
        {"555 blue top", 16, 0x001F, 0x0000FF},   {"555 lowest step", 16, 0x0421, 0x080808},
        {"555 half", 16, 0x4210, 0x848484},       {"565 black", 3, 0x0000, 0x000000},
        {"565 white", 3, 0xFFFF, 0xFFFFFF},       {"565 red top", 3, 0xF800, 0xFF0000},
        {"565 green top", 3, 0x07E0, 0x00FF00},   {"565 blue top", 3, 0x001F, 0x0000FF},
        {"565 lowest step", 3, 0x0821, 0x080408}, {"565 half", 3, 0x8410, 0x848284},
        {"565 pattern", 3, 0xA54A, 0xA5AA52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // bitCount 3 stands for 16 bits by bit fields.
        const bool fields = c.bitCount == 3;
        const std::vector<uint8_t> info =
            Info(1, 1, 16, fields ? Platform::kBitmapBitfields : Platform::kBitmapRgb,
                 fields ? std::vector<uint32_t>(kMasks565, kMasks565 + 3) : std::vector<uint32_t>{});
        const uint8_t bits[4] = {uint8_t(c.pixel), uint8_t(c.pixel >> 8), 0, 0};
        uint32_t wide = 0xEEEEEEEE;
        Platform::DrawContext dc{reinterpret_cast<uint8_t*>(&wide), 1, 1, 4, Platform::kModeXrgb32};
        ASSERT_EQ(Platform::DrawBitmap(dc, info.data(), info.size(), bits, sizeof bits), 1);
        EXPECT_EQ(wide & 0xFFFFFF, c.expected);
        // Narrowed back into the bitmap's own format, every value comes back unchanged.
        uint16_t narrow = 0;
        Platform::DrawContext dc16{reinterpret_cast<uint8_t*>(&narrow), 1, 1, 2,
                                   fields ? Platform::kModeRgb565 : Platform::kModeRgb555};
        ASSERT_EQ(Platform::DrawBitmap(dc16, info.data(), info.size(), bits, sizeof bits), 1);
        EXPECT_EQ(narrow, c.pixel);
    }
}

// Rows placed partly outside the context (a column to the left, a row below): only the pixels
// inside are written, in the context's format, and a 32-bit context's unused byte is zero
// whatever the source held there.
TEST(BitmapDraw, RowsAreClippedAndPackedIntoEveryFormat)
{
    const uint32_t pixels[2 * 3] = {0xFF112233, 0xAA445566, 0x80778899, 0x01FFFFFF, 0x00808080, 0x7F000000};
    struct Case {
        Platform::SurfaceFormat format;
        std::vector<uint8_t> expected; // the 2x2 context's bytes after drawing at (-1, 1)
    };
    const Case cases[] = {
        {Platform::kModeXrgb32, {9, 9, 9, 9, 9, 9, 9, 9, 0x66, 0x55, 0x44, 0, 0x99, 0x88, 0x77, 0}},
        {Platform::kModeXbgr32, {9, 9, 9, 9, 9, 9, 9, 9, 0x44, 0x55, 0x66, 0, 0x77, 0x88, 0x99, 0}},
        {Platform::kModeRgb555, {9, 9, 9, 9, 0x4C, 0x21, 0x33, 0x3A}},
        {Platform::kModeBgr24, {9, 9, 9, 9, 9, 9, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format.bitCount);
        std::vector<uint8_t> target(c.expected.size(), 9);
        const int32_t pitch = int32_t(target.size() / 2);
        Platform::DrawContext dc{target.data(), 2, 2, pitch, c.format};
        Platform::DrawRows32(dc, -1, 1, pixels, 3, 2, 3);
        EXPECT_EQ(target, c.expected);
    }
}

} // namespace
