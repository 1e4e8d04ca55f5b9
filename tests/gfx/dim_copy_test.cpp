// Dimming from a source in one pass, with or without a plain copy written beside it, against
// the two passes it stands for: the plain copy, then the in-place dim by the one-pixel rules.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "blit_test_pictures.h"
#include "gfx/blend_tables.h"
#include "gfx/blit/additive_blitters.h"
#include "gfx/blit/blit_path.h"
#include "gfx/blit/copy_blitters.h"

namespace dim_copy_test {

using BlitPath::RowForm;
using BlitTest::Picture;
using BlitTest::RandomPicture;

constexpr PixelFormat kDimFormats[] = {kPixelRgb565, kPixelRgb555,   kPixelRgb24,    kPixelBgr24,  kPixelXrgb32,
                                       kPixelXbgr32, kPixelRgb565A4, kPixelRgb555A4, kPixelArgb32, kPixelAbgr32};
constexpr RowForm kDimForms[] = {RowForm::kOnePixel, RowForm::kSse2, RowForm::kAvx2};

const char* FormName(RowForm form)
{
    return form == RowForm::kOnePixel ? "one pixel" : form == RowForm::kSse2 ? "4-pixel rows" : "widest rows";
}

// The two passes, by the one-pixel rules.
Picture CopiedThenDimmed(const Picture& src, Picture into, uint32_t level)
{
    BlitPath::Limit(RowForm::kOnePixel);
    CopyBlitters::Blt(into.View(), src.format, src.View(), src.format, {});
    AdditiveBlitters::Dim(into.View(), src.format, level, nullptr);
    BlitPath::Limit(RowForm::kAvx2);
    return into;
}

Picture Copied(const Picture& src, Picture into)
{
    CopyBlitters::Blt(into.View(), src.format, src.View(), src.format, {});
    return into;
}

class DimCopyTest : public ::testing::Test {
protected:
    void SetUp() override { BlendTables::EnsureBlendTables(); }
    void TearDown() override { BlitPath::Limit(RowForm::kAvx2); }
};

// Every format, odd widths about the blocks of four and eight, levels at the edges; guard
// bytes between the rows must stay as they were.
TEST_F(DimCopyTest, OnePassGivesTheTwoPassesBytesInEveryFormatAndForm)
{
    std::mt19937 rng(71);
    for (const PixelFormat f : kDimFormats)
        for (const int width : {1, 3, 5, 7, 9, 13, 17, 33})
            for (const uint32_t level : {0u, 1u, 127u, 128u, 200u, 254u, 255u}) {
                const Picture src = RandomPicture(f, width, 3, rng);
                const Picture dimmed = RandomPicture(f, width, 3, rng), copy = RandomPicture(f, width, 3, rng);
                const Picture wantDimmed = CopiedThenDimmed(src, dimmed, level);
                const Picture wantCopy = Copied(src, copy);
                for (const RowForm form : kDimForms) {
                    const std::string what = "format " + std::to_string(f) + " width " + std::to_string(width) +
                                             " level " + std::to_string(level) + " " + FormName(form);
                    BlitPath::Limit(form);
                    Picture d(dimmed), c(copy), alone(dimmed), inPlace(src);
                    const PixelView copyView = c.View();
                    EXPECT_EQ(AdditiveBlitters::DimCopy(d.View(), src.View(), &copyView, f, level), 0);
                    AdditiveBlitters::DimCopy(alone.View(), src.View(), nullptr, f, level);
                    AdditiveBlitters::DimCopy(inPlace.View(), inPlace.View(), nullptr, f, level);
                    ASSERT_TRUE(d.SameBytes(wantDimmed)) << what;
                    ASSERT_TRUE(c.SameBytes(wantCopy)) << what << ": the plain copy";
                    ASSERT_TRUE(alone.SameBytes(wantDimmed)) << what << ": without a copy";
                    ASSERT_TRUE(inPlace.SameBytes(CopiedThenDimmed(src, src, level))) << what << ": in place";
                }
            }
}

// Every channel value at every level in the wider rows, against the one-pixel product table.
TEST_F(DimCopyTest, EveryChannelValueAtEveryLevel)
{
    for (const PixelFormat f : {kPixelXrgb32, kPixelArgb32}) {
        Picture src(f, 256, 1, 0);
        for (uint32_t x = 0; x < 256; ++x)
            src.Put(int(x), 0, x | (255 - x) << 8 | (x ^ 0x5A) << 16 | (x * 37 & 255) << 24);
        for (uint32_t level = 0; level < 256; ++level) {
            const Picture want = CopiedThenDimmed(src, Picture(f, 256, 1, 0), level);
            for (const RowForm form : {RowForm::kSse2, RowForm::kAvx2}) {
                BlitPath::Limit(form);
                Picture d(f, 256, 1, 0);
                AdditiveBlitters::DimCopy(d.View(), src.View(), nullptr, f, level);
                for (int x = 0; x < 256; ++x)
                    ASSERT_EQ(d.Get(x, 0), want.Get(x, 0))
                        << "format " << f << " level " << level << " " << FormName(form) << " x " << x;
            }
        }
    }
}

// Pictures of different sizes: only the part all three share is written.
TEST_F(DimCopyTest, WorkIsCutToTheBoundsAllViewsShare)
{
    std::mt19937 rng(72);
    const Picture src = RandomPicture(kPixelXrgb32, 7, 5, rng);
    Picture dimmed = RandomPicture(kPixelXrgb32, 9, 4, rng), copy = RandomPicture(kPixelXrgb32, 8, 3, rng);
    const Picture dimmedBefore(dimmed), copyBefore(copy);
    const PixelView copyView = copy.View();
    AdditiveBlitters::DimCopy(dimmed.View(), src.View(), &copyView, kPixelXrgb32, 128);
    BlitPath::Limit(RowForm::kOnePixel);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x) {
            const bool shared = x < 7 && y < 3;
            Picture one(kPixelXrgb32, 1, 1, 0);
            one.Put(0, 0, shared ? src.Get(x, y) : 0);
            AdditiveBlitters::Dim(one.View(), kPixelXrgb32, 128, nullptr);
            EXPECT_EQ(dimmed.Get(x, y), shared ? one.Get(0, 0) : dimmedBefore.Get(x, y)) << x << "," << y;
            if (x < 8 && y < 3)
                EXPECT_EQ(copy.Get(x, y), shared ? src.Get(x, y) : copyBefore.Get(x, y)) << x << "," << y;
        }
}

} // namespace dim_copy_test
