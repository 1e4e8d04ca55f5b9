#include "platform/keyboard_state.h"

#include <cstring>

#include "platform/input.h"
#include "platform/keyboard_layout.h"

namespace Platform {

namespace {

bool Held(const uint8_t* codes, uint8_t code) { return codes[code] & 0x80; }

} // namespace

void CKeyboardState::UpdateModifiers(uint32_t language)
{
    // The right Alt is AltGr on the layouts that have one: it holds Control as well.
    const bool altGr = (language & 0xFF) != kLayoutEnglish && Held(codes_, 184);
    auto set = [&](uint32_t vk, bool held) { virtualKeys_[vk] = uint8_t((virtualKeys_[vk] & 1) | (held ? 0x80 : 0)); };
    set(VK_SHIFT, Held(codes_, 42) || Held(codes_, 54));
    set(VK_CONTROL, Held(codes_, 29) || Held(codes_, 157) || altGr);
    set(VK_MENU, Held(codes_, 56) || Held(codes_, 184));
}

bool CKeyboardState::KeyEvent(uint8_t code, bool down, uint32_t language, WindowMessage& message)
{
    const uint32_t vk = VirtualKeyOfCode(code, language);
    if (vk == 0)
        return false;
    const bool wasDown = Held(codes_, code);
    // A press, not its auto-repeat.
    const bool pressed = down && !wasDown;
    codes_[code] = down ? 0x80 : 0;
    if (pressed)
        ++presses_[code];
    if (vk == VK_CAPITAL && pressed)
        virtualKeys_[VK_CAPITAL] ^= 1;
    virtualKeys_[vk] = uint8_t((virtualKeys_[vk] & 1) | (down ? 0x80 : 0));
    UpdateModifiers(language);
    const bool alt = virtualKeys_[VK_MENU] & 0x80;
    const bool control = virtualKeys_[VK_CONTROL] & 0x80;
    message.code = !down ? WM_KEYUP : (alt && !control ? WM_SYSKEYDOWN : WM_KEYDOWN);
    message.wParam = vk;
    message.lParam = KeyParam::Pack(code, wasDown, !down);
    return true;
}

void CKeyboardState::SetCapsLock(bool on)
{
    virtualKeys_[VK_CAPITAL] = uint8_t((virtualKeys_[VK_CAPITAL] & 0x80) | (on ? 1 : 0));
}

void CKeyboardState::ReleaseAll()
{
    std::memset(codes_, 0, sizeof codes_);
    for (uint8_t& v : virtualKeys_)
        v &= 1;
}

void CKeyboardState::SetFocus(bool focus)
{
    if (focus_ && !focus) {
        ReleaseAll();
        lost_ = true;
    }
    focus_ = focus;
}

int CKeyboardState::Read(uint8_t state[256])
{
    if (lost_) {
        lost_ = false;
        std::memset(state, 0, 256);
        return kInputLost;
    }
    if (!focus_) {
        std::memset(state, 0, 256);
        return kInputFailed;
    }
    std::memcpy(state, codes_, 256);
    return kInputOk;
}

void CKeyboardState::ReadVirtualKeys(uint8_t state[256]) const { std::memcpy(state, virtualKeys_, 256); }

void CKeyboardState::ReadPresses(uint8_t counts[256]) const { std::memcpy(counts, presses_, 256); }

} // namespace Platform
