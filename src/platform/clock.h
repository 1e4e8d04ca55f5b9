#pragma once
#include <cstdint>

namespace Platform {

// Milliseconds of a monotonic clock, wrapping at 2^32 as the game's tick count does.
uint32_t MonotonicMs();
void SleepMs(uint32_t ms);

} // namespace Platform
