#pragma once
#include <gtest/gtest.h>

#include "support/headless_input_shell.h"

// The headless shell with its window open and focused, for one test.
struct InputFixture : ::testing::Test, HeadlessInputShell {
    // Devices that are members of derived fixtures find the window: the base opened it.
    InputFixture() { EXPECT_TRUE(opened); }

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
