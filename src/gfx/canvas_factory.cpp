#include "gfx/canvas_factory.h"

#include <new>

#include "gfx/surface.h"

COwnerHolder<CCanvasFactory>& CanvasFactoryHolder()
{
    static COwnerHolder<CCanvasFactory> holder;
    return holder;
}

CCanvas* CreateCanvas()
{
    if (CCanvasFactory* factory = CanvasFactoryHolder().Get())
        return factory->Create();
    // A thread that draws to the screen gets a display-format surface; every other thread
    // gets nothing.
    if (CurrentDrawTargetKind() == kDrawTargetSurface)
        return new (std::nothrow) CSurface;
    return nullptr;
}

COwnerHolder<CCanvas> CCanvas::Snapshot()
{
    COwnerHolder<CCanvas> copy(CreateCanvas(), true);
    if (!copy)
        return copy;
    int32_t w = 0, h = 0;
    GetSize(w, h);
    copy->Recreate(w, h, false);
    copy->Blt(this, 0, 0, nullptr, nullptr, nullptr);
    return copy;
}
