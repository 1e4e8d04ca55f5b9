#include <gtest/gtest.h>

#include "deck_scene_fixture.h"
#include "save/duel_setup.h"

namespace {

struct DeckSwapSceneTest : DeckSceneFixture {
    void SetUp() override
    {
        World(20, Threes(40), {15, 16});
        DuelSetupKind() = kSetupSingle;
        OpenSwap();
        Settle();
    }
};

TEST_F(DeckSwapSceneTest, BackWaitsForABalancedExchange)
{
    EXPECT_EQ(Editor().mode, 1);
    EXPECT_TRUE(Editor().Sprites(kTrunkList).empty());
    const auto [mx, my] = SpriteAt(kMainList, 0);
    Drag(mx, my, 400, 450);
    ASSERT_EQ(Cards(kSideList).size(), 3u);
    EXPECT_EQ(Editor().SwapPanelBalance(), 1);
    ClickBack();
    EXPECT_TRUE(manager.changes.empty());
    ASSERT_EQ(swap->dialogs.Count(), 1u);

    // While the notice is open neither the editor nor the button reacts.
    const auto [sx, sy] = SpriteAt(kSideList, 0);
    Drag(sx, sy, 400, 200);
    EXPECT_EQ(Cards(kSideList).size(), 3u);
    ClickBack();
    EXPECT_TRUE(manager.changes.empty());

    swap->dialogs.At(0)->state = CDialog::kClosed;
    Step(2);
    ASSERT_EQ(swap->dialogs.Count(), 0u);
    const auto [bx, by] = SpriteAt(kSideList, 0);
    Drag(bx, by, 400, 200);
    EXPECT_EQ(Editor().SwapPanelBalance(), 0);
    ClickBack();
    EXPECT_EQ(manager.changes, std::vector<int32_t>{kSceneJanken});
    EXPECT_EQ(DuelSetupKind(), kSetupMatch); // the next game was prepared
    EXPECT_EQ(DeckSlot(0).mainCount, 40);
    EXPECT_EQ(DeckSlot(0).sideCount, 2);
}

// The count over the panel is glyph |balance| - 1 of the count's own strip (font entry 3,
// 12 x 26), not of the editor's counter digits.
TEST_F(DeckSwapSceneTest, TheCountShowsItsGlyphOfTheCountStrip)
{
    for (int32_t balance = 1; balance <= 3; ++balance) {
        const auto [mx, my] = SpriteAt(kMainList, 0);
        Drag(mx, my, 400, 450);
        ASSERT_EQ(Editor().SwapPanelBalance(), balance);
        Step(30);
        EXPECT_EQ(Rgb(757 + 6, 339 + 13), FontColour(3, balance - 1)) << "balance " << balance;
    }
}

} // namespace

namespace {

// The swap shows the three decks: the extra deck's row stands under the side deck's.
struct DeckSwapListsTest : DeckSceneFixture {};

TEST_F(DeckSwapListsTest, TheExtraDeckIsShownBesideTheMainAndSideDecks)
{
    World(20, Threes(40), {15}, {16, 17});
    DuelSetupKind() = kSetupSingle;
    OpenSwap();
    Settle();
    EXPECT_EQ(Cards(kMainList).size(), 40u);
    EXPECT_EQ(Cards(kSideList), std::vector<uint32_t>{15});
    ASSERT_EQ(Cards(kExtraList).size(), 2u);
    const auto [sx, sy] = SpriteAt(kSideList, 0);
    for (std::size_t k = 0; k < 2; ++k) {
        const auto& s = Editor().Sprites(kExtraList).at(k);
        EXPECT_NE(s->shown, 0);
        EXPECT_GT(s->y, sy); // below the side deck
        EXPECT_GT(s->y, 515);
        EXPECT_LT(s->y, 616);
    }
}

} // namespace
