#include "core/memory.h"

#include <cstdlib>

// Plain heap allocation until the small-block pool lands.
void* MemAlloc(std::size_t size) { return std::malloc(size ? size : 1); }
void MemFree(void* block) { std::free(block); }
