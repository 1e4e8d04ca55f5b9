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

// Stretch shared by both clips; `scale` is 1 for the normal and 2 for the mirrored terms.
int ClipStretched(int32_t x, int32_t y, const Size& size, const Rect& c, int64_t scale, bool mirrored, Rect& s, Rect& d,
                  BlitSetup& out)
{
    const int64_t a = BlitClip::Extent(s.left, s.right), b = BlitClip::Extent(s.top, s.bottom);
    const int64_t dw = size.width, dh = size.height;
    if (dw <= 0 || dh <= 0)
        return 1;
    // The placed edges can lie past the 32-bit range; once limited to the clip they fit,
    // and a cut shorter than the placed size moves the source by less than its extent.
    if (!BlitClip::Visible(x, x + dw, y, y + dh, c))
        return 1;
    d = {std::max(x, c.left), std::max(y, c.top), static_cast<int32_t>(std::min<int64_t>(x + dw, c.right)),
         static_cast<int32_t>(std::min<int64_t>(y + dh, c.bottom))};
    int64_t advance = 0;
    const int64_t e = CutLeadingEdge(-dw, int64_t{c.left} - x, scale * a, scale * dw, advance);
    if (mirrored)
        s.right -= static_cast<int32_t>(advance);
    else
        s.left += static_cast<int32_t>(advance);
    const int64_t f = CutLeadingEdge(-dh, int64_t{c.top} - y, scale * b, scale * dh, advance);
    s.top += static_cast<int32_t>(advance);
    if (s.IsEmpty())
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
    const Rect c = Intersect(clip, dstBounds);
    clip = c;
    out.clip = c;
    if (srcRect && srcRect->right < srcRect->left)
        return 1;
    Rect s = srcRect ? *srcRect : srcBounds;
    if (!dstSize || (dstSize->width == s.right - int64_t{s.left} && dstSize->height == s.bottom - int64_t{s.top})) {
        out.oneToOne = 1;
        return BlitClip::OneToOne(c, s, x, y, out, mirrored);
    }
    out.oneToOne = 0;
    Rect d{};
    const int result = ClipStretched(x, y, *dstSize, c, mirrored ? 2 : 1, mirrored, s, d, out);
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
