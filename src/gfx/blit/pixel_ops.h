#pragma once
// Per-pixel conversions and writers of the copy members. A conversion is a stateless policy
// {Src, Dst, kStoreBytes, Convert}; PixelOp makes it a (destination pixel, source pixel)
// operation, Keyed adds the colour-key test. The named converters below are instances of
// these few templates.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "gfx/blend_tables.h"
#include "gfx/blit/blit_path.h"
#include "gfx/blit/convert_rows.h"
#include "gfx/pixel_format.h"

namespace PixelBytes {

// Stores the low n bytes of v; a 24-bit pixel or a 4-bit-alpha cell's colour and alpha are
// written as three bytes, never four, so a buffer may end at its last pixel and byte 3 of
// a cell is never touched.
template <int N>
inline void Store(uint8_t* at, uint32_t v)
{
    std::memcpy(at, &v, N);
}

// Reads n bytes as a little-endian value. Three bytes are assembled from their parts:
// gathering them in memory first would stall on the partial stores.
template <int N>
inline uint32_t Load(const uint8_t* at)
{
    if constexpr (N == 3) {
        uint16_t low;
        std::memcpy(&low, at, 2);
        return low | uint32_t{at[2]} << 16;
    } else if constexpr (N == 1) {
        return *at;
    } else {
        std::conditional_t<N == 2, uint16_t, uint32_t> v;
        std::memcpy(&v, at, N);
        return v;
    }
}

// Moves n bytes through a local, so overlapping pictures stay defined behaviour.
template <int N>
inline void Move(uint8_t* to, const uint8_t* from)
{
    uint8_t t[N];
    std::memcpy(t, from, N);
    std::memcpy(to, t, N);
}

} // namespace PixelBytes

// The bits of a source pixel that are compared with the colour key: the 16-bit word, the
// colour word of a 4-bit-alpha cell, the three bytes of a 24-bit pixel, the colour bytes of
// an 8-bit-alpha pixel, and the whole word (unused byte included) of the 32-bit formats
// without alpha.
template <class T>
constexpr uint32_t KeyMask()
{
    if constexpr (T::kBytes == 2)
        return 0xFFFF;
    else if constexpr (T::kBytes == 3)
        return 0xFFFFFF;
    else if constexpr (T::kAlphaBits == 4)
        return 0xFFFF;
    else if constexpr (T::kAlphaBits == 8)
        return 0xFFFFFF;
    else
        return 0xFFFFFFFF;
}

// Bytes a member writes into one destination pixel: a 4-bit-alpha cell keeps its byte 3.
template <class D>
constexpr int StoreBytesOf()
{
    if constexpr (D::kBytes == 4 && D::kAlphaBits == 4)
        return 3;
    else
        return D::kBytes;
}

// The alpha a converted pixel carries, in the destination's range: sources without alpha
// are opaque (15 or 255), 4-bit alpha widens by << 4, 8-bit alpha narrows by >> 4.
template <class S, class D>
constexpr uint32_t ConvertAlpha(uint32_t s)
{
    if constexpr (D::kAlphaBits == 0)
        return 0;
    else if constexpr (S::kAlphaBits == 0)
        return (1u << D::kAlphaBits) - 1;
    else if constexpr (S::kAlphaBits == D::kAlphaBits)
        return S::AlphaOf(s);
    else if constexpr (S::kAlphaBits < D::kAlphaBits)
        return S::AlphaOf(s) << 4;
    else
        return S::AlphaOf(s) >> 4;
}

// The conversion rules: channels widen with zero low bits and narrow by truncation, bit 15
// of an RGB555 word and the unused byte of formats 7 and 8 come out 0, alpha as above.
template <class S, class D>
struct RuleConvert {
    using Src = S;
    using Dst = D;
    static constexpr int kStoreBytes = StoreBytesOf<D>();
    static constexpr uint32_t Convert(uint32_t s)
    {
        const Rgb c = S::ToRgb(s);
        return D::WithAlpha(D::FromRgb(c.r, c.g, c.b), ConvertAlpha<S, D>(s));
    }
};

// The pixel unchanged: 16-bit words, 24-bit triples, 32-bit words, and the colour and alpha
// bytes of a 4-bit-alpha cell (its byte 3 kept).
template <class T>
struct RawCopy {
    using Src = T;
    using Dst = T;
    static constexpr int kStoreBytes = StoreBytesOf<T>();
    static constexpr uint32_t Convert(uint32_t s) { return s; }
};

// A 16-bit word into its 4-bit-alpha partner (3 to 10, 4 to 11): the word unchanged, bit 15
// included, and alpha 15.
struct OpaqueA4 {
    using Src = Rgb565Traits;
    using Dst = Rgb565A4Traits;
    static constexpr int kStoreBytes = 3;
    static constexpr uint32_t Convert(uint32_t s) { return (s & 0xFFFF) | 15u << 16; }
};

// RGB555 into the palettised format through the palette table.
struct PaletteFromRgb555 {
    using Src = Rgb555Traits;
    using Dst = Pal8Traits;
    static constexpr int kStoreBytes = 1;
    static uint32_t Convert(uint32_t s) { return BlendTables::PaletteIndexTable[s & 0x7FFF]; }
};

// A conversion as a (destination pixel, source pixel) operation.
template <class Conv>
struct PixelOp : Conv {
    using typename Conv::Dst;
    using typename Conv::Src;
    void operator()(uint8_t* d, const uint8_t* s) const
    {
        PixelBytes::Store<Conv::kStoreBytes>(d, Conv::Convert(PixelBytes::Load<Src::kBytes>(s)));
    }
    int32_t VectorRow(BlitPath::RowForm form, uint8_t* d, const uint8_t* s, int32_t n) const
        requires(std::is_same_v<Conv, RuleConvert<Src, Dst>> &&
                 (ConvertRows::Applies<Conv> || ConvertRows::Applies24<Conv>))
    {
        return ConvertRows::Rows<Conv>(form, d, s, n);
    }
};

// A conversion that writes nothing where the source pixel equals the key.
template <class Conv>
struct Keyed : Conv {
    using typename Conv::Dst;
    using typename Conv::Src;
    uint32_t key;
    explicit Keyed(uint32_t k) : key(k & KeyMask<Src>()) {}
    void operator()(uint8_t* d, const uint8_t* s) const
    {
        const uint32_t v = PixelBytes::Load<Src::kBytes>(s);
        if ((v & KeyMask<Src>()) != key)
            PixelBytes::Store<Conv::kStoreBytes>(d, Conv::Convert(v));
    }
};

// The named per-pixel converters of the 16-bit sources and of the 32-bit image transfers.
namespace Pixel16 {
inline constexpr PixelOp<RuleConvert<Rgb565Traits, Rgb555Traits>> SetRgb555FromRgb565{};
inline constexpr PixelOp<RuleConvert<Rgb555Traits, Rgb565Traits>> SetRgb565FromRgb555{};
// The 32-bit image's bytes B, G, R packed into the 16-bit formats (alpha dropped).
inline constexpr PixelOp<RuleConvert<Xrgb32Traits, Rgb565Traits>> PackRgb565From32{};
inline constexpr PixelOp<RuleConvert<Xrgb32Traits, Rgb555Traits>> PackRgb555From32{};
} // namespace Pixel16
using Pixel16::PackRgb555From32;
using Pixel16::PackRgb565From32;

namespace PixelA4 {
inline constexpr PixelOp<OpaqueA4> SetOpaque{};
} // namespace PixelA4

namespace Pixel8 {
inline constexpr PixelOp<PaletteFromRgb555> SetFromRgb555{};
} // namespace Pixel8

// A three-byte pixel value (formats 5 and 6) and its writers. Copy, Assign and Set differ
// only in the order of their stores, which no reader can see.
struct Pixel24 {
    uint8_t bytes[3];

    static Pixel24 At(const uint8_t* p) { return {{p[0], p[1], p[2]}}; }
    // One 16-bit and one 8-bit store.
    static void Copy(uint8_t* d, Pixel24 v)
    {
        std::memcpy(d, v.bytes, 2);
        d[2] = v.bytes[2];
    }
    // Bytes 2, 1, 0.
    static void Assign(uint8_t* d, Pixel24 v)
    {
        d[2] = v.bytes[2];
        d[1] = v.bytes[1];
        d[0] = v.bytes[0];
    }
    // Bytes 0, 1, 2.
    static void Set(uint8_t* d, Pixel24 v)
    {
        d[0] = v.bytes[0];
        d[1] = v.bytes[1];
        d[2] = v.bytes[2];
    }
    // The three low bytes of v, as one 16-bit and one 8-bit store.
    static void Store(uint8_t* d, uint32_t v) { Copy(d, {{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16)}}); }
    // Byte values p, q, r into bytes 0, 1, 2, and into bytes 2, 1, 0.
    static void PutBytes(uint8_t* d, uint8_t p, uint8_t q, uint8_t r) { Set(d, {{p, q, r}}); }
    static void PutBytesReversed(uint8_t* d, uint8_t p, uint8_t q, uint8_t r) { Assign(d, {{r, q, p}}); }

    static constexpr PixelOp<RuleConvert<Rgb565Traits, Rgb24Traits>> SetFromRgb565{};
    static constexpr PixelOp<RuleConvert<Rgb565Traits, Bgr24Traits>> SetReversedFromRgb565{};
    static constexpr PixelOp<RuleConvert<Rgb555Traits, Rgb24Traits>> SetFromRgb555{};
};

// The four-byte writers other operations share, and the 16-bit-source converters into 7, 8.
struct Pixel32 {
    // Bytes 0, 1, 2 = p, q, r; byte 3 = 255.
    static void PutOpaque(uint8_t* d, uint8_t p, uint8_t q, uint8_t r) { Put(d, p, q, r, 255); }
    // Bytes 2, 1, 0 = p, q, r; byte 3 = 255.
    static void PutOpaqueReversed(uint8_t* d, uint8_t p, uint8_t q, uint8_t r) { Put(d, r, q, p, 255); }
    // Bytes 0, 1, 2 = p, q, r; byte 3 = 0.
    static void PutZeroTop(uint8_t* d, uint8_t p, uint8_t q, uint8_t r) { Put(d, p, q, r, 0); }

    static constexpr PixelOp<RuleConvert<Rgb565Traits, Xrgb32Traits>> SetFromRgb565{};
    static constexpr PixelOp<RuleConvert<Rgb565Traits, Xbgr32Traits>> SetReversedFromRgb565{};

    // Bytes 0 to 2 of d plus (minus) those of s, each held to 0..255; byte 3 = 255.
    static constexpr uint32_t AddClamped(uint32_t d, uint32_t s) { return Clamped(d, s, 1); }
    static constexpr uint32_t SubClamped(uint32_t d, uint32_t s) { return Clamped(d, s, -1); }

private:
    static constexpr uint32_t Clamped(uint32_t d, uint32_t s, int sign)
    {
        uint32_t out = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const int v = int(d >> shift & 0xFF) + sign * int(s >> shift & 0xFF);
            out |= uint32_t(std::clamp(v, 0, 255)) << shift;
        }
        return out;
    }
    static void Put(uint8_t* d, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3)
    {
        const uint32_t v = b0 | uint32_t{b1} << 8 | uint32_t{b2} << 16 | uint32_t{b3} << 24;
        std::memcpy(d, &v, 4);
    }
};

// A 16-bit RGB565 pixel from 8-bit red, green and blue: one 16-bit store.
inline void PackRgb565(uint8_t* d, uint8_t r, uint8_t g, uint8_t b)
{
    PixelBytes::Store<2>(d, Rgb565Traits::FromRgb(r, g, b));
}

// A 16-bit RGB555 pixel from 8-bit red, green and blue: one 16-bit store, bit 15 clear.
inline void PackRgb555(uint8_t* d, uint8_t r, uint8_t g, uint8_t b)
{
    PixelBytes::Store<2>(d, Rgb555Traits::FromRgb(r, g, b));
}

// The keyed operations of the pairs from the alpha memory formats to the display formats.
namespace KeyedCopy {
using Rgb565A4ToRgb565 = Keyed<RuleConvert<Rgb565A4Traits, Rgb565Traits>>;
using Rgb555A4ToRgb555 = Keyed<RuleConvert<Rgb555A4Traits, Rgb555Traits>>;
using Argb32ToRgb24 = Keyed<RuleConvert<Argb32Traits, Rgb24Traits>>;
using Abgr32ToBgr24 = Keyed<RuleConvert<Abgr32Traits, Bgr24Traits>>;
using Argb32ToXrgb32 = Keyed<RuleConvert<Argb32Traits, Xrgb32Traits>>;
} // namespace KeyedCopy
