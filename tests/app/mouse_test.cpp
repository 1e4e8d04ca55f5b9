#include <gtest/gtest.h>

#include "app/mouse.h"
#include "input_fixture.h"

namespace {

struct MouseTest : InputFixture {
    void Click(bool down, int32_t x = 100, int32_t y = 100)
    {
        windows.Inject(down ? WM_LBUTTONDOWN : WM_LBUTTONUP, down ? MK_LBUTTON : 0, WindowParam::PackPoint(x, y));
        Pump();
    }
};

TEST_F(MouseTest, APressIsSeenInExactlyOneFrameAndNotInTheFirstTwo)
{
    CPolledMouse mouse;
    windows.MovePointer(100, 100);
    Click(true);
    // The click that made the screen: held through the first two frames, never pressed.
    EXPECT_EQ(mouse.Update(), 0);
    EXPECT_TRUE(mouse.IsBlocked());
    EXPECT_TRUE(mouse.IsLeftDown());
    EXPECT_FALSE(mouse.IsLeftPressed());
    mouse.Update();
    EXPECT_FALSE(mouse.IsBlocked());
    EXPECT_FALSE(mouse.IsLeftPressed());
    Click(false);
    mouse.Update();
    EXPECT_TRUE(mouse.IsLeftReleased());
    int pressedFrames = 0;
    Click(true);
    for (int frame = 0; frame < 4; ++frame) {
        mouse.Update();
        pressedFrames += mouse.IsLeftPressed() ? 1 : 0;
    }
    EXPECT_EQ(pressedFrames, 1);
    bool left = false, right = true;
    EXPECT_FALSE(mouse.GetReleased(left, right));
    EXPECT_FALSE(right);
}

TEST_F(MouseTest, TheRightButtonAndTheStateWord)
{
    CPolledMouse mouse;
    mouse.Update();
    mouse.Update();
    windows.MovePointer(30, 40);
    windows.Inject(WM_RBUTTONDOWN, MK_RBUTTON, WindowParam::PackPoint(30, 40));
    Pump();
    mouse.Update();
    EXPECT_TRUE(mouse.IsRightPressed());
    int32_t x = 0, y = 0;
    uint32_t buttons = 0;
    mouse.GetState(x, y, buttons);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(buttons, 1u);
    // A move with both buttons held reports both.
    windows.Inject(WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, WindowParam::PackPoint(31, 40));
    Pump();
    mouse.Update();
    mouse.GetState(x, y, buttons);
    EXPECT_EQ(buttons, 3u);
    mouse.Reset();
    EXPECT_FALSE(mouse.IsLeftDown());
    EXPECT_FALSE(mouse.IsRightReleased());
}

TEST_F(MouseTest, APointerOutsideTheClientAreaClearsHeldButtonsUnlessTold)
{
    for (bool noCheck : {false, true}) {
        CPolledMouse mouse;
        mouse.SetNoClientCheck(noCheck);
        windows.MovePointer(100, 100);
        Click(true);
        mouse.Update();
        ASSERT_TRUE(mouse.IsLeftDown());
        // Dragged above the client area with the button held.
        windows.MovePointer(100, -12);
        windows.Inject(WM_MOUSEMOVE, MK_LBUTTON, WindowParam::PackPoint(100, -12));
        Pump();
        mouse.Update();
        int32_t x = 0, y = 0;
        mouse.GetPosition(x, y);
        EXPECT_EQ(y, -12);
        EXPECT_EQ(mouse.IsLeftDown(), noCheck) << noCheck;
        windows.MovePointer(100, 100);
        Click(false);
        mouse.Update();
    }
}

TEST_F(MouseTest, SetPositionMovesThePointerAndTheFramesSample)
{
    CPolledMouse mouse;
    mouse.SetPosition(250, 260);
    int32_t x = 0, y = 0;
    mouse.GetPosition(x, y);
    EXPECT_EQ(x, 250);
    EXPECT_EQ(y, 260);
    windows.GetPointer(x, y);
    EXPECT_EQ(x, 250);
    EXPECT_EQ(y, 260);
    EXPECT_EQ(windows.WarpCount(), 1);
}

TEST_F(MouseTest, TheDeviceLeavesTheWindowWithItsLife)
{
    const size_t before = app.window.ListenerCount();
    {
        CMouseDevice mouse;
        EXPECT_EQ(app.window.ListenerCount(), before + 1);
        Click(true);
        EXPECT_TRUE(mouse.IsLeftDown());
        bool left = false, right = false;
        EXPECT_TRUE(mouse.GetPressed(left, right));
        EXPECT_FALSE(mouse.GetPressed(left, right));
        mouse.ResetPressed();
        EXPECT_TRUE(mouse.GetPressed(left, right));
    }
    EXPECT_EQ(app.window.ListenerCount(), before);
    Click(false);
}

} // namespace
