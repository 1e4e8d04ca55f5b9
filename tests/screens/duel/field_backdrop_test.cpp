#include "screens/duel/field_backdrop.h"

#include "duel_screen_fixture.h"
#include "screens/duel/duel_screen.h"

namespace {

class FieldBackdropTest : public DuelScreenTest {
protected:
    void Frame(CFieldBackdrop& b)
    {
        b.Update();
        b.Caption().Update();
        ClearScreen();
        b.Draw(&screen_);
        b.Caption().Draw(&screen_);
        ++FrameCounter;
    }
    // Runs a terrain change to its end; the number of frames its caption task ran.
    int RunChange(CFieldBackdrop& b, int terrain)
    {
        b.SetTerrain(terrain);
        int frames = 0;
        while (b.IsEnabled() && frames < 200) {
            Frame(b);
            ++frames;
        }
        return frames;
    }
    // How far the zone mark's cross reaches left of its centre on zone 0 of side 0.
    int MarkArm()
    {
        int arm = 0;
        for (int dx = 1; dx <= 20; ++dx)
            if (PixelAt(369 - dx, 360) != board0Row_[20 - dx])
                arm = dx;
        return arm;
    }
    void RememberBoardRow()
    {
        for (int dx = -20; dx <= 20; ++dx)
            board0Row_[dx + 20] = PixelAt(369 + dx, 360);
    }
    uint32_t board0Row_[41] = {};
};

TEST_F(FieldBackdropTest, SettingTheCurrentTerrainDoesNothing)
{
    CFieldBackdrop b;
    b.SetTerrain(0);
    EXPECT_FALSE(b.IsEnabled());
    EXPECT_EQ(b.Caption().enabled, 0);
    b.SetTerrain(16);
    b.SetTerrain(-1);
    EXPECT_FALSE(b.IsEnabled());
    EXPECT_EQ(b.targetTerrain, 0);
    EXPECT_EQ(b.priority, -256);
    EXPECT_EQ(b.Caption().priority, 3840);
}

TEST_F(FieldBackdropTest, AChangeRevealsIn48FramesAndItsCaptionRuns80)
{
    CFieldBackdrop b;
    b.SetTerrain(2);
    EXPECT_TRUE(b.IsEnabled());
    for (int frame = 1; frame <= 47; ++frame) {
        Frame(b);
        EXPECT_EQ(b.currentTerrain, 0) << frame;
        EXPECT_EQ(b.progress, 8 * frame) << frame;
    }
    Frame(b);
    EXPECT_EQ(b.currentTerrain, 2);
    EXPECT_EQ(b.progress, 0);
    int frames = 48;
    while (b.IsEnabled()) {
        Frame(b);
        ++frames;
    }
    EXPECT_EQ(frames, 80);
    // Back to the plain board: no caption, and the task ends with the reveal.
    EXPECT_EQ(RunChange(b, 0), 48);
    EXPECT_EQ(b.currentTerrain, 0);
}

TEST_F(FieldBackdropTest, TheCaptionGrowsHoldsAndShrinks)
{
    CFieldBackdrop b;
    b.SetTerrain(1);
    std::vector<int> heights;
    uint32_t board[100] = {};
    for (int frame = 1; frame <= 80; ++frame) {
        Frame(b);
        int h = 0;
        for (int y = 250; y < 350; ++y) {
            if (frame == 48) // the new board, no caption yet
                board[y - 250] = PixelAt(525, y);
            h += PixelAt(525, y) != board[y - 250] ? 1 : 0;
        }
        heights.push_back(frame <= 48 ? 0 : h);
    }
    EXPECT_GT(heights[49], 0);           // the first caption frame after the reveal
    EXPECT_GT(heights[56], heights[50]); // growing
    for (int frame = 57; frame <= 72; ++frame)
        EXPECT_EQ(heights[frame - 1], 38) << frame; // held at full size (the keyed border aside)
    EXPECT_LT(heights[76], heights[72]);            // shrinking
}

TEST_F(FieldBackdropTest, ZoneMarksPlayTheirFramesAndStayOnTheLast)
{
    CFieldBackdrop b;
    Frame(b);
    RememberBoardRow();
    b.SetZoneMarks(1u << 0);
    const int arms[] = {5, 10, 10, 15, 15, 20, 20, 20, 20};
    for (int arm : arms) {
        Frame(b);
        EXPECT_EQ(MarkArm(), arm);
    }
    b.SetZoneMarks(1u << 0); // already running: not restarted
    Frame(b);
    EXPECT_EQ(MarkArm(), 20);
    b.SetZoneMarks(0);
    Frame(b);
    EXPECT_EQ(MarkArm(), 0);
    EXPECT_EQ(b.zoneMarks, 0u);
}

TEST_F(FieldBackdropTest, TheRulesReachTheMarksThroughTheScreen)
{
    CAnimatedDuelScreen screen;
    CFieldBackdrop b;
    screen.SetBlockedZoneMarks(1u << 7);
    EXPECT_EQ(b.ZoneMark(7), 1);
    EXPECT_EQ(screen.Headless().BlockedZoneMarks(), 1u << 7);
    screen.SetZoneMarker(1, 3);
    EXPECT_EQ(b.marker, 3 << 8 | 1);
}

TEST_F(FieldBackdropTest, TheMarkerLastsOneFrame)
{
    CFieldBackdrop b;
    Frame(b);
    const uint32_t plain = PixelAt(369, 360 - 20);
    b.SetMarker(0, 0);
    Frame(b);
    EXPECT_NE(PixelAt(369, 360 - 20), plain); // the ring's top edge
    EXPECT_EQ(b.marker, -1);
    Frame(b);
    EXPECT_EQ(PixelAt(369, 360 - 20), plain);
}

TEST_F(FieldBackdropTest, TheRevealPathZigzags)
{
    const struct {
        int b, x, y;
    } rows[] = {{-1, 65, 72}, {0, 115, 72},  {1, 65, 72},    {2, 165, 72},  {3, 65, 122},
                {4, 215, 72}, {17, 65, 472}, {18, 515, 122}, {19, 65, 522}, {35, 465, 522}};
    for (const auto& r : rows) {
        const Point p = CFieldBackdrop::PathPoint(r.b);
        EXPECT_EQ(p.x, r.x) << r.b;
        EXPECT_EQ(p.y, r.y) << r.b;
    }
}

TEST_F(FieldBackdropTest, AMissingBoardDrawsNothingAndKeepsTheTiming)
{
    CFieldBackdrop b;
    EXPECT_EQ(RunChange(b, 9), 80); // the data set has terrains 0-2 only
    EXPECT_EQ(b.currentTerrain, 9);
    EXPECT_EQ(PixelAt(400, 300), 0u);
}

} // namespace
