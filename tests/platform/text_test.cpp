#include "platform/text.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/code_page.h"

namespace {

using Platform::kCodePageJapanese;
using Platform::kCodePageWestern;

std::u16string ToUtf16(const std::string& bytes, int codePage, int capacity = 256)
{
    std::vector<char16_t> out(size_t(capacity) + 1, u'?');
    const int n = Platform::CodePageToUtf16(bytes, codePage, out.data(), capacity);
    return std::u16string(out.data(), size_t(n));
}

TEST(CodePageUtf16, ConvertsLinesOfBothCodePages)
{
    struct Case {
        int codePage;
        std::string bytes;
        std::u16string expected;
    };
    const Case cases[] = {
        // kana and kanji: ka, na, kan, ji
        {kCodePageJapanese, "\x82\xA9\x82\xC8\x8A\xBF\x8E\x9A", u"\u304B\u306A\u6F22\u5B57"},
        {kCodePageJapanese, "A\xB1", u"A\uFF71"}, // half-width katakana is one byte
        {kCodePageWestern, "\xE9\xDF\x80", u"\u00E9\u00DF\u20AC"},
        // the five bytes 1252 leaves undefined are marked and passed over
        {kCodePageWestern, "a\x81\x8D\x8F\x90\x9Dz", u"a\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDz"},
        // an invalid 932 sequence ends the line at the bad byte, as does a cut-short one
        {kCodePageJapanese,
         "AB\x82\x20"
         "CD",
         u"AB"},
        {kCodePageJapanese,
         "AB\xA0"
         "CD",
         u"AB"},
        {kCodePageJapanese, "AB\x82", u"AB"},
        {437, "AB", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToUtf16(c.bytes, c.codePage), c.expected) << c.codePage << " " << c.bytes;
}

TEST(CodePageUtf16, StopsAtCapacityWithoutOverrun)
{
    const std::string line(300, 'x');
    EXPECT_EQ(ToUtf16(line, kCodePageWestern, 256).size(), 256u);
    EXPECT_EQ(ToUtf16("\xE9\x81\xE9", kCodePageWestern, 2), u"\u00E9\uFFFD");
    EXPECT_EQ(ToUtf16("\x82\xA9\x82\xC8", kCodePageJapanese, 1), u"\u304B");
}

TEST(CodePageUtf16, LeadBytesOnlyInJapanese)
{
    for (int b : {0x81, 0x9F, 0xE0, 0xFC})
        EXPECT_TRUE(Platform::IsLeadByte(uint8_t(b), kCodePageJapanese)) << b;
    for (int b : {0x41, 0x80, 0xA0, 0xDF, 0xFD})
        EXPECT_FALSE(Platform::IsLeadByte(uint8_t(b), kCodePageJapanese)) << b;
    EXPECT_FALSE(Platform::IsLeadByte(0x82, kCodePageWestern));
}

TEST(FontFaces, SubstitutesTheGameFacesOntoInstalledFamilies)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Courier New", "Liberation Mono"},
        {"arial", "Liberation Sans"},
        {"\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E", "VL Gothic"},
        {"\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E", "VL PGothic"},
        {"MS Mincho", "VL Gothic"},
        {"@MS PMincho", "VL PGothic"},
        {"", ""},
        {"Some Other Face", "Some Other Face"},
    };
    for (const auto& [face, family] : cases)
        EXPECT_EQ(Platform::FontFamilyFor(face), family) << face;
}

Platform::FontRef Font(int32_t height, const std::string& face, int32_t quality = Platform::kQualityAntialiased,
                       int32_t weight = 400)
{
    Platform::FontSpec spec;
    spec.height = height;
    spec.face = face;
    spec.quality = quality;
    spec.weight = weight;
    return Platform::CreateFont(spec);
}

int32_t ExtentWidth(const Platform::FontRef& font, const std::u16string& text, int32_t* height = nullptr)
{
    Platform::CTextContext dc;
    dc.SelectFont(font);
    int32_t w = 0, h = 0;
    EXPECT_TRUE(dc.GetTextExtent(text.data(), int32_t(text.size()), w, h));
    if (height)
        *height = h;
    return w;
}

TEST(FontMetrics, HeightIsTheCellAndExtentsAddUp)
{
    for (const char* face : {"Courier New", "Arial", "MS Mincho", "", "No Such Face At All"}) {
        const Platform::FontRef font = Font(20, face);
        ASSERT_TRUE(font) << face;
        int32_t h = 0;
        const int32_t ab = ExtentWidth(font, u"ab", &h);
        EXPECT_EQ(h, 20) << face;
        EXPECT_GT(ab, 0) << face;
        EXPECT_EQ(ab, ExtentWidth(font, u"a") + ExtentWidth(font, u"b")) << face; // no kerning
        EXPECT_EQ(ExtentWidth(font, u"", &h), 0);
        EXPECT_EQ(h, 20);
    }
}

TEST(FontMetrics, SharesFontsAndCapsHugeSizes)
{
    EXPECT_EQ(Font(20, "Arial"), Font(20, "Arial"));
    int32_t h = 0;
    ExtentWidth(Font(1000000, "Arial"), u"W", &h);
    EXPECT_EQ(h, Platform::kMaxFontCell);
    ExtentWidth(Font(-1000000, "Arial"), u"W", &h);
    EXPECT_EQ(h, Platform::kMaxFontCell);
    // A negative height is the character height: the cell is taller.
    ExtentWidth(Font(-20, "Arial"), u"W", &h);
    EXPECT_GT(h, 20);
}

struct Canvas {
    explicit Canvas(int32_t w, int32_t h, uint32_t fill)
    {
        dib.Create(w, h, 32);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                At(x, y) = fill;
    }
    uint32_t& At(int32_t x, int32_t y) { return reinterpret_cast<uint32_t*>(dib.Bits() + y * dib.Pitch())[x]; }
    // Left, top, right and bottom of the pixels that are not 0.
    std::array<int32_t, 4> InkBox()
    {
        std::array<int32_t, 4> box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (int32_t y = 0; y < dib.Height(); ++y)
            for (int32_t x = 0; x < dib.Width(); ++x)
                if (At(x, y) != 0)
                    box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1), std::max(box[3], y + 1)};
        return box;
    }
    std::set<uint32_t> Colours()
    {
        std::set<uint32_t> s;
        for (int32_t y = 0; y < dib.Height(); ++y)
            for (int32_t x = 0; x < dib.Width(); ++x)
                s.insert(At(x, y));
        return s;
    }
    Platform::CDib dib;
};

TEST(FontDrawing, OneBitGlyphsForNonAntialiasedAndCoverageOtherwise)
{
    for (int32_t quality : {Platform::kQualityNonAntialiased, Platform::kQualityAntialiased}) {
        Canvas canvas(120, 40, 0x000000);
        Platform::CTextContext dc(canvas.dib.Handle());
        dc.SelectFont(Font(30, "Arial", quality));
        dc.SetTextColor(0xFFFFFF);
        dc.SetBackMode(Platform::kBackTransparent);
        EXPECT_TRUE(dc.TextOut(2, 2, u"Swag", 4));
        const auto colours = canvas.Colours();
        if (quality == Platform::kQualityNonAntialiased)
            EXPECT_EQ(colours, (std::set<uint32_t>{0x000000, 0xFFFFFF}));
        else
            EXPECT_GT(colours.size(), 2u);
    }
}

// An anti-aliased edge blends the text colour into what lies below by the glyph's coverage:
// white on black shows the coverage itself, and the same glyph in white on grey lies that far
// from the grey towards the white in every channel.
TEST(FontDrawing, AntialiasedEdgesBlendTowardsTheBackground)
{
    constexpr uint32_t kGrey = 0x808080;
    const Platform::FontRef font = Font(30, "Arial", Platform::kQualityAntialiased);
    Canvas onBlack(40, 40, 0x000000), onGrey(40, 40, kGrey);
    for (Canvas* canvas : {&onBlack, &onGrey}) {
        Platform::CTextContext dc(canvas->dib.Handle());
        dc.SelectFont(font);
        dc.SetTextColor(0xFFFFFF);
        dc.SetBackMode(Platform::kBackTransparent);
        ASSERT_TRUE(dc.TextOut(4, 4, u"O", 1));
    }
    int partly = 0;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            const uint32_t coverage = onBlack.At(x, y) & 0xFF;
            partly += coverage > 0 && coverage < 255;
            const uint32_t channel = 0x80 + 0x7F * coverage / 255;
            EXPECT_EQ(onGrey.At(x, y), channel * 0x010101) << x << "," << y << " coverage " << coverage;
        }
    EXPECT_GT(partly, 10) << "the round letter has soft edges";
}

TEST(FontDrawing, OpaqueFillsTheExtentBoxAndClipsAtTheEdges)
{
    Canvas canvas(100, 60, 0x000000);
    Platform::CTextContext dc(canvas.dib.Handle());
    const Platform::FontRef font = Font(20, "Courier New", Platform::kQualityNonAntialiased);
    dc.SelectFont(font);
    dc.SetTextColor(0x0000FF); // red as a COLORREF
    dc.SetBackMode(Platform::kBackOpaque);
    dc.SetBackColor(0xFF0000); // blue
    const int32_t w = ExtentWidth(font, u"ab");
    EXPECT_TRUE(dc.TextOut(10, 5, u"ab", 2));
    const auto [left, top, right, bottom] = canvas.InkBox();
    EXPECT_EQ(left, 10);
    EXPECT_EQ(top, 5);
    EXPECT_EQ(right, 10 + w);
    EXPECT_EQ(bottom, 25);
    EXPECT_EQ(canvas.Colours(), (std::set<uint32_t>{0x000000, 0x0000FF, 0xFF0000}));
    // Far outside and partly outside: clipped, never written past the picture.
    EXPECT_TRUE(dc.TextOut(-50, -10, u"abcdef", 6));
    EXPECT_TRUE(dc.TextOut(90, 55, u"abcdef", 6));
    EXPECT_TRUE(dc.TextOut(INT32_MAX - 5, INT32_MIN + 5, u"ab", 2));
}

TEST(FontDrawing, MeasuringContextDoesNotDraw)
{
    Platform::CTextContext dc;
    EXPECT_FALSE(dc.TextOut(0, 0, u"a", 1));
    dc.SelectFont(Font(20, "Arial"));
    EXPECT_FALSE(dc.TextOut(0, 0, u"a", 1));
}

TEST(FontDrawing, VerticalFaceTurnsFullWidthGlyphsOnly)
{
    // The ink of a full-width glyph in the '@' face is the upright ink turned a quarter.
    const std::string gothic = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";
    auto inkBox = [&](const std::string& face, const std::u16string& text) {
        Canvas canvas(80, 80, 0);
        Platform::CTextContext dc(canvas.dib.Handle());
        dc.SelectFont(Font(40, face, Platform::kQualityNonAntialiased));
        dc.SetTextColor(0xFFFFFF);
        dc.SetBackMode(Platform::kBackTransparent);
        dc.TextOut(10, 10, text.data(), int32_t(text.size()));
        const auto [left, top, right, bottom] = canvas.InkBox();
        return std::make_pair(right - left, bottom - top);
    };
    // U+30FC, the long vowel mark: a wide, flat stroke that stands up when turned.
    const auto upright = inkBox(gothic, u"\u30FC");
    const auto turned = inkBox("@" + gothic, u"\u30FC");
    EXPECT_GT(upright.first, upright.second * 2);
    EXPECT_EQ(turned.first, upright.second);
    EXPECT_EQ(turned.second, upright.first);
    EXPECT_EQ(inkBox("@" + gothic, u"-"), inkBox(gothic, u"-"));
}

} // namespace

namespace {

TEST(FontFaces, CharactersAFaceLacksComeFromAnotherFace)
{
    // Kana are not in the Western faces: they are measured and drawn as the Japanese face has them.
    const std::u16string kana = u"\u3042\u3044";
    const int32_t fromJapanese = ExtentWidth(Font(24, "VL PGothic"), kana);
    EXPECT_EQ(ExtentWidth(Font(24, "Courier New"), kana), fromJapanese);
    EXPECT_EQ(ExtentWidth(Font(24, "Arial"), kana), fromJapanese);
    auto inkWidth = [&](const std::string& face) {
        Canvas canvas(100, 40, 0);
        Platform::CTextContext dc(canvas.dib.Handle());
        dc.SelectFont(Font(24, face, Platform::kQualityNonAntialiased));
        dc.SetTextColor(0xFFFFFF);
        dc.SetBackMode(Platform::kBackTransparent);
        dc.TextOut(2, 2, kana.data(), 2);
        const auto box = canvas.InkBox();
        return box[2] - box[0];
    };
    EXPECT_EQ(inkWidth("Courier New"), inkWidth("VL PGothic"));
}

// Fonts reached through a fallback are freed with the font that asked for them: a fallback may
// be the font itself (a character no face has) or lead back to it (each face lacking what the
// other has). Once the cache lets go of them, nothing may keep them alive.
TEST(FontFaces, FallbackFontsAreFreedOnceNothingHoldsThem)
{
    std::vector<std::weak_ptr<Platform::CFont>> watched;
    for (const char* face : {"VL PGothic", "", "Arial", "@VL PGothic"}) {
        const Platform::FontRef font = Font(23, face);
        ASSERT_TRUE(font) << face;
        ExtentWidth(font, u"\uE000\u00E9\u3042\u0100");
        watched.push_back(font);
    }
    // The cache starts afresh once it holds 1024 sizes.
    for (int32_t height = 0; height < 1100; ++height)
        Font(3000 + height, "Arial");
    for (const auto& font : watched)
        EXPECT_TRUE(font.expired());
}

} // namespace
