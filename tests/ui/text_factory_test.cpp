#include "ui/text/text_factory.h"

#include <gtest/gtest.h>

#include <string>

#include "app/language.h"
#include "support/surface_factory.h"
#include "ui/text/rich_text_box.h"
#include "ui/text/rich_text_view.h"
#include "ui/text/text_style.h"

namespace {

enum class BoxKind { Western, Japanese };

BoxKind KindOf(CLocalizedTextBox* box)
{
    if (dynamic_cast<CSurfaceTextView*>(box))
        return BoxKind::Japanese;
    EXPECT_NE(dynamic_cast<CSurfaceTextBox*>(box), nullptr);
    return BoxKind::Western;
}

BoxKind CurrentKind()
{
    COwnerHolder<CLocalizedTextBox> box;
    MakeTextBox(box);
    EXPECT_TRUE(box.IsOwner());
    return KindOf(box.Get());
}

// Every test leaves the factory of the language the game starts in.
class TextFactoryTest : public ::testing::Test {
protected:
    void TearDown() override { SelectTextFactory(1); }
};

// Run on its own (as the test runner does) this sees the factory static initialisation
// installed.
TEST_F(TextFactoryTest, WesternBeforeAnySelection) { EXPECT_EQ(CurrentKind(), BoxKind::Western); }

struct FactoryCase {
    int language;
    BoxKind box;
    int32_t face;
};

class TextFactoryProducts : public TextFactoryTest, public ::testing::WithParamInterface<FactoryCase> {};

TEST_P(TextFactoryProducts, EachLanguageGetsItsKindAndSettings)
{
    const FactoryCase c = GetParam();
    ASSERT_TRUE(SelectTextFactory(c.language));

    COwnerHolder<CTextLayout> layout;
    MakeLineLayout(layout);
    ASSERT_TRUE(layout);
    EXPECT_TRUE(layout.IsOwner());
    // Only the spacing term and the face differ from the layout defaults.
    CTextLayout expected;
    expected.wordSpacing = 0;
    expected.face = c.face;
    EXPECT_EQ(layout->wordSpacing, 0);
    EXPECT_EQ(layout->face, c.face);
    EXPECT_EQ(layout->width, expected.width);
    EXPECT_EQ(layout->lineGap, expected.lineGap);
    EXPECT_EQ(layout->lineHeight, expected.lineHeight);
    EXPECT_EQ(layout->baseSize, expected.baseSize);
    EXPECT_EQ(layout->size, expected.size);
    EXPECT_EQ(layout->colour, expected.colour);
    EXPECT_EQ(layout->shadowColour, expected.shadowColour);

    EXPECT_EQ(CurrentKind(), c.box);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFactoryProducts,
                         ::testing::Values(FactoryCase{0, BoxKind::Japanese, 2}, FactoryCase{1, BoxKind::Western, 0},
                                           FactoryCase{2, BoxKind::Western, 0}, FactoryCase{3, BoxKind::Western, 0},
                                           FactoryCase{4, BoxKind::Western, 0}, FactoryCase{5, BoxKind::Western, 0}));

TEST_F(TextFactoryTest, IndexOutsideTheTableKeepsTheFactory)
{
    ASSERT_TRUE(SelectTextFactory(0));
    for (int index : {6, 7, -1, 65535}) {
        EXPECT_FALSE(SelectTextFactory(index)) << index;
        EXPECT_EQ(CurrentKind(), BoxKind::Japanese) << index;
    }
}

TEST_F(TextFactoryTest, ObjectsMadeEarlierKeepTheirKind)
{
    ASSERT_TRUE(SelectTextFactory(0));
    COwnerHolder<CLocalizedTextBox> japanese;
    MakeTextBox(japanese);
    COwnerHolder<CTextLayout> japaneseLayout;
    MakeLineLayout(japaneseLayout);
    ASSERT_TRUE(SelectTextFactory(3));
    EXPECT_EQ(KindOf(japanese.Get()), BoxKind::Japanese);
    EXPECT_EQ(japaneseLayout->face, 2);
    EXPECT_EQ(CurrentKind(), BoxKind::Western);
}

// The Japanese box lets the ideographic full stop hang at the line end instead of starting
// the next line with it.
TEST_F(TextFactoryTest, JapaneseBoxStartsNoLineWithAFullStop)
{
    const uint16_t savedLanguage = GetLanguageIndex();
    SetLanguageIndex(0);
    TestSupport::HeadlessDisplayScope display{kPixelXrgb32};
    ASSERT_TRUE(SelectTextFactory(0));
    COwnerHolder<CTextLayout> layout;
    MakeLineLayout(layout);
    layout->SetFontSize(20);

    const std::string a = "\x82\xA0";
    const std::string stop = "\x81\x42";
    CTextStyle style;
    ApplyLayoutRunStyle(style, *layout, a);
    int32_t w = 0, h = 0;
    style.Measure(w, h);
    ASSERT_GT(w, 4);
    layout->width = 3 * (w - 4) + 4; // three characters to a line

    const std::string text = a + a + a + stop + a;
    layout->SetAnchor(text.c_str());
    COwnerHolder<CLocalizedTextBox> box;
    MakeTextBox(box);
    box->SetLayout(*layout);
    box->Layout();
    const auto& rects = box->GetRects();
    ASSERT_EQ(rects.size(), 5u);
    EXPECT_EQ(rects[3].top, rects[0].top);
    EXPECT_GT(rects[4].top, rects[0].top);
    EXPECT_EQ(rects[4].left, 0);
    SetLanguageIndex(savedLanguage);
}

} // namespace
