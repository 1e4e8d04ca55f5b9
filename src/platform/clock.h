#pragma once
#include <cstdint>

namespace Platform {

// Milliseconds of a monotonic clock, wrapping at 2^32 as the game's tick count does.
uint32_t MonotonicMs();
void SleepMs(uint32_t ms);
// CPU time the calling thread has used, in nanoseconds (for measurements, never for timing).
uint64_t ThreadCpuNs();

// Time from somewhere other than the system: while a source is installed, MonotonicMs reads
// it and SleepMs hands it the requested time instead of sleeping. The headless backend's
// FakeClock is one.
class CClockSource {
public:
    virtual ~CClockSource() = default;
    virtual uint32_t Now() const = 0;
    virtual void Sleep(uint32_t ms) = 0;
};

// One source at a time: installing a second while one is in place is a programming error.
void InstallClockSource(CClockSource* source);
// Puts the system clock back, when `source` is the one installed.
void RemoveClockSource(CClockSource* source);

} // namespace Platform
