#include <gtest/gtest.h>

#include <initializer_list>
#include <typeinfo>
#include <vector>

#include "gfx/cpu_level.h"
#include "gfx/dib_section.h"
#include "gfx/image32.h"
#include "image32_pictures.h"

namespace {

constexpr int kPlainLevel = 2;
constexpr int kMmxLevel = 4;

using Image32Test::Create;

std::vector<uint32_t> RowOf(const CImage32& image, int32_t y)
{
    int32_t w = 0, h = 0;
    image.GetSize(w, h);
    const uint32_t* row = image.Impl()->Row(y);
    return {row, row + w};
}

TEST(Image32Storage, CreateClearsAndRejectsEmptySizes)
{
    CImage32 image(kPlainLevel);
    int32_t w = -1, h = -1;
    EXPECT_EQ(image.Recreate(0, 5, false), 1);
    image.GetSize(w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    ASSERT_EQ(image.Recreate(3, 2, true), 0);
    image.GetSize(w, h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_FALSE(image.HasAlpha()); // the alpha flag of Recreate is ignored
    EXPECT_EQ(RowOf(image, 1), (std::vector<uint32_t>{0, 0, 0}));
    image.Impl()->Clear(0x11223344, nullptr);
    EXPECT_EQ(image.Fill(nullptr), 0);
    EXPECT_EQ(RowOf(image, 0), (std::vector<uint32_t>{0, 0, 0}));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(image.Impl()->Bits()) % 8, 0u);
    EXPECT_EQ(image.Impl()->View().pitch, 12);
}

TEST(Image32Storage, SizesThatCannotBeAllocatedLeaveTheImageEmpty)
{
    CImage32 image(kPlainLevel);
    ASSERT_EQ(image.Recreate(4, 4, false), 0);
    EXPECT_EQ(image.Recreate(300000, 300000, false), 1);
    EXPECT_EQ(image.Recreate(600000000, 1, false), 1);
    int32_t w = -1, h = -1;
    image.GetSize(w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(image.Impl()->Bits(), nullptr);
    EXPECT_EQ(image.Fill(nullptr), 1);
    EXPECT_FALSE(image.Impl()->View().valid);
}

TEST(Image32Storage, ClearOfARectangleIsLimitedToTheImage)
{
    CImage32 image(kPlainLevel);
    Create(image, 3, 2);
    const Rect inside{1, 0, 2, 1}, reaching{2, 1, 9, 9}, reversed{2, 0, 1, 2};
    image.Impl()->Clear(0xAA, &inside);
    image.Impl()->Clear(0xBB, &reaching);
    image.Impl()->Clear(0xCC, &reversed);
    EXPECT_EQ(RowOf(image, 0), (std::vector<uint32_t>{0, 0xAA, 0}));
    EXPECT_EQ(RowOf(image, 1), (std::vector<uint32_t>{0, 0, 0xBB}));
}

TEST(Image32Storage, ColourKeyAndAlphaQueries)
{
    CImage32 image(kPlainLevel);
    Create(image, 2, 2, {0xFF123456, 0x00123456, 0x80ABCDEF, 0x00000000});
    EXPECT_EQ(image.SetColorKeyRgb(0x12, 0x34, 0x56), 0);
    EXPECT_EQ(image.Impl()->GetColorKey(), 0x00123456u);
    EXPECT_EQ(image.GetAlphaAt(0, 0), 255); // key colour, alpha not 0
    EXPECT_EQ(image.GetAlphaAt(1, 0), 0);   // exactly the key
    EXPECT_EQ(image.GetAlphaAt(2, 0), 0);   // outside
    EXPECT_EQ(image.GetAlphaAt(0, -1), 0);
    EXPECT_EQ(image.SetColorKeyAt(0, 1), 0);
    EXPECT_EQ(image.Impl()->GetColorKey(), 0x00ABCDEFu);
    EXPECT_EQ(image.SetColorKeyAt(2, 0), 1);
    EXPECT_EQ(image.Impl()->GetColorKey(), 0x00ABCDEFu);
    image.Impl()->HasAlphaFlag() = 1;
    EXPECT_TRUE(image.HasAlpha());
    EXPECT_EQ(image.GetAlphaAt(0, 1), 0x80);
    EXPECT_EQ(image.GetAlphaAt(1, 0), 0);
    EXPECT_EQ(image.GetAlphaAt(5, 5), 0);
    EXPECT_EQ(image.Impl()->PixelAt(1, 1), 0u);
    EXPECT_EQ(image.Impl()->PixelAt(-1, 0), 0u);
    EXPECT_EQ(image.Impl()->PixelAt(0, 1), 0x80ABCDEFu);
}

TEST(Image32Storage, ColourKeyAtAPixelOfAnEmptyImageFails)
{
    CImage32 fresh(kPlainLevel);
    EXPECT_EQ(fresh.SetColorKeyRgb(0x12, 0x34, 0x56), 0);
    EXPECT_EQ(fresh.SetColorKeyAt(0, 0), 1);
    EXPECT_EQ(fresh.Impl()->GetColorKey(), 0x00123456u);

    // Released after holding pixels: the old size is gone with them.
    CImage32 released(kMmxLevel);
    Create(released, 2, 2, {0x00ABCDEF, 0x00ABCDEF, 0x00ABCDEF, 0x00ABCDEF});
    released.SetColorKeyRgb(1, 2, 3);
    ASSERT_EQ(released.Release(), 0);
    EXPECT_EQ(released.SetColorKeyAt(0, 0), 1);
    EXPECT_EQ(released.SetColorKeyAt(1, 1), 1);
    EXPECT_EQ(released.Impl()->GetColorKey(), 0x00010203u);
}

TEST(Image32Storage, ReleaseKeepsTheKeyAndTheDibChoice)
{
    CImage32 image(kMmxLevel);
    image.Impl()->SetUseDib(true);
    Create(image, 4, 3);
    ASSERT_NE(image.Impl()->Hdc(), nullptr);
    EXPECT_EQ(image.Impl()->Hdc()->bits, reinterpret_cast<uint8_t*>(image.Impl()->Bits()));
    EXPECT_EQ(image.Impl()->Hdc()->pitch, 16);
    image.SetColorKeyRgb(1, 2, 3);
    image.Impl()->HasAlphaFlag() = 1;
    EXPECT_EQ(image.Release(), 0);
    EXPECT_EQ(image.Impl()->Hdc(), nullptr);
    EXPECT_FALSE(image.HasAlpha());
    EXPECT_EQ(image.Impl()->GetColorKey(), 0x00010203u);
    ASSERT_EQ(image.Recreate(2, 2, false), 0);
    EXPECT_NE(image.Impl()->Hdc(), nullptr);

    CImage32 plain(kMmxLevel);
    Create(plain, 2, 2);
    EXPECT_EQ(plain.Impl()->Hdc(), nullptr);
}

TEST(Image32Storage, ImplementationFollowsTheProcessorLevel)
{
    const struct {
        int level;
        Image32Arithmetic arithmetic;
        const std::type_info& type;
    } cases[] = {
        {1, Image32Arithmetic::kPlain, typeid(CImage32ImplPlain)},
        {2, Image32Arithmetic::kPlain, typeid(CImage32ImplPlain)},
        {3, Image32Arithmetic::kMmx, typeid(CImage32ImplMmx)},
        {4, Image32Arithmetic::kMmx, typeid(CImage32ImplMmxCmov)},
    };
    for (const auto& c : cases) {
        CImage32 image(c.level);
        ASSERT_NE(image.Impl(), nullptr);
        EXPECT_EQ(image.Impl()->Arithmetic(), c.arithmetic) << c.level;
        const CImage32Impl& impl = *image.Impl();
        EXPECT_EQ(typeid(impl), c.type) << c.level;
        EXPECT_EQ(ArithmeticForCpuLevel(c.level), c.arithmetic);
    }
    CImage32 image; // the processor's own level
    EXPECT_EQ(image.Kind(), kDrawTargetImage);
    ASSERT_NE(image.Impl(), nullptr);
    EXPECT_EQ(image.Impl()->Arithmetic(), ArithmeticForCpuLevel(DetectCpuLevel()));
#if defined(__x86_64__)
    EXPECT_EQ(image.Impl()->Arithmetic(), Image32Arithmetic::kMmx);
#endif
}

TEST(Image32Storage, OperationsStillToComeReportFailure)
{
    CImage32 image(kPlainLevel);
    Create(image, 2, 2);
    EXPECT_EQ(image.Load("picture.vlm", 0), 1);
    EXPECT_EQ(image.Reserved("a", "b", 3), 1);
    EXPECT_FALSE(image.IsLoaded());
}

// ---- blend spot values, for both arithmetics where they agree

struct Pair {
    CImage32 src, dst;
    explicit Pair(int level) : src(level), dst(level) {}
};

TEST(Image32Blend, KeyedCopyTestsTheWholeWordColourKeyedCopyOnlyTheColour)
{
    for (int level : {kPlainLevel, kMmxLevel}) {
        Pair p(level);
        Create(p.src, 3, 1, {0x00123456, 0xFF123456, 0x80010203});
        p.src.SetColorKeyRgb(0x12, 0x34, 0x56);
        Create(p.dst, 3, 1, {0xEEEEEEEE, 0xEEEEEEEE, 0xEEEEEEEE});
        EXPECT_EQ(p.dst.BltKeyed(&p.src, 0, 0, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(RowOf(p.dst, 0), (std::vector<uint32_t>{0xEEEEEEEE, 0xFF123456, 0x80010203}));
        p.dst.Impl()->Clear(0xEEEEEEEE, nullptr);
        p.dst.Impl()->Draw(BlendMode::kBltColorKeyed, false, p.src, 0, 0, 0, 0, nullptr, nullptr, nullptr);
        EXPECT_EQ(RowOf(p.dst, 0), (std::vector<uint32_t>{0xEEEEEEEE, 0xEEEEEEEE, 0x00010203}));
    }
}

uint32_t DrawOne(int level, BlendMode mode, uint32_t s, uint32_t d, uint32_t w1 = 0, uint32_t w2 = 0)
{
    Pair p(level);
    Create(p.src, 1, 1, {s});
    Create(p.dst, 1, 1, {d});
    p.dst.Impl()->Draw(mode, false, p.src, 0, 0, w1, w2, nullptr, nullptr, nullptr);
    return p.dst.Impl()->PixelAt(0, 0);
}

TEST(Image32Blend, SpotValues)
{
    const struct {
        BlendMode mode;
        uint32_t s, d, w1, w2;
        uint32_t plain, mmx;
    } cases[] = {
        // opaque black over white with alpha 0: 127 each, alpha 255 AND 0
        {BlendMode::kBlendHalf, 0xFF000000, 0x00FFFFFF, 0, 0, 0x007F7F7F, 0x007F7F7F},
        // source weight 255: 255 becomes 254, alpha 0
        {BlendMode::kMix, 0xFFFFFFFF, 0xFF808080, 0, 0x00FFFFFF, 0x00FEFEFE, 0x00FEFEFE},
        // alphas 200 and 100: 44 plain (wraps), 255 MMX; colours saturate in both
        {BlendMode::kAdd, 0xC8F01020, 0x6420F0E0, 0, 0, 0x2CFFFFFF, 0xFFFFFFFF},
        {BlendMode::kSubtract, 0x64F01020, 0x3220F0E0, 0, 0, 0xCE00E0C0, 0x0000E0C0},
        // Sa 128 over D 200 with S 0: 200 x 127 / 256 plain, 200 x 128 / 256 MMX
        {BlendMode::kBltAlpha, 0x80000000, 0xFFC8C8C8, 0, 0, 0x00636363, 0x00646464},
        {BlendMode::kBltAlpha, 0x00FFFFFF, 0xFFC8C8C8, 0, 0, 0x00C8C8C8, 0x00C8C8C8},
        {BlendMode::kBltAlpha, 0xFF123456, 0xFFC8C8C8, 0, 0, 0x00123456, 0x00123456},
        {BlendMode::kBltColor, 0xFF123456, 0xFFC8C8C8, 0, 0, 0x00123456, 0x00123456},
        {BlendMode::kCopyColorKeepAlpha, 0xFF123456, 0x40C8C8C8, 0, 0, 0x40123456, 0x40123456},
        // AlphaMix at alpha 0 scales the destination by 255 / 256
        {BlendMode::kAlphaMix, 0x00FFFFFF, 0xFFFFFFFF, 0x00808080, 0x00808080, 0x00FEFEFE, 0x00FEFEFE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DrawOne(kPlainLevel, c.mode, c.s, c.d, c.w1, c.w2), c.plain) << int(c.mode);
        EXPECT_EQ(DrawOne(kMmxLevel, c.mode, c.s, c.d, c.w1, c.w2), c.mmx) << int(c.mode);
    }
}

TEST(Image32Blend, BlendAutoChoosesByLevelAndSource)
{
    for (int level : {kPlainLevel, kMmxLevel}) {
        Pair p(level);
        Create(p.src, 2, 1, {0x00000000, 0x80FFFFFF}); // pixel 0 is the key (0)
        Create(p.dst, 2, 1, {0xFF646464, 0xFF646464});
        EXPECT_EQ(p.dst.DrawBlendAuto(&p.src, 0, 0, 0, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(RowOf(p.dst, 0), (std::vector<uint32_t>{0xFF646464, 0xFF646464}));
        p.dst.DrawBlendAuto(&p.src, 0, 0, 128, nullptr, nullptr, nullptr); // keyed mix
        EXPECT_EQ(RowOf(p.dst, 0), (std::vector<uint32_t>{0xFF646464, 0x00B0B0B0}));
        p.dst.Impl()->Clear(0xFF646464, nullptr);
        p.dst.DrawBlendAuto(&p.src, 0, 0, 256, nullptr, nullptr, nullptr); // keyed copy
        EXPECT_EQ(RowOf(p.dst, 0), (std::vector<uint32_t>{0xFF646464, 0x80FFFFFF}));
        p.dst.Impl()->Clear(0xFF646464, nullptr);
        p.dst.DrawBlendAuto(&p.src, 0, 0, 255, nullptr, nullptr, nullptr); // still blends
        EXPECT_EQ(RowOf(p.dst, 0), (std::vector<uint32_t>{0xFF646464, 0x00FEFEFE}));
        p.src.Impl()->HasAlphaFlag() = 1;
        p.dst.Impl()->Clear(0xFF646464, nullptr);
        p.dst.DrawBlendAuto(&p.src, 0, 0, 256, nullptr, nullptr, nullptr); // per-pixel alpha
        const uint32_t mid = level == kPlainLevel ? 0x00B0B0B0 : 0x00B1B1B1;
        EXPECT_EQ(RowOf(p.dst, 0), (std::vector<uint32_t>{0x00646464, mid}));
    }
}

// DrawAlphaLevel goes through the virtual two-weight form with the level's weights.
class CWeightsImage : public CImage32 {
public:
    using CImage32::CImage32;
    uint32_t w1 = 1, w2 = 1;
    int DrawAlphaMix(CCanvas*, int32_t, int32_t, uint32_t a, uint32_t b, const Rect*, const Size*, Rect*) override
    {
        w1 = a;
        w2 = b;
        return 0;
    }
};

TEST(Image32Blend, DrawAlphaLevelPassesTheLevelWeights)
{
    CWeightsImage image(kPlainLevel);
    image.DrawAlphaLevel(&image, 0, 0, 255);
    EXPECT_EQ(image.w1, 0u);
    EXPECT_EQ(image.w2, 0x00FFFFFFu);
    image.DrawAlphaLevel(&image, 0, 0, 0x40);
    EXPECT_EQ(image.w1, 0x00BFBFBFu);
    EXPECT_EQ(image.w2, 0x00404040u);
}

TEST(Image32Blend, CallersClipIsLimitedInPlace)
{
    Pair p(kPlainLevel);
    Create(p.src, 4, 4);
    Create(p.dst, 640, 480);
    Rect clip{-10, -10, 5000, 5000};
    p.dst.Blt(&p.src, 0, 0, nullptr, nullptr, &clip);
    EXPECT_EQ(clip, (Rect{0, 0, 640, 480}));
    const BlitSetup& work = p.dst.Impl()->Work();
    EXPECT_EQ(work.oneToOne, 1);
    EXPECT_EQ(work.dst, (Rect{0, 0, 4, 4}));
}

TEST(Image32Blend, MirroredCopyAndStretchSamples)
{
    for (int level : {kPlainLevel, kMmxLevel}) {
        Pair p(level);
        Create(p.src, 4, 1, {10, 11, 12, 13});
        Create(p.dst, 4, 1);
        p.dst.Impl()->Draw(BlendMode::kBlt, true, p.src, 0, 0, 0, 0, nullptr, nullptr, nullptr);
        EXPECT_EQ(RowOf(p.dst, 0), (std::vector<uint32_t>{13, 12, 11, 10}));
        p.dst.Impl()->Clear(0, nullptr);
        const Rect clip{1, 0, 4, 1};
        p.dst.Impl()->Draw(BlendMode::kBlt, true, p.src, 0, 0, 0, 0, nullptr, nullptr, const_cast<Rect*>(&clip));
        EXPECT_EQ(RowOf(p.dst, 0), (std::vector<uint32_t>{0, 12, 11, 10}));

        const Rect two{0, 0, 2, 1};
        const Size four{4, 1};
        p.dst.Blt(&p.src, 0, 0, &two, &four, nullptr);
        EXPECT_EQ(RowOf(p.dst, 0), (std::vector<uint32_t>{10, 10, 10, 11}));
        p.dst.Impl()->Draw(BlendMode::kBlt, true, p.src, 0, 0, 0, 0, &two, &four, nullptr);
        EXPECT_EQ(RowOf(p.dst, 0), (std::vector<uint32_t>{11, 11, 10, 10}));
    }
}

TEST(Image32Blend, MirroredStretchNeverSamplesOutsideTheSourceRectangle)
{
    Pair p(kMmxLevel);
    Create(p.src, 3, 3, {10, 11, 12, 20, 21, 22, 30, 31, 32});
    Create(p.dst, 3, 3);
    // One column drawn three wide: the last column would fall left of the rectangle.
    const Rect column{1, 0, 2, 1};
    const Size wide{3, 1};
    p.dst.Impl()->Draw(BlendMode::kBlt, true, p.src, 0, 0, 0, 0, &column, &wide, nullptr);
    EXPECT_EQ(RowOf(p.dst, 0), (std::vector<uint32_t>{11, 11, 11}));
    // One row drawn three high: the last row would fall below it.
    const Rect row{0, 1, 1, 2};
    const Size high{1, 3};
    p.dst.Impl()->Draw(BlendMode::kBlt, true, p.src, 0, 0, 0, 0, &row, &high, nullptr);
    EXPECT_EQ(p.dst.Impl()->PixelAt(0, 2), 20u);
}

TEST(Image32Blend, SourceMustBeAnImage)
{
    Pair p(kPlainLevel);
    Create(p.dst, 2, 2);
    EXPECT_EQ(p.dst.Blt(nullptr, 0, 0, nullptr, nullptr, nullptr), kBlitNoPicture);
    EXPECT_EQ(p.dst.DrawAuto(nullptr, 0, 0, nullptr, nullptr, nullptr), kBlitNoPicture);
    CImage32 empty(kPlainLevel);
    EXPECT_EQ(p.dst.Blt(&empty, 0, 0, nullptr, nullptr, nullptr), 0); // nothing visible
    const Rect inside{0, 0, 1, 1};
    EXPECT_EQ(p.dst.Blt(&empty, 0, 0, &inside, nullptr, nullptr), 0); // nothing to read
}

TEST(Dib, RowsAreTopDownAndPaddedToFourBytes)
{
    Platform::CDib dib;
    EXPECT_EQ(dib.Handle(), nullptr);
    EXPECT_EQ(dib.Create(0, 3), 1);
    EXPECT_EQ(dib.Create(5, 3, 12), 1);
    ASSERT_EQ(dib.Create(5, 3, 24), 0);
    EXPECT_EQ(dib.Pitch(), 16);
    ASSERT_EQ(dib.Create(5, 3), 0);
    EXPECT_EQ(dib.Pitch(), 20);
    ASSERT_NE(dib.Handle(), nullptr);
    EXPECT_EQ(dib.Handle()->bitsPerPixel, 32);
    EXPECT_EQ(dib.Handle()->height, 3);
    EXPECT_EQ(dib.Bits()[dib.Pitch() * 3 - 1], 0); // cleared
    dib.Release();
    EXPECT_TRUE(dib.IsEmpty());
}

TEST(DibSection, SizeOnlyWhileItHoldsAPicture)
{
    CDibSection dib;
    int32_t w = -1, h = -1;
    EXPECT_EQ(dib.GetSize(w, h), 1);
    EXPECT_EQ(dib.Create(-1, 4, 8), 1);
    EXPECT_EQ(dib.Handle(), nullptr);
    ASSERT_EQ(dib.Create(6, 4, 8), 0);
    EXPECT_EQ(dib.GetSize(w, h), 0);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(dib.Handle()->pitch, 8);
    EXPECT_EQ(dib.Release(), 0);
    EXPECT_EQ(dib.GetSize(w, h), 1);
}

} // namespace
