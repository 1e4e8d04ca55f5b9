#pragma once
// The locking frame of the surface's raster dispatchers: lock the destination, then the
// source; run the member; unlock the source, then the destination.
#include "gfx/blit/copy_blitters.h"
#include "gfx/canvas.h"
#include "gfx/surface.h"

namespace SurfaceDispatch {

// Locks both pictures in order; 1 (with nothing left locked) when either cannot be.
inline int LockPair(CSurface& dst, CSurface* src) {
  if (dst.Lock() != 0) return kBlitNoPicture;
  if (!src || src->Lock() != 0) {
    dst.Unlock();
    return kBlitNoPicture;
  }
  return kBlitDone;
}

// member() gives a CopyResult; the public code is 2 for an unsupported pair, else 0.
template <class Member>
int RunPair(CSurface& dst, CSurface* src, Member&& member) {
  if (const int locked = LockPair(dst, src); locked != kBlitDone) return locked;
  const int result = member();
  src->Unlock();
  dst.Unlock();
  return CopyBlitters::DispatchResult(result);
}

} // namespace SurfaceDispatch
