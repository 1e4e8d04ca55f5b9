#include "ui/cursor_layer.h"

#include "app/action_map.h"
#include "app/game_mouse.h"
#include "core/cos_table.h"

namespace {
ClickRipple::Factory rippleFactory = nullptr;
} // namespace

void ClickRipple::SetFactory(Factory factory) { rippleFactory = factory; }
ClickRipple::Factory ClickRipple::GetFactory() { return rippleFactory; }

CFolderPictureList* CurrentCursorPictures = nullptr;

CCursorLayer::CCursorLayer(CGameMouse& mouse, CDeviceActionMap& input, const uint8_t& rootActive)
    : mouse_(&mouse), input_(&input), rootActive_(&rootActive)
{
    warpTween.Clear();
}

CCursorLayer::~CCursorLayer()
{
    if (CurrentCursorPictures == &pictures)
        CurrentCursorPictures = nullptr;
}

void CCursorLayer::Draw(CCanvas* canvas)
{
    TaskRegistry::UpdateAll(kCursorTasks);
    TaskRegistry::DrawAll(canvas, kCursorTasks);
    if (!IsVisible())
        return;
    int32_t x = 0, y = 0;
    mouse_->GetPosition(x, y);
    const int32_t entry = pictureOverride != 0 ? pictureOverride + 2 : 1 + (mouse_->IsLeftDown() ? 1 : 0);
    // The list file gives each picture's hot spot as x * 1000 + y.
    const int32_t level = pictures.GetLevel(entry);
    SetCursorPicture(COwnerHolder<CCanvas>(pictures.GetPicture(entry), false), level / 1000, level % 1000);
    // The press the scene may have consumed still marks the click: the gate is bypassed.
    if (mouse_->CPolledMouse::IsLeftPressed()) {
        CurrentCursorPictures = &pictures;
        if (ripplesOn && rippleFactory)
            if (CTask* ripple = rippleFactory(x, y))
                tasks.AppendOwned(ripple);
    }
    DrawAtPointer(canvas, x, y);
}

void CCursorLayer::FocusMoveTo(int32_t x, int32_t y)
{
    if (mouse_->IdleFrames() < input_->IdleFrames())
        return;
    MoveCursorTo(x, y);
}

void CCursorLayer::MoveCursorTo(int32_t x, int32_t y)
{
    if (!*rootActive_)
        return;
    int32_t cx = 0, cy = 0;
    mouse_->GetPosition(cx, cy);
    warpDx = x - cx;
    warpDy = y - cy;
    warpStartX = cx;
    warpStartY = cy;
    warpTween.Set(0, kWarpEnd, kWarpFrames);
    warpActive = 1;
}

void CCursorLayer::WarpPoint(int32_t v, int32_t& x, int32_t& y) const
{
    const int64_t ease = Sin512(v);
    x = warpStartX + int32_t((int64_t(warpDx) * ease) >> 16);
    y = warpStartY + int32_t((int64_t(warpDy) * ease) >> 16);
}

uint8_t CCursorLayer::WarpStep(bool apply)
{
    if (!*rootActive_ || !warpActive)
        return 0;
    int32_t x = 0, y = 0;
    if (warpCheckUser) {
        int32_t mx = 0, my = 0;
        mouse_->GetPosition(mx, my);
        WarpPoint(warpTween.value, x, y);
        if (mx != x || my != y) {
            warpActive = 0;
            return 0;
        }
    }
    if (warpTween.value < kWarpEnd) {
        warpTween.Step();
        if (apply) {
            WarpPoint(warpTween.value, x, y);
            mouse_->SetPosition(x, y);
        }
        return 1;
    }
    warpActive = 0;
    if (apply) {
        WarpPoint(kWarpEnd, x, y);
        mouse_->SetPosition(x, y);
    }
    return 0;
}
