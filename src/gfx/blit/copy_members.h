#pragma once
// Every copy, keyed-copy, fill and 32-bit image transfer member by name. Each copy member
// is one instance of the generic copy (generic_copy.h); the dispatch tables in
// copy_blitters.cpp pick them by pair of formats, and loaders call some directly.
#include <cstdint>

#include "gfx/blit/generic_copy.h"
#include "gfx/geometry.h"
#include "gfx/pixel_view.h"

// From RGB565 (3); BltCopy16 also serves 4 to 4.
extern const CopyMember BltCopy16;
extern const CopyMember BltRgb565ToRgb555;
extern const CopyMember BltRgb565ToRgb24;
extern const CopyMember BltRgb565ToBgr24;
extern const CopyMember BltRgb565ToXrgb32;
extern const CopyMember BltRgb565ToXbgr32;
extern const CopyMember BltRgb565ToRgb565A4;

// From RGB555 (4).
extern const CopyMember BltRgb555ToPal8;
extern const CopyMember BltRgb555ToRgb565;
extern const CopyMember BltRgb555ToRgb24;
extern const CopyMember BltRgb555ToBgr24;
extern const CopyMember BltRgb555ToXrgb32;
extern const CopyMember BltRgb555ToXbgr32;
extern const CopyMember BltRgb555ToRgb555A4;

// From Rgb24 (5).
extern const CopyMember BltRgb24ToRgb565;
extern const CopyMember BltRgb24ToRgb555;
extern const CopyMember BltRgb24ToRgb24;
extern const CopyMember BltRgb24ToBgr24;
extern const CopyMember BltRgb24ToXrgb32;
extern const CopyMember BltRgb24ToXbgr32;
extern const CopyMember BltRgb24ToArgb32;

// From Bgr24 (6).
extern const CopyMember BltBgr24ToRgb565;
extern const CopyMember BltBgr24ToRgb555;
extern const CopyMember BltBgr24ToRgb24;
extern const CopyMember BltBgr24ToBgr24;
extern const CopyMember BltBgr24ToXrgb32;
extern const CopyMember BltBgr24ToXbgr32;
extern const CopyMember BltBgr24ToArgb32;
extern const CopyMember BltBgr24ToAbgr32;

// From Xrgb32 (7) and, reading bytes 0 to 2 only, Argb32 (12); BltCopy32 moves any
// 32-bit word unchanged (7 to 7, 8 to 8, 12 to 12, 13 to 13).
extern const CopyMember BltXrgb32ToRgb565;
extern const CopyMember BltXrgb32ToRgb555;
extern const CopyMember BltXrgb32ToRgb24;
extern const CopyMember BltXrgb32ToBgr24;
extern const CopyMember BltCopy32;
extern const CopyMember BltXrgb32ToXbgr32;
extern const CopyMember BltXrgb32ToArgb32;

// From Xbgr32 (8) and, reading bytes 0 to 2 only, Abgr32 (13).
extern const CopyMember BltXbgr32ToRgb565;
extern const CopyMember BltXbgr32ToRgb555;
extern const CopyMember BltXbgr32ToRgb24;
extern const CopyMember BltXbgr32ToBgr24;
extern const CopyMember BltXbgr32ToXrgb32;
extern const CopyMember BltXbgr32ToArgb32;
extern const CopyMember BltXbgr32ToAbgr32;

// From RGB565A4 (10); BltCopyA4 also serves 11 to 11.
extern const CopyMember BltRgb565A4ToRgb565;
extern const CopyMember BltRgb565A4ToRgb555;
extern const CopyMember BltRgb565A4ToRgb24;
extern const CopyMember BltRgb565A4ToBgr24;
extern const CopyMember BltRgb565A4ToXrgb32;
extern const CopyMember BltRgb565A4ToXbgr32;
extern const CopyMember BltCopyA4;
extern const CopyMember BltRgb565A4ToRgb555A4;
extern const CopyMember BltRgb565A4ToArgb32;
extern const CopyMember BltRgb565A4ToAbgr32;

// From RGB555A4 (11).
extern const CopyMember BltRgb555A4ToRgb565;
extern const CopyMember BltRgb555A4ToRgb555;
extern const CopyMember BltRgb555A4ToRgb24;
extern const CopyMember BltRgb555A4ToBgr24;
extern const CopyMember BltRgb555A4ToXrgb32;
extern const CopyMember BltRgb555A4ToXbgr32;
extern const CopyMember BltRgb555A4ToRgb565A4;
extern const CopyMember BltRgb555A4ToArgb32;
extern const CopyMember BltRgb555A4ToAbgr32;

// From Argb32 (12) and Abgr32 (13), where the alpha matters.
extern const CopyMember BltArgb32ToXrgb32;
extern const CopyMember BltArgb32ToRgb565A4;
extern const CopyMember BltArgb32ToRgb555A4;
extern const CopyMember BltArgb32ToAbgr32;
extern const CopyMember BltAbgr32ToXbgr32;
extern const CopyMember BltAbgr32ToRgb565A4;
extern const CopyMember BltAbgr32ToRgb555A4;
extern const CopyMember BltAbgr32ToArgb32;

// The 32-bit image (bytes B, G, R, A) without alpha onto the alpha formats: opaque.
extern const CopyMember BltXrgb32ToRgb565A4Opaque;
extern const CopyMember BltXrgb32ToRgb555A4Opaque;
extern const CopyMember BltXrgb32ToAbgr32Opaque;

// Keyed copies within one format: 16-bit (3, 4), 24-bit, 32-bit without alpha (7, 8; the
// whole word is compared), 4-bit-alpha cells (10, 11) and 8-bit alpha (12, 13).
extern const KeyedMember BltKeyedCopy16;
extern const KeyedMember BltKeyedRgb24ToRgb24;
extern const KeyedMember BltKeyedBgr24ToBgr24;
extern const KeyedMember BltKeyedCopy32;
extern const KeyedMember BltKeyedCopyA4;
extern const KeyedMember BltKeyedCopyAlpha32;

// From an alpha memory format to its display partner.
extern const KeyedMember BltKeyedRgb565A4ToRgb565;
extern const KeyedMember BltKeyedRgb555A4ToRgb555;
extern const KeyedMember BltKeyedArgb32ToRgb24;
extern const KeyedMember BltKeyedAbgr32ToBgr24;
extern const KeyedMember BltKeyedArgb32ToXrgb32;
extern const KeyedMember BltKeyedAbgr32ToXbgr32;

// From a 16-bit format into its 4-bit-alpha partner (3 to 10 and 4 to 11).
extern const KeyedMember BltKeyedRgb565ToRgb565A4;

// From the 24- and 32-bit display formats into the 8-bit-alpha formats.
extern const KeyedMember BltKeyedRgb24ToArgb32;
extern const KeyedMember BltKeyedBgr24ToArgb32;
extern const KeyedMember BltKeyedXrgb32ToArgb32;
extern const KeyedMember BltKeyedXbgr32ToArgb32;
extern const KeyedMember BltKeyedRgb24ToAbgr32;
extern const KeyedMember BltKeyedBgr24ToAbgr32;
extern const KeyedMember BltKeyedXrgb32ToAbgr32;
extern const KeyedMember BltKeyedXbgr32ToAbgr32;

// Fills of a rectangle, limited to the view's bounds; nothing happens when it is empty.
// Each returns 0.
// 16-bit: a leading pixel at an odd left edge, then the value doubled in 32-bit stores.
int Fill16(const PixelView& view, uint32_t value, const Rect& rect);
// 3-byte pixels: value bits 0-7, 8-15, 16-23 in that order.
int FillBgr24(const PixelView& view, uint32_t value, const Rect& rect);
// 4-byte cells: the 16-bit colour and the alpha byte (value bits 16-23); byte 3 kept.
int FillRgb565A4Cell(const PixelView& view, uint32_t value, const Rect& rect);
// 32-bit stores of the value.
int Fill32(const PixelView& view, uint32_t value, const Rect& rect);
