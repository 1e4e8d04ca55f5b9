#include "bench_summary.h"

#include "surface_bench_support.h"

namespace SurfaceBench {

void Summarise(const std::string& operation, int32_t width, int32_t height, double ours, const char* anchor,
               double anchorSeconds)
{
    BenchSummary::Add({operation, std::to_string(width) + "x" + std::to_string(height), ours, anchor, anchorSeconds});
}

} // namespace SurfaceBench
