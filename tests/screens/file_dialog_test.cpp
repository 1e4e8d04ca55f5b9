#include "screens/file_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../ui/widgets/widget_fixture.h"
#include "platform/headless/headless_sound.h"
#include "save/deck_list.h"
#include "save/duel_record.h"
#include "screens/file_dialog_links.h"
#include "screens/warning_dialog.h"
#include "sound/sound_bank.h"
#include "support/menu_data_writer.h"
#include "support/menu_doubles.h"
#include "support/open_sound_bank.h"
#include "support/voice_folder.h"
#include "ui/widgets/dialog_manager.h"
#include "ui/widgets/message_dialogs.h"

namespace {

using TestSupport::MenuData;

// The body centred on the screen.
constexpr int32_t kBodyX = 400 - MenuData::kBodyWidth / 2;
constexpr int32_t kBodyY = 300 - MenuData::kBodyHeight / 2;
// Points on the buttons' opaque parts.
constexpr int32_t kOkX = kBodyX + MenuData::kOkX + 30, kOkY = kBodyY + MenuData::kOkY + 10;
constexpr int32_t kCancelX = kBodyX + MenuData::kCancelX + 30;
// The overwrite question centred on the dialog, and the notices on the screen.
constexpr int32_t kFirstAnswerX = 350, kSecondAnswerX = 450, kAnswerY = 325;
constexpr int32_t kNoticeX = 400, kNoticeY = 325;

struct FileDialogTest : WidgetFixture {
    std::string saves = dir.File("saves");
    CDuelRecord record;

    FileDialogTest()
    {
        TestSupport::WriteMenuData(dir.Path());
        std::filesystem::create_directories(saves);
        DeckSlot(0) = DeckList{};
    }
    ~FileDialogTest() override
    {
        CTaskHolderList::PurgeAll();
        SoundBank::Shutdown();
    }

    void Touch(const std::string& name, const std::string& bytes = "x")
    {
        TestSupport::WriteFile(saves + "/" + name, bytes);
    }
    std::unique_ptr<CFileDialog> Open(int32_t mode, const std::string& mask = "*.vdc")
    {
        std::unique_ptr<CFileDialog> dialog(OpenFileDialog(ctx, mode, mask, saves));
        for (int i = 0; i < 30 && dialog->state != CDialog::kOpen; ++i)
            Step();
        EXPECT_EQ(dialog->state, CDialog::kOpen);
        return dialog;
    }
    // One frame of the task pass with the input as it stands.
    static void Pass() { TaskRegistry::UpdateAll(CDialog::kMask); }
    // An input step, then the pass.
    void Step(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            Frame();
            Pass();
        }
    }
    void KeyPass(uint8_t code)
    {
        Key(code);
        Pass();
    }
    void ClickAt(int32_t x, int32_t y)
    {
        MoveTo(x, y);
        Pass();
        LeftDown();
        Pass();
        LeftUp();
        Pass();
    }
    // Runs frames until a sub-dialog is open (or closed) enough to take a click.
    void Settle(int n = 30) { Step(n); }
    void Type(CFileDialog& dialog, const std::string& name)
    {
        dialog.nameField.SetText(name);
        dialog.nameField.SetCaret(int32_t(name.size()));
    }
    void OpenSoundBank()
    {
        TestSupport::WriteVoiceFolder(dir.File("voice"), {});
        ASSERT_TRUE(TestSupport::OpenSoundBank(dir.File("voice") + "/"));
    }
    static void Silence()
    {
        Platform::CHeadlessSoundDevice::Live()->Render(44100);
        for (int i = 0; i < 5; ++i)
            SoundBank::Update();
    }
};

TEST(StripFolderAndExtension, KeepsWhatLiesBetweenTheLastSeparatorAndTheLastDot)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a/b/deck.vdc", "deck"}, {"a\\b\\deck.vdc", "deck"}, {"deck.vdc", "deck"}, {"deck", "deck"},
        {"a.b/deck", "deck"},     {"x/my.old.vdc", "my.old"}, {"folder/", ""},      {"a\\b/c.d", "c"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(StripFolderAndExtension(path), name) << path;
}

TEST_F(FileDialogTest, ListsTheMatchingFilesUpToTwentyCharacters)
{
    Touch("alpha.vdc");
    Touch("Beta.VDC");
    Touch("notes.txt");
    Touch(std::string(20, 'm') + ".vdc");
    Touch(std::string(21, 'l') + ".vdc");
    Touch("odd<b>.vdc");
    std::filesystem::create_directories(saves + "/folder.vdc");
    auto dialog = Open(kFileDeckImport);
    std::vector<std::string> names = dialog->names;
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Beta", "alpha", std::string(20, 'm')}));
    ASSERT_EQ(dialog->nameWidths.size(), 3u);
    for (int32_t width : dialog->nameWidths)
        EXPECT_GT(width, 0);
    EXPECT_EQ(dialog->listText.rfind("<FONT color=\"#ffff00\">", 0), 0u);
    EXPECT_NE(dialog->listText.find("alpha<BR>"), std::string::npos);
    EXPECT_EQ(dialog->listText.substr(dialog->listText.size() - 4), "<HR>");
    EXPECT_EQ(dialog->result, 1);
    EXPECT_EQ(dialog->selected, -1);
    EXPECT_EQ(dialog->focus, CFileDialog::kFocusList);
}

TEST_F(FileDialogTest, TheFolderChoiceListsSubfoldersButNotHiddenOnesNorFiles)
{
    for (const char* folder : {"one", "Two", ".hidden"})
        std::filesystem::create_directories(saves + "/" + folder);
    Touch("file.vdc");
    auto dialog = Open(kFileFolder, "*");
    std::vector<std::string> names = dialog->names;
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Two", "one"}));
}

TEST_F(FileDialogTest, EachModeLoadsItsOwnLayoutsAndALargerModeNone)
{
    for (int32_t mode : {0, 1, 3, 4, 5}) {
        std::unique_ptr<CFileDialog> dialog(OpenFileDialog(ctx, mode, "*.vdc", saves));
        EXPECT_EQ(dialog->frames.GetCount(), 3) << mode;
        EXPECT_EQ(dialog->okButton.pictures.GetCount(), 3) << mode;
        EXPECT_EQ(dialog->x, kBodyX) << mode;
        EXPECT_EQ(dialog->y, kBodyY) << mode;
        EXPECT_EQ(dialog->okButton.x, kBodyX + MenuData::kOkX) << mode;
        EXPECT_EQ(dialog->cancelButton.x, kBodyX + MenuData::kCancelX) << mode;
        EXPECT_EQ(dialog->priority, 3002) << mode;
        EXPECT_EQ(dialog->okButton.priority, 3003) << mode;
        EXPECT_EQ(dialog->okButton.enabled, 0) << "the dialog runs its buttons";
        EXPECT_EQ(dialog->scrollBar.thumbLength, MenuData::kThumbHeight) << mode;
        EXPECT_EQ(dialog->scrollBar.arrowLength, MenuData::kArrowHeight) << mode;
    }
    std::unique_ptr<CFileDialog> none(OpenFileDialog(ctx, 6, "*.vdc", saves));
    EXPECT_EQ(none->frames.GetCount(), 0);
    EXPECT_EQ(none->okButton.pictures.GetCount(), 0);
}

TEST_F(FileDialogTest, SevenNamesSwitchTheScrollBarOnAndSixOff)
{
    for (int i = 0; i < 6; ++i)
        Touch("n" + std::to_string(i) + ".vdc");
    {
        auto dialog = Open(kFileDeckImport);
        EXPECT_EQ(dialog->scrollBar.shown, 0);
    }
    Touch("n6.vdc");
    auto dialog = Open(kFileDeckImport);
    EXPECT_EQ(dialog->scrollBar.shown, 1);
    EXPECT_EQ(dialog->scrollBar.minimum, 0);
    EXPECT_EQ(dialog->scrollBar.maximum, 1);
    EXPECT_EQ(dialog->scrollBar.page, 6);
    EXPECT_EQ(dialog->scrollBar.trackLength, 79);
}

TEST_F(FileDialogTest, ArrowKeysMoveTheSelectionCopyTheNameAndScrollTheView)
{
    for (int i = 0; i < 9; ++i)
        Touch("n" + std::to_string(i) + ".vdc");
    auto dialog = Open(kFileDeckImport);
    KeyPass(ScanCode::kDown);
    EXPECT_EQ(dialog->selected, 0);
    EXPECT_EQ(dialog->TypedName(), dialog->names[0]);
    for (int i = 0; i < 6; ++i)
        KeyPass(ScanCode::kDown);
    EXPECT_EQ(dialog->selected, 6);
    EXPECT_EQ(dialog->scrollBar.value, 1) << "one row down to keep the seventh name in view";
    KeyPass(ScanCode::kRight);
    EXPECT_EQ(dialog->selected, 8) << "a page down stops at the last name";
    EXPECT_EQ(dialog->scrollBar.value, 3);
    KeyPass(ScanCode::kLeft);
    EXPECT_EQ(dialog->selected, 2);
    EXPECT_EQ(dialog->scrollBar.value, 2);
    EXPECT_EQ(dialog->TypedName(), dialog->names[2]);
    const auto target = GlideTarget();
    EXPECT_EQ(target.second, kBodyY + 17 * (2 - 2) + 93);
}

// Wheel notches over the dialog scroll its list, towards the player down and away up, within
// the list's ends; off the dialog the wheel scrolls nothing.
TEST_F(FileDialogTest, TheWheelScrollsTheListOnlyOverTheDialog)
{
    for (int i = 0; i < 9; ++i)
        Touch("n" + std::to_string(i) + ".vdc");
    auto dialog = Open(kFileDeckImport);
    const auto wheel = [&](int notches) {
        windows.Inject(WM_MOUSEWHEEL, WindowParam::PackWheel(notches * 120, 0), WindowParam::PackPoint(px, py));
        Step();
    };
    MoveTo(kBodyX + 10, kBodyY + 10);
    Step();
    const int towards[] = {1, 2, 3, 3};
    for (int value : towards) {
        wheel(-1);
        EXPECT_EQ(dialog->scrollBar.value, value);
    }
    wheel(1);
    EXPECT_EQ(dialog->scrollBar.value, 2);
    MoveTo(kBodyX - 20, kBodyY + 10);
    Step();
    wheel(1);
    EXPECT_EQ(dialog->scrollBar.value, 2) << "the pointer is off the dialog";
}

TEST_F(FileDialogTest, WithNoNamesTheListKeysDoNothingAndEnterOnlyBuzzes)
{
    OpenSoundBank();
    auto dialog = Open(kFileReplayLoad, "*.vdr");
    Silence();
    for (uint8_t key : {ScanCode::kDown, ScanCode::kUp, ScanCode::kRight, ScanCode::kLeft})
        KeyPass(key);
    EXPECT_EQ(dialog->selected, -1);
    EXPECT_EQ(dialog->TypedName(), "");
    KeyPass(ScanCode::kReturn);
    EXPECT_EQ(dialog->confirmState, 0);
    EXPECT_FALSE(SoundBank::IsFinished(0x10000003));
    EXPECT_TRUE(SoundBank::IsFinished(0x10000001));
    EXPECT_EQ(dialog->state, CDialog::kOpen);
}

TEST_F(FileDialogTest, TabCyclesTheFocusAndShiftTabFromTheListFocusesCancel)
{
    auto dialog = Open(kFileReplaySave, "*.vdr");
    KeyPass(ScanCode::kTab);
    EXPECT_EQ(dialog->focus, CFileDialog::kFocusName);
    EXPECT_TRUE(dialog->nameField.IsActive());
    KeyPass(ScanCode::kTab);
    EXPECT_EQ(dialog->focus, CFileDialog::kFocusOk);
    EXPECT_FALSE(dialog->nameField.IsActive());
    KeyPass(ScanCode::kTab);
    KeyPass(ScanCode::kTab);
    EXPECT_EQ(dialog->focus, CFileDialog::kFocusList);
    Press(ScanCode::kLShift);
    KeyPass(ScanCode::kTab);
    Release(ScanCode::kLShift);
    EXPECT_EQ(dialog->focus, CFileDialog::kFocusCancel);
    EXPECT_EQ(GlideTarget(), std::make_pair(kCancelX, kOkY));
}

TEST_F(FileDialogTest, AClickOnARowSelectsItAndOnTheFieldActivatesIt)
{
    for (int i = 0; i < 3; ++i)
        Touch("n" + std::to_string(i) + ".vdc");
    auto dialog = Open(kFileDeckImport);
    ClickAt(kBodyX + 100, kBodyY + 76 + 17 * 1 + 8);
    EXPECT_EQ(dialog->selected, 1);
    EXPECT_EQ(dialog->TypedName(), dialog->names[1]);
    ClickAt(kBodyX + 100, kBodyY + 76 + 17 * 5 + 8);
    EXPECT_EQ(dialog->selected, 2) << "below the last name: the last";
    ClickAt(kBodyX + 200, kBodyY + 198);
    EXPECT_EQ(dialog->focus, CFileDialog::kFocusName);
    EXPECT_TRUE(dialog->nameField.IsActive());
}

TEST_F(FileDialogTest, FindTypedNameIgnoresLetterCase)
{
    Touch("Alpha.vdc");
    auto dialog = Open(kFileDeckImport);
    const std::pair<const char*, int> cases[] = {{"", 2}, {"alpha", 1}, {"ALPHA", 1}, {"alph", 0}, {"alpha.vdc", 0}};
    for (const auto& [typed, found] : cases) {
        Type(*dialog, typed);
        EXPECT_EQ(dialog->FindTypedName(), found) << typed;
    }
}

// A name with a dot of its own is listed and found as it stands: a folder is named whole, a
// file without only its extension; an export over such a file asks first.
TEST_F(FileDialogTest, NamesWithDotsAreListedAndFoundAsTheyStand)
{
    std::filesystem::create_directories(saves + "/my.decks");
    Touch("my.old.vdc");
    struct Case {
        int32_t mode;
        const char* mask;
        const char* listed;
    };
    const Case cases[] = {
        {kFileFolder, "*", "my.decks"}, {kFileDeckImport, "*.vdc", "my.old"}, {kFileDeckExport, "*.vdc", "my.old"}};
    for (const Case& c : cases) {
        auto dialog = Open(c.mode, c.mask);
        EXPECT_EQ(dialog->names, std::vector<String>{c.listed}) << c.mode;
        Type(*dialog, c.listed);
        EXPECT_EQ(dialog->FindTypedName(), 1) << c.mode;
        Type(*dialog, "my");
        EXPECT_EQ(dialog->FindTypedName(), 0) << c.mode;
    }
    auto folders = Open(kFileFolder, "*");
    EXPECT_TRUE(std::filesystem::is_directory(folders->GetSelectedPath(folders->names.at(0))));
}

TEST_F(FileDialogTest, EscapeOrARightClickCancelsWithResultOne)
{
    OpenSoundBank();
    for (bool rightClick : {false, true}) {
        auto dialog = Open(kFileReplayLoad, "*.vdr");
        Silence();
        cursor.warpActive = 0;
        if (rightClick) {
            RightDown();
            Pass();
            RightUp();
        } else {
            KeyPass(ScanCode::kEscape);
        }
        EXPECT_EQ(dialog->state, CDialog::kClosingCancelled) << rightClick;
        EXPECT_FALSE(SoundBank::IsFinished(0x10000002));
        EXPECT_EQ(GlideTarget(), std::make_pair(dialog->homeX, dialog->homeY));
        Step(12);
        EXPECT_EQ(dialog->state, CDialog::kClosed);
        EXPECT_EQ(dialog->result, 1);
    }
}

TEST_F(FileDialogTest, AReplayOrFolderIsAcceptedOnlyWhenListed)
{
    Touch("game.vdr");
    auto dialog = Open(kFileReplayLoad, "*.vdr");
    Type(*dialog, "other");
    KeyPass(ScanCode::kReturn);
    EXPECT_EQ(dialog->confirmState, 1);
    Step();
    EXPECT_EQ(dialog->confirmState, 0) << "a name not listed is not taken";
    EXPECT_EQ(dialog->state, CDialog::kOpen);
    Type(*dialog, "GAME");
    KeyPass(ScanCode::kReturn);
    Step();
    EXPECT_EQ(dialog->result, 0);
    EXPECT_EQ(dialog->state, CDialog::kClosingChosen);
    EXPECT_EQ(dialog->GetSelectedPath(dialog->TypedName()), saves + "/GAME");
}

TEST_F(FileDialogTest, AReplaySavedUnderANewNameClosesAtOnce)
{
    auto dialog = Open(kFileReplaySave, "*.vdr");
    Type(*dialog, "fresh");
    ClickAt(kOkX, kOkY);
    EXPECT_EQ(dialog->confirmState, 1);
    Step(2);
    EXPECT_EQ(dialog->result, 0);
    EXPECT_EQ(dialog->state, CDialog::kClosingChosen);
    EXPECT_FALSE(dialog->question);
}

TEST_F(FileDialogTest, AReplaySavedOverAnExistingNameAsksFirst)
{
    Touch("old.vdr");
    for (bool yes : {false, true}) {
        auto dialog = Open(kFileReplaySave, "*.vdr");
        Type(*dialog, "Old");
        KeyPass(ScanCode::kReturn);
        Step();
        ASSERT_TRUE(dialog->question);
        EXPECT_EQ(dialog->confirmState, 2);
        Settle();
        ClickAt(yes ? kFirstAnswerX : kSecondAnswerX, kAnswerY);
        Settle();
        EXPECT_FALSE(dialog->question);
        if (yes) {
            EXPECT_EQ(dialog->result, 0);
            EXPECT_EQ(dialog->state, CDialog::kClosed);
        } else {
            EXPECT_EQ(dialog->result, 1);
            EXPECT_EQ(dialog->confirmState, 0);
            EXPECT_EQ(dialog->state, CDialog::kOpen);
        }
    }
}

TEST_F(FileDialogTest, ExportToANewNameWritesTheDeckAndClosesAfterTheNotice)
{
    TestSupport::RecordingFileDialogEditor editor;
    auto dialog = Open(kFileDeckExport);
    Type(*dialog, "mine");
    KeyPass(ScanCode::kReturn);
    Step();
    EXPECT_EQ(editor.commits, 1);
    EXPECT_TRUE(std::filesystem::exists(saves + "/mine.vdc"));
    ASSERT_TRUE(dialog->choice);
    EXPECT_EQ(dialog->confirmState, 3);
    Settle();
    EXPECT_EQ(dialog->state, CDialog::kOpen) << "open until the notice is closed";
    ClickAt(kNoticeX, kNoticeY);
    Settle();
    EXPECT_FALSE(dialog->choice);
    EXPECT_EQ(dialog->state, CDialog::kClosed);
}

TEST_F(FileDialogTest, ExportOverAnExistingNameAsksAndTheSecondAnswerWritesNothing)
{
    TestSupport::RecordingFileDialogEditor editor;
    Touch("Kept.vdc", "original");
    auto dialog = Open(kFileDeckExport);
    Type(*dialog, "kept");
    KeyPass(ScanCode::kReturn);
    Step();
    ASSERT_TRUE(dialog->question);
    Settle();
    ClickAt(kSecondAnswerX, kAnswerY);
    Settle();
    EXPECT_EQ(dialog->confirmState, 0);
    EXPECT_EQ(editor.commits, 0);
    EXPECT_EQ(TestSupport::ReadFile(saves + "/Kept.vdc"), "original");
    EXPECT_EQ(dialog->state, CDialog::kOpen);

    KeyPass(ScanCode::kReturn);
    Step();
    Settle();
    ClickAt(kFirstAnswerX, kAnswerY);
    Settle();
    EXPECT_EQ(editor.commits, 1);
    EXPECT_NE(TestSupport::ReadFile(saves + "/Kept.vdc"), "original");
    EXPECT_TRUE(dialog->choice) << "the done notice";
}

TEST_F(FileDialogTest, AnExportThatCannotBeWrittenIsNotReportedAsDone)
{
    TestSupport::RecordingFileDialogEditor editor;
    // A folder where the file would go: the write fails.
    std::filesystem::create_directories(saves + "/blocked.vdc/inside");
    auto dialog = Open(kFileDeckExport);
    Type(*dialog, "blocked");
    KeyPass(ScanCode::kReturn);
    Step();
    EXPECT_FALSE(dialog->choice) << "no done notice";
    EXPECT_FALSE(dialog->question);
    EXPECT_EQ(dialog->confirmState, 0);
    EXPECT_EQ(dialog->state, CDialog::kOpen);
}

TEST_F(FileDialogTest, ImportReadsTheFileTypedInAnyLetterCaseAndReloadsTheEditor)
{
    TestSupport::RecordingFileDialogEditor editor;
    ASSERT_EQ(record.WriteFile(kDeckFileOwn, saves + "/Stored.vdc"), 0);
    auto dialog = Open(kFileDeckImport);
    Type(*dialog, "stored");
    KeyPass(ScanCode::kReturn);
    Step();
    EXPECT_EQ(editor.cleared, 1);
    EXPECT_EQ(editor.animationStates, std::vector<int32_t>{10});
    EXPECT_FALSE(dialog->warning);
    EXPECT_EQ(dialog->state, CDialog::kClosingChosen);
}

TEST_F(FileDialogTest, AFailedImportWarnsAndKeepsTheDialogOpen)
{
    TestSupport::RecordingFileDialogEditor editor;
    Touch("broken.vdc", "");
    auto dialog = Open(kFileDeckImport);
    Type(*dialog, "broken");
    KeyPass(ScanCode::kReturn);
    Step();
    ASSERT_TRUE(dialog->warning);
    EXPECT_NE(dynamic_cast<CWarningDialog*>(dialog->warning.Get()), nullptr);
    EXPECT_EQ(dialog->confirmState, 3);
    EXPECT_TRUE(editor.animationStates.empty());
    KeyPass(ScanCode::kReturn);
    EXPECT_EQ(dialog->confirmState, 3) << "its own input waits while the warning is open";
    Settle();
    ClickAt(400, 360);
    Settle();
    EXPECT_FALSE(dialog->warning);
    EXPECT_EQ(dialog->confirmState, 0);
    EXPECT_EQ(dialog->state, CDialog::kOpen);
}

TEST_F(FileDialogTest, AnEmptyNameNeverStartsTheConfirmFlow)
{
    Touch("a.vdc");
    auto dialog = Open(kFileDeckExport);
    ClickAt(kOkX, kOkY);
    KeyPass(ScanCode::kReturn);
    Step(2);
    EXPECT_EQ(dialog->confirmState, 0);
    EXPECT_FALSE(dialog->question);
    EXPECT_FALSE(dialog->choice);
}

TEST_F(FileDialogTest, TheDialogManagersFileKindsMakeTheRealDialog)
{
    Touch("x.vdc");
    MenuDialogs::Install();
    CDialogManager manager{ctx};
    CDialog* dialog = manager.OpenDialog(CDialogManager::kFileSave, 0, 0);
    auto* file = dynamic_cast<CFileDialog*>(dialog);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->mode, kFileDeckExport);
    EXPECT_EQ(file->state, CDialog::kOpening);
    DialogMakers::SetFileDialogMaker(nullptr);
    DuelMenuDialogs::Set(nullptr);
}

TEST_F(FileDialogTest, TheResultScenesChooserAnswersFromTheDialog)
{
    CMenuDialogs dialogs(ctx);
    Touch("replay.vdr");
    {
        auto chooser = dialogs.OpenFileDialog(kFileReplaySave, saves.c_str(), "*.vdr");
        EXPECT_FALSE(chooser->IsClosed());
        Step(12);
        KeyPass(ScanCode::kEscape);
        Step(12);
        EXPECT_TRUE(chooser->IsClosed());
        EXPECT_TRUE(chooser->IsCancelled());
        EXPECT_EQ(chooser->SelectedPath(), "");
    }
    auto chooser = dialogs.OpenFileDialog(kFileReplaySave, saves.c_str(), "*.vdr");
    Step(12);
    KeyPass(ScanCode::kDown);
    KeyPass(ScanCode::kReturn);
    Step(12);
    Settle();
    ClickAt(kFirstAnswerX, kAnswerY);
    Settle();
    EXPECT_TRUE(chooser->IsClosed());
    EXPECT_FALSE(chooser->IsCancelled());
    EXPECT_EQ(chooser->SelectedPath(), saves + "/replay");
}

} // namespace
