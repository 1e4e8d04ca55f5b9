#include "gfx/canvas.h"

int CCanvas::DrawBlendKeyed(CCanvas* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect, const Size* dstSize,
                            Rect* clip)
{
    const uint32_t l = static_cast<uint32_t>(level) & 0xFF;
    return DrawMixKeyed(src, x, y, LevelDestWeight(l), LevelSourceWeight(l), srcRect, dstSize, clip);
}

int CCanvas::DrawBlend(CCanvas* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect, const Size* dstSize,
                       Rect* clip)
{
    const uint32_t l = static_cast<uint32_t>(level) & 0xFF;
    return DrawMix(src, x, y, LevelDestWeight(l), LevelSourceWeight(l), srcRect, dstSize, clip);
}

int CCanvas::DrawAlphaScaled(CCanvas* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect,
                             const Size* dstSize, Rect* clip)
{
    const uint32_t l = static_cast<uint32_t>(level) & 0xFF;
    return DrawAlphaMix(src, x, y, LevelDestWeight(l), LevelSourceWeight(l), srcRect, dstSize, clip);
}

int CCanvas::DrawAlphaMix(CCanvas*, int32_t, int32_t, uint32_t, uint32_t, const Rect*, const Size*, Rect*) { return 0; }

int CCanvas::DrawAlpha(CCanvas*, int32_t, int32_t, const Rect*, const Size*, Rect*) { return 0; }

int CCanvas::DrawBlendAuto(CCanvas* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect, const Size* dstSize,
                           Rect* clip)
{
    if (!src)
        return kBlitNoPicture;
    if (level >= 255)
        return DrawAuto(src, x, y, srcRect, dstSize, clip);
    if (src->HasAlpha())
        return DrawAlphaScaled(src, x, y, level, srcRect, dstSize, clip);
    return DrawBlendKeyed(src, x, y, level, srcRect, dstSize, clip);
}

int CCanvas::DrawAuto(CCanvas* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip)
{
    if (!src)
        return kBlitNoPicture;
    if (src->HasAlpha())
        return DrawAlpha(src, x, y, srcRect, dstSize, clip);
    return BltKeyed(src, x, y, srcRect, dstSize, clip);
}

int CCanvas::DrawAnchored(CCanvas* src, int32_t x, int32_t y, int32_t anchor, int32_t level)
{
    if (!src)
        return -1;
    int32_t w = 0, h = 0;
    src->GetSize(w, h);
    switch (anchor) {
    case kAnchorCentre:
        x -= w >> 1;
        y -= h >> 1;
        break;
    case kAnchorTopLeft: break;
    case kAnchorTopRight: x -= w; break;
    case kAnchorBottomLeft: y -= h; break;
    case kAnchorBottomRight:
        x -= w;
        y -= h;
        break;
    default: return -2;
    }
    return DrawBlendAuto(src, x, y, level, nullptr, nullptr, nullptr);
}

int CCanvas::GetAlphaAt(int32_t x, int32_t y) const
{
    int32_t w = 0, h = 0;
    GetSize(w, h);
    return (x >= 0 && y >= 0 && x < w && y < h) ? 255 : 0;
}
