#include "gfx/poly/poly_walk.h"

#include "core/memory.h"

namespace PolyWalk {

namespace {

int32_t Step(int32_t i, int32_t dir, int32_t count) { return (i + dir + count) % count; }

bool InRange(const Point& p) { return p.x >= kCoordMin && p.x <= kCoordMax && p.y >= kCoordMin && p.y <= kCoordMax; }

// Counts the edges from start to end; false unless every edge goes strictly down.
bool CountChain(const Point* pts, int32_t count, Chain& c)
{
    c.steps = 0;
    for (int32_t i = c.start; i != c.end; i = Step(i, c.dir, count), ++c.steps)
        if (pts[Step(i, c.dir, count)].y <= pts[i].y)
            return false;
    return c.steps > 0;
}

void FillChain(const Point* srcPoints, const Point* dstPoints, int32_t count, const Chain& c, PolyEdge* dstList,
               PolyEdge* srcList)
{
    int32_t i = c.start;
    for (int32_t k = 0; k < c.steps; ++k) {
        const int32_t j = Step(i, c.dir, count);
        dstList[k] = {dstPoints[i].x, dstPoints[i].y, dstPoints[j].x, dstPoints[j].y};
        srcList[k] = {srcPoints[i].x, srcPoints[i].y, srcPoints[j].x, srcPoints[j].y};
        i = j;
    }
    // The look-ahead stop.
    dstList[c.steps] = dstList[c.steps - 1];
    srcList[c.steps] = srcList[c.steps - 1];
}

PolyEdge* AllocateList(int32_t steps)
{
    return static_cast<PolyEdge*>(MemAlloc((static_cast<size_t>(steps) + 1) * sizeof(PolyEdge)));
}

} // namespace

bool FindChains(const Point* srcPoints, const Point* dstPoints, int32_t count, Outline& out)
{
    if (count < 3 || !srcPoints || !dstPoints)
        return false;
    for (int32_t i = 0; i < count; ++i)
        if (!InRange(dstPoints[i]) || !InRange(srcPoints[i]))
            return false;
    int32_t top = 0, bottom = 0;
    for (int32_t i = 1; i < count; ++i) {
        const Point& p = dstPoints[i];
        const Point& t = dstPoints[top];
        const Point& b = dstPoints[bottom];
        if (p.y < t.y || (p.y == t.y && p.x < t.x))
            top = i;
        if (p.y > b.y || (p.y == b.y && p.x > b.x))
            bottom = i;
    }
    const Point& t = dstPoints[top];
    const Point& b = dstPoints[bottom];
    if (t.y == b.y)
        return false;
    const Point& prev = dstPoints[Step(top, -1, count)];
    const Point& next = dstPoints[Step(top, 1, count)];
    const int64_t cross = int64_t{next.y - t.y} * (prev.x - t.x) - int64_t{prev.y - t.y} * (next.x - t.x);
    Chain& left = out.left;
    Chain& right = out.right;
    left.dir = cross > 0 ? 1 : -1;
    right.dir = -left.dir;
    left.start = right.start = top;
    left.end = right.end = bottom;
    // The horizontal top and bottom edges are left out.
    if (const int32_t n = Step(top, right.dir, count); dstPoints[n].y == t.y)
        right.start = n;
    if (const int32_t n = Step(bottom, right.dir, count); dstPoints[n].y == b.y)
        left.end = n;
    out.topRow = t.y;
    out.bottomRow = b.y;
    return CountChain(dstPoints, count, left) && CountChain(dstPoints, count, right);
}

EdgeLists::~EdgeLists()
{
    MemFree(leftDst);
    MemFree(rightDst);
    MemFree(leftSrc);
    MemFree(rightSrc);
}

bool EdgeLists::Build(const Point* srcPoints, const Point* dstPoints, int32_t count, const Outline& o)
{
    leftDst = AllocateList(o.left.steps);
    rightDst = AllocateList(o.right.steps);
    leftSrc = AllocateList(o.left.steps);
    rightSrc = AllocateList(o.right.steps);
    if (!leftDst || !rightDst || !leftSrc || !rightSrc)
        return false;
    FillChain(srcPoints, dstPoints, count, o.left, leftDst, leftSrc);
    FillChain(srcPoints, dstPoints, count, o.right, rightDst, rightSrc);
    return true;
}

void ChainState::Load(int32_t k, int64_t s)
{
    const PolyEdge& e = dst[k];
    const PolyEdge& t = src[k];
    const int64_t height = int64_t{e.y1} - e.y0; // at least 1: FindChains saw to it
    current = k;
    x = int64_t{e.x0} * kOne + kHalf;
    u = int64_t{t.x0} * kOne + kHalf;
    v = int64_t{t.y0} * kOne + kHalf;
    dx = (int64_t{e.x1} - e.x0) * kOne / height;
    du = (int64_t{t.x1} - t.x0) * kOne / (height + s);
    dv = (int64_t{t.y1} - t.y0) * kOne / (height + s);
}

void ChainState::StartAbove(int32_t row, int64_t s)
{
    // The edge that holds `row`; the last real edge when none before it does.
    int32_t k = 0;
    while (k < edges - 1 && !(dst[k].y0 <= row && row < dst[k].y1))
        ++k;
    Load(k, s);
    const int64_t rows = int64_t{row} - dst[k].y0;
    x += rows * dx;
    u += rows * du;
    v += rows * dv;
}

} // namespace PolyWalk
