#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "core/memory.h"

// Release policies of OwningPair: objects made with new (their virtual destructor runs),
// and raw blocks from MemAlloc.
struct DeleteObject {
    template <class T>
    static void Release(T* object)
    {
        delete object;
    }
};
struct FreeBlock {
    template <class T>
    static void Release(T* block)
    {
        MemFree(block);
    }
};

// A pointer with an ownership byte: the pair releases the object only when it owns it.
template <class T, class Policy = DeleteObject>
class OwningPair {
public:
    OwningPair() = default;
    OwningPair(T* pointer, bool owns) : owns_(owns ? 1 : 0), pointer_(pointer) {}
    OwningPair(const OwningPair&) = delete;
    OwningPair& operator=(const OwningPair&) = delete;
    OwningPair(OwningPair&& other) noexcept : owns_(other.owns_), pointer_(other.pointer_) { other.owns_ = 0; }
    // Taking over another pointer first releases what this pair owned. Taking over the same
    // pointer keeps ownership when either side had it, so the object is never orphaned.
    OwningPair& operator=(OwningPair&& other) noexcept
    {
        if (&other == this)
            return *this;
        if (pointer_ != other.pointer_)
            Reset();
        pointer_ = other.pointer_;
        owns_ = (owns_ | other.owns_) ? 1 : 0;
        other.owns_ = 0;
        return *this;
    }
    ~OwningPair() { Reset(); }

    // Releases the object when owned; the pointer is kept as a plain reference.
    void Reset()
    {
        if (owns_ && pointer_)
            Policy::Release(pointer_);
        owns_ = 0;
    }

    T* Get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    bool Owns() const { return owns_ != 0; }

private:
    uint8_t owns_ = 0;
    T* pointer_ = nullptr;
};

// How picture lists, sound lists and thread contexts own their entries.
template <class T, class Policy = DeleteObject>
class OwnedPtrVector : public std::vector<OwningPair<T, Policy>> {
public:
    void Add(T* pointer, bool owns) { this->emplace_back(pointer, owns); }
    // Releases every owned entry, then the storage.
    void Clear()
    {
        this->clear();
        this->shrink_to_fit();
    }
};

// An array with an ownership byte; the destructor releases it (delete[]) when owned.
template <class T>
class COwnedArray {
public:
    COwnedArray() = default;
    COwnedArray(T* pointer, bool owns) : pointer_(pointer), owns_(owns ? 1 : 0) {}
    COwnedArray(const COwnedArray&) = delete;
    COwnedArray& operator=(const COwnedArray&) = delete;
    virtual ~COwnedArray() { Reset(nullptr, false); }

    void Reset(T* pointer, bool owns)
    {
        if (owns_ && pointer_ && pointer_ != pointer)
            delete[] pointer_;
        pointer_ = pointer;
        owns_ = owns ? 1 : 0;
    }

    T* Get() const { return pointer_; }
    T& operator[](std::size_t i) const { return pointer_[i]; }
    bool Owns() const { return owns_ != 0; }

private:
    T* pointer_ = nullptr;
    uint8_t owns_ = 0;
};
