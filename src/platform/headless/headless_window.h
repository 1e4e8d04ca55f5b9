#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/window.h"

// The window system tests run on: windows and the message queue in memory, events injected
// by the test (from any thread), and a record of what the shell asked of the windows, the
// cursor and the message boxes.
namespace Platform {

class CHeadlessWindowSystem;

class CHeadlessWindow final : public CWindow {
public:
    CHeadlessWindow(CHeadlessWindowSystem& system, const WindowCreateArgs& args);
    ~CHeadlessWindow() override;

    void SetFullScreen(bool fullScreen) override;
    void SetFrameRect(int32_t x, int32_t y, int32_t clientWidth, int32_t clientHeight) override;
    int MoveFrame(int32_t x, int32_t y) override;
    void Show(bool show) override { shown_ = show; }
    bool IsMinimised() const override { return minimised_; }
    void RestoreAndRaise() override;
    WindowRect FrameRect() const override { return frame_; }
    void ClientOrigin(int32_t& x, int32_t& y) const override;
    bool HasMenu() const override;
    WindowRect BeginPaint() override;
    // The area the next BeginPaint reports (the whole client area until set).
    void SetPaintRect(const WindowRect& rect)
    {
        paint_ = rect;
        hasPaint_ = true;
    }

    const WindowCreateArgs& Args() const { return args_; }
    bool IsFullScreen() const { return fullScreen_; }
    bool IsShown() const { return shown_; }
    void SetMinimised(bool minimised) { minimised_ = minimised; }
    int RaiseCount() const { return raises_; }

private:
    CHeadlessWindowSystem& system_;
    WindowCreateArgs args_;
    WindowRect frame_;
    WindowRect paint_;
    bool hasPaint_ = false;
    bool fullScreen_ = false;
    bool shown_ = false;
    bool minimised_ = false;
    int raises_ = 0;
};

class CHeadlessWindowSystem final : public CWindowSystem {
public:
    // The frame a framed window gets: a 3-pixel border and a 19-pixel caption.
    static constexpr FrameInsets kInsets{3, 22, 3, 3};

    CHeadlessWindowSystem() = default;
    ~CHeadlessWindowSystem() override = default;

    std::unique_ptr<CWindow> CreateWindow(const WindowCreateArgs& args) override;
    FrameInsets Insets() const override { return kInsets; }
    int32_t MenuHeight() const override { return menuHeight_; }
    bool PeekMessage(WindowMessage& message) override;
    int GetMessage(WindowMessage& message) override;
    void PostMessage(const WindowMessage& message) override;
    void PostQuitMessage(int exitCode) override;
    void ShowCursor(bool show) override;
    int MessageBox(const std::string& text, const std::string& caption, int kind) override;
    void GetPointer(int32_t& x, int32_t& y) override;
    void WarpPointer(int32_t x, int32_t y) override;
    CWindow* ActiveWindow() override { return active_; }
    std::vector<WindowRect> OwnTopLevelWindows(const CWindow* main) override;

    // Hooks.
    // Windows made from now on fail to be created.
    void FailCreate(bool fail) { failCreate_ = fail; }
    // A menu bar of this height on every window (0: none).
    void SetMenuHeight(int32_t height) { menuHeight_ = height; }
    // The program's own dialogs over the main window, front to back, in screen coordinates.
    void SetOwnWindows(std::vector<WindowRect> frames) { ownWindows_ = std::move(frames); }
    // The answers the next message boxes give, in order (a player pressing a button); without
    // one a box reports kIdNone, as a box nobody could see.
    void QueueMessageBoxAnswer(int answer) { answers_.push_back(answer); }
    void SetActiveWindow(CWindow* window) { active_ = window; }
    // A message for the newest window (or the given one), from any thread.
    void Inject(uint32_t code, uintptr_t wParam = 0, intptr_t lParam = 0, CWindow* window = nullptr);
    // Minimise and restore as the user does it: the state and the WM_SIZE message.
    void InjectMinimise();
    void InjectRestore();
    // The pointer as the user moves it.
    void MovePointer(int32_t x, int32_t y);

    struct MessageBoxCall {
        std::string text;
        std::string caption;
        int kind;
    };
    const std::vector<MessageBoxCall>& MessageBoxes() const { return boxes_; }
    // Every ShowCursor call, in order.
    const std::vector<bool>& CursorCalls() const { return cursorCalls_; }
    int WarpCount() const { return warps_; }
    CHeadlessWindow* NewestWindow() const;
    size_t PendingMessages();
    // Every window call in order, as short texts ("create", "fullscreen 1", "frame x y w h",
    // "move x y", "raise").
    std::vector<std::string> WindowCalls();

    // Used by the windows.
    void Record(std::string call);
    void Forget(CHeadlessWindow* window);

private:
    void QueueStopSignal();

    std::mutex lock_;
    std::condition_variable ready_;
    std::deque<WindowMessage> queue_;
    bool quit_ = false;
    std::vector<CHeadlessWindow*> windows_;
    CWindow* active_ = nullptr;
    bool failCreate_ = false;
    int32_t menuHeight_ = 0;
    std::vector<WindowRect> ownWindows_;
    std::deque<int> answers_;
    std::vector<MessageBoxCall> boxes_;
    std::vector<bool> cursorCalls_;
    std::vector<std::string> calls_;
    int32_t pointerX_ = 0;
    int32_t pointerY_ = 0;
    int warps_ = 0;
};

} // namespace Platform
