// The counting side of the frame probe. Heap allocations are counted in two places: the
// replaced global operator new, and malloc, calloc and realloc called from the program's own
// objects (the link wraps them, see CMakeLists.txt): the pictures' pixels come from MemAlloc,
// which calls malloc.
#include "frame_costs.h"

#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <new>

extern "C" {
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* block, std::size_t size);
void* __wrap_malloc(std::size_t size);
void* __wrap_calloc(std::size_t count, std::size_t size);
void* __wrap_realloc(void* block, std::size_t size);
}

namespace {

std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> allocatedBytes{0};
std::atomic<uint64_t> largestAllocation{0};

void CountAllocation(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    allocatedBytes.fetch_add(size, std::memory_order_relaxed);
    uint64_t largest = largestAllocation.load(std::memory_order_relaxed);
    while (size > largest && !largestAllocation.compare_exchange_weak(largest, size, std::memory_order_relaxed)) {
    }
}

void* NewBlock(std::size_t size)
{
    CountAllocation(size);
    if (void* p = __real_malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

extern "C" void* __wrap_malloc(std::size_t size)
{
    CountAllocation(size);
    return __real_malloc(size);
}

extern "C" void* __wrap_calloc(std::size_t count, std::size_t size)
{
    CountAllocation(count * size);
    return __real_calloc(count, size);
}

extern "C" void* __wrap_realloc(void* block, std::size_t size)
{
    CountAllocation(size);
    return __real_realloc(block, size);
}

void* operator new(std::size_t size) { return NewBlock(size); }
void* operator new[](std::size_t size) { return NewBlock(size); }
// The nothrow forms too: left to the runtime's, their blocks would reach the free below
// from another allocator (the sanitizers report the mismatch).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    CountAllocation(size);
    return __real_malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

FrameCosts Now()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    FrameCosts c;
    c.minorFaults = usage.ru_minflt;
    c.majorFaults = usage.ru_majflt;
    c.preempted = usage.ru_nivcsw;
    c.allocations = allocations.load(std::memory_order_relaxed);
    c.allocatedBytes = allocatedBytes.load(std::memory_order_relaxed);
    return c;
}

} // namespace

void CFrameCostProbe::Start()
{
    largestAllocation.store(0, std::memory_order_relaxed);
    start_ = Now();
}

FrameCosts CFrameCostProbe::Stop() const
{
    const FrameCosts now = Now();
    FrameCosts d;
    d.minorFaults = now.minorFaults - start_.minorFaults;
    d.majorFaults = now.majorFaults - start_.majorFaults;
    d.preempted = now.preempted - start_.preempted;
    d.allocations = now.allocations - start_.allocations;
    d.allocatedBytes = now.allocatedBytes - start_.allocatedBytes;
    d.largestAllocation = largestAllocation.load(std::memory_order_relaxed);
    return d;
}
