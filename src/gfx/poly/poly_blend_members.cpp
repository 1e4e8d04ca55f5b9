// The members that mix: the keyed draw of an alpha picture onto its display partner
// (weighted by its own alpha, no key), and the blended keyed draw at an opacity.
#include "gfx/poly/poly_member_run.h"
#include "gfx/poly/poly_members.h"

using namespace PolyRules;
using PolyMembers::Run;
using PolyMembers::RunBlend;

namespace {
// Unkeyed, by the source's own alpha.
template <class S, class D>
using AlphaLevel = Blend<S, D, LevelOwnAlpha, LevelMix<D, false>, false>;
template <class S, class D, Top T>
using AlphaBytes = Blend<S, D, WeightOwnAlpha, ByteMix<Bytes::kSame, T>, false>;

// Keyed, at an opacity.
template <class S, class D, class W, Bytes Order, Top T>
using KeyedBytes = Blend<S, D, W, ByteMix<Order, T>, true>;
template <class S, class D, class W, class T16>
using KeyedChannels = Blend<S, D, W, ChannelMix<T16>, true>;
template <class S, class D, class L, bool SkipEqual>
using KeyedLevel = Blend<S, D, L, LevelMix<D, SkipEqual>, true>;
} // namespace

const PolyMember PolyKeyedRgb555A4ToRgb555 = Run<AlphaLevel<Rgb555A4Traits, Rgb555Traits>>;
const PolyMember PolyKeyedArgb32ToRgb24 = Run<AlphaBytes<Argb32Traits, Rgb24Traits, Top::kNone>>;
const PolyMember PolyKeyedAbgr32ToBgr24 = Run<AlphaBytes<Abgr32Traits, Bgr24Traits, Top::kNone>>;
const PolyMember PolyKeyedArgb32ToXrgb32 =
    Run<AlphaBytes<Argb32Traits, Xrgb32Traits, Top::kZero>>;
const PolyMember PolyKeyedAbgr32ToXbgr32 =
    Run<AlphaBytes<Abgr32Traits, Xbgr32Traits, Top::kZero>>;

const PolyBlendMember PolyBlendKeyedRgb565A4ToRgb565 =
    RunBlend<KeyedLevel<Rgb565A4Traits, Rgb565Traits, LevelOpacityCellAlpha, false>>;
const PolyBlendMember PolyBlendKeyedRgb555A4ToRgb555 =
    RunBlend<KeyedLevel<Rgb555A4Traits, Rgb555Traits, LevelOpacityCellAlpha, false>>;
const PolyBlendMember PolyBlendKeyedArgb32ToRgb24 =
    RunBlend<KeyedBytes<Argb32Traits, Rgb24Traits, WeightOpacityAlpha, Bytes::kSame, Top::kNone>>;
const PolyBlendMember PolyBlendKeyedAbgr32ToBgr24 =
    RunBlend<KeyedBytes<Abgr32Traits, Bgr24Traits, WeightOpacityAlpha, Bytes::kSame, Top::kNone>>;
const PolyBlendMember PolyBlendKeyedArgb32ToXrgb32 =
    RunBlend<KeyedBytes<Argb32Traits, Xrgb32Traits, WeightOpacityAlpha, Bytes::kSame, Top::kZero>>;
const PolyBlendMember PolyBlendKeyedAbgr32ToXbgr32 =
    RunBlend<KeyedBytes<Abgr32Traits, Xbgr32Traits, WeightOpacityAlpha, Bytes::kSame, Top::kZero>>;
const PolyBlendMember PolyBlendKeyedRgb565ToRgb565A4 =
    RunBlend<KeyedChannels<Rgb565Traits, Rgb565A4Traits, WeightOpacity, Rgb565Traits>>;
const PolyBlendMember PolyBlendKeyedRgb555ToRgb555A4 =
    RunBlend<KeyedChannels<Rgb555Traits, Rgb555A4Traits, WeightOpacity, Rgb555Traits>>;
const PolyBlendMember PolyBlendKeyedRgb24ToArgb32 =
    RunBlend<KeyedBytes<Rgb24Traits, Argb32Traits, WeightOpacity, Bytes::kSame, Top::kOpaque>>;
const PolyBlendMember PolyBlendKeyedBgr24ToArgb32 =
    RunBlend<KeyedBytes<Bgr24Traits, Argb32Traits, WeightOpacity, Bytes::kSwapped, Top::kOpaque>>;
const PolyBlendMember PolyBlendKeyedXrgb32ToArgb32 =
    RunBlend<KeyedBytes<Xrgb32Traits, Argb32Traits, WeightOpacity, Bytes::kSame, Top::kOpaque>>;
const PolyBlendMember PolyBlendKeyedXbgr32ToArgb32 =
    RunBlend<KeyedBytes<Xbgr32Traits, Argb32Traits, WeightOpacity, Bytes::kSwapped, Top::kOpaque>>;
const PolyBlendMember PolyBlendKeyedRgb24ToAbgr32 =
    RunBlend<KeyedBytes<Rgb24Traits, Abgr32Traits, WeightOpacity, Bytes::kSwapped, Top::kOpaque>>;
const PolyBlendMember PolyBlendKeyedBgr24ToAbgr32 =
    RunBlend<KeyedBytes<Bgr24Traits, Abgr32Traits, WeightOpacity, Bytes::kSame, Top::kOpaque>>;
const PolyBlendMember PolyBlendKeyedXrgb32ToAbgr32 =
    RunBlend<KeyedBytes<Xrgb32Traits, Abgr32Traits, WeightOpacity, Bytes::kSwapped, Top::kOpaque>>;
const PolyBlendMember PolyBlendKeyedXbgr32ToAbgr32 =
    RunBlend<KeyedBytes<Xbgr32Traits, Abgr32Traits, WeightOpacity, Bytes::kSame, Top::kOpaque>>;

const PolyBlendMember PolyBlendKeyedRgb565ToRgb565 =
    RunBlend<KeyedLevel<Rgb565Traits, Rgb565Traits, LevelOpacity, true>>;
const PolyBlendMember PolyBlendKeyedRgb555ToRgb555 =
    RunBlend<KeyedLevel<Rgb555Traits, Rgb555Traits, LevelOpacity, true>>;
const PolyBlendMember PolyBlendKeyedRgb24ToRgb24 =
    RunBlend<KeyedBytes<Rgb24Traits, Rgb24Traits, WeightOpacity, Bytes::kSame, Top::kNone>>;
const PolyBlendMember PolyBlendKeyedBgr24ToBgr24 =
    RunBlend<KeyedBytes<Bgr24Traits, Bgr24Traits, WeightOpacity, Bytes::kSame, Top::kNone>>;
const PolyBlendMember PolyBlendKeyedXrgb32ToXrgb32 =
    RunBlend<KeyedBytes<Xrgb32Traits, Xrgb32Traits, WeightOpacity, Bytes::kSame, Top::kZero>>;
const PolyBlendMember PolyBlendKeyedXbgr32ToXbgr32 =
    RunBlend<KeyedBytes<Xbgr32Traits, Xbgr32Traits, WeightOpacity, Bytes::kSame, Top::kZero>>;
const PolyBlendMember PolyBlendKeyedRgb565A4ToRgb565A4 =
    RunBlend<KeyedChannels<Rgb565A4Traits, Rgb565A4Traits, WeightOpacityCellAlpha, Rgb565Traits>>;
const PolyBlendMember PolyBlendKeyedRgb555A4ToRgb555A4 =
    RunBlend<KeyedChannels<Rgb555A4Traits, Rgb555A4Traits, WeightOpacityCellAlpha, Rgb555Traits>>;
const PolyBlendMember PolyBlendKeyedArgb32ToArgb32 =
    RunBlend<KeyedBytes<Argb32Traits, Argb32Traits, WeightOpacityAlpha, Bytes::kSame, Top::kOpaque>>;
const PolyBlendMember PolyBlendKeyedAbgr32ToAbgr32 =
    RunBlend<KeyedBytes<Abgr32Traits, Abgr32Traits, WeightOpacityAlpha, Bytes::kSame, Top::kOpaque>>;
