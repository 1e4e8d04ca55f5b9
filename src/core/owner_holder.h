#pragma once

// How the last owner of a T deletes it. Pointee types whose objects are not made with
// plain `new` (a factory block from MemAlloc, say) specialise this.
template <class T>
struct OwnerDelete {
    static void Delete(T* object) { delete object; }
};

// A co-owning handle. Holders of one object form a circular ring through next/prev; the
// last holder of the ring deletes the object. A holder with next == nullptr is a plain
// reference that never deletes anything and must not outlive the object's owners.
template <class T>
class COwnerHolder {
public:
    COwnerHolder() = default;
    COwnerHolder(T* object, bool own) { Init(object, own); }
    COwnerHolder(const COwnerHolder& other) { JoinFrom(other); }
    // Moving joins the source's ring first, so dropping the source never deletes.
    COwnerHolder(COwnerHolder&& other) noexcept
    {
        JoinFrom(other);
        other.Release();
    }
    COwnerHolder& operator=(const COwnerHolder& other)
    {
        Assign(other);
        return *this;
    }
    COwnerHolder& operator=(COwnerHolder&& other) noexcept
    {
        if (&other != this) {
            Assign(other);
            other.Release();
        }
        return *this;
    }
    ~COwnerHolder() { Release(); }

    // Holds object; with own the holder is its sole owner (a ring of one).
    void Init(T* object, bool own)
    {
        Release();
        object_ = object;
        if (own && object) {
            next_ = this;
            prev_ = this;
        }
    }

    void Assign(const COwnerHolder& other)
    {
        if (&other == this)
            return;
        Release();
        JoinFrom(other);
    }

    void Release()
    {
        T* object = object_;
        object_ = nullptr;
        if (!next_)
            return;
        if (next_ == this) {
            next_ = prev_ = nullptr;
            OwnerDelete<T>::Delete(object);
            return;
        }
        next_->prev_ = prev_;
        prev_->next_ = next_;
        next_ = prev_ = nullptr;
    }

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // True when this holder co-owns its object (false for plain references and empty holders).
    bool IsOwner() const { return next_ != nullptr; }

private:
    // Copy construction: a copy of an owner joins the ring just before it.
    void JoinFrom(const COwnerHolder& other)
    {
        object_ = other.object_;
        if (!other.next_)
            return;
        auto& source = const_cast<COwnerHolder&>(other);
        next_ = &source;
        prev_ = source.prev_;
        source.prev_->next_ = this;
        source.prev_ = this;
    }

    T* object_ = nullptr;
    COwnerHolder* next_ = nullptr;
    COwnerHolder* prev_ = nullptr;
};
