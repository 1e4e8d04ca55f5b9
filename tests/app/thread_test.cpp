#include "app/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/child_process.h"
#include "support/temp_dir.h"

using namespace std::chrono;
using TestSupport::ScopedEnv;
using TestSupport::TempDir;

namespace {

// A body that counts its turns until it is stopped, waiting on the stop event between.
class Worker : public CThread {
public:
    ~Worker() override { Join(); }
    void Run() override
    {
        while (IsRunning()) {
            ++turns;
            Wait(5);
        }
        finished = true;
    }
    std::atomic<int> turns{0};
    std::atomic<bool> finished{false};
};

// A body that joins itself.
class SelfJoiner : public CThread {
public:
    ~SelfJoiner() override { Join(); }
    void Run() override { selfJoin = Join(); }
    std::atomic<int> selfJoin{-1};
};

class Once : public CThread {
public:
    void Run() override
    {
        sawEvent = HasStopEvent();
        sawRunning = IsRunning();
    }
    bool sawEvent = false;
    bool sawRunning = false;
};

} // namespace

TEST(CThread, WaitAfterStopReturnsAtOnceThenTimesOut)
{
    Once t;
    EXPECT_EQ(t.Wait(20), -1) << "no event before Init";
    t.Init();
    t.Stop();
    auto start = steady_clock::now();
    EXPECT_EQ(t.Wait(20), 1);
    EXPECT_LT(steady_clock::now() - start, milliseconds(15));
    start = steady_clock::now();
    EXPECT_EQ(t.Wait(20), 0) << "the event resets itself";
    EXPECT_GE(steady_clock::now() - start, milliseconds(19));
    t.Exit();
    EXPECT_FALSE(t.HasStopEvent());
}

TEST(CThread, JoinWithoutThreadReturnsAtOnce)
{
    Worker t;
    EXPECT_EQ(t.Join(), 0);
    EXPECT_EQ(t.Join(), 0);
}

TEST(CThread, StartedBodyRunsUntilJoined)
{
    Worker t;
    ASSERT_EQ(t.Start(), 0);
    while (t.turns < 3)
        std::this_thread::sleep_for(milliseconds(1));
    EXPECT_EQ(t.Join(), 0);
    EXPECT_TRUE(t.finished);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_FALSE(t.HasStopEvent()) << "Exit dropped the event";
    // And again: Start joins nothing left and runs a fresh body.
    t.finished = false;
    ASSERT_EQ(t.Start(), 0);
    EXPECT_EQ(t.Join(), 0);
    EXPECT_TRUE(t.finished);
}

TEST(CThread, RunHereRunsTheWholeLifeInTheCaller)
{
    Once t;
    EXPECT_EQ(t.RunHere(), 0);
    EXPECT_TRUE(t.sawEvent);
    EXPECT_TRUE(t.sawRunning);
    EXPECT_FALSE(t.HasStopEvent());
}

TEST(CThread, JoinFromTheThreadItselfDoesNotWait)
{
    SelfJoiner t;
    ASSERT_EQ(t.Start(), 0);
    EXPECT_EQ(t.Join(), 0);
    EXPECT_EQ(t.selfJoin, 2);
}

TEST(CThread, StopRacingTheBodysExitIsSafe)
{
    // The body ends on its own at once while the owner stops it: Stop must never touch
    // an event that Exit already dropped.
    for (int i = 0; i < 200; ++i) {
        Once t;
        ASSERT_EQ(t.Start(), 0);
        t.Stop();
        EXPECT_EQ(t.Join(), 0);
    }
}

TEST(CCriticalSection, ReentrantForItsOwnerAndExclusive)
{
    CCriticalSection cs;
    cs.Enter();
    cs.Enter();
    std::atomic<bool> entered{false};
    std::thread other([&] {
        cs.Enter();
        entered = true;
        cs.Leave();
    });
    cs.Leave();
    std::this_thread::sleep_for(milliseconds(30));
    EXPECT_FALSE(entered) << "still held once";
    cs.Leave();
    other.join();
    EXPECT_TRUE(entered);
}

TEST(ComUseCounts, CountedPerThread)
{
    EXPECT_EQ(ComInitAcquire(), 0);
    EXPECT_EQ(ComInitAcquire(), 0);
    ComInitRelease();
    EXPECT_EQ(ComUseCount(), 1u) << "still initialised after one of two releases";
    std::thread other([] {
        EXPECT_EQ(ComUseCount(), 0u);
        ComInitRelease(); // never acquired here: nothing happens
        EXPECT_EQ(ComUseCount(), 0u);
        EXPECT_EQ(ComInitAcquire(), 0);
        EXPECT_EQ(ComUseCount(), 1u);
        ComInitRelease();
    });
    other.join();
    ComInitRelease();
    EXPECT_EQ(ComUseCount(), 0u);
    ComInitRelease();
    EXPECT_EQ(ComUseCount(), 0u);
    // The lock was left free by every path above.
    std::thread after([] {
        EXPECT_EQ(ComInitAcquire(), 0);
        ComInitRelease();
    });
    after.join();
}

class CMutexTest : public ::testing::Test {
protected:
    TempDir runtime;
    ScopedEnv env{"XDG_RUNTIME_DIR", runtime.Path()};
};

TEST_F(CMutexTest, CreateReportsAnExistingName)
{
    CMutex a, b;
    EXPECT_EQ(a.Create(kSaveMutexName), 0);
    EXPECT_EQ(b.Create(kSaveMutexName), 1);
    EXPECT_TRUE(b.HasHandle());
    EXPECT_EQ(b.Close(), 1);
    EXPECT_EQ(b.Close(), 0) << "nothing left to close";
}

TEST_F(CMutexTest, CreatingAgainClosesTheFirstHandle)
{
    CMutex a;
    EXPECT_EQ(a.Create("first"), 0);
    EXPECT_EQ(a.Create("second"), 0);
    CMutex probe;
    EXPECT_EQ(probe.Create("first"), 0) << "the first name was released and closed";
}

TEST_F(CMutexTest, OpenOrWaitNestsInOneThreadAndQueuesOthers)
{
    CMutex outer, inner;
    ASSERT_EQ(outer.OpenOrWait(kSaveMutexName), 0);
    {
        TestSupport::Watchdog watchdog(5000);
        EXPECT_EQ(inner.OpenOrWait(kSaveMutexName), 0) << "the owner takes it again";
    }
    std::atomic<bool> taken{false};
    std::thread other([&taken] {
        CMutex m;
        EXPECT_EQ(m.OpenOrWait(kSaveMutexName), 0);
        taken = true;
        m.Close();
    });
    inner.Close();
    std::this_thread::sleep_for(milliseconds(50));
    EXPECT_FALSE(taken) << "still held by the outer take";
    outer.Close();
    other.join();
    EXPECT_TRUE(taken);
}

TEST_F(CMutexTest, OpenOrWaitReportsAFailedOpen)
{
    ScopedEnv unusable("XDG_RUNTIME_DIR", runtime.File("missing/folder"));
    CMutex m;
    EXPECT_NE(m.OpenOrWait("x"), 0);
    EXPECT_FALSE(m.HasHandle());
}
