#pragma once
// The corner builders of the turned drawing: each gives the four destination corners that
// receive the source area's top-left, top-right, bottom-right and bottom-left pixels.
// Pure arithmetic, so each is tested without a picture. Angles are 512 steps per turn,
// positive clockwise on screen; scales are 16.16 (65536 = 1). Results wrap to 32 bits like
// the coordinates of the polygon blits; the blits draw nothing beyond their own range.
#include <array>
#include <cstdint>
#include <optional>

#include "gfx/geometry.h"
#include "gfx/poly/polygon.h"

using Quad = std::array<Point, 4>;

namespace TurnCorners {

// The inclusive corners of a rectangle with exclusive right and bottom edges.
Quad OfArea(const Rect& area);

// The offset (ox, oy) turned by angle about pivot (px, py).
Point TurnAbout(int32_t px, int32_t py, int64_t ox, int64_t oy, int32_t angle);

// A w x h picture centred on (cx, cy), squeezed by the angle's cosine with the left and
// right edges tapered in perspective; mirrored for negative cosines.
Quad CardFlip(int32_t w, int32_t h, int32_t cx, int32_t cy, int32_t angle);

// The box with top-left (x, y) receiving the picture turned by exactly 90, 180 or 270
// degrees (any other value: unturned); scale 0 is unscaled.
Quad QuarterTurn(int32_t w, int32_t h, int32_t x, int32_t y, int32_t degrees, int32_t scale);

// The picture rotated about its centre placed on (cx, cy); nothing for a zero scale or a
// zero scaled distance between the far corners.
std::optional<Quad> RotatedScaled(int32_t w, int32_t h, int32_t cx, int32_t cy, int32_t angle, int32_t scaleX,
                                  int32_t scaleY);

// Anchors of the box of the anchored rotation.
enum Pivot : int32_t {
    kPivotTopLeft = 0,
    kPivotTopRight = 1,
    kPivotBottomLeft = 2,
    kPivotBottomRight = 3,
    kPivotCentre = 4,
};

// A w x h area scaled to the box (x, y) to (x + e, y + f) inclusive and turned about the
// anchor's point of that box; nothing for a zero scale or size or an unknown anchor.
std::optional<Quad> Anchored(int32_t w, int32_t h, int32_t x, int32_t y, int32_t angle, int32_t scale, int32_t anchor);

} // namespace TurnCorners
