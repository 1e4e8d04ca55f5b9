#pragma once
#include <cstdint>
#include <vector>

#include "core/owner_holder.h"

class CCanvas;

using TaskMask = uint32_t;

// Something that moves or draws on screen. Tasks are registered from construction to
// destruction; a pass runs every enabled task whose mask shares a bit with the pass mask,
// in ascending priority. A task never deletes itself: it clears `enabled`, and the purge
// between frames drops its holders.
class CTask {
public:
    explicit CTask(TaskMask mask);
    virtual ~CTask();
    CTask(const CTask&) = delete;
    CTask& operator=(const CTask&) = delete;

    virtual bool IsEnabled() const { return enabled != 0; }
    virtual void Update() {}
    virtual void Draw(CCanvas* canvas) {}

    uint8_t enabled = 1;
    TaskMask mask;
    int32_t priority = 0;

    // Registration order: equal priorities run in it, so a frame draws the same way every time.
    uint64_t RegisterOrder() const { return registerOrder_; }

private:
    uint64_t registerOrder_;
};

namespace TaskRegistry {

void UpdateAll(TaskMask mask);
void DrawAll(CCanvas* canvas, TaskMask mask);
// Number of live tasks.
std::size_t Count();
// Every live task, in registration order, for looking at only.
std::vector<const CTask*> Live();

} // namespace TaskRegistry

using CTaskHolder = COwnerHolder<CTask>;

// A list of task holders, registered for the per-frame purge from construction to
// destruction.
class CTaskHolderList {
public:
    CTaskHolderList();
    ~CTaskHolderList();
    CTaskHolderList(const CTaskHolderList&) = delete;
    CTaskHolderList& operator=(const CTaskHolderList&) = delete;

    // Appends a holder that shares ownership with (or references) the given one.
    void Append(const CTaskHolder& holder);
    // Makes the list the sole owner of a new task.
    void AppendOwned(CTask* task);
    void EraseAt(std::size_t index);
    std::size_t Size() const { return holders_.size(); }
    const CTaskHolder& operator[](std::size_t index) const { return holders_[index]; }

    // Drops every holder whose task is disabled.
    void Purge();
    // Purges every registered list; the main loop runs this between frames.
    static void PurgeAll();

private:
    std::vector<CTaskHolder> holders_;
};
