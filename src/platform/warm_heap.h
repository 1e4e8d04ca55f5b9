#pragma once
#include <cstddef>

namespace Platform {

// Makes the heap's free space and the next `bytes` of its growth cost no page faults, and keeps
// pages the heap has once touched: blocks freed go back to the heap rather than to the system,
// and blocks smaller than kLargestHeapBlock come from the heap. A screen calls it as it is
// made, so that the pictures and buffers it makes and frees while it runs reuse memory already
// touched rather than fault in fresh pages in the middle of a frame (on some virtual machines a
// fault costs tens of microseconds). Does nothing where the allocator is not the C library's
// (sanitizer builds).
void WarmHeap(std::size_t bytes);

// Whether WarmHeap has an effect in this build.
bool HeapWarmable();

inline constexpr std::size_t kLargestHeapBlock = std::size_t{32} << 20;

} // namespace Platform
