#pragma once
// Every polygon member by name. Each is the one walk (poly_walk.h) with one pixel rule
// (poly_rules.h); the dispatchers in surface_polygon.cpp pick them by pair of formats.
#include "gfx/poly/polygon.h"

// Same format, keyed: 16-bit (3, 4), 24-bit, 32-bit without alpha (7, 8; the whole word is
// compared), 4-bit-alpha cells (10, 11; bytes 0 to 2 written), 8-bit alpha (12, 13; the
// colour bytes compared, the alpha copied).
extern const PolyMember PolyKeyedRgb565ToRgb565;
extern const PolyMember PolyKeyedRgb24ToRgb24;
extern const PolyMember PolyKeyedBgr24ToBgr24;
extern const PolyMember PolyKeyedXrgb32ToXrgb32;
extern const PolyMember PolyKeyedRgb565A4ToRgb565A4;
extern const PolyMember PolyKeyedArgb32ToArgb32;

// Same format, plain; PolyXrgb32ToXrgb32 serves 7, 8, 12 and 13.
extern const PolyMember PolyRgb565ToRgb565;
extern const PolyMember PolyRgb24ToRgb24;
extern const PolyMember PolyBgr24ToBgr24;
extern const PolyMember PolyXrgb32ToXrgb32;
extern const PolyMember PolyRgb565A4ToRgb565A4;

// Keyed, converting: an alpha picture onto its display partner blended by its own alpha
// (no key); a display picture into an alpha picture, keyed, opaque.
extern const PolyMember PolyKeyedRgb555A4ToRgb555;
extern const PolyMember PolyKeyedArgb32ToRgb24;
extern const PolyMember PolyKeyedAbgr32ToBgr24;
extern const PolyMember PolyKeyedArgb32ToXrgb32;
extern const PolyMember PolyKeyedAbgr32ToXbgr32;
extern const PolyMember PolyKeyedRgb565ToRgb565A4; // 3 into 10 and 4 into 11
extern const PolyMember PolyKeyedRgb24ToArgb32;
extern const PolyMember PolyKeyedBgr24ToArgb32;
extern const PolyMember PolyKeyedXrgb32ToArgb32;
extern const PolyMember PolyKeyedXbgr32ToArgb32;
extern const PolyMember PolyKeyedRgb24ToAbgr32;
extern const PolyMember PolyKeyedBgr24ToAbgr32;
extern const PolyMember PolyKeyedXrgb32ToAbgr32;
extern const PolyMember PolyKeyedXbgr32ToAbgr32;

// Plain, converting: the colour copied into the destination's layout, the source alpha
// never read, opaque alpha into alpha formats.
extern const PolyMember PolyRgb565A4ToRgb565;
extern const PolyMember PolyRgb555A4ToRgb555;
extern const PolyMember PolyArgb32ToRgb24;
extern const PolyMember PolyAbgr32ToBgr24;
extern const PolyMember PolyArgb32ToXrgb32;
extern const PolyMember PolyAbgr32ToXbgr32;
extern const PolyMember PolyRgb565ToRgb565A4; // 3 into 10 and 4 into 11
extern const PolyMember PolyRgb24ToArgb32;
extern const PolyMember PolyBgr24ToArgb32;
extern const PolyMember PolyXrgb32ToArgb32;
extern const PolyMember PolyXbgr32ToArgb32;
extern const PolyMember PolyRgb24ToAbgr32;
extern const PolyMember PolyBgr24ToAbgr32;
extern const PolyMember PolyXrgb32ToAbgr32;
extern const PolyMember PolyXbgr32ToAbgr32;

// Blended keyed, converting.
extern const PolyBlendMember PolyBlendKeyedRgb565A4ToRgb565;
extern const PolyBlendMember PolyBlendKeyedRgb555A4ToRgb555;
extern const PolyBlendMember PolyBlendKeyedArgb32ToRgb24;
extern const PolyBlendMember PolyBlendKeyedAbgr32ToBgr24;
extern const PolyBlendMember PolyBlendKeyedArgb32ToXrgb32;
extern const PolyBlendMember PolyBlendKeyedAbgr32ToXbgr32;
extern const PolyBlendMember PolyBlendKeyedRgb565ToRgb565A4;
extern const PolyBlendMember PolyBlendKeyedRgb555ToRgb555A4;
extern const PolyBlendMember PolyBlendKeyedRgb24ToArgb32;
extern const PolyBlendMember PolyBlendKeyedBgr24ToArgb32;
extern const PolyBlendMember PolyBlendKeyedXrgb32ToArgb32;
extern const PolyBlendMember PolyBlendKeyedXbgr32ToArgb32;
extern const PolyBlendMember PolyBlendKeyedRgb24ToAbgr32;
extern const PolyBlendMember PolyBlendKeyedBgr24ToAbgr32;
extern const PolyBlendMember PolyBlendKeyedXrgb32ToAbgr32;
extern const PolyBlendMember PolyBlendKeyedXbgr32ToAbgr32;

// Blended keyed, same format: one member per format.
extern const PolyBlendMember PolyBlendKeyedRgb565ToRgb565;
extern const PolyBlendMember PolyBlendKeyedRgb555ToRgb555;
extern const PolyBlendMember PolyBlendKeyedRgb24ToRgb24;
extern const PolyBlendMember PolyBlendKeyedBgr24ToBgr24;
extern const PolyBlendMember PolyBlendKeyedXrgb32ToXrgb32;
extern const PolyBlendMember PolyBlendKeyedXbgr32ToXbgr32;
extern const PolyBlendMember PolyBlendKeyedRgb565A4ToRgb565A4;
extern const PolyBlendMember PolyBlendKeyedRgb555A4ToRgb555A4;
extern const PolyBlendMember PolyBlendKeyedArgb32ToArgb32;
extern const PolyBlendMember PolyBlendKeyedAbgr32ToAbgr32;
