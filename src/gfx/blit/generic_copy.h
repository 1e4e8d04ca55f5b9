#pragma once
// The one copy routine every copy and keyed-copy member is an instance of: clip once, then
// either one-to-one rows (blocks of 8 pixels, then the rest) or the stretched walk.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "gfx/blit/blit_path.h"
#include "gfx/blit/pixel_ops.h"
#include "gfx/blit_clip.h"
#include "gfx/geometry.h"
#include "gfx/pixel_view.h"

namespace GenericCopy {

[[gnu::always_inline]] inline bool Contains(const Rect& outer, const Rect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Ops that store every byte of a same-size pixel unchanged may move whole rows.
template <class Op>
constexpr bool IsRawOp()
{
    return std::is_same_v<Op, PixelOp<RawCopy<typename Op::Src>>>;
}
template <class Op>
constexpr bool kMovesRows = IsRawOp<Op>() && Op::kStoreBytes == Op::Dst::kBytes;

// Ops whose weight depends on where the pixel lies in the source picture take the source
// column and row as well; they always run through the mapped walk, which knows both.
template <class Op>
concept TakesSourcePos = requires
{
    Op::kTakesSourcePos;
};

// A 16-bit row as pixel pairs in 32-bit words aligned on even destination x: a leading
// pixel when the left x is odd, blocks of 8 pixels, then single words, then a last pixel.
// `one`, `two` and `eight` take (destination, source) at 1, 2 and 8 pixels; the source
// advances `sb` bytes a pixel, aligned or not (0 for operations without a source).
template <class One, class Two, class Eight>
inline void PairedRow16(uint8_t* d, const uint8_t* s, int32_t width, bool oddLeft, int32_t sb, One&& one, Two&& two,
                        Eight&& eight)
{
    if (oddLeft && width > 0) {
        one(d, s);
        d += 2, s += sb, --width;
    }
    for (; width >= 8; width -= 8, d += 16, s += 8 * sb)
        eight(d, s);
    for (; width >= 2; width -= 2, d += 4, s += 2 * sb)
        two(d, s);
    if (width)
        one(d, s);
}

// The 16-bit same-format copy row: the pairs above as plain moves.
inline void CopyRow16(uint8_t* d, const uint8_t* s, int32_t width, bool oddLeft)
{
    PairedRow16(d, s, width, oddLeft, 2, PixelBytes::Move<2>, PixelBytes::Move<4>, PixelBytes::Move<16>);
}

// n bytes (Word <= n <= 2 Word) as two overlapping words, both loaded before either is stored.
template <class Word>
[[gnu::always_inline]] inline void MoveEnds(uint8_t* d, const uint8_t* s, size_t n)
{
    Word head, tail;
    std::memcpy(&head, s, sizeof head);
    std::memcpy(&tail, s + n - sizeof tail, sizeof tail);
    std::memcpy(d, &head, sizeof head);
    std::memcpy(d + n - sizeof tail, &tail, sizeof tail);
}

// memmove of one row; sprite-sized rows (up to 16 bytes) moved inline, which a call to the
// library cannot match for so few bytes.
[[gnu::always_inline]] inline void MoveRow(uint8_t* d, const uint8_t* s, size_t n)
{
    if (n > 16 || n < 4)
        std::memmove(d, s, n);
    else if (n >= 8)
        MoveEnds<uint64_t>(d, s, n);
    else
        MoveEnds<uint32_t>(d, s, n);
}

// Operations with a two-pixel form, op.Pair(d, s) on one 32-bit destination word.
template <class Op>
concept HasPairForm = requires(const Op& op, uint8_t* d, const uint8_t* s)
{
    op.Pair(d, s);
};

template <class Op>
void OneToOneRow(const Op& op, uint8_t* d, const uint8_t* s, int32_t width, int32_t dstLeft)
{
    constexpr int sb = Op::Src::kBytes, db = Op::Dst::kBytes;
    if constexpr (kMovesRows<Op> && db == 2) {
        CopyRow16(d, s, width, (dstLeft & 1) != 0);
    } else if constexpr (kMovesRows<Op>) {
        MoveRow(d, s, static_cast<size_t>(width) * db);
    } else if constexpr (HasPairForm<Op> && db == 2) {
        const auto pair = [&op](uint8_t* to, const uint8_t* from) { op.Pair(to, from); };
        PairedRow16(d, s, width, (dstLeft & 1) != 0, sb, op, pair, [&op](uint8_t* to, const uint8_t* from) {
            op.Pair(to, from);
            op.Pair(to + 4, from + 2 * sb);
            op.Pair(to + 8, from + 4 * sb);
            op.Pair(to + 12, from + 6 * sb);
        });
    } else {
        int32_t n = width;
        for (; n >= 8; n -= 8, d += 8 * db, s += 8 * sb) {
            op(d, s);
            op(d + db, s + sb);
            op(d + 2 * db, s + 2 * sb);
            op(d + 3 * db, s + 3 * sb);
            op(d + 4 * db, s + 4 * sb);
            op(d + 5 * db, s + 5 * sb);
            op(d + 6 * db, s + 6 * sb);
            op(d + 7 * db, s + 7 * sb);
        }
        for (; n > 0; --n, d += db, s += sb)
            op(d, s);
    }
}

// Ops with rows of several pixels at a time (op.VectorRow(form, d, s, n) does whole blocks
// from the start of the row and returns how many pixels it did).
template <class Op>
concept HasVectorRow = requires(const Op& op, uint8_t* d, const uint8_t* s)
{
    {
        op.VectorRow(BlitPath::RowForm{}, d, s, int32_t{})
        } -> std::same_as<int32_t>;
};

// The addresses a rectangle of a view spans, from its lowest byte to past its highest.
[[gnu::always_inline]] inline void Span(const PixelView& v, const Rect& r, int bytes, uintptr_t& low, uintptr_t& high)
{
    const uintptr_t top = reinterpret_cast<uintptr_t>(v.Row(r.top));
    const uintptr_t bottom = reinterpret_cast<uintptr_t>(v.Row(r.bottom - 1));
    low = std::min(top, bottom) + uintptr_t(r.left) * bytes;
    high = std::max(top, bottom) + uintptr_t(r.right) * bytes;
}

// Whether the byte ranges [a0, a1) and [b0, b1) meet.
[[gnu::always_inline]] inline bool BytesMeet(uintptr_t a0, uintptr_t a1, uintptr_t b0, uintptr_t b1)
{
    return a0 < b1 && b0 < a1;
}

// Whether the bytes that rectangles of two views cover meet, by address.
[[gnu::always_inline]] inline bool Overlap(const PixelView& a, const Rect& ra, int aBytes, const PixelView& b,
                                           const Rect& rb, int bBytes)
{
    uintptr_t a0, a1, b0, b1;
    Span(a, ra, aBytes, a0, a1);
    Span(b, rb, bBytes, b0, b1);
    return BytesMeet(a0, a1, b0, b1);
}
// The form of the rows: several pixels at a time where the build and processor allow, but
// not where the pictures overlap, since a block reads all its source pixels before it
// writes, which differs from pixel by pixel there, nor in rows too short for any block.
template <class Op>
[[gnu::always_inline]] inline BlitPath::RowForm RowFormFor(const PixelView& src, const Rect& from, const PixelView& dst,
                                                           const Rect& to)
{
    const BlitPath::RowForm form = BlitPath::Rows();
    if (form == BlitPath::RowForm::kOnePixel || to.Width() < BlitPath::kNarrowestBlock ||
        Overlap(src, from, Op::Src::kBytes, dst, to, Op::Dst::kBytes))
        return BlitPath::RowForm::kOnePixel;
    return form;
}

// The same for one row of n pixels from s to d alone.
template <class Op>
[[gnu::always_inline]] inline BlitPath::RowForm RowFormForRow(const uint8_t* d, const uint8_t* s, int32_t n)
{
    const BlitPath::RowForm form = BlitPath::Rows();
    if (form == BlitPath::RowForm::kOnePixel || n < BlitPath::kNarrowestBlock)
        return BlitPath::RowForm::kOnePixel;
    const auto dLow = reinterpret_cast<uintptr_t>(d), sLow = reinterpret_cast<uintptr_t>(s);
    if (BytesMeet(dLow, dLow + uintptr_t(n) * Op::Dst::kBytes, sLow, sLow + uintptr_t(n) * Op::Src::kBytes))
        return BlitPath::RowForm::kOnePixel;
    return form;
}

// One row in a form of several pixels: whole blocks, then the rest pixel by pixel.
template <class Op>
[[gnu::always_inline]] inline void BlockRow(const Op& op, BlitPath::RowForm form, uint8_t* d, const uint8_t* s,
                                            int32_t n, int32_t dstLeft)
{
    const int32_t done = op.VectorRow(form, d, s, n);
    if (done < n)
        OneToOneRow(op, d + intptr_t{done} * Op::Dst::kBytes, s + intptr_t{done} * Op::Src::kBytes, n - done,
                    dstLeft + done);
}

// Source rectangle `from` onto destination rectangle `to` of the same size.
template <class Op>
[[gnu::always_inline]] inline void OneToOne(const Op& op, const PixelView& src, const Rect& from, const PixelView& dst,
                                            const Rect& to)
{
    constexpr int sb = Op::Src::kBytes, db = Op::Dst::kBytes;
    const int32_t width = to.Width();
    const uint8_t* s = src.Row(from.top) + static_cast<intptr_t>(from.left) * sb;
    uint8_t* d = dst.Row(to.top) + static_cast<intptr_t>(to.left) * db;
    if constexpr (HasVectorRow<Op>) {
        if (const BlitPath::RowForm form = RowFormFor<Op>(src, from, dst, to); form != BlitPath::RowForm::kOnePixel) {
            for (int32_t j = to.top; j < to.bottom; ++j, s += src.pitch, d += dst.pitch)
                BlockRow(op, form, d, s, width, to.left);
            return;
        }
    }
    for (int32_t j = to.top; j < to.bottom; ++j, s += src.pitch, d += dst.pitch)
        OneToOneRow(op, d, s, width, to.left);
}

// Every pixel of rect (inside the view) through f, rows top to bottom, eight pixels per
// step and then the rest.
template <int Stride, class F>
void ForEachPixel(const PixelView& view, const Rect& r, F f)
{
    for (int32_t y = r.top; y < r.bottom; ++y) {
        uint8_t* p = view.Row(y) + static_cast<intptr_t>(r.left) * Stride;
        int32_t n = r.Width();
        for (; n >= 8; n -= 8, p += 8 * Stride)
            for (int k = 0; k < 8; ++k)
                f(p + k * Stride);
        for (; n > 0; --n, p += Stride)
            f(p);
    }
}

// The source column of each destination column and the source row of each destination row;
// one pair of buffers per thread, shared by every member.
struct SampleMaps {
    std::vector<int32_t> cols, rows;
    std::vector<uint8_t> gathered; // one row's or span's sampled source pixels, for the several-pixel rows
};
inline SampleMaps& ThreadSampleMaps()
{
    thread_local SampleMaps maps;
    return maps;
}

// One row of n samples gathered side by side, sample(i) giving the source pixel of
// destination pixel i (called in order), then mixed several at a time as a one-to-one row
// is. Only where the pictures share no bytes: the gathered copy reads every sample before
// the row writes any pixel.
template <class Op, class Sample>
[[gnu::always_inline]] inline void GatheredRow(const Op& op, BlitPath::RowForm form, uint8_t* d, int32_t n,
                                               int32_t dstLeft, Sample&& sample)
{
    constexpr int sb = Op::Src::kBytes;
    std::vector<uint8_t>& gathered = ThreadSampleMaps().gathered;
    if (const size_t bytes = static_cast<size_t>(n) * sb; gathered.size() < bytes)
        gathered.resize(bytes);
    uint8_t* g = gathered.data();
    for (int32_t i = 0; i < n; ++i, g += sb)
        std::memcpy(g, sample(i), sb);
    BlockRow(op, form, d, gathered.data(), n, dstLeft);
}

// Every other geometry: the source column and row of each destination column and row come
// from the surface walk (it steps, then reads), limited to `inside`, so a source rectangle
// reaching out of the picture reads its nearest pixel inside instead.
template <class Op>
void Mapped(const Op& op, const PixelView& src, const PixelView& dst, const BlitSetup& w, const Rect& inside)
{
    constexpr int sb = Op::Src::kBytes, db = Op::Dst::kBytes;
    SampleMaps& maps = ThreadSampleMaps();
    std::vector<int32_t>& cols = maps.cols;
    std::vector<int32_t>& rows = maps.rows;
    StretchAxis across = StretchColumns(w), down = StretchRows(w);
    if (w.oneToOne) {
        // A one-to-one axis is a stretch by 1 that never takes an extra step.
        across = {across.start, across.count, -1, 0, 1, 1};
        down = {down.start, down.count, -1, 0, 1, 1};
    }
    cols.resize(static_cast<size_t>(across.count));
    rows.resize(static_cast<size_t>(down.count));
    WalkSurfaceAxis(across, inside.left, inside.right, cols.data());
    WalkSurfaceAxis(down, inside.top, inside.bottom, rows.data());
    uint8_t* d = dst.Row(w.dst.top) + static_cast<intptr_t>(w.dst.left) * db;
    if constexpr (HasVectorRow<Op>) {
        if (const BlitPath::RowForm form = RowFormFor<Op>(src, inside, dst, w.dst);
            form != BlitPath::RowForm::kOnePixel) {
            for (const int32_t row : rows) {
                const uint8_t* s = src.Row(row);
                GatheredRow(op, form, d, across.count, w.dst.left, [s, &cols](int32_t i) {
                    return s + static_cast<intptr_t>(cols[static_cast<size_t>(i)]) * sb;
                });
                d += dst.pitch;
            }
            return;
        }
    }
    for (const int32_t row : rows) {
        const uint8_t* s = src.Row(row);
        uint8_t* out = d;
        for (const int32_t col : cols) {
            if constexpr (TakesSourcePos<Op>)
                op(out, s + static_cast<intptr_t>(col) * sb, col, row);
            else
                op(out, s + static_cast<intptr_t>(col) * sb);
            out += db;
        }
        d += dst.pitch;
    }
}

// The member body on rectangles ClipBlitRects found visible; samples stay inside `inside`.
// 0 when it drew, 1 when nothing of the source lies inside.
template <class Op>
int Run(const Op& op, const PixelView& src, const PixelView& dst, const BlitSetup& w, const Rect& inside)
{
    if (inside.IsEmpty())
        return 1;
    if constexpr (!TakesSourcePos<Op>) {
        if (w.oneToOne && Contains(inside, w.src)) {
            OneToOne(op, src, w.src, dst, w.dst);
            return 0;
        }
    }
    Mapped(op, src, dst, w, inside);
    return 0;
}

// Every call but the whole one-to-one copy inside both pictures: the clip, then Run. Out of
// line, so that the common call carries none of its setup.
template <class Op>
[[gnu::noinline]] int ClipGeneral(const Op& op, const PixelView& src, const PixelView& dst, int32_t x, int32_t y,
                                  const Rect* srcRect, const Size* dstSize, const Rect* clip)
{
    if constexpr (!TakesSourcePos<Op>) {
        // One to one inside the source, straight on the two rectangles: sprite-sized calls
        // would otherwise spend much of their time setting up the stretch terms they never
        // read. The same clip and tests as the general path.
        if (!dstSize && !(srcRect && srcRect->right < srcRect->left)) {
            const Rect s = srcRect ? *srcRect : src.bounds;
            Rect from, to;
            if (BlitClip::OneToOneRects(Intersect(clip ? *clip : dst.bounds, dst.bounds), s, x, y, from, to) != 0)
                return 1;
            const Rect inside = Intersect(s, src.bounds);
            if (inside.IsEmpty())
                return 1;
            if (Contains(inside, from)) {
                OneToOne(op, src, from, dst, to);
                return 0;
            }
        }
    }
    BlitSetup w;
    if (ClipBlitRects(dst, src, x, y, w, srcRect, dstSize, clip) != 0)
        return 1;
    return Run(op, src, dst, w, Intersect(srcRect ? *srcRect : src.bounds, src.bounds));
}

// The whole member: clip, then Run. 0 when it drew, 1 when nothing is visible.
template <class Op>
int Clip(const Op& op, const PixelView& src, const PixelView& dst, int32_t x, int32_t y, const Rect* srcRect,
         const Size* dstSize, const Rect* clip)
{
    if constexpr (!TakesSourcePos<Op>) {
        // The common call, a source rectangle inside its picture drawn one to one wholly
        // inside the clip: the clip would cut nothing, so its rectangles are the call's own.
        if (!dstSize) {
            const Rect s = srcRect ? *srcRect : src.bounds;
            const Rect c = clip ? Intersect(*clip, dst.bounds) : dst.bounds;
            const int64_t right = x + BlitClip::Extent(s.left, s.right);
            const int64_t bottom = y + BlitClip::Extent(s.top, s.bottom);
            if (x >= c.left && y >= c.top && right <= c.right && bottom <= c.bottom && !s.IsEmpty() &&
                Contains(src.bounds, s)) {
                OneToOne(op, src, s, dst, Rect{x, y, static_cast<int32_t>(right), static_cast<int32_t>(bottom)});
                return 0;
            }
        }
    }
    return ClipGeneral(op, src, dst, x, y, srcRect, dstSize, clip);
}

} // namespace GenericCopy

// A copy member: callable with the raster call's arguments, or on rectangles already
// clipped. One instance per conversion; the named members are constants of this type.
struct CopyMember {
    int (*clip)(const PixelView& src, const PixelView& dst, int32_t x, int32_t y, const Rect* srcRect,
                const Size* dstSize, const Rect* clip);
    int (*run)(const PixelView& src, const PixelView& dst, const BlitSetup& w, const Rect& inside);

    int operator()(const PixelView& src, const PixelView& dst, int32_t x, int32_t y, const Rect* srcRect = nullptr,
                   const Size* dstSize = nullptr, const Rect* clipRect = nullptr) const
    {
        return clip(src, dst, x, y, srcRect, dstSize, clipRect);
    }
};

// A keyed-copy member: the same with the source's colour key first.
struct KeyedMember {
    int (*clip)(uint32_t key, const PixelView& src, const PixelView& dst, int32_t x, int32_t y, const Rect* srcRect,
                const Size* dstSize, const Rect* clip);
    int (*run)(uint32_t key, const PixelView& src, const PixelView& dst, const BlitSetup& w, const Rect& inside);

    int operator()(uint32_t key, const PixelView& src, const PixelView& dst, int32_t x, int32_t y,
                   const Rect* srcRect = nullptr, const Size* dstSize = nullptr, const Rect* clipRect = nullptr) const
    {
        return clip(key, src, dst, x, y, srcRect, dstSize, clipRect);
    }
};

// The member of an operation type (a PixelOp or a Keyed conversion).
template <class Op>
constexpr CopyMember MakeCopyMember()
{
    return {[](const PixelView& src, const PixelView& dst, int32_t x, int32_t y, const Rect* srcRect,
               const Size* dstSize,
               const Rect* clip) { return GenericCopy::Clip(Op{}, src, dst, x, y, srcRect, dstSize, clip); },
            [](const PixelView& src, const PixelView& dst, const BlitSetup& w, const Rect& inside) {
                return GenericCopy::Run(Op{}, src, dst, w, inside);
            }};
}

// The member of a named per-pixel converter.
template <const auto& op>
constexpr CopyMember CopyMemberOf()
{
    return MakeCopyMember<std::remove_cvref_t<decltype(op)>>();
}

template <class KeyedOp>
constexpr KeyedMember MakeKeyedMember()
{
    return {[](uint32_t key, const PixelView& src, const PixelView& dst, int32_t x, int32_t y, const Rect* srcRect,
               const Size* dstSize,
               const Rect* clip) { return GenericCopy::Clip(KeyedOp{key}, src, dst, x, y, srcRect, dstSize, clip); },
            [](uint32_t key, const PixelView& src, const PixelView& dst, const BlitSetup& w, const Rect& inside) {
                return GenericCopy::Run(KeyedOp{key}, src, dst, w, inside);
            }};
}
