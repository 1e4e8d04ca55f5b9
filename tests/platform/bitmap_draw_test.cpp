#include <gtest/gtest.h>

#include <cstring>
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

} // namespace
