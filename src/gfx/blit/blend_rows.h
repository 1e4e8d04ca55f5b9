#pragma once
// Rows of 32-bit pixels four at a time for the byte-weighted blends: the signed product rule
// (d moved toward s by k / 255, truncated toward d) and the composite of two 8-bit-alpha
// pixels. They give exactly the bytes of the one-pixel rules in blend_pixel.h: every table
// there has a closed form, and the forms here are exact over the tables' whole ranges:
//  - j / 255 for 0 <= j < 65536 is (j x 0x8081) >> 23, one high multiply and a shift;
//  - n / t for n < 2^24 and 1 <= t is the truncated single-precision quotient: the nearest
//    float never reaches the next integer, which lies at least 1 / t above it.
// Each function does whole blocks of four pixels from the start of the row and returns how
// many it did; the caller's one-pixel rule does the rest. Without SSE2 they do none.
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace BlendRows {

#if defined(__SSE2__)

// Lanes of 16 bits below 65536 divided by 255, truncated.
inline __m128i Div255(__m128i j) {
  return _mm_srli_epi16(_mm_mulhi_epu16(j, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Four weights below 256, one per 32-bit lane, spread over the 16-bit channel lanes of
// pixels 0 and 1 (low) and 2 and 3 (high), as _mm_unpack*_epi8 with zero lays them out.
struct Spread {
  __m128i low, high;
  explicit Spread(__m128i w) {
    const __m128i both = _mm_or_si128(w, _mm_slli_epi32(w, 16));
    low = _mm_unpacklo_epi32(both, both);
    high = _mm_unpackhi_epi32(both, both);
  }
};

// Channels j x ws / 255 + i x wd / 255, each product truncated on its own.
inline __m128i TwoProducts(__m128i j, __m128i ws, __m128i i, __m128i wd) {
  return _mm_add_epi16(Div255(_mm_mullo_epi16(j, ws)), Div255(_mm_mullo_epi16(i, wd)));
}

inline __m128i Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Where `skip` is set the destination pixel stays as it was.
inline __m128i Keep(__m128i skip, __m128i old, __m128i out) {
  return _mm_or_si128(_mm_and_si128(skip, old), _mm_andnot_si128(skip, out));
}

// No colour key: every pixel is drawn.
struct NoKey {
  __m128i Skip(__m128i) const { return _mm_setzero_si128(); }
};
// Source pixels whose bits under `mask` equal the key are not drawn.
struct Key {
  uint32_t key, mask;
  __m128i Skip(__m128i s) const {
    return _mm_cmpeq_epi32(_mm_and_si128(s, _mm_set1_epi32(static_cast<int>(mask))),
                           _mm_set1_epi32(static_cast<int>(key)));
  }
};

// The weight of the signed product rule, as the step |s - d| x k / 255 of each channel from
// the channels' distances (16-bit lanes, pixels 0 and 1 low, 2 and 3 high).
// One k for the whole row below 255: m x k / 255 truncated is (m x K) >> 16 with
// K = ceil(65536 k / 255) for every m below 256 (the error of K stays under 1 / 255).
struct ConstantWeight {
  __m128i factor;
  explicit ConstantWeight(uint32_t k)
      : factor(_mm_set1_epi16(static_cast<short>((k * 65536 + 254) / 255))) {}
  void Steps(__m128i, __m128i& low, __m128i& high) const {
    low = _mm_mulhi_epu16(low, factor);
    high = _mm_mulhi_epu16(high, factor);
  }
};
// k = 255: the step is the whole distance.
struct FullWeight {
  void Steps(__m128i, __m128i&, __m128i&) const {}
};
// k = the source's alpha (byte 3), times the opacity / 255 truncated when kScaled, per pixel.
template <bool kScaled>
struct AlphaWeight {
  __m128i opacity;
  explicit AlphaWeight(uint32_t o = 255) : opacity(_mm_set1_epi32(static_cast<int>(o))) {}
  void Steps(__m128i s, __m128i& low, __m128i& high) const {
    __m128i alpha = _mm_srli_epi32(s, 24);
    if constexpr (kScaled) alpha = Div255(_mm_mullo_epi16(alpha, opacity));
    const Spread k(alpha);
    low = Div255(_mm_mullo_epi16(low, k.low));
    high = Div255(_mm_mullo_epi16(high, k.high));
  }
};

// The signed product rule on bytes 0 to 2 (d moved toward s by k / 255, truncated toward
// d), byte 3 set to `fourth`, with the weight policy above.
template <class Weight, class KeyTest>
int32_t TowardRows(uint8_t* d, const uint8_t* s, int32_t n, const Weight& weight, uint8_t fourth,
                   KeyTest key) {
  const __m128i zero = _mm_setzero_si128(), colour = _mm_set1_epi32(0x00FFFFFF);
  const __m128i top = _mm_set1_epi32(static_cast<int>(uint32_t{fourth} << 24));
  int32_t done = 0;
  for (; n - done >= 4; done += 4, d += 16, s += 16) {
    const __m128i sp = Load(s), dp = Load(d);
    const __m128i down = _mm_subs_epu8(dp, sp);
    const __m128i rising = _mm_cmpeq_epi8(down, zero); // s >= d
    const __m128i distance = _mm_or_si128(_mm_subs_epu8(sp, dp), down);
    __m128i low = _mm_unpacklo_epi8(distance, zero), high = _mm_unpackhi_epi8(distance, zero);
    weight.Steps(sp, low, high);
    const __m128i step = _mm_packus_epi16(low, high); // never above the distance
    const __m128i moved =
        _mm_sub_epi8(_mm_add_epi8(dp, _mm_and_si128(rising, step)), _mm_andnot_si128(rising, step));
    const __m128i out = _mm_or_si128(_mm_and_si128(moved, colour), top);
    Store(d, Keep(key.Skip(sp), dp, out));
  }
  return done;
}

// The rule at a constant opacity (k for every pixel), or k = alpha x opacity / 255.
template <bool kByAlpha, class KeyTest>
int32_t TowardRows(uint8_t* d, const uint8_t* s, int32_t n, uint32_t opacity, uint8_t fourth,
                   KeyTest key) {
  if constexpr (kByAlpha) {
    return TowardRows(d, s, n, AlphaWeight<true>(opacity), fourth, key);
  } else {
    if (opacity == 255) return TowardRows(d, s, n, FullWeight{}, fourth, key);
    return TowardRows(d, s, n, ConstantWeight(opacity), fourth, key);
  }
}

// Two 8-bit-alpha pixels composed, as CompositeBytes: dw = b (255 - a) / 255, t = a + dw,
// ws = 255 a / t, wd = 255 dw / t, alpha 255; t = 0 leaves the pixel. Since dw = t - a,
// wd = 255 - ceil(255 a / t): one division gives both weights.
inline int32_t CompositeRows(uint8_t* d, const uint8_t* s, int32_t n) {
  const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi32(255);
  const __m128i colour = _mm_set1_epi32(0x00FFFFFF), opaque = _mm_set1_epi32(~0x00FFFFFF);
  int32_t done = 0;
  for (; n - done >= 4; done += 4, d += 16, s += 16) {
    const __m128i sp = Load(s), dp = Load(d);
    const __m128i a = _mm_srli_epi32(sp, 24), b = _mm_srli_epi32(dp, 24);
    const __m128i t = _mm_add_epi32(a, Div255(_mm_mullo_epi16(b, _mm_sub_epi32(c255, a))));
    const __m128i none = _mm_cmpeq_epi32(t, zero);
    const __m128 num = _mm_cvtepi32_ps(_mm_mullo_epi16(a, c255));
    const __m128 den = _mm_cvtepi32_ps(_mm_sub_epi32(t, none)); // t = 0 divides by 1
    const __m128i ws = _mm_cvttps_epi32(_mm_div_ps(num, den));
    const __m128i exact = _mm_castps_si128(_mm_cmpeq_ps(_mm_mul_ps(_mm_cvtepi32_ps(ws), den), num));
    const __m128i wd = _mm_sub_epi32(_mm_sub_epi32(_mm_set1_epi32(254), ws), exact);
    const Spread src(ws), dst(wd);
    const __m128i low = TwoProducts(_mm_unpacklo_epi8(sp, zero), src.low,
                                    _mm_unpacklo_epi8(dp, zero), dst.low);
    const __m128i high = TwoProducts(_mm_unpackhi_epi8(sp, zero), src.high,
                                     _mm_unpackhi_epi8(dp, zero), dst.high);
    // t = 0 only where both alphas are 0: the weights 0 and 255 keep the colour, and the
    // alpha stays 0 instead of becoming 255.
    Store(d, _mm_or_si128(_mm_and_si128(_mm_packus_epi16(low, high), colour),
                          _mm_andnot_si128(none, opaque)));
  }
  return done;
}

#else

struct NoKey {};
struct Key {
  uint32_t key, mask;
};
template <bool kScaled>
struct AlphaWeight {
  explicit AlphaWeight(uint32_t = 255) {}
};
template <class Weight, class KeyTest>
int32_t TowardRows(uint8_t*, const uint8_t*, int32_t, const Weight&, uint8_t, KeyTest) {
  return 0;
}
template <bool kByAlpha, class KeyTest>
int32_t TowardRows(uint8_t*, const uint8_t*, int32_t, uint32_t, uint8_t, KeyTest) {
  return 0;
}
inline int32_t CompositeRows(uint8_t*, const uint8_t*, int32_t) { return 0; }

#endif

} // namespace BlendRows
