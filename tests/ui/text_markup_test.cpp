#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/text/text_layout.h"
#include "ui/text/text_style.h"

namespace {

// Every scanner result of a text: characters as themselves, codes 1..3 as "|1", "|2", "|3".
std::string ScanAll(CTextLayout& layout, bool doubleByte, int limit = 200)
{
    std::string out;
    for (int i = 0; i < limit; ++i) {
        int32_t ch = 0;
        const int code = Markup::Scan(layout, doubleByte, ch);
        if (code == Markup::kScanChar) {
            out += Markup::CharacterText(ch);
            continue;
        }
        out += "|" + std::to_string(code);
        if (code == Markup::kScanEnd)
            break;
    }
    return out;
}

std::string ScanText(const char* text, bool doubleByte = false)
{
    CTextLayout layout;
    layout.SetAnchor(text);
    return ScanAll(layout, doubleByte);
}

TEST(TextLayout, DefaultsAndRecordOperations)
{
    CTextLayout l;
    EXPECT_EQ(l.width, 640);
    EXPECT_EQ(l.lineGap, 2);
    EXPECT_EQ(l.lineHeight, 30);
    EXPECT_EQ(l.wordSpacing, 4);
    EXPECT_EQ(l.shadowColour, kNoColor);
    EXPECT_EQ(l.baseSize, 28);
    EXPECT_EQ(l.face, 0);
    EXPECT_EQ(l.size, 28);
    EXPECT_EQ(l.colour, 0xFFFFFFu);
    EXPECT_EQ(l.lineCount, 1);
    EXPECT_EQ(l.cursor, nullptr);
    l.SetFontSize(20);
    EXPECT_EQ(l.baseSize, 20);
    EXPECT_EQ(l.size, 20);
    EXPECT_EQ(l.lineHeight, 22);
    const char* text = "abcdef";
    l.SetAnchor(text);
    l.Seek(4);
    EXPECT_EQ(l.GetProgress(), 4);
    l.faceStack = {1, 2};
    CTextLayout copy;
    copy.Assign(l);
    l.faceStack.push_back(3);
    EXPECT_EQ(copy.faceStack, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(copy.cursor, text + 4);
}

TEST(Markup, TagsAndText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a<BR>b", "a|1b|2"},
        {"a<br>b<Br>c", "a|1b|1c|2"},
        {"<I>x", "<I>x|2"},
        {"a < b", "a < b|2"},
        {"a</p>b", "a|1b|2"},
        {"one<HR>two", "one|2"},
        {"x\r\ny", "xy|2"},
        {"<b>B</B>", "B|2"},
        {"<", "<|2"},
        // A malformed FONT tag gives 3 once; what follows where the scan stopped is text.
        {"<FONT", "|3|2"},
        {"<FONT size=2>x", "|32>x|2"},
        {"<FONT size=\"2>x", "|3>x|2"},
        {"<FONT color=\"ff0000\">x", "|3\"ff0000\">x|2"},
        {"<FONT face=\"Arial Bold\" size=\"1\">x</FONT>y", "xy|2"},
        {"<FONT bogus>x", "x|2"},
        {"<FONT size=\"99999999999999999999\">x", "x|2"},
        {"<FONT  >x", "x|2"},
        {"</FONT>x", "x|2"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ScanText(text), expected) << text;
}

TEST(Markup, FontSizesColoursAndTheirStack)
{
    struct Case {
        const char* text;
        int32_t size;
        ColorRef colour;
    };
    const Case cases[] = {
        {"<FONT size=\"1\">", 42, 0xFFFFFF},
        {"<FONT size=\"-1\">", 18, 0xFFFFFF},
        {"<FONT size=\"5\">", 140, 0xFFFFFF},
        {"<FONT size=\"0\">", 28, 0xFFFFFF},
        {"<FONT size=\"2\">", 56, 0xFFFFFF},
        {"<FONT size=\"3\">", 84, 0xFFFFFF},
        {"<FONT size=\"4\">", 112, 0xFFFFFF},
        {"<FONT size=\"-2\">", 14, 0xFFFFFF},
        {"<FONT size=\"-3\">", 9, 0xFFFFFF},
        {"<FONT size=\"-4\">", 7, 0xFFFFFF},
        {"<font COLOR=\"#ff8000\" size=\"1\">", 42, 0x0080FF},
        {"<FONT size=\"1000000\">", Markup::kMaxSize, 0xFFFFFF},
        {"<FONT size=\"-1000000\">", -Markup::kMaxSize, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        CTextLayout l;
        const std::string text = std::string(c.text) + "x";
        l.SetAnchor(text.c_str());
        int32_t ch = 0;
        EXPECT_EQ(Markup::Scan(l, false, ch), 0) << c.text;
        EXPECT_EQ(ch, 'x');
        EXPECT_EQ(l.size, c.size) << c.text;
        EXPECT_EQ(l.colour, c.colour) << c.text;
    }
    EXPECT_EQ(Markup::SizeForStep(INT32_MAX, INT32_MAX), Markup::kMaxSize);
    EXPECT_EQ(Markup::SizeForStep(INT32_MIN, 4), -Markup::kMaxSize);

    CTextLayout l;
    l.face = 2;
    const char* text = "<FONT size=\"2\" color=\"#00ff00\">a</FONT>b</FONT>c";
    l.SetAnchor(text);
    int32_t ch = 0;
    Markup::Scan(l, false, ch);
    EXPECT_EQ(l.size, 56);
    EXPECT_EQ(l.colour, 0x00FF00u);
    Markup::Scan(l, false, ch);
    EXPECT_EQ(ch, 'b');
    EXPECT_EQ(l.size, 28);
    EXPECT_EQ(l.colour, 0xFFFFFFu);
    EXPECT_EQ(l.face, 2);
    EXPECT_TRUE(l.sizeStack.empty());
    Markup::Scan(l, false, ch); // an unbalanced </FONT> changes nothing
    EXPECT_EQ(ch, 'c');
    EXPECT_EQ(l.size, 28);
}

TEST(Markup, ParagraphEndResetsAlignmentAndCrCounts)
{
    CTextLayout l;
    l.alignment = 1;
    const char* text = "a\r\nb</P>c";
    l.SetAnchor(text);
    EXPECT_EQ(ScanAll(l, false), "ab|1c|2");
    EXPECT_EQ(l.alignment, 0);
    EXPECT_EQ(l.lineCount, 2);
}

TEST(Markup, EndOfTextRepeatsWithoutMoving)
{
    CTextLayout l;
    const char* text = "a";
    l.SetAnchor(text);
    int32_t ch = 0;
    EXPECT_EQ(Markup::Scan(l, false, ch), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Markup::Scan(l, false, ch), 2);
        EXPECT_EQ(l.cursor, text + 1);
    }
    CTextLayout none;
    EXPECT_EQ(Markup::Scan(none, false, ch), 2);
}

TEST(Markup, HrLeavesTheCursorAfterTheTag)
{
    CTextLayout l;
    const char* text = "ab<hr>cd";
    l.SetAnchor(text);
    ScanAll(l, false);
    EXPECT_EQ(l.GetProgress(), 6);
}

TEST(Markup, JapaneseScannerPairsBytesAndTriesTagsEverywhere)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\x82\xA0\x82\xA2", "\x82\xA0\x82\xA2|2"},
        {"A <BR>B", "A|1B|2"}, // blanks before a tag go with it
        {"A \r\n<br>B", "A|1B|2"},
        {"A B", "A B|2"},           // blanks before text stay
        {"A\x82", "A\x82|2"},       // a lead byte before the zero is one character
        {"\x82<BR>", "\x82<BR>|2"}, // a lead byte takes the next byte, even '<'
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ScanText(text, true), expected) << text;
    CTextLayout l;
    const char* text = "\x82";
    l.SetAnchor(text);
    int32_t ch = 0;
    EXPECT_EQ(Markup::Scan(l, true, ch), 0);
    EXPECT_EQ(ch, 0x82);
    EXPECT_EQ(l.cursor, text + 1); // at the zero, not past it
    EXPECT_EQ(Markup::Scan(l, true, ch), 2);
    EXPECT_EQ(l.cursor, text + 1);
}

TEST(Markup, RunStyle)
{
    CTextLayout l;
    l.bold = 1;
    l.size = 22;
    l.face = 1;
    l.colour = 0x123456;
    l.shadowColour = 0x010203;
    l.italic = 1;
    CTextStyle s;
    s.SetBackColour(0x999999);
    s.SetShadowOffset(3, 4);
    ApplyLayoutRunStyle(s, l, "run");
    EXPECT_EQ(s.Text(), "run");
    EXPECT_EQ(s.Weight(), 700);
    EXPECT_EQ(s.Height(), 22);
    EXPECT_EQ(s.LineHeight(), 22);
    EXPECT_EQ(s.Face(), "Arial");
    EXPECT_EQ(s.Colour(), 0x123456u);
    EXPECT_EQ(s.ShadowColour(), 0x010203u);
    EXPECT_EQ(s.Italic(), 1);
    EXPECT_EQ(s.Quality(), 3);
    EXPECT_EQ(s.BackColour(), 0x999999u);
    EXPECT_EQ(s.ShadowDx(), 3);
    l.bold = 0;
    ApplyLayoutRunStyle(s, l, "run");
    EXPECT_EQ(s.Weight(), 400);
}

TEST(LinePlacer, AlignmentsAndVerticalPlacement)
{
    CTextLayout l; // width 640, spacing 4, gap 2, line height 30
    struct Case {
        int32_t align;
        int32_t left;
    };
    for (const Case c : {Case{0, 0}, Case{1, 170}, Case{2, 340}}) {
        LinePlacer p;
        p.Append({0, 0, 300, 20}, 0, l);
        p.Place(c.align, false, l);
        EXPECT_EQ(p.rects[0], (Rect{c.left, 10, c.left + 296, 30})) << c.align;
        EXPECT_EQ(p.y, 32);
    }
    LinePlacer p;
    p.Append({0, 0, 50, 40}, 0, l);
    p.Append({0, 0, 50, 20}, 1, l);
    p.Append({0, 0, 51, 21}, 2, l);
    p.Append({0, 0, 10, 20}, 0, l);
    p.Place(0, false, l);
    EXPECT_EQ(p.rects[0], (Rect{0, 0, 46, 40}));
    EXPECT_EQ(p.rects[1], (Rect{50, 10, 96, 30}));
    EXPECT_EQ(p.rects[2], (Rect{100, 0, 147, 21}));
    EXPECT_EQ(p.rects[3], (Rect{151, 20, 157, 40}));
    EXPECT_EQ(p.widest, 161);
    EXPECT_EQ(p.y, 42);
    p.Place(0, false, l); // an empty line
    EXPECT_EQ(p.y, 72);
    p.Place(0, true, l); // an empty line at the page end adds nothing
    EXPECT_EQ(p.y, 72);
    // Centred with an odd spare: the floor of half, also when the line is too wide.
    LinePlacer odd;
    odd.Append({0, 0, 641, 20}, 0, l);
    odd.Place(1, false, l);
    EXPECT_EQ(odd.rects[0].left, -1);
}

} // namespace
