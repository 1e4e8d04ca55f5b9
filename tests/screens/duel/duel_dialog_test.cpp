// The duel dialog base and its button: sizing from the frame list's levels, the text laid out
// once, the slide in and out, the frame's hit test, and the button's press rules and flash.
#include <filesystem>
#include <string>
#include <vector>

#include "../../ui/widgets/widget_fixture.h"
#include "app/language.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "screens/duel/duel_dialog.h"
#include "screens/duel/duel_dialogs.h"
#include "support/card_db_writer.h"
#include "support/duel_data_writer.h"
#include "support/layout_writer.h"
#include "support/recording_canvas.h"
#include "support/rules_stand_ins.h"

namespace {

using TestSupport::DuelDataWriter;

class DuelDialogTest : public WidgetFixture {
protected:
    DuelDialogTest()
    {
        SetLanguageIndex(1);
        DuelDataWriter(dir.Path()).WriteDuelDialogs();
        DuelModal::SetInput(ctx);
    }
    ~DuelDialogTest() override
    {
        DuelModal::Release();
        DuelModal::ClearInput();
    }

    std::string Data(const std::string& relative) const { return dir.Path() + "/data/J/" + relative; }
    // The scene's frame for the modal: its pointer, its update, then its drawing.
    void Run(CCanvas* canvas = nullptr)
    {
        DuelModal::HandleMouse();
        if (DuelModal::IsOpen()) {
            DuelModal::Current()->Update();
            if (canvas)
                DuelModal::Current()->Draw(canvas);
        }
        DuelModal::ReleaseClosed();
    }
    void Idle(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame(), Run();
    }
};

TEST_F(DuelDialogTest, TheFrameLevelGivesTheWidthTheHeaderAndTheWrapWidth)
{
    CDuelDialog dialog(ctx);
    dialog.Init(String("A question long enough to need more than one line of this dialog, surely, as it goes on"), 0);
    EXPECT_EQ(dialog.width, 352) << "400 - 2 x 24012 / 1000";
    EXPECT_EQ(dialog.HeaderHeight(), 12);
    EXPECT_EQ(dialog.WrapWidth(), 344);
    EXPECT_LE(dialog.TextWidth(), 344);
    EXPECT_GT(dialog.TextHeight(), 2 * CDuelDialog::kFontSize) << "wrapped onto several lines";
    EXPECT_EQ(dialog.centreX, 525);
    EXPECT_EQ(dialog.centreY, 300);
    EXPECT_EQ(dialog.fade, 256);
}

TEST_F(DuelDialogTest, TheHeightIsTheTextsPlusTwelveMadeEvenPlusFortyWithAButtonRow)
{
    struct Case {
        int32_t given, row, height;
    } cases[] = {{101 + 12, 0, 114}, {101 + 12, 1, 154}, {100 + 12, 0, 112}, {0, 0, 0}, {-30, 1, 40}};
    for (const Case& c : cases) {
        CDuelDialog dialog(ctx);
        dialog.Init(String("x"), c.row);
        dialog.SetSize(999, c.given);
        EXPECT_EQ(dialog.height, c.height) << c.given << " row " << c.row;
        EXPECT_EQ(dialog.width, 352) << "the width argument is not used";
    }
    // Through the text: its picture's height + 12, even.
    for (int row : {0, 1}) {
        CDuelDialog dialog(ctx);
        dialog.Init(String("Two<BR>lines"), row);
        const int32_t h = dialog.TextHeight() + 12;
        EXPECT_EQ(dialog.height, h + (h & 1) + 40 * row);
    }
}

TEST_F(DuelDialogTest, AMessageIdBecomesItsDialogTextAsOnePageAndAnIdWithoutTextAnEmptyOne)
{
    TestSupport::CardDbContent content = TestSupport::CardDbContent::Default();
    content.dialog[7] = "Pay 500 life points?";
    content.dialog[9] = "First page<HR>never shown";
    TestSupport::MemoryCardFiles files(TestSupport::WriteCardDbFiles(content, 1));
    ASSERT_EQ(CardDb::Load(1), 0);
    CDuelDialog asked(ctx);
    asked.Init(7, 1);
    EXPECT_EQ(asked.text, "Pay 500 life points?<HR>");
    asked.textBox.Draw(-1);
    EXPECT_FALSE(asked.textBox.HasMoreText()) << "the appended mark ends the only page";

    CDuelDialog missing(ctx);
    missing.Init(5000, 0);
    EXPECT_EQ(missing.text, "<HR>");
    EXPECT_GE(missing.height, 0);
    CDuelDialog outside(ctx);
    outside.Init(-3, 0);
    EXPECT_EQ(outside.text, "<HR>");
    CardDb::Unload();
}

TEST_F(DuelDialogTest, TheTextIsDrawnOutOneStepPerFrameOnlyOnceOpen)
{
    CDuelDialog dialog(ctx);
    dialog.Init(String("one two three four five six"), 0);
    const std::vector<Rect> words = dialog.textBox.GetRects();
    ASSERT_EQ(words.size(), 6u);
    for (int i = 0; i < 7; ++i)
        dialog.Update();
    EXPECT_FALSE(dialog.textBox.IsFinished()) << "nothing drawn while falling";
    int frames = 0;
    while (!dialog.textBox.IsFinished() && frames < 20)
        dialog.Update(), ++frames;
    EXPECT_EQ(frames, 6) << "the eighth frame opens it and draws the first word, then a word a frame";
}

TEST_F(DuelDialogTest, TheFrameFallsBouncesAndRisesOffTheScreen)
{
    CDuelDialog dialog(ctx);
    dialog.Init(String("Hello"), 0);
    std::vector<int32_t> offsets;
    for (int i = 0; i < 7; ++i) {
        dialog.Update();
        offsets.push_back(CDuelDialog::SlideOffset(dialog.fade));
    }
    EXPECT_EQ(offsets, (std::vector<int32_t>{-450, -300, -150, 0, -22, -32, -22}));
    dialog.Update();
    EXPECT_EQ(dialog.fade, 0);

    // Drawn where the offset puts it: picture 0's top is the header above the dialog's top.
    TestSupport::CRecordingCanvas canvas(800, 600, false);
    dialog.fade = 192;
    dialog.Draw(&canvas);
    ASSERT_EQ(canvas.log.size(), 2u) << "the frame only while fading: body and cap";
    EXPECT_EQ(canvas.log[0].x, 525 - 200);
    EXPECT_EQ(canvas.log[0].y, 300 - dialog.height / 2 - 12 - 300);
    EXPECT_EQ(canvas.log[0].src, (Rect{0, 0, 400, 12 + dialog.height}));
    EXPECT_EQ(canvas.log[1].y, 300 + dialog.height - dialog.height / 2 - 8 - 300);

    // The rise: ever higher, off the top by the end.
    int32_t last = 0;
    for (int32_t fade = -1; fade > -256; fade -= 32) {
        const int32_t offset = CDuelDialog::SlideOffset(fade);
        EXPECT_LE(offset, last) << fade;
        last = offset;
    }
    EXPECT_LT(300 + CDuelDialog::SlideOffset(-225) + dialog.height / 2, 0) << "gone above the screen";
}

TEST_F(DuelDialogTest, TheHitTestFollowsTheFramesShape)
{
    CDuelDialog dialog(ctx);
    dialog.Init(String("Hello"), 1);
    dialog.fade = 0;
    const int32_t bottom = dialog.centreY + dialog.height - dialog.height / 2;
    struct Case {
        int32_t x, y;
        bool hit;
        const char* where;
    } cases[] = {
        {525, 300, true, "the middle"},
        {525 - 200 + 2, 300, false, "the key margin of the body"},
        {525 - 200 + 14, 300, true, "the body's border, outside the dialog's width"},
        {525, 300 - dialog.height / 2 - 6, true, "the header above the top edge"},
        {525, 300 - dialog.height / 2 - 13, false, "above the header"},
        {525, bottom + 2, true, "the bottom cap"},
        {525, bottom + 9, false, "below the cap"},
    };
    for (const Case& c : cases) {
        MoveTo(c.x, c.y);
        EXPECT_EQ(dialog.HitTest(), c.hit) << c.where;
    }
}

TEST_F(DuelDialogTest, AFrameNarrowerThanItsMarginsGivesAnEmptyDialog)
{
    TestSupport::PicturePixels narrow(40, 30, 0x808080);
    narrow.Write(Data("duel/dialog/narrow.bmp"));
    TestSupport::LayoutFileWriter list;
    list.Entry("narrow.bmp", 24012).Entry("narrow.bmp", -5000);
    list.Write(Data("duel/dialog/dialog.txt"));
    CDuelYesNoDialog dialog(String("Some text that cannot fit anywhere"), ctx);
    EXPECT_EQ(dialog.width, 0);
    EXPECT_EQ(dialog.WrapWidth(), 0);
    EXPECT_EQ(dialog.height, 40) << "the button row only";
    TestSupport::CRecordingCanvas canvas(800, 600, false);
    for (int i = 0; i < 10; ++i) {
        dialog.Update();
        dialog.Draw(&canvas);
        MoveTo(525, 300);
        dialog.HitTest();
    }
}

TEST_F(DuelDialogTest, PressingMovingOffAndReleasingElsewhereDoesNotClick)
{
    CDuelDialogButton button(CDuelDialogButton::kOk, 0, ctx);
    button.SetOffset(400, 300);
    button.SetPosition(0, 0);
    EXPECT_EQ(button.Centre().x, 400);
    EXPECT_EQ(button.Centre().y, 300 - DuelDataWriter::kDialogButtonLift);
    const ScreenPoint c = button.Centre();

    MoveTo(c.x, c.y);
    EXPECT_TRUE(button.Update());
    LeftDown();
    button.Update();
    EXPECT_EQ(button.pressed, 1);
    MoveTo(c.x + 200, c.y);
    EXPECT_FALSE(button.Update());
    EXPECT_EQ(button.pressed, 1) << "still held";
    LeftUp();
    button.Update();
    EXPECT_EQ(button.pressed, 0);
    MoveTo(c.x, c.y);
    button.Update();
    EXPECT_EQ(button.clicked, 0);

    // Pressed and released over it: a click with its flash.
    LeftDown();
    button.Update();
    LeftUp();
    button.Update();
    EXPECT_EQ(button.clicked, 1);
    EXPECT_EQ(button.flash, 256);
    // The flash runs 8 frames: frames 17, 18, 19, then the last one.
    TestSupport::CRecordingCanvas canvas(800, 600, false);
    int frames = 0;
    while (button.IsFlashing() && frames < 20) {
        canvas.log.clear();
        button.Draw(&canvas);
        ++frames;
        ASSERT_EQ(canvas.log.size(), 2u) << "the pressed button and the flash";
    }
    EXPECT_EQ(frames, 8);
}

TEST_F(DuelDialogTest, HoverFramesCountUpToTheirCapAndResetOffTheButton)
{
    CDuelDialogButton button(CDuelDialogButton::kYes, 0, ctx);
    button.SetOffset(400, 300);
    button.SetPosition(0, 0);
    EXPECT_EQ(button.Centre().x, 400 - DuelDataWriter::kDialogButtonSpread);
    MoveTo(button.Centre().x, button.Centre().y);
    for (int i = 0; i < 300; ++i)
        button.Update();
    EXPECT_EQ(button.hoverFrames, 255);
    MoveTo(button.Centre().x + DuelDataWriter::kDialogButtonWidth / 2 + 1, button.Centre().y);
    button.Update();
    EXPECT_EQ(button.hoverFrames, 0);
    // The shape's key corner is not the button.
    MoveTo(button.Centre().x - DuelDataWriter::kDialogButtonWidth / 2,
           button.Centre().y - DuelDataWriter::kDialogButtonHeight / 2);
    EXPECT_FALSE(button.HitTest());
}

TEST_F(DuelDialogTest, TheButtonListIsSharedWhileAnyButtonLives)
{
    EXPECT_EQ(CDuelDialogButton::Pictures(), nullptr);
    {
        CDuelDialogButton a(CDuelDialogButton::kYes, 0, ctx);
        CFolderPictureList* list = CDuelDialogButton::Pictures();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCount(), 21);
        {
            CDuelDialogButton b(CDuelDialogButton::kNo, 0, ctx);
            EXPECT_EQ(CDuelDialogButton::Pictures(), list);
        }
        EXPECT_EQ(CDuelDialogButton::Pictures(), list);
    }
    EXPECT_EQ(CDuelDialogButton::Pictures(), nullptr);
}

// The language's letter, then 'e', then no letter, each tried as written (the game's paths
// ignore letter case, but the names are still tried in that order); without any list the
// buttons draw and hit nothing.
TEST_F(DuelDialogTest, TheButtonListIsFoundByTheLanguageLetterThenEThenNoLetter)
{
    namespace fs = std::filesystem;
    const std::string written = Data("duel/dialog/button_E.txt");
    struct Case {
        const char* name;
        char letter;
        bool found;
    } cases[] = {
        {"button_G.txt", 'G', true},
        {"button_e.txt", 'G', true},
        {"button_.txt", 'G', true},
        {"button_x.txt", 'G', false},
    };
    std::string current = written;
    for (const Case& c : cases) {
        const std::string next = Data(std::string("duel/dialog/") + c.name);
        fs::rename(current, next);
        current = next;
        SetPictureLetters(c.letter, kFallbackLetter);
        {
            CDuelDialogButton button(CDuelDialogButton::kOk, 0, ctx);
            ASSERT_NE(CDuelDialogButton::Pictures(), nullptr);
            EXPECT_EQ(CDuelDialogButton::Pictures()->GetCount() == 21, c.found) << c.name;
            button.SetOffset(400, 300);
            button.SetPosition(0, 0);
            MoveTo(button.Centre().x, button.Centre().y);
            EXPECT_EQ(button.Update(), c.found) << c.name;
            TestSupport::CRecordingCanvas canvas(800, 600, false);
            button.Draw(&canvas);
            EXPECT_EQ(canvas.log.empty(), !c.found) << c.name;
        }
    }
    SetPictureLetters('E', kFallbackLetter);
    EXPECT_EQ(CDuelDialogButton::ListFile('E'), "duel/dialog/button_E.txt");
    EXPECT_EQ(CDuelDialogButton::ListFile('\0'), "duel/dialog/button_.txt");
}

TEST_F(DuelDialogTest, AClickFlashesEightFramesBeforeTheMessageDialogCloses)
{
    DuelModal::Open(new CDuelMessageDialog(String("Done."), ctx));
    auto* dialog = dynamic_cast<CDuelMessageDialog*>(DuelModal::Current());
    TestSupport::CRecordingCanvas canvas(800, 600, false);
    for (int i = 0; i < 8; ++i)
        Frame(), Run(&canvas);
    ASSERT_EQ(dialog->fade, 0);
    const ScreenPoint c = dialog->ok.Centre();
    MoveTo(c.x, c.y);
    Run(&canvas);
    LeftDown();
    Run(&canvas);
    LeftUp();
    Duel().popupAnswer = 99;
    Run(&canvas);
    ASSERT_EQ(dialog->ok.clicked, 1);
    int frames = 0;
    while (dialog->fade == 0 && frames < 30)
        Frame(), Run(&canvas), ++frames;
    EXPECT_EQ(frames, 8) << "the flash's frames, then the closing starts";
    EXPECT_EQ(Duel().popupAnswer, 1);
}

} // namespace
