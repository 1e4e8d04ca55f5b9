// The picture-font label over the headless display, the real game mouse and a font list of
// coloured glyphs: what it renders for numbers and glyphs, when it renders, and its button.
#include "screens/deck/picture_font_label.h"

#include <vector>

#include "../../ui/widgets/widget_fixture.h"
#include "support/list_data_writer.h"
#include "ui/picture_list.h"

namespace {

using TestSupport::ListDataWriter;

constexpr int32_t kW = ListDataWriter::kGlyphWidth;
constexpr int32_t kH = ListDataWriter::kGlyphHeight;

struct GlyphLabelTest : WidgetFixture {
    GlyphLabelTest()
    {
        ListDataWriter(dir.Path()).WriteGlyphFont();
        screen.Create(800, 600, false, false);
    }

    static uint32_t Rgb(const CSurface& s, int32_t x, int32_t y)
    {
        return TestSupport::SurfacePixelAt(s, x, y) & 0xFFFFFF;
    }
    // The glyphs of the label's picture, told apart by their colours; -1 for a colour of none.
    static std::vector<int32_t> Glyphs(CGlyphLabel& label)
    {
        int32_t w = 0, h = 0;
        label.Picture().GetSize(w, h);
        std::vector<int32_t> glyphs;
        for (int32_t slot = 0; slot < w / kW; ++slot) {
            const uint32_t c = Rgb(label.Picture(), slot * kW + kW / 2, kH / 2);
            int32_t found = -1;
            for (int32_t g = 0; g <= CGlyphLabel::kBlankGlyph; ++g)
                if (ListDataWriter::GlyphColour(g) == c)
                    found = g;
            glyphs.push_back(found);
        }
        return glyphs;
    }

    CSurface screen;
};

TEST_F(GlyphLabelTest, NumbersTakeTheirDigitsGlyphsSideBySide)
{
    const struct {
        const char* format;
        int32_t value;
        std::vector<int32_t> glyphs;
    } cases[] = {
        {"%02d", 5, {0, 5}}, {"%2d", 5, {10, 5}}, {"%4d", 123, {10, 1, 2, 3}},
        {"%2d", 40, {4, 0}}, {"%d", -7, {0, 7}}, // a sign is no digit: glyph 0
    };
    for (const auto& c : cases) {
        CGlyphLabel label(ctx);
        label.SetFont(0, 0);
        ASSERT_EQ(label.GlyphWidth(), kW) << "a eleventh of the strip";
        ASSERT_EQ(label.GlyphHeight(), kH);
        label.SetText(c.format, c.value);
        int32_t w = 0, h = 0;
        label.Picture().GetSize(w, h);
        EXPECT_EQ(w, int32_t(c.glyphs.size()) * kW) << c.format << " " << c.value;
        EXPECT_EQ(h, kH);
        EXPECT_EQ(Glyphs(label), c.glyphs) << c.format << " " << c.value;
    }
}

TEST_F(GlyphLabelTest, OnlyANewValueRendersTextWhileGlyphsAlsoFollowTheFont)
{
    CGlyphLabel label(ctx);
    label.SetFont(0, 0);
    label.SetText("%2d", 7);
    label.SetText("%2d", 7);
    EXPECT_EQ(label.Renders(), 1u) << "the same value twice renders once";
    label.SetFont(1, 0);
    label.SetText("%2d", 7);
    EXPECT_EQ(label.Renders(), 1u) << "text does not look at the font entry";
    EXPECT_EQ(Glyphs(label), (std::vector<int32_t>{10, 7}));

    label.SetGlyph(3);
    label.SetGlyph(3);
    EXPECT_EQ(label.Renders(), 2u);
    int32_t w = 0, h = 0;
    label.Picture().GetSize(w, h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(ListDataWriter::kIconWidth, ListDataWriter::kIconWidth));
    EXPECT_EQ(Rgb(label.Picture(), 8, 8), ListDataWriter::IconColour(3));
    label.SetFont(0, 0);
    label.SetGlyph(3);
    EXPECT_EQ(label.Renders(), 3u) << "the same glyph from another entry renders again";
    EXPECT_EQ(Glyphs(label), (std::vector<int32_t>{3}));

    label.SetGlyph(-1);
    EXPECT_EQ(Glyphs(label), (std::vector<int32_t>{10})) << "-1 is the blank";
}

TEST_F(GlyphLabelTest, AGlyphPastItsStripIsBlankNotTheOneBefore)
{
    CGlyphLabel label(ctx);
    label.SetFont(2, ListDataWriter::kButtonWidth);
    label.SetGlyph(1);
    ASSERT_EQ(Rgb(label.Picture(), 4, 4), ListDataWriter::IconColour(1));
    for (const int32_t past : {ListDataWriter::kButtonGlyphs, 99}) {
        label.SetGlyph(1);
        label.SetGlyph(past);
        EXPECT_EQ(Rgb(label.Picture(), 4, 4), 0u) << past << ": the key colour, drawn as nothing";
    }
}

TEST_F(GlyphLabelTest, TheLabelsShareOneFontListThatGoesWithTheLast)
{
    ASSERT_EQ(CGlyphLabel::SharedFont(), nullptr);
    {
        CGlyphLabel first(ctx);
        CFolderPictureList* list = CGlyphLabel::SharedFont();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCount(), 3);
        {
            CGlyphLabel second(ctx);
            EXPECT_EQ(CGlyphLabel::SharedFont(), list);
            EXPECT_EQ(CGlyphLabel::LabelCount(), 2);
        }
        EXPECT_EQ(CGlyphLabel::SharedFont(), list);
        // Loading selects entry 0 with its own glyph width.
        first.SetFont(2, ListDataWriter::kButtonWidth);
        EXPECT_EQ(first.LoadFont("deck_c/font.txt"), 0);
        EXPECT_EQ(first.FontEntry(), 0);
        EXPECT_EQ(first.GlyphWidth(), kW);
    }
    EXPECT_EQ(CGlyphLabel::SharedFont(), nullptr);
    EXPECT_EQ(CGlyphLabel::LabelCount(), 0);
}

TEST_F(GlyphLabelTest, DrawsPlainKeyedOrStretchedAboutItsCentre)
{
    CGlyphLabel label(ctx);
    label.SetFont(0, 0);
    label.SetText("%02d", 12);
    label.x = 100;
    label.y = 50;
    const auto clear = [&] {
        screen.SetFillColor(MakeColorRef(0, 0, 0x80));
        screen.Fill(nullptr);
    };
    clear();
    label.Draw(&screen);
    EXPECT_EQ(Rgb(screen, 100, 50), 0u) << "plain: the key pixel is drawn";
    EXPECT_EQ(Rgb(screen, 100 + kW + 4, 56), ListDataWriter::GlyphColour(2));

    clear();
    label.keyedDraw = 1;
    label.Draw(&screen);
    EXPECT_EQ(Rgb(screen, 100, 50), 0x80u) << "keyed: the key pixel is not";

    clear();
    label.scaledDraw = 1;
    label.scaledWidth = 2 * CGlyphLabel::kUnitScale;
    label.scaledHeight = 2 * CGlyphLabel::kUnitScale;
    label.drawOffsetX = 3;
    label.Draw(&screen);
    // Twice the size about the centre (108, 56): from (92, 44) to (124, 68), 3 to the right.
    EXPECT_EQ(Rgb(screen, 95 + 4, 44 + 10), ListDataWriter::GlyphColour(1));
    EXPECT_EQ(Rgb(screen, 95 + 16 + 10, 44 + 10), ListDataWriter::GlyphColour(2));
    EXPECT_EQ(Rgb(screen, 95 + 33, 56), 0x80u);

    clear();
    label.visible = 0;
    label.Draw(&screen);
    EXPECT_EQ(Rgb(screen, 108, 56), 0x80u) << "a label left out draws nothing";
}

TEST_F(GlyphLabelTest, ButtonClicksOnItsOpaquePixelsAndDrawsThePressedGlyph)
{
    CGlyphLabel label(ctx);
    label.SetFont(2, ListDataWriter::kButtonWidth);
    label.buttonMode = 1;
    label.pressedStep = 2;
    label.SetGlyph(1);
    EXPECT_EQ(label.Renders(), 0u) << "a button draws straight from the strip";
    label.x = 300;
    label.y = 200;
    const auto frame = [&] { label.Update(); };

    MoveTo(300 + 9, 200 + 6); // the hole in the glyph
    frame();
    EXPECT_FALSE(label.hovered);
    MoveTo(300, 200 + 6); // on the edge: not strictly inside
    frame();
    EXPECT_FALSE(label.hovered);
    MoveTo(300 + 3, 200 + 3);
    frame();
    EXPECT_TRUE(label.hovered);

    LeftDown();
    frame();
    EXPECT_TRUE(label.pressed);
    screen.Fill(nullptr);
    label.Draw(&screen);
    EXPECT_EQ(Rgb(screen, 303, 203), ListDataWriter::IconColour(3)) << "value 1 + step 2";
    LeftUp();
    frame();
    EXPECT_TRUE(label.clicked);
    EXPECT_FALSE(label.pressed);
    Frame();
    frame();
    EXPECT_FALSE(label.clicked) << "for one frame";

    // Pressed, then off the label: no click on the release.
    LeftDown();
    frame();
    MoveTo(500, 500);
    frame();
    EXPECT_FALSE(label.pressed);
    MoveTo(303, 203);
    LeftUp();
    frame();
    EXPECT_FALSE(label.clicked);

    // A press elsewhere, released on the label, is no click either.
    MoveTo(500, 500);
    LeftDown();
    frame();
    MoveTo(303, 203);
    LeftUp();
    frame();
    EXPECT_FALSE(label.clicked);

    // The right button is no click unless accepted.
    RightDown();
    frame();
    RightUp();
    frame();
    EXPECT_FALSE(label.clicked);
    label.acceptRight = 1;
    RightDown();
    frame();
    RightUp();
    frame();
    EXPECT_TRUE(label.clicked);
}

} // namespace
