#pragma once
#include <cstdint>

#include "app/task.h"

// The duel screen's one modal object (the selection window or a duel dialog) as the duel scene
// holds it: a task that, while it is enabled, keeps the rules waiting, and that may claim the
// pointer so the field under it ignores it.
class CDuelModal : public CTask {
public:
    explicit CDuelModal(TaskMask mask) : CTask(mask) {}

    // Called by the scene once a frame before the board's hover test; true when the modal
    // takes the pointer this frame.
    virtual bool HandleMouse() = 0;
};
