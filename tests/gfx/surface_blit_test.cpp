#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

#include "gfx/image32.h"
#include "gfx/surface.h"
#include "support/surface_factory.h"

using namespace TestSupport;

namespace {

constexpr PixelFormat kFormats[] = {2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13};

// The pairs each copy supports, written out from the pair tables.
const std::map<PixelFormat, std::set<PixelFormat>> kCopyPairs = {
    {3, {3, 4, 5, 6, 7, 8, 10}},
    {4, {2, 3, 4, 5, 6, 7, 8, 11}},
    {5, {3, 4, 5, 6, 7, 8, 12}},
    {6, {3, 4, 5, 6, 7, 8, 12, 13}},
    {7, {3, 4, 5, 6, 7, 8, 12}},
    {8, {3, 4, 5, 6, 7, 8, 12, 13}},
    {10, {3, 4, 5, 6, 7, 8, 10, 11, 12, 13}},
    {11, {3, 4, 5, 6, 7, 8, 10, 11, 12, 13}},
    {12, {3, 4, 5, 6, 7, 8, 10, 11, 12, 13}},
    {13, {3, 4, 5, 6, 7, 8, 10, 11, 12, 13}},
};
const std::set<std::pair<PixelFormat, PixelFormat>> kKeyedPairs = {{10, 3}, {11, 4}, {12, 5}, {13, 6}, {12, 7}, {13, 8},
                                                                   {3, 10}, {4, 11}, {5, 12}, {6, 12}, {7, 12}, {8, 12},
                                                                   {5, 13}, {6, 13}, {7, 13}, {8, 13}};

enum Outcome { kDrawn, kNothing, kUnsupported };

Outcome CopyOutcome(PixelFormat src, PixelFormat dst)
{
    auto row = kCopyPairs.find(src);
    if (row == kCopyPairs.end())
        return kNothing;
    return row->second.count(dst) ? kDrawn : kUnsupported;
}

Outcome KeyedOutcome(PixelFormat src, PixelFormat dst)
{
    if (src == dst)
        return src == kPixelPal8 ? kNothing : kDrawn;
    return kKeyedPairs.count({src, dst}) ? kDrawn : kUnsupported;
}

TEST(SurfaceBlit, PairMatricesOfCopyAndKeyedCopy)
{
    HeadlessDisplayScope scope;
    for (bool keyed : {false, true})
        for (PixelFormat sf : kFormats)
            for (PixelFormat df : kFormats) {
                SCOPED_TRACE(testing::Message() << (keyed ? "keyed " : "") << sf << " to " << df);
                CSurface src, dst;
                ASSERT_EQ(MakeSurface(scope, src, sf, 5, 3), 0);
                ASSERT_EQ(MakeSurface(scope, dst, df, 5, 3), 0);
                ScribbleSurface(src, 3);
                ScribbleSurface(dst, 100);
                src.SetColorKeyAt(4, 2);
                const auto before = SurfaceBytes(dst);
                const Outcome expected = keyed ? KeyedOutcome(sf, df) : CopyOutcome(sf, df);
                const int result = keyed ? dst.BltKeyed(&src, 0, 0, nullptr, nullptr, nullptr)
                                         : dst.Blt(&src, 0, 0, nullptr, nullptr, nullptr);
                EXPECT_EQ(result, expected == kUnsupported ? 2 : 0);
                if (expected != kDrawn)
                    EXPECT_EQ(SurfaceBytes(dst), before);
                else
                    EXPECT_NE(SurfaceBytes(dst), before);
                if (dst.DirectDrawSurface()) {
                    EXPECT_TRUE(Platform::HeadlessGuardsIntact(dst.DirectDrawSurface()));
                }
            }
}

TEST(SurfaceBlit, ConversionSpotValues)
{
    HeadlessDisplayScope scope;
    struct Case {
        PixelFormat src, dst;
        uint32_t in, out;
    };
    const Case cases[] = {
        {3, 7, 0xFFFF, 0x00F8FCF8},       {4, 5, 0x7FFF, 0xF8F8F8},         {10, 12, 0x000FFFFF, 0xF0F8FCF8},
        {12, 10, 0xFFFFFFFF, 0x000FFFFF}, {12, 10, 0x80000000, 0x00080000}, {7, 12, 0x00123456, 0xFF123456},
        {12, 7, 0xAB123456, 0x00123456},  {7, 7, 0xAB123456, 0xAB123456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.src << " to " << c.dst);
        CSurface src, dst;
        ASSERT_EQ(MakeSurface(scope, src, c.src, 1, 1), 0);
        ASSERT_EQ(MakeSurface(scope, dst, c.dst, 1, 1), 0);
        PutSurfacePixel(src, 0, 0, c.in);
        ASSERT_EQ(dst.Blt(&src, 0, 0, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(SurfacePixelAt(dst, 0, 0), c.out);
    }
}

TEST(SurfaceBlit, KeyPixelsLeaveTheDestination)
{
    HeadlessDisplayScope scope(kPixelXrgb32);
    CSurface src, dst;
    ASSERT_EQ(src.Create(3, 1, false, false), 0);
    ASSERT_EQ(dst.Create(3, 1, false, false), 0);
    PutSurfacePixel(src, 0, 0, 0x00FF00FF), PutSurfacePixel(src, 1, 0, 0x00123456),
        PutSurfacePixel(src, 2, 0, 0x01FF00FF);
    for (int x = 0; x < 3; ++x)
        PutSurfacePixel(dst, x, 0, 0x00777777);
    src.SetColorKeyRgb(255, 0, 255);
    ASSERT_EQ(dst.BltKeyed(&src, 0, 0, nullptr, nullptr, nullptr), 0);
    // A look-alike with a non-zero fourth byte is not the key.
    EXPECT_EQ(SurfacePixelAt(dst, 0, 0), 0x00777777u);
    EXPECT_EQ(SurfacePixelAt(dst, 1, 0), 0x00123456u);
    EXPECT_EQ(SurfacePixelAt(dst, 2, 0), 0x01FF00FFu);
    // After a reset the key is black.
    src.ResetColorKey();
    PutSurfacePixel(src, 0, 0, 0);
    ASSERT_EQ(dst.BltKeyed(&src, 0, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(SurfacePixelAt(dst, 0, 0), 0x00777777u);
    EXPECT_EQ(SurfacePixelAt(dst, 1, 0), 0x00123456u);
}

TEST(SurfaceBlit, NothingVisibleAndSourceRectanglesOutsideTheSource)
{
    HeadlessDisplayScope scope;
    CSurface src, dst;
    ASSERT_EQ(src.Create(2, 2, false, false), 0);
    ASSERT_EQ(dst.Create(4, 4, false, false), 0);
    ScribbleSurface(src, 1);
    ScribbleSurface(dst, 50);
    const auto before = SurfaceBytes(dst);
    EXPECT_EQ(dst.Blt(&src, 10, 10, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(dst.BltKeyed(&src, -5, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(SurfaceBytes(dst), before);
    // A rectangle reaching past the source reads its nearest inside pixels, never beyond.
    const Rect beyond{0, 0, 4, 4};
    for (bool keyed : {false, true}) {
        EXPECT_EQ(keyed ? dst.BltKeyed(&src, 0, 0, &beyond, nullptr, nullptr)
                        : dst.Blt(&src, 0, 0, &beyond, nullptr, nullptr),
                  0);
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 4; ++x)
                if (!keyed || SurfacePixelAt(src, x < 2 ? x : 1, y < 2 ? y : 1) != src.GetColorKey()) {
                    EXPECT_EQ(SurfacePixelAt(dst, x, y), SurfacePixelAt(src, x < 2 ? x : 1, y < 2 ? y : 1))
                        << x << "," << y;
                }
    }
}

TEST(SurfaceFill, EveryFormatAgainstAPixelFill)
{
    HeadlessDisplayScope scope;
    for (PixelFormat f : kFormats) {
        for (int32_t left : {0, 1}) {
            SCOPED_TRACE(testing::Message() << f << " from x " << left);
            CSurface s;
            ASSERT_EQ(MakeSurface(scope, s, f, 11, 3), 0);
            ScribbleSurface(s, 9);
            std::vector<uint32_t> expected;
            s.SetFillColor(MakeColorRef(0x12, 0x34, 0x56));
            const uint32_t value = s.GetFillColor();
            for (int32_t y = 0; y < 3; ++y)
                for (int32_t x = 0; x < 11; ++x) {
                    uint32_t p = SurfacePixelAt(s, x, y);
                    const bool inside = y >= 1 && x >= left && x < 10;
                    if (inside && f >= 3 && f <= 8)
                        p = value;
                    if (inside && (f == 10 || f == 11))
                        p &= 0xFF000000; // colour 0 and transparent; byte 3 kept
                    if (inside && f >= 12)
                        p = 0;
                    expected.push_back(p);
                }
            const Rect r{left, 1, 10, 5};
            EXPECT_EQ(s.Fill(&r), 0);
            std::vector<uint32_t> got;
            for (int32_t y = 0; y < 3; ++y)
                for (int32_t x = 0; x < 11; ++x)
                    got.push_back(SurfacePixelAt(s, x, y));
            EXPECT_EQ(got, expected);
            if (s.DirectDrawSurface()) {
                EXPECT_TRUE(Platform::HeadlessGuardsIntact(s.DirectDrawSurface()));
            }
        }
    }
}

TEST(SurfaceImage, TransfersWithTheImage)
{
    HeadlessDisplayScope scope(kPixelXrgb32);
    CImage32 image(2);
    ASSERT_EQ(image.Recreate(2, 1, false), 0);
    // Loaded pictures carry 0 in the top byte: through format 7 and back they are unchanged.
    image.Impl()->Row(0)[0] = 0x00123456;
    image.Impl()->Row(0)[1] = 0x00FFFFFF;
    CSurface s;
    ASSERT_EQ(s.Create(2, 1, false, false), 0);
    ASSERT_EQ(s.BltFromImage32(image, 0, 0, nullptr, nullptr, nullptr), 0);
    CImage32 back(2);
    ASSERT_EQ(back.Recreate(2, 1, false), 0);
    ASSERT_EQ(s.CopyToImage32(back, 0, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(back.Impl()->Row(0)[0], 0x00123456u);
    EXPECT_EQ(back.Impl()->Row(0)[1], 0x00FFFFFFu);

    scope.SetFormat(kPixelRgb565);
    CSurface white;
    ASSERT_EQ(white.Create(1, 1, false, false), 0);
    PutSurfacePixel(white, 0, 0, 0xFFFF);
    ASSERT_EQ(white.CopyToImage32(back, 0, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(back.Impl()->Row(0)[0], 0x00F8FCF8u);

    // An image without alpha onto a 4-bit-alpha surface is opaque; with alpha it keeps it.
    image.Impl()->Row(0)[0] = 0x80123456;
    CSurface cells;
    ASSERT_EQ(cells.Create(2, 1, true, false), 0);
    ASSERT_EQ(cells.BltFromImage32(image, 0, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(SurfacePixelAt(cells, 0, 0) >> 16 & 0xFF, 15u);
    image.Impl()->HasAlphaFlag() = 1;
    ASSERT_EQ(cells.BltFromImage32(image, 0, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(SurfacePixelAt(cells, 0, 0) >> 16 & 0xFF, 8u);

    CImage32 empty(2);
    EXPECT_EQ(cells.BltFromImage32(empty, 0, 0, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(cells.CopyToImage32(empty, 0, 0, nullptr, nullptr, nullptr), 1);
    CSurface none;
    EXPECT_EQ(none.BltFromImage32(image, 0, 0, nullptr, nullptr, nullptr), 1);
}

} // namespace
