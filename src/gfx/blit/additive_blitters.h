#pragma once
// The additive and subtractive blits, fills and dimming, chosen by pixel format. Like the
// copy blitters these take pictures that are already locked; the surface's dispatchers lock,
// call one of these, and unlock in their own order.
#include <cstdint>

#include "gfx/blit/copy_blitters.h"
#include "gfx/geometry.h"
#include "gfx/pixel_format.h"
#include "gfx/pixel_view.h"

// The eight picture-onto-picture operations, in the order of the surface's operations.
enum AdditiveOperation : int {
    kBltAddKeyed,
    kBltAdd,
    kBltSubKeyed,
    kBltSub,
    kBltAddLevel,
    kBltAddKeyedLevel,
    kBltSubLevel,
    kBltSubKeyedLevel,
    kAdditiveOperations
};

namespace AdditiveBlitters {

// Runs the member of (operation, destination format, source format) with the key (the
// source's, in its own format) and the level (low byte). Results as CopyBlitters: an equal
// pair without a member gives kCopyNothingToDo, any other pair outside the matrix
// kCopyUnsupported, chosen before any clipping.
int Blt(AdditiveOperation operation, const PixelView& dst, PixelFormat dstFormat, const PixelView& src,
        PixelFormat srcFormat, uint32_t key, uint32_t level, const BlitArgs& args);

// Adds (subtracts) a COLORREF over rect (null: the whole view), cut to the view's bounds, on
// formats 3 to 8; other formats are left unchanged. Bits 24 to 31 go into byte 3 of 7 and 8.
int FillAdd(const PixelView& dst, PixelFormat dstFormat, ColorRef colour, const Rect* rect);
int FillSub(const PixelView& dst, PixelFormat dstFormat, ColorRef colour, const Rect* rect);

// Darkens rect (null: the whole view), cut to the view's bounds, by level (low byte).
int Dim(const PixelView& dst, PixelFormat dstFormat, uint32_t level, const Rect* rect);
// dst becomes src darkened by level, pixel for pixel as a copy and Dim would leave it, in one
// pass; plainCopy (when given) becomes a copy of src in the same pass. All views in `format`,
// the work cut to the bounds they share; other formats are left unchanged. Returns 0.
int DimCopy(const PixelView& dst, const PixelView& src, const PixelView* plainCopy, PixelFormat format, uint32_t level);

} // namespace AdditiveBlitters

// The fill members: the colour already in the destination's layout (pair: in both halves of
// a 32-bit word). Each clips rect to the view and returns 0.
int FillAddRgb555(const PixelView& view, uint32_t colour, uint32_t pair, const Rect* rect);
int FillSubRgb555(const PixelView& view, uint32_t colour, uint32_t pair, const Rect* rect);
int FillAddRgb24(const PixelView& view, uint32_t colour, const Rect* rect);
int FillSubRgb24(const PixelView& view, uint32_t colour, const Rect* rect);
int FillAddXrgb32(const PixelView& view, uint32_t colour, const Rect* rect);
int FillSubXrgb32(const PixelView& view, uint32_t colour, const Rect* rect);

// The dimming members, one per format; each clips rect to the view and returns 0.
int DimRgb24(const PixelView& view, uint32_t level, const Rect* rect);
int DimBgr24(const PixelView& view, uint32_t level, const Rect* rect);
int DimXrgb32(const PixelView& view, uint32_t level, const Rect* rect);
int DimXbgr32(const PixelView& view, uint32_t level, const Rect* rect);
int DimRgb565A4(const PixelView& view, uint32_t level, const Rect* rect);
int DimRgb555A4(const PixelView& view, uint32_t level, const Rect* rect);
int DimArgb32(const PixelView& view, uint32_t level, const Rect* rect);
int DimAbgr32(const PixelView& view, uint32_t level, const Rect* rect);
