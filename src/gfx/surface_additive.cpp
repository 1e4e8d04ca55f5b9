#include "gfx/blit/additive_blitters.h"
#include "gfx/surface.h"
#include "gfx/surface_dispatch.h"

// The surface's additive dispatchers: the member of the additive matrix for the pair of
// formats, run inside the locking frame of surface_dispatch.h.

namespace {

uint32_t LowByte(int32_t level) { return static_cast<uint32_t>(level) & 0xFF; }

int RunAdditive(AdditiveOperation operation, CSurface& dst, CSurface* src, int32_t x, int32_t y,
                uint32_t level, const Rect* srcRect, const Size* dstSize, const Rect* clip) {
  return SurfaceDispatch::WithPair(dst, src, [&] {
    return CopyBlitters::DispatchResult(
        AdditiveBlitters::Blt(operation, dst.View(), dst.Format(), src->View(), src->Format(),
                              src->GetColorKey(), level, {x, y, srcRect, dstSize, clip}));
  });
}

} // namespace

int CSurface::BltAddKeyed(CSurface* src, int32_t x, int32_t y, const Rect* srcRect,
                          const Size* dstSize, const Rect* clip) {
  return RunAdditive(kBltAddKeyed, *this, src, x, y, 255, srcRect, dstSize, clip);
}

int CSurface::BltAdd(CSurface* src, int32_t x, int32_t y, const Rect* srcRect,
                     const Size* dstSize, const Rect* clip) {
  return RunAdditive(kBltAdd, *this, src, x, y, 255, srcRect, dstSize, clip);
}

int CSurface::BltSubKeyed(CSurface* src, int32_t x, int32_t y, const Rect* srcRect,
                          const Size* dstSize, const Rect* clip) {
  return RunAdditive(kBltSubKeyed, *this, src, x, y, 255, srcRect, dstSize, clip);
}

int CSurface::BltSub(CSurface* src, int32_t x, int32_t y, const Rect* srcRect,
                     const Size* dstSize, const Rect* clip) {
  return RunAdditive(kBltSub, *this, src, x, y, 255, srcRect, dstSize, clip);
}

// Level 255 (any level whose low byte is 255) is the plain operation, reached through the
// virtual table so that a derived picture's own plain operation runs.
int CSurface::BltAddLevel(CSurface* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect,
                          const Size* dstSize, const Rect* clip) {
  if (LowByte(level) == 255) return BltAdd(src, x, y, srcRect, dstSize, clip);
  return RunAdditive(kBltAddLevel, *this, src, x, y, LowByte(level), srcRect, dstSize, clip);
}

int CSurface::BltAddKeyedLevel(CSurface* src, int32_t x, int32_t y, int32_t level,
                               const Rect* srcRect, const Size* dstSize, const Rect* clip) {
  if (LowByte(level) == 255) return BltAddKeyed(src, x, y, srcRect, dstSize, clip);
  return RunAdditive(kBltAddKeyedLevel, *this, src, x, y, LowByte(level), srcRect, dstSize, clip);
}

int CSurface::BltSubLevel(CSurface* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect,
                          const Size* dstSize, const Rect* clip) {
  if (LowByte(level) == 255) return BltSub(src, x, y, srcRect, dstSize, clip);
  return RunAdditive(kBltSubLevel, *this, src, x, y, LowByte(level), srcRect, dstSize, clip);
}

int CSurface::BltSubKeyedLevel(CSurface* src, int32_t x, int32_t y, int32_t level,
                               const Rect* srcRect, const Size* dstSize, const Rect* clip) {
  if (LowByte(level) == 255) return BltSubKeyed(src, x, y, srcRect, dstSize, clip);
  return RunAdditive(kBltSubKeyedLevel, *this, src, x, y, LowByte(level), srcRect, dstSize, clip);
}

int CSurface::FillAdd(ColorRef colour, const Rect* rect) {
  if (Lock() != 0) return kBlitNoPicture;
  AdditiveBlitters::FillAdd(view_, format_, colour, rect);
  Unlock();
  return kBlitDone;
}

int CSurface::FillSub(ColorRef colour, const Rect* rect) {
  if (Lock() != 0) return kBlitNoPicture;
  AdditiveBlitters::FillSub(view_, format_, colour, rect);
  Unlock();
  return kBlitDone;
}

int CSurface::Dim(int32_t level, const Rect* rect) {
  if (Lock() != 0) return kBlitNoPicture;
  AdditiveBlitters::Dim(view_, format_, LowByte(level), rect);
  Unlock();
  return kBlitDone;
}
