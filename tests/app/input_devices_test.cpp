#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/input_device.h"
#include "app/mouse.h"
#include "input_fixture.h"
#include "platform/scan_codes.h"

namespace {

using DevicesTest = InputFixture;

TEST_F(DevicesTest, AKeyHeldForThreePollsIsTriggeredInTheFirstOnly)
{
    CKeyboardDevice keyboard;
    ASSERT_TRUE(keyboard.IsAcquired());
    Press(ScanCode::kSpace);
    bool triggered[3], down[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(keyboard.Poll(), 0);
        triggered[i] = keyboard.IsTriggered(ScanCode::kSpace);
        down[i] = keyboard.IsDown(ScanCode::kSpace);
    }
    EXPECT_TRUE(triggered[0]);
    EXPECT_FALSE(triggered[1]);
    EXPECT_FALSE(triggered[2]);
    EXPECT_TRUE(down[0] && down[1] && down[2]);
    Release(ScanCode::kSpace);
    keyboard.Poll();
    EXPECT_FALSE(keyboard.IsDown(ScanCode::kSpace));
    // Extended keys read by their own code, apart from their twins.
    Press(ScanCode::kUp);
    keyboard.Poll();
    EXPECT_TRUE(keyboard.IsDown(ScanCode::kUp));
    EXPECT_FALSE(keyboard.IsDown(ScanCode::kNumpad8));
}

// Presses and releases between two frames, as a quick hand makes them: each frame that
// follows samples the key or button once. downs: what the frames see, '1' down.
struct EdgeCase {
    const char* name;
    bool heldBefore;    // held and seen in a frame before the events
    const char* events; // 'p' press, 'r' release, all before the first frame
    const char* downs;
};
constexpr EdgeCase kEdgeCases[] = {
    {"a tap", false, "pr", "100"},
    {"three taps", false, "prprpr", "1010100"},
    {"a press held", false, "p", "111"},
    {"a release", true, "r", "000"},
    {"released and pressed again", true, "rp", "011"},
    {"released, tapped and pressed again", true, "rprp", "01011"},
};

// Runs every case on a device: press and release it, sample a frame and read the sample.
void CheckEdgeCases(const std::function<void(bool down)>& set, const std::function<bool()>& frame)
{
    for (const EdgeCase& c : kEdgeCases) {
        if (c.heldBefore) {
            set(true);
            frame();
        }
        for (const char* e = c.events; *e; ++e)
            set(*e == 'p');
        std::string downs;
        for (const char* d = c.downs; *d; ++d)
            downs += frame() ? '1' : '0';
        EXPECT_EQ(downs, c.downs) << c.name;
        set(false);
        frame();
        frame();
    }
}

TEST_F(DevicesTest, EveryKeyPressAndReleaseBetweenTwoPollsIsSeen)
{
    CKeyboardDevice keyboard;
    int triggers = 0;
    CheckEdgeCases([&](bool down) { down ? Press(ScanCode::kSpace) : Release(ScanCode::kSpace); },
                   [&] {
                       keyboard.Poll();
                       triggers += keyboard.IsTriggered(ScanCode::kSpace) ? 1 : 0;
                       return keyboard.IsDown(ScanCode::kSpace);
                   });
    // One trigger per press, those made before the events included: 1 + 3 + 1 + 1 + 2 + 3.
    EXPECT_EQ(triggers, 11);
}

TEST_F(DevicesTest, EveryClickBetweenTwoFramesIsSeen)
{
    CPolledMouse mouse;
    mouse.Update();
    mouse.Update();
    int presses = 0, releases = 0;
    CheckEdgeCases(
        [&](bool down) {
            windows.Inject(down ? WM_LBUTTONDOWN : WM_LBUTTONUP, down ? MK_LBUTTON : 0, WindowParam::PackPoint(9, 9));
            Pump();
        },
        [&] {
            mouse.Update();
            presses += mouse.IsLeftPressed() ? 1 : 0;
            releases += mouse.IsLeftReleased() ? 1 : 0;
            return mouse.IsLeftDown();
        });
    EXPECT_EQ(presses, 11);
    EXPECT_EQ(releases, 11);
}

TEST_F(DevicesTest, PressesBeforeTheKeyboardWasMadeAreNotItsOwn)
{
    Press(ScanCode::kSpace);
    Release(ScanCode::kSpace);
    CKeyboardDevice keyboard;
    keyboard.Poll();
    EXPECT_FALSE(keyboard.IsDown(ScanCode::kSpace));
}

TEST_F(DevicesTest, CodesOutsideTheTableReadFalse)
{
    CKeyboardDevice keyboard;
    Press(ScanCode::kSpace);
    keyboard.Poll();
    for (int32_t code : {-1, 256, 1000, INT32_MIN}) {
        EXPECT_FALSE(keyboard.IsDown(code)) << code;
        EXPECT_FALSE(keyboard.IsTriggered(code)) << code;
    }
    CControllerDevice controller;
    EXPECT_FALSE(controller.IsDown(-5));
    EXPECT_EQ(controller.State(), nullptr);
}

TEST_F(DevicesTest, AfterDeactivationAndActivationTheKeyboardReadsAgain)
{
    CKeyboardDevice keyboard;
    Press(ScanCode::LetterKey(0));
    ASSERT_EQ(keyboard.Poll(), 0);
    ASSERT_TRUE(keyboard.IsDown(ScanCode::LetterKey(0)));
    input.SetFocus(false);
    Pump();
    // The loss is seen at the next poll: nothing reads as held.
    EXPECT_EQ(keyboard.Poll(), 1);
    EXPECT_FALSE(keyboard.IsDown(ScanCode::LetterKey(0)));
    EXPECT_FALSE(keyboard.IsAcquired());
    EXPECT_EQ(keyboard.Poll(), 1);
    input.SetFocus(true);
    Pump();
    // The activation message re-acquires before any poll.
    EXPECT_TRUE(keyboard.IsAcquired());
    Press(ScanCode::LetterKey(0));
    EXPECT_EQ(keyboard.Poll(), 0);
    EXPECT_TRUE(keyboard.IsTriggered(ScanCode::LetterKey(0)));
}

TEST_F(DevicesTest, FocusLostAndRegainedBetweenPollsReadsAgainAtOnce)
{
    CKeyboardDevice keyboard;
    input.SetFocus(false);
    input.SetFocus(true);
    Press(ScanCode::LetterKey(1));
    EXPECT_EQ(keyboard.Poll(), 0);
    EXPECT_TRUE(keyboard.IsDown(ScanCode::LetterKey(1)));
}

TEST_F(DevicesTest, TheSharedObjectLivesFromTheFirstDeviceToTheLast)
{
    EXPECT_EQ(DirectInputObject::UseCount(), 0);
    {
        CKeyboardDevice a;
        EXPECT_EQ(input.ControllersOpen(), 1);
        CKeyboardDevice b;
        EXPECT_EQ(DirectInputObject::UseCount(), 2);
        EXPECT_EQ(input.ControllersOpen(), 1);
    }
    EXPECT_EQ(DirectInputObject::UseCount(), 0);
    EXPECT_EQ(DirectInputObject::Get(), nullptr);
    EXPECT_EQ(input.ControllersOpen(), 0);
}

TEST(CreateDirectInputTest, NeedsTheComponentCountAndAnInputSystem)
{
    Platform::CInputSystem* out = nullptr;
    EXPECT_EQ(CreateDirectInput(out, kInputVersionKeyboard), 1);
    ComInitAcquire();
    EXPECT_EQ(CreateDirectInput(out, kInputVersionKeyboard), 2);
    Platform::CHeadlessInputSystem input;
    Platform::InstallInputSystem(&input);
    EXPECT_EQ(CreateDirectInput(out, kInputVersionKeyboard), 0);
    EXPECT_EQ(out, &input);
    Platform::InstallInputSystem(nullptr);
    ComInitRelease();
}

TEST(AxisSplitTest, ThirdsOfTheRange)
{
    struct Case {
        int32_t min, max, low, high;
    };
    for (const Case& c : {Case{0, 65535, 21845, 43690}, Case{-32768, 32767, -10923, 10922}, Case{0, 2, 0, 1}}) {
        const AxisThresholds t = SplitAxis(c.min, c.max);
        EXPECT_EQ(t.low, c.low) << c.min << ".." << c.max;
        EXPECT_EQ(t.high, c.high) << c.min << ".." << c.max;
    }
}

struct JoystickFixture : InputFixture {
    void Attach(int id, int32_t min = 0, int32_t max = 65535)
    {
        auto& j = input.raw[id];
        j.attached = true;
        j.caps = {min, max, min, max, 15};
        j.pos = {(min + max) / 2, (min + max) / 2, 0};
    }
};

TEST_F(JoystickFixture, SourceTwoFindsTheSecondJoystickAlone)
{
    Attach(1);
    CWinmmJoystick joystick(kSourceEitherJoystick, 2);
    EXPECT_TRUE(joystick.IsOpen());
    EXPECT_EQ(joystick.JoystickId(), 1u);
    input.raw[1].pos.buttons = 1;
    ASSERT_EQ(joystick.Poll(), 0);
    EXPECT_TRUE(joystick.IsTriggered(kJoyButton0));
    // Source 0 alone does not find it, and becomes none.
    CWinmmJoystick first(kSourceJoystick1, 2);
    EXPECT_FALSE(first.IsOpen());
    EXPECT_EQ(first.Source(), kSourceNone);
    EXPECT_EQ(first.Poll(), 1);
}

TEST_F(JoystickFixture, NoJoysticksAtAllGivesOne)
{
    input.SetRawJoystickCount(0);
    CWinmmJoystick joystick(kSourceEitherJoystick, 2);
    EXPECT_EQ(joystick.Open(), 1);
}

TEST_F(JoystickFixture, FifteenButtonsAreReadThroughTheExtendedReading)
{
    Attach(0);
    CWinmmJoystick joystick(kSourceJoystick1, 15);
    input.raw[0].pos.buttons = 0x7FFF; // buttons 1 to 15
    ASSERT_EQ(joystick.Poll(), 0);
    EXPECT_EQ(input.lastRawRead, 2);
    for (int32_t code = 4; code <= 18; ++code)
        EXPECT_TRUE(joystick.IsDown(code)) << code;
    EXPECT_FALSE(joystick.IsDown(19));
    // Four buttons fit the basic reading.
    joystick.SetButtonCount(4);
    ASSERT_EQ(joystick.Poll(), 0);
    EXPECT_EQ(input.lastRawRead, 1);
    EXPECT_TRUE(joystick.IsDown(7));
    EXPECT_FALSE(joystick.IsDown(8));
}

TEST_F(JoystickFixture, MoreButtonsThanTheWordHoldsReportOnlyWhatFits)
{
    Attach(0);
    CWinmmJoystick joystick(kSourceJoystick1, 300);
    input.raw[0].pos.buttons = 0xFFFFFFFFu;
    ASSERT_EQ(joystick.Poll(), 0);
    EXPECT_TRUE(joystick.IsDown(4 + 31));
    EXPECT_FALSE(joystick.IsDown(4 + 32));
    EXPECT_FALSE(joystick.IsDown(255));
}

TEST_F(JoystickFixture, DirectionsSplitTheAxesInThirds)
{
    Attach(0);
    CWinmmJoystick joystick(kSourceJoystick1, 2);
    EXPECT_EQ(joystick.XThresholds().low, 21845);
    EXPECT_EQ(joystick.XThresholds().high, 43690);
    struct Case {
        int32_t x, y;
        bool up, down, left, right;
    };
    const Case cases[] = {
        {21845, 43690, false, false, false, false},
        {21844, 43691, false, true, true, false},
        {43691, 21844, true, false, false, true},
        {0, 0, true, false, true, false},
    };
    for (const Case& c : cases) {
        input.raw[0].pos.x = c.x;
        input.raw[0].pos.y = c.y;
        ASSERT_EQ(joystick.Poll(), 0);
        EXPECT_EQ(joystick.IsDown(kJoyUp), c.up) << c.x << "," << c.y;
        EXPECT_EQ(joystick.IsDown(kJoyDown), c.down) << c.x << "," << c.y;
        EXPECT_EQ(joystick.IsDown(kJoyLeft), c.left) << c.x << "," << c.y;
        EXPECT_EQ(joystick.IsDown(kJoyRight), c.right) << c.x << "," << c.y;
    }
}

TEST_F(JoystickFixture, AFailingReadGivesTwo)
{
    Attach(0);
    CWinmmJoystick joystick(kSourceJoystick1, 2);
    input.raw[0].failRead = true;
    EXPECT_EQ(joystick.Poll(), 2);
}

TEST_F(JoystickFixture, AnEmptyEnumerationEntryBecomesSourceNineteenAndReadsNothing)
{
    input.AddController(500);
    CDirectInputJoystick second(kSourceFirstController + 1, 4);
    EXPECT_FALSE(second.IsOpen());
    EXPECT_EQ(second.Source(), kSourceNone);
    EXPECT_EQ(second.Poll(), 1);
    for (int32_t code = 0; code < 8; ++code)
        EXPECT_FALSE(second.IsDown(code));
}

TEST_F(JoystickFixture, TheEnumerationIsFilledOnceForAllControllerJoysticks)
{
    input.AddController(500);
    {
        CDirectInputJoystick a(kSourceFirstController, 4);
        input.AddController(600);
        CDirectInputJoystick b(kSourceFirstController + 1, 4);
        EXPECT_TRUE(a.IsOpen());
        // The second controller came after the table was filled.
        EXPECT_FALSE(b.IsOpen());
        EXPECT_EQ(input.EnumerationCount(), 1);
    }
    EXPECT_EQ(JoystickEnumeration::Get(), nullptr);
    CDirectInputJoystick c(kSourceFirstController + 1, 4);
    EXPECT_TRUE(c.IsOpen());
    EXPECT_EQ(input.EnumerationCount(), 2);
}

TEST_F(JoystickFixture, AControllerReadsItsStickAndButtonsAndNothingOnceGone)
{
    auto pad = input.AddController(77);
    CDirectInputJoystick joystick(kSourceFirstController, 11);
    ASSERT_TRUE(joystick.IsOpen());
    EXPECT_EQ(joystick.XThresholds().low, -10923);
    EXPECT_EQ(joystick.XThresholds().high, 10922);
    pad->state.x = -10924;
    pad->state.y = 10923;
    pad->state.buttons[0] = 0x80;
    pad->state.buttons[10] = 0x80;
    ASSERT_EQ(joystick.Poll(), 0);
    EXPECT_TRUE(joystick.IsDown(kJoyLeft));
    EXPECT_TRUE(joystick.IsDown(kJoyDown));
    EXPECT_FALSE(joystick.IsDown(kJoyUp));
    EXPECT_TRUE(joystick.IsDown(kJoyButton0));
    EXPECT_TRUE(joystick.IsDown(kJoyButton0 + 10));
    pad->attached = false;
    EXPECT_EQ(joystick.Poll(), 1);
    EXPECT_FALSE(joystick.IsDown(kJoyButton0));
    EXPECT_FALSE(joystick.IsDown(kJoyLeft));
}

TEST_F(JoystickFixture, AControllerIsReadOnlyWhileTheWindowHasTheFocus)
{
    auto pad = input.AddController(77);
    CDirectInputJoystick joystick(kSourceFirstController, 4);
    pad->state.buttons[1] = 0x80;
    ASSERT_EQ(joystick.Poll(), 0);
    input.SetFocus(false);
    Pump();
    EXPECT_EQ(joystick.Poll(), 1);
    EXPECT_FALSE(joystick.IsDown(kJoyButton0 + 1));
    input.SetFocus(true);
    Pump();
    EXPECT_TRUE(joystick.IsAcquired());
    EXPECT_EQ(joystick.Poll(), 0);
    EXPECT_TRUE(joystick.IsTriggered(kJoyButton0 + 1));
}

TEST_F(JoystickFixture, TheControllerJoystickTakesKeyMessagesAndLeavesTheWindowWithItsLife)
{
    input.AddController(77);
    const size_t before = app.window.ListenerCount();
    {
        CDirectInputJoystick joystick(kSourceFirstController, 4);
        EXPECT_EQ(app.window.ListenerCount(), before + 1);
        EXPECT_EQ(Platform::SendMessage(app.window.Handle(), WM_KEYDOWN, 'A', 0), 1);
        EXPECT_EQ(Platform::SendMessage(app.window.Handle(), WM_SYSKEYDOWN, 'A', 0), 1);
        EXPECT_EQ(Platform::SendMessage(app.window.Handle(), WM_MOUSEMOVE, 0, 0), 0);
    }
    EXPECT_EQ(app.window.ListenerCount(), before);
    EXPECT_EQ(Platform::SendMessage(app.window.Handle(), WM_KEYDOWN, 'A', 0), 0);
}

TEST_F(JoystickFixture, TheControllerDeviceOpensItsSourceOnTheFirstPoll)
{
    Attach(1);
    CControllerDevice controller;
    EXPECT_EQ(controller.Joystick(), nullptr);
    EXPECT_EQ(controller.GetButtonCount(), 2u);
    EXPECT_EQ(controller.Source(), kSourceEitherJoystick);
    input.raw[1].pos.buttons = 2;
    EXPECT_EQ(controller.Poll(), 0);
    ASSERT_NE(controller.Joystick(), nullptr);
    EXPECT_TRUE(controller.IsDown(kJoyButton0 + 1));
    // A new source closes the old joystick; a controller source registers and leaves again.
    input.AddController(5);
    const size_t before = app.window.ListenerCount();
    controller.SetSource(kSourceFirstController);
    EXPECT_EQ(controller.Joystick(), nullptr);
    EXPECT_EQ(controller.Poll(), 0);
    EXPECT_EQ(app.window.ListenerCount(), before + 1);
    controller.SetSource(kSourceNone);
    EXPECT_EQ(app.window.ListenerCount(), before);
    EXPECT_EQ(controller.Poll(), -1);
    EXPECT_FALSE(controller.IsDown(kJoyButton0 + 1));
    controller.SetSource(42);
    EXPECT_EQ(controller.OpenSource(), 1);
}

TEST_F(JoystickFixture, ASourceThatDoesNotOpenStaysAttachedAndIsPolledAgain)
{
    CControllerDevice controller;
    controller.SetSource(kSourceFirstController + 3);
    EXPECT_EQ(controller.Poll(), -1);
    ASSERT_NE(controller.Joystick(), nullptr);
    EXPECT_EQ(controller.Joystick()->Source(), kSourceNone);
    EXPECT_EQ(controller.Poll(), 1);
}

} // namespace
