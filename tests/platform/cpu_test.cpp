#include "platform/cpu.h"

#include <gtest/gtest.h>

namespace {

// What the compiler's own runtime reports for this machine, asked independently of the
// platform layer.
Platform::CpuFeatures MachineFeatures()
{
    Platform::CpuFeatures f;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    f.cpuid = true;
    f.mmx = __builtin_cpu_supports("mmx");
    f.cmov = __builtin_cpu_supports("cmov");
    f.avx2 = __builtin_cpu_supports("avx2");
#endif
    return f;
}

void ExpectSame(const Platform::CpuFeatures& got, const Platform::CpuFeatures& want)
{
    EXPECT_EQ(got.cpuid, want.cpuid);
    EXPECT_EQ(got.mmx, want.mmx);
    EXPECT_EQ(got.cmov, want.cmov);
    EXPECT_EQ(got.avx2, want.avx2);
}

TEST(CpuFeatures, QueryReportsWhatTheMachineSupports)
{
    const Platform::CpuFeatures machine = MachineFeatures();
    ExpectSame(Platform::QueryCpuFeatures(), machine);
#if defined(__x86_64__)
    // Every 64-bit x86 processor has these.
    EXPECT_TRUE(machine.mmx);
    EXPECT_TRUE(machine.cmov);
#endif
}

TEST(CpuFeatures, OverrideReplacesTheAnswerUntilCleared)
{
    const Platform::CpuFeatures machine = MachineFeatures();
    const Platform::CpuFeatures inverted{!machine.cpuid, !machine.mmx, !machine.cmov, !machine.avx2};
    Platform::OverrideCpuFeatures(&inverted);
    ExpectSame(Platform::QueryCpuFeatures(), inverted);
    Platform::OverrideCpuFeatures(nullptr);
    ExpectSame(Platform::QueryCpuFeatures(), machine);
}

} // namespace
