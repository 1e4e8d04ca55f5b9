// The 32-bit image's alpha derivation, level scaling, colour fills and in-place filters.
#include <cstdint>
#include <cstring>

#include "core/memory.h"
#include "gfx/image32.h"

namespace {

constexpr uint32_t kColorMask = 0x00FFFFFF;
constexpr uint32_t kAlphaMask = 0xFF000000;

// A 256-entry table of one channel's scaled values, rebuilt only when asked for another
// level. Process-wide, main thread only.
struct LevelTable {
    uint32_t entry[256] = {};
    bool built = false;
    int32_t level = 0;
};

// (i x level) / 256 rounded down.
inline int64_t ScaledChannel(int32_t i, int32_t level) { return (int64_t{i} * level) >> 8; }

void BuildColorTable(LevelTable& t, int32_t level)
{
    if (t.built && t.level == level)
        return;
    for (int32_t i = 0; i < 256; ++i)
        t.entry[i] = static_cast<uint32_t>(ScaledChannel(i, level));
    t.built = true;
    t.level = level;
}

void BuildAlphaTable(LevelTable& t, int32_t level)
{
    if (t.built && t.level == level)
        return;
    for (int32_t i = 0; i < 256; ++i)
        t.entry[i] = (static_cast<uint32_t>(ScaledChannel(i, level)) & 0xFF) << 24;
    t.built = true;
    t.level = level;
}

LevelTable colorScaleTable;
LevelTable scaleAlphaTable;
LevelTable copyAlphaTable;
uint32_t alphaRamp[256];

bool SameSize(const CImage32Impl& a, const CImage32Impl* b)
{
    return b && a.Bounds().right == b->Bounds().right && a.Bounds().bottom == b->Bounds().bottom;
}

// Calls f(pixel word) for every pixel of the rect limited to the image.
template <class F>
void ForEachPixel(const CImage32Impl& image, const Rect* rect, F&& f)
{
    if (!image.Bits())
        return;
    Rect r;
    image.View().ClipRect(r, rect);
    for (int32_t y = r.top; y < r.bottom; ++y) {
        uint32_t* row = image.Row(y);
        for (int32_t x = r.left; x < r.right; ++x)
            f(row[x], x, y);
    }
}

void BuildRamp(int32_t lo, int32_t hi, int32_t alphaLo, int32_t alphaHi)
{
    const auto entry = [](int64_t value) { return (static_cast<uint32_t>(value) & 0xFF) << 24; };
    for (int32_t i = 0; i <= lo && i < 256; ++i)
        alphaRamp[i] = entry(alphaLo);
    int64_t h = 1;
    const int64_t first = lo + int64_t{1} > 0 ? lo + int64_t{1} : 0;
    // Only entries that exist are written, whatever the caller's bounds.
    for (int64_t i = first; i < hi && i < 256; ++i, ++h)
        alphaRamp[i] = entry(alphaLo + (int64_t{alphaHi} - alphaLo) * h / (int64_t{hi} - lo));
    for (int32_t i = hi < 0 ? 0 : hi; i < 256; ++i)
        alphaRamp[i] = entry(alphaHi);
}

} // namespace

int CImage32Impl::AlphaFromMask(const CImage32& mask, int32_t low, int32_t high, int32_t lowAlpha, int32_t highAlpha,
                                const Rect* rect)
{
    const CImage32Impl* m = mask.Impl();
    if (!SameSize(*this, m))
        return 1;
    BuildRamp(low, high, lowAlpha, highAlpha);
    ForEachPixel(*this, rect,
                 [&](uint32_t& p, int32_t x, int32_t y) { p = (p & kColorMask) | alphaRamp[m->Row(y)[x] & 0xFF]; });
    return 0;
}

int CImage32Impl::CopyAlphaScaled(const CImage32& src, int32_t level, const Rect* rect)
{
    const CImage32Impl* s = src.Impl();
    if (!SameSize(*this, s))
        return 1;
    BuildAlphaTable(copyAlphaTable, level);
    ForEachPixel(*this, rect, [&](uint32_t& p, int32_t x, int32_t y) {
        const uint32_t q = s->Row(y)[x];
        p = (q & kColorMask) | copyAlphaTable.entry[q >> 24];
    });
    return 0;
}

int CImage32Impl::ScaleAlpha(int32_t level, const Rect* rect)
{
    if (level == 256)
        return 0;
    BuildAlphaTable(scaleAlphaTable, level);
    ForEachPixel(*this, rect,
                 [](uint32_t& p, int32_t, int32_t) { p = (p & kColorMask) | scaleAlphaTable.entry[p >> 24]; });
    return 0;
}

int CImage32Impl::ScaleColor(int32_t level, const Rect* rect)
{
    BuildColorTable(colorScaleTable, level);
    const uint32_t* t = colorScaleTable.entry;
    ForEachPixel(*this, rect, [t](uint32_t& p, int32_t, int32_t) {
        p = (t[p >> 16 & 0xFF] << 16) + (t[p >> 8 & 0xFF] << 8) + t[p & 0xFF];
    });
    return 0;
}

int CImage32Impl::Invert(const Rect* rect)
{
    ForEachPixel(*this, rect, [](uint32_t& p, int32_t, int32_t) { p ^= kColorMask; });
    return 0;
}

int CImage32Impl::InvertAlpha(const Rect* rect)
{
    ForEachPixel(*this, rect, [](uint32_t& p, int32_t, int32_t) { p ^= kAlphaMask; });
    return 0;
}

int CImage32Impl::Mosaic(int32_t blockSize, const Rect* rect)
{
    if (blockSize <= 0)
        return -2;
    if (!bits_)
        return 0;
    Rect r;
    view_.ClipRect(r, rect);
    for (int32_t by = r.top; by < r.bottom; by += blockSize) {
        const int32_t yEnd = r.bottom - by > blockSize ? by + blockSize : r.bottom;
        for (int32_t bx = r.left; bx < r.right; bx += blockSize) {
            const int32_t xEnd = r.right - bx > blockSize ? bx + blockSize : r.right;
            const uint32_t p = Row(by)[bx];
            for (int32_t y = by; y < yEnd; ++y)
                for (int32_t x = bx; x < xEnd; ++x)
                    Row(y)[x] = p;
        }
    }
    return 0;
}

namespace {

// 1 when a given rect runs backwards or nothing of it lies inside the image.
int FillClipped(CImage32Impl& image, const Rect* rect, Rect& out)
{
    if ((rect && rect->right < rect->left) || !image.Bits())
        return 1;
    return image.View().ClipRect(out, rect).IsEmpty() ? 1 : 0;
}

} // namespace

int CImage32Impl::FillAdd(uint32_t color, const Rect* rect)
{
    Rect r;
    if (FillClipped(*this, rect, r) != 0)
        return 1;
    FillArithmetic(false, color, r);
    return 0;
}

int CImage32Impl::FillSubtract(uint32_t color, const Rect* rect)
{
    Rect r;
    if (FillClipped(*this, rect, r) != 0)
        return 1;
    FillArithmetic(true, color, r);
    return 0;
}

namespace {

constexpr uint32_t kBlurWeight1 = 0xFFF8F8F8;
constexpr uint32_t kBlurWeight2 = 0x7FF8F8F8;
constexpr uint32_t kBlurWeight4 = 0x3FF8F8F8;

// One row's result from the unfiltered rows above, at and below; columns left..right-1.
void BlurRow(const uint32_t* above, const uint32_t* centre, const uint32_t* below, int32_t left, int32_t right,
             uint32_t* out)
{
    const auto cross = [&](int32_t x) {
        return (above[x] & kBlurWeight1) + (below[x] & kBlurWeight1) + (centre[x] & kBlurWeight4) * 4;
    };
    out[left] = (cross(left) + (centre[left + 1] & kBlurWeight2) * 2) >> 3;
    for (int32_t x = left + 1; x < right - 1; ++x)
        out[x] = (cross(x) + (centre[x - 1] & kBlurWeight1) + (centre[x + 1] & kBlurWeight1)) >> 3;
    out[right - 1] = (cross(right - 1) + (centre[right - 2] & kBlurWeight2) * 2) >> 3;
}

} // namespace

int CImage32Impl::Blur(const Rect* rect)
{
    if (!bits_)
        return 1;
    Rect r;
    if (view_.ClipRect(r, rect).IsEmpty())
        return 1;
    if (r.Width() < 4 || r.Height() < 4)
        return 2;
    // Results are written one row late, so the row above is kept unfiltered in `above`.
    const size_t bytes = size_t(bounds_.right) * 4;
    auto* above = static_cast<uint32_t*>(MemAlloc(bytes));
    auto* result = static_cast<uint32_t*>(MemAlloc(bytes));
    if (!above || !result) {
        MemFree(above);
        MemFree(result);
        return 1;
    }
    std::memcpy(above, Row(r.top), bytes);
    for (int32_t y = r.top + 1; y < r.bottom - 1; ++y) {
        BlurRow(above, Row(y), Row(y + 1), r.left, r.right, result);
        std::memcpy(above, Row(y), bytes);
        uint32_t* row = Row(y);
        std::memcpy(row + r.left, result + r.left, size_t(r.Width()) * 4);
    }
    std::memcpy(Row(r.bottom - 1) + r.left, result + r.left, size_t(r.Width()) * 4);
    MemFree(above);
    MemFree(result);
    return 0;
}
