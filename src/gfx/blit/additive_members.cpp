#include "gfx/blit/additive_members.h"

namespace {

template <class S, class D, class A, bool Keyed, bool Level>
constexpr AdditiveMember Member()
{
    return MakeAdditiveMember<AdditivePixel<S, D, A, Keyed, Level>>();
}

} // namespace

// Add (5 and 6 share the 24-bit member).
constinit const AdditiveMember BltAddRgb565ToRgb565 = Member<Rgb565Traits, Rgb565Traits, SatAddition, false, false>();
constinit const AdditiveMember BltAddRgb555ToRgb555 = Member<Rgb555Traits, Rgb555Traits, SatAddition, false, false>();
constinit const AdditiveMember BltAddRgb24ToRgb24 = Member<Rgb24Traits, Rgb24Traits, SatAddition, false, false>();
constinit const AdditiveMember BltAddXrgb32ToXrgb32 = Member<Xrgb32Traits, Xrgb32Traits, SatAddition, false, false>();
constinit const AdditiveMember BltAddXbgr32ToXbgr32 = Member<Xbgr32Traits, Xbgr32Traits, SatAddition, false, false>();
constinit const AdditiveMember BltAddRgb565A4ToRgb565A4 =
    Member<Rgb565A4Traits, Rgb565A4Traits, SatAddition, false, false>();
constinit const AdditiveMember BltAddRgb555A4ToRgb555A4 =
    Member<Rgb555A4Traits, Rgb555A4Traits, SatAddition, false, false>();
constinit const AdditiveMember BltAddArgb32ToArgb32 = Member<Argb32Traits, Argb32Traits, SatAddition, false, false>();
constinit const AdditiveMember BltAddAbgr32ToAbgr32 = Member<Abgr32Traits, Abgr32Traits, SatAddition, false, false>();
constinit const AdditiveMember BltAddArgb32ToRgb24 = Member<Argb32Traits, Rgb24Traits, SatAddition, false, false>();
constinit const AdditiveMember BltAddAbgr32ToBgr24 = Member<Abgr32Traits, Bgr24Traits, SatAddition, false, false>();
constinit const AdditiveMember BltAddArgb32ToXrgb32 = Member<Argb32Traits, Xrgb32Traits, SatAddition, false, false>();
constinit const AdditiveMember BltAddAbgr32ToXbgr32 = Member<Abgr32Traits, Xbgr32Traits, SatAddition, false, false>();

// Keyed add (7 and 8 share the 32-bit member, the whole word compared).
constinit const AdditiveMember BltAddKeyedRgb565ToRgb565 =
    Member<Rgb565Traits, Rgb565Traits, SatAddition, true, false>();
constinit const AdditiveMember BltAddKeyedRgb555ToRgb555 =
    Member<Rgb555Traits, Rgb555Traits, SatAddition, true, false>();
constinit const AdditiveMember BltAddKeyedRgb24ToRgb24 = Member<Rgb24Traits, Rgb24Traits, SatAddition, true, false>();
constinit const AdditiveMember BltAddKeyedXrgb32ToXrgb32 =
    Member<Xrgb32Traits, Xrgb32Traits, SatAddition, true, false>();
constinit const AdditiveMember BltAddKeyedRgb565A4ToRgb565A4 =
    Member<Rgb565A4Traits, Rgb565A4Traits, SatAddition, true, false>();
constinit const AdditiveMember BltAddKeyedRgb555A4ToRgb555A4 =
    Member<Rgb555A4Traits, Rgb555A4Traits, SatAddition, true, false>();
constinit const AdditiveMember BltAddKeyedArgb32ToArgb32 =
    Member<Argb32Traits, Argb32Traits, SatAddition, true, false>();
constinit const AdditiveMember BltAddKeyedAbgr32ToAbgr32 =
    Member<Abgr32Traits, Abgr32Traits, SatAddition, true, false>();
constinit const AdditiveMember BltAddKeyedAbgr32ToBgr24 = Member<Abgr32Traits, Bgr24Traits, SatAddition, true, false>();
constinit const AdditiveMember BltAddKeyedArgb32ToXrgb32 =
    Member<Argb32Traits, Xrgb32Traits, SatAddition, true, false>();
constinit const AdditiveMember BltAddKeyedAbgr32ToXbgr32 =
    Member<Abgr32Traits, Xbgr32Traits, SatAddition, true, false>();

// Add at a level.
constinit const AdditiveMember BltAddLevelAbgr32ToBgr24 = Member<Abgr32Traits, Bgr24Traits, SatAddition, false, true>();
constinit const AdditiveMember BltAddLevelArgb32ToXrgb32 =
    Member<Argb32Traits, Xrgb32Traits, SatAddition, false, true>();
constinit const AdditiveMember BltAddLevelAbgr32ToXbgr32 =
    Member<Abgr32Traits, Xbgr32Traits, SatAddition, false, true>();
constinit const AdditiveMember BltAddLevelRgb565ToRgb565 =
    Member<Rgb565Traits, Rgb565Traits, SatAddition, false, true>();
constinit const AdditiveMember BltAddLevelRgb555ToRgb555 =
    Member<Rgb555Traits, Rgb555Traits, SatAddition, false, true>();
constinit const AdditiveMember BltAddLevelRgb24ToRgb24 = Member<Rgb24Traits, Rgb24Traits, SatAddition, false, true>();
constinit const AdditiveMember BltAddLevelBgr24ToBgr24 = Member<Bgr24Traits, Bgr24Traits, SatAddition, false, true>();
constinit const AdditiveMember BltAddLevelXrgb32ToXrgb32 =
    Member<Xrgb32Traits, Xrgb32Traits, SatAddition, false, true>();
constinit const AdditiveMember BltAddLevelXbgr32ToXbgr32 =
    Member<Xbgr32Traits, Xbgr32Traits, SatAddition, false, true>();
constinit const AdditiveMember BltAddLevelRgb565A4ToRgb565A4 =
    Member<Rgb565A4Traits, Rgb565A4Traits, SatAddition, false, true>();
constinit const AdditiveMember BltAddLevelRgb555A4ToRgb555A4 =
    Member<Rgb555A4Traits, Rgb555A4Traits, SatAddition, false, true>();
constinit const AdditiveMember BltAddLevelArgb32ToArgb32 =
    Member<Argb32Traits, Argb32Traits, SatAddition, false, true>();
constinit const AdditiveMember BltAddLevelAbgr32ToAbgr32 =
    Member<Abgr32Traits, Abgr32Traits, SatAddition, false, true>();

// Keyed add at a level.
constinit const AdditiveMember BltAddKeyedLevelAbgr32ToBgr24 =
    Member<Abgr32Traits, Bgr24Traits, SatAddition, true, true>();
constinit const AdditiveMember BltAddKeyedLevelArgb32ToXrgb32 =
    Member<Argb32Traits, Xrgb32Traits, SatAddition, true, true>();
constinit const AdditiveMember BltAddKeyedLevelAbgr32ToXbgr32 =
    Member<Abgr32Traits, Xbgr32Traits, SatAddition, true, true>();
constinit const AdditiveMember BltAddKeyedLevelRgb565ToRgb565 =
    Member<Rgb565Traits, Rgb565Traits, SatAddition, true, true>();
constinit const AdditiveMember BltAddKeyedLevelRgb555ToRgb555 =
    Member<Rgb555Traits, Rgb555Traits, SatAddition, true, true>();
constinit const AdditiveMember BltAddKeyedLevelRgb24ToRgb24 =
    Member<Rgb24Traits, Rgb24Traits, SatAddition, true, true>();
constinit const AdditiveMember BltAddKeyedLevelBgr24ToBgr24 =
    Member<Bgr24Traits, Bgr24Traits, SatAddition, true, true>();
constinit const AdditiveMember BltAddKeyedLevelXrgb32ToXrgb32 =
    Member<Xrgb32Traits, Xrgb32Traits, SatAddition, true, true>();
constinit const AdditiveMember BltAddKeyedLevelXbgr32ToXbgr32 =
    Member<Xbgr32Traits, Xbgr32Traits, SatAddition, true, true>();
constinit const AdditiveMember BltAddKeyedLevelRgb565A4ToRgb565A4 =
    Member<Rgb565A4Traits, Rgb565A4Traits, SatAddition, true, true>();
constinit const AdditiveMember BltAddKeyedLevelRgb555A4ToRgb555A4 =
    Member<Rgb555A4Traits, Rgb555A4Traits, SatAddition, true, true>();
constinit const AdditiveMember BltAddKeyedLevelArgb32ToArgb32 =
    Member<Argb32Traits, Argb32Traits, SatAddition, true, true>();
constinit const AdditiveMember BltAddKeyedLevelAbgr32ToAbgr32 =
    Member<Abgr32Traits, Abgr32Traits, SatAddition, true, true>();

// Subtract.
constinit const AdditiveMember BltSubRgb565ToRgb565 =
    Member<Rgb565Traits, Rgb565Traits, SatSubtraction, false, false>();
constinit const AdditiveMember BltSubRgb555ToRgb555 =
    Member<Rgb555Traits, Rgb555Traits, SatSubtraction, false, false>();
constinit const AdditiveMember BltSubRgb24ToRgb24 = Member<Rgb24Traits, Rgb24Traits, SatSubtraction, false, false>();
constinit const AdditiveMember BltSubXrgb32ToXrgb32 =
    Member<Xrgb32Traits, Xrgb32Traits, SatSubtraction, false, false>();
constinit const AdditiveMember BltSubXbgr32ToXbgr32 =
    Member<Xbgr32Traits, Xbgr32Traits, SatSubtraction, false, false>();
constinit const AdditiveMember BltSubRgb565A4ToRgb565A4 =
    Member<Rgb565A4Traits, Rgb565A4Traits, SatSubtraction, false, false>();
constinit const AdditiveMember BltSubRgb555A4ToRgb555A4 =
    Member<Rgb555A4Traits, Rgb555A4Traits, SatSubtraction, false, false>();
constinit const AdditiveMember BltSubArgb32ToArgb32 =
    Member<Argb32Traits, Argb32Traits, SatSubtraction, false, false>();
constinit const AdditiveMember BltSubAbgr32ToAbgr32 =
    Member<Abgr32Traits, Abgr32Traits, SatSubtraction, false, false>();
constinit const AdditiveMember BltSubArgb32ToRgb24 = Member<Argb32Traits, Rgb24Traits, SatSubtraction, false, false>();
constinit const AdditiveMember BltSubAbgr32ToBgr24 = Member<Abgr32Traits, Bgr24Traits, SatSubtraction, false, false>();
constinit const AdditiveMember BltSubArgb32ToXrgb32 =
    Member<Argb32Traits, Xrgb32Traits, SatSubtraction, false, false>();
constinit const AdditiveMember BltSubAbgr32ToXbgr32 =
    Member<Abgr32Traits, Xbgr32Traits, SatSubtraction, false, false>();

// Keyed subtract.
constinit const AdditiveMember BltSubKeyedRgb565ToRgb565 =
    Member<Rgb565Traits, Rgb565Traits, SatSubtraction, true, false>();
constinit const AdditiveMember BltSubKeyedRgb555ToRgb555 =
    Member<Rgb555Traits, Rgb555Traits, SatSubtraction, true, false>();
constinit const AdditiveMember BltSubKeyedRgb24ToRgb24 =
    Member<Rgb24Traits, Rgb24Traits, SatSubtraction, true, false>();
constinit const AdditiveMember BltSubKeyedXrgb32ToXrgb32 =
    Member<Xrgb32Traits, Xrgb32Traits, SatSubtraction, true, false>();
constinit const AdditiveMember BltSubKeyedRgb565A4ToRgb565A4 =
    Member<Rgb565A4Traits, Rgb565A4Traits, SatSubtraction, true, false>();
constinit const AdditiveMember BltSubKeyedRgb555A4ToRgb555A4 =
    Member<Rgb555A4Traits, Rgb555A4Traits, SatSubtraction, true, false>();
constinit const AdditiveMember BltSubKeyedArgb32ToArgb32 =
    Member<Argb32Traits, Argb32Traits, SatSubtraction, true, false>();
constinit const AdditiveMember BltSubKeyedAbgr32ToAbgr32 =
    Member<Abgr32Traits, Abgr32Traits, SatSubtraction, true, false>();
constinit const AdditiveMember BltSubKeyedAbgr32ToBgr24 =
    Member<Abgr32Traits, Bgr24Traits, SatSubtraction, true, false>();
constinit const AdditiveMember BltSubKeyedArgb32ToXrgb32 =
    Member<Argb32Traits, Xrgb32Traits, SatSubtraction, true, false>();
constinit const AdditiveMember BltSubKeyedAbgr32ToXbgr32 =
    Member<Abgr32Traits, Xbgr32Traits, SatSubtraction, true, false>();

// Subtract at a level.
constinit const AdditiveMember BltSubLevelAbgr32ToBgr24 =
    Member<Abgr32Traits, Bgr24Traits, SatSubtraction, false, true>();
constinit const AdditiveMember BltSubLevelArgb32ToXrgb32 =
    Member<Argb32Traits, Xrgb32Traits, SatSubtraction, false, true>();
constinit const AdditiveMember BltSubLevelAbgr32ToXbgr32 =
    Member<Abgr32Traits, Xbgr32Traits, SatSubtraction, false, true>();
constinit const AdditiveMember BltSubLevelRgb565ToRgb565 =
    Member<Rgb565Traits, Rgb565Traits, SatSubtraction, false, true>();
constinit const AdditiveMember BltSubLevelRgb555ToRgb555 =
    Member<Rgb555Traits, Rgb555Traits, SatSubtraction, false, true>();
constinit const AdditiveMember BltSubLevelRgb24ToRgb24 =
    Member<Rgb24Traits, Rgb24Traits, SatSubtraction, false, true>();
constinit const AdditiveMember BltSubLevelBgr24ToBgr24 =
    Member<Bgr24Traits, Bgr24Traits, SatSubtraction, false, true>();
constinit const AdditiveMember BltSubLevelXrgb32ToXrgb32 =
    Member<Xrgb32Traits, Xrgb32Traits, SatSubtraction, false, true>();
constinit const AdditiveMember BltSubLevelXbgr32ToXbgr32 =
    Member<Xbgr32Traits, Xbgr32Traits, SatSubtraction, false, true>();
constinit const AdditiveMember BltSubLevelRgb565A4ToRgb565A4 =
    Member<Rgb565A4Traits, Rgb565A4Traits, SatSubtraction, false, true>();
constinit const AdditiveMember BltSubLevelRgb555A4ToRgb555A4 =
    Member<Rgb555A4Traits, Rgb555A4Traits, SatSubtraction, false, true>();
constinit const AdditiveMember BltSubLevelArgb32ToArgb32 =
    Member<Argb32Traits, Argb32Traits, SatSubtraction, false, true>();
constinit const AdditiveMember BltSubLevelAbgr32ToAbgr32 =
    Member<Abgr32Traits, Abgr32Traits, SatSubtraction, false, true>();

// Keyed subtract at a level.
constinit const AdditiveMember BltSubKeyedLevelAbgr32ToBgr24 =
    Member<Abgr32Traits, Bgr24Traits, SatSubtraction, true, true>();
constinit const AdditiveMember BltSubKeyedLevelArgb32ToXrgb32 =
    Member<Argb32Traits, Xrgb32Traits, SatSubtraction, true, true>();
constinit const AdditiveMember BltSubKeyedLevelAbgr32ToXbgr32 =
    Member<Abgr32Traits, Xbgr32Traits, SatSubtraction, true, true>();
constinit const AdditiveMember BltSubKeyedLevelRgb565ToRgb565 =
    Member<Rgb565Traits, Rgb565Traits, SatSubtraction, true, true>();
constinit const AdditiveMember BltSubKeyedLevelRgb555ToRgb555 =
    Member<Rgb555Traits, Rgb555Traits, SatSubtraction, true, true>();
constinit const AdditiveMember BltSubKeyedLevelRgb24ToRgb24 =
    Member<Rgb24Traits, Rgb24Traits, SatSubtraction, true, true>();
constinit const AdditiveMember BltSubKeyedLevelBgr24ToBgr24 =
    Member<Bgr24Traits, Bgr24Traits, SatSubtraction, true, true>();
constinit const AdditiveMember BltSubKeyedLevelXrgb32ToXrgb32 =
    Member<Xrgb32Traits, Xrgb32Traits, SatSubtraction, true, true>();
constinit const AdditiveMember BltSubKeyedLevelXbgr32ToXbgr32 =
    Member<Xbgr32Traits, Xbgr32Traits, SatSubtraction, true, true>();
constinit const AdditiveMember BltSubKeyedLevelRgb565A4ToRgb565A4 =
    Member<Rgb565A4Traits, Rgb565A4Traits, SatSubtraction, true, true>();
constinit const AdditiveMember BltSubKeyedLevelRgb555A4ToRgb555A4 =
    Member<Rgb555A4Traits, Rgb555A4Traits, SatSubtraction, true, true>();
constinit const AdditiveMember BltSubKeyedLevelArgb32ToArgb32 =
    Member<Argb32Traits, Argb32Traits, SatSubtraction, true, true>();
constinit const AdditiveMember BltSubKeyedLevelAbgr32ToAbgr32 =
    Member<Abgr32Traits, Abgr32Traits, SatSubtraction, true, true>();
