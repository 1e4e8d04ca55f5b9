// The turned, scaled and flipped drawing: the corner builders against the documented
// corner lists, and the drawing on headless surfaces with pictures whose pixels hold their
// coordinates.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <vector>

#include "coded_surfaces.h"
#include "gfx/blend_tables.h"
#include "gfx/poly/turn_corners.h"
#include "gfx/poly/turned_draw.h"
#include "gfx/surface.h"
#include "support/surface_factory.h"

using namespace CodedSurfaces;
using TestSupport::HeadlessDisplayScope;
using TestSupport::SurfaceBytes;
using TestSupport::SurfacePixelAt;

namespace {

// Every corner builder against the corner lists the drawing is specified with.
TEST(TurnCorners, DocumentedCorners)
{
    using namespace TurnCorners;
    struct Case {
        const char* what;
        std::optional<Quad> corners;
        Quad expected;
    };
    const Case cases[] = {
        {"flip 0", CardFlip(80, 120, 400, 300, 0), {{{360, 240}, {439, 240}, {439, 359}, {360, 359}}}},
        {"flip 64", CardFlip(80, 120, 400, 300, 64), {{{372, 207}, {427, 256}, {427, 344}, {372, 392}}}},
        {"flip 128", CardFlip(80, 120, 400, 300, 128), {{{400, 180}, {399, 260}, {399, 339}, {400, 419}}}},
        {"flip 256 mirrored over 82 columns",
         CardFlip(80, 120, 400, 300, 256),
         {{{440, 240}, {359, 240}, {359, 359}, {440, 359}}}},
        {"flip 384: the right edge taller",
         CardFlip(80, 120, 400, 300, 384),
         {{{400, 260}, {399, 180}, {399, 419}, {400, 339}}}},
        {"flip 512 + 64 as 64", CardFlip(80, 120, 400, 300, 576), {{{372, 207}, {427, 256}, {427, 344}, {372, 392}}}},
        {"rotated 10 x 10 about (100, 100)",
         RotatedScaled(10, 10, 100, 100, 0, 65536, 65536),
         {{{96, 96}, {105, 96}, {105, 105}, {96, 105}}}},
        {"rotated, odd distance at scale 2",
         RotatedScaled(10, 10, 100, 100, 0, 131072, 65536),
         {{{91, 96}, {109, 96}, {109, 105}, {91, 105}}}},
        {"rotated a quarter turn clockwise",
         RotatedScaled(10, 10, 100, 100, 128, 65536, 65536),
         {{{104, 96}, {104, 105}, {95, 105}, {95, 96}}}},
        {"rotated with a negative scale: mirrored",
         RotatedScaled(10, 10, 100, 100, 0, -65536, 65536),
         {{{104, 96}, {96, 96}, {96, 105}, {104, 105}}}},
        {"rotated, angle -512 as 0",
         RotatedScaled(10, 10, 100, 100, -512, 65536, 65536),
         {{{96, 96}, {105, 96}, {105, 105}, {96, 105}}}},
        {"anchored top-left",
         Anchored(10, 10, 100, 100, 0, 65536, kPivotTopLeft),
         {{{100, 100}, {110, 100}, {110, 110}, {100, 110}}}},
        {"anchored top-left, a quarter turn",
         Anchored(10, 10, 100, 100, 128, 65536, kPivotTopLeft),
         {{{100, 100}, {100, 110}, {90, 110}, {90, 100}}}},
        {"anchored top-right, a quarter turn",
         Anchored(10, 10, 100, 100, 128, 65536, kPivotTopRight),
         {{{110, 90}, {110, 100}, {100, 100}, {100, 90}}}},
        {"anchored bottom-left, half a turn",
         Anchored(10, 20, 100, 100, 256, 65536, kPivotBottomLeft),
         {{{100, 140}, {90, 140}, {90, 120}, {100, 120}}}},
        {"anchored bottom-right, scale 2",
         Anchored(10, 20, 100, 100, 0, 131072, kPivotBottomRight),
         {{{100, 100}, {120, 100}, {120, 140}, {100, 140}}}},
        {"anchored centre, a quarter turn",
         Anchored(10, 10, 100, 100, 128, 65536, kPivotCentre),
         {{{110, 100}, {110, 110}, {100, 110}, {100, 100}}}},
        {"quarter 0", QuarterTurn(30, 20, 5, 7, 0, 0), {{{5, 7}, {34, 7}, {34, 26}, {5, 26}}}},
        {"quarter 45 unturned", QuarterTurn(30, 20, 5, 7, 45, 0), {{{5, 7}, {34, 7}, {34, 26}, {5, 26}}}},
        {"quarter 90", QuarterTurn(30, 20, 5, 7, 90, 0), {{{24, 7}, {24, 36}, {5, 36}, {5, 7}}}},
        {"quarter 180", QuarterTurn(30, 20, 5, 7, 180, 0), {{{34, 26}, {5, 26}, {5, 7}, {34, 7}}}},
        {"quarter 270", QuarterTurn(30, 20, 5, 7, 270, 0), {{{5, 36}, {5, 7}, {24, 7}, {24, 36}}}},
        {"quarter 90 at half size", QuarterTurn(30, 20, 5, 7, 90, 32768), {{{14, 7}, {14, 21}, {5, 21}, {5, 7}}}},
        {"quarter 90 at scale 1", QuarterTurn(30, 20, 5, 7, 90, 65536), {{{24, 7}, {24, 36}, {5, 36}, {5, 7}}}},
        {"area corners", OfArea({3, 4, 13, 24}), {{{3, 4}, {12, 4}, {12, 23}, {3, 23}}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.corners.has_value()) << c.what;
        EXPECT_EQ(*c.corners, c.expected) << c.what;
    }
}

TEST(TurnCorners, NothingForZeroScalesSizesAndUnknownAnchors)
{
    using namespace TurnCorners;
    EXPECT_FALSE(RotatedScaled(10, 10, 0, 0, 0, 0, 65536));
    EXPECT_FALSE(RotatedScaled(10, 10, 0, 0, 0, 65536, 0));
    EXPECT_FALSE(RotatedScaled(1, 10, 0, 0, 0, 65536, 65536)); // far corners 0 apart
    EXPECT_FALSE(RotatedScaled(10, 1, 0, 0, 0, 65536, 65536));
    EXPECT_FALSE(RotatedScaled(10, 10, 0, 0, 0, 65536, 3640)); // 9 x 3640 / 65536 = 0.49988: 0
    EXPECT_TRUE(RotatedScaled(10, 10, 0, 0, 0, 65536, 3641));  // 0.50002 rounds to 1
    EXPECT_FALSE(Anchored(10, 10, 0, 0, 0, 0, kPivotTopLeft));
    EXPECT_FALSE(Anchored(0, 10, 0, 0, 0, 65536, kPivotTopLeft));
    EXPECT_FALSE(Anchored(10, 10, 0, 0, 0, 3000, kPivotTopLeft)); // scaled to 0
    for (const int32_t anchor : {-1, 5, 1000})
        EXPECT_FALSE(Anchored(10, 10, 0, 0, 0, 65536, anchor)) << anchor;
    // Extreme positions wrap instead of overflowing.
    EXPECT_EQ(QuarterTurn(30, 20, INT32_MAX, INT32_MAX, 0, 0)[1].x, INT32_MIN + 28);
}

class TurnedDraw : public ::testing::Test {
protected:
    void SetUp() override { BlendTables::EnsureBlendTables(); }
    HeadlessDisplayScope scope{kPixelXrgb32};

    // Every destination pixel of `dst` is `expected(x, y)`, or the background when that gives 0.
    static void ExpectPixels(const CSurface& dst, uint32_t background,
                             const std::function<uint32_t(int32_t, int32_t)>& expected)
    {
        int32_t w = 0, h = 0;
        dst.GetSize(w, h);
        int failures = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const uint32_t want = expected(x, y) ? expected(x, y) : background;
                if (SurfacePixelAt(dst, x, y) != want && ++failures <= 5)
                    ADD_FAILURE() << "at (" << x << ", " << y << "): " << std::hex << SurfacePixelAt(dst, x, y)
                                  << " instead of " << want;
            }
        EXPECT_EQ(failures, 0);
    }
};

// Quarter turns move every pixel: exact permutations, keyed and plain, at scale 0 (full
// size) and 65536.
TEST_F(TurnedDraw, QuarterTurnsAreExactPermutations)
{
    constexpr int32_t W = 13, H = 7, X = 4, Y = 6;
    CSurface src;
    MakeCoded(scope, src, W, H);
    struct Turn {
        int32_t degrees;
        int32_t boxW, boxH;
        std::function<void(int32_t, int32_t, int32_t&, int32_t&)> place; // source to destination
    };
    const Turn turns[] = {
        {0, W, H, [](int32_t u, int32_t v, int32_t& x, int32_t& y) { x = X + u, y = Y + v; }},
        {90, H, W, [](int32_t u, int32_t v, int32_t& x, int32_t& y) { x = X + H - 1 - v, y = Y + u; }},
        {180, W, H, [](int32_t u, int32_t v, int32_t& x, int32_t& y) { x = X + W - 1 - u, y = Y + H - 1 - v; }},
        {270, H, W, [](int32_t u, int32_t v, int32_t& x, int32_t& y) { x = X + v, y = Y + W - 1 - u; }},
    };
    for (const Turn& t : turns)
        for (const bool keyed : {false, true})
            for (const int32_t scale : {0, 65536}) {
                SCOPED_TRACE(testing::Message() << t.degrees << " degrees, keyed " << keyed << ", scale " << scale);
                CSurface dst;
                MakeFilled(scope, dst, 32, 32, 0);
                const int r = keyed ? DrawQuarterTurnKeyed(&dst, &src, X, Y, t.degrees, scale)
                                    : DrawQuarterTurn(&dst, &src, X, Y, t.degrees, scale);
                EXPECT_EQ(r, 0);
                std::vector<uint32_t> want(32 * 32, 0);
                for (int32_t v = 0; v < H; ++v)
                    for (int32_t u = 0; u < W; ++u) {
                        int32_t x = 0, y = 0;
                        t.place(u, v, x, y);
                        want[size_t(y * 32 + x)] = Code(u, v);
                    }
                ExpectPixels(dst, 0, [&](int32_t x, int32_t y) { return want[size_t(y * 32 + x)]; });
            }
}

// The keyed quarter turn leaves the key's pixels; the plain one copies them.
TEST_F(TurnedDraw, QuarterTurnKeyedSkipsTheKey)
{
    CSurface src, keyed, plain;
    MakeCoded(scope, src, 8, 8);
    TestSupport::PutSurfacePixel(src, 2, 5, kKey);
    MakeFilled(scope, keyed, 16, 16, 7);
    MakeFilled(scope, plain, 16, 16, 7);
    EXPECT_EQ(DrawQuarterTurnKeyed(&keyed, &src, 0, 0, 180, 0), 0);
    EXPECT_EQ(DrawQuarterTurn(&plain, &src, 0, 0, 180, 0), 0);
    EXPECT_EQ(SurfacePixelAt(keyed, 5, 2), 7u);
    EXPECT_EQ(SurfacePixelAt(plain, 5, 2), kKey);
    EXPECT_EQ(SurfacePixelAt(keyed, 7, 7), Code(0, 0));
}

// A 10 x 10 picture about (100, 100) lands on columns and rows 96 to 105 pixel for pixel;
// the anchored one at (100, 100) covers 100 to 110, one more each way.
TEST_F(TurnedDraw, RotatedAndAnchoredBoxes)
{
    CSurface src;
    MakeCoded(scope, src, 10, 10);
    for (const bool keyed : {false, true}) {
        CSurface dst;
        MakeFilled(scope, dst, 128, 128, 0);
        EXPECT_EQ(keyed ? DrawRotatedScaledKeyed(&dst, &src, 100, 100, 0, 65536, 65536, nullptr)
                        : DrawRotatedScaled(&dst, &src, 100, 100, 0, 65536, 65536, nullptr),
                  0);
        ExpectPixels(dst, 0, [](int32_t x, int32_t y) {
            return x >= 96 && x <= 105 && y >= 96 && y <= 105 ? Code(x - 96, y - 96) : 0;
        });
    }
    CSurface dst;
    MakeFilled(scope, dst, 128, 128, 0);
    EXPECT_EQ(dst.DrawRotatedAnchored(&src, 100, 100, 0, 65536, 0, nullptr, nullptr), 0);
    int32_t covered = 0;
    for (int32_t y = 0; y < 128; ++y)
        for (int32_t x = 0; x < 128; ++x)
            if (SurfacePixelAt(dst, x, y) & kMark) {
                ++covered;
                EXPECT_TRUE(x >= 100 && x <= 110 && y >= 100 && y <= 110) << x << ", " << y;
            }
    EXPECT_EQ(covered, 11 * 11);
    EXPECT_EQ(SurfacePixelAt(dst, 100, 100), Code(0, 0));
}

// The caller's clip cuts the rotated picture; a clip at the picture's area leaves it whole.
TEST_F(TurnedDraw, RotatedUsesTheCallersClip)
{
    CSurface src, dst;
    MakeCoded(scope, src, 10, 10);
    MakeFilled(scope, dst, 128, 128, 0);
    const Rect clip{98, 90, 128, 103};
    EXPECT_EQ(DrawRotatedScaled(&dst, &src, 100, 100, 0, 65536, 65536, &clip), 0);
    ExpectPixels(dst, 0, [](int32_t x, int32_t y) {
        return x >= 98 && x <= 105 && y >= 96 && y <= 102 ? Code(x - 96, y - 96) : 0;
    });
}

// A sub-rectangle anchored at its centre and turned half a turn: the rectangle's pixels,
// upside down, about the centre of its 9 x 9 box.
TEST_F(TurnedDraw, AnchoredRectangleAboutItsCentre)
{
    CSurface src, dst;
    MakeCoded(scope, src, 20, 20);
    MakeFilled(scope, dst, 64, 64, 0);
    const Rect area{4, 6, 12, 14}; // 8 x 8: box (20, 20) to (28, 28), pivot (24, 24)
    EXPECT_EQ(dst.DrawRotatedAnchored(&src, 20, 20, 256, 65536, 4, &area, nullptr), 0);
    // Half a turn about (24, 24) sends the box to (20, 20) .. (28, 28) again, reversed.
    EXPECT_EQ(SurfacePixelAt(dst, 28, 28), Code(4, 6));
    EXPECT_EQ(SurfacePixelAt(dst, 20, 20), Code(11, 13));
    EXPECT_EQ(SurfacePixelAt(dst, 19, 19), 0u);
}

TEST_F(TurnedDraw, BlendAtFullOpacityIsTheKeyedDraw)
{
    CSurface src;
    MakeCoded(scope, src, 24, 16);
    TestSupport::PutSurfacePixel(src, 5, 5, kKey);
    const auto draw = [&](const std::function<int(CSurface&)>& f) {
        CSurface dst;
        MakeFilled(scope, dst, 64, 64, 0x00808080);
        EXPECT_EQ(f(dst), 0);
        return SurfaceBytes(dst);
    };
    const auto keyed =
        draw([&](CSurface& d) { return DrawRotatedScaledKeyed(&d, &src, 30, 30, 40, 70000, 60000, nullptr); });
    for (const int32_t opacity : {256, 300, INT32_MAX})
        EXPECT_EQ(
            draw([&](CSurface& d) { return DrawRotatedScaledBlend(&d, &src, 30, 30, 40, 70000, 60000, opacity); }),
            keyed)
            << opacity;
    // Below 256 the blended polygon at the opacity's low byte, on the same corners.
    const Quad to = *TurnCorners::RotatedScaled(24, 16, 30, 30, 40, 70000, 60000);
    const Quad from = TurnCorners::OfArea({0, 0, 24, 16});
    for (const int32_t opacity : {255, 128, -128}) {
        const auto blended =
            draw([&](CSurface& d) { return DrawRotatedScaledBlend(&d, &src, 30, 30, 40, 70000, 60000, opacity); });
        EXPECT_EQ(blended, draw([&](CSurface& d) {
                      return DrawPolygonBlendKeyed(&d, &src, opacity & 255, from.data(), to.data(), nullptr, 0, 4);
                  }))
            << opacity;
        if (opacity != 255) // 255 is full strength on 32-bit pictures
            EXPECT_NE(blended, keyed) << opacity;
    }
}

// Zero scales, one-pixel pictures and unknown anchors draw nothing and answer 0; a missing
// source is the blit's 1.
TEST_F(TurnedDraw, NothingDrawn)
{
    CSurface src, column, dst;
    MakeCoded(scope, src, 10, 10);
    MakeCoded(scope, column, 1, 10);
    MakeFilled(scope, dst, 32, 32, 0);
    const auto before = SurfaceBytes(dst);
    const std::pair<const char*, std::function<int()>> calls[] = {
        {"rotated scale 0", [&] { return DrawRotatedScaled(&dst, &src, 16, 16, 0, 0, 65536, nullptr); }},
        {"rotated keyed scale 0", [&] { return DrawRotatedScaledKeyed(&dst, &src, 16, 16, 0, 65536, 0, nullptr); }},
        {"rotated one column", [&] { return DrawRotatedScaled(&dst, &column, 16, 16, 0, 65536, 65536, nullptr); }},
        {"blend scale 0", [&] { return DrawRotatedScaledBlend(&dst, &src, 16, 16, 0, 0, 65536, 100); }},
        {"blend one column", [&] { return DrawRotatedScaledBlend(&dst, &column, 16, 16, 0, 65536, 65536, 100); }},
        {"anchored scale 0", [&] { return dst.DrawRotatedAnchored(&src, 1, 1, 0, 0, 0, nullptr, nullptr); }},
        {"anchor 5", [&] { return dst.DrawRotatedAnchored(&src, 1, 1, 0, 65536, 5, nullptr, nullptr); }},
        {"anchor -1", [&] { return dst.DrawRotatedAnchored(&src, 1, 1, 0, 65536, -1, nullptr, nullptr); }},
    };
    for (const auto& [what, call] : calls) {
        EXPECT_EQ(call(), 0) << what;
        EXPECT_EQ(SurfaceBytes(dst), before) << what;
    }
    EXPECT_EQ(DrawRotatedScaled(&dst, nullptr, 16, 16, 0, 65536, 65536, nullptr), 1);
    EXPECT_EQ(DrawCardFlipKeyed(&dst, nullptr, 16, 16, 0), 1);
    EXPECT_EQ(dst.DrawRotatedAnchored(nullptr, 1, 1, 0, 65536, 0, nullptr, nullptr), 1);
}

// Only the low nine bits of an angle count.
TEST_F(TurnedDraw, AnglesModulo512)
{
    CSurface src;
    MakeCoded(scope, src, 20, 12);
    const auto draw = [&](int32_t angle) {
        CSurface dst;
        MakeFilled(scope, dst, 64, 64, 0);
        EXPECT_EQ(DrawRotatedScaledKeyed(&dst, &src, 32, 32, angle, 65536, 65536, nullptr), 0);
        EXPECT_EQ(DrawCardFlipKeyed(&dst, &src, 20, 20, angle), 0);
        return SurfaceBytes(dst);
    };
    for (const int32_t n : {0, 37, 200, 450}) {
        const auto base = draw(n);
        EXPECT_EQ(draw(n + 512), base) << n;
        EXPECT_EQ(draw(n - 1024), base) << n;
    }
}

// At angle 0 the card flip is the keyed copy centred on the point.
TEST_F(TurnedDraw, CardFlipUnturnedIsTheKeyedCopy)
{
    CSurface src, flip, copy;
    MakeCoded(scope, src, 80, 120);
    TestSupport::PutSurfacePixel(src, 10, 10, kKey);
    MakeFilled(scope, flip, 800, 600, 3);
    MakeFilled(scope, copy, 800, 600, 3);
    EXPECT_EQ(DrawCardFlipKeyed(&flip, &src, 400, 300, 0), 0);
    EXPECT_EQ(copy.BltKeyed(&src, 360, 240, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(SurfaceBytes(flip), SurfaceBytes(copy));
}

// A source rectangle beyond the source is read only where it overlaps the source.
TEST_F(TurnedDraw, AnchoredRectangleOutsideTheSourceIsSafe)
{
    CSurface src, dst;
    MakeCoded(scope, src, 10, 10);
    MakeFilled(scope, dst, 64, 64, 0);
    for (const Rect area : {Rect{5, 5, 40, 40}, Rect{-30, -30, 3, 3}, Rect{100, 100, 120, 120}}) {
        EXPECT_EQ(dst.DrawRotatedAnchored(&src, 8, 8, 30, 65536, 4, &area, nullptr), 0);
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 64; ++x)
                if (const uint32_t p = SurfacePixelAt(dst, x, y); p != 0) {
                    ASSERT_TRUE(p & kMark);
                    ASSERT_LT(p & 1023, 10u);
                    ASSERT_LT(p >> 10 & 1023, 10u);
                }
    }
}

} // namespace
