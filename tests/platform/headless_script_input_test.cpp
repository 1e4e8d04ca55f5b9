#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_script_input.h"
#include "platform/scan_codes.h"

namespace {

struct HeadlessScriptInput : testing::Test {
    Platform::CHeadlessWindowSystem windows;
    Platform::CHeadlessInputSystem input{&windows};
    Platform::CHeadlessScriptInput script{&windows, &input};
    std::unique_ptr<Platform::CWindow> window = windows.CreateWindow({"t", "c", 800, 600, false});

    // The pending messages as "code:buttons@x,y" (buttons only for the pointer's messages).
    std::string Drain()
    {
        std::string text;
        WindowMessage m;
        while (windows.PeekMessage(m)) {
            text += std::to_string(m.code);
            if (m.code >= WM_MOUSEMOVE && m.code <= WM_RBUTTONUP)
                text += ":" + std::to_string(m.wParam) + "@" + std::to_string(WindowParam::PointX(m.lParam)) + "," +
                        std::to_string(WindowParam::PointY(m.lParam));
            text += " ";
        }
        return text;
    }
    static std::string Move(uintptr_t held, int x, int y)
    {
        return std::to_string(WM_MOUSEMOVE) + ":" + std::to_string(held) + "@" + std::to_string(x) + "," +
               std::to_string(y) + " ";
    }
};

TEST_F(HeadlessScriptInput, ADragsMovesCarryTheButtonsHeld)
{
    script.MovePointer(288, 60);
    script.PointerButton(false, true);
    script.MovePointer(320, 200);
    script.PointerButton(true, true);
    script.MovePointer(400, 440);
    script.PointerButton(false, false);
    script.MovePointer(10, 20);
    script.PointerButton(true, false);
    script.MovePointer(30, 40);
    const std::string expected =
        Move(0, 288, 60) + std::to_string(WM_LBUTTONDOWN) + ":1@288,60 " + Move(0, 320, 200) +
        Move(MK_LBUTTON, 320, 200) + std::to_string(WM_RBUTTONDOWN) + ":3@320,200 " + Move(0, 400, 440) +
        Move(MK_LBUTTON | MK_RBUTTON, 400, 440) + std::to_string(WM_LBUTTONUP) + ":2@400,440 " + Move(0, 10, 20) +
        Move(MK_RBUTTON, 10, 20) + std::to_string(WM_RBUTTONUP) + ":0@10,20 " + Move(0, 30, 40);
    EXPECT_EQ(Drain(), expected);
    int32_t x = 0, y = 0;
    script.ScriptPointer(x, y);
    EXPECT_EQ(x * 1000 + y, 30040);
}

TEST_F(HeadlessScriptInput, FocusActivatesTheWindowOnceAndKeysThenReachIt)
{
    EXPECT_FALSE(input.KeyboardFocus());
    script.Focus();
    script.Focus();
    EXPECT_TRUE(input.KeyboardFocus());
    script.KeyEvent(ScanCode::kEscape, true);
    uint8_t keys[256] = {};
    input.ReadKeyboard(keys);
    EXPECT_NE(keys[ScanCode::kEscape] & 0x80, 0);
    const std::string messages = Drain();
    EXPECT_EQ(messages.find(std::to_string(WM_ACTIVATEAPP) + " "), 0u) << messages;
    EXPECT_EQ(messages.find(std::to_string(WM_ACTIVATEAPP) + " ", 1), std::string::npos) << "one activation";
    EXPECT_NE(messages.find(std::to_string(WM_KEYDOWN) + " "), std::string::npos) << messages;
}

} // namespace
