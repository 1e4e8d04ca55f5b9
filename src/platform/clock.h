#pragma once
#include <cstdint>
#include <vector>

namespace Platform {

// Milliseconds of a monotonic clock, wrapping at 2^32 as the game's tick count does.
uint32_t MonotonicMs();
void SleepMs(uint32_t ms);

// A clock for tests. While one is alive, MonotonicMs reads it and SleepMs advances it by
// the requested time (recording each sleep) instead of sleeping. One at a time.
class FakeClock {
public:
    explicit FakeClock(uint32_t startMs = 0);
    ~FakeClock();
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    uint32_t Now() const { return now_; }
    void Set(uint32_t ms) { now_ = ms; }
    void Advance(uint32_t ms) { now_ += ms; }
    // Every SleepMs made while this clock was installed, in order.
    const std::vector<uint32_t>& Sleeps() const { return sleeps_; }
    void ClearSleeps() { sleeps_.clear(); }

private:
    friend void SleepMs(uint32_t ms);
    uint32_t now_;
    std::vector<uint32_t> sleeps_;
};

} // namespace Platform
