#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

#include "gfx/surface.h"
#include "gfx/surface_dim.h"
#include "support/surface_factory.h"

using namespace TestSupport;
using Platform::SurfaceLockEvent;

namespace {

using Operation = std::function<int(CSurface&, CSurface*)>;

// The eight operations at a middle level.
std::vector<std::pair<const char*, Operation>> Operations(int32_t level)
{
    return {
        {"BltAddKeyed", [](CSurface& d, CSurface* s) { return d.BltAddKeyed(s, 0, 0, nullptr, nullptr, nullptr); }},
        {"BltAdd", [](CSurface& d, CSurface* s) { return d.BltAdd(s, 0, 0, nullptr, nullptr, nullptr); }},
        {"BltSubKeyed", [](CSurface& d, CSurface* s) { return d.BltSubKeyed(s, 0, 0, nullptr, nullptr, nullptr); }},
        {"BltSub", [](CSurface& d, CSurface* s) { return d.BltSub(s, 0, 0, nullptr, nullptr, nullptr); }},
        {"BltAddLevel",
         [=](CSurface& d, CSurface* s) { return d.BltAddLevel(s, 0, 0, level, nullptr, nullptr, nullptr); }},
        {"BltAddKeyedLevel",
         [=](CSurface& d, CSurface* s) { return d.BltAddKeyedLevel(s, 0, 0, level, nullptr, nullptr, nullptr); }},
        {"BltSubLevel",
         [=](CSurface& d, CSurface* s) { return d.BltSubLevel(s, 0, 0, level, nullptr, nullptr, nullptr); }},
        {"BltSubKeyedLevel",
         [=](CSurface& d, CSurface* s) { return d.BltSubKeyedLevel(s, 0, 0, level, nullptr, nullptr, nullptr); }},
    };
}

const std::set<std::pair<PixelFormat, PixelFormat>> kMatrix = {{3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},  {8, 8},
                                                               {10, 10}, {11, 11}, {12, 12}, {13, 13}, {3, 10}, {4, 11},
                                                               {5, 12},  {6, 13},  {7, 12},  {8, 13}};

// Codes 1 and 9 name no picture that can be made; code 0 is a picture without pixels.
constexpr PixelFormat kCodes[] = {0, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13};

TEST(SurfaceAdditive, DispatchMatrixOfTheEightOperations)
{
    HeadlessDisplayScope scope;
    for (const auto& [name, run] : Operations(100))
        for (PixelFormat df : kCodes)
            for (PixelFormat sf : kCodes) {
                SCOPED_TRACE(testing::Message() << name << " dst " << df << " src " << sf);
                CSurface src, dst;
                if (sf) {
                    ASSERT_EQ(MakeSurface(scope, src, sf, 5, 3), 0);
                }
                if (df) {
                    ASSERT_EQ(MakeSurface(scope, dst, df, 5, 3), 0);
                }
                if (sf)
                    ScribbleSurface(src, 3);
                if (df)
                    ScribbleSurface(dst, 100);
                if (sf)
                    src.SetColorKeyAt(4, 2);
                const auto before = SurfaceBytes(dst);
                const bool drawn = kMatrix.count({df, sf}) != 0;
                int want = 0;
                if (df == 0 || sf == 0)
                    want = 1;
                else if (!drawn && df != sf)
                    want = 2;
                EXPECT_EQ(run(dst, &src), want);
                if (drawn) {
                    EXPECT_NE(SurfaceBytes(dst), before);
                } else {
                    EXPECT_EQ(SurfaceBytes(dst), before);
                }
                if (dst.DirectDrawSurface()) {
                    EXPECT_TRUE(Platform::HeadlessGuardsIntact(dst.DirectDrawSurface()));
                }
            }
}

// A picture that counts the plain operations reached through the table.
class CountingSurface : public CSurface {
public:
    int plainCalls = 0;
    int BltAdd(CSurface* s, int32_t x, int32_t y, const Rect* r, const Size* z, const Rect* c) override
    {
        ++plainCalls;
        return CSurface::BltAdd(s, x, y, r, z, c);
    }
    int BltSubKeyed(CSurface* s, int32_t x, int32_t y, const Rect* r, const Size* z, const Rect* c) override
    {
        ++plainCalls;
        return CSurface::BltSubKeyed(s, x, y, r, z, c);
    }
};

TEST(SurfaceAdditive, LevelsWithLowByte255RunThePlainOperation)
{
    HeadlessDisplayScope scope(kPixelXrgb32);
    for (int32_t level : {255, 511, -1}) {
        CountingSurface dst;
        CSurface plain, src;
        ASSERT_EQ(MakeSurface(scope, dst, kPixelXrgb32, 6, 2), 0);
        ASSERT_EQ(MakeSurface(scope, plain, kPixelXrgb32, 6, 2), 0);
        ASSERT_EQ(MakeSurface(scope, src, kPixelArgb32, 6, 2), 0);
        ScribbleSurface(dst, 1), ScribbleSurface(plain, 1), ScribbleSurface(src, 9);
        EXPECT_EQ(dst.BltAddLevel(&src, 0, 0, level, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(plain.BltAdd(&src, 0, 0, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(SurfaceBytes(dst), SurfaceBytes(plain));
        EXPECT_EQ(dst.BltSubKeyedLevel(&src, 0, 0, level, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(dst.plainCalls, 2) << level;
    }
}

// 256 runs at level 0: colours unchanged, same-format 12 and 13 still get alpha 255; at
// 254 the fourth byte of 7 is kept, where 255 reaches the plain add and sums it.
TEST(SurfaceAdditive, Level256IsLevel0And254KeepsTheFourthByte)
{
    HeadlessDisplayScope scope;
    CSurface dst, src, d7, s7;
    ASSERT_EQ(MakeSurface(scope, dst, kPixelAbgr32, 3, 1), 0);
    ASSERT_EQ(MakeSurface(scope, src, kPixelAbgr32, 3, 1), 0);
    ScribbleSurface(src, 40);
    for (int x = 0; x < 3; ++x)
        PutSurfacePixel(dst, x, 0, 0x10203040u + x);
    EXPECT_EQ(dst.BltAddLevel(&src, 0, 0, 256, nullptr, nullptr, nullptr), 0);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(SurfacePixelAt(dst, x, 0), 0xFF203040u + x);

    ASSERT_EQ(MakeSurface(scope, d7, kPixelXrgb32, 1, 1), 0);
    ASSERT_EQ(MakeSurface(scope, s7, kPixelXrgb32, 1, 1), 0);
    PutSurfacePixel(s7, 0, 0, 0x90010101u);
    PutSurfacePixel(d7, 0, 0, 0x80000000u);
    EXPECT_EQ(d7.BltAddLevel(&s7, 0, 0, 254, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(SurfacePixelAt(d7, 0, 0), 0x80000000u);
    EXPECT_EQ(d7.BltAddLevel(&s7, 0, 0, 255, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(SurfacePixelAt(d7, 0, 0), 0x10010101u);
}

// Locking on surfaces that lock on every call: destination, then source; unlocked source,
// then destination; nothing left locked after a failure.
TEST(SurfaceAdditive, LockOrderAndFailures)
{
    HeadlessDisplayScope scope;
    auto& display = scope.Display();
    CSurface dst, src, other, empty;
    ASSERT_EQ(MakeSurface(scope, dst, kPixelRgb565, 4, 4), 0);
    ASSERT_EQ(MakeSurface(scope, src, kPixelRgb565, 4, 4), 0);
    ASSERT_EQ(MakeSurface(scope, other, kPixelRgb555, 4, 4), 0);
    for (CSurface* s : {&dst, &src, &other})
        s->SetSystemMemory(false);
    const auto* d = dst.DirectDrawSurface();
    const auto* sr = src.DirectDrawSurface();
    const auto* o = other.DirectDrawSurface();
    using Log = std::vector<SurfaceLockEvent>;
    for (const auto& [name, run] : Operations(100)) {
        SCOPED_TRACE(name);
        display.FailLocks(true);
        display.ClearLockLog();
        EXPECT_EQ(run(dst, &src), 1);
        EXPECT_TRUE(display.LockLog().empty());
        display.FailLocks(false);
        for (CSurface* source : {static_cast<CSurface*>(nullptr), &empty}) {
            display.ClearLockLog();
            EXPECT_EQ(run(dst, source), 1);
            EXPECT_EQ(display.LockLog(), (Log{{d, true}, {d, false}}));
        }
        display.ClearLockLog();
        EXPECT_EQ(run(dst, &src), 0);
        EXPECT_EQ(display.LockLog(), (Log{{d, true}, {sr, true}, {sr, false}, {d, false}}));
        display.ClearLockLog();
        EXPECT_EQ(run(dst, &other), 2);
        EXPECT_EQ(display.LockLog(), (Log{{d, true}, {o, true}, {o, false}, {d, false}}));
    }
    display.FailLocks(true);
    EXPECT_EQ(dst.FillAdd(0xFFFFFF, nullptr), 1);
    EXPECT_EQ(dst.FillSub(0xFFFFFF, nullptr), 1);
    EXPECT_EQ(dst.Dim(128, nullptr), 1);
    display.FailLocks(false);
}

TEST(SurfaceAdditive, FillsAndDimThroughTheSurface)
{
    HeadlessDisplayScope scope;
    for (PixelFormat f : {3, 4, 5, 6, 7, 8, 10, 11, 12, 13}) {
        SCOPED_TRACE(f);
        CSurface s;
        ASSERT_EQ(MakeSurface(scope, s, f, 7, 3), 0);
        ScribbleSurface(s, 50);
        const auto before = SurfaceBytes(s);
        EXPECT_EQ(s.FillAdd(0xFFFFFF, nullptr), 0);
        if (f >= 10) {
            EXPECT_EQ(SurfaceBytes(s), before); // the alpha formats have no fill of their own
        } else {
            EXPECT_EQ(s.FillSub(0xFFFFFF, nullptr), 0);
            EXPECT_EQ(s.GetColorAt(3, 1), 0u);
        }
        const Rect outside{20, 20, 30, 30};
        const auto kept = SurfaceBytes(s);
        EXPECT_EQ(s.FillAdd(0x808080, &outside), 0);
        EXPECT_EQ(s.Dim(0, &outside), 0);
        EXPECT_EQ(SurfaceBytes(s), kept);
        ScribbleSurface(s, 60);
        EXPECT_EQ(s.Dim(256, nullptr), 0); // level 0: black
        EXPECT_EQ(s.GetColorAt(2, 2) & 0xFFFFFF, 0u);
        if (s.DirectDrawSurface()) {
            EXPECT_TRUE(Platform::HeadlessGuardsIntact(s.DirectDrawSurface()));
        }
    }
}

// DimFrom leaves what Blt and then Dim leave, and its plain copy what Blt leaves: in one pass
// for pictures of one format and size, by those calls for any other (a picture of another
// size or format, or one picture given twice), with the same answer.
TEST(SurfaceAdditive, DimFromIsTheCopyThenTheDim)
{
    HeadlessDisplayScope scope;
    struct Shape {
        PixelFormat format;
        int32_t width, height;
    };
    const auto made = [&](CSurface& s, Shape shape, uint8_t seed) {
        EXPECT_EQ(MakeSurface(scope, s, shape.format, shape.width, shape.height), 0);
        ScribbleSurface(s, seed);
    };
    for (PixelFormat f : {3, 4, 5, 6, 7, 8, 10, 11, 12, 13})
        for (const auto& [dimmedShape, copyShape, aliased] :
             {std::tuple{Shape{f, 7, 3}, Shape{f, 7, 3}, false}, std::tuple{Shape{f, 9, 4}, Shape{f, 7, 3}, false},
              std::tuple{Shape{f, 7, 3}, Shape{f, 5, 2}, false}, std::tuple{Shape{f, 7, 3}, Shape{f, 7, 3}, true},
              std::tuple{Shape{f == 3 ? PixelFormat{4} : PixelFormat{3}, 7, 3}, Shape{f, 7, 3}, false}}) {
            SCOPED_TRACE(testing::Message()
                         << "format " << f << " dimmed " << dimmedShape.format << " " << dimmedShape.width << "x"
                         << dimmedShape.height << " copy " << copyShape.width << "x" << copyShape.height
                         << (aliased ? " aliased" : ""));
            CSurface src, dimmed, copy, wantDimmed, wantCopy;
            made(src, {f, 7, 3}, 1);
            made(dimmed, dimmedShape, 2);
            made(wantDimmed, dimmedShape, 2);
            made(copy, copyShape, 3);
            made(wantCopy, copyShape, 3);
            CSurface* plain = aliased ? &src : &copy;
            std::vector<uint8_t> srcAfter;
            {
                // The reference on copies of the source, so that an aliased copy is seen as well.
                CSurface refSrc;
                made(refSrc, {f, 7, 3}, 1);
                CSurface* wantPlain = aliased ? &refSrc : &wantCopy;
                wantPlain->Blt(&refSrc, 0, 0, nullptr, nullptr, nullptr);
                const int copied = wantDimmed.Blt(&refSrc, 0, 0, nullptr, nullptr, nullptr);
                const int dimmedResult = wantDimmed.Dim(100);
                EXPECT_EQ(DimFrom(dimmed, &src, 100, plain), copied != 0 ? copied : dimmedResult);
                srcAfter = SurfaceBytes(refSrc);
            }
            EXPECT_EQ(SurfaceBytes(dimmed), SurfaceBytes(wantDimmed));
            EXPECT_EQ(SurfaceBytes(copy), SurfaceBytes(wantCopy));
            EXPECT_EQ(SurfaceBytes(src), srcAfter);
        }
}

// Nothing is left locked, whether the one pass runs or a lock fails.
TEST(SurfaceAdditive, DimFromLocksAndUnlocksEveryPicture)
{
    HeadlessDisplayScope scope;
    auto& display = scope.Display();
    CSurface dimmed, src, copy;
    for (CSurface* s : {&dimmed, &src, &copy}) {
        ASSERT_EQ(MakeSurface(scope, *s, kPixelRgb565, 4, 4), 0);
        s->SetSystemMemory(false);
    }
    const auto* d = dimmed.DirectDrawSurface();
    const auto* sr = src.DirectDrawSurface();
    const auto* c = copy.DirectDrawSurface();
    using Log = std::vector<SurfaceLockEvent>;
    display.ClearLockLog();
    EXPECT_EQ(DimFrom(dimmed, &src, 128, &copy), 0);
    EXPECT_EQ(display.LockLog(), (Log{{c, true}, {d, true}, {sr, true}, {sr, false}, {d, false}, {c, false}}));
    display.FailLocks(true);
    const std::vector<uint8_t> before = SurfaceBytes(dimmed);
    EXPECT_EQ(DimFrom(dimmed, &src, 128, &copy), 1);
    EXPECT_EQ(SurfaceBytes(dimmed), before);
    display.FailLocks(false);
    EXPECT_EQ(DimFrom(dimmed, nullptr, 128), 1);
}

} // namespace
