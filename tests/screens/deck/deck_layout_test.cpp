#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "deck_editor_fixture.h"
#include "screens/deck/deck_editor.h"

namespace {

constexpr int32_t kNoAdjust[4] = {0, 0, 0, 0};

// Cards per row of a grid's first n slots.
std::vector<int32_t> RowLengths(const DeckListGrid& grid, int32_t n)
{
    std::vector<int32_t> rows;
    int32_t lastY = -1;
    for (const auto& [x, y] : grid.Slots(n)) {
        if (rows.empty() || y != lastY)
            rows.push_back(0);
        ++rows.back();
        lastY = y;
    }
    return rows;
}

TEST(DeckListGrid, FillsRowsOfTenThenSqueezesMoreCardsIntoTheListsRows)
{
    struct Case {
        int32_t list, n, w;
        std::vector<int32_t> rows;
    };
    const Case cases[] = {
        {kMainList, 40, 40, {10, 10, 10, 10}},
        {kMainList, 41, 40, {11, 11, 11, 8}},
        {kMainList, 41, 8, {11, 11, 11, 8}}, // the eleventh card ends exactly on the right edge
        {kMainList, 12, 40, {10, 2}},
        {kMainList, 80, 40, {20, 20, 20, 20}},
        {kSideList, 10, 40, {10}},
        {kSideList, 15, 40, {15}},
        {kExtraList, 1, 40, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "list " << c.list << " n " << c.n << " w " << c.w);
        const DeckListGrid grid = DeckListGrid::For(c.list, c.n, c.w, 57, kNoAdjust);
        EXPECT_EQ(RowLengths(grid, c.n), c.rows);
        for (const auto& [x, y] : grid.Slots(c.n)) {
            EXPECT_GE(x - c.w / 2, DeckListGrid::kRect[c.list][0]);
            EXPECT_LE(x + c.w / 2, DeckListGrid::kRect[c.list][2]);
        }
    }
}

TEST(DeckListGrid, MainListCornersAndRowStep)
{
    const DeckListGrid grid = DeckListGrid::For(kMainList, 40, 40, 57, kNoAdjust);
    const auto slots = grid.Slots(40);
    EXPECT_EQ(slots.front(), (std::pair<int32_t, int32_t>{282, 51}));
    // (408 - 40 + 20) / 10 across, (356 - 57 + 1) / 3 down.
    EXPECT_EQ(slots[9], (std::pair<int32_t, int32_t>{282 + 9 * 38, 51}));
    EXPECT_EQ(slots[39], (std::pair<int32_t, int32_t>{282 + 9 * 38, 51 + 3 * 100}));
    EXPECT_EQ(grid.Columns(), 10);
}

TEST(DeckListGrid, TheOpenPanelNarrowsTheListByAHundred)
{
    const int32_t narrow[4] = {0, 0, -100, 0};
    const DeckListGrid wide = DeckListGrid::For(kMainList, 40, 40, 57, kNoAdjust);
    const DeckListGrid grid = DeckListGrid::For(kMainList, 40, 40, 57, narrow);
    EXPECT_EQ(grid.spanW, wide.spanW - 100);
    EXPECT_EQ(RowLengths(grid, 40), (std::vector<int32_t>{10, 10, 10, 10}));
    for (const auto& [x, y] : grid.Slots(40))
        EXPECT_LE(x + 20, 570);
}

// The editor with its real layout and flying cards; the rest recorded as the model's tests do.
class LayingOutEditor : public TestSupport::RecordingDeckEditor {
public:
    void LayoutList(int32_t list, bool atOnce, bool fromOldSlots) override
    {
        CDeckEditor::LayoutList(list, atOnce, fromOldSlots);
    }
    void LayoutListOrTrunk(int32_t list) override { CDeckEditor::LayoutListOrTrunk(list); }
    void AddFlyingCard(uint32_t card, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override
    {
        CDeckEditor::AddFlyingCard(card, fromX, fromY, toX, toY);
    }
};

struct DeckLayoutTest : DeckEditorTest {
    void OpenLaidOut(int32_t mode = 0)
    {
        editor = std::make_unique<LayingOutEditor>();
        editor->LoadLists(mode, true);
    }
    void Settle()
    {
        for (int frame = 0; frame < 64; ++frame)
            for (int32_t list = 0; list < kDeckEditorLists; ++list)
                for (const CDeckCardSpriteHolder& s : editor->Sprites(list))
                    s->Step(TrunkView::PanelOffset);
    }
};

TEST_F(DeckLayoutTest, OpeningPlacesEveryDeckCardOnItsSlotInListOrder)
{
    LoadDb();
    Own(1, 3, 3);
    Own(2, 3, 1, 1);
    SetDeck({1, 1, 1, 2}, {2});
    OpenLaidOut();
    const DeckListGrid grid = DeckListGrid::For(kMainList, 4, 0, 0, kNoAdjust);
    const auto slots = grid.Slots(4);
    for (std::size_t k = 0; k < 4; ++k) {
        const CDeckCardSprite* s = SpriteAt(kMainList, k);
        EXPECT_FALSE(s->IsMoving());
        EXPECT_EQ((std::pair<int32_t, int32_t>{s->x, s->y}), slots[k]);
        EXPECT_EQ(s->priority, static_cast<int32_t>(k) + 1);
    }
    EXPECT_EQ(editor->mainColumns, grid.Columns());
    EXPECT_EQ(SpriteAt(kSideList, 0)->y, DeckListGrid::kRect[kSideList][1]);
    // The collection rows stand 55 apart from the panel's top.
    EXPECT_EQ(SpriteAt(kTrunkList, 0)->x, 691);
    EXPECT_EQ(SpriteAt(kTrunkList, 2)->y, 40 + 110);
    EXPECT_EQ(SpriteAt(kTrunkList, 2)->priority, 2004);
}

TEST_F(DeckLayoutTest, NarrowingTheListsLetsTheCardsGlideToTheirNewSlots)
{
    LoadDb();
    Own(1, 3, 3);
    SetDeck({1, 1, 1});
    OpenLaidOut();
    const int32_t before = SpriteAt(kMainList, 2)->x;
    editor->rectAdjust[kMainList][2] = -100;
    editor->LayoutDeckLists();
    CDeckCardSprite* s = SpriteAt(kMainList, 2);
    EXPECT_TRUE(s->IsMoving());
    EXPECT_FALSE(s->HitTest(s->x, s->y, 40, 57)) << "a gliding card cannot be picked";
    EXPECT_EQ(s->x, before);
    Settle();
    EXPECT_FALSE(s->IsMoving());
    EXPECT_LT(s->x, before);
    EXPECT_EQ(s->x, DeckListGrid::For(kMainList, 3, 0, 0, editor->rectAdjust[kMainList]).Slots(3)[2].first);
}

TEST_F(DeckLayoutTest, SortingGlidesEachCardFromItsOldSlotToItsNewOne)
{
    Card(1, kNormal, "Alpha", 1, 1000);
    Card(2, kNormal, "Beta", 2, 3000);
    Card(3, kNormal, "Gamma", 3, 2000);
    LoadDb();
    Own(1, 1, 1);
    Own(2, 1, 1);
    Own(3, 1, 1);
    SetDeck({1, 2, 3});
    OpenLaidOut();
    std::map<int32_t, std::pair<int32_t, int32_t>> oldPlace;
    std::vector<std::pair<int32_t, int32_t>> slots;
    for (const CDeckCardSpriteHolder& s : editor->Sprites(kMainList)) {
        oldPlace[s->card] = {s->x, s->y};
        slots.emplace_back(s->x, s->y);
    }
    const std::vector<uint32_t> order = Cards(kMainList);
    editor->ApplySortChoice(0); // name
    ASSERT_NE(Cards(kMainList), order);
    int moving = 0;
    for (std::size_t k = 0; k < slots.size(); ++k) {
        const CDeckCardSprite* s = SpriteAt(kMainList, k);
        SCOPED_TRACE(s->card);
        EXPECT_EQ((std::pair<int32_t, int32_t>{s->x, s->y}), oldPlace[s->card]);
        EXPECT_EQ((std::pair<int32_t, int32_t>{s->targetX, s->targetY}), slots[k]);
        moving += s->IsMoving() ? 1 : 0;
    }
    EXPECT_EQ(moving, 3);
}

TEST_F(DeckLayoutTest, HeldCollectionCardStandsOnItsRowAndIsReusedUntilLetGo)
{
    LoadDb();
    OpenLaidOut();
    editor->SetHeldCollectionCard(kTrunkList, 5, 2, true);
    CDeckCardSprite* held = editor->heldCollectionCard.Get();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->priority, 2003);
    EXPECT_EQ(held->lastCopy, 1);
    EXPECT_EQ(held->freeCount, 1);
    EXPECT_EQ((std::pair<int32_t, int32_t>{held->x, held->y}), (std::pair<int32_t, int32_t>{691, 150}));
    editor->SetHeldCollectionCard(kTrunkList, 6, 0, false);
    EXPECT_EQ(editor->heldCollectionCard.Get(), held);
    EXPECT_EQ(held->card, 6);
    EXPECT_EQ(held->y, 40);
    EXPECT_EQ(held->lastCopy, 0);
    editor->ReleaseHeldCollectionCard();
    EXPECT_FALSE(editor->heldCollectionCard);
}

TEST_F(DeckLayoutTest, FlyingCardsDisappearOnceTheyArrive)
{
    LoadDb();
    OpenLaidOut();
    editor->AddFlyingCard(4, 300, 100, 900, 300);
    editor->AddFlyingCard(5, 300, 100, 300, 100); // already there
    ASSERT_EQ(editor->flyingSprites.size(), 2u);
    EXPECT_EQ(editor->flyingSprites[0]->priority, 3000);
    for (const CDeckCardSpriteHolder& s : editor->flyingSprites)
        s->Step(0);
    editor->PurgeFlyingCards();
    ASSERT_EQ(editor->flyingSprites.size(), 1u);
    for (int frame = 0; frame < 6; ++frame)
        editor->flyingSprites[0]->Step(0);
    editor->PurgeFlyingCards();
    EXPECT_EQ(editor->flyingSprites.size(), 1u);
    editor->flyingSprites[0]->Step(0);
    EXPECT_EQ(editor->flyingSprites[0]->x, 900);
    editor->PurgeFlyingCards();
    EXPECT_TRUE(editor->flyingSprites.empty());
}

} // namespace
