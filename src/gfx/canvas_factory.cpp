#include "gfx/canvas_factory.h"

COwnerHolder<CCanvasFactory>& CanvasFactoryHolder()
{
    static COwnerHolder<CCanvasFactory> holder;
    return holder;
}

int CurrentDrawTargetKind() { return kDrawTargetNone; }

CCanvas* CreateCanvas()
{
    if (CCanvasFactory* factory = CanvasFactoryHolder().Get())
        return factory->Create();
    // A thread that draws to the screen gets a display-format surface once surfaces exist;
    // every other thread gets nothing.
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
