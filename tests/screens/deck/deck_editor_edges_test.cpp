// Deck construction on the edges of its data: a save whose deck marks exceed the copies it
// owns, an undo that finds no copy left in the collection, and a sort that must keep the
// non-monsters out of the monsters' stretch.
#include <gtest/gtest.h>

#include "deck_editor_fixture.h"

namespace {

using CardRow = std::vector<uint32_t>;

struct DeckEditorEdgesTest : DeckEditorEightCardsTest {
    // The pointer rests on a deck sprite, and the batch goes to the destination.
    void MoveFromDeck(int32_t list, std::size_t index, int32_t destination)
    {
        DeckSprites::Hovered = SpriteAt(list, index);
        editor->dragList = list;
        int32_t out = 0;
        editor->MoveSelected(destination, false, out, false);
    }
};

// The collection offers what it owns beyond the deck's marks, and never fewer than none.
TEST_F(DeckEditorEdgesTest, FreeCopiesAreTheOwnedBeyondTheDeckMarksAndNeverBelowNone)
{
    struct Case {
        int copies, inMain, inSide, inExtra;
        int32_t free;
    };
    const Case cases[] = {
        {3, 0, 0, 0, 3}, {3, 1, 1, 0, 1}, {2, 2, 0, 0, 0}, {1, 3, 0, 0, 0}, {1, 2, 2, 2, 0}, {0x3F, 3, 3, 3, 0x3F - 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.copies << " owned, marks " << c.inMain << "/" << c.inSide << "/"
                                        << c.inExtra);
        Own(100, c.copies, c.inMain, c.inSide, c.inExtra);
        Open();
        EXPECT_EQ(Free(100), c.free);
        // A row with no free copy gives nothing.
        DeckSprites::Hovered = nullptr;
        for (std::size_t i = 0; i < editor->Sprites(kTrunkList).size(); ++i)
            if (SpriteAt(kTrunkList, i)->card == 100)
                DeckSprites::Hovered = SpriteAt(kTrunkList, i);
        ASSERT_NE(DeckSprites::Hovered, nullptr);
        editor->dragList = kTrunkList;
        int32_t out = 0;
        editor->MoveSelected(kSideList, false, out, false);
        EXPECT_EQ(Cards(kSideList).size(), c.free > 0 ? 1u : 0u);
        EXPECT_GE(Free(100), 0);
    }
}

// Undo brings back from the collection only a copy it still shows: a card the collection does
// not hold, sent there twice with a filter between, comes back once.
TEST_F(DeckEditorEdgesTest, UndoTakesNoCopyTheCollectionShowsNoneOf)
{
    Own(100, 3);
    SetDeck({107, 107});
    Open();
    ASSERT_EQ(Free(107), -1) << "107 is not in the collection";
    MoveFromDeck(kMainList, 0, kTrunkList);
    editor->FilterTrunk(kTrunkList, -1); // the shown rows rebuilt: 107's row is gone
    ASSERT_EQ(Free(107), -1);
    MoveFromDeck(kMainList, 0, kTrunkList);
    ASSERT_EQ(Free(107), 1);
    ASSERT_EQ(Cards(kMainList), CardRow{});

    editor->UndoRedo(false);
    EXPECT_EQ(Cards(kMainList), CardRow{107});
    EXPECT_EQ(Free(107), 0);
    editor->UndoRedo(false); // the first move: no copy of 107 is left to take
    EXPECT_EQ(Cards(kMainList), CardRow{107});
    EXPECT_EQ(Free(107), 0);
    editor->UndoRedo(true); // the first move again: the copy in the list goes
    EXPECT_EQ(Cards(kMainList), CardRow{});
    EXPECT_EQ(Free(107), 1);
    editor->UndoRedo(true); // the second: no copy is left in the list
    EXPECT_EQ(Cards(kMainList), CardRow{});
    EXPECT_EQ(Free(107), 1);
}

// Sorting from the dialog orders the monsters (frame kinds 0 to 6) by the key and puts every
// other card after them by name, whatever its value for the key.
TEST_F(DeckEditorEdgesTest, TheDialogsSortKeepsSpellsAfterEveryMonster)
{
    // Type 24 is the special monster kind: a higher type than the spells' 22.
    Card(143, kNormal, "Dd", 4, 1000, 1000, 4, 24, 1);
    Card(144, kSpell, "Ee", 6);
    Card(145, kSpell, "Ff", 5);
    Card(146, kTrap, "Gg", 7);
    Card(147, kNormal, "Hh", 8, 1000, 1000, 4, 20, 1);
    LoadDb();
    Open();
    for (uint32_t c : {146u, 144u, 145u, 143u, 147u, 101u})
        editor->AddItem(c, kMainList, 1);
    editor->ApplySortChoice(kSortType - 1);
    // Types: 101 is 1, 147 20 and 143 24; spells 145 and 144 by their names' order, the trap
    // last.
    EXPECT_EQ(Cards(kMainList), (CardRow{101, 147, 143, 145, 144, 146}));
}

} // namespace
