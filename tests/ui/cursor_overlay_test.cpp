#include <gtest/gtest.h>

#include <vector>

#include "app/app.h"
#include "gfx/screen.h"
#include "support/headless_shell.h"
#include "support/recording_canvas.h"
#include "ui/cursor_overlay.h"

namespace {

using TestSupport::CRecordingCanvas;

// An application with its window for this thread, the overlay over it, and a cursor picture
// of 16 x 24 with its hot spot at (3, 5).
struct OverlayTest : ::testing::Test {
    HeadlessShellScope shell;
    Platform::CHeadlessWindowSystem& windows = shell.windows;
    CApp app;
    CRecordingCanvas frame{800, 600, false};
    COwnerHolder<CCanvas> picture{new CRecordingCanvas(16, 24, false), true};

    OverlayTest()
    {
        FullScreenFlag = 0;
        WindowNames names;
        app.GetWindowNames(names);
        names.width = 800;
        names.height = 600;
        EXPECT_EQ(app.window.Create(names, nullptr), 0);
        RegisterThreadContext(&app);
    }
    ~OverlayTest() override
    {
        UnregisterThreadContext(&app);
        FullScreenFlag = 0;
    }
    void Point(int32_t x, int32_t y) { windows.MovePointer(x, y); }
};

TEST_F(OverlayTest, NothingIsDrawnUntilThereIsAPicture)
{
    CCursorOverlay overlay;
    EXPECT_FALSE(overlay.IsVisible());
    EXPECT_TRUE(overlay.SystemCursorShown());
    Point(100, 100);
    overlay.Draw(&frame);
    EXPECT_TRUE(frame.log.empty());
    EXPECT_TRUE(windows.CursorCalls().empty());
}

TEST_F(OverlayTest, DrawsAtThePointerLessTheHotSpotAndHidesTheSystemCursorOnce)
{
    CCursorOverlay overlay;
    overlay.SetCursorPicture(picture, 3, 5);
    EXPECT_TRUE(overlay.IsVisible());
    EXPECT_EQ(overlay.PictureWidth(), 16);
    EXPECT_EQ(overlay.PictureHeight(), 24);
    Point(100, 200);
    overlay.Draw(&frame);
    Point(0, 0);
    overlay.Draw(&frame);
    ASSERT_EQ(frame.log.size(), 2u);
    EXPECT_EQ(frame.log[0].op, "BltKeyed");
    EXPECT_EQ(frame.log[0].x, 97);
    EXPECT_EQ(frame.log[0].y, 195);
    EXPECT_EQ(frame.log[1].x, -3);
    EXPECT_EQ(frame.log[1].y, -5);
    EXPECT_EQ(overlay.DrawX(), -3);
    EXPECT_EQ(windows.CursorCalls(), std::vector<bool>{false});
    EXPECT_FALSE(overlay.SystemCursorShown());
}

TEST_F(OverlayTest, APictureWithAlphaIsBlendedThroughDrawAuto)
{
    CCursorOverlay overlay;
    overlay.SetCursorPicture(COwnerHolder<CCanvas>(new CRecordingCanvas(8, 8, true), true), 0, 0);
    Point(10, 20);
    overlay.Draw(&frame);
    ASSERT_EQ(frame.log.size(), 1u);
    EXPECT_EQ(frame.log[0].op, "DrawAlpha");
}

TEST_F(OverlayTest, InAWindowTheSystemCursorShowsAboveTheClientAreaOrWhileInactive)
{
    CCursorOverlay overlay;
    overlay.SetCursorPicture(picture, 3, 5);
    Point(100, 100);
    overlay.Draw(&frame);
    ASSERT_EQ(frame.log.size(), 1u);
    Point(100, -1);
    overlay.Draw(&frame);
    EXPECT_EQ(frame.log.size(), 1u);
    EXPECT_TRUE(overlay.SystemCursorShown());
    Point(100, 100);
    windows.SetActiveWindow(nullptr);
    overlay.Draw(&frame);
    EXPECT_EQ(frame.log.size(), 1u);
    windows.SetActiveWindow(app.window.Handle());
    overlay.Draw(&frame);
    EXPECT_EQ(frame.log.size(), 2u);
    EXPECT_EQ(windows.CursorCalls(), (std::vector<bool>{false, true, false}));
}

// The game root makes its cursor layer before the main window opens.
TEST(OverlayBeforeTheWindow, DrawsOnceTheWindowIsOpenAndActive)
{
    HeadlessShellScope shell;
    FullScreenFlag = 0;
    CApp app;
    RegisterThreadContext(&app);
    CRecordingCanvas frame{800, 600, false};
    CCursorOverlay overlay;
    overlay.SetCursorPicture(COwnerHolder<CCanvas>(new CRecordingCanvas(16, 24, false), true), 3, 5);
    shell.windows.MovePointer(100, 100);
    overlay.Draw(&frame);
    EXPECT_TRUE(frame.log.empty()) << "no window yet";
    WindowNames names;
    app.GetWindowNames(names);
    names.width = 800;
    names.height = 600;
    ASSERT_EQ(app.window.Create(names, nullptr), 0);
    shell.windows.SetActiveWindow(app.window.Handle());
    overlay.Draw(&frame);
    EXPECT_EQ(frame.log.size(), 1u);
    UnregisterThreadContext(&app);
}

TEST_F(OverlayTest, InFullScreenTheMenuBandShowsTheSystemCursor)
{
    windows.SetMenuHeight(20);
    CScreen screen;
    FullScreenFlag = 1;
    ASSERT_EQ(screen.MenuHeight(), 20);
    CCursorOverlay overlay;
    overlay.SetCursorPicture(picture, 3, 5);
    struct Case {
        int32_t y;
        bool drawn;
    };
    for (const Case& c : {Case{0, false}, Case{19, false}, Case{20, true}, Case{-4, true}}) {
        const size_t before = frame.log.size();
        Point(50, c.y);
        overlay.Draw(&frame);
        EXPECT_EQ(frame.log.size() > before, c.drawn) << c.y;
        EXPECT_EQ(overlay.SystemCursorShown(), !c.drawn) << c.y;
    }
    // Without a menu the whole picture is the cursor's.
    windows.SetMenuHeight(0);
    Point(50, 0);
    overlay.Draw(&frame);
    EXPECT_FALSE(overlay.SystemCursorShown());
}

TEST_F(OverlayTest, HidingTheOverlayShowsTheSystemCursor)
{
    CCursorOverlay overlay;
    overlay.SetCursorPicture(picture, 0, 0);
    Point(10, 10);
    overlay.Draw(&frame);
    overlay.SetVisible(false);
    EXPECT_TRUE(overlay.SystemCursorShown());
    overlay.SetVisible(false);
    overlay.Draw(&frame);
    EXPECT_EQ(frame.log.size(), 1u);
    EXPECT_EQ(windows.CursorCalls(), (std::vector<bool>{false, true}));
    // The picture is shared: the overlay keeps it alive.
    picture.Release();
    overlay.SetVisible(true);
    overlay.Draw(&frame);
    EXPECT_EQ(frame.log.size(), 2u);
}

TEST_F(OverlayTest, ThePostOverlayListHoldsItForItsLife)
{
    CScreen screen;
    {
        CCursorOverlay overlay;
        EXPECT_EQ(screen.PostOverlays().Count(), 1u);
    }
    EXPECT_EQ(screen.PostOverlays().Count(), 0u);
}

} // namespace
