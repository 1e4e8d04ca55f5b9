#include "ui/text/rich_text_view.h"

#include <gtest/gtest.h>

#include <string>

#include "app/language.h"
#include "support/surface_factory.h"
#include "support/text_inspector.h"
#include "ui/text/rich_text_box.h"
#include "ui/text/text_style.h"

namespace {

// Code page 932 characters: hiragana a, the ideographic full stop and comma.
const std::string kA = "\x82\xA0";
const std::string kStop = "\x81\x42";
const std::string kComma = "\x81\x41";

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousLanguage_ = GetLanguageIndex();
        SetLanguageIndex(0);
        layout_.wordSpacing = 0;
        layout_.face = 2;
        layout_.SetFontSize(20);
    }
    void TearDown() override { SetLanguageIndex(previousLanguage_); }

    std::pair<int32_t, int32_t> Measured(const std::string& ch) const
    {
        CTextStyle s;
        ApplyLayoutRunStyle(s, layout_, ch);
        int32_t w = 0, h = 0;
        s.Measure(w, h);
        return {w, h};
    }
    // The least layout width that holds n characters of kA on a line: each advances the line
    // by its width less 4, and the last must fit whole.
    int32_t LineWidth(int n) const { return n * (Measured(kA).first - 4) + 4; }

    void LayOut(const std::string& text)
    {
        text_ = text;
        layout_.SetAnchor(text_.c_str());
        view_.SetLayout(layout_);
        view_.Layout();
    }
    // The line of each rectangle, by its top.
    std::vector<int32_t> Tops()
    {
        std::vector<int32_t> tops;
        for (const Rect& r : view_.GetRects())
            tops.push_back(r.top);
        return tops;
    }

    TestSupport::HeadlessDisplayScope display_{kPixelXrgb32};
    uint16_t previousLanguage_ = 1;
    CTextLayout layout_;
    CSurfaceTextView view_;
    std::string text_;
};

TEST_F(ViewTest, FullStopHangsAtTheLineEnd)
{
    layout_.width = LineWidth(3);
    LayOut(kA + kA + kA + kStop + kA);
    ASSERT_EQ(view_.GetRects().size(), 5u);
    const auto tops = Tops();
    EXPECT_EQ(tops[3], tops[0]);
    EXPECT_EQ(view_.GetRects()[3].left, LineWidth(3) - 4); // at the edge, reaching past it
    EXPECT_GT(tops[4], tops[0]);
    EXPECT_EQ(view_.GetRects()[4].left, 0);
}

TEST_F(ViewTest, FullStopMovesDownWhenACommaFollows)
{
    layout_.width = LineWidth(3);
    LayOut(kA + kA + kA + kStop + kComma);
    ASSERT_EQ(view_.GetRects().size(), 5u);
    const auto tops = Tops();
    EXPECT_GT(tops[3], tops[0]);
    EXPECT_EQ(view_.GetRects()[3].left, 0);
    EXPECT_EQ(tops[4], tops[3]);
}

TEST_F(ViewTest, OnlyOneCharacterHangsPerLine)
{
    // The comma hangs; the next full stop overflows the same line and starts the next one.
    layout_.width = LineWidth(3);
    LayOut(kA + kA + kA + kComma + kA + kA + kA + kStop + kA);
    const auto tops = Tops();
    ASSERT_EQ(tops.size(), 9u);
    EXPECT_EQ(tops[3], tops[0]);
    EXPECT_GT(tops[4], tops[3]);
    EXPECT_EQ(tops[7], tops[4]);
}

TEST_F(ViewTest, OverWideFirstCharacterGetsAnEmptyLineBeforeIt)
{
    layout_.width = 5;
    LayOut(kA + kA);
    ASSERT_EQ(view_.GetRects().size(), 2u);
    const int32_t h = Measured(kA).second;
    const int32_t line = std::max(h, layout_.lineHeight);
    EXPECT_EQ(view_.GetRects()[0].bottom, layout_.lineHeight + line);
    EXPECT_EQ(view_.GetRects()[1].bottom, layout_.lineHeight + line + layout_.lineGap + line);
}

TEST_F(ViewTest, SeekToZeroKeepsTheStart)
{
    LayOut(kA + "<B>" + kA);
    EXPECT_EQ(view_.SeekTo(0), 0);
    EXPECT_EQ(view_.Initial().GetProgress(), 0);
    EXPECT_EQ(view_.Working().cursor, view_.Initial().cursor);
    EXPECT_EQ(view_.SeekTo(3), 0); // the tag is taken with the character after it
    EXPECT_EQ(view_.Initial().GetProgress(), 7);
    EXPECT_EQ(view_.Initial().bold, 1);
    EXPECT_EQ(view_.SeekTo(1000), 0); // stops at the end
    EXPECT_EQ(view_.Initial().GetProgress(), int32_t(text_.size()));
}

TEST_F(ViewTest, BlankBeforeABreakIsDropped)
{
    LayOut("A <BR>B");
    ASSERT_EQ(view_.GetRects().size(), 2u);
    EXPECT_GT(view_.GetRects()[1].top, view_.GetRects()[0].top);
}

TEST_F(ViewTest, MalformedTagStopsTheLayoutWithThree)
{
    text_ = kA + "<FONT size=1>" + kA;
    layout_.SetAnchor(text_.c_str());
    view_.SetLayout(layout_);
    EXPECT_EQ(view_.CRichTextView::Layout(true), 3);
    EXPECT_EQ(view_.GetRects().size(), 1u);
    EXPECT_EQ(view_.SeekTo(10), 1);
    EXPECT_EQ(view_.Initial().GetProgress(), 0);
}

TEST_F(ViewTest, DrawsFourCharactersPerStep)
{
    std::string text;
    for (int i = 0; i < 10; ++i)
        text += kA;
    LayOut(text);
    ASSERT_EQ(view_.GetRects().size(), 10u);
    EXPECT_EQ(view_.LastPlacedLayout().cursor != nullptr, true);
    int calls = 0;
    while (!view_.IsFinished() && calls < 10) {
        view_.Draw(1);
        ++calls;
    }
    EXPECT_EQ(calls, 3);
    const auto ink = TestSupport::InkBounds(TestSupport::PictureOf(*view_.GetCanvas()), 0);
    EXPECT_FALSE(ink.IsEmpty());
}

TEST_F(ViewTest, PagesContinueAfterTheRule)
{
    LayOut(kA + "<BR><HR>" + kA + kA);
    EXPECT_EQ(view_.GetRects().size(), 1u);
    view_.Draw(-1);
    EXPECT_TRUE(view_.IsFinished());
    EXPECT_TRUE(view_.HasMoreText());
    view_.Commit();
    view_.Layout();
    EXPECT_EQ(view_.GetRects().size(), 2u);
    view_.Draw(-1);
    EXPECT_TRUE(view_.IsFinished());
    EXPECT_FALSE(view_.HasMoreText());
}

} // namespace
