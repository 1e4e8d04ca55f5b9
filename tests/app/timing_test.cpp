#include "app/timing.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/fake_clock.h"

using Platform::FakeClock;

namespace {

// Frames that each finish `work` ms after the previous Wait returned.
std::vector<uint32_t> RunFrames(CFrameLimiter& limiter, FakeClock& clock, const std::vector<uint32_t>& work)
{
    std::vector<uint32_t> sleeps;
    for (uint32_t w : work) {
        clock.Advance(w);
        clock.ClearSleeps();
        limiter.Wait();
        sleeps.push_back(clock.Sleeps().empty() ? 0 : clock.Sleeps()[0]);
    }
    return sleeps;
}

} // namespace

TEST(CFrameLimiter, PeriodsInFixedPoint)
{
    FakeClock clock;
    CFrameLimiter limiter;
    EXPECT_EQ(limiter.GetFps(), 60u);
    EXPECT_EQ(limiter.Period(), 1092266u);
    limiter.SetFps(30);
    EXPECT_EQ(limiter.Period(), 2184533u);
}

TEST(CFrameLimiter, SleepSchedulesAt30And60)
{
    struct Case {
        uint32_t fps;
        std::vector<uint32_t> periods;
    } cases[] = {
        {30, {33, 33, 33, 34, 33, 33, 34, 33, 33, 34, 33, 33}},
        {60, {16, 17, 16, 17, 17, 16}},
    };
    for (const Case& c : cases) {
        for (uint32_t start : {1000u, 0xFFFFFFF0u}) { // the second run crosses the 2^32 wrap
            FakeClock clock(start);
            CFrameLimiter limiter;
            limiter.SetFps(c.fps);
            // Frames that need no time: each sleep is the whole frame period.
            const auto sleeps = RunFrames(limiter, clock, std::vector<uint32_t>(c.periods.size(), 0));
            EXPECT_EQ(sleeps, c.periods) << c.fps << " fps from " << start;
            uint32_t total = 0;
            for (uint32_t p : c.periods)
                total += p;
            EXPECT_EQ(clock.Now() - start, total);
        }
    }
    FakeClock clock;
    CFrameLimiter limiter;
    limiter.SetFps(30);
    RunFrames(limiter, clock, std::vector<uint32_t>(12, 5));
    EXPECT_EQ(clock.Now(), 399u) << "12 frames at 30 fps take 399 ms of schedule";
}

TEST(CFrameLimiter, LateFrameIsCaughtUpByTheNextOnes)
{
    FakeClock clock(500);
    CFrameLimiter limiter;
    limiter.SetFps(30);
    // Frame 1 takes 40 ms (7 late), the next ones 10 ms each.
    const auto sleeps = RunFrames(limiter, clock, {40, 10, 10});
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{0, 33 - 7 - 10, 23}));
    EXPECT_EQ(clock.Now() - 500, 33u + 33 + 33);
}

TEST(CFrameLimiter, LongStallRestartsThePace)
{
    FakeClock clock;
    CFrameLimiter limiter;
    limiter.SetFps(30);
    RunFrames(limiter, clock, {0, 0, 0}); // 99 ms
    const uint32_t stalledAt = clock.Now() + 300;
    const auto sleeps = RunFrames(limiter, clock, {300, 5, 5, 5});
    // No burst of catch-up frames: the frames after the stall sleep their normal share.
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{0, 28, 28, 29}));
    EXPECT_EQ(clock.Now(), stalledAt + 33 + 33 + 34);
}

// A frame that ends less than 250 ms past its slot is caught up (the next frame does not
// sleep); from 250 ms on the pace starts over (the next frame sleeps its whole period).
TEST(CFrameLimiter, CatchUpEndsAt250MsOfLag)
{
    struct Row {
        uint32_t lag;
        uint32_t nextSleep;
    };
    for (Row r : {Row{249, 0}, Row{250, 33}}) {
        FakeClock clock;
        CFrameLimiter limiter;
        limiter.SetFps(30);
        RunFrames(limiter, clock, {0, 0, 0}); // the fourth frame's slot is 34 ms
        const auto sleeps = RunFrames(limiter, clock, {34 + r.lag, 0});
        EXPECT_EQ(sleeps[1], r.nextSleep) << r.lag << " ms late";
    }
}

TEST(CFrameLimiter, ClockSteppingBackRestartsThePace)
{
    FakeClock clock(1000);
    CFrameLimiter limiter;
    limiter.SetFps(30);
    clock.Set(900);
    const auto sleeps = RunFrames(limiter, clock, {0, 0});
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{0, 33}));
}

TEST(CFrameLimiter, ZeroFpsRecordsButNeverWaits)
{
    FakeClock clock;
    CFrameLimiter limiter;
    limiter.SetFps(0);
    EXPECT_EQ(limiter.GetFps(), 0u);
    const auto sleeps = RunFrames(limiter, clock, std::vector<uint32_t>(16, 20));
    EXPECT_EQ(sleeps, std::vector<uint32_t>(16, 0));
    EXPECT_EQ(limiter.MeasuredFps(), 50u);
}

TEST(CFrameLimiter, MeasuredFps)
{
    FakeClock clock(0xFFFFFF00u); // readings cross the wrap
    CFrameLimiter limiter;
    limiter.SetFps(0);
    for (int i = 0; i < 15; ++i) {
        clock.Advance(33);
        limiter.Wait();
    }
    EXPECT_EQ(limiter.MeasuredFps(), 0u) << "15 readings are too few";
    clock.Advance(33);
    limiter.Wait();
    EXPECT_EQ(limiter.MeasuredFps(), 30u) << "(247 + 15000) / 495";
    for (int i = 0; i < 16; ++i) {
        clock.Advance(17);
        limiter.Wait();
    }
    // Full ring: 31 spans, 15 of 33 ms and 16 of 17 ms = 767 ms.
    EXPECT_EQ(limiter.MeasuredFps(), (767u / 2 + 31000u) / 767u);
    for (int i = 0; i < 100; ++i) {
        clock.Advance(20);
        limiter.Wait();
    }
    EXPECT_EQ(limiter.MeasuredFps(), 50u) << "the ring keeps turning";
    limiter.SetFps(30);
    EXPECT_EQ(limiter.MeasuredFps(), 0u) << "SetFps empties the ring";
}

TEST(CFrameLimiter, MeasuredFpsRoundsToTheNearest)
{
    // 15 spans of 506 ms: 15000 / 506 is 29.6, which rounds to 30.
    FakeClock clock;
    CFrameLimiter limiter;
    limiter.SetFps(0);
    limiter.Wait();
    for (int i = 0; i < 15; ++i) {
        clock.Advance(i < 14 ? 34 : 30);
        limiter.Wait();
    }
    EXPECT_EQ(limiter.MeasuredFps(), 30u);
}

TEST(CStopwatch, ElapsedAcrossTheWrap)
{
    FakeClock clock(0xFFFFFFFAu);
    CStopwatch watch;
    clock.Advance(10);
    EXPECT_EQ(watch.Elapsed(), 10);
    watch.Restart();
    clock.Advance(3);
    EXPECT_EQ(watch.Elapsed(), 3);
}

TEST(MsClock, PeriodUsesAreCounted)
{
    const int32_t before = MsClock::PeriodUseCount();
    EXPECT_EQ(MsClock::BeginPeriod(), 1u);
    MsClock::BeginPeriod();
    MsClock::EndPeriod();
    EXPECT_EQ(MsClock::PeriodUseCount(), before + 1);
    MsClock::EndPeriod();
    EXPECT_EQ(MsClock::PeriodUseCount(), before);
}

TEST(MsClock, RealClockMovesForward)
{
    const uint32_t a = MsClock::Now();
    Platform::SleepMs(5);
    const uint32_t b = MsClock::Now();
    EXPECT_GE(b - a, 4u);
    EXPECT_LT(b - a, 5000u);
}
