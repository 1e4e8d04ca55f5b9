#pragma once
// Rows of converting copies between the direct formats of 2 and 4 bytes, eight pixels a
// block. The rules widen a channel with zero low bits and narrow it by truncation, so each
// destination channel is the top bits both formats hold, masked in the source and shifted
// from their top bit there to their top bit in the destination; what the rule adds whatever
// the colour (an opaque alpha, or nothing) is its result for pixel 0. A conversion between
// two formats with alpha moves the alpha as well and is left to the one-pixel rule.
#include <algorithm>
#include <bit>
#include <cstdint>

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
#endif

// Whole blocks of eight from the start of the row; how many pixels were done (none in the
// one-pixel form or without SSE2).
template <class Conv>
int32_t Rows(BlitPath::RowForm form, uint8_t* d, const uint8_t* s, int32_t n)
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
    return done;
#else
    (void)form, (void)d, (void)s, (void)n;
    return 0;
#endif
}

} // namespace ConvertRows
