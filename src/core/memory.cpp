#include "core/memory.h"

#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <type_traits>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARKEL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VARKEL_ASAN 1
#endif

#ifdef VARKEL_ASAN
#include <sanitizer/asan_interface.h>
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

using MemPool::kBlockCount;
using MemPool::kBlockSize;
constexpr std::size_t kPoolBytes = kBlockCount * kBlockSize;

alignas(16) unsigned char pool[kPoolBytes];
uint32_t freeStack[kBlockCount];
uint32_t freeTop = kBlockCount;
// One byte per block: 1 while handed out. It lets a double release or a foreign pointer
// into the pool be refused instead of corrupting the free stack.
uint8_t inUse[kBlockCount];
bool poolBuilt = false;

// Constant-initialised and never torn down, so releases made by destructors that run
// at exit still find a working lock.
constinit std::mutex poolLock;
static_assert(std::is_trivially_destructible_v<std::mutex>,
              "the pool lock must stay usable during exit-time destructors");

void BuildPoolLocked()
{
    for (uint32_t i = 0; i < kBlockCount; ++i)
        freeStack[i] = i;
    freeTop = kBlockCount;
    POOL_POISON(pool, kPoolBytes);
    poolBuilt = true;
}

// Block index of a pointer into the pool, -1 outside it, -2 inside but not on a block start.
int IndexOf(const void* block)
{
    const auto base = reinterpret_cast<std::uintptr_t>(pool);
    const auto p = reinterpret_cast<std::uintptr_t>(block);
    if (p < base || p - base >= kPoolBytes)
        return -1;
    const std::uintptr_t offset = p - base;
    return offset % kBlockSize == 0 ? static_cast<int>(offset / kBlockSize) : -2;
}

void* TakeBlock(std::size_t size)
{
    if (size > kBlockSize)
        return nullptr;
    std::lock_guard<std::mutex> lock(poolLock);
    if (!poolBuilt)
        BuildPoolLocked();
    if (freeTop == 0)
        return nullptr;
    const uint32_t i = freeStack[--freeTop];
    inUse[i] = 1;
    unsigned char* block = pool + kBlockSize * i;
    POOL_UNPOISON(block, size);
    return block;
}

// Returns false when the block was not handed out (a double release, or a pointer into
// the middle of a block); the pool is then left as it was.
bool PutBlock(int index)
{
    std::lock_guard<std::mutex> lock(poolLock);
    if (index < 0 || !inUse[index] || freeTop >= kBlockCount)
        return false;
    inUse[index] = 0;
    freeStack[freeTop++] = static_cast<uint32_t>(index);
    POOL_POISON(pool + kBlockSize * index, kBlockSize);
    return true;
}

} // namespace

void* MemAlloc(std::size_t size)
{
    if (void* block = TakeBlock(size))
        return block;
    return std::malloc(size);
}

void MemFree(void* block)
{
    const int index = IndexOf(block);
    if (index == -1) {
        std::free(block);
        return;
    }
    const bool released = PutBlock(index);
    assert(released && "MemFree of a pool block that is not in use");
    (void)released;
}

namespace MemPool {

int BlockIndex(const void* block)
{
    const int index = IndexOf(block);
    return index < 0 ? -1 : index;
}

int FreeCount()
{
    std::lock_guard<std::mutex> lock(poolLock);
    return static_cast<int>(freeTop);
}

} // namespace MemPool
