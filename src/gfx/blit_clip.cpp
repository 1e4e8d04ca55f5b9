#include "gfx/blit_clip.h"

#include <algorithm>

namespace {

// The error of one stretch axis after `cut` destination pixels are cut at its leading edge,
// and how many source pixels the start moves by. Products are taken in 64 bits so that
// far-off coordinates cannot overflow. The test is strict (error > 0), as the walk expects.
int64_t CutLeadingEdge(int64_t error, int64_t cut, int64_t numerator, int64_t divisor, int64_t& advance)
{
    advance = 0;
    if (cut <= 0)
        return error;
    error += cut * numerator;
    if (error > 0) {
        advance = error / divisor + 1;
        error -= advance * divisor;
    }
    return error;
}

void SetTerms(int64_t error, int64_t numerator, int64_t divisor, int32_t& errorStart, int32_t& remainder, int32_t& div,
              int32_t& step)
{
    step = static_cast<int32_t>(numerator / divisor);
    remainder = static_cast<int32_t>(numerator - step * divisor);
    div = static_cast<int32_t>(divisor);
    errorStart = static_cast<int32_t>(error - 1);
}

bool IsOneToOne(const Size* dstSize, int32_t a, int32_t b)
{
    return !dstSize || (dstSize->width == a && dstSize->height == b);
}

// Stretch shared by both clips; `scale` is 1 for the normal and 2 for the mirrored terms.
int ClipStretched(int32_t x, int32_t y, const Size& size, const Rect& c, int64_t scale, bool mirrored, Rect& s, Rect& d,
                  BlitSetup& out)
{
    const int64_t a = s.Width(), b = s.Height();
    d = {x, y, x + size.width, y + size.height};
    const int64_t dw = size.width, dh = size.height;
    if (dw <= 0 || dh <= 0)
        return 1;
    int64_t advance = 0;
    const int64_t e = CutLeadingEdge(-dw, int64_t{c.left} - d.left, scale * a, scale * dw, advance);
    if (mirrored)
        s.right -= static_cast<int32_t>(advance);
    else
        s.left += static_cast<int32_t>(advance);
    d.left = std::max(d.left, c.left);
    const int64_t f = CutLeadingEdge(-dh, int64_t{c.top} - d.top, scale * b, scale * dh, advance);
    s.top += static_cast<int32_t>(advance);
    d.top = std::max(d.top, c.top);
    d.right = std::min(d.right, c.right);
    d.bottom = std::min(d.bottom, c.bottom);
    if (s.IsEmpty() || d.IsEmpty())
        return 1;
    SetTerms(e, scale * a, scale * dw, out.xErrorStart, out.xRemainder, out.xDivisor, out.xStep);
    SetTerms(f, scale * b, scale * dh, out.yErrorStart, out.yRemainder, out.yDivisor, out.yStep);
    return 0;
}

} // namespace

namespace {

// Both clips. The mirrored one takes the columns cut at the destination's left off the
// source's right (and the reverse), and stretches with doubled terms.
int Clip(const Rect& dstBounds, const Rect& srcBounds, int32_t x, int32_t y, BlitSetup& out, const Rect* srcRect,
         const Size* dstSize, Rect& clip, bool mirrored)
{
    // Worked on in locals and stored once: sprite-sized calls spend most of their time here.
    const Rect c = Intersect(clip, dstBounds);
    clip = c;
    out.clip = c;
    if (srcRect && srcRect->right < srcRect->left)
        return 1;
    Rect s = srcRect ? *srcRect : srcBounds;
    const int32_t a = s.Width(), b = s.Height();
    Rect d{x, y, x + a, y + b};
    int result;
    if (!IsOneToOne(dstSize, a, b)) {
        out.oneToOne = 0;
        result = ClipStretched(x, y, *dstSize, c, mirrored ? 2 : 1, mirrored, s, d, out);
    } else {
        out.oneToOne = 1;
        const int32_t left = std::max(0, c.left - d.left), right = std::max(0, d.right - c.right);
        s.left += mirrored ? right : left;
        s.right -= mirrored ? left : right;
        s.top += std::max(0, c.top - d.top);
        s.bottom -= std::max(0, d.bottom - c.bottom);
        d = Intersect(d, c);
        result = s.IsEmpty() ? 1 : 0;
    }
    out.src = s;
    out.dst = d;
    return result;
}

} // namespace

int ClipBlitRectsInPlace(const Rect& dstBounds, const Rect& srcBounds, int32_t x, int32_t y, BlitSetup& out,
                         const Rect* srcRect, const Size* dstSize, Rect& clip)
{
    return Clip(dstBounds, srcBounds, x, y, out, srcRect, dstSize, clip, false);
}

int ClipBlitRects(const PixelView& dst, const PixelView& src, int32_t x, int32_t y, BlitSetup& out, const Rect* srcRect,
                  const Size* dstSize, const Rect* clip)
{
    Rect c = clip ? *clip : dst.bounds;
    return ClipBlitRectsInPlace(dst.bounds, src.bounds, x, y, out, srcRect, dstSize, c);
}

int ClipBlitRectsMirrored(const Rect& dstBounds, const Rect& srcBounds, int32_t x, int32_t y, BlitSetup& out,
                          const Rect* srcRect, const Size* dstSize, Rect& clip)
{
    return Clip(dstBounds, srcBounds, x, y, out, srcRect, dstSize, clip, true);
}

StretchAxis StretchColumns(const BlitSetup& s, bool fromRight)
{
    return {fromRight ? s.src.right : s.src.left, s.dst.Width(), s.xErrorStart, s.xRemainder, s.xDivisor, s.xStep};
}

StretchAxis StretchRows(const BlitSetup& s)
{
    return {s.src.top, s.dst.Height(), s.yErrorStart, s.yRemainder, s.yDivisor, s.yStep};
}

void WalkSurfaceAxis(const StretchAxis& axis, int32_t lo, int32_t hi, int32_t* out)
{
    int32_t pos = axis.start;
    int32_t error = axis.errorStart;
    for (int32_t i = 0; i < axis.count; ++i) {
        error += axis.remainder;
        if (error >= 0)
            ++pos;
        out[i] = std::clamp(pos, lo, hi - 1);
        if (error >= 0)
            error -= axis.divisor;
        pos += axis.step;
    }
}

void WalkImageAxis(const StretchAxis& axis, int32_t lo, int32_t hi, int32_t* out)
{
    int32_t pos = axis.start;
    int32_t error = axis.errorStart;
    for (int32_t i = 0; i < axis.count; ++i) {
        out[i] = std::clamp(pos, lo, hi - 1);
        error += axis.remainder;
        pos += axis.step;
        if (error >= 0) {
            ++pos;
            error -= axis.divisor;
        }
    }
}

void WalkImageAxisMirrored(const StretchAxis& axis, int32_t lo, int32_t hi, int32_t* out)
{
    int32_t pos = axis.start;
    int32_t error = axis.errorStart;
    for (int32_t i = 0; i < axis.count; ++i) {
        out[i] = std::clamp(pos - 1, lo, hi - 1);
        error += axis.remainder;
        pos -= axis.step;
        if (error >= 0) {
            --pos;
            error -= axis.divisor;
        }
    }
}
