#include "app/screen_listener.h"

#include "app/app.h"

void CScreenListener::DrawOnScreen(CScreenBase* screen) { Draw(screen->WorkCanvas()); }

void ScreenListeners::DispatchDrawOnScreen(CScreenListenerList& list, CScreenBase* screen)
{
    list.Walk([&](CScreenListener* listener) {
        if (listener->enabled)
            listener->DrawOnScreen(screen);
        return false;
    });
}

void ScreenListeners::DispatchGdiDraw(CScreenListenerList& list, Platform::DrawContext* hdc)
{
    list.Walk([&](CScreenListener* listener) {
        if (listener->enabled)
            listener->GdiDraw(hdc);
        return false;
    });
}

namespace {

// Joins (leaves) one list of the calling thread's screen.
void Join(CScreenListenerList& (CScreenBase::*list)(), CScreenListener* listener)
{
    if (CScreenBase* screen = CurrentScreen())
        (screen->*list)().Add(listener);
}

void Leave(CScreenListenerList& (CScreenBase::*list)(), CScreenListener* listener)
{
    if (CScreenBase* screen = CurrentScreen())
        (screen->*list)().Remove(listener);
}

} // namespace

CScreenOverlay::CScreenOverlay() { Join(&CScreenBase::Overlays, this); }
CScreenOverlay::~CScreenOverlay() { Leave(&CScreenBase::Overlays, this); }
CScreenGdiOverlay::CScreenGdiOverlay() { Join(&CScreenBase::GdiOverlays, this); }
CScreenGdiOverlay::~CScreenGdiOverlay() { Leave(&CScreenBase::GdiOverlays, this); }
CScreenPostOverlay::CScreenPostOverlay() { Join(&CScreenBase::PostOverlays, this); }
CScreenPostOverlay::~CScreenPostOverlay() { Leave(&CScreenBase::PostOverlays, this); }
