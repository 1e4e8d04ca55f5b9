#pragma once
// Rows of 32-bit pixels four at a time for the additive and subtractive blits onto the 32-bit
// formats without alpha: bytes 0 to 2 saturate, byte 3 wraps modulo 256, exactly as the
// one-pixel carry-mask rule (SatAdd24 / SatSub24 over the word) does. The source is taken as
// the one-pixel rule takes it: at a level (each channel times level / 255, truncated; byte 3
// then 0) and, from a source with 8-bit alpha, weighted by that alpha (each channel times
// alpha / 255, truncated, after the level; byte 3 then 0). j / 255 for j < 65536 is exactly
// (j x 0x8081) >> 23. Keyed rows leave the destination where the source's key bits equal the
// key. Each does whole blocks from the start of the row and returns how many pixels it did;
// without SSE2 it does none.
#include <cstdint>

#include "gfx/blit/blit_path.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace AdditiveRows {

struct Source {
    bool level;         // scaled by the level
    bool alphaWeighted; // weighted by its own 8-bit alpha
};

#if defined(__SSE2__)
namespace Detail {

// Each 16-bit lane (at most 65025) divided by 255, truncated.
inline __m128i Div255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7); }

// Four source pixels as the one-pixel rule adds them.
template <Source How>
inline __m128i Weigh(__m128i sv, __m128i level)
{
    if constexpr (!How.level && !How.alphaWeighted) {
        return sv;
    } else {
        const __m128i zero = _mm_setzero_si128();
        __m128i lo = _mm_unpacklo_epi8(sv, zero), hi = _mm_unpackhi_epi8(sv, zero);
        // The pixels' own alphas in every lane of each pixel, before any scaling.
        const __m128i alphaLo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, 0xFF), 0xFF);
        const __m128i alphaHi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, 0xFF), 0xFF);
        if constexpr (How.level) {
            lo = Div255(_mm_mullo_epi16(lo, level));
            hi = Div255(_mm_mullo_epi16(hi, level));
        }
        if constexpr (How.alphaWeighted) {
            lo = Div255(_mm_mullo_epi16(lo, alphaLo));
            hi = Div255(_mm_mullo_epi16(hi, alphaHi));
        }
        return _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(0x00FFFFFF));
    }
}

// d + s (or d - s) by the word rule: bytes 0 to 2 saturating, byte 3 wrapping.
template <bool Add>
inline __m128i OntoWord(__m128i sv, __m128i dv)
{
    const __m128i channels = _mm_set1_epi32(0x00FFFFFF);
    const __m128i saturated = Add ? _mm_adds_epu8(sv, dv) : _mm_subs_epu8(dv, sv);
    const __m128i wrapped = Add ? _mm_add_epi8(sv, dv) : _mm_sub_epi8(dv, sv);
    return _mm_or_si128(_mm_and_si128(channels, saturated), _mm_andnot_si128(channels, wrapped));
}

} // namespace Detail
#endif

template <bool Add, bool Keyed, Source How>
int32_t Row32(BlitPath::RowForm form, uint8_t* d, const uint8_t* s, int32_t n, uint32_t key, uint32_t keyMask,
              uint32_t level)
{
#if defined(__SSE2__)
    if (form == BlitPath::RowForm::kOnePixel)
        return 0;
    const __m128i k = _mm_set1_epi32(static_cast<int>(key));
    const __m128i km = _mm_set1_epi32(static_cast<int>(keyMask));
    const __m128i lv = _mm_set1_epi16(static_cast<short>(level & 0xFF));
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4 * i));
        __m128i r = Detail::OntoWord<Add>(Detail::Weigh<How>(raw, lv), dv);
        if constexpr (Keyed) {
            const __m128i skip = _mm_cmpeq_epi32(_mm_and_si128(raw, km), k);
            r = _mm_or_si128(_mm_and_si128(skip, dv), _mm_andnot_si128(skip, r));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * i), r);
    }
    return i;
#else
    (void)form, (void)d, (void)s, (void)n, (void)key, (void)keyMask, (void)level;
    return 0;
#endif
}

// In place, four 32-bit pixels at a time: a colour added to (subtracted from) every pixel of a
// format without alpha, with the word's rule (bytes 0 to 2 saturating, byte 3 wrapping).
template <bool Add>
int32_t FillRow32(BlitPath::RowForm form, uint8_t* d, int32_t n, uint32_t colour)
{
#if defined(__SSE2__)
    if (form == BlitPath::RowForm::kOnePixel)
        return 0;
    const __m128i c = _mm_set1_epi32(static_cast<int>(colour));
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * i), Detail::OntoWord<Add>(c, dv));
    }
    return i;
#else
    (void)form, (void)d, (void)n, (void)colour;
    return 0;
#endif
}

} // namespace AdditiveRows
