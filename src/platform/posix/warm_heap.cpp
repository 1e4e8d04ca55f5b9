#include "platform/warm_heap.h"

#include <malloc.h>

#include <climits>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARKEL_FOREIGN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VARKEL_FOREIGN_ALLOCATOR 1
#endif

namespace Platform {

namespace {

// Smaller than or equal to every page size, so a write at each step touches every page.
constexpr std::size_t kTouchStep = 4096;

// Once a process: the C library otherwise maps big blocks apart and unmaps them when freed,
// and gives the top of the heap back once it is free, so the same memory faults again.
void KeepTouchedPages()
{
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargestHeapBlock));
        mallopt(M_TRIM_THRESHOLD, INT_MAX);
        return true;
    }();
    (void)kept;
}

} // namespace

bool HeapWarmable()
{
#if defined(__GLIBC__) && !defined(VARKEL_FOREIGN_ALLOCATOR)
    return true;
#else
    return false;
#endif
}

void WarmHeap(std::size_t bytes)
{
    if (!HeapWarmable() || bytes == 0 || bytes >= kLargestHeapBlock)
        return;
    KeepTouchedPages();
    // Pages of the heap that are already touched cost nothing here: only growth faults.
    auto* block = static_cast<volatile unsigned char*>(std::malloc(bytes));
    if (!block)
        return;
    for (std::size_t i = 0; i < bytes; i += kTouchStep)
        block[i] = 0;
    std::free(const_cast<unsigned char*>(block));
}

} // namespace Platform
