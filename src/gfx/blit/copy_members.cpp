#include "gfx/blit/copy_members.h"

namespace {

template <class S, class D>
constexpr CopyMember CopyByRule()
{
    return MakeCopyMember<PixelOp<RuleConvert<S, D>>>();
}

template <class S, class D>
constexpr KeyedMember KeyedByRule()
{
    return MakeKeyedMember<Keyed<RuleConvert<S, D>>>();
}

// Rows of `stride`-byte cells, each getting the low `bytes` bytes of value.
template <int Stride, int Bytes>
int FillCells(const PixelView& view, uint32_t value, const Rect& rect)
{
    const Rect r = Intersect(rect, view.bounds);
    if (r.IsEmpty())
        return 0;
    GenericCopy::ForEachPixel<Stride>(view, r, [value](uint8_t* d) { PixelBytes::Store<Bytes>(d, value); });
    return 0;
}

} // namespace

// From RGB565 (3); BltCopy16 also serves 4 to 4.
constinit const CopyMember BltCopy16 = MakeCopyMember<PixelOp<RawCopy<Rgb565Traits>>>();
constinit const CopyMember BltRgb565ToRgb555 = CopyMemberOf<Pixel16::SetRgb555FromRgb565>();
constinit const CopyMember BltRgb565ToRgb24 = CopyMemberOf<Pixel24::SetFromRgb565>();
constinit const CopyMember BltRgb565ToBgr24 = CopyMemberOf<Pixel24::SetReversedFromRgb565>();
constinit const CopyMember BltRgb565ToXrgb32 = CopyMemberOf<Pixel32::SetFromRgb565>();
constinit const CopyMember BltRgb565ToXbgr32 = CopyMemberOf<Pixel32::SetReversedFromRgb565>();
constinit const CopyMember BltRgb565ToRgb565A4 = CopyMemberOf<PixelA4::SetOpaque>();

// From RGB555 (4).
constinit const CopyMember BltRgb555ToPal8 = CopyMemberOf<Pixel8::SetFromRgb555>();
constinit const CopyMember BltRgb555ToRgb565 = CopyMemberOf<Pixel16::SetRgb565FromRgb555>();
constinit const CopyMember BltRgb555ToRgb24 = CopyMemberOf<Pixel24::SetFromRgb555>();
constinit const CopyMember BltRgb555ToBgr24 = CopyByRule<Rgb555Traits, Bgr24Traits>();
constinit const CopyMember BltRgb555ToXrgb32 = CopyByRule<Rgb555Traits, Xrgb32Traits>();
constinit const CopyMember BltRgb555ToXbgr32 = CopyByRule<Rgb555Traits, Xbgr32Traits>();
constinit const CopyMember BltRgb555ToRgb555A4 = CopyMemberOf<PixelA4::SetOpaque>();

// From Rgb24 (5).
constinit const CopyMember BltRgb24ToRgb565 = CopyByRule<Rgb24Traits, Rgb565Traits>();
constinit const CopyMember BltRgb24ToRgb555 = CopyByRule<Rgb24Traits, Rgb555Traits>();
constinit const CopyMember BltRgb24ToRgb24 = MakeCopyMember<PixelOp<RawCopy<Rgb24Traits>>>();
constinit const CopyMember BltRgb24ToBgr24 = CopyByRule<Rgb24Traits, Bgr24Traits>();
constinit const CopyMember BltRgb24ToXrgb32 = CopyByRule<Rgb24Traits, Xrgb32Traits>();
constinit const CopyMember BltRgb24ToXbgr32 = CopyByRule<Rgb24Traits, Xbgr32Traits>();
constinit const CopyMember BltRgb24ToArgb32 = CopyByRule<Rgb24Traits, Argb32Traits>();

// From Bgr24 (6).
constinit const CopyMember BltBgr24ToRgb565 = CopyByRule<Bgr24Traits, Rgb565Traits>();
constinit const CopyMember BltBgr24ToRgb555 = CopyByRule<Bgr24Traits, Rgb555Traits>();
constinit const CopyMember BltBgr24ToRgb24 = CopyByRule<Bgr24Traits, Rgb24Traits>();
constinit const CopyMember BltBgr24ToBgr24 = MakeCopyMember<PixelOp<RawCopy<Bgr24Traits>>>();
constinit const CopyMember BltBgr24ToXrgb32 = CopyByRule<Bgr24Traits, Xrgb32Traits>();
constinit const CopyMember BltBgr24ToXbgr32 = CopyByRule<Bgr24Traits, Xbgr32Traits>();
constinit const CopyMember BltBgr24ToArgb32 = CopyByRule<Bgr24Traits, Argb32Traits>();
constinit const CopyMember BltBgr24ToAbgr32 = CopyByRule<Bgr24Traits, Abgr32Traits>();

// From Xrgb32 (7) and, reading bytes 0 to 2 only, Argb32 (12); BltCopy32 moves any
// 32-bit word unchanged (7 to 7, 8 to 8, 12 to 12, 13 to 13).
constinit const CopyMember BltXrgb32ToRgb565 = CopyMemberOf<PackRgb565From32>();
constinit const CopyMember BltXrgb32ToRgb555 = CopyMemberOf<PackRgb555From32>();
constinit const CopyMember BltXrgb32ToRgb24 = CopyByRule<Xrgb32Traits, Rgb24Traits>();
constinit const CopyMember BltXrgb32ToBgr24 = CopyByRule<Xrgb32Traits, Bgr24Traits>();
constinit const CopyMember BltCopy32 = MakeCopyMember<PixelOp<RawCopy<Xrgb32Traits>>>();
constinit const CopyMember BltXrgb32ToXbgr32 = CopyByRule<Xrgb32Traits, Xbgr32Traits>();
constinit const CopyMember BltXrgb32ToArgb32 = CopyByRule<Xrgb32Traits, Argb32Traits>();

// From Xbgr32 (8) and, reading bytes 0 to 2 only, Abgr32 (13).
constinit const CopyMember BltXbgr32ToRgb565 = CopyByRule<Xbgr32Traits, Rgb565Traits>();
constinit const CopyMember BltXbgr32ToRgb555 = CopyByRule<Xbgr32Traits, Rgb555Traits>();
constinit const CopyMember BltXbgr32ToRgb24 = CopyByRule<Xbgr32Traits, Rgb24Traits>();
constinit const CopyMember BltXbgr32ToBgr24 = CopyByRule<Xbgr32Traits, Bgr24Traits>();
constinit const CopyMember BltXbgr32ToXrgb32 = CopyByRule<Xbgr32Traits, Xrgb32Traits>();
constinit const CopyMember BltXbgr32ToArgb32 = CopyByRule<Xbgr32Traits, Argb32Traits>();
constinit const CopyMember BltXbgr32ToAbgr32 = CopyByRule<Xbgr32Traits, Abgr32Traits>();

// From RGB565A4 (10); BltCopyA4 also serves 11 to 11.
constinit const CopyMember BltRgb565A4ToRgb565 = CopyByRule<Rgb565A4Traits, Rgb565Traits>();
constinit const CopyMember BltRgb565A4ToRgb555 = CopyByRule<Rgb565A4Traits, Rgb555Traits>();
constinit const CopyMember BltRgb565A4ToRgb24 = CopyByRule<Rgb565A4Traits, Rgb24Traits>();
constinit const CopyMember BltRgb565A4ToBgr24 = CopyByRule<Rgb565A4Traits, Bgr24Traits>();
constinit const CopyMember BltRgb565A4ToXrgb32 = CopyByRule<Rgb565A4Traits, Xrgb32Traits>();
constinit const CopyMember BltRgb565A4ToXbgr32 = CopyByRule<Rgb565A4Traits, Xbgr32Traits>();
constinit const CopyMember BltCopyA4 = MakeCopyMember<PixelOp<RawCopy<Rgb565A4Traits>>>();
constinit const CopyMember BltRgb565A4ToRgb555A4 = CopyByRule<Rgb565A4Traits, Rgb555A4Traits>();
constinit const CopyMember BltRgb565A4ToArgb32 = CopyByRule<Rgb565A4Traits, Argb32Traits>();
constinit const CopyMember BltRgb565A4ToAbgr32 = CopyByRule<Rgb565A4Traits, Abgr32Traits>();

// From RGB555A4 (11).
constinit const CopyMember BltRgb555A4ToRgb565 = CopyByRule<Rgb555A4Traits, Rgb565Traits>();
constinit const CopyMember BltRgb555A4ToRgb555 = CopyByRule<Rgb555A4Traits, Rgb555Traits>();
constinit const CopyMember BltRgb555A4ToRgb24 = CopyByRule<Rgb555A4Traits, Rgb24Traits>();
constinit const CopyMember BltRgb555A4ToBgr24 = CopyByRule<Rgb555A4Traits, Bgr24Traits>();
constinit const CopyMember BltRgb555A4ToXrgb32 = CopyByRule<Rgb555A4Traits, Xrgb32Traits>();
constinit const CopyMember BltRgb555A4ToXbgr32 = CopyByRule<Rgb555A4Traits, Xbgr32Traits>();
constinit const CopyMember BltRgb555A4ToRgb565A4 = CopyByRule<Rgb555A4Traits, Rgb565A4Traits>();
constinit const CopyMember BltRgb555A4ToArgb32 = CopyByRule<Rgb555A4Traits, Argb32Traits>();
constinit const CopyMember BltRgb555A4ToAbgr32 = CopyByRule<Rgb555A4Traits, Abgr32Traits>();

// From Argb32 (12) and Abgr32 (13), where the alpha matters.
constinit const CopyMember BltArgb32ToXrgb32 = CopyByRule<Argb32Traits, Xrgb32Traits>();
constinit const CopyMember BltArgb32ToRgb565A4 = CopyByRule<Argb32Traits, Rgb565A4Traits>();
constinit const CopyMember BltArgb32ToRgb555A4 = CopyByRule<Argb32Traits, Rgb555A4Traits>();
constinit const CopyMember BltArgb32ToAbgr32 = CopyByRule<Argb32Traits, Abgr32Traits>();
constinit const CopyMember BltAbgr32ToXbgr32 = CopyByRule<Abgr32Traits, Xbgr32Traits>();
constinit const CopyMember BltAbgr32ToRgb565A4 = CopyByRule<Abgr32Traits, Rgb565A4Traits>();
constinit const CopyMember BltAbgr32ToRgb555A4 = CopyByRule<Abgr32Traits, Rgb555A4Traits>();
constinit const CopyMember BltAbgr32ToArgb32 = CopyByRule<Abgr32Traits, Argb32Traits>();

// The 32-bit image (bytes B, G, R, A) without alpha onto the alpha formats: opaque.
constinit const CopyMember BltXrgb32ToRgb565A4Opaque = CopyByRule<Xrgb32Traits, Rgb565A4Traits>();
constinit const CopyMember BltXrgb32ToRgb555A4Opaque = CopyByRule<Xrgb32Traits, Rgb555A4Traits>();
constinit const CopyMember BltXrgb32ToAbgr32Opaque = CopyByRule<Xrgb32Traits, Abgr32Traits>();

// Keyed copies within one format: 16-bit (3, 4), 24-bit, 32-bit without alpha (7, 8; the
// whole word is compared), 4-bit-alpha cells (10, 11) and 8-bit alpha (12, 13).
constinit const KeyedMember BltKeyedCopy16 = MakeKeyedMember<Keyed<RawCopy<Rgb565Traits>>>();
constinit const KeyedMember BltKeyedRgb24ToRgb24 = MakeKeyedMember<Keyed<RawCopy<Rgb24Traits>>>();
constinit const KeyedMember BltKeyedBgr24ToBgr24 = MakeKeyedMember<Keyed<RawCopy<Bgr24Traits>>>();
constinit const KeyedMember BltKeyedCopy32 = MakeKeyedMember<Keyed<RawCopy<Xrgb32Traits>>>();
constinit const KeyedMember BltKeyedCopyA4 = MakeKeyedMember<Keyed<RawCopy<Rgb565A4Traits>>>();
constinit const KeyedMember BltKeyedCopyAlpha32 = MakeKeyedMember<Keyed<RawCopy<Argb32Traits>>>();

// From an alpha memory format to its display partner.
constinit const KeyedMember BltKeyedRgb565A4ToRgb565 = MakeKeyedMember<KeyedCopy::Rgb565A4ToRgb565>();
constinit const KeyedMember BltKeyedRgb555A4ToRgb555 = MakeKeyedMember<KeyedCopy::Rgb555A4ToRgb555>();
constinit const KeyedMember BltKeyedArgb32ToRgb24 = MakeKeyedMember<KeyedCopy::Argb32ToRgb24>();
constinit const KeyedMember BltKeyedAbgr32ToBgr24 = MakeKeyedMember<KeyedCopy::Abgr32ToBgr24>();
constinit const KeyedMember BltKeyedArgb32ToXrgb32 = MakeKeyedMember<KeyedCopy::Argb32ToXrgb32>();
constinit const KeyedMember BltKeyedAbgr32ToXbgr32 = KeyedByRule<Abgr32Traits, Xbgr32Traits>();

// From a 16-bit format into its 4-bit-alpha partner (3 to 10 and 4 to 11).
constinit const KeyedMember BltKeyedRgb565ToRgb565A4 = MakeKeyedMember<Keyed<OpaqueA4>>();

// From the 24- and 32-bit display formats into the 8-bit-alpha formats.
constinit const KeyedMember BltKeyedRgb24ToArgb32 = KeyedByRule<Rgb24Traits, Argb32Traits>();
constinit const KeyedMember BltKeyedBgr24ToArgb32 = KeyedByRule<Bgr24Traits, Argb32Traits>();
constinit const KeyedMember BltKeyedXrgb32ToArgb32 = KeyedByRule<Xrgb32Traits, Argb32Traits>();
constinit const KeyedMember BltKeyedXbgr32ToArgb32 = KeyedByRule<Xbgr32Traits, Argb32Traits>();
constinit const KeyedMember BltKeyedRgb24ToAbgr32 = KeyedByRule<Rgb24Traits, Abgr32Traits>();
constinit const KeyedMember BltKeyedBgr24ToAbgr32 = KeyedByRule<Bgr24Traits, Abgr32Traits>();
constinit const KeyedMember BltKeyedXrgb32ToAbgr32 = KeyedByRule<Xrgb32Traits, Abgr32Traits>();
constinit const KeyedMember BltKeyedXbgr32ToAbgr32 = KeyedByRule<Xbgr32Traits, Abgr32Traits>();

int Fill16(const PixelView& view, uint32_t value, const Rect& rect)
{
    const Rect r = Intersect(rect, view.bounds);
    if (r.IsEmpty())
        return 0;
    const uint32_t pair = (value & 0xFFFF) * 0x10001u;
    for (int32_t y = r.top; y < r.bottom; ++y) {
        uint8_t* d = view.Row(y) + static_cast<intptr_t>(r.left) * 2;
        int32_t n = r.Width();
        if (r.left & 1) {
            PixelBytes::Store<2>(d, pair);
            d += 2, --n;
        }
        for (; n >= 8; n -= 8, d += 16)
            for (int k = 0; k < 4; ++k)
                PixelBytes::Store<4>(d + 4 * k, pair);
        for (; n >= 2; n -= 2, d += 4)
            PixelBytes::Store<4>(d, pair);
        if (n)
            PixelBytes::Store<2>(d, pair);
    }
    return 0;
}

int FillBgr24(const PixelView& view, uint32_t value, const Rect& rect) { return FillCells<3, 3>(view, value, rect); }

int FillRgb565A4Cell(const PixelView& view, uint32_t value, const Rect& rect)
{
    return FillCells<4, 3>(view, value, rect);
}

int Fill32(const PixelView& view, uint32_t value, const Rect& rect) { return FillCells<4, 4>(view, value, rect); }
