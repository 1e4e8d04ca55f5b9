// The polygon dispatchers of the surface: lock the destination, then the source; run the
// member for the pair of formats; unlock the source, then the destination.
#include "gfx/blend_tables.h"
#include "gfx/poly/poly_member_run.h"
#include "gfx/poly/poly_members.h"
#include "gfx/surface.h"

namespace {

// How a member takes the source's colour key.
enum class KeyForm { kNone, k16, k24, k32, kCell };

uint32_t KeyIn(KeyForm form, uint32_t key)
{
    switch (form) {
    case KeyForm::k16: return key & 0xFFFF;
    case KeyForm::k24: return key & 0xFFFFFF;
    case KeyForm::k32: return key;
    case KeyForm::kCell: return (key & 0xFFFF) | 15u << 16;
    default: return 0;
    }
}

template <class Member>
struct PairEntry {
    PixelFormat dst; // equal to src in the same-format tables
    PixelFormat src;
    Member member;
    KeyForm key;
};

template <class Member, size_t N>
const PairEntry<Member>* Find(const PairEntry<Member> (&table)[N], PixelFormat dst, PixelFormat src)
{
    for (const PairEntry<Member>& e : table)
        if (e.dst == dst && e.src == src)
            return &e;
    return nullptr;
}

using Entry = PairEntry<PolyMember>;
using BlendEntry = PairEntry<PolyBlendMember>;
using K = KeyForm;

const Entry kKeyedSame[] = {
    {3, 3, PolyKeyedRgb565ToRgb565, K::k16},         {4, 4, PolyKeyedRgb565ToRgb565, K::k16},
    {5, 5, PolyKeyedRgb24ToRgb24, K::k24},           {6, 6, PolyKeyedBgr24ToBgr24, K::k24},
    {7, 7, PolyKeyedXrgb32ToXrgb32, K::k32},         {8, 8, PolyKeyedXrgb32ToXrgb32, K::k32},
    {10, 10, PolyKeyedRgb565A4ToRgb565A4, K::kCell}, {11, 11, PolyKeyedRgb565A4ToRgb565A4, K::kCell},
    {12, 12, PolyKeyedArgb32ToArgb32, K::k32},       {13, 13, PolyKeyedArgb32ToArgb32, K::k32},
};

// 3 from 10 has no member: the dispatcher runs it (see DrawPolygonKeyed).
const Entry kKeyedConverting[] = {
    {4, 11, PolyKeyedRgb555A4ToRgb555, K::kNone}, {5, 12, PolyKeyedArgb32ToRgb24, K::kNone},
    {6, 13, PolyKeyedAbgr32ToBgr24, K::kNone},    {7, 12, PolyKeyedArgb32ToXrgb32, K::kNone},
    {8, 13, PolyKeyedAbgr32ToXbgr32, K::kNone},   {10, 3, PolyKeyedRgb565ToRgb565A4, K::k16},
    {11, 4, PolyKeyedRgb565ToRgb565A4, K::k16},   {12, 5, PolyKeyedRgb24ToArgb32, K::k24},
    {12, 6, PolyKeyedBgr24ToArgb32, K::k24},      {12, 7, PolyKeyedXrgb32ToArgb32, K::k32},
    {12, 8, PolyKeyedXbgr32ToArgb32, K::k32},     {13, 5, PolyKeyedRgb24ToAbgr32, K::k24},
    {13, 6, PolyKeyedBgr24ToAbgr32, K::k24},      {13, 7, PolyKeyedXrgb32ToAbgr32, K::k32},
    {13, 8, PolyKeyedXbgr32ToAbgr32, K::k32},
};

const Entry kPlainSame[] = {
    {3, 3, PolyRgb565ToRgb565, K::kNone},       {4, 4, PolyRgb565ToRgb565, K::kNone},
    {5, 5, PolyRgb24ToRgb24, K::kNone},         {6, 6, PolyBgr24ToBgr24, K::kNone},
    {7, 7, PolyXrgb32ToXrgb32, K::kNone},       {8, 8, PolyXrgb32ToXrgb32, K::kNone},
    {12, 12, PolyXrgb32ToXrgb32, K::kNone},     {13, 13, PolyXrgb32ToXrgb32, K::kNone},
    {10, 10, PolyRgb565A4ToRgb565A4, K::kNone}, {11, 11, PolyRgb565A4ToRgb565A4, K::kNone},
};

const Entry kPlainConverting[] = {
    {3, 10, PolyRgb565A4ToRgb565, K::kNone}, {4, 11, PolyRgb555A4ToRgb555, K::kNone},
    {5, 12, PolyArgb32ToRgb24, K::kNone},    {6, 13, PolyAbgr32ToBgr24, K::kNone},
    {7, 12, PolyArgb32ToXrgb32, K::kNone},   {8, 13, PolyAbgr32ToXbgr32, K::kNone},
    {10, 3, PolyRgb565ToRgb565A4, K::kNone}, {11, 4, PolyRgb565ToRgb565A4, K::kNone},
    {12, 5, PolyRgb24ToArgb32, K::kNone},    {12, 6, PolyBgr24ToArgb32, K::kNone},
    {12, 7, PolyXrgb32ToArgb32, K::kNone},   {12, 8, PolyXbgr32ToArgb32, K::kNone},
    {13, 5, PolyRgb24ToAbgr32, K::kNone},    {13, 6, PolyBgr24ToAbgr32, K::kNone},
    {13, 7, PolyXrgb32ToAbgr32, K::kNone},   {13, 8, PolyXbgr32ToAbgr32, K::kNone},
};

const BlendEntry kBlendSame[] = {
    {3, 3, PolyBlendKeyedRgb565ToRgb565, K::k16},       {4, 4, PolyBlendKeyedRgb555ToRgb555, K::k16},
    {5, 5, PolyBlendKeyedRgb24ToRgb24, K::k24},         {6, 6, PolyBlendKeyedBgr24ToBgr24, K::k24},
    {7, 7, PolyBlendKeyedXrgb32ToXrgb32, K::k32},       {8, 8, PolyBlendKeyedXbgr32ToXbgr32, K::k32},
    {10, 10, PolyBlendKeyedRgb565A4ToRgb565A4, K::k16}, {11, 11, PolyBlendKeyedRgb555A4ToRgb555A4, K::k16},
    {12, 12, PolyBlendKeyedArgb32ToArgb32, K::k32},     {13, 13, PolyBlendKeyedAbgr32ToAbgr32, K::k32},
};

const BlendEntry kBlendConverting[] = {
    {3, 10, PolyBlendKeyedRgb565A4ToRgb565, K::k16}, {4, 11, PolyBlendKeyedRgb555A4ToRgb555, K::k16},
    {5, 12, PolyBlendKeyedArgb32ToRgb24, K::k32},    {6, 13, PolyBlendKeyedAbgr32ToBgr24, K::k32},
    {7, 12, PolyBlendKeyedArgb32ToXrgb32, K::k32},   {8, 13, PolyBlendKeyedAbgr32ToXbgr32, K::k32},
    {10, 3, PolyBlendKeyedRgb565ToRgb565A4, K::k16}, {11, 4, PolyBlendKeyedRgb555ToRgb555A4, K::k16},
    {12, 5, PolyBlendKeyedRgb24ToArgb32, K::k24},    {12, 6, PolyBlendKeyedBgr24ToArgb32, K::k24},
    {12, 7, PolyBlendKeyedXrgb32ToArgb32, K::k32},   {12, 8, PolyBlendKeyedXbgr32ToArgb32, K::k32},
    {13, 5, PolyBlendKeyedRgb24ToAbgr32, K::k24},    {13, 6, PolyBlendKeyedBgr24ToAbgr32, K::k24},
    {13, 7, PolyBlendKeyedXrgb32ToAbgr32, K::k32},   {13, 8, PolyBlendKeyedXbgr32ToAbgr32, K::k32},
};

// Locks both pictures in order and runs `draw` (which returns the result) between; 1 with
// nothing left locked when either cannot be locked.
template <class Draw>
int Locked(CSurface& dst, CSurface* src, Draw&& draw)
{
    if (dst.Lock() != 0)
        return kBlitNoPicture;
    if (!src || src->Lock() != 0) {
        dst.Unlock();
        return kBlitNoPicture;
    }
    const int result = draw();
    src->Unlock();
    dst.Unlock();
    return result;
}

// Same format: the member or nothing (0); different formats: the member or 2.
template <class Member, size_t N1, size_t N2, class Run>
int Dispatch(const PairEntry<Member> (&same)[N1], const PairEntry<Member> (&converting)[N2], PixelFormat dst,
             PixelFormat src, Run&& run)
{
    const PairEntry<Member>* e = dst == src ? Find(same, dst, src) : Find(converting, dst, src);
    if (e)
        run(*e);
    return e || dst == src ? kBlitDone : kBlitUnsupported;
}

} // namespace

int CSurface::DrawPolygonKeyed(CSurface* src, const Point* srcPoints, const Point* dstPoints, const Rect* clip,
                               uint8_t sourceEndExclusive, int32_t count)
{
    BlendTables::EnsureBlendTables();
    return Locked(*this, src, [&]() -> int {
        if (format_ == kPixelRgb565 && src->format_ == kPixelRgb565A4) {
            // No member of its own: the walk with the pixel step BlendRgb565A4Pixel, no key.
            PolyWalk::Walk(PolyRules::Rgb565A4ByAlpha{}, src->view_, view_, srcPoints, dstPoints, clip,
                           sourceEndExclusive, count);
            return kBlitDone;
        }
        return Dispatch(kKeyedSame, kKeyedConverting, format_, src->format_, [&](const Entry& e) {
            const uint32_t key = e.key == K::kNone ? 0 : KeyIn(e.key, src->GetColorKey());
            e.member(src->view_, view_, key, srcPoints, dstPoints, clip, sourceEndExclusive, count);
        });
    });
}

int CSurface::DrawPolygon(CSurface* src, const Point* srcPoints, const Point* dstPoints, const Rect* clip,
                          uint8_t sourceEndExclusive, int32_t count)
{
    return Locked(*this, src, [&]() -> int {
        return Dispatch(kPlainSame, kPlainConverting, format_, src->format_, [&](const Entry& e) {
            e.member(src->view_, view_, 0, srcPoints, dstPoints, clip, sourceEndExclusive, count);
        });
    });
}

int DrawPolygonBlendKeyed(CSurface* dst, CSurface* src, int32_t opacity, const Point* srcPoints, const Point* dstPoints,
                          const Rect* clip, uint8_t sourceEndExclusive, int32_t count)
{
    if (!dst)
        return kBlitNoPicture;
    if (opacity >= 256)
        return dst->DrawPolygonKeyed(src, srcPoints, dstPoints, clip, sourceEndExclusive, count);
    BlendTables::EnsureBlendTables();
    return Locked(*dst, src, [&] {
        const int32_t level = opacity & 0xFF;
        return Dispatch(kBlendSame, kBlendConverting, dst->Format(), src->Format(), [&](const BlendEntry& e) {
            e.member(src->View(), dst->View(), KeyIn(e.key, src->GetColorKey()), level, srcPoints, dstPoints, clip,
                     sourceEndExclusive, count);
        });
    });
}
