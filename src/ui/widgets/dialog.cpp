#include "ui/widgets/dialog.h"

#include <algorithm>

#include "app/action_map.h"
#include "app/game_mouse.h"
#include "core/cos_table.h"
#include "ui/cursor_layer.h"

CDialog::CDialog(const WidgetInput& input) : CTask(kMask), input_(input)
{
    ReadCursor(homeX, homeY);
    lastCursorX = homeX;
    lastCursorY = homeY;
}

CDialog::~CDialog()
{
    buttons.clear();
    frames.ReleaseAllUpTo(0x7fffffff);
}

bool CDialog::IsAnimating() const { return state == kOpening || state == kClosingChosen || state == kClosingCancelled; }

void CDialog::ReadCursor(int32_t& cx, int32_t& cy) const
{
    cx = cy = 0;
    if (input_.mouse)
        input_.mouse->GetPosition(cx, cy);
}

bool CDialog::CancelPressed() const
{
    CActionMap* actions = input_.actions;
    CGameMouse* mouse = input_.mouse;
    return (actions && actions->IsTriggered(kActionCancel)) || (mouse && mouse->IsRightPressed());
}

void CDialog::CloseCancelled()
{
    if (dragging || IsAnimating())
        return;
    counter = 0;
    state = kClosingCancelled;
    GlideCursorTo(homeX, homeY);
}

void CDialog::GlideCursorTo(int32_t tx, int32_t ty) const
{
    if (input_.cursor)
        input_.cursor->MoveCursorTo(tx, ty);
}

void CDialog::GetScreenPos(int32_t& outX, int32_t& outY) const
{
    if (dragging) {
        ReadCursor(outX, outY);
        outX += dragDx;
        outY += dragDy;
        return;
    }
    outX = x;
    outY = y;
}

void CDialog::GetFrameCentre(int32_t& outX, int32_t& outY)
{
    int32_t w = 0, h = 0;
    PictureSizeOf(frames.GetPicture(0), w, h);
    GetScreenPos(outX, outY);
    outX += w / 2;
    outY += h / 2;
}

void CDialog::AddButton(CImageButton* button) { buttons.emplace_back(button, false); }

std::size_t CDialog::FirstHovered() const
{
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] && buttons[i]->hovered)
            return i;
    return buttons.size();
}

void CDialog::FocusButton(std::size_t index)
{
    CImageButton* button = buttons[index].Get();
    if (!button)
        return;
    int32_t x = 0, y = 0;
    ImageButton::Centre(*button, x, y);
    GlideCursorTo(x, y);
}

void CDialog::FocusNextButton()
{
    const std::size_t n = buttons.size();
    if (n < 2)
        return;
    const std::size_t hovered = FirstHovered();
    FocusButton(hovered == n ? 0 : (hovered + 1) % n);
}

void CDialog::FocusPrevButton()
{
    const std::size_t n = buttons.size();
    if (n < 2)
        return;
    const std::size_t hovered = FirstHovered();
    FocusButton(hovered == n ? 0 : (hovered + n - 1) % n);
}

bool CDialog::IsCursorOnTitle()
{
    int32_t w = 0, h = 0;
    PictureSizeOf(PageFrame(), w, h);
    int32_t sx = 0, sy = 0, cx = 0, cy = 0;
    GetScreenPos(sx, sy);
    ReadCursor(cx, cy);
    return sx < cx && cx < sx + w && sy < cy && cy < sy + h;
}

bool CDialog::UpdateDialog()
{
    CGameMouse* mouse = input_.mouse;
    int32_t cx = 0, cy = 0;
    ReadCursor(cx, cy);
    const bool leftPressed = mouse && mouse->IsLeftPressed();
    if (IsCursorOnTitle() && leftPressed) {
        dragging = 1;
        dragDx = x - cx;
        dragDy = y - cy;
    } else if (dragging && mouse && mouse->IsLeftReleased()) {
        x = cx + dragDx;
        y = cy + dragDy;
        dragging = 0;
    }

    if (counter > kAnimEnd) {
        if (state == kOpening) {
            state = kOpen;
            OnOpened();
        } else if (state == kClosingChosen || state == kClosingCancelled) {
            state = kClosed;
            OnClosed();
        }
    } else {
        counter += kCounterStep;
    }

    firstFrame = 0;
    doubleClick = 0;
    ++pressCounter;
    if (leftPressed) {
        if (pressCounter < kDoubleClickUpdates)
            doubleClick = 1;
        pressCounter = 0;
    }
    if (cx != lastCursorX || cy != lastCursorY)
        pressCounter = kDoubleClickUpdates;
    lastCursorX = cx;
    lastCursorY = cy;
    return leftPressed;
}

bool CDialog::GetAnimFrame(Point& offset, Rect& source, Size& size, int32_t& opacity)
{
    int32_t w = 0, h = 0;
    PictureSizeOf(PageFrame(), w, h);
    source = {0, 0, w, h};
    const int32_t c = std::min(counter, 128);
    int32_t f = 0;
    switch (state) {
    case kOpening: f = Cos512(c - 128); break;
    case kClosingCancelled: f = Cos512(-c); break;
    case kClosingChosen: f = Cos512(c); break;
    default: return false;
    }
    const int64_t d = 0x10000 - int64_t(f);
    const int64_t ew = d * w * 2 / 10;
    const int64_t eh = d * h * 2 / 10;
    // Opening and a cancel grow the frame about its centre, a choice shrinks it.
    const int32_t sign = state == kClosingChosen ? -1 : 1;
    size = {int32_t(w + sign * (ew >> 16)), int32_t(h + sign * (eh >> 16))};
    offset = {int32_t(-sign * (ew >> 17)), int32_t(-sign * (eh >> 17))};
    opacity = f >= 0xFF00 ? 255 : f >> 8;
    return true;
}

void CDialog::DrawFrame(CCanvas* target, CSurface* frame)
{
    if (!target || !frame)
        return;
    PrepareFrame(frame);
    frame->SetColorKeyAt(0, 0);
    Point offset{};
    Rect source{};
    Size size{};
    int32_t opacity = 0;
    const bool animating = GetAnimFrame(offset, source, size, opacity);
    int32_t sx = 0, sy = 0;
    GetScreenPos(sx, sy);
    if (animating)
        target->DrawBlendKeyed(frame, sx + offset.x, sy + offset.y, opacity, &source, &size, nullptr);
    else if (state == kOpen)
        target->BltKeyed(frame, sx, sy, nullptr, nullptr, nullptr);
}
