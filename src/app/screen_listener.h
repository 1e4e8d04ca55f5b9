#pragma once
#include <cstdint>

#include "app/listener_list.h"
#include "app/window_listener.h"

class CCanvas;
class CScreenBase;
namespace Platform {
struct DrawContext;
}

// Base of everything that draws at present time. x and y are free for derived listeners
// (the cursor overlay keeps its hot spot there).
class CScreenListener {
public:
    CScreenListener() = default;
    CScreenListener(const CScreenListener&) = delete;
    CScreenListener& operator=(const CScreenListener&) = delete;

    // Drawing through the work surface's drawing context.
    virtual void GdiDraw(Platform::DrawContext* hdc) {}
    // Draw with the screen's work surface.
    virtual void DrawOnScreen(CScreenBase* screen);
    virtual ~CScreenListener() = default;
    virtual void Draw(CCanvas* canvas) {}

    int32_t x = 0;
    int32_t y = 0;
    uint8_t enabled = 1;
};

using CScreenListenerList = CListenerList<CScreenListener>;

namespace ScreenListeners {

// DrawOnScreen (GdiDraw) of every enabled listener, in list order.
void DispatchDrawOnScreen(CScreenListenerList& list, CScreenBase* screen);
void DispatchGdiDraw(CScreenListenerList& list, Platform::DrawContext* hdc);

} // namespace ScreenListeners

// What the framework knows of a screen: its work picture, its three listener lists and its
// window messages. The display library's screen is one.
class CScreenBase : public CWindowMessageListener {
public:
    virtual CCanvas* WorkCanvas() = 0;
    // Drawn first, through DrawOnScreen.
    CScreenListenerList& Overlays() { return overlays_; }
    // Drawn second, through GdiDraw.
    CScreenListenerList& GdiOverlays() { return gdiOverlays_; }
    // Drawn last, through DrawOnScreen.
    CScreenListenerList& PostOverlays() { return postOverlays_; }

private:
    CScreenListenerList overlays_;
    CScreenListenerList gdiOverlays_;
    CScreenListenerList postOverlays_;
};

// The three registering kinds: each joins its list of the calling thread's screen (when
// there is one) at construction and leaves it at destruction.
class CScreenOverlay : public CScreenListener {
public:
    CScreenOverlay();
    ~CScreenOverlay() override;
};

class CScreenGdiOverlay : public CScreenListener {
public:
    CScreenGdiOverlay();
    ~CScreenGdiOverlay() override;
};

class CScreenPostOverlay : public CScreenListener {
public:
    CScreenPostOverlay();
    ~CScreenPostOverlay() override;
};
