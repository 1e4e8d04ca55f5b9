#pragma once
// Rows of 32-bit pixels four at a time for the unscaled additive and subtractive blits of the
// formats without alpha: bytes 0 to 2 saturate, byte 3 wraps modulo 256, exactly as the
// one-pixel carry-mask rule (SatAdd24 / SatSub24 over the word) does. Keyed rows leave the
// destination where the source's key bits equal the key. Each does whole blocks from the start
// of the row and returns how many pixels it did; without SSE2 it does none.
#include <cstdint>

#include "gfx/blit/blit_path.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace AdditiveRows {

template <bool Add, bool Keyed>
int32_t Row32(BlitPath::RowForm form, uint8_t* d, const uint8_t* s, int32_t n, uint32_t key, uint32_t keyMask)
{
#if defined(__SSE2__)
    if (form == BlitPath::RowForm::kOnePixel)
        return 0;
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    const __m128i k = _mm_set1_epi32(static_cast<int>(key));
    const __m128i km = _mm_set1_epi32(static_cast<int>(keyMask));
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4 * i));
        const __m128i saturated = Add ? _mm_adds_epu8(sv, dv) : _mm_subs_epu8(dv, sv);
        const __m128i wrapped = Add ? _mm_add_epi8(sv, dv) : _mm_sub_epi8(dv, sv);
        __m128i r = _mm_or_si128(_mm_and_si128(colour, saturated), _mm_andnot_si128(colour, wrapped));
        if constexpr (Keyed) {
            const __m128i skip = _mm_cmpeq_epi32(_mm_and_si128(sv, km), k);
            r = _mm_or_si128(_mm_and_si128(skip, dv), _mm_andnot_si128(skip, r));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * i), r);
    }
    return i;
#else
    (void)form, (void)d, (void)s, (void)n, (void)key, (void)keyMask;
    return 0;
#endif
}

} // namespace AdditiveRows
