#include "app/game_mouse.h"

#include <gtest/gtest.h>

#include "../app/input_fixture.h"

namespace {

// A game mouse past its first two (blocked) frames, the pointer at (100, 100).
struct GameMouseTest : InputFixture {
    CGameMouse mouse;

    GameMouseTest()
    {
        windows.MovePointer(100, 100);
        mouse.Update();
        mouse.Update();
    }
    void Left(bool down)
    {
        windows.Inject(down ? WM_LBUTTONDOWN : WM_LBUTTONUP, down ? MK_LBUTTON : 0, WindowParam::PackPoint(100, 100));
        Pump();
    }
    void Right(bool down)
    {
        windows.Inject(down ? WM_RBUTTONDOWN : WM_RBUTTONUP, down ? MK_RBUTTON : 0, WindowParam::PackPoint(100, 100));
        Pump();
    }
    void Wheel(int32_t delta)
    {
        windows.Inject(WM_MOUSEWHEEL, WindowParam::PackWheel(delta, 0), WindowParam::PackPoint(100, 100));
        Pump();
    }
    // The four edge queries, in the order left pressed, right pressed, left released, right released.
    std::vector<bool> Edges()
    {
        return {mouse.IsLeftPressed(), mouse.IsRightPressed(), mouse.IsLeftReleased(), mouse.IsRightReleased()};
    }
};

TEST_F(GameMouseTest, EachWheelMessageIsOneNotchWhateverItsSize)
{
    struct Case {
        int32_t delta;
        int32_t notch;
    };
    for (const Case& c : {Case{120, 1}, Case{1, 1}, Case{360, 1}, Case{-120, -1}, Case{-1, -1}, Case{0, -1}}) {
        mouse.Update();
        Wheel(c.delta);
        EXPECT_EQ(mouse.WheelDelta(), 0) << "the notches wait for the update";
        mouse.Update();
        EXPECT_EQ(mouse.WheelDelta(), c.notch) << c.delta;
    }
}

TEST_F(GameMouseTest, WheelDeltaCountsTheNotchesSinceThePreviousUpdateUntilConsumed)
{
    Wheel(120);
    Wheel(120);
    Wheel(120);
    Wheel(-120);
    mouse.Update();
    EXPECT_EQ(mouse.WheelDelta(), 2);
    EXPECT_EQ(mouse.WheelDelta(), 2) << "reading does not take them";
    mouse.ConsumeWheel();
    EXPECT_EQ(mouse.WheelDelta(), 0);
    mouse.Update();
    EXPECT_EQ(mouse.WheelDelta(), 0) << "a frame without messages has none";
    Wheel(-120);
    Wheel(-120);
    mouse.Update();
    EXPECT_EQ(mouse.WheelDelta(), -2);
}

TEST_F(GameMouseTest, ActivationBlocksTheNextTwoFramesEdges)
{
    windows.Inject(WM_NCACTIVATE, 1, 0);
    Pump();
    Left(true);
    mouse.Update();
    EXPECT_TRUE(mouse.IsBlocked());
    EXPECT_TRUE(mouse.IsLeftDown());
    EXPECT_FALSE(mouse.IsLeftPressed()) << "the activating click is not a press";
    mouse.Update();
    EXPECT_FALSE(mouse.IsBlocked());
    Left(false);
    mouse.Update();
    Left(true);
    // Deactivation blocks nothing: the next press is seen.
    windows.Inject(WM_NCACTIVATE, 0, 0);
    Pump();
    mouse.Update();
    EXPECT_FALSE(mouse.IsBlocked());
    EXPECT_TRUE(mouse.IsLeftPressed());
}

TEST_F(GameMouseTest, TheGateClosesEveryEdgeQueryUntilTheNextUpdate)
{
    Left(true);
    Right(true);
    mouse.Update();
    EXPECT_EQ(Edges(), (std::vector<bool>{true, true, false, false}));
    mouse.Reset();
    EXPECT_TRUE(mouse.IsDisabledThisFrame());
    EXPECT_EQ(Edges(), (std::vector<bool>{false, false, false, false}));
    bool left = true, right = true;
    EXPECT_FALSE(mouse.GetPressed(left, right));
    EXPECT_FALSE(left);
    EXPECT_FALSE(right);
    EXPECT_TRUE(mouse.CPolledMouse::IsLeftPressed()) << "the polled mouse's own query has no gate";
    EXPECT_TRUE(mouse.IsLeftDown()) << "the gate clears no button";
    Left(false);
    Right(false);
    mouse.Update();
    EXPECT_FALSE(mouse.IsDisabledThisFrame());
    EXPECT_EQ(Edges(), (std::vector<bool>{false, false, true, true}));
    EXPECT_TRUE(mouse.GetReleased(left, right));
    EXPECT_TRUE(right);
    mouse.ResetPressed();
    EXPECT_EQ(Edges(), (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(mouse.GetReleased(left, right));
}

TEST_F(GameMouseTest, IdleFramesCountUpdatesSinceTheLastMoveOrButtonChange)
{
    const uint32_t start = mouse.IdleFrames();
    mouse.Update();
    mouse.Update();
    EXPECT_EQ(mouse.IdleFrames(), start + 2);
    windows.MovePointer(101, 100);
    mouse.Update();
    EXPECT_EQ(mouse.IdleFrames(), 0u);
    mouse.Update();
    EXPECT_EQ(mouse.IdleFrames(), 1u);
    Right(true);
    mouse.Update();
    EXPECT_EQ(mouse.IdleFrames(), 0u);
    Wheel(120);
    mouse.Update();
    EXPECT_EQ(mouse.IdleFrames(), 1u) << "the wheel is not a move";
}

} // namespace
