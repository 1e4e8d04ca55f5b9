#include "gfx/poly/screen_wipes.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "gfx/surface.h"

namespace {

// The screen the reveals start from: at zoom 0 every shape covers it.
constexpr int64_t kScreenCentreX = 400;
constexpr int64_t kScreenCentreY = 300;
constexpr int64_t kZoomFull = 256;

constexpr int32_t kSoftRows = 32;
constexpr int32_t kSoftOpacityStep = 8;
constexpr int32_t kProgressFull = 256;

// Screen value v (screen centre value c) moved toward its target by the zoom. The products
// are 64-bit so that no zoom or coordinate can overflow.
int64_t Zoomed(int64_t v, int64_t c, int64_t zoom) { return ((v - c) * zoom + c * kZoomFull) / kZoomFull; }

// A size 2 x (v - c) moved from 2 x c by the zoom; halved inside so that the product stays
// within 64 bits (the quotient is the same).
int64_t ZoomedSize(int64_t v, int64_t c, int64_t zoom) { return ((v - c) * zoom + c * kZoomFull) / (kZoomFull / 2); }

// The destination pixels a reveal may touch.
struct Area {
    int64_t width = 0;
    int64_t height = 0;
};

Area AreaOf(const CSurface& s)
{
    int32_t w = 0, h = 0;
    s.GetSize(w, h);
    return {w, h};
}

Rect AreaRect(const CSurface& s)
{
    Rect r;
    s.GetSize(r.right, r.bottom);
    return r;
}

// Cuts `rect` of a picture to the part that lands on the destination when its top-left goes
// to (x, y), and moves (x, y) with it; false when nothing lands. The copies cut the same way
// (1:1), so the picture is unchanged; cutting here keeps positions near the ends of the
// 32-bit range out of the copies' own sums.
bool OnDestination(const Area& area, Rect& rect, int64_t& x, int64_t& y)
{
    const int64_t l = std::max<int64_t>(x, 0), r = std::min<int64_t>(x + rect.Width(), area.width);
    const int64_t t = std::max<int64_t>(y, 0), b = std::min<int64_t>(y + rect.Height(), area.height);
    if (l >= r || t >= b)
        return false;
    rect = {static_cast<int32_t>(rect.left + (l - x)), static_cast<int32_t>(rect.top + (t - y)),
            static_cast<int32_t>(rect.left + (r - x)), static_cast<int32_t>(rect.top + (b - y))};
    x = l, y = t;
    return true;
}

// Copies the source under the clip (l, t, r, b) in shared coordinates. The clip is first cut
// to the destination, as the copy would cut it, so that any 64-bit edge is safe to pass.
void CopyUnder(CSurface& dst, CSurface& src, const Area& area, int64_t l, int64_t t, int64_t r, int64_t b)
{
    const auto cut = [](int64_t v, int64_t limit) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, limit)); };
    const Rect clip{cut(l, area.width), cut(t, area.height), cut(r, area.width), cut(b, area.height)};
    if (!clip.IsEmpty())
        dst.Blt(&src, 0, 0, nullptr, nullptr, &clip);
}

// The number of minor steps a Bresenham walk has taken after `steps` major steps, with
// error start major / 2, subtracting minor per step and adding major when negative: the
// error stays in [0, major), which fixes the count.
int64_t MinorSteps(int64_t steps, int64_t major, int64_t minor)
{
    const __int128 num = static_cast<__int128>(steps) * minor - major / 2;
    return num <= 0 ? 0 : static_cast<int64_t>((num + major - 1) / major);
}

// The first major step at which the walk has taken `moves` minor steps (moves >= 1).
int64_t FirstStepWith(int64_t moves, int64_t major, int64_t minor)
{
    return static_cast<int64_t>((static_cast<__int128>(moves - 1) * major + major / 2) / minor) + 1;
}

} // namespace

int DrawCentreOpenWipe(CSurface* dst, CSurface* newPicture, CSurface* oldPicture, int32_t x, int32_t y,
                       int32_t progress)
{
    if (progress < 0)
        return kBlitDone;
    if (!dst)
        return kBlitNoPicture;
    const Area area = AreaOf(*dst);
    if (progress >= kProgressFull) {
        if (!newPicture)
            return dst->Blt(newPicture, x, y, nullptr, nullptr, nullptr); // the copy's answer
        Rect whole = AreaRect(*newPicture);
        int64_t px = x, py = y;
        return OnDestination(area, whole, px, py)
                   ? dst->Blt(newPicture, static_cast<int32_t>(px), static_cast<int32_t>(py), &whole, nullptr, nullptr)
                   : kBlitDone;
    }
    if (!newPicture || !oldPicture)
        return kBlitDone;
    int32_t w = 0, h = 0;
    oldPicture->GetSize(w, h);
    const int32_t half = h / 2;
    const int32_t d = static_cast<int32_t>(int64_t{half} * progress / kProgressFull);
    // Rows of the pictures go to row y + row. A new picture smaller than the old is read
    // only within its bounds by the copies.
    const auto copyRows = [&](CSurface* from, int32_t top, int32_t bottom) {
        Rect rows{0, top, w, bottom};
        int64_t px = x, py = int64_t{y} + top;
        if (OnDestination(area, rows, px, py))
            dst->Blt(from, static_cast<int32_t>(px), static_cast<int32_t>(py), &rows, nullptr, nullptr);
    };
    const auto mixRow = [&](int32_t row, int32_t opacity) {
        Rect one{0, row, w, row + 1};
        int64_t px = x, py = int64_t{y} + row;
        if (OnDestination(area, one, px, py))
            dst->Blend(newPicture, static_cast<int32_t>(px), static_cast<int32_t>(py), static_cast<uint32_t>(opacity),
                       &one, nullptr, nullptr);
    };
    copyRows(oldPicture, 0, half - d);
    copyRows(newPicture, half - d, half + d);
    copyRows(oldPicture, half + d, h);
    // The soft rows rise toward the band: opacity 0 farthest from it, 248 next to it.
    for (int32_t i = 0; i < kSoftRows; ++i) {
        const int32_t above = half - d - kSoftRows + i, below = half + d + kSoftRows - 1 - i;
        if (above >= 0)
            mixRow(above, kSoftOpacityStep * i);
        if (below < h)
            mixRow(below, kSoftOpacityStep * i);
    }
    return kBlitDone;
}

int DrawEllipseReveal(CSurface* dst, CSurface* src, int32_t cx, int32_t cy, int32_t radius, int32_t zoom)
{
    if (!dst || !src)
        return kBlitDone;
    const int64_t x = Zoomed(cx, kScreenCentreX, zoom), y = Zoomed(cy, kScreenCentreY, zoom);
    // At zoom 0 the disc of diameter 1000 about the screen centre covers the whole screen.
    const int64_t diameter = ZoomedSize(radius, 500, zoom);
    const int64_t r = diameter / 2;
    if (r < 0)
        return kBlitDone;
    // f = D x D / 4 exactly while that fits in 64 bits; beyond, in double like the roots.
    constexpr int64_t kExactDiameter = int64_t{1} << 31;
    const bool exact = diameter <= kExactDiameter;
    const int64_t f = exact ? diameter * diameter / 4 : 0;
    const double fWide = static_cast<double>(diameter) * static_cast<double>(diameter) / 4;
    const Area area = AreaOf(*dst);
    // Row `row` of the disc, dy rows from its centre row. Each row above the centre and its
    // mirror below come from the same dy; rows outside the destination are not visited, which
    // leaves the picture as the whole walk would (every copy puts source pixels in place).
    const auto copyRow = [&](int64_t row) {
        const int64_t dy = row - y;
        const double rest = exact ? static_cast<double>(f - dy * dy)
                                  : std::max(0.0, fWide - static_cast<double>(dy) * static_cast<double>(dy));
        const int64_t n = static_cast<int64_t>(2 * std::sqrt(rest));
        const int64_t left = x - n / 2;
        CopyUnder(*dst, *src, area, left, row, left + n, row + 1);
    };
    for (int64_t row = std::max<int64_t>(y - r, 0), last = std::min<int64_t>(y, area.height - 1); row <= last; ++row)
        copyRow(row);
    for (int64_t row = std::max<int64_t>(y, 0), last = std::min<int64_t>(y + r, area.height - 1); row <= last; ++row)
        copyRow(row);
    return kBlitDone;
}

int DrawBoxReveal(CSurface* dst, CSurface* src, int32_t cx, int32_t cy, int32_t halfWidth, int32_t halfHeight,
                  int32_t zoom)
{
    if (!dst || !src)
        return kBlitDone;
    const int64_t x = Zoomed(cx, kScreenCentreX, zoom), y = Zoomed(cy, kScreenCentreY, zoom);
    const int64_t w = ZoomedSize(halfWidth, kScreenCentreX, zoom), h = ZoomedSize(halfHeight, kScreenCentreY, zoom);
    CopyUnder(*dst, *src, AreaOf(*dst), x - w / 2, y - h / 2, x + w / 2, y + h / 2);
    return kBlitDone;
}

int DrawStrokeReveal(CSurface* dst, CSurface* src, const Point* from, const Point* to, int32_t thickness)
{
    const int64_t half = thickness / 2;
    // Segments of 2 x half columns: none when half <= 0.
    if (!dst || !src || !from || !to || half <= 0)
        return kBlitDone;
    const Area area = AreaOf(*dst);
    const int64_t dx = std::abs(int64_t{to->x} - from->x), dy = std::abs(int64_t{to->y} - from->y);
    if (dx > dy) {
        // Steps along x, one row at a time: the steps that stay on one row draw overlapping
        // segments of that row, so each run of them is copied as the one span they cover.
        const Point& a = from->x <= to->x ? *from : *to;
        const Point& b = from->x <= to->x ? *to : *from;
        const int64_t s = b.y > a.y ? 1 : -1;
        // Minor moves j put the walk on row a.y + s x j; only rows of the destination count.
        const int64_t jLo = std::max<int64_t>(0, s > 0 ? -int64_t{a.y} : a.y - (area.height - 1));
        const int64_t jHi = std::min<int64_t>(dy, s > 0 ? area.height - 1 - a.y : a.y);
        for (int64_t j = jLo; j <= jHi; ++j) {
            const int64_t first = j == 0 ? 0 : FirstStepWith(j, dx, dy);
            const int64_t last = j == dy ? dx : FirstStepWith(j + 1, dx, dy) - 1;
            const int64_t row = a.y + s * j;
            CopyUnder(*dst, *src, area, a.x + first - half, row, a.x + last + half, row + 1);
        }
    } else {
        // Steps along y (also for two equal points): one segment per row.
        const Point& a = from->y <= to->y ? *from : *to;
        const Point& b = from->y <= to->y ? *to : *from;
        const int64_t s = b.x > a.x ? 1 : -1;
        const int64_t kLo = std::max<int64_t>(0, -int64_t{a.y}), kHi = std::min<int64_t>(dy, area.height - 1 - a.y);
        for (int64_t k = kLo; k <= kHi; ++k) {
            const int64_t col = a.x + s * (dy == 0 ? 0 : MinorSteps(k, dy, dx)), row = a.y + k;
            CopyUnder(*dst, *src, area, col - half, row, col + half, row + 1);
        }
    }
    return kBlitDone;
}

int DrawSoftEdgeWipe(CSurface* dst, CSurface* src, int32_t x, int32_t y, int32_t progress)
{
    if (progress <= 0 || !dst || !src)
        return kBlitDone;
    int32_t w = 0, h = 0;
    src->GetSize(w, h);
    const int64_t q = w / 4;
    const int64_t front = ((w + q) * progress) >> 8;
    const int64_t solid = std::min<int64_t>(w, front - q);
    const Area area = AreaOf(*dst);
    const auto place = [&](Rect columns, int64_t px, auto&& draw) {
        int64_t py = y;
        if (OnDestination(area, columns, px, py))
            draw(columns, static_cast<int32_t>(px), static_cast<int32_t>(py));
    };
    if (solid > 0)
        place(Rect{0, 0, static_cast<int32_t>(solid), h}, x, [&](const Rect& columns, int32_t px, int32_t py) {
            dst->BltKeyed(src, px, py, &columns, nullptr, nullptr);
        });
    // The soft columns, limited to those that land on the destination (the mix would cut
    // the others); with q = 0 there are none, so nothing divides by it.
    const int64_t lo = std::max<int64_t>({0, front - q, -int64_t{x}});
    const int64_t hi = std::min<int64_t>({front, w, area.width - x});
    for (int64_t i = lo; i < hi; ++i) {
        const auto opacity = static_cast<uint32_t>((front - i) * 255 / q);
        place(Rect{static_cast<int32_t>(i), 0, static_cast<int32_t>(i + 1), h}, x + i,
              [&](const Rect& column, int32_t px, int32_t py) {
                  dst->BlendKeyed(src, px, py, opacity, &column, nullptr, nullptr);
              });
    }
    return kBlitDone;
}
