// The deck editor's card text panel: the large picture turning over when the card changes,
// the page's pictures and colours, the wheel over the panel and the bar drawn in parts.
#include "screens/deck/deck_detail_panel.h"

#include "../../ui/widgets/widget_fixture.h"
#include "../duel/detail_panel_fixture.h"
#include "support/duel_data_writer.h"
#include "support/list_data_writer.h"

namespace {

using TestSupport::DuelDataWriter;
using TestSupport::ListDataWriter;

// A point well inside the large picture, away from its top bar and its number.
constexpr int32_t kFaceSampleX = CDeckDetailPanel::kFaceX + 8;
constexpr int32_t kFaceSampleY = CDeckDetailPanel::kFaceY + 30;
// Just inside the picture's left edge: covered only while the picture is drawn wide.
constexpr int32_t kEdgeSampleX = CDeckDetailPanel::kFaceX + 6;

struct DeckDetailPanelTest : WidgetFixture, DetailPanelCards {
    DeckDetailPanelTest()
    {
        ListDataWriter(dir.Path()).WriteAll();
        LoadCards();
        screen.Create(800, 600, false, false);
    }

    // One frame as a scene runs it: input, the task's update, its draw.
    void Run(CDeckDetailPanel& panel, int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            Frame();
            panel.Update();
            panel.Draw(&screen);
        }
    }
    uint32_t Rgb(int32_t x, int32_t y) const { return TestSupport::SurfacePixelAt(screen, x, y) & 0xFFFFFF; }

    CSurface screen;
};

TEST_F(DeckDetailPanelTest, TheFirstCardStandsAfterOneFrameLaterOnesTurnOverInSixteen)
{
    CDeckDetailPanel panel(ctx);
    panel.SetPage(0);
    panel.SetCard(kMonster);
    Run(panel);
    EXPECT_EQ(panel.Turn(), CDeckDetailPanel::kShown);
    EXPECT_EQ(panel.TurnCounter(), CDeckDetailPanel::kComposed);
    EXPECT_EQ(panel.PictureCard(), kMonster);
    EXPECT_EQ(Rgb(kFaceSampleX, kFaceSampleY), DuelDataWriter::CardColour(kMonster));

    // From a shown card the picture turns down from 256; past the middle the new card shows.
    panel.SetCard(kSpell);
    for (int frame = 1; frame <= 16; ++frame) {
        Run(panel);
        const int32_t counter = 256 - 16 * frame;
        if (frame < 16)
            EXPECT_EQ(panel.TurnCounter(), counter) << frame;
        EXPECT_EQ(panel.PictureCard(), counter < 128 ? kSpell : kMonster) << frame;
    }
    EXPECT_EQ(panel.Turn(), CDeckDetailPanel::kDone);
    EXPECT_EQ(panel.TurnCounter(), CDeckDetailPanel::kComposed);
    EXPECT_EQ(Rgb(kFaceSampleX, kFaceSampleY), DuelDataWriter::CardColour(kSpell));

    // Then up again from 0.
    panel.SetCard(kTallMonster);
    Run(panel, 8);
    EXPECT_EQ(panel.Turn(), CDeckDetailPanel::kTurningUp);
    EXPECT_EQ(panel.TurnCounter(), 128);
    EXPECT_EQ(panel.PictureCard(), kSpell);
    Run(panel);
    EXPECT_EQ(panel.PictureCard(), kTallMonster);
    Run(panel, 7);
    EXPECT_EQ(panel.Turn(), CDeckDetailPanel::kShown);
    EXPECT_EQ(Rgb(kFaceSampleX, kFaceSampleY), DuelDataWriter::CardColour(kTallMonster));
}

TEST_F(DeckDetailPanelTest, AChangeDuringATurnStartsTheTurnAgainFromZero)
{
    CDeckDetailPanel panel(ctx);
    panel.SetCard(kMonster);
    Run(panel);
    panel.SetCard(kSpell);
    Run(panel, 4);
    ASSERT_EQ(panel.TurnCounter(), 192);
    panel.SetCard(kTallSpell);
    Run(panel);
    EXPECT_EQ(panel.Turn(), CDeckDetailPanel::kTurningUp);
    EXPECT_EQ(panel.TurnCounter(), 16);
    EXPECT_EQ(panel.PictureCard(), kSpell) << "the card that was turning in turns away";
    Run(panel, 15);
    EXPECT_EQ(panel.Turn(), CDeckDetailPanel::kShown);
    EXPECT_EQ(panel.PictureCard(), kTallSpell);
}

TEST_F(DeckDetailPanelTest, MidTurnThePictureIsNarrowedAboutItsCentre)
{
    CDeckDetailPanel panel(ctx);
    panel.SetPage(0);
    panel.SetCard(kMonster);
    Run(panel);
    panel.SetCard(kSpell);
    Run(panel, 4); // counter 192: |cos| = 0.71
    const uint32_t background = ListDataWriter::kDeckPageColours[0];
    EXPECT_EQ(Rgb(kEdgeSampleX, kFaceSampleY), background) << "narrowed: the edge shows the background";
    const int32_t centreX = CDeckDetailPanel::kFaceX + ListDataWriter::kFullWidth / 2 - 20;
    EXPECT_NE(Rgb(centreX, kFaceSampleY), background);
    EXPECT_NE(Rgb(centreX, kFaceSampleY), DuelDataWriter::CardColour(kMonster)) << "not at full opacity";
    Run(panel, 12);
    EXPECT_EQ(Rgb(kEdgeSampleX, kFaceSampleY), DuelDataWriter::CardColour(kSpell)) << "whole again";
}

// The deck editor sets the card after the panel's update in some frames: the picture must
// still turn to it.
TEST_F(DeckDetailPanelTest, ACardSetAfterTheUpdateStillTurnsThePicture)
{
    CDeckDetailPanel panel(ctx);
    panel.SetCard(kMonster);
    Run(panel);
    Frame();
    panel.Update();
    panel.SetCard(kSpell);
    panel.Draw(&screen);
    EXPECT_EQ(panel.Turn(), CDeckDetailPanel::kTurningDown);
    Run(panel, 15);
    EXPECT_EQ(panel.PictureCard(), kSpell);
    EXPECT_EQ(Rgb(kFaceSampleX, kFaceSampleY), DuelDataWriter::CardColour(kSpell));
}

TEST_F(DeckDetailPanelTest, EachPageHasItsBackgroundAndThePanelsColours)
{
    for (int32_t page : {0, 1}) {
        CDeckDetailPanel panel(ctx);
        panel.SetPage(page);
        panel.SetCard(kMonster);
        Run(panel);
        EXPECT_EQ(Rgb(200, 20), ListDataWriter::kDeckPageColours[page]) << page;
        EXPECT_EQ(Rgb(CDeckDetailPanel::kStatsBackingX + 2, 538 - 14 - 1 + 8), ListDataWriter::kDeckBackingColour);
        const String& m = panel.Markup();
        EXPECT_EQ(m.rfind("<FONT color=\"#8a0886\"><B>Nightfang Rider</B></FONT><BR>", 0), 0u) << m;
        EXPECT_NE(m.find("<FONT color=\"#7e0000\">[Beast-Warrior]"), String::npos) << m;
        EXPECT_NE(m.find("<FONT color=\"#101df\">A rider"), String::npos) << m;
    }
    CDeckDetailPanel fresh(ctx);
    EXPECT_EQ(fresh.Page(), 1) << "deck swap's page until the deck construction scene says otherwise";
}

TEST_F(DeckDetailPanelTest, TheWheelScrollsLeftOfThePanelEdgeOrWhileTheEditorHoldsACard)
{
    const struct {
        int32_t x;
        bool holding;
        int32_t value;
    } cases[] = {{100, false, 19}, {223, false, 19}, {224, false, 0}, {600, false, 0}, {600, true, 19}};
    for (const auto& c : cases) {
        CDeckDetailPanel panel(ctx);
        panel.editorHoldsCard = [&c] { return c.holding; };
        panel.SetCard(kTallMonster);
        Run(panel);
        ASSERT_TRUE(panel.Bar().shown);
        MoveTo(c.x, 300);
        windows.Inject(WM_MOUSEWHEEL, uintptr_t(uint16_t(int16_t(-120))) << 16, WindowParam::PackPoint(c.x, 300));
        Frame();
        panel.Update();
        EXPECT_EQ(panel.Bar().value, c.value) << c.x << " " << c.holding;
        if (c.value == 0)
            continue;
        windows.Inject(WM_MOUSEWHEEL, uintptr_t(uint16_t(int16_t(120))) << 16, WindowParam::PackPoint(c.x, 300));
        Frame();
        panel.Update();
        EXPECT_EQ(panel.Bar().value, 0) << "a notch away from the user goes back up";
        // A new card's text starts at its top.
        panel.Bar().value = 19;
        panel.SetCard(kTallSpell);
        EXPECT_EQ(panel.Bar().value, 0);
    }
}

TEST_F(DeckDetailPanelTest, TheBarDrawsThePressedArrowAndTheThumbInItsPlace)
{
    CDeckDetailPanel panel(ctx);
    panel.SetPage(0);
    panel.SetCard(kTallMonster);
    Run(panel);
    CDeckDetailScrollBar& bar = panel.Bar();
    ASSERT_TRUE(bar.shown);
    EXPECT_EQ(bar.thickness, ListDataWriter::kDeckBarThickness);
    EXPECT_EQ(bar.arrowLength, ListDataWriter::kDeckBarArrow);
    EXPECT_EQ(bar.thumbLength, ListDataWriter::kDeckBarThumb);
    const int32_t x = CDeckDetailScrollBar::kX + 5;
    const int32_t top = CDeckDetailScrollBar::kY + ListDataWriter::kDeckBarArrow;
    EXPECT_EQ(Rgb(x, top + 5), ListDataWriter::kDeckThumbColour) << "thumb at the top";
    EXPECT_NE(Rgb(x, CDeckDetailScrollBar::kY + 5), ListDataWriter::kDeckUpColour) << "arrow not pressed";

    // Hold the down arrow: the arrow is drawn pressed and the thumb moves along.
    MoveTo(x, top + CDeckDetailScrollBar::kTrackLength + 5);
    LeftDown();
    panel.Update();
    panel.Draw(&screen);
    EXPECT_EQ(Rgb(x, top + CDeckDetailScrollBar::kTrackLength + 5), ListDataWriter::kDeckDownColour);
    LeftUp();
    bar.value = bar.maximum;
    Run(panel);
    const int32_t bottom = top + CDeckDetailScrollBar::kTrackLength - ListDataWriter::kDeckBarThumb;
    EXPECT_EQ(Rgb(x, bottom + 5), ListDataWriter::kDeckThumbColour) << "thumb at the end of the track";
    EXPECT_NE(Rgb(x, top + 5), ListDataWriter::kDeckThumbColour);
}

} // namespace
