#include <gtest/gtest.h>

#include "deck_editor_fixture.h"

namespace {

using V = std::vector<uint32_t>;

struct DeckListsTest : DeckEditorEightCardsTest {};

TEST_F(DeckListsTest, LoadFillsTheDeckListsInDefaultOrderAndTheCollectionByName)
{
    SetDeck({102, 100, 104, 101, 100}, {107}, {103});
    Own(100, 3, 2);
    Own(101, 1, 1);
    Own(102, 1, 1);
    Own(104, 2, 1);
    Own(107, 1, 0, 1);
    Own(103, 2, 0, 0, 1);
    Own(105, 4);
    Own(106, 1); // owned, but only in a pack of a later edition
    content.packs.at(106) = 8;
    LoadDb();
    Open();

    // Frame kind first (normal 0, effect 1, spell 7), then ATK from the highest.
    EXPECT_EQ(Cards(kMainList), V({100, 100, 104, 101, 102}));
    EXPECT_EQ(Cards(kSideList), V({107}));
    EXPECT_EQ(Cards(kExtraList), V({103}));
    EXPECT_EQ(editor->sortKey[kMainList], kSortNone);
    // One tally per distinct card of a deck list.
    ASSERT_EQ(editor->ShownTallies(kMainList).size(), 4u);
    EXPECT_EQ(editor->ShownTallies(kMainList)[0]->count, 2);

    // By name key: Gamma 10, Epsilon 20, Beta 30, Delta 40, Alpha 50, Zeta 60, Theta 80; the
    // card of a later edition is missing though owned; cards all in the deck stay at 0.
    EXPECT_EQ(ShownCards(kTrunkList), V({102, 104, 101, 103, 100, 105, 107}));
    EXPECT_EQ(Free(102), 0);
    EXPECT_EQ(Free(104), 1);
    EXPECT_EQ(Free(100), 1);
    EXPECT_EQ(Free(105), 4);
    EXPECT_EQ(Free(107), 0);
    EXPECT_EQ(Free(106), -1);
    // The full and the shown tallies are the same objects.
    for (std::size_t i = 0; i < editor->ShownTallies(kTrunkList).size(); ++i)
        EXPECT_EQ(editor->ShownTallies(kTrunkList)[i].Get(), editor->FullTallies(kTrunkList)[i].Get());

    // Ten rows, the last three without a card.
    EXPECT_EQ(Cards(kTrunkList), V({102, 104, 101, 103, 100, 105, 107, 0, 0, 0}));
    EXPECT_EQ(editor->laidOut, std::vector<int32_t>{kTrunkList});
    using L = TestSupport::RecordingDeckEditor::Layout;
    EXPECT_EQ(editor->layouts, (std::vector<L>{{0, true, false}, {1, true, false}, {2, true, false}}));
}

TEST_F(DeckListsTest, WithoutTheSortFlagTheCollectionStaysInCardOrder)
{
    Own(104, 1);
    Own(100, 1);
    Own(101, 1);
    Open(0, false);
    EXPECT_EQ(ShownCards(kTrunkList), V({100, 101, 104}));
    EXPECT_EQ(editor->FullTallies(kTrunkList).size(), 3u);
    EXPECT_EQ(Cards(kTrunkList), V({100, 101, 104, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(DeckListsTest, SwapModeLoadsNoCollectionAndMakesTheBalancePanel)
{
    SetDeck({100}, {101});
    Own(100, 1, 1);
    Own(101, 1, 0, 1);
    Own(104, 3);
    Open(1);
    EXPECT_EQ(editor->swapPanels, 1);
    EXPECT_TRUE(editor->Sprites(kTrunkList).empty());
    EXPECT_TRUE(editor->FullTallies(kTrunkList).empty());
    EXPECT_EQ(Cards(kMainList), V({100}));
}

TEST_F(DeckListsTest, CountersFollowFrameKindsAndTotals)
{
    Open();
    struct Case {
        uint32_t card;
        int32_t list;
        std::vector<int32_t> counters; // the eight values after adding the card
    };
    const Case cases[] = {
        {100, kMainList, {1, 0, 0, 0, 0, 1, 0, 0}}, // normal
        {101, kMainList, {1, 1, 0, 0, 0, 2, 0, 0}}, // effect
        {102, kMainList, {1, 1, 1, 0, 0, 3, 0, 0}}, // spell
        {105, kMainList, {1, 1, 1, 1, 0, 4, 0, 0}}, // trap
        {106, kMainList, {1, 1, 1, 1, 1, 5, 0, 0}}, // ritual
        {103, kMainList, {1, 1, 1, 1, 1, 6, 0, 1}}, // fusion in main: the extra counter
        {100, kSideList, {1, 1, 1, 1, 1, 6, 1, 1}},  {103, kExtraList, {1, 1, 1, 1, 1, 6, 1, 2}},
        {200, kTrunkList, {1, 1, 1, 1, 1, 6, 1, 2}}, // the collection counts nothing
    };
    for (const Case& c : cases) {
        editor->AddItem(c.card, c.list, c.list == kTrunkList ? 0 : 1);
        EXPECT_EQ(std::vector<int32_t>(editor->counters, editor->counters + 8), c.counters) << c.card << " " << c.list;
    }
    // Taking them out again brings every counter back to 0.
    for (int32_t list = kMainList; list <= kExtraList; ++list)
        while (!editor->Sprites(list).empty())
            editor->RemoveItem(SpriteAt(list, 0), list);
    EXPECT_EQ(std::vector<int32_t>(editor->counters, editor->counters + 8), std::vector<int32_t>(8, 0));
}

TEST_F(DeckListsTest, TotalsSwitchTheirLabelPictureOutsideTheirRange)
{
    struct Case {
        int32_t list;
        int32_t size;
        int32_t counter;
        int32_t picture;
    };
    const Case cases[] = {
        {kMainList, 39, 5, 1}, {kMainList, 40, 5, 0}, {kMainList, 80, 5, 0},  {kMainList, 81, 5, 1},
        {kSideList, 15, 6, 0}, {kSideList, 16, 6, 1}, {kExtraList, 15, 7, 0}, {kExtraList, 16, 7, 1},
        {kExtraList, 1, 7, 0}, {kSideList, 0, 6, 0},  {kMainList, 0, 5, 1}, // an empty main list is short too
    };
    for (const Case& c : cases) {
        Open();
        for (int32_t i = 0; i < c.size; ++i)
            editor->AddItem(c.list == kExtraList ? 103 : 100, c.list, 1);
        EXPECT_EQ(editor->counters[c.counter], c.size) << c.list << " " << c.size;
        EXPECT_EQ(editor->counterPicture[c.counter], c.picture) << c.list << " " << c.size;
        EXPECT_EQ(editor->counterLabels[c.counter].FontEntry(), c.picture) << c.list << " " << c.size;
    }
    // Fusion cards in main raise the extra counter without judging its label.
    Open();
    for (int32_t i = 0; i < 16; ++i)
        editor->AddItem(103, kMainList, 1);
    EXPECT_EQ(editor->counters[7], 16);
    EXPECT_EQ(editor->counterPicture[7], 0);
    // The main count is judged on every change: 16 cards are below 40.
    EXPECT_EQ(editor->counterPicture[5], 1);
}

TEST_F(DeckListsTest, RoomByModeAndList)
{
    struct Case {
        int32_t mode;
        int32_t list;
        int32_t filled;
        int32_t n;
        bool room;
    };
    const Case cases[] = {
        {0, kMainList, 80, 1, false}, {0, kMainList, 79, 1, true},   {0, kMainList, 78, 3, false},
        {1, kMainList, 80, 1, true},  {1, kMainList, 94, 1, true},   {1, kMainList, 95, 1, false},
        {0, kSideList, 15, 1, false}, {1, kSideList, 29, 1, true},   {1, kSideList, 30, 1, false},
        {0, kExtraList, 14, 1, true}, {1, kExtraList, 15, 1, false}, {0, kTrunkList, 0, 500, true},
        {0, -1, 0, 0, false},         {0, 4, 0, 0, false},
    };
    for (const Case& c : cases) {
        Open(c.mode);
        for (int32_t i = 0; i < c.filled; ++i)
            editor->AddItem(100, c.list, 1);
        EXPECT_EQ(editor->HasRoom(c.list, c.n), c.room) << c.mode << " " << c.list << " " << c.filled;
    }
}

TEST_F(DeckListsTest, ValidityOfTheListsByMode)
{
    struct Case {
        int32_t main, side, extra;
        int32_t invalid;
    };
    const Case cases[] = {{40, 0, 0, 0}, {39, 0, 0, 1}, {80, 15, 15, 0}, {81, 0, 0, 1}, {40, 16, 0, 1}, {40, 0, 16, 1}};
    for (const Case& c : cases) {
        Open();
        for (int32_t i = 0; i < c.main; ++i)
            editor->AddItem(100, kMainList, 1);
        for (int32_t i = 0; i < c.side; ++i)
            editor->AddItem(100, kSideList, 1);
        for (int32_t i = 0; i < c.extra; ++i)
            editor->AddItem(103, kExtraList, 1);
        EXPECT_EQ(editor->IsDeckInvalid(), c.invalid) << c.main << " " << c.side << " " << c.extra;
    }
    // Swap mode: only the balance counts.
    Open(1);
    EXPECT_EQ(editor->IsDeckInvalid(), 0);
    editor->balance = -2;
    EXPECT_EQ(editor->IsDeckInvalid(), 1);
    editor->mode = 2;
    EXPECT_EQ(editor->IsDeckInvalid(), 0);
}

TEST_F(DeckListsTest, CopiesAreCountedOverTheDeckListsButNotTheCollection)
{
    Open();
    editor->AddItem(100, kMainList, 1);
    editor->AddItem(100, kSideList, 1);
    editor->AddItem(101, kMainList, 1);
    CDeckCardSprite* row = SpriteAt(kTrunkList, 0);
    row->SetCard(100);
    row->freeCount = 4;
    EXPECT_EQ(editor->CountCopiesIn(kMainList, 100), 1);
    EXPECT_EQ(editor->CountCopiesIn(kSideList, 100), 1);
    EXPECT_EQ(editor->CountCopiesIn(kTrunkList, 100), 4);
    EXPECT_EQ(editor->CountCopiesIn(kTrunkList, 101), 0);
    EXPECT_TRUE(editor->CanAddCopy(100));
    editor->AddItem(100, kMainList, 1);
    EXPECT_FALSE(editor->CanAddCopy(100));
    // A hidden row's free copies do not count.
    row->shown = 0;
    EXPECT_EQ(editor->CountCopiesIn(kTrunkList, 100), 0);
}

// Cards printed under several ids share one allowance.
struct CopyPartnerTest : DeckEditorTest {
    static constexpr uint16_t k1210 = 200;
    CopyPartnerTest()
    {
        // Index 35 answers to the variant id 2034 (right after its base card 34), 15 to 2014,
        // and 200 to 1210.
        content.ids.at(35) = 2034;
        content.ids.at(15) = 2014;
        content.ids.at(k1210) = 1210;
        for (uint16_t c : {34, 35, int(k1210), 14, 15})
            Card(c, kNormal, "Card", c);
        content.props.at(14) = content.props.at(15) = TestSupport::MonsterProp(1, 4, 1, 1000, 1000, kFusion);
        LoadDb();
    }
};

TEST_F(CopyPartnerTest, PartnerIdsShareTheAllowance)
{
    ASSERT_EQ(CardIndexFromId(2034), 35);
    ASSERT_EQ(CardIdFromIndex(35), 2034);
    ASSERT_EQ(CardIndexFromId(1210), k1210);
    Open();
    editor->AddItem(34, kMainList, 1);
    editor->AddItem(34, kSideList, 1);
    EXPECT_TRUE(editor->CanAddCopy(k1210));
    EXPECT_TRUE(editor->CanAddCopy(35));
    editor->AddItem(k1210, kSideList, 1);
    for (uint32_t c : {34u, 35u, uint32_t(k1210)})
        EXPECT_FALSE(editor->CanAddCopy(c)) << c;
    // For ids 14 and 2014 only the partner's extra copies count.
    editor->AddItem(14, kExtraList, 1);
    editor->AddItem(14, kMainList, 1);
    EXPECT_TRUE(editor->CanAddCopy(15));
    editor->AddItem(15, kExtraList, 1);
    EXPECT_FALSE(editor->CanAddCopy(14)); // two of its own and one extra partner
    EXPECT_TRUE(editor->CanAddCopy(15));  // one of its own and one extra partner
}

TEST_F(DeckListsTest, TalliesOfDeckListsGoWithTheirLastCopy)
{
    Open();
    editor->AddItem(100, kMainList, 1);
    editor->AddItem(100, kMainList, 1);
    EXPECT_EQ(editor->TakeFromTally(kMainList, 100, 1), 1);
    EXPECT_EQ(editor->TakeFromTally(kMainList, 100, 1), 0);
    EXPECT_TRUE(editor->ShownTallies(kMainList).empty());
    EXPECT_EQ(editor->TakeFromTally(kMainList, 100, 1), 0);
}

TEST_F(DeckListsTest, CollectionTalliesStayAtZeroAndStrangersShowUntilTheNextFilter)
{
    Own(100, 1);
    Open();
    EXPECT_EQ(editor->TakeFromTally(kTrunkList, 100, 1), 0);
    EXPECT_EQ(editor->TakeFromTally(kTrunkList, 100, 1), 0); // not below 0
    EXPECT_EQ(Free(100), 0);
    EXPECT_EQ(editor->AddToTally(kTrunkList, 100, 1), 0);
    EXPECT_EQ(Free(100), 1);

    // A card the collection does not hold enters the shown rows only.
    editor->AddToTally(kTrunkList, 101, 1);
    EXPECT_EQ(ShownCards(kTrunkList), V({100, 101}));
    EXPECT_EQ(editor->FullTallies(kTrunkList).size(), 1u);
    // It can be taken back once, not again.
    EXPECT_EQ(editor->TakeFromTally(kTrunkList, 101, 1), 0);
    EXPECT_EQ(Free(101), 0);
    editor->FilterTrunk(kTrunkList, -1);
    EXPECT_EQ(ShownCards(kTrunkList), V({100}));
}

TEST_F(DeckListsTest, MarksAndMovableSprites)
{
    Open();
    for (uint32_t c : {100u, 101u, 104u})
        editor->AddItem(c, kMainList, 1);
    editor->AddItem(103, kExtraList, 1);
    SpriteAt(kMainList, 0)->mark = 1;
    SpriteAt(kExtraList, 0)->mark = 1;
    DeckSprites::Hovered = SpriteAt(kMainList, 2);
    EXPECT_EQ(editor->CountMarked(), 2);
    EXPECT_EQ(editor->CountMovable(kMainList), 2);
    EXPECT_EQ(editor->CountMovable(kSideList), 0);
    editor->selectionIndex = 1;
    editor->selectionList = 0;
    editor->heldSprite = DeckSprites::Held = SpriteAt(kMainList, 1);
    editor->ClearMarks();
    EXPECT_EQ(editor->CountMarked(), 0);
    EXPECT_EQ(editor->selectionIndex, -1);
    EXPECT_EQ(editor->selectionList, -1);
    EXPECT_EQ(editor->heldSprite, nullptr);
    EXPECT_EQ(DeckSprites::Held, nullptr);
    // A removed sprite is no longer named as hovered.
    editor->RemoveItem(SpriteAt(kMainList, 2), kMainList);
    EXPECT_EQ(DeckSprites::Hovered, nullptr);
}

TEST_F(DeckListsTest, CommitWritesTheListsInDisplayOrderAndTheirMarks)
{
    SetDeck({101, 100, 100}, {104}, {103});
    Own(100, 3, 2);
    Own(101, 1, 1);
    Own(104, 1, 0, 1);
    Own(103, 1, 0, 0, 1);
    Open();
    editor->CommitDeck();
    const DeckList& d = DeckSlot(0);
    ASSERT_EQ(d.mainCount, 3);
    EXPECT_EQ(d.main[0], 100);
    EXPECT_EQ(d.main[1], 100);
    EXPECT_EQ(d.main[2], 101);
    ASSERT_EQ(d.sideCount, 1);
    EXPECT_EQ(d.side[0], 104);
    ASSERT_EQ(d.extraCount, 1);
    EXPECT_EQ(d.extra[0], 103);
    EXPECT_EQ(GlobalSaveBlock().CardOwn[100], 3 | 2 << kMainMarkShift);
    EXPECT_EQ(GlobalSaveBlock().CardOwn[104], 1 | 1 << kSideMarkShift);
    EXPECT_EQ(GlobalSaveBlock().CardOwn[103], 1 | 1 << kExtraMarkShift);

    // Loading what was committed gives the same lists again.
    const std::vector<uint32_t> main = Cards(kMainList);
    Open();
    EXPECT_EQ(Cards(kMainList), main);
    EXPECT_EQ(Cards(kSideList), V({104}));
    EXPECT_EQ(Cards(kExtraList), V({103}));
}

TEST_F(DeckListsTest, TheEditorIsPublishedWhileItLives)
{
    EXPECT_EQ(CDeckEditor::Current(), nullptr);
    Open();
    EXPECT_EQ(CDeckEditor::Current(), editor.get());
    editor.reset();
    EXPECT_EQ(CDeckEditor::Current(), nullptr);
}

} // namespace
