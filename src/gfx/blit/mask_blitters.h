#pragma once
// Mosaic, invert, alpha from a mask and the colour copy that keeps the alpha: the members
// by name and their selection by format. Pictures arrive locked, as for every member.
#include <array>
#include <cstdint>

#include "gfx/blit/blend_members.h"
#include "gfx/blit/copy_blitters.h"

// Entry v: the alpha for mask value v.
using AlphaRamp = std::array<uint8_t, 256>;

// aLo up to lo, a straight line strictly between lo and hi, aHi from hi on; the last step
// wins when hi <= lo. Only entries 0 to 255 are ever written, whatever the thresholds.
void BuildAlphaRamp(AlphaRamp& ramp, int32_t lo, int32_t hi, int32_t alphaLo, int32_t alphaHi);

using MaskMember = RasterMember<AlphaRamp>;
extern const MaskMember AlphaFromMaskRgb565A4; // 10 from 10, 11 from 11
extern const MaskMember AlphaFromMaskRgb555;   // 11 from 4
extern const MaskMember AlphaFromMaskRgb24;    // 12 from 5
extern const MaskMember AlphaFromMaskXrgb32;   // 12 from 7 or 12
extern const MaskMember AlphaFromMaskBgr24;    // 13 from 6
extern const MaskMember AlphaFromMaskXbgr32;   // 13 from 8 or 13

extern const AlphaMember CopyColorKeepAlphaRgb555A4; // the colour word; alpha and top byte kept
extern const AlphaMember CopyColorKeepAlphaArgb32;   // the low 24 bits; alpha kept

// Block fills of one pixel value: 3-byte pixels, 32-bit words, and a cell's colour and alpha.
int MosaicBgr24(const PixelView& view, int32_t n, const Rect& rect);
int Mosaic32(const PixelView& view, int32_t n, const Rect& rect);
int MosaicRgb565A4(const PixelView& view, int32_t n, const Rect& rect);

int InvertRgb24(const PixelView& view, const Rect& rect);
int InvertXrgb32(const PixelView& view, const Rect& rect);
int InvertRgb565A4(const PixelView& view, const Rect& rect);
int InvertArgb32(const PixelView& view, const Rect& rect);

namespace MaskBlitters {

// n must be positive; rect null: the whole view. Formats without a member draw nothing.
void Mosaic(const PixelView& view, PixelFormat format, int32_t n, const Rect* rect);
void Invert(const PixelView& view, PixelFormat format, const Rect* rect);
// Always 0: a pair without a member changes nothing.
int AlphaFromMask(const PixelView& dst, PixelFormat dstFormat, const PixelView& mask, PixelFormat maskFormat,
                  const AlphaRamp& ramp, const BlitArgs& args);
// 0, 2 when the formats differ, 3 when they are equal without alpha.
int CopyColorKeepAlpha(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat,
                       const BlitArgs& args);

} // namespace MaskBlitters
