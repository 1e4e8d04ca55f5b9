#include <gtest/gtest.h>

#include "deck_scene_fixture.h"

namespace {

struct DeckEditSceneTest : DeckSceneFixture {};

TEST_F(DeckEditSceneTest, EntersWithTheStoredDeckAndTheCollection)
{
    World(20, Threes(40));
    CDeckEditScene& scene = OpenEdit();
    EXPECT_EQ(Cards(kMainList).size(), 40u);
    EXPECT_EQ(scene.editor.ShownTallies(kTrunkList).size(), 20u);
    EXPECT_EQ(Rgb(240, 300), kWallColour);
    EXPECT_EQ(cursor.ripplesOn, 0);
}

TEST_F(DeckEditSceneTest, BackWithALegalDeckWritesItAndLeaves)
{
    World(20, Threes(40));
    OpenEdit();
    std::filesystem::remove(DeckFile());
    ClickBack();
    ASSERT_EQ(manager.changes, std::vector<int32_t>{kSceneTitleMenu});
    EXPECT_TRUE(edit->HasLeft());
    EXPECT_TRUE(std::filesystem::exists(DeckFile()));
    EXPECT_EQ(cursor.ripplesOn, 1);
}

TEST_F(DeckEditSceneTest, BackReturnsToTheSceneThatOpenedTheEditor)
{
    World(20, Threes(40));
    DeckEditReturnScene = kSceneLanConnect;
    OpenEdit();
    ClickBack();
    EXPECT_EQ(manager.changes, std::vector<int32_t>{kSceneLanConnect});
}

TEST_F(DeckEditSceneTest, BackWithTooFewCardsIsRefusedAndWritesNothing)
{
    World(20, Threes(39));
    OpenEdit();
    Step(2);
    // The notice about the stored deck does not come: 39 cards break no limit of the file.
    while (edit->dialogs.Count() != 0) {
        edit->dialogs.At(0)->state = CDialog::kClosed;
        Step();
    }
    const std::string deckBefore = Bytes(DeckFile());
    const std::string saveBefore = Bytes(world->SavePath());
    const auto deckTime = std::filesystem::last_write_time(DeckFile());
    const auto saveTime = std::filesystem::last_write_time(world->SavePath());
    ClickBack();
    EXPECT_TRUE(manager.changes.empty());
    EXPECT_FALSE(edit->HasLeft());
    ASSERT_EQ(edit->dialogs.Count(), 1u);
    EXPECT_EQ(Bytes(DeckFile()), deckBefore);
    EXPECT_EQ(Bytes(world->SavePath()), saveBefore);
    EXPECT_EQ(std::filesystem::last_write_time(DeckFile()), deckTime);
    EXPECT_EQ(std::filesystem::last_write_time(world->SavePath()), saveTime);
}

TEST_F(DeckEditSceneTest, AForeignSaveWritesNothingAtBack)
{
    World(20, Threes(40));
    OpenEdit();
    std::filesystem::remove(DeckFile());
    const std::string saveBefore = Bytes(world->SavePath());
    world->record.SaveData().LoadForeign(world->SavePath());
    ClickBack();
    EXPECT_EQ(manager.changes, std::vector<int32_t>{kSceneTitleMenu});
    EXPECT_FALSE(std::filesystem::exists(DeckFile()));
    EXPECT_EQ(Bytes(world->SavePath()), saveBefore);
}

TEST_F(DeckEditSceneTest, BackWithoutEditsKeepsTheDeckAndItsMarks)
{
    std::vector<uint16_t> main = Threes(40);
    World(20, main, {15, 15}, {16});
    OpenEdit();
    ClickBack();
    ASSERT_EQ(manager.changes.size(), 1u);
    ClearDeck();
    ASSERT_EQ(world->record.ReadFile(kDeckFileOwn, kPlayerDeckPath), 0);
    const DeckList& deck = DeckSlot(0);
    std::vector<uint16_t> read(deck.main, deck.main + deck.mainCount);
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, main);
    EXPECT_EQ(std::vector<uint16_t>(deck.side, deck.side + deck.sideCount), (std::vector<uint16_t>{15, 15}));
    EXPECT_EQ(std::vector<uint16_t>(deck.extra, deck.extra + deck.extraCount), std::vector<uint16_t>{16});
    // The marks on disk count the copies of each card in each list.
    for (int c = 1; c <= 16; ++c) {
        const uint16_t word = world->StoredWord(c);
        const auto inMain = std::count(main.begin(), main.end(), c);
        EXPECT_EQ((word >> kMainMarkShift) & 3, inMain) << c;
        EXPECT_EQ((word >> kSideMarkShift) & 3, c == 15 ? 2 : 0) << c;
        EXPECT_EQ((word >> kExtraMarkShift) & 3, c == 16 ? 1 : 0) << c;
    }
}

TEST_F(DeckEditSceneTest, SavedMarksFollowTheEditedDeck)
{
    World(20, Threes(40));
    OpenEdit();
    // A collection card dragged into the main list: 41 cards.
    const auto [rx, ry] = RowPoint(0);
    const uint32_t card = Cards(kTrunkList).at(0);
    Drag(rx, ry, 400, 200);
    ASSERT_EQ(Cards(kMainList).size(), 41u);
    ClickBack();
    ASSERT_EQ(manager.changes.size(), 1u);
    const uint16_t word = world->StoredWord(static_cast<int>(card));
    const std::vector<uint32_t> mainCards = Cards(kMainList);
    const auto inMain = std::count(mainCards.begin(), mainCards.end(), card);
    EXPECT_EQ((word >> kMainMarkShift) & 3, inMain);
    EXPECT_NE(word & kCardSeenBit, 0);
}

} // namespace

namespace {

// The file dialog's deck import reaches the scene's editor: the lists turn edge-on, reload from
// the deck just read and turn face up again; the other way of replacing them spirals out and
// springs back.
struct DeckImportTest : DeckSceneFixture {
    void SetUp() override
    {
        World(30, Threes(40));
        OpenEdit();
        Settle();
    }
    void Replace(int32_t state)
    {
        ClearDeck();
        for (int i = 0; i < 42; ++i)
            AddToMainList(static_cast<uint16_t>(30 - i / 3));
        AddToSideList(2);
        IFileDialogDeckEditor* link = FileDialogDeckEditor::Get();
        ASSERT_EQ(link, static_cast<IFileDialogDeckEditor*>(edit.get()));
        link->SetAnimationState(state);
    }
    int StepsUntilIdle()
    {
        for (int i = 1; i < 400; ++i) {
            Step();
            if (Editor().animationState == 0 && !AnyMoving())
                return i;
        }
        return -1;
    }
};

TEST_F(DeckImportTest, TheEdgeOnFlipReloadsTheLists)
{
    Replace(10);
    Step(3);
    EXPECT_NE(Editor().animationState, 0);
    // A press while the lists are being replaced picks nothing.
    const auto [x, y] = SpriteAt(kMainList, 0);
    Point(x, y);
    LeftDown();
    Run();
    EXPECT_EQ(Editor().heldSprite, nullptr);
    LeftUp();
    Run();
    ASSERT_GT(StepsUntilIdle(), 0);
    EXPECT_EQ(Cards(kMainList).size(), static_cast<std::size_t>(DeckSlot(0).mainCount));
    EXPECT_NE(Cards(kMainList).size(), 40u);
    EXPECT_EQ(Cards(kSideList), std::vector<uint32_t>{2});
    for (const auto& s : Editor().Sprites(kMainList)) {
        EXPECT_NE(s->faceFlags & CDeckCardSprite::kFaceUp, 0);
        EXPECT_EQ(s->flipPhase, 256);
    }
}

TEST_F(DeckImportTest, TheSpiralReloadsTheListsAndSpringsBack)
{
    Replace(1);
    Step();
    EXPECT_EQ(Editor().Sprites(kMainList).at(0)->motion, CDeckCardSprite::kSpiral);
    ASSERT_GT(StepsUntilIdle(), 0);
    EXPECT_EQ(Cards(kMainList).size(), static_cast<std::size_t>(DeckSlot(0).mainCount));
    EXPECT_NE(Cards(kMainList).size(), 40u);
    // Every card stands on its slot, at full size and upright.
    for (const auto& s : Editor().Sprites(kMainList)) {
        EXPECT_EQ(std::make_pair(s->x, s->y), std::make_pair(s->targetX, s->targetY));
        EXPECT_EQ(s->scale, CDeckCardSprite::kUnitScale);
    }
}

} // namespace
