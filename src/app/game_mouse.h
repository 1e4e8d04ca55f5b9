#pragma once
#include <cstdint>

#include "app/mouse.h"

// The game's mouse: the polled mouse with wheel notches, a count of idle frames, and a gate
// that lets an object consume the frame's button edges.
class CGameMouse : public CPolledMouse {
public:
    CGameMouse() = default;
    ~CGameMouse() override = default;

    // Activation blocks the next two frames' edges, so the click that activated the window
    // is not taken as a press; wheel messages count notches. Always 0.
    intptr_t OnMessage(Platform::CWindow* hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    bool GetPressed(bool& left, bool& right) override;
    // Closes the gate until the next update: the four edge queries answer false.
    void Reset() override { disabledThisFrame_ = 1; }
    bool IsRightPressed() override;
    bool IsLeftPressed() override;
    bool GetReleased(bool& left, bool& right) override;
    bool IsRightReleased() override;
    bool IsLeftReleased() override;
    // Once per frame. Always 0.
    int Update() override;

    // Notches since the previous update: positive away from the user.
    int32_t WheelDelta() const { return wheelNow_ - wheelBefore_; }
    // Takes the notches, so that the next reader of this frame sees none.
    void ConsumeWheel() { wheelBefore_ = wheelNow_; }

    uint32_t IdleFrames() const { return idleFrames_; }
    bool IsDisabledThisFrame() const { return disabledThisFrame_ != 0; }

private:
    uint8_t disabledThisFrame_ = 0;
    int32_t wheelNow_ = 0;
    int32_t wheelBefore_ = 0;
    int32_t wheelAccum_ = 0;
    uint32_t idleFrames_ = 0;
};
