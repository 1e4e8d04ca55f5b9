#include "gfx/block_ref.h"

#include "core/memory.h"

void OwnerDelete<MemoryBlock>::Delete(MemoryBlock* block) { MemFree(block); }
