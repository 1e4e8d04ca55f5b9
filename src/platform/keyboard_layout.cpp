#include "platform/keyboard_layout.h"

#include "platform/input.h"

namespace Platform {

namespace {

// What one key types: without modifiers, with Shift, with AltGr (0: nothing).
struct KeyChars {
    uint8_t base = 0, shift = 0, altGr = 0;
};

// The printable keys of the main block by scan code: 2 to 13 the digit row, 16 to 27, 30 to
// 41 and 43 to 53 the letter rows, 86 the extra key of an ISO keyboard.
struct LayoutRow {
    uint8_t scan;
    KeyChars chars;
};

constexpr LayoutRow kEnglish[] = {
    {2, {'1', '!'}},   {3, {'2', '@'}},  {4, {'3', '#'}},  {5, {'4', '$'}},  {6, {'5', '%'}},   {7, {'6', '^'}},
    {8, {'7', '&'}},   {9, {'8', '*'}},  {10, {'9', '('}}, {11, {'0', ')'}}, {12, {'-', '_'}},  {13, {'=', '+'}},
    {16, {'q', 'Q'}},  {17, {'w', 'W'}}, {18, {'e', 'E'}}, {19, {'r', 'R'}}, {20, {'t', 'T'}},  {21, {'y', 'Y'}},
    {22, {'u', 'U'}},  {23, {'i', 'I'}}, {24, {'o', 'O'}}, {25, {'p', 'P'}}, {26, {'[', '{'}},  {27, {']', '}'}},
    {30, {'a', 'A'}},  {31, {'s', 'S'}}, {32, {'d', 'D'}}, {33, {'f', 'F'}}, {34, {'g', 'G'}},  {35, {'h', 'H'}},
    {36, {'j', 'J'}},  {37, {'k', 'K'}}, {38, {'l', 'L'}}, {39, {';', ':'}}, {40, {'\'', '"'}}, {41, {'`', '~'}},
    {43, {'\\', '|'}}, {44, {'z', 'Z'}}, {45, {'x', 'X'}}, {46, {'c', 'C'}}, {47, {'v', 'V'}},  {48, {'b', 'B'}},
    {49, {'n', 'N'}},  {50, {'m', 'M'}}, {51, {',', '<'}}, {52, {'.', '>'}}, {53, {'/', '?'}},  {86, {'\\', '|'}},
};

constexpr LayoutRow kGerman[] = {
    {2, {'1', '!'}},        {3, {'2', '"', 178}}, {4, {'3', 167, 179}},  {5, {'4', '$'}},       {6, {'5', '%'}},
    {7, {'6', '&'}},        {8, {'7', '/', '{'}}, {9, {'8', '(', '['}},  {10, {'9', ')', ']'}}, {11, {'0', '=', '}'}},
    {12, {223, '?', '\\'}}, {13, {180, 96}},      {16, {'q', 'Q', '@'}}, {17, {'w', 'W'}},      {18, {'e', 'E'}},
    {19, {'r', 'R'}},       {20, {'t', 'T'}},     {21, {'z', 'Z'}},      {22, {'u', 'U'}},      {23, {'i', 'I'}},
    {24, {'o', 'O'}},       {25, {'p', 'P'}},     {26, {252, 220}},      {27, {'+', '*', '~'}}, {30, {'a', 'A'}},
    {31, {'s', 'S'}},       {32, {'d', 'D'}},     {33, {'f', 'F'}},      {34, {'g', 'G'}},      {35, {'h', 'H'}},
    {36, {'j', 'J'}},       {37, {'k', 'K'}},     {38, {'l', 'L'}},      {39, {246, 214}},      {40, {228, 196}},
    {41, {94, 176}},        {43, {'#', '\''}},    {44, {'y', 'Y'}},      {45, {'x', 'X'}},      {46, {'c', 'C'}},
    {47, {'v', 'V'}},       {48, {'b', 'B'}},     {49, {'n', 'N'}},      {50, {'m', 'M', 181}}, {51, {',', ';'}},
    {52, {'.', ':'}},       {53, {'-', '_'}},     {86, {'<', '>', '|'}},
};

constexpr LayoutRow kFrench[] = {
    {2, {'&', '1'}},       {3, {233, '2', 126}},  {4, {'"', '3', '#'}},  {5, {'\'', '4', '{'}}, {6, {'(', '5', '['}},
    {7, {'-', '6', '|'}},  {8, {232, '7', 96}},   {9, {'_', '8', '\\'}}, {10, {231, '9', 94}},  {11, {224, '0', '@'}},
    {12, {')', 176, ']'}}, {13, {'=', '+', '}'}}, {16, {'a', 'A'}},      {17, {'z', 'Z'}},      {18, {'e', 'E'}},
    {19, {'r', 'R'}},      {20, {'t', 'T'}},      {21, {'y', 'Y'}},      {22, {'u', 'U'}},      {23, {'i', 'I'}},
    {24, {'o', 'O'}},      {25, {'p', 'P'}},      {26, {94, 168}},       {27, {'$', 163, 164}}, {30, {'q', 'Q'}},
    {31, {'s', 'S'}},      {32, {'d', 'D'}},      {33, {'f', 'F'}},      {34, {'g', 'G'}},      {35, {'h', 'H'}},
    {36, {'j', 'J'}},      {37, {'k', 'K'}},      {38, {'l', 'L'}},      {39, {'m', 'M'}},      {40, {249, '%'}},
    {41, {178, 0}},        {43, {'*', 181}},      {44, {'w', 'W'}},      {45, {'x', 'X'}},      {46, {'c', 'C'}},
    {47, {'v', 'V'}},      {48, {'b', 'B'}},      {49, {'n', 'N'}},      {50, {',', '?'}},      {51, {';', '.'}},
    {52, {':', '/'}},      {53, {'!', 167}},      {86, {'<', '>'}},
};

constexpr LayoutRow kSpanish[] = {
    {2, {'1', '!', '|'}},   {3, {'2', '"', '@'}},  {4, {'3', 183, '#'}}, {5, {'4', '$', '~'}},  {6, {'5', '%'}},
    {7, {'6', '&', 172}},   {8, {'7', '/'}},       {9, {'8', '('}},      {10, {'9', ')'}},      {11, {'0', '='}},
    {12, {'\'', '?'}},      {13, {161, 191}},      {16, {'q', 'Q'}},     {17, {'w', 'W'}},      {18, {'e', 'E'}},
    {19, {'r', 'R'}},       {20, {'t', 'T'}},      {21, {'y', 'Y'}},     {22, {'u', 'U'}},      {23, {'i', 'I'}},
    {24, {'o', 'O'}},       {25, {'p', 'P'}},      {26, {96, 94, '['}},  {27, {'+', '*', ']'}}, {30, {'a', 'A'}},
    {31, {'s', 'S'}},       {32, {'d', 'D'}},      {33, {'f', 'F'}},     {34, {'g', 'G'}},      {35, {'h', 'H'}},
    {36, {'j', 'J'}},       {37, {'k', 'K'}},      {38, {'l', 'L'}},     {39, {241, 209}},      {40, {180, 168, '{'}},
    {41, {186, 170, '\\'}}, {43, {231, 199, '}'}}, {44, {'z', 'Z'}},     {45, {'x', 'X'}},      {46, {'c', 'C'}},
    {47, {'v', 'V'}},       {48, {'b', 'B'}},      {49, {'n', 'N'}},     {50, {'m', 'M'}},      {51, {',', ';'}},
    {52, {'.', ':'}},       {53, {'-', '_'}},      {86, {'<', '>'}},
};

constexpr LayoutRow kItalian[] = {
    {2, {'1', '!'}},   {3, {'2', '"'}},  {4, {'3', 163}},       {5, {'4', '$'}},       {6, {'5', '%'}},
    {7, {'6', '&'}},   {8, {'7', '/'}},  {9, {'8', '('}},       {10, {'9', ')'}},      {11, {'0', '='}},
    {12, {'\'', '?'}}, {13, {236, '^'}}, {16, {'q', 'Q'}},      {17, {'w', 'W'}},      {18, {'e', 'E'}},
    {19, {'r', 'R'}},  {20, {'t', 'T'}}, {21, {'y', 'Y'}},      {22, {'u', 'U'}},      {23, {'i', 'I'}},
    {24, {'o', 'O'}},  {25, {'p', 'P'}}, {26, {232, 233, '['}}, {27, {'+', '*', ']'}}, {30, {'a', 'A'}},
    {31, {'s', 'S'}},  {32, {'d', 'D'}}, {33, {'f', 'F'}},      {34, {'g', 'G'}},      {35, {'h', 'H'}},
    {36, {'j', 'J'}},  {37, {'k', 'K'}}, {38, {'l', 'L'}},      {39, {242, 231, '@'}}, {40, {224, 176, '#'}},
    {41, {'\\', '|'}}, {43, {249, 167}}, {44, {'z', 'Z'}},      {45, {'x', 'X'}},      {46, {'c', 'C'}},
    {47, {'v', 'V'}},  {48, {'b', 'B'}}, {49, {'n', 'N'}},      {50, {'m', 'M'}},      {51, {',', ';'}},
    {52, {'.', ':'}},  {53, {'-', '_'}}, {86, {'<', '>'}},
};

struct LayoutTable {
    const LayoutRow* rows;
    int count;
};

template <int N>
constexpr LayoutTable Table(const LayoutRow (&rows)[N])
{
    return {rows, N};
}

LayoutTable TableOf(uint32_t language)
{
    switch (language & 0xFF) {
    case kLayoutGerman: return Table(kGerman);
    case kLayoutFrench: return Table(kFrench);
    case kLayoutSpanish: return Table(kSpanish);
    case kLayoutItalian: return Table(kItalian);
    default: return Table(kEnglish);
    }
}

const KeyChars* PrintableKey(uint8_t code, uint32_t language)
{
    const LayoutTable table = TableOf(language);
    for (int i = 0; i < table.count; ++i)
        if (table.rows[i].scan == code)
            return &table.rows[i].chars;
    return nullptr;
}

bool IsAsciiLower(uint8_t c) { return c >= 'a' && c <= 'z'; }

// A key Caps Lock shifts: a letter whose Shift form is its capital.
bool CapsShifts(const KeyChars& k)
{
    if (IsAsciiLower(k.base))
        return true;
    return k.base >= 224 && k.base != 247 && k.shift == k.base - 32;
}

// The virtual keys of the printable keys that type no letter, by scan code; the keys of
// the letter rows get a letter's code when their layout puts a letter there.
uint32_t PunctuationVirtualKey(uint8_t code)
{
    switch (code) {
    case 12: return VK_OEM_MINUS;
    case 13: return VK_OEM_PLUS;
    case 26: return VK_OEM_4;
    case 27: return VK_OEM_6;
    case 39: return VK_OEM_1;
    case 40: return VK_OEM_7;
    case 41: return VK_OEM_3;
    case 43: return VK_OEM_5;
    case 51: return VK_OEM_COMMA;
    case 52: return VK_OEM_PERIOD;
    case 53: return VK_OEM_2;
    case 86: return VK_OEM_102;
    default: return 0xDF; // a letter-row key that types no letter on its layout
    }
}

// The keys outside the printable block: the same on every layout.
uint32_t FixedVirtualKey(uint8_t code)
{
    switch (code) {
    case 1: return VK_ESCAPE;
    case 14: return VK_BACK;
    case 15: return VK_TAB;
    case 28:
    case 156: return VK_RETURN;
    case 29:
    case 157: return VK_CONTROL;
    case 42:
    case 54: return VK_SHIFT;
    case 55: return VK_MULTIPLY;
    case 56:
    case 184: return VK_MENU;
    case 57: return VK_SPACE;
    case 58: return VK_CAPITAL;
    case 69: return VK_NUMLOCK;
    case 70: return VK_SCROLL;
    case 71: return VK_NUMPAD0 + 7;
    case 72: return VK_NUMPAD0 + 8;
    case 73: return VK_NUMPAD0 + 9;
    case 74: return VK_SUBTRACT;
    case 75: return VK_NUMPAD0 + 4;
    case 76: return VK_NUMPAD0 + 5;
    case 77: return VK_NUMPAD0 + 6;
    case 78: return VK_ADD;
    case 79: return VK_NUMPAD0 + 1;
    case 80: return VK_NUMPAD0 + 2;
    case 81: return VK_NUMPAD0 + 3;
    case 82: return VK_NUMPAD0;
    case 83: return VK_DECIMAL;
    case 87: return VK_F1 + 10;
    case 88: return VK_F1 + 11;
    case 181: return VK_DIVIDE;
    case 183: return VK_SNAPSHOT;
    case 197: return VK_PAUSE;
    case 199: return VK_HOME;
    case 200: return VK_UP;
    case 201: return VK_PRIOR;
    case 203: return VK_LEFT;
    case 205: return VK_RIGHT;
    case 207: return VK_END;
    case 208: return VK_DOWN;
    case 209: return VK_NEXT;
    case 210: return VK_INSERT;
    case 211: return VK_DELETE;
    case 219: return VK_LWIN;
    case 220: return VK_RWIN;
    case 221: return VK_APPS;
    default: break;
    }
    if (code >= 59 && code <= 68)
        return VK_F1 + (code - 59);
    return 0;
}

// What the keys outside the printable block type.
uint8_t FixedChar(uint8_t code)
{
    switch (code) {
    case 1: return 27;
    case 14: return 8;
    case 15: return 9;
    case 28:
    case 156: return 13;
    case 55: return '*';
    case 57: return ' ';
    case 71: return '7';
    case 72: return '8';
    case 73: return '9';
    case 74: return '-';
    case 75: return '4';
    case 76: return '5';
    case 77: return '6';
    case 78: return '+';
    case 79: return '1';
    case 80: return '2';
    case 81: return '3';
    case 82: return '0';
    case 83: return '.';
    case 181: return '/';
    default: return 0;
    }
}

} // namespace

uint32_t VirtualKeyOfCode(uint8_t code, uint32_t language)
{
    if (const KeyChars* key = PrintableKey(code, language)) {
        if (code >= 2 && code <= 11)
            return code == 11 ? '0' : uint32_t('1' + code - 2);
        if (IsAsciiLower(key->base))
            return uint32_t(key->base - 'a' + 'A');
        return PunctuationVirtualKey(code);
    }
    return FixedVirtualKey(code);
}

uint32_t ScanCodeOfVirtualKey(uint32_t vk, uint32_t language)
{
    if (vk == 0)
        return 0;
    for (uint32_t code = 1; code < 256; ++code)
        if (VirtualKeyOfCode(uint8_t(code), language) == vk)
            return code & 0x7F;
    return 0;
}

int CodeToLatin1(uint8_t code, bool shift, bool altGr, bool capsLock, uint32_t language, uint8_t& out)
{
    out = 0;
    if (const KeyChars* key = PrintableKey(code, language)) {
        if (altGr)
            out = key->altGr;
        else
            out = (shift != (capsLock && CapsShifts(*key))) ? key->shift : key->base;
    } else if (!altGr) {
        out = FixedChar(code);
    }
    return out != 0 ? 1 : 0;
}

int ToLatin1(uint32_t vk, const uint8_t keyState[256], uint32_t language, uint8_t& out)
{
    out = 0;
    // The key itself: the extended twin of a key types as the key does (numeric-pad Enter).
    uint32_t code = 0;
    for (uint32_t c = 1; c < 256 && code == 0; ++c)
        if (VirtualKeyOfCode(uint8_t(c), language) == vk)
            code = c;
    if (code == 0)
        return 0;
    const bool shift = keyState[VK_SHIFT] & 0x80;
    const bool control = keyState[VK_CONTROL] & 0x80;
    const bool menu = keyState[VK_MENU] & 0x80;
    const bool caps = keyState[VK_CAPITAL] & 1;
    if (control && !menu) {
        // Control with a letter gives its control code; nothing else types.
        if (vk >= 'A' && vk <= 'Z') {
            out = uint8_t(vk - 'A' + 1);
            return 1;
        }
        return 0;
    }
    return CodeToLatin1(uint8_t(code), shift, control && menu, caps, language, out);
}

uint32_t LayoutFromKeys(uint32_t keyOn16, uint32_t keyOn21, uint32_t keyOn39)
{
    if (keyOn16 == 'a')
        return kLayoutFrench;
    if (keyOn21 == 'z')
        return kLayoutGerman;
    if (keyOn39 == 241)
        return kLayoutSpanish;
    if (keyOn39 == 242)
        return kLayoutItalian;
    return kLayoutEnglish;
}

} // namespace Platform
