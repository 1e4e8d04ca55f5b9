#include "app/main_window.h"

#include <mutex>

#include "app/app.h"
#include "app/ime.h"
#include "platform/display.h"

uint8_t FullScreenFlag = 0;
uint8_t ClassRegistrationPending = 1;

bool IsSystemClassName(const std::string& name)
{
    static const char* const kSystemClasses[] = {"BUTTON",    "COMBOBOX",  "EDIT",  "LISTBOX",
                                                 "MDICLIENT", "SCROLLBAR", "STATIC"};
    for (const char* system : kSystemClasses)
        if (name == system)
            return true;
    return false;
}

void CMainWindow::ScreenSize(int32_t& width, int32_t& height)
{
    const Platform::CDisplay* display = Platform::CurrentDisplay();
    width = display ? display->ScreenWidth() : 0;
    height = display ? display->ScreenHeight() : 0;
}

CMainWindow::~CMainWindow()
{
    RemoveListener(this);
    if (hwnd_)
        hwnd_->SetProcedure(nullptr);
    hwnd_.reset();
}

int CMainWindow::Create(const WindowNames& names, Platform::CWindow* parent)
{
    fullScreen_ = FullScreenFlag;
    names_ = names;
    // There are no window classes to register here; the flag keeps the once-per-process rule
    // and a system class name is still never registered.
    if (ClassRegistrationPending && !IsSystemClassName(names.className))
        ClassRegistrationPending = 0;
    Platform::CWindowSystem* system = Platform::CurrentWindowSystem();
    if (!system)
        return 1;
    Platform::WindowCreateArgs args{names.title, names.className, names.width, names.height, fullScreen_ != 0};
    hwnd_ = system->CreateWindow(args);
    if (!hwnd_)
        return 1;
    if (!fullScreen_ && names.width != 0 && names.height != 0) {
        int32_t screenWidth = 0, screenHeight = 0;
        ScreenSize(screenWidth, screenHeight);
        MoveTo((screenWidth - names.width) / 2, (screenHeight - names.height) / 2);
    }
    if (names.width != 0 && names.height != 0)
        hwnd_->Show(true);
    hwnd_->SetProcedure(this);
    AddListener(this);
    return 0;
}

int CMainWindow::MoveTo(int32_t x, int32_t y)
{
    if (!hwnd_ || fullScreen_)
        return 1;
    return hwnd_->MoveFrame(x, y);
}

void CMainWindow::SetClientSize(int32_t width, int32_t height)
{
    if (width != names_.width || height != names_.height) {
        names_.width = width;
        names_.height = height;
        sizeChanged_ = 1;
    }
}

void CMainWindow::ApplyFramedRect()
{
    int32_t screenWidth = 0, screenHeight = 0;
    ScreenSize(screenWidth, screenHeight);
    const Platform::CWindowSystem* system = Platform::CurrentWindowSystem();
    const Platform::FrameInsets in = system ? system->Insets() : Platform::FrameInsets{};
    // The client rectangle is centred; the frame goes around it.
    const int32_t left = (screenWidth - names_.width) / 2 - in.left;
    const int32_t top = (screenHeight - names_.height) / 2 - in.top;
    hwnd_->SetFrameRect(left, top, names_.width, names_.height);
}

void CMainWindow::ApplyFullScreenStyle()
{
    if (FullScreenFlag == fullScreen_ && !sizeChanged_)
        return;
    fullScreen_ = FullScreenFlag;
    sizeChanged_ = 0;
    if (!hwnd_)
        return;
    if (fullScreen_) {
        hwnd_->SetFullScreen(true);
        hwnd_->Show(true);
        Ime::Disable();
    } else {
        hwnd_->SetFullScreen(false);
        ApplyFramedRect();
        hwnd_->Show(true);
        Ime::Enable();
    }
}

void CMainWindow::SetCursorShown(bool shown)
{
    if (cursorHidden_)
        shown = false;
    if (uint8_t(shown) == cursorShown_)
        return;
    cursorShown_ = shown ? 1 : 0;
    if (Platform::CWindowSystem* system = Platform::CurrentWindowSystem())
        system->ShowCursor(shown);
}

void CMainWindow::SetCursorHidden(bool hidden)
{
    if (uint8_t(hidden) == cursorHidden_)
        return;
    cursorHidden_ = hidden ? 1 : 0;
    if (hidden) {
        SetCursorShown(false);
        return;
    }
    if (FullScreenFlag && !CurrentScreen())
        return;
    SetCursorShown(true);
}

void CMainWindow::AddListener(CWindowMessageListener* listener)
{
    std::lock_guard<CCriticalSection> hold(listenerLock_);
    listeners_.Add(listener);
}

void CMainWindow::RemoveListener(CWindowMessageListener* listener)
{
    std::lock_guard<CCriticalSection> hold(listenerLock_);
    listeners_.Remove(listener);
}

size_t CMainWindow::ListenerCount()
{
    std::lock_guard<CCriticalSection> hold(listenerLock_);
    return listeners_.Count();
}

std::vector<CWindowMessageListener*> CMainWindow::Listeners()
{
    std::lock_guard<CCriticalSection> hold(listenerLock_);
    return listeners_.Snapshot();
}

intptr_t CMainWindow::WindowProc(Platform::CWindow* hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    intptr_t result = 0;
    {
        // Held for the whole dispatch; the lock is re-entrant, so a listener may send more.
        std::lock_guard<CCriticalSection> hold(listenerLock_);
        const bool taken = listeners_.Walk([&](CWindowMessageListener* listener) {
            result = listener->OnMessage(hwnd, message, wParam, lParam);
            return result != 0;
        });
        if (taken)
            return result;
    }
    return Platform::DefWindowProc(hwnd, message, wParam, lParam);
}

intptr_t CMainWindow::OnMessage(Platform::CWindow* hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
    case WM_DESTROY:
        if (hwnd_)
            hwnd_->Show(false);
        break;
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED)
            minimised_ = 1;
        else if (wParam == SIZE_RESTORED)
            minimised_ = 0;
        break;
    case WM_ACTIVATEAPP:
        if (wParam != 0)
            minimised_ = 0;
        break;
    // WM_NCDESTROY needs nothing: the platform window belongs to this object and goes with it.
    default: break;
    }
    return 0;
}
