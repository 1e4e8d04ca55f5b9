#pragma once
#include "platform/headless/headless_display.h"
#include "platform/headless/headless_window.h"

// The headless display and window system, installed for one test on a 1024 x 768 desktop
// with four-byte pixels, and removed again afterwards.
struct HeadlessShellScope {
    Platform::CHeadlessDisplay display;
    Platform::CHeadlessWindowSystem windows;

    HeadlessShellScope()
    {
        display.SetDesktop(1024, 768, Platform::kModeXrgb32);
        Platform::InstallDisplay(&display);
        Platform::InstallWindowSystem(&windows);
    }
    ~HeadlessShellScope()
    {
        Platform::InstallWindowSystem(nullptr);
        Platform::InstallDisplay(nullptr);
    }
    HeadlessShellScope(const HeadlessShellScope&) = delete;
    HeadlessShellScope& operator=(const HeadlessShellScope&) = delete;
};
