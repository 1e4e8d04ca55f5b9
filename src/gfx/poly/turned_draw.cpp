#include "gfx/poly/turned_draw.h"

#include "gfx/poly/turn_corners.h"
#include "gfx/surface.h"

namespace {

using TurnCorners::OfArea;

Rect WholeOf(const CSurface& s)
{
    Rect r;
    s.GetSize(r.right, r.bottom);
    return r;
}

// The blits take the corner lists with inclusive far corners and a count of four.
constexpr uint8_t kInclusiveEnds = 0;
constexpr int32_t kCorners = 4;

using Blit = int (CSurface::*)(CSurface*, const Point*, const Point*, const Rect*, uint8_t, int32_t);

int QuarterTurnWith(Blit blit, CSurface* dst, CSurface* src, int32_t x, int32_t y, int32_t degrees, int32_t scale)
{
    if (!dst || !src)
        return kBlitNoPicture;
    const Rect whole = WholeOf(*src);
    const Quad from = OfArea(whole);
    const Quad to = TurnCorners::QuarterTurn(whole.right, whole.bottom, x, y, degrees, scale);
    return (dst->*blit)(src, from.data(), to.data(), nullptr, kInclusiveEnds, kCorners);
}

// The corners of the rotated draws: source from the picture's bounds, destination about
// (cx, cy); nothing for a zero scale or size.
struct Corners {
    Quad from, to;
};
std::optional<Corners> RotatedScaledCorners(CSurface& src, int32_t cx, int32_t cy, int32_t angle, int32_t scaleX,
                                            int32_t scaleY)
{
    const Rect whole = WholeOf(src);
    const std::optional<Quad> to = TurnCorners::RotatedScaled(whole.right, whole.bottom, cx, cy, angle, scaleX, scaleY);
    if (!to)
        return std::nullopt;
    return Corners{OfArea(src.View().bounds), *to};
}

int RotatedScaledWith(Blit blit, CSurface* dst, CSurface* src, int32_t cx, int32_t cy, int32_t angle, int32_t scaleX,
                      int32_t scaleY, const Rect* clip)
{
    if (!dst || !src)
        return kBlitNoPicture;
    const std::optional<Corners> c = RotatedScaledCorners(*src, cx, cy, angle, scaleX, scaleY);
    return c ? (dst->*blit)(src, c->from.data(), c->to.data(), clip, kInclusiveEnds, kCorners) : kBlitDone;
}

} // namespace

int DrawCardFlipKeyed(CSurface* dst, CSurface* src, int32_t cx, int32_t cy, int32_t angle)
{
    if (!dst || !src)
        return kBlitNoPicture;
    const Rect whole = WholeOf(*src);
    const Quad from = OfArea(whole);
    const Quad to = TurnCorners::CardFlip(whole.right, whole.bottom, cx, cy, angle);
    return dst->DrawPolygonKeyed(src, from.data(), to.data(), nullptr, kInclusiveEnds, kCorners);
}

int DrawQuarterTurnKeyed(CSurface* dst, CSurface* src, int32_t x, int32_t y, int32_t degrees, int32_t scale)
{
    return QuarterTurnWith(&CSurface::DrawPolygonKeyed, dst, src, x, y, degrees, scale);
}

int DrawQuarterTurn(CSurface* dst, CSurface* src, int32_t x, int32_t y, int32_t degrees, int32_t scale)
{
    return QuarterTurnWith(&CSurface::DrawPolygon, dst, src, x, y, degrees, scale);
}

int DrawRotatedScaledKeyed(CSurface* dst, CSurface* src, int32_t cx, int32_t cy, int32_t angle, int32_t scaleX,
                           int32_t scaleY, const Rect* clip)
{
    return RotatedScaledWith(&CSurface::DrawPolygonKeyed, dst, src, cx, cy, angle, scaleX, scaleY, clip);
}

int DrawRotatedScaled(CSurface* dst, CSurface* src, int32_t cx, int32_t cy, int32_t angle, int32_t scaleX,
                      int32_t scaleY, const Rect* clip)
{
    return RotatedScaledWith(&CSurface::DrawPolygon, dst, src, cx, cy, angle, scaleX, scaleY, clip);
}

int DrawRotatedScaledBlend(CSurface* dst, CSurface* src, int32_t cx, int32_t cy, int32_t angle, int32_t scaleX,
                           int32_t scaleY, int32_t opacity)
{
    if (opacity >= 256)
        return DrawRotatedScaledKeyed(dst, src, cx, cy, angle, scaleX, scaleY, nullptr);
    if (!dst || !src)
        return kBlitNoPicture;
    const std::optional<Corners> c = RotatedScaledCorners(*src, cx, cy, angle, scaleX, scaleY);
    return c ? DrawPolygonBlendKeyed(dst, src, opacity & 0xFF, c->from.data(), c->to.data(), nullptr, kInclusiveEnds,
                                     kCorners)
             : kBlitDone;
}

int CSurface::DrawRotatedAnchored(CSurface* src, int32_t x, int32_t y, int32_t angle, int32_t scale, int32_t anchor,
                                  const Rect* srcRect, const Rect* clip)
{
    if (!src)
        return kBlitNoPicture;
    // A given rectangle is used as it is: the blit reads nothing outside the source.
    const Rect area = srcRect ? *srcRect : src->View().bounds;
    int32_t w = 0, h = 0;
    if (srcRect)
        w = static_cast<int32_t>(int64_t{area.right} - area.left),
        h = static_cast<int32_t>(int64_t{area.bottom} - area.top);
    else
        src->GetSize(w, h);
    const std::optional<Quad> to = TurnCorners::Anchored(w, h, x, y, angle, scale, anchor);
    if (!to)
        return kBlitDone;
    const Quad from = OfArea(area);
    return DrawPolygon(src, from.data(), to->data(), clip, kInclusiveEnds, kCorners);
}
