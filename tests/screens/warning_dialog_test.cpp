#include "screens/warning_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "../ui/widgets/widget_fixture.h"
#include "platform/headless/headless_sound.h"
#include "sound/sound_bank.h"
#include "support/menu_data_writer.h"
#include "support/open_sound_bank.h"
#include "support/voice_folder.h"

namespace {

using TestSupport::MenuData;

constexpr int32_t kWarningBodyX = 400 - MenuData::kWarningWidth / 2;
constexpr int32_t kWarningBodyY = 300 - MenuData::kWarningHeight / 2;
constexpr int32_t kWarningOkX = kWarningBodyX + MenuData::kWarningOkX + 30,
                  kWarningOkY = kWarningBodyY + MenuData::kWarningOkY + 10;

std::string TallMessage()
{
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "Line " + std::to_string(i) + "<BR>";
    return text;
}

struct WarningDialogTest : WidgetFixture {
    WarningDialogTest() { TestSupport::WriteWarningData(dir.Path()); }
    ~WarningDialogTest() override { SoundBank::Shutdown(); }

    void Open(CWarningDialog& dialog)
    {
        for (int i = 0; i < 30 && dialog.state != CDialog::kOpen; ++i) {
            Frame();
            dialog.Update();
        }
        ASSERT_EQ(dialog.state, CDialog::kOpen);
    }
    void Run(CWarningDialog& dialog, int n)
    {
        for (int i = 0; i < n; ++i) {
            Frame();
            dialog.Update();
        }
    }
};

TEST_F(WarningDialogTest, IsBuiltCentredWithItsButtonAndThePointerOnIt)
{
    CWarningDialog dialog("Short.", ctx, 400, 300);
    EXPECT_EQ(dialog.x, kWarningBodyX);
    EXPECT_EQ(dialog.y, kWarningBodyY);
    EXPECT_EQ(dialog.priority, 3003);
    EXPECT_EQ(dialog.state, CDialog::kOpening);
    EXPECT_EQ(dialog.counter, 0);
    ASSERT_EQ(dialog.buttons.size(), 1u);
    EXPECT_EQ(dialog.okButton.priority, 3004);
    EXPECT_EQ(dialog.okButton.enabled, 0);
    EXPECT_EQ(dialog.okButton.x, kWarningBodyX + MenuData::kWarningOkX);
    EXPECT_EQ(dialog.okButton.y, kWarningBodyY + MenuData::kWarningOkY);
    EXPECT_EQ(dialog.TextX(), MenuData::kWarningTextX);
    EXPECT_EQ(dialog.TextY(), MenuData::kWarningTextY);
    EXPECT_EQ(dialog.text, "Short.<HR>");
    EXPECT_EQ(GlideTarget(), std::make_pair(kWarningOkX, kWarningOkY));
}

TEST_F(WarningDialogTest, AOneLineMessageHasNoScrollBarAndOkCloses)
{
    TestSupport::WriteVoiceFolder(dir.File("voice"), {});
    ASSERT_TRUE(TestSupport::OpenSoundBank(dir.File("voice") + "/"));
    CWarningDialog dialog("One line.", ctx, 400, 300);
    EXPECT_EQ(dialog.scrollBar.shown, 0);
    EXPECT_GT(dialog.TextHeight(), 0);
    EXPECT_LE(dialog.TextHeight(), CWarningDialog::kViewHeight);
    Open(dialog);
    Platform::CHeadlessSoundDevice::Live()->Render(44100);
    MoveTo(kWarningOkX, kWarningOkY);
    dialog.Update();
    LeftDown();
    dialog.Update();
    LeftUp();
    dialog.Update();
    EXPECT_EQ(dialog.answer, 0);
    EXPECT_EQ(dialog.state, CDialog::kClosingChosen);
    EXPECT_FALSE(SoundBank::IsFinished(0x10000001));
    Run(dialog, 12);
    EXPECT_EQ(dialog.state, CDialog::kClosed);
    EXPECT_EQ(dialog.page, 1);
    EXPECT_EQ(dialog.enabled, 0) << "its holder drops it";
}

TEST_F(WarningDialogTest, ATallMessageScrollsByAPixelWhileUpOrDownIsHeldAndByAPageForLeftOrRight)
{
    CWarningDialog dialog(TallMessage(), ctx, 400, 300);
    const int32_t height = dialog.TextHeight();
    ASSERT_GT(height, CWarningDialog::kViewHeight + CWarningDialog::kViewHeight);
    EXPECT_EQ(dialog.scrollBar.shown, 1);
    EXPECT_EQ(dialog.scrollBar.maximum, height - CWarningDialog::kViewHeight);
    EXPECT_EQ(dialog.scrollBar.x, kWarningBodyX + 283);
    EXPECT_EQ(dialog.scrollBar.y, kWarningBodyY + 41);
    Open(dialog);
    Press(ScanCode::kDown);
    Run(dialog, 3);
    EXPECT_EQ(dialog.scrollBar.value, 3) << "one pixel a frame while held";
    Release(ScanCode::kDown);
    Press(ScanCode::kUp);
    Run(dialog, 1);
    Release(ScanCode::kUp);
    EXPECT_EQ(dialog.scrollBar.value, 2);
    Press(ScanCode::kRight);
    Run(dialog, 1);
    EXPECT_EQ(dialog.scrollBar.value, 2 + dialog.scrollBar.page);
    Run(dialog, 10);
    Release(ScanCode::kRight);
    EXPECT_EQ(dialog.scrollBar.value, dialog.scrollBar.maximum) << "held on: clamped at the end";
    Press(ScanCode::kLeft);
    Run(dialog, 10);
    Release(ScanCode::kLeft);
    EXPECT_EQ(dialog.scrollBar.value, 0);
}

TEST_F(WarningDialogTest, AClickOnTheScrollBarIsItsAlone)
{
    CWarningDialog dialog(TallMessage(), ctx, 400, 300);
    Open(dialog);
    MoveTo(kWarningBodyX + 283 + 8, kWarningBodyY + 41 + 8);
    dialog.Update();
    LeftDown();
    dialog.Update();
    EXPECT_EQ(dialog.scrollBar.pressedPart, CScrollBar::kPartFirstArrow);
    EXPECT_FALSE(mouse.IsLeftPressed()) << "nothing else sees the press this frame";
    EXPECT_EQ(dialog.dragging, 0);
    LeftUp();
}

TEST_F(WarningDialogTest, ARightClickOrTheCancelKeyClosesAsCancel)
{
    TestSupport::WriteVoiceFolder(dir.File("voice"), {});
    ASSERT_TRUE(TestSupport::OpenSoundBank(dir.File("voice") + "/"));
    for (bool rightClick : {true, false}) {
        CWarningDialog dialog("Message.", ctx, 400, 300);
        Open(dialog);
        Platform::CHeadlessSoundDevice::Live()->Render(44100);
        for (int i = 0; i < 5; ++i)
            SoundBank::Update();
        cursor.warpActive = 0;
        if (rightClick) {
            RightDown();
            dialog.Update();
            RightUp();
        } else {
            Key(ScanCode::kEscape);
            dialog.Update();
        }
        EXPECT_EQ(dialog.state, CDialog::kClosingCancelled) << rightClick;
        EXPECT_EQ(dialog.answer, -1);
        EXPECT_FALSE(SoundBank::IsFinished(0x10000002));
        EXPECT_EQ(GlideTarget(), std::make_pair(dialog.homeX, dialog.homeY));
        Run(dialog, 12);
        EXPECT_EQ(dialog.state, CDialog::kClosed);
    }
}

} // namespace
