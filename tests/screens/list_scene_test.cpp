// The card list scene: its pages, faces and marks, the counts, page turns, the edition switch,
// the keyboard, and the way back to the title menu with the marks merged into the save file.
#include "screens/list_scene.h"

#include "core/random.h"
#include "list_scene_fixture.h"
#include "save/save_data.h"

namespace {

using TestSupport::DuelDataWriter;
using Writer = TestSupport::ListDataWriter;

constexpr uint32_t kAccept = 0x10000001;
constexpr uint32_t kMusic = 0x20000003;

void Own(SaveBlock& b, int card, bool seen) { b.CardOwn[card] = uint16_t(1 | (seen ? kCardSeenBit : 0)); }

using ListSceneTest = ListSceneFixture;

TEST_F(ListSceneTest, CardsOfTheEditionInPagesOfFiftySortedByKey)
{
    const struct {
        int edition;
        int pages;
        int lastPageCards;
    } cases[] = {{50, 1, 50}, {51, 2, 1}, {100, 2, 50}, {120, 3, 20}, {0, 0, 0}};
    for (const auto& c : cases) {
        Open(c.edition, 7);
        EXPECT_EQ(scene->CardCount(), c.edition);
        EXPECT_EQ(scene->PageCount(), c.pages) << c.edition;
        if (c.pages > 0) {
            EXPECT_GE(scene->CellCard(c.pages - 1, c.lastPageCards - 1), 0) << c.edition;
            // The sort keys fall as the indices rise: the list runs from the highest index.
            EXPECT_EQ(scene->Cards().front(), c.edition);
            EXPECT_EQ(scene->Cards().back(), 1);
        }
        if (c.lastPageCards < 50)
            EXPECT_EQ(scene->CellCard(std::max(c.pages - 1, 0), c.lastPageCards), -1) << c.edition;
        EXPECT_EQ(scene->CellCard(c.pages, 0), -1) << c.edition;
        // The count reads 0 of 0 and the share 0.0 for an empty edition, without dividing by 0.
        FrameCounter = 0;
        Step();
        FrameCounter = 64;
        Step();
        scene.reset();
        world.reset();
    }
}

TEST_F(ListSceneTest, OwnedCardsFaceUpOthersBlankAndANewMarkOnOwnedCardsNotLookedAt)
{
    Open(20, 0, [](SaveBlock& b) {
        Own(b, 20, true);  // cell 0
        Own(b, 19, false); // cell 1
    });
    EXPECT_EQ(scene->OwnedCount(), 2);
    FrameCounter = 32; // the mark's opaque stretch, frame 0
    Step();
    EXPECT_EQ(CellColour(0), DuelDataWriter::CardColour(20));
    EXPECT_EQ(CellColour(1), DuelDataWriter::CardColour(19));
    EXPECT_EQ(CellColour(2), DuelDataWriter::kBackColour) << "card 18 is not owned: the blank card";
    for (int32_t cell : {0, 1, 2})
        EXPECT_EQ(Rgb(CellCentre(cell).x, CellCentre(cell).y) == Writer::kMarkColour, cell == 1) << cell;
    EXPECT_EQ(GlobalSaveBlock().CardOwn[0] & kCardSeenBit, kCardSeenBit) << "the blank card is never new";

    // The mark fades in and out over 64 frames.
    const struct {
        uint32_t clock;
        bool visible;
    } fades[] = {{0, false}, {8, false}, {16, true}, {40, true}, {48, true}, {60, false}};
    for (const auto& f : fades) {
        FrameCounter = f.clock;
        Step();
        EXPECT_EQ(Rgb(CellCentre(1).x, CellCentre(1).y) == Writer::kMarkColour, f.visible) << f.clock;
    }
}

TEST_F(ListSceneTest, ClickingAnOwnedCardShowsItAndClearsItsMarkOthersDoNothing)
{
    Open(20, 0, [](SaveBlock& b) { Own(b, 19, false); });
    ClickCell(2); // card 18, not owned
    EXPECT_NE(scene->Panel().RequestedCard(), 18);
    EXPECT_EQ(GlobalSaveBlock().CardOwn[18] & kCardSeenBit, 0);
    ClickCell(1);
    EXPECT_EQ(scene->Panel().RequestedCard(), 19);
    EXPECT_EQ(GlobalSaveBlock().CardOwn[19], 1 | kCardSeenBit);
    FrameCounter = 32;
    Step();
    EXPECT_NE(Rgb(CellCentre(1).x, CellCentre(1).y), Writer::kMarkColour);
    // The panel's picture shows the card's full face.
    EXPECT_EQ(Rgb(Writer::kFaceX + 8, Writer::kFaceY + 30), DuelDataWriter::CardColour(19));
}

// A click just left of the grid or just above it hits no cell, not the first column or row.
TEST_F(ListSceneTest, AClickLeftOfOrAboveTheGridHitsNoCell)
{
    Open(20, 0, [](SaveBlock& b) { Own(b, 20, false); });
    const Point first = CellCentre(0);
    for (const Point p : {Point{Writer::kGridX - 10, first.y}, Point{first.x, Writer::kGridY - 10}}) {
        ClickAt(p.x, p.y);
        EXPECT_NE(scene->Panel().RequestedCard(), 20) << p.x << "," << p.y;
        EXPECT_EQ(GlobalSaveBlock().CardOwn[20] & kCardSeenBit, 0);
    }
    ClickCell(0);
    EXPECT_EQ(scene->Panel().RequestedCard(), 20) << "the cell itself";
}

// No cards of the edition: the share reads 0.0%, not a division by nothing.
TEST_F(ListSceneTest, AnEditionWithoutCardsReadsZeroPercent)
{
    Open(0, 0, [](SaveBlock&) {});
    FrameCounter = 128;
    Step();
    const auto digit = [](int32_t d) { return std::make_pair(Writer::kDigitWidth, Writer::GlyphColour(d)); };
    int32_t x = Writer::kCountX;
    for (const auto& [width, colour] : {std::make_pair(Writer::kPercentWidth, Writer::kPercentColour), digit(0),
                                        std::make_pair(Writer::kPointWidth, Writer::kPointColour), digit(0)}) {
        x -= width;
        EXPECT_EQ(Rgb(x + width / 2, Writer::kCountY + 6), colour) << "at " << x;
    }
}

TEST_F(ListSceneTest, AfterFourStillFramesOnACellThePanelShowsItsCard)
{
    Open(20, 0, [](SaveBlock& b) { Own(b, 17, false); });
    MoveTo(CellCentre(3).x, CellCentre(3).y);
    scene->Frame(&screen); // the pointer has moved
    Step(3);
    EXPECT_EQ(scene->Panel().RequestedCard(), 0);
    Step();
    EXPECT_EQ(scene->Panel().RequestedCard(), 17);
    EXPECT_EQ(GlobalSaveBlock().CardOwn[17] & kCardSeenBit, 0) << "pointing is not looking";
    // A card not owned shows as the blank card.
    MoveTo(CellCentre(4).x, CellCentre(4).y);
    scene->Frame(&screen);
    Step(4);
    EXPECT_EQ(scene->Panel().RequestedCard(), 0);
}

TEST_F(ListSceneTest, TheArrowsTurnWholePagesAndNothingPastTheEnds)
{
    Open(120);
    const Point next{Writer::kNextX + 20, Writer::kArrowY + 15};
    const Point previous{Writer::kPreviousX + 20, Writer::kArrowY + 15};
    ClickAt(previous.x, previous.y);
    EXPECT_EQ(scene->Page(), 0);
    EXPECT_EQ(sounds.Handles(), (std::vector<SoundHandle>{kMusic})) << "no cue on the first page";

    ClickAt(next.x, next.y);
    EXPECT_EQ(scene->Page(), 1);
    EXPECT_EQ(scene->PreviousPage(), 0);
    EXPECT_GT(scene->Turn(), 0);
    ClickAt(next.x, next.y);
    EXPECT_EQ(scene->Page(), 1) << "no activation while a page turns";
    Step(32);
    EXPECT_EQ(scene->Turn(), 0);
    ClickAt(next.x, next.y);
    Step(32);
    EXPECT_EQ(scene->Page(), 2);
    ClickAt(next.x, next.y);
    EXPECT_EQ(scene->Page(), 2) << "the last page";
    EXPECT_EQ(sounds.Handles(), (std::vector<SoundHandle>{kMusic, kAccept, kAccept}));

    ClickAt(previous.x, previous.y);
    EXPECT_EQ(scene->Page(), 1);
    EXPECT_LT(scene->Turn(), 0) << "backwards";
    Step(32);
    // Page 1 of 120 cards runs from card 70 down.
    EXPECT_EQ(CellColour(0), DuelDataWriter::kBackColour);
    EXPECT_EQ(scene->Cards()[50], 70);
}

TEST(ListSceneTurn, EachCellTurnsOnItsOwnDiagonal)
{
    const struct {
        int32_t turn;
        bool forwards;
        int32_t column, row;
        int32_t e;
    } cases[] = {
        {256, true, 9, 0, 0},    {256, true, 0, 4, 0},   {128, true, 9, 0, 64},   {128, true, 0, 0, 0},
        {128, true, 5, 2, 52},   {0, true, 0, 4, 64},    {248, true, 9, 0, 8},    {-256, false, 0, 0, 0},
        {-248, false, 0, 0, 8},  {-128, false, 9, 4, 0}, {-128, false, 2, 1, 64}, {0, false, 9, 4, 64},
        {-128, false, 5, 2, 35},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CListScene::CellProgress(c.turn, c.forwards, c.column, c.row), c.e)
            << c.turn << " " << c.column << "," << c.row;
}

TEST_F(ListSceneTest, MidTurnACellShowsTheOldPageThenTheNewOneNarrowed)
{
    Open(120, 0, [](SaveBlock& b) {
        for (int card = 1; card <= 63; ++card)
            Own(b, card, true);
    });
    // Cell 9 turns first, 8 steps of its progress a frame; it shows card 111 (not owned: the
    // blank card) and then card 61.
    ClickAt(Writer::kNextX + 20, Writer::kArrowY + 15);
    ASSERT_EQ(scene->Cards()[9], 111);
    ASSERT_EQ(scene->Cards()[59], 61);
    const int32_t left = Writer::kGridX + 55 * 9, centre = left + Writer::kMiniWidth / 2;
    Step(); // 16
    // Narrowed: the cell's left edge shows what the gap before the cell shows.
    EXPECT_EQ(Rgb(left + 2, Writer::kGridY + 20), Rgb(left - 3, Writer::kGridY + 20));
    EXPECT_NE(Rgb(left - 3, Writer::kGridY + 20), 0xF0F0F0u);
    Step(); // 24: the old page, raised
    EXPECT_EQ(Rgb(centre, Writer::kGridY + 20), DuelDataWriter::kBackColour);
    Step(2); // 40: the new page
    EXPECT_EQ(Rgb(centre, Writer::kGridY - 10), DuelDataWriter::CardColour(61));
    Step(3); // 64: at rest
    EXPECT_EQ(CellColour(9), DuelDataWriter::CardColour(61));
    EXPECT_EQ(Rgb(left + 2, Writer::kGridY + 20), 0xF0F0F0u) << "the face's whole width again";
}

TEST_F(ListSceneTest, TheCountAlternatesWithTheOwnedShare)
{
    Open(51, 0, [](SaveBlock& b) {
        for (int card : {3, 9, 27})
            Own(b, card, true);
    });
    // Reads from right to left from the count's place: each digit 8 wide, the signs their widths.
    const auto expectGlyphs = [&](const std::vector<std::pair<int32_t, uint32_t>>& glyphs) {
        int32_t x = Writer::kCountX;
        for (const auto& [width, colour] : glyphs) {
            x -= width;
            EXPECT_EQ(Rgb(x + width / 2, Writer::kCountY + 6), colour) << "at " << x;
        }
    };
    const auto digit = [](int32_t d) { return std::make_pair(Writer::kDigitWidth, Writer::GlyphColour(d)); };
    FrameCounter = 64;
    Step();
    // "3 / 51"
    expectGlyphs({digit(1), digit(5), {Writer::kSeparatorWidth, Writer::kSeparatorColour}, digit(3)});
    FrameCounter = 127;
    Step();
    expectGlyphs({digit(1), digit(5), {Writer::kSeparatorWidth, Writer::kSeparatorColour}, digit(3)});
    FrameCounter = 128;
    Step();
    // 3000 / 51 = 58: "5.8%"
    expectGlyphs({{Writer::kPercentWidth, Writer::kPercentColour},
                  digit(8),
                  {Writer::kPointWidth, Writer::kPointColour},
                  digit(5)});
}

TEST_F(ListSceneTest, TheEditionButtonsSwitchBetweenThisEditionAndAllUpToIt)
{
    Open(20, 5, [](SaveBlock& b) { Own(b, 23, true); }); // a card of an earlier edition only
    ASSERT_TRUE(scene->HasEarlierCards());
    EXPECT_EQ(scene->CardCount(), 20);
    const Point thisEdition{Writer::kThisEditionX + 30, Writer::kEditionY + 10};
    const Point allEditions{Writer::kAllEditionsX + 30, Writer::kEditionY + 10};
    ClickAt(thisEdition.x, thisEdition.y);
    EXPECT_EQ(scene->Turn(), 0) << "already showing this edition";
    EXPECT_EQ(Rgb(thisEdition.x, thisEdition.y), 0xFFFF40u) << "this edition's button drawn selected";

    ClickAt(allEditions.x, allEditions.y);
    EXPECT_EQ(scene->Page(), -1) << "the cards turn away to empty cells";
    EXPECT_EQ(sounds.Handles().back(), kAccept);
    Step(29);
    EXPECT_FALSE(scene->AllEditions());
    Step();
    EXPECT_TRUE(scene->AllEditions());
    EXPECT_EQ(scene->CardCount(), 25);
    EXPECT_EQ(scene->OwnedCount(), 1);
    EXPECT_EQ(scene->Page(), 0);
    EXPECT_EQ(scene->Turn(), CListScene::kTurnStart);
    Step(32);
    EXPECT_EQ(Rgb(allEditions.x, allEditions.y), 0x40FFFFu);
    EXPECT_EQ(CellColour(2), DuelDataWriter::CardColour(23));

    ClickAt(thisEdition.x, thisEdition.y);
    Step(64);
    EXPECT_FALSE(scene->AllEditions());
    EXPECT_EQ(scene->CardCount(), 20);
}

TEST_F(ListSceneTest, WithoutEarlierCardsThereAreNoEditionButtons)
{
    Open(20, 5, [](SaveBlock& b) { Own(b, 3, true); });
    EXPECT_FALSE(scene->HasEarlierCards());
    ClickAt(Writer::kAllEditionsX + 30, Writer::kEditionY + 10);
    EXPECT_EQ(scene->Turn(), 0);
    EXPECT_EQ(scene->CurrentSelection(), CListScene::kNone);
    EXPECT_EQ(Rgb(Writer::kAllEditionsX + 30, Writer::kEditionY + 10), 0u) << "the hole is left empty";
}

TEST_F(ListSceneTest, TheKeysMoveThePointerAroundTheGridAndTheButtons)
{
    const auto centreOf = [&](int32_t selection) { return scene->SelectionCentre(selection); };
    const struct {
        int32_t from;
        uint8_t key;
        int32_t to;
    } cases[] = {
        {0, uint8_t(ScanCode::kLeft), CListScene::kBackButton},
        {0, uint8_t(ScanCode::kUp), CListScene::kBackButton},
        {10, uint8_t(ScanCode::kLeft), 9},
        {9, uint8_t(ScanCode::kRight), 10},
        {3, uint8_t(ScanCode::kDown), 13},
        {44, uint8_t(ScanCode::kDown), CListScene::kPreviousPage},
        {45, uint8_t(ScanCode::kDown), CListScene::kNextPage},
        {49, uint8_t(ScanCode::kRight), CListScene::kNextPage},
        {CListScene::kPreviousPage, uint8_t(ScanCode::kUp), 40},
        {CListScene::kPreviousPage, uint8_t(ScanCode::kRight), CListScene::kNextPage},
        {CListScene::kPreviousPage, uint8_t(ScanCode::kLeft), CListScene::kAllEditionsButton},
        {CListScene::kNextPage, uint8_t(ScanCode::kLeft), CListScene::kPreviousPage},
        {CListScene::kNextPage, uint8_t(ScanCode::kRight), CListScene::kThisEditionButton},
        {CListScene::kNextPage, uint8_t(ScanCode::kUp), 49},
        {CListScene::kThisEditionButton, uint8_t(ScanCode::kLeft), CListScene::kNextPage},
        {CListScene::kAllEditionsButton, uint8_t(ScanCode::kUp), 40},
        {CListScene::kBackButton, uint8_t(ScanCode::kDown), 9},
        {CListScene::kNone, uint8_t(ScanCode::kRight), CListScene::kBackButton},
    };
    for (bool earlier : {true, false}) {
        Open(60, 5, [earlier](SaveBlock& b) { Own(b, earlier ? 62 : 2, true); });
        ASSERT_EQ(scene->HasEarlierCards(), earlier);
        for (const auto& c : cases) {
            if (!earlier && (c.from == CListScene::kThisEditionButton || c.from == CListScene::kAllEditionsButton))
                continue;
            cursor.warpActive = 0;
            const Point from = c.from == CListScene::kNone ? Point{600, 590} : centreOf(c.from);
            MoveTo(from.x, from.y);
            scene->Frame(&screen);
            ASSERT_EQ(scene->CurrentSelection(), c.from) << c.from;
            Key(c.key);
            scene->Frame(&screen);
            int32_t to = c.to;
            if (!earlier && (to == CListScene::kThisEditionButton || to == CListScene::kAllEditionsButton))
                to = CListScene::kBackButton;
            const Point target = centreOf(to);
            EXPECT_EQ(GlideTarget(), std::make_pair(target.x, target.y)) << c.from << " -> " << c.to << " " << earlier;
            scene->Frame(&screen);
            EXPECT_EQ(scene->CurrentSelection(), to) << "the hit test follows the glide";
        }
        scene.reset();
        world.reset();
    }
}

TEST_F(ListSceneTest, BackOrCancelMergesTheMarksAndReturnsToTheTitleMenu)
{
    for (bool cancel : {false, true}) {
        Open(20, 0, [](SaveBlock& b) {
            Own(b, 19, false);
            Own(b, 18, false);
        });
        ClickCell(1); // card 19 looked at
        if (cancel) {
            Key(uint8_t(ScanCode::kEscape));
            scene->Frame(&screen);
        } else {
            ClickAt(Writer::kBackX + 30, Writer::kBackY + 15);
            EXPECT_EQ(sounds.Handles().back(), kAccept);
        }
        EXPECT_TRUE(scene->HasLeft());
        EXPECT_EQ(manager.changes, std::vector<int32_t>{kSceneTitleMenu});
        EXPECT_TRUE(stage.active);
        EXPECT_EQ(stage.effect, CListScene::kTransitionEffect);
        EXPECT_EQ(world->StoredWord(19), 1 | kCardSeenBit) << cancel;
        EXPECT_EQ(world->StoredWord(18), 1) << cancel;
        EXPECT_EQ(world->StoredWord(0) & kCardSeenBit, kCardSeenBit);
        scene.reset();
        world.reset();
        manager.changes.clear();
        stage.active = 0;
    }
}

// Another program sharing the save folder stored its own changes while the list was open: the
// merge keeps them and adds only the looked-at marks.
TEST_F(ListSceneTest, TheMergeKeepsWhatAnotherProgramStoredMeanwhile)
{
    Open(20, 0, [](SaveBlock& b) {
        Own(b, 19, false);
        Own(b, 15, false);
    });
    ClickCell(1); // card 19
    const SaveBlock ours = GlobalSaveBlock();
    SaveBlock& b = GlobalSaveBlock();
    b.SoundVolume = 77;
    b.CardOwn[19] = 3;                // two more copies of the looked-at card
    b.CardOwn[15] = 2 | kCardSeenBit; // a mark of its own
    b.CardOwn[12] = 1;                // a card we never saw
    ASSERT_EQ(world->StoreNow(), 0);
    GlobalSaveBlock() = ours;

    ASSERT_EQ(MergeCardMarks(), 0);
    EXPECT_EQ(GlobalSaveBlock().SoundVolume, 77) << "the block in memory is the merged file";
    EXPECT_EQ(world->StoredWord(19), 3 | kCardSeenBit);
    EXPECT_EQ(world->StoredWord(15), 2 | kCardSeenBit);
    EXPECT_EQ(world->StoredWord(12), 1);
    const SaveBlock kept = GlobalSaveBlock();
    world->record.SaveData().LoadOwn();
    EXPECT_EQ(GlobalSaveBlock().SoundVolume, 77);
    GlobalSaveBlock() = kept;
}

TEST_F(ListSceneTest, EnteringReloadsTheSaveAndPlaysTheListsMusic)
{
    Open(20, 0, [](SaveBlock& b) { Own(b, 4, false); });
    EXPECT_EQ(sounds.Handles(), std::vector<SoundHandle>{kMusic});
    scene.reset();
    // A change in memory that was never stored is gone after the next entry.
    GlobalSaveBlock().CardOwn[5] = 1;
    scene = std::make_unique<CListScene>(DuelSceneShell{&stage, &actions, &mouse, &cursor});
    scene->manager = &manager;
    scene->Enter();
    EXPECT_EQ(GlobalSaveBlock().CardOwn[5], 0);
    EXPECT_EQ(scene->OwnedCount(), 1);
}

// The figure blinks in the first 16 frames of a clock step; at its 16th frame the clock jumps
// ahead by two draws of the shared generator.
TEST_F(ListSceneTest, TheBlinkClockJumpsAheadAfterItsWindow)
{
    SharedRandom().Seed(5);
    CRandom twin;
    twin.Seed(5);
    Open(20); // 34 frames
    const uint32_t r1 = twin.Next(), r2 = twin.Next();
    EXPECT_EQ(scene->BlinkCounter(), 34 + r1 * 256u % 1024u + r2 % 128u);
}

// In the first 16 frames of each clock step the figure shows, two frames each, the pictures
// of the step's pattern: the background, or blink frame 1 or 2 in place of it.
TEST_F(ListSceneTest, TheFigureBlinksThroughThePatternOfItsClockStep)
{
    constexpr int32_t kPatterns[4][8] = {
        {0, 0, 0, 0, 0, 0, 0, 0},
        {2, 2, 0, 1, 0, 1, 0, 1},
        {1, 0, 1, 0, 1, 0, 1, 0},
        {2, 2, 2, 2, 0, 2, 1, 2},
    };
    SharedRandom().Seed(5);
    Open(20);
    bool seen[3] = {};
    for (int frame = 0; frame < 1500; ++frame) {
        Step();
        const uint32_t clock = scene->BlinkCounter();
        const uint32_t low = clock & 0xFF;
        const int32_t v = low < 16 ? kPatterns[clock / 256 % 4][low / 2] : 0;
        seen[v] = true;
        const uint32_t at = Rgb(Writer::kPanelWidth + 10, 300); // beside the grid
        if (v == 0)
            EXPECT_NE(at, Writer::kBlinkColours[1]) << "clock " << clock;
        else
            EXPECT_EQ(at, Writer::kBlinkColours[v - 1]) << "clock " << clock;
    }
    EXPECT_TRUE(seen[1] && seen[2]) << "both blink frames were shown";
}

} // namespace
