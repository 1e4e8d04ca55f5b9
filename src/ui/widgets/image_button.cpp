#include "ui/widgets/image_button.h"

#include "app/action_map.h"
#include "app/game_mouse.h"

void PictureSizeOf(CSurface* picture, int32_t& w, int32_t& h)
{
    w = h = 0;
    if (picture)
        picture->GetSize(w, h);
}

CImageButton::CImageButton() : CTask(kMask) {}

CImageButton::~CImageButton()
{
    SetInputSource({});
    pictures.ReleaseAllUpTo(0x7fffffff);
}

void CImageButton::SetInput(const WidgetInput& input)
{
    SetInputSource(COwnerHolder<CGameMouse>(input.mouse, false));
    actions_ = input.actions;
}

bool CImageButton::IsInside(int32_t cx, int32_t cy)
{
    int32_t w = 0, h = 0;
    PictureSizeOf(pictures.GetPicture(0), w, h);
    hovered = (x < cx && cx < x + w && y < cy && cy < y + h) ? 1 : 0;
    return hovered != 0;
}

int CImageButton::UpdateButton()
{
    if (!active)
        return 0;
    CGameMouse* mouse = Mouse();
    clicked = 0;
    if (!mouse) {
        result = 0;
        return 0;
    }
    int32_t cx = 0, cy = 0;
    mouse->GetPosition(cx, cy);
    bool over = IsInside(cx, cy);
    if (over) {
        CSurface* picture = pictures.GetPicture(0);
        over = picture && picture->GetAlphaAt(cx - x, cy - y) != 0;
    }
    bool leftPressed = false, rightPressed = false, leftReleased = false, rightReleased = false;
    mouse->GetPressed(leftPressed, rightPressed);
    mouse->GetReleased(leftReleased, rightReleased);
    const bool pressed = (acceptLeft && leftPressed) || (acceptRight && rightPressed);
    released = ((acceptLeft && leftReleased) || (acceptRight && rightReleased)) ? 1 : 0;
    if (pressed && over) {
        pressing = 1;
        // Nothing under the button sees this press.
        mouse->Reset();
    }
    if (!over) {
        pressing = 0;
    } else if ((released && pressing) || (actions_ && actions_->IsTriggered(kActionEnter))) {
        clicked = 1;
        pressing = 0;
    }
    result = clicked;
    return clicked;
}

void CImageButton::Draw(CCanvas* target)
{
    if (!active || !target)
        return;
    int32_t entry = 0;
    if (hovered)
        entry = pressing ? 1 : 0;
    else if (drawIdle)
        entry = 2;
    else
        return;
    CSurface* picture = pictures.GetPicture(entry);
    if (!picture)
        return;
    if (drawMode == kDrawPlain)
        target->Blt(picture, x + dx, y + dy, nullptr, nullptr, nullptr);
    else
        target->BltKeyed(picture, x + dx, y + dy, nullptr, nullptr, nullptr);
}

int ImageButton::Load(CImageButton& button, const String& name, const WidgetInput& input)
{
    const int result = CResourceList::LoadFromData(button.pictures, name);
    int32_t ox = 0, oy = 0;
    LayoutOffset(button, ox, oy);
    button.SetPosition(ox, oy);
    button.SetInput(input);
    return result;
}

void ImageButton::LayoutOffset(const CImageButton& button, int32_t& ox, int32_t& oy)
{
    const int32_t level = button.pictures.GetLevel(0);
    ox = level / 1000;
    oy = level % 1000;
}

void ImageButton::Centre(CImageButton& button, int32_t& x, int32_t& y)
{
    int32_t w = 0, h = 0;
    PictureSizeOf(button.pictures.GetPicture(0), w, h);
    x = button.x + w / 2;
    y = button.y + h / 2;
}
