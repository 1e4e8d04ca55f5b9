#pragma once
#include "core/owner_holder.h"

// A plain memory block from MemAlloc, shared by the references of one ring.
struct MemoryBlock;

template <>
struct OwnerDelete<MemoryBlock> {
    static void Delete(MemoryBlock* block);
};

// A co-owning reference to a plain memory block: the last owning reference of a ring frees
// the block; a non-owning one never does.
class CBlockRef {
public:
    CBlockRef() = default;
    CBlockRef(void* block, bool owns) : ref_(static_cast<MemoryBlock*>(block), owns) {}
    CBlockRef(const CBlockRef&) = default; // joins the ring
    CBlockRef& operator=(const CBlockRef&) = default;
    virtual ~CBlockRef() { Release(); }

    virtual void Release() { ref_.Release(); }
    void* Block() const { return ref_.Get(); }

private:
    COwnerHolder<MemoryBlock> ref_;
};
