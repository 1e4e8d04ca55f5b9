#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/input.h"
#include "platform/keyboard_state.h"

// The input system tests run on: keys pressed by the test (each queued as its key message
// for the newest headless window), the focus and layout set directly, and joysticks and
// controllers whose state the test writes.
namespace Platform {

class CHeadlessWindowSystem;

class CHeadlessInputSystem final : public CInputSystem {
public:
    // Key messages go to windows of this system (none: the state changes without messages).
    explicit CHeadlessInputSystem(CHeadlessWindowSystem* windows = nullptr) : windows_(windows) {}

    bool KeyboardFocus() override { return keyboard_.Focus(); }
    int ReadKeyboard(uint8_t state[256]) override { return keyboard_.Read(state); }
    void ReadVirtualKeys(uint8_t state[256]) override { keyboard_.ReadVirtualKeys(state); }
    void ReadKeyPresses(uint8_t counts[256]) override { keyboard_.ReadPresses(counts); }
    uint32_t KeyboardLayout() override { return layout_; }

    int OpenControllers() override;
    void CloseControllers() override;
    uint32_t RawJoystickCount() override { return rawCount_; }
    bool RawJoystickCaps(uint32_t id, JoystickCaps& caps) override;
    bool RawJoystickRead(uint32_t id, bool extended, JoystickPos& pos) override;
    int EnumerateControllers(ControllerId* ids, int max) override;
    std::unique_ptr<CControllerHandle> OpenController(ControllerId id) override;

    // Hooks.
    // Focus changes are also sent as WM_ACTIVATEAPP when there is a window.
    void SetFocus(bool focus);
    void SetLayout(uint32_t layout) { layout_ = layout; }
    void PressKey(uint8_t gameCode) { KeyEvent(gameCode, true); }
    void ReleaseKey(uint8_t gameCode) { KeyEvent(gameCode, false); }
    void KeyEvent(uint8_t gameCode, bool down);

    // A multimedia joystick on id 0 or 1: attached, its caps and what it reads.
    struct RawJoystick {
        bool attached = false;
        JoystickCaps caps;
        JoystickPos pos;
        bool failRead = false;
    };
    RawJoystick raw[2];
    // What joyGetNumDevs answers.
    void SetRawJoystickCount(uint32_t count) { rawCount_ = count; }
    // The kind of the last raw read: 1 basic, 2 extended.
    int lastRawRead = 0;

    // A controller of the enumeration, in order; detaching it makes its handle fail.
    struct Controller {
        ControllerId id = 0;
        bool attached = true;
        int32_t min = -32768, max = 32767;
        uint32_t buttonCount = 11;
        ControllerState state;
    };
    std::vector<std::shared_ptr<Controller>> controllers;
    std::shared_ptr<Controller> AddController(ControllerId id);
    // The nesting of OpenControllers (0: closed).
    int ControllersOpen() const { return opens_; }
    int ControllerOpenCount() const { return controllerOpens_; }
    int EnumerationCount() const { return enumerations_; }

private:
    CHeadlessWindowSystem* windows_;
    CKeyboardState keyboard_;
    uint32_t layout_ = kLayoutEnglish;
    uint32_t rawCount_ = 16;
    int opens_ = 0;
    int controllerOpens_ = 0;
    int enumerations_ = 0;
};

} // namespace Platform
