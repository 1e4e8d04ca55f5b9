#include "app/game_mouse.h"

#include "platform/window_messages.h"

intptr_t CGameMouse::OnMessage(Platform::CWindow* hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
    case WM_NCACTIVATE:
        if (wParam != 0)
            blockFrames_ = 2;
        break;
    case WM_MOUSEWHEEL:
        // One notch per message whatever its size: a fine-grained wheel does not race.
        if (WindowParam::WheelDelta(wParam) > 0)
            wheelAccum_ += 1;
        else
            wheelAccum_ -= 1;
        break;
    default: CMouseDevice::OnMessage(hwnd, message, wParam, lParam); break;
    }
    return 0;
}

bool CGameMouse::GetPressed(bool& left, bool& right)
{
    left = IsLeftPressed();
    right = IsRightPressed();
    return left;
}

bool CGameMouse::GetReleased(bool& left, bool& right)
{
    left = IsLeftReleased();
    right = IsRightReleased();
    return left;
}

bool CGameMouse::IsRightPressed() { return !disabledThisFrame_ && CPolledMouse::IsRightPressed(); }
bool CGameMouse::IsLeftPressed() { return !disabledThisFrame_ && CPolledMouse::IsLeftPressed(); }
bool CGameMouse::IsRightReleased() { return !disabledThisFrame_ && CPolledMouse::IsRightReleased(); }
bool CGameMouse::IsLeftReleased() { return !disabledThisFrame_ && CPolledMouse::IsLeftReleased(); }

int CGameMouse::Update()
{
    const int32_t x = x_, y = y_;
    const uint32_t buttons = buttons_;
    wheelBefore_ = wheelNow_;
    wheelNow_ = wheelAccum_;
    disabledThisFrame_ = 0;
    ++idleFrames_;
    CPolledMouse::Update();
    if (x_ != x || y_ != y || buttons_ != buttons)
        idleFrames_ = 0;
    return 0;
}
