#include <gtest/gtest.h>

#include <vector>

#include "gfx/blit_clip.h"

namespace {

PixelView ViewOf(int32_t w, int32_t h)
{
    PixelView v;
    v.valid = 1;
    v.bounds = {0, 0, w, h};
    return v;
}

struct OneToOneCase {
    int32_t x, y;
    bool hasClip;
    Rect clip;
    int result;
    Rect src, dst;
};

TEST(ClipBlitRects, OneToOneMovesTheSourceWithEveryCut)
{
    const PixelView dst = ViewOf(20, 15), src = ViewOf(10, 10);
    const OneToOneCase cases[] = {
        {0, 0, false, {}, 0, {0, 0, 10, 10}, {0, 0, 10, 10}},
        {-3, 0, false, {}, 0, {3, 0, 10, 10}, {0, 0, 7, 10}}, // columns 3..9 at 0..6
        {0, -4, false, {}, 0, {0, 4, 10, 10}, {0, 0, 10, 6}},
        {15, 12, false, {}, 0, {0, 0, 5, 3}, {15, 12, 20, 15}}, // right and bottom cut
        {2, 3, true, {4, 5, 8, 9}, 0, {2, 2, 6, 6}, {4, 5, 8, 9}},
        {2, 3, true, {-50, -50, 500, 500}, 0, {0, 0, 10, 10}, {2, 3, 12, 13}}, // clip limited
        {20, 0, false, {}, 1, {}, {}},                                         // right of the destination
        {-10, 0, false, {}, 1, {}, {}},
        {0, 0, true, {12, 0, 18, 15}, 1, {}, {}}, // outside the clip
    };
    for (const auto& c : cases) {
        BlitSetup s;
        const int r = ClipBlitRects(dst, src, c.x, c.y, s, nullptr, nullptr, c.hasClip ? &c.clip : nullptr);
        EXPECT_EQ(r, c.result) << c.x << "," << c.y;
        if (r != 0)
            continue;
        EXPECT_EQ(s.oneToOne, 1);
        EXPECT_EQ(s.src, c.src) << c.x << "," << c.y;
        EXPECT_EQ(s.dst, c.dst) << c.x << "," << c.y;
    }
}

TEST(ClipBlitRects, SourceRectangleIsNotLimitedToTheSource)
{
    const PixelView dst = ViewOf(100, 100), src = ViewOf(10, 10);
    const Rect big{-5, -5, 30, 30};
    BlitSetup s;
    ASSERT_EQ(ClipBlitRects(dst, src, 0, 0, s, &big, nullptr, nullptr), 0);
    EXPECT_EQ(s.src, big);
    EXPECT_EQ(s.dst, (Rect{0, 0, 35, 35}));
}

// Positions and source rectangles near the ends of the 32-bit range: the far edge lies past
// the range, so a wrapped sum would place the picture on the other side (and is undefined).
TEST(ClipBlitRects, FarOffPositionsClipAwayOrCutWithoutWrapping)
{
    constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;
    const PixelView dst = ViewOf(20, 15), src = ViewOf(10, 10);
    const Rect wide{kMin, 0, kMax, 4};     // wider than 32 bits can say
    const Rect tall{0, kMax - 6, 4, kMax}; // its last rows
    const Size stretched{kMax, 3}, short3{3, 3};
    struct Case {
        int32_t x, y;
        const Rect* srcRect;
        const Size* size;
        int result;
        Rect src, dst;
    };
    const Case cases[] = {
        {kMax - 3, 0, nullptr, nullptr, 1, {}, {}},
        {0, kMax - 1, nullptr, nullptr, 1, {}, {}},
        {kMin, 0, nullptr, nullptr, 1, {}, {}},
        {kMax, kMax, nullptr, &short3, 1, {}, {}},
        {kMin + 2, 0, nullptr, &short3, 1, {}, {}},
        {kMax - 3, 0, nullptr, &stretched, 1, {}, {}},
        // Placed so that its middle covers the destination: cut at both sides.
        {kMin, 0, &wide, nullptr, 0, {0, 0, 20, 4}, {0, 0, 20, 4}},
        {-2, 2, &tall, nullptr, 0, {2, kMax - 6, 4, kMax}, {0, 2, 2, 8}},
        {1, 2, &tall, nullptr, 0, {0, kMax - 6, 4, kMax}, {1, 2, 5, 8}},
    };
    for (const auto& c : cases) {
        BlitSetup s;
        const int r = ClipBlitRects(dst, src, c.x, c.y, s, c.srcRect, c.size, nullptr);
        EXPECT_EQ(r, c.result) << c.x << "," << c.y;
        if (r != 0)
            continue;
        EXPECT_EQ(s.src, c.src) << c.x << "," << c.y;
        EXPECT_EQ(s.dst, c.dst) << c.x << "," << c.y;
    }
}

TEST(ClipBlitRects, StretchNothingVisible)
{
    const PixelView dst = ViewOf(20, 20), src = ViewOf(4, 4);
    BlitSetup s;
    const Size zeroWide{0, 5}, zeroHigh{5, 0}, big{8, 8};
    const Rect clip{10, 10, 20, 20};
    EXPECT_EQ(ClipBlitRects(dst, src, 0, 0, s, nullptr, &zeroWide, nullptr), 1);
    EXPECT_EQ(ClipBlitRects(dst, src, 0, 0, s, nullptr, &zeroHigh, nullptr), 1);
    EXPECT_EQ(ClipBlitRects(dst, src, 0, 0, s, nullptr, &big, &clip), 1);
    EXPECT_EQ(ClipBlitRects(dst, src, 0, 0, s, nullptr, &big, nullptr), 0);
    EXPECT_EQ(s.oneToOne, 0);
    EXPECT_EQ(s.xDivisor, 8);
    EXPECT_EQ(s.xStep, 0);
    EXPECT_EQ(s.xRemainder, 4);
    EXPECT_EQ(s.xErrorStart, -9);
}

// Uncut, the surface walk (which steps before it reads) samples column
// k x step + max(0, ceil((k + 1) x rem / m) - 1) for a stretch of n columns to m.
int32_t SurfaceColumn(int32_t k, int32_t n, int32_t m)
{
    const int32_t step = n / m, rem = n % m;
    const int32_t up = ((k + 1) * rem + m - 1) / m;
    return k * step + (up > 0 ? up - 1 : 0);
}

std::vector<int32_t> SurfaceColumns(const BlitSetup& s, int32_t n)
{
    std::vector<int32_t> cols(static_cast<size_t>(s.dst.Width()));
    WalkSurfaceAxis(StretchColumns(s), s.src.left, n, cols.data());
    return cols;
}

TEST(ClipBlitRects, StretchedCutKeepsTheUncutColumnMapping)
{
    for (int32_t n = 1; n <= 12; ++n) {
        for (int32_t m = 1; m <= 12; ++m) {
            // Equal widths take the stretch path when the heights differ.
            const Size size{m, 3};
            const PixelView dst = ViewOf(40, 40), src = ViewOf(n, 5);
            for (int32_t cut = 0; cut < m; ++cut) {
                const Rect clip{10 + cut, 0, 40, 40};
                BlitSetup s;
                ASSERT_EQ(ClipBlitRects(dst, src, 10, 0, s, nullptr, &size, &clip), 0);
                ASSERT_EQ(s.dst.left, 10 + cut);
                const std::vector<int32_t> cols = SurfaceColumns(s, n);
                // The strict test of the cut error: one column cut off equal widths samples one
                // column to the left of the uncut mapping.
                const int32_t shift = (n == m && cut == 1) ? 1 : 0;
                for (int32_t i = 0; i < static_cast<int32_t>(cols.size()); ++i)
                    ASSERT_EQ(cols[i], SurfaceColumn(cut + i, n, m) - shift)
                        << n << " to " << m << ", cut " << cut << ", column " << cut + i;
            }
        }
    }
}

TEST(ClipBlitRects, StretchedTopCutWorksLikeTheLeft)
{
    const PixelView dst = ViewOf(40, 40), src = ViewOf(3, 7);
    const Size size{5, 7}; // equal heights
    const Rect clip{0, 1, 40, 40};
    BlitSetup s;
    ASSERT_EQ(ClipBlitRects(dst, src, 0, 0, s, nullptr, &size, &clip), 0);
    std::vector<int32_t> rows(static_cast<size_t>(s.dst.Height()));
    WalkSurfaceAxis(StretchRows(s), 0, 7, rows.data());
    EXPECT_EQ(rows, (std::vector<int32_t>{0, 1, 2, 3, 4, 5})); // one above the uncut rows
}

TEST(Walks, SurfaceStepsFirstImageReadsFirst)
{
    const PixelView dst = ViewOf(10, 10), src = ViewOf(3, 3);
    const Rect two{0, 0, 2, 1}, three{0, 0, 3, 1};
    const Size four{4, 1}, twoWide{2, 2};
    BlitSetup s;
    std::vector<int32_t> cols(4);
    ASSERT_EQ(ClipBlitRects(dst, src, 0, 0, s, &two, &four, nullptr), 0);
    WalkSurfaceAxis(StretchColumns(s), 0, 2, cols.data());
    EXPECT_EQ(cols, (std::vector<int32_t>{0, 0, 1, 1}));
    WalkImageAxis(StretchColumns(s), 0, 2, cols.data());
    EXPECT_EQ(cols, (std::vector<int32_t>{0, 0, 0, 1}));
    cols.resize(2);
    ASSERT_EQ(ClipBlitRects(dst, src, 0, 0, s, &three, &twoWide, nullptr), 0);
    WalkSurfaceAxis(StretchColumns(s), 0, 3, cols.data());
    EXPECT_EQ(cols, (std::vector<int32_t>{0, 1}));
}

TEST(Walks, StepsStayInsideTheGivenRange)
{
    const StretchAxis axis{0, 6, -2, 5, 3, 1}; // runs well past 2
    std::vector<int32_t> cols(6);
    WalkImageAxis(axis, 0, 2, cols.data());
    for (int32_t c : cols)
        EXPECT_TRUE(c >= 0 && c < 2);
    WalkImageAxisMirrored({1, 6, -2, 5, 3, 1}, 0, 2, cols.data());
    for (int32_t c : cols)
        EXPECT_TRUE(c >= 0 && c < 2);
}

struct MirroredCase {
    int32_t x;
    Rect clip;
    Rect src, dst;
};

TEST(ClipBlitRectsMirrored, OneToOneCutsComeOffTheOtherSide)
{
    const Rect dstBounds{0, 0, 10, 10}, srcBounds{0, 0, 4, 4};
    const MirroredCase cases[] = {
        {0, {0, 0, 10, 10}, {0, 0, 4, 4}, {0, 0, 4, 4}},
        {-1, {0, 0, 10, 10}, {0, 0, 3, 4}, {0, 0, 3, 4}}, // p2 p1 p0 remain
        {8, {0, 0, 10, 10}, {2, 0, 4, 4}, {8, 0, 10, 4}}, // p3 p2 remain
        {0, {1, 1, 3, 3}, {1, 1, 3, 3}, {1, 1, 3, 3}},
    };
    for (const auto& c : cases) {
        BlitSetup s;
        Rect clip = c.clip;
        ASSERT_EQ(ClipBlitRectsMirrored(dstBounds, srcBounds, c.x, 0, s, nullptr, nullptr, clip), 0);
        EXPECT_EQ(s.src, c.src) << c.x;
        EXPECT_EQ(s.dst, c.dst) << c.x;
    }
}

TEST(ClipBlitRectsMirrored, StretchUsesDoubledTermsAndSamplesTheNearestColumn)
{
    const Rect dstBounds{0, 0, 20, 20}, srcBounds{0, 0, 2, 2};
    Rect clip = dstBounds;
    const Size four{4, 2};
    BlitSetup s;
    ASSERT_EQ(ClipBlitRectsMirrored(dstBounds, srcBounds, 0, 0, s, nullptr, &four, clip), 0);
    EXPECT_EQ(s.xDivisor, 8);
    EXPECT_EQ(s.xStep, 0);
    EXPECT_EQ(s.xRemainder, 4);
    EXPECT_EQ(s.xErrorStart, -5);
    std::vector<int32_t> cols(4);
    WalkImageAxisMirrored(StretchColumns(s, true), 0, 2, cols.data());
    EXPECT_EQ(cols, (std::vector<int32_t>{1, 1, 0, 0}));
}

TEST(ClipBlitRectsMirrored, ReversedSourceRectangleAndLimitedClip)
{
    const Rect dstBounds{0, 0, 640, 480}, srcBounds{0, 0, 4, 4};
    const Rect reversed{3, 0, 1, 4};
    Rect clip{-10, -10, 5000, 5000};
    BlitSetup s;
    EXPECT_EQ(ClipBlitRectsMirrored(dstBounds, srcBounds, 0, 0, s, &reversed, nullptr, clip), 1);
    EXPECT_EQ(clip, dstBounds);
}

} // namespace
