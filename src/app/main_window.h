#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/listener_list.h"
#include "app/thread.h"
#include "app/window_listener.h"
#include "platform/window.h"

// Window styles the window names carry.
inline constexpr uint32_t WS_POPUP = 0x80000000u;
inline constexpr uint32_t WS_CHILD = 0x40000000u;
inline constexpr uint32_t WS_VISIBLE = 0x10000000u;
inline constexpr uint32_t WS_CAPTION = 0x00C00000u;
inline constexpr uint32_t WS_SYSMENU = 0x00080000u;
inline constexpr uint32_t WS_MINIMIZEBOX = 0x00020000u;

// What GetWindowNames fills: title, class name, client size and style.
struct WindowNames {
    std::string title;
    std::string className;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t style = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
};

// The display's current full-screen state, written by the screen when it applies a mode.
extern uint8_t FullScreenFlag;
// The window class is registered at most once per process.
extern uint8_t ClassRegistrationPending;

// The names of the system's own window classes, which are never registered.
bool IsSystemClassName(const std::string& name);

// The application's one top-level window: framed in a window, borderless and covering the
// screen in full screen. Every message goes through its ordered listener list.
class CMainWindow : public CWindowMessageListener, private Platform::CWindowProcedure {
public:
    CMainWindow() = default;
    ~CMainWindow() override;
    CMainWindow(const CMainWindow&) = delete;
    CMainWindow& operator=(const CMainWindow&) = delete;

    // Its own handler: minimised state and the hiding at WM_DESTROY; always 0.
    intptr_t OnMessage(Platform::CWindow* hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    // 0 on success, 1 when no window can be made. A parent is not supported here: the game
    // never gives one.
    int Create(const WindowNames& names, Platform::CWindow* parent);
    // Brings the window's style in line with FullScreenFlag and the client size.
    void ApplyFullScreenStyle();
    void SetClientSize(int32_t width, int32_t height);
    // Moves the frame (no size or order change); 1 without a window or in full screen.
    int MoveTo(int32_t x, int32_t y);
    void SetCursorHidden(bool hidden);
    void SetCursorShown(bool shown);
    void AddListener(CWindowMessageListener* listener);
    void RemoveListener(CWindowMessageListener* listener);
    // The window procedure: the listeners in order under the list's lock, the first nonzero
    // result wins; else the default handling.
    intptr_t WindowProc(Platform::CWindow* hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    Platform::CWindow* Handle() const { return hwnd_.get(); }
    bool IsMinimised() const { return minimised_ != 0; }
    bool IsFullScreen() const { return fullScreen_ != 0; }
    const WindowNames& Names() const { return names_; }
    bool CursorShown() const { return cursorShown_ != 0; }
    bool CursorHidden() const { return cursorHidden_ != 0; }
    bool HasMenu() const { return hwnd_ && hwnd_->HasMenu(); }
    size_t ListenerCount();
    // The listeners in the order they are called.
    std::vector<CWindowMessageListener*> Listeners();

    // The screen's size: the emulated mode's in full screen, the desktop's in a window.
    static void ScreenSize(int32_t& width, int32_t& height);

private:
    void ApplyFramedRect();

    std::unique_ptr<Platform::CWindow> hwnd_;
    uint8_t fullScreen_ = 0;
    WindowNames names_;
    CListenerList<CWindowMessageListener> listeners_;
    CCriticalSection listenerLock_;
    uint8_t cursorShown_ = 1;
    uint8_t cursorHidden_ = 0;
    uint8_t hasMenuResource_ = 0;
    uint8_t sizeChanged_ = 0;
    uint8_t minimised_ = 0;
};
