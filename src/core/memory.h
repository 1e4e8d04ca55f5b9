#pragma once
#include <cstddef>

// The program's one allocation function pair. Small requests come from a pool, larger
// ones from the heap; MemFree tells the two apart by address.
void* MemAlloc(std::size_t size);
void MemFree(void* block);
