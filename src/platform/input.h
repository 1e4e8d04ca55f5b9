#pragma once
#include <cstdint>
#include <memory>

// Input devices: the keyboard by the game's own scan codes (set-1 numbering, 0x80 added for
// the extended keys), the virtual-key state the typed characters are read from, and the
// joysticks and game controllers. The window system delivers the key messages; this is the
// state behind them.
namespace Platform {

// Virtual-key codes the key messages carry in wParam. Letters and digits are their upper-case
// ASCII codes.
inline constexpr uint32_t VK_BACK = 0x08;
inline constexpr uint32_t VK_TAB = 0x09;
inline constexpr uint32_t VK_RETURN = 0x0D;
inline constexpr uint32_t VK_SHIFT = 0x10;
inline constexpr uint32_t VK_CONTROL = 0x11;
inline constexpr uint32_t VK_MENU = 0x12;
inline constexpr uint32_t VK_PAUSE = 0x13;
inline constexpr uint32_t VK_CAPITAL = 0x14;
inline constexpr uint32_t VK_ESCAPE = 0x1B;
inline constexpr uint32_t VK_SPACE = 0x20;
inline constexpr uint32_t VK_PRIOR = 0x21;
inline constexpr uint32_t VK_NEXT = 0x22;
inline constexpr uint32_t VK_END = 0x23;
inline constexpr uint32_t VK_HOME = 0x24;
inline constexpr uint32_t VK_LEFT = 0x25;
inline constexpr uint32_t VK_UP = 0x26;
inline constexpr uint32_t VK_RIGHT = 0x27;
inline constexpr uint32_t VK_DOWN = 0x28;
inline constexpr uint32_t VK_SNAPSHOT = 0x2C;
inline constexpr uint32_t VK_INSERT = 0x2D;
inline constexpr uint32_t VK_DELETE = 0x2E;
inline constexpr uint32_t VK_LWIN = 0x5B;
inline constexpr uint32_t VK_RWIN = 0x5C;
inline constexpr uint32_t VK_APPS = 0x5D;
inline constexpr uint32_t VK_NUMPAD0 = 0x60;
inline constexpr uint32_t VK_MULTIPLY = 0x6A;
inline constexpr uint32_t VK_ADD = 0x6B;
inline constexpr uint32_t VK_SUBTRACT = 0x6D;
inline constexpr uint32_t VK_DECIMAL = 0x6E;
inline constexpr uint32_t VK_DIVIDE = 0x6F;
inline constexpr uint32_t VK_F1 = 0x70;
inline constexpr uint32_t VK_NUMLOCK = 0x90;
inline constexpr uint32_t VK_SCROLL = 0x91;
inline constexpr uint32_t VK_OEM_1 = 0xBA;
inline constexpr uint32_t VK_OEM_PLUS = 0xBB;
inline constexpr uint32_t VK_OEM_COMMA = 0xBC;
inline constexpr uint32_t VK_OEM_MINUS = 0xBD;
inline constexpr uint32_t VK_OEM_PERIOD = 0xBE;
inline constexpr uint32_t VK_OEM_2 = 0xBF;
inline constexpr uint32_t VK_OEM_3 = 0xC0;
inline constexpr uint32_t VK_OEM_4 = 0xDB;
inline constexpr uint32_t VK_OEM_5 = 0xDC;
inline constexpr uint32_t VK_OEM_6 = 0xDD;
inline constexpr uint32_t VK_OEM_7 = 0xDE;
inline constexpr uint32_t VK_OEM_102 = 0xE2;

// The layout languages, the low byte of a layout identifier.
inline constexpr uint32_t kLayoutGerman = 7;
inline constexpr uint32_t kLayoutEnglish = 9;
inline constexpr uint32_t kLayoutSpanish = 10;
inline constexpr uint32_t kLayoutFrench = 12;
inline constexpr uint32_t kLayoutItalian = 16;

// The packing of a key message's lParam: repeat count 1, the scan code in bits 16 to 23,
// bit 24 for an extended key, bit 30 when the key was already down, bit 31 for a release.
namespace KeyParam {
constexpr intptr_t Pack(uint8_t gameCode, bool wasDown, bool release)
{
    return intptr_t(1u | uint32_t(gameCode & 0x7F) << 16 | (gameCode & 0x80 ? 1u << 24 : 0u) |
                    (wasDown ? 1u << 30 : 0u) | (release ? 1u << 31 : 0u));
}
constexpr uint8_t ScanCode(intptr_t lParam) { return uint8_t((uint32_t(lParam) >> 16) & 0xFF); }
constexpr bool Extended(intptr_t lParam) { return (uint32_t(lParam) >> 24) & 1; }
// The game code again: the scan code with 0x80 for an extended key.
constexpr uint8_t GameCode(intptr_t lParam) { return uint8_t(ScanCode(lParam) | (Extended(lParam) ? 0x80 : 0)); }
} // namespace KeyParam

// What a read of the keyboard or a controller gives.
enum : int { kInputOk = 0, kInputLost = 1, kInputFailed = 2 };

// A joystick read the way the multimedia functions report it.
struct JoystickCaps {
    int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    uint32_t buttons = 0;
};
struct JoystickPos {
    int32_t x = 0, y = 0;
    // Bit k for button k (button 1 is bit 0).
    uint32_t buttons = 0;
};

// An opened game controller (or joystick without a controller mapping) of the enumeration.
struct ControllerState {
    int32_t x = 0, y = 0;
    // 0x80 in entry k while button k is held.
    uint8_t buttons[32] = {};
};
class CControllerHandle {
public:
    virtual ~CControllerHandle() = default;
    // The range both stick axes report in.
    virtual void Range(int32_t& min, int32_t& max) const = 0;
    virtual uint32_t ButtonCount() const = 0;
    // kInputOk, or kInputFailed once the device has gone away.
    virtual int Read(ControllerState& state) = 0;
};

// An id of an enumerated controller; stays the device's while it is attached.
using ControllerId = int64_t;

class CInputSystem {
public:
    virtual ~CInputSystem() = default;

    // Keyboard.
    // Whether the keyboard is ours: the main window has the keyboard focus.
    virtual bool KeyboardFocus() = 0;
    // The 256 bytes by the game's codes, 0x80 while a key is down. kInputLost once after the
    // focus went away since the last read (the state is then all zero), kInputFailed while
    // the focus is elsewhere.
    virtual int ReadKeyboard(uint8_t state[256]) = 0;
    // The 256 bytes by virtual key: 0x80 while down, bit 0 the toggle (Caps Lock's).
    virtual void ReadVirtualKeys(uint8_t state[256]) = 0;
    // The presses of each key by the game's codes so far, counted modulo 256: a key pressed and
    // released between two reads shows in its count though never in the state. A system that
    // does not count reports zeros.
    virtual void ReadKeyPresses(uint8_t counts[256]);
    // The layout identifier; its low byte is the layout language.
    virtual uint32_t KeyboardLayout() = 0;

    // Joysticks and controllers. Open and Close bracket every use of them; they nest.
    virtual int OpenControllers() = 0;
    virtual void CloseControllers() = 0;
    // Multimedia joysticks by id (0 and 1): how many ids there are, the caps of an attached
    // one (false when none answers on that id) and a reading. The basic reading reports
    // buttons 1 to 4 only; the extended one every button that fits the word.
    virtual uint32_t RawJoystickCount() = 0;
    virtual bool RawJoystickCaps(uint32_t id, JoystickCaps& caps) = 0;
    virtual bool RawJoystickRead(uint32_t id, bool extended, JoystickPos& pos) = 0;
    // The attached controllers in enumeration order: fills up to max ids and returns their
    // number.
    virtual int EnumerateControllers(ControllerId* ids, int max) = 0;
    // Null when that controller is not attached any more.
    virtual std::unique_ptr<CControllerHandle> OpenController(ControllerId id) = 0;
};

// The input system in use; null until a backend is installed. The caller keeps ownership.
CInputSystem* CurrentInputSystem();
void InstallInputSystem(CInputSystem* system);

} // namespace Platform
