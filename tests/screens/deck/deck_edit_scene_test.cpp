#include <gtest/gtest.h>

#include "deck_scene_fixture.h"
#include "save/duel_setup.h"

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

// 39 stored cards are below the rules' size: the notice about the stored deck comes first;
// once it is closed, Back refuses with the deck error and writes nothing.
TEST_F(DeckEditSceneTest, BackWithTooFewCardsIsRefusedAndWritesNothing)
{
    World(20, Threes(39));
    OpenEdit();
    ExpectOneNotice(5);
    CloseDialogs();
    const std::string deckBefore = Bytes(DeckFile());
    const std::string saveBefore = Bytes(world->SavePath());
    const auto deckTime = std::filesystem::last_write_time(DeckFile());
    const auto saveTime = std::filesystem::last_write_time(world->SavePath());
    sounds.played.clear();
    ClickBack();
    EXPECT_TRUE(manager.changes.empty());
    EXPECT_FALSE(edit->HasLeft());
    ExpectOneNotice(1);
    EXPECT_EQ(sounds.Handles(), std::vector<SoundHandle>{kRefusedCue});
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

// The notice about a stored deck that breaks the rules comes with the first frame, once.
TEST_F(DeckEditSceneTest, AStoredDeckThatBreaksTheLimitsIsNoticedOnTheFirstFrame)
{
    struct Case {
        int cards;
        bool notice;
    };
    for (const Case& c : {Case{40, false}, Case{39, true}, Case{80, false}, Case{12, true}}) {
        SCOPED_TRACE(c.cards);
        edit.reset();
        world.reset();
        World(30, Threes(c.cards));
        edit = std::make_unique<CDeckEditScene>(Shell());
        edit->manager = &manager;
        edit->Enter();
        current = edit.get();
        EXPECT_EQ(edit->dialogs.Count(), 0u);
        Step();
        ASSERT_EQ(edit->dialogs.Count(), c.notice ? 1u : 0u);
        if (c.notice) {
            ExpectOneNotice(5);
            CloseDialogs();
            Step(3);
            EXPECT_EQ(edit->dialogs.Count(), 0u);
        }
    }
}

TEST_F(DeckEditSceneTest, WithADialogOpenSaveLoadAndBackDoNothing)
{
    World(20, Threes(40));
    // The Save and Load actions, also on two keys here.
    actions.Bind(kActionButton9, &actions.Keyboard(), ScanCode::LetterKey(18));
    actions.Bind(kActionButton11, &actions.Keyboard(), ScanCode::LetterKey(11));
    OpenEdit();
    Settle();
    edit->dialogs.OpenDialog(CDialogManager::kNoticeDeckError, 400, 300);
    const CDialog* open = edit->dialogs.At(0);
    Step();
    const std::pair<const char*, std::function<void()>> tries[] = {
        {"save button", [&] { Click(kSaveX + Folder::kButtonWidth / 2 + 5, kButtonY + Folder::kButtonHeight / 2); }},
        {"load button", [&] { Click(kLoadX + Folder::kButtonWidth / 2 + 5, kButtonY + Folder::kButtonHeight / 2); }},
        {"back button", [&] { ClickBack(); }},
        {"save action", [&] { Tap(ScanCode::LetterKey(18)); }},
        {"load action", [&] { Tap(ScanCode::LetterKey(11)); }},
    };
    for (const auto& [what, act] : tries) {
        SCOPED_TRACE(what);
        const std::size_t played = sounds.played.size();
        act();
        Step();
        ASSERT_EQ(edit->dialogs.Count(), 1u);
        EXPECT_EQ(edit->dialogs.At(0), open);
        EXPECT_TRUE(manager.changes.empty());
        EXPECT_FALSE(edit->HasLeft());
        EXPECT_EQ(sounds.played.size(), played); // no file dialog asked for
    }
    // Once it is closed the action opens its file dialog.
    CloseDialogs();
    sounds.played.clear();
    Tap(ScanCode::LetterKey(18));
    ExpectOneFileDialog(kFileDeckExport);
    EXPECT_EQ(sounds.Handles(), std::vector<SoundHandle>{kDecideCue});
}

// Turned on in the options, the strict copy limits forbid two cards the stored deck holds. The
// deck is shown as it was stored, those two marked, and the player is told; nothing leaves the
// stored deck until the player takes the cards out.
struct DeckCopyLimitTest : DeckSceneFixture {
    static constexpr uint16_t kBannedA = 1106, kBannedB = 1071;
    void SetUp() override
    {
        cards.packs[kBannedA] = cards.packs[kBannedB] = 4; // cards of this edition
        World(20, Threes(40));
        for (uint16_t c : {kBannedA, kBannedB}) {
            GlobalSaveBlock().CardOwn[c] = 1;
            AddToMainList(c);
        }
        ASSERT_EQ(DeckSlot(0).mainCount, 42);
        RebuildDeckMarks();
        ASSERT_EQ(world->record.WriteFile(kDeckFileOwn, kPlayerDeckPath), 0);
        GlobalSaveBlock().CopyLimitOption = 1;
        ASSERT_EQ(world->StoreNow(), 0);
        stored = Bytes(DeckFile());
    }
    static bool Banned(uint32_t card) { return card == kBannedA || card == kBannedB; }
    void ExpectBannedMarked()
    {
        const auto all = Cards(kMainList);
        const auto marks = Marks(kMainList);
        for (std::size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(marks[i] != 0, Banned(all[i])) << "card " << all[i];
    }
    std::string stored;
};

TEST_F(DeckCopyLimitTest, TheStoredDeckIsShownAsItWasWithTheForbiddenCardsMarked)
{
    OpenEdit();
    const std::vector<uint32_t> main = Cards(kMainList);
    ASSERT_EQ(main.size(), 42u);
    EXPECT_EQ(std::count_if(main.begin(), main.end(), Banned), 2);
    ExpectBannedMarked();
    ExpectOneNotice(5);
    // The collection counts the two cards as standing in the deck: no free copy.
    for (const auto& tally : Editor().ShownTallies(kTrunkList))
        if (Banned(tally->card))
            EXPECT_EQ(tally->count, 0) << tally->card;
}

TEST_F(DeckCopyLimitTest, BackKeepsTheStoredDeckUntilThePlayerTakesTheCardsOut)
{
    OpenEdit();
    CloseDialogs();
    Editor().ClearMarks();
    ClickBack();
    EXPECT_TRUE(manager.changes.empty());
    EXPECT_FALSE(edit->HasLeft());
    EXPECT_EQ(Bytes(DeckFile()), stored);
    ExpectOneNotice(5);
    ExpectBannedMarked();
    CloseDialogs();

    // The player drags the two cards into the collection (the marked ones go together); then
    // Back keeps the 40.
    for (int tries = 0; tries < 4; ++tries) {
        const auto all = Cards(kMainList);
        const auto at = static_cast<std::size_t>(std::find_if(all.begin(), all.end(), Banned) - all.begin());
        if (at == all.size())
            break;
        const auto [x, y] = SpriteAt(kMainList, at);
        Drag(x, y, 740, 300);
        CloseDialogs(); // the warning that the card may not be used
    }
    ASSERT_EQ(Cards(kMainList).size(), 40u);
    ClickBack();
    ASSERT_EQ(manager.changes, std::vector<int32_t>{kSceneTitleMenu});
    ClearDeck();
    ASSERT_EQ(world->record.ReadFile(kDeckFileOwn, kPlayerDeckPath), 0);
    EXPECT_EQ(DeckSlot(0).mainCount, 40);
}

// A card dragged from the collection into the deck once more than it may stand there stays
// out, and a notice says why, as for a banned card. Under the strict copy limits card 939 may
// stand once; any card three times.
struct DeckCopyNoticeTest : DeckSceneFixture {
    static constexpr uint16_t kOnceOnly = 939;
    void SetUp() override
    {
        cards.packs[kOnceOnly] = 4; // a card of this edition
        World(20, Threes(40));      // cards 1 to 13 three times, 14 once
        GlobalSaveBlock().CardOwn[kOnceOnly] = 2;
        GlobalSaveBlock().CardOwn[1] = 4;
        GlobalSaveBlock().CopyLimitOption = 1;
        ASSERT_EQ(world->StoreNow(), 0);
    }
    // The player drags the card's collection row into the main list, scrolling the rows with
    // the wheel until it shows.
    void DragIntoMain(uint32_t card)
    {
        for (int notches = 0; notches < 20; ++notches) {
            const auto& shown = Editor().ShownTallies(kTrunkList);
            const auto at = std::find_if(shown.begin(), shown.end(), [&](const auto& t) { return t->card == card; });
            ASSERT_NE(at, shown.end()) << "the collection lists " << card;
            const int32_t row = static_cast<int32_t>(at - shown.begin()) - TrunkView::ScrollPosition;
            if (row >= 0 && row < 10) {
                const auto [x, y] = RowPoint(row);
                Drag(x, y, 400, 200);
                return;
            }
            Point(700 + TrunkView::PanelOffset, 300);
            Wheel(row < 0 ? 1 : -1);
            Step(2);
        }
        FAIL() << "the wheel never brought " << card << " into the rows";
    }
    void Wheel(int notches)
    {
        windows.Inject(WM_MOUSEWHEEL, static_cast<uintptr_t>(static_cast<uint16_t>(notches * 120)) << 16,
                       WindowParam::PackPoint(px, py));
        Frame();
        Run();
    }
    int64_t InTheDeck(uint32_t card)
    {
        const auto main = Cards(kMainList);
        return std::count(main.begin(), main.end(), card);
    }
};

TEST_F(DeckCopyNoticeTest, ACardPastItsCopiesStaysOutAndTheNoticeSaysWhy)
{
    struct Case {
        const char* what;
        uint32_t card;
        int64_t before; // copies in the deck when it is dragged in
    };
    const Case cases[] = {
        {"a second 939 under the strict limits", kOnceOnly, 1},
        {"a fourth copy of a card", 1, 3},
    };
    OpenEdit();
    Settle();
    ASSERT_EQ(Dialogs().Count(), 0u) << "the stored deck keeps to the rules";
    // The first 939 goes in, with no notice.
    ASSERT_NO_FATAL_FAILURE(DragIntoMain(kOnceOnly));
    ASSERT_EQ(InTheDeck(kOnceOnly), 1);
    EXPECT_EQ(Dialogs().Count(), 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(InTheDeck(c.card), c.before);
        const std::size_t cards = Cards(kMainList).size();
        ASSERT_NO_FATAL_FAILURE(DragIntoMain(c.card));
        EXPECT_EQ(InTheDeck(c.card), c.before);
        EXPECT_EQ(Cards(kMainList).size(), cards);
        ExpectOneNotice(6);
        CloseDialogs();
    }
}

} // namespace

namespace {

// What deck construction and the deck swap share: the detail panel that follows a resting
// pointer, and the way out.
struct DeckScenesTest : DeckSceneFixture {
    enum Kind { kEdit, kSwap };
    void OpenScene(Kind kind)
    {
        edit.reset();
        swap.reset();
        if (kind == kEdit)
            OpenEdit();
        else
            OpenSwap();
        Settle();
    }
    CDeckSceneBase& Scene() { return edit ? static_cast<CDeckSceneBase&>(*edit) : *swap; }
    int32_t Shown() { return Scene().detail.RequestedCard(); }
    // The frame the pointer arrives on a sprite, then still frames until the panel shows
    // another card (0 when it never does within ten).
    int StillFramesUntilShown(int32_t list, std::size_t k, int32_t nudgeAt = -1)
    {
        const int32_t before = Shown();
        auto [x, y] = SpriteAt(list, k);
        Point(x, y);
        for (int frame = 1; frame <= 10; ++frame) {
            if (frame == nudgeAt)
                Point(++x, y);
            else
                Step();
            if (Shown() != before)
                return frame;
        }
        return 0;
    }
};

TEST_F(DeckScenesTest, TheDetailPanelFollowsARestingPointerOnTheFourthStillFrame)
{
    World(20, Threes(40), {15, 16});
    for (const Kind kind : {kEdit, kSwap}) {
        SCOPED_TRACE(kind == kEdit ? "deck construction" : "deck swap");
        OpenScene(kind);
        EXPECT_EQ(StillFramesUntilShown(kMainList, 5), 4);
        EXPECT_EQ(Shown(), static_cast<int32_t>(Cards(kMainList).at(5)));
        // A move by one pixel on the third still frame starts the count again.
        EXPECT_EQ(StillFramesUntilShown(kSideList, 0, 3), 3 + 4);
        EXPECT_EQ(Shown(), static_cast<int32_t>(Cards(kSideList).at(0)));

        // Only the card indices 1 to 1114 reach the panel.
        struct Case {
            int32_t card;
            bool shown;
        };
        for (const Case& c : {Case{0, false}, Case{1, true}, Case{1115, false}, Case{1114, true}, Case{59, true}}) {
            SCOPED_TRACE(c.card);
            Editor().Sprites(kMainList).at(12)->card = c.card;
            // From another card, so that the panel's card differs.
            StillFramesUntilShown(kMainList, 30);
            EXPECT_EQ(StillFramesUntilShown(kMainList, 12), c.shown ? 4 : 0);
        }
    }
}

TEST_F(DeckScenesTest, TheLeavingPressIsNotReadAgain)
{
    World(20, Threes(40), {15, 16});
    DuelSetupKind() = kSetupSingle;
    for (const Kind kind : {kEdit, kSwap}) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(testing::Message() << (kind == kEdit ? "deck construction" : "deck swap")
                                            << (byKey ? " by Enter" : " by a click"));
            manager.changes.clear();
            OpenScene(kind);
            const int32_t x = kBackX + Folder::kButtonWidth / 2 + 5, y = kButtonY + Folder::kButtonHeight / 2;
            if (byKey) {
                Point(x, y);
                Key(ScanCode::kReturn);
                Run();
            } else {
                Click(x, y);
            }
            ASSERT_TRUE(Scene().HasLeft());
            ASSERT_EQ(manager.changes.size(), 1u);
            // Whatever reads the input next in this frame sees neither the key nor the click.
            EXPECT_FALSE(actions.IsTriggered(kActionEnter));
            EXPECT_FALSE(actions.IsDown(kActionEnter));
            bool leftPressed = true, rightPressed = true, leftReleased = true, rightReleased = true;
            mouse.GetPressed(leftPressed, rightPressed);
            mouse.GetReleased(leftReleased, rightReleased);
            EXPECT_FALSE(leftPressed || rightPressed || leftReleased || rightReleased);
        }
    }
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
    void Replace(int32_t state, uint16_t side = 2)
    {
        // 42 main cards, three of each from card 30 down, leaving out the side list's card.
        ClearDeck();
        int added = 0;
        for (uint16_t c = 30; c > 0 && added < 42; --c)
            for (int k = 0; k < 3 && c != side && added < 42; ++k, ++added)
                AddToMainList(c);
        AddToSideList(side);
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

// A deck read from a file starts a history of its own, whether it was read whole (the flip)
// or with cards taken out (the spiral): an undo does not replay the moves made on the deck it
// replaced.
TEST_F(DeckImportTest, TheImportForgetsTheMovesOfTheOldDeck)
{
    for (const int32_t state : {10, 1}) {
        SCOPED_TRACE(state);
        // A move on the deck as it stands: one card from the main list to the side list.
        const auto moved = static_cast<uint16_t>(Cards(kMainList).at(0));
        const auto [x, y] = SpriteAt(kMainList, 0);
        Drag(x, y, 400, 450);
        ASSERT_EQ(Cards(kSideList).back(), moved);
        // The deck read holds that card in its side list too.
        Replace(state, moved);
        ASSERT_GT(StepsUntilIdle(), 0);
        const std::vector<uint32_t> main = Cards(kMainList);
        ASSERT_EQ(main.size(), DeckSlot(0).mainCount);
        ASSERT_EQ(Cards(kSideList), std::vector<uint32_t>{moved});
        for (const int32_t key : {ScanCode::LetterKey(25), ScanCode::LetterKey(24)}) { // Z, then Y
            Press(ScanCode::kLControl);
            Tap(static_cast<uint8_t>(key));
            Release(ScanCode::kLControl);
            Settle();
            EXPECT_EQ(Cards(kMainList), main);
            EXPECT_EQ(Cards(kSideList), std::vector<uint32_t>{moved});
        }
    }
}

// Save and Load, by action, wait until the lists read from a file stand; then each opens its
// file dialog.
TEST_F(DeckImportTest, SaveAndLoadWaitForTheReload)
{
    actions.Bind(kActionButton9, &actions.Keyboard(), ScanCode::LetterKey(18));
    actions.Bind(kActionButton11, &actions.Keyboard(), ScanCode::LetterKey(11));
    const std::pair<int32_t, int32_t> keys[] = {{ScanCode::LetterKey(18), kFileDeckExport},
                                                {ScanCode::LetterKey(11), kFileDeckImport}};
    for (const auto& [code, mode] : keys) {
        SCOPED_TRACE(code);
        const auto key = static_cast<uint8_t>(code);
        Replace(10);
        Step(2);
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(Editor().animationState, 0);
            sounds.played.clear();
            Tap(key);
            ASSERT_EQ(edit->dialogs.Count(), 0u);
            EXPECT_TRUE(sounds.played.empty());
        }
        ASSERT_GT(StepsUntilIdle(), 0);
        sounds.played.clear();
        Tap(key);
        ExpectOneFileDialog(mode);
        EXPECT_EQ(sounds.Handles(), std::vector<SoundHandle>{kDecideCue});
        CloseDialogs();
    }
}

} // namespace
