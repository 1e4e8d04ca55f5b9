#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

// An ordered list of listener pointers that may change while it is being walked: a listener
// removed during a walk is never called after its removal (its slot is emptied and dropped
// once the outermost walk ends), and one added during a walk is first called by the next
// walk. Walks may nest (a listener that sends another message). Not locked: its owner
// decides that.
template <class Listener>
class CListenerList {
public:
    void Add(Listener* listener) { entries_.push_back(listener); }

    // Removes every occurrence.
    void Remove(Listener* listener)
    {
        if (depth_ > 0) {
            for (Listener*& entry : entries_)
                if (entry == listener) {
                    entry = nullptr;
                    holes_ = true;
                }
            return;
        }
        entries_.erase(std::remove(entries_.begin(), entries_.end(), listener), entries_.end());
    }

    bool IsEmpty() const
    {
        return std::none_of(entries_.begin(), entries_.end(), [](Listener* l) { return l != nullptr; });
    }

    size_t Count() const
    {
        return size_t(std::count_if(entries_.begin(), entries_.end(), [](Listener* l) { return l != nullptr; }));
    }

    // The listeners in list order.
    std::vector<Listener*> Snapshot() const
    {
        std::vector<Listener*> live;
        for (Listener* l : entries_)
            if (l)
                live.push_back(l);
        return live;
    }

    // Calls visit(listener) in list order until it returns true; true when one did.
    template <class Visit>
    bool Walk(Visit&& visit)
    {
        struct Depth {
            CListenerList& list;
            explicit Depth(CListenerList& l) : list(l) { ++list.depth_; }
            ~Depth()
            {
                if (--list.depth_ == 0 && list.holes_) {
                    list.holes_ = false;
                    list.entries_.erase(std::remove(list.entries_.begin(), list.entries_.end(), nullptr),
                                        list.entries_.end());
                }
            }
        } depth(*this);
        const size_t end = entries_.size();
        for (size_t i = 0; i < end && i < entries_.size(); ++i) {
            Listener* listener = entries_[i];
            if (listener && visit(listener))
                return true;
        }
        return false;
    }

private:
    std::vector<Listener*> entries_;
    int depth_ = 0;
    bool holes_ = false;
};
