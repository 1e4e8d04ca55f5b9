#pragma once
#include <cstdint>

// A layout entry's level that places a picture packs its point as x * 1000 + y.
namespace LayoutPlace {
inline int32_t X(int32_t level) { return level / 1000; }
inline int32_t Y(int32_t level) { return level % 1000; }
} // namespace LayoutPlace
