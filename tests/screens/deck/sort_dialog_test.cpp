#include "screens/deck/sort_dialog.h"

#include <gtest/gtest.h>

#include "../../ui/widgets/widget_fixture.h"
#include "deck_editor_fixture.h"
#include "support/layout_writer.h"
#include "ui/widgets/dialog_manager.h"

namespace {

using TestSupport::DialogFolder;
using V = std::vector<uint32_t>;

// The dialog folder's frame (200 x 100) centred on the screen: its corner at (300, 250).
constexpr int32_t kLeft = 300, kTop = 250;
struct Offset {
    int32_t x, y;
};
constexpr Offset kOffsets[6] = {{38, 23}, {38, 61}, {38, 99}, {209, 23}, {209, 61}, {209, 99}};

struct SortDialogTest : WidgetFixture, DeckEditorWorld {
    CDialogManager manager{ctx};

    SortDialogTest()
    {
        TestSupport::WriteDialogFolder(dir.Path());
        const std::string folder = dir.Path() + "/data/J/deck_c/";
        TestSupport::LayoutFileWriter().Entry("frame.bmp").Write(folder + "filter.txt");
        for (int i = 0; i < 6; ++i)
            TestSupport::LayoutFileWriter()
                .Entry("btn_hover.bmp", kOffsets[i].x * 1000 + kOffsets[i].y)
                .Entry("btn_press.bmp")
                .Entry("btn_idle.bmp")
                .Write(dir.Path() + "/data/J/" + CSortDialog::kButtonFiles[i]);
        Card(100, kNormal, "Bb", 2, 1000);
        Card(101, kNormal, "Aa", 1, 2000);
        Card(102, kEffect, "Cc", 3, 3000);
        LoadDb();
        SetDeck({100, 101, 102});
        Open();
        editor->SortSimple(kMainList, kSortName, 0, false);
    }
    ~SortDialogTest() override { DialogMakers::SetSortDialogMaker(nullptr); }

    // The editor opens the dialog through the scene's dialogs and keeps a reference to it.
    CSortDialog* OpenSort()
    {
        auto* dialog = dynamic_cast<CSortDialog*>(manager.OpenDialog(CDialogManager::kSort, 400, 300));
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return nullptr;
        editor->sortDialog.Init(dialog, false);
        return dialog;
    }
    void Idle(CDialog& dialog, int n)
    {
        for (int i = 0; i < n; ++i) {
            Frame();
            dialog.Update();
        }
    }
    // A point on the opaque part of a button.
    static std::pair<int32_t, int32_t> On(int i)
    {
        return {kLeft + kOffsets[i].x + DialogFolder::kButtonWidth / 2, kTop + kOffsets[i].y + 10};
    }
};

TEST_F(SortDialogTest, OpensCentredWithSixButtonsAndThePointerOnTheFirst)
{
    CSortDialog* dialog = OpenSort();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->x, kLeft);
    EXPECT_EQ(dialog->y, kTop);
    EXPECT_EQ(dialog->priority, 3001);
    EXPECT_EQ(dialog->state, CDialog::kOpening);
    EXPECT_EQ(dialog->choice, -1);
    ASSERT_EQ(dialog->buttons.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(dialog->buttons[i].Get(), dialog->Button(i));
        EXPECT_EQ(dialog->buttons[i]->x, kLeft + kOffsets[i].x) << i;
        EXPECT_EQ(dialog->buttons[i]->y, kTop + kOffsets[i].y) << i;
        EXPECT_EQ(dialog->buttons[i]->priority, 3002);
        EXPECT_EQ(dialog->buttons[i]->enabled, 0) << "the dialog runs its buttons";
    }
    EXPECT_EQ(GlideTarget(),
              std::make_pair(kLeft + 38 + DialogFolder::kButtonWidth / 2, kTop + 23 + DialogFolder::kButtonHeight / 2));
}

TEST_F(SortDialogTest, AChosenKeySortsTheDeckListsOnceTheDialogHasClosed)
{
    CSortDialog* dialog = OpenSort();
    ASSERT_NE(dialog, nullptr);
    Idle(*dialog, 12);
    ASSERT_EQ(dialog->state, CDialog::kOpen);
    const auto [x, y] = On(1);
    MoveTo(x, y);
    dialog->Update();
    LeftDown();
    dialog->Update();
    LeftUp();
    dialog->Update();
    EXPECT_EQ(dialog->choice, 1);
    EXPECT_EQ(dialog->state, CDialog::kClosingChosen);
    EXPECT_EQ(Cards(kMainList), V({101, 100, 102})) << "not before it has closed";
    Idle(*dialog, 11);
    EXPECT_EQ(dialog->state, CDialog::kClosed);
    // Monsters by ATK, highest first, whatever their frame kind.
    EXPECT_EQ(Cards(kMainList), V({102, 101, 100}));
    EXPECT_EQ(editor->sortKey[kMainList], kSortAttack);
    EXPECT_EQ(editor->sortDialog.Get(), nullptr);
    manager.RemoveClosed();
    EXPECT_EQ(manager.Count(), 0u);
}

TEST_F(SortDialogTest, ARightClickCancelsAndLeavesTheListsAsTheyWere)
{
    CSortDialog* dialog = OpenSort();
    ASSERT_NE(dialog, nullptr);
    Idle(*dialog, 12);
    cursor.warpActive = 0;
    RightDown();
    dialog->Update();
    RightUp();
    EXPECT_EQ(dialog->state, CDialog::kClosingCancelled);
    EXPECT_EQ(GlideTarget(), std::make_pair(dialog->homeX, dialog->homeY));
    Idle(*dialog, 11);
    EXPECT_EQ(dialog->state, CDialog::kClosed);
    EXPECT_EQ(dialog->choice, -1);
    EXPECT_EQ(Cards(kMainList), V({101, 100, 102}));
    EXPECT_EQ(editor->sortKey[kMainList], kSortName);
    EXPECT_EQ(editor->sortDialog.Get(), nullptr);
}

TEST_F(SortDialogTest, TheArrowKeysMoveTheFocusBetweenButtons)
{
    CSortDialog* dialog = OpenSort();
    ASSERT_NE(dialog, nullptr);
    Idle(*dialog, 12);
    const auto [x, y] = On(0);
    MoveTo(x, y);
    dialog->Update();
    cursor.warpActive = 0;
    Key(ScanCode::kDown);
    dialog->Update();
    EXPECT_EQ(GlideTarget(),
              std::make_pair(kLeft + 38 + DialogFolder::kButtonWidth / 2, kTop + 61 + DialogFolder::kButtonHeight / 2));
}

} // namespace
