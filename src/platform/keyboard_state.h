#pragma once
#include <cstdint>

#include "platform/window_messages.h"

// The keyboard as both backends keep it from their key events: the state by the game's codes,
// the state by virtual key, the focus, and the key message each event becomes.
namespace Platform {

class CKeyboardState {
public:
    // A key went down (again, for auto-repeat) or up: the state follows, and message is the
    // key message to queue: WM_KEYDOWN, WM_SYSKEYDOWN while Alt (without Control) is held,
    // or WM_KEYUP. False for a code no key sends (nothing changes then).
    bool KeyEvent(uint8_t gameCode, bool down, uint32_t language, WindowMessage& message);
    // Caps Lock's toggle as the system reports it (each press flips it otherwise).
    void SetCapsLock(bool on);
    // Focus away releases every key and makes the next read report the loss.
    void SetFocus(bool focus);
    bool Focus() const { return focus_; }
    // The CInputSystem reads.
    int Read(uint8_t state[256]);
    void ReadVirtualKeys(uint8_t state[256]) const;
    void ReadPresses(uint8_t counts[256]) const;

private:
    void ReleaseAll();
    void UpdateModifiers(uint32_t language);

    uint8_t codes_[256] = {};
    uint8_t virtualKeys_[256] = {};
    // Each key's presses, wrapping: a tap shorter than a frame still counts.
    uint8_t presses_[256] = {};
    bool focus_ = false;
    bool lost_ = false;
};

} // namespace Platform
