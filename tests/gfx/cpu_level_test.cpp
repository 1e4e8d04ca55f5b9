#include "gfx/cpu_level.h"

#include <gtest/gtest.h>

TEST(CpuLevel, FeaturesToLevel)
{
    struct Case {
        Platform::CpuFeatures features;
        int32_t level;
    } cases[] = {
        {{false, false, false}, 1}, {{false, true, true}, 1}, {{true, false, false}, 2},
        {{true, false, true}, 2},   {{true, true, false}, 3}, {{true, true, true}, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CpuLevelOf(c.features), c.level) << c.features.cpuid << c.features.mmx << c.features.cmov;
}

TEST(CpuLevel, DetectedOnceThroughThePlatform)
{
    const Platform::CpuFeatures mmxOnly{true, true, false};
    Platform::OverrideCpuFeatures(&mmxOnly);
    CpuLevel = 0;
    EXPECT_EQ(DetectCpuLevel(), 3);
    const Platform::CpuFeatures none{};
    Platform::OverrideCpuFeatures(&none);
    EXPECT_EQ(DetectCpuLevel(), 3) << "the first result is kept";
    Platform::OverrideCpuFeatures(nullptr);
    CpuLevel = 0;
    const int32_t real = DetectCpuLevel();
    EXPECT_GE(real, 1);
    EXPECT_LE(real, 4);
    CpuLevel = 0;
}
