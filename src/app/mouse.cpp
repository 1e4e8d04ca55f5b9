#include "app/mouse.h"

#include "app/app.h"
#include "app/thread_context.h"
#include "platform/window.h"

CMouseDevice::CMouseDevice() { AddWindowMessageListener(this); }

CMouseDevice::~CMouseDevice() { RemoveWindowMessageListener(this); }

intptr_t CMouseDevice::OnMessage(Platform::CWindow*, uint32_t message, uintptr_t wParam, intptr_t)
{
    switch (message) {
    case WM_MOUSEMOVE:
        // The flags only carry the state: presses are counted from the button messages alone.
        leftDown_ = (wParam & MK_LBUTTON) ? 1 : 0;
        rightDown_ = (wParam & MK_RBUTTON) ? 1 : 0;
        break;
    case WM_LBUTTONDOWN: Follow(leftDown_, leftPresses_, true); break;
    case WM_LBUTTONUP: Follow(leftDown_, leftPresses_, false); break;
    case WM_RBUTTONDOWN: Follow(rightDown_, rightPresses_, true); break;
    case WM_RBUTTONUP: Follow(rightDown_, rightPresses_, false); break;
    default: break;
    }
    return 0;
}

void CMouseDevice::Follow(uint8_t& down, uint8_t& presses, bool now)
{
    if (now && !down)
        ++presses;
    down = now ? 1 : 0;
}

int CMouseDevice::GetPosition(int32_t& x, int32_t& y)
{
    x = 0;
    y = 0;
    Platform::CWindowSystem* system = Platform::CurrentWindowSystem();
    if (system)
        system->GetPointer(x, y);
    if (noClientCheck_)
        return 0;
    CApp* app = CurrentApp();
    if (!app || !app->window.Handle())
        return 0;
    const WindowNames& names = app->window.Names();
    if (x < 0 || y < 0 || x >= names.width || y >= names.height) {
        leftDown_ = 0;
        rightDown_ = 0;
    }
    return 0;
}

int CMouseDevice::GetState(int32_t& x, int32_t& y, uint32_t& buttons)
{
    CMouseDevice::GetPosition(x, y);
    buttons = (rightDown_ ? 1u : 0u) + (leftDown_ ? 2u : 0u);
    return 0;
}

bool CMouseDevice::GetPressed(bool& left, bool& right)
{
    left = leftDown_ && !leftBefore_;
    right = rightDown_ && !rightBefore_;
    leftBefore_ = leftDown_;
    rightBefore_ = rightDown_;
    return left;
}

void CMouseDevice::ResetPressed()
{
    leftBefore_ = 0;
    rightBefore_ = 0;
}

int CMouseDevice::SetPosition(int32_t x, int32_t y)
{
    if (Platform::CWindowSystem* system = Platform::CurrentWindowSystem())
        system->WarpPointer(x, y);
    return 0;
}

int CPolledMouse::GetPosition(int32_t& x, int32_t& y)
{
    x = x_;
    y = y_;
    return 0;
}

int CPolledMouse::GetState(int32_t& x, int32_t& y, uint32_t& buttons)
{
    x = x_;
    y = y_;
    buttons = buttons_;
    return 0;
}

bool CPolledMouse::GetPressed(bool& left, bool& right)
{
    left = leftNow_ && !leftBefore_;
    right = rightNow_ && !rightBefore_;
    return left;
}

bool CPolledMouse::GetReleased(bool& left, bool& right)
{
    left = leftBefore_ && !leftNow_;
    right = rightBefore_ && !rightNow_;
    return left;
}

void CPolledMouse::Reset()
{
    leftNow_ = rightNow_ = 0;
    leftBefore_ = rightBefore_ = 0;
}

int CPolledMouse::SetPosition(int32_t x, int32_t y)
{
    x_ = x;
    y_ = y;
    return CMouseDevice::SetPosition(x, y);
}

bool CPolledMouse::IsRightPressed() { return rightNow_ && !rightBefore_ && blockFrames_ == 0; }
bool CPolledMouse::IsLeftPressed() { return leftNow_ && !leftBefore_ && blockFrames_ == 0; }
bool CPolledMouse::IsRightReleased() { return rightBefore_ && !rightNow_ && blockFrames_ == 0; }
bool CPolledMouse::IsLeftReleased() { return leftBefore_ && !leftNow_ && blockFrames_ == 0; }

int CPolledMouse::Update()
{
    if (blockFrames_ > 0)
        --blockFrames_;
    leftBefore_ = leftNow_;
    rightBefore_ = rightNow_;
    uint32_t held = 0;
    if (CMouseDevice::GetState(x_, y_, held) != 0) {
        leftNow_ = rightNow_ = 0;
        buttons_ = 0;
        return 1;
    }
    // A click within one frame is seen down in this frame and up in the next.
    rightNow_ = Unheld(rightLatch_.Sample(held & 1, rightPresses_), rightHeldOver_);
    leftNow_ = Unheld(leftLatch_.Sample(held & 2, leftPresses_), leftHeldOver_);
    buttons_ = (rightNow_ ? 1u : 0u) + (leftNow_ ? 2u : 0u);
    return 0;
}

uint8_t CPolledMouse::Unheld(bool down, uint8_t& heldOver)
{
    if (!down)
        heldOver = 0;
    return down && !heldOver ? 1 : 0;
}

void CPolledMouse::HoldOverHeld()
{
    // Both frames are cleared for a held button, so that hiding it is no release edge.
    if (leftNow_) {
        leftHeldOver_ = 1;
        leftNow_ = leftBefore_ = 0;
    }
    if (rightNow_) {
        rightHeldOver_ = 1;
        rightNow_ = rightBefore_ = 0;
    }
    buttons_ = (rightNow_ ? 1u : 0u) + (leftNow_ ? 2u : 0u);
}
