#pragma once
// Rows of 32-bit pixels several at a time for the byte-weighted blends: the signed product
// rule (d moved toward s by k / 255, truncated toward d), dimming (every channel times
// k / 255) and the composite of two 8-bit-alpha pixels. They give exactly the bytes of the one-pixel rules in
// blend_pixel.h: every table there has a closed form, and the forms here are exact over the tables' whole ranges:
//  - j / 255 for 0 <= j < 65536 is (j x 0x8081) >> 23, one high multiply and a shift;
//  - m x k / 255 for m, k below 256, k < 255, is (m x K) >> 16 with K = ceil(65536 k / 255)
//    (K exceeds 65536 k / 255 by less than 1 / 255 of 65536 / m);
//  - n / t for n < 2^24 and 1 <= t is the truncated single-precision quotient: the nearest
//    float never reaches the next integer, which lies at least 1 / t above it.
// The kernels are written once over a vector width: SSE2 (four pixels) here, AVX2 (eight)
// in blend_rows_avx2.cpp, the one file built for that instruction set. Each does whole
// blocks from the start of the row and returns how many pixels it did; the caller's
// one-pixel rule does the rest. Without SSE2 they do none.
#include <array>
#include <cstdint>
#include <type_traits>

#include "gfx/blit/blit_path.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace BlendRows {

// Colour keys, tested in any width.
struct NoKey {};
// Source pixels whose bits under `mask` equal the key are not drawn.
struct Key {
    uint32_t key, mask;
};

// The weight k of the signed product rule: the opacity, the source's alpha (byte 3) times the
// opacity / 255 truncated, or the source's alpha.
enum class Weighting { kOpacity, kAlphaTimesOpacity, kAlpha };

#if defined(__SSE2__)

// The operations the kernels use, at one vector width: P is the intrinsics' prefix and SI
// the suffix of their whole-register forms.
#define BLEND_ROWS_VECTOR(Name, W, WF, P, SI)                                                                          \
    struct Name {                                                                                                      \
        using I = W;                                                                                                   \
        static constexpr int kPixels = sizeof(W) / 4;                                                                  \
        static constexpr int kBlockBytes = sizeof(W);                                                                  \
        static I Load(const uint8_t* p) { return P##_loadu_##SI(reinterpret_cast<const I*>(p)); }                      \
        static void Store(uint8_t* p, I v) { P##_storeu_##SI(reinterpret_cast<I*>(p), v); }                            \
        static I Zero() { return P##_setzero_##SI(); }                                                                 \
        static I Set32(uint32_t v) { return P##_set1_epi32(static_cast<int>(v)); }                                     \
        static I Set16(uint32_t v) { return P##_set1_epi16(static_cast<short>(v)); }                                   \
        static I And(I a, I b) { return P##_and_##SI(a, b); }                                                          \
        static I AndNot(I a, I b) { return P##_andnot_##SI(a, b); }                                                    \
        static I Or(I a, I b) { return P##_or_##SI(a, b); }                                                            \
        static I SubSatU8(I a, I b) { return P##_subs_epu8(a, b); }                                                    \
        static I Equal8(I a, I b) { return P##_cmpeq_epi8(a, b); }                                                     \
        static I Add8(I a, I b) { return P##_add_epi8(a, b); }                                                         \
        static I Sub8(I a, I b) { return P##_sub_epi8(a, b); }                                                         \
        static I Low8(I a, I b) { return P##_unpacklo_epi8(a, b); }                                                    \
        static I High8(I a, I b) { return P##_unpackhi_epi8(a, b); }                                                   \
        static I Pack16(I a, I b) { return P##_packus_epi16(a, b); }                                                   \
        static I Add16(I a, I b) { return P##_add_epi16(a, b); }                                                       \
        static I MulHighU16(I a, I b) { return P##_mulhi_epu16(a, b); }                                                \
        static I MulLow16(I a, I b) { return P##_mullo_epi16(a, b); }                                                  \
        template <int N>                                                                                               \
        static I ShiftRight16(I a)                                                                                     \
        {                                                                                                              \
            return P##_srli_epi16(a, N);                                                                               \
        }                                                                                                              \
        template <int N>                                                                                               \
        static I ShiftRight32(I a)                                                                                     \
        {                                                                                                              \
            return P##_srli_epi32(a, N);                                                                               \
        }                                                                                                              \
        template <int N>                                                                                               \
        static I ShiftLeft32(I a)                                                                                      \
        {                                                                                                              \
            return P##_slli_epi32(a, N);                                                                               \
        }                                                                                                              \
        static I Low32(I a, I b) { return P##_unpacklo_epi32(a, b); }                                                  \
        static I High32(I a, I b) { return P##_unpackhi_epi32(a, b); }                                                 \
        static I Equal32(I a, I b) { return P##_cmpeq_epi32(a, b); }                                                   \
        static I Equal16(I a, I b) { return P##_cmpeq_epi16(a, b); }                                                   \
        template <int N>                                                                                               \
        static I ShiftLeft16(I a)                                                                                      \
        {                                                                                                              \
            return P##_slli_epi16(a, N);                                                                               \
        }                                                                                                              \
        static I Add32(I a, I b) { return P##_add_epi32(a, b); }                                                       \
        static I Sub16(I a, I b) { return P##_sub_epi16(a, b); }                                                       \
        static I Min16(I a, I b) { return P##_min_epi16(a, b); }                                                       \
        template <int N>                                                                                               \
        static I ShiftRightSigned32(I a)                                                                               \
        {                                                                                                              \
            return P##_srai_epi32(a, N);                                                                               \
        }                                                                                                              \
        /* a whole register, where a narrower block's Load takes less */                                               \
        static I LoadWhole(const uint8_t* p) { return P##_loadu_##SI(reinterpret_cast<const I*>(p)); }                 \
        /* the 32-bit lanes of a, then of b, saturated to 16 bits, within each 128 bits (PackOrder) */                 \
        static I PackSigned32(I a, I b) { return P##_packs_epi32(a, b); }                                              \
        static I Sub32(I a, I b) { return P##_sub_epi32(a, b); }                                                       \
        /* a / b truncated, for 0 <= a < 2^24 and 1 <= b */                                                            \
        static I Quotient32(I a, I b) { return P##_cvttps_epi32(P##_div_ps(P##_cvtepi32_ps(a), P##_cvtepi32_ps(b))); } \
    }

BLEND_ROWS_VECTOR(Sse2, __m128i, __m128, _mm, si128);

// The low half of the SSE2 registers as the block: the last few pixels of a row.
struct Sse2Half : Sse2 {
    static constexpr int kPixels = 2;
    static constexpr int kBlockBytes = 8;
    static I Load(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const I*>(p)); }
    static void Store(uint8_t* p, I v) { _mm_storel_epi64(reinterpret_cast<I*>(p), v); }
};

// A pack of two registers keeps each 128-bit half apart: in 256 bits its 64-bit quarters come
// out as (a low, b low, a high, b high). The AVX2 file puts them back in order; 128-bit packs
// are in order already.
template <class V>
struct PackOrder {
    static typename V::I InOrder(typename V::I x) { return x; }
};

// Lanes of 16 bits below 65536 divided by 255, truncated.
template <class V>
typename V::I Div255(typename V::I j)
{
    return V::template ShiftRight16<7>(V::MulHighU16(j, V::Set16(0x8081)));
}

// Weights below 256, one per 32-bit pixel lane, spread over the 16-bit channel lanes of the
// low and high halves that Low8 and High8 with zero lay out.
template <class V>
struct Spread {
    typename V::I low, high;
    explicit Spread(typename V::I w)
    {
        const typename V::I both = V::Or(w, V::template ShiftLeft32<16>(w));
        low = V::Low32(both, both);
        high = V::High32(both, both);
    }
};

// Where the pixel is not drawn: all ones in its lane.
template <class V>
typename V::I Skip(NoKey, typename V::I)
{
    return V::Zero();
}
template <class V>
typename V::I Skip(const Key& key, typename V::I s)
{
    return V::Equal32(V::And(s, V::Set32(key.mask)), V::Set32(key.key));
}

// The step |s - d| x k / 255 of each channel from the channels' distances (16-bit lanes).
// One k below 255 for the whole row: the high multiply by K.
template <class V>
struct ConstantWeight {
    typename V::I factor;
    explicit ConstantWeight(uint32_t k) : factor(V::Set16((k * 65536 + 254) / 255)) {}
    void Steps(typename V::I, typename V::I& low, typename V::I& high) const
    {
        low = V::MulHighU16(low, factor);
        high = V::MulHighU16(high, factor);
    }
};
// k = 255: the step is the whole distance.
template <class V>
struct FullWeight {
    void Steps(typename V::I, typename V::I&, typename V::I&) const {}
};
// k from the source's alpha, per pixel.
template <class V, bool kScaled>
struct AlphaWeight {
    typename V::I opacity;
    explicit AlphaWeight(uint32_t o) : opacity(V::Set32(o)) {}
    void Steps(typename V::I s, typename V::I& low, typename V::I& high) const
    {
        typename V::I alpha = V::template ShiftRight32<24>(s);
        if constexpr (kScaled)
            alpha = Div255<V>(V::MulLow16(alpha, opacity));
        const Spread<V> k(alpha);
        low = Div255<V>(V::MulLow16(low, k.low));
        high = Div255<V>(V::MulLow16(high, k.high));
    }
};

// The signed product rule on bytes 0 to 2, byte 3 set to `fourth`.
template <class V, class Weight, class KeyT>
[[gnu::always_inline]] inline int32_t TowardBlocks(uint8_t* d, const uint8_t* s, int32_t n, const Weight& weight,
                                                   uint8_t fourth, const KeyT& key)
{
    using I = typename V::I;
    constexpr int kBytes = 4 * V::kPixels;
    const I zero = V::Zero(), colour = V::Set32(0x00FFFFFF), top = V::Set32(uint32_t{fourth} << 24);
    int32_t done = 0;
    for (; n - done >= V::kPixels; done += V::kPixels, d += kBytes, s += kBytes) {
        const I sp = V::Load(s), dp = V::Load(d);
        const I down = V::SubSatU8(dp, sp);
        const I rising = V::Equal8(down, zero); // s >= d
        const I distance = V::Or(V::SubSatU8(sp, dp), down);
        I low = V::Low8(distance, zero), high = V::High8(distance, zero);
        weight.Steps(sp, low, high);
        const I step = V::Pack16(low, high); // never above the distance
        const I moved = V::Sub8(V::Add8(dp, V::And(rising, step)), V::AndNot(rising, step));
        const I out = V::Or(V::And(moved, colour), top);
        const I skip = Skip<V>(key, sp);
        V::Store(d, V::Or(V::And(skip, dp), V::AndNot(skip, out)));
    }
    return done;
}

template <class V, Weighting W, class KeyT>
[[gnu::always_inline]] inline int32_t TowardRows(uint8_t* d, const uint8_t* s, int32_t n, uint32_t opacity,
                                                 uint8_t fourth, KeyT key)
{
    if constexpr (W == Weighting::kAlpha)
        return TowardBlocks<V>(d, s, n, AlphaWeight<V, false>(255), fourth, key);
    else if constexpr (W == Weighting::kAlphaTimesOpacity)
        return TowardBlocks<V>(d, s, n, AlphaWeight<V, true>(opacity), fourth, key);
    else if (opacity == 255)
        return TowardBlocks<V>(d, s, n, FullWeight<V>{}, fourth, key);
    else
        return TowardBlocks<V>(d, s, n, ConstantWeight<V>(opacity), fourth, key);
}

// Dimming: every channel of s times k / 255, truncated, into d (s may be d), byte 3 set to
// `fourth`: the product rule's step with the whole channel as the distance.
template <class V, class Weight>
[[gnu::always_inline]] inline int32_t DimBlocks(uint8_t* d, const uint8_t* s, int32_t n, const Weight& weight,
                                                uint8_t fourth)
{
    using I = typename V::I;
    constexpr int kBytes = 4 * V::kPixels;
    const I zero = V::Zero(), colour = V::Set32(0x00FFFFFF), top = V::Set32(uint32_t{fourth} << 24);
    int32_t done = 0;
    for (; n - done >= V::kPixels; done += V::kPixels, d += kBytes, s += kBytes) {
        const I sp = V::Load(s);
        I low = V::Low8(sp, zero), high = V::High8(sp, zero);
        weight.Steps(sp, low, high);
        V::Store(d, V::Or(V::And(V::Pack16(low, high), colour), top));
    }
    return done;
}

template <class V>
int32_t DimRows(uint8_t* d, const uint8_t* s, int32_t n, uint32_t level, uint8_t fourth)
{
    if (level == 255)
        return DimBlocks<V>(d, s, n, FullWeight<V>{}, fourth);
    return DimBlocks<V>(d, s, n, ConstantWeight<V>(level), fourth);
}

// Two 8-bit-alpha pixels composed, as CompositeBytes: dw = b (255 - a) / 255, t = a + dw,
// ws = 255 a / t, wd = 255 dw / t, alpha 255; t = 0 leaves the pixel. Since dw = t - a,
// wd = 255 - ceil(255 a / t): one division gives both weights.
template <class V>
int32_t CompositeRows(uint8_t* d, const uint8_t* s, int32_t n)
{
    using I = typename V::I;
    constexpr int kBytes = 4 * V::kPixels;
    const I zero = V::Zero(), c255 = V::Set32(255);
    const I colour = V::Set32(0x00FFFFFF), opaque = V::Set32(0xFF000000);
    int32_t done = 0;
    for (; n - done >= V::kPixels; done += V::kPixels, d += kBytes, s += kBytes) {
        const I sp = V::Load(s), dp = V::Load(d);
        const I a = V::template ShiftRight32<24>(sp), b = V::template ShiftRight32<24>(dp);
        const I t = V::Add32(a, Div255<V>(V::MulLow16(b, V::Sub32(c255, a))));
        const I none = V::Equal32(t, zero);
        const I num = V::MulLow16(a, c255), den = V::Sub32(t, none); // t = 0 divides by 1
        const I ws = V::Quotient32(num, den);
        const I exact = V::Equal32(V::MulLow16(ws, den), num);
        const I wd = V::Sub32(V::Sub32(V::Set32(254), ws), exact);
        const Spread<V> src(ws), dst(wd);
        const auto mix = [](I j, I wj, I i, I wi) {
            return V::Add16(Div255<V>(V::MulLow16(j, wj)), Div255<V>(V::MulLow16(i, wi)));
        };
        const I low = mix(V::Low8(sp, zero), src.low, V::Low8(dp, zero), dst.low);
        const I high = mix(V::High8(sp, zero), src.high, V::High8(dp, zero), dst.high);
        // t = 0 only where both alphas are 0: the weights 0 and 255 keep the colour, and the
        // alpha stays 0 instead of becoming 255.
        V::Store(d, V::Or(V::And(V::Pack16(low, high), colour), V::AndNot(none, opaque)));
    }
    return done;
}

// 16-bit pixels of one format at a level L of 15 (the same-format constant-opacity rule):
// each field becomes s x L / 15 + d x (15 - L) / 15, each term truncated; a destination
// equal to the source keeps its exact value, and so does one under the key. Eight or sixteen
// pixels a block. For a field x below 64 and 0 < L < 15, x x L / 15 is (x x K) >> 16 with
// K = ceil(65536 L / 15): K exceeds 65536 L / 15 by less than 1, so the error stays below
// 64 / 65536, under the 1 / 15 that separates a quotient from the next integer. A field lying
// at bit f of its lane is scaled where it lies: the high product holds the result at bit f
// above f bits that the field's mask clears. L = 0 and 15 take one side's fields whole.
// ceil(65536 L / 15) for each level L below 16, looked up rather than divided on every row.
inline constexpr auto kLevelFactors = [] {
    std::array<uint16_t, 16> k{};
    for (uint32_t l = 0; l < 15; ++l)
        k[l] = static_cast<uint16_t>((l * 65536 + 14) / 15);
    return k;
}();

template <class V, bool Is565>
struct Fields16 {
    using I = typename V::I;
    static constexpr int kRedShift = Is565 ? 11 : 10;
    static constexpr uint16_t kRed = 31 << kRedShift, kGreen = Is565 ? 63 << 5 : 31 << 5;
    static constexpr uint16_t kColour = kRed | kGreen | 31;
    // The fields of p times K / 65536, truncated.
    static I Scale(I p, I k)
    {
        const I red = V::Set16(kRed), green = V::Set16(kGreen);
        const I r = V::And(V::MulHighU16(V::And(p, red), k), red);
        const I g = V::And(V::MulHighU16(V::And(p, green), k), green);
        const I b = V::template ShiftRight16<11>(V::MulHighU16(V::template ShiftLeft16<11>(p), k));
        return V::Or(V::Or(r, g), b);
    }
};

template <class V>
typename V::I Skip16(NoKey, typename V::I)
{
    return V::Zero();
}
template <class V>
typename V::I Skip16(const Key& key, typename V::I s)
{
    return V::Equal16(V::And(s, V::Set16(key.mask)), V::Set16(key.key));
}

// Fields(sp, dp) gives the mixed pixels of a block.
template <class V, class KeyT, class Fields>
[[gnu::always_inline]] inline int32_t Levels16Blocks(uint8_t* d, const uint8_t* s, int32_t n, const KeyT& key,
                                                     Fields fields)
{
    using I = typename V::I;
    constexpr int kPixels = V::kBlockBytes / 2;
    int32_t done = 0;
    for (; n - done >= kPixels; done += kPixels, d += V::kBlockBytes, s += V::kBlockBytes) {
        const I sp = V::Load(s), dp = V::Load(d);
        const I keep = V::Or(V::Equal16(sp, dp), Skip16<V>(key, sp));
        V::Store(d, V::Or(V::And(keep, dp), V::AndNot(keep, fields(sp, dp))));
    }
    return done;
}

template <class V, bool Is565, class KeyT>
[[gnu::always_inline]] inline int32_t Levels16Rows(uint8_t* d, const uint8_t* s, int32_t n, uint32_t level,
                                                   const KeyT& key)
{
    using I = typename V::I;
    using F = Fields16<V, Is565>;
    const I colour = V::Set16(F::kColour);
    if (level == 0 || level == 15) {
        const bool source = level == 15;
        return Levels16Blocks<V>(d, s, n, key, [=](I sp, I dp) { return V::And(source ? sp : dp, colour); });
    }
    const auto weight = [](uint32_t l) { return V::Set16(kLevelFactors[l]); };
    const I ks = weight(level), kd = weight(15 - level);
    return Levels16Blocks<V>(d, s, n, key, [=](I sp, I dp) {
        return V::Add16(F::Scale(sp, ks), F::Scale(dp, kd)); // the two shares never carry
    });
}

// 4-bit-alpha cells (a 16-bit colour in the low half, the alpha in bits 16-19) onto their
// 16-bit partner, the level varying per pixel: L = a, or a x opacity / 255 truncated (which is
// ProductTable[opacity][16a] >> 4, since flooring twice is flooring once). Each field becomes
// s x L / 15 + d x (15 - L) / 15 as in the same-format rows, with the factor
// ceil(65536 L / 15) = 4369 L + 1 for 0 < L < 15, computed per lane; L = 0 and 15 take one
// side's fields whole (their factors do not fit 16 bits). No equal-pixel test: the cell rule
// has none. The key compares the cell's low 16 bits.
enum class CellLevel { kAlpha, kAlphaTimesOpacity };

// The low 16 bits of each 32-bit lane of a and b, packed in order into 16-bit lanes.
template <class V>
typename V::I PackLow16(typename V::I a, typename V::I b)
{
    // Sign-extended first, so that the saturating pack keeps every value exactly.
    const auto low = [](typename V::I x) { return V::template ShiftRightSigned32<16>(V::template ShiftLeft32<16>(x)); };
    return PackOrder<V>::InOrder(V::PackSigned32(low(a), low(b)));
}

template <class V, bool Is565, CellLevel How, class KeyT>
[[gnu::always_inline]] inline int32_t CellLevels16Rows(uint8_t* d, const uint8_t* s, int32_t n, uint32_t opacity,
                                                       const KeyT& key)
{
    using I = typename V::I;
    using F = Fields16<V, Is565>;
    constexpr int kPixels = V::kBlockBytes / 2;
    // Half-register blocks take their cells in one whole register.
    constexpr bool kHalf = 4 * kPixels == sizeof(I);
    const I colour = V::Set16(F::kColour), nibble = V::Set32(15), fifteen = V::Set16(15);
    const I one = V::Set16(1), factor = V::Set16(4369), weight = V::Set16(opacity & 0xFF);
    // ceil(65536 L / 15) for 0 < L < 15, 0 for L = 0.
    const auto levelFactor = [&](I l) { return V::Add16(V::MulLow16(l, factor), V::Min16(l, one)); };
    const auto alpha = [&](I cells) { return V::And(V::template ShiftRight32<16>(cells), nibble); };
    int32_t done = 0;
    for (; n - done >= kPixels; done += kPixels, d += V::kBlockBytes, s += 2 * V::kBlockBytes) {
        const I lo = V::LoadWhole(s);
        const I hi = kHalf ? V::Zero() : V::LoadWhole(s + sizeof(I));
        const I sp = PackLow16<V>(lo, hi), dp = V::Load(d);
        I level = PackOrder<V>::InOrder(V::PackSigned32(alpha(lo), alpha(hi)));
        if constexpr (How == CellLevel::kAlphaTimesOpacity)
            level = Div255<V>(V::MulLow16(level, weight));
        const I mix = V::Add16(F::Scale(sp, levelFactor(level)), F::Scale(dp, levelFactor(V::Sub16(fifteen, level))));
        const I whole = V::Equal16(level, fifteen), none = V::Equal16(level, V::Zero());
        I out = V::Or(V::And(whole, sp), V::AndNot(whole, V::Or(V::And(none, dp), V::AndNot(none, mix))));
        out = V::And(out, colour);
        if constexpr (!std::is_same_v<KeyT, NoKey>) {
            const I skip = V::Equal16(V::And(sp, V::Set16(key.mask)), V::Set16(key.key));
            out = V::Or(V::And(skip, dp), V::AndNot(skip, out));
        }
        V::Store(d, out);
    }
    return done;
}

// The eight-pixel forms (sixteen for 16-bit pixels) of blend_rows_avx2.cpp; none where the build has no AVX2 file.
extern const bool kAvx2Built;
template <Weighting W, class KeyT>
int32_t TowardRowsAvx2(uint8_t* d, const uint8_t* s, int32_t n, uint32_t opacity, uint8_t fourth, KeyT key);
int32_t CompositeRowsAvx2(uint8_t* d, const uint8_t* s, int32_t n);
int32_t DimRowsAvx2(uint8_t* d, const uint8_t* s, int32_t n, uint32_t level, uint8_t fourth);
template <bool Is565, class KeyT>
int32_t Levels16RowsAvx2(uint8_t* d, const uint8_t* s, int32_t n, uint32_t level, KeyT key);
template <bool Is565, CellLevel How, class KeyT>
int32_t CellLevels16RowsAvx2(uint8_t* d, const uint8_t* s, int32_t n, uint32_t opacity, KeyT key);

#endif

// The rows in the given form: eight-pixel blocks, then four-pixel ones. Returns how many
// pixels they did.
template <Weighting W, class KeyT>
[[gnu::always_inline]] inline int32_t Toward(BlitPath::RowForm form, uint8_t* d, const uint8_t* s, int32_t n,
                                             uint32_t opacity, uint8_t fourth, KeyT key)
{
#if defined(__SSE2__)
    int32_t done = 0;
    if (form == BlitPath::RowForm::kAvx2 && n >= 8)
        done = TowardRowsAvx2<W>(d, s, n, opacity, fourth, key);
    return done + TowardRows<Sse2, W>(d + 4 * done, s + 4 * done, n - done, opacity, fourth, key);
#else
    (void)form, (void)d, (void)s, (void)n, (void)opacity, (void)fourth, (void)key;
    return 0;
#endif
}

// The 16-bit level rows in the given form: sixteen-pixel blocks, then eight-pixel ones, then
// one of four. Returns how many pixels they did.
template <bool Is565, class KeyT>
[[gnu::always_inline]] inline int32_t Levels16(BlitPath::RowForm form, uint8_t* d, const uint8_t* s, int32_t n,
                                               uint32_t level, KeyT key)
{
#if defined(__SSE2__)
    if (form == BlitPath::RowForm::kOnePixel)
        return 0;
    int32_t done = 0;
    if (form == BlitPath::RowForm::kAvx2 && n >= 16)
        done = Levels16RowsAvx2<Is565>(d, s, n, level, key);
    done += Levels16Rows<Sse2, Is565>(d + 2 * done, s + 2 * done, n - done, level, key);
    if (n - done >= 4) // sprite-sized rows would otherwise go pixel by pixel
        done += Levels16Rows<Sse2Half, Is565>(d + 2 * done, s + 2 * done, n - done, level, key);
    return done;
#else
    (void)form, (void)d, (void)s, (void)n, (void)level, (void)key;
    return 0;
#endif
}

// The cell rows in the given form: sixteen-pixel blocks, then eight-pixel ones, then one of
// four; rows shorter than eight pixels go straight to the block of four. Returns how many
// pixels they did.
template <bool Is565, CellLevel How, class KeyT>
[[gnu::always_inline]] inline int32_t CellLevels16(BlitPath::RowForm form, uint8_t* d, const uint8_t* s, int32_t n,
                                                   uint32_t opacity, KeyT key)
{
#if defined(__SSE2__)
    if (form == BlitPath::RowForm::kOnePixel)
        return 0;
    int32_t done = 0;
    if (n >= 8) {
        if (form == BlitPath::RowForm::kAvx2 && n >= 16)
            done = CellLevels16RowsAvx2<Is565, How>(d, s, n, opacity, key);
        done += CellLevels16Rows<Sse2, Is565, How>(d + 2 * done, s + 4 * done, n - done, opacity, key);
    }
    if (n - done >= 4)
        done += CellLevels16Rows<Sse2Half, Is565, How>(d + 2 * done, s + 4 * done, n - done, opacity, key);
    return done;
#else
    (void)form, (void)d, (void)s, (void)n, (void)opacity, (void)key;
    return 0;
#endif
}

// Dimming (level below 256) in the given form: eight-pixel blocks, then four-pixel ones.
// Returns how many pixels they did.
inline int32_t Dim(BlitPath::RowForm form, uint8_t* d, const uint8_t* s, int32_t n, uint32_t level, uint8_t fourth)
{
#if defined(__SSE2__)
    if (form == BlitPath::RowForm::kOnePixel)
        return 0;
    int32_t done = 0;
    if (form == BlitPath::RowForm::kAvx2 && n >= 8)
        done = DimRowsAvx2(d, s, n, level, fourth);
    return done + DimRows<Sse2>(d + 4 * done, s + 4 * done, n - done, level, fourth);
#else
    (void)form, (void)d, (void)s, (void)n, (void)level, (void)fourth;
    return 0;
#endif
}

inline int32_t Composite(BlitPath::RowForm form, uint8_t* d, const uint8_t* s, int32_t n)
{
#if defined(__SSE2__)
    int32_t done = 0;
    if (form == BlitPath::RowForm::kAvx2 && n >= 8)
        done = CompositeRowsAvx2(d, s, n);
    return done + CompositeRows<Sse2>(d + 4 * done, s + 4 * done, n - done);
#else
    (void)form, (void)d, (void)s, (void)n;
    return 0;
#endif
}

} // namespace BlendRows
