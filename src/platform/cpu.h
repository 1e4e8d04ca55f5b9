#pragma once

namespace Platform {

// The processor features the 32-bit picture code chooses its implementation by.
struct CpuFeatures {
    bool cpuid = false;
    bool mmx = false;
    bool cmov = false;
};

CpuFeatures QueryCpuFeatures();
// Makes QueryCpuFeatures report the given features (tests); nullptr restores the real ones.
void OverrideCpuFeatures(const CpuFeatures* features);

} // namespace Platform
