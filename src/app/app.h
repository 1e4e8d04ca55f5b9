#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "app/main_window.h"
#include "app/thread.h"
#include "app/thread_context.h"
#include "app/window_listener.h"

// The application object: it owns the main window and runs the window part (create the
// window, run Main, tear down) in the calling thread for the first application, or in a
// thread of its own for a further one.
class CApp : public CWindowMessageListener {
public:
    CApp();
    ~CApp() override;
    CApp(const CApp&) = delete;
    CApp& operator=(const CApp&) = delete;

    // The window messages of its own window: WM_DESTROY and WM_CLOSE.
    intptr_t OnMessage(Platform::CWindow* hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    // 0, or 1 when a further application's thread cannot start; the main application
    // returns its window part's result.
    virtual int Run();
    // Closes without asking RefuseClose.
    virtual void Close();
    // Pumps until the application stops, waiting up to 20 ms on the stop event in between.
    virtual void Main();
    // Nonzero from any of these three aborts the window part.
    virtual int OnInit() { return 0; }
    virtual int GetWindowNames(WindowNames& names);
    virtual int OnWindowCreated() { return 0; }
    virtual int OnMainEnded() { return 0; }
    // Nonzero keeps the window open when it is asked to close.
    virtual int RefuseClose() { return 0; }
    virtual void Reserved() {}

    // Dispatches every queued message; while minimised with pauseWhileMinimised, waits for
    // messages until the window is restored. The running flag afterwards: false means the
    // application must end.
    bool PumpMessages();
    // Stops the application's thread part (the quit of the game).
    void Stop() { thread_.Stop(); }
    // Waits for a further application's thread to end.
    int Join() { return thread_.Join(); }
    bool IsRunning() const { return thread_.IsRunning(); }
    bool InMain() const { return inMain_.load(); }
    // -1 while a further application's window part has not ended; 0 or more once it has.
    int32_t StartResult() const { return startResult_.load(); }

    CMainWindow& Window() { return window; }

    // What the window part returned: 0, or 1 when it ended before Main.
    int WindowMain();

    CMainWindow window;
    uint8_t pauseWhileMinimised = 0;

private:
    class CAppThread final : public CThread {
    public:
        explicit CAppThread(CApp& app) : app_(app) {}
        ~CAppThread() override { Join(); }
        void Run() override { app_.bodyResult_ = app_.WindowMain(); }

    private:
        CApp& app_;
    };

    CAppThread thread_;
    std::atomic<bool> inMain_{false};
    std::atomic<bool> closeForced_{false};
    std::atomic<int32_t> startResult_{0};
    int bodyResult_ = 0;
};

// The first application that ran; never cleared.
CApp* MainApp();
// Under the context lock, stops every registered application, then waits in 100 ms steps
// until this is the only one alive.
void StopOtherApplications();
// The number of live applications.
int32_t LiveAppCount();

// The base of an application's main object; the application's Main sets `app`.
class CAppMain {
public:
    virtual ~CAppMain() = default;
    virtual int Run() = 0;
    CApp* app = nullptr;
};
