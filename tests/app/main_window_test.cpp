#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/ime.h"
#include "support/headless_shell.h"

namespace {

struct WindowFixture : ::testing::Test {
    HeadlessShellScope shell;
    Platform::CHeadlessDisplay& display = shell.display;
    Platform::CHeadlessWindowSystem& windows = shell.windows;
    CMainWindow window;

    void SetUp() override { FullScreenFlag = 0; }
    void TearDown() override { FullScreenFlag = 0; }
    void Create(int32_t width = 800, int32_t height = 600)
    {
        WindowNames names;
        names.title = "Title";
        names.className = "ClassName";
        names.width = width;
        names.height = height;
        ASSERT_EQ(window.Create(names, nullptr), 0);
    }
    intptr_t Send(uint32_t message, uintptr_t wParam = 0)
    {
        return Platform::SendMessage(window.Handle(), message, wParam, 0);
    }
};

// A listener that logs and answers a fixed result, optionally acting during the dispatch.
class CProbe : public CWindowMessageListener {
public:
    CProbe(std::vector<std::string>& log, std::string name, intptr_t result = 0)
        : log_(log), name_(std::move(name)), result_(result)
    {
    }
    std::function<void()> during;
    intptr_t OnMessage(Platform::CWindow*, uint32_t message, uintptr_t, intptr_t) override
    {
        log_.push_back(name_ + ":" + std::to_string(message));
        if (during) {
            auto act = std::move(during);
            act();
        }
        return result_;
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
    intptr_t result_;
};

TEST_F(WindowFixture, CentresTheFrameOnTheDesktop)
{
    Create();
    const Platform::WindowRect frame = window.Handle()->FrameRect();
    EXPECT_EQ(frame.left, 112);
    EXPECT_EQ(frame.top, 84);
    int32_t x = 0, y = 0;
    window.Handle()->ClientOrigin(x, y);
    EXPECT_EQ(x, 112 + Platform::CHeadlessWindowSystem::kInsets.left);
    EXPECT_EQ(y, 84 + Platform::CHeadlessWindowSystem::kInsets.top);
    auto* made = windows.NewestWindow();
    EXPECT_EQ(made->Args().title, "Title");
    EXPECT_EQ(made->Args().className, "ClassName");
    EXPECT_TRUE(made->IsShown());
    EXPECT_FALSE(made->IsFullScreen());
}

// Without a display the screen has no size at all: both sides read 0 and a window is centred
// on the origin.
TEST_F(WindowFixture, WithoutADisplayTheScreenIsEmpty)
{
    int32_t w = -1, h = -1;
    CMainWindow::ScreenSize(w, h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    Platform::InstallDisplay(nullptr);
    w = h = -1;
    CMainWindow::ScreenSize(w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    Create(640, 480);
    const Platform::WindowRect frame = window.Handle()->FrameRect();
    EXPECT_EQ(frame.left, -320);
    EXPECT_EQ(frame.top, -240);
    Platform::InstallDisplay(&display);
}

TEST_F(WindowFixture, FullScreenCoversTheScreen)
{
    display.SetDisplayMode(nullptr, {800, 600, true, 16});
    FullScreenFlag = 1;
    Create();
    EXPECT_TRUE(windows.NewestWindow()->IsFullScreen());
    EXPECT_EQ(window.Handle()->FrameRect(), (Platform::WindowRect{0, 0, 800, 600}));
    int32_t w = 0, h = 0;
    CMainWindow::ScreenSize(w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_EQ(window.MoveTo(5, 5), 1) << "no moves in full screen";
}

TEST_F(WindowFixture, SystemClassNames)
{
    for (const char* name : {"BUTTON", "COMBOBOX", "EDIT", "LISTBOX", "MDICLIENT", "SCROLLBAR", "STATIC"})
        EXPECT_TRUE(IsSystemClassName(name)) << name;
    for (const char* name : {"static", "STATIC ", "CLASSNAME", ""})
        EXPECT_FALSE(IsSystemClassName(name)) << name;
}

TEST_F(WindowFixture, FirstNonzeroResultWins)
{
    Create();
    std::vector<std::string> log;
    CProbe a(log, "a"), b(log, "b", 5), c(log, "c");
    window.AddListener(&a);
    window.AddListener(&b);
    window.AddListener(&c);
    EXPECT_EQ(Send(WM_COMMAND), 5);
    EXPECT_EQ(log, (std::vector<std::string>{"a:273", "b:273"}));
}

TEST_F(WindowFixture, AListenerMaySendMessagesWhileDispatching)
{
    Create();
    std::vector<std::string> log;
    CProbe a(log, "a");
    a.during = [&] { Send(WM_PAINT); };
    window.AddListener(&a);
    EXPECT_EQ(Send(WM_COMMAND), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:273", "a:15"}));
}

TEST_F(WindowFixture, RemovalAndAdditionDuringADispatch)
{
    Create();
    std::vector<std::string> log;
    CProbe a(log, "a"), b(log, "b"), c(log, "c"), d(log, "d");
    window.AddListener(&a);
    window.AddListener(&b);
    window.AddListener(&c);
    // a removes itself and c, and adds d: b runs once, c never, d from the next message on.
    a.during = [&] {
        window.RemoveListener(&a);
        window.RemoveListener(&c);
        window.AddListener(&d);
    };
    Send(WM_COMMAND);
    EXPECT_EQ(log, (std::vector<std::string>{"a:273", "b:273"}));
    log.clear();
    Send(WM_COMMAND);
    EXPECT_EQ(log, (std::vector<std::string>{"b:273", "d:273"}));
    EXPECT_EQ(window.ListenerCount(), 3u); // the window itself, b and d
}

TEST_F(WindowFixture, MinimisedFollowsSizeAndActivation)
{
    Create();
    Send(WM_SIZE, SIZE_MINIMIZED);
    EXPECT_TRUE(window.IsMinimised());
    Send(WM_SIZE, 2); // maximised: no change
    EXPECT_TRUE(window.IsMinimised());
    Send(WM_SIZE, SIZE_RESTORED);
    EXPECT_FALSE(window.IsMinimised());
    Send(WM_SIZE, SIZE_MINIMIZED);
    Send(WM_ACTIVATEAPP, 0);
    EXPECT_TRUE(window.IsMinimised());
    Send(WM_ACTIVATEAPP, 1);
    EXPECT_FALSE(window.IsMinimised());
}

TEST_F(WindowFixture, CursorCallsOnlyOnRealChanges)
{
    struct Step {
        const char* call;
        bool value;
        std::vector<bool> calls; // ShowCursor calls after the step
        bool shown;
    };
    const Step steps[] = {
        {"hidden", true, {false}, false},
        {"hidden", true, {false}, false},       // a second hide calls nothing
        {"shown", true, {false}, false},        // shown while hidden stays hidden
        {"hidden", false, {false, true}, true}, // unhidden shows again
        {"shown", true, {false, true}, true},   // already shown
        {"shown", false, {false, true, false}, false},
    };
    Create();
    for (const Step& step : steps) {
        if (std::string(step.call) == "hidden")
            window.SetCursorHidden(step.value);
        else
            window.SetCursorShown(step.value);
        EXPECT_EQ(windows.CursorCalls(), step.calls) << step.call << " " << step.value;
        EXPECT_EQ(window.CursorShown(), step.shown);
    }
}

TEST_F(WindowFixture, UnhidingInFullScreenWithoutAScreenShowsNothing)
{
    Create();
    window.SetCursorHidden(true);
    FullScreenFlag = 1;
    window.SetCursorHidden(false);
    EXPECT_EQ(windows.CursorCalls(), std::vector<bool>{false});
    EXPECT_FALSE(window.CursorShown());
}

TEST_F(WindowFixture, StyleFollowsTheFullScreenFlag)
{
    Create();
    FullScreenFlag = 1;
    window.ApplyFullScreenStyle();
    EXPECT_TRUE(windows.NewestWindow()->IsFullScreen());
    EXPECT_EQ(Ime::State(), Ime::kDisabled);
    FullScreenFlag = 0;
    window.SetClientSize(640, 480);
    window.ApplyFullScreenStyle();
    EXPECT_FALSE(windows.NewestWindow()->IsFullScreen());
    EXPECT_EQ(Ime::State(), Ime::kEnabled);
    // The client area is centred; the frame goes around it.
    const auto in = Platform::CHeadlessWindowSystem::kInsets;
    EXPECT_EQ(window.Handle()->FrameRect().left, (1024 - 640) / 2 - in.left);
    EXPECT_EQ(window.Handle()->FrameRect().top, (768 - 480) / 2 - in.top);
    const auto calls = windows.WindowCalls().size();
    window.ApplyFullScreenStyle();
    EXPECT_EQ(windows.WindowCalls().size(), calls) << "nothing changed, nothing done";
}

TEST_F(WindowFixture, DestroyHidesTheWindow)
{
    Create();
    Send(WM_DESTROY);
    EXPECT_FALSE(windows.NewestWindow()->IsShown());
}

} // namespace
