#include "ui/number_font.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "digit_strips.h"
#include "gfx/blend_tables.h"
#include "support/base_folder_scope.h"
#include "support/layout_writer.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"
#include "ui/picture_list.h"

namespace {

using namespace TestSupport;
using DigitStrips::GlyphsInRow;
using DigitStrips::TopOfGlyph;
using Glyphs = std::vector<std::pair<int32_t, int32_t>>;

constexpr int32_t kGlyphWidth = 12;
constexpr int32_t kHeight10 = 20;
constexpr int32_t kHeight12 = 22; // a quarter of it truncates
constexpr int32_t kTop = 60;

// A 10-glyph and a 12-glyph strip and a black 400 x 120 target, all 32-bit.
class NumberFontTest : public testing::Test {
protected:
    NumberFontTest()
    {
        // The screen builds them in the game; the weighted blends read them.
        BlendTables::EnsureBlendTables();
        DigitStrips::MakeStrip(display_, strip10_, 10, kGlyphWidth, kHeight10);
        DigitStrips::MakeStrip(display_, strip12_, 12, kGlyphWidth, kHeight12);
        MakeSurface(display_, target_, kPixelXrgb32, 400, 120);
        Clear(target_, 0);
    }
    static void Clear(CSurface& s, ColorRef colour)
    {
        s.SetFillColor(colour);
        s.Fill(nullptr);
    }
    CNumberFont& Font(int32_t glyphs)
    {
        font_.SetPicture(glyphs == 10 ? &strip10_ : &strip12_);
        font_.SetGlyphCount(glyphs);
        return font_;
    }
    Glyphs Row() const { return GlyphsInRow(target_, kTop + 5); }

    HeadlessDisplayScope display_{kPixelXrgb32};
    CSurface strip10_, strip12_, target_;
    CNumberFont font_;
};

TEST_F(NumberFontTest, NumbersEndAtTheGivenXWithSignsOnlyOnStripsThatHaveThem)
{
    struct Case {
        int32_t glyphs, value;
        uint8_t sign;
        int32_t advance, x;
        Glyphs drawn;
        int32_t returned;
    };
    const Case cases[] = {
        {10, 0, 0, 0, 100, {{88, 0}}, 88},
        {10, 1234, 0, 0, 100, {{52, 1}, {64, 2}, {76, 3}, {88, 4}}, 52},
        {10, 1234, 0, 15, 100, {{40, 1}, {55, 2}, {70, 3}, {85, 4}}, 40},
        {10, -5, 1, 0, 100, {{88, 5}}, 88},
        {10, 5, 1, 0, 100, {{88, 5}}, 88},
        {12, -5, 0, 0, 100, {{76, 11}, {88, 5}}, 76},
        {12, -5, 1, 0, 100, {{76, 11}, {88, 5}}, 76},
        {12, 7, 1, 0, 100, {{76, 10}, {88, 7}}, 76},
        {12, 0, 1, 0, 100, {{76, 10}, {88, 0}}, 76},
        {12, 7, 0, 0, 100, {{88, 7}}, 88},
        {12, 90, 0, 0, 100, {{76, 9}, {88, 0}}, 76},
        // The most negative value: its magnitude, 2147483648, and the sign.
        {12,
         INT_MIN,
         0,
         0,
         200,
         {{68, 11}, {80, 2}, {92, 1}, {104, 4}, {116, 7}, {128, 4}, {140, 8}, {152, 3}, {164, 6}, {176, 4}, {188, 8}},
         68},
    };
    for (const Case& c : cases) {
        Clear(target_, 0);
        const int32_t r = Font(c.glyphs).DrawNumber(&target_, c.x, kTop, c.value, c.sign, c.advance);
        EXPECT_EQ(r, c.returned) << c.glyphs << " " << c.value;
        EXPECT_EQ(Row(), c.drawn) << c.glyphs << " " << c.value;
    }
}

TEST_F(NumberFontTest, GlyphsAreCopiedKeyedAtTheirRowAndColumn)
{
    CNumberFont& font = Font(12);
    EXPECT_EQ(font.DrawGlyph(&target_, 50, kTop, 3, 0), 38);
    // The glyph's own corner is the key: the target shows through there.
    EXPECT_EQ(SurfacePixelAt(target_, 38 + kGlyphWidth - 1, kTop + kHeight12 - 1), 0u);
    EXPECT_EQ(SurfacePixelAt(target_, 38 + kGlyphWidth - 2, kTop + kHeight12 - 1), DigitStrips::GlyphColour(3));
    EXPECT_EQ(TopOfGlyph(target_, 40, 3), kTop);
    // A glyph the strip does not hold is not drawn, but x still moves.
    const auto before = SurfaceBytes(target_);
    EXPECT_EQ(font.DrawGlyph(&target_, 50, kTop, 12, 0), 38);
    EXPECT_EQ(font.DrawGlyph(&target_, 50, kTop, -1, 7), 43);
    EXPECT_EQ(SurfaceBytes(target_), before);
}

TEST_F(NumberFontTest, MeasureCountsDigitsAndTheFlaggedSignOnly)
{
    struct Case {
        int32_t glyphs, value;
        uint8_t sign;
        int32_t advance, width;
    };
    const Case cases[] = {
        {12, -5, 0, 0, 12},       {12, -5, 1, 0, 24},       {10, -5, 1, 0, 12},
        {10, 0, 0, 0, 12},        {10, 1234, 0, 7, 28},     {12, 99, 1, 5, 15},
        {10, INT_MIN, 0, 0, 120}, {12, INT_MAX, 1, 0, 132}, {10, 100000, 0, 0, 6 * 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Font(c.glyphs).MeasureWidth(c.value, c.sign, c.advance), c.width) << c.glyphs << " " << c.value;
    EXPECT_EQ(Font(10).GlyphWidth(), 12);
    EXPECT_EQ(Font(10).GlyphHeight(), kHeight10);
    EXPECT_EQ(Font(12).GlyphHeight(), kHeight12);
}

TEST_F(NumberFontTest, FullOpacityDrawsAsThePlainOperations)
{
    for (int32_t opacity : {256, 300, INT_MAX}) {
        Clear(target_, 0);
        Font(12).DrawNumber(&target_, 150, kTop, -407, 0, 0);
        Font(12).DrawGlyph(&target_, 300, 10, 10, 0);
        const auto plain = SurfaceBytes(target_);
        Clear(target_, 0);
        EXPECT_EQ(Font(12).DrawNumberAlpha(&target_, 150, kTop, -407, opacity, 0, 0), 102);
        EXPECT_EQ(Font(12).DrawGlyphAlpha(&target_, 300, 10, 10, opacity, 0), 288);
        EXPECT_EQ(SurfaceBytes(target_), plain) << opacity;
    }
}

TEST_F(NumberFontTest, PartialOpacityDimsTheGlyphsWithoutShowingTheTarget)
{
    const auto drawnOver = [&](ColorRef background) {
        Clear(target_, background);
        EXPECT_EQ(Font(10).DrawNumberAlpha(&target_, 100, kTop, 58, 128, 0, 0), 76);
        return std::pair{SurfacePixelAt(target_, 78, kTop + 3), SurfacePixelAt(target_, 90, kTop + 3)};
    };
    const auto overBlack = drawnOver(0);
    const auto overWhite = drawnOver(0xFFFFFF);
    EXPECT_EQ(overBlack, overWhite);
    for (auto [pixel, glyph] : {std::pair{overBlack.first, 5}, std::pair{overBlack.second, 8}}) {
        const uint32_t full = DigitStrips::GlyphColour(glyph);
        for (int shift : {0, 8, 16}) {
            const uint32_t dim = (pixel >> shift) & 0xFF, source = (full >> shift) & 0xFF;
            EXPECT_GE(dim, source * 127 / 255) << glyph << " " << shift;
            EXPECT_LE(dim, source * 129 / 255 + 1) << glyph << " " << shift;
        }
    }
    // The target keeps its pixels under the glyphs' key corners.
    EXPECT_EQ(SurfacePixelAt(target_, 76 + kGlyphWidth - 1, kTop + kHeight10 - 1), 0xFFFFFFu);
}

TEST_F(NumberFontTest, CentredNumbersSitOnThePoint)
{
    // 1234: 48 wide, 20 high, so the right edge is 24 right of x and the top 10 above y.
    EXPECT_EQ(Font(10).DrawNumberCentred(&target_, 100, 70, 1234, 0, 0), 76);
    EXPECT_EQ(TopOfGlyph(target_, 78, 1), 60);
    EXPECT_EQ(GlyphsInRow(target_, 65).back(), (std::pair{112, 4}));
    // 22 high and three glyphs with the sign: 36 / 2 and 22 / 2.
    Clear(target_, 0);
    EXPECT_EQ(Font(12).DrawNumberCentred(&target_, 200, 70, -45, 0, 0), 200 + 12 - 36);
    EXPECT_EQ(TopOfGlyph(target_, 200 + 12 - 36 + 2, 11), 59);
    // A negative advance truncates toward zero: 3 x -5 = -15, half -7.
    Clear(target_, 0);
    EXPECT_EQ(Font(10).DrawNumberCentred(&target_, 200, 70, 123, 0, -5), 200 - 7 + 15);
}

// cos(i pi / 256) x 65536, truncated: the table's definition, worked out here.
int64_t Cosine(int32_t i) { return static_cast<int64_t>(std::cos((i & 511) * std::numbers::pi / 256) * 65536.0); }

// How far a glyph stands above its line at its own phase.
int32_t Rise(int32_t phase, int32_t height)
{
    if (phase < 128)
        return static_cast<int32_t>((height * Cosine(2 * phase - 128)) >> 16);
    if (phase < 192)
        return static_cast<int32_t>((Cosine(4 * phase - 128) * (height / 4)) >> 16);
    return 0;
}

TEST_F(NumberFontTest, JumpingGlyphsFollowTheTwoArchesOneAfterTheOther)
{
    // -12 on the 12-glyph strip: 2, 1 and "-", 64 / 2 = 32 phase units apart.
    for (int32_t phase : {1, 32, 64, 100, 128, 150, 160, 191, 192, 255}) {
        Clear(target_, 0);
        EXPECT_EQ(Font(12).DrawNumberJump(&target_, 200, kTop, -12, phase, 0, 0), 164) << phase;
        const int32_t glyph[3] = {2, 1, 11};
        for (int32_t i = 0; i < 3; ++i) {
            const int32_t own = phase - 32 * i;
            const int32_t top = TopOfGlyph(target_, 200 - 12 * (i + 1) + 2, glyph[i]);
            EXPECT_EQ(top, own < 0 ? -1 : kTop - Rise(own, kHeight12)) << phase << " glyph " << i;
        }
    }
    // The arches' tops: the whole height at 64, a truncated quarter at 160.
    EXPECT_EQ(Rise(64, kHeight12), kHeight12);
    EXPECT_EQ(Rise(160, kHeight12), 5);
}

TEST_F(NumberFontTest, JumpPhaseLimitsAndASingleGlyph)
{
    const auto blank = SurfaceBytes(target_);
    for (int32_t phase : {0, -1, INT_MIN}) {
        EXPECT_EQ(Font(10).DrawNumberJump(&target_, 100, kTop, 1234, phase, 0, 0), 100);
        EXPECT_EQ(SurfaceBytes(target_), blank) << phase;
    }
    for (int32_t phase : {256, 1000}) {
        Clear(target_, 0);
        Font(12).DrawNumber(&target_, 100, kTop, 305, 1, 0);
        const auto plain = SurfaceBytes(target_);
        Clear(target_, 0);
        EXPECT_EQ(Font(12).DrawNumberJump(&target_, 100, kTop, 305, phase, 1, 0), 52);
        EXPECT_EQ(SurfaceBytes(target_), plain) << phase;
    }
    // One glyph has no lag: at 64 it stands a full height up.
    Clear(target_, 0);
    EXPECT_EQ(Font(10).DrawNumberJump(&target_, 100, kTop, 7, 64, 1, 0), 88);
    EXPECT_EQ(TopOfGlyph(target_, 90, 7), kTop - kHeight10);
    // Glyphs not yet started leave their place empty; the sign too.
    Clear(target_, 0);
    EXPECT_EQ(Font(12).DrawNumberJump(&target_, 100, kTop, 45, 10, 1, 0), 64);
    EXPECT_EQ(TopOfGlyph(target_, 90, 5), kTop - Rise(10, kHeight12));
    EXPECT_EQ(TopOfGlyph(target_, 78, 4), -1);
    EXPECT_EQ(TopOfGlyph(target_, 66, 10), -1);
}

TEST_F(NumberFontTest, UnusableStripsDrawNothing)
{
    CSurface narrow;
    DigitStrips::MakeStrip(display_, narrow, 1, 9, 5); // 9 pixels for 10 glyphs
    struct Case {
        const char* what;
        CSurface* picture;
        int32_t glyphs;
    };
    const Case cases[] = {
        {"no picture", nullptr, 10},
        {"no glyphs", &strip10_, 0},
        {"a negative count", &strip12_, -3},
        {"narrower than its count", &narrow, 10},
    };
    const auto blank = SurfaceBytes(target_);
    for (const Case& c : cases) {
        font_.SetPicture(c.picture);
        font_.SetGlyphCount(c.glyphs);
        EXPECT_EQ(font_.GlyphWidth(), 0) << c.what;
        EXPECT_EQ(font_.MeasureWidth(1234, 1, 0), 0) << c.what;
        EXPECT_EQ(font_.DrawNumber(&target_, 100, kTop, -1234, 1, 0), 100) << c.what;
        EXPECT_EQ(font_.DrawNumberAlpha(&target_, 100, kTop, 1234, 40, 1, 0), 100) << c.what;
        EXPECT_EQ(font_.DrawNumberJump(&target_, 100, kTop, 1234, 40, 1, 0), 100) << c.what;
        font_.DrawNumberCentred(&target_, 100, kTop, 1234, 1, 0);
        font_.DrawGlyph(&target_, 100, kTop, 0, 0);
        // With an advance the places still move.
        EXPECT_EQ(font_.DrawNumber(&target_, 100, kTop, 1234, 0, 10), 60) << c.what;
        EXPECT_EQ(SurfaceBytes(target_), blank) << c.what;
    }
    EXPECT_EQ(Font(10).DrawNumber(nullptr, 100, kTop, 12, 0, 0), 76);
}

// The shared list, seen through what it loaded: the list file is rewritten while references
// live, and only a list made anew reads it again.
TEST(NumberFontRefTest, TheFirstReferenceMakesTheSharedListAndTheLastDeletesIt)
{
    TempDir dir;
    BaseFolderScope base(dir.Path());
    const std::string file = dir.File("data/J/duel/font/number.txt");
    LayoutFileWriter().Entry("a.bmp", 12).Write(file);

    ASSERT_EQ(NumberFontRef::SharedList(), nullptr);
    auto first = std::make_unique<NumberFontRef>();
    EXPECT_EQ(first->GlyphCount(), 10);
    EXPECT_EQ(first->Picture(), nullptr);
    CFolderPictureList* list = NumberFontRef::SharedList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetLevel(0), 12);
    EXPECT_EQ(list->Folder(), "data/J/duel/font/");

    LayoutFileWriter().Entry("a.bmp").Entry("b.bmp").Write(file);
    {
        CNumberFont second(12);
        EXPECT_EQ(second.GlyphCount(), 12);
        EXPECT_EQ(NumberFontRef::ReferenceCount(), 2);
        EXPECT_EQ(NumberFontRef::SharedList(), list);
        first.reset();
        EXPECT_EQ(NumberFontRef::SharedList(), list);
        EXPECT_EQ(list->GetCount(), 1) << "not read again";
    }
    EXPECT_EQ(NumberFontRef::SharedList(), nullptr);
    EXPECT_EQ(NumberFontRef::ReferenceCount(), 0);

    NumberFontRef again;
    ASSERT_NE(NumberFontRef::SharedList(), nullptr);
    EXPECT_EQ(NumberFontRef::SharedList()->GetCount(), 2);
}

TEST(NumberFontRefTest, AMissingListFileLeavesAnEmptySharedList)
{
    TempDir dir;
    BaseFolderScope base(dir.Path());
    CNumberFont font;
    ASSERT_NE(NumberFontRef::SharedList(), nullptr);
    EXPECT_EQ(NumberFontRef::SharedList()->GetCount(), 0);
    EXPECT_EQ(NumberFontRef::SharedList()->GetPicture(6), nullptr);
}

} // namespace
