// Alpha from a mask, level scaling, additive fills and the in-place filters of the 32-bit
// image.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "gfx/image32.h"
#include "image32_pictures.h"

namespace {

constexpr int kPlainLevel = 2;
constexpr int kMmxLevel = 4;

using Image32Test::Create;
using Image32Test::Pixels;

TEST(Image32Filter, AlphaFromMaskRampTakesTheMaskBlueByte)
{
    const struct {
        int32_t lo, hi, alphaLo, alphaHi;
        std::vector<uint32_t> blues, alphas;
    } cases[] = {
        {10, 20, 0, 200, {0, 10, 15, 19, 20, 255}, {0, 0, 100, 180, 200, 200}},
        // h counts from the first entry after lo, here entry 0.
        {-5, 5, 0, 100, {0, 4, 5, 200}, {10, 50, 100, 100}},
        // hi below 0: every entry is the high alpha; only the low 8 bits survive.
        {3, -1, 7, 0x1FF, {0, 3, 128}, {0xFF, 0xFF, 0xFF}},
        // Bounds far outside 0..255 write only the entries that exist.
        {-100000, 1000000, 0, 255, {0, 255}, {0, 0}},
        {300, 400, 9, 99, {0, 255}, {9, 9}},
    };
    for (const auto& c : cases) {
        CImage32 image(kPlainLevel), mask(kPlainLevel);
        const auto n = static_cast<int32_t>(c.blues.size());
        Create(image, n, 1);
        Create(mask, n, 1);
        for (int32_t i = 0; i < n; ++i) {
            image.Impl()->Row(0)[i] = 0x55123456;
            mask.Impl()->Row(0)[i] = 0xAB00CD00 | c.blues[size_t(i)]; // only blue counts
        }
        ASSERT_EQ(image.AlphaFromMask(mask, c.lo, c.hi, c.alphaLo, c.alphaHi, nullptr), 0);
        for (int32_t i = 0; i < n; ++i)
            EXPECT_EQ(image.Impl()->Row(0)[i], c.alphas[size_t(i)] << 24 | 0x123456)
                << "lo " << c.lo << " hi " << c.hi << " blue " << c.blues[size_t(i)];
    }
}

TEST(Image32Filter, MaskAndSourceOfAnotherSizeChangeNothing)
{
    CImage32 image(kPlainLevel), other(kPlainLevel);
    Create(image, 2, 2, {1, 2, 3, 4});
    Create(other, 2, 3);
    EXPECT_EQ(image.AlphaFromMask(other, 0, 10, 0, 255, nullptr), 1);
    EXPECT_EQ(image.CopyAlphaScaled(other, 128, nullptr), 1);
    EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{1, 2, 3, 4}));
}

TEST(Image32Filter, LevelScalingOfAlphaAndColour)
{
    for (int level : {kPlainLevel, kMmxLevel}) {
        CImage32 image(level);
        Create(image, 2, 1, {0xFF123456, 0x80FF8001});
        EXPECT_EQ(image.ScaleAlpha(256, nullptr), 0);
        EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{0xFF123456, 0x80FF8001}));
        EXPECT_EQ(image.ScaleAlpha(128, nullptr), 0);
        EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{0x7F123456, 0x40FF8001}));
        // 256 keeps the colour but still clears alpha.
        EXPECT_EQ(image.ScaleColor(256, nullptr), 0);
        EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{0x00123456, 0x00FF8001}));
        EXPECT_EQ(image.ScaleColor(128, nullptr), 0);
        EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{0x00091A2B, 0x007F4000}));
        // Another level rebuilds the table; the rect limits the pixels.
        const Rect second{1, 0, 5, 1};
        EXPECT_EQ(image.ScaleColor(0, &second), 0);
        EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{0x00091A2B, 0}));
    }
}

TEST(Image32Filter, CopyAlphaScaledTakesTheSourcePixelWithScaledAlpha)
{
    CImage32 image(kMmxLevel), src(kMmxLevel);
    Create(image, 2, 1, {0x11111111, 0x22222222});
    Create(src, 2, 1, {0xFF123456, 0x02ABCDEF});
    EXPECT_EQ(image.CopyAlphaScaled(src, 128, nullptr), 0);
    EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{0x7F123456, 0x01ABCDEF}));
    EXPECT_EQ(image.CopyAlphaScaled(src, 256, nullptr), 0);
    EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{0xFF123456, 0x02ABCDEF}));
}

TEST(Image32Filter, InvertAndInvertAlphaWithinTheRect)
{
    CImage32 image(kPlainLevel);
    Create(image, 3, 1, {0x12345678, 0x12345678, 0x12345678});
    const Rect firstTwo{-4, -4, 2, 1};
    EXPECT_EQ(image.Invert(&firstTwo), 0);
    EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{0x12CBA987, 0x12CBA987, 0x12345678}));
    EXPECT_EQ(image.InvertAlpha(nullptr), 0);
    EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{0xEDCBA987, 0xEDCBA987, 0xED345678}));
}

TEST(Image32Filter, MosaicCopiesEachBlocksTopLeftCutAtTheEdges)
{
    CImage32 image(kPlainLevel);
    Create(image, 10, 5);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 10; ++x)
            image.Impl()->Row(y)[x] = uint32_t(y * 16 + x) | 0xAB000000;
    EXPECT_EQ(image.Mosaic(4, nullptr), 0);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 10; ++x)
            EXPECT_EQ(image.Impl()->Row(y)[x], uint32_t((y / 4 * 4) * 16 + x / 4 * 4) | 0xAB000000) << x << "," << y;
    const std::vector<uint32_t> before = Pixels(image);
    EXPECT_EQ(image.Mosaic(0, nullptr), -2);
    EXPECT_EQ(image.Mosaic(-3, nullptr), -2);
    EXPECT_EQ(Pixels(image), before);
}

TEST(Image32Filter, BlurRefusesSmallRegionsAndKeepsUniformPictures)
{
    CImage32 image(kPlainLevel);
    Create(image, 12, 12);
    const Rect narrow{0, 0, 3, 10}, low{0, 0, 10, 3}, outside{20, 20, 30, 30};
    EXPECT_EQ(image.Impl()->Blur(&narrow), 2);
    EXPECT_EQ(image.Impl()->Blur(&low), 2);
    EXPECT_EQ(image.Impl()->Blur(&outside), 1);
    image.Impl()->Clear(0x00F81808, nullptr);
    EXPECT_EQ(image.Impl()->Blur(nullptr), 0);
    EXPECT_EQ(Pixels(image), std::vector<uint32_t>(144, 0x00F81808));
}

TEST(Image32Filter, BlurImpulseUsesUnfilteredNeighbours)
{
    // An impulse of 64 per channel at an inner column and at column 1 (next to the edge), and
    // one on the last but one row, whose result the last row repeats.
    CImage32 image(kPlainLevel);
    Create(image, 8, 7);
    image.Impl()->Row(2)[4] = 0x00404040;
    image.Impl()->Row(3)[1] = 0x00404040;
    image.Impl()->Row(5)[6] = 0x00404040;
    ASSERT_EQ(image.Impl()->Blur(nullptr), 0);
    const auto at = [&](int32_t x, int32_t y) { return image.Impl()->Row(y)[x]; };
    EXPECT_EQ(at(4, 2), 0x00202020u); // 4/8
    EXPECT_EQ(at(3, 2), 0x00080808u); // 1/8 on the cross
    EXPECT_EQ(at(5, 2), 0x00080808u);
    EXPECT_EQ(at(4, 1), 0x00080808u);
    EXPECT_EQ(at(4, 3), 0x00080808u);
    EXPECT_EQ(at(3, 1), 0u);
    EXPECT_EQ(at(1, 3), 0x00202020u);
    EXPECT_EQ(at(0, 3), 0x00101010u); // the edge column weighs its neighbour 2/8
    EXPECT_EQ(at(2, 3), 0x00080808u);
    EXPECT_EQ(at(6, 5), 0x00202020u);
    EXPECT_EQ(at(6, 6), 0x00202020u); // the last row copies the row above
    EXPECT_EQ(at(7, 6), 0x00101010u); // the last column, next to the impulse
    EXPECT_EQ(at(6, 4), 0x00080808u);
    EXPECT_EQ(at(4, 0), 0u); // the top row is left
}

TEST(Image32Filter, FillAddAndSubtractSaturateColourAndDifferInAlpha)
{
    const struct {
        bool subtract;
        uint32_t pixel, color, plain, mmx;
    } cases[] = {
        {false, 0xF0F010F0, 0x20202020, 0x10FF30FF, 0xFFFF30FF},
        {true, 0x10F010F0, 0x20202020, 0xF0D000D0, 0x00D000D0},
        {true, 0x80101010, 0x00FFFFFF, 0x80000000, 0x80000000},
    };
    for (const auto& c : cases) {
        for (int level : {kPlainLevel, kMmxLevel}) {
            CImage32 image(level);
            Create(image, 2, 1, {c.pixel, c.pixel});
            const Rect first{0, 0, 1, 1};
            const CImage32Impl& impl = *image.Impl();
            EXPECT_EQ(c.subtract ? image.Impl()->FillSubtract(c.color, &first) : image.Impl()->FillAdd(c.color, &first),
                      0);
            EXPECT_EQ(impl.Row(0)[0], level == kPlainLevel ? c.plain : c.mmx) << std::hex << c.pixel;
            EXPECT_EQ(impl.Row(0)[1], c.pixel);
        }
    }
    CImage32 image(kPlainLevel);
    Create(image, 2, 2);
    const Rect backwards{2, 0, 1, 2}, outside{5, 5, 9, 9};
    EXPECT_EQ(image.Impl()->FillAdd(1, &backwards), 1);
    EXPECT_EQ(image.Impl()->FillSubtract(1, &outside), 1);
    EXPECT_EQ(image.Impl()->FillAdd(1, nullptr), 0);
}

} // namespace
