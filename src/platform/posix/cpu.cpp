#include "platform/cpu.h"

#include <atomic>

namespace Platform {

namespace {

std::atomic<bool> overridden{false};
CpuFeatures overrideValue;

CpuFeatures RealFeatures()
{
    CpuFeatures f;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    f.cpuid = true;
    f.mmx = __builtin_cpu_supports("mmx") != 0;
    f.cmov = __builtin_cpu_supports("cmov") != 0;
    f.avx2 = __builtin_cpu_supports("avx2") != 0;
#endif
    return f;
}

} // namespace

CpuFeatures QueryCpuFeatures() { return overridden.load(std::memory_order_acquire) ? overrideValue : RealFeatures(); }

void OverrideCpuFeatures(const CpuFeatures* features)
{
    overridden.store(false, std::memory_order_release);
    if (!features)
        return;
    overrideValue = *features;
    overridden.store(true, std::memory_order_release);
}

} // namespace Platform
