#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "surface_bench_support.h"

namespace {

struct Line {
    std::string operation;
    int32_t width, height;
    double ours;
    std::string anchor;
    double anchorSeconds;
};

// Printed when the program ends, after every benchmark has run, in the order they ran.
class SummaryTable {
public:
    void Add(Line line) { lines_.push_back(std::move(line)); }
    ~SummaryTable()
    {
        if (lines_.empty())
            return;
        std::string load = "unknown";
        if (std::ifstream in("/proc/loadavg"); in)
            std::getline(in, load);
        std::printf("\nSummary (processor time per call, medians of three; anchor / ours above 1: ours faster)\n");
        std::printf("load average at the end: %s\n", load.c_str());
        std::printf("%-30s %9s %12s  %-10s %12s %8s\n", "operation", "size", "ours ns", "anchor", "anchor ns", "ratio");
        for (const Line& l : lines_) {
            const std::string size = std::to_string(l.width) + "x" + std::to_string(l.height);
            if (l.anchorSeconds > 0)
                std::printf("%-30s %9s %12.1f  %-10s %12.1f %8.2f\n", l.operation.c_str(), size.c_str(), l.ours * 1e9,
                            l.anchor.c_str(), l.anchorSeconds * 1e9, l.anchorSeconds / l.ours);
            else
                std::printf("%-30s %9s %12.1f  %-10s %12s %8s\n", l.operation.c_str(), size.c_str(), l.ours * 1e9,
                            l.anchor.c_str(), "-", "-");
        }
        std::fflush(stdout);
    }

private:
    std::vector<Line> lines_;
};

SummaryTable& Table()
{
    static SummaryTable table;
    return table;
}

} // namespace

namespace SurfaceBench {

void Summarise(const std::string& operation, int32_t width, int32_t height, double ours, const char* anchor,
               double anchorSeconds)
{
    Table().Add({operation, width, height, ours, anchor, anchorSeconds});
}

} // namespace SurfaceBench
