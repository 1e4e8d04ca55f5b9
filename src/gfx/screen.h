#pragma once
#include <cstdint>

#include "app/screen_listener.h"
#include "gfx/dirty_rects.h"
#include "gfx/surface.h"

namespace Platform {
class CWindow;
}

// A display mode: size, full screen or a window, bits per pixel.
struct DisplayMode {
    int32_t width = 0;
    int32_t height = 0;
    uint8_t fullScreen = 0;
    int32_t bits = 0;
};

// The process-wide emulation choice of the display object (1 by default; "-e" 1, "-h" 0).
// It is kept for the start-up options; the platform display has nothing to emulate.
// The display emulation a start uses unless its command line says otherwise.
inline constexpr uint8_t kDefaultDirectDrawEmulation = 1;
void SetDirectDrawEmulation(uint8_t emulate);
uint8_t DirectDrawEmulation();

// The owner of the display for the screen: it holds the thread's component use count and
// stands for the installed platform display.
class DirectDrawObject {
public:
    explicit DirectDrawObject(uint8_t emulation);
    virtual ~DirectDrawObject();
    DirectDrawObject(const DirectDrawObject&) = delete;
    DirectDrawObject& operator=(const DirectDrawObject&) = delete;

    // Null when no display could be had.
    Platform::CDisplay* Get() const { return display_; }
    uint8_t Emulation() const { return emulation_; }

private:
    Platform::CDisplay* display_ = nullptr;
    bool comHeld_ = false;
    uint8_t emulation_;
};

// The clipper of a windowed primary.
class ClipperObject {
public:
    virtual ~ClipperObject() { Release(); }
    int Attach(Platform::CDisplay* display, Platform::CWindow* window);
    void Release();
    bool IsAttached() const { return display_ != nullptr; }

private:
    Platform::CDisplay* display_ = nullptr;
};

// The screen: the display mode, the primary, work and (8-bit only) conversion surfaces, and
// the once-per-frame copy of the work surface to the primary.
class CScreen : public CScreenBase {
public:
    CScreen();
    ~CScreen() override;
    CScreen(const CScreen&) = delete;
    CScreen& operator=(const CScreen&) = delete;

    intptr_t OnMessage(Platform::CWindow* hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    // The frame's present: overlays (when asked), brightness, then the copy of rect (null:
    // the whole screen) to the primary.
    virtual void Present(const Rect* rect, bool drawOverlays);
    virtual void PresentRects(DirtyRectList& list);

    CCanvas* WorkCanvas() override { return &work; }

    // Always 0; IsFullScreen tells what was reached.
    int SetMode(bool fullScreen, int32_t width, int32_t height, int32_t bits);
    // 0, 1 without a display, 2 when no mode could be finished.
    int SetModeInternal(bool fullScreen);
    void LeaveMode();
    // 0, or the display's refusal or the failing clipper step.
    int ApplyMode(const DisplayMode& mode);
    int FinishModeChange();
    int ReacquireIfLost();
    bool IsFullScreen() const { return fullScreen_ != 0; }
    void GetSize(int32_t& width, int32_t& height) const;
    int32_t MenuHeight() const;
    int32_t GetDesktopBitDepth();
    void RevealMenu();
    void PresentRect(const Rect* rect);

    int32_t Bits() const { return bits_; }
    bool ModePending() const { return modePending_ != 0; }
    bool ModeChanged() const { return modeChanged_ != 0; }
    bool NeedsReacquire() const { return needsReacquire_ != 0; }
    bool MenuRevealed() const { return menuRevealed_ != 0; }
    const DirtyRectList& DirtyList() const { return dirty_; }

    CSurface primary;
    CSurface conversion;
    CSurface work;
    int32_t brightness = 256;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    uint8_t eraseBackground = 0;

private:
    void Commit();
    void RemakeWork(bool& backBuffer);
    void FillBand(const Rect& band, uint32_t fill);
    void CopyToPrimary(CSurface* src, int32_t x, int32_t y, const Rect& srcRect);
    void Paint(Platform::CWindow* hwnd);
    void RebuildPaletteTable();
    bool Pump();
    class CMainWindow* MainWindow() const;

    DirectDrawObject dd_;
    uint8_t fullScreen_ = 0;
    int32_t width_ = 640;
    int32_t height_ = 480;
    int32_t bits_ = 16;
    uint8_t modePending_ = 0;
    uint8_t modeChanged_ = 0;
    ClipperObject clipper_;
    Platform::CWindow* hwnd_ = nullptr;
    int32_t menuHeight_ = 0;
    DirtyRectList dirty_;
    uint8_t needsReacquire_ = 0;
    uint8_t menuRevealed_ = 0;
    int32_t desktopBits_ = -1;
};
