#include <gtest/gtest.h>

#include <map>

#include "platform/input.h"
#include "platform/keyboard_layout.h"
#include "platform/keyboard_state.h"

namespace {

using namespace Platform;

constexpr uint32_t kLayouts[] = {kLayoutEnglish, kLayoutGerman, kLayoutFrench, kLayoutSpanish, kLayoutItalian};

TEST(KeyboardLayout, EachKeySendsItsOwnVirtualKeyAndIsFoundFromIt)
{
    for (uint32_t layout : kLayouts) {
        std::map<uint32_t, int> owner;
        for (int code = 1; code <= 88; ++code) {
            const uint32_t vk = VirtualKeyOfCode(uint8_t(code), layout);
            if (vk == 0 || code == 54)
                continue; // the right Shift shares the left one's key
            EXPECT_EQ(owner.count(vk), 0u) << "layout " << layout << ": " << code << " and " << owner[vk];
            owner[vk] = code;
            EXPECT_EQ(ScanCodeOfVirtualKey(vk, layout), uint32_t(code)) << "layout " << layout << " code " << code;
        }
        // The extended twins map back to the main block's scan code.
        EXPECT_EQ(ScanCodeOfVirtualKey(VK_RETURN, layout), 28u);
        EXPECT_EQ(VirtualKeyOfCode(156, layout), VK_RETURN);
        EXPECT_EQ(VirtualKeyOfCode(200, layout), VK_UP);
    }
    EXPECT_EQ(ScanCodeOfVirtualKey(0, kLayoutEnglish), 0u);
    EXPECT_EQ(VirtualKeyOfCode(0, kLayoutEnglish), 0u);
}

TEST(KeyboardLayout, LettersFollowTheLayout)
{
    struct Case {
        uint32_t layout;
        uint32_t vk;
        uint32_t scan;
    };
    const Case cases[] = {
        {kLayoutEnglish, 'A', 30}, {kLayoutFrench, 'A', 16}, {kLayoutFrench, 'Q', 30}, {kLayoutFrench, 'M', 39},
        {kLayoutFrench, 'W', 44},  {kLayoutGerman, 'Z', 21}, {kLayoutGerman, 'Y', 44}, {kLayoutItalian, 'Z', 44},
        {kLayoutEnglish, '1', 2},  {kLayoutFrench, '1', 2},  {kLayoutFrench, '0', 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScanCodeOfVirtualKey(c.vk, c.layout), c.scan) << c.layout << " " << char(c.vk);
    // Unknown layouts read as English.
    EXPECT_EQ(ScanCodeOfVirtualKey('A', 0x0411), 30u);
}

// Each layout types every letter, from one key of its own that sends the letter's virtual key
// and types the capital with Shift: a letter missing from one layout cannot be typed in a name.
TEST(KeyboardLayout, EveryLayoutTypesEveryLetterFromOneKey)
{
    for (uint32_t layout : kLayouts) {
        std::map<int, int> keyOf; // letter -> scan code
        for (int code = 1; code <= 88; ++code) {
            uint8_t plain = 0, shifted = 0;
            if (CodeToLatin1(uint8_t(code), false, false, false, layout, plain) == 0 || plain < 'a' || plain > 'z')
                continue;
            EXPECT_EQ(keyOf.count(plain), 0u) << "layout " << layout << ": " << char(plain) << " twice";
            keyOf[plain] = code;
            ASSERT_EQ(CodeToLatin1(uint8_t(code), true, false, false, layout, shifted), 1);
            EXPECT_EQ(shifted, plain - 'a' + 'A') << "layout " << layout << " code " << code;
            EXPECT_EQ(VirtualKeyOfCode(uint8_t(code), layout), uint32_t(plain - 'a' + 'A'))
                << "layout " << layout << " code " << code;
        }
        for (int letter = 'a'; letter <= 'z'; ++letter)
            EXPECT_EQ(keyOf.count(letter), 1u) << "layout " << layout << " has no " << char(letter);
    }
}

TEST(KeyboardLayout, CharactersWithShiftAltGrAndCapsLock)
{
    struct Case {
        uint32_t layout;
        uint8_t code;
        bool shift, altGr, caps;
        int typed; // -1: nothing
    };
    const Case cases[] = {
        {kLayoutEnglish, 30, false, false, false, 'a'}, {kLayoutEnglish, 30, true, false, false, 'A'},
        {kLayoutEnglish, 30, false, false, true, 'A'},  {kLayoutEnglish, 30, true, false, true, 'a'},
        {kLayoutEnglish, 2, false, false, true, '1'},   {kLayoutEnglish, 7, true, false, false, 94},
        {kLayoutEnglish, 16, false, true, false, -1},   {kLayoutEnglish, 59, false, false, false, -1},
        {kLayoutEnglish, 156, false, false, false, 13}, {kLayoutEnglish, 181, false, false, false, '/'},
        {kLayoutGerman, 40, false, false, false, 228},  {kLayoutGerman, 40, false, false, true, 196},
        {kLayoutGerman, 16, false, true, false, '@'},   {kLayoutGerman, 41, false, false, false, 94},
        {kLayoutGerman, 13, false, false, false, 180},  {kLayoutGerman, 13, true, false, false, 96},
        {kLayoutFrench, 3, false, false, false, 233},   {kLayoutFrench, 3, true, false, false, '2'},
        {kLayoutFrench, 3, false, false, true, 233},    {kLayoutFrench, 26, true, false, false, 168},
        {kLayoutFrench, 8, false, true, false, 96},     {kLayoutFrench, 3, false, true, false, 126},
        {kLayoutSpanish, 40, false, false, false, 180}, {kLayoutSpanish, 40, true, false, false, 168},
        {kLayoutSpanish, 39, true, false, false, 209},  {kLayoutSpanish, 5, false, true, false, 126},
        {kLayoutItalian, 26, true, false, false, 233},  {kLayoutItalian, 39, false, false, false, 242},
    };
    for (const Case& c : cases) {
        uint8_t out = 0;
        const int n = CodeToLatin1(c.code, c.shift, c.altGr, c.caps, c.layout, out);
        EXPECT_EQ(n == 0 ? -1 : int(out), c.typed) << c.layout << " code " << int(c.code);
    }
}

TEST(KeyboardLayout, ToLatin1ReadsTheModifiersFromTheVirtualKeyState)
{
    uint8_t keys[256] = {};
    uint8_t out = 0;
    keys[VK_CONTROL] = 0x80;
    ASSERT_EQ(ToLatin1('C', keys, kLayoutEnglish, out), 1);
    EXPECT_EQ(out, 3);
    EXPECT_EQ(ToLatin1('1', keys, kLayoutEnglish, out), 0);
    keys[VK_MENU] = 0x80; // AltGr
    ASSERT_EQ(ToLatin1('Q', keys, kLayoutGerman, out), 1);
    EXPECT_EQ(out, '@');
    keys[VK_CONTROL] = keys[VK_MENU] = 0;
    keys[VK_CAPITAL] = 1;
    ASSERT_EQ(ToLatin1('E', keys, kLayoutFrench, out), 1);
    EXPECT_EQ(out, 'E');
    EXPECT_EQ(ToLatin1(0xFF, keys, kLayoutFrench, out), 0);
}

TEST(KeyboardLayout, TheLanguageFromTheKeysOfFourScancodes)
{
    EXPECT_EQ(LayoutFromKeys('q', 'y', ';'), kLayoutEnglish);
    EXPECT_EQ(LayoutFromKeys('a', 'y', 'm'), kLayoutFrench);
    EXPECT_EQ(LayoutFromKeys('q', 'z', 246), kLayoutGerman);
    EXPECT_EQ(LayoutFromKeys('q', 'y', 241), kLayoutSpanish);
    EXPECT_EQ(LayoutFromKeys('q', 'y', 242), kLayoutItalian);
    EXPECT_EQ(LayoutFromKeys('q', 'y', 'p'), kLayoutEnglish);
}

TEST(KeyboardState, MessagesModifiersAndFocus)
{
    CKeyboardState keyboard;
    keyboard.SetFocus(true);
    WindowMessage m;
    ASSERT_TRUE(keyboard.KeyEvent(184, true, kLayoutGerman, m));
    // AltGr holds Control as well, so its keys stay plain key-downs.
    EXPECT_EQ(m.code, WM_KEYDOWN);
    uint8_t keys[256];
    keyboard.ReadVirtualKeys(keys);
    EXPECT_TRUE(keys[VK_CONTROL] & 0x80);
    EXPECT_TRUE(keys[VK_MENU] & 0x80);
    ASSERT_TRUE(keyboard.KeyEvent(184, false, kLayoutGerman, m));
    EXPECT_EQ(m.code, WM_KEYUP);
    // On English the right Alt is Alt.
    ASSERT_TRUE(keyboard.KeyEvent(184, true, kLayoutEnglish, m));
    EXPECT_EQ(m.code, WM_SYSKEYDOWN);
    keyboard.KeyEvent(184, false, kLayoutEnglish, m);
    // Caps Lock toggles on each press, not on its repeat or release.
    keyboard.KeyEvent(58, true, kLayoutEnglish, m);
    keyboard.KeyEvent(58, true, kLayoutEnglish, m);
    keyboard.KeyEvent(58, false, kLayoutEnglish, m);
    keyboard.ReadVirtualKeys(keys);
    EXPECT_EQ(keys[VK_CAPITAL], 1);
    // So does each key's count of presses.
    uint8_t presses[256];
    keyboard.ReadPresses(presses);
    EXPECT_EQ(presses[58], 1);
    EXPECT_EQ(presses[184], 2);
    EXPECT_FALSE(keyboard.KeyEvent(0x54, true, kLayoutEnglish, m));

    uint8_t state[256];
    keyboard.KeyEvent(30, true, kLayoutEnglish, m);
    ASSERT_EQ(keyboard.Read(state), kInputOk);
    EXPECT_EQ(state[30], 0x80);
    keyboard.SetFocus(false);
    EXPECT_EQ(keyboard.Read(state), kInputLost);
    EXPECT_EQ(keyboard.Read(state), kInputFailed);
    keyboard.SetFocus(true);
    ASSERT_EQ(keyboard.Read(state), kInputOk);
    EXPECT_EQ(state[30], 0);
    keyboard.ReadVirtualKeys(keys);
    EXPECT_EQ(keys[uint8_t('A')], 0);
    EXPECT_EQ(keys[VK_CAPITAL], 1);
}

} // namespace
