#pragma once
// What one frame cost beside its time, to tell why a frame was slow when the machine is shared:
// page faults (new memory touched for the first time, or given back and asked for again), heap
// allocations and the times the thread was preempted. Counts, unlike times, do not change with
// the machine's load.
#include <cstdint>

struct FrameCosts {
    long minorFaults = 0;
    long majorFaults = 0;
    long preempted = 0; // involuntary context switches
    uint64_t allocations = 0;
    uint64_t allocatedBytes = 0;
    uint64_t largestAllocation = 0;
};

// Reads the calling thread's counters at Start and their change at Stop. Allocations are
// counted for every thread; the benchmark draws on one.
class CFrameCostProbe {
public:
    void Start();
    FrameCosts Stop() const;

private:
    FrameCosts start_;
};
