#pragma once
#include <cstdint>

#include "platform/window_messages.h"

// Where a test script's input goes in place of the devices: the pointer, its two buttons and
// the keys by the game's codes. Each backend turns them into the same window messages and key
// state its devices would give.
namespace Platform {

class CScriptInput {
public:
    virtual ~CScriptInput() = default;
    // A move carries the buttons held, as a drag's moves do.
    virtual void MovePointer(int32_t x, int32_t y) = 0;
    virtual void ScriptPointer(int32_t& x, int32_t& y) = 0;
    // A button edge at the pointer.
    virtual void PointerButton(bool right, bool down) = 0;
    virtual void KeyEvent(uint8_t gameCode, bool down) = 0;
    // The window has the keyboard's focus, as a player's would: called once it exists.
    virtual void Focus() = 0;
};

// A script's button edge as its message.
constexpr uint32_t ScriptButtonCode(bool right, bool down)
{
    return right ? (down ? WM_RBUTTONDOWN : WM_RBUTTONUP) : (down ? WM_LBUTTONDOWN : WM_LBUTTONUP);
}
// The buttons held (MK_LBUTTON, MK_RBUTTON) after an edge of one of them.
constexpr uintptr_t ScriptButtonsHeld(uintptr_t held, bool right, bool down)
{
    const uintptr_t button = right ? MK_RBUTTON : MK_LBUTTON;
    return down ? (held | button) : (held & ~button);
}

} // namespace Platform
