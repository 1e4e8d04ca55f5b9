// The polygon walk, observed through the plain 32-bit member drawing a source whose pixels
// hold their own coordinates: the fast walk against the reference walk, and the geometry
// the walk promises.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

#include "blit_test_pictures.h"
#include "gfx/poly/poly_members.h"
#include "gfx/poly/poly_walk.h"
#include "polygon_reference.h"

using BlitTest::Picture;
using PolyReference::Mapping;

namespace {

constexpr uint32_t kMark = 0x80000000u; // set in every source pixel, never in the background

uint32_t Encode(int32_t u, int32_t v) { return kMark | uint32_t(v) << 12 | uint32_t(u); }

Picture CoordinateSource(int w, int h)
{
    Picture p(7, w, h, 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.Put(x, y, Encode(x, y));
    return p;
}

// What the fast walk drew: destination pixel to source pixel.
std::map<std::pair<int, int>, std::pair<int, int>> Drawn(const Picture& d)
{
    std::map<std::pair<int, int>, std::pair<int, int>> out;
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            if (const uint32_t p = d.Get(x, y); p & kMark)
                out[{x, y}] = {int(p & 0xFFF), int(p >> 12 & 0xFFF)};
    return out;
}

std::map<std::pair<int, int>, std::pair<int, int>> Expected(const std::vector<Mapping>& list)
{
    std::map<std::pair<int, int>, std::pair<int, int>> out;
    for (const Mapping& m : list)
        out[{m.x, m.y}] = {m.u, m.v};
    return out;
}

// Draws with PolyXrgb32ToXrgb32 into a cleared destination; the padding after each row and
// the source must come through untouched.
Picture Draw(const Picture& src, int dw, int dh, const std::vector<Point>& sp, const std::vector<Point>& dp,
             const Rect* clip, bool exclusive)
{
    Picture dst(7, dw, dh, 5);
    for (size_t i = 0; i < dst.size; ++i)
        dst.bytes[i] = 0;
    // The padding carries a pattern the member must not touch.
    for (int y = 0; y + 1 < dh; ++y)
        for (int i = dw * 4; i < dst.pitch; ++i)
            dst.bytes[size_t(y) * dst.pitch + i] = 0x5A;
    const Picture before(src);
    PolyXrgb32ToXrgb32(src.View(), dst.View(), 0, sp.data(), dp.data(), clip, exclusive ? 1 : 0, int32_t(dp.size()));
    EXPECT_TRUE(src.SameBytes(before));
    for (int y = 0; y + 1 < dh; ++y)
        for (int i = dw * 4; i < dst.pitch; ++i)
            EXPECT_EQ(dst.bytes[size_t(y) * dst.pitch + i], 0x5A) << "padding of row " << y;
    return dst;
}

Rect Bounds(const Picture& p) { return {0, 0, p.width, p.height}; }

std::vector<Point> Rotated(std::vector<Point> pts, int by)
{
    std::rotate(pts.begin(), pts.begin() + by, pts.end());
    return pts;
}

std::vector<Point> Reversed(std::vector<Point> pts)
{
    std::reverse(pts.begin(), pts.end());
    return pts;
}

// A w x h rectangle turned by `angle` radians about (cx, cy), corners rounded.
std::vector<Point> Turned(double cx, double cy, double w, double h, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    std::vector<Point> out;
    for (auto [x, y] : {std::pair{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}})
        out.push_back({int32_t(std::lround(cx + x * c - y * s)), int32_t(std::lround(cy + x * s + y * c))});
    return out;
}

void ExpectSameAsReference(const Picture& src, int dw, int dh, const std::vector<Point>& sp,
                           const std::vector<Point>& dp, const Rect* clip, bool exclusive)
{
    const Rect dstBounds{0, 0, dw, dh};
    const Rect effective = Intersect(clip ? *clip : dstBounds, dstBounds);
    const Picture d = Draw(src, dw, dh, sp, dp, clip, exclusive);
    EXPECT_EQ(Drawn(d), Expected(PolyReference::List(sp, dp, effective, exclusive, Bounds(src))));
}

const std::vector<Point> kSquare16 = {{0, 0}, {15, 0}, {15, 15}, {0, 15}};

// A destination and a source point list, named for the trace.
struct PointLists {
    const char* what;
    std::vector<Point> dp, sp;
};

// Polygons over the 16 x 16 source with one coordinate at `edge`: x or y, of the
// destination or of the source.
std::vector<PointLists> LowEdgeLists(int32_t edge)
{
    return {
        {"destination x at the edge", {{edge, 0}, {9, 0}, {9, 9}, {edge, 9}}, kSquare16},
        {"destination y at the edge", {{0, edge}, {9, 0}, {9, 9}, {0, 9}}, kSquare16},
        {"source x at the edge", kSquare16, {{edge, 0}, {15, 0}, {15, 15}, {0, 15}}},
        {"source y at the edge", kSquare16, {{0, edge}, {15, 0}, {15, 15}, {0, 15}}},
    };
}

} // namespace

TEST(PolygonWalk, MatchesTheReferenceWalkOnRandomConvexQuads)
{
    std::mt19937 rng(16);
    const Picture src = CoordinateSource(48, 40);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        std::vector<Point> dp;
        if (round % 3 == 2) {
            // A card-flip shape: two vertical edges of different heights.
            const int l = uni(-10, 40), r = l + uni(0, 30), t = uni(-10, 30), b = t + uni(2, 40);
            const int d = uni(0, (b - t) / 2);
            dp = {{l, t}, {r, t + d}, {r, b - d}, {l, b}};
        } else {
            dp = Turned(uni(-5, 70), uni(-5, 55), uni(2, 60), uni(2, 60), uni(0, 511) * M_PI / 256);
        }
        std::vector<Point> sp = {{0, 0}, {47, 0}, {47, 39}, {0, 39}};
        if (round % 5 == 4) // source corners anywhere, partly outside the source
            for (Point& p : sp)
                p = {uni(-8, 55), uni(-8, 47)};
        const int start = uni(0, 3);
        const bool reverse = round % 2 == 1;
        const std::vector<Point> d = reverse ? Reversed(Rotated(dp, start)) : Rotated(dp, start);
        const std::vector<Point> s = reverse ? Reversed(Rotated(sp, start)) : Rotated(sp, start);
        Rect clip{uni(-5, 40), uni(-5, 40), uni(20, 70), uni(20, 60)};
        const bool exclusive = round % 4 == 3;
        ExpectSameAsReference(src, 64, 56, s, d, round % 2 ? &clip : nullptr, exclusive);
    }
}

TEST(PolygonWalk, MatchesTheReferenceAtEveryClipTop)
{
    const Picture src = CoordinateSource(48, 40);
    const std::vector<Point> shapes[] = {Turned(30, 25, 40, 30, 0.52),
                                         Turned(30, 25, 50, 20, 2.2),
                                         {{20, 2}, {44, 9}, {44, 31}, {20, 38}},
                                         {{3, 5}, {40, 1}, {50, 44}, {8, 30}}};
    const std::vector<Point> sp = {{0, 0}, {47, 0}, {47, 39}, {0, 39}};
    for (const auto& dp : shapes)
        for (int top = -2; top <= 52; ++top)
            for (bool exclusive : {false, true}) {
                SCOPED_TRACE(testing::Message() << "top " << top << " exclusive " << exclusive);
                const Rect clip{0, top, 64, 56};
                ExpectSameAsReference(src, 64, 56, sp, dp, &clip, exclusive);
            }
}

TEST(PolygonWalk, GeometryOracles)
{
    const Picture src = CoordinateSource(48, 40);
    const std::vector<Point> square = {{0, 0}, {9, 0}, {9, 9}, {0, 9}};
    std::map<std::pair<int, int>, std::pair<int, int>> identity;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            identity[{x, y}] = {x, y};

    // The 10 x 10 identity copy, listed clockwise and counter-clockwise.
    EXPECT_EQ(Drawn(Draw(src, 20, 20, square, square, nullptr, false)), identity);
    const std::vector<Point> ccw = {{0, 0}, {0, 9}, {9, 9}, {9, 0}};
    EXPECT_EQ(Drawn(Draw(src, 20, 20, ccw, ccw, nullptr, false)), identity);

    // clip.right 10 keeps the whole square; one column further right is cut.
    const Rect clip{0, 0, 10, 20};
    EXPECT_EQ(Drawn(Draw(src, 20, 20, square, square, &clip, false)), identity);
    const std::vector<Point> moved = {{1, 0}, {10, 0}, {10, 9}, {1, 9}};
    const auto cut = Drawn(Draw(src, 20, 20, square, moved, &clip, false));
    EXPECT_EQ(cut.size(), 90u);
    EXPECT_FALSE(cut.count({10, 0}));
    EXPECT_EQ(cut.at({9, 5}), std::make_pair(8, 5));

    // Above clip.top or below clip.bottom - 1: nothing.
    const Rect below{0, 10, 20, 20}, above{0, 0, 20, 0};
    EXPECT_TRUE(Drawn(Draw(src, 20, 20, square, square, &below, false)).empty());
    EXPECT_TRUE(Drawn(Draw(src, 20, 20, square, square, &above, false)).empty());

    // Cut by clip.top: the rows at and below it are the unclipped draw's rows.
    const std::vector<Point> turned = Turned(15, 12, 16, 12, 0.6);
    const auto whole = Drawn(Draw(src, 30, 26, square, turned, nullptr, false));
    for (int top = 1; top < 24; top += 3) {
        const Rect cutTop{0, top, 30, 26};
        auto expected = whole;
        std::erase_if(expected, [top](const auto& e) { return e.first.second < top; });
        EXPECT_EQ(Drawn(Draw(src, 30, 26, square, turned, &cutTop, false)), expected) << top;
    }

    // One pixel wide: one pixel per row, the left chain's source position.
    const std::vector<Point> line = {{5, 0}, {5, 0}, {5, 9}, {5, 9}};
    const std::vector<Point> lineSrc = {{2, 0}, {7, 0}, {7, 9}, {2, 9}};
    const auto column = Drawn(Draw(src, 20, 20, lineSrc, line, nullptr, false));
    ASSERT_EQ(column.size(), 10u);
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(column.at({5, y}), std::make_pair(2, y));

    // sourceEndExclusive: n + 1 pixels between source columns 0 and n sample 0 to n - 1.
    const int n = 7;
    const std::vector<Point> wide = {{0, 0}, {n, 0}, {n, 3}, {0, 3}};
    const auto sampled = Drawn(Draw(src, 20, 20, wide, wide, nullptr, true));
    for (int x = 0; x <= n; ++x)
        EXPECT_EQ(sampled.at({x, 0}).first, x * n / (n + 1));
}

// A span's step is the source distance over the span's width, cut toward zero for either
// sign; no distance is no step, so an unscaled row keeps to one source row and takes the
// plain copy's path.
TEST(PolygonWalk, SpanStepsDivideTowardZero)
{
    using PolyWalk::kOne;
    struct Case {
        int64_t n, d, step;
    };
    const Case cases[] = {
        {0, 1, 0},
        {0, 7, 0},
        {0, 4096, 0},
        {7, 2, 3},
        {-7, 2, -3},
        {3 * kOne, 3, kOne},
        {-3 * kOne, 3, -kOne},
        {5 * kOne + 1, 5, kOne},
        {int64_t{1} << 40, 3, (int64_t{1} << 40) / 3},
        {-(int64_t{1} << 40), 3, -((int64_t{1} << 40) / 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PolyWalk::Divide(c.n, c.d), c.step) << c.n << " / " << c.d;
}

TEST(PolygonWalk, CoverageOfAxisAlignedBoxes)
{
    const Picture src = CoordinateSource(48, 40);
    const Rect boxes[] = {{0, 0, 0, 0}, {3, 4, 3, 9}, {2, 2, 17, 3}, {5, 1, 30, 22}, {0, 0, 47, 39}};
    for (const Rect& b : boxes) {
        const std::vector<Point> dp = {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}};
        const auto drawn = Drawn(Draw(src, 50, 45, dp, dp, nullptr, false));
        const size_t expected = b.top == b.bottom ? 0 : size_t(b.right - b.left + 1) * (b.bottom - b.top + 1);
        EXPECT_EQ(drawn.size(), expected) << b.left << "," << b.top << "," << b.right << "," << b.bottom;
    }
}

TEST(PolygonWalk, QuarterTurnsAreExactPermutations)
{
    const int w = 13, h = 7;
    const Picture src = CoordinateSource(w, h);
    const std::vector<Point> sp = {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}};
    struct Turn {
        std::vector<Point> dp;
        std::pair<int, int> (*source)(int x, int y);
    };
    const Turn turns[] = {
        {{{h - 1, 0}, {h - 1, w - 1}, {0, w - 1}, {0, 0}},
         [](int x, int y) {
             return std::pair{y, h - 1 - x};
         }},
        {{{w - 1, h - 1}, {0, h - 1}, {0, 0}, {w - 1, 0}},
         [](int x, int y) {
             return std::pair{w - 1 - x, h - 1 - y};
         }},
        {{{0, w - 1}, {0, 0}, {h - 1, 0}, {h - 1, w - 1}},
         [](int x, int y) {
             return std::pair{w - 1 - y, x};
         }},
    };
    for (const Turn& t : turns) {
        const auto drawn = Drawn(Draw(src, 20, 20, sp, t.dp, nullptr, false));
        ASSERT_EQ(drawn.size(), size_t(w * h));
        for (const auto& [xy, uv] : drawn)
            EXPECT_EQ(uv, t.source(xy.first, xy.second));
    }
}

TEST(PolygonWalk, ClipEdgesRoundInBiasedFixedPoint)
{
    const Picture src = CoordinateSource(48, 40);
    // Left edge from (99, 0) to (102, 10): exactly 99.3 on row 1. With clip.right 100 row 0
    // still draws column 99, row 1 draws nothing although 99.3 rounds to 99.
    const std::vector<Point> dp = {{99, 0}, {110, 0}, {110, 10}, {102, 10}};
    const std::vector<Point> sp = {{0, 0}, {11, 0}, {11, 10}, {3, 10}};
    const Rect right{0, 0, 100, 20};
    const auto drawn = Drawn(Draw(src, 120, 20, sp, dp, &right, false));
    EXPECT_TRUE(drawn.count({99, 0}));
    for (int y = 1; y <= 10; ++y)
        EXPECT_FALSE(drawn.count({99, y})) << y;

    // A right edge from (10, 0) to (7, 10) lies at 8.2 on row 6 and at 7.9 on row 7, just
    // left of clip.left 8: row 7 rounds to column 8 but its biased end (8.4) is left of
    // 8.5, so the row is skipped; row 6 (biased 8.7) still draws column 8.
    const std::vector<Point> dp2 = {{0, 0}, {10, 0}, {7, 10}, {0, 10}};
    const Rect left{8, 0, 20, 20};
    const auto drawn2 = Drawn(Draw(src, 20, 20, dp2, dp2, &left, false));
    EXPECT_TRUE(drawn2.count({8, 6}));
    for (int y = 7; y <= 10; ++y)
        EXPECT_FALSE(drawn2.count({8, y})) << y;
}

TEST(PolygonWalk, LeftCutRowStartsAtTheClippedOffset)
{
    // Row 6: the left edge (-5, 0) to (-3, 10) is at -3.8 (biased -3.3, so xl = -4), the right
    // edge at 14; source columns 0 to 9 over the span give du = 9 / 18 = 0.5. The left clip
    // at 0 starts the accumulator at k = floor(0.5 + 3.3) = 3 steps, not at the 4 columns
    // between xl and the clip: the cut row shows source columns 1, 2, 2, 3, 3, 4 where the
    // same row drawn whole shows 2, 2, 3, 3, 4, 4 at those columns.
    const Picture src = CoordinateSource(16, 16);
    const std::vector<Point> dp = {{-5, 0}, {14, 0}, {14, 10}, {-3, 10}};
    const std::vector<Point> sp = {{0, 0}, {9, 0}, {9, 10}, {0, 10}};
    const auto cut = Drawn(Draw(src, 20, 12, sp, dp, nullptr, false));
    const int cutColumns[] = {1, 2, 2, 3, 3, 4};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(cut.at({x, 6}), std::make_pair(cutColumns[x], 6)) << x;

    std::vector<Point> shifted = dp;
    for (Point& p : shifted)
        p.x += 8;
    const auto whole = Drawn(Draw(src, 30, 12, sp, shifted, nullptr, false));
    const int wholeColumns[] = {2, 2, 3, 3, 4, 4};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(whole.at({x + 8, 6}).first, wholeColumns[x]) << x;
}

TEST(PolygonWalk, InputOutsideTheContractDrawsNothing)
{
    const Picture src = CoordinateSource(16, 16);
    const std::vector<Point> sp4 = kSquare16;
    std::vector<PointLists> cases = {
        {"two points", {{0, 0}, {5, 5}}, {{0, 0}, {5, 5}}},
        {"one row", {{0, 3}, {9, 3}, {4, 3}, {1, 3}}, sp4},
        {"repeated point", {{0, 0}, {9, 0}, {9, 0}, {9, 0}}, sp4},
        {"flat inner edge", {{0, 0}, {4, 0}, {9, 0}, {9, 9}, {0, 9}}, {{0, 0}, {4, 0}, {9, 0}, {9, 9}, {0, 9}}},
        {"zero-height side",
         {{0, 0}, {9, 0}, {9, 5}, {12, 5}, {9, 9}, {0, 9}},
         {{0, 0}, {9, 0}, {9, 5}, {12, 5}, {9, 9}, {0, 9}}},
        {"bow tie", {{0, 0}, {9, 9}, {9, 0}, {0, 9}}, sp4},
        {"chain rising again", {{0, 0}, {9, 0}, {9, 9}, {4, 2}, {0, 9}}, {{0, 0}, {9, 0}, {9, 9}, {4, 2}, {0, 9}}},
        {"beyond the fixed point", {{0, 0}, {5000, 0}, {5000, 9}, {0, 9}}, sp4},
        {"source beyond the fixed point", sp4, {{0, 0}, {1 << 30, 0}, {15, 15}, {0, -(1 << 30)}}},
        {"huge coordinates", {{INT32_MIN, INT32_MIN}, {INT32_MAX, 0}, {INT32_MAX, INT32_MAX}, {0, 9}}, sp4},
    };
    for (const PointLists& c : LowEdgeLists(-2049)) // one below the range
        cases.push_back(c);
    for (const PointLists& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Drawn(Draw(src, 20, 20, c.sp, c.dp, nullptr, false)).empty());
        EXPECT_TRUE(Drawn(Draw(src, 20, 20, c.sp, c.dp, nullptr, true)).empty());
    }
    // No points at all, and a negative count.
    Picture dst(7, 4, 4, 0);
    PolyXrgb32ToXrgb32(src.View(), dst.View(), 0, nullptr, nullptr, nullptr, 0, 4);
    PolyXrgb32ToXrgb32(src.View(), dst.View(), 0, sp4.data(), sp4.data(), nullptr, 0, -4);
    EXPECT_TRUE(Drawn(dst).empty());
}

TEST(PolygonWalk, CoordinatesAtTheLowEdgeOfTheRangeDraw)
{
    const Picture src = CoordinateSource(16, 16);
    for (const PointLists& c : LowEdgeLists(-2048)) {
        SCOPED_TRACE(c.what);
        const Picture d = Draw(src, 20, 20, c.sp, c.dp, nullptr, false);
        EXPECT_FALSE(Drawn(d).empty());
        EXPECT_EQ(Drawn(d), Expected(PolyReference::List(c.sp, c.dp, {0, 0, 20, 20}, false, Bounds(src))));
    }
}

TEST(PolygonWalk, LargeClipAndOutsideSourceStayInside)
{
    // A clip far larger than the destination, a polygon running past every side and source
    // corners outside the source: the guard padding and the buffers' ends (sanitizers) hold,
    // and only pixels whose source position lies inside the source are written.
    const Picture src = CoordinateSource(8, 8);
    const Rect huge{-1000, -1000, 1000, 1000};
    const std::vector<Point> dp = {{-30, -20}, {40, -25}, {45, 30}, {-35, 28}};
    const std::vector<Point> sp = {{-20, -20}, {30, -20}, {30, 30}, {-20, 30}};
    const Picture d = Draw(src, 12, 9, sp, dp, &huge, false);
    const auto drawn = Drawn(d);
    EXPECT_FALSE(drawn.empty());
    for (const auto& [xy, uv] : drawn) {
        EXPECT_LT(uv.first, 8);
        EXPECT_LT(uv.second, 8);
    }
    EXPECT_EQ(drawn, Expected(PolyReference::List(sp, dp, {0, 0, 12, 9}, false, {0, 0, 8, 8})));
}
