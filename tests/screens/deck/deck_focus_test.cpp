#include <gtest/gtest.h>

#include "deck_scene_fixture.h"

namespace {

struct DeckFocusTest : DeckSceneFixture {
    void Tab(bool back = false)
    {
        if (back)
            Press(ScanCode::kLShift);
        Key(ScanCode::kTab);
        Run();
        if (back)
            Release(ScanCode::kLShift);
        Step();
    }
    std::vector<int32_t> Cycle(int n, bool back = false)
    {
        std::vector<int32_t> areas;
        for (int i = 0; i < n; ++i) {
            Tab(back);
            areas.push_back(Editor().focus.area);
        }
        return areas;
    }
};

TEST_F(DeckFocusTest, AreaCycleByModeAndPanel)
{
    World(20, Threes(40));
    OpenEdit();
    Settle();
    EXPECT_EQ(Cycle(5), (std::vector<int32_t>{1, 2, 3, 0, 1})); // the tabs only with the panel open
    EXPECT_EQ(Cycle(4, true), (std::vector<int32_t>{0, 3, 2, 1}));
    edit->Trunk().Toggle();
    Step(12);
    ASSERT_EQ(TrunkView::PanelOffset, -100);
    EXPECT_EQ(Cycle(5), (std::vector<int32_t>{2, 3, 4, 0, 1}));
}

TEST_F(DeckFocusTest, SwapModeAlternatesButtonsAndLists)
{
    World(20, Threes(40), {15});
    OpenSwap();
    Settle();
    EXPECT_EQ(Cycle(3), (std::vector<int32_t>{1, 0, 1}));
    EXPECT_EQ(Cycle(3, true), (std::vector<int32_t>{0, 1, 0}));
}

TEST_F(DeckFocusTest, EmptyDeckListsPassTheFocusOn)
{
    World(20, {});
    OpenEdit();
    CloseDialogs();
    Settle();
    Tab();
    EXPECT_EQ(Editor().focus.area, 2);
    Tab(true);
    EXPECT_EQ(Editor().focus.area, 0);
}

TEST_F(DeckFocusTest, AHeldDirectionRepeatsOnTheThirteenthFrameThenEveryFourth)
{
    World(20, Threes(40));
    OpenEdit();
    Settle();
    Tab();
    Tab(); // the collection rows
    ASSERT_EQ(Editor().focus.area, 2);
    Editor().focus.trunkRow = 0;
    Press(ScanCode::kDown);
    std::vector<int> movedOn;
    int32_t last = Editor().focus.trunkRow;
    for (int frame = 0; frame < 26; ++frame) {
        Step();
        if (Editor().focus.trunkRow != last)
            movedOn.push_back(frame);
        last = Editor().focus.trunkRow;
    }
    Release(ScanCode::kDown);
    // The press frame counts as the first of the thirteen.
    EXPECT_EQ(movedOn, (std::vector<int>{0, 12, 16, 20, 24}));
}

TEST_F(DeckFocusTest, ClosingThePanelFromATabFocusesTheDeckLists)
{
    World(20, Threes(40));
    OpenEdit();
    Settle();
    edit->Trunk().Toggle();
    Step(12);
    Editor().focus.area = 4;
    Key(ScanCode::kSubtract);
    Run();
    Step(12);
    EXPECT_EQ(Editor().focus.area, 1);
    EXPECT_EQ(TrunkView::PanelOffset, 0);
}

} // namespace
