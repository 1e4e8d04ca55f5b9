#include "gfx/blit/additive_blitters.h"
#include "gfx/surface.h"
#include "gfx/surface_dim.h"
#include "gfx/surface_dispatch.h"

// The surface's additive dispatchers: the member of the additive matrix for the pair of
// formats, run inside the locking frame of surface_dispatch.h.

namespace {

uint32_t LowByte(int32_t level) { return static_cast<uint32_t>(level) & 0xFF; }

int RunAdditive(AdditiveOperation operation, CSurface& dst, CSurface* src, int32_t x, int32_t y, uint32_t level,
                const Rect* srcRect, const Size* dstSize, const Rect* clip)
{
    return SurfaceDispatch::WithPair(dst, src, [&] {
        return CopyBlitters::DispatchResult(AdditiveBlitters::Blt(operation, dst.View(), dst.Format(), src->View(),
                                                                  src->Format(), src->GetColorKey(), level,
                                                                  {x, y, srcRect, dstSize, clip}));
    });
}

} // namespace

int CSurface::BltAddKeyed(CSurface* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize,
                          const Rect* clip)
{
    return RunAdditive(kBltAddKeyed, *this, src, x, y, 255, srcRect, dstSize, clip);
}

int CSurface::BltAdd(CSurface* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, const Rect* clip)
{
    return RunAdditive(kBltAdd, *this, src, x, y, 255, srcRect, dstSize, clip);
}

int CSurface::BltSubKeyed(CSurface* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize,
                          const Rect* clip)
{
    return RunAdditive(kBltSubKeyed, *this, src, x, y, 255, srcRect, dstSize, clip);
}

int CSurface::BltSub(CSurface* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, const Rect* clip)
{
    return RunAdditive(kBltSub, *this, src, x, y, 255, srcRect, dstSize, clip);
}

// Level 255 (any level whose low byte is 255) is the plain operation, reached through the
// virtual table so that a derived picture's own plain operation runs.
namespace {

using PlainOperation = int (CSurface::*)(CSurface*, int32_t, int32_t, const Rect*, const Size*, const Rect*);

int RunLevel(AdditiveOperation operation, PlainOperation plain, CSurface& dst, CSurface* src, int32_t x, int32_t y,
             int32_t level, const Rect* srcRect, const Size* dstSize, const Rect* clip)
{
    if (LowByte(level) == 255)
        return (dst.*plain)(src, x, y, srcRect, dstSize, clip);
    return RunAdditive(operation, dst, src, x, y, LowByte(level), srcRect, dstSize, clip);
}

} // namespace

int CSurface::BltAddLevel(CSurface* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect, const Size* dstSize,
                          const Rect* clip)
{
    return RunLevel(kBltAddLevel, &CSurface::BltAdd, *this, src, x, y, level, srcRect, dstSize, clip);
}

int CSurface::BltAddKeyedLevel(CSurface* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect,
                               const Size* dstSize, const Rect* clip)
{
    return RunLevel(kBltAddKeyedLevel, &CSurface::BltAddKeyed, *this, src, x, y, level, srcRect, dstSize, clip);
}

int CSurface::BltSubLevel(CSurface* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect, const Size* dstSize,
                          const Rect* clip)
{
    return RunLevel(kBltSubLevel, &CSurface::BltSub, *this, src, x, y, level, srcRect, dstSize, clip);
}

int CSurface::BltSubKeyedLevel(CSurface* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect,
                               const Size* dstSize, const Rect* clip)
{
    return RunLevel(kBltSubKeyedLevel, &CSurface::BltSubKeyed, *this, src, x, y, level, srcRect, dstSize, clip);
}

namespace {

// The frame of the one-picture operations: lock, run, unlock; 1 when it cannot be locked.
template <class Run>
int Locked(CSurface& surface, Run&& run)
{
    if (surface.Lock() != 0)
        return kBlitNoPicture;
    run();
    surface.Unlock();
    return kBlitDone;
}

} // namespace

int CSurface::FillAdd(ColorRef colour, const Rect* rect)
{
    return Locked(*this, [&] { AdditiveBlitters::FillAdd(view_, format_, colour, rect); });
}

int CSurface::FillSub(ColorRef colour, const Rect* rect)
{
    return Locked(*this, [&] { AdditiveBlitters::FillSub(view_, format_, colour, rect); });
}

int CSurface::Dim(int32_t level, const Rect* rect)
{
    return Locked(*this, [&] { AdditiveBlitters::Dim(view_, format_, LowByte(level), rect); });
}

namespace {

bool SameShape(const CSurface& a, const CSurface& b)
{
    int32_t aw = 0, ah = 0, bw = 0, bh = 0;
    a.GetSize(aw, ah);
    b.GetSize(bw, bh);
    return a.Format() == b.Format() && aw == bw && ah == bh;
}

// Blt and Dim one after the other, for pictures the one pass does not take.
int CopyThenDim(CSurface& dst, CSurface* src, int32_t level, CSurface* plainCopy)
{
    if (plainCopy)
        plainCopy->Blt(src, 0, 0, nullptr, nullptr, nullptr);
    const int copied = dst.Blt(src, 0, 0, nullptr, nullptr, nullptr);
    const int dimmed = dst.Dim(level);
    return copied != kBlitDone ? copied : dimmed;
}

} // namespace

int DimFrom(CSurface& dst, CSurface* src, int32_t level, CSurface* plainCopy)
{
    const bool onePass = src && src != &dst && SameShape(dst, *src) &&
                         (!plainCopy || (plainCopy != &dst && plainCopy != src && SameShape(*plainCopy, *src)));
    if (!onePass || (plainCopy && plainCopy->Lock() != 0))
        return CopyThenDim(dst, src, level, plainCopy);
    if (SurfaceDispatch::LockPair(dst, src) != kBlitDone) {
        if (plainCopy)
            plainCopy->Unlock();
        return CopyThenDim(dst, src, level, plainCopy);
    }
    AdditiveBlitters::DimCopy(dst.View(), src->View(), plainCopy ? &plainCopy->View() : nullptr, dst.Format(),
                              LowByte(level));
    src->Unlock();
    dst.Unlock();
    if (plainCopy)
        plainCopy->Unlock();
    return kBlitDone;
}
