#pragma once
#include <cstdint>

// The window messages the shell exchanges with the window system, with the codes and
// parameter packing the game's handlers were written against.

namespace Platform {
class CWindow;
}

// One queued or sent message.
struct WindowMessage {
    Platform::CWindow* window = nullptr;
    uint32_t code = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

inline constexpr uint32_t WM_NULL = 0x0;
inline constexpr uint32_t WM_DESTROY = 0x2;
inline constexpr uint32_t WM_SIZE = 0x5;
inline constexpr uint32_t WM_PAINT = 0xF;
inline constexpr uint32_t WM_CLOSE = 0x10;
inline constexpr uint32_t WM_QUIT = 0x12;
inline constexpr uint32_t WM_ERASEBKGND = 0x14;
inline constexpr uint32_t WM_ACTIVATEAPP = 0x1C;
inline constexpr uint32_t WM_NCDESTROY = 0x82;
inline constexpr uint32_t WM_NCACTIVATE = 0x86;
inline constexpr uint32_t WM_KEYDOWN = 0x100;
inline constexpr uint32_t WM_KEYUP = 0x101;
inline constexpr uint32_t WM_CHAR = 0x102;
inline constexpr uint32_t WM_SYSKEYDOWN = 0x104;
inline constexpr uint32_t WM_SYSKEYUP = 0x105;
inline constexpr uint32_t WM_COMMAND = 0x111;
inline constexpr uint32_t WM_MOUSEMOVE = 0x200;
inline constexpr uint32_t WM_LBUTTONDOWN = 0x201;
inline constexpr uint32_t WM_LBUTTONUP = 0x202;
inline constexpr uint32_t WM_RBUTTONDOWN = 0x204;
inline constexpr uint32_t WM_RBUTTONUP = 0x205;
inline constexpr uint32_t WM_MOUSEWHEEL = 0x20A;
inline constexpr uint32_t WM_ENTERMENULOOP = 0x211;
inline constexpr uint32_t WM_EXITMENULOOP = 0x212;
inline constexpr uint32_t WM_PALETTECHANGED = 0x311;

// WM_SIZE's wParam.
inline constexpr uintptr_t SIZE_RESTORED = 0;
inline constexpr uintptr_t SIZE_MINIMIZED = 1;
// Button flags in the low word of a mouse message's wParam.
inline constexpr uintptr_t MK_LBUTTON = 0x1;
inline constexpr uintptr_t MK_RBUTTON = 0x2;
// One notch of the wheel.
inline constexpr int32_t WHEEL_DELTA = 120;

namespace WindowParam {

// A client point packed as the mouse messages carry it: x in the low word, y in the high
// word, both signed 16-bit.
constexpr intptr_t PackPoint(int32_t x, int32_t y)
{
    return intptr_t(uint32_t(uint16_t(x)) | uint32_t(uint16_t(y)) << 16);
}
constexpr int32_t PointX(intptr_t lParam) { return int16_t(uint16_t(uintptr_t(lParam) & 0xFFFF)); }
constexpr int32_t PointY(intptr_t lParam) { return int16_t(uint16_t((uintptr_t(lParam) >> 16) & 0xFFFF)); }
// WM_MOUSEWHEEL's wParam: the signed delta in the high word, button flags in the low word.
constexpr uintptr_t PackWheel(int32_t delta, uintptr_t buttons)
{
    return uintptr_t(uint32_t(uint16_t(delta)) << 16 | uint32_t(buttons & 0xFFFF));
}
constexpr int32_t WheelDelta(uintptr_t wParam) { return int16_t(uint16_t((wParam >> 16) & 0xFFFF)); }
constexpr uintptr_t Buttons(uintptr_t wParam) { return wParam & 0xFFFF; }

} // namespace WindowParam
