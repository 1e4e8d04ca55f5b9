#include "ui/text/rich_text_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/language.h"
#include "support/surface_factory.h"
#include "support/text_inspector.h"
#include "ui/text/text_style.h"

namespace {

class WordBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousLanguage_ = GetLanguageIndex();
        SetLanguageIndex(1);
        layout_.wordSpacing = 0; // as the language's factory makes its records
        layout_.face = 1;
        layout_.SetFontSize(20);
    }
    void TearDown() override { SetLanguageIndex(previousLanguage_); }

    // The measured width and height of a word in the run style of a layout.
    static std::pair<int32_t, int32_t> Measured(const std::string& word, const CTextLayout& l)
    {
        CTextStyle s;
        ApplyLayoutRunStyle(s, l, word);
        int32_t w = 0, h = 0;
        s.Measure(w, h);
        return {w, h};
    }
    std::pair<int32_t, int32_t> Measured(const std::string& word) const { return Measured(word, layout_); }

    void LayOut(const char* text)
    {
        layout_.SetAnchor(text);
        box_.SetLayout(layout_);
        box_.Layout();
    }

    TestSupport::HeadlessDisplayScope display_{kPixelXrgb32};
    uint16_t previousLanguage_ = 1;
    CTextLayout layout_;
    CSurfaceTextBox box_;
};

TEST_F(WordBoxTest, TwoWordsOnOneLineTheBlankInTheFirst)
{
    LayOut("Hello world");
    const auto [w1, h1] = Measured("Hello ");
    const auto [w2, h2] = Measured("world");
    ASSERT_EQ(box_.GetRects().size(), 2u);
    const int32_t lineHeight = std::max({h1, h2, layout_.lineHeight});
    EXPECT_EQ(box_.GetRects()[0], (Rect{0, lineHeight - h1, w1 - 4, lineHeight}));
    EXPECT_EQ(box_.GetRects()[1], (Rect{w1 - 4, lineHeight - h2, w1 - 4 + w2 - 4, lineHeight}));
    int32_t cw = 0, ch = 0;
    box_.GetCanvas()->GetSize(cw, ch);
    EXPECT_EQ(cw, w1 - 4 + w2);
    EXPECT_EQ(ch, lineHeight + layout_.lineGap);
    EXPECT_FALSE(box_.IsFinished());
}

TEST_F(WordBoxTest, FullStopAfterATagSticksOutOtherMarksWrap)
{
    layout_.bold = 0;
    CTextLayout bold = layout_;
    bold.bold = 1;
    const int32_t nameWidth = Measured("Name", bold).first;
    for (const char* mark : {".", ",", "!"}) {
        layout_.width = nameWidth + 2; // "Name" fits, the mark does not
        const std::string text = std::string("<B>Name</B>") + mark;
        LayOut(text.c_str());
        ASSERT_EQ(box_.GetRects().size(), 2u) << mark;
        const Rect& second = box_.GetRects()[1];
        if (*mark == '!')
            EXPECT_EQ(second.left, 0) << "wraps to the next line";
        else
            EXPECT_EQ(second.left, nameWidth - 4) << mark << " stays on the line";
        EXPECT_EQ(second.top > box_.GetRects()[0].top, *mark == '!') << mark;
    }
}

TEST_F(WordBoxTest, HyphenBreaksAWord)
{
    const int32_t first = Measured("well-").first;
    layout_.width = first + 4;
    LayOut("well-known");
    ASSERT_EQ(box_.GetRects().size(), 2u);
    EXPECT_EQ(box_.GetRects()[0].Width(), first - 4);
    EXPECT_EQ(box_.GetRects()[1].left, 0);
    EXPECT_GT(box_.GetRects()[1].top, box_.GetRects()[0].top);
}

TEST_F(WordBoxTest, OverWideWordShrinksOneSizeAtATime)
{
    layout_.width = 60;
    LayOut("Extraordinarily");
    ASSERT_EQ(box_.GetRects().size(), 1u);
    // The largest size whose width is below the layout width.
    CTextLayout l = layout_;
    int32_t expected = 0;
    for (l.size = layout_.size; l.size >= 2; --l.size) {
        expected = Measured("Extraordinarily", l).first;
        if (expected < layout_.width || l.size == 2)
            break;
    }
    EXPECT_LT(l.size, layout_.size);
    EXPECT_EQ(box_.GetRects()[0].Width(), expected - 4);

    layout_.width = 1; // nothing fits: size 2 is the last tried
    LayOut("Extraordinarily");
    l.size = 2;
    ASSERT_EQ(box_.GetRects().size(), 1u);
    EXPECT_EQ(box_.GetRects()[0].Width(), Measured("Extraordinarily", l).first - 4);
}

TEST_F(WordBoxTest, TwoBreaksLeaveAnEmptyLineOfTheLayoutLineHeight)
{
    LayOut("one<BR><BR>two");
    ASSERT_EQ(box_.GetRects().size(), 2u);
    const int32_t line = std::max(Measured("one").second, layout_.lineHeight);
    EXPECT_EQ(box_.GetRects()[1].bottom, line + layout_.lineGap + layout_.lineHeight + line);
}

TEST_F(WordBoxTest, CentredLineStartsAtHalfTheSpareWidth)
{
    layout_.alignment = 1;
    LayOut("centred words");
    const int32_t w1 = Measured("centred ").first;
    const int32_t w2 = Measured("words").first;
    const int32_t lineWidth = w1 - 4 + w2 - 4;
    ASSERT_EQ(box_.GetRects().size(), 2u);
    EXPECT_EQ(box_.GetRects()[0].left, (640 - lineWidth) / 2);
}

TEST_F(WordBoxTest, EmptyPagesGiveOneByOneAndFinish)
{
    for (const char* text : {"", "<B></B><FONT size=\"1\"></FONT>", "<BR>", "<HR>more"}) {
        LayOut(text);
        int32_t w = 0, h = 0;
        box_.GetCanvas()->GetSize(w, h);
        EXPECT_EQ(w, 1) << text;
        EXPECT_EQ(h, 1) << text;
        EXPECT_TRUE(box_.IsFinished()) << text;
        EXPECT_TRUE(box_.GetRects().empty()) << text;
    }
}

TEST_F(WordBoxTest, DrawsThreeWordsPerCallAndStopsAtThePageEnd)
{
    LayOut("a b c d e f g");
    ASSERT_EQ(box_.GetRects().size(), 7u);
    const std::vector<Rect> laidOut = box_.GetRects();
    for (int call = 1; call <= 3; ++call) {
        EXPECT_FALSE(box_.IsFinished()) << call;
        box_.Draw(3);
    }
    EXPECT_TRUE(box_.IsFinished());
    // Drawing sets each rectangle to the picture drawn, left and top unchanged.
    for (size_t i = 0; i < laidOut.size(); ++i) {
        EXPECT_EQ(box_.GetRects()[i].left, laidOut[i].left);
        EXPECT_EQ(box_.GetRects()[i].top, laidOut[i].top);
    }
    const auto ink = TestSupport::InkBounds(TestSupport::PictureOf(*box_.GetCanvas()), 0);
    EXPECT_FALSE(ink.IsEmpty());
}

TEST_F(WordBoxTest, PagesFollowTheRule)
{
    const char* text = "first page<BR><HR>second";
    LayOut(text);
    EXPECT_EQ(box_.GetRects().size(), 2u);
    EXPECT_TRUE(box_.HasMoreText());
    box_.Draw(-1);
    EXPECT_TRUE(box_.IsFinished());
    EXPECT_TRUE(box_.HasMoreText());
    box_.Commit();
    box_.Layout();
    ASSERT_EQ(box_.GetRects().size(), 1u);
    EXPECT_EQ(box_.GetRects()[0].Width(), Measured("second").first - 4);
    box_.Draw(-1);
    EXPECT_TRUE(box_.IsFinished());
    EXPECT_FALSE(box_.HasMoreText());
}

TEST_F(WordBoxTest, StylesCarryOverToTheNextPage)
{
    LayOut("<FONT size=\"2\">big<HR>still big</FONT>");
    box_.Draw(-1);
    box_.Commit();
    box_.Layout();
    CTextLayout big = layout_;
    big.size = 40;
    ASSERT_EQ(box_.GetRects().size(), 2u);
    EXPECT_EQ(box_.GetRects()[0].Width(), Measured("still ", big).first - 4);
}

TEST_F(WordBoxTest, MalformedTagPlacesNoWordAndTheScanGoesOn)
{
    LayOut("a <FONT size=5>b c");
    // "a ", then after the bad tag its rest as text: "5>b ", "c".
    ASSERT_EQ(box_.GetRects().size(), 3u);
    EXPECT_EQ(box_.GetRects()[1].Width(), Measured("5>b ").first - 4);
    int drawCalls = 0;
    while (!box_.IsFinished() && drawCalls < 10) {
        box_.Draw(1);
        ++drawCalls;
    }
    EXPECT_EQ(drawCalls, 3);
}

TEST_F(WordBoxTest, BlankBeforeABreakStaysInTheWesternBox)
{
    LayOut("A <BR>B");
    ASSERT_EQ(box_.GetRects().size(), 2u);
    EXPECT_EQ(box_.GetRects()[0].Width(), Measured("A ").first - 4);
}

TEST_F(WordBoxTest, CarriageReturnsNeverBreak)
{
    LayOut("one\r\ntwo");
    ASSERT_EQ(box_.GetRects().size(), 1u); // one word: "onetwo"
    EXPECT_EQ(box_.GetRects()[0].Width(), Measured("onetwo").first - 4);
}

// A picture entry is copied to its offset from the point asked for: whole when opaque, without
// its key colour otherwise; an entry without a picture leaves the canvas as it was.
TEST_F(WordBoxTest, PictureEntriesDrawAtTheirOffsetKeyedUnlessOpaque)
{
    constexpr ColorRef kGrey = 0x808080, kKey = 0x0000FF, kInk = 0x00FF00;
    const auto paint = [](CSurface& s, ColorRef colour, Rect r) {
        s.SetFillColor(colour);
        s.Fill(&r);
    };
    CSurface picture;
    ASSERT_EQ(picture.Recreate(2, 1, false), 0);
    paint(picture, kKey, {0, 0, 1, 1});
    paint(picture, kInk, {1, 0, 2, 1});
    picture.SetColorKey(kKey);
    struct Case {
        bool withPicture;
        uint8_t opaque;
        ColorRef keyPixel, inkPixel;
    };
    const Case cases[] = {{true, 1, kKey, kInk}, {true, 0, kGrey, kInk}, {false, 1, kGrey, kGrey}};
    for (const Case& c : cases) {
        box_.CreateCanvas(8, 8);
        CSurface& canvas = *box_.GetCanvas();
        paint(canvas, kGrey, {0, 0, 8, 8});
        const TextPictureEntry entry{c.withPicture ? &picture : nullptr, Rect{0, 0, 2, 1}, 1, 2, c.opaque};
        box_.DrawPicture(entry, 3, 1);
        EXPECT_EQ(canvas.GetColorAt(4, 3), c.keyPixel) << int(c.opaque) << c.withPicture;
        EXPECT_EQ(canvas.GetColorAt(5, 3), c.inkPixel) << int(c.opaque) << c.withPicture;
        EXPECT_EQ(canvas.GetColorAt(3, 1), kGrey) << "the point asked for is not the picture's place";
        EXPECT_EQ(canvas.GetColorAt(6, 3), kGrey) << "only the source rectangle is copied";
    }
}

} // namespace
