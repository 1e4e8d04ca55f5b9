#pragma once
// Surfaces for the turned-drawing and wipe tests: 32-bit pictures whose pixels hold their
// own coordinates, so that a drawn pixel tells which source pixel reached it.
#include <gtest/gtest.h>

#include <cstdint>

#include "gfx/surface.h"
#include "support/surface_factory.h"

namespace CodedSurfaces {

constexpr uint32_t kMark = 0x400000;  // set in every coded pixel, never in a background
constexpr uint32_t kKey = 0x00FF00FF; // the key colour the keyed tests plant

inline uint32_t Code(int32_t x, int32_t y) { return kMark | uint32_t(y) << 10 | uint32_t(x); }

inline void FillSurface(CSurface& s, uint32_t value)
{
    int32_t w = 0, h = 0;
    s.GetSize(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            TestSupport::PutSurfacePixel(s, x, y, value);
}

// A w x h Xrgb32 surface of coded pixels (w, h up to 1024) with the key set to kKey.
inline void MakeCoded(TestSupport::HeadlessDisplayScope& scope, CSurface& s, int32_t w, int32_t h)
{
    ASSERT_EQ(TestSupport::MakeSurface(scope, s, kPixelXrgb32, w, h), 0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            TestSupport::PutSurfacePixel(s, x, y, Code(x, y));
    s.SetColorKeyRgb(0xFF, 0x00, 0xFF);
    ASSERT_EQ(s.GetColorKey(), kKey);
}

// A w x h Xrgb32 surface filled with one value.
inline void MakeFilled(TestSupport::HeadlessDisplayScope& scope, CSurface& s, int32_t w, int32_t h, uint32_t value)
{
    ASSERT_EQ(TestSupport::MakeSurface(scope, s, kPixelXrgb32, w, h), 0);
    FillSurface(s, value);
}

} // namespace CodedSurfaces
