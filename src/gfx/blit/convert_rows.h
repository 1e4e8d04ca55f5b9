#pragma once
// Rows of converting copies between the direct formats of 2 and 4 bytes, eight pixels a
// block (then one of four), and between the 3-byte formats and the others, four pixels a block. The rules widen a
// channel with zero low bits and narrow it by truncation, so each destination channel is the top bits both formats
// hold, masked in the source and shifted from their top bit there to their top bit in the destination; what the rule
// adds whatever the colour (an opaque alpha, or nothing) is its result for pixel 0. A conversion between two formats
// with alpha moves the alpha as well and is left to the one-pixel rule.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "gfx/blit/blit_path.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace ConvertRows {

template <class T>
concept Packed = requires
{
    T::kAlphaBits;
    T::FromRgb(0, 0, 0);
}
&&(T::kBytes == 2 || T::kBytes == 4);

// Conv maps S to D by channel moves and a constant.
template <class Conv, class S = typename Conv::Src, class D = typename Conv::Dst>
concept Applies = Packed<S> && Packed<D> &&(S::kAlphaBits == 0 || D::kAlphaBits == 0) && Conv::kStoreBytes == D::kBytes;

// Conv maps to or from a 3-byte format, pixel by pixel, without carrying an alpha across.
template <class Conv, class S = typename Conv::Src, class D = typename Conv::Dst>
concept Applies24 = (S::kBytes == 3 || D::kBytes == 3) && (S::kBytes >= 2 && D::kBytes >= 2) &&
                    (S::kAlphaBits == 0 || D::kAlphaBits == 0) && Conv::kStoreBytes == D::kBytes;

// Four pixels' values.
struct Four {
    uint32_t p0, p1, p2, p3;
};

// One pixel of 2 or 4 bytes as a value, and back.
template <int N>
inline uint32_t LoadWord(const uint8_t* at)
{
    std::conditional_t<N == 2, uint16_t, uint32_t> v;
    std::memcpy(&v, at, N);
    return v;
}
template <int N>
inline void StoreWord(uint8_t* at, uint32_t v)
{
    const std::conditional_t<N == 2, uint16_t, uint32_t> w = static_cast<decltype(w)>(v);
    std::memcpy(at, &w, N);
}

// Four pixels of N bytes; four 3-byte pixels are exactly three little-endian words.
template <int N>
inline Four LoadFour(const uint8_t* s)
{
    if constexpr (N == 3) {
        const uint32_t w0 = LoadWord<4>(s), w1 = LoadWord<4>(s + 4), w2 = LoadWord<4>(s + 8);
        return {w0 & 0xFFFFFF, (w0 >> 24 | w1 << 8) & 0xFFFFFF, (w1 >> 16 | w2 << 16) & 0xFFFFFF, w2 >> 8};
    } else {
        return {LoadWord<N>(s), LoadWord<N>(s + N), LoadWord<N>(s + 2 * N), LoadWord<N>(s + 3 * N)};
    }
}
// The values below 2^24 for N = 3.
template <int N>
inline void StoreFour(uint8_t* d, const Four& v)
{
    if constexpr (N == 3) {
        StoreWord<4>(d, v.p0 | v.p1 << 24);
        StoreWord<4>(d + 4, v.p1 >> 8 | v.p2 << 16);
        StoreWord<4>(d + 8, v.p2 >> 16 | v.p3 << 8);
    } else {
        StoreWord<N>(d, v.p0);
        StoreWord<N>(d + N, v.p1);
        StoreWord<N>(d + 2 * N, v.p2);
        StoreWord<N>(d + 3 * N, v.p3);
    }
}

constexpr int TopBit(uint32_t mask) { return std::countr_zero(mask) + std::popcount(mask); }

// The 8-bit channel value with the top bits set that channels of both masks hold.
constexpr uint32_t SharedBits(uint32_t srcMask, uint32_t dstMask)
{
    const int bits = std::min(std::popcount(srcMask), std::popcount(dstMask));
    return (0xFFu << (8 - bits)) & 0xFF;
}

#if defined(__SSE2__)
// The source bits `from` moved onto `to`, in lanes of `Lane` bits.
template <int Lane, uint32_t From, uint32_t To>
inline __m128i MoveBits(__m128i p)
{
    constexpr int kShift = TopBit(To) - TopBit(From);
    if constexpr (Lane == 16) {
        const __m128i bits = _mm_and_si128(p, _mm_set1_epi16(static_cast<short>(From)));
        return kShift >= 0 ? _mm_slli_epi16(bits, kShift) : _mm_srli_epi16(bits, -kShift);
    } else {
        const __m128i bits = _mm_and_si128(p, _mm_set1_epi32(static_cast<int>(From)));
        return kShift >= 0 ? _mm_slli_epi32(bits, kShift) : _mm_srli_epi32(bits, -kShift);
    }
}

// One channel, named by its full-intensity colour (r, g, b).
template <int Lane, class S, class D, uint32_t R, uint32_t G, uint32_t B>
inline __m128i MoveChannel(__m128i p)
{
    constexpr uint32_t kTop = SharedBits(S::FromRgb(R, G, B), D::FromRgb(R, G, B));
    return MoveBits<Lane, S::FromRgb(R & kTop, G & kTop, B & kTop), D::FromRgb(R & kTop, G & kTop, B & kTop)>(p);
}

// Source pixels in lanes of `Lane` bits converted in place.
template <int Lane, class S, class D>
inline __m128i Convert(__m128i p, __m128i fixed)
{
    const __m128i r = MoveChannel<Lane, S, D, 255, 0, 0>(p);
    const __m128i g = MoveChannel<Lane, S, D, 0, 255, 0>(p);
    const __m128i b = MoveChannel<Lane, S, D, 0, 0, 255>(p);
    return _mm_or_si128(_mm_or_si128(r, g), _mm_or_si128(b, fixed));
}

// Eight 32-bit lanes holding 16-bit values as eight 16-bit lanes (no unsigned pack in SSE2,
// so each lane is sign-extended from bit 15 first and the signed pack keeps it exactly).
inline __m128i Pack16(__m128i lo, __m128i hi)
{
    return _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(lo, 16), 16), _mm_srai_epi32(_mm_slli_epi32(hi, 16), 16));
}

inline __m128i Load(const uint8_t* s) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s)); }
inline void Store(uint8_t* d, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v); }
inline __m128i Load8(const uint8_t* s) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s)); }
inline void Store8(uint8_t* d, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(d), v); }
#endif

#if defined(__SSE2__)
// Four 3-byte pixels (12 bytes, none read past them) spread into four 32-bit lanes with a
// zero top byte: pixel k's bytes move up by k places into lane k.
inline __m128i Expand24(const uint8_t* s)
{
    const __m128i v = _mm_unpacklo_epi64(Load8(s), _mm_cvtsi32_si128(static_cast<int>(LoadWord<4>(s + 8))));
    const __m128i lane0 = _mm_and_si128(v, _mm_setr_epi32(0xFFFFFF, 0, 0, 0));
    const __m128i lane1 = _mm_and_si128(_mm_slli_si128(v, 1), _mm_setr_epi32(0, 0xFFFFFF, 0, 0));
    const __m128i lane2 = _mm_and_si128(_mm_slli_si128(v, 2), _mm_setr_epi32(0, 0, 0xFFFFFF, 0));
    const __m128i lane3 = _mm_and_si128(_mm_slli_si128(v, 3), _mm_setr_epi32(0, 0, 0, 0xFFFFFF));
    return _mm_or_si128(_mm_or_si128(lane0, lane1), _mm_or_si128(lane2, lane3));
}

// The reverse: four lanes' low three bytes stored as 12 bytes, none written past them.
inline void Compact24(uint8_t* d, __m128i p)
{
    const __m128i lane0 = _mm_and_si128(p, _mm_setr_epi32(0xFFFFFF, 0, 0, 0));
    const __m128i lane1 = _mm_srli_si128(_mm_and_si128(p, _mm_setr_epi32(0, 0xFFFFFF, 0, 0)), 1);
    const __m128i lane2 = _mm_srli_si128(_mm_and_si128(p, _mm_setr_epi32(0, 0, 0xFFFFFF, 0)), 2);
    const __m128i lane3 = _mm_srli_si128(_mm_and_si128(p, _mm_setr_epi32(0, 0, 0, 0xFFFFFF)), 3);
    const __m128i v = _mm_or_si128(_mm_or_si128(lane0, lane1), _mm_or_si128(lane2, lane3));
    Store8(d, v);
    StoreWord<4>(d + 8, static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(v, 8))));
}
#endif

// Blocks of four: between 3-byte and 4-byte pixels spread or compacted and converted in
// lanes; the other pairs through the one-pixel conversion, the 3-byte side moved as whole words rather than a
// 16-bit and an 8-bit access per pixel. How many pixels were done.
template <class Conv>
int32_t Rows24(uint8_t* d, const uint8_t* s, int32_t n)
{
    using S = typename Conv::Src;
    using D = typename Conv::Dst;
    int32_t done = 0;
#if defined(__SSE2__)
    if constexpr (S::kBytes == 3 && D::kBytes == 4) {
        const __m128i fixed = _mm_set1_epi32(static_cast<int>(Conv::Convert(0)));
        for (; n - done >= 4; done += 4, d += 16, s += 12)
            Store(d, Convert<32, S, D>(Expand24(s), fixed));
        return done;
    }
    if constexpr (S::kBytes == 4 && D::kBytes == 3) {
        const __m128i fixed = _mm_set1_epi32(static_cast<int>(Conv::Convert(0)));
        for (; n - done >= 4; done += 4, d += 12, s += 16)
            Compact24(d, Convert<32, S, D>(Load(s), fixed));
        return done;
    }
#endif
    for (; n - done >= 4; done += 4, d += 4 * D::kBytes, s += 4 * S::kBytes) {
        const Four p = LoadFour<S::kBytes>(s);
        StoreFour<D::kBytes>(d, {Conv::Convert(p.p0), Conv::Convert(p.p1), Conv::Convert(p.p2), Conv::Convert(p.p3)});
    }
    return done;
}

// Whole blocks of eight from the start of the row, then one of four; how many pixels were
// done (none in the one-pixel form or without SSE2).
template <class Conv>
int32_t Rows32(BlitPath::RowForm form, uint8_t* d, const uint8_t* s, int32_t n)
{
#if defined(__SSE2__)
    if (form == BlitPath::RowForm::kOnePixel)
        return 0;
    using S = typename Conv::Src;
    using D = typename Conv::Dst;
    const uint32_t constant = Conv::Convert(0);
    const __m128i fixed16 = _mm_set1_epi16(static_cast<short>(constant));
    const __m128i fixed32 = _mm_set1_epi32(static_cast<int>(constant));
    int32_t done = 0;
    for (; n - done >= 8; done += 8, d += 8 * D::kBytes, s += 8 * S::kBytes) {
        if constexpr (S::kBytes == 2 && D::kBytes == 2) {
            Store(d, Convert<16, S, D>(Load(s), fixed16));
        } else if constexpr (S::kBytes == 2) {
            const __m128i p = Load(s), zero = _mm_setzero_si128();
            Store(d, Convert<32, S, D>(_mm_unpacklo_epi16(p, zero), fixed32));
            Store(d + 16, Convert<32, S, D>(_mm_unpackhi_epi16(p, zero), fixed32));
        } else if constexpr (D::kBytes == 2) {
            Store(d, Pack16(Convert<32, S, D>(Load(s), fixed32), Convert<32, S, D>(Load(s + 16), fixed32)));
        } else {
            Store(d, Convert<32, S, D>(Load(s), fixed32));
            Store(d + 16, Convert<32, S, D>(Load(s + 16), fixed32));
        }
    }
    // One block of four for the rest: sprite-sized rows would otherwise go pixel by pixel.
    if (n - done >= 4) {
        if constexpr (S::kBytes == 2 && D::kBytes == 2)
            Store8(d, Convert<16, S, D>(Load8(s), fixed16));
        else if constexpr (S::kBytes == 2)
            Store(d, Convert<32, S, D>(_mm_unpacklo_epi16(Load8(s), _mm_setzero_si128()), fixed32));
        else if constexpr (D::kBytes == 2)
            Store8(d, Pack16(Convert<32, S, D>(Load(s), fixed32), _mm_setzero_si128()));
        else
            Store(d, Convert<32, S, D>(Load(s), fixed32));
        done += 4;
    }
    return done;
#else
    (void)form, (void)d, (void)s, (void)n;
    return 0;
#endif
}

// The rows of a conversion: whole blocks from the start of the row, none in the one-pixel
// form; how many pixels were done.
template <class Conv>
int32_t Rows(BlitPath::RowForm form, uint8_t* d, const uint8_t* s, int32_t n)
{
    if constexpr (Applies24<Conv>)
        return form == BlitPath::RowForm::kOnePixel ? 0 : Rows24<Conv>(d, s, n);
    else
        return Rows32<Conv>(form, d, s, n);
}

} // namespace ConvertRows
