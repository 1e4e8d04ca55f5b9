// Bit-field bitmaps whose channel masks reach the top bit of the pixel word.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/byte_order.h"
#include "platform/bitmap_draw.h"

namespace {

// A 1x1 32-bit bit-field bitmap: the 40-byte header followed by the three masks.
std::vector<uint8_t> InfoBitfields32(uint32_t red, uint32_t green, uint32_t blue)
{
    std::vector<uint8_t> info(52, 0);
    ByteOrder::StoreLe32(info.data(), 40);
    ByteOrder::StoreLe32(info.data() + 4, 1);
    ByteOrder::StoreLe32(info.data() + 8, 1);
    ByteOrder::StoreLe16(info.data() + 12, 1);
    ByteOrder::StoreLe16(info.data() + 14, 32);
    ByteOrder::StoreLe32(info.data() + 16, Platform::kBitmapBitfields);
    ByteOrder::StoreLe32(info.data() + 40, red);
    ByteOrder::StoreLe32(info.data() + 44, green);
    ByteOrder::StoreLe32(info.data() + 48, blue);
    return info;
}

// A 32-bit target with its red channel in the top byte.
constexpr Platform::SurfaceFormat kRgbx32{32, 0xFF000000, 0x00FF0000, 0x0000FF00};

TEST(BitmapMask, ChannelsInTheTopBitsAreReadAndWritten)
{
    struct Case {
        const char* what;
        uint32_t red, green, blue;
        uint32_t pixel;
        Platform::SurfaceFormat target;
        uint32_t drawn;
    };
    const Case cases[] = {
        {"red in the top byte", 0xFF000000, 0x00FF0000, 0x0000FF00, 0x80402010, Platform::kModeXrgb32, 0x00804020},
        {"top byte all ones", 0xFF000000, 0x00FF0000, 0x0000FF00, 0xFF00FF00, Platform::kModeXrgb32, 0x00FF00FF},
        {"only bit 31 set", 0xFF000000, 0x00FF0000, 0x0000FF00, 0x80000000, Platform::kModeXrgb32, 0x00800000},
        {"nine bits from bit 23, only the top one set", 0xFF800000, 0x0000FF00, 0x000000FF, 0x8000A05A,
         Platform::kModeXrgb32, 0x0080A05A},
        {"nine bits from bit 23, all but the top one set", 0xFF800000, 0x0000FF00, 0x000000FF, 0x7F80A05A,
         Platform::kModeXrgb32, 0x007FA05A},
        {"ten bits from bit 22 narrow", 0xFFC00000, 0x003FF000, 0x00000FFC, 0xABFFFFFF, Platform::kModeXrgb32,
         0x00ABFFFF},
        {"blue in the top byte", 0x000000FF, 0x0000FF00, 0xFF000000, 0xC0000000, Platform::kModeXrgb32, 0x000000C0},
        {"into a target with red on top", 0x00FF0000, 0x0000FF00, 0x000000FF, 0x00C01020, kRgbx32, 0xC0102000},
        {"top byte to top byte", 0xFF000000, 0x00FF0000, 0x0000FF00, 0x91A2B300, kRgbx32, 0x91A2B300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> info = InfoBitfields32(c.red, c.green, c.blue);
        uint8_t bits[4];
        ByteOrder::StoreLe32(bits, c.pixel);
        uint32_t target[2] = {0x12345678, 0x9ABCDEF0};
        Platform::DrawContext dc{reinterpret_cast<uint8_t*>(target), 1, 1, 4, c.target};
        ASSERT_EQ(Platform::DrawBitmap(dc, info.data(), info.size(), bits, sizeof bits), 1);
        EXPECT_EQ(target[0], c.drawn) << std::hex << target[0];
        EXPECT_EQ(target[1], 0x9ABCDEF0u) << "past the picture";
    }
}

} // namespace
