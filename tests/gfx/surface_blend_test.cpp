// The surface's blend, mix, alpha, pattern, mask, mosaic and invert dispatchers: locking,
// result codes, missing arguments and the canvas operations that forward to them.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "gfx/blend_tables.h"
#include "gfx/surface.h"
#include "support/surface_factory.h"

using namespace TestSupport;
using Platform::SurfaceLockEvent;

namespace {

using Log = std::vector<SurfaceLockEvent>;

void FillWith(CSurface& s, uint32_t p)
{
    for (int32_t y = 0; y < s.View().bounds.bottom; ++y)
        for (int32_t x = 0; x < s.View().bounds.right; ++x)
            PutSurfacePixel(s, x, y, p);
}

const std::array<uint8_t, 256> kPattern = [] {
    std::array<uint8_t, 256> p{};
    p.fill(128);
    return p;
}();

// Every two-picture operation with one set of arguments.
using PairCall = std::function<int(CSurface& dst, CSurface* src)>;
struct NamedCall {
    const char* name;
    PairCall call;
    int unsupportedResult; // RGB565 onto the palettised format
};
const NamedCall kPairCalls[] = {
    {"Blend", [](CSurface& d, CSurface* s) { return d.Blend(s, 0, 0, 128, nullptr, nullptr, nullptr); }, 2},
    {"BlendKeyed", [](CSurface& d, CSurface* s) { return d.BlendKeyed(s, 0, 0, 128, nullptr, nullptr, nullptr); }, 2},
    {"BltAlphaScaled",
     [](CSurface& d, CSurface* s) { return d.BltAlphaScaled(s, 0, 0, 128, nullptr, nullptr, nullptr); }, 2},
    {"Mix", [](CSurface& d, CSurface* s) { return d.Mix(s, 0, 0, 100, 100, nullptr, nullptr, nullptr); }, 2},
    {"MixKeyed", [](CSurface& d, CSurface* s) { return d.MixKeyed(s, 0, 0, 100, 100, nullptr, nullptr, nullptr); }, 2},
    {"BltAlpha", [](CSurface& d, CSurface* s) { return d.BltAlpha(s, 0, 0, nullptr, nullptr, nullptr); }, 2},
    {"BltPatternAlpha",
     [](CSurface& d, CSurface* s) { return d.BltPatternAlpha(s, 0, 0, kPattern.data(), nullptr, nullptr, nullptr); },
     1},
    {"AlphaFromMask",
     [](CSurface& d, CSurface* s) { return d.AlphaFromMask(s, 0, 255, 0, 255, 0, 0, nullptr, nullptr, nullptr); }, 0},
    {"CopyColorKeepAlpha",
     [](CSurface& d, CSurface* s) { return d.CopyColorKeepAlpha(s, 0, 0, nullptr, nullptr, nullptr); }, 2},
};

// Lock failures give 1 with nothing left locked; a missing source gives 1 after the
// destination is unlocked again; an unsupported pair unlocks the source, then the destination.
TEST(SurfaceBlendDispatch, LockOrderAndResultCodes)
{
    HeadlessDisplayScope scope;
    auto& display = scope.Display();
    CSurface dst, src, pal;
    ASSERT_EQ(MakeSurface(scope, dst, kPixelRgb565, 4, 4), 0);
    ASSERT_EQ(MakeSurface(scope, src, kPixelRgb565, 4, 4), 0);
    ASSERT_EQ(MakeSurface(scope, pal, kPixelPal8, 4, 4), 0);
    for (CSurface* s : {&dst, &src, &pal})
        s->SetSystemMemory(false);
    const auto* d = dst.DirectDrawSurface();
    const auto* sr = src.DirectDrawSurface();
    const auto* p = pal.DirectDrawSurface();
    for (const NamedCall& c : kPairCalls) {
        SCOPED_TRACE(c.name);
        display.FailLocks(true);
        display.ClearLockLog();
        EXPECT_EQ(c.call(dst, &src), 1);
        EXPECT_TRUE(display.LockLog().empty());
        display.FailLocks(false);

        display.ClearLockLog();
        EXPECT_EQ(c.call(dst, nullptr), 1);
        EXPECT_EQ(display.LockLog(), (Log{{d, true}, {d, false}}));

        display.ClearLockLog();
        EXPECT_EQ(c.call(pal, &src), c.unsupportedResult);
        EXPECT_EQ(display.LockLog(), (Log{{p, true}, {sr, true}, {sr, false}, {p, false}}));
    }
    // A missing pattern is refused before anything is locked.
    display.ClearLockLog();
    EXPECT_EQ(dst.BltPatternAlpha(&src, 0, 0, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_TRUE(display.LockLog().empty());
}

// The exceptions among the result codes, on surfaces.
TEST(SurfaceBlendDispatch, ResultCodeExceptions)
{
    HeadlessDisplayScope scope;
    struct Case {
        const char* what;
        PixelFormat dst, src;
        std::function<int(CSurface&, CSurface&)> call;
        int expected;
    };
    const Case cases[] = {
        {"Blend between palettised", 2, 2,
         [](CSurface& d, CSurface& s) { return d.Blend(&s, 0, 0, 9, nullptr, nullptr, nullptr); }, 0},
        {"Blend 565 and 24", 3, 5,
         [](CSurface& d, CSurface& s) { return d.Blend(&s, 0, 0, 9, nullptr, nullptr, nullptr); }, 2},
        {"BltAlphaScaled 12 and 12", 12, 12,
         [](CSurface& d, CSurface& s) { return d.BltAlphaScaled(&s, 0, 0, 9, nullptr, nullptr, nullptr); }, 2},
        {"CopyColorKeepAlpha 3 and 3", 3, 3,
         [](CSurface& d, CSurface& s) { return d.CopyColorKeepAlpha(&s, 0, 0, nullptr, nullptr, nullptr); }, 3},
        {"CopyColorKeepAlpha 10 and 12", 10, 12,
         [](CSurface& d, CSurface& s) { return d.CopyColorKeepAlpha(&s, 0, 0, nullptr, nullptr, nullptr); }, 2},
        {"BltPatternAlpha 12 and 12", 12, 12,
         [](CSurface& d, CSurface& s) {
             return d.BltPatternAlpha(&s, 0, 0, kPattern.data(), nullptr, nullptr, nullptr);
         },
         0},
        {"BltPatternAlpha 5 from 3", 5, 3,
         [](CSurface& d, CSurface& s) {
             return d.BltPatternAlpha(&s, 0, 0, kPattern.data(), nullptr, nullptr, nullptr);
         },
         1},
        {"AlphaFromMask 3 and 3", 3, 3,
         [](CSurface& d, CSurface& s) { return d.AlphaFromMask(&s, 0, 255, 0, 255, 0, 0, nullptr, nullptr, nullptr); },
         0},
        {"Mix 3 from 11", 3, 11,
         [](CSurface& d, CSurface& s) { return d.Mix(&s, 0, 0, 1, 1, nullptr, nullptr, nullptr); }, 2},
        {"BltAlpha 10 from 11", 10, 11,
         [](CSurface& d, CSurface& s) { return d.BltAlpha(&s, 0, 0, nullptr, nullptr, nullptr); }, 2},
        {"BltAlpha off the destination", 7, 12,
         [](CSurface& d, CSurface& s) { return d.BltAlpha(&s, 100, 100, nullptr, nullptr, nullptr); }, 0},
    };
    for (const Case& c : cases) {
        CSurface dst, src;
        ASSERT_EQ(MakeSurface(scope, dst, c.dst, 3, 3), 0);
        ASSERT_EQ(MakeSurface(scope, src, c.src, 3, 3), 0);
        FillWith(src, 0x5A5A5A5A);
        const uint32_t before = SurfacePixelAt(dst, 1, 1);
        EXPECT_EQ(c.call(dst, src), c.expected) << c.what;
        if (c.expected != 0 || c.dst == c.src) {
            EXPECT_EQ(SurfacePixelAt(dst, 1, 1), before) << c.what;
        }
    }
}

TEST(SurfaceMosaic, RefusesBlockSizesBelowOneWithoutLocking)
{
    HeadlessDisplayScope scope;
    CSurface s;
    ASSERT_EQ(MakeSurface(scope, s, kPixelRgb565, 10, 10), 0);
    s.SetSystemMemory(false);
    scope.Display().ClearLockLog();
    EXPECT_EQ(s.Mosaic(0, nullptr), 1);
    EXPECT_EQ(s.Mosaic(-3, nullptr), 1);
    EXPECT_TRUE(scope.Display().LockLog().empty());
    EXPECT_EQ(s.Mosaic(4, nullptr), 0);
    EXPECT_EQ(scope.Display().LockLog().size(), 2u);
    scope.Display().FailLocks(true);
    EXPECT_EQ(s.Mosaic(4, nullptr), 1);
    EXPECT_EQ(s.Invert(nullptr), 1);
}

// Blocks of 4, 4 and 2 on a 10 x 10 rectangle, through the canvas interface.
TEST(SurfaceMosaic, BlocksOfFourFourAndTwo)
{
    HeadlessDisplayScope scope;
    CSurface s;
    ASSERT_EQ(MakeSurface(scope, s, kPixelXrgb32, 10, 10), 0);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x)
            PutSurfacePixel(s, x, y, uint32_t(y * 16 + x));
    CCanvas& canvas = s;
    EXPECT_EQ(canvas.Mosaic(4, nullptr), 0);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x)
            EXPECT_EQ(SurfacePixelAt(s, x, y), uint32_t(y / 4 * 4 * 16 + x / 4 * 4));
    EXPECT_EQ(canvas.Invert(nullptr), 0);
    EXPECT_EQ(SurfacePixelAt(s, 9, 9), (8u * 16 + 8) ^ 0xFFFFFF);
}

// The canvas operations of a surface reach the surface's blends.
TEST(SurfaceBlendForwarding, CanvasOperations)
{
    BlendTables::EnsureBlendTables(); // the screen builds them in the program
    HeadlessDisplayScope scope;
    CSurface dst, src, alpha;
    ASSERT_EQ(MakeSurface(scope, dst, kPixelXrgb32, 2, 1), 0);
    ASSERT_EQ(MakeSurface(scope, src, kPixelXrgb32, 2, 1), 0);
    ASSERT_EQ(MakeSurface(scope, alpha, kPixelArgb32, 2, 1), 0);
    FillWith(src, 0x00FFFFFF);
    FillWith(alpha, 0x80FFFFFF);
    CCanvas& canvas = dst;
    struct Case {
        const char* what;
        std::function<int()> draw;
        int result;
        uint32_t expected; // pixel (1, 0) when drawn
    };
    const Case cases[] = {
        {"DrawBlend", [&] { return canvas.DrawBlend(&src, 0, 0, 0x180, nullptr, nullptr, nullptr); }, 0, 0x808080},
        {"DrawBlendKeyed", [&] { return canvas.DrawBlendKeyed(&src, 0, 0, 128, nullptr, nullptr, nullptr); }, 0,
         0x808080},
        {"DrawAlphaScaled", [&] { return canvas.DrawAlphaScaled(&alpha, 0, 0, 255, nullptr, nullptr, nullptr); }, 0,
         0x808080},
        {"DrawAlpha", [&] { return canvas.DrawAlpha(&alpha, 0, 0, nullptr, nullptr, nullptr); }, 0, 0x808080},
        {"DrawAlphaLevel", [&] { return canvas.DrawAlphaLevel(&alpha, 0, 0, 255); }, 0, 0x808080},
        {"DrawMix answers 1", [&] { return canvas.DrawMix(&src, 0, 0, 255, 0, nullptr, nullptr, nullptr); }, 1, 0},
    };
    for (const Case& c : cases) {
        FillWith(dst, 0xFF000000);
        EXPECT_EQ(c.draw(), c.result) << c.what;
        EXPECT_EQ(SurfacePixelAt(dst, 1, 0), c.result == 0 ? c.expected : 0xFF000000u) << c.what;
    }
}

// The short form places the mask rectangle at its own corner.
TEST(SurfaceAlphaFromMask, RectangleFormAndRamp)
{
    HeadlessDisplayScope scope;
    CSurface dst, mask;
    ASSERT_EQ(MakeSurface(scope, dst, kPixelArgb32, 4, 4), 0);
    ASSERT_EQ(MakeSurface(scope, mask, kPixelRgb24, 4, 4), 0);
    FillWith(dst, 0x00123456);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            PutSurfacePixel(mask, x, y, uint32_t(x * 60 + y)); // blue byte
    const Rect r{1, 2, 3, 4};
    EXPECT_EQ(dst.AlphaFromMaskRect(&mask, 0, 255, 0, 255, &r), 0);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x < 3 && y >= 2;
            EXPECT_EQ(SurfacePixelAt(dst, x, y), (inside ? uint32_t(x * 60 + y) << 24 : 0u) | 0x123456)
                << x << "," << y;
        }
    EXPECT_EQ(dst.AlphaFromMaskRect(&mask, 0, 255, 0, 255, nullptr), 0);
    EXPECT_EQ(SurfacePixelAt(dst, 0, 3), (3u << 24) | 0x123456);
    EXPECT_EQ(dst.AlphaFromMaskRect(nullptr, 0, 255, 0, 255, nullptr), 1);
}

} // namespace
