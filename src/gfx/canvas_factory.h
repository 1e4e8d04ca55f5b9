#pragma once
#include "app/thread_context.h"
#include "core/owner_holder.h"
#include "gfx/canvas.h"

// Makes the pictures that drawing code asks for without choosing a picture class itself.
class CCanvasFactory {
public:
    virtual ~CCanvasFactory() = default;
    virtual CCanvas* Create() = 0;
};

// The process-wide factory holder, empty at start-up; whoever registers a factory puts an
// owning holder of it here.
COwnerHolder<CCanvasFactory>& CanvasFactoryHolder();

// A new, empty picture owned by the caller: the registered factory's, else one that suits
// the thread's draw target; null when there is none.
CCanvas* CreateCanvas();
