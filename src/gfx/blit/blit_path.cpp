#include "gfx/blit/blit_path.h"

#include <atomic>

#include "core/cpu_level.h"

namespace BlitPath {

namespace {
std::atomic<bool> scalarOnly{false};
} // namespace

void ForceScalar(bool force) { scalarOnly.store(force, std::memory_order_relaxed); }

bool VectorRows() {
#if defined(__SSE2__)
  return !scalarOnly.load(std::memory_order_relaxed) && DetectCpuLevel() >= kCpuMmx;
#else
  return false;
#endif
}

} // namespace BlitPath
