#include "ui/cursor_overlay.h"

#include "app/app.h"
#include "app/main_window.h"
#include "app/thread_context.h"
#include "gfx/screen.h"
#include "platform/window.h"

CCursorOverlay::CCursorOverlay() : window_(CurrentWindowHandle())
{
    x = 0;
    y = 0;
}

void CCursorOverlay::SetCursorPicture(const COwnerHolder<CCanvas>& picture, int32_t hotspotX, int32_t hotspotY)
{
    visible_ = 1;
    picture_.Assign(picture);
    x = hotspotX;
    y = hotspotY;
    width_ = height_ = 0;
    if (picture_)
        picture_->GetSize(width_, height_);
}

void CCursorOverlay::SetVisible(bool visible)
{
    if (uint8_t(visible) == visible_)
        return;
    visible_ = visible ? 1 : 0;
    SetSystemCursorShown(!visible);
}

void CCursorOverlay::SetSystemCursorShown(bool shown)
{
    if (uint8_t(shown) == systemCursorShown_)
        return;
    systemCursorShown_ = shown ? 1 : 0;
    if (CApp* app = CurrentApp())
        app->window.SetCursorShown(shown);
}

void CCursorOverlay::Draw(CCanvas* canvas)
{
    if (!visible_)
        return;
    Platform::CWindowSystem* system = Platform::CurrentWindowSystem();
    int32_t px = 0, py = 0;
    if (system)
        system->GetPointer(px, py);
    DrawAtPointer(canvas, px, py);
}

Platform::CWindow* CCursorOverlay::MainWindow()
{
    // The game root, and its cursor layer, are made before the main window opens: take the
    // handle once there is one, or the software cursor would never show in a window.
    if (!window_)
        window_ = CurrentWindowHandle();
    return window_;
}

void CCursorOverlay::DrawAtPointer(CCanvas* canvas, int32_t px, int32_t py)
{
    Platform::CWindowSystem* system = Platform::CurrentWindowSystem();
    if (FullScreenFlag) {
        const auto* screen = dynamic_cast<const CScreen*>(CurrentScreen());
        const int32_t menu = screen ? screen->MenuHeight() : 0;
        if (py >= 0 && py < menu) {
            SetSystemCursorShown(true);
            return;
        }
    } else if (py < 0 || !system || !MainWindow() || system->ActiveWindow() != MainWindow()) {
        SetSystemCursorShown(true);
        return;
    }
    SetSystemCursorShown(false);
    drawX_ = px - x;
    drawY_ = py - y;
    if (canvas && picture_)
        canvas->DrawAuto(picture_.Get(), drawX_, drawY_, nullptr, nullptr, nullptr);
}
