#pragma once
// The shapes the polygon blits share: corner points, the edge record of the walk, and the
// signatures of the member routines the dispatchers pick per pair of formats.
#include <cstdint>

#include "gfx/geometry.h"
#include "gfx/pixel_view.h"

// A corner: an inclusive pixel position (a w x h area has its far corner at w - 1, h - 1).
struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// One edge of a chain: destination (x0, y0) to (x1, y1), or for the matching source edge
// the source positions (ua, va) to (ub, vb) in the same four fields.
struct PolyEdge {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
};
static_assert(sizeof(PolyEdge) == 16);

// A plain or keyed member: (source, destination, key in the member's form, source points,
// destination points, clip or null for the destination bounds, sourceEndExclusive, count).
// Always 0.
using PolyMember = int (*)(const PixelView& src, const PixelView& dst, uint32_t key, const Point* srcPoints,
                           const Point* dstPoints, const Rect* clip, uint8_t sourceEndExclusive, int32_t count);

// A blended keyed member: as above with the opacity (0..255) after the key. Always 0.
using PolyBlendMember = int (*)(const PixelView& src, const PixelView& dst, uint32_t key, int32_t opacity,
                                const Point* srcPoints, const Point* dstPoints, const Rect* clip,
                                uint8_t sourceEndExclusive, int32_t count);
