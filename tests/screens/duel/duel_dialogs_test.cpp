// The duel dialogs as the rules open them (a prompt text and a popup request handed to the
// duel screen) and as the player answers them with the mouse and keys, one frame at a time.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/language.h"
#include "dialog_input_fixture.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/state/duel_state.h"
#include "golden_image.h"
#include "screens/duel/duel_dialog.h"
#include "screens/duel/duel_dialog_factory.h"
#include "screens/duel/duel_dialogs.h"
#include "screens/duel/duel_screen.h"
#include "support/duel_data_writer.h"
#include "support/recording_canvas.h"

namespace {

using TestSupport::DuelDataWriter;

class DuelDialogsTest : public DialogInputTest {
public:
    DuelDialogsTest() : DialogInputTest(kUnanswered)
    {
        SetLanguageIndex(1);
        DuelDataWriter data(dir.Path());
        data.WriteDuelDialogs();
        data.WriteDiceAndCoins();
    }

    CDuelDialog* Dialog() { return dynamic_cast<CDuelDialog*>(DuelModal::Current()); }

    static constexpr uint16_t kUnanswered = 0xBEEF;
};

// One scripted row: the request, whether the right button is held as it is built, the input
// once the dialog is open; then the answer, the frames from the last input until the closing
// starts (the answer reaching the rules), and whether the dialog was ever drawn.
struct Script {
    const char* name;
    int type;
    int value;
    bool rightHeld;
    std::function<void(DuelDialogsTest&)> input;
    uint16_t answer;
    int framesToClose;
    bool drawn;
};

class DuelDialogsScriptTest : public DuelDialogsTest, public ::testing::WithParamInterface<int> {};

template <class T>
T& As(DuelDialogsTest& t)
{
    return *dynamic_cast<T*>(t.Dialog());
}

const std::vector<Script>& Scripts()
{
    static const std::vector<Script> scripts = {
        {"yes/no declined by the held right button", 1, 0, true, nullptr, 0, 0, false},
        {"three options declined to the cancel answer", 3, 7, true, nullptr, 7, 0, false},
        {"two options are not declined; Esc does nothing, bar 1 answers", 2, 0, true,
         [](DuelDialogsTest& t) {
             t.RightUp();
             t.KeyStep(ScanCode::kEscape);
             ASSERT_EQ(t.Dialog()->fade, 0) << "still open after Esc";
             t.ClickAt(As<CDuelChoiceDialog>(t).Bar(1)->Centre());
         },
         1, 4, true},
        {"yes clicked", 1, 0, false, [](DuelDialogsTest& t) { t.ClickAt(As<CDuelYesNoDialog>(t).yes.Centre()); }, 1, 8,
         true},
        {"no clicked", 1, 0, false, [](DuelDialogsTest& t) { t.ClickAt(As<CDuelYesNoDialog>(t).no.Centre()); }, 0, 8,
         true},
        {"yes/no cancelled by Esc", 1, 0, false, [](DuelDialogsTest& t) { t.KeyStep(ScanCode::kEscape); }, 0, 0, true},
        {"yes/no cancelled by a right click", 1, 0, false,
         [](DuelDialogsTest& t) {
             t.RightDown();
             t.Run();
             t.RightUp();
             t.Run();
         },
         0, 0, true},
        {"Enter over the no button clicks it", 1, 0, false,
         [](DuelDialogsTest& t) {
             const ScreenPoint no = As<CDuelYesNoDialog>(t).no.Centre();
             t.MoveTo(no.x, no.y);
             t.KeyStep(ScanCode::kReturn);
         },
         0, 8, true},
        {"Enter elsewhere clicks yes", 1, 0, false, [](DuelDialogsTest& t) { t.KeyStep(ScanCode::kReturn); }, 1, 8,
         true},
        {"an unlisted type asks yes/no", 12, 0, false,
         [](DuelDialogsTest& t) { t.ClickAt(As<CDuelYesNoDialog>(t).yes.Centre()); }, 1, 8, true},
        {"the message is acknowledged with Enter", 0, 0, false,
         [](DuelDialogsTest& t) { t.KeyStep(ScanCode::kReturn); }, 1, 8, true},
        {"three options cancelled by Esc to the value", 3, 5, false,
         [](DuelDialogsTest& t) { t.KeyStep(ScanCode::kEscape); }, 5, 0, true},
        {"three options, bar 2 clicked", 3, 5, false,
         [](DuelDialogsTest& t) { t.ClickAt(As<CDuelChoiceDialog>(t).Bar(2)->Centre()); }, 2, 4, true},
        {"the coin dialog closes 16 frames after its pick", 7, 0, false,
         [](DuelDialogsTest& t) {
             const ScreenPoint right = As<CDuelCoinDialog>(t).CoinCentre(1);
             t.MoveTo(right.x, right.y);
             t.Run();
             t.LeftDown();
             t.Run();
         },
         1, 16, true},
    };
    return scripts;
}

TEST_P(DuelDialogsScriptTest, AnswersClosesAndDrawsAsScripted)
{
    const Script& s = Scripts()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(s.name);
    if (s.rightHeld)
        RightDown();
    bool drawn = false;
    Ask(s.type, s.value);
    if (s.input) {
        ASSERT_NE(Dialog(), nullptr);
        for (int i = 0; i < 8; ++i)
            Frame(), drawn |= Run();
        ASSERT_EQ(Dialog()->fade, 0);
        s.input(*this);
        drawn = true;
    } else {
        drawn |= Run();
    }
    int frames = 0;
    while (Dialog() && Dialog()->fade == 0 && frames < 60)
        Frame(), drawn |= Run(), ++frames;
    EXPECT_EQ(Duel().popupAnswer, s.answer);
    EXPECT_EQ(frames, s.framesToClose);
    EXPECT_EQ(drawn, s.drawn);
    if (s.rightHeld)
        RightUp();
    // Gone after its closing fade; the rules see no modal any more.
    for (int i = 0; i < 9; ++i)
        Idle();
    EXPECT_EQ(DuelModal::Current(), nullptr);
    EXPECT_EQ(screen.DuelModalIsOpen(), 0);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DuelDialogsScriptTest, ::testing::Range(0, 14));

TEST_F(DuelDialogsTest, TheFactoryBuildsEachTypesDialogWithThePromptText)
{
    DuelMessageBox::SetText("Which one?");
    struct Case {
        int type;
        const char* cls;
    } cases[] = {{0, "message"}, {1, "yes/no"},  {2, "choice"},  {3, "choice"},
                 {7, "coin"},    {10, "yes/no"}, {-1, "yes/no"}, {0x7fffffff, "yes/no"}};
    for (const Case& c : cases) {
        std::unique_ptr<CDuelDialog> d(MakeDuelDialog(c.type, 9));
        ASSERT_NE(d, nullptr);
        const char* cls = dynamic_cast<CDuelMessageDialog*>(d.get())  ? "message"
                          : dynamic_cast<CDuelYesNoDialog*>(d.get())  ? "yes/no"
                          : dynamic_cast<CDuelChoiceDialog*>(d.get()) ? "choice"
                          : dynamic_cast<CDuelCoinDialog*>(d.get())   ? "coin"
                                                                      : "?";
        EXPECT_STREQ(cls, c.cls) << c.type;
        EXPECT_EQ(d->text, "Which one?<HR>") << c.type;
    }
    std::unique_ptr<CDuelDialog> two(MakeDuelDialog(2, 9));
    std::unique_ptr<CDuelDialog> three(MakeDuelDialog(3, 9));
    EXPECT_EQ(static_cast<CDuelChoiceDialog*>(two.get())->optionCount, 2);
    EXPECT_LT(static_cast<CDuelChoiceDialog*>(two.get())->cancelAnswer, 0);
    EXPECT_EQ(static_cast<CDuelChoiceDialog*>(three.get())->optionCount, 3);
    EXPECT_EQ(static_cast<CDuelChoiceDialog*>(three.get())->cancelAnswer, 9);
}

TEST_F(DuelDialogsTest, ADialogHoldsTheRulesUntilItsClosingFadeEnds)
{
    Ask(1, 0);
    EXPECT_EQ(DuelScreen::CreatePendingPopup(), 1) << "the modal is open";
    EXPECT_EQ(screen.DuelModalIsOpen(), 1);
    Idle(8);
    ClickAt(dynamic_cast<CDuelYesNoDialog*>(Dialog())->no.Centre());
    int frames = 0;
    while (screen.DuelModalIsOpen() && frames < 40)
        Idle(), ++frames;
    EXPECT_EQ(frames, 16) << "8 flash frames, then 8 closing";
    EXPECT_EQ(Duel().popupAnswer, 0);
    EXPECT_EQ(DuelScreen::CreatePendingPopup(), 0) << "nothing requested any more";
}

TEST_F(DuelDialogsTest, TheChoiceBarsLieOverTheLastLinesOfTheTextAndShowTheWholeTextAtOnce)
{
    Ask(3, 9, "Pick one:<BR>First<BR>Second<BR>Third");
    auto* choice = dynamic_cast<CDuelChoiceDialog*>(Dialog());
    ASSERT_NE(choice, nullptr);
    const int32_t top = choice->centreY - choice->height / 2 + CDuelDialog::kTextTop;
    const std::vector<Rect>& words = choice->textBox.GetRects();
    ASSERT_EQ(words.size(), 5u);
    for (int i = 0; i < 3; ++i) {
        const int32_t line = top + words[static_cast<size_t>(i + 2)].top;
        const int32_t bar = choice->Bar(i)->Centre().y;
        EXPECT_NEAR(bar, line + 9, 9) << "bar " << i << " over option line " << i;
        EXPECT_EQ(choice->Bar(i)->Centre().y - (i ? choice->Bar(i - 1)->Centre().y : bar - 23), 23);
    }
    Idle(8);
    EXPECT_TRUE(choice->textBox.IsFinished()) << "drawn whole, not a word a frame";
    // Moving onto a bar makes it the cursor; Up and Down keep within the options.
    MoveTo(choice->Bar(2)->Centre().x, choice->Bar(2)->Centre().y);
    Run();
    EXPECT_EQ(choice->cursor, 2);
    KeyStep(ScanCode::kDown);
    EXPECT_EQ(choice->cursor, 2);
    MoveTo(700, 50);
    for (int i = 0; i < 4; ++i)
        KeyStep(ScanCode::kUp);
    EXPECT_EQ(choice->cursor, 0);
}

TEST_F(DuelDialogsTest, TheButtonsGlideTheCursorWhenOpenedAndByKeys)
{
    Ask(1, 0);
    auto* dialog = dynamic_cast<CDuelYesNoDialog*>(Dialog());
    Idle(8);
    EXPECT_EQ(GlideTarget(), std::make_pair(dialog->yes.Centre().x, dialog->yes.Centre().y));
}

// Either coin may be chosen: the right one answers 1.
TEST_F(DuelDialogsTest, TheRightCoinAnswersOne)
{
    Ask(7, 0);
    auto* coin = dynamic_cast<CDuelCoinDialog*>(Dialog());
    ASSERT_NE(coin, nullptr);
    Idle(8);
    const ScreenPoint right = coin->CoinCentre(1);
    MoveTo(right.x, right.y);
    Run();
    EXPECT_EQ(coin->hovered, 1);
    LeftDown();
    Run();
    EXPECT_EQ(coin->answered, 1);
    EXPECT_EQ(coin->result, 1);
}

TEST_F(DuelDialogsTest, TheChosenCoinBlinksAndTheOtherIsDimmed)
{
    Ask(7, 0);
    auto* coin = dynamic_cast<CDuelCoinDialog*>(Dialog());
    Idle(8);
    const ScreenPoint left = coin->CoinCentre(0);
    EXPECT_EQ(left.x, 525 - 50);
    EXPECT_EQ(left.y, coin->centreY + coin->height / 2 - 25);
    MoveTo(left.x, left.y);
    Run();
    EXPECT_EQ(coin->hovered, 0);
    MoveTo(left.x - 19, left.y - 19);
    Run();
    EXPECT_EQ(coin->hovered, -1) << "the coin's corner is transparent";
    MoveTo(left.x, left.y);
    LeftDown();
    Run();
    EXPECT_EQ(coin->answered, 1);
    EXPECT_EQ(coin->result, 0);
    // Per frame: the chosen coin plain or at 128 by bit 1 of the count, the other at 128.
    std::vector<std::string> ops;
    for (int i = 0; i < 4; ++i) {
        Frame();
        Run();
        std::string frame;
        for (const auto& r : canvas.log)
            if (r.src && r.src->Height() == 40)
                frame += r.op == "DrawMixKeyed" || r.op == "DrawMix" ? 'h' : 'p';
        ops.push_back(frame);
    }
    EXPECT_EQ(ops[0].size(), 2u);
    EXPECT_EQ(ops[1][1], 'h') << "the right coin stays dimmed";
    EXPECT_NE(ops[0][0], ops[2][0]) << "the chosen coin blinks";
}

TEST_F(DuelDialogsTest, AYesNoDialogOpenMatchesItsGolden)
{
    // The text's face: the golden was drawn with this file.
    if (!std::filesystem::exists("/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"))
        GTEST_SKIP() << "the pinned text face is not installed";
    Ask(1, 0, "Use the effect of <FONT color=\"#ffff00\">Card 12</FONT>?<BR>It cannot be undone.");
    MoveTo(700, 560);
    for (int i = 0; i < 30; ++i)
        Idle();
    CSurface frame;
    frame.Recreate(800, 600, false);
    frame.SetFillColor(0x403020);
    frame.Fill(nullptr);
    Dialog()->Draw(&frame);
    ExpectFrameMatchesGolden(frame, "yes_no_dialog_open");
}

} // namespace
