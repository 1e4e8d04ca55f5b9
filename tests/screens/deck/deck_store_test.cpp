// Leaving deck construction writes the deck and the save's marks: safely, after whatever
// another program stored under the save lock, and not at all when the deck cannot be written.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/thread.h"
#include "deck_scene_fixture.h"
#include "support/child_process.h"

namespace {

using namespace std::chrono_literals;

constexpr uint16_t kHolderCard = 25;
constexpr uint16_t kHolderVolume = 77;

// Child side: takes the lock, lets the parent start waiting on it, then stores a change of
// its own and lets go.
TEST(DeckStoreAcrossProcesses, HolderRole)
{
    if (TestSupport::ChildRole() != "deck-save-holder")
        GTEST_SKIP() << "runs only as the other program of the deck store test";
    const std::string folder = TestSupport::Env("VARKEL_SAVE_FOLDER");
    TestSupport::ListSaveWorld world(TestSupport::ListCards(60, 0), folder);
    CMutex lock;
    ASSERT_EQ(lock.OpenOrWait(kSaveMutexName), 0);
    TestSupport::WriteFile(folder + "/holding", "x");
    ASSERT_TRUE(TestSupport::WaitForFile(folder + "/waiting", 20000));
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(world.record.SaveData().LoadAndRefresh(), 0);
    GlobalSaveBlock().SoundVolume = kHolderVolume;
    GlobalSaveBlock().CardOwn[kHolderCard] = 9;
    ASSERT_EQ(SaveData::Store(), 0);
    TestSupport::WriteFile(folder + "/stored", "x");
    lock.Close();
}

struct DeckStoreTest : DeckSceneFixture {};

TEST_F(DeckStoreTest, TheStoreWaitsForTheLockAndKeepsTheOtherProgramsChange)
{
    TestSupport::Watchdog watchdog(30000);
    World(20, Threes(40));
    // The edited deck: one copy of card 20 added, and card 20 looked at.
    AddToMainList(20);
    GlobalSaveBlock().CardOwn[20] |= kCardSeenBit;

    TestSupport::ChildProcess holder("DeckStoreAcrossProcesses.HolderRole", "deck-save-holder",
                                     {{"VARKEL_SAVE_FOLDER", world->base}});
    ASSERT_TRUE(holder.Started());
    ASSERT_TRUE(TestSupport::WaitForFile(world->base + "/holding", 20000));
    std::atomic<bool> done{false};
    std::atomic<bool> storedFirst{false};
    std::atomic<int> result{-1};
    std::thread writer([&] {
        result = StoreEditedDeck(kPlayerDeckPath);
        storedFirst = std::filesystem::exists(world->base + "/stored");
        done = true;
    });
    TestSupport::WriteFile(world->base + "/waiting", "x");
    std::this_thread::sleep_for(150ms);
    EXPECT_FALSE(done) << "the store waits while the other program holds the lock";
    EXPECT_EQ(holder.Wait(), 0);
    writer.join();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(storedFirst);
    EXPECT_EQ(world->StoredWord(kHolderCard), 9) << "the other program's change is kept";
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
    while (edit->dialogs.Count() != 0) {
        edit->dialogs.At(0)->state = CDialog::kClosed;
        Step();
    }
    // A legal deck to leave with: the starter deck may be anything.
    Editor().ClearLists();
    for (uint16_t c : Threes(40))
        Editor().AddItem(c, kMainList, 1);
    Settle();
    const std::string saveBefore = Bytes(world->SavePath());
    sounds.played.clear();
    ClickBack();
    EXPECT_TRUE(manager.posted.empty());
    EXPECT_FALSE(edit->HasLeft());
    EXPECT_TRUE(std::filesystem::is_directory(DeckFile()));
    EXPECT_EQ(Bytes(world->SavePath()), saveBefore);
    const auto cues = sounds.Handles();
    EXPECT_NE(std::find(cues.begin(), cues.end(), kRefusedCue), cues.end());
}

} // namespace
