#include "gfx/blit/copy_blitters.h"

#include <span>

#include "gfx/blit/copy_members.h"
#include "gfx/blit/pair_index.h"

namespace {

// A member and the format it pairs with: the destination in a source's row, the surface
// format in the image transfer tables.
template <class Member>
struct Pair {
    PixelFormat format;
    const Member* member;
};

template <class Member>
struct Row {
    PixelFormat src;
    std::span<const Pair<Member>> pairs;
};

// The copy's pair table: one row per source format, the destinations it supports.
constexpr Pair<CopyMember> kFromRgb565[] = {
    {kPixelRgb565, &BltCopy16},
    {kPixelRgb555, &BltRgb565ToRgb555},
    {kPixelRgb24, &BltRgb565ToRgb24},
    {kPixelBgr24, &BltRgb565ToBgr24},
    {kPixelXrgb32, &BltRgb565ToXrgb32},
    {kPixelXbgr32, &BltRgb565ToXbgr32},
    {kPixelRgb565A4, &BltRgb565ToRgb565A4},
};
constexpr Pair<CopyMember> kFromRgb555[] = {
    {kPixelPal8, &BltRgb555ToPal8},     {kPixelRgb565, &BltRgb555ToRgb565},     {kPixelRgb555, &BltCopy16},
    {kPixelRgb24, &BltRgb555ToRgb24},   {kPixelBgr24, &BltRgb555ToBgr24},       {kPixelXrgb32, &BltRgb555ToXrgb32},
    {kPixelXbgr32, &BltRgb555ToXbgr32}, {kPixelRgb555A4, &BltRgb555ToRgb555A4},
};
constexpr Pair<CopyMember> kFromRgb24[] = {
    {kPixelRgb565, &BltRgb24ToRgb565}, {kPixelRgb555, &BltRgb24ToRgb555}, {kPixelRgb24, &BltRgb24ToRgb24},
    {kPixelBgr24, &BltRgb24ToBgr24},   {kPixelXrgb32, &BltRgb24ToXrgb32}, {kPixelXbgr32, &BltRgb24ToXbgr32},
    {kPixelArgb32, &BltRgb24ToArgb32},
};
constexpr Pair<CopyMember> kFromBgr24[] = {
    {kPixelRgb565, &BltBgr24ToRgb565}, {kPixelRgb555, &BltBgr24ToRgb555}, {kPixelRgb24, &BltBgr24ToRgb24},
    {kPixelBgr24, &BltBgr24ToBgr24},   {kPixelXrgb32, &BltBgr24ToXrgb32}, {kPixelXbgr32, &BltBgr24ToXbgr32},
    {kPixelArgb32, &BltBgr24ToArgb32}, {kPixelAbgr32, &BltBgr24ToAbgr32},
};
constexpr Pair<CopyMember> kFromXrgb32[] = {
    {kPixelRgb565, &BltXrgb32ToRgb565}, {kPixelRgb555, &BltXrgb32ToRgb555}, {kPixelRgb24, &BltXrgb32ToRgb24},
    {kPixelBgr24, &BltXrgb32ToBgr24},   {kPixelXrgb32, &BltCopy32},         {kPixelXbgr32, &BltXrgb32ToXbgr32},
    {kPixelArgb32, &BltXrgb32ToArgb32},
};
constexpr Pair<CopyMember> kFromXbgr32[] = {
    {kPixelRgb565, &BltXbgr32ToRgb565}, {kPixelRgb555, &BltXbgr32ToRgb555}, {kPixelRgb24, &BltXbgr32ToRgb24},
    {kPixelBgr24, &BltXbgr32ToBgr24},   {kPixelXrgb32, &BltXbgr32ToXrgb32}, {kPixelXbgr32, &BltCopy32},
    {kPixelArgb32, &BltXbgr32ToArgb32}, {kPixelAbgr32, &BltXbgr32ToAbgr32},
};
constexpr Pair<CopyMember> kFromRgb565A4[] = {
    {kPixelRgb565, &BltRgb565A4ToRgb565}, {kPixelRgb555, &BltRgb565A4ToRgb555},
    {kPixelRgb24, &BltRgb565A4ToRgb24},   {kPixelBgr24, &BltRgb565A4ToBgr24},
    {kPixelXrgb32, &BltRgb565A4ToXrgb32}, {kPixelXbgr32, &BltRgb565A4ToXbgr32},
    {kPixelRgb565A4, &BltCopyA4},         {kPixelRgb555A4, &BltRgb565A4ToRgb555A4},
    {kPixelArgb32, &BltRgb565A4ToArgb32}, {kPixelAbgr32, &BltRgb565A4ToAbgr32},
};
constexpr Pair<CopyMember> kFromRgb555A4[] = {
    {kPixelRgb565, &BltRgb555A4ToRgb565},     {kPixelRgb555, &BltRgb555A4ToRgb555},
    {kPixelRgb24, &BltRgb555A4ToRgb24},       {kPixelBgr24, &BltRgb555A4ToBgr24},
    {kPixelXrgb32, &BltRgb555A4ToXrgb32},     {kPixelXbgr32, &BltRgb555A4ToXbgr32},
    {kPixelRgb565A4, &BltRgb555A4ToRgb565A4}, {kPixelRgb555A4, &BltCopyA4},
    {kPixelArgb32, &BltRgb555A4ToArgb32},     {kPixelAbgr32, &BltRgb555A4ToAbgr32},
};
constexpr Pair<CopyMember> kFromArgb32[] = {
    {kPixelRgb565, &BltXrgb32ToRgb565},     {kPixelRgb555, &BltXrgb32ToRgb555},     {kPixelRgb24, &BltXrgb32ToRgb24},
    {kPixelBgr24, &BltXrgb32ToBgr24},       {kPixelXrgb32, &BltArgb32ToXrgb32},     {kPixelXbgr32, &BltXrgb32ToXbgr32},
    {kPixelRgb565A4, &BltArgb32ToRgb565A4}, {kPixelRgb555A4, &BltArgb32ToRgb555A4}, {kPixelArgb32, &BltCopy32},
    {kPixelAbgr32, &BltArgb32ToAbgr32},
};
constexpr Pair<CopyMember> kFromAbgr32[] = {
    {kPixelRgb565, &BltXbgr32ToRgb565},     {kPixelRgb555, &BltXbgr32ToRgb555},
    {kPixelRgb24, &BltXbgr32ToRgb24},       {kPixelBgr24, &BltXbgr32ToBgr24},
    {kPixelXrgb32, &BltXbgr32ToXrgb32},     {kPixelXbgr32, &BltAbgr32ToXbgr32},
    {kPixelRgb565A4, &BltAbgr32ToRgb565A4}, {kPixelRgb555A4, &BltAbgr32ToRgb555A4},
    {kPixelArgb32, &BltAbgr32ToArgb32},     {kPixelAbgr32, &BltCopy32},
};

constexpr Row<CopyMember> kCopyRows[] = {
    {kPixelRgb565, kFromRgb565},     {kPixelRgb555, kFromRgb555},     {kPixelRgb24, kFromRgb24},
    {kPixelBgr24, kFromBgr24},       {kPixelXrgb32, kFromXrgb32},     {kPixelXbgr32, kFromXbgr32},
    {kPixelRgb565A4, kFromRgb565A4}, {kPixelRgb555A4, kFromRgb555A4}, {kPixelArgb32, kFromArgb32},
    {kPixelAbgr32, kFromAbgr32},
};

// The keyed copy's same-format members, tried first; a same-format pair missing here draws
// nothing.
constexpr Pair<KeyedMember> kKeyedSameFormat[] = {
    {kPixelRgb565, &BltKeyedCopy16},      {kPixelRgb555, &BltKeyedCopy16},   {kPixelRgb24, &BltKeyedRgb24ToRgb24},
    {kPixelBgr24, &BltKeyedBgr24ToBgr24}, {kPixelXrgb32, &BltKeyedCopy32},   {kPixelXbgr32, &BltKeyedCopy32},
    {kPixelRgb565A4, &BltKeyedCopyA4},    {kPixelRgb555A4, &BltKeyedCopyA4}, {kPixelArgb32, &BltKeyedCopyAlpha32},
    {kPixelAbgr32, &BltKeyedCopyAlpha32},
};

constexpr Pair<KeyedMember> kKeyedFromRgb565[] = {{kPixelRgb565A4, &BltKeyedRgb565ToRgb565A4}};
constexpr Pair<KeyedMember> kKeyedFromRgb555[] = {{kPixelRgb555A4, &BltKeyedRgb565ToRgb565A4}};
constexpr Pair<KeyedMember> kKeyedFromRgb24[] = {{kPixelArgb32, &BltKeyedRgb24ToArgb32},
                                                 {kPixelAbgr32, &BltKeyedRgb24ToAbgr32}};
constexpr Pair<KeyedMember> kKeyedFromBgr24[] = {{kPixelArgb32, &BltKeyedBgr24ToArgb32},
                                                 {kPixelAbgr32, &BltKeyedBgr24ToAbgr32}};
constexpr Pair<KeyedMember> kKeyedFromXrgb32[] = {{kPixelArgb32, &BltKeyedXrgb32ToArgb32},
                                                  {kPixelAbgr32, &BltKeyedXrgb32ToAbgr32}};
constexpr Pair<KeyedMember> kKeyedFromXbgr32[] = {{kPixelArgb32, &BltKeyedXbgr32ToArgb32},
                                                  {kPixelAbgr32, &BltKeyedXbgr32ToAbgr32}};
constexpr Pair<KeyedMember> kKeyedFromRgb565A4[] = {{kPixelRgb565, &BltKeyedRgb565A4ToRgb565}};
constexpr Pair<KeyedMember> kKeyedFromRgb555A4[] = {{kPixelRgb555, &BltKeyedRgb555A4ToRgb555}};
constexpr Pair<KeyedMember> kKeyedFromArgb32[] = {{kPixelRgb24, &BltKeyedArgb32ToRgb24},
                                                  {kPixelXrgb32, &BltKeyedArgb32ToXrgb32}};
constexpr Pair<KeyedMember> kKeyedFromAbgr32[] = {{kPixelBgr24, &BltKeyedAbgr32ToBgr24},
                                                  {kPixelXbgr32, &BltKeyedAbgr32ToXbgr32}};

constexpr Row<KeyedMember> kKeyedRows[] = {
    {kPixelRgb565, kKeyedFromRgb565},     {kPixelRgb555, kKeyedFromRgb555},     {kPixelRgb24, kKeyedFromRgb24},
    {kPixelBgr24, kKeyedFromBgr24},       {kPixelXrgb32, kKeyedFromXrgb32},     {kPixelXbgr32, kKeyedFromXbgr32},
    {kPixelRgb565A4, kKeyedFromRgb565A4}, {kPixelRgb555A4, kKeyedFromRgb555A4}, {kPixelArgb32, kKeyedFromArgb32},
    {kPixelAbgr32, kKeyedFromAbgr32},
};

// The 32-bit image onto each surface format: with and without image alpha.
struct ImageTransfer {
    PixelFormat format;
    const CopyMember* withAlpha;
    const CopyMember* opaque;
};
constexpr ImageTransfer kFromImage32[] = {
    {kPixelRgb565, &BltXrgb32ToRgb565, &BltXrgb32ToRgb565},
    {kPixelRgb555, &BltXrgb32ToRgb555, &BltXrgb32ToRgb555},
    {kPixelRgb24, &BltXrgb32ToRgb24, &BltXrgb32ToRgb24},
    {kPixelBgr24, &BltXrgb32ToBgr24, &BltXrgb32ToBgr24},
    {kPixelXrgb32, &BltCopy32, &BltCopy32},
    {kPixelXbgr32, &BltXrgb32ToXbgr32, &BltXrgb32ToXbgr32},
    {kPixelRgb565A4, &BltArgb32ToRgb565A4, &BltXrgb32ToRgb565A4Opaque},
    {kPixelRgb555A4, &BltArgb32ToRgb555A4, &BltXrgb32ToRgb555A4Opaque},
    {kPixelArgb32, &BltCopy32, &BltXrgb32ToArgb32},
    {kPixelAbgr32, &BltArgb32ToAbgr32, &BltXrgb32ToAbgr32Opaque},
};

// Each surface format into the 32-bit image.
constexpr Pair<CopyMember> kToImage32[] = {
    {kPixelRgb565, &BltRgb565ToXrgb32},
    {kPixelRgb555, &BltRgb555ToXrgb32},
    {kPixelRgb24, &BltRgb24ToXrgb32},
    {kPixelBgr24, &BltBgr24ToXrgb32},
    {kPixelXrgb32, &BltCopy32},
    {kPixelXbgr32, &BltXbgr32ToXrgb32},
    {kPixelRgb565A4, &BltRgb565A4ToArgb32},
    {kPixelRgb555A4, &BltRgb555A4ToArgb32},
    {kPixelArgb32, &BltCopy32},
    {kPixelAbgr32, &BltAbgr32ToArgb32},
};

template <class Member>
const Member* FindMember(std::span<const Pair<Member>> pairs, PixelFormat format)
{
    for (const Pair<Member>& p : pairs)
        if (p.format == format)
            return p.member;
    return nullptr;
}

// The pair tables laid out as one entry per (source, destination) code.
using PairIndexing::IsCode;
using PairIndexing::PairIndex;

template <class Member, size_t N>
constexpr PairIndex<Member> IndexOf(const Row<Member> (&rows)[N])
{
    PairIndex<Member> index;
    for (const Row<Member>& r : rows) {
        index.hasRow[r.src] = true;
        for (const Pair<Member>& p : r.pairs)
            index.Set(r.src, p.format, p.member);
    }
    return index;
}

constexpr PairIndex<CopyMember> kCopyIndex = IndexOf(kCopyRows);
constexpr PairIndex<KeyedMember> kKeyedIndex = IndexOf(kKeyedRows);

constexpr PairIndex<KeyedMember> KeyedSameFormatIndex()
{
    PairIndex<KeyedMember> index;
    for (const Pair<KeyedMember>& p : kKeyedSameFormat)
        index.Set(p.format, p.format, p.member);
    return index;
}
constexpr PairIndex<KeyedMember> kKeyedSameIndex = KeyedSameFormatIndex();

// The copy member of a pair, or the result that stands for its absence.
const CopyMember* SelectCopy(PixelFormat src, PixelFormat dst, int& absent)
{
    if (!IsCode(src) || !kCopyIndex.hasRow[src]) {
        absent = kCopyNothingToDo;
        return nullptr;
    }
    absent = kCopyUnsupported;
    return kCopyIndex.At(src, dst);
}

const KeyedMember* SelectKeyed(PixelFormat src, PixelFormat dst, int& absent)
{
    if (src == dst) {
        absent = kCopyNothingToDo;
        return kKeyedSameIndex.At(src, src);
    }
    absent = kCopyUnsupported;
    return kKeyedIndex.At(src, dst);
}

int Ran(int memberResult) { return memberResult == 0 ? kCopyDone : kCopyNothingVisible; }

Rect InsideOf(const BlitSetup& setup, const PixelView& src) { return Intersect(setup.src, src.bounds); }

int RunCopy(const CopyMember* member, const PixelView& dst, const PixelView& src, const BlitArgs& a)
{
    return Ran((*member)(src, dst, a.x, a.y, a.srcRect, a.dstSize, a.clip));
}

} // namespace

namespace CopyBlitters {

int Blt(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat, const BlitArgs& args)
{
    int absent = 0;
    const CopyMember* member = SelectCopy(srcFormat, dstFormat, absent);
    return member ? RunCopy(member, dst, src, args) : absent;
}

int BltKeyed(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat, uint32_t key,
             const BlitArgs& args)
{
    int absent = 0;
    const KeyedMember* member = SelectKeyed(srcFormat, dstFormat, absent);
    if (!member)
        return absent;
    return Ran((*member)(key, src, dst, args.x, args.y, args.srcRect, args.dstSize, args.clip));
}

int BltClipped(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat,
               const BlitSetup& setup)
{
    int absent = 0;
    const CopyMember* member = SelectCopy(srcFormat, dstFormat, absent);
    return member ? Ran(member->run(src, dst, setup, InsideOf(setup, src))) : absent;
}

int BltKeyedClipped(const PixelView& dst, PixelFormat dstFormat, const PixelView& src, PixelFormat srcFormat,
                    uint32_t key, const BlitSetup& setup)
{
    int absent = 0;
    const KeyedMember* member = SelectKeyed(srcFormat, dstFormat, absent);
    return member ? Ran(member->run(key, src, dst, setup, InsideOf(setup, src))) : absent;
}

int Fill(const PixelView& dst, PixelFormat dstFormat, uint32_t fillInFormat, const Rect* rect)
{
    Rect r;
    dst.ClipRect(r, rect);
    const auto fill = [&](int (*member)(const PixelView&, uint32_t, const Rect&), uint32_t value) {
        if (r.IsEmpty())
            return int{kCopyNothingVisible};
        member(dst, value, r);
        return int{kCopyDone};
    };
    switch (dstFormat) {
    case kPixelRgb565:
    case kPixelRgb555: return fill(Fill16, fillInFormat);
    case kPixelRgb24:
    case kPixelBgr24: return fill(FillBgr24, fillInFormat);
    case kPixelXrgb32:
    case kPixelXbgr32: return fill(Fill32, fillInFormat);
    // The alpha formats fill transparent: alpha 0 whatever the colour.
    case kPixelRgb565A4:
    case kPixelRgb555A4: return fill(FillRgb565A4Cell, fillInFormat & 0xFFFF);
    case kPixelArgb32:
    case kPixelAbgr32: return fill(Fill32, fillInFormat & 0x00FFFFFF);
    default: return kCopyNothingToDo;
    }
}

int BltFromImage32(const PixelView& dst, PixelFormat dstFormat, const PixelView& image, bool imageHasAlpha,
                   const BlitArgs& args)
{
    for (const ImageTransfer& t : kFromImage32)
        if (t.format == dstFormat)
            return RunCopy(imageHasAlpha ? t.withAlpha : t.opaque, dst, image, args);
    return kCopyNothingToDo;
}

int CopyToImage32(const PixelView& image, const PixelView& src, PixelFormat srcFormat, const BlitArgs& args)
{
    const CopyMember* member = FindMember<CopyMember>(kToImage32, srcFormat);
    return member ? RunCopy(member, image, src, args) : kCopyNothingToDo;
}

} // namespace CopyBlitters
