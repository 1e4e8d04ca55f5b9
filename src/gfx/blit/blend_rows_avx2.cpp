// The eight-pixel forms of the blend rows (sixteen for 16-bit pixels and cells). This is the one file
// built with AVX2 enabled (src/gfx/CMakeLists.txt); everything it instantiates is its own (the
// Avx2 width is in an unnamed namespace), so no shared inline code is ever taken from it on
// another processor. BlitPath only calls it where the processor reports AVX2.
#include "gfx/blit/blend_rows.h"

namespace BlendRows {

#if defined(__SSE2__) && defined(__AVX2__)

namespace {
BLEND_ROWS_VECTOR(Avx2, __m256i, __m256, _mm256, si256);
} // namespace

template <>
struct PackOrder<Avx2> {
    static __m256i InOrder(__m256i x) { return _mm256_permute4x64_epi64(x, 0xD8); }
};

const bool kAvx2Built = true;

template <Weighting W, class KeyT>
int32_t TowardRowsAvx2(uint8_t* d, const uint8_t* s, int32_t n, uint32_t opacity, uint8_t fourth, KeyT key)
{
    return TowardRows<Avx2, W>(d, s, n, opacity, fourth, key);
}
int32_t CompositeRowsAvx2(uint8_t* d, const uint8_t* s, int32_t n) { return CompositeRows<Avx2>(d, s, n); }
int32_t DimRowsAvx2(uint8_t* d, const uint8_t* s, int32_t n, uint32_t level, uint8_t fourth)
{
    return DimRows<Avx2>(d, s, n, level, fourth);
}
template <bool Is565, class KeyT>
int32_t Levels16RowsAvx2(uint8_t* d, const uint8_t* s, int32_t n, uint32_t level, KeyT key)
{
    return Levels16Rows<Avx2, Is565>(d, s, n, level, key);
}
template <bool Is565, CellLevel How, class KeyT>
int32_t CellLevels16RowsAvx2(uint8_t* d, const uint8_t* s, int32_t n, uint32_t opacity, KeyT key)
{
    return CellLevels16Rows<Avx2, Is565, How>(d, s, n, opacity, key);
}

#elif defined(__SSE2__)

const bool kAvx2Built = false;

template <Weighting W, class KeyT>
int32_t TowardRowsAvx2(uint8_t*, const uint8_t*, int32_t, uint32_t, uint8_t, KeyT)
{
    return 0;
}
int32_t CompositeRowsAvx2(uint8_t*, const uint8_t*, int32_t) { return 0; }
int32_t DimRowsAvx2(uint8_t*, const uint8_t*, int32_t, uint32_t, uint8_t) { return 0; }
template <bool Is565, class KeyT>
int32_t Levels16RowsAvx2(uint8_t*, const uint8_t*, int32_t, uint32_t, KeyT)
{
    return 0;
}
template <bool Is565, CellLevel How, class KeyT>
int32_t CellLevels16RowsAvx2(uint8_t*, const uint8_t*, int32_t, uint32_t, KeyT)
{
    return 0;
}

#endif

#if defined(__SSE2__)
template int32_t TowardRowsAvx2<Weighting::kOpacity>(uint8_t*, const uint8_t*, int32_t, uint32_t, uint8_t, NoKey);
template int32_t TowardRowsAvx2<Weighting::kOpacity>(uint8_t*, const uint8_t*, int32_t, uint32_t, uint8_t, Key);
template int32_t TowardRowsAvx2<Weighting::kAlphaTimesOpacity>(uint8_t*, const uint8_t*, int32_t, uint32_t, uint8_t,
                                                               NoKey);
template int32_t TowardRowsAvx2<Weighting::kAlphaTimesOpacity>(uint8_t*, const uint8_t*, int32_t, uint32_t, uint8_t,
                                                               Key);
template int32_t TowardRowsAvx2<Weighting::kAlpha>(uint8_t*, const uint8_t*, int32_t, uint32_t, uint8_t, NoKey);
template int32_t TowardRowsAvx2<Weighting::kAlpha>(uint8_t*, const uint8_t*, int32_t, uint32_t, uint8_t, Key);
template int32_t Levels16RowsAvx2<true>(uint8_t*, const uint8_t*, int32_t, uint32_t, NoKey);
template int32_t Levels16RowsAvx2<true>(uint8_t*, const uint8_t*, int32_t, uint32_t, Key);
template int32_t Levels16RowsAvx2<false>(uint8_t*, const uint8_t*, int32_t, uint32_t, NoKey);
template int32_t Levels16RowsAvx2<false>(uint8_t*, const uint8_t*, int32_t, uint32_t, Key);
template int32_t CellLevels16RowsAvx2<true, CellLevel::kAlpha>(uint8_t*, const uint8_t*, int32_t, uint32_t, NoKey);
template int32_t CellLevels16RowsAvx2<false, CellLevel::kAlpha>(uint8_t*, const uint8_t*, int32_t, uint32_t, NoKey);
template int32_t CellLevels16RowsAvx2<true, CellLevel::kAlphaTimesOpacity>(uint8_t*, const uint8_t*, int32_t, uint32_t,
                                                                           NoKey);
template int32_t CellLevels16RowsAvx2<true, CellLevel::kAlphaTimesOpacity>(uint8_t*, const uint8_t*, int32_t, uint32_t,
                                                                           Key);
template int32_t CellLevels16RowsAvx2<false, CellLevel::kAlphaTimesOpacity>(uint8_t*, const uint8_t*, int32_t, uint32_t,
                                                                            NoKey);
template int32_t CellLevels16RowsAvx2<false, CellLevel::kAlphaTimesOpacity>(uint8_t*, const uint8_t*, int32_t, uint32_t,
                                                                            Key);
#endif

} // namespace BlendRows
