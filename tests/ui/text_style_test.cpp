#include "ui/text/text_style.h"

#include <gtest/gtest.h>

#include <string>

#include "app/language.h"
#include "platform/code_page.h"
#include "support/language_scope.h"
#include "support/picture_writers.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"
#include "support/text_inspector.h"

namespace {

using TestSupport::InkBounds;
using TestSupport::LanguageScope;
using TestSupport::PictureOf;
using TestSupport::RgbOf;

// The extent of one line as the platform measures it with the style's font.
Platform::FontRef FontOf(const CTextStyle& s)
{
    Platform::FontSpec spec;
    spec.height = s.Height();
    spec.weight = s.Weight();
    spec.italic = s.Italic();
    spec.quality = s.Quality();
    spec.face = s.Face();
    return Platform::CreateFont(spec);
}

std::pair<int32_t, int32_t> Extent(const CTextStyle& s, const std::string& line)
{
    char16_t wide[256];
    const int n = Platform::CodePageToUtf16(line, TextCodePage(), wide, 256);
    Platform::CTextContext dc;
    dc.SelectFont(FontOf(s));
    int32_t w = 0, h = 0;
    dc.GetTextExtent(wide, n, w, h);
    return {w, h};
}

TEST(TextStyle, Defaults)
{
    CTextStyle s;
    EXPECT_EQ(s.Text(), "");
    EXPECT_EQ(s.Height(), 16);
    EXPECT_EQ(s.LineHeight(), 20);
    EXPECT_EQ(s.Face(), "Courier New");
    EXPECT_EQ(s.Colour(), 0xFFFFFFu);
    EXPECT_EQ(s.ShadowColour(), 0x808080u);
    EXPECT_EQ(s.BackColour(), kNoColor);
    EXPECT_EQ(s.Quality(), 2);
    EXPECT_EQ(s.Weight(), 300);
    EXPECT_EQ(s.ShadowDx(), 2);
    EXPECT_EQ(s.ShadowDy(), 2);
    EXPECT_EQ(s.Italic() | s.Underline() | s.StrikeOut(), 0);
}

TEST(TextStyle, QualityCodesAndFaces)
{
    const std::pair<int32_t, int32_t> qualities[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 3}};
    for (auto [code, quality] : qualities) {
        CTextStyle s;
        s.SetQuality(code);
        EXPECT_EQ(s.Quality(), quality) << code;
        s.SetQuality(5);
        s.SetQuality(-1);
        EXPECT_EQ(s.Quality(), quality) << "other codes change nothing";
    }
    const std::pair<int32_t, std::string> faces[] = {
        {0, "Courier New"},
        {1, "Arial"},
        {2, "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E"},
        {3, "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E"},
        {4, "MS Mincho"},
        {5, "MS PMincho"},
        {7, ""},
        {-1, ""},
    };
    for (const auto& [index, name] : faces) {
        CTextStyle s;
        s.SetFace(index);
        EXPECT_EQ(s.Face(), name) << index;
    }
    CTextStyle s;
    s.SetSize(24);
    EXPECT_EQ(s.Height(), 24);
    EXPECT_EQ(s.LineHeight(), 24);
}

TEST(TextStyle, FormatsTheSubsetAndCutsAt511)
{
    struct Case {
        std::string expected;
        std::string got;
    };
    CTextStyle s;
    s.Format("%d|%5d|%-4d|%05d|%u|%x|%X|%c|%s|%%|%lu|%q", -42, 7, 3, -12, 4000000000u, 255u, 0xABu, 'z', "ok", 9u);
    EXPECT_EQ(s.Text(), "-42|    7|3   |-0012|4000000000|ff|AB|z|ok|%|9|%q");
    s.Format("%d", INT32_MIN);
    EXPECT_EQ(s.Text(), "-2147483648");
    const std::string big(2000, 'x');
    s.Format("%s%s", big.c_str(), "tail");
    EXPECT_EQ(s.Text(), big.substr(0, 511));
    s.Format("%300d%300d", 1, 2);
    EXPECT_EQ(s.Text().size(), 511u);
    s.Format("100%");
    EXPECT_EQ(s.Text(), "100%");
}

TEST(TextStyle, MeasureRules)
{
    LanguageScope western(1);
    struct Case {
        const char* text;
        uint8_t italic;
        int32_t face;
    };
    const Case cases[] = {
        {"Hello", 0, 0}, {"ab\nlonger line", 0, 1}, {"ab\nlonger line", 1, 1}, {"two\n", 0, 1},
        {"x", 0, 7}, // the default face
    };
    for (const Case& c : cases) {
        CTextStyle s;
        s.SetText(c.text);
        s.SetItalic(c.italic);
        s.SetFace(c.face);
        s.SetLineHeight(20);
        std::vector<std::string> lines;
        std::string text = c.text;
        size_t begin = 0;
        for (size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1)
            lines.push_back(text.substr(begin, end - begin));
        lines.push_back(text.substr(begin));
        int32_t widest = 0, lastHeight = 0;
        for (const std::string& line : lines) {
            auto [w, h] = Extent(s, line);
            widest = std::max(widest, w + (c.italic ? s.Height() / 4 : 0));
            lastHeight = h;
        }
        int32_t w = 0, h = 0;
        ASSERT_EQ(s.Measure(w, h), 0) << c.text;
        EXPECT_EQ(w, widest + 4) << c.text;
        EXPECT_EQ(h, int32_t(lines.size() - 1) * 20 + lastHeight + 3) << c.text;
        EXPECT_EQ(lastHeight, 16);
    }
    CTextStyle empty;
    int32_t w = 5, h = 5;
    EXPECT_EQ(empty.Measure(w, h), 1);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST(TextStyle, LongLinesAreCutAt255Bytes)
{
    LanguageScope western(1);
    CTextStyle s;
    s.SetFace(0);
    s.SetText(std::string(255, 'm'));
    int32_t w255 = 0, h = 0;
    s.Measure(w255, h);
    s.SetText(std::string(4000, 'm'));
    int32_t wLong = 0;
    s.Measure(wLong, h);
    EXPECT_EQ(wLong, w255);
    EXPECT_EQ(w255, Extent(s, "m").first * 255 + 4);
}

// A style drawn into a black 32-bit picture at (4, 4).
TestSupport::TextPicture DrawnStyle(CTextStyle& s, int32_t w = 120, int32_t h = 40)
{
    CTextImage image;
    image.Impl()->Create(w, h);
    Platform::CTextContext dc(image.Impl()->Hdc());
    s.Draw(dc, 4, 4);
    return PictureOf(image);
}

TEST(TextStyle, ShadowOnlyWhenTheColourIsNone)
{
    LanguageScope western(1);
    CTextStyle s;
    s.SetText("Wx");
    s.SetQuality(4);
    s.SetShadowColour(0x00FF00);
    s.SetColour(kNoColor);
    const auto shadowOnly = DrawnStyle(s);
    const auto counts = TestSupport::ColourHistogram(shadowOnly);
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_TRUE(counts.count(RgbOf(0x00FF00)));
    CTextStyle plain = s;
    plain.SetShadowColour(kNoColor);
    plain.SetColour(0x00FF00);
    Rect textBox = InkBounds(DrawnStyle(plain), 0);
    Rect shadowBox = InkBounds(shadowOnly, 0);
    EXPECT_EQ(shadowBox, (Rect{textBox.left + 2, textBox.top + 2, textBox.right + 2, textBox.bottom + 2}));
}

TEST(TextStyle, BackColourFilledOnceBehindTheShadow)
{
    LanguageScope western(1);
    CTextStyle s;
    s.SetText("Wx");
    s.SetQuality(4);
    s.SetColour(0xFFFFFF);
    s.SetShadowColour(0x0000FF);
    s.SetBackColour(0xFF0000);
    const auto pic = DrawnStyle(s);
    const auto counts = TestSupport::ColourHistogram(pic);
    // A second fill for the text would wipe the shadow.
    EXPECT_GT(counts.count(RgbOf(0x0000FF)) ? counts.at(RgbOf(0x0000FF)) : 0, 0);
    EXPECT_GT(counts.at(RgbOf(0xFFFFFF)), 0);
    const auto [w, h] = Extent(s, "Wx");
    // The box sits at the shadow's place, once: no back colour above or right of it.
    const uint32_t back = RgbOf(0xFF0000);
    EXPECT_EQ(pic.At(6, 6 + h - 1), back);
    EXPECT_EQ(pic.At(6 + w - 1, 6 + h - 1), back);
    EXPECT_NE(pic.At(6 + w, 6 + h - 1), back);
    EXPECT_NE(pic.At(6, 6 + h), back);
    for (int32_t x = 0; x < pic.width; ++x)
        EXPECT_NE(pic.At(x, 5), back) << x;
}

TEST(TextStyle, QualityFourIsTwoColoursAndThreeIsSmooth)
{
    LanguageScope western(1);
    for (int32_t code : {4, 3}) {
        CTextStyle s;
        s.SetText("Swag");
        s.SetSize(28);
        s.SetFace(1);
        s.SetShadowColour(kNoColor);
        s.SetQuality(code);
        const auto counts = TestSupport::ColourHistogram(DrawnStyle(s));
        if (code == 4)
            EXPECT_EQ(counts.size(), 2u);
        else
            EXPECT_GT(counts.size(), 2u);
    }
}

TEST(TextStyle, EmptyTextDrawsNothing)
{
    CTextStyle s;
    const auto pic = DrawnStyle(s);
    EXPECT_EQ(InkBounds(pic, 0), Rect{});
    Platform::CTextContext dc;
    EXPECT_EQ(s.Draw(dc, 0, 0), 0);
}

class TextSurfaceTest : public ::testing::Test {
protected:
    TestSupport::HeadlessDisplayScope display_{kPixelXrgb32};
    LanguageScope western_{1};
};

TEST_F(TextSurfaceTest, EmptyTextRendersOneByOne)
{
    CTextSurface surface;
    EXPECT_EQ(surface.Render(), 0);
    int32_t w = 0, h = 0;
    surface.GetSize(w, h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    EXPECT_TRUE(surface.IsRendered());
}

TEST_F(TextSurfaceTest, VerticalSwapsTheMeasuredSize)
{
    CTextSurface surface;
    surface.Style().SetText("Vertical text");
    surface.SetVertical(true);
    int32_t mw = 0, mh = 0;
    surface.Style().Measure(mw, mh);
    ASSERT_EQ(surface.Render(), 0);
    int32_t w = 0, h = 0;
    surface.GetSize(w, h);
    EXPECT_EQ(w, mh);
    EXPECT_EQ(h, mw);
}

TEST_F(TextSurfaceTest, RestoreRendersAgainOnlyOnceRendered)
{
    CTextSurface surface;
    surface.Style().SetText("Label");
    surface.Style().SetShadowColour(kNoColor);
    surface.Style().SetQuality(4);
    surface.OnRestored();
    int32_t w = 0, h = 0;
    surface.GetSize(w, h);
    EXPECT_EQ(w, 0);
    ASSERT_EQ(surface.Render(), 0);
    const Rect ink = InkBounds(PictureOf(surface), 0);
    EXPECT_FALSE(ink.IsEmpty());
    surface.Fill(nullptr);
    EXPECT_TRUE(InkBounds(PictureOf(surface), 0).IsEmpty());
    surface.OnRestored();
    EXPECT_EQ(InkBounds(PictureOf(surface), 0), ink);
}

TEST_F(TextSurfaceTest, TextGoesOverAPictureLoadedFromAFile)
{
    TestSupport::TempDir dir;
    const uint32_t back = 0x305070;
    TestSupport::BitmapPicture bmp;
    bmp.width = 120;
    bmp.height = 50;
    bmp.pixels.assign(120 * 50, back);
    TestSupport::WriteFile(dir.File("label.bmp"), TestSupport::BitmapFile(bmp));
    CTextSurface surface;
    ASSERT_EQ(surface.Load(dir.File("label.bmp"), 0), 0);
    ASSERT_TRUE(surface.HasFileName());
    surface.Style().SetText("On it");
    surface.Style().SetShadowColour(kNoColor);
    surface.Style().SetQuality(4);
    ASSERT_EQ(surface.Render(), 0);
    int32_t w = 0, h = 0;
    surface.GetSize(w, h);
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 50);
    const auto counts = TestSupport::ColourHistogram(PictureOf(surface));
    EXPECT_EQ(counts.size(), 2u); // the picture shows around the text, also inside its box
    EXPECT_GT(counts.count(0xFFFFFF), 0u);
}

TEST(TextImage, VerticalInkIsTheHorizontalInkTurnedClockwise)
{
    LanguageScope western(1);
    CTextImage horizontal;
    horizontal.Style().SetText("Turn me\nnow");
    horizontal.Style().SetShadowColour(kNoColor);
    horizontal.Style().SetQuality(4);
    horizontal.SetOffset(3, 1);
    ASSERT_EQ(horizontal.Render(), 0);
    CTextImage vertical;
    vertical.Style() = horizontal.Style();
    vertical.SetOffset(3, 1);
    vertical.SetVertical(true);
    ASSERT_EQ(vertical.Render(), 0);
    const auto turned = TestSupport::TurnedClockwise(PictureOf(horizontal));
    const auto got = PictureOf(vertical);
    ASSERT_EQ(got.width, turned.width);
    ASSERT_EQ(got.height, turned.height);
    EXPECT_EQ(got.rgb, turned.rgb);
    EXPECT_FALSE(vertical.Impl()->HasAlpha());
    // The face name and shadow are the style's own again afterwards.
    EXPECT_EQ(vertical.Style().Face(), "Courier New");
}

TEST(TextImage, VerticalShadowLandsAtTheStyleOffset)
{
    LanguageScope western(1);
    CTextImage vertical;
    vertical.Style().SetText("I");
    vertical.Style().SetColour(kNoColor);
    vertical.Style().SetShadowColour(0xFFFFFF);
    vertical.Style().SetShadowOffset(5, 0);
    vertical.Style().SetQuality(4);
    vertical.SetVertical(true);
    ASSERT_EQ(vertical.Render(), 0);
    CTextImage noShift;
    noShift.Style() = vertical.Style();
    noShift.Style().SetShadowOffset(0, 0);
    noShift.SetVertical(true);
    ASSERT_EQ(noShift.Render(), 0);
    const Rect a = InkBounds(PictureOf(vertical), 0);
    const Rect b = InkBounds(PictureOf(noShift), 0);
    // The turned offset (0, -5) drawn horizontally and turned back is (5, 0) again.
    EXPECT_EQ(a.left, b.left + 5);
    EXPECT_EQ(a.top, b.top);
    EXPECT_EQ(vertical.Style().ShadowDx(), 5);
}

TEST(TextImage, JapaneseVerticalGlyphsStandUpright)
{
    LanguageScope japanese(0);
    // The long vowel mark is a flat stroke: upright in horizontal text, turned in vertical.
    auto inkOf = [](bool verticalText) {
        CTextImage image;
        image.Style().SetText("\x81\x5B");
        image.Style().SetFace(2);
        image.Style().SetSize(40);
        image.Style().SetShadowColour(kNoColor);
        image.Style().SetQuality(4);
        image.SetVertical(verticalText);
        EXPECT_EQ(image.Render(), 0);
        return InkBounds(PictureOf(image), 0);
    };
    const Rect h = inkOf(false);
    const Rect v = inkOf(true);
    EXPECT_GT(h.Width(), h.Height() * 2);
    EXPECT_EQ(v.Width(), h.Width());
    EXPECT_EQ(v.Height(), h.Height());
}

} // namespace

namespace {

TEST(TextImage, VerticalTextOverALoadedPictureKeepsItsSizeAndPixels)
{
    LanguageScope western(1);
    TestSupport::TempDir dir;
    const uint32_t back = 0x203040;
    TestSupport::WriteFile(dir.File("back.vlm"),
                           TestSupport::VlmFile(40, 100, std::vector<uint32_t>(40 * 100, 0xFF000000 | back), false));
    for (bool verticalText : {false, true}) {
        CTextImage image;
        ASSERT_EQ(image.Load(dir.File("back.vlm"), 0), 0);
        image.Style().SetText("Over");
        image.Style().SetShadowColour(kNoColor);
        image.Style().SetQuality(4);
        image.SetVertical(verticalText);
        ASSERT_EQ(image.Render(), 0);
        const auto pic = PictureOf(image);
        EXPECT_EQ(pic.width, 40);
        EXPECT_EQ(pic.height, 100);
        const auto counts = TestSupport::ColourHistogram(pic);
        EXPECT_EQ(counts.size(), 2u) << verticalText; // the picture and the text on it
        EXPECT_GT(counts.at(back), 40 * 100 / 2);
        EXPECT_GT(counts.count(0xFFFFFF), 0u);
        // Vertical text runs down the picture: its ink is taller than wide.
        const Rect ink = InkBounds(pic, back);
        EXPECT_EQ(ink.Height() > ink.Width(), verticalText);
    }
}

} // namespace
