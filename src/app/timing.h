#pragma once
#include <cstdint>

// The process-wide millisecond clock. Readings are unsigned and wrap at 2^32; durations
// are unsigned differences of readings.
namespace MsClock {

uint32_t Now();
// Asks for the finest timer period while the screen exists; returns that period in ms.
// The monotonic clock here already has millisecond resolution, so only the use count
// is kept.
uint32_t BeginPeriod();
void EndPeriod();
int32_t PeriodUseCount();

} // namespace MsClock

// Holds the main loop to a fixed frame rate and measures the rate reached. The period is
// kept in 16.16 fixed-point milliseconds with its fraction carried from frame to frame.
class CFrameLimiter {
public:
    static constexpr int kRingSize = 32;
    // A frame later than this drops the backlog instead of catching up.
    static constexpr uint32_t kMaxCatchUpMs = 250;

    CFrameLimiter() { SetFps(60); }

    void SetFps(uint32_t fps);
    void ResetSchedule();
    uint32_t GetFps() const { return fps_; }
    uint32_t Period() const { return period_; }
    // Once per frame, last thing: sleeps away what is left of the frame's period.
    void Wait();
    uint32_t MeasuredFps() const;

private:
    uint32_t fps_ = 0;
    uint32_t period_ = 0;
    uint32_t schedule_ = 0;
    uint32_t phase_ = 0;
    uint32_t timestamps_[kRingSize] = {};
    uint32_t count_ = 0;
};

// Milliseconds since the last Restart.
class CStopwatch {
public:
    CStopwatch() { Restart(); }
    virtual ~CStopwatch() = default;

    void Restart();
    int32_t Elapsed() const;

private:
    uint32_t start_ = 0;
};
