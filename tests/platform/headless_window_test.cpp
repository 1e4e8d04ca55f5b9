#include <gtest/gtest.h>

#include <signal.h>

#include <thread>

#include "platform/headless/headless_window.h"
#include "platform/stop_signal.h"

namespace {

TEST(HeadlessWindow, AStopSignalBecomesACloseOfTheWindow)
{
    Platform::CHeadlessWindowSystem windows;
    auto window = windows.CreateWindow({"t", "c", 8, 8, false});
    Platform::InstallStopSignals();
    ASSERT_EQ(raise(SIGTERM), 0);
    WindowMessage message;
    ASSERT_TRUE(windows.PeekMessage(message));
    EXPECT_EQ(message.code, WM_CLOSE);
    EXPECT_EQ(message.window, window.get());
    EXPECT_FALSE(windows.PeekMessage(message));
    // The blocking wait sees one as well.
    ASSERT_EQ(raise(SIGINT), 0);
    ASSERT_EQ(windows.GetMessage(message), 1);
    EXPECT_EQ(message.code, WM_CLOSE);
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
}

TEST(HeadlessWindow, MessagesFromAnotherThreadWakeTheWait)
{
    Platform::CHeadlessWindowSystem windows;
    auto window = windows.CreateWindow({"t", "c", 8, 8, false});
    std::thread poster([&] { windows.Inject(WM_COMMAND, 3); });
    WindowMessage message;
    ASSERT_EQ(windows.GetMessage(message), 1);
    poster.join();
    EXPECT_EQ(message.code, WM_COMMAND);
    EXPECT_EQ(message.wParam, 3u);
    windows.PostQuitMessage(0);
    EXPECT_EQ(windows.GetMessage(message), 0);
    // Messages for a window that is gone are dropped.
    windows.Inject(WM_PAINT);
    window.reset();
    EXPECT_EQ(windows.PendingMessages(), 0u);
}

// A message injected without parameters carries zeros and goes to the newest window; one
// injected for a window goes to that window.
TEST(HeadlessWindow, InjectedMessagesKeepTheirParametersAndWindow)
{
    Platform::CHeadlessWindowSystem windows;
    auto older = windows.CreateWindow({"a", "c", 8, 8, false});
    auto newer = windows.CreateWindow({"b", "c", 8, 8, false});
    struct Case {
        uint32_t code;
        uintptr_t wParam;
        intptr_t lParam;
        Platform::CWindow* target; // null: left to the default
        Platform::CWindow* expected;
    };
    const Case cases[] = {
        {WM_PAINT, 0, 0, nullptr, newer.get()},
        {WM_COMMAND, 7, -3, nullptr, newer.get()},
        {WM_CLOSE, 0, 0, older.get(), older.get()},
    };
    windows.Inject(WM_PAINT); // no parameters at all
    windows.Inject(WM_COMMAND, 7, -3);
    windows.Inject(WM_CLOSE, 0, 0, older.get());
    for (const Case& c : cases) {
        WindowMessage message;
        ASSERT_TRUE(windows.PeekMessage(message));
        EXPECT_EQ(message.code, c.code);
        EXPECT_EQ(message.wParam, c.wParam) << c.code;
        EXPECT_EQ(message.lParam, c.lParam) << c.code;
        EXPECT_EQ(message.window, c.expected) << c.code;
    }
    WindowMessage none;
    EXPECT_FALSE(windows.PeekMessage(none));
}

// Only a queued answer is a player's; a box nobody answered was seen by nobody.
TEST(HeadlessWindow, MessageBoxesAnswerAndAreRecorded)
{
    Platform::CHeadlessWindowSystem windows;
    EXPECT_EQ(windows.MessageBox("Fatal Error!", "Title", Platform::kMessageBoxOk), Platform::kIdNone);
    EXPECT_EQ(windows.MessageBox("Quit?", "Title", Platform::kMessageBoxYesNo), Platform::kIdNone);
    windows.QueueMessageBoxAnswer(Platform::kIdYes);
    EXPECT_EQ(windows.MessageBox("Quit?", "Title", Platform::kMessageBoxYesNo), Platform::kIdYes);
    ASSERT_EQ(windows.MessageBoxes().size(), 3u);
    EXPECT_EQ(windows.MessageBoxes()[0].text, "Fatal Error!");
    EXPECT_EQ(windows.MessageBoxes()[0].caption, "Title");
}

TEST(WindowParams, PointsAndWheelDeltasKeepTheirSigns)
{
    const intptr_t p = WindowParam::PackPoint(-3, -20);
    EXPECT_EQ(WindowParam::PointX(p), -3);
    EXPECT_EQ(WindowParam::PointY(p), -20);
    const uintptr_t w = WindowParam::PackWheel(-WHEEL_DELTA, MK_LBUTTON | MK_RBUTTON);
    EXPECT_EQ(WindowParam::WheelDelta(w), -120);
    EXPECT_EQ(WindowParam::Buttons(w), MK_LBUTTON | MK_RBUTTON);
}

} // namespace
