#pragma once
#include <gtest/gtest.h>

#include "app/app.h"
#include "platform/headless/headless_input.h"
#include "support/headless_shell.h"

// The headless display, window system and input system, an application whose window is
// registered for this thread (so devices find their listener list) and has the focus.
struct InputFixture : ::testing::Test {
    HeadlessShellScope shell;
    Platform::CHeadlessWindowSystem& windows = shell.windows;
    Platform::CHeadlessInputSystem input{&shell.windows};
    CApp app;

    // In the constructor, so that devices that are members of derived fixtures find the window.
    InputFixture()
    {
        FullScreenFlag = 0;
        Platform::InstallInputSystem(&input);
        WindowNames names;
        app.GetWindowNames(names);
        names.width = 800;
        names.height = 600;
        EXPECT_EQ(app.window.Create(names, nullptr), 0);
        RegisterThreadContext(&app);
        input.SetFocus(true);
        Pump();
    }
    ~InputFixture() override
    {
        UnregisterThreadContext(&app);
        Platform::InstallInputSystem(nullptr);
    }
    // Dispatches every queued message to the window's listeners.
    void Pump()
    {
        WindowMessage m;
        while (windows.PeekMessage(m))
            Platform::DispatchMessage(m);
    }
    void Press(uint8_t code)
    {
        input.PressKey(code);
        Pump();
    }
    void Release(uint8_t code)
    {
        input.ReleaseKey(code);
        Pump();
    }
};
