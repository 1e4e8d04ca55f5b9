// The 32-bit image's textured quadrilaterals, the rotated and scaled drawing built on them,
// and the displacement-map copy.
#include <algorithm>
#include <cstdint>

#include "core/cos_table.h"
#include "gfx/displacement_map.h"
#include "gfx/image32.h"
#include "gfx/mul_div.h"

namespace {

constexpr int kFraction = 20; // 12.20 fixed point
constexpr int64_t kOne = int64_t{1} << kFraction;

// The neighbours of each corner along the edges 0-1, 1-3, 3-2, 2-0, and its opposite.
constexpr int kNeighbour[4][2] = {{1, 2}, {0, 3}, {0, 3}, {1, 2}};
constexpr int kOpposite[4] = {3, 2, 1, 0};

// Truncating 12.20 division; 64-bit so that points far outside -2048..2047 cannot overflow.
inline int64_t FixedDiv(int64_t num, int64_t den) { return num * kOne / den; }

// One side of the quadrilateral: its position and texture point, stepped once per row.
struct Chain {
    int from = 0, to = 0; // corner indices of the current edge
    int64_t x = 0, u = 0, v = 0;
    int64_t dx = 0, du = 0, dv = 0;

    void StartEdge(const Point* src, const Point* dst, int a, int b)
    {
        from = a;
        to = b;
        u = int64_t{src[a].x} * kOne;
        v = int64_t{src[a].y} * kOne;
        const int64_t h = int64_t{dst[b].y} - dst[a].y;
        if (h == 0) {
            dx = du = dv = 0;
            return;
        }
        dx = FixedDiv(int64_t{dst[b].x} - dst[a].x, h);
        du = FixedDiv(int64_t{src[b].x} - src[a].x, h);
        dv = FixedDiv(int64_t{src[b].y} - src[a].y, h);
    }
    void Step(int64_t rows = 1)
    {
        x += dx * rows;
        u += du * rows;
        v += dv * rows;
    }
    // Continues along the other edge of the corner this edge ended at.
    void Turn(const Point* src, const Point* dst)
    {
        const int corner = to;
        const int next = kNeighbour[corner][0] == from ? kNeighbour[corner][1] : kNeighbour[corner][0];
        StartEdge(src, dst, corner, next);
    }
};

// Floor of a 12.20 value (clearing the fraction bits).
inline int64_t Whole(int64_t fixed) { return fixed >> kFraction; }

// Points are meant to lie within -2048..2047. Far beyond that they are pulled in to +-2^20,
// which keeps every 12.20 product of the walk inside 64 bits; the sampling is bounds-checked
// whatever the points are.
constexpr int32_t kPointLimit = 1 << 20;
void LimitPoints(const Point* in, Point* out)
{
    for (int i = 0; i < 4; ++i)
        out[i] = {std::clamp(in[i].x, -kPointLimit, kPointLimit), std::clamp(in[i].y, -kPointLimit, kPointLimit)};
}

template <bool Keyed>
void QuadWalk(CImage32Impl& dst, const CImage32Impl& src, const Point* srcIn, const Point* dstIn, const Rect& clip,
              uint8_t mode)
{
    Point sp[4], dp[4];
    LimitPoints(srcIn, sp);
    LimitPoints(dstIn, dp);
    int order[4] = {0, 1, 2, 3};
    std::sort(order, order + 4,
              [&dp](int a, int b) { return dp[a].y != dp[b].y ? dp[a].y < dp[b].y : dp[a].x < dp[b].x; });
    const int t = order[0];
    if (order[1] == kOpposite[t])
        return;
    int l = kNeighbour[t][0], r = kNeighbour[t][1];
    const int64_t side = (int64_t{dp[l].y} - dp[t].y) * (int64_t{dp[r].x} - dp[t].x) -
                         (int64_t{dp[r].y} - dp[t].y) * (int64_t{dp[l].x} - dp[t].x);
    if (side < 0)
        std::swap(l, r);

    Chain left, right;
    left.StartEdge(sp, dp, t, l);
    right.StartEdge(sp, dp, t, r);
    left.x = int64_t{dp[t].x} * kOne;
    right.x = (dp[order[1]].y == dp[t].y ? int64_t{dp[r].x} : int64_t{dp[t].x}) * kOne;

    const Rect& sb = src.Bounds();
    const uint32_t key = src.GetColorKey();
    const int64_t g = mode == 0 ? kOne : 0;
    const auto drawRow = [&](int64_t y) {
        if (y < clip.top || y >= clip.bottom)
            return;
        const int64_t x0 = Whole(left.x), x1 = Whole(right.x);
        const int64_t n = x1 - x0;
        if (n <= 0)
            return;
        int64_t u = left.u, v = left.v, du = 0, dv = 0;
        if (n >= 2) {
            du = (right.u - left.u) * kOne / (n * kOne - g);
            dv = (right.v - left.v) * kOne / (n * kOne - g);
        }
        const int64_t start = std::max<int64_t>(x0, clip.left);
        const int64_t end = std::min<int64_t>(x1, clip.right);
        u += du * (start - x0);
        v += dv * (start - x0);
        uint32_t* row = dst.Row(static_cast<int32_t>(y));
        for (int64_t x = start; x < end; ++x, u += du, v += dv) {
            const int64_t su = Whole(u), sv = Whole(v);
            if (su < sb.left || su >= sb.right || sv < sb.top || sv >= sb.bottom)
                continue;
            const uint32_t p = src.Row(static_cast<int32_t>(sv))[su];
            if (!Keyed || p != key)
                row[x] = p;
        }
    };
    // Three bands, each row stepping first; at a band's end the chain whose edge ended there
    // turns onto the corner's other edge.
    int64_t y = dp[t].y;
    for (int band = 1; band <= 3; ++band) {
        const int vertex = order[band];
        // Rows above the clip only move the chains; rows below it end the walk.
        const int64_t skip = std::min<int64_t>(dp[vertex].y, clip.top) - y;
        if (skip > 0) {
            left.Step(skip);
            right.Step(skip);
            y += skip;
        }
        for (; y < dp[vertex].y && y < clip.bottom; ++y) {
            left.Step();
            right.Step();
            drawRow(y);
        }
        if (band == 3 || y >= clip.bottom)
            break;
        if (left.to == vertex)
            left.Turn(sp, dp);
        else if (right.to == vertex)
            right.Turn(sp, dp);
    }
}

// The corners of a rectangle; `inclusive` puts the far corners on the last column and row.
void RectCorners(const Rect& r, bool inclusive, Point* out)
{
    const int32_t e = inclusive ? 1 : 0;
    out[0] = {r.left, r.top};
    out[1] = {r.right - e, r.top};
    out[2] = {r.left, r.bottom - e};
    out[3] = {r.right - e, r.bottom - e};
}

// The four destination corners of a rotated, scaled rectangle.
void RotatedCorners(const CImage32Impl* src, const Rect* srcRect, int32_t x, int32_t y, int32_t angle, int32_t scale,
                    int32_t anchor, Point* out)
{
    int32_t w = 0, h = 0;
    if (srcRect) {
        w = srcRect->Width();
        h = srcRect->Height();
    } else if (src) {
        src->GetSize(w, h);
    }
    const int32_t sw = MulDiv(w, scale, 65536), sh = MulDiv(h, scale, 65536);
    int32_t ax = 0, ay = 0;
    switch (anchor) {
    case 1: ax = sw; break;
    case 2: ay = sh; break;
    case 3:
        ax = sw;
        ay = sh;
        break;
    case 4:
        ax = sw >> 1;
        ay = sh >> 1;
        break;
    default: break; // 0, and any anchor outside 0..4, pivots on the top-left corner
    }
    const int64_t px = int64_t{x} + ax, py = int64_t{y} + ay;
    const uint32_t turn = 0u - static_cast<uint32_t>(angle);
    const int64_t c = CosTable[turn & 511], s = CosTable[(turn - 128) & 511];
    const int64_t before[4][2] = {
        {x, y}, {int64_t{x} + sw, y}, {x, int64_t{y} + sh}, {int64_t{x} + sw, int64_t{y} + sh}};
    for (int i = 0; i < 4; ++i) {
        const int64_t dx = before[i][0] - px, dy = before[i][1] - py;
        out[i] = {static_cast<int32_t>(px + ((c * dx - s * dy) >> 16)),
                  static_cast<int32_t>(py + ((c * dy + s * dx) >> 16))};
    }
}

} // namespace

namespace {

template <bool Keyed>
int RunQuad(CImage32Impl& dst, const CImage32& src, const Point* srcPoints, const Point* dstPoints, const Rect* clip,
            uint8_t mode)
{
    const CImage32Impl* s = src.Impl();
    if (!s || !s->Bits() || !dst.Bits() || !srcPoints || !dstPoints)
        return 0;
    // A caller's clip is limited to the destination: the walk never writes outside it.
    const Rect c = clip ? Intersect(*clip, dst.Bounds()) : dst.Bounds();
    if (!c.IsEmpty())
        QuadWalk<Keyed>(dst, *s, srcPoints, dstPoints, c, mode);
    return 0;
}

} // namespace

int CImage32Impl::QuadBltKeyed(const CImage32& src, const Point* srcPoints, const Point* dstPoints, const Rect* clip,
                               uint8_t mode)
{
    return RunQuad<true>(*this, src, srcPoints, dstPoints, clip, mode);
}

int CImage32Impl::QuadBlt(const CImage32& src, const Point* srcPoints, const Point* dstPoints, const Rect* clip,
                          uint8_t mode)
{
    return RunQuad<false>(*this, src, srcPoints, dstPoints, clip, mode);
}

int CImage32Impl::BltKeyedToQuad(const CImage32& src, const Rect* srcRect, const Point* dstPoints, const Rect* clip)
{
    Point sp[4];
    RectCorners(srcRect ? *srcRect : (src.Impl() ? src.Impl()->Bounds() : Rect{}), true, sp);
    return QuadBltKeyed(src, sp, dstPoints, clip, 0);
}

int CImage32Impl::BltKeyedFromQuad(const CImage32& src, const Point* srcPoints, const Rect* dstRect, const Rect* clip)
{
    Point dp[4];
    RectCorners(dstRect ? *dstRect : bounds_, true, dp);
    return QuadBltKeyed(src, srcPoints, dp, clip, 1);
}

int CImage32Impl::BltToQuad(const CImage32& src, const Rect* srcRect, const Point* dstPoints, const Rect* clip)
{
    Point sp[4];
    RectCorners(srcRect ? *srcRect : (src.Impl() ? src.Impl()->Bounds() : Rect{}), false, sp);
    return QuadBlt(src, sp, dstPoints, clip, 0);
}

int CImage32Impl::BltFromQuad(const CImage32& src, const Point* srcPoints, const Rect* dstRect, const Rect* clip)
{
    Point dp[4];
    RectCorners(dstRect ? *dstRect : bounds_, false, dp);
    return QuadBlt(src, srcPoints, dp, clip, 1);
}

int CImage32Impl::BltKeyedRotated(const CImage32& src, const Rect* srcRect, int32_t x, int32_t y, int32_t angle,
                                  int32_t scale, int32_t anchor, const Rect* clip)
{
    static const bool cosReady = (InitCosTable(), true);
    (void)cosReady;
    Point dp[4];
    RotatedCorners(src.Impl(), srcRect, x, y, angle, scale, anchor, dp);
    return BltKeyedToQuad(src, srcRect, dp, clip);
}

int CImage32Impl::BltRotated(const CImage32& src, const Rect* srcRect, int32_t x, int32_t y, int32_t angle,
                             int32_t scale, int32_t anchor, const Rect* clip)
{
    static const bool cosReady = (InitCosTable(), true);
    (void)cosReady;
    Point dp[4];
    RotatedCorners(src.Impl(), srcRect, x, y, angle, scale, anchor, dp);
    return BltToQuad(src, srcRect, dp, clip);
}

int CImage32Impl::Displace(const CImage32& src, const DisplacementMap& map, int32_t x, int32_t y, const Rect* srcRect,
                           Rect* clip)
{
    const CImage32Impl* s = src.Impl();
    if (!s || !s->Bits() || !bits_)
        return 0;
    Rect ownClip = bounds_;
    Rect& c = clip ? *clip : ownClip;
    BlitSetup setup;
    if (ClipBlitRectsInPlace(bounds_, s->Bounds(), x, y, setup, srcRect, nullptr, c) != 0)
        return 0;
    const int32_t x0 = srcRect ? srcRect->left : 0, y0 = srcRect ? srcRect->top : 0;
    const Rect& sb = s->Bounds();
    for (int32_t Y = setup.dst.top; Y < setup.dst.bottom; ++Y) {
        uint32_t* row = Row(Y);
        for (int32_t X = setup.dst.left; X < setup.dst.right; ++X) {
            const int64_t mx = int64_t{X} - x, my = int64_t{Y} - y;
            const DisplacementMap::Offset d = (mx > INT32_MAX || my > INT32_MAX || mx < 0 || my < 0)
                                                  ? DisplacementMap::Offset{}
                                                  : map.At(static_cast<int32_t>(mx), static_cast<int32_t>(my));
            const int64_t sx = x0 + mx + d.dx, sy = y0 + my + d.dy;
            // A position outside the source leaves the destination pixel.
            if (sx < sb.left || sx >= sb.right || sy < sb.top || sy >= sb.bottom)
                continue;
            row[X] = s->Row(static_cast<int32_t>(sy))[sx];
        }
    }
    return 0;
}

int CImage32Impl::DisplaceKeyed(const CImage32&, const DisplacementMap&, int32_t, int32_t, const Rect*, Rect*)
{
    return 0;
}
