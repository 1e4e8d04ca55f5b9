// The textured quadrilaterals, rotated drawing and displacement copy of the 32-bit image.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "gfx/displacement_map.h"
#include "gfx/image32.h"
#include "gfx/mul_div.h"
#include "image32_pictures.h"

namespace {

constexpr int kLevel = 4;
constexpr uint32_t kBackground = 0xEEEEEEEE;

void CreateFilled(CImage32& image, int32_t w, int32_t h, uint32_t fill)
{
    ASSERT_EQ(image.Recreate(w, h, false), 0);
    image.Impl()->Clear(fill, nullptr);
}

// Every pixel's value is its position, so a copy shows where each pixel came from.
void CreateNumbered(CImage32& image, int32_t w, int32_t h)
{
    ASSERT_EQ(image.Recreate(w, h, false), 0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            image.Impl()->Row(y)[x] = uint32_t(y) << 8 | uint32_t(x);
}

using Image32Test::Pixels;

TEST(MulDiv, RoundsToNearestAndReportsFailures)
{
    const struct {
        int32_t a, b, c, expected;
    } cases[] = {
        {3, 0x18000, 65536, 5},
        {-3, 0x18000, 65536, -5},
        {7, 1, 2, 4},
        {-7, 1, -2, 4},
        {5, 1, 3, 2},
        {5, 1, 0, -1},
        {INT_MAX, 2, 1, -1},
        {INT_MIN, 1, -1, -1},
        {640, 65536, 65536, 640},
        {100000, 100000, 100000, 100000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
}

TEST(QuadBlt, AxisAlignedQuadCoversTheRectangle)
{
    CImage32 src(kLevel), dst(kLevel);
    CreateFilled(src, 16, 16, 0x00123456);
    CreateFilled(dst, 20, 20, kBackground);
    // Rectangle corners as BltToQuad gives them: the rows top..bottom-1, columns left..right-1.
    const Point pts[4] = {{3, 4}, {11, 4}, {3, 9}, {11, 9}};
    ASSERT_EQ(dst.Impl()->BltToQuad(src, nullptr, pts, nullptr), 0);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x)
            EXPECT_EQ(dst.Impl()->Row(y)[x], (x >= 3 && x < 11 && y >= 4 && y < 9) ? 0x00123456 : kBackground)
                << x << "," << y;
}

TEST(QuadBlt, ShearedQuadFollowsTheBandAndSpanRules)
{
    // A parallelogram with a flat top: the left edge runs (0,0)-(4,8), the right one
    // (8,0)-(12,8), each half a pixel per row. Row y uses the edges at y + 1, so it covers
    // floor((y+1)/2) .. 8 + floor((y+1)/2) - 1; the bottom row 8 is not drawn.
    CImage32 src(kLevel), dst(kLevel);
    CreateFilled(src, 16, 16, 0x00ABCDEF);
    CreateFilled(dst, 16, 12, kBackground);
    const Point sp[4] = {{0, 0}, {8, 0}, {0, 8}, {8, 8}};
    const Point dp[4] = {{0, 0}, {8, 0}, {4, 8}, {12, 8}};
    ASSERT_EQ(dst.Impl()->QuadBlt(src, sp, dp, nullptr, 0), 0);
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            const int32_t from = (y + 1) / 2;
            const bool covered = y < 8 && x >= from && x < from + 8;
            EXPECT_EQ(dst.Impl()->Row(y)[x], covered ? 0x00ABCDEF : kBackground) << x << "," << y;
        }
}

TEST(QuadBlt, ModeZeroEndsOnTheRightTexturePointModeOneBeforeIt)
{
    // Four destination pixels over source columns 0..8: mode 0 steps 8/3 per pixel (in 12.20,
    // truncated) so its last pixel lands just short of column 8; mode 1 steps 2.
    CImage32 src(kLevel);
    CreateNumbered(src, 8, 2);
    const Point sp[4] = {{0, 0}, {8, 0}, {0, 1}, {8, 1}};
    const Point dp[4] = {{0, 0}, {4, 0}, {0, 1}, {4, 1}};
    const struct {
        uint8_t mode;
        std::vector<uint32_t> row;
    } cases[] = {
        {0, {0x100, 0x102, 0x105, 0x107}},
        {1, {0x100, 0x102, 0x104, 0x106}},
    };
    for (const auto& c : cases) {
        CImage32 dst(kLevel);
        CreateFilled(dst, 4, 1, kBackground);
        dst.Impl()->QuadBlt(src, sp, dp, nullptr, c.mode);
        EXPECT_EQ(Pixels(dst), c.row) << int(c.mode);
    }
}

TEST(QuadBlt, KeyedFormLeavesKeyPixels)
{
    CImage32 src(kLevel), plain(kLevel), keyed(kLevel);
    CreateNumbered(src, 6, 6);
    for (int32_t i = 0; i < 6; ++i)
        src.Impl()->Row(i)[(i * 5) % 6] = 0x00FF00FF;
    src.SetColorKeyRgb(0xFF, 0x00, 0xFF);
    CreateFilled(plain, 8, 8, kBackground);
    CreateFilled(keyed, 8, 8, kBackground);
    const Point dp[4] = {{0, 0}, {7, 1}, {1, 7}, {8, 8}};
    plain.Impl()->BltToQuad(src, nullptr, dp, nullptr);
    keyed.Impl()->BltKeyedToQuad(src, nullptr, dp, nullptr);
    CImage32 keyedAsPlain(kLevel);
    CreateFilled(keyedAsPlain, 8, 8, kBackground);
    // The keyed form uses its own corner rule; compare it with the plain walk of the same
    // corners.
    const Point sp[4] = {{0, 0}, {5, 0}, {0, 5}, {5, 5}};
    keyedAsPlain.Impl()->QuadBlt(src, sp, dp, nullptr, 0);
    int keys = 0;
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            const uint32_t p = keyedAsPlain.Impl()->Row(y)[x];
            keys += p == 0x00FF00FF;
            EXPECT_EQ(keyed.Impl()->Row(y)[x], p == 0x00FF00FF ? kBackground : p) << x << "," << y;
        }
    EXPECT_GT(keys, 0);
    EXPECT_NE(Pixels(plain), Pixels(keyed));
}

TEST(QuadBlt, SecondHighestPointOppositeTheTopDrawsNothing)
{
    CImage32 src(kLevel), dst(kLevel);
    CreateFilled(src, 8, 8, 0x00123456);
    CreateFilled(dst, 20, 20, kBackground);
    const Point sp[4] = {{0, 0}, {7, 0}, {0, 7}, {7, 7}};
    const Point dp[4] = {{5, 0}, {15, 6}, {0, 6}, {8, 2}}; // 3 is opposite 0 and next below it
    dst.Impl()->QuadBlt(src, sp, dp, nullptr, 0);
    dst.Impl()->QuadBltKeyed(src, sp, dp, nullptr, 1);
    EXPECT_EQ(Pixels(dst), std::vector<uint32_t>(400, kBackground));
}

TEST(QuadBlt, RandomQuadsStayInsideTheClipAndTheSource)
{
    // Points well inside and far outside the 12.20 range, clips reaching past the picture:
    // nothing outside the clip changes and every written pixel is a source pixel.
    CImage32 src(kLevel), dst(kLevel);
    CreateFilled(src, 9, 7, 0x00C0FFEE);
    uint32_t state = 12345;
    const auto next = [&state](int32_t range) {
        state = state * 1103515245u + 12345u;
        return static_cast<int32_t>((state >> 8) % uint32_t(2 * range + 1)) - range;
    };
    for (int round = 0; round < 400; ++round) {
        CreateFilled(dst, 40, 30, kBackground);
        const int32_t range = round % 4 == 0 ? 3000000 : round % 4 == 1 ? 3000 : 60;
        Point sp[4], dp[4];
        for (int i = 0; i < 4; ++i) {
            sp[i] = {next(range / 2), next(range / 2)};
            dp[i] = {next(range), next(range)};
        }
        const Rect clip = round % 3 == 0 ? Rect{8, 6, 32, 24} : Rect{-50, -50, 100, 100};
        const Rect inside = Intersect(clip, {0, 0, 40, 30});
        if (round & 1)
            dst.Impl()->QuadBlt(src, sp, dp, &clip, uint8_t(round & 2 ? 1 : 0));
        else
            dst.Impl()->QuadBltKeyed(src, sp, dp, &clip, uint8_t(round & 2 ? 1 : 0));
        for (int32_t y = 0; y < 30; ++y)
            for (int32_t x = 0; x < 40; ++x) {
                const uint32_t p = dst.Impl()->Row(y)[x];
                const bool inClip = x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom;
                ASSERT_TRUE(p == kBackground || (inClip && p == 0x00C0FFEE)) << round << ": " << x << "," << y;
            }
    }
}

TEST(RotatedBlt, NoTurnAtUnitScaleDrawsTheUnrotatedCorners)
{
    CImage32 src(kLevel);
    CreateNumbered(src, 6, 4);
    const Point corners[4] = {{3, 2}, {9, 2}, {3, 6}, {9, 6}};
    for (int32_t anchor : {0, 1, 2, 3, 4, 9}) {
        CImage32 rotated(kLevel), quad(kLevel), keyed(kLevel), keyedQuad(kLevel);
        for (CImage32* d : {&rotated, &quad, &keyed, &keyedQuad})
            CreateFilled(*d, 14, 10, kBackground);
        rotated.Impl()->BltRotated(src, nullptr, 3, 2, 0, 65536, anchor, nullptr);
        quad.Impl()->BltToQuad(src, nullptr, corners, nullptr);
        keyed.Impl()->BltKeyedRotated(src, nullptr, 3, 2, 0, 65536, anchor, nullptr);
        keyedQuad.Impl()->BltKeyedToQuad(src, nullptr, corners, nullptr);
        EXPECT_EQ(Pixels(rotated), Pixels(quad)) << anchor;
        EXPECT_EQ(Pixels(keyed), Pixels(keyedQuad)) << anchor;
        EXPECT_NE(Pixels(rotated), Pixels(keyed)); // the corner rules differ
    }
}

TEST(RotatedBlt, ScaleRoundsAndUnknownAnchorsPivotOnTheTopLeft)
{
    CImage32 src(kLevel);
    CreateNumbered(src, 3, 2);
    // 3 x 1.5 = 4.5 rounds to 5, 2 x 1.5 = 3.
    const Point corners[4] = {{1, 1}, {6, 1}, {1, 4}, {6, 4}};
    CImage32 scaled(kLevel), quad(kLevel);
    CreateFilled(scaled, 10, 8, kBackground);
    CreateFilled(quad, 10, 8, kBackground);
    scaled.Impl()->BltRotated(src, nullptr, 1, 1, 0, 0x18000, 0, nullptr);
    quad.Impl()->BltToQuad(src, nullptr, corners, nullptr);
    EXPECT_EQ(Pixels(scaled), Pixels(quad));

    CImage32 bigger(kLevel);
    CreateNumbered(bigger, 10, 6);
    for (int32_t angle : {64, 200}) {
        CImage32 zero(kLevel), unknown(kLevel), centre(kLevel);
        for (CImage32* d : {&zero, &unknown, &centre})
            CreateFilled(*d, 40, 40, kBackground);
        zero.Impl()->BltRotated(bigger, nullptr, 20, 20, angle, 65536, 0, nullptr);
        unknown.Impl()->BltRotated(bigger, nullptr, 20, 20, angle, 65536, 7, nullptr);
        centre.Impl()->BltRotated(bigger, nullptr, 20, 20, angle, 65536, 4, nullptr);
        EXPECT_EQ(Pixels(zero), Pixels(unknown)) << angle;
        EXPECT_NE(Pixels(zero), Pixels(centre)) << angle;
    }
}

TEST(Displace, ZeroMapCopiesOneToOneAlsoWhenClipped)
{
    CImage32 src(kLevel);
    CreateNumbered(src, 8, 6);
    const Rect srcRect{1, 1, 7, 5};
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{2, 1}, {-3, 0}, {0, -2}, {-2, -3}}) {
        CImage32 displaced(kLevel), copied(kLevel);
        CreateFilled(displaced, 8, 6, kBackground);
        CreateFilled(copied, 8, 6, kBackground);
        const DisplacementMap map(6, 4);
        EXPECT_EQ(displaced.Impl()->Displace(src, map, x, y, &srcRect, nullptr), 0);
        copied.Impl()->Blt(src, x, y, &srcRect, nullptr, nullptr);
        EXPECT_EQ(Pixels(displaced), Pixels(copied)) << x << "," << y;
    }
}

TEST(Displace, OffsetsReadElsewhereAndLeaveWhatFallsOutside)
{
    CImage32 src(kLevel), dst(kLevel);
    CreateNumbered(src, 4, 2);
    CreateFilled(dst, 4, 2, kBackground);
    DisplacementMap map(3, 2); // no entry for column 3: no offset there
    map.Set(0, 0, {2, 1});
    map.Set(1, 0, {-5, 0}); // outside the source: the pixel is left
    map.Set(2, 1, {0, -1});
    map.Set(0, 1, {0, 7});
    EXPECT_EQ(dst.Impl()->Displace(src, map, 0, 0, nullptr, nullptr), 0);
    EXPECT_EQ(Pixels(dst), (std::vector<uint32_t>{0x102, kBackground, 0x002, 0x003, kBackground, 0x101, 0x002, 0x103}));
    CImage32 untouched(kLevel);
    CreateFilled(untouched, 4, 2, kBackground);
    EXPECT_EQ(untouched.Impl()->DisplaceKeyed(src, map, 0, 0, nullptr, nullptr), 0);
    EXPECT_EQ(Pixels(untouched), std::vector<uint32_t>(8, kBackground));
}

} // namespace
