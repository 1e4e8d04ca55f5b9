#pragma once
#include <cstdint>

#include "app/edge_latch.h"
#include "app/window_listener.h"

// The mouse, read from the main window's messages and the pointer position rather than as a
// device: the two buttons follow the messages, the position is the pointer's in the game
// picture's coordinates.
class CMouseDevice : public CWindowMessageListener {
public:
    // Registers with the application's window (when there is one) for its lifetime.
    CMouseDevice();
    ~CMouseDevice() override;
    CMouseDevice(const CMouseDevice&) = delete;
    CMouseDevice& operator=(const CMouseDevice&) = delete;

    intptr_t OnMessage(Platform::CWindow* hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    // The pointer in the picture's coordinates; outside positions are kept (negative above
    // the client area). Unless noClientCheck is set, a pointer outside the client area
    // clears both buttons. Always 0.
    virtual int GetPosition(int32_t& x, int32_t& y);
    virtual bool IsRightDown() { return rightDown_ != 0; }
    virtual bool IsLeftDown() { return leftDown_ != 0; }
    // Buttons: 1 while the right one is down, plus 2 while the left one is.
    virtual int GetState(int32_t& x, int32_t& y, uint32_t& buttons);
    // The presses since the last call.
    virtual bool GetPressed(bool& left, bool& right);
    virtual void ResetPressed();
    virtual int SetPosition(int32_t x, int32_t y);
    virtual void SetNoClientCheck(bool flag) { noClientCheck_ = flag ? 1 : 0; }

protected:
    // The button follows its message; a press is counted when it was up.
    static void Follow(uint8_t& down, uint8_t& presses, bool now);

    uint8_t rightDown_ = 0;
    uint8_t leftDown_ = 0;
    uint8_t rightBefore_ = 0;
    uint8_t leftBefore_ = 0;
    uint32_t noClientCheck_ = 0;
    // The presses of each button so far, wrapping: a click shorter than a frame still counts.
    uint8_t rightPresses_ = 0;
    uint8_t leftPresses_ = 0;
};

// The mouse sampled once per frame: a frame sees one position and button state, with the
// edges against the previous frame, and no edges in the first two frames of its life (the
// click that opened a screen does not act again in it).
class CPolledMouse : public CMouseDevice {
public:
    CPolledMouse() = default;

    int GetPosition(int32_t& x, int32_t& y) override;
    bool IsRightDown() override { return rightNow_ != 0; }
    bool IsLeftDown() override { return leftNow_ != 0; }
    int GetState(int32_t& x, int32_t& y, uint32_t& buttons) override;
    // Both presses without the block; returns the left one.
    bool GetPressed(bool& left, bool& right) override;
    void ResetPressed() override { Reset(); }
    // Clears the frame's and the previous frame's buttons.
    virtual void Reset();
    int SetPosition(int32_t x, int32_t y) override;
    virtual bool IsRightPressed();
    virtual bool IsLeftPressed();
    // Both releases without the block; returns the left one.
    virtual bool GetReleased(bool& left, bool& right);
    virtual bool IsRightReleased();
    virtual bool IsLeftReleased();
    // Once per frame: 0, or 1 when the state could not be read.
    virtual int Update();
    virtual bool IsBlocked() { return blockFrames_ != 0; }
    // The next frames see no edges (the click that closed a menu or activated the window).
    void BlockFrames(int32_t frames) { blockFrames_ = frames; }
    // The presses that came with the last reported one and wait for later frames are dropped.
    void DropOwedPresses()
    {
        leftLatch_.DropOwed();
        rightLatch_.DropOwed();
    }
    // The buttons down now stay unreported until they are let go: a press that ended one
    // screen goes on past its frame (a hand holds a click for several), and neither the rest
    // of it nor its release is the next screen's.
    void HoldOverHeld();

protected:
    // What a sampled button reports: nothing while it is held over, and it stops being held
    // over once let go.
    static uint8_t Unheld(bool down, uint8_t& heldOver);

    uint8_t rightNow_ = 0;
    uint8_t leftNow_ = 0;
    uint32_t buttons_ = 0;
    int32_t x_ = 0;
    int32_t y_ = 0;
    int32_t blockFrames_ = 2;
    CEdgeLatch rightLatch_;
    CEdgeLatch leftLatch_;
    uint8_t rightHeldOver_ = 0;
    uint8_t leftHeldOver_ = 0;
};
