// The card text panel and the duel's detail panel over the real text box, game mouse and
// action map, with a small card database and the duel screen's test pictures.
#include "screens/duel/card_detail_panel.h"

#include <memory>
#include <string>

#include "../../ui/widgets/widget_fixture.h"
#include "app/language.h"
#include "detail_panel_fixture.h"
#include "screens/duel/duel_detail_panel.h"
#include "support/duel_data_writer.h"

namespace {

using TestSupport::DuelDataWriter;

class CardDetailPanelTest : public WidgetFixture, public DetailPanelCards {
protected:
    CardDetailPanelTest()
    {
        DuelDataWriter data(dir.Path());
        data.WriteAll();
        data.WriteDetailPanel();
        LoadCards();
        screen.Recreate(800, 600, false);
    }

    // One frame of the panel as the duel scene runs it: input, the task's update and draw.
    void Run(CCardDetailPanel& panel, int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            Frame();
            panel.Update();
            panel.Draw(&screen);
        }
    }

    CSurface screen;
};

TEST(MarkupColourTest, HexOfRedGreenBlueWithoutLeadingZeros)
{
    const struct {
        ColorRef colour;
        const char* text;
    } cases[] = {
        {0x00FFFF, "ffff00"}, {0x00FF00, "ff00"},   {0xFFFFFF, "ffffff"}, {0x0000FF, "ff0000"}, {0xFF0000, "ff"},
        {0x000000, "0"},      {0x86088A, "8a0886"}, {0x1E49B4, "b4491e"}, {0xDF0101, "101df"},  {0x010203, "30201"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarkupColour(c.colour), c.text) << std::hex << c.colour;
}

TEST_F(CardDetailPanelTest, MonsterMarkupWithTheBasePanelsDefaultColours)
{
    CCardDetailPanel panel(ctx);
    panel.left = 10;
    panel.right = 200;
    panel.top = 10;
    panel.bottom = 300;
    panel.SetCard(kMonster);
    panel.Refresh();
    EXPECT_EQ(panel.Markup(), "<FONT color=\"#ffff00\"><B>Nightfang Rider</B></FONT><BR>"
                              "<FONT color=\"#ff00\">[Beast-Warrior]</FONT><BR>"
                              "<FONT color=\"#ffffff\">A rider of the long night.</FONT><HR>");
}

TEST_F(CardDetailPanelTest, DuelPanelWritesItsOwnColours)
{
    CDuelDetailPanel panel(ctx);
    panel.SetCard(kMonster);
    panel.Refresh();
    const String& m = panel.Markup();
    EXPECT_EQ(m.rfind("<FONT color=\"#8a0886\"><B>Nightfang Rider</B></FONT><BR>", 0), 0u) << m;
    EXPECT_NE(m.find("<FONT color=\"#b4491e\">[Beast-Warrior]</FONT><BR>"), String::npos) << m;
    EXPECT_NE(m.find("<FONT color=\"#101df\">A rider"), String::npos) << m;
}

TEST_F(CardDetailPanelTest, SpellHasNoTypeLineNoStatsLineAndTheWholeRectangle)
{
    CDuelDetailPanel panel(ctx);
    panel.SetCard(kSpell);
    Run(panel);
    EXPECT_EQ(panel.Markup(), "<FONT color=\"#8a0886\"><B>Quiet Harbour</B></FONT><BR>"
                              "<FONT color=\"#101df\">Both players draw 1 card.</FONT><HR>");
    EXPECT_EQ(panel.VisibleHeight(), 161);
    EXPECT_FALSE(panel.StatsLine().IsRendered());
    EXPECT_FALSE(panel.Bar().shown);

    panel.SetCard(kMonster);
    Run(panel);
    EXPECT_EQ(panel.VisibleHeight(), 146) << "the stats line and one pixel are the monster's";
}

TEST_F(CardDetailPanelTest, StatsLineInBoldFaceZeroAtTheLanguagesSize)
{
    const struct {
        uint16_t language;
        int32_t size;
    } cases[] = {{1, 14}, {0, 12}};
    const uint16_t before = GetLanguageIndex();
    for (const auto& c : cases) {
        SetLanguageIndex(c.language);
        CDuelDetailPanel panel(ctx);
        panel.SetCard(kMonster);
        panel.Refresh();
        const CTextStyle& style = panel.StatsLine().Style();
        EXPECT_EQ(style.Text(), "Atk/1800 Def/ 600") << c.language;
        EXPECT_EQ(style.Height(), c.size) << c.language;
        EXPECT_EQ(style.Weight(), 700);
        EXPECT_EQ(style.Colour(), 0xDF0101u);
        EXPECT_EQ(style.ShadowColour(), kNoColor);
        CTextStyle face;
        face.SetFace(LanguageVariant(0));
        EXPECT_EQ(style.Face(), face.Face()) << c.language;
        EXPECT_TRUE(panel.StatsLine().IsRendered());
    }
    SetLanguageIndex(before);
}

TEST_F(CardDetailPanelTest, TallTextScrollsByPagesOfNineteenWithinItsRange)
{
    CDuelDetailPanel panel(ctx);
    panel.SetCard(kTallMonster);
    Run(panel);
    ASSERT_EQ(panel.TextHeight(), 200) << "the pinned font lays the tall text out 200 pixels high";
    CDetailScrollBar& bar = panel.Bar();
    EXPECT_TRUE(bar.shown);
    EXPECT_EQ(bar.minimum, 0);
    EXPECT_EQ(bar.maximum, 54);
    EXPECT_EQ(bar.value, 0);

    Key(uint8_t(ScanCode::kNext));
    panel.Update();
    EXPECT_EQ(bar.value, 19) << "page-down";
    for (int i = 0; i < 3; ++i) {
        Key(uint8_t(ScanCode::kNext));
        panel.Update();
    }
    EXPECT_EQ(bar.value, 54) << "no further than the maximum";
    Key(uint8_t(ScanCode::kPrior));
    panel.Update();
    EXPECT_EQ(bar.value, 35) << "page-up";

    // The wheel: a notch away from the user pages up, toward the user pages down.
    const auto wheel = [&](int16_t delta) {
        windows.Inject(WM_MOUSEWHEEL, uintptr_t(uint16_t(delta)) << 16, WindowParam::PackPoint(px, py));
        Frame();
        panel.Update();
    };
    wheel(120);
    EXPECT_EQ(bar.value, 16);
    wheel(120);
    EXPECT_EQ(bar.value, 0) << "no further than the minimum";
    wheel(-120);
    EXPECT_EQ(bar.value, 19);

    // A short text hides the bar, and keys then change nothing.
    panel.SetCard(kSpell);
    Run(panel);
    EXPECT_FALSE(bar.shown);
    Key(uint8_t(ScanCode::kNext));
    panel.Update();
    EXPECT_EQ(bar.GetValue(), 0);
}

TEST_F(CardDetailPanelTest, ANewTallCardStartsAtTheTopOfItsText)
{
    CDuelDetailPanel panel(ctx);
    panel.SetCard(kTallMonster);
    Run(panel);
    Key(uint8_t(ScanCode::kNext));
    panel.Update();
    ASSERT_EQ(panel.Bar().value, 19);
    panel.SetCard(kTallSpell);
    Run(panel);
    EXPECT_TRUE(panel.Bar().shown);
    EXPECT_EQ(panel.Bar().value, 0);
    EXPECT_EQ(panel.Bar().maximum, panel.TextHeight() - 161);
}

TEST_F(CardDetailPanelTest, TextIsLaidOutOncePerCardAndRevealedAWordAFrame)
{
    CDuelDetailPanel panel(ctx);
    const uint64_t before = CCardDetailPanel::TextLayouts();
    panel.SetCard(kMonster);
    Run(panel);
    EXPECT_EQ(CCardDetailPanel::TextLayouts(), before + 1);
    const size_t words = panel.TextBox().GetRects().size();
    ASSERT_GT(words, 5u);
    Run(panel, int(words) - 1);
    EXPECT_FALSE(panel.TextBox().IsFinished()) << "one word short";
    panel.SetCard(kMonster);
    Run(panel, 2);
    EXPECT_TRUE(panel.TextBox().IsFinished()) << "setting the same card again goes on drawing";
    Run(panel, 30);
    EXPECT_EQ(CCardDetailPanel::TextLayouts(), before + 1) << "never laid out again while the card stays";

    panel.SetCard(kSpell);
    Run(panel, 3);
    EXPECT_EQ(CCardDetailPanel::TextLayouts(), before + 2);
    EXPECT_EQ(panel.ShownCard(), kSpell);
}

TEST_F(CardDetailPanelTest, NoCardAndIndicesOutsideTheDatabaseShowNoText)
{
    CDuelDetailPanel panel(ctx);
    panel.SetCard(kMonster);
    Run(panel);
    for (int32_t card : {0, -3, 1116, 0x10000 + kMonster}) {
        panel.SetCard(card);
        Run(panel, 2);
        EXPECT_EQ(panel.ShownCard(), card);
        EXPECT_TRUE(panel.Markup().empty()) << card;
        EXPECT_EQ(panel.TextHeight(), 0) << card;
        EXPECT_EQ(panel.VisibleHeight(), 161) << card;
        EXPECT_FALSE(panel.Bar().shown) << card;
    }
}

TEST_F(CardDetailPanelTest, DuelPanelCopiesTheRequestedCardsFaceIntoItsBackground)
{
    CDuelDetailPanel panel(ctx);
    panel.SetCard(kMonster);
    Frame();
    panel.Update();
    CSurface* background = panel.Pictures().GetPicture(CDuelDetailPanel::kBackgroundEntry);
    ASSERT_NE(background, nullptr);
    const ColorRef face = background->GetColorAt(CDuelDetailPanel::kFaceX + 5, CDuelDetailPanel::kFaceY + 30);
    const uint32_t rgb = DuelDataWriter::CardColour(kMonster);
    EXPECT_EQ(face, (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16);
}

} // namespace
