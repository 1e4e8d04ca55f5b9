#pragma once
#include <algorithm>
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

// The computation with the clip rectangle already chosen; `clip` is limited to the
// destination bounds in place, which is what callers that own the rectangle expect.
// 0 when something is visible, 1 when nothing is. srcRect null: the source bounds (not
// intersected with them); dstSize null: no stretch.
int ClipBlitRectsInPlace(const Rect& dstBounds, const Rect& srcBounds, int32_t x, int32_t y, BlitSetup& out,
                         const Rect* srcRect, const Size* dstSize, Rect& clip);

namespace BlitClip {

// The extent between two edges, which may exceed the 32-bit range.
inline int64_t Extent(int32_t lo, int32_t hi) { return int64_t{hi} - lo; }

// Whether a placed rectangle, its edges in 64 bits, meets the clip.
[[gnu::always_inline]] inline bool Visible(int64_t left, int64_t right, int64_t top, int64_t bottom, const Rect& c)
{
    return std::max<int64_t>(left, c.left) < std::min<int64_t>(right, c.right) &&
           std::max<int64_t>(top, c.top) < std::min<int64_t>(bottom, c.bottom);
}

// The one-to-one clip of source rectangle s placed at (x, y) against the final clip c, into
// the source and destination rectangles. Edges are worked in 64 bits: a picture placed near
// the ends of the 32-bit range is clipped away rather than wrapped round. Inline:
// sprite-sized calls spend much of their time here.
[[gnu::always_inline]] inline int OneToOneRects(const Rect& c, Rect s, int32_t x, int32_t y, Rect& from, Rect& to,
                                                bool mirrored = false)
{
    const int64_t right = x + Extent(s.left, s.right), bottom = y + Extent(s.top, s.bottom);
    if (!Visible(x, right, y, bottom, c))
        return 1;
    // Each cut is shorter than the source's extent here, so the cut edges stay in range.
    const int64_t cutLeft = c.left > x ? int64_t{c.left} - x : 0;
    const int64_t cutRight = right > c.right ? right - c.right : 0;
    s.left = static_cast<int32_t>(s.left + (mirrored ? cutRight : cutLeft));
    s.right = static_cast<int32_t>(s.right - (mirrored ? cutLeft : cutRight));
    s.top = static_cast<int32_t>(s.top + (c.top > y ? int64_t{c.top} - y : 0));
    s.bottom = static_cast<int32_t>(s.bottom - (bottom > c.bottom ? bottom - c.bottom : 0));
    from = s;
    to = {x > c.left ? x : c.left, y > c.top ? y : c.top, static_cast<int32_t>(right < c.right ? right : c.right),
          static_cast<int32_t>(bottom < c.bottom ? bottom : c.bottom)};
    return s.IsEmpty() ? 1 : 0;
}

// The same into a call's setup.
[[gnu::always_inline]] inline int OneToOne(const Rect& c, Rect s, int32_t x, int32_t y, BlitSetup& out,
                                           bool mirrored = false)
{
    return OneToOneRects(c, s, x, y, out.src, out.dst, mirrored);
}

} // namespace BlitClip

// The whole clip of one call: srcRect null: the source bounds (not intersected with them);
// dstSize null: no stretch; clip null: the destination bounds. 0 when something is
// visible, 1 when nothing is.
[[gnu::always_inline]] inline int ClipBlitRects(const PixelView& dst, const PixelView& src, int32_t x, int32_t y,
                                                BlitSetup& out, const Rect* srcRect, const Size* dstSize,
                                                const Rect* clip)
{
    Rect c = clip ? *clip : dst.bounds;
    if (dstSize || (srcRect && srcRect->right < srcRect->left))
        return ClipBlitRectsInPlace(dst.bounds, src.bounds, x, y, out, srcRect, dstSize, c);
    c = Intersect(c, dst.bounds);
    out.clip = c;
    out.oneToOne = 1;
    return BlitClip::OneToOne(c, srcRect ? *srcRect : src.bounds, x, y, out);
}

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
