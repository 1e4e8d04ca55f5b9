#pragma once
#include <cstdint>

#include "gfx/geometry.h"
#include "gfx/pixel_view.h"

// The clipped rectangles of one raster call and the terms of its nearest-neighbour walk.
struct BlitSetup {
    uint8_t oneToOne = 0;
    Rect src;
    Rect dst;
    Rect clip;
    int32_t xErrorStart = 0, xRemainder = 0, xDivisor = 0, xStep = 0;
    int32_t yErrorStart = 0, yRemainder = 0, yDivisor = 0, yStep = 0;
};

// 0 when something is visible, 1 when nothing is. srcRect null: the source bounds (not
// intersected with them); dstSize null: no stretch; clip null: the destination bounds.
int ClipBlitRects(const PixelView& dst, const PixelView& src, int32_t x, int32_t y, BlitSetup& out, const Rect* srcRect,
                  const Size* dstSize, const Rect* clip);

// The same computation with the clip rectangle already chosen; `clip` is limited to the
// destination bounds in place, which is what callers that own the rectangle expect.
int ClipBlitRectsInPlace(const Rect& dstBounds, const Rect& srcBounds, int32_t x, int32_t y, BlitSetup& out,
                         const Rect* srcRect, const Size* dstSize, Rect& clip);

// The mirrored (left-right flipped) clip of the 32-bit image: columns cut at the left of
// the destination come off the right of the source, and the stretch terms use doubled
// numerators and divisors so that each column samples the nearest source column.
int ClipBlitRectsMirrored(const Rect& dstBounds, const Rect& srcBounds, int32_t x, int32_t y, BlitSetup& out,
                          const Rect* srcRect, const Size* dstSize, Rect& clip);

// Source positions of a stretch, one per destination column or row, each limited to
// [lo, hi). The walks differ in when they step and cannot be merged:
//  - the surface walk steps first, then reads (2 to 4 reads 0, 0, 1, 1);
//  - the image walk reads, then steps (2 to 4 reads 0, 0, 0, 1), and its mirrored form reads
//    the pixel left of a pointer that moves leftwards from the right edge.
struct StretchAxis {
    int32_t start; // source left or top; the right edge for the mirrored walk
    int32_t count; // destination pixels
    int32_t errorStart, remainder, divisor, step;
};
StretchAxis StretchColumns(const BlitSetup& s, bool fromRight = false);
StretchAxis StretchRows(const BlitSetup& s);
void WalkSurfaceAxis(const StretchAxis& axis, int32_t lo, int32_t hi, int32_t* out);
void WalkImageAxis(const StretchAxis& axis, int32_t lo, int32_t hi, int32_t* out);
void WalkImageAxisMirrored(const StretchAxis& axis, int32_t lo, int32_t hi, int32_t* out);
