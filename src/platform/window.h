#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/window_messages.h"

// The window system: top-level windows, the message queue, the system cursor, message boxes
// and the pointer. Messages reach a window's procedure through SendMessage (at once) or the
// queue (PostMessage, then PeekMessage or GetMessage and DispatchMessage on the window's
// thread).
namespace Platform {

struct WindowRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// What the frame of a framed window adds around its client area.
struct FrameInsets {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const FrameInsets&, const FrameInsets&) = default;
};

// The handler of a window's messages.
class CWindowProcedure {
public:
    virtual ~CWindowProcedure() = default;
    virtual intptr_t WindowProc(CWindow* window, uint32_t code, uintptr_t wParam, intptr_t lParam) = 0;
};

struct WindowCreateArgs {
    std::string title;
    // The X11 window class where the backend can set one.
    std::string className;
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    // A borderless window covering the screen, else a framed one of the client size.
    bool fullScreen = false;
};

class CWindow {
public:
    virtual ~CWindow() = default;

    // The handler the window's messages go to; null until the shell sets one.
    void SetProcedure(CWindowProcedure* procedure) { procedure_ = procedure; }
    CWindowProcedure* Procedure() const { return procedure_; }

    // Borderless and covering the screen, or framed.
    virtual void SetFullScreen(bool fullScreen) = 0;
    // Framed: puts the frame's top-left corner at (x, y) with a client area of the size.
    virtual void SetFrameRect(int32_t x, int32_t y, int32_t clientWidth, int32_t clientHeight) = 0;
    // Framed: moves the frame's top-left corner to (x, y); 1 on failure.
    virtual int MoveFrame(int32_t x, int32_t y) = 0;
    virtual void Show(bool show) = 0;
    virtual bool IsMinimised() const = 0;
    // Restores a minimised window and brings it to the front with the focus.
    virtual void RestoreAndRaise() = 0;
    // The frame in screen coordinates.
    virtual WindowRect FrameRect() const = 0;
    // Where the client area's (0, 0) lies on the screen.
    virtual void ClientOrigin(int32_t& x, int32_t& y) const = 0;
    // Whether the window shows a menu bar.
    virtual bool HasMenu() const { return false; }
    // The client area to repaint for a WM_PAINT, in client coordinates; validates it.
    virtual WindowRect BeginPaint() = 0;

private:
    CWindowProcedure* procedure_ = nullptr;
};

enum : int { kMessageBoxOk = 0, kMessageBoxYesNo = 1 };
// kIdNone: no box could be shown (no desktop, no message system), so nobody answered.
enum : int { kIdNone = 0, kIdOk = 1, kIdYes = 6, kIdNo = 7 };

class CWindowSystem {
public:
    virtual ~CWindowSystem() = default;

    // Null when no window can be made.
    virtual std::unique_ptr<CWindow> CreateWindow(const WindowCreateArgs& args) = 0;
    // The frame a framed window adds to its client area.
    virtual FrameInsets Insets() const = 0;
    // The height a menu bar adds to a framed window (0: there are no menus).
    virtual int32_t MenuHeight() const { return 0; }

    // Takes the next queued message without waiting; false when there is none.
    virtual bool PeekMessage(WindowMessage& message) = 0;
    // Waits for the next message: 1 a message, 0 the quit message, -1 failure.
    virtual int GetMessage(WindowMessage& message) = 0;
    // Queues a message; callable from any thread.
    virtual void PostMessage(const WindowMessage& message) = 0;
    // Makes a later GetMessage return 0.
    virtual void PostQuitMessage(int exitCode) = 0;

    virtual void ShowCursor(bool show) = 0;
    // kIdOk, kIdYes or kIdNo, or kIdNone when the box could not be shown. Yes/No boxes stay on
    // top and default to No.
    virtual int MessageBox(const std::string& text, const std::string& caption, int kind) = 0;
    // The pointer in the picture's coordinates (client coordinates; mapped through the
    // letterboxing in full screen).
    virtual void GetPointer(int32_t& x, int32_t& y) = 0;
    // Moves the pointer; GetPointer reads back exactly (x, y) until the pointer really moves.
    virtual void WarpPointer(int32_t x, int32_t y) = 0;
    virtual CWindow* ActiveWindow() = 0;
    // The frames, front to back, of the program's own top-level windows owned by `main`
    // (its dialogs), in screen coordinates.
    virtual std::vector<WindowRect> OwnTopLevelWindows(const CWindow* main) { return {}; }
};

// The window system in use; null until a backend is installed. The caller keeps ownership.
CWindowSystem* CurrentWindowSystem();
void InstallWindowSystem(CWindowSystem* system);

// Calls the window's procedure at once (DefWindowProc without one).
intptr_t SendMessage(CWindow* window, uint32_t code, uintptr_t wParam, intptr_t lParam);
// Hands a queued message to its window's procedure.
intptr_t DispatchMessage(const WindowMessage& message);
// What happens to a message no handler took: nothing, result 0.
intptr_t DefWindowProc(CWindow* window, uint32_t code, uintptr_t wParam, intptr_t lParam);

} // namespace Platform
