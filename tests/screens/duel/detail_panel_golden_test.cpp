// The duel's detail panel as the player sees it, against a picture a person has looked at.
#include "../../ui/widgets/widget_fixture.h"
#include "detail_panel_fixture.h"
#include "golden_image.h"
#include "screens/duel/duel_detail_panel.h"
#include "support/duel_data_writer.h"

namespace {

class DetailPanelGoldenTest : public WidgetFixture, public DetailPanelCards {
protected:
    DetailPanelGoldenTest()
    {
        TestSupport::DuelDataWriter data(dir.Path());
        data.WriteAll();
        data.WriteDetailPanel();
        LoadCards();
        screen.Recreate(800, 600, false);
    }
    // The scene's frame for the panel on a grey screen.
    void Run(CDuelDetailPanel& panel, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            Frame();
            screen.SetFillColor(0x404040);
            screen.Fill(nullptr);
            panel.Update();
            panel.Draw(&screen);
        }
    }

    CSurface screen;
};

// The card's picture at (2, 74) in the corner, its name, type line and text written out in
// full, the ATK/DEF line right-aligned over its backing with the attribute and type icons
// (frames 2 and 3) at its left, and the bar in its hidden column.
TEST_F(DetailPanelGoldenTest, MonsterWrittenOut)
{
    CDuelDetailPanel panel(ctx);
    panel.SetCard(kMonster);
    Run(panel, 20);
    ASSERT_TRUE(panel.TextBox().IsFinished());
    ExpectFrameMatchesGolden(screen, "detail_panel_monster");
}

// A text taller than the panel: the bar shown with its thumb a page down, the text scrolled
// by 19 pixels and cut at the top of the stats line.
TEST_F(DetailPanelGoldenTest, TallMonsterAPageDown)
{
    CDuelDetailPanel panel(ctx);
    panel.SetCard(kTallMonster);
    Run(panel, 80);
    ASSERT_TRUE(panel.TextBox().IsFinished());
    Key(uint8_t(ScanCode::kNext));
    panel.Update();
    screen.Fill(nullptr);
    panel.Draw(&screen);
    ASSERT_EQ(panel.Bar().GetValue(), 19);
    ExpectFrameMatchesGolden(screen, "detail_panel_tall_paged");
}

} // namespace
