#pragma once
#include "app/app.h"
#include "platform/headless/headless_input.h"
#include "platform/window_messages.h"
#include "support/headless_shell.h"

// The headless display, window system and input system, and an 800 x 600 windowed
// application whose window is registered for this thread (so devices find their listener
// list) and has the focus: what the game's mouse and action map need to run without a display.
struct HeadlessInputShell {
    HeadlessShellScope shell;
    Platform::CHeadlessWindowSystem& windows = shell.windows;
    Platform::CHeadlessInputSystem input{&shell.windows};
    CApp app;
    bool opened = false;

    HeadlessInputShell()
    {
        FullScreenFlag = 0;
        Platform::InstallInputSystem(&input);
        WindowNames names;
        app.GetWindowNames(names);
        names.width = 800;
        names.height = 600;
        opened = app.window.Create(names, nullptr) == 0;
        RegisterThreadContext(&app);
        input.SetFocus(true);
        Pump();
    }
    ~HeadlessInputShell()
    {
        UnregisterThreadContext(&app);
        Platform::InstallInputSystem(nullptr);
    }
    HeadlessInputShell(const HeadlessInputShell&) = delete;
    HeadlessInputShell& operator=(const HeadlessInputShell&) = delete;

    // Dispatches every queued message to the window's listeners.
    void Pump()
    {
        WindowMessage m;
        while (windows.PeekMessage(m))
            Platform::DispatchMessage(m);
    }
};
