#include "gfx/poly/turn_corners.h"

#include "core/cos_table.h"
#include "gfx/mul_div.h"

namespace TurnCorners {
namespace {

constexpr int32_t kUnit = 65536;

// Coordinates are worked out in 64 bits and handed on modulo 2^32, as 32-bit code would.
Point At(int64_t x, int64_t y) { return {static_cast<int32_t>(x), static_cast<int32_t>(y)}; }

} // namespace

Quad OfArea(const Rect& area)
{
    const int64_t r = int64_t{area.right} - 1, b = int64_t{area.bottom} - 1;
    return {At(area.left, area.top), At(r, area.top), At(r, b), At(area.left, b)};
}

Point TurnAbout(int32_t px, int32_t py, int64_t ox, int64_t oy, int32_t angle)
{
    const int64_t c = Cos512(angle), s = Sin512(angle);
    // >> of a negative value is floor division by 65536, which the turn is defined with.
    return At(px + ((ox * c - oy * s) >> 16), py + ((oy * c + ox * s) >> 16));
}

Quad CardFlip(int32_t w, int32_t h, int32_t cx, int32_t cy, int32_t angle)
{
    const int32_t s2 = Sin512(angle) / 2;
    const int64_t wc = int64_t{Cos512(angle)} * w / kUnit; // toward zero: negative mirrors
    const int64_t hl = MulDiv(h, kUnit, kUnit - s2), hr = MulDiv(h, kUnit, kUnit + s2);
    const int64_t x0 = cx - wc / 2, x1 = cx + (wc - wc / 2) - 1;
    return {At(x0, cy - hl / 2), At(x1, cy - hr / 2), At(x1, cy + (hr - hr / 2) - 1), At(x0, cy + (hl - hl / 2) - 1)};
}

Quad QuarterTurn(int32_t w, int32_t h, int32_t x, int32_t y, int32_t degrees, int32_t scale)
{
    const int64_t sw = scale != 0 ? MulDiv(w, scale, kUnit) : w, sh = scale != 0 ? MulDiv(h, scale, kUnit) : h;
    const int64_t l = x, t = y;
    switch (degrees) {
    case 90: return {At(l + sh - 1, t), At(l + sh - 1, t + sw - 1), At(l, t + sw - 1), At(l, t)};
    case 180: return {At(l + sw - 1, t + sh - 1), At(l, t + sh - 1), At(l, t), At(l + sw - 1, t)};
    case 270: return {At(l, t + sw - 1), At(l, t), At(l + sh - 1, t), At(l + sh - 1, t + sw - 1)};
    default: return {At(l, t), At(l + sw - 1, t), At(l + sw - 1, t + sh - 1), At(l, t + sh - 1)};
    }
}

std::optional<Quad> RotatedScaled(int32_t w, int32_t h, int32_t cx, int32_t cy, int32_t angle, int32_t scaleX,
                                  int32_t scaleY)
{
    if (scaleX == 0 || scaleY == 0)
        return std::nullopt;
    const int64_t wd = MulDiv(static_cast<int32_t>(int64_t{w} - 1), scaleX, kUnit);
    const int64_t hd = MulDiv(static_cast<int32_t>(int64_t{h} - 1), scaleY, kUnit);
    if (wd == 0 || hd == 0)
        return std::nullopt;
    // An odd distance puts the extra pixel right of and below the centre.
    const int64_t a = -(wd / 2), c = (wd + 1) / 2, b = -(hd / 2), d = (hd + 1) / 2;
    return Quad{TurnAbout(cx, cy, a, b, angle), TurnAbout(cx, cy, c, b, angle), TurnAbout(cx, cy, c, d, angle),
                TurnAbout(cx, cy, a, d, angle)};
}

std::optional<Quad> Anchored(int32_t w, int32_t h, int32_t x, int32_t y, int32_t angle, int32_t scale, int32_t anchor)
{
    if (scale == 0)
        return std::nullopt;
    const int64_t e = MulDiv(w, scale, kUnit), f = MulDiv(h, scale, kUnit);
    if (e == 0 || f == 0)
        return std::nullopt;
    // The box's far corners are x + e and y + f inclusive: one pixel more than the scaled size.
    int64_t px = 0, py = 0; // the pivot's offset from (x, y)
    switch (anchor) {
    case kPivotTopLeft: break;
    case kPivotTopRight: px = e; break;
    case kPivotBottomLeft: py = f; break;
    case kPivotBottomRight: px = e, py = f; break;
    case kPivotCentre: px = e >> 1, py = f >> 1; break;
    default: return std::nullopt;
    }
    const Point pivot = At(x + px, y + py);
    return Quad{TurnAbout(pivot.x, pivot.y, -px, -py, angle), TurnAbout(pivot.x, pivot.y, e - px, -py, angle),
                TurnAbout(pivot.x, pivot.y, e - px, f - py, angle), TurnAbout(pivot.x, pivot.y, -px, f - py, angle)};
}

} // namespace TurnCorners
