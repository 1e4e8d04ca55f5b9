#include "gfx/pixel_format.h"

int BytesPerPixel(PixelFormat format)
{
    if (format == kPixelPal8)
        return 1;
    int bytes = 0;
    VisitDirectFormat(format, [&](auto traits) { bytes = decltype(traits)::kBytes; });
    return bytes;
}

PixelFormat AlphaPartner(PixelFormat format)
{
    switch (format) {
    case kPixelRgb565: return kPixelRgb565A4;
    case kPixelPal8:
    case kPixelRgb555: return kPixelRgb555A4;
    case kPixelRgb24:
    case kPixelXrgb32: return kPixelArgb32;
    case kPixelBgr24:
    case kPixelXbgr32: return kPixelAbgr32;
    default: return kPixelNone;
    }
}

uint32_t ColorToFormat(PixelFormat format, ColorRef color)
{
    if (color == kNoColor)
        return kNoColor;
    if (format == kPixelPal8)
        return color;
    uint32_t pixel = kNoColor;
    VisitDirectFormat(format, [&](auto traits) {
        pixel = decltype(traits)::FromRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    });
    return pixel;
}

ColorRef ColorFromPixel(PixelFormat format, uint32_t pixel)
{
    ColorRef color = 0;
    VisitDirectFormat(format, [&](auto traits) {
        Rgb c = decltype(traits)::ToRgb(pixel);
        color = MakeColorRef(c.r, c.g, c.b);
    });
    return color;
}

namespace {

struct MaskSet {
    uint32_t r, g, b;
};

bool Matches(const PixelFormatDesc& d, const MaskSet& m)
{
    return d.redMask == m.r && d.greenMask == m.g && d.blueMask == m.b;
}

constexpr MaskSet kMasks565{0xF800, 0x07E0, 0x001F};
constexpr MaskSet kMasks555{0x7C00, 0x03E0, 0x001F};
constexpr MaskSet kMasksRgb{0xFF0000, 0x00FF00, 0x0000FF};
constexpr MaskSet kMasksBgr{0x0000FF, 0x00FF00, 0xFF0000};

PixelFormat ClassifyPair(const PixelFormatDesc& d, const MaskSet& first, PixelFormat firstCode, const MaskSet& second,
                         PixelFormat secondCode)
{
    if (Matches(d, first))
        return firstCode;
    if (Matches(d, second))
        return secondCode;
    return kPixelUnknown;
}

} // namespace

PixelFormat ClassifyDisplayFormat(const PixelFormatDesc* desc)
{
    if (!desc)
        return -1;
    switch (desc->bitCount) {
    case 8: return kPixelPal8;
    case 16: return ClassifyPair(*desc, kMasks565, kPixelRgb565, kMasks555, kPixelRgb555);
    case 24: return ClassifyPair(*desc, kMasksRgb, kPixelRgb24, kMasksBgr, kPixelBgr24);
    case 32: return ClassifyPair(*desc, kMasksRgb, kPixelXrgb32, kMasksBgr, kPixelXbgr32);
    default: return kPixelUnknown;
    }
}
