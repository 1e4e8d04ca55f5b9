#pragma once
#include <cstdint>

#include "app/screen_listener.h"
#include "core/owner_holder.h"
#include "gfx/canvas.h"

class CMainWindow;
namespace Platform {
class CWindow;
}

// The game's own cursor, drawn over each frame after everything else. Where it cannot be
// drawn (over the menu band in full screen; above the client area or while the window is not
// active in a window) the system cursor shows instead.
class CCursorOverlay : public CScreenPostOverlay {
public:
    CCursorOverlay();
    ~CCursorOverlay() override = default;

    // Shares the picture, makes the overlay visible and keeps the hot spot (in x, y).
    void SetCursorPicture(const COwnerHolder<CCanvas>& picture, int32_t hotspotX, int32_t hotspotY);
    // The system cursor shows exactly while the overlay is hidden.
    void SetVisible(bool visible);
    // Only a change reaches the main window.
    void SetSystemCursorShown(bool shown);
    void Draw(CCanvas* canvas) override;

    bool IsVisible() const { return visible_ != 0; }
    bool SystemCursorShown() const { return systemCursorShown_ != 0; }
    // Where the picture was last drawn, and its size.
    int32_t DrawX() const { return drawX_; }
    int32_t DrawY() const { return drawY_; }
    int32_t PictureWidth() const { return width_; }
    int32_t PictureHeight() const { return height_; }

protected:
    // The drawing with the pointer at (px, py), for overlays that read the pointer elsewhere.
    void DrawAtPointer(CCanvas* canvas, int32_t px, int32_t py);

private:
    uint8_t visible_ = 0;
    uint8_t systemCursorShown_ = 1;
    COwnerHolder<CCanvas> picture_;
    Platform::CWindow* MainWindow();

    Platform::CWindow* window_ = nullptr;
    int32_t drawX_ = 0, drawY_ = 0;
    int32_t width_ = 0, height_ = 0;
};
