#include "screens/deck/move_history.h"

#include <utility>

void CMoveHistory::Push(CMoveRecord record)
{
    current_ = (current_ + 1) % kSlots;
    slots_[current_] = std::move(record);
    newest_ = current_;
    if (current_ == oldest_)
        oldest_ = (oldest_ + 1) % kSlots;
}

const CMoveRecord* CMoveHistory::Undo()
{
    if (current_ == oldest_)
        return nullptr;
    const CMoveRecord* record = &slots_[current_];
    current_ = (current_ + kSlots - 1) % kSlots;
    return record;
}

const CMoveRecord* CMoveHistory::Redo()
{
    if (current_ == newest_)
        return nullptr;
    current_ = (current_ + 1) % kSlots;
    return &slots_[current_];
}

void CMoveHistory::Clear()
{
    for (CMoveRecord& slot : slots_)
        slot = CMoveRecord{};
    current_ = newest_ = oldest_ = 0;
}
