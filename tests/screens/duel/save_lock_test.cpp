// The save lock between programs: another program holding the lock makes the result scene's
// writes wait, and the change it stores meanwhile survives them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/thread.h"
#include "result_fixture.h"
#include "screens/duel/card_get_screen.h"
#include "screens/duel/duel_outcome.h"

namespace {

using namespace std::chrono_literals;

constexpr uint16_t kHolderCard = 25; // outside the pack of 20: no reward touches it
constexpr uint16_t kHolderVolume = 77;

// Child side: takes the lock, lets the parent start waiting on it, then reloads the save,
// changes two fields the result scene never writes, stores it and lets go.
TEST(SaveLockAcrossProcesses, HolderRole)
{
    if (TestSupport::ChildRole() != "save-holder")
        GTEST_SKIP() << "runs only as the other program of the save lock test";
    const std::string folder = TestSupport::Env("VARKEL_SAVE_FOLDER");
    ResultSaveWorld world(20, folder);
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

TEST(SaveLockAcrossProcesses, TheResultScenesWritesWaitAndKeepTheOtherProgramsChange)
{
    TestSupport::Watchdog watchdog(30000);
    ResultSaveWorld world(20);
    SaveBlock& b = GlobalSaveBlock();
    b.LastOutcome = 1;
    b.Streak = 2;
    b.RewardMeter = 3;
    world.StoreNow();
    ResultSaveWorld::EndDuel(1);
    CRandom random;
    random.Seed(8);
    CCardGetScreen rewards(WidgetInput{}, false, random);
    const RewardDraw draw = rewards.Rewards();
    ASSERT_EQ(draw.drawn, 1);

    TestSupport::ChildProcess holder("SaveLockAcrossProcesses.HolderRole", "save-holder",
                                     {{"VARKEL_SAVE_FOLDER", world.base}});
    ASSERT_TRUE(holder.Started());
    ASSERT_TRUE(TestSupport::WaitForFile(world.base + "/holding", 20000));
    std::atomic<bool> done{false};
    std::atomic<bool> storedFirst{false};
    std::thread writer([&] {
        RecordDuelOutcome();
        rewards.Commit();
        storedFirst = std::filesystem::exists(world.base + "/stored");
        done = true;
    });
    TestSupport::WriteFile(world.base + "/waiting", "x");
    std::this_thread::sleep_for(150ms);
    EXPECT_FALSE(done) << "the writes wait while the other program holds the lock";
    EXPECT_EQ(holder.Wait(), 0);
    writer.join();
    EXPECT_TRUE(storedFirst) << "the other program stored before our writes ran";

    const SaveBlock stored = world.ReadBack();
    EXPECT_EQ(stored.SoundVolume, kHolderVolume) << "the other program's change is kept";
    EXPECT_EQ(stored.CardOwn[kHolderCard], 9);
    EXPECT_EQ(stored.RivalLevel, 2) << "the outcome landed";
    EXPECT_EQ(stored.Statistics[2] & 2047, 1u);
    EXPECT_EQ(stored.CardOwn[draw.cards[0]] & 0xFF, 1) << "the reward landed";
    EXPECT_EQ(stored.RewardMeter, draw.meter);
}

// A store that fails leaves the file as it was, and the writer goes on.
TEST(SaveLock, AFailedStoreLeavesThePreviousSave)
{
    ResultSaveWorld world(20);
    GlobalSaveBlock().Streak = 4;
    world.StoreNow();
    const std::string before = TestSupport::ReadFile(world.SavePath());
    // A folder where the save's temporary file would go makes every write fail.
    world.record.SaveData().SetOwnPath(world.base + "/missing/system.dat");
    EXPECT_NE(SaveLock::ChangeSave([] { GlobalSaveBlock().Streak = 9; }), 0);
    EXPECT_EQ(TestSupport::ReadFile(world.SavePath()), before);
    // The lock was let go: the next writer is not kept waiting.
    world.record.SaveData().SetOwnPath(world.SavePath());
    TestSupport::Watchdog watchdog(10000);
    EXPECT_EQ(SaveLock::ChangeSave([] { GlobalSaveBlock().Streak = 5; }), 0);
    EXPECT_EQ(world.ReadBack().Streak, 5);
}

} // namespace
