#pragma once
// The processor-time timing of ours beside an anchor, and the closing summary every
// benchmark program prints: one line per operation with our time,
// the anchor's name and time, and anchor / ours (above 1: ours is faster), then the machine's
// load, so that the figures of a run can be read at a glance. Lines are printed in the order
// they were added, when the program ends.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace BenchSummary {

// Seconds of processor time per call of f, in batches that double until at least `atLeast`
// seconds have passed. Processor time of this process: the machine is often shared with
// other builds, so wall-clock time would count their turns too.
template <class F>
double SecondsPerCall(F&& f, double atLeast = 0.03)
{
    const std::clock_t start = std::clock();
    int64_t runs = 0;
    for (int64_t batch = 1;; batch = std::min<int64_t>(batch * 2, int64_t{1} << 16)) {
        for (int64_t i = 0; i < batch; ++i) {
            f();
            benchmark::ClobberMemory();
        }
        runs += batch;
        const double elapsed = double(std::clock() - start) / CLOCKS_PER_SEC;
        if (elapsed >= atLeast)
            return elapsed / double(runs);
    }
}

// Ours and its anchor timed in turn three times; the medians.
struct PairTimes {
    double ours = 0, anchor = 0;
};
template <class Ours, class Anchor>
PairTimes TimePair(Ours&& ours, Anchor&& anchor, double atLeast = 0.03)
{
    double a[3], b[3];
    for (int i = 0; i < 3; ++i) {
        a[i] = SecondsPerCall(ours, atLeast);
        b[i] = SecondsPerCall(anchor, atLeast);
    }
    std::sort(a, a + 3);
    std::sort(b, b + 3);
    return {a[1], b[1]};
}

struct Line {
    std::string operation, size; // size: the pixels, bytes or duel the time is for
    double ours = 0;             // seconds
    std::string anchor;
    double anchorSeconds = 0; // 0: no anchor in this build, no ratio
};

namespace Detail {

// Seconds in the unit that leaves three or four figures.
inline std::string Time(double seconds)
{
    const char* unit = "ns";
    double v = seconds * 1e9;
    if (v >= 1e6) {
        v /= 1e6;
        unit = "ms";
    } else if (v >= 1e4) {
        v /= 1e3;
        unit = "us";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", v, unit);
    return text;
}

class Table {
public:
    void Add(Line line) { lines_.push_back(std::move(line)); }
    ~Table()
    {
        if (lines_.empty())
            return;
        std::string load = "unknown";
        if (std::ifstream in("/proc/loadavg"); in)
            std::getline(in, load);
        std::printf("\nSummary (processor time per call unless the benchmark says otherwise, medians where it "
                    "repeats; anchor / ours above 1: ours faster)\n");
        std::printf("load average at the end: %s\n", load.c_str());
        std::printf("%-30s %12s %12s  %-12s %12s %8s\n", "operation", "size", "ours", "anchor", "anchor time", "ratio");
        for (const Line& l : lines_) {
            if (l.anchorSeconds > 0 && l.ours > 0)
                std::printf("%-30s %12s %12s  %-12s %12s %8.2f\n", l.operation.c_str(), l.size.c_str(),
                            Time(l.ours).c_str(), l.anchor.c_str(), Time(l.anchorSeconds).c_str(),
                            l.anchorSeconds / l.ours);
            else
                std::printf("%-30s %12s %12s  %-12s %12s %8s\n", l.operation.c_str(), l.size.c_str(),
                            Time(l.ours).c_str(), l.anchor.c_str(), "-", "-");
        }
        std::fflush(stdout);
    }

private:
    std::vector<Line> lines_;
};

inline Table& TheTable()
{
    static Table table;
    return table;
}

} // namespace Detail

// Adds a line to the summary.
inline void Add(Line line) { Detail::TheTable().Add(std::move(line)); }

} // namespace BenchSummary
