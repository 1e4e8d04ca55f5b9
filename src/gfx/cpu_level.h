#pragma once
#include <atomic>
#include <cstdint>

#include "platform/cpu.h"

// Processor level of the 32-bit picture code: 1 no CPUID, 2 CPUID without MMX, 3 MMX
// without CMOV, 4 MMX and CMOV.
enum : int32_t { kCpuNoCpuid = 1, kCpuNoMmx = 2, kCpuMmx = 3, kCpuMmxCmov = 4 };

// The detected level; 0 until the first DetectCpuLevel (tests store 0 to detect again).
extern std::atomic<int32_t> CpuLevel;

int32_t CpuLevelOf(const Platform::CpuFeatures& features);
// Detects once and remembers; racing threads compute the same value.
int32_t DetectCpuLevel();
