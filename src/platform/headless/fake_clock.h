#pragma once
#include <cstdint>
#include <vector>

#include "platform/clock.h"

namespace Platform {

// A clock for tests. While one is alive, MonotonicMs reads it and SleepMs advances it by
// the requested time (recording each sleep) instead of sleeping. One at a time.
class FakeClock final : public CClockSource {
public:
    explicit FakeClock(uint32_t startMs = 0) : now_(startMs) { InstallClockSource(this); }
    ~FakeClock() override { RemoveClockSource(this); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    uint32_t Now() const override { return now_; }
    void Sleep(uint32_t ms) override
    {
        sleeps_.push_back(ms);
        Advance(ms);
    }
    void Set(uint32_t ms) { now_ = ms; }
    void Advance(uint32_t ms) { now_ += ms; }
    // Every SleepMs made while this clock was installed, in order.
    const std::vector<uint32_t>& Sleeps() const { return sleeps_; }
    void ClearSleeps() { sleeps_.clear(); }

private:
    uint32_t now_;
    std::vector<uint32_t> sleeps_;
};

} // namespace Platform
