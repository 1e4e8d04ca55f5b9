#pragma once
// The polygon walk every polygon member runs: the destination polygon is split at its top
// and bottom vertex into a left and a right chain of edges, rows are stepped down both
// chains in 20-bit fixed point with a half bias, and each row's span samples the source
// along a straight line between the two chains' source positions. The pixel rule (read,
// key test, mix, write) is a policy: one walk, one rule per member family.
//
// The walk state is kept in 64 bits: for polygons inside the fixed-point range it gives the
// 32-bit results exactly, and input beyond that range cannot overflow.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "gfx/blit/blit_path.h"
#include "gfx/blit/generic_copy.h"
#include "gfx/poly/polygon.h"

namespace PolyWalk {

inline constexpr int kFractionBits = 20;
inline constexpr int64_t kOne = int64_t{1} << kFractionBits;
inline constexpr int64_t kHalf = 0x80000;
inline constexpr int64_t kIntegerMask = ~(kOne - 1);
// Coordinates the 32-bit fixed point holds; a polygon with a point outside draws nothing.
inline constexpr int32_t kCoordMin = -2048;
inline constexpr int32_t kCoordMax = 2047;

// One chain as indices into the point lists: walked from start to end in steps of dir
// (+1 or -1, wrapping), `steps` edges long.
struct Chain {
    int32_t start = 0;
    int32_t end = 0;
    int32_t dir = 1;
    int32_t steps = 0;
};

struct Outline {
    Chain left, right;
    int32_t topRow = 0;    // row of the top vertex
    int32_t bottomRow = 0; // row of the bottom vertex
};

// Top and bottom vertex, orientation and chain ends. False for point lists the walk cannot
// run: fewer than three points, a coordinate outside the fixed-point range, all points on
// one row, or a chain that does not go strictly down at every edge (zero-height inner
// edges, non-convex lists).
bool FindChains(const Point* srcPoints, const Point* dstPoints, int32_t count, Outline& out);

// The four edge lists of one call, each one record longer than its chain; the last record
// repeats the one before it. Released on every exit.
class EdgeLists {
public:
    EdgeLists() = default;
    ~EdgeLists();
    EdgeLists(const EdgeLists&) = delete;
    EdgeLists& operator=(const EdgeLists&) = delete;

    // False when a list cannot be allocated.
    bool Build(const Point* srcPoints, const Point* dstPoints, int32_t count, const Outline& o);

    PolyEdge* leftDst = nullptr;
    PolyEdge* rightDst = nullptr;
    PolyEdge* leftSrc = nullptr;
    PolyEdge* rightSrc = nullptr;
};

// The walk state of one chain: current edge, biased x, u, v and their steps per row.
struct ChainState {
    const PolyEdge* dst = nullptr;
    const PolyEdge* src = nullptr;
    int32_t edges = 0; // real edges; the list holds one record more
    int32_t current = -1;
    int64_t x = 0, u = 0, v = 0, dx = 0, du = 0, dv = 0;

    // Restarts at the start vertex of edge k.
    void Load(int32_t k, int64_t s);
    // The state a walk from the top vertex has on `row`, for a walk that starts below it.
    void StartAbove(int32_t row, int64_t s);
    // Moves to row y: the next edge when it starts on y, otherwise one step.
    void Next(int32_t y, int64_t s)
    {
        if (current + 1 < edges && dst[current + 1].y0 == y) {
            Load(current + 1, s);
        } else {
            x += dx, u += du, v += dv;
        }
    }
};

// One span's source walk: the first pixel's source offset parts and the steps.
struct SpanSource {
    int64_t baseCol, baseRow; // uLeft >> 20, vLeft >> 20
    int64_t u, v, du, dv;     // accumulators U, V and their steps
    int32_t count;            // pixels
};

// n / d truncated toward zero; 32-bit division where the operands allow, since the span
// steps divide on every row.
inline int64_t Divide(int64_t n, int64_t d)
{
    if (n == 0)
        return 0;
    if (n == d * kOne)
        return kOne; // one source pixel per destination pixel
    if (n >= INT32_MIN && n <= INT32_MAX && d <= INT32_MAX)
        return static_cast<int32_t>(n) / static_cast<int32_t>(d);
    return n / d;
}

inline bool Inside(int64_t col, int64_t row, const Rect& b)
{
    return col >= b.left && col < b.right && row >= b.top && row < b.bottom;
}

// Whether every pixel of the span reads inside the source. Columns and rows move
// monotonically along a span, so its two ends decide.
inline bool SpanInside(const SpanSource& s, const Rect& bounds)
{
    const int64_t last = s.count - 1;
    return Inside(s.baseCol + (s.u >> kFractionBits), s.baseRow + (s.v >> kFractionBits), bounds) &&
           Inside(s.baseCol + ((s.u + last * s.du) >> kFractionBits),
                  s.baseRow + ((s.v + last * s.dv) >> kFractionBits), bounds);
}

// A span that reads one source row pixel for pixel: whole blocks where the rule has rows of
// several pixels and the two rows do not share bytes (a block reads before it writes), the
// rest pixel by pixel. An unscaled, unturned draw is all such spans.
template <class Rule>
[[gnu::always_inline]] inline void OneToOneSpan(const Rule& rule, uint8_t* d, const uint8_t* s, int32_t n)
{
    if constexpr (GenericCopy::HasVectorRow<Rule>) {
        if (const BlitPath::RowForm form = GenericCopy::RowFormForRow<Rule>(d, s, n);
            form != BlitPath::RowForm::kOnePixel) {
            GenericCopy::BlockRow(rule, form, d, s, n, 0);
            return;
        }
    }
    GenericCopy::OneToOneRow(rule, d, s, n, 0);
}

// The form of the spans that step across source rows or columns (turned or scaled): their
// samples gathered into a row, then mixed several at a time; one pixel at a time where the
// rule has no such rows or the two pictures share bytes, since a gathered span reads its
// samples before it writes.
template <class Rule>
BlitPath::RowForm GatherForm(const PixelView& src, const PixelView& dst, const Rect& clip)
{
    if constexpr (GenericCopy::HasVectorRow<Rule>)
        return GenericCopy::RowFormFor<Rule>(src, src.bounds, dst, clip);
    else
        return BlitPath::RowForm::kOnePixel;
}

// The source pixel a span reads at accumulators (u, v).
template <int Bytes>
[[gnu::always_inline]] inline const uint8_t* SampleAt(const PixelView& src, const SpanSource& s, int64_t u, int64_t v)
{
    return src.bits + (s.baseRow + (v >> kFractionBits)) * src.pitch + (s.baseCol + (u >> kFractionBits)) * Bytes;
}

// A span wholly inside the source through the gathered row; false where it is to go pixel
// by pixel (no form, or too short for any block).
template <class Rule>
[[gnu::always_inline]] inline bool GatheredSpan(const Rule& rule, BlitPath::RowForm gather, const PixelView& src,
                                                uint8_t* d, SpanSource s)
{
    if constexpr (GenericCopy::HasVectorRow<Rule>) {
        if (gather == BlitPath::RowForm::kOnePixel || s.count < BlitPath::kNarrowestBlock)
            return false;
        // The walk state in locals: the gathered bytes could otherwise alias it, and it would
        // be read back from memory for every sample.
        const uint8_t* const bits = src.bits;
        const int64_t pitch = src.pitch, base = s.baseRow * pitch + s.baseCol * Rule::Src::kBytes;
        int64_t u = s.u, v = s.v;
        const int64_t du = s.du, dv = s.dv;
        GenericCopy::GatheredRow(rule, gather, d, s.count, 0, [&](int32_t) {
            const uint8_t* p = bits + (base + (v >> kFractionBits) * pitch + (u >> kFractionBits) * Rule::Src::kBytes);
            u += du, v += dv;
            return p;
        });
        return true;
    }
    return false;
}

// Inlined into the row loop: a span state passed through memory costs more than the
// pixels of a short span.
template <class Rule>
[[gnu::always_inline]] inline void SpanPixels(const Rule& rule, BlitPath::RowForm gather, const PixelView& src,
                                              uint8_t* d, SpanSource s)
{
    constexpr int sb = Rule::Src::kBytes, db = Rule::Dst::kBytes;
    if (!SpanInside(s, src.bounds)) {
        // Part of the span samples outside the source: those pixels are left as they are.
        for (int32_t i = 0; i < s.count; ++i, d += db, s.u += s.du, s.v += s.dv)
            if (Inside(s.baseCol + (s.u >> kFractionBits), s.baseRow + (s.v >> kFractionBits), src.bounds))
                rule(d, SampleAt<sb>(src, s, s.u, s.v));
        return;
    }
    if (s.dv == 0 && s.du == kOne) {
        // One source pixel per destination pixel along one row: the copy's row loop.
        OneToOneSpan(rule, d, SampleAt<sb>(src, s, s.u, s.v), s.count);
        return;
    }
    if (GatheredSpan(rule, gather, src, d, s))
        return;
    if (s.dv == 0) {
        const uint8_t* row = src.bits + (s.baseRow + (s.v >> kFractionBits)) * src.pitch;
        for (int32_t i = 0; i < s.count; ++i, d += db, s.u += s.du)
            rule(d, row + (s.baseCol + (s.u >> kFractionBits)) * sb);
        return;
    }
    for (int32_t i = 0; i < s.count; ++i, d += db, s.u += s.du, s.v += s.dv)
        rule(d, SampleAt<sb>(src, s, s.u, s.v));
}

// Steps 7 to 9 for one row: span steps, horizontal clip, pixels.
template <class Rule>
[[gnu::always_inline]] inline void Row(const Rule& rule, BlitPath::RowForm gather, const PixelView& src,
                                       uint8_t* dstRow, const ChainState& left, const ChainState& right,
                                       const Rect& clip, int64_t s)
{
    const int64_t cl = int64_t{clip.left} * kOne + kHalf;
    const int64_t cr = int64_t{clip.right} * kOne - kHalf;
    if (left.x > cr || right.x < cl)
        return;
    const int64_t xl = left.x >> kFractionBits, xr = right.x >> kFractionBits;
    int64_t start = xl, k = 0;
    if (left.x < cl)
        start = clip.left, k = (cl - left.x) >> kFractionBits;
    const int64_t end = right.x <= cr ? xr : int64_t{clip.right} - 1;
    if (start > end)
        return;
    SpanSource span{
        left.u >> kFractionBits, left.v >> kFractionBits, 0, 0, 0, 0, static_cast<int32_t>(end - start + 1)};
    if (xl != xr) {
        const int64_t width = xr - xl + s;
        if (width <= 0)
            return; // crossed ends: outside the walk's contract
        span.du = Divide((right.u & kIntegerMask) - (left.u & kIntegerMask), width);
        span.dv = Divide((right.v & kIntegerMask) - (left.v & kIntegerMask), width);
    }
    span.u = k * span.du;
    span.v = k * span.dv;
    SpanPixels(rule, gather, src, dstRow + start * Rule::Dst::kBytes, span);
}

// The whole walk (steps 1 to 10) with one pixel rule.
template <class Rule>
void Walk(const Rule& rule, const PixelView& src, const PixelView& dst, const Point* srcPoints, const Point* dstPoints,
          const Rect* clipRect, uint8_t sourceEndExclusive, int32_t count)
{
    // A caller's clip is kept inside the destination.
    Rect clip;
    dst.ClipRect(clip, clipRect);
    if (clip.IsEmpty())
        return;
    Outline o;
    if (!FindChains(srcPoints, dstPoints, count, o))
        return;
    if (clip.bottom - 1 < o.topRow || o.bottomRow < clip.top)
        return;
    EdgeLists lists;
    if (!lists.Build(srcPoints, dstPoints, count, o))
        return;
    const int64_t s = sourceEndExclusive ? 1 : 0;
    const BlitPath::RowForm gather = GatherForm<Rule>(src, dst, clip);
    ChainState left{lists.leftDst, lists.leftSrc, o.left.steps};
    ChainState right{lists.rightDst, lists.rightSrc, o.right.steps};
    const int32_t first = std::max(o.topRow, clip.top);
    const int32_t last = std::min(o.bottomRow, clip.bottom - 1);
    if (first > o.topRow) {
        left.StartAbove(first - 1, s);
        right.StartAbove(first - 1, s);
    }
    for (int32_t y = first; y <= last; ++y) {
        left.Next(y, s);
        right.Next(y, s);
        Row(rule, gather, src, dst.Row(y), left, right, clip, s);
    }
}

} // namespace PolyWalk
