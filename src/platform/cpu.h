#pragma once

namespace Platform {

// The processor features the picture code chooses its implementations by at run time. What the
// build itself may assume is stated in cmake/Varkel.cmake (varkel_processor_feature).
struct CpuFeatures {
    bool cpuid = false;
    bool mmx = false;
    bool cmov = false;
    // The blend rows' eight-pixel form.
    bool avx2 = false;
};

CpuFeatures QueryCpuFeatures();
// Makes QueryCpuFeatures report the given features (tests); nullptr restores the real ones.
void OverrideCpuFeatures(const CpuFeatures* features);

} // namespace Platform
