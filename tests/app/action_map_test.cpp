#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "app/action_map.h"
#include "input_fixture.h"
#include "platform/scan_codes.h"

namespace {

// Every keyboard code and controller code bound, with the actions it holds down.
struct BoundCodes {
    std::map<int32_t, std::set<int32_t>> keys;
    std::map<int32_t, std::set<int32_t>> buttons;
};

BoundCodes GameMapTable()
{
    using namespace ScanCode;
    BoundCodes t;
    auto key = [&](int32_t code, std::set<int32_t> actions) { t.keys[code] = std::move(actions); };
    auto button = [&](int32_t code, std::set<int32_t> actions) { t.buttons[code] = std::move(actions); };
    key(kEscape, {0, 20});
    key(kNumpad8, {1});
    key(kUp, {1});
    key(kNumpad2, {2});
    key(kDown, {2});
    key(kNumpad4, {3});
    key(kLeft, {3});
    key(kNumpad6, {4});
    key(kRight, {4});
    key(kSpace, {5});
    key(kReturn, {6});
    key(kNumpadEnter, {6});
    for (int32_t i = 0; i < 10; ++i)
        key(kF1 + i, {7 + i});
    key(kF11, {17});
    key(kF12, {18});
    key(kNumpad7, {19});
    key(kTab, {19});
    key(kNumpad0, {20});
    key(kLShift, {21});
    key(kRShift, {21});
    key(kLControl, {22});
    key(kRControl, {22});
    key(kPrior, {23});
    key(kNext, {24});
    key(kSubtract, {25});
    key(kAdd, {26});
    button(0, {1});
    button(1, {2});
    button(2, {3});
    button(3, {4});
    button(4, {6});
    button(5, {20});
    button(6, {26});
    button(7, {25});
    button(8, {27});
    button(9, {28});
    button(10, {29});
    button(11, {30});
    return t;
}

BoundCodes TextMapTable()
{
    using namespace ScanCode;
    BoundCodes t;
    auto key = [&](int32_t code, std::set<int32_t> actions) { t.keys[code] = std::move(actions); };
    key(kEscape, {0, 8});
    key(kUp, {1});
    key(kDown, {2});
    key(kLeft, {3});
    key(kRight, {4});
    key(kSpace, {5});
    key(kReturn, {6});
    key(kNumpadEnter, {6});
    key(kTab, {7});
    key(14, {9});
    key(211, {10});
    key(199, {11});
    key(207, {12});
    key(kLShift, {13});
    key(kRShift, {13});
    key(58, {14});
    key(43, {15});
    key(11, {16});
    key(82, {16});
    const int32_t pad[9] = {79, 80, 81, 75, 76, 77, 71, 72, 73};
    for (int32_t d = 1; d <= 9; ++d) {
        key(1 + d, {16 + d});
        key(pad[d - 1], {16 + d});
    }
    const int32_t letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    for (int32_t l = 0; l < 26; ++l)
        key(letters[l], {26 + l});
    t.buttons = {{0, {1}}, {1, {2}}, {2, {3}}, {3, {4}}, {4, {6}}, {5, {8}}, {10, {7}}};
    return t;
}

struct ActionMapTest : InputFixture {
    ActionMapTest()
    {
        // One controller with every button, read through the controller source.
        input.raw[0].attached = true;
        input.raw[0].caps = {0, 65535, 0, 65535, 16};
        input.raw[0].pos = {32767, 32767, 0};
    }
    // Presses the code on its device, polls, and collects the actions down; releases again.
    template <class Map>
    std::set<int32_t> ActionsDown(Map& map, int32_t count, bool key, int32_t code)
    {
        if (key)
            Press(uint8_t(code));
        else
            SetButton(code, true);
        map.Poll();
        std::set<int32_t> down;
        for (int32_t a = 0; a < count; ++a)
            if (map.IsDown(a))
                down.insert(a);
        if (key)
            Release(uint8_t(code));
        else
            SetButton(code, false);
        map.Poll();
        return down;
    }
    void SetButton(int32_t code, bool held)
    {
        auto& pos = input.raw[0].pos;
        switch (code) {
        case kJoyUp: pos.y = held ? 0 : 32767; break;
        case kJoyDown: pos.y = held ? 65535 : 32767; break;
        case kJoyLeft: pos.x = held ? 0 : 32767; break;
        case kJoyRight: pos.x = held ? 65535 : 32767; break;
        default:
            if (held)
                pos.buttons |= 1u << (code - kJoyButton0);
            else
                pos.buttons &= ~(1u << (code - kJoyButton0));
        }
    }
    template <class Map>
    void CheckTable(Map& map, int32_t count, const BoundCodes& table)
    {
        for (const auto& [code, actions] : table.keys)
            EXPECT_EQ(ActionsDown(map, count, true, code), actions) << "key " << code;
        for (const auto& [code, actions] : table.buttons)
            EXPECT_EQ(ActionsDown(map, count, false, code), actions) << "button " << code;
    }
};

TEST_F(ActionMapTest, EachBoundCodeHoldsExactlyItsActions)
{
    CInputManager map;
    CheckTable(map, CActionMap::kMaxActions, GameMapTable());
    // A key bound to nothing holds nothing.
    EXPECT_TRUE(ActionsDown(map, CActionMap::kMaxActions, true, ScanCode::LetterKey(0)).empty());
}

TEST_F(ActionMapTest, TheTextKeysHoldExactlyTheirActions)
{
    CTextInputKeys map;
    CheckTable(map, kTextActionCount, TextMapTable());
}

TEST_F(ActionMapTest, TheGameMapBindsInTheTablesOrderWithTheLastFourButtonsTurned)
{
    CInputManager map;
    EXPECT_EQ(map.DeviceCount(), 2);
    EXPECT_EQ(map.Device(0), &map.Keyboard());
    EXPECT_EQ(map.Device(1), &map.Controller());
    EXPECT_EQ(map.Controller().GetButtonCount(), 15u);
    EXPECT_EQ(CInputManager::Instance(), &map);
    EXPECT_EQ(map.BindingCount(20), 3u);
    for (int32_t a = 31; a < 88; ++a)
        EXPECT_EQ(map.BindingCount(a), 0u) << a;
}

TEST_F(ActionMapTest, AnActionWithoutBindingsIsNeverDown)
{
    CActionMap map;
    CKeyboardDevice keyboard;
    map.AddDevice(&keyboard);
    map.Bind(3, &keyboard, ScanCode::kSpace);
    Press(ScanCode::kSpace);
    map.Poll();
    EXPECT_TRUE(map.IsDown(3));
    for (int32_t a : {0, 2, 4, 87}) {
        EXPECT_FALSE(map.IsDown(a));
        EXPECT_FALSE(map.IsTriggered(a));
    }
}

TEST_F(ActionMapTest, ActionsAndDevicesOutsideTheTablesAreRefused)
{
    CActionMap map;
    CKeyboardDevice keyboard;
    map.Bind(88, &keyboard, ScanCode::kSpace);
    map.Bind(-1, &keyboard, ScanCode::kSpace);
    map.Bind(1, nullptr, ScanCode::kSpace);
    EXPECT_EQ(map.BindingCount(1), 0u);
    Press(ScanCode::kSpace);
    keyboard.Poll();
    EXPECT_FALSE(map.IsDown(88));
    EXPECT_FALSE(map.IsTriggered(-1));
    EXPECT_FALSE(map.IsDown(INT32_MAX));
    for (int i = 0; i < 20; ++i)
        map.AddDevice(&keyboard);
    EXPECT_EQ(map.DeviceCount(), 16);
    EXPECT_EQ(map.Device(16), nullptr);
    EXPECT_EQ(map.Device(-1), nullptr);
    map.ClearDevices();
    EXPECT_EQ(map.DeviceCount(), 0);
}

TEST_F(ActionMapTest, DisableForFrameSilencesEverythingButShiftHeldUntilTheNextPoll)
{
    CInputManager map;
    Press(ScanCode::kLShift);
    Press(ScanCode::kSpace);
    map.Poll();
    ASSERT_TRUE(map.IsDown(kActionSpace));
    map.DisableForFrame();
    for (int32_t a = 0; a < CActionMap::kMaxActions; ++a) {
        EXPECT_FALSE(map.IsDown(a)) << a;
        EXPECT_FALSE(map.IsTriggered(a)) << a;
    }
    EXPECT_TRUE(CInputManager::IsShiftHeld());
    EXPECT_TRUE(map.IsDisabled());
    map.Poll();
    EXPECT_TRUE(map.IsDown(kActionSpace));
    Release(ScanCode::kLShift);
    map.Poll();
    EXPECT_FALSE(CInputManager::IsShiftHeld());
}

TEST_F(ActionMapTest, ShiftHeldAloneKeepsTheIdleCountAtZero)
{
    CInputManager map;
    map.Poll();
    map.Poll();
    EXPECT_EQ(map.IdleFrames(), 2u);
    Press(ScanCode::kRShift);
    for (int i = 0; i < 5; ++i) {
        map.Poll();
        EXPECT_EQ(map.IdleFrames(), 0u);
    }
    Release(ScanCode::kRShift);
    map.Poll();
    EXPECT_EQ(map.IdleFrames(), 1u);
}

TEST_F(ActionMapTest, TheTextIdleCountResetsOnlyOnANewPressAndStopsAt255)
{
    CTextInputKeys keys;
    keys.UpdateIdle();
    EXPECT_EQ(keys.IdleFrames(), 1u);
    Press(ScanCode::LetterKey(4));
    keys.UpdateIdle();
    EXPECT_EQ(keys.IdleFrames(), 0u);
    // Held, not new: counting goes on.
    keys.UpdateIdle();
    keys.UpdateIdle();
    EXPECT_EQ(keys.IdleFrames(), 2u);
    for (int i = 0; i < 300; ++i)
        keys.UpdateIdle();
    EXPECT_EQ(keys.IdleFrames(), 255u);
}

} // namespace
