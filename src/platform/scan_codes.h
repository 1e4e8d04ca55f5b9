#pragma once
#include <cstdint>

// The game's own key codes: set-1 scan codes, 0x80 added for the extended keys.
namespace ScanCode {

inline constexpr int32_t kEscape = 1;
inline constexpr int32_t k1 = 2;
inline constexpr int32_t k0 = 11;
inline constexpr int32_t kMinus = 12;
inline constexpr int32_t kEquals = 13;
inline constexpr int32_t kBack = 14;
inline constexpr int32_t kTab = 15;
inline constexpr int32_t kReturn = 28;
inline constexpr int32_t kLControl = 29;
inline constexpr int32_t kLShift = 42;
inline constexpr int32_t kBackslash = 43;
inline constexpr int32_t kRShift = 54;
inline constexpr int32_t kMultiply = 55;
inline constexpr int32_t kLMenu = 56;
inline constexpr int32_t kSpace = 57;
inline constexpr int32_t kCapital = 58;
inline constexpr int32_t kF1 = 59;
inline constexpr int32_t kF10 = 68;
inline constexpr int32_t kNumLock = 69;
inline constexpr int32_t kScroll = 70;
inline constexpr int32_t kNumpad7 = 71;
inline constexpr int32_t kNumpad8 = 72;
inline constexpr int32_t kNumpad9 = 73;
inline constexpr int32_t kSubtract = 74;
inline constexpr int32_t kNumpad4 = 75;
inline constexpr int32_t kNumpad5 = 76;
inline constexpr int32_t kNumpad6 = 77;
inline constexpr int32_t kAdd = 78;
inline constexpr int32_t kNumpad1 = 79;
inline constexpr int32_t kNumpad2 = 80;
inline constexpr int32_t kNumpad3 = 81;
inline constexpr int32_t kNumpad0 = 82;
inline constexpr int32_t kDecimal = 83;
inline constexpr int32_t kOem102 = 86;
inline constexpr int32_t kF11 = 87;
inline constexpr int32_t kF12 = 88;
inline constexpr int32_t kNumpadEnter = 156;
inline constexpr int32_t kRControl = 157;
inline constexpr int32_t kDivide = 181;
inline constexpr int32_t kSysRq = 183;
inline constexpr int32_t kRMenu = 184;
inline constexpr int32_t kPause = 197;
inline constexpr int32_t kHome = 199;
inline constexpr int32_t kUp = 200;
inline constexpr int32_t kPrior = 201;
inline constexpr int32_t kLeft = 203;
inline constexpr int32_t kRight = 205;
inline constexpr int32_t kEnd = 207;
inline constexpr int32_t kDown = 208;
inline constexpr int32_t kNext = 209;
inline constexpr int32_t kInsert = 210;
inline constexpr int32_t kDelete = 211;
inline constexpr int32_t kLWin = 219;
inline constexpr int32_t kRWin = 220;
inline constexpr int32_t kApps = 221;

// The letter keys A to Z (letter 0 to 25) by their US positions.
constexpr int32_t LetterKey(int32_t letter)
{
    constexpr uint8_t kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                      49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    return letter >= 0 && letter < 26 ? kLetters[letter] : 0;
}
// The digit keys of the main block, 0 to 9.
constexpr int32_t DigitKey(int32_t digit) { return digit == 0 ? k0 : k1 + digit - 1; }
// The numeric-pad digits 0 to 9.
constexpr int32_t NumpadDigitKey(int32_t digit)
{
    constexpr uint8_t kPad[10] = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73};
    return digit >= 0 && digit < 10 ? kPad[digit] : 0;
}

} // namespace ScanCode
