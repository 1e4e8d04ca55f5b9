#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "gfx/surface.h"
#include "support/surface_factory.h"

// Digit strips whose glyphs are each one colour of their own, so that where a number's glyphs
// landed is read back from the target's pixels. Pixel (0, 0) and each glyph's bottom-right
// pixel hold the key colour: pictures loaded from files take their key from (0, 0), and a
// keyed copy leaves the glyphs' corners alone.
namespace DigitStrips {

inline constexpr uint32_t kKey = 0x00FF00FF;

inline uint32_t GlyphColour(int32_t glyph) { return 0x00200008u + uint32_t(glyph) * 0x00101010u; }

// Top-down 0x00RRGGBB pixels of a strip of `glyphs` glyphs of width x height.
inline std::vector<uint32_t> Pixels(int32_t glyphs, int32_t width, int32_t height)
{
    std::vector<uint32_t> p(size_t(glyphs * width * height));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < glyphs * width; ++x) {
            const int32_t g = x / width;
            const bool corner = (x % width == width - 1 && y == height - 1) || (x == 0 && y == 0);
            p[size_t(y * glyphs * width + x)] = corner ? kKey : GlyphColour(g);
        }
    return p;
}

// The strip as a 32-bit surface keyed on kKey.
inline void MakeStrip(TestSupport::HeadlessDisplayScope& display, CSurface& strip, int32_t glyphs, int32_t width,
                      int32_t height)
{
    TestSupport::MakeSurface(display, strip, kPixelXrgb32, glyphs * width, height);
    const std::vector<uint32_t> p = Pixels(glyphs, width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < glyphs * width; ++x)
            TestSupport::PutSurfacePixel(strip, x, y, p[size_t(y * glyphs * width + x)]);
    strip.SetColorKeyRgb(255, 0, 255);
}

// The glyph a pixel shows, -1 for none.
inline int32_t GlyphOf(uint32_t pixel)
{
    for (int32_t g = 0; g < 12; ++g)
        if (pixel == GlyphColour(g))
            return g;
    return -1;
}

// (left x, glyph) of every run of glyph pixels along row y.
inline std::vector<std::pair<int32_t, int32_t>> GlyphsInRow(const CSurface& target, int32_t y)
{
    int32_t w = 0, h = 0;
    target.GetSize(w, h);
    std::vector<std::pair<int32_t, int32_t>> found;
    int32_t previous = -1;
    for (int32_t x = 0; x < w; ++x) {
        const int32_t g = GlyphOf(TestSupport::SurfacePixelAt(target, x, y));
        if (g >= 0 && g != previous)
            found.emplace_back(x, g);
        previous = g;
    }
    return found;
}

// The first row of column x that shows the glyph, -1 when none does.
inline int32_t TopOfGlyph(const CSurface& target, int32_t x, int32_t glyph)
{
    int32_t w = 0, h = 0;
    target.GetSize(w, h);
    for (int32_t y = 0; y < h; ++y)
        if (GlyphOf(TestSupport::SurfacePixelAt(target, x, y)) == glyph)
            return y;
    return -1;
}

} // namespace DigitStrips
