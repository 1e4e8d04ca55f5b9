#pragma once
// Every member of the additive and subtractive blits by name: each one instance of the
// generic copy loops (generic_copy.h) over one per-pixel operation (additive_ops.h). The
// dispatch table in additive_blitters.cpp picks them by pair of formats.
#include <cstdint>

#include "gfx/blit/additive_ops.h"
#include "gfx/blit/generic_copy.h"
#include "gfx/geometry.h"
#include "gfx/pixel_view.h"

// A member of the additive family: the key counts only in keyed members, the level (low byte)
// only in level members. 0 when it drew, 1 when nothing is visible.
struct AdditiveMember {
    int (*clip)(const PixelView& src, const PixelView& dst, uint32_t key, uint32_t level, int32_t x, int32_t y,
                const Rect* srcRect, const Size* dstSize, const Rect* clip);

    int operator()(const PixelView& src, const PixelView& dst, uint32_t key, uint32_t level, int32_t x, int32_t y,
                   const Rect* srcRect = nullptr, const Size* dstSize = nullptr, const Rect* clipRect = nullptr) const
    {
        return clip(src, dst, key, level, x, y, srcRect, dstSize, clipRect);
    }
};

// The member of a per-pixel operation type built from (key, level).
template <class Op>
constexpr AdditiveMember MakeAdditiveMember()
{
    return {[](const PixelView& src, const PixelView& dst, uint32_t key, uint32_t level, int32_t x, int32_t y,
               const Rect* srcRect, const Size* dstSize, const Rect* clip) {
        return GenericCopy::Clip(Op(key, level & 0xFF), src, dst, x, y, srcRect, dstSize, clip);
    }};
}

// Add (5 and 6 share the 24-bit member).
extern const AdditiveMember BltAddRgb565ToRgb565;
extern const AdditiveMember BltAddRgb555ToRgb555;
extern const AdditiveMember BltAddRgb24ToRgb24;
extern const AdditiveMember BltAddXrgb32ToXrgb32;
extern const AdditiveMember BltAddXbgr32ToXbgr32;
extern const AdditiveMember BltAddRgb565A4ToRgb565A4;
extern const AdditiveMember BltAddRgb555A4ToRgb555A4;
extern const AdditiveMember BltAddArgb32ToArgb32;
extern const AdditiveMember BltAddAbgr32ToAbgr32;
extern const AdditiveMember BltAddArgb32ToRgb24;
extern const AdditiveMember BltAddAbgr32ToBgr24;
extern const AdditiveMember BltAddArgb32ToXrgb32;
extern const AdditiveMember BltAddAbgr32ToXbgr32;

// Keyed add (7 and 8 share the 32-bit member, the whole word compared).
extern const AdditiveMember BltAddKeyedRgb565ToRgb565;
extern const AdditiveMember BltAddKeyedRgb555ToRgb555;
extern const AdditiveMember BltAddKeyedRgb24ToRgb24;
extern const AdditiveMember BltAddKeyedXrgb32ToXrgb32;
extern const AdditiveMember BltAddKeyedRgb565A4ToRgb565A4;
extern const AdditiveMember BltAddKeyedRgb555A4ToRgb555A4;
extern const AdditiveMember BltAddKeyedArgb32ToArgb32;
extern const AdditiveMember BltAddKeyedAbgr32ToAbgr32;
extern const AdditiveMember BltAddKeyedAbgr32ToBgr24;
extern const AdditiveMember BltAddKeyedArgb32ToXrgb32;
extern const AdditiveMember BltAddKeyedAbgr32ToXbgr32;

// Add at a level.
extern const AdditiveMember BltAddLevelAbgr32ToBgr24;
extern const AdditiveMember BltAddLevelArgb32ToXrgb32;
extern const AdditiveMember BltAddLevelAbgr32ToXbgr32;
extern const AdditiveMember BltAddLevelRgb565ToRgb565;
extern const AdditiveMember BltAddLevelRgb555ToRgb555;
extern const AdditiveMember BltAddLevelRgb24ToRgb24;
extern const AdditiveMember BltAddLevelBgr24ToBgr24;
extern const AdditiveMember BltAddLevelXrgb32ToXrgb32;
extern const AdditiveMember BltAddLevelXbgr32ToXbgr32;
extern const AdditiveMember BltAddLevelRgb565A4ToRgb565A4;
extern const AdditiveMember BltAddLevelRgb555A4ToRgb555A4;
extern const AdditiveMember BltAddLevelArgb32ToArgb32;
extern const AdditiveMember BltAddLevelAbgr32ToAbgr32;

// Keyed add at a level.
extern const AdditiveMember BltAddKeyedLevelAbgr32ToBgr24;
extern const AdditiveMember BltAddKeyedLevelArgb32ToXrgb32;
extern const AdditiveMember BltAddKeyedLevelAbgr32ToXbgr32;
extern const AdditiveMember BltAddKeyedLevelRgb565ToRgb565;
extern const AdditiveMember BltAddKeyedLevelRgb555ToRgb555;
extern const AdditiveMember BltAddKeyedLevelRgb24ToRgb24;
extern const AdditiveMember BltAddKeyedLevelBgr24ToBgr24;
extern const AdditiveMember BltAddKeyedLevelXrgb32ToXrgb32;
extern const AdditiveMember BltAddKeyedLevelXbgr32ToXbgr32;
extern const AdditiveMember BltAddKeyedLevelRgb565A4ToRgb565A4;
extern const AdditiveMember BltAddKeyedLevelRgb555A4ToRgb555A4;
extern const AdditiveMember BltAddKeyedLevelArgb32ToArgb32;
extern const AdditiveMember BltAddKeyedLevelAbgr32ToAbgr32;

// Subtract.
extern const AdditiveMember BltSubRgb565ToRgb565;
extern const AdditiveMember BltSubRgb555ToRgb555;
extern const AdditiveMember BltSubRgb24ToRgb24;
extern const AdditiveMember BltSubXrgb32ToXrgb32;
extern const AdditiveMember BltSubXbgr32ToXbgr32;
extern const AdditiveMember BltSubRgb565A4ToRgb565A4;
extern const AdditiveMember BltSubRgb555A4ToRgb555A4;
extern const AdditiveMember BltSubArgb32ToArgb32;
extern const AdditiveMember BltSubAbgr32ToAbgr32;
extern const AdditiveMember BltSubArgb32ToRgb24;
extern const AdditiveMember BltSubAbgr32ToBgr24;
extern const AdditiveMember BltSubArgb32ToXrgb32;
extern const AdditiveMember BltSubAbgr32ToXbgr32;

// Keyed subtract.
extern const AdditiveMember BltSubKeyedRgb565ToRgb565;
extern const AdditiveMember BltSubKeyedRgb555ToRgb555;
extern const AdditiveMember BltSubKeyedRgb24ToRgb24;
extern const AdditiveMember BltSubKeyedXrgb32ToXrgb32;
extern const AdditiveMember BltSubKeyedRgb565A4ToRgb565A4;
extern const AdditiveMember BltSubKeyedRgb555A4ToRgb555A4;
extern const AdditiveMember BltSubKeyedArgb32ToArgb32;
extern const AdditiveMember BltSubKeyedAbgr32ToAbgr32;
extern const AdditiveMember BltSubKeyedAbgr32ToBgr24;
extern const AdditiveMember BltSubKeyedArgb32ToXrgb32;
extern const AdditiveMember BltSubKeyedAbgr32ToXbgr32;

// Subtract at a level.
extern const AdditiveMember BltSubLevelAbgr32ToBgr24;
extern const AdditiveMember BltSubLevelArgb32ToXrgb32;
extern const AdditiveMember BltSubLevelAbgr32ToXbgr32;
extern const AdditiveMember BltSubLevelRgb565ToRgb565;
extern const AdditiveMember BltSubLevelRgb555ToRgb555;
extern const AdditiveMember BltSubLevelRgb24ToRgb24;
extern const AdditiveMember BltSubLevelBgr24ToBgr24;
extern const AdditiveMember BltSubLevelXrgb32ToXrgb32;
extern const AdditiveMember BltSubLevelXbgr32ToXbgr32;
extern const AdditiveMember BltSubLevelRgb565A4ToRgb565A4;
extern const AdditiveMember BltSubLevelRgb555A4ToRgb555A4;
extern const AdditiveMember BltSubLevelArgb32ToArgb32;
extern const AdditiveMember BltSubLevelAbgr32ToAbgr32;

// Keyed subtract at a level.
extern const AdditiveMember BltSubKeyedLevelAbgr32ToBgr24;
extern const AdditiveMember BltSubKeyedLevelArgb32ToXrgb32;
extern const AdditiveMember BltSubKeyedLevelAbgr32ToXbgr32;
extern const AdditiveMember BltSubKeyedLevelRgb565ToRgb565;
extern const AdditiveMember BltSubKeyedLevelRgb555ToRgb555;
extern const AdditiveMember BltSubKeyedLevelRgb24ToRgb24;
extern const AdditiveMember BltSubKeyedLevelBgr24ToBgr24;
extern const AdditiveMember BltSubKeyedLevelXrgb32ToXrgb32;
extern const AdditiveMember BltSubKeyedLevelXbgr32ToXbgr32;
extern const AdditiveMember BltSubKeyedLevelRgb565A4ToRgb565A4;
extern const AdditiveMember BltSubKeyedLevelRgb555A4ToRgb555A4;
extern const AdditiveMember BltSubKeyedLevelArgb32ToArgb32;
extern const AdditiveMember BltSubKeyedLevelAbgr32ToAbgr32;

// The dispatchers' own per-pixel cases as members of the same shape.
template <class Op>
inline constexpr AdditiveMember kDispatcherPixels = MakeAdditiveMember<Op>();
