#include "sound/media.h"

int CMedia::MsToClock(int32_t ms, int32_t& hours, int32_t& minutes, int32_t& seconds, int32_t& millis)
{
    if (ms < 0)
        return -1;
    hours = ms / 3600000;
    minutes = ms / 60000 % 60;
    seconds = ms / 1000 % 60;
    millis = ms % 1000;
    return 0;
}

int CMedia::ClockToMs(int32_t& ms, int32_t hours, int32_t minutes, int32_t seconds, int32_t millis)
{
    if (hours < 0 || minutes < 0 || seconds < 0 || millis < 0)
        return -1;
    // In 64 bits: parts out of their usual ranges must not overflow on the way.
    int64_t total = int64_t{millis} + int64_t{seconds} * 1000 + int64_t{minutes} * 60000 + int64_t{hours} * 3600000;
    ms = static_cast<int32_t>(total);
    return 0;
}
