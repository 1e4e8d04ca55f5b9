#include <gtest/gtest.h>

#include <algorithm>

#include "deck_scene_fixture.h"

namespace {

// A legal deck of 40 built from an empty one, once with the mouse alone and once with the
// keyboard alone: 20 cards owned three times each, the collection taken row by row.
struct DeckBuildSessionTest : DeckSceneFixture {
    void SetUp() override
    {
        World(20, {});
        OpenEdit();
        CloseDialogs();
        Settle();
    }
    // The pointer where the cursor layer's glide ends.
    void FinishGlide()
    {
        if (!cursor.warpActive)
            return;
        const auto [x, y] = GlideTarget();
        cursor.warpActive = 0;
        MoveTo(x, y);
        Run();
    }
    void Wheel(int notches)
    {
        windows.Inject(WM_MOUSEWHEEL, static_cast<uintptr_t>(static_cast<uint16_t>(notches * 120)) << 16,
                       WindowParam::PackPoint(px, py));
        Frame();
        Run();
    }
    std::vector<uint32_t> SortedMain()
    {
        std::vector<uint32_t> cards = Cards(kMainList);
        std::sort(cards.begin(), cards.end());
        return cards;
    }
    // How many copies to take from each collection tally, in the collection's order, for 40
    // cards: three, or fewer where the card is limited.
    std::vector<int> Plan()
    {
        std::vector<int> plan;
        int total = 0;
        for (const auto& tally : Editor().ShownTallies(kTrunkList)) {
            const int n = std::min({3, MaxCopiesInDeck(static_cast<uint16_t>(tally->card)), 40 - total});
            plan.push_back(n);
            total += n;
            if (total == 40)
                break;
        }
        EXPECT_EQ(total, 40);
        return plan;
    }
    std::vector<uint32_t> Expected(const std::vector<int>& plan)
    {
        std::vector<uint32_t> cards;
        for (std::size_t t = 0; t < plan.size(); ++t)
            cards.insert(cards.end(), static_cast<std::size_t>(plan[t]), Editor().ShownTallies(kTrunkList).at(t)->card);
        std::sort(cards.begin(), cards.end());
        return cards;
    }
    void LeaveAndCheck(const std::vector<uint32_t>& expected)
    {
        EXPECT_EQ(SortedMain(), expected);
        EXPECT_EQ(Editor().IsDeckInvalid(), 0);
        ClickBack();
        EXPECT_EQ(manager.changes, std::vector<int32_t>{kSceneTitleMenu});
    }
};

TEST_F(DeckBuildSessionTest, ByMouseAlone)
{
    const std::vector<int> plan = Plan();
    const std::vector<uint32_t> expected = Expected(plan);
    std::size_t moved = 0;
    for (std::size_t t = 0; t < plan.size(); ++t) {
        if (t >= 10 && TrunkView::ScrollPosition < static_cast<int32_t>(t) - 9) {
            Point(400, 200);
            Wheel(-1);
            ASSERT_EQ(TrunkView::ScrollPosition, static_cast<int32_t>(t) - 9);
        }
        const auto [x, y] = RowPoint(static_cast<int32_t>(t) - TrunkView::ScrollPosition);
        for (int c = 0; c < plan[t]; ++c) {
            Drag(x, y, 400, 200);
            ASSERT_EQ(Cards(kMainList).size(), ++moved) << t;
        }
    }
    LeaveAndCheck(expected);
}

TEST_F(DeckBuildSessionTest, ByKeyboardAlone)
{
    const std::vector<int> plan = Plan();
    const std::vector<uint32_t> expected = Expected(plan);
    Key(ScanCode::kTab); // the deck lists are empty: on to the collection rows
    Run();
    FinishGlide();
    ASSERT_EQ(Editor().focus.area, 2);
    std::size_t moved = 0;
    for (std::size_t t = 0; t < plan.size(); ++t) {
        if (t > 0) {
            Key(ScanCode::kDown);
            Run();
            FinishGlide();
        }
        for (int c = 0; c < plan[t]; ++c) {
            Press(ScanCode::kReturn);
            Key(ScanCode::kLeft);
            Run();
            Release(ScanCode::kReturn);
            Settle();
            ASSERT_EQ(Cards(kMainList).size(), ++moved) << t;
        }
    }
    LeaveAndCheck(expected);
}

} // namespace
