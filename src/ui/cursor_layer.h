#pragma once
#include <cstdint>

#include "app/task.h"
#include "core/ramp.h"
#include "ui/cursor_overlay.h"
#include "ui/picture_list.h"

class CGameMouse;
class CDeviceActionMap;

// The click mark is the duel screen's task, which this library does not link: the program
// installs its maker here. Without one, clicks make no mark.
namespace ClickRipple {
using Factory = CTask* (*)(int32_t x, int32_t y);
void SetFactory(Factory factory);
Factory GetFactory();
} // namespace ClickRipple

// The cursor pictures of the last click, which the click mark draws with.
extern CFolderPictureList* CurrentCursorPictures;

// The software cursor over every frame, with the cursor-level tasks under it, and the
// pointer's glide to a control the keyboard moved to.
class CCursorLayer : public CCursorOverlay {
public:
    // The mouse, the game's action map and the game root's active flag outlive the layer.
    CCursorLayer(CGameMouse& mouse, CDeviceActionMap& input, const uint8_t& rootActive);
    ~CCursorLayer() override;

    void GdiDraw(Platform::DrawContext*) override {}
    // The cursor-level task passes, then the cursor picture the pointer and buttons choose.
    void Draw(CCanvas* canvas) override;

    // Glides the pointer to (x, y) only when the keyboard or controller was used at least as
    // recently as the mouse.
    void FocusMoveTo(int32_t x, int32_t y);
    // Starts a glide from the pointer to (x, y); nothing while the game is inactive.
    void MoveCursorTo(int32_t x, int32_t y);
    // One frame of the glide, moving the pointer when apply is set: 1 while it goes on.
    uint8_t WarpStep(bool apply);

    CFolderPictureList& Pictures() { return pictures; }
    CTaskHolderList& Tasks() { return tasks; }

    uint8_t warpActive = 0;
    uint8_t warpCheckUser = 1;
    int32_t warpDx = 0, warpDy = 0;
    int32_t warpStartX = 0, warpStartY = 0;
    LinearTween warpTween{};
    CFolderPictureList pictures;
    CTaskHolderList tasks;
    int32_t pictureOverride = 0;
    uint8_t overrideHeld = 0;
    uint8_t ripplesOn = 1;

private:
    static constexpr int32_t kWarpEnd = 128;
    static constexpr int32_t kWarpFrames = 6;
    static constexpr TaskMask kCursorTasks = 4;

    // The glide's point at tween value v, on a sine ease-out.
    void WarpPoint(int32_t v, int32_t& x, int32_t& y) const;

    CGameMouse* mouse_;
    CDeviceActionMap* input_;
    const uint8_t* rootActive_;
};
