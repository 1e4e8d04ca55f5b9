#include "gfx/blit/additive_blitters.h"

#include "gfx/blit/additive_members.h"
#include "gfx/blit/blit_path.h"

#include <concepts>

namespace {

// The dispatch matrix: one row per (destination, source) pair, one member per operation.
// Shared members serve 5 and 6 (plain and keyed) and 7 and 8 (keyed); the dispatcher's own
// per-pixel cases stand for 3 from 10, 4 from 11 and all but the plain 5 from 12.
struct AdditiveRow {
    PixelFormat dst, src;
    const AdditiveMember* members[kAdditiveOperations];
};

// clang-format off
constexpr AdditiveRow kAdditiveRows[] = {
    {kPixelRgb565, kPixelRgb565, {&BltAddKeyedRgb565ToRgb565, &BltAddRgb565ToRgb565, &BltSubKeyedRgb565ToRgb565, &BltSubRgb565ToRgb565, &BltAddLevelRgb565ToRgb565, &BltAddKeyedLevelRgb565ToRgb565, &BltSubLevelRgb565ToRgb565, &BltSubKeyedLevelRgb565ToRgb565}},
    {kPixelRgb555, kPixelRgb555, {&BltAddKeyedRgb555ToRgb555, &BltAddRgb555ToRgb555, &BltSubKeyedRgb555ToRgb555, &BltSubRgb555ToRgb555, &BltAddLevelRgb555ToRgb555, &BltAddKeyedLevelRgb555ToRgb555, &BltSubLevelRgb555ToRgb555, &BltSubKeyedLevelRgb555ToRgb555}},
    {kPixelRgb24, kPixelRgb24, {&BltAddKeyedRgb24ToRgb24, &BltAddRgb24ToRgb24, &BltSubKeyedRgb24ToRgb24, &BltSubRgb24ToRgb24, &BltAddLevelRgb24ToRgb24, &BltAddKeyedLevelRgb24ToRgb24, &BltSubLevelRgb24ToRgb24, &BltSubKeyedLevelRgb24ToRgb24}},
    {kPixelBgr24, kPixelBgr24, {&BltAddKeyedRgb24ToRgb24, &BltAddRgb24ToRgb24, &BltSubKeyedRgb24ToRgb24, &BltSubRgb24ToRgb24, &BltAddLevelBgr24ToBgr24, &BltAddKeyedLevelBgr24ToBgr24, &BltSubLevelBgr24ToBgr24, &BltSubKeyedLevelBgr24ToBgr24}},
    {kPixelXrgb32, kPixelXrgb32, {&BltAddKeyedXrgb32ToXrgb32, &BltAddXrgb32ToXrgb32, &BltSubKeyedXrgb32ToXrgb32, &BltSubXrgb32ToXrgb32, &BltAddLevelXrgb32ToXrgb32, &BltAddKeyedLevelXrgb32ToXrgb32, &BltSubLevelXrgb32ToXrgb32, &BltSubKeyedLevelXrgb32ToXrgb32}},
    {kPixelXbgr32, kPixelXbgr32, {&BltAddKeyedXrgb32ToXrgb32, &BltAddXbgr32ToXbgr32, &BltSubKeyedXrgb32ToXrgb32, &BltSubXbgr32ToXbgr32, &BltAddLevelXbgr32ToXbgr32, &BltAddKeyedLevelXbgr32ToXbgr32, &BltSubLevelXbgr32ToXbgr32, &BltSubKeyedLevelXbgr32ToXbgr32}},
    {kPixelRgb565A4, kPixelRgb565A4, {&BltAddKeyedRgb565A4ToRgb565A4, &BltAddRgb565A4ToRgb565A4, &BltSubKeyedRgb565A4ToRgb565A4, &BltSubRgb565A4ToRgb565A4, &BltAddLevelRgb565A4ToRgb565A4, &BltAddKeyedLevelRgb565A4ToRgb565A4, &BltSubLevelRgb565A4ToRgb565A4, &BltSubKeyedLevelRgb565A4ToRgb565A4}},
    {kPixelRgb555A4, kPixelRgb555A4, {&BltAddKeyedRgb555A4ToRgb555A4, &BltAddRgb555A4ToRgb555A4, &BltSubKeyedRgb555A4ToRgb555A4, &BltSubRgb555A4ToRgb555A4, &BltAddLevelRgb555A4ToRgb555A4, &BltAddKeyedLevelRgb555A4ToRgb555A4, &BltSubLevelRgb555A4ToRgb555A4, &BltSubKeyedLevelRgb555A4ToRgb555A4}},
    {kPixelArgb32, kPixelArgb32, {&BltAddKeyedArgb32ToArgb32, &BltAddArgb32ToArgb32, &BltSubKeyedArgb32ToArgb32, &BltSubArgb32ToArgb32, &BltAddLevelArgb32ToArgb32, &BltAddKeyedLevelArgb32ToArgb32, &BltSubLevelArgb32ToArgb32, &BltSubKeyedLevelArgb32ToArgb32}},
    {kPixelAbgr32, kPixelAbgr32, {&BltAddKeyedAbgr32ToAbgr32, &BltAddAbgr32ToAbgr32, &BltSubKeyedAbgr32ToAbgr32, &BltSubAbgr32ToAbgr32, &BltAddLevelAbgr32ToAbgr32, &BltAddKeyedLevelAbgr32ToAbgr32, &BltSubLevelAbgr32ToAbgr32, &BltSubKeyedLevelAbgr32ToAbgr32}},
    {kPixelRgb565, kPixelRgb565A4, {&kDispatcherPixels<AddRgb565A4PixelKeyed>, &kDispatcherPixels<AddRgb565A4Pixel>, &kDispatcherPixels<SubRgb565A4PixelKeyed>, &kDispatcherPixels<SubRgb565A4Pixel>, &kDispatcherPixels<AddRgb565A4PixelLevel>, &kDispatcherPixels<AddRgb565A4PixelKeyedLevel>, &kDispatcherPixels<SubRgb565A4PixelLevel>, &kDispatcherPixels<SubRgb565A4PixelKeyedLevel>}},
    {kPixelRgb555, kPixelRgb555A4, {&kDispatcherPixels<AddRgb555A4PixelKeyed>, &kDispatcherPixels<AddRgb555A4Pixel>, &kDispatcherPixels<SubRgb555A4PixelKeyed>, &kDispatcherPixels<SubRgb555A4Pixel>, &kDispatcherPixels<AddRgb555A4PixelLevel>, &kDispatcherPixels<AddRgb555A4PixelKeyedLevel>, &kDispatcherPixels<SubRgb555A4PixelLevel>, &kDispatcherPixels<SubRgb555A4PixelKeyedLevel>}},
    {kPixelRgb24, kPixelArgb32, {&kDispatcherPixels<AddArgb32PixelKeyed>, &BltAddArgb32ToRgb24, &kDispatcherPixels<SubArgb32PixelKeyed>, &BltSubArgb32ToRgb24, &kDispatcherPixels<AddArgb32PixelLevel>, &kDispatcherPixels<AddArgb32PixelKeyedLevel>, &kDispatcherPixels<SubArgb32PixelLevel>, &kDispatcherPixels<SubArgb32PixelKeyedLevel>}},
    {kPixelBgr24, kPixelAbgr32, {&BltAddKeyedAbgr32ToBgr24, &BltAddAbgr32ToBgr24, &BltSubKeyedAbgr32ToBgr24, &BltSubAbgr32ToBgr24, &BltAddLevelAbgr32ToBgr24, &BltAddKeyedLevelAbgr32ToBgr24, &BltSubLevelAbgr32ToBgr24, &BltSubKeyedLevelAbgr32ToBgr24}},
    {kPixelXrgb32, kPixelArgb32, {&BltAddKeyedArgb32ToXrgb32, &BltAddArgb32ToXrgb32, &BltSubKeyedArgb32ToXrgb32, &BltSubArgb32ToXrgb32, &BltAddLevelArgb32ToXrgb32, &BltAddKeyedLevelArgb32ToXrgb32, &BltSubLevelArgb32ToXrgb32, &BltSubKeyedLevelArgb32ToXrgb32}},
    {kPixelXbgr32, kPixelAbgr32, {&BltAddKeyedAbgr32ToXbgr32, &BltAddAbgr32ToXbgr32, &BltSubKeyedAbgr32ToXbgr32, &BltSubAbgr32ToXbgr32, &BltAddLevelAbgr32ToXbgr32, &BltAddKeyedLevelAbgr32ToXbgr32, &BltSubLevelAbgr32ToXbgr32, &BltSubKeyedLevelAbgr32ToXbgr32}},
};
// clang-format on

const AdditiveMember* Select(AdditiveOperation operation, PixelFormat dst, PixelFormat src)
{
    for (const AdditiveRow& row : kAdditiveRows)
        if (row.dst == dst && row.src == src)
            return row.members[operation];
    return nullptr;
}

// Ops that work several pixels of a row in place at a time (op.InPlaceRow(form, d, n) does
// whole blocks from the start and returns how many pixels it did).
template <class Op>
concept HasInPlaceRow = requires(const Op& op, uint8_t* d)
{
    {
        op.InPlaceRow(BlitPath::RowForm{}, d, int32_t{})
        } -> std::same_as<int32_t>;
};

// Runs op over every pixel of rect cut to the view, row by row in the one-to-one loops.
template <class Op>
int OverRect(const Op& op, const PixelView& view, const Rect* rect)
{
    Rect r;
    view.ClipRect(r, rect);
    if (r.IsEmpty())
        return 0;
    const uint8_t none = 0;
    const BlitPath::RowForm form = BlitPath::Rows();
    for (int32_t y = r.top; y < r.bottom; ++y) {
        uint8_t* row = view.Row(y) + static_cast<intptr_t>(r.left) * Op::Dst::kBytes;
        int32_t done = 0;
        if constexpr (HasInPlaceRow<Op>)
            done = op.InPlaceRow(form, row, r.Width());
        GenericCopy::OneToOneRow(op, row + static_cast<intptr_t>(done) * Op::Dst::kBytes, &none, r.Width() - done,
                                 r.left + done);
    }
    return 0;
}

template <class D, class A>
int FillRows(const PixelView& view, uint32_t colour, uint32_t pair, const Rect* rect)
{
    return OverRect(FillPixel<D, A>{colour, pair}, view, rect);
}

// The colour in the destination's layout: the channels narrowed as the format packs them,
// COLORREF bits 24 to 31 into byte 3 of the 32-bit formats.
template <class D>
uint32_t FillColour(ColorRef c)
{
    const uint32_t rgb = D::FromRgb(c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF);
    return D::kBytes == 4 ? rgb | (c & 0xFF000000u) : rgb;
}

template <class A>
int FillBy(const PixelView& dst, PixelFormat format, ColorRef colour, const Rect* rect)
{
    constexpr bool kAdd = std::is_same_v<A, SatAddition>;
    int result = 0;
    const auto run = [&](auto traits) {
        using D = decltype(traits);
        const uint32_t c = FillColour<D>(colour);
        if constexpr (std::is_same_v<D, Rgb565Traits>)
            result = FillRows<D, A>(dst, c, c * 0x10001u, rect);
        else if constexpr (std::is_same_v<D, Rgb555Traits>)
            result = (kAdd ? FillAddRgb555 : FillSubRgb555)(dst, c, c * 0x10001u, rect);
        else if constexpr (D::kBytes == 3)
            result = (kAdd ? FillAddRgb24 : FillSubRgb24)(dst, c, rect);
        else if constexpr (D::kBytes == 4 && D::kAlphaBits == 0)
            result = (kAdd ? FillAddXrgb32 : FillSubXrgb32)(dst, c, rect);
    };
    if (format >= kPixelRgb565 && format <= kPixelXbgr32)
        VisitDirectFormat(format, run);
    return result;
}

// Ops that work several pixels of a row from a source at a time (op.Row(form, d, s, n) does
// whole blocks from the start and returns how many pixels it did).
template <class Op>
concept HasRow = requires(const Op& op, uint8_t* d, const uint8_t* s)
{
    {
        op.Row(BlitPath::RowForm{}, d, s, int32_t{})
        } -> std::same_as<int32_t>;
};

// The pixels of rect (null: all), cut to every view, dimmed from src into the same place of
// dst (src may be dst). plainCopy, when given, takes each source row unchanged just before it
// is dimmed: the row is then read from memory once for both.
template <class D>
int DimRows(const PixelView& dst, const PixelView& src, const PixelView* plainCopy, uint32_t level, const Rect* rect)
{
    Rect r;
    dst.ClipRect(r, rect);
    r = Intersect(r, src.bounds);
    if (plainCopy)
        r = Intersect(r, plainCopy->bounds);
    if (r.IsEmpty())
        return 0;
    const DimPixel<D> op(level);
    const BlitPath::RowForm form = BlitPath::Rows();
    constexpr int32_t b = D::kBytes;
    const int32_t n = r.Width();
    const intptr_t left = static_cast<intptr_t>(r.left) * b;
    for (int32_t y = r.top; y < r.bottom; ++y) {
        const uint8_t* s = src.Row(y) + left;
        uint8_t* d = dst.Row(y) + left;
        if (plainCopy)
            GenericCopy::OneToOneRow(PixelOp<RawCopy<D>>{}, plainCopy->Row(y) + left, s, n, r.left);
        int32_t done = 0;
        if constexpr (HasRow<DimPixel<D>>)
            done = op.Row(form, d, s, n);
        GenericCopy::OneToOneRow(op, d + static_cast<intptr_t>(done) * b, s + static_cast<intptr_t>(done) * b, n - done,
                                 r.left + done);
    }
    return 0;
}

template <class D>
int DimRows(const PixelView& view, uint32_t level, const Rect* rect)
{
    return DimRows<D>(view, view, nullptr, level, rect);
}

} // namespace

namespace AdditiveBlitters {

int Blt(AdditiveOperation operation, const PixelView& dst, PixelFormat dstFormat, const PixelView& src,
        PixelFormat srcFormat, uint32_t key, uint32_t level, const BlitArgs& a)
{
    const AdditiveMember* member = Select(operation, dstFormat, srcFormat);
    // Built once by whoever draws first; the screen builds them at start-up.
    BlendTables::EnsureBlendTables();
    if (!member)
        return dstFormat == srcFormat ? kCopyNothingToDo : kCopyUnsupported;
    const int drawn = (*member)(src, dst, key, level, a.x, a.y, a.srcRect, a.dstSize, a.clip);
    return drawn == 0 ? kCopyDone : kCopyNothingVisible;
}

int FillAdd(const PixelView& dst, PixelFormat dstFormat, ColorRef colour, const Rect* rect)
{
    return FillBy<SatAddition>(dst, dstFormat, colour, rect);
}

int FillSub(const PixelView& dst, PixelFormat dstFormat, ColorRef colour, const Rect* rect)
{
    return FillBy<SatSubtraction>(dst, dstFormat, colour, rect);
}

int Dim(const PixelView& dst, PixelFormat dstFormat, uint32_t level, const Rect* rect)
{
    BlendTables::EnsureBlendTables();
    switch (dstFormat) {
    case kPixelRgb565: return DimRows<Rgb565Traits>(dst, level, rect);
    case kPixelRgb555: return DimRows<Rgb555Traits>(dst, level, rect);
    case kPixelRgb24: return DimRgb24(dst, level, rect);
    case kPixelBgr24: return DimBgr24(dst, level, rect);
    case kPixelXrgb32: return DimXrgb32(dst, level, rect);
    case kPixelXbgr32: return DimXbgr32(dst, level, rect);
    case kPixelRgb565A4: return DimRgb565A4(dst, level, rect);
    case kPixelRgb555A4: return DimRgb555A4(dst, level, rect);
    case kPixelArgb32: return DimArgb32(dst, level, rect);
    case kPixelAbgr32: return DimAbgr32(dst, level, rect);
    default: return 0;
    }
}

int DimCopy(const PixelView& dst, const PixelView& src, const PixelView* plainCopy, PixelFormat format, uint32_t level)
{
    BlendTables::EnsureBlendTables();
    int result = 0;
    const auto run = [&](auto traits) { result = DimRows<decltype(traits)>(dst, src, plainCopy, level, nullptr); };
    VisitDirectFormat(format, run);
    return result;
}

} // namespace AdditiveBlitters

int FillAddRgb555(const PixelView& view, uint32_t colour, uint32_t pair, const Rect* rect)
{
    return FillRows<Rgb555Traits, SatAddition>(view, colour, pair, rect);
}
int FillSubRgb555(const PixelView& view, uint32_t colour, uint32_t pair, const Rect* rect)
{
    return FillRows<Rgb555Traits, SatSubtraction>(view, colour, pair, rect);
}
// 5 and 6 alike: the colour is already in the picture's byte order.
int FillAddRgb24(const PixelView& view, uint32_t colour, const Rect* rect)
{
    return FillRows<Rgb24Traits, SatAddition>(view, colour, 0, rect);
}
int FillSubRgb24(const PixelView& view, uint32_t colour, const Rect* rect)
{
    return FillRows<Rgb24Traits, SatSubtraction>(view, colour, 0, rect);
}
// 7 and 8 alike.
int FillAddXrgb32(const PixelView& view, uint32_t colour, const Rect* rect)
{
    return FillRows<Xrgb32Traits, SatAddition>(view, colour, 0, rect);
}
int FillSubXrgb32(const PixelView& view, uint32_t colour, const Rect* rect)
{
    return FillRows<Xrgb32Traits, SatSubtraction>(view, colour, 0, rect);
}

int DimRgb24(const PixelView& view, uint32_t level, const Rect* rect)
{
    return DimRows<Rgb24Traits>(view, level, rect);
}
int DimBgr24(const PixelView& view, uint32_t level, const Rect* rect)
{
    return DimRows<Bgr24Traits>(view, level, rect);
}
int DimXrgb32(const PixelView& view, uint32_t level, const Rect* rect)
{
    return DimRows<Xrgb32Traits>(view, level, rect);
}
int DimXbgr32(const PixelView& view, uint32_t level, const Rect* rect)
{
    return DimRows<Xbgr32Traits>(view, level, rect);
}
int DimRgb565A4(const PixelView& view, uint32_t level, const Rect* rect)
{
    return DimRows<Rgb565A4Traits>(view, level, rect);
}
int DimRgb555A4(const PixelView& view, uint32_t level, const Rect* rect)
{
    return DimRows<Rgb555A4Traits>(view, level, rect);
}
int DimArgb32(const PixelView& view, uint32_t level, const Rect* rect)
{
    return DimRows<Argb32Traits>(view, level, rect);
}
int DimAbgr32(const PixelView& view, uint32_t level, const Rect* rect)
{
    return DimRows<Abgr32Traits>(view, level, rect);
}
