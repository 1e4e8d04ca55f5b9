#include "gfx/blit/mask_blitters.h"

#include <algorithm>

namespace {

// Writes the alpha of a destination pixel from the blue channel of a mask pixel (the 5-bit
// blue field shifted up 3 in the 16-bit layouts): a cell's alpha byte gets ramp >> 4.
template <class M, class D>
struct AlphaFromBlue {
    using Src = M;
    using Dst = D;
    static constexpr int kStoreBytes = 0;
    AlphaRamp ramp;
    explicit AlphaFromBlue(const AlphaRamp& r) : ramp(r) {}
    void operator()(uint8_t* d, const uint8_t* s) const
    {
        const uint8_t a = ramp[M::ToRgb(PixelBytes::Load<M::kBytes>(s)).b];
        if constexpr (D::kAlphaBits == 4)
            d[2] = static_cast<uint8_t>(a >> 4);
        else
            d[3] = a;
    }
};

// The source's colour bits into the destination, the rest of the destination kept.
template <class T, uint32_t Mask>
struct KeepAlpha {
    using Src = T;
    using Dst = T;
    static constexpr int kStoreBytes = 0;
    void operator()(uint8_t* d, const uint8_t* s) const
    {
        const uint32_t old = PixelBytes::Load<4>(d);
        PixelBytes::Store<4>(d, ((old ^ PixelBytes::Load<4>(s)) & Mask) ^ old);
    }
};

template <class M, class D>
constexpr MaskMember kMask = MakeRasterMember<AlphaFromBlue<M, D>, AlphaRamp>();

using GenericCopy::ForEachPixel;

// new = ((pixel ^ Flip) & Keep) | Set, storing StoreBytes of a Bytes-byte pixel.
template <int Bytes, int StoreBytes, uint32_t Flip, uint32_t Keep, uint32_t Set>
int InvertCells(const PixelView& view, const Rect& rect)
{
    ForEachPixel<Bytes>(view, rect, [](uint8_t* p) {
        PixelBytes::Store<StoreBytes>(p, ((PixelBytes::Load<Bytes>(p) ^ Flip) & Keep) | Set);
    });
    return 0;
}

// Blocks of n x n from the rectangle's top-left, each taking its top-left pixel (StoreBytes
// of it); the last row and column of blocks are cut at the rectangle's edges.
template <int Bytes, int StoreBytes>
int MosaicCells(const PixelView& view, int32_t n, const Rect& r)
{
    for (int64_t top = r.top; top < r.bottom; top += n) {
        for (int64_t left = r.left; left < r.right; left += n) {
            const Rect block{static_cast<int32_t>(left), static_cast<int32_t>(top),
                             static_cast<int32_t>(std::min<int64_t>(left + n, r.right)),
                             static_cast<int32_t>(std::min<int64_t>(top + n, r.bottom))};
            const uint32_t v = PixelBytes::Load<Bytes>(view.Row(block.top) + block.left * Bytes);
            ForEachPixel<Bytes>(view, block, [v](uint8_t* p) { PixelBytes::Store<StoreBytes>(p, v); });
        }
    }
    return 0;
}

} // namespace

void BuildAlphaRamp(AlphaRamp& ramp, int32_t lo, int32_t hi, int32_t alphaLo, int32_t alphaHi)
{
    const int64_t l = lo, h = hi;
    for (int64_t v = 0; v <= std::min<int64_t>(l, 255); ++v)
        ramp[v] = static_cast<uint8_t>(alphaLo);
    for (int64_t v = std::max<int64_t>(l + 1, 0); v < std::min<int64_t>(h, 256); ++v) {
        // The product reaches 2^64 for extreme arguments: 128 bits keep it exact.
        const __int128 a = alphaLo + static_cast<__int128>(int64_t{alphaHi} - alphaLo) * (v - l) / (h - l);
        ramp[v] = static_cast<uint8_t>(a < 0 ? 0 : a > 255 ? 255 : a);
    }
    if (h <= 255)
        std::fill(ramp.begin() + std::max<int64_t>(h, 0), ramp.end(), static_cast<uint8_t>(alphaHi));
}

constinit const MaskMember AlphaFromMaskRgb565A4 = kMask<Rgb565A4Traits, Rgb565A4Traits>;
constinit const MaskMember AlphaFromMaskRgb555 = kMask<Rgb555Traits, Rgb555A4Traits>;
constinit const MaskMember AlphaFromMaskRgb24 = kMask<Rgb24Traits, Argb32Traits>;
constinit const MaskMember AlphaFromMaskXrgb32 = kMask<Xrgb32Traits, Argb32Traits>;
constinit const MaskMember AlphaFromMaskBgr24 = kMask<Bgr24Traits, Abgr32Traits>;
constinit const MaskMember AlphaFromMaskXbgr32 = kMask<Xbgr32Traits, Abgr32Traits>;

constinit const AlphaMember CopyColorKeepAlphaRgb555A4 = MakeRasterMember<KeepAlpha<Rgb555A4Traits, 0xFFFF>>();
constinit const AlphaMember CopyColorKeepAlphaArgb32 = MakeRasterMember<KeepAlpha<Argb32Traits, 0xFFFFFF>>();

int MosaicBgr24(const PixelView& view, int32_t n, const Rect& rect) { return MosaicCells<3, 3>(view, n, rect); }
int Mosaic32(const PixelView& view, int32_t n, const Rect& rect) { return MosaicCells<4, 4>(view, n, rect); }
int MosaicRgb565A4(const PixelView& view, int32_t n, const Rect& rect) { return MosaicCells<4, 3>(view, n, rect); }

int InvertRgb24(const PixelView& view, const Rect& rect)
{
    return InvertCells<3, 3, 0xFFFFFF, 0xFFFFFF, 0>(view, rect);
}
int InvertXrgb32(const PixelView& view, const Rect& rect)
{
    return InvertCells<4, 4, 0xFFFFFF, 0xFFFFFFFF, 0>(view, rect);
}
// All 16 colour bits (bit 15 of RGB555 too), alpha 15, top byte kept.
int InvertRgb565A4(const PixelView& view, const Rect& rect)
{
    return InvertCells<4, 3, 0xFFFF, 0xFFFF, 15u << 16>(view, rect);
}
// NOT pixel AND 0xffffff: colours inverted, alpha 0.
int InvertArgb32(const PixelView& view, const Rect& rect)
{
    return InvertCells<4, 4, 0xFFFFFFFF, 0xFFFFFF, 0>(view, rect);
}

namespace {

constexpr MaskMember kAlphaFromRgb565 = kMask<Rgb565Traits, Rgb565A4Traits>;
constexpr AlphaMember kCopyColorKeepAlphaRgb565A4 = MakeRasterMember<KeepAlpha<Rgb565A4Traits, 0xFFFF>>();

struct MaskPair {
    PixelFormat dst, mask;
    const MaskMember* member;
};
constexpr MaskPair kMaskTable[] = {
    {kPixelRgb565A4, kPixelRgb565, &kAlphaFromRgb565},    {kPixelRgb565A4, kPixelRgb565A4, &AlphaFromMaskRgb565A4},
    {kPixelRgb555A4, kPixelRgb555, &AlphaFromMaskRgb555}, {kPixelRgb555A4, kPixelRgb555A4, &AlphaFromMaskRgb565A4},
    {kPixelArgb32, kPixelRgb24, &AlphaFromMaskRgb24},     {kPixelArgb32, kPixelXrgb32, &AlphaFromMaskXrgb32},
    {kPixelArgb32, kPixelArgb32, &AlphaFromMaskXrgb32},   {kPixelAbgr32, kPixelBgr24, &AlphaFromMaskBgr24},
    {kPixelAbgr32, kPixelXbgr32, &AlphaFromMaskXbgr32},   {kPixelAbgr32, kPixelAbgr32, &AlphaFromMaskXbgr32},
};

} // namespace

namespace MaskBlitters {

void Mosaic(const PixelView& view, PixelFormat format, int32_t n, const Rect* rect)
{
    Rect r;
    view.ClipRect(r, rect);
    if (r.IsEmpty())
        return;
    switch (format) {
    case kPixelRgb565:
    case kPixelRgb555: MosaicCells<2, 2>(view, n, r); break;
    case kPixelRgb24:
    case kPixelBgr24: MosaicBgr24(view, n, r); break;
    case kPixelXrgb32:
    case kPixelXbgr32:
    case kPixelArgb32:
    case kPixelAbgr32: Mosaic32(view, n, r); break;
    case kPixelRgb565A4:
    case kPixelRgb555A4: MosaicRgb565A4(view, n, r); break;
    default: break;
    }
}

void Invert(const PixelView& view, PixelFormat format, const Rect* rect)
{
    Rect r;
    view.ClipRect(r, rect);
    if (r.IsEmpty())
        return;
    switch (format) {
    case kPixelRgb565: InvertCells<2, 2, 0xFFFF, 0xFFFF, 0>(view, r); break;
    case kPixelRgb555: InvertCells<2, 2, 0x7FFF, 0xFFFF, 0>(view, r); break;
    case kPixelRgb24:
    case kPixelBgr24: InvertRgb24(view, r); break;
    case kPixelXrgb32:
    case kPixelXbgr32: InvertXrgb32(view, r); break;
    case kPixelRgb565A4:
    case kPixelRgb555A4: InvertRgb565A4(view, r); break;
    case kPixelArgb32:
    case kPixelAbgr32: InvertArgb32(view, r); break;
    default: break;
    }
}

int AlphaFromMask(const PixelView& dst, PixelFormat dstFormat, const PixelView& mask, PixelFormat maskFormat,
                  const AlphaRamp& ramp, const BlitArgs& a)
{
    for (const MaskPair& p : kMaskTable)
        if (p.dst == dstFormat && p.mask == maskFormat)
            (*p.member)(mask, dst, ramp, a.x, a.y, a.srcRect, a.dstSize, a.clip);
    return 0;
}

int CopyColorKeepAlpha(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat,
                       const BlitArgs& a)
{
    if (dstFormat != srcFormat)
        return 2;
    const AlphaMember* member = nullptr;
    switch (dstFormat) {
    case kPixelRgb565A4: member = &kCopyColorKeepAlphaRgb565A4; break;
    case kPixelRgb555A4: member = &CopyColorKeepAlphaRgb555A4; break;
    case kPixelArgb32:
    case kPixelAbgr32: member = &CopyColorKeepAlphaArgb32; break;
    default: return 3;
    }
    (*member)(src, dst, a.x, a.y, a.srcRect, a.dstSize, a.clip);
    return 0;
}

} // namespace MaskBlitters
