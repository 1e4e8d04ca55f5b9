#include "platform/headless/headless_window.h"

#include <algorithm>
#include <new>

#include "platform/display.h"
#include "platform/stop_signal.h"

namespace Platform {

namespace {

// A window covering the screen covers the installed display's screen.
WindowRect ScreenRect()
{
    const CDisplay* display = CurrentDisplay();
    return display ? WindowRect{0, 0, display->ScreenWidth(), display->ScreenHeight()} : WindowRect{0, 0, 800, 600};
}

} // namespace

CHeadlessWindow::CHeadlessWindow(CHeadlessWindowSystem& system, const WindowCreateArgs& args)
    : system_(system), args_(args), fullScreen_(args.fullScreen)
{
    if (fullScreen_)
        frame_ = ScreenRect();
    else
        SetFrameRect(0, 0, args.clientWidth, args.clientHeight);
}

CHeadlessWindow::~CHeadlessWindow() { system_.Forget(this); }

void CHeadlessWindow::SetFullScreen(bool fullScreen)
{
    fullScreen_ = fullScreen;
    system_.Record(std::string("fullscreen ") + (fullScreen ? "1" : "0"));
    if (fullScreen)
        frame_ = ScreenRect();
}

void CHeadlessWindow::SetFrameRect(int32_t x, int32_t y, int32_t clientWidth, int32_t clientHeight)
{
    const FrameInsets in = CHeadlessWindowSystem::kInsets;
    const int32_t menu = HasMenu() ? system_.MenuHeight() : 0;
    args_.clientWidth = clientWidth;
    args_.clientHeight = clientHeight;
    frame_ = {x, y, x + in.left + clientWidth + in.right, y + in.top + menu + clientHeight + in.bottom};
    system_.Record("frame " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(clientWidth) + " " +
                   std::to_string(clientHeight));
}

int CHeadlessWindow::MoveFrame(int32_t x, int32_t y)
{
    frame_ = {x, y, x + frame_.Width(), y + frame_.Height()};
    system_.Record("move " + std::to_string(x) + " " + std::to_string(y));
    return 0;
}

void CHeadlessWindow::RestoreAndRaise()
{
    minimised_ = false;
    ++raises_;
    system_.Record("raise");
}

void CHeadlessWindow::ClientOrigin(int32_t& x, int32_t& y) const
{
    if (fullScreen_) {
        x = frame_.left;
        y = frame_.top;
        return;
    }
    x = frame_.left + CHeadlessWindowSystem::kInsets.left;
    y = frame_.top + CHeadlessWindowSystem::kInsets.top + (HasMenu() ? system_.MenuHeight() : 0);
}

WindowRect CHeadlessWindow::BeginPaint()
{
    if (hasPaint_) {
        hasPaint_ = false;
        return paint_;
    }
    return {0, 0, args_.clientWidth, args_.clientHeight};
}

bool CHeadlessWindow::HasMenu() const { return system_.MenuHeight() > 0; }

std::unique_ptr<CWindow> CHeadlessWindowSystem::CreateWindow(const WindowCreateArgs& args)
{
    if (failCreate_)
        return nullptr;
    Record("create");
    std::unique_ptr<CHeadlessWindow> window(new (std::nothrow) CHeadlessWindow(*this, args));
    if (!window)
        return nullptr;
    std::lock_guard<std::mutex> hold(lock_);
    windows_.push_back(window.get());
    active_ = window.get();
    return window;
}

void CHeadlessWindowSystem::Forget(CHeadlessWindow* window)
{
    std::lock_guard<std::mutex> hold(lock_);
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
    // A message still queued for a window that is gone is dropped.
    queue_.erase(
        std::remove_if(queue_.begin(), queue_.end(), [&](const WindowMessage& m) { return m.window == window; }),
        queue_.end());
    if (active_ == window)
        active_ = nullptr;
}

CHeadlessWindow* CHeadlessWindowSystem::NewestWindow() const { return windows_.empty() ? nullptr : windows_.back(); }

void CHeadlessWindowSystem::QueueStopSignal()
{
    // A stop signal is the user closing the newest window.
    if (TakeStopSignal() && !windows_.empty())
        queue_.push_back({windows_.back(), WM_CLOSE, 0, 0});
}

bool CHeadlessWindowSystem::PeekMessage(WindowMessage& message)
{
    std::lock_guard<std::mutex> hold(lock_);
    QueueStopSignal();
    if (queue_.empty())
        return false;
    message = queue_.front();
    queue_.pop_front();
    return true;
}

int CHeadlessWindowSystem::GetMessage(WindowMessage& message)
{
    std::unique_lock<std::mutex> hold(lock_);
    // Woken by posts; the short wait also lets a stop signal in.
    for (;;) {
        QueueStopSignal();
        if (quit_ || !queue_.empty())
            break;
        ready_.wait_for(hold, std::chrono::milliseconds(50));
    }
    if (!queue_.empty()) {
        message = queue_.front();
        queue_.pop_front();
        return 1;
    }
    quit_ = false;
    message = {nullptr, WM_QUIT, 0, 0};
    return 0;
}

void CHeadlessWindowSystem::PostMessage(const WindowMessage& message)
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        queue_.push_back(message);
    }
    ready_.notify_all();
}

void CHeadlessWindowSystem::PostQuitMessage(int)
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        quit_ = true;
    }
    ready_.notify_all();
}

void CHeadlessWindowSystem::Inject(uint32_t code, uintptr_t wParam, intptr_t lParam, CWindow* window)
{
    if (!window) {
        std::lock_guard<std::mutex> hold(lock_);
        window = NewestWindow();
    }
    PostMessage({window, code, wParam, lParam});
}

void CHeadlessWindowSystem::InjectMinimise()
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (CHeadlessWindow* window = NewestWindow())
            window->SetMinimised(true);
    }
    Inject(WM_SIZE, SIZE_MINIMIZED, 0);
}

void CHeadlessWindowSystem::InjectRestore()
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (CHeadlessWindow* window = NewestWindow())
            window->SetMinimised(false);
    }
    Inject(WM_SIZE, SIZE_RESTORED, 0);
}

size_t CHeadlessWindowSystem::PendingMessages()
{
    std::lock_guard<std::mutex> hold(lock_);
    return queue_.size();
}

void CHeadlessWindowSystem::ShowCursor(bool show) { cursorCalls_.push_back(show); }

int CHeadlessWindowSystem::MessageBox(const std::string& text, const std::string& caption, int kind)
{
    boxes_.push_back({text, caption, kind});
    if (!answers_.empty()) {
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    // Nobody sees a headless window's box: an answer nobody gave would hide the message.
    return kIdNone;
}

void CHeadlessWindowSystem::GetPointer(int32_t& x, int32_t& y)
{
    x = pointerX_;
    y = pointerY_;
}

void CHeadlessWindowSystem::WarpPointer(int32_t x, int32_t y)
{
    ++warps_;
    pointerX_ = x;
    pointerY_ = y;
}

void CHeadlessWindowSystem::MovePointer(int32_t x, int32_t y)
{
    pointerX_ = x;
    pointerY_ = y;
    Inject(WM_MOUSEMOVE, 0, WindowParam::PackPoint(x, y));
}

std::vector<WindowRect> CHeadlessWindowSystem::OwnTopLevelWindows(const CWindow*) { return ownWindows_; }

void CHeadlessWindowSystem::Record(std::string call)
{
    std::lock_guard<std::mutex> hold(lock_);
    calls_.push_back(std::move(call));
}

std::vector<std::string> CHeadlessWindowSystem::WindowCalls()
{
    std::lock_guard<std::mutex> hold(lock_);
    return calls_;
}

} // namespace Platform
