#include <gtest/gtest.h>

#include <algorithm>

#include "deck_editor_fixture.h"

namespace {

using V = std::vector<uint32_t>;
using Flight = TestSupport::RecordingDeckEditor::Flight;

constexpr uint16_t kBannedId = 1106; // limited to 0 copies under the strict option

struct DeckMovesTest : DeckEditorTest {
    DeckMovesTest()
    {
        Card(120, kNormal, "Aa", 1, 1500);
        Card(121, kEffect, "Bb", 2, 1200);
        Card(122, kFusion, "Cc", 3, 2000);
        Card(123, kSpell, "Dd", 4);
        Card(kBannedId, kNormal, "Ee", 5, 100);
        LoadDb();
        Own(120, 3);
        Own(121, 3);
        Own(122, 3);
        Own(123, 9);
    }

    // The pointer rests on a sprite: the drag starts from its list.
    void Hover(int32_t list, std::size_t index)
    {
        DeckSprites::Hovered = SpriteAt(list, index);
        editor->dragList = list;
    }
    // The collection row showing a card.
    std::size_t Row(uint32_t card) const
    {
        const DeckSpriteVector& rows = editor->Sprites(kTrunkList);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->card == static_cast<int32_t>(card))
                return i;
        ADD_FAILURE() << "no row shows " << card;
        return 0;
    }
    int32_t Move(int32_t destination, bool dragged = false, bool keep = false)
    {
        int32_t out = 0;
        editor->MoveSelected(destination, dragged, out, keep);
        return out;
    }
    // Takes a card from the collection into a deck list.
    void Take(uint32_t card, int32_t destination)
    {
        Hover(kTrunkList, Row(card));
        Move(destination);
    }
    std::vector<int32_t> Counters() const { return {editor->counters, editor->counters + 8}; }
};

TEST_F(DeckMovesTest, WhereACardMayGo)
{
    Open();
    for (int i = 0; i < 3; ++i)
        editor->AddItem(121, kMainList, 1);
    struct Case {
        uint32_t card;
        int32_t from, to;
        bool allowed;
    };
    const Case cases[] = {
        {120, kTrunkList, kMainList, true},
        {120, kTrunkList, kSideList, true},
        {120, kTrunkList, kExtraList, false},
        {120, kMainList, kMainList, false},
        {120, kMainList, kTrunkList, true},
        {120, kSideList, kExtraList, false},
        {122, kTrunkList, kMainList, false},
        {122, kTrunkList, kExtraList, true},
        {122, kTrunkList, kSideList, false},
        {122, kMainList, kExtraList, true},
        {122, kExtraList, kMainList, false},
        {122, kExtraList, kTrunkList, true},
        // Three copies are in the deck: another may not come from the collection, but the
        // deck's own copies move between its lists.
        {121, kTrunkList, kSideList, false},
        {121, kMainList, kSideList, true},
        {121, kSideList, kMainList, true},
        {121, kMainList, kTrunkList, true},
        {120, -1, kMainList, false},
        {120, kTrunkList, 4, false},
        {120, kTrunkList, -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor->CanMove(c.card, c.from, c.to), c.allowed) << c.card << " " << c.from << "->" << c.to;
}

TEST_F(DeckMovesTest, TakingFromTheCollection)
{
    Open();
    SpriteAt(kTrunkList, Row(120))->PlaceAt(700, 150);
    Hover(kTrunkList, Row(120));
    Move(kMainList);

    EXPECT_EQ(Cards(kMainList), V({120}));
    EXPECT_EQ(Free(120), 2);
    EXPECT_EQ(editor->counters[0], 1);
    // The new card starts where the row was and the lists are laid out again.
    EXPECT_EQ(SpriteAt(kMainList, 0)->x, 700);
    EXPECT_EQ(SpriteAt(kMainList, 0)->y, 150);
    EXPECT_EQ(editor->laidOut, (std::vector<int32_t>{kTrunkList, kTrunkList, kMainList}));
    EXPECT_EQ(editor->sounds, std::vector<SoundHandle>{CDeckEditor::kMoveSound});
    EXPECT_EQ(TrunkView::RowRefresh, 1);
    // The row stays, still showing the card.
    EXPECT_EQ(SpriteAt(kTrunkList, Row(120))->card, 120);

    // Dragged, the card appears under the pointer where it was grabbed.
    editor->pointerX = 300;
    editor->pointerY = 200;
    SpriteAt(kTrunkList, Row(121))->grabX = -5;
    SpriteAt(kTrunkList, Row(121))->grabY = 7;
    Hover(kTrunkList, Row(121));
    Move(kSideList, true);
    EXPECT_EQ(SpriteAt(kSideList, 0)->x, 295);
    EXPECT_EQ(SpriteAt(kSideList, 0)->y, 207);
}

TEST_F(DeckMovesTest, MarkedCardsMoveTogetherAndGoBackByUndo)
{
    SetDeck({120, 120, 121, 123});
    Own(120, 3, 2);
    Own(121, 3, 1);
    Own(123, 9, 1);
    Open();
    const std::vector<int32_t> counters = Counters();
    SpriteAt(kMainList, 0)->mark = 1;
    SpriteAt(kMainList, 1)->mark = 1;
    editor->dragList = kMainList;
    Move(kSideList);
    EXPECT_EQ(Cards(kMainList), V({121, 123}));
    EXPECT_EQ(Cards(kSideList), V({120, 120}));
    EXPECT_EQ(SpriteAt(kSideList, 0)->mark, 0);
    EXPECT_EQ(editor->counters[5], 2);
    EXPECT_EQ(editor->counters[6], 2);

    editor->UndoRedo(false);
    EXPECT_EQ(Cards(kSideList), V());
    EXPECT_EQ(Cards(kMainList), V({121, 123, 120, 120}));
    EXPECT_EQ(Counters(), counters);
    editor->UndoRedo(true);
    EXPECT_EQ(Cards(kSideList), V({120, 120}));
    EXPECT_EQ(Cards(kMainList), V({121, 123}));
}

// Undo brings each card back from where it shows: copies of one card come back in the order
// they stand, so none of them crosses another on the way.
TEST_F(DeckMovesTest, UndoBringsRunsOfOneCardBackInTheirOrder)
{
    SetDeck({120, 121, 121, 123});
    Own(120, 3, 1);
    Own(121, 3, 2);
    Own(123, 9, 1);
    Open();
    for (std::size_t i = 0; i < 3; ++i)
        SpriteAt(kMainList, i)->mark = 1;
    editor->dragList = kMainList;
    Move(kSideList);
    ASSERT_EQ(Cards(kSideList), V({120, 121, 121}));
    for (std::size_t i = 0; i < 3; ++i)
        SpriteAt(kSideList, i)->PlaceAt(100 * static_cast<int32_t>(i + 1), 10 * static_cast<int32_t>(i + 1));

    editor->UndoRedo(false);
    ASSERT_EQ(Cards(kMainList), V({123, 120, 121, 121}));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(SpriteAt(kMainList, i + 1)->x, 100 * static_cast<int32_t>(i + 1)) << i;
        EXPECT_EQ(SpriteAt(kMainList, i + 1)->y, 10 * static_cast<int32_t>(i + 1)) << i;
    }
}

TEST_F(DeckMovesTest, CardsSentToTheCollectionFlyAwayUnlessDragged)
{
    SetDeck({120, 121});
    Own(120, 3, 1);
    Own(121, 3, 1);
    Open();
    SpriteAt(kMainList, 0)->PlaceAt(300, 60);
    Hover(kMainList, 0);
    Move(kTrunkList);
    EXPECT_EQ(editor->flights, (std::vector<Flight>{{120, 300, 60, 900, 300}}));
    EXPECT_EQ(Free(120), 3);
    EXPECT_EQ(DeckSprites::Hovered, nullptr); // the sprite is gone
    Hover(kMainList, 0);
    Move(kTrunkList, true);
    EXPECT_EQ(editor->flights.size(), 1u);
    EXPECT_EQ(Cards(kMainList), V());

    // Undoing brings the card back from the collection's side of the screen.
    editor->UndoRedo(false);
    EXPECT_EQ(Cards(kMainList), V({121}));
    EXPECT_EQ(SpriteAt(kMainList, 0)->x, 900);
    EXPECT_EQ(SpriteAt(kMainList, 0)->y, 300);
    EXPECT_EQ(Free(121), 2);
}

TEST_F(DeckMovesTest, FusionCardsGoOnlyToTheExtraList)
{
    Open();
    Take(122, kMainList);
    EXPECT_EQ(Cards(kMainList), V());
    EXPECT_TRUE(editor->sounds.empty());
    for (int i = 0; i < 4; ++i)
        Take(122, kExtraList);
    // Three copies allowed, three owned.
    EXPECT_EQ(Cards(kExtraList), V({122, 122, 122}));
    EXPECT_EQ(Free(122), 0);
    EXPECT_EQ(editor->counters[7], 3);
}

TEST_F(DeckMovesTest, NoRoomMovesNothingSilently)
{
    Open();
    for (int i = 0; i < 80; ++i)
        editor->AddItem(123, kMainList, 1);
    editor->ForgetRecords();
    Take(120, kMainList);
    EXPECT_EQ(editor->Sprites(kMainList).size(), 80u);
    EXPECT_EQ(Free(120), 3);
    EXPECT_TRUE(editor->sounds.empty());
    EXPECT_TRUE(editor->dialogKinds.empty());
    editor->UndoRedo(false); // nothing was recorded
    EXPECT_EQ(editor->Sprites(kMainList).size(), 80u);
}

TEST_F(DeckMovesTest, ABannedCardWarnsOnEveryTryButStillMovesWithinTheDeck)
{
    GlobalSaveBlock().CopyLimitOption = 1;
    Own(kBannedId, 2, 2);
    SetDeck({kBannedId, kBannedId});
    Open();
    ASSERT_EQ(MaxCopiesInDeck(kBannedId), 0);
    SpriteAt(kMainList, 0)->mark = 1;
    SpriteAt(kMainList, 1)->mark = 1;
    editor->dragList = kMainList;
    Move(kSideList);
    EXPECT_EQ(editor->dialogKinds, (std::vector<int32_t>{10, 10}));
    EXPECT_EQ(editor->cursorShapes, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(editor->sounds, (std::vector<SoundHandle>{0x10000001, 0x10000001, CDeckEditor::kMoveSound}));
    EXPECT_EQ(Cards(kSideList), V({kBannedId, kBannedId}));

    // Back to the collection, then not again out of it.
    editor->ForgetRecords();
    Hover(kSideList, 0);
    Move(kTrunkList);
    EXPECT_EQ(Free(kBannedId), 1);
    editor->ForgetRecords();
    Take(kBannedId, kMainList);
    EXPECT_EQ(editor->dialogKinds, std::vector<int32_t>{10});
    EXPECT_EQ(Cards(kMainList), V());
    EXPECT_EQ(Free(kBannedId), 1);
}

TEST_F(DeckMovesTest, ARowWithNoFreeCopyGivesNothing)
{
    Own(120, 1);
    Open();
    Take(120, kMainList);
    Take(120, kSideList);
    EXPECT_EQ(Cards(kMainList), V({120}));
    EXPECT_EQ(Cards(kSideList), V());
    EXPECT_EQ(Free(120), 0);
}

TEST_F(DeckMovesTest, KeepLeavesTheHeldCardHeld)
{
    Open();
    CDeckCardSprite* row = SpriteAt(kTrunkList, Row(120));
    editor->heldSprite = row;
    editor->dragArmed = 1;
    Hover(kTrunkList, Row(120));
    Move(kMainList, false, true);
    EXPECT_EQ(editor->dragArmed, 1);
    // Adding the card's sprite ends the pick in any case.
    EXPECT_EQ(editor->heldSprite, nullptr);
    editor->dragArmed = 1;
    Move(kMainList, false, false);
    EXPECT_EQ(editor->dragArmed, 0);
    EXPECT_EQ(Cards(kMainList), V({120, 120}));
}

// Deck swap: the main list gives cards to the side and extra lists and back, within a
// balance of 15 either way.
struct SwapMovesTest : DeckMovesTest {
    void OpenSwap(int main, int side)
    {
        DeckList& d = DeckSlot(0);
        d = DeckList{};
        for (int i = 0; i < main; ++i)
            d.main[d.mainCount++] = 123;
        Open(1);
        // More side cards than a stored deck holds: swap mode has room for them.
        for (int i = 0; i < side; ++i)
            editor->AddItem(123, kSideList, 1);
    }
    void MarkAll(int32_t list, int n)
    {
        for (int i = 0; i < n; ++i)
            SpriteAt(list, static_cast<std::size_t>(i))->mark = 1;
        editor->dragList = list;
    }
};

TEST_F(SwapMovesTest, SixteenCardsAtOnceAreRefused)
{
    OpenSwap(40, 16);
    MarkAll(kSideList, 16);
    EXPECT_EQ(Move(kMainList), 1);
    EXPECT_EQ(editor->dialogKinds, std::vector<int32_t>{6});
    EXPECT_EQ(editor->Sprites(kSideList).size(), 16u);
    EXPECT_EQ(editor->balance, 0);
}

TEST_F(SwapMovesTest, TheBalanceFollowsMovesUndoAndRedo)
{
    OpenSwap(40, 0);
    MarkAll(kMainList, 2);
    EXPECT_EQ(Move(kSideList), 0);
    EXPECT_EQ(editor->balance, 2);
    EXPECT_EQ(editor->IsDeckInvalid(), 1);
    editor->UndoRedo(false);
    EXPECT_EQ(editor->balance, 0);
    EXPECT_EQ(editor->IsDeckInvalid(), 0);
    editor->UndoRedo(true);
    EXPECT_EQ(editor->balance, 2);
    EXPECT_TRUE(editor->dialogKinds.empty());
}

TEST_F(SwapMovesTest, NoRoomLeavesTheBalanceAsItWas)
{
    OpenSwap(40, 30);
    MarkAll(kMainList, 1);
    Move(kSideList);
    EXPECT_EQ(editor->Sprites(kSideList).size(), 30u);
    EXPECT_EQ(editor->balance, 0);
    EXPECT_TRUE(editor->dialogKinds.empty());
}

TEST_F(SwapMovesTest, TheCollectionTakesNothing)
{
    OpenSwap(40, 0);
    MarkAll(kMainList, 3);
    EXPECT_EQ(Move(kTrunkList), 0);
    EXPECT_EQ(editor->Sprites(kMainList).size(), 40u);
    EXPECT_TRUE(editor->dialogKinds.empty());
    EXPECT_TRUE(editor->sounds.empty());
}

TEST(MoveHistoryTest, NinePushesAllowEightUndos)
{
    CMoveHistory history;
    for (uint32_t i = 1; i <= 9; ++i)
        history.Push({{i}, 3, 0});
    std::vector<uint32_t> undone;
    // Bounded, so that a ring that never runs out fails rather than hangs.
    for (int i = 0; i < 20; ++i)
        if (const CMoveRecord* r = history.Undo())
            undone.push_back(r->cards.at(0));
    EXPECT_EQ(undone, (std::vector<uint32_t>{9, 8, 7, 6, 5, 4, 3, 2}));
    std::vector<uint32_t> redone;
    for (int i = 0; i < 20; ++i)
        if (const CMoveRecord* r = history.Redo())
            redone.push_back(r->cards.at(0));
    EXPECT_EQ(redone, (std::vector<uint32_t>{2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(MoveHistoryTest, ANewBatchAfterUndosDropsTheRedos)
{
    CMoveHistory history;
    EXPECT_EQ(history.Undo(), nullptr);
    EXPECT_EQ(history.Redo(), nullptr);
    history.Push({{1}, 3, 0});
    history.Push({{2}, 3, 0});
    ASSERT_NE(history.Undo(), nullptr);
    history.Push({{3}, 3, 1});
    EXPECT_EQ(history.Redo(), nullptr);
    const CMoveRecord* r = history.Undo();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->cards, std::vector<uint32_t>{3});
    EXPECT_EQ(r->destination, 1);
    history.Clear();
    EXPECT_EQ(history.Undo(), nullptr);
    EXPECT_EQ(history.Current(), 0);
}

TEST_F(DeckMovesTest, UndoAndRedoWalkBackAndForthOverMoreBatchesThanTheRingHolds)
{
    for (uint16_t c = 120; c < 124; ++c)
        Own(c, 0); // the rows show the cards below
    for (uint16_t c = 130; c < 142; ++c) {
        Card(c, kNormal, "Card", c, c);
        Own(c, 1);
    }
    LoadDb();
    Open();
    std::vector<V> states{Cards(kMainList)};
    for (uint32_t c = 130; c < 140; ++c) {
        Take(c, kMainList);
        states.push_back(Cards(kMainList));
    }
    ASSERT_EQ(states.back().size(), 10u);
    for (int i = 1; i <= 9; ++i) {
        editor->UndoRedo(false);
        // The ninth undo finds nothing more.
        EXPECT_EQ(Cards(kMainList), states[static_cast<std::size_t>(10 - std::min(i, 8))]) << i;
    }
    for (uint32_t c = 130; c < 140; ++c)
        EXPECT_EQ(Free(c), c < 132 ? 0 : 1) << c;
    for (int i = 1; i <= 9; ++i)
        editor->UndoRedo(true);
    EXPECT_EQ(Cards(kMainList), states.back());
    for (uint32_t c = 130; c < 140; ++c)
        EXPECT_EQ(Free(c), 0) << c;
}

} // namespace
