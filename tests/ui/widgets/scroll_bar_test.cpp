#include "ui/widgets/scroll_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/picture_folder_writer.h"
#include "support/recording_canvas.h"
#include "widget_fixture.h"

namespace {

struct TestBar : CScrollBar {
    using CScrollBar::CScrollBar;
    int Draw(CCanvas*) override { return 0; }
};

// A bar at (100, 200) with the default geometry (16-pixel arrows and thumb, track 128, range
// 0..112), shown, run once vertical and once horizontal: points are given across and along.
struct ScrollBarTest : WidgetFixture {
    static constexpr int32_t kX = 100, kY = 200;
    static constexpr int32_t kSecondArrow = 16 + 128 + 8;
    TestBar bar{ctx};

    void Orient(bool horizontal)
    {
        bar.~TestBar();
        new (&bar) TestBar(ctx);
        bar.SetPosition(kX, kY);
        bar.horizontal = horizontal ? 1 : 0;
        bar.shown = 1;
        if (held & MK_LBUTTON)
            LeftUp();
    }
    void PointAt(int32_t along, int32_t across = 8)
    {
        if (bar.horizontal)
            MoveTo(kX + along, kY + across);
        else
            MoveTo(kX + across, kY + along);
    }
    // One frame with the bar's update; the value it leaves.
    int32_t Step()
    {
        Frame();
        bar.Update();
        return bar.value;
    }
    int32_t Press()
    {
        LeftDown();
        bar.Update();
        return bar.value;
    }
};

#define FOR_BOTH_ORIENTATIONS                                                                                          \
    for (bool horizontal : {false, true})                                                                              \
        if (SCOPED_TRACE(horizontal ? "horizontal" : "vertical"); Orient(horizontal), true)

TEST_F(ScrollBarTest, ConstructedWithItsDefaults)
{
    EXPECT_EQ(bar.pressedPart, 0);
    EXPECT_EQ(bar.heldPart, -1);
    EXPECT_EQ(bar.grab, -1);
    EXPECT_EQ(bar.shown, 0);
    EXPECT_EQ(bar.thickness, 16);
    EXPECT_EQ(bar.arrowLength, 16);
    EXPECT_EQ(bar.thumbLength, 16);
    EXPECT_EQ(bar.trackLength, 128);
    EXPECT_EQ(bar.horizontal, 0);
    EXPECT_EQ(bar.minimum, 0);
    EXPECT_EQ(bar.maximum, 112);
    EXPECT_EQ(bar.GetInputSource().Get(), &mouse);
}

TEST_F(ScrollBarTest, HitTestNamesThePartsAlongTheBar)
{
    FOR_BOTH_ORIENTATIONS
    {
        bar.value = 56; // thumb offset 56: the thumb covers 72..87 along
        struct Case {
            int32_t along, across, part;
        };
        const Case cases[] = {{-1, 8, 0}, {0, 8, -1}, {15, 8, -1}, {16, -1, 0}, {16, 16, 0}, {16, 15, -2}, {71, 0, -2},
                              {72, 8, 3}, {87, 8, 3}, {88, 8, 2},  {143, 8, 2}, {144, 8, 1}, {159, 8, 1},  {160, 8, 0}};
        for (const Case& c : cases) {
            PointAt(c.along, c.across);
            EXPECT_EQ(bar.HitTest(), 56);
            EXPECT_EQ(bar.hoverPart, c.part) << c.along << " across " << c.across;
        }
    }
}

TEST_F(ScrollBarTest, HoldingTheSecondArrowActsThenWaitsThenRepeatsToTheMaximum)
{
    FOR_BOTH_ORIENTATIONS
    {
        bar.value = 105;
        PointAt(kSecondArrow);
        std::vector<int32_t> values{Press()};
        for (int i = 0; i < 20; ++i)
            values.push_back(Step());
        std::vector<int32_t> expected(16, 106);
        for (int32_t v : {107, 108, 109, 110, 111})
            expected.push_back(v);
        EXPECT_EQ(values, expected);
        for (int i = 0; i < 3; ++i)
            Step();
        EXPECT_EQ(bar.value, 112) << "not past the maximum";
        EXPECT_EQ(bar.pressedPart, 1);
        EXPECT_FALSE(mouse.IsLeftPressed());
    }
}

TEST_F(ScrollBarTest, TrackClicksPageWithinTheRange)
{
    struct Case {
        int32_t value, page;
        bool before;
        int32_t expected;
    };
    const Case cases[] = {{50, 10, true, 40}, {5, 10, true, 0}, {100, 10, false, 110}, {105, 10, false, 112}};
    FOR_BOTH_ORIENTATIONS
    {
        for (const Case& c : cases) {
            bar.value = c.value;
            bar.page = c.page;
            const int32_t t = bar.ThumbOffset();
            PointAt(c.before ? 16 + t / 2 : 16 + t + 16 + 2);
            EXPECT_EQ(Press(), c.expected) << c.value << (c.before ? " before" : " after");
            LeftUp();
            bar.Update();
        }
    }
}

TEST_F(ScrollBarTest, DraggingTheThumbMapsItsOffsetOntoTheRange)
{
    struct Case {
        int32_t along;
        int32_t value;
        int32_t thumb;
    };
    // Grabbed 4 pixels into the thumb at the start of the track.
    const Case cases[] = {{21, 1, 1}, {76, 56, 56}, {132, 112, 112}, {300, 112, 112},
                          {19, 0, 0}, {-50, 0, 0},  {131, 111, 111}};
    FOR_BOTH_ORIENTATIONS
    {
        PointAt(20);
        Press();
        ASSERT_EQ(bar.heldPart, 3);
        EXPECT_EQ(bar.grab, 4);
        EXPECT_FALSE(mouse.IsLeftPressed()) << "the bar took the press";
        for (const Case& c : cases) {
            PointAt(c.along, 40); // far off the bar across: the drag goes on
            bar.Update();
            EXPECT_EQ(bar.value, c.value) << c.along;
            EXPECT_EQ(bar.ThumbOffset(), c.thumb) << c.along;
            EXPECT_EQ(bar.hoverPart, 3);
        }
        LeftUp();
        bar.Update();
        EXPECT_EQ(bar.heldPart, 0);
        EXPECT_EQ(bar.grab, -1);
        EXPECT_EQ(bar.value, 111);
    }
}

TEST_F(ScrollBarTest, DraggingRoundsToTheNearestValue)
{
    bar.shown = 1;
    bar.SetPosition(kX, kY);
    bar.minimum = 10;
    bar.maximum = 64;
    bar.value = 10;
    PointAt(20);
    Press();
    // f = 57 of 112: 10 + (54 x 57 + 56) / 112 = 37.
    PointAt(20 + 57);
    bar.Update();
    EXPECT_EQ(bar.value, 37);
}

TEST_F(ScrollBarTest, LeavingThePressedPartStopsTheRepeatAndComingBackResumesIt)
{
    FOR_BOTH_ORIENTATIONS
    {
        PointAt(kSecondArrow);
        std::vector<int32_t> values{Press()};
        for (int i = 0; i < 4; ++i)
            values.push_back(Step());
        PointAt(100); // the track after the thumb
        for (int i = 0; i < 20; ++i) {
            values.push_back(Step());
            EXPECT_EQ(bar.pressedPart, 0);
        }
        PointAt(kSecondArrow);
        for (int i = 0; i < 13; ++i)
            values.push_back(Step());
        std::vector<int32_t> expected(5 + 20 + 11, 1);
        expected.push_back(2);
        expected.push_back(3);
        EXPECT_EQ(values, expected);
        EXPECT_EQ(bar.pressedPart, 1);
    }
}

TEST_F(ScrollBarTest, AHiddenBarReportsZeroAndIgnoresTheMouse)
{
    FOR_BOTH_ORIENTATIONS
    {
        bar.value = 30;
        EXPECT_EQ(bar.GetValue(), 30);
        bar.shown = 0;
        EXPECT_EQ(bar.GetValue(), 0);
        PointAt(kSecondArrow);
        Press();
        EXPECT_EQ(bar.value, 30);
        EXPECT_TRUE(mouse.IsLeftPressed());
    }
}

TEST_F(ScrollBarTest, AnEmptyRangeOrAFullTrackKeepsTheThumbAtTheStart)
{
    struct Case {
        int32_t minimum, maximum, track;
    };
    const Case cases[] = {{5, 5, 128}, {0, 112, 16}, {7, 3, 128}, {0, 112, 10}};
    for (const Case& c : cases) {
        Orient(false);
        bar.minimum = c.minimum;
        bar.maximum = c.maximum;
        bar.value = c.minimum;
        bar.trackLength = c.track;
        EXPECT_EQ(bar.ThumbOffset(), 0);
        PointAt(20);
        Press();
        PointAt(60);
        bar.Update();
        EXPECT_EQ(bar.value, c.minimum) << c.minimum << ".." << c.maximum << " track " << c.track;
        EXPECT_EQ(bar.ThumbOffset(), 0);
    }
}

TEST_F(ScrollBarTest, ThumbOffsetRoundsToTheNearestPixel)
{
    bar.minimum = 0;
    bar.maximum = 54;
    bar.trackLength = 114;
    bar.value = 27;
    EXPECT_EQ(bar.ThumbOffset(), 49);
    bar.value = 54;
    EXPECT_EQ(bar.ThumbOffset(), 98);
}

// The detail bar over a picture 48 wide and 146 high (a track of 114).
struct DetailBarTest : WidgetFixture {
    CSurface picture;
    CDetailScrollBar bar{ctx};
    DetailBarTest()
    {
        TestSupport::WriteSolidPicture(dir.File("bar.bmp"), 48, 146, 0x808080);
        EXPECT_EQ(picture.Load(dir.File("bar.bmp"), 0), 0);
        bar.Setup(&picture);
    }
};

TEST_F(DetailBarTest, SetupTakesThePanelsGeometry)
{
    EXPECT_EQ(bar.picture, &picture);
    EXPECT_EQ(bar.thickness, 16);
    EXPECT_EQ(bar.arrowLength, 16);
    EXPECT_EQ(bar.thumbLength, 16);
    EXPECT_EQ(bar.trackLength, 114);
    EXPECT_EQ(bar.page, 19);
    EXPECT_EQ(bar.horizontal, 0);
    int32_t x = 0, y = 0;
    bar.GetPosition(x, y);
    EXPECT_EQ(x, 186);
    EXPECT_EQ(y, 364);
}

TEST_F(DetailBarTest, DrawsItsCells)
{
    bar.SetOffset(2, 3);
    bar.maximum = 54;
    bar.value = 27;
    TestSupport::CRecordingCanvas target(800, 600, false);
    bar.Draw(&target);
    ASSERT_EQ(target.log.size(), 1u);
    EXPECT_EQ(target.log[0].src, (Rect{0, 0, 16, 146})) << "hidden: the first column";
    EXPECT_EQ(target.log[0].x, 188);
    EXPECT_EQ(target.log[0].y, 367);

    bar.shown = 1;
    struct Case {
        int32_t pressed;
        Rect first, second;
    };
    const Case cases[] = {{0, {16, 0, 32, 16}, {16, 130, 32, 146}},
                          {-1, {32, 0, 48, 16}, {16, 130, 32, 146}},
                          {1, {16, 0, 32, 16}, {32, 130, 48, 146}}};
    for (const Case& c : cases) {
        bar.pressedPart = c.pressed;
        target.log.clear();
        bar.Draw(&target);
        ASSERT_EQ(target.log.size(), 3u);
        for (const auto& r : target.log)
            EXPECT_EQ(r.op, "Blt");
        EXPECT_EQ(target.log[0].src, c.first) << c.pressed;
        EXPECT_EQ(target.log[0].y, 367);
        EXPECT_EQ(target.log[1].src, c.second) << c.pressed;
        EXPECT_EQ(target.log[1].y, 367 + 16 + 114);
        EXPECT_EQ(target.log[2].src, (Rect{16, 16, 32, 32}));
        EXPECT_EQ(target.log[2].y, 367 + 16 + 49) << "the thumb 49 pixels below the first arrow";
        EXPECT_EQ(target.log[2].x, 188);
    }
}

TEST_F(DetailBarTest, WithoutAPictureNothingIsDrawn)
{
    CDetailScrollBar bare{ctx};
    bare.Setup(nullptr);
    TestSupport::CRecordingCanvas target(800, 600, false);
    EXPECT_EQ(bare.Draw(&target), 0);
    EXPECT_TRUE(target.log.empty());
}

} // namespace
