#pragma once
// The geometry of one raster call in the blitter tests, its random choice, and the slow
// reference of the nearest-neighbour sampling that every member shares.
#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <type_traits>

#include "blit_test_pictures.h"
#include "gfx/blit/copy_blitters.h"

namespace BlitTest {

struct Geometry {
    int32_t x = 0, y = 0;
    std::optional<Rect> srcRect;
    std::optional<Size> dstSize;
    std::optional<Rect> clip;
    BlitArgs Args() const
    {
        return {x, y, srcRect ? &*srcRect : nullptr, dstSize ? &*dstSize : nullptr, clip ? &*clip : nullptr};
    }
};

inline std::string Describe(int sf, int df, bool keyed, const Geometry& g)
{
    std::string s = std::to_string(sf) + "->" + std::to_string(df) + (keyed ? " keyed" : "") + " at " +
                    std::to_string(g.x) + "," + std::to_string(g.y);
    if (g.srcRect)
        s += " src(" + std::to_string(g.srcRect->left) + "," + std::to_string(g.srcRect->top) + "," +
             std::to_string(g.srcRect->right) + "," + std::to_string(g.srcRect->bottom) + ")";
    if (g.dstSize)
        s += " size " + std::to_string(g.dstSize->width) + "x" + std::to_string(g.dstSize->height);
    if (g.clip)
        s += " clip(" + std::to_string(g.clip->left) + "," + std::to_string(g.clip->top) + "," +
             std::to_string(g.clip->right) + "," + std::to_string(g.clip->bottom) + ")";
    return s;
}

// The source column or row of destination position p by the closed form: one-to-one,
// or start + floor((k x a + max(r - 1, 0)) / d) with r = a mod d. A leading cut of exactly
// one pixel on an axis of equal sizes that is stretched (because the other axis is) reads
// one pixel to the left. Samples are then held inside the source rectangle and picture.
inline int32_t SampleAxis(int32_t p, int32_t origin, int32_t start, int32_t a, int32_t d, bool oneToOne, int32_t cut,
                          int32_t lo, int32_t hi)
{
    const int32_t k = p - origin;
    int32_t s = start + k;
    if (!oneToOne) {
        const int32_t r = a % d;
        s = start + (k * a + std::max(r - 1, 0)) / d;
        if (a == d && cut == 1)
            --s;
    }
    return std::clamp(s, lo, hi - 1);
}

// The reference of one call; nullopt when nothing is visible.
template <class Pixel>
std::optional<Picture> Reference(const Picture& dst, const Picture& src, const Geometry& g, Pixel pixel)
{
    const Rect s = g.srcRect ? *g.srcRect : Rect{0, 0, src.width, src.height};
    const int32_t a = s.Width(), b = s.Height();
    const int32_t dw = g.dstSize ? g.dstSize->width : a, dh = g.dstSize ? g.dstSize->height : b;
    const Rect bounds{0, 0, dst.width, dst.height};
    const Rect c = Intersect(g.clip ? *g.clip : bounds, bounds);
    const Rect v = Intersect({g.x, g.y, g.x + dw, g.y + dh}, c);
    const Rect inside = Intersect(s, {0, 0, src.width, src.height});
    if (a <= 0 || b <= 0 || v.IsEmpty() || inside.IsEmpty())
        return std::nullopt;
    const bool oneToOne = a == dw && b == dh;
    Picture out = dst;
    for (int32_t y = v.top; y < v.bottom; ++y) {
        const int32_t sy = SampleAxis(y, g.y, s.top, b, dh, oneToOne, c.top - g.y, inside.top, inside.bottom);
        for (int32_t x = v.left; x < v.right; ++x) {
            const int32_t sx = SampleAxis(x, g.x, s.left, a, dw, oneToOne, c.left - g.x, inside.left, inside.right);
            if constexpr (std::is_invocable_v<Pixel, uint32_t, uint32_t, int32_t, int32_t>)
                out.Put(x, y, pixel(src.Get(sx, sy), out.Get(x, y), sx, sy));
            else
                out.Put(x, y, pixel(src.Get(sx, sy), out.Get(x, y)));
        }
    }
    return out;
}

inline Geometry RandomGeometry(const Picture& dst, const Picture& src, std::mt19937& rng)
{
    const auto in = [&](int lo, int hi) { return lo + static_cast<int>(rng() % (hi - lo + 1)); };
    Geometry g;
    g.x = in(-5, dst.width + 1);
    g.y = in(-5, dst.height + 1);
    if (rng() % 3) {
        // Mostly inside the source; sometimes reaching out of it.
        const int slack = rng() % 4 == 0 ? 3 : 0;
        const int l = in(-slack, src.width - 1), t = in(-slack, src.height - 1);
        g.srcRect = Rect{l, t, in(l, src.width + slack), in(t, src.height + slack)};
    }
    if (rng() % 2)
        g.dstSize = Size{in(0, 17), in(0, 12)};
    if (rng() % 2) {
        const int l = in(-3, dst.width), t = in(-3, dst.height);
        g.clip = Rect{l, t, in(l, dst.width + 3), in(t, dst.height + 3)};
    }
    return g;
}

} // namespace BlitTest
