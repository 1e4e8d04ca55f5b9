// The effects drawn from small blocks and single rows at moving places: dissolves driven by
// the presentation generator, and fragments flying, turning and dropping into place driven
// by the noise table.
#include <algorithm>
#include <cmath>

#include "gfx/mul_div.h"
#include "gfx/presentation_random.h"
#include "gfx/transition/transition_frame.h"

namespace Transition {

namespace {

inline int32_t Rand() { return PresentationRandom::Rand(); }

// A product limited to 32 bits; only pictures far larger than the screen reach the limits.
inline int32_t Narrow(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// A block drawn at its own place offset by (dx, dy).
inline void DrawShifted(const Frame& f, const Rect& block, int64_t dx, int64_t dy)
{
    DrawPiece(f, block, int64_t{f.x0} + block.left + dx, int64_t{f.y0} + block.top + dy);
}

// The direction of a block from the centre: (dx, dy), its length t (floored) and the unit
// vector in 1/256ths (dx, dy themselves at the centre).
struct Radial {
    int64_t dx, dy, t, ux, uy;
};
inline Radial RadialOf(const Frame& f, int32_t x, int32_t y)
{
    Radial r{};
    r.dx = x - f.w / 2;
    r.dy = y - f.h / 2;
    r.t = static_cast<int64_t>(std::sqrt(static_cast<double>(r.dx * r.dx + r.dy * r.dy)));
    r.ux = r.t != 0 ? r.dx * 256 / r.t : r.dx;
    r.uy = r.t != 0 ? r.dy * 256 / r.t : r.dy;
    return r;
}

} // namespace

int TransRowJitter(Frame& f, int)
{
    const int32_t fade = 256 - f.p;
    for (int32_t y = 0; y < f.h; ++y) {
        const int32_t shift = (Rand() % fade) - (fade >> 1);
        DrawPiece(f, {0, y, f.w, y + 1}, int64_t{f.x0} + shift, int64_t{f.y0} + y);
    }
    return 0;
}

int TransJitterDissolve(Frame& f, int)
{
    const int32_t J = f.p <= 127 ? 10 : f.p <= 199 ? 6 : f.p <= 229 ? 4 : 2;
    ForEachBlock(f, 4, 2, [&](int32_t x, int32_t y, const Rect& block) {
        if (f.p >= (Rand() & 255)) {
            DrawInPlace(f, block);
            return;
        }
        int32_t dx = Rand() % J;
        int32_t dy = Rand() % J;
        if (x + dx + block.Width() > f.w)
            dx = 0;
        if (y + dy + block.Height() > f.h)
            dy = 0;
        const Rect shifted{block.left + dx, block.top + dy, block.right + dx, block.bottom + dy};
        DrawPiece(f, shifted, int64_t{f.x0} + x, int64_t{f.y0} + y);
    });
    return 0;
}

int TransDissolve(Frame& f, int)
{
    ForEachBlock(f, 4, 2, [&](int32_t, int32_t, const Rect& block) {
        if (f.p >= (Rand() & 255))
            DrawInPlace(f, block);
    });
    return 0;
}

int TransGradientDissolve(Frame& f, int variant)
{
    ForEachBlock(f, 4, 2, [&](int32_t x, int32_t y, const Rect& block) {
        int32_t k = 0;
        switch (variant) {
        case 8: k = ((f.h - y - 1) * 256) / f.h; break;
        case 9: k = (y * 256) / f.h; break;
        case 10: k = ((f.w - x - 1) * 256) / f.w; break;
        default: k = (x * 256) / f.w; break;
        }
        if (k + 2 * f.p - 256 >= (Rand() & 255))
            DrawInPlace(f, block);
    });
    return 0;
}

int TransRadialDissolve(Frame& f, int)
{
    const int32_t R = (f.p * (f.w + f.h)) >> 8;
    ForEachBlock(f, 2, 2, [&](int32_t x, int32_t y, const Rect& block) {
        const double ex = 2.0 * x - f.w, ey = 2.0 * y - f.h;
        if (R - std::sqrt(ex * ex + ey * ey) >= (Rand() & 255))
            DrawInPlace(f, block);
    });
    return 0;
}

int TransScatter(Frame& f, int)
{
    EnsureTransitionTables();
    const int64_t L = FlyDistance(f);
    ForEachBlock(f, 4, 2, [&](int32_t x, int32_t y, const Rect& block) {
        DrawShifted(f, block, (L * N(x + y)) >> 8, (L * N(x + y + 1)) >> 8);
    });
    return 0;
}

int ShatterAssemble(Frame& f, int blockWidth)
{
    EnsureTransitionTables();
    const int64_t L = FlyDistance(f);
    ForEachBlock(f, blockWidth, 2, [&](int32_t x, int32_t y, const Rect& block) {
        const int64_t k = y / 2;
        const Radial r = RadialOf(f, x, y);
        DrawShifted(f, block, (N(x + 26 * k) * r.ux * L) >> 16, (r.uy * N(x + 1 + 38 * k) * L) >> 16);
    });
    return 0;
}

int TransSpinAssemble(Frame& f, int)
{
    EnsureTransitionTables();
    const int64_t L = FlyDistance(f);
    const int64_t c = C(-2 * f.p), s = S(-2 * f.p);
    ForEachBlock(f, 4, 2, [&](int32_t x, int32_t y, const Rect& block) {
        const int64_t k = y / 2;
        const Radial r = RadialOf(f, x, y);
        DrawShifted(f, block, (((N(x + 26 * k) * r.ux * L) >> 16) * c) >> 16,
                    (((N(x + 1 + 38 * k) * r.uy * L) >> 16) * s) >> 16);
    });
    return 0;
}

int TransSwirl(Frame& f, int)
{
    const int64_t L = FlyDistance(f);
    const int32_t m = TurnAngle(f);
    const int64_t c = C(m), s = S(m);
    ForEachBlock(f, 4, 2, [&](int32_t x, int32_t y, const Rect& block) {
        const Radial r = RadialOf(f, x, y);
        const int64_t gx = r.t != 0 ? ((s * r.dx * 256) >> 16) / r.t : r.dx;
        const int64_t gy = r.t != 0 ? ((c * r.dy * 256) >> 16) / r.t : r.dy;
        DrawShifted(f, block, (gx * L) >> 8, (gy * L) >> 8);
    });
    return 0;
}

int TransZoomSwirl(Frame& f, int)
{
    const int32_t L = FlyDistance(f);
    const int32_t m = TurnAngle(f);
    const int32_t c = C(m >> 2), s = S(m);
    ForEachBlock(f, 4, 2, [&](int32_t x, int32_t y, const Rect& block) {
        const int32_t dx = x - f.w / 2, dy = y - f.h / 2;
        DrawShifted(f, block, MulDiv(L, Narrow(int64_t{dx} * c), 16777216),
                    MulDiv(L, Narrow(int64_t{dy} * s), 16777216));
    });
    return 0;
}

int TransRotate(Frame& f, int blockSize)
{
    const int32_t m = TurnAngle(f);
    const int64_t c = C(m), s = S(m);
    ForEachBlock(f, blockSize, blockSize, [&](int32_t x, int32_t y, const Rect& block) {
        const int64_t dx = x - f.w / 2, dy = y - f.h / 2;
        DrawPiece(f, block, int64_t{f.x0} + f.w / 2 + ((dx * c) >> 16) - ((s * dy) >> 16),
                  int64_t{f.y0} + f.h / 2 + ((dy * c) >> 16) + ((dx * s) >> 16));
    });
    return 0;
}

int TransRotateShatter(Frame& f, int)
{
    EnsureTransitionTables();
    const int64_t L = FlyDistance(f);
    const int32_t m = TurnAngle(f);
    const int64_t c = C(m), s = S(m);
    ForEachBlock(f, 4, 4, [&](int32_t x, int32_t y, const Rect& block) {
        const int64_t k = y / 4;
        const Radial r = RadialOf(f, x, y);
        const int64_t rx = ((r.dx * c) >> 16) - ((s * r.dy) >> 16);
        const int64_t ry = ((r.dy * c) >> 16) + ((r.dx * s) >> 16);
        DrawShifted(f, block, rx - r.ux + ((((r.ux * N(x + 52 * k) * L) >> 16) * c) >> 16),
                    ry - r.uy + ((((r.uy * N(x + 1 + 76 * k) * L) >> 16) * s) >> 16));
    });
    return 0;
}

int TransTileDrop(Frame& f, int tile)
{
    EnsureTransitionTables();
    ForEachBlock(f, tile, tile, [&](int32_t x, int32_t y, const Rect&) {
        const int32_t k = y / tile;
        int32_t l = 0;
        if (tile == 8) {
            const int32_t v = f.p + N(104 * k + (x >> 3)) / 2;
            if (v < 144)
                return;
            l = v >= 272 ? 8 : (v >> 4) - 8;
        } else {
            const int32_t v = f.p + N(208 * k + (x >> 3)) / 2;
            if (v <= 135)
                return;
            l = v >= 264 ? 16 : (v >> 3) - 16;
        }
        DrawPiece(f, {x, y, x + tile, y + l}, int64_t{f.x0} + x, int64_t{f.y0} + y + tile - l);
    });
    return 0;
}

int TransSettle(Frame& f, int)
{
    EnsureTransitionTables();
    const int32_t q = (f.p >> 1) + 1;
    ForEachBlock(f, 4, 4, [&](int32_t x, int32_t y, const Rect& block) {
        const int32_t i = x / 4, j = y / 4;
        DrawShifted(f, block, (N(13 * j + i) - 128) / q, (N(19 * j + i) - 128) / q);
    });
    return 0;
}

int TransRise(Frame& f, int)
{
    EnsureTransitionTables();
    const int32_t fade = 256 - f.p;
    ForEachBlock(f, 4, 4, [&](int32_t x, int32_t y, const Rect& block) {
        const int32_t i = x / 4, j = y / 4;
        DrawShifted(f, block, (fade * (N(13 * j + i) - 128)) >> 11, (fade * N(19 * j + i)) >> 11);
    });
    return 0;
}

} // namespace Transition
