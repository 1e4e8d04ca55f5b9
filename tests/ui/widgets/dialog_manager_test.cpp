#include "ui/widgets/dialog_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "save/duel_record.h"
#include "support/save_writers.h"
#include "ui/widgets/message_dialogs.h"
#include "widget_fixture.h"

namespace {

// What the recording makers were asked.
std::vector<FileDialogSetup> fileSetups;
std::vector<std::pair<int32_t, int32_t>> sortCentres;

struct RecordedDialog : CDialog {
    explicit RecordedDialog(const WidgetInput& input) : CDialog(input) {}
};
CDialog* MakeFile(const FileDialogSetup& setup)
{
    fileSetups.push_back(setup);
    return new RecordedDialog(setup.input);
}
CDialog* MakeSort(const WidgetInput& input, int32_t cx, int32_t cy)
{
    sortCentres.emplace_back(cx, cy);
    return new RecordedDialog(input);
}

struct DialogManagerTest : WidgetFixture {
    CDialogManager manager{ctx};
    DialogManagerTest()
    {
        TestSupport::WriteDialogFolder(dir.Path());
        fileSetups.clear();
        sortCentres.clear();
    }
    ~DialogManagerTest() override
    {
        DialogMakers::SetFileDialogMaker(nullptr);
        DialogMakers::SetSortDialogMaker(nullptr);
    }
};

TEST_F(DialogManagerTest, KindNineIsTheReplayQuestionCentred)
{
    CDialog* dialog = manager.OpenDialog(9, 400, 300);
    ASSERT_NE(dialog, nullptr);
    auto* question = dynamic_cast<CQuestionDialog*>(dialog);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->mode, 1);
    EXPECT_EQ(question->frames.GetCount(), 1);
    EXPECT_EQ(dialog->x, 400 - TestSupport::DialogFolder::kFrameWidth / 2);
    EXPECT_EQ(dialog->y, 300 - TestSupport::DialogFolder::kFrameHeight / 2);
    EXPECT_EQ(dialog->state, CDialog::kOpening);
    EXPECT_EQ(manager.Count(), 1u);
    EXPECT_EQ(manager.At(0), dialog);
}

TEST_F(DialogManagerTest, EachKindMakesItsDialog)
{
    struct Case {
        int32_t kind;
        bool notice; // else a question
        int32_t mode;
    };
    const Case cases[] = {{3, true, 1},  {4, true, 2},  {6, true, 3}, {9, false, 1},
                          {10, true, 4}, {11, true, 5}, {12, true, 6}};
    for (const Case& c : cases) {
        CDialog* dialog = manager.OpenDialog(c.kind, 200, 150);
        ASSERT_NE(dialog, nullptr) << c.kind;
        auto* message = dynamic_cast<CMessageDialog*>(dialog);
        ASSERT_NE(message, nullptr) << c.kind;
        EXPECT_EQ(dynamic_cast<CNoticeDialog*>(dialog) != nullptr, c.notice) << c.kind;
        EXPECT_EQ(message->mode, c.mode) << c.kind;
        EXPECT_EQ(message->buttons.size(), c.notice ? 1u : 2u) << c.kind;
        EXPECT_EQ(dialog->x, 100) << c.kind;
        EXPECT_EQ(dialog->priority, 3003) << c.kind;
    }
    EXPECT_EQ(manager.Count(), std::size(cases));
}

TEST_F(DialogManagerTest, UnknownKindsAndTheMenusKindsWithoutMakersOpenNothing)
{
    for (int32_t kind : {0, 13, -1, 1000, 1, 2, 5, 7, 8})
        EXPECT_EQ(manager.OpenDialog(kind, 400, 300), nullptr) << kind;
    EXPECT_EQ(manager.Count(), 0u);
}

TEST_F(DialogManagerTest, TheMenusMakersGetTheFileDialogSetUp)
{
    DialogMakers::SetFileDialogMaker(&MakeFile);
    DialogMakers::SetSortDialogMaker(&MakeSort);
    const std::pair<int32_t, int32_t> fileKinds[] = {{1, 0}, {2, 1}, {7, 3}, {8, 4}};
    for (const auto& [kind, mode] : fileKinds) {
        CDialog* dialog = manager.OpenDialog(kind, 10, 20);
        ASSERT_NE(dialog, nullptr);
        ASSERT_FALSE(fileSetups.empty());
        const FileDialogSetup& setup = fileSetups.back();
        EXPECT_EQ(setup.mode, mode) << kind;
        EXPECT_EQ(setup.cx, 400) << "centred on the screen";
        EXPECT_EQ(setup.cy, 300);
        EXPECT_EQ(setup.mask, "*.vdc");
        EXPECT_EQ(setup.folder, ".");
        EXPECT_EQ(setup.input.mouse, &mouse);
        EXPECT_EQ(dialog->priority, 3002);
        EXPECT_EQ(dialog->counter, 0);
        EXPECT_EQ(dialog->state, CDialog::kOpening);
    }
    CDialog* sort = manager.OpenDialog(5, 10, 20);
    ASSERT_NE(sort, nullptr);
    EXPECT_EQ(sortCentres, (std::vector<std::pair<int32_t, int32_t>>{{10, 20}}));
    EXPECT_EQ(manager.Count(), 5u);
}

TEST_F(DialogManagerTest, AForeignCollectionsFolderIsListed)
{
    DialogMakers::SetFileDialogMaker(&MakeFile);
    CDuelRecord record;
    TestSupport::WriteFile(dir.File("other/trunk.vdt"),
                           TestSupport::TrunkFileBytes(TestSupport::SaveImage().Seal(), nullptr));
    ASSERT_EQ(record.LoadTrunkFrom("other"), 0);
    ASSERT_TRUE(record.SaveData().IsForeign());
    ASSERT_NE(manager.OpenDialog(1, 0, 0), nullptr);
    EXPECT_EQ(fileSetups.back().folder, "other");
}

TEST_F(DialogManagerTest, RemoveClosedDeletesClosedDialogsKeepingTheOrder)
{
    const std::size_t tasksBefore = TaskRegistry::Count();
    CDialog* first = manager.OpenDialog(9, 400, 300);
    CDialog* second = manager.OpenDialog(3, 400, 300);
    CDialog* third = manager.OpenDialog(10, 400, 300);
    EXPECT_EQ(TaskRegistry::Count(), tasksBefore + 3 + 2 + 1 + 1) << "dialogs and their buttons";
    first->state = CDialog::kOpen;
    second->state = CDialog::kClosed;
    third->state = CDialog::kOpen;
    manager.RemoveClosed();
    ASSERT_EQ(manager.Count(), 2u);
    EXPECT_EQ(manager.At(0), first);
    EXPECT_EQ(manager.At(1), third);
    EXPECT_EQ(TaskRegistry::Count(), tasksBefore + 3 + 2) << "the closed one and its button deleted";
    manager.RemoveClosed();
    EXPECT_EQ(manager.Count(), 2u);
}

} // namespace
