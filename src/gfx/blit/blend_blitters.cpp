#include "gfx/blit/blend_blitters.h"

#include "gfx/blend_tables.h"

#include <span>

#include "gfx/blit/blend_members.h"
#include "gfx/blit/pair_index.h"

namespace {

using namespace BlendRule;

template <template <class, class> class R, class S, class D = S>
constexpr BlendMember kBlend = MakeRasterMember<Weighted<R<S, D>>, uint32_t>();
template <template <class, class> class R, class S, class D = S>
constexpr BlendKeyedMember kBlendKeyed = MakeRasterMember<SkipKey<Weighted<R<S, D>>>, uint32_t, uint32_t>();
template <template <class, class> class R, class S, class D = S>
constexpr PatternMember kPattern = MakeRasterMember<ByPattern<R<S, D>>, const uint8_t*>();
template <class Op>
constexpr AlphaMember kAlpha = MakeRasterMember<Op>();

// Rules of one format with the shape of the mixed-pair rules.
template <class S, class D>
using LevelsOf = Levels<D>;
template <class S, class D>
using ExpandOf = Expand<D>;

// A two-weight pair: its plain and saturating forms, keyed and not.
struct MixPair {
    MixMember plain, saturating;
    MixKeyedMember keyed, keyedSaturating;
};
template <template <class, class, bool> class R, class S, class D = S>
constexpr MixPair kMixPair = {
    MakeRasterMember<Weighted<R<S, D, false>>, uint32_t, uint32_t>(),
    MakeRasterMember<Weighted<R<S, D, true>>, uint32_t, uint32_t>(),
    MakeRasterMember<SkipKey<Weighted<R<S, D, false>>>, uint32_t, uint32_t, uint32_t>(),
    MakeRasterMember<SkipKey<Weighted<R<S, D, true>>>, uint32_t, uint32_t, uint32_t>(),
};

} // namespace

// Constant opacity.
constinit const BlendMember BlendRgb565 = kBlend<LevelsOf, Rgb565Traits>;
constinit const BlendMember BlendRgb555 = kBlend<LevelsOf, Rgb555Traits>;
constinit const BlendMember BlendRgb24 = kBlend<Signed, Rgb24Traits>;
constinit const BlendMember BlendBgr24 = kBlend<Signed, Bgr24Traits>;
constinit const BlendMember BlendXrgb32 = kBlend<Signed, Xrgb32Traits>;
constinit const BlendMember BlendXbgr32 = kBlend<Signed, Xbgr32Traits>;
constinit const BlendMember BlendRgb565A4 = kBlend<ExpandOf, Rgb565A4Traits>;
constinit const BlendMember BlendRgb555A4 = kBlend<ExpandOf, Rgb555A4Traits>;
constinit const BlendMember BlendArgb32 = kBlend<Signed, Argb32Traits>;
constinit const BlendMember BlendAbgr32 = kBlend<Signed, Abgr32Traits>;
constinit const BlendMember BltAlphaScaledRgb555A4ToRgb555 = kBlend<CellLevels, Rgb555A4Traits, Rgb555Traits>;
constinit const BlendMember BltAlphaScaledArgb32ToRgb24 = kBlend<Signed, Argb32Traits, Rgb24Traits>;
constinit const BlendMember BltAlphaScaledAbgr32ToBgr24 = kBlend<Signed, Abgr32Traits, Bgr24Traits>;
constinit const BlendMember BltAlphaScaledArgb32ToXrgb32 = kBlend<Signed, Argb32Traits, Xrgb32Traits>;
constinit const BlendMember BltAlphaScaledAbgr32ToXbgr32 = kBlend<Signed, Abgr32Traits, Xbgr32Traits>;

constinit const BlendKeyedMember BlendKeyedRgb565 = kBlendKeyed<LevelsOf, Rgb565Traits>;
constinit const BlendKeyedMember BlendKeyedRgb555 = kBlendKeyed<LevelsOf, Rgb555Traits>;
constinit const BlendKeyedMember BlendKeyedRgb24 = kBlendKeyed<Signed, Rgb24Traits>;
constinit const BlendKeyedMember BlendKeyedBgr24 = kBlendKeyed<Signed, Bgr24Traits>;
constinit const BlendKeyedMember BlendKeyedXrgb32 = kBlendKeyed<Signed, Xrgb32Traits>;
constinit const BlendKeyedMember BlendKeyedXbgr32 = kBlendKeyed<Signed, Xbgr32Traits>;
constinit const BlendKeyedMember BlendKeyedRgb565A4 = kBlendKeyed<ExpandOf, Rgb565A4Traits>;
constinit const BlendKeyedMember BlendKeyedRgb555A4 = kBlendKeyed<ExpandOf, Rgb555A4Traits>;
constinit const BlendKeyedMember BlendKeyedArgb32 = kBlendKeyed<Signed, Argb32Traits>;
constinit const BlendKeyedMember BlendKeyedAbgr32 = kBlendKeyed<Signed, Abgr32Traits>;
constinit const BlendKeyedMember BlendKeyedAbgr32ToBgr24 = kBlendKeyed<Signed, Abgr32Traits, Bgr24Traits>;
constinit const BlendKeyedMember BlendKeyedArgb32ToXrgb32 = kBlendKeyed<Signed, Argb32Traits, Xrgb32Traits>;
constinit const BlendKeyedMember BlendKeyedAbgr32ToXbgr32 = kBlendKeyed<Signed, Abgr32Traits, Xbgr32Traits>;

namespace {
// The two-weight pairs (mix rules of one format take (S, D) as well).
template <class S, class D, bool Sat>
using MixExpandOf = MixExpand<S, D, Sat>;
constexpr MixPair kMixRgb565 = kMixPair<MixLevels, Rgb565Traits>;
constexpr MixPair kMixRgb555 = kMixPair<MixLevels, Rgb555Traits>;
constexpr MixPair kMixRgb24 = kMixPair<MixProducts, Rgb24Traits>;
constexpr MixPair kMixBgr24 = kMixPair<MixProducts, Bgr24Traits>;
constexpr MixPair kMixXrgb32 = kMixPair<MixProducts, Xrgb32Traits>;
constexpr MixPair kMixXbgr32 = kMixPair<MixProducts, Xbgr32Traits>;
constexpr MixPair kMixRgb565A4 = kMixPair<MixExpandOf, Rgb565A4Traits>;
constexpr MixPair kMixRgb555A4 = kMixPair<MixExpandOf, Rgb555A4Traits>;
constexpr MixPair kMixArgb32 = kMixPair<MixProducts, Argb32Traits>;
constexpr MixPair kMixAbgr32 = kMixPair<MixProducts, Abgr32Traits>;
constexpr MixPair kMixRgb565A4ToRgb565 = kMixPair<MixLevels, Rgb565A4Traits, Rgb565Traits>;
constexpr MixPair kMixRgb555A4ToRgb555 = kMixPair<MixLevels, Rgb555A4Traits, Rgb555Traits>;
constexpr MixPair kMixArgb32ToRgb24 = kMixPair<MixProducts, Argb32Traits, Rgb24Traits>;
constexpr MixPair kMixAbgr32ToBgr24 = kMixPair<MixProducts, Abgr32Traits, Bgr24Traits>;
constexpr MixPair kMixArgb32ToXrgb32 = kMixPair<MixProducts, Argb32Traits, Xrgb32Traits>;
constexpr MixPair kMixAbgr32ToXbgr32 = kMixPair<MixProducts, Abgr32Traits, Xbgr32Traits>;
} // namespace

constinit const MixMember MixRgb565 = kMixRgb565.plain;
constinit const MixMember MixRgb555 = kMixRgb555.plain;
constinit const MixMember MixRgb24 = kMixRgb24.plain;
constinit const MixMember MixBgr24 = kMixBgr24.plain;
constinit const MixMember MixXrgb32 = kMixXrgb32.plain;
constinit const MixMember MixXbgr32 = kMixXbgr32.plain;
constinit const MixMember MixRgb565A4 = kMixRgb565A4.plain;
constinit const MixMember MixRgb555A4 = kMixRgb555A4.plain;
constinit const MixMember MixArgb32 = kMixArgb32.plain;
constinit const MixMember MixAbgr32 = kMixAbgr32.plain;
constinit const MixMember MixAbgr32ToBgr24 = kMixAbgr32ToBgr24.plain;
constinit const MixMember MixArgb32ToXrgb32 = kMixArgb32ToXrgb32.plain;
constinit const MixMember MixAbgr32ToXbgr32 = kMixAbgr32ToXbgr32.plain;
constinit const MixKeyedMember MixKeyedRgb565 = kMixRgb565.keyed;
constinit const MixKeyedMember MixKeyedRgb555 = kMixRgb555.keyed;
constinit const MixKeyedMember MixKeyedRgb24 = kMixRgb24.keyed;
constinit const MixKeyedMember MixKeyedBgr24 = kMixBgr24.keyed;
constinit const MixKeyedMember MixKeyedXrgb32 = kMixXrgb32.keyed;
constinit const MixKeyedMember MixKeyedXbgr32 = kMixXbgr32.keyed;
constinit const MixKeyedMember MixKeyedRgb565A4 = kMixRgb565A4.keyed;
constinit const MixKeyedMember MixKeyedRgb555A4 = kMixRgb555A4.keyed;
constinit const MixKeyedMember MixKeyedArgb32 = kMixArgb32.keyed;
constinit const MixKeyedMember MixKeyedAbgr32 = kMixAbgr32.keyed;
constinit const MixKeyedMember MixKeyedAbgr32ToBgr24 = kMixAbgr32ToBgr24.keyed;
constinit const MixKeyedMember MixKeyedArgb32ToXrgb32 = kMixArgb32ToXrgb32.keyed;
constinit const MixKeyedMember MixKeyedAbgr32ToXbgr32 = kMixAbgr32ToXbgr32.keyed;

// Per-pixel alpha.
constinit const AlphaMember BltAlphaRgb555A4ToRgb555 = kAlpha<BlendStep::CellAlpha<Rgb555A4Traits, Rgb555Traits>>;
constinit const AlphaMember BltAlphaArgb32ToRgb24 = kAlpha<BlendStep::ByteAlpha<Argb32Traits, Rgb24Traits>>;
constinit const AlphaMember BltAlphaAbgr32ToBgr24 = kAlpha<BlendStep::ByteAlpha<Abgr32Traits, Bgr24Traits>>;
constinit const AlphaMember BltAlphaArgb32ToXrgb32 = kAlpha<BlendStep::ByteAlpha<Argb32Traits, Xrgb32Traits>>;
constinit const AlphaMember BltAlphaAbgr32ToXbgr32 = kAlpha<BlendStep::ByteAlpha<Abgr32Traits, Xbgr32Traits>>;
constinit const AlphaMember BltAlphaRgb565A4 = kAlpha<BlendStep::CompositeCell<Rgb565A4Traits>>;
constinit const AlphaMember BltAlphaRgb555A4 = kAlpha<BlendStep::CompositeCell<Rgb555A4Traits>>;
constinit const AlphaMember BltAlphaArgb32 = kAlpha<BlendStep::CompositeBytes<Argb32Traits>>;
constinit const AlphaMember BltAlphaAbgr32 = kAlpha<BlendStep::CompositeBytes<Abgr32Traits>>;

// Pattern opacity.
constinit const PatternMember BltPatternAlphaRgb565 = kPattern<LevelsOf, Rgb565Traits>;
constinit const PatternMember BltPatternAlphaRgb555 = kPattern<LevelsOf, Rgb555Traits>;
constinit const PatternMember BltPatternAlphaRgb24 = kPattern<Signed, Rgb24Traits>;
constinit const PatternMember BltPatternAlphaBgr24 = kPattern<Signed, Bgr24Traits>;
constinit const PatternMember BltPatternAlphaXrgb32 = kPattern<Signed, Xrgb32Traits>;
constinit const PatternMember BltPatternAlphaXbgr32 = kPattern<Signed, Xbgr32Traits>;
constinit const PatternMember BltPatternAlphaArgb32ToRgb24 = kPattern<Signed, Argb32Traits, Rgb24Traits>;
constinit const PatternMember BltPatternAlphaAbgr32ToBgr24 = kPattern<Signed, Abgr32Traits, Bgr24Traits>;
constinit const PatternMember BltPatternAlphaArgb32ToXrgb32 = kPattern<Signed, Argb32Traits, Xrgb32Traits>;
constinit const PatternMember BltPatternAlphaAbgr32ToXbgr32 = kPattern<Signed, Abgr32Traits, Xbgr32Traits>;

namespace {

// The loops the dispatchers run around a pixel step of their own.
constexpr BlendMember kBlendRgb565A4ToRgb565 = kBlend<CellLevels, Rgb565A4Traits, Rgb565Traits>;
constexpr BlendKeyedMember kBlendKeyedRgb565A4ToRgb565 =
    MakeRasterMember<BlendRgb565A4PixelKeyed, uint32_t, uint32_t>();
constexpr BlendKeyedMember kBlendKeyedRgb555A4ToRgb555 =
    MakeRasterMember<BlendRgb555A4PixelKeyed, uint32_t, uint32_t>();
constexpr BlendKeyedMember kBlendKeyedArgb32ToRgb24 =
    MakeRasterMember<BlendArgb32PixelKeyedToRgb24, uint32_t, uint32_t>();
constexpr AlphaMember kBltAlphaRgb565A4ToRgb565 = kAlpha<BlendStep::CellAlpha<Rgb565A4Traits, Rgb565Traits>>;
constexpr PatternMember kPatternRgb565A4ToRgb565 = kPattern<CellLevels, Rgb565A4Traits, Rgb565Traits>;
constexpr PatternMember kPatternRgb555A4ToRgb555 = kPattern<CellLevels, Rgb555A4Traits, Rgb555Traits>;

// One row of an operation's table: (destination, source) and the member.
template <class Member>
struct PairEntry {
    PixelFormat dst, src;
    const Member* member;
};

// A table as one entry per (destination, source) code, built at compile time.
template <class Member>
struct Index : PairIndexing::PairIndex<Member> {
    constexpr explicit Index(std::span<const PairEntry<Member>> table)
    {
        for (const PairEntry<Member>& e : table)
            this->Set(e.dst, e.src, e.member);
    }
};

constexpr PairEntry<BlendMember> kBlendTable[] = {
    {kPixelRgb565, kPixelRgb565, &BlendRgb565},
    {kPixelRgb555, kPixelRgb555, &BlendRgb555},
    {kPixelRgb24, kPixelRgb24, &BlendRgb24},
    {kPixelBgr24, kPixelBgr24, &BlendBgr24},
    {kPixelXrgb32, kPixelXrgb32, &BlendXrgb32},
    {kPixelXbgr32, kPixelXbgr32, &BlendXbgr32},
    {kPixelRgb565A4, kPixelRgb565A4, &BlendRgb565A4},
    {kPixelRgb555A4, kPixelRgb555A4, &BlendRgb555A4},
    {kPixelArgb32, kPixelArgb32, &BlendArgb32},
    {kPixelAbgr32, kPixelAbgr32, &BlendAbgr32},
    {kPixelRgb565, kPixelRgb565A4, &kBlendRgb565A4ToRgb565},
    {kPixelRgb555, kPixelRgb555A4, &BltAlphaScaledRgb555A4ToRgb555},
    {kPixelRgb24, kPixelArgb32, &BltAlphaScaledArgb32ToRgb24},
    {kPixelBgr24, kPixelAbgr32, &BltAlphaScaledAbgr32ToBgr24},
    {kPixelXrgb32, kPixelArgb32, &BltAlphaScaledArgb32ToXrgb32},
    {kPixelXbgr32, kPixelAbgr32, &BltAlphaScaledAbgr32ToXbgr32},
};
// The alpha-scaled blit is the last six rows of the blend.
constexpr std::span<const PairEntry<BlendMember>> kAlphaScaledTable = std::span(kBlendTable).subspan(10);

constexpr PairEntry<BlendKeyedMember> kBlendKeyedTable[] = {
    {kPixelRgb565, kPixelRgb565, &BlendKeyedRgb565},
    {kPixelRgb555, kPixelRgb555, &BlendKeyedRgb555},
    {kPixelRgb24, kPixelRgb24, &BlendKeyedRgb24},
    {kPixelBgr24, kPixelBgr24, &BlendKeyedBgr24},
    {kPixelXrgb32, kPixelXrgb32, &BlendKeyedXrgb32},
    {kPixelXbgr32, kPixelXbgr32, &BlendKeyedXbgr32},
    {kPixelRgb565A4, kPixelRgb565A4, &BlendKeyedRgb565A4},
    {kPixelRgb555A4, kPixelRgb555A4, &BlendKeyedRgb555A4},
    {kPixelArgb32, kPixelArgb32, &BlendKeyedArgb32},
    {kPixelAbgr32, kPixelAbgr32, &BlendKeyedAbgr32},
    {kPixelRgb565, kPixelRgb565A4, &kBlendKeyedRgb565A4ToRgb565},
    {kPixelRgb555, kPixelRgb555A4, &kBlendKeyedRgb555A4ToRgb555},
    {kPixelRgb24, kPixelArgb32, &kBlendKeyedArgb32ToRgb24},
    {kPixelBgr24, kPixelAbgr32, &BlendKeyedAbgr32ToBgr24},
    {kPixelXrgb32, kPixelArgb32, &BlendKeyedArgb32ToXrgb32},
    {kPixelXbgr32, kPixelAbgr32, &BlendKeyedAbgr32ToXbgr32},
};

constexpr PairEntry<MixPair> kMixTable[] = {
    {kPixelRgb565, kPixelRgb565, &kMixRgb565},
    {kPixelRgb555, kPixelRgb555, &kMixRgb555},
    {kPixelRgb24, kPixelRgb24, &kMixRgb24},
    {kPixelBgr24, kPixelBgr24, &kMixBgr24},
    {kPixelXrgb32, kPixelXrgb32, &kMixXrgb32},
    {kPixelXbgr32, kPixelXbgr32, &kMixXbgr32},
    {kPixelRgb565A4, kPixelRgb565A4, &kMixRgb565A4},
    {kPixelRgb555A4, kPixelRgb555A4, &kMixRgb555A4},
    {kPixelArgb32, kPixelArgb32, &kMixArgb32},
    {kPixelAbgr32, kPixelAbgr32, &kMixAbgr32},
    {kPixelRgb565, kPixelRgb565A4, &kMixRgb565A4ToRgb565},
    {kPixelRgb555, kPixelRgb555A4, &kMixRgb555A4ToRgb555},
    {kPixelRgb24, kPixelArgb32, &kMixArgb32ToRgb24},
    {kPixelBgr24, kPixelAbgr32, &kMixAbgr32ToBgr24},
    {kPixelXrgb32, kPixelArgb32, &kMixArgb32ToXrgb32},
    {kPixelXbgr32, kPixelAbgr32, &kMixAbgr32ToXbgr32},
};

constexpr PairEntry<AlphaMember> kBltAlphaTable[] = {
    {kPixelRgb565, kPixelRgb565A4, &kBltAlphaRgb565A4ToRgb565},
    {kPixelRgb555, kPixelRgb555A4, &BltAlphaRgb555A4ToRgb555},
    {kPixelRgb24, kPixelArgb32, &BltAlphaArgb32ToRgb24},
    {kPixelBgr24, kPixelAbgr32, &BltAlphaAbgr32ToBgr24},
    {kPixelXrgb32, kPixelArgb32, &BltAlphaArgb32ToXrgb32},
    {kPixelXbgr32, kPixelAbgr32, &BltAlphaAbgr32ToXbgr32},
    {kPixelRgb565A4, kPixelRgb565A4, &BltAlphaRgb565A4},
    {kPixelRgb555A4, kPixelRgb555A4, &BltAlphaRgb555A4},
    {kPixelArgb32, kPixelArgb32, &BltAlphaArgb32},
    {kPixelAbgr32, kPixelAbgr32, &BltAlphaAbgr32},
};

constexpr PairEntry<PatternMember> kPatternTable[] = {
    {kPixelRgb565, kPixelRgb565, &BltPatternAlphaRgb565},
    {kPixelRgb555, kPixelRgb555, &BltPatternAlphaRgb555},
    {kPixelRgb24, kPixelRgb24, &BltPatternAlphaRgb24},
    {kPixelBgr24, kPixelBgr24, &BltPatternAlphaBgr24},
    {kPixelXrgb32, kPixelXrgb32, &BltPatternAlphaXrgb32},
    {kPixelXbgr32, kPixelXbgr32, &BltPatternAlphaXbgr32},
    {kPixelRgb565, kPixelRgb565A4, &kPatternRgb565A4ToRgb565},
    {kPixelRgb555, kPixelRgb555A4, &kPatternRgb555A4ToRgb555},
    {kPixelRgb24, kPixelArgb32, &BltPatternAlphaArgb32ToRgb24},
    {kPixelBgr24, kPixelAbgr32, &BltPatternAlphaAbgr32ToBgr24},
    {kPixelXrgb32, kPixelArgb32, &BltPatternAlphaArgb32ToXrgb32},
    {kPixelXbgr32, kPixelAbgr32, &BltPatternAlphaAbgr32ToXbgr32},
};

constexpr Index<BlendMember> kBlendIndex{kBlendTable};
constexpr Index<BlendMember> kAlphaScaledIndex{kAlphaScaledTable};
constexpr Index<BlendKeyedMember> kBlendKeyedIndex{kBlendKeyedTable};
constexpr Index<MixPair> kMixIndex{kMixTable};
constexpr Index<AlphaMember> kBltAlphaIndex{kBltAlphaTable};
constexpr Index<PatternMember> kPatternIndex{kPatternTable};

// The result for a pair without a member: equal formats draw nothing and succeed.
int Absent(PixelFormat dst, PixelFormat src, int mixedCode) { return dst == src ? 0 : mixedCode; }

template <class Member, class... Extra>
int Run(const Member* member, const PixelView& dst, const PixelView& src, const BlitArgs& a, Extra... extra)
{
    // The weights are products from the tables: a caller without a screen (a tool, a test)
    // would otherwise draw with empty tables and still report success.
    BlendTables::EnsureBlendTables();
    (*member)(src, dst, extra..., a.x, a.y, a.srcRect, a.dstSize, a.clip);
    return 0;
}

} // namespace

namespace BlendBlitters {

int Blend(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat, uint32_t opacity,
          const BlitArgs& args)
{
    const BlendMember* m = kBlendIndex.At(dstFormat, srcFormat);
    return m ? Run(m, dst, src, args, opacity & 0xFF) : Absent(dstFormat, srcFormat, 2);
}

int BlendKeyed(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat, uint32_t key,
               uint32_t opacity, const BlitArgs& args)
{
    const BlendKeyedMember* m = kBlendKeyedIndex.At(dstFormat, srcFormat);
    return m ? Run(m, dst, src, args, key, opacity & 0xFF) : Absent(dstFormat, srcFormat, 2);
}

int BltAlphaScaled(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat,
                   uint32_t opacity, const BlitArgs& args)
{
    const BlendMember* m = kAlphaScaledIndex.At(dstFormat, srcFormat);
    return m ? Run(m, dst, src, args, opacity & 0xFF) : 2;
}

int Mix(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat, uint32_t weight1,
        uint32_t weight2, const BlitArgs& args)
{
    const MixPair* p = kMixIndex.At(dstFormat, srcFormat);
    if (!p)
        return Absent(dstFormat, srcFormat, 2);
    const uint32_t w1 = weight1 & 0xFF, w2 = weight2 & 0xFF;
    return Run(w1 + w2 > 255 ? &p->saturating : &p->plain, dst, src, args, w1, w2);
}

int MixKeyed(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat, uint32_t key,
             uint32_t weight1, uint32_t weight2, const BlitArgs& args)
{
    const MixPair* p = kMixIndex.At(dstFormat, srcFormat);
    if (!p)
        return Absent(dstFormat, srcFormat, 2);
    const uint32_t w1 = weight1 & 0xFF, w2 = weight2 & 0xFF;
    return Run(w1 + w2 > 255 ? &p->keyedSaturating : &p->keyed, dst, src, args, key, w1, w2);
}

int BltAlpha(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat,
             const BlitArgs& args)
{
    const AlphaMember* m = kBltAlphaIndex.At(dstFormat, srcFormat);
    return m ? Run(m, dst, src, args) : 2;
}

int BltPatternAlpha(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat,
                    const uint8_t* pattern, const BlitArgs& args)
{
    const PatternMember* m = kPatternIndex.At(dstFormat, srcFormat);
    return m ? Run(m, dst, src, args, pattern) : Absent(dstFormat, srcFormat, 1);
}

} // namespace BlendBlitters
