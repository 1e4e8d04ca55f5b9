// The wipe and reveal primitives, pixel by pixel on headless surfaces: which rows and columns
// show the old picture, the new one or a mix at which opacity, against the documented values
// and against a literal walk of each reveal's shape.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "coded_surfaces.h"
#include "gfx/blend_tables.h"
#include "gfx/poly/screen_wipes.h"
#include "gfx/surface.h"
#include "support/surface_factory.h"

using namespace CodedSurfaces;
using TestSupport::HeadlessDisplayScope;
using TestSupport::PutSurfacePixel;
using TestSupport::SurfaceBytes;
using TestSupport::SurfacePixelAt;

namespace {

constexpr uint32_t kBackground = 0x00000011;
constexpr uint32_t kOldMark = 0x200000;

class ScreenWipes : public ::testing::Test {
protected:
    void SetUp() override { BlendTables::EnsureBlendTables(); }
    HeadlessDisplayScope scope{kPixelXrgb32};
};

// ---- centre-open wipe ----

enum class Shows { kOld, kNew, kMix };
struct RowSpan {
    int32_t first, last;
    Shows shows;
    int32_t opacityAtFirst = 0, opacityStep = 0; // for kMix
};

// Old pictures carry kOldMark, new ones the coded pixels, on 8 x 600 pictures drawn at (0, 0).
TEST_F(ScreenWipes, CentreOpenRowsByProgress)
{
    constexpr int32_t W = 8, H = 600;
    CSurface oldPic, newPic;
    MakeCoded(scope, newPic, W, H);
    ASSERT_EQ(TestSupport::MakeSurface(scope, oldPic, kPixelXrgb32, W, H), 0);
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x)
            PutSurfacePixel(oldPic, x, y, kOldMark | uint32_t(y) << 10 | uint32_t(x));
    struct Case {
        int32_t progress;
        std::vector<RowSpan> rows;
    };
    const Case cases[] = {
        {0,
         {{0, 267, Shows::kOld},
          {268, 299, Shows::kMix, 0, 8},
          {300, 331, Shows::kMix, 248, -8},
          {332, 599, Shows::kOld}}},
        {128,
         {{0, 117, Shows::kOld},
          {118, 149, Shows::kMix, 0, 8},
          {150, 449, Shows::kNew},
          {450, 481, Shows::kMix, 248, -8},
          {482, 599, Shows::kOld}}},
        {255, {{0, 1, Shows::kMix, 240, 8}, {2, 597, Shows::kNew}, {598, 599, Shows::kMix, 248, -8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        CSurface dst;
        MakeFilled(scope, dst, W, H, kBackground);
        EXPECT_EQ(DrawCentreOpenWipe(&dst, &newPic, &oldPic, 0, 0, c.progress), 0);
        for (const RowSpan& span : c.rows)
            for (int32_t row = span.first; row <= span.last; ++row) {
                // A mixed row is the old row with the new one mixed in at the opacity.
                CSurface want;
                MakeFilled(scope, want, W, 1, 0);
                const Rect one{0, row, W, row + 1};
                want.Blt(span.shows == Shows::kNew ? &newPic : &oldPic, 0, 0, &one, nullptr, nullptr);
                if (span.shows == Shows::kMix)
                    want.Blend(&newPic, 0, 0, uint32_t(span.opacityAtFirst + span.opacityStep * (row - span.first)),
                               &one, nullptr, nullptr);
                for (int32_t x = 0; x < W; ++x)
                    ASSERT_EQ(SurfacePixelAt(dst, x, row), SurfacePixelAt(want, x, 0)) << "row " << row;
            }
    }
    // The mixes differ from the plain rows, so the table above tells them apart.
    CSurface probe;
    MakeFilled(scope, probe, W, 1, 0);
    const Rect row{0, 10, W, 11};
    probe.Blt(&oldPic, 0, 0, &row, nullptr, nullptr);
    probe.Blend(&newPic, 0, 0, 128, &row, nullptr, nullptr);
    EXPECT_NE(SurfacePixelAt(probe, 3, 0), SurfacePixelAt(oldPic, 3, 10));
    EXPECT_NE(SurfacePixelAt(probe, 3, 0), SurfacePixelAt(newPic, 3, 10));
}

TEST_F(ScreenWipes, CentreOpenEnds)
{
    CSurface oldPic, newPic, dst;
    MakeFilled(scope, oldPic, 30, 40, kOldMark);
    MakeCoded(scope, newPic, 30, 40);
    MakeFilled(scope, dst, 64, 64, kBackground);
    const auto untouched = SurfaceBytes(dst);
    EXPECT_EQ(DrawCentreOpenWipe(&dst, &newPic, &oldPic, 5, 6, -1), 0);
    EXPECT_EQ(SurfaceBytes(dst), untouched);
    EXPECT_EQ(DrawCentreOpenWipe(&dst, &newPic, &oldPic, 5, 6, INT32_MIN), 0);
    EXPECT_EQ(SurfaceBytes(dst), untouched);

    // 256 and more: the whole new picture, and the copy's own result.
    for (const int32_t progress : {256, 1000}) {
        CSurface full, copy;
        MakeFilled(scope, full, 64, 64, kBackground);
        MakeFilled(scope, copy, 64, 64, kBackground);
        EXPECT_EQ(DrawCentreOpenWipe(&full, &newPic, &oldPic, 5, 6, progress), 0);
        copy.Blt(&newPic, 5, 6, nullptr, nullptr, nullptr);
        EXPECT_EQ(SurfaceBytes(full), SurfaceBytes(copy));
    }
    EXPECT_EQ(DrawCentreOpenWipe(&dst, nullptr, &oldPic, 5, 6, 256), 1); // the copy's 1
}

// On a 16-bit destination the mix has 16 levels: the soft rows change two at a time and
// the outermost two stay the old picture's.
TEST_F(ScreenWipes, CentreOpenSoftRowsOnSixteenBits)
{
    HeadlessDisplayScope s16(kPixelRgb565);
    CSurface oldPic, newPic, dst;
    ASSERT_EQ(TestSupport::MakeSurface(s16, oldPic, kPixelRgb565, 4, 600), 0);
    ASSERT_EQ(TestSupport::MakeSurface(s16, newPic, kPixelRgb565, 4, 600), 0);
    ASSERT_EQ(TestSupport::MakeSurface(s16, dst, kPixelRgb565, 4, 600), 0);
    FillSurface(oldPic, 0x0000);
    FillSurface(newPic, 0xFFFF);
    EXPECT_EQ(DrawCentreOpenWipe(&dst, &newPic, &oldPic, 0, 0, 0), 0);
    // Above the centre rows 268 to 299 rise toward it, below rows 331 down to 300.
    for (const int32_t dir : {1, -1}) {
        const int32_t outer = dir > 0 ? 268 : 331;
        std::set<uint32_t> levels;
        uint32_t previous = 0;
        for (int32_t i = 0; i < 32; ++i) {
            const uint32_t p = SurfacePixelAt(dst, 2, outer + dir * i);
            levels.insert(p);
            // Braced: the assertion macros end in an if of their own.
            if (i % 2 == 1) {
                EXPECT_EQ(p, previous) << "row " << outer + dir * i;
            } else if (i > 0) {
                EXPECT_GT(p & 0x1F, previous & 0x1F) << "row " << outer + dir * i;
            }
            previous = p;
        }
        EXPECT_EQ(SurfacePixelAt(dst, 2, outer), 0u);
        EXPECT_EQ(SurfacePixelAt(dst, 2, outer + dir), 0u);
        EXPECT_EQ(levels.size(), 16u);
    }
}

// A new picture smaller than the old one: the copies read it only within its bounds.
TEST_F(ScreenWipes, CentreOpenWithASmallerNewPicture)
{
    CSurface oldPic, newPic, dst;
    MakeFilled(scope, oldPic, 40, 600, kOldMark);
    MakeCoded(scope, newPic, 20, 300);
    MakeFilled(scope, dst, 40, 600, kBackground);
    EXPECT_EQ(DrawCentreOpenWipe(&dst, &newPic, &oldPic, 0, 0, 200), 0); // band rows 66 to 533
    EXPECT_EQ(SurfacePixelAt(dst, 5, 100), Code(5, 100));
    EXPECT_EQ(SurfacePixelAt(dst, 5, 10), kOldMark);
    for (int32_t y = 66; y < 534; ++y) // the band: the new picture's rows, unmixed
        for (int32_t x = 0; x < 40; ++x)
            if (const uint32_t p = SurfacePixelAt(dst, x, y); p != kBackground) {
                ASSERT_LT(p & 1023, 20u);
                ASSERT_LT(p >> 10 & 1023, 300u);
            }
}

// Positions near the ends of the 32-bit range draw nothing and overflow nothing.
TEST_F(ScreenWipes, CentreOpenFarOffTheDestination)
{
    CSurface oldPic, newPic, dst;
    MakeFilled(scope, oldPic, 40, 600, kOldMark);
    MakeCoded(scope, newPic, 40, 600);
    MakeFilled(scope, dst, 40, 600, kBackground);
    const auto before = SurfaceBytes(dst);
    for (const int32_t v : {INT32_MIN, INT32_MAX - 5})
        for (const int32_t progress : {0, 128, 255, 256}) {
            EXPECT_EQ(DrawCentreOpenWipe(&dst, &newPic, &oldPic, v, 0, progress), 0);
            EXPECT_EQ(DrawCentreOpenWipe(&dst, &newPic, &oldPic, 0, v, progress), 0);
        }
    EXPECT_EQ(SurfaceBytes(dst), before);
}

// ---- reveals ----

// A source of coded pixels and a destination of background, 800 x 600 unless smaller.
struct Screen {
    CSurface src, dst;
    int32_t w, h;
    explicit Screen(HeadlessDisplayScope& scope, int32_t width = 800, int32_t height = 600) : w(width), h(height)
    {
        MakeCoded(scope, src, w, h);
        MakeFilled(scope, dst, w, h, kBackground);
    }
    // The revealed pixels: each shows its own source pixel, the rest the background.
    std::vector<uint8_t> Revealed() const
    {
        std::vector<uint8_t> mask(size_t(w * h), 0);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const uint32_t p = SurfacePixelAt(dst, x, y);
                if (p == kBackground)
                    continue;
                EXPECT_EQ(p, Code(x, y)) << x << ", " << y;
                mask[size_t(y * w + x)] = 1;
            }
        return mask;
    }
};

std::vector<uint8_t> MaskOf(const std::function<bool(int32_t, int32_t)>& inside)
{
    std::vector<uint8_t> mask(800 * 600, 0);
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x)
            mask[size_t(y * 800 + x)] = inside(x, y) ? 1 : 0;
    return mask;
}

void MarkSpan(std::vector<uint8_t>& mask, int64_t l, int64_t r, int64_t row, int32_t w = 800)
{
    const int32_t h = int32_t(mask.size()) / w;
    if (row < 0 || row >= h)
        return;
    for (int64_t x = std::max<int64_t>(l, 0); x < std::min<int64_t>(r, w); ++x)
        mask[size_t(row * w + x)] = 1;
}

TEST_F(ScreenWipes, BoxReveal)
{
    struct Case {
        int32_t cx, cy, hw, hh, zoom;
        Rect shown;
    };
    const Case cases[] = {
        {123, 456, 10, 10, 0, {0, 0, 800, 600}},
        {400, 300, 100, 50, 256, {300, 250, 500, 350}},
        {400, 300, 100, 50, 128, {150, 125, 650, 475}},
        {0, 0, 100, 50, 256, {0, 0, 100, 50}},
        {400, 300, 0, 50, 256, {0, 0, 0, 0}},
        {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cx << ", " << c.cy << " zoom " << c.zoom);
        Screen s(scope);
        EXPECT_EQ(DrawBoxReveal(&s.dst, &s.src, c.cx, c.cy, c.hw, c.hh, c.zoom), 0);
        EXPECT_EQ(s.Revealed(), MaskOf([&](int32_t x, int32_t y) {
                      return x >= c.shown.left && x < c.shown.right && y >= c.shown.top && y < c.shown.bottom;
                  }));
    }
}

// The disc as the literal walk draws it: every row from Y - R to Y and its mirror.
std::vector<uint8_t> LiteralDisc(int32_t cx, int32_t cy, int32_t radius, int32_t zoom)
{
    std::vector<uint8_t> mask(800 * 600, 0);
    const int64_t X = ((int64_t{cx} - 400) * zoom + 102400) / 256, Y = ((int64_t{cy} - 300) * zoom + 76800) / 256;
    const int64_t D = (2 * (int64_t{radius} - 500) * zoom + 256000) / 256, R = D / 2, f = D * D / 4;
    for (int64_t y = Y - R; R >= 0 && y <= Y; ++y) {
        const int64_t dy = y - Y, n = int64_t(2 * std::sqrt(double(f - dy * dy))), left = X - n / 2;
        MarkSpan(mask, left, left + n, y);
        MarkSpan(mask, left, left + n, 2 * Y - y);
    }
    return mask;
}

TEST_F(ScreenWipes, EllipseReveal)
{
    struct Case {
        int32_t cx, cy, radius, zoom;
    };
    const Case cases[] = {
        {400, 300, 100, 256},  {50, 20, 120, 256}, {700, 580, 90, 128}, {400, 300, 5, 200},
        {-100, 700, 300, 256}, {400, 300, 1, 256}, {400, 300, 2, 256},  {400, 300, 0, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cx << ", " << c.cy << " radius " << c.radius << " zoom " << c.zoom);
        Screen s(scope);
        EXPECT_EQ(DrawEllipseReveal(&s.dst, &s.src, c.cx, c.cy, c.radius, c.zoom), 0);
        EXPECT_EQ(s.Revealed(), LiteralDisc(c.cx, c.cy, c.radius, c.zoom));
    }
    // Zoom 0 shows the whole screen, radius 0 at full zoom nothing at all.
    Screen whole(scope);
    DrawEllipseReveal(&whole.dst, &whole.src, 17, 33, 5, 0);
    EXPECT_EQ(SurfaceBytes(whole.dst), SurfaceBytes(whole.src));
    Screen none(scope);
    const auto before = SurfaceBytes(none.dst);
    DrawEllipseReveal(&none.dst, &none.src, 400, 300, 0, 256);
    DrawEllipseReveal(&none.dst, &none.src, 400, 300, -10, 256);
    EXPECT_EQ(SurfaceBytes(none.dst), before);
}

// Values far beyond the screen neither overflow nor walk rows that are not there.
TEST_F(ScreenWipes, RevealsOfHugeValuesStayWithinTheDestination)
{
    Screen s(scope);
    for (const int32_t v : {INT32_MIN, -1000000, 1000000, INT32_MAX})
        for (const int32_t zoom : {INT32_MIN, 256, INT32_MAX}) {
            DrawEllipseReveal(&s.dst, &s.src, v, 300, v, zoom);
            DrawEllipseReveal(&s.dst, &s.src, 400, v, INT32_MAX, zoom);
            DrawBoxReveal(&s.dst, &s.src, v, v, v, v, zoom);
        }
    s.Revealed(); // every pixel it shows is its own
    // A disc far larger than the screen about its centre covers all of it.
    Screen big(scope);
    DrawEllipseReveal(&big.dst, &big.src, 400, 300, 1000000000, 256);
    EXPECT_EQ(SurfaceBytes(big.dst), SurfaceBytes(big.src));
    // Strokes across the whole 32-bit range: a row, and a band that keeps to column 6 on
    // every row of the screen (x moves 3 columns over the 2^31 rows above it).
    Screen stroke(scope);
    const Point a{INT32_MIN, 6}, b{INT32_MAX, 6}, c{3, INT32_MIN}, d{9, INT32_MAX};
    EXPECT_EQ(DrawStrokeReveal(&stroke.dst, &stroke.src, &a, &b, INT32_MAX), 0);
    EXPECT_EQ(DrawStrokeReveal(&stroke.dst, &stroke.src, &c, &d, 6), 0);
    EXPECT_EQ(stroke.Revealed(), MaskOf([](int32_t x, int32_t y) { return y == 6 || (x >= 3 && x < 9); }));
}

// The stroke as the literal walk draws it, one segment per step.
std::vector<uint8_t> LiteralStroke(Point from, Point to, int32_t thickness, int32_t w, int32_t h)
{
    std::vector<uint8_t> mask(size_t(w * h), 0);
    const int64_t dx = std::abs(int64_t{to.x} - from.x), dy = std::abs(int64_t{to.y} - from.y), half = thickness / 2;
    if (dx > dy) {
        if (from.x > to.x)
            std::swap(from, to);
        const int64_t s = to.y > from.y ? 1 : -1;
        int64_t err = dx / 2, y = from.y;
        for (int64_t x = from.x; x <= to.x; ++x) {
            MarkSpan(mask, x - half, x + half, y, w);
            if ((err -= dy) < 0)
                err += dx, y += s;
        }
    } else {
        if (from.y > to.y)
            std::swap(from, to);
        const int64_t s = to.x > from.x ? 1 : -1;
        int64_t err = dy / 2, x = from.x;
        for (int64_t y = from.y; y <= to.y; ++y) {
            MarkSpan(mask, x - half, x + half, y, w);
            if ((err -= dx) < 0)
                err += dy, x += s;
        }
    }
    return mask;
}

TEST_F(ScreenWipes, StrokeRevealDocumentedCases)
{
    struct Case {
        Point from, to;
        int32_t thickness;
        Rect shown; // one rectangle
    };
    const Case cases[] = {
        {{10, 10}, {10, 10}, 64, {0, 10, 42, 11}},   {{0, 0}, {100, 0}, 64, {0, 0, 132, 1}},
        {{100, 0}, {0, 0}, 64, {0, 0, 132, 1}},      {{0, 0}, {0, 100}, 64, {0, 0, 32, 101}},
        {{0, 0}, {0, 100}, 1, {0, 0, 0, 0}},         {{0, 0}, {0, 100}, -64, {0, 0, 0, 0}},
        {{0, 0}, {0, 100}, INT32_MIN, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << ", " << c.from.y << " to " << c.to.x << ", " << c.to.y
                                        << " thickness " << c.thickness);
        Screen s(scope);
        EXPECT_EQ(DrawStrokeReveal(&s.dst, &s.src, &c.from, &c.to, c.thickness), 0);
        EXPECT_EQ(s.Revealed(), MaskOf([&](int32_t x, int32_t y) {
                      return x >= c.shown.left && x < c.shown.right && y >= c.shown.top && y < c.shown.bottom;
                  }));
    }
}

// Random strokes on and around a small screen against the literal walk.
TEST_F(ScreenWipes, StrokeRevealMatchesTheLiteralWalk)
{
    constexpr int32_t W = 160, H = 120;
    std::mt19937 rng(40);
    const auto coord = [&](int32_t lo, int32_t hi) { return lo + int32_t(rng() % uint32_t(hi - lo + 1)); };
    for (int i = 0; i < 200; ++i) {
        const Point a{coord(-60, 220), coord(-60, 180)};
        const Point b = i % 3 == 0   ? Point{coord(-60, 220), a.y + coord(-3, 3)} // mostly horizontal
                        : i % 3 == 1 ? Point{a.x + coord(-3, 3), coord(-60, 180)} // mostly vertical
                                     : Point{coord(-60, 220), coord(-60, 180)};
        const int32_t thickness = coord(0, 40);
        SCOPED_TRACE(testing::Message() << a.x << ", " << a.y << " to " << b.x << ", " << b.y << " thickness "
                                        << thickness);
        Screen s(scope, W, H);
        EXPECT_EQ(DrawStrokeReveal(&s.dst, &s.src, &a, &b, thickness), 0);
        ASSERT_EQ(s.Revealed(), LiteralStroke(a, b, thickness, W, H));
    }
}

// ---- soft-edge wipe ----

// A 400-wide keyed source at (10, 1): at progress 128 the front stands at 250; columns 0 to
// 149 are keyed copies, 150 to 249 keyed mixes from 255 down to 2, the rest untouched.
TEST_F(ScreenWipes, SoftEdgeWipe)
{
    CSurface src;
    MakeCoded(scope, src, 400, 6);
    for (const int32_t x : {0, 120, 149, 150, 200, 249, 250, 399})
        PutSurfacePixel(src, x, 3, kKey);
    const auto draw = [&](int32_t progress) {
        auto dst = std::make_unique<CSurface>();
        MakeFilled(scope, *dst, 420, 8, kBackground);
        EXPECT_EQ(DrawSoftEdgeWipe(dst.get(), &src, 10, 1, progress), 0);
        return dst;
    };
    const auto column = [&](CSurface& d, int32_t x) {
        std::vector<uint32_t> out;
        for (int32_t y = 0; y < 8; ++y)
            out.push_back(SurfacePixelAt(d, x, y));
        return out;
    };
    // What one column of the source gives keyed, or mixed keyed at an opacity.
    const auto expectedColumn = [&](int32_t i, int32_t opacity) {
        CSurface d;
        MakeFilled(scope, d, 420, 8, kBackground);
        const Rect one{i, 0, i + 1, 6};
        if (opacity < 0)
            d.BltKeyed(&src, 10 + i, 1, &one, nullptr, nullptr);
        else
            d.BlendKeyed(&src, 10 + i, 1, uint32_t(opacity), &one, nullptr, nullptr);
        return column(d, 10 + i);
    };
    auto half = draw(128);
    for (int32_t i = 0; i < 400; ++i) {
        SCOPED_TRACE(i);
        if (i < 150)
            ASSERT_EQ(column(*half, 10 + i), expectedColumn(i, -1));
        else if (i < 250)
            ASSERT_EQ(column(*half, 10 + i), expectedColumn(i, (250 - i) * 255 / 100));
        else
            ASSERT_EQ(column(*half, 10 + i), std::vector<uint32_t>(8, kBackground));
    }
    EXPECT_EQ(column(*half, 10 + 150), expectedColumn(150, 255));
    EXPECT_EQ(column(*half, 10 + 249), expectedColumn(249, 2));
    EXPECT_NE(column(*half, 10 + 249), expectedColumn(249, 255));
    EXPECT_EQ(SurfacePixelAt(*half, 10 + 200, 4), kBackground); // the key in the soft edge

    // 256 and beyond: the whole picture keyed; 0 and below nothing.
    CSurface keyed;
    MakeFilled(scope, keyed, 420, 8, kBackground);
    keyed.BltKeyed(&src, 10, 1, nullptr, nullptr, nullptr);
    EXPECT_EQ(SurfaceBytes(*draw(256)), SurfaceBytes(keyed));
    EXPECT_EQ(SurfaceBytes(*draw(5000)), SurfaceBytes(keyed));
    CSurface blank;
    MakeFilled(scope, blank, 420, 8, kBackground);
    EXPECT_EQ(SurfaceBytes(*draw(0)), SurfaceBytes(blank));
    EXPECT_EQ(SurfaceBytes(*draw(-7)), SurfaceBytes(blank));
}

// A source narrower than four pixels has no soft edge and divides by nothing.
TEST_F(ScreenWipes, SoftEdgeWipeOfANarrowSource)
{
    CSurface src, dst;
    MakeCoded(scope, src, 3, 4);
    MakeFilled(scope, dst, 8, 8, kBackground);
    EXPECT_EQ(DrawSoftEdgeWipe(&dst, &src, 2, 2, 128), 0); // front at 1: column 0 only
    for (int32_t y = 0; y < 4; ++y) {
        EXPECT_EQ(SurfacePixelAt(dst, 2, 2 + y), Code(0, y));
        EXPECT_EQ(SurfacePixelAt(dst, 3, 2 + y), kBackground);
    }
    EXPECT_EQ(DrawSoftEdgeWipe(&dst, &src, 2, 2, 256), 0);
    EXPECT_EQ(SurfacePixelAt(dst, 4, 5), Code(2, 3));
    // A picture of no size (never created) draws nothing and divides by nothing.
    CSurface none;
    const auto unchanged = SurfaceBytes(dst);
    for (const int32_t progress : {1, 128, 256})
        EXPECT_EQ(DrawSoftEdgeWipe(&dst, &none, 2, 2, progress), 0);
    EXPECT_EQ(SurfaceBytes(dst), unchanged);
    // Positions near the ends of the 32-bit range draw nothing and do not overflow.
    CSurface wide;
    MakeCoded(scope, wide, 400, 4);
    const auto before = SurfaceBytes(dst);
    EXPECT_EQ(DrawSoftEdgeWipe(&dst, &wide, INT32_MAX - 10, 0, 128), 0);
    EXPECT_EQ(DrawSoftEdgeWipe(&dst, &wide, INT32_MIN, 0, INT32_MAX), 0);
    EXPECT_EQ(SurfaceBytes(dst), before);
}

} // namespace
