#pragma once
#include <cstdint>

// A counter climbing from start to end: by step per call when step is positive, by 1
// every (-step) calls when it is negative (slow mode), never when it is 0.
class CRamp {
public:
    CRamp()
    {
        Set(0, 2147483647, 1);
        Reset();
    }
    virtual ~CRamp() = default;

    // Stores the range and step; the current value is not changed.
    void Set(int32_t start, int32_t end, int32_t step);
    void Reset();
    void Step();

    int32_t value = 0;
    int32_t start = 0;
    int32_t end = 0;
    int32_t step = 0;
    int32_t slowCounter = 0;
    bool done = false;

private:
    void Advance(int32_t by);
};

// An integer moving from start to end in a fixed number of equal steps.
struct LinearTween {
    int32_t value;
    int32_t start;
    int32_t end;
    int32_t steps;
    int32_t index;

    void Clear();
    void Set(int32_t startValue, int32_t endValue, int32_t stepCount);
    int32_t Step();
};
