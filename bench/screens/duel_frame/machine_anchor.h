#pragma once
// What the machine did beside a frame, to tell a frame slow by its own work from one slowed by
// the machine (another guest on the host, an interrupt charged to the thread): a fixed piece of
// work timed after every frame with the frame's own clock, and the scheduler's own account of
// the thread's waiting.
#include <cstdint>

// The calling thread's CPU time, the clock every frame and anchor sample is timed with.
double ThreadCpuSeconds();

// A fixed arithmetic chain, sized once to about `targetSeconds` and the same work on every
// call after: a machine that takes the thread's time away shows as an anchor sample far above
// its median, as it would on a frame.
class CMachineAnchor {
public:
    explicit CMachineAnchor(double targetSeconds);
    // The thread CPU seconds one run of the fixed work took.
    double Time() const;

private:
    uint64_t Work() const;
    uint64_t steps_ = 1;
};

// The thread's time waiting on a run queue (ns) and its number of slices on a CPU, read from
// the scheduler's statistics; both zero where they cannot be read.
struct ScheduleReading {
    uint64_t waitNs = 0;
    uint64_t slices = 0;

    // The change since `before`; nothing where either reading failed.
    ScheduleReading Since(const ScheduleReading& before) const
    {
        if (slices == 0 || before.slices == 0 || slices < before.slices || waitNs < before.waitNs)
            return {};
        return {waitNs - before.waitNs, slices - before.slices};
    }
};

// Reads /proc/thread-self/schedstat through a descriptor kept open, so one reading is a
// single system call.
class CThreadSchedule {
public:
    CThreadSchedule();
    ~CThreadSchedule();
    CThreadSchedule(const CThreadSchedule&) = delete;
    CThreadSchedule& operator=(const CThreadSchedule&) = delete;

    ScheduleReading Read() const;

private:
    int fd_ = -1;
};

// The steal time the kernel counts for every CPU together (/proc/stat), in milliseconds: time
// the host ran something else while this guest wanted to run. Zero where it is not reported.
double StealMilliseconds();

// What a frame's neighbourhood showed of the machine: the anchor samples timed just before
// and just after the frame, and the thread's run-queue wait and CPU slices across the frame.
struct MachineSide {
    double anchorBefore = 0;
    double anchorAfter = 0;
    uint64_t waitNs = 0;
    uint64_t slices = 0;
};
