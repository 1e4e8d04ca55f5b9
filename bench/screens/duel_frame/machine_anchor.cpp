#include "machine_anchor.h"

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <ctime>

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

CMachineAnchor::CMachineAnchor(double targetSeconds)
{
    // Sized on the fastest of a few trial runs, so one slow trial does not make the work short.
    constexpr uint64_t kTrialSteps = 100000;
    steps_ = kTrialSteps;
    double fastest = Time();
    for (int i = 0; i < 9; ++i)
        fastest = std::min(fastest, Time());
    steps_ = std::max<uint64_t>(1, static_cast<uint64_t>(static_cast<double>(kTrialSteps) * targetSeconds / fastest));
}

// A dependent chain of multiplies: no memory, no branch but the loop's, so its time is the
// processor's alone.
uint64_t CMachineAnchor::Work() const
{
    uint64_t x = 0x9E3779B97F4A7C15u;
    for (uint64_t i = 0; i < steps_; ++i) {
        x = x * 6364136223846793005u + 1442695040888963407u;
        benchmark::DoNotOptimize(x);
    }
    return x;
}

double CMachineAnchor::Time() const
{
    const double start = ThreadCpuSeconds();
    benchmark::DoNotOptimize(Work());
    return ThreadCpuSeconds() - start;
}

CThreadSchedule::CThreadSchedule() : fd_(open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC)) {}

CThreadSchedule::~CThreadSchedule()
{
    if (fd_ >= 0)
        close(fd_);
}

ScheduleReading CThreadSchedule::Read() const
{
    char text[96];
    const ssize_t n = fd_ >= 0 ? pread(fd_, text, sizeof text - 1, 0) : -1;
    if (n <= 0)
        return {};
    text[n] = '\0';
    uint64_t run = 0;
    ScheduleReading r;
    if (std::sscanf(text, "%" SCNu64 " %" SCNu64 " %" SCNu64, &run, &r.waitNs, &r.slices) != 3)
        return {};
    return r;
}

double StealMilliseconds()
{
    std::FILE* f = std::fopen("/proc/stat", "r");
    if (!f)
        return 0;
    // "cpu  user nice system idle iowait irq softirq steal ...", in clock ticks.
    unsigned long long v[8] = {};
    const int read = std::fscanf(f, "cpu %llu %llu %llu %llu %llu %llu %llu %llu", &v[0], &v[1], &v[2], &v[3], &v[4],
                                 &v[5], &v[6], &v[7]);
    std::fclose(f);
    const long ticks = sysconf(_SC_CLK_TCK);
    return read == 8 && ticks > 0 ? static_cast<double>(v[7]) * 1000.0 / static_cast<double>(ticks) : 0;
}
