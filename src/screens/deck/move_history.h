#pragma once
#include <cstdint>
#include <vector>

// One batch of cards moved together from one list to another, in the order they moved.
struct CMoveRecord {
    std::vector<uint32_t> cards;
    int32_t source = -1;
    int32_t destination = -1;
};

// The last batches, for undo and redo: a ring of nine slots, so that at most eight batches
// can be undone in a row. A new batch after undos drops what could have been redone.
class CMoveHistory {
public:
    static constexpr int32_t kSlots = 9;

    void Push(CMoveRecord record);
    // The batch to replay backwards, or null when there is nothing to undo.
    const CMoveRecord* Undo();
    // The batch to replay forwards, or null when there is nothing to redo.
    const CMoveRecord* Redo();
    // Forgets every batch (a new deck was loaded).
    void Clear();

    int32_t Current() const { return current_; }
    int32_t Newest() const { return newest_; }
    int32_t Oldest() const { return oldest_; }

private:
    CMoveRecord slots_[kSlots];
    int32_t current_ = 0;
    int32_t newest_ = 0;
    int32_t oldest_ = 0;
};
