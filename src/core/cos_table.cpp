#include "core/cos_table.h"

#include <atomic>
#include <cmath>
#include <numbers>

int32_t CosTable[kCosTableSize];

namespace {

std::atomic<bool> cosTableBuilt{false};

[[maybe_unused]] const bool builtAtStart = (InitCosTable(), true);

} // namespace

void InitCosTable()
{
    if (cosTableBuilt.load(std::memory_order_acquire))
        return;
    for (int i = 0; i < kCosTableSize; ++i)
        CosTable[i] = static_cast<int32_t>(std::cos(i * std::numbers::pi / 256.0) * 65536.0);
    cosTableBuilt.store(true, std::memory_order_release);
}
