#include "core/ramp.h"

void CRamp::Set(int32_t startValue, int32_t endValue, int32_t stepValue)
{
    start = startValue;
    end = endValue;
    step = stepValue;
}

void CRamp::Reset()
{
    slowCounter = 0;
    done = false;
    value = start;
}

// Widened so that a value near the top of the range stops at end instead of wrapping.
void CRamp::Advance(int32_t by)
{
    const int64_t next = static_cast<int64_t>(value) + by;
    if (next >= end) {
        value = end;
        done = true;
    } else {
        value = static_cast<int32_t>(next);
        done = false;
    }
}

void CRamp::Step()
{
    if (step > 0) {
        Advance(step);
        return;
    }
    // A step of 0 never moves, so it counts nothing (the counter would overflow in time);
    // a counter left above the period by a new Set steps on the next call.
    if (step == 0)
        return;
    ++slowCounter;
    if (slowCounter < -static_cast<int64_t>(step))
        return;
    slowCounter = 0;
    Advance(1);
}

void LinearTween::Clear() { value = start = end = steps = index = 0; }

void LinearTween::Set(int32_t startValue, int32_t endValue, int32_t stepCount)
{
    value = startValue;
    start = startValue;
    end = endValue;
    steps = stepCount;
    index = 0;
}

int32_t LinearTween::Step()
{
    if (index < steps) {
        ++index;
        const int64_t span = static_cast<int64_t>(end) - start;
        value = static_cast<int32_t>(start + span * index / steps);
    } else {
        value = end;
    }
    return value;
}
