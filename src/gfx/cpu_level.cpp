#include "gfx/cpu_level.h"

std::atomic<int32_t> CpuLevel{0};

int32_t CpuLevelOf(const Platform::CpuFeatures& features)
{
    if (!features.cpuid)
        return kCpuNoCpuid;
    if (!features.mmx)
        return kCpuNoMmx;
    return features.cmov ? kCpuMmxCmov : kCpuMmx;
}

int32_t DetectCpuLevel()
{
    int32_t level = CpuLevel.load(std::memory_order_relaxed);
    if (level != 0)
        return level;
    level = CpuLevelOf(Platform::QueryCpuFeatures());
    CpuLevel.store(level, std::memory_order_relaxed);
    return level;
}
