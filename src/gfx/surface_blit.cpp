#include "gfx/blit/copy_blitters.h"
#include "gfx/image32.h"
#include "gfx/surface.h"
#include "gfx/surface_dispatch.h"

// The surface's raster dispatchers: lock the destination, then the source; run the member
// the blitters choose for the pair of formats; unlock the source, then the destination.

namespace {

template <class Member>
int RunPair(CSurface& dst, CSurface* src, Member&& member)
{
    return SurfaceDispatch::WithPair(dst, src, [&] { return CopyBlitters::DispatchResult(member()); });
}

} // namespace

int CSurface::Blt(CSurface* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, const Rect* clip)
{
    return RunPair(*this, src, [&] {
        return CopyBlitters::Blt(view_, format_, src->view_, src->format_, {x, y, srcRect, dstSize, clip});
    });
}

int CSurface::BltKeyed(CSurface* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, const Rect* clip)
{
    return RunPair(*this, src, [&] {
        return CopyBlitters::BltKeyed(view_, format_, src->view_, src->format_, src->GetColorKey(),
                                      {x, y, srcRect, dstSize, clip});
    });
}

int CSurface::Fill(const Rect* rect)
{
    if (Lock() != 0)
        return kBlitNoPicture;
    CopyBlitters::Fill(view_, format_, fillInFormat_, rect);
    Unlock();
    return kBlitDone;
}

int CSurface::BltFromImage32(const CImage32& image, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize,
                             const Rect* clip)
{
    const CImage32Impl* impl = image.Impl();
    if (!impl || !impl->View().valid || Lock() != 0)
        return kBlitNoPicture;
    CopyBlitters::BltFromImage32(view_, format_, impl->View(), impl->HasAlpha(), {x, y, srcRect, dstSize, clip});
    Unlock();
    return kBlitDone;
}

int CSurface::CopyToImage32(CImage32& image, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize,
                            const Rect* clip)
{
    if (Lock() != 0)
        return kBlitNoPicture;
    const CImage32Impl* impl = image.Impl();
    if (!impl || !impl->View().valid) {
        Unlock();
        return kBlitNoPicture;
    }
    CopyBlitters::CopyToImage32(impl->View(), view_, format_, {x, y, srcRect, dstSize, clip});
    Unlock();
    return kBlitDone;
}
