#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "app/screen_listener.h"
#include "platform/thread.h"
#include "support/headless_shell.h"

namespace {

using HeadlessShell = HeadlessShellScope;

// An application that logs its hooks and can be told to fail one of them.
class CLoggingApp : public CApp {
public:
    std::vector<std::string>* log = nullptr;
    std::string failAt;
    int refuse = 0;
    // Runs between the window part's start and its end instead of pumping.
    std::function<void(CLoggingApp&)> body;

    int OnInit() override { return Note("OnInit"); }
    int GetWindowNames(WindowNames& names) override
    {
        CApp::GetWindowNames(names);
        names.width = 800;
        names.height = 600;
        return Note("GetWindowNames");
    }
    int OnWindowCreated() override { return Note("OnWindowCreated"); }
    int OnMainEnded() override { return Note("OnMainEnded"); }
    int RefuseClose() override { return refuse; }
    void Main() override
    {
        Note("Main");
        if (body)
            body(*this);
        else
            CApp::Main();
    }
    intptr_t OnMessage(Platform::CWindow* hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) override
    {
        if (message == WM_DESTROY)
            Note("WM_DESTROY contexts=" + std::to_string(ThreadContextCount()));
        return CApp::OnMessage(hwnd, message, wParam, lParam);
    }

private:
    int Note(const std::string& what)
    {
        if (log)
            log->push_back(what);
        return what == failAt ? 1 : 0;
    }
};

TEST(Framework, CloseIsRefusedUntilCloseForcesIt)
{
    HeadlessShell shell;
    std::vector<std::string> log;
    CLoggingApp app;
    app.log = &log;
    app.refuse = 1;
    app.body = [&](CLoggingApp& self) {
        EXPECT_EQ(CurrentApp(), &self);
        EXPECT_EQ(CurrentWindowHandle(), self.window.Handle());
        shell.windows.Inject(WM_CLOSE);
        EXPECT_TRUE(self.PumpMessages()) << "a refused close keeps running";
        self.Close();
        EXPECT_FALSE(self.IsRunning());
        EXPECT_FALSE(self.PumpMessages());
    };
    EXPECT_EQ(app.Run(), 0);
    const std::vector<std::string> expected = {"OnInit", "GetWindowNames", "OnWindowCreated",
                                               "Main",   "OnMainEnded",    "WM_DESTROY contexts=1"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(ThreadContextCount(), 0u);
    EXPECT_EQ(CurrentApp(), nullptr);
    EXPECT_EQ(app.StartResult(), 0);
}

TEST(Framework, AnAcceptedCloseStopsThePump)
{
    HeadlessShell shell;
    CLoggingApp app;
    app.body = [&](CLoggingApp& self) {
        shell.windows.Inject(WM_CLOSE);
        self.CApp::Main(); // returns once the close has stopped the application
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(app.IsRunning());
}

TEST(Framework, AFailingStepEndsTheWindowPartWithoutAContext)
{
    for (const char* step : {"OnInit", "GetWindowNames", "OnWindowCreated"}) {
        HeadlessShell shell;
        std::vector<std::string> log;
        CLoggingApp app;
        app.log = &log;
        app.failAt = step;
        EXPECT_EQ(app.Run(), 1) << step;
        EXPECT_EQ(log.back(), step);
        EXPECT_EQ(ThreadContextCount(), 0u) << step;
        EXPECT_FALSE(app.InMain());
    }
    // Window creation itself.
    HeadlessShell shell;
    shell.windows.FailCreate(true);
    std::vector<std::string> log;
    CLoggingApp app;
    app.log = &log;
    EXPECT_EQ(app.Run(), 1);
    EXPECT_EQ(log.back(), "GetWindowNames");
    EXPECT_EQ(ThreadContextCount(), 0u);
}

TEST(Framework, DefaultWindowNames)
{
    CApp app;
    WindowNames names;
    EXPECT_EQ(app.GetWindowNames(names), 0);
    EXPECT_EQ(names.title, "CAPTION");
    EXPECT_EQ(names.className, "CLASSNAME");
    EXPECT_EQ(names.width, 640);
    EXPECT_EQ(names.height, 480);
}

TEST(Framework, PauseWhileMinimisedBlocksUntilRestore)
{
    HeadlessShell shell;
    CLoggingApp app;
    app.pauseWhileMinimised = 1;
    std::chrono::milliseconds blocked{0};
    app.body = [&](CLoggingApp& self) {
        shell.windows.InjectMinimise();
        std::thread restorer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(80));
            shell.windows.InjectRestore();
        });
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(self.PumpMessages());
        blocked = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        restorer.join();
        EXPECT_FALSE(self.window.IsMinimised());
        self.Stop();
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_GE(blocked.count(), 60);
    EXPECT_LT(blocked.count(), 5000);
}

TEST(Framework, WithoutPauseTheMinimisedPumpReturnsAtOnce)
{
    HeadlessShell shell;
    CLoggingApp app;
    app.body = [&](CLoggingApp& self) {
        shell.windows.InjectMinimise();
        EXPECT_TRUE(self.PumpMessages());
        EXPECT_TRUE(self.window.IsMinimised());
        self.Stop();
    };
    EXPECT_EQ(app.Run(), 0);
}

TEST(Framework, AFurtherApplicationRunsInItsOwnThread)
{
    HeadlessShell shell;
    CLoggingApp main;
    main.body = [&](CLoggingApp& self) {
        CLoggingApp further;
        std::atomic<uint32_t> furtherThread{0};
        further.body = [&](CLoggingApp& f) {
            furtherThread = Platform::CurrentThreadId();
            while (f.IsRunning())
                f.PumpMessages(), std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        EXPECT_EQ(further.Run(), 0);
        EXPECT_TRUE(further.InMain());
        EXPECT_NE(furtherThread.load(), Platform::CurrentThreadId());
        EXPECT_EQ(LiveAppCount(), 2);
        EXPECT_EQ(ThreadContextCount(), 2u);
        further.Stop();
        further.Join();
        EXPECT_EQ(further.StartResult(), 0);
        self.Stop();
    };
    EXPECT_EQ(main.Run(), 0);
}

TEST(Framework, ContextRegistry)
{
    CApp a, b;
    const uint32_t me = Platform::CurrentThreadId();
    (void)me;
    // Registering twice keeps one record.
    RegisterThreadContext(&a);
    RegisterThreadContext(&a);
    EXPECT_EQ(ThreadContextCount(), 1u);
    EXPECT_EQ(CurrentApp(), &a);
    EXPECT_EQ(CurrentDrawTargetKind(), 0);
    UnregisterThreadContext(&a);
    // A record without a thread is bound by the first thread that registers it.
    AddUnboundThreadContext(&b);
    EXPECT_EQ(CurrentApp(), nullptr);
    std::thread other([&] {
        RegisterThreadContext(&b);
        EXPECT_EQ(CurrentApp(), &b);
    });
    other.join();
    EXPECT_EQ(ThreadContextCount(), 1u);
    EXPECT_EQ(CurrentApp(), nullptr) << "bound to the other thread";
    // A thread without a context gets null and kind 0.
    std::thread none([&] {
        EXPECT_EQ(CurrentApp(), nullptr);
        EXPECT_EQ(CurrentScreen(), nullptr);
        EXPECT_EQ(CurrentWindowHandle(), nullptr);
        EXPECT_EQ(CurrentDrawTargetKind(), 0);
    });
    none.join();
    UnregisterThreadContext(&b);
    EXPECT_EQ(ThreadContextCount(), 0u);
}

// A screen as the framework sees it, with a canvas-free work picture.
class CBareScreen : public CScreenBase {
public:
    CCanvas* WorkCanvas() override { return nullptr; }
    intptr_t OnMessage(Platform::CWindow*, uint32_t, uintptr_t, intptr_t) override { return 0; }
};

template <class Base>
class CLoggingOverlay : public Base {
public:
    CLoggingOverlay(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void Draw(CCanvas*) override { log_.push_back(name_); }
    void GdiDraw(Platform::DrawContext*) override { log_.push_back(name_); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

TEST(Framework, OverlaysDrawInKindThenCreationOrderAndSkipDisabled)
{
    CApp app;
    RegisterThreadContext(&app);
    CBareScreen screen;
    SetCurrentScreen(&screen);
    EXPECT_EQ(CurrentScreen(), &screen);
    EXPECT_EQ(CurrentDrawTargetKind(), 3);
    std::vector<std::string> log;
    {
        CLoggingOverlay<CScreenPostOverlay> post(log, "post");
        CLoggingOverlay<CScreenOverlay> a(log, "A");
        CLoggingOverlay<CScreenGdiOverlay> gdi(log, "gdi");
        CLoggingOverlay<CScreenOverlay> b(log, "B");
        CLoggingOverlay<CScreenOverlay> off(log, "off");
        off.enabled = 0;
        ScreenListeners::DispatchDrawOnScreen(screen.Overlays(), &screen);
        ScreenListeners::DispatchGdiDraw(screen.GdiOverlays(), nullptr);
        ScreenListeners::DispatchDrawOnScreen(screen.PostOverlays(), &screen);
        EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "gdi", "post"}));
        EXPECT_EQ(screen.Overlays().Count(), 3u) << "a disabled overlay stays in its list";
    }
    EXPECT_TRUE(screen.Overlays().IsEmpty());
    EXPECT_TRUE(screen.GdiOverlays().IsEmpty());
    EXPECT_TRUE(screen.PostOverlays().IsEmpty());
    ClearCurrentScreen(&screen);
    EXPECT_EQ(CurrentScreen(), nullptr);
    UnregisterThreadContext(&app);
}

} // namespace
