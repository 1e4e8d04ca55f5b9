#pragma once
#include "duel_scene_fixture.h"
#include "result_fixture.h"
#include "ui/widgets/widget_input.h"

// The result scene's screens over the real game mouse, action map and cursor layer on the
// headless window and input, a 32-bit screen and the save world of a pack of packCards cards.
struct ResultInputTest : InputFixture {
    TestSupport::HeadlessDisplayScope display{kPixelXrgb32};
    TestSupport::SurfaceCanvasScope layers;
    ResultSaveWorld world;
    CGameMouse mouse;
    CInputManager actions;
    uint8_t active = 1;
    CCursorLayer cursor{mouse, actions, active};
    CSurface screen;
    int32_t px = 5, py = 5;

    explicit ResultInputTest(int packCards) : world(packCards)
    {
        BlendTables::EnsureBlendTables();
        screen.Recreate(800, 600, false);
        MoveTo(5, 5);
        Input();
    }
    ~ResultInputTest() override { CTaskHolderList::PurgeAll(); }

    WidgetInput Widgets() { return {&mouse, &actions, &cursor}; }
    // The main loop's input step.
    void Input()
    {
        Pump();
        mouse.Update();
        actions.Poll();
    }
    void MoveTo(int32_t x, int32_t y)
    {
        px = x;
        py = y;
        windows.MovePointer(x, y);
    }
    // The input step and a frame, with the left button pressed at the pointer for it when asked.
    template <class Frame>
    void Step(bool click, Frame frame)
    {
        if (click)
            windows.Inject(WM_LBUTTONDOWN, MK_LBUTTON, WindowParam::PackPoint(px, py));
        Input();
        frame();
        if (click)
            windows.Inject(WM_LBUTTONUP, 0, WindowParam::PackPoint(px, py));
        CTaskHolderList::PurgeAll();
        ++FrameCounter;
    }
};
