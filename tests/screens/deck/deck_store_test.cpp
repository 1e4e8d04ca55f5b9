// Leaving deck construction writes the deck and the save's marks: safely, after whatever
// another program stored under the save lock, and not at all when the deck cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "deck_scene_fixture.h"
#include "support/child_process.h"
#include "support/save_lock_holder.h"

namespace {

// The other program of the deck store test, in its own process.
TEST(DeckStoreAcrossProcesses, HolderRole)
{
    if (TestSupport::ChildRole() != "deck-save-holder")
        GTEST_SKIP() << "runs only as the other program of the deck store test";
    const std::string folder = TestSupport::Env("VARKEL_SAVE_FOLDER");
    TestSupport::ListSaveWorld world(TestSupport::ListCards(60, 0), folder);
    TestSupport::HoldTheSaveLockAndStore(world.record, folder);
}

struct DeckStoreTest : DeckSceneFixture {};

TEST_F(DeckStoreTest, TheStoreWaitsForTheLockAndKeepsTheOtherProgramsChange)
{
    TestSupport::Watchdog watchdog(30000);
    World(20, Threes(40));
    // The edited deck: one copy of card 20 added, and card 20 looked at.
    AddToMainList(20);
    GlobalSaveBlock().CardOwn[20] |= kCardSeenBit;

    int result = -1;
    const TestSupport::HeldWrite held =
        TestSupport::WriteWhileTheSaveIsHeld("DeckStoreAcrossProcesses.HolderRole", "deck-save-holder", world->base,
                                             [&] { result = StoreEditedDeck(kPlayerDeckPath); });
    ASSERT_TRUE(held.holderHeld);
    EXPECT_TRUE(held.writerWaited) << "the store waits while the other program holds the lock";
    EXPECT_EQ(held.holderExit, 0);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(held.storedFirst);
    EXPECT_EQ(world->StoredWord(TestSupport::kSaveHolderCard), 9) << "the other program's change is kept";
    const uint16_t word = world->StoredWord(20);
    EXPECT_EQ((word >> kMainMarkShift) & 3, 1) << "the deck's mark is stored";
    EXPECT_NE(word & kCardSeenBit, 0) << "the looked-at mark is merged";
}

TEST_F(DeckStoreTest, ADeckThatCannotBeWrittenKeepsTheSceneAndTheFiles)
{
    World(20, Threes(40));
    std::filesystem::remove(DeckFile());
    std::filesystem::create_directory(DeckFile()); // nothing can replace a folder
    OpenEdit();
    CloseDialogs();
    // A legal deck to leave with: the starter deck may be anything.
    Editor().ClearLists();
    for (uint16_t c : Threes(40))
        Editor().AddItem(c, kMainList, 1);
    Settle();
    const std::string saveBefore = Bytes(world->SavePath());
    sounds.played.clear();
    ClickBack();
    EXPECT_TRUE(manager.changes.empty());
    EXPECT_FALSE(edit->HasLeft());
    EXPECT_TRUE(std::filesystem::is_directory(DeckFile()));
    EXPECT_EQ(Bytes(world->SavePath()), saveBefore);
    const auto cues = sounds.Handles();
    EXPECT_NE(std::find(cues.begin(), cues.end(), kRefusedCue), cues.end());
}

} // namespace
