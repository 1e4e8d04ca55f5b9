#include "app/task.h"

#include <algorithm>
#include <set>

namespace {

std::set<CTask*>& Tasks()
{
    static std::set<CTask*> tasks;
    return tasks;
}

std::set<CTaskHolderList*>& HolderLists()
{
    static std::set<CTaskHolderList*> lists;
    return lists;
}

// Reused by every pass; it only grows, so a pass allocates nothing once it is large enough.
std::vector<CTask*>& Scratch()
{
    static std::vector<CTask*> scratch;
    return scratch;
}

// The selection is fixed before the first call: tasks made during the pass wait for the
// next one, and a task disabled by an earlier one still gets its call. The span stays
// valid because tasks are only deleted between passes.
template <class Call>
void RunPass(TaskMask passMask, Call call)
{
    std::vector<CTask*>& scratch = Scratch();
    if (scratch.size() < Tasks().size())
        scratch.resize(Tasks().size());
    std::size_t n = 0;
    for (CTask* task : Tasks())
        if (task->enabled == 1 && (task->mask & passMask) != 0)
            scratch[n++] = task;
    // Compared, not subtracted: extreme priorities must not overflow.
    std::sort(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(n), [](const CTask* a, const CTask* b) {
        return a->priority != b->priority ? a->priority < b->priority : a->RegisterOrder() < b->RegisterOrder();
    });
    for (std::size_t i = 0; i < n; ++i)
        call(scratch[i]);
}

} // namespace

CTask::CTask(TaskMask taskMask) : mask(taskMask)
{
    static uint64_t registered = 0;
    registerOrder_ = registered++;
    Tasks().insert(this);
}

CTask::~CTask() { Tasks().erase(this); }

namespace TaskRegistry {

std::vector<const CTask*> Live()
{
    std::vector<const CTask*> live(Tasks().begin(), Tasks().end());
    std::sort(live.begin(), live.end(),
              [](const CTask* a, const CTask* b) { return a->RegisterOrder() < b->RegisterOrder(); });
    return live;
}

void UpdateAll(TaskMask mask)
{
    RunPass(mask, [](CTask* task) { task->Update(); });
}

void DrawAll(CCanvas* canvas, TaskMask mask)
{
    RunPass(mask, [canvas](CTask* task) { task->Draw(canvas); });
}

std::size_t Count() { return Tasks().size(); }

} // namespace TaskRegistry

CTaskHolderList::CTaskHolderList() { HolderLists().insert(this); }

CTaskHolderList::~CTaskHolderList()
{
    HolderLists().erase(this);
    holders_.clear();
}

void CTaskHolderList::Append(const CTaskHolder& holder) { holders_.push_back(holder); }

void CTaskHolderList::AppendOwned(CTask* task) { holders_.emplace_back(task, true); }

void CTaskHolderList::EraseAt(std::size_t index)
{
    if (index >= holders_.size())
        return;
    // The holder leaves the list before it lets go, so a task deleted by it finds the list
    // in order even if its destructor looks at it.
    CTaskHolder doomed(std::move(holders_[index]));
    holders_.erase(holders_.begin() + static_cast<std::ptrdiff_t>(index));
}

void CTaskHolderList::Purge()
{
    for (std::size_t i = 0; i < holders_.size();) {
        const CTask* task = holders_[i].Get();
        if (task && task->enabled == 0)
            EraseAt(i);
        else
            ++i;
    }
}

void CTaskHolderList::PurgeAll()
{
    // A deleted task may destroy holder lists of its own; walk a snapshot and skip lists
    // that have gone meanwhile.
    const std::vector<CTaskHolderList*> lists(HolderLists().begin(), HolderLists().end());
    for (CTaskHolderList* list : lists)
        if (HolderLists().count(list))
            list->Purge();
}
