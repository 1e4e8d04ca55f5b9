#pragma once
#include <algorithm>
#include <cstdint>

// Pixel positions worked out in 64 bits (a position plus an offset, a width times a count),
// brought back to the nearest 32-bit value instead of wrapping.
inline int32_t SaturateToInt32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
