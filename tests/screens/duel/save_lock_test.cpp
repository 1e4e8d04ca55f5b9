// The save lock between programs: another program holding the lock makes the result scene's
// writes wait, and the change it stores meanwhile survives them.
#include <gtest/gtest.h>

#include <string>

#include "result_fixture.h"
#include "screens/duel/card_get_screen.h"
#include "screens/duel/duel_outcome.h"
#include "support/child_process.h"
#include "support/save_lock_holder.h"

namespace {

// The other program of the save lock test, in its own process.
TEST(SaveLockAcrossProcesses, HolderRole)
{
    if (TestSupport::ChildRole() != "save-holder")
        GTEST_SKIP() << "runs only as the other program of the save lock test";
    const std::string folder = TestSupport::Env("VARKEL_SAVE_FOLDER");
    ResultSaveWorld world(20, folder);
    TestSupport::HoldTheSaveLockAndStore(world.record, folder);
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
    // The holder's card lies outside the pack of 20: no reward touches it.
    ASSERT_GE(TestSupport::kSaveHolderCard, 20);

    const TestSupport::HeldWrite held =
        TestSupport::WriteWhileTheSaveIsHeld("SaveLockAcrossProcesses.HolderRole", "save-holder", world.base, [&] {
            RecordDuelOutcome();
            rewards.Commit();
        });
    ASSERT_TRUE(held.holderHeld);
    EXPECT_TRUE(held.writerWaited) << "the writes wait while the other program holds the lock";
    EXPECT_EQ(held.holderExit, 0);
    EXPECT_TRUE(held.storedFirst) << "the other program stored before our writes ran";

    const SaveBlock stored = world.ReadBack();
    EXPECT_EQ(stored.SoundVolume, TestSupport::kSaveHolderVolume) << "the other program's change is kept";
    EXPECT_EQ(stored.CardOwn[TestSupport::kSaveHolderCard], 9);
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
