#include "gfx/blit/blend_blitters.h"
#include "gfx/blit/mask_blitters.h"
#include "gfx/surface.h"
#include "gfx/surface_dispatch.h"

// The surface's blend, per-pixel alpha, pattern, mask, mosaic and invert dispatchers. The
// blitters answer each operation's own result code for a pair without a member.

int CSurface::BlendKeyed(CSurface* src, int32_t x, int32_t y, uint32_t opacity, const Rect* srcRect,
                         const Size* dstSize, const Rect* clip)
{
    return SurfaceDispatch::WithPair(*this, src, [&] {
        return BlendBlitters::BlendKeyed(view_, format_, src->view_, src->format_, src->GetColorKey(), opacity,
                                         {x, y, srcRect, dstSize, clip});
    });
}

int CSurface::Blend(CSurface* src, int32_t x, int32_t y, uint32_t opacity, const Rect* srcRect, const Size* dstSize,
                    const Rect* clip)
{
    return SurfaceDispatch::WithPair(*this, src, [&] {
        return BlendBlitters::Blend(view_, format_, src->view_, src->format_, opacity, {x, y, srcRect, dstSize, clip});
    });
}

int CSurface::BltAlphaScaled(CSurface* src, int32_t x, int32_t y, uint32_t opacity, const Rect* srcRect,
                             const Size* dstSize, const Rect* clip)
{
    return SurfaceDispatch::WithPair(*this, src, [&] {
        return BlendBlitters::BltAlphaScaled(view_, format_, src->view_, src->format_, opacity,
                                             {x, y, srcRect, dstSize, clip});
    });
}

int CSurface::MixKeyed(CSurface* src, int32_t x, int32_t y, uint32_t weight1, uint32_t weight2, const Rect* srcRect,
                       const Size* dstSize, const Rect* clip)
{
    return SurfaceDispatch::WithPair(*this, src, [&] {
        return BlendBlitters::MixKeyed(view_, format_, src->view_, src->format_, src->GetColorKey(), weight1, weight2,
                                       {x, y, srcRect, dstSize, clip});
    });
}

int CSurface::Mix(CSurface* src, int32_t x, int32_t y, uint32_t weight1, uint32_t weight2, const Rect* srcRect,
                  const Size* dstSize, const Rect* clip)
{
    return SurfaceDispatch::WithPair(*this, src, [&] {
        return BlendBlitters::Mix(view_, format_, src->view_, src->format_, weight1, weight2,
                                  {x, y, srcRect, dstSize, clip});
    });
}

int CSurface::BltAlpha(CSurface* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, const Rect* clip)
{
    return SurfaceDispatch::WithPair(*this, src, [&] {
        return BlendBlitters::BltAlpha(view_, format_, src->view_, src->format_, {x, y, srcRect, dstSize, clip});
    });
}

int CSurface::BltPatternAlpha(CSurface* src, int32_t x, int32_t y, const uint8_t* pattern, const Rect* srcRect,
                              const Size* dstSize, const Rect* clip)
{
    if (!pattern)
        return kBlitNoPicture;
    return SurfaceDispatch::WithPair(*this, src, [&] {
        return BlendBlitters::BltPatternAlpha(view_, format_, src->view_, src->format_, pattern,
                                              {x, y, srcRect, dstSize, clip});
    });
}

int CSurface::AlphaFromMask(CSurface* mask, int32_t lo, int32_t hi, int32_t alphaLo, int32_t alphaHi, int32_t x,
                            int32_t y, const Rect* srcRect, const Size* dstSize, const Rect* clip)
{
    return SurfaceDispatch::WithPair(*this, mask, [&] {
        AlphaRamp ramp{};
        BuildAlphaRamp(ramp, lo, hi, alphaLo, alphaHi);
        return MaskBlitters::AlphaFromMask(view_, format_, mask->view_, mask->format_, ramp,
                                           {x, y, srcRect, dstSize, clip});
    });
}

int CSurface::AlphaFromMaskRect(CSurface* mask, int32_t lo, int32_t hi, int32_t alphaLo, int32_t alphaHi,
                                const Rect* rect)
{
    return AlphaFromMask(mask, lo, hi, alphaLo, alphaHi, rect ? rect->left : 0, rect ? rect->top : 0, rect, nullptr,
                         nullptr);
}

int CSurface::CopyColorKeepAlpha(CSurface* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize,
                                 const Rect* clip)
{
    return SurfaceDispatch::WithPair(*this, src, [&] {
        return MaskBlitters::CopyColorKeepAlpha(view_, format_, src->view_, src->format_,
                                                {x, y, srcRect, dstSize, clip});
    });
}

// A block size of 0 is refused without locking; a negative one too, since the blocks step
// forward by it.
int CSurface::Mosaic(int32_t blockSize, const Rect* rect)
{
    if (blockSize <= 0 || Lock() != 0)
        return kBlitNoPicture;
    MaskBlitters::Mosaic(view_, format_, blockSize, rect);
    Unlock();
    return kBlitDone;
}

int CSurface::Invert(const Rect* rect)
{
    if (Lock() != 0)
        return kBlitNoPicture;
    MaskBlitters::Invert(view_, format_, rect);
    Unlock();
    return kBlitDone;
}
