#pragma once
// The copy, keyed copy, fill and 32-bit image transfer members, chosen by pixel format.
//
// These functions take pictures that are already locked and do no locking of their own:
// the surface's dispatchers lock, call one of these, unlock in their own order, and turn
// the result into their public result code with DispatchResult. Views must be valid (the
// dispatchers refuse pictures they cannot lock before they get here). Loaders that call a
// member directly (BltArgb32ToRgb555A4, BltCopy32, ...) find them in copy_members.h.
#include <cstdint>

#include "gfx/blit_clip.h"
#include "gfx/geometry.h"
#include "gfx/pixel_format.h"
#include "gfx/pixel_view.h"

// The public geometry of one raster call: the destination point where the source
// rectangle's top-left corner lands, the source rectangle (null: the whole source), the
// destination size (null: no stretch) and the clip (null: the destination bounds).
struct BlitArgs {
    int32_t x = 0;
    int32_t y = 0;
    const Rect* srcRect = nullptr;
    const Size* dstSize = nullptr;
    const Rect* clip = nullptr;
};

// What one selection and member run did.
enum CopyResult : int {
    kCopyDone = 0,           // the member ran and drew
    kCopyNothingVisible = 1, // the member ran; nothing was visible after clipping
    kCopyUnsupported = 2,    // no member for this pair of formats: the dispatcher's result 2
    kCopyNothingToDo = 3,    // the format has nothing to draw (e.g. a palettised source):
                             // nothing drawn, the dispatcher's result 0
};

namespace CopyBlitters {

// The dispatcher's public code for a member-level result: 2 for an unsupported pair, else
// 0 (nothing visible and nothing to do count as done).
inline int DispatchResult(int copyResult) { return copyResult == kCopyUnsupported ? 2 : 0; }

// Format-converting copy of src onto dst. The pair is chosen before any clipping, so an
// unsupported pair gives kCopyUnsupported even when nothing would be visible; a source
// format without a row at all (2, 9, anything outside 3..13) gives kCopyNothingToDo.
int Blt(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat, const BlitArgs& args);

// Colour-keyed copy: source pixels equal to `key` (the source's key in the source's format)
// leave the destination unchanged. A same-format pair without a member gives
// kCopyNothingToDo; any other pair outside the list gives kCopyUnsupported.
int BltKeyed(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat, uint32_t key,
             const BlitArgs& args);

// The same two copies on rectangles that ClipBlitRects has already clipped (it reported
// something visible). Samples are kept inside setup.src and the source bounds.
int BltClipped(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat,
               const BlitSetup& setup);
int BltKeyedClipped(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat,
                    uint32_t key, const BlitSetup& setup);

// Fills rect (null: the whole view), limited to the view's bounds, with `fillInFormat` (the
// fill colour already in the view's format). Formats 10 to 13 get alpha 0 (transparent);
// byte 3 of a 4-bit-alpha cell is kept. Formats 2 and 9 (and any other code) give
// kCopyNothingToDo; an empty rectangle gives kCopyNothingVisible.
int Fill(const PixelView& dst, PixelFormat dstFormat, uint32_t fillInFormat, const Rect* rect);

// Draws a 32-bit image (bytes B, G, R, A) onto dst in dst's format. imageHasAlpha chooses
// the alpha-aware members for formats 10 to 13. Formats 2 and 9 give kCopyNothingToDo.
int BltFromImage32(const PixelView& dst, PixelFormat dstFormat, const PixelView& image, bool imageHasAlpha,
                   const BlitArgs& args);

// Copies src (in srcFormat) into a 32-bit image (bytes B, G, R, A). Formats 2 and 9 give
// kCopyNothingToDo.
int CopyToImage32(const PixelView& image, const PixelView& src, PixelFormat srcFormat, const BlitArgs& args);

} // namespace CopyBlitters
