#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "../../app/input_fixture.h"
#include "app/action_map.h"
#include "app/game_mouse.h"
#include "gfx/blend_tables.h"
#include "platform/scan_codes.h"
#include "platform/window_messages.h"
#include "support/base_folder_scope.h"
#include "support/dialog_folder_writer.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"
#include "ui/cursor_layer.h"
#include "ui/widgets/widget_input.h"

// The real game mouse, action map and cursor layer over the headless window and input, in a
// base folder of its own with a 32-bit display. A frame is what the main loop does before the
// widgets run: pump the messages, update the mouse, poll the actions.
struct WidgetFixture : InputFixture {
    TestSupport::TempDir dir;
    TestSupport::BaseFolderScope base{dir.Path()};
    TestSupport::HeadlessDisplayScope display{kPixelXrgb32};
    CGameMouse mouse;
    CInputManager actions;
    uint8_t active = 1;
    CCursorLayer cursor{mouse, actions, active};
    WidgetInput ctx{&mouse, &actions, &cursor};
    int32_t px = 0, py = 0;
    int heldKey = -1;
    uintptr_t held = 0; // the mouse buttons down

    WidgetFixture()
    {
        // The screen builds them at start-up in the game; the stretched blends read them.
        BlendTables::EnsureBlendTables();
        MoveTo(5, 5);
        Frame(); // past the polled mouse's blocked frames
    }

    void Frame()
    {
        if (heldKey >= 0)
            Release(uint8_t(heldKey));
        heldKey = -1;
        Pump();
        mouse.Update();
        actions.Poll();
    }
    // The pointer moves, then a frame.
    void MoveTo(int32_t x, int32_t y)
    {
        px = x;
        py = y;
        windows.MovePointer(x, y);
        // The headless move carries no buttons: the held ones go along.
        if (held)
            windows.Inject(WM_MOUSEMOVE, held, WindowParam::PackPoint(x, y));
        Frame();
    }
    void Button(uint32_t message, uintptr_t nowHeld)
    {
        held = nowHeld;
        windows.Inject(message, held, WindowParam::PackPoint(px, py));
        Frame();
    }
    void LeftDown() { Button(WM_LBUTTONDOWN, held | MK_LBUTTON); }
    void LeftUp() { Button(WM_LBUTTONUP, held & ~MK_LBUTTON); }
    void RightDown() { Button(WM_RBUTTONDOWN, held | MK_RBUTTON); }
    void RightUp() { Button(WM_RBUTTONUP, held & ~MK_RBUTTON); }
    // A frame in which the key goes down; it comes up before the next frame.
    void Key(uint8_t code)
    {
        Frame();
        Press(code);
        heldKey = code;
        actions.Poll();
    }
    // Where a glide started by the cursor layer ends; (-1, -1) when none runs.
    std::pair<int32_t, int32_t> GlideTarget() const
    {
        if (!cursor.warpActive)
            return {-1, -1};
        return {cursor.warpStartX + cursor.warpDx, cursor.warpStartY + cursor.warpDy};
    }
};
