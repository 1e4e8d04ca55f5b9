#pragma once
// The weighting rules of the blends, the two-weight mixes and the per-pixel alpha blits, as
// per-pixel steps over format traits. A rule is a stateless policy {Src, Dst, kStoreBytes,
// Weight, Prepare(argument...), Apply(dst, src, weight)}: Prepare turns the call's opacity
// or weights into what the pixel step needs, once per call (or once per pixel where a
// pattern supplies the opacity). Every weighting is a table lookup.
//
// A 4-bit alpha is masked with 15 before it indexes a table: a cell holding more is outside
// its format, and the mask keeps it from reading past a table row.
#include <algorithm>
#include <cstdint>

#include "gfx/blend_tables.h"
#include "gfx/blit/blend_rows.h"
#include "gfx/blit/pixel_ops.h"
#include "gfx/pixel_format.h"

namespace BlendMath {

inline uint32_t Product(uint32_t k, uint32_t j) { return BlendTables::ProductTable[k << 8 | j]; }
inline uint32_t InverseProduct(uint32_t k, uint32_t j) { return BlendTables::InverseProductTable[k << 8 | j]; }
// b moved toward a by k / 255, truncated toward b; the 8-bit sum never wraps.
inline uint8_t Toward(uint32_t k, uint8_t b, uint8_t a)
{
    return static_cast<uint8_t>(b + BlendTables::SignedProduct(static_cast<int>(k), int{a} - b));
}

// The alpha byte of a 4-bit-alpha cell (byte 2), as a table index.
inline uint32_t CellAlpha(uint32_t cell) { return (cell >> 16) & 15; }

// The level table of a 16-bit colour layout (565 or 555, with or without a cell around it).
template <class T>
constexpr bool kIs565 = T::FromRgb(0, 255, 0) == 0x07E0;
template <class T>
inline uint32_t Level(uint32_t level, uint32_t pixel)
{
    const uint16_t* table = kIs565<T> ? BlendTables::Rgb565LevelTable : BlendTables::Rgb555LevelTable;
    return table[level << 16 | (pixel & 0xFFFF)];
}

// The level of a 4-bit-alpha cell at an opacity: the top four bits of opacity x 16a / 255.
inline uint32_t CellLevel(uint32_t opacity, uint32_t alpha) { return Product(opacity, alpha << 4) >> 4; }

// The colour fields of a 16-bit layout, each as its own mask.
template <class T>
constexpr uint32_t kFields[3] = {T::FromRgb(255, 0, 0), T::FromRgb(0, 255, 0), T::FromRgb(0, 0, 255)};

// Two shares of a 16-bit pixel added field by field; saturating keeps a field at its
// maximum instead of carrying into its neighbour.
template <class T, bool Saturate>
inline uint32_t AddFields(uint32_t a, uint32_t b)
{
    if constexpr (!Saturate) {
        return (a + b) & 0xFFFF;
    } else {
        uint32_t out = 0;
        for (const uint32_t m : kFields<T>)
            out |= std::min((a & m) + (b & m), m);
        return out;
    }
}
template <bool Saturate>
inline uint8_t AddBytes(uint32_t a, uint32_t b)
{
    return static_cast<uint8_t>(Saturate ? std::min(a + b, 255u) : a + b);
}

// dst = level[15 - L][dst] + level[L][colour]: two shares that never carry.
template <class D>
inline void MixLevels(uint8_t* d, uint32_t colour, uint32_t level)
{
    const uint32_t old = PixelBytes::Load<2>(d);
    PixelBytes::Store<2>(d, Level<D>(15 - level, old) + Level<D>(level, colour));
}

// The fourth byte a 32-bit destination gets from a blend: 255 in the alpha formats, 0 in
// the others; 24-bit destinations have none.
template <class D>
constexpr uint8_t kFourthByte = D::kAlphaBits ? 255 : 0;
template <class D>
inline void PutFourthByte(uint8_t* d)
{
    if constexpr (D::kBytes == 4)
        d[3] = kFourthByte<D>;
}

} // namespace BlendMath

// 8-bit red, green and blue into the 16-bit colour word of a layout.
template <class T>
inline void PackFields(uint8_t* d, uint8_t r, uint8_t g, uint8_t b)
{
    if constexpr (BlendMath::kIs565<T>)
        PackRgb565(d, r, g, b);
    else
        PackRgb555(d, r, g, b);
}

namespace BlendRule {

struct RuleBase {
    static constexpr int kStoreBytes = 0; // never a raw row move
};

// A rule from S onto D weighted by the opacity's low byte.
template <class S, class D>
struct OpacityRule : RuleBase {
    using Src = S;
    using Dst = D;
    using Weight = uint32_t;
    static Weight Prepare(uint32_t opacity) { return opacity & 0xFF; }
};

// A rule from S onto D weighted by two low bytes.
struct Weights {
    uint32_t first, second;
};
template <class S, class D>
struct TwoWeightRule : RuleBase {
    using Src = S;
    using Dst = D;
    using Weight = Weights;
    static Weight Prepare(uint32_t w1, uint32_t w2) { return {w1 & 0xFF, w2 & 0xFF}; }
};

// --- constant opacity --------------------------------------------------------------------

// 16-bit same-format: L = opacity >> 4; a destination equal to the source keeps its exact
// value, which the truncating level tables would otherwise darken.
template <class T>
struct Levels : OpacityRule<T, T> {
    using Weight = uint32_t;
    static Weight Prepare(uint32_t opacity) { return (opacity & 0xFF) >> 4; }
    static void Apply(uint8_t* d, const uint8_t* s, Weight level)
    {
        const uint32_t sp = PixelBytes::Load<2>(s), dp = PixelBytes::Load<2>(d);
        if (sp != dp)
            PixelBytes::Store<2>(d, BlendMath::Level<T>(15 - level, dp) + BlendMath::Level<T>(level, sp));
    }
    template <class KeyT>
    [[gnu::always_inline]] static int32_t Rows(BlitPath::RowForm form, uint8_t* d, const uint8_t* s, int32_t n,
                                               Weight level, KeyT key)
    {
        return BlendRows::Levels16<BlendMath::kIs565<T>>(form, d, s, n, level, key);
    }
};

// A 4-bit-alpha cell onto its 16-bit partner: L = ProductTable[opacity][16a] >> 4, no
// equal-pixel test.
template <class S, class D>
struct CellLevels : OpacityRule<S, D> {
    static void Apply(uint8_t* d, const uint8_t* s, uint32_t opacity)
    {
        const uint32_t cell = PixelBytes::Load<4>(s);
        BlendMath::MixLevels<D>(d, cell, BlendMath::CellLevel(opacity, BlendMath::CellAlpha(cell)));
    }
    template <class KeyT>
    [[gnu::always_inline]] static int32_t Rows(BlitPath::RowForm form, uint8_t* d, const uint8_t* s, int32_t n,
                                               uint32_t opacity, KeyT key)
    {
        return BlendRows::CellLevels16<BlendMath::kIs565<D>, BlendRows::CellLevel::kAlphaTimesOpacity>(form, d, s, n,
                                                                                                       opacity, key);
    }
};

// 24- and 32-bit: each colour byte moves toward the source by k / 255; k = opacity, or
// ProductTable[a][opacity] for an 8-bit-alpha source.
template <class S, class D>
struct Signed : OpacityRule<S, D> {
    static void Apply(uint8_t* d, const uint8_t* s, uint32_t opacity)
    {
        uint32_t k = opacity;
        if constexpr (S::kAlphaBits == 8)
            k = BlendMath::Product(s[3], opacity);
        for (int i = 0; i < 3; ++i)
            d[i] = BlendMath::Toward(k, d[i], s[i]);
        BlendMath::PutFourthByte<D>(d);
    }
    // Rows of 32-bit pixels several at a time, the same bytes as Apply (blend_rows.h).
    template <class KeyT>
    [[gnu::always_inline]] static int32_t Rows(BlitPath::RowForm form, uint8_t* d, const uint8_t* s, int32_t n,
                                               uint32_t opacity, KeyT key) requires(S::kBytes == 4 && D::kBytes == 4)
    {
        constexpr auto kWeighting =
            S::kAlphaBits == 8 ? BlendRows::Weighting::kAlphaTimesOpacity : BlendRows::Weighting::kOpacity;
        return BlendRows::Toward<kWeighting>(form, d, s, n, opacity, BlendMath::kFourthByte<D>, key);
    }
};

// 4-bit-alpha cells of one format: k = ProductTable[16a][opacity] (at most 240); channels
// widened to 8 bits, mixed by the product tables and packed back; alpha and top byte kept.
template <class T>
struct Expand : OpacityRule<T, T> {
    static void Apply(uint8_t* d, const uint8_t* s, uint32_t opacity)
    {
        const uint32_t sc = PixelBytes::Load<4>(s);
        const uint32_t k = BlendMath::Product(BlendMath::CellAlpha(sc) << 4, opacity);
        const Rgb a = T::ToRgb(sc), b = T::ToRgb(PixelBytes::Load<2>(d));
        const auto mix = [k](uint8_t x, uint8_t y) {
            return static_cast<uint8_t>(BlendMath::Product(k, x) + BlendMath::InverseProduct(k, y));
        };
        PackFields<T>(d, mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b));
    }
};

// --- two weights -------------------------------------------------------------------------
// dst = src x weight1 + dst x weight2. Within the callers' contract (weight1 + weight2 <=
// 255) the sums cannot overflow; Saturate is chosen once per call for weights beyond it.

// 16-bit destinations: dst = level[L1][src] + level[L2][dst]. Same-format: L1 = weight1 >> 4,
// L2 = weight2 >> 4. A cell onto its 16-bit partner: L1 = ProductTable[weight1][16a] >> 4
// per pixel and L2 = ProductTable[weight2][240] >> 4 (not weight2 >> 4).
template <class S, class D, bool Saturate>
struct MixLevels : TwoWeightRule<S, D> {
    static constexpr bool kCell = S::kBytes == 4;
    static Weights Prepare(uint32_t w1, uint32_t w2)
    {
        if constexpr (kCell)
            return {w1 & 0xFF, BlendMath::CellLevel(w2 & 0xFF, 15)};
        else
            return {(w1 & 0xFF) >> 4, (w2 & 0xFF) >> 4};
    }
    static void Apply(uint8_t* d, const uint8_t* s, Weights w)
    {
        const uint32_t sp = PixelBytes::Load<S::kBytes>(s);
        uint32_t l1 = w.first;
        if constexpr (kCell)
            l1 = BlendMath::CellLevel(w.first, BlendMath::CellAlpha(sp));
        PixelBytes::Store<2>(d,
                             BlendMath::AddFields<D, Saturate>(BlendMath::Level<D>(l1, sp),
                                                               BlendMath::Level<D>(w.second, PixelBytes::Load<2>(d))));
    }
};

// 24- and 32-bit: ProductTable[k1][src byte] + ProductTable[k2][dst byte], where an 8-bit
// alpha scales its own side's weight; 32-bit destinations get their fourth byte.
template <class S, class D, bool Saturate>
struct MixProducts : TwoWeightRule<S, D> {
    static void Apply(uint8_t* d, const uint8_t* s, Weights w)
    {
        uint32_t k1 = w.first, k2 = w.second;
        if constexpr (S::kAlphaBits == 8)
            k1 = BlendMath::Product(s[3], k1);
        if constexpr (D::kAlphaBits == 8)
            k2 = BlendMath::Product(d[3], k2);
        for (int i = 0; i < 3; ++i)
            d[i] = BlendMath::AddBytes<Saturate>(BlendMath::Product(k1, s[i]), BlendMath::Product(k2, d[i]));
        BlendMath::PutFourthByte<D>(d);
    }
};

// 4-bit-alpha cells of one format: k1 = ProductTable[16a][weight1], k2 =
// ProductTable[16b][weight2]; channels widened, mixed, packed back; alpha and top byte kept.
template <class S, class T, bool Saturate>
struct MixExpand : TwoWeightRule<T, T> {
    static void Apply(uint8_t* d, const uint8_t* s, Weights w)
    {
        const uint32_t sc = PixelBytes::Load<4>(s), dc = PixelBytes::Load<4>(d);
        const uint32_t k1 = BlendMath::Product(BlendMath::CellAlpha(sc) << 4, w.first);
        const uint32_t k2 = BlendMath::Product(BlendMath::CellAlpha(dc) << 4, w.second);
        const Rgb a = T::ToRgb(sc), b = T::ToRgb(dc);
        const auto mix = [k1, k2](uint8_t x, uint8_t y) {
            return BlendMath::AddBytes<Saturate>(BlendMath::Product(k1, x), BlendMath::Product(k2, y));
        };
        PackFields<T>(d, mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b));
    }
};

} // namespace BlendRule

// --- ops: rules made into (destination pixel, source pixel) operations ----------------------
// An op may also have VectorRow(form, d, s, n): whole blocks from the start of a one-to-one
// row, returning how many pixels it did (generic_copy.h runs the op on the rest).

// Rules with rows of several pixels at a time, keyed or not.
template <class Rule>
concept HasRows = requires(uint8_t* d, const uint8_t* s, typename Rule::Weight w)
{
    Rule::Rows(BlitPath::RowForm{}, d, s, int32_t{}, w, BlendRows::NoKey{});
};

// A rule at one weight for the whole call.
template <class Rule>
struct Weighted : Rule {
    typename Rule::Weight weight;
    template <class... Args>
    explicit Weighted(Args... args) : weight(Rule::Prepare(args...))
    {
    }
    void operator()(uint8_t* d, const uint8_t* s) const { Rule::Apply(d, s, weight); }
    [[gnu::always_inline]] int32_t VectorRow(BlitPath::RowForm form, uint8_t* d, const uint8_t* s,
                                             int32_t n) const requires HasRows<Rule>
    {
        return Rule::Rows(form, d, s, n, weight, BlendRows::NoKey{});
    }
};

// Writes nothing where the source pixel equals the key (the bits KeyMask compares).
template <class Op>
struct SkipKey : Op {
    uint32_t key;
    template <class... Args>
    explicit SkipKey(uint32_t k, Args... args) : Op(args...), key(k & KeyMask<typename Op::Src>())
    {
    }
    void operator()(uint8_t* d, const uint8_t* s) const
    {
        if ((PixelBytes::Load<Op::Src::kBytes>(s) & KeyMask<typename Op::Src>()) != key)
            Op::operator()(d, s);
    }
    // Declared for every op, so that the unkeyed rows of Op are never reached through it.
    [[gnu::always_inline]] int32_t VectorRow(BlitPath::RowForm form, uint8_t* d, const uint8_t* s,
                                             int32_t n) const requires HasRows<Op>
    {
        return Op::Rows(form, d, s, n, this->weight, BlendRows::Key{key, KeyMask<typename Op::Src>()});
    }
};

// A rule whose opacity comes from a 16 x 16 pattern anchored to the source picture.
template <class Rule>
struct ByPattern : Rule {
    static constexpr bool kTakesSourcePos = true;
    const uint8_t* pattern;
    explicit ByPattern(const uint8_t* p) : pattern(p) {}
    void operator()(uint8_t* d, const uint8_t* s, int32_t col, int32_t row) const
    {
        Rule::Apply(d, s, Rule::Prepare(pattern[(row & 15) << 4 | (col & 15)]));
    }
};

// --- per-pixel alpha ---------------------------------------------------------------------

namespace BlendStep {

// A cell onto its 16-bit partner at level a.
template <class S, class D>
struct CellAlpha : BlendRule::RuleBase {
    using Src = S;
    using Dst = D;
    void operator()(uint8_t* d, const uint8_t* s) const
    {
        const uint32_t cell = PixelBytes::Load<4>(s);
        BlendMath::MixLevels<D>(d, cell, BlendMath::CellAlpha(cell));
    }
    [[gnu::always_inline]] int32_t VectorRow(BlitPath::RowForm form, uint8_t* d, const uint8_t* s, int32_t n) const
    {
        return BlendRows::CellLevels16<BlendMath::kIs565<D>, BlendRows::CellLevel::kAlpha>(form, d, s, n, 255,
                                                                                           BlendRows::NoKey{});
    }
};

// An 8-bit-alpha source onto a display format: each colour byte moves toward the source by
// a / 255; 32-bit destinations get 0 in the fourth byte.
template <class S, class D>
struct ByteAlpha : BlendRule::RuleBase {
    using Src = S;
    using Dst = D;
    void operator()(uint8_t* d, const uint8_t* s) const
    {
        for (int i = 0; i < 3; ++i)
            d[i] = BlendMath::Toward(s[3], d[i], s[i]);
        BlendMath::PutFourthByte<D>(d);
    }
    [[gnu::always_inline]] int32_t VectorRow(BlitPath::RowForm form, uint8_t* d, const uint8_t* s, int32_t n) const
        requires(D::kBytes == 4)
    {
        return BlendRows::Toward<BlendRows::Weighting::kAlpha>(form, d, s, n, 255, BlendMath::kFourthByte<D>,
                                                               BlendRows::NoKey{});
    }
};

// Two cells composed: the destination's share dw = ProductTable[d16][240 - s16], the alpha
// byte becomes (s16 + dw) >> 4, the colours mix at levels 15 s16 / t and 15 dw / t.
template <class T>
struct CompositeCell : BlendRule::RuleBase {
    using Src = T;
    using Dst = T;
    void operator()(uint8_t* d, const uint8_t* s) const
    {
        const uint32_t sc = PixelBytes::Load<4>(s), dc = PixelBytes::Load<4>(d);
        const uint32_t s16 = (sc >> 12) & 0xF0, d16 = (dc >> 12) & 0xF0;
        const uint32_t dw = BlendMath::Product(d16, 240 - s16);
        const uint32_t t = s16 + dw;
        uint32_t colour = dc & 0xFFFF;
        if (t != 0)
            colour = BlendMath::Level<T>(15 * s16 / t, sc) + BlendMath::Level<T>(15 * dw / t, dc);
        PixelBytes::Store<3>(d, colour | (t >> 4) << 16);
    }
};

// Two 8-bit-alpha pixels composed: dw = ProductTable[b][255 - a], weights 255 a / t and
// 255 dw / t, alpha 255; both alphas 0 leave the pixel untouched.
template <class T>
struct CompositeBytes : BlendRule::RuleBase {
    using Src = T;
    using Dst = T;
    void operator()(uint8_t* d, const uint8_t* s) const
    {
        const uint32_t a = s[3];
        const uint32_t dw = BlendMath::Product(d[3], 255 - a);
        const uint32_t t = a + dw;
        if (t == 0)
            return;
        const uint32_t ws = 255 * a / t, wd = 255 * dw / t;
        for (int i = 0; i < 3; ++i)
            d[i] = static_cast<uint8_t>(BlendMath::Product(ws, s[i]) + BlendMath::Product(wd, d[i]));
        d[3] = 255;
    }
    [[gnu::always_inline]] int32_t VectorRow(BlitPath::RowForm form, uint8_t* d, const uint8_t* s, int32_t n) const
    {
        return BlendRows::Composite(form, d, s, n);
    }
};

} // namespace BlendStep

// --- the named pixel steps ---------------------------------------------------------------

// Per-pixel alpha of an RGB565A4 cell onto an RGB565 pixel, no opacity and no key.
inline void BlendRgb565A4Pixel(uint8_t* d, const uint8_t* s)
{
    BlendStep::CellAlpha<Rgb565A4Traits, Rgb565Traits>{}(d, s);
}
// The same at an opacity: level ProductTable[opacity][16a] >> 4.
inline void BlendRgb565A4PixelScaled(uint8_t* d, const uint8_t* s, uint32_t opacity)
{
    BlendRule::CellLevels<Rgb565A4Traits, Rgb565Traits>::Apply(d, s, opacity & 0xFF);
}
inline void BlendRgb555A4PixelScaled(uint8_t* d, const uint8_t* s, uint32_t opacity)
{
    BlendRule::CellLevels<Rgb555A4Traits, Rgb555Traits>::Apply(d, s, opacity & 0xFF);
}

// {key, opacity} for one draw, applied to (RGB565 pixel, RGB565A4 cell): a cell whose
// colour word equals the key is skipped; every other one is mixed at its cell level,
// whether or not the destination already holds its colour.
struct BlendRgb565A4PixelKeyed : SkipKey<Weighted<BlendRule::CellLevels<Rgb565A4Traits, Rgb565Traits>>> {
    BlendRgb565A4PixelKeyed(uint32_t key, uint32_t opacity) : SkipKey(key, opacity) {}
};

// The keyed steps of the other alpha-source pairs: the key is compared, then the pair's
// constant-opacity rule applies.
using BlendRgb555A4PixelKeyed = SkipKey<Weighted<BlendRule::CellLevels<Rgb555A4Traits, Rgb555Traits>>>;
using BlendArgb32PixelKeyedToRgb24 = SkipKey<Weighted<BlendRule::Signed<Argb32Traits, Rgb24Traits>>>;

// The composites of the same-format per-pixel alpha blits.
inline void CompositeRgb565A4Pixel(uint8_t* d, const uint8_t* s) { BlendStep::CompositeCell<Rgb565A4Traits>{}(d, s); }
inline void CompositeRgb555A4Pixel(uint8_t* d, const uint8_t* s) { BlendStep::CompositeCell<Rgb555A4Traits>{}(d, s); }
inline void CompositeArgb32Pixel(uint8_t* d, const uint8_t* s) { BlendStep::CompositeBytes<Argb32Traits>{}(d, s); }
inline void CompositeAbgr32Pixel(uint8_t* d, const uint8_t* s) { BlendStep::CompositeBytes<Abgr32Traits>{}(d, s); }
