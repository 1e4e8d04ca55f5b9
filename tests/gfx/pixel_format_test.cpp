#include <gtest/gtest.h>

#include "gfx/pixel_format.h"
#include "gfx/pixel_view.h"

namespace {

struct ToFormatCase {
    PixelFormat format;
    ColorRef color;
    uint32_t pixel;
};

TEST(PixelFormat, ColorToFormat)
{
    const ToFormatCase cases[] = {
        {kPixelPal8, 0x00123456, 0x00123456},
        {kPixelRgb565, 0x00FFFFFF, 0xFFFF},
        {kPixelRgb565A4, 0x00FFFFFF, 0xFFFF},
        {kPixelRgb555, 0x00FFFFFF, 0x7FFF},
        {kPixelRgb555A4, 0x00FFFFFF, 0x7FFF},
        {kPixelRgb24, 0x00FFFFFF, 0x00FFFFFF},
        {kPixelBgr24, 0x00FFFFFF, 0x00FFFFFF},
        {kPixelXrgb32, 0x00FFFFFF, 0x00FFFFFF},
        {kPixelXbgr32, 0x00FFFFFF, 0x00FFFFFF},
        // red 0x12, green 0x34, blue 0x56
        {kPixelRgb565, 0x00563412, (0x10u << 8) | (0x34u << 3) | (0x56u >> 3)},
        {kPixelRgb555, 0x00563412, (0x10u << 7) | (0x30u << 2) | (0x56u >> 3)},
        {kPixelRgb24, 0x00563412, 0x00123456},
        {kPixelArgb32, 0x00563412, 0x00123456},
        {kPixelBgr24, 0x00563412, 0x00563412},
        {kPixelAbgr32, 0x00563412, 0x00563412},
        {kPixelRgb565, kNoColor, kNoColor},
        {kPixelPal8, kNoColor, kNoColor},
        {kPixelNone, 0x00563412, kNoColor},
        {kPixelUnknown, 0x00563412, kNoColor},
        {9, 0x00563412, kNoColor},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorToFormat(c.format, c.color), c.pixel) << "format " << c.format;
}

TEST(PixelFormat, ColorFromPixelExpandsWithoutReplicatingLowBits)
{
    const ToFormatCase cases[] = {
        {kPixelRgb565, 0x00F8FCF8, 0xFFFF},
        {kPixelRgb565A4, 0x00F8FCF8, 0x000FFFFF}, // the alpha bits are not colour
        {kPixelRgb555, 0x00F8F8F8, 0xFFFF},       // bit 15 ignored
        {kPixelRgb555A4, 0x00F8F8F8, 0x7FFF},
        {kPixelRgb24, 0x00563412, 0x00123456},
        {kPixelXrgb32, 0x00563412, 0xAB123456},
        {kPixelArgb32, 0x00563412, 0xFF123456},
        {kPixelBgr24, 0x00563412, 0x00563412},
        {kPixelAbgr32, 0x00563412, 0xFF563412},
        {kPixelPal8, 0, 0x17},
        {9, 0, 0x123456},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorFromPixel(c.format, c.pixel), c.color) << "format " << c.format;
}

TEST(PixelFormat, RoundTripKeepsTheHighBitsOfEveryChannel)
{
    for (PixelFormat f : {kPixelRgb565, kPixelRgb555, kPixelRgb24, kPixelBgr24, kPixelXrgb32, kPixelXbgr32,
                          kPixelRgb565A4, kPixelRgb555A4, kPixelArgb32, kPixelAbgr32}) {
        const uint32_t greenMask = (f == kPixelRgb565 || f == kPixelRgb565A4) ? 0xFC : 0xF8;
        const bool sixteen = f == kPixelRgb565 || f == kPixelRgb555 || f == kPixelRgb565A4 || f == kPixelRgb555A4;
        for (uint32_t v = 0; v < 256; v += 7) {
            const ColorRef color = MakeColorRef(v, 255 - v, v ^ 0x5A);
            const ColorRef expected =
                sixteen ? MakeColorRef(v & 0xF8, (255 - v) & greenMask, (v ^ 0x5A) & 0xF8) : color;
            EXPECT_EQ(ColorFromPixel(f, ColorToFormat(f, color)), expected) << "format " << f;
        }
    }
}

struct ClassifyCase {
    uint32_t bits, r, g, b;
    PixelFormat expected;
};

TEST(PixelFormat, ClassifyDisplayFormat)
{
    const ClassifyCase cases[] = {
        {8, 0, 0, 0, kPixelPal8},
        {8, 0xF800, 0x07E0, 0x001F, kPixelPal8},
        {16, 0xF800, 0x07E0, 0x001F, kPixelRgb565},
        {16, 0x7C00, 0x03E0, 0x001F, kPixelRgb555},
        {16, 0x001F, 0x07E0, 0xF800, kPixelUnknown},
        {15, 0x7C00, 0x03E0, 0x001F, kPixelUnknown},
        {24, 0xFF0000, 0xFF00, 0xFF, kPixelRgb24},
        {24, 0xFF, 0xFF00, 0xFF0000, kPixelBgr24},
        {24, 0xF800, 0x07E0, 0x001F, kPixelUnknown},
        {32, 0xFF0000, 0xFF00, 0xFF, kPixelXrgb32},
        {32, 0xFF, 0xFF00, 0xFF0000, kPixelXbgr32},
        {32, 0xFF000000, 0xFF0000, 0xFF00, kPixelUnknown},
        {4, 0, 0, 0, kPixelUnknown},
    };
    for (const auto& c : cases) {
        PixelFormatDesc desc{c.bits, c.r, c.g, c.b, 0xFF000000};
        EXPECT_EQ(ClassifyDisplayFormat(&desc), c.expected) << c.bits << " bits";
    }
    EXPECT_EQ(ClassifyDisplayFormat(nullptr), -1);
}

TEST(PixelFormat, AlphaPartnersAndSizes)
{
    const struct {
        PixelFormat format, partner;
        int bytes;
    } cases[] = {
        {kPixelNone, kPixelNone, 0},       {kPixelUnknown, kPixelNone, 0},
        {kPixelPal8, kPixelRgb555A4, 1},   {kPixelRgb565, kPixelRgb565A4, 2},
        {kPixelRgb555, kPixelRgb555A4, 2}, {kPixelRgb24, kPixelArgb32, 3},
        {kPixelBgr24, kPixelAbgr32, 3},    {kPixelXrgb32, kPixelArgb32, 4},
        {kPixelXbgr32, kPixelAbgr32, 4},   {9, kPixelNone, 0},
        {kPixelRgb565A4, kPixelNone, 4},   {kPixelAbgr32, kPixelNone, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AlphaPartner(c.format), c.partner) << c.format;
        EXPECT_EQ(BytesPerPixel(c.format), c.bytes) << c.format;
    }
}

TEST(PixelFormat, TraitsKeepAlphaApartFromColour)
{
    EXPECT_EQ(Rgb565A4Traits::AlphaOf(0x000FFFFF), 15u);
    EXPECT_EQ(Rgb565A4Traits::WithAlpha(0xFFFF, 7), 0x0007FFFFu);
    EXPECT_EQ(Argb32Traits::AlphaOf(0x80123456), 0x80u);
    EXPECT_EQ(Xrgb32Traits::AlphaOf(0x00123456), 0xFFu); // no alpha: opaque
    uint8_t bytes[4] = {0, 0, 0, 0xEE};
    Bgr24Traits::Store(bytes, 0x00563412);
    EXPECT_EQ(bytes[0], 0x12); // red first
    EXPECT_EQ(bytes[2], 0x56);
    EXPECT_EQ(bytes[3], 0xEE); // three bytes only
    EXPECT_EQ(Bgr24Traits::Load(bytes), 0x00563412u);
}

TEST(PixelView, ClipRectIntersectsWithTheBounds)
{
    PixelView view;
    view.bounds = {0, 0, 640, 480};
    Rect out;
    EXPECT_EQ(view.ClipRect(out, nullptr), (Rect{0, 0, 640, 480}));
    const Rect partly{-10, 5, 700, 400};
    EXPECT_EQ(view.ClipRect(out, &partly), (Rect{0, 5, 640, 400}));
    const Rect outside{700, 500, 800, 600};
    EXPECT_TRUE(view.ClipRect(out, &outside).IsEmpty()); // not normalised
    EXPECT_EQ(out, (Rect{700, 500, 640, 480}));
}

} // namespace
