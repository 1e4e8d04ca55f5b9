// Deck construction's screen at the edges of its input: Enter held with and without an arrow,
// and a still pointer over a collection row that shows no card.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "deck_scene_fixture.h"

namespace {

struct DeckSceneEdgesTest : DeckSceneFixture {
    // Frames with the pointer resting where it is.
    void Rest(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Step();
    }
};

// Enter held over a card moves it only in a frame in which an arrow is pressed, one card per
// press; the arrow names the list. Enter alone moves nothing and keeps the marks, wherever the
// card stands: the collection's first row is a fusion card, which only the extra list would
// take.
TEST_F(DeckSceneEdgesTest, EnterMovesTheCardOnlyWithAnArrow)
{
    constexpr uint16_t kFirstRowFusion = 20;
    cards.props[kFirstRowFusion] = TestSupport::MonsterProp(1, 4, 1, 1000, 1000, 2);
    World(20, Threes(40), {15});
    OpenEdit();
    Settle();
    ASSERT_EQ(Editor().Sprites(kTrunkList).at(0)->card, kFirstRowFusion);
    const auto sizes = [&] {
        return std::vector<std::size_t>{Cards(kMainList).size(), Cards(kSideList).size(), Cards(kExtraList).size(),
                                        Editor().ShownTallies(kTrunkList).size()};
    };
    const auto marked = [&] {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < Editor().Sprites(kMainList).size(); ++i)
            if (Editor().Sprites(kMainList)[i]->mark)
                out.push_back(i);
        return out;
    };
    // Main list cards 2 to 6 marked: Enter alone leaves the marks as they are.
    ClickSprite(kMainList, 2);
    Press(ScanCode::kLShift);
    ClickSprite(kMainList, 6);
    Release(ScanCode::kLShift);
    const std::vector<std::size_t> marks{2, 3, 4, 5, 6};
    ASSERT_EQ(marked(), marks);
    const auto before = sizes();
    const std::pair<int32_t, int32_t> places[] = {SpriteAt(kMainList, 0), SpriteAt(kSideList, 0), RowPoint(0)};
    for (const auto& [x, y] : places) {
        SCOPED_TRACE(testing::Message() << "at " << x << "," << y);
        MoveTo(x, y);
        Run();
        Press(ScanCode::kReturn);
        Rest(8);
        Release(ScanCode::kReturn);
        Settle();
        EXPECT_EQ(sizes(), before) << "Enter alone moves nothing";
        EXPECT_EQ(marked(), marks) << "nor clears the marks";
    }
    Editor().ClearMarks();
    const auto [x, y] = SpriteAt(kMainList, 0);
    MoveTo(x, y);
    Run();
    Press(ScanCode::kReturn);
    Rest(2);
    Key(ScanCode::kUp);
    Run();
    Rest(8);
    Release(ScanCode::kReturn);
    Settle();
    EXPECT_EQ(Cards(kMainList).size(), 39u);
    EXPECT_EQ(Cards(kSideList).size(), 2u) << "one press, one card, to the side list";
}

// A collection of five cards leaves its last five rows empty: a pointer resting on one, coming
// from the last full row, keeps the detail panel on that row's card.
TEST_F(DeckSceneEdgesTest, AStillPointerOnAnEmptyCollectionRowKeepsTheDetail)
{
    World(5, Threes(15));
    OpenEdit();
    CloseDialogs(); // the notice of a deck below the rules' size
    Settle();
    ASSERT_EQ(Editor().ShownTallies(kTrunkList).size(), 5u);
    const auto shown = [&] { return edit->detail.RequestedCard(); };
    // The last row that shows a card, right above the empty ones.
    const auto [x, y] = RowPoint(4);
    MoveTo(x, y);
    Rest(6);
    const int32_t card = Editor().Sprites(kTrunkList).at(4)->card;
    ASSERT_NE(card, 0);
    ASSERT_EQ(shown(), card) << "the panel follows a pointer resting on a row";
    for (const int32_t row : {5, 9}) {
        SCOPED_TRACE(row);
        ASSERT_EQ(Editor().Sprites(kTrunkList).at(static_cast<std::size_t>(row))->card, 0);
        const auto [rx, ry] = RowPoint(row);
        MoveTo(rx, ry);
        Rest(6);
        EXPECT_EQ(shown(), card);
    }
}

} // namespace
