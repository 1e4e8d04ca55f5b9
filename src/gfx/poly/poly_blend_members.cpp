// The members that mix: the keyed draw of an alpha picture onto its display partner
// (weighted by its own alpha, no key), and the blended keyed draw at an opacity. Every
// rule is a pixel step of the blend blitters, keyed by SkipKey where the draw is keyed.
#include "gfx/poly/poly_member_run.h"
#include "gfx/poly/poly_members.h"

using PolyMembers::Run;
using PolyMembers::RunBlend;

namespace {
template <template <class, class> class Rule, class S, class D>
using KeyedAt = SkipKey<Weighted<Rule<S, D>>>;
template <class S, class D>
using Bytes = KeyedAt<BlendRule::Signed, S, D>;
template <class S, class D>
using Swapped = KeyedAt<PolyRules::SwappedIntoAlpha, S, D>;
template <class T>
using SameLevels = SkipKey<Weighted<BlendRule::Levels<T>>>;
template <class T>
using SameCells = SkipKey<Weighted<BlendRule::Expand<T>>>;
} // namespace

const PolyMember PolyKeyedRgb555A4ToRgb555 = Run<BlendStep::CellAlpha<Rgb555A4Traits, Rgb555Traits>>;
const PolyMember PolyKeyedArgb32ToRgb24 = Run<BlendStep::ByteAlpha<Argb32Traits, Rgb24Traits>>;
const PolyMember PolyKeyedAbgr32ToBgr24 = Run<BlendStep::ByteAlpha<Abgr32Traits, Bgr24Traits>>;
const PolyMember PolyKeyedArgb32ToXrgb32 = Run<BlendStep::ByteAlpha<Argb32Traits, Xrgb32Traits>>;
const PolyMember PolyKeyedAbgr32ToXbgr32 = Run<BlendStep::ByteAlpha<Abgr32Traits, Xbgr32Traits>>;

const PolyBlendMember PolyBlendKeyedRgb565A4ToRgb565 = RunBlend<BlendRgb565A4PixelKeyed>;
const PolyBlendMember PolyBlendKeyedRgb555A4ToRgb555 = RunBlend<BlendRgb555A4PixelKeyed>;
const PolyBlendMember PolyBlendKeyedArgb32ToRgb24 = RunBlend<Bytes<Argb32Traits, Rgb24Traits>>;
const PolyBlendMember PolyBlendKeyedAbgr32ToBgr24 = RunBlend<Bytes<Abgr32Traits, Bgr24Traits>>;
const PolyBlendMember PolyBlendKeyedArgb32ToXrgb32 = RunBlend<Bytes<Argb32Traits, Xrgb32Traits>>;
const PolyBlendMember PolyBlendKeyedAbgr32ToXbgr32 = RunBlend<Bytes<Abgr32Traits, Xbgr32Traits>>;
const PolyBlendMember PolyBlendKeyedRgb565ToRgb565A4 =
    RunBlend<KeyedAt<PolyRules::OpaqueIntoCell, Rgb565Traits, Rgb565A4Traits>>;
const PolyBlendMember PolyBlendKeyedRgb555ToRgb555A4 =
    RunBlend<KeyedAt<PolyRules::OpaqueIntoCell, Rgb555Traits, Rgb555A4Traits>>;
const PolyBlendMember PolyBlendKeyedRgb24ToArgb32 = RunBlend<Bytes<Rgb24Traits, Argb32Traits>>;
const PolyBlendMember PolyBlendKeyedBgr24ToArgb32 = RunBlend<Swapped<Bgr24Traits, Argb32Traits>>;
const PolyBlendMember PolyBlendKeyedXrgb32ToArgb32 = RunBlend<Bytes<Xrgb32Traits, Argb32Traits>>;
const PolyBlendMember PolyBlendKeyedXbgr32ToArgb32 = RunBlend<Swapped<Xbgr32Traits, Argb32Traits>>;
const PolyBlendMember PolyBlendKeyedRgb24ToAbgr32 = RunBlend<Swapped<Rgb24Traits, Abgr32Traits>>;
const PolyBlendMember PolyBlendKeyedBgr24ToAbgr32 = RunBlend<Bytes<Bgr24Traits, Abgr32Traits>>;
const PolyBlendMember PolyBlendKeyedXrgb32ToAbgr32 = RunBlend<Swapped<Xrgb32Traits, Abgr32Traits>>;
const PolyBlendMember PolyBlendKeyedXbgr32ToAbgr32 = RunBlend<Bytes<Xbgr32Traits, Abgr32Traits>>;

const PolyBlendMember PolyBlendKeyedRgb565ToRgb565 = RunBlend<SameLevels<Rgb565Traits>>;
const PolyBlendMember PolyBlendKeyedRgb555ToRgb555 = RunBlend<SameLevels<Rgb555Traits>>;
const PolyBlendMember PolyBlendKeyedRgb24ToRgb24 = RunBlend<Bytes<Rgb24Traits, Rgb24Traits>>;
const PolyBlendMember PolyBlendKeyedBgr24ToBgr24 = RunBlend<Bytes<Bgr24Traits, Bgr24Traits>>;
const PolyBlendMember PolyBlendKeyedXrgb32ToXrgb32 = RunBlend<Bytes<Xrgb32Traits, Xrgb32Traits>>;
const PolyBlendMember PolyBlendKeyedXbgr32ToXbgr32 = RunBlend<Bytes<Xbgr32Traits, Xbgr32Traits>>;
const PolyBlendMember PolyBlendKeyedRgb565A4ToRgb565A4 = RunBlend<SameCells<Rgb565A4Traits>>;
const PolyBlendMember PolyBlendKeyedRgb555A4ToRgb555A4 = RunBlend<SameCells<Rgb555A4Traits>>;
const PolyBlendMember PolyBlendKeyedArgb32ToArgb32 = RunBlend<Bytes<Argb32Traits, Argb32Traits>>;
const PolyBlendMember PolyBlendKeyedAbgr32ToAbgr32 = RunBlend<Bytes<Abgr32Traits, Abgr32Traits>>;
