// The plain and keyed members: the copy blitters' conversions, keyed where the draw is.
#include "gfx/poly/poly_member_run.h"
#include "gfx/poly/poly_members.h"

using PolyMembers::Run;

namespace {
template <class T>
using Copy = PixelOp<RawCopy<T>>;
template <class T>
using KeyedRaw = Keyed<RawCopy<T>>;
template <class S, class D>
using Convert = PixelOp<RuleConvert<S, D>>;
template <class S, class D>
using KeyedConvert = Keyed<RuleConvert<S, D>>;
} // namespace

const PolyMember PolyKeyedRgb565ToRgb565 = Run<KeyedRaw<Rgb565Traits>>;
const PolyMember PolyKeyedRgb24ToRgb24 = Run<KeyedRaw<Rgb24Traits>>;
const PolyMember PolyKeyedBgr24ToBgr24 = Run<KeyedRaw<Bgr24Traits>>;
const PolyMember PolyKeyedXrgb32ToXrgb32 = Run<KeyedRaw<Xrgb32Traits>>;
const PolyMember PolyKeyedRgb565A4ToRgb565A4 = Run<KeyedRaw<Rgb565A4Traits>>;
const PolyMember PolyKeyedArgb32ToArgb32 = Run<KeyedRaw<Argb32Traits>>;

const PolyMember PolyRgb565ToRgb565 = Run<Copy<Rgb565Traits>>;
const PolyMember PolyRgb24ToRgb24 = Run<Copy<Rgb24Traits>>;
const PolyMember PolyBgr24ToBgr24 = Run<Copy<Bgr24Traits>>;
const PolyMember PolyXrgb32ToXrgb32 = Run<Copy<Xrgb32Traits>>;
const PolyMember PolyRgb565A4ToRgb565A4 = Run<Copy<Rgb565A4Traits>>;

const PolyMember PolyKeyedRgb565ToRgb565A4 = Run<Keyed<OpaqueA4>>;
const PolyMember PolyKeyedRgb24ToArgb32 = Run<KeyedConvert<Rgb24Traits, Argb32Traits>>;
const PolyMember PolyKeyedBgr24ToArgb32 = Run<KeyedConvert<Bgr24Traits, Argb32Traits>>;
const PolyMember PolyKeyedXrgb32ToArgb32 = Run<KeyedConvert<Xrgb32Traits, Argb32Traits>>;
const PolyMember PolyKeyedXbgr32ToArgb32 = Run<KeyedConvert<Xbgr32Traits, Argb32Traits>>;
const PolyMember PolyKeyedRgb24ToAbgr32 = Run<KeyedConvert<Rgb24Traits, Abgr32Traits>>;
const PolyMember PolyKeyedBgr24ToAbgr32 = Run<KeyedConvert<Bgr24Traits, Abgr32Traits>>;
const PolyMember PolyKeyedXrgb32ToAbgr32 = Run<KeyedConvert<Xrgb32Traits, Abgr32Traits>>;
const PolyMember PolyKeyedXbgr32ToAbgr32 = Run<KeyedConvert<Xbgr32Traits, Abgr32Traits>>;

const PolyMember PolyRgb565A4ToRgb565 = Run<Convert<Rgb565A4Traits, Rgb565Traits>>;
const PolyMember PolyRgb555A4ToRgb555 = Run<Convert<Rgb555A4Traits, Rgb555Traits>>;
const PolyMember PolyArgb32ToRgb24 = Run<Convert<Argb32Traits, Rgb24Traits>>;
const PolyMember PolyAbgr32ToBgr24 = Run<Convert<Abgr32Traits, Bgr24Traits>>;
const PolyMember PolyArgb32ToXrgb32 = Run<Convert<Argb32Traits, Xrgb32Traits>>;
const PolyMember PolyAbgr32ToXbgr32 = Run<Convert<Abgr32Traits, Xbgr32Traits>>;
const PolyMember PolyRgb565ToRgb565A4 = Run<PixelOp<OpaqueA4>>;
const PolyMember PolyRgb24ToArgb32 = Run<Convert<Rgb24Traits, Argb32Traits>>;
const PolyMember PolyBgr24ToArgb32 = Run<Convert<Bgr24Traits, Argb32Traits>>;
const PolyMember PolyXrgb32ToArgb32 = Run<Convert<Xrgb32Traits, Argb32Traits>>;
const PolyMember PolyXbgr32ToArgb32 = Run<Convert<Xbgr32Traits, Argb32Traits>>;
const PolyMember PolyRgb24ToAbgr32 = Run<Convert<Rgb24Traits, Abgr32Traits>>;
const PolyMember PolyBgr24ToAbgr32 = Run<Convert<Bgr24Traits, Abgr32Traits>>;
const PolyMember PolyXrgb32ToAbgr32 = Run<Convert<Xrgb32Traits, Abgr32Traits>>;
const PolyMember PolyXbgr32ToAbgr32 = Run<Convert<Xbgr32Traits, Abgr32Traits>>;
