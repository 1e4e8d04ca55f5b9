#pragma once
#include <cstdint>

#include "gfx/geometry.h"

// The pixel window of a locked picture, handed to every raster member for its source and
// destination.
struct PixelView {
    uint8_t valid = 0;
    uint8_t* bits = nullptr; // top-left pixel
    int32_t pitch = 0;       // bytes from one row to the next
    Rect bounds;             // always (0, 0, width, height)

    uint8_t* Row(int32_t y) const { return bits + static_cast<intptr_t>(y) * pitch; }
    // rect intersected with bounds (null: the bounds), written to out and returned.
    Rect& ClipRect(Rect& out, const Rect* rect) const
    {
        out = Intersect(rect ? *rect : bounds, bounds);
        return out;
    }
};
