#include "platform/warm_heap.h"

#include <malloc.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <new>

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

// Writes a byte in every page the block covers. A write, not a read: a page the process shared
// with a forked child stays write-protected, and faults at its first write, until written.
void TouchPages(unsigned char* block, std::size_t bytes)
{
    volatile unsigned char* touched = block;
    touched[0] = 0;
    const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(block) % kTouchStep;
    for (std::size_t i = kTouchStep - misalignment; i < bytes; i += kTouchStep)
        touched[i] = 0;
}

// A block of the free space below the heap's top, chained to the one taken before it through
// its first bytes, so that taking the free space needs no memory of its own.
struct FreeSpaceBlock {
    FreeSpaceBlock* previous;
};

constexpr std::size_t kFreeSpaceBlock = kTouchStep;

// The free blocks below the heap's top hold pages the process may not have written since
// they were made (a block allocated but never wholly written, pages given back to the
// system, pages write-protected since a fork): best fit hands them to the next block of their
// size before the warmed top. Takes that free space in page-sized blocks (best fit takes from
// the top only once no free block is big enough), writes each, and frees them all again.
void TouchFreeSpaceBelowTop()
{
    const struct mallinfo2 info = mallinfo2();
    if (info.fordblks <= info.keepcost)
        return;
    // The main heap's top ends at the break; blocks taken from it are past the free space.
    const auto topStart = reinterpret_cast<std::uintptr_t>(sbrk(0)) - info.keepcost;
    // The free bytes of every arena bound the count, should the heap not end at the break.
    std::size_t left = (info.fordblks - info.keepcost) / kFreeSpaceBlock + 1;
    FreeSpaceBlock* last = nullptr;
    for (; left > 0; --left) {
        auto* space = static_cast<unsigned char*>(std::malloc(kFreeSpaceBlock));
        if (!space)
            break;
        TouchPages(space, kFreeSpaceBlock);
        last = new (space) FreeSpaceBlock{last};
        if (reinterpret_cast<std::uintptr_t>(space) >= topStart)
            break;
    }
    while (last) {
        FreeSpaceBlock* previous = last->previous;
        std::free(last);
        last = previous;
    }
}

// Only growth faults here: the pages of the heap already touched cost nothing.
void TouchHeapGrowth(std::size_t bytes)
{
    auto* block = static_cast<unsigned char*>(std::malloc(bytes));
    if (!block)
        return;
    TouchPages(block, bytes);
    std::free(block);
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
    TouchFreeSpaceBelowTop();
    TouchHeapGrowth(bytes);
}

} // namespace Platform
