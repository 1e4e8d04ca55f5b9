#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "gfx/geometry.h"
#include "gfx/image32.h"
#include "gfx/surface.h"

// Reads drawn text back without golden pixels (which change with every font version): the
// box the ink covers and how many pixels of each colour there are.
namespace TestSupport {

// Pixels as 0x00RRGGBB, rows top-down.
struct TextPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> rgb;
    uint32_t At(int32_t x, int32_t y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
};

TextPicture PictureOf(const CImage32& image);
// A surface in a 32-bit display format (7).
TextPicture PictureOf(const CSurface& surface);

// The smallest rectangle holding every pixel that differs from background (an empty Rect when
// none does).
Rect InkBounds(const TextPicture& picture, uint32_t background);
// The number of pixels of every colour.
std::map<uint32_t, int64_t> ColourHistogram(const TextPicture& picture);
// The picture turned a quarter clockwise.
TextPicture TurnedClockwise(const TextPicture& picture);

// A COLORREF (0x00BBGGRR) as the 0x00RRGGBB of a picture.
constexpr uint32_t RgbOf(uint32_t colorRef)
{
    return ((colorRef & 0xFF) << 16) | (colorRef & 0xFF00) | ((colorRef >> 16) & 0xFF);
}

} // namespace TestSupport
