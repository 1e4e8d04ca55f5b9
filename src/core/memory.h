#pragma once
#include <cstddef>

// The program's one allocation function pair. Small requests come from a pool, larger
// ones from the heap; MemFree tells the two apart by address.
void* MemAlloc(std::size_t size);
void MemFree(void* block);

// What the pool looks like from outside, for diagnostics and tests.
namespace MemPool {

inline constexpr int kBlockCount = 4096;
inline constexpr std::size_t kBlockSize = 16;

// Index of the pool block at this address, or -1 when the address is not a pool block.
int BlockIndex(const void* block);
// Blocks currently free in the pool (kBlockCount before the first allocation).
int FreeCount();

} // namespace MemPool
