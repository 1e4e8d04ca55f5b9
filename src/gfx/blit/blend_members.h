#pragma once
// Every constant-opacity, two-weight and per-pixel alpha member by name. Each is one
// instance of the generic copy loop (generic_copy.h) around a rule of blend_pixel.h; the
// tables in blend_blitters.cpp pick them by pair of formats.
#include <cstdint>

#include "gfx/blit/blend_pixel.h"
#include "gfx/blit/generic_copy.h"

// A member with the raster call's shape: source, destination, the operation's own
// arguments (key, opacity, weights, pattern...), then the geometry. 0 when it drew, 1 when
// nothing was visible.
template <class... Extra>
struct RasterMember {
    int (*run)(const PixelView& src, const PixelView& dst, Extra... extra, int32_t x, int32_t y, const Rect* srcRect,
               const Size* dstSize, const Rect* clip);

    int operator()(const PixelView& src, const PixelView& dst, Extra... extra, int32_t x, int32_t y,
                   const Rect* srcRect = nullptr, const Size* dstSize = nullptr, const Rect* clipRect = nullptr) const
    {
        return run(src, dst, extra..., x, y, srcRect, dstSize, clipRect);
    }
};

// The member of an op constructed from the operation's own arguments.
template <class Op, class... Extra>
constexpr RasterMember<Extra...> MakeRasterMember()
{
    return {[](const PixelView& src, const PixelView& dst, Extra... extra, int32_t x, int32_t y, const Rect* srcRect,
               const Size* dstSize,
               const Rect* clip) { return GenericCopy::Clip(Op(extra...), src, dst, x, y, srcRect, dstSize, clip); }};
}

using BlendMember = RasterMember<uint32_t>;                        // opacity
using BlendKeyedMember = RasterMember<uint32_t, uint32_t>;         // key, opacity
using MixMember = RasterMember<uint32_t, uint32_t>;                // weight1, weight2
using MixKeyedMember = RasterMember<uint32_t, uint32_t, uint32_t>; // key, weight1, weight2
using AlphaMember = RasterMember<>;
using PatternMember = RasterMember<const uint8_t*>; // the 256-byte pattern

// Constant opacity, same format.
extern const BlendMember BlendRgb565;
extern const BlendMember BlendRgb555;
extern const BlendMember BlendRgb24;
extern const BlendMember BlendBgr24;
extern const BlendMember BlendXrgb32;
extern const BlendMember BlendXbgr32;
extern const BlendMember BlendRgb565A4;
extern const BlendMember BlendRgb555A4;
extern const BlendMember BlendArgb32;
extern const BlendMember BlendAbgr32;
// Constant opacity times the source's alpha, onto the display partner.
extern const BlendMember BltAlphaScaledRgb555A4ToRgb555;
extern const BlendMember BltAlphaScaledArgb32ToRgb24;
extern const BlendMember BltAlphaScaledAbgr32ToBgr24;
extern const BlendMember BltAlphaScaledArgb32ToXrgb32;
extern const BlendMember BltAlphaScaledAbgr32ToXbgr32;

extern const BlendKeyedMember BlendKeyedRgb565;
extern const BlendKeyedMember BlendKeyedRgb555;
extern const BlendKeyedMember BlendKeyedRgb24;
extern const BlendKeyedMember BlendKeyedBgr24;
extern const BlendKeyedMember BlendKeyedXrgb32;
extern const BlendKeyedMember BlendKeyedXbgr32;
extern const BlendKeyedMember BlendKeyedRgb565A4;
extern const BlendKeyedMember BlendKeyedRgb555A4;
extern const BlendKeyedMember BlendKeyedArgb32;
extern const BlendKeyedMember BlendKeyedAbgr32;
extern const BlendKeyedMember BlendKeyedAbgr32ToBgr24;
extern const BlendKeyedMember BlendKeyedArgb32ToXrgb32;
extern const BlendKeyedMember BlendKeyedAbgr32ToXbgr32;

// Two weights, plain sums. Each pair also has a per-channel saturating form that runs when
// the weights add up to more than 255; the table in blend_blitters.cpp holds both.
extern const MixMember MixRgb565;
extern const MixMember MixRgb555;
extern const MixMember MixRgb24;
extern const MixMember MixBgr24;
extern const MixMember MixXrgb32;
extern const MixMember MixXbgr32;
extern const MixMember MixRgb565A4;
extern const MixMember MixRgb555A4;
extern const MixMember MixArgb32;
extern const MixMember MixAbgr32;
extern const MixMember MixAbgr32ToBgr24;
extern const MixMember MixArgb32ToXrgb32;
extern const MixMember MixAbgr32ToXbgr32;
extern const MixKeyedMember MixKeyedRgb565;
extern const MixKeyedMember MixKeyedRgb555;
extern const MixKeyedMember MixKeyedRgb24;
extern const MixKeyedMember MixKeyedBgr24;
extern const MixKeyedMember MixKeyedXrgb32;
extern const MixKeyedMember MixKeyedXbgr32;
extern const MixKeyedMember MixKeyedRgb565A4;
extern const MixKeyedMember MixKeyedRgb555A4;
extern const MixKeyedMember MixKeyedArgb32;
extern const MixKeyedMember MixKeyedAbgr32;
extern const MixKeyedMember MixKeyedAbgr32ToBgr24;
extern const MixKeyedMember MixKeyedArgb32ToXrgb32;
extern const MixKeyedMember MixKeyedAbgr32ToXbgr32;

// The inline steps of the mixed pairs the dispatcher loops over itself.
template <bool Saturate = false>
using MixRgb565A4PixelToRgb565 = Weighted<BlendRule::MixLevels<Rgb565A4Traits, Rgb565Traits, Saturate>>;
template <bool Saturate = false>
using MixRgb555A4PixelToRgb555 = Weighted<BlendRule::MixLevels<Rgb555A4Traits, Rgb555Traits, Saturate>>;
template <bool Saturate = false>
using MixArgb32PixelToRgb24 = Weighted<BlendRule::MixProducts<Argb32Traits, Rgb24Traits, Saturate>>;
template <bool Saturate = false>
using MixKeyedRgb565A4PixelToRgb565 = SkipKey<MixRgb565A4PixelToRgb565<Saturate>>;
template <bool Saturate = false>
using MixKeyedRgb555A4PixelToRgb555 = SkipKey<MixRgb555A4PixelToRgb555<Saturate>>;
template <bool Saturate = false>
using MixKeyedArgb32PixelToRgb24 = SkipKey<MixArgb32PixelToRgb24<Saturate>>;

// Per-pixel alpha.
extern const AlphaMember BltAlphaRgb555A4ToRgb555;
extern const AlphaMember BltAlphaArgb32ToRgb24;
extern const AlphaMember BltAlphaAbgr32ToBgr24;
extern const AlphaMember BltAlphaArgb32ToXrgb32;
extern const AlphaMember BltAlphaAbgr32ToXbgr32;
extern const AlphaMember BltAlphaRgb565A4;
extern const AlphaMember BltAlphaRgb555A4;
extern const AlphaMember BltAlphaArgb32;
extern const AlphaMember BltAlphaAbgr32;

// Opacity from a 16 x 16 pattern.
extern const PatternMember BltPatternAlphaRgb565;
extern const PatternMember BltPatternAlphaRgb555;
extern const PatternMember BltPatternAlphaRgb24;
extern const PatternMember BltPatternAlphaBgr24;
extern const PatternMember BltPatternAlphaXrgb32;
extern const PatternMember BltPatternAlphaXbgr32;
extern const PatternMember BltPatternAlphaArgb32ToRgb24;
extern const PatternMember BltPatternAlphaAbgr32ToBgr24;
extern const PatternMember BltPatternAlphaArgb32ToXrgb32;
extern const PatternMember BltPatternAlphaAbgr32ToXbgr32;
