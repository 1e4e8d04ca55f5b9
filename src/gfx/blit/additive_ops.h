#pragma once
// Saturating arithmetic of whole pixels and the per-pixel operations of the additive and
// subtractive blits, fills and dimming. The carry-mask forms saturate every channel of a
// pixel (or of two 16-bit pixels in one word) with a few word operations and no branch; the
// channel-expansion forms widen each channel to a byte and clamp it, for the alpha cells.
// Every scaling is a lookup in BlendTables.
#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "gfx/blend_tables.h"
#include "gfx/blit/additive_rows.h"
#include "gfx/blit/blend_rows.h"
#include "gfx/blit/pixel_ops.h"
#include "gfx/pixel_format.h"

namespace AdditiveDetail {

// v >> n with the sign of a `bits`-bit value filled in from the top. Written out, so that
// no negative signed value is ever shifted.
constexpr uint32_t ShiftSigned(uint32_t v, int bits, int n)
{
    const uint32_t mask = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    const uint32_t fill = (v >> (bits - 1) & 1) ? (0xFFFFFFFFu << (bits - n)) : 0;
    return ((v >> n) | fill) & mask;
}

// The RGB565 channel masks of the overflow bits c (bits 15, 10 and 4 of each pixel).
constexpr uint32_t Mask565(uint32_t c)
{
    return ((ShiftSigned((c + 0x3DF0) & 0xFFFF, 16, 5) & 0xFBFF) + 0x200) ^ 0x3EF;
}
constexpr uint32_t Mask565Pair(uint32_t c)
{
    return ((ShiftSigned(c + 0x3DF7BDF0u, 32, 5) & 0xFBFF7BFFu) + 0x2004200u) ^ 0x3EF7BEFu;
}

// The channel masks from the carries of a (s xor d) and 2 (s and d) sum.
constexpr uint32_t Mask555(uint32_t t, uint32_t carries, uint32_t fill) { return (((t >> 5) & carries) + fill) ^ fill; }
constexpr uint32_t Mask24(uint32_t t) { return (((t >> 8) & 0x10101u) + 0x7F7F7Fu) ^ 0x7F7F7Fu; }

} // namespace AdditiveDetail

// --- Carry-mask forms. s is the source (or colour), d the destination; subtracts are d - s.

constexpr uint32_t SatAdd565(uint32_t s, uint32_t d)
{
    const uint32_t t = (((s ^ d) >> 1) & 0x7BEF) + (s & d);
    const uint32_t m = AdditiveDetail::Mask565(t & 0x8410);
    return ((s + d - m) | m) & 0xFFFF;
}
constexpr uint32_t SatSub565(uint32_t d, uint32_t s)
{
    const uint32_t n = ~d & 0xFFFF;
    const uint32_t t = (((n ^ s) >> 1) & 0x7BEF) + (n & s);
    const uint32_t m = AdditiveDetail::Mask565(t & 0x8410);
    return ((d | m) - (s | m)) & 0xFFFF;
}
constexpr uint32_t SatAdd565Pair(uint32_t s, uint32_t d)
{
    const uint32_t t = (((s ^ d) >> 1) & 0x7BEF7BEFu) + (s & d);
    const uint32_t m = AdditiveDetail::Mask565Pair(t & 0x84108410u);
    return (s + d - m) | m;
}
constexpr uint32_t SatSub565Pair(uint32_t d, uint32_t s)
{
    const uint32_t n = ~d;
    const uint32_t t = (((n ^ s) >> 1) & 0x7BEF7BEFu) + (n & s);
    const uint32_t m = AdditiveDetail::Mask565Pair(t & 0x84108410u);
    return (d | m) - (s | m);
}

// RGB555: the spare bit 15 of the result is the exclusive-or of the operands' spare bits.
constexpr uint32_t SatAdd555(uint32_t s, uint32_t d)
{
    const uint32_t m = AdditiveDetail::Mask555(((s ^ d) & 0x7BDE) + 2 * (s & d), 0x421, 0x3DEF);
    return ((s + d - m) | m) & 0xFFFF;
}
constexpr uint32_t SatSub555(uint32_t d, uint32_t s)
{
    const uint32_t n = ~d & 0xFFFF;
    const uint32_t m = AdditiveDetail::Mask555(((n ^ s) & 0x7BDE) + 2 * (n & s), 0x421, 0x3DEF);
    return ((d | m) - (s | m)) & 0xFFFF;
}
// Exact per pixel while the source's spare bits are 0; a spare bit set in both operands of
// the low pixel carries into the high pixel's blue.
constexpr uint32_t SatAdd555Pair(uint32_t s, uint32_t d)
{
    const uint32_t m = AdditiveDetail::Mask555(((s ^ d) & 0x7BDE7BDEu) + 2 * (s & d), 0x4210421u, 0x3DEF3DEFu);
    return (s + d - m) | m;
}
constexpr uint32_t SatSub555Pair(uint32_t d, uint32_t s)
{
    const uint32_t n = ~d;
    const uint32_t m = AdditiveDetail::Mask555(((n ^ s) & 0x7BDE7BDEu) + 2 * (n & s), 0x4210421u, 0x3DEF3DEFu);
    return (d | m) - (s | m);
}

// Bytes 0 to 2 saturate; byte 3 is the sum (difference) modulo 256.
constexpr uint32_t SatAdd24(uint32_t s, uint32_t d)
{
    const uint32_t m = AdditiveDetail::Mask24(((s ^ d) & 0xFEFEFEu) + 2 * (s & d));
    return (s + d - m) | m;
}
constexpr uint32_t SatSub24(uint32_t d, uint32_t s)
{
    const uint32_t n = ~d;
    const uint32_t m = AdditiveDetail::Mask24(((n ^ s) & 0xFEFEFEu) + 2 * (n & s));
    return (d | m) - (s | m);
}

// --- Channel-expansion forms: each channel widened to a byte, clamped, narrowed again.

namespace AdditiveDetail {
template <class T, int Sign>
constexpr uint32_t Clamped16(uint32_t d, uint32_t s)
{
    const Rgb a = T::ToRgb(d), b = T::ToRgb(s);
    const auto f = [](int x, int y) { return uint32_t(std::clamp(x + Sign * y, 0, 255)); };
    return T::FromRgb(f(a.r, b.r), f(a.g, b.g), f(a.b, b.b));
}
} // namespace AdditiveDetail

constexpr uint32_t AddClampedRgb565(uint32_t d, uint32_t s) { return AdditiveDetail::Clamped16<Rgb565Traits, 1>(d, s); }
constexpr uint32_t SubClampedRgb565(uint32_t d, uint32_t s)
{
    return AdditiveDetail::Clamped16<Rgb565Traits, -1>(d, s);
}
// The spare bit comes out 0.
constexpr uint32_t AddClampedRgb555(uint32_t d, uint32_t s) { return AdditiveDetail::Clamped16<Rgb555Traits, 1>(d, s); }
constexpr uint32_t SubClampedRgb555(uint32_t d, uint32_t s)
{
    return AdditiveDetail::Clamped16<Rgb555Traits, -1>(d, s);
}

// --- Weighting of a source colour.

// The 16-row level table of a 16-bit colour layout.
template <class T>
inline const uint16_t* LevelTableOf()
{
    if constexpr ((T::kColorMask & 0xFFFF) == 0xFFFF)
        return BlendTables::Rgb565LevelTable;
    else
        return BlendTables::Rgb555LevelTable;
}

// Bytes 0 to 2 through one row of the product table; byte 3 comes out 0.
inline uint32_t MulBytes(uint32_t c, const uint8_t* row)
{
    return row[c & 0xFF] | uint32_t{row[c >> 8 & 0xFF]} << 8 | uint32_t{row[c >> 16 & 0xFF]} << 16;
}

// A 16-bit colour scaled at 8-bit precision: channels widened, looked up, narrowed.
template <class T>
inline uint32_t ScaleByLevel(uint32_t colour, const uint8_t* row)
{
    const Rgb c = T::ToRgb(colour);
    return T::FromRgb(row[c.r], row[c.g], row[c.b]);
}
inline uint32_t ScaleRgb565ByLevel(uint32_t colour, uint32_t level)
{
    return ScaleByLevel<Rgb565Traits>(colour, BlendTables::ProductTable + (level & 0xFF) * 256);
}
inline uint32_t ScaleRgb555ByLevel(uint32_t colour, uint32_t level)
{
    return ScaleByLevel<Rgb555Traits>(colour, BlendTables::ProductTable + (level & 0xFF) * 256);
}

// A colour weighted by the alpha of its own source pixel `raw`: a 4-bit alpha through the
// level tables, an 8-bit alpha through the product table (byte 3 then 0).
template <class S>
inline uint32_t WeighByAlpha(uint32_t raw, uint32_t colour)
{
    if constexpr (S::kAlphaBits == 4)
        return LevelTableOf<S>()[(raw >> 16 & 15) * 65536 + (colour & 0xFFFF)];
    else
        return MulBytes(colour, BlendTables::ProductTable + (raw >> 24) * 256);
}

// The level's scaling of a source colour, its table row chosen once per call: 16 steps for
// the 16-bit display formats, 256 for the cells (at 8-bit precision) and the byte formats,
// whose byte 3 comes out 0.
template <class S>
struct LevelScale {
    static constexpr bool kSixteenRows = S::kBytes == 2;
    std::conditional_t<kSixteenRows, const uint16_t*, const uint8_t*> row;
    uint32_t level; // the rows' own arithmetic takes the level itself

    explicit LevelScale(uint32_t l) : level(l & 0xFF)
    {
        if constexpr (kSixteenRows)
            row = LevelTableOf<S>() + ((level & 0xFF) >> 4) * 65536;
        else
            row = BlendTables::ProductTable + (level & 0xFF) * 256;
    }
    uint32_t operator()(uint32_t c) const
    {
        if constexpr (kSixteenRows)
            return row[c & 0xFFFF];
        else if constexpr (S::kAlphaBits == 4)
            return ScaleByLevel<S>(c, row);
        else
            return MulBytes(c, row);
    }
};

// --- The two arithmetics, each as d = f(d, w) per destination form.

struct SatAddition {
    static constexpr uint32_t Word565(uint32_t d, uint32_t w) { return SatAdd565(w, d); }
    static constexpr uint32_t Word555(uint32_t d, uint32_t w) { return SatAdd555(w, d); }
    static constexpr uint32_t Pair565(uint32_t d, uint32_t w) { return SatAdd565Pair(w, d); }
    static constexpr uint32_t Pair555(uint32_t d, uint32_t w) { return SatAdd555Pair(w, d); }
    static constexpr uint32_t Word24(uint32_t d, uint32_t w) { return SatAdd24(w, d); }
    static constexpr uint32_t Clamped565(uint32_t d, uint32_t w) { return AddClampedRgb565(d, w); }
    static constexpr uint32_t Clamped555(uint32_t d, uint32_t w) { return AddClampedRgb555(d, w); }
    static constexpr uint32_t Clamped32(uint32_t d, uint32_t w) { return Pixel32::AddClamped(d, w); }
};

struct SatSubtraction {
    static constexpr uint32_t Word565(uint32_t d, uint32_t w) { return SatSub565(d, w); }
    static constexpr uint32_t Word555(uint32_t d, uint32_t w) { return SatSub555(d, w); }
    static constexpr uint32_t Pair565(uint32_t d, uint32_t w) { return SatSub565Pair(d, w); }
    static constexpr uint32_t Pair555(uint32_t d, uint32_t w) { return SatSub555Pair(d, w); }
    static constexpr uint32_t Word24(uint32_t d, uint32_t w) { return SatSub24(d, w); }
    static constexpr uint32_t Clamped565(uint32_t d, uint32_t w) { return SubClampedRgb565(d, w); }
    static constexpr uint32_t Clamped555(uint32_t d, uint32_t w) { return SubClampedRgb555(d, w); }
    static constexpr uint32_t Clamped32(uint32_t d, uint32_t w) { return Pixel32::SubClamped(d, w); }
};

// A weighted source value w combined into one destination pixel of format D: the carry-mask
// forms on 16-bit pixels, on the three bytes of a 24-bit pixel and on whole 32-bit words
// (byte 3 modulo 256); the expansion forms on the colour half of a cell (alpha and byte 3
// untouched) and on 8-bit-alpha pixels (byte 3 then 255).
template <class D, class A>
struct Onto {
    static constexpr bool k565 = (D::kColorMask & 0xFFFF) == 0xFFFF;

    static void Apply(uint8_t* d, uint32_t w)
    {
        if constexpr (D::kBytes == 2)
            PixelBytes::Store<2>(d,
                                 k565 ? A::Word565(PixelBytes::Load<2>(d), w) : A::Word555(PixelBytes::Load<2>(d), w));
        else if constexpr (D::kBytes == 3)
            Pixel24::Store(d, A::Word24(PixelBytes::Load<3>(d), w));
        else if constexpr (D::kAlphaBits == 0)
            PixelBytes::Store<4>(d, A::Word24(PixelBytes::Load<4>(d), w));
        else if constexpr (D::kAlphaBits == 4)
            PixelBytes::Store<2>(d, k565 ? A::Clamped565(PixelBytes::Load<2>(d), w)
                                         : A::Clamped555(PixelBytes::Load<2>(d), w));
        else
            PixelBytes::Store<4>(d, A::Clamped32(PixelBytes::Load<4>(d), w));
    }
    // Two 16-bit pixels in one word.
    static void ApplyPair(uint8_t* d, uint32_t w)
    {
        PixelBytes::Store<4>(d, k565 ? A::Pair565(PixelBytes::Load<4>(d), w) : A::Pair555(PixelBytes::Load<4>(d), w));
    }
};

// --- The one per-pixel operation of the additive blits.
//
// The source pixel as stored is compared with the key (keyed forms), scaled by the level
// (level forms), weighted by its own alpha when it has one and the destination has none,
// then added to or subtracted from the destination pixel. A source of the destination's
// own alpha format is taken at full strength. The unkeyed 16-bit same-format forms also
// work on two pixels per 32-bit word.
template <class S, class D, class A, bool Keyed, bool Level>
struct AdditivePixel {
    using Src = S;
    using Dst = D;
    static constexpr int kStoreBytes = D::kBytes;
    static constexpr bool kAlphaWeighted = S::kAlphaBits != 0 && D::kAlphaBits == 0;
    static constexpr bool kPairs = !Keyed && D::kBytes == 2 && std::is_same_v<S, D>;

    struct Unscaled {
        static constexpr uint32_t level = 255;
        explicit Unscaled(uint32_t) {}
        uint32_t operator()(uint32_t c) const { return c; }
    };
    using Scale = std::conditional_t<Level, LevelScale<S>, Unscaled>;

    uint32_t key;
    [[no_unique_address]] Scale scale;

    AdditivePixel(uint32_t k, uint32_t level) : key(k & KeyMask<S>()), scale(level) {}

    uint32_t Weigh(uint32_t raw) const
    {
        if constexpr (kAlphaWeighted)
            return WeighByAlpha<S>(raw, scale(raw));
        else
            return scale(raw);
    }
    void operator()(uint8_t* d, const uint8_t* s) const
    {
        const uint32_t raw = PixelBytes::Load<S::kBytes>(s);
        if constexpr (Keyed)
            if ((raw & KeyMask<S>()) == key)
                return;
        Onto<D, A>::Apply(d, Weigh(raw));
    }
    // 32-bit pixels onto a 32-bit format without alpha: four at a time.
    int32_t VectorRow(BlitPath::RowForm form, uint8_t* d, const uint8_t* s, int32_t n) const
        requires(S::kBytes == 4 && D::kBytes == 4 && D::kAlphaBits == 0 && (S::kAlphaBits == 0 || S::kAlphaBits == 8))
    {
        constexpr AdditiveRows::Source kHow{Level, kAlphaWeighted};
        return AdditiveRows::Row32<std::is_same_v<A, SatAddition>, Keyed, kHow>(form, d, s, n, key, KeyMask<S>(),
                                                                                scale.level);
    }
    // Each half scaled on its own, then both added (subtracted) with the pair form.
    void Pair(uint8_t* d, const uint8_t* s) const requires kPairs
    {
        const uint32_t raw = PixelBytes::Load<4>(s);
        const uint32_t w = Level ? (scale(raw & 0xFFFF) | scale(raw >> 16) << 16) : raw;
        Onto<D, A>::ApplyPair(d, w);
    }
};

// Operations over one picture pass this as their source: nothing is read from it.
struct NoSource {
    static constexpr int kBytes = 0;
};

// The constant colour of a fill (and, for 16-bit pictures, that colour in both halves of a
// word) added to or subtracted from every pixel.
template <class D, class A>
struct FillPixel {
    using Src = NoSource;
    using Dst = D;
    static constexpr int kStoreBytes = D::kBytes;
    uint32_t colour;
    uint32_t pair;

    void operator()(uint8_t* d, const uint8_t*) const { Onto<D, A>::Apply(d, colour); }
    void Pair(uint8_t* d, const uint8_t*) const requires(D::kBytes == 2) { Onto<D, A>::ApplyPair(d, pair); }
    // Four 32-bit pixels of a format without alpha at a time.
    int32_t InPlaceRow(BlitPath::RowForm form, uint8_t* d, int32_t n) const
        requires(D::kBytes == 4 && D::kAlphaBits == 0)
    {
        return AdditiveRows::FillRow32<std::is_same_v<A, SatAddition>>(form, d, n, colour);
    }
};

// Dimming from a source pixel of the same format into the destination (the same pixel when
// dimming in place): 16-bit display pixels through row level >> 4 of their level table; the
// cells at 8-bit precision, repacked, their alpha carried and byte 3 kept; bytes through the product table,
// byte 3 then 0 for 7 and 8 and 255 for 12 and 13.
template <class D>
struct DimPixel {
    using Src = D;
    using Dst = D;
    static constexpr int kStoreBytes = D::kBytes;
    LevelScale<D> scale;

    explicit DimPixel(uint32_t level) : scale(level) {}
    void operator()(uint8_t* d, const uint8_t* s) const
    {
        const uint32_t p = PixelBytes::Load<D::kBytes>(s);
        if constexpr (D::kBytes == 2) {
            PixelBytes::Store<2>(d, scale(p));
        } else if constexpr (D::kAlphaBits == 4) {
            const Rgb c = D::ToRgb(p);
            const uint8_t* row = scale.row;
            using Colour = std::conditional_t<(D::kColorMask & 0xFFFF) == 0xFFFF, Rgb565Traits, Rgb555Traits>;
            // The colour and alpha bytes, as a copy writes them: byte 3 stays the destination's.
            PixelBytes::Store<3>(d, (p & 0x00FF0000u) | Colour::FromRgb(row[c.r], row[c.g], row[c.b]));
        } else {
            PixelBytes::Store<D::kBytes>(d, scale(p) | (D::kAlphaBits ? 0xFF000000u : 0));
        }
    }
    // Several 32-bit pixels of byte channels at a time.
    int32_t Row(BlitPath::RowForm form, uint8_t* d, const uint8_t* s, int32_t n) const
        requires(D::kBytes == 4 && D::kAlphaBits != 4)
    {
        return BlendRows::Dim(form, d, s, n, scale.level, D::kAlphaBits ? 255 : 0);
    }
};

// The per-pixel operations that the additive dispatchers run themselves: an alpha cell onto
// its 16-bit display partner, and (all but the plain operations) an 8-bit-alpha source onto
// the 24-bit format of the same byte order.
using AddRgb565A4Pixel = AdditivePixel<Rgb565A4Traits, Rgb565Traits, SatAddition, false, false>;
using AddRgb555A4Pixel = AdditivePixel<Rgb555A4Traits, Rgb555Traits, SatAddition, false, false>;
using SubRgb565A4Pixel = AdditivePixel<Rgb565A4Traits, Rgb565Traits, SatSubtraction, false, false>;
using SubRgb555A4Pixel = AdditivePixel<Rgb555A4Traits, Rgb555Traits, SatSubtraction, false, false>;
using AddRgb565A4PixelKeyed = AdditivePixel<Rgb565A4Traits, Rgb565Traits, SatAddition, true, false>;
using AddRgb555A4PixelKeyed = AdditivePixel<Rgb555A4Traits, Rgb555Traits, SatAddition, true, false>;
using AddArgb32PixelKeyed = AdditivePixel<Argb32Traits, Rgb24Traits, SatAddition, true, false>;
using SubRgb565A4PixelKeyed = AdditivePixel<Rgb565A4Traits, Rgb565Traits, SatSubtraction, true, false>;
using SubRgb555A4PixelKeyed = AdditivePixel<Rgb555A4Traits, Rgb555Traits, SatSubtraction, true, false>;
using SubArgb32PixelKeyed = AdditivePixel<Argb32Traits, Rgb24Traits, SatSubtraction, true, false>;
using AddRgb565A4PixelLevel = AdditivePixel<Rgb565A4Traits, Rgb565Traits, SatAddition, false, true>;
using AddRgb555A4PixelLevel = AdditivePixel<Rgb555A4Traits, Rgb555Traits, SatAddition, false, true>;
using AddArgb32PixelLevel = AdditivePixel<Argb32Traits, Rgb24Traits, SatAddition, false, true>;
using SubRgb565A4PixelLevel = AdditivePixel<Rgb565A4Traits, Rgb565Traits, SatSubtraction, false, true>;
using SubRgb555A4PixelLevel = AdditivePixel<Rgb555A4Traits, Rgb555Traits, SatSubtraction, false, true>;
using SubArgb32PixelLevel = AdditivePixel<Argb32Traits, Rgb24Traits, SatSubtraction, false, true>;
using AddRgb565A4PixelKeyedLevel = AdditivePixel<Rgb565A4Traits, Rgb565Traits, SatAddition, true, true>;
using AddRgb555A4PixelKeyedLevel = AdditivePixel<Rgb555A4Traits, Rgb555Traits, SatAddition, true, true>;
using AddArgb32PixelKeyedLevel = AdditivePixel<Argb32Traits, Rgb24Traits, SatAddition, true, true>;
using SubRgb565A4PixelKeyedLevel = AdditivePixel<Rgb565A4Traits, Rgb565Traits, SatSubtraction, true, true>;
using SubRgb555A4PixelKeyedLevel = AdditivePixel<Rgb555A4Traits, Rgb555Traits, SatSubtraction, true, true>;
using SubArgb32PixelKeyedLevel = AdditivePixel<Argb32Traits, Rgb24Traits, SatSubtraction, true, true>;

// 16-bit dimming, run inline by the dim operation.
using DimRgb565Pixel = DimPixel<Rgb565Traits>;
using DimRgb555Pixel = DimPixel<Rgb555Traits>;
