#include "app/app.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "app/screen_listener.h"
#include "core/owner_holder.h"
#include "platform/clock.h"
#include "platform/thread.h"

namespace {

// The context records and the live count, under one process-wide lock.
struct Registry {
    CCriticalSection lock;
    std::vector<std::unique_ptr<ThreadContext>> contexts;
    int32_t liveAppCount = 0;
};

Registry& Contexts()
{
    static Registry registry;
    return registry;
}

std::atomic<CApp*> mainApp{nullptr};

// The calling thread's record; the lock must be held.
ThreadContext* FindCurrent(Registry& r)
{
    const uint32_t id = Platform::CurrentThreadId();
    for (auto& context : r.contexts)
        if (context->threadId == id)
            return context.get();
    return nullptr;
}

constexpr uint32_t kMainWaitMs = 20;
constexpr uint32_t kPollMs = 100;

} // namespace

CApp* MainApp() { return mainApp.load(); }

int32_t LiveAppCount()
{
    Registry& r = Contexts();
    std::lock_guard<CCriticalSection> hold(r.lock);
    return r.liveAppCount;
}

CApp::CApp() : thread_(*this)
{
    Registry& r = Contexts();
    std::lock_guard<CCriticalSection> hold(r.lock);
    ++r.liveAppCount;
}

CApp::~CApp()
{
    thread_.Join();
    // A destroyed application is nobody's main application: a later one at the same address
    // must not be taken for it.
    CApp* self = this;
    mainApp.compare_exchange_strong(self, nullptr);
    {
        Registry& r = Contexts();
        std::lock_guard<CCriticalSection> hold(r.lock);
        --r.liveAppCount;
    }
}

int CApp::GetWindowNames(WindowNames& names)
{
    names.title = "CAPTION";
    names.className = "CLASSNAME";
    names.width = 640;
    names.height = 480;
    names.style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    return 0;
}

int CApp::Run()
{
    CApp* expected = nullptr;
    mainApp.compare_exchange_strong(expected, this);
    if (mainApp.load() == this) {
        thread_.RunHere();
        return bodyResult_;
    }
    startResult_ = -1;
    if (thread_.Start() != 0)
        return 1;
    while (!inMain_.load() && startResult_.load() < 0)
        Platform::SleepMs(kPollMs);
    return 0;
}

int CApp::WindowMain()
{
    int result = 1;
    if (OnInit() == 0) {
        WindowNames names;
        if (GetWindowNames(names) == 0 && window.Create(names, nullptr) == 0 && OnWindowCreated() == 0) {
            RegisterThreadContext(this);
            AddWindowMessageListener(this);
            inMain_ = true;
            Main();
            inMain_ = false;
            OnMainEnded();
            Platform::SendMessage(window.Handle(), WM_DESTROY, 0, 0);
            RemoveWindowMessageListener(this);
            UnregisterThreadContext(this);
            result = 0;
        }
    }
    if (MainApp() == this)
        StopOtherApplications();
    thread_.Stop();
    startResult_ = 0;
    return result;
}

void CApp::Main()
{
    while (PumpMessages())
        thread_.Wait(kMainWaitMs);
}

void CApp::Close()
{
    closeForced_ = true;
    Platform::SendMessage(window.Handle(), WM_CLOSE, 0, 0);
}

intptr_t CApp::OnMessage(Platform::CWindow*, uint32_t message, uintptr_t, intptr_t)
{
    switch (message) {
    case WM_DESTROY:
        if (MainApp() == this)
            if (Platform::CWindowSystem* system = Platform::CurrentWindowSystem())
                system->PostQuitMessage(0);
        return 0;
    case WM_CLOSE:
        if (closeForced_.load() || RefuseClose() == 0)
            thread_.Stop();
        // The window goes when the window part ends, never through the default handling.
        return 1;
    default: return 0;
    }
}

bool CApp::PumpMessages()
{
    Platform::CWindowSystem* system = Platform::CurrentWindowSystem();
    if (!system)
        return thread_.IsRunning();
    WindowMessage message;
    while (system->PeekMessage(message))
        Platform::DispatchMessage(message);
    if (pauseWhileMinimised) {
        while (window.IsMinimised()) {
            const int got = system->GetMessage(message);
            if (got == 0 || got == -1)
                break;
            Platform::DispatchMessage(message);
        }
    }
    return thread_.IsRunning();
}

void StopOtherApplications()
{
    Registry& r = Contexts();
    {
        std::lock_guard<CCriticalSection> hold(r.lock);
        for (auto& context : r.contexts)
            if (context->app)
                context->app->Stop();
    }
    while (LiveAppCount() > 1)
        Platform::SleepMs(kPollMs);
}

void RegisterThreadContext(CApp* app)
{
    Registry& r = Contexts();
    std::lock_guard<CCriticalSection> hold(r.lock);
    for (auto& context : r.contexts)
        if (context->app == app) {
            if (context->threadId == 0)
                context->threadId = Platform::CurrentThreadId();
            return;
        }
    r.contexts.push_back(std::make_unique<ThreadContext>(ThreadContext{app, nullptr, Platform::CurrentThreadId()}));
}

void AddUnboundThreadContext(CApp* app)
{
    Registry& r = Contexts();
    std::lock_guard<CCriticalSection> hold(r.lock);
    r.contexts.push_back(std::make_unique<ThreadContext>(ThreadContext{app, nullptr, 0}));
}

void UnregisterThreadContext(CApp* app)
{
    Registry& r = Contexts();
    std::lock_guard<CCriticalSection> hold(r.lock);
    r.contexts.erase(std::remove_if(r.contexts.begin(), r.contexts.end(), [&](auto& c) { return c->app == app; }),
                     r.contexts.end());
}

size_t ThreadContextCount()
{
    Registry& r = Contexts();
    std::lock_guard<CCriticalSection> hold(r.lock);
    return r.contexts.size();
}

void SetCurrentScreen(CScreenBase* screen)
{
    Registry& r = Contexts();
    std::lock_guard<CCriticalSection> hold(r.lock);
    if (ThreadContext* context = FindCurrent(r))
        context->screen = screen;
}

void ClearCurrentScreen(CScreenBase* screen)
{
    Registry& r = Contexts();
    std::lock_guard<CCriticalSection> hold(r.lock);
    const uint32_t id = Platform::CurrentThreadId();
    for (auto& context : r.contexts)
        if (context->threadId == id && context->screen == screen)
            context->screen = nullptr;
}

CScreenBase* CurrentScreen()
{
    Registry& r = Contexts();
    std::lock_guard<CCriticalSection> hold(r.lock);
    ThreadContext* context = FindCurrent(r);
    return context ? context->screen : nullptr;
}

CApp* CurrentApp()
{
    Registry& r = Contexts();
    std::lock_guard<CCriticalSection> hold(r.lock);
    ThreadContext* context = FindCurrent(r);
    return context ? context->app : nullptr;
}

Platform::CWindow* CurrentWindowHandle()
{
    CApp* app = CurrentApp();
    return app ? app->window.Handle() : nullptr;
}

int CurrentDrawTargetKind() { return CurrentScreen() ? 3 : 0; }

void AddWindowMessageListener(CWindowMessageListener* listener)
{
    if (CApp* app = CurrentApp())
        app->window.AddListener(listener);
}

void RemoveWindowMessageListener(CWindowMessageListener* listener)
{
    if (CApp* app = CurrentApp())
        app->window.RemoveListener(listener);
}
