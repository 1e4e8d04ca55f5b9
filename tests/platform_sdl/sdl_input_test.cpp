#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "app/input_device.h"
#include "app/thread.h"
#include "platform/keyboard_layout.h"
#include "platform/scan_codes.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_keys.h"
#include "sdl_test_backend.h"

namespace {

using namespace Platform;

TEST(SdlKeys, EveryScancodeOfTheTableGivesItsGameCode)
{
    int count = 0;
    const SdlKey* table = SdlKeyTable(count);
    std::set<int> codes;
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(GameCodeOf(table[i].scancode), table[i].gameCode) << SDL_GetScancodeName(table[i].scancode);
        codes.insert(table[i].gameCode);
    }
    // A 105-key ISO keyboard: one code per key.
    EXPECT_EQ(codes.size(), 105u);
    EXPECT_EQ(GameCodeOf(SDL_SCANCODE_KP_ENTER), 156);
    EXPECT_EQ(GameCodeOf(SDL_SCANCODE_RCTRL), 157);
    EXPECT_EQ(GameCodeOf(SDL_SCANCODE_RALT), 184);
    EXPECT_EQ(GameCodeOf(SDL_SCANCODE_NONUSBACKSLASH), 86);
    EXPECT_EQ(GameCodeOf(SDL_SCANCODE_KP_8), 72);
    EXPECT_EQ(GameCodeOf(SDL_SCANCODE_UP), 200);
    EXPECT_EQ(GameCodeOf(SDL_SCANCODE_F13), 0);
    EXPECT_EQ(GameCodeOf(SDL_Scancode(SDL_NUM_SCANCODES)), 0);
    // Every code the two action maps bind can be reached.
    std::set<int> bound = {1,  72,  200, 80,  208, 75, 203, 77,  205, 57,  28, 156, 87, 88, 71, 15, 82, 42, 54,
                           29, 157, 201, 209, 74,  78, 14,  211, 199, 207, 58, 43,  11, 79, 80, 81, 73, 76};
    for (int f = 59; f <= 68; ++f)
        bound.insert(f);
    for (int d = 0; d <= 9; ++d)
        bound.insert(ScanCode::DigitKey(d));
    for (int l = 0; l < 26; ++l)
        bound.insert(ScanCode::LetterKey(l));
    for (int code : bound)
        EXPECT_TRUE(codes.count(code)) << code;
    // And each has a virtual key on every layout.
    for (uint32_t layout : {kLayoutEnglish, kLayoutGerman, kLayoutFrench, kLayoutSpanish, kLayoutItalian})
        for (int code : codes)
            EXPECT_NE(VirtualKeyOfCode(uint8_t(code), layout), 0u) << code << " on " << layout;
}

void Push(SDL_EventType type, SDL_Scancode scancode, bool repeat = false)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat ? 1 : 0;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

void PushFocus(bool gained)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

TEST(SdlKeyboard, KeyEventsGiveKeyMessagesAndTheStateByGameCode)
{
    auto backend = DummyBackend();
    ASSERT_NE(backend, nullptr);
    auto window = backend->CreateWindow({"keys", "keys", 800, 600, false});
    ASSERT_NE(window, nullptr);
    PushFocus(true);
    Drain(*backend);
    ASSERT_TRUE(backend->KeyboardFocus());

    struct Step {
        SDL_EventType type;
        SDL_Scancode scancode;
        bool repeat;
        Expected message;
    };
    const Step steps[] = {
        {SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, false, {WM_KEYDOWN, VK_SHIFT, KeyParam::Pack(42, false, false)}},
        {SDL_KEYDOWN, SDL_SCANCODE_A, false, {WM_KEYDOWN, 'A', KeyParam::Pack(30, false, false)}},
        {SDL_KEYDOWN, SDL_SCANCODE_A, true, {WM_KEYDOWN, 'A', KeyParam::Pack(30, true, false)}},
        {SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, false, {WM_KEYDOWN, VK_RETURN, KeyParam::Pack(156, false, false)}},
        {SDL_KEYDOWN, SDL_SCANCODE_3, false, {WM_KEYDOWN, '3', KeyParam::Pack(4, false, false)}},
        {SDL_KEYDOWN, SDL_SCANCODE_LALT, false, {WM_SYSKEYDOWN, VK_MENU, KeyParam::Pack(56, false, false)}},
        {SDL_KEYDOWN, SDL_SCANCODE_F4, false, {WM_SYSKEYDOWN, VK_F1 + 3, KeyParam::Pack(62, false, false)}},
        {SDL_KEYUP, SDL_SCANCODE_LALT, false, {WM_KEYUP, VK_MENU, KeyParam::Pack(56, true, true)}},
        {SDL_KEYDOWN, SDL_SCANCODE_DELETE, false, {WM_KEYDOWN, VK_DELETE, KeyParam::Pack(211, false, false)}},
    };
    for (const Step& s : steps) {
        Push(s.type, s.scancode, s.repeat);
        const auto got = Drain(*backend);
        ASSERT_EQ(got.size(), 1u) << SDL_GetScancodeName(s.scancode);
        EXPECT_EQ(got[0].code, s.message.code) << SDL_GetScancodeName(s.scancode);
        EXPECT_EQ(got[0].wParam, s.message.wParam) << SDL_GetScancodeName(s.scancode);
        EXPECT_EQ(got[0].lParam, s.message.lParam) << SDL_GetScancodeName(s.scancode);
    }
    EXPECT_EQ(KeyParam::ScanCode(KeyParam::Pack(156, false, false)), 0x1C);
    EXPECT_TRUE(KeyParam::Extended(KeyParam::Pack(156, false, false)));

    uint8_t state[256];
    ASSERT_EQ(backend->ReadKeyboard(state), kInputOk);
    std::set<int> held;
    for (int c = 0; c < 256; ++c)
        if (state[c] & 0x80)
            held.insert(c);
    EXPECT_EQ(held, (std::set<int>{42, 30, 156, 4, 62, 211}));
    uint8_t keys[256];
    backend->ReadVirtualKeys(keys);
    EXPECT_TRUE(keys[VK_SHIFT] & 0x80);
    EXPECT_FALSE(keys[VK_MENU] & 0x80);
    uint8_t typed = 0;
    ASSERT_EQ(ToLatin1('A', keys, kLayoutEnglish, typed), 1);
    EXPECT_EQ(typed, 'A');

    // Focus away: every key released, the loss reported once, then nothing while away.
    PushFocus(false);
    Drain(*backend);
    EXPECT_EQ(backend->ReadKeyboard(state), kInputLost);
    EXPECT_EQ(backend->ReadKeyboard(state), kInputFailed);
    PushFocus(true);
    Drain(*backend);
    ASSERT_EQ(backend->ReadKeyboard(state), kInputOk);
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(state[c], 0) << c;
    // A scancode the game does not know sends nothing.
    Push(SDL_KEYDOWN, SDL_SCANCODE_F20);
    EXPECT_TRUE(Drain(*backend).empty());
}

// A virtual game controller with every axis and button SDL names, attached for a test.
struct VirtualPad {
    int index = -1;
    SDL_Joystick* handle = nullptr;
    explicit VirtualPad(SDL_JoystickType type)
    {
        index = SDL_JoystickAttachVirtual(type, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index >= 0)
            handle = SDL_JoystickOpen(index);
    }
    ~VirtualPad()
    {
        if (handle)
            SDL_JoystickClose(handle);
        if (index >= 0)
            SDL_JoystickDetachVirtual(index);
    }
    void Axes(int16_t x, int16_t y)
    {
        SDL_JoystickSetVirtualAxis(handle, 0, x);
        SDL_JoystickSetVirtualAxis(handle, 1, y);
    }
    void Button(int button, bool held) { SDL_JoystickSetVirtualButton(handle, button, held ? 1 : 0); }
};

struct SdlControllerTest : ::testing::Test {
    // The dummy driver never gives a window SDL's own focus, behind which SDL holds joystick
    // input back; the window's focus as the game sees it comes from the pushed events.
    bool hint = SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    std::unique_ptr<CSdlBackend> backend = DummyBackend();
    std::unique_ptr<CWindow> window;
    void SetUp() override
    {
        ASSERT_NE(backend, nullptr);
        window = backend->CreateWindow({"pad", "pad", 800, 600, false});
        InstallInputSystem(backend.get());
        PushFocus(true);
        Drain(*backend);
        // The subsystems stay up for the pad's attachment.
        ASSERT_EQ(backend->OpenControllers(), 0);
    }
    void TearDown() override
    {
        backend->CloseControllers();
        InstallInputSystem(nullptr);
    }
};

TEST_F(SdlControllerTest, AVirtualJoystickDrivesSourceTwo)
{
    VirtualPad pad(SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    ASSERT_NE(pad.handle, nullptr) << SDL_GetError();
    CControllerDevice controller;
    controller.SetButtonCount(15);
    ASSERT_EQ(controller.Poll(), 0);
    const AxisThresholds t = SplitAxis(-32768, 32767);
    struct Case {
        int16_t x, y;
        bool up, down, left, right;
    };
    const Case cases[] = {
        {int16_t(t.low), int16_t(t.high), false, false, false, false},
        {int16_t(t.low - 1), int16_t(t.high + 1), false, true, true, false},
        {int16_t(t.high + 1), int16_t(t.low - 1), true, false, false, true},
    };
    for (const Case& c : cases) {
        pad.Axes(c.x, c.y);
        ASSERT_EQ(controller.Poll(), 0);
        EXPECT_EQ(controller.IsDown(kJoyUp), c.up) << c.x << "," << c.y;
        EXPECT_EQ(controller.IsDown(kJoyDown), c.down) << c.x << "," << c.y;
        EXPECT_EQ(controller.IsDown(kJoyLeft), c.left) << c.x << "," << c.y;
        EXPECT_EQ(controller.IsDown(kJoyRight), c.right) << c.x << "," << c.y;
    }
    // Raw: the buttons in device order, the tenth read through the extended reading.
    pad.Button(9, true);
    ASSERT_EQ(controller.Poll(), 0);
    EXPECT_TRUE(controller.IsTriggered(kJoyButton0 + 9));
    EXPECT_FALSE(controller.IsDown(kJoyButton0));
}

TEST_F(SdlControllerTest, AVirtualControllerReadsAsAControllerSource)
{
    VirtualPad pad(SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    ASSERT_NE(pad.handle, nullptr) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(pad.index));
    CControllerDevice controller;
    controller.SetButtonCount(15);
    controller.SetSource(kSourceFirstController);
    ASSERT_EQ(controller.Poll(), 0);
    pad.Axes(-20000, 0);
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    pad.Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    pad.Button(SDL_CONTROLLER_BUTTON_GUIDE, true);
    ASSERT_EQ(controller.Poll(), 0);
    EXPECT_TRUE(controller.IsDown(kJoyLeft));
    EXPECT_FALSE(controller.IsDown(kJoyUp));
    EXPECT_TRUE(controller.IsDown(kJoyButton0));
    EXPECT_TRUE(controller.IsDown(kJoyButton0 + 4));
    EXPECT_TRUE(controller.IsDown(kJoyButton0 + 10));
    EXPECT_FALSE(controller.IsDown(kJoyButton0 + 1));
    // Gone: nothing pressed.
    SDL_JoystickClose(pad.handle);
    pad.handle = nullptr;
    SDL_JoystickDetachVirtual(pad.index);
    pad.index = -1;
    EXPECT_EQ(controller.Poll(), 1);
    EXPECT_FALSE(controller.IsDown(kJoyButton0));
    EXPECT_FALSE(controller.IsDown(kJoyLeft));
}

} // namespace
