#pragma once
// The frame of every two-picture raster dispatcher of the surface: lock the destination,
// then the source; run; unlock the source, then the destination.
#include "gfx/surface.h"

namespace SurfaceDispatch {

// Locks both pictures in order; kBlitNoPicture (with nothing left locked) when either
// cannot be, or when there is no source.
inline int LockPair(CSurface& dst, CSurface* src)
{
    if (dst.Lock() != 0)
        return kBlitNoPicture;
    if (!src || src->Lock() != 0) {
        dst.Unlock();
        return kBlitNoPicture;
    }
    return kBlitDone;
}

// run() gives the dispatcher's result with both pictures locked.
template <class Run>
int WithPair(CSurface& dst, CSurface* src, Run&& run)
{
    if (const int locked = LockPair(dst, src); locked != kBlitDone)
        return locked;
    const int result = run();
    src->Unlock();
    dst.Unlock();
    return result;
}

} // namespace SurfaceDispatch
