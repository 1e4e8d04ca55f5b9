#include "screens/ending_scene.h"

#include "app/game_mouse.h"
#include "gfx/surface.h"
#include "screens/layout_place.h"
#include "ui/base/resource_list.h"

namespace {

// Picture 1 is keyed on white, so the backdrop shows through it.
constexpr int32_t kBackdrop = 0;
constexpr int32_t kForeground = 1;

} // namespace

void CEndingScene::Enter()
{
    ClearInputForFrame();
    CResourceList::LoadFromData(pictures_, "ending/ending.txt");
    if (CSurface* foreground = pictures_.GetPicture(kForeground))
        foreground->SetColorKeyRgb(255, 255, 255);
    frames_ = 0;
}

void CEndingScene::Draw(CCanvas* canvas)
{
    if (!canvas)
        return;
    const int32_t back = BackdropOffset(frames_);
    const int32_t front = ForegroundOffset(frames_);
    if (CSurface* picture = pictures_.GetPicture(kBackdrop)) {
        canvas->Blt(picture, 0, -back, nullptr, nullptr, nullptr);
        canvas->Blt(picture, 0, kScreenHeight - back, nullptr, nullptr, nullptr);
    }
    if (CSurface* picture = pictures_.GetPicture(kForeground)) {
        canvas->BltKeyed(picture, 0, -front, nullptr, nullptr, nullptr);
        canvas->BltKeyed(picture, 0, kScreenHeight - front, nullptr, nullptr, nullptr);
    }
    for (int32_t i = kRidingFirst; i <= kRidingLast; ++i) {
        CSurface* picture = pictures_.GetPicture(i);
        if (!picture)
            continue;
        const int32_t level = pictures_.GetLevel(i);
        const int32_t x = LayoutPlace::X(level);
        const int32_t y = LayoutPlace::Y(level) - front;
        canvas->DrawAuto(picture, x, y, nullptr, nullptr, nullptr);
        if (y < 0)
            canvas->DrawAuto(picture, x, y + kScreenHeight, nullptr, nullptr, nullptr);
    }
}

void CEndingScene::Frame(CCanvas* canvas)
{
    if (left_)
        return;
    // Both scrolls come back to where they started every 1200 frames; counting round keeps
    // 3n from overflowing in an ending left on screen for months.
    frames_ = frames_ % 1200 + 1;
    Draw(canvas);
    CGameMouse* mouse = Mouse();
    if (!mouse || !mouse->IsRightPressed())
        return;
    left_ = true;
    StartTransition(canvas, kTransitionEffect);
    RequestChange(kSceneTitleMenu);
}
