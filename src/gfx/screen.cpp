#include "gfx/screen.h"

#include <algorithm>
#include <cstring>

#include "app/app.h"
#include "app/thread.h"
#include "app/timing.h"
#include "gfx/blend_tables.h"
#include "gfx/blit/copy_blitters.h"
#include "platform/clock.h"
#include "platform/window.h"

namespace {

uint8_t emulationChoice = kDefaultDirectDrawEmulation;

constexpr int32_t kDirtyLimit = 5;
constexpr uint32_t kModeChangeSettleMs = 500;
constexpr uint32_t kDepthRetryMs = 1000;

Rect Offset(const Rect& r, int32_t dx, int32_t dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

} // namespace

void SetDirectDrawEmulation(uint8_t emulate) { emulationChoice = emulate; }
uint8_t DirectDrawEmulation() { return emulationChoice; }

DirectDrawObject::DirectDrawObject(uint8_t emulation) : emulation_(emulation)
{
    if (ComInitAcquire() != 0)
        return;
    comHeld_ = true;
    display_ = Platform::CurrentDisplay();
}

DirectDrawObject::~DirectDrawObject()
{
    if (comHeld_)
        ComInitRelease();
}

int ClipperObject::Attach(Platform::CDisplay* display, Platform::CWindow* window)
{
    Release();
    const int result = display->AttachClipper(window);
    if (result == Platform::kDisplayOk)
        display_ = display;
    return result;
}

void ClipperObject::Release()
{
    if (display_)
        display_->ReleaseClipper();
    display_ = nullptr;
}

CScreen::CScreen() : dd_(DirectDrawEmulation())
{
    dirty_.Reserve(kDirtyLimit);
    if (const Platform::CWindowSystem* system = Platform::CurrentWindowSystem())
        menuHeight_ = system->MenuHeight();
    hwnd_ = CurrentWindowHandle();
    SetCurrentScreen(this);
    AddWindowMessageListener(this);
    primary.SetSystemMemory(false);
    work.keepContents = 1;
    BlendTables::EnsureBlendTables();
    MsClock::BeginPeriod();
}

CScreen::~CScreen()
{
    MsClock::EndPeriod();
    ClearCurrentScreen(this);
    RemoveWindowMessageListener(this);
}

CMainWindow* CScreen::MainWindow() const
{
    CApp* app = CurrentApp();
    return app ? &app->window : nullptr;
}

bool CScreen::Pump()
{
    CApp* app = CurrentApp();
    return app ? app->PumpMessages() : true;
}

int CScreen::SetMode(bool fullScreen, int32_t width, int32_t height, int32_t bits)
{
    if (width != 0)
        width_ = width;
    if (height != 0)
        height_ = height;
    bits_ = bits == 0 ? 16 : bits;
    SetModeInternal(fullScreen);
    return 0;
}

int CScreen::SetModeInternal(bool fullScreen)
{
    if (!dd_.Get())
        return 1;
    LeaveMode();
    if (fullScreen)
        ApplyMode({width_, height_, 1, bits_});
    ApplyMode({width_, height_, 0, 0});
    return FinishModeChange() != 0 ? 2 : 0;
}

void CScreen::LeaveMode()
{
    modePending_ = 1;
    modeChanged_ = 0;
    Platform::CDisplay* display = dd_.Get();
    if (!display)
        return;
    conversion.Release();
    clipper_.Release();
    primary.Release();
    if (fullScreen_)
        display->RestoreDisplayMode();
}

int CScreen::ApplyMode(const DisplayMode& mode)
{
    Platform::CDisplay* display = dd_.Get();
    if (!modePending_ || !display)
        return 0;
    const int refused = display->SetDisplayMode(hwnd_, {mode.width, mode.height, mode.fullScreen != 0, mode.bits});
    if (refused != Platform::kDisplayOk)
        return refused;
    if (fullScreen_ || mode.fullScreen)
        modeChanged_ = 1;
    fullScreen_ = mode.fullScreen ? 1 : 0;
    bool backBuffer = false;
    primary.CreatePrimary(backBuffer, mode.width, mode.height);
    clipper_.Release();
    if (!fullScreen_) {
        const int clip = clipper_.Attach(display, hwnd_);
        if (clip != Platform::kDisplayOk)
            return clip;
    }
    const bool palettised = primary.Format() == kPixelPal8;
    if (palettised)
        work.useDib = 1;
    RemakeWork(backBuffer);
    if (palettised)
        conversion.Create(mode.width, mode.height, false, true);
    FullScreenFlag = fullScreen_;
    if (CMainWindow* window = MainWindow())
        window->ApplyFullScreenStyle();
    modePending_ = 0;
    width_ = mode.width;
    height_ = mode.height;
    bits_ = mode.bits;
    return 0;
}

// The work surface is made anew in the new mode's format, with the picture it held: a frame
// draws over the last one, and what it leaves undrawn (a picture's key pixel) must not turn
// black because the mode changed.
void CScreen::RemakeWork(bool& backBuffer)
{
    int32_t width = 0, height = 0;
    work.GetSize(width, height);
    CSurface kept;
    const bool keep = work.keepContents && width > 0 && height > 0 && kept.Recreate(width, height, false) == 0 &&
                      kept.Blt(&work, 0, 0, nullptr, nullptr, nullptr) == kBlitDone;
    work.CreateBackBuffer(primary, backBuffer);
    if (keep)
        work.Blt(&kept, 0, 0, nullptr, nullptr, nullptr);
}

int CScreen::FinishModeChange()
{
    if (!dd_.Get() || modePending_)
        return 1;
    if (modeChanged_)
        Platform::SleepMs(kModeChangeSettleMs);
    desktopBits_ = -1;
    GetDesktopBitDepth();
    if (CMainWindow* window = MainWindow()) {
        window->SetCursorShown(!fullScreen_);
        window->SetClientSize(width_, height_);
        window->ApplyFullScreenStyle();
    }
    FullScreenFlag = fullScreen_;
    CSurface::RestoreAll();
    RebuildPaletteTable();
    return 0;
}

void CScreen::RebuildPaletteTable()
{
    const Platform::CDisplay* display = dd_.Get();
    if (!display)
        return;
    Platform::PaletteColour colours[256];
    const int n = display->GetSystemPalette(colours, 256);
    BlendTables::PaletteEntry entries[256];
    for (int i = 0; i < n; ++i)
        entries[i] = {colours[i].red, colours[i].green, colours[i].blue};
    BlendTables::BuildPaletteIndexTable(entries, n);
}

int CScreen::ReacquireIfLost()
{
    const Platform::CDisplaySurface* surface = primary.DirectDrawSurface();
    if (surface && surface->IsLost())
        return SetModeInternal(fullScreen_ != 0);
    return 0;
}

void CScreen::GetSize(int32_t& width, int32_t& height) const
{
    width = width_;
    height = height_;
}

int32_t CScreen::MenuHeight() const
{
    const CMainWindow* window = MainWindow();
    return window && window->HasMenu() ? menuHeight_ : 0;
}

int32_t CScreen::GetDesktopBitDepth()
{
    if (desktopBits_ != -1)
        return desktopBits_;
    const Platform::CDisplay* display = dd_.Get();
    int32_t bits = display ? display->DesktopBitsPerPixel() : 0;
    if (bits == 0) {
        Platform::SleepMs(kDepthRetryMs);
        bits = display ? display->DesktopBitsPerPixel() : 0;
    }
    desktopBits_ = bits;
    return bits;
}

void CScreen::RevealMenu()
{
    if (!fullScreen_) {
        menuRevealed_ = 0;
        return;
    }
    Platform::CWindowSystem* system = Platform::CurrentWindowSystem();
    const CMainWindow* window = MainWindow();
    if (!system || !window || !hwnd_ || system->ActiveWindow() != hwnd_ || !window->HasMenu())
        return;
    int32_t x = 0, y = 0;
    system->GetPointer(x, y);
    if (y < menuHeight_ && menuHeight_ != 0)
        menuRevealed_ = 1;
}

void CScreen::Commit()
{
    if (Platform::CDisplay* display = dd_.Get())
        if (Platform::CDisplaySurface* surface = primary.DirectDrawSurface())
            display->Commit(surface);
}

void CScreen::Present(const Rect* rect, bool drawOverlays)
{
    menuRevealed_ = 0;
    const CMainWindow* window = MainWindow();
    if (window && window->IsMinimised())
        return;
    if (needsReacquire_) {
        if (Pump()) {
            ReacquireIfLost();
            needsReacquire_ = 0;
        }
        return;
    }
    if (!primary.DirectDrawSurface())
        return;
    if (drawOverlays) {
        ScreenListeners::DispatchDrawOnScreen(Overlays(), this);
        if (!GdiOverlays().IsEmpty())
            if (Platform::DrawContext* dc = work.GetDC()) {
                ScreenListeners::DispatchGdiDraw(GdiOverlays(), dc);
                work.ReleaseDC();
            }
        ScreenListeners::DispatchDrawOnScreen(PostOverlays(), this);
    }
    if (brightness != 256)
        work.Dim(brightness);
    RevealMenu();
    PresentRect(rect);
    Commit();
}

void CScreen::PresentRects(DirtyRectList& list)
{
    RevealMenu();
    for (int32_t i = 0; i < list.Count(); ++i)
        PresentRect(&list.At(i));
    Commit();
}

void CScreen::FillBand(const Rect& band, uint32_t fill)
{
    if (band.IsEmpty() || primary.Lock() != 0)
        return;
    // Limited to the primary's bounds by the fill itself.
    CopyBlitters::Fill(primary.View(), primary.Format(), fill, &band);
    primary.Unlock();
}

void CScreen::CopyToPrimary(CSurface* src, int32_t x, int32_t y, const Rect& srcRect)
{
    if (srcRect.IsEmpty())
        return;
    if (src->Format() != primary.Format()) {
        primary.Blt(src, x, y, &srcRect, nullptr, nullptr);
        return;
    }
    // The source is in the primary's own format (the 8-bit conversion surface included, which
    // no converting copy takes): rows are copied as they are, clipped to both pictures.
    if (primary.Lock() != 0)
        return;
    if (src->Lock() != 0) {
        primary.Unlock();
        return;
    }
    const PixelView& to = primary.View();
    const PixelView& from = src->View();
    Rect s = Intersect(srcRect, from.bounds);
    int32_t dx = x + (s.left - srcRect.left), dy = y + (s.top - srcRect.top);
    if (dx < 0) {
        s.left -= dx;
        dx = 0;
    }
    if (dy < 0) {
        s.top -= dy;
        dy = 0;
    }
    s.right = std::min(s.right, s.left + (to.bounds.right - dx));
    s.bottom = std::min(s.bottom, s.top + (to.bounds.bottom - dy));
    if (!s.IsEmpty()) {
        const int32_t bytes = BytesPerPixel(primary.Format());
        for (int32_t row = 0; row < s.Height(); ++row)
            std::memcpy(to.Row(dy + row) + intptr_t(dx) * bytes, from.Row(s.top + row) + intptr_t(s.left) * bytes,
                        size_t(s.Width()) * size_t(bytes));
    }
    src->Unlock();
    primary.Unlock();
}

void CScreen::PresentRect(const Rect* rect)
{
    const int32_t top = menuRevealed_ ? menuHeight_ : 0;
    if (!primary.DirectDrawSurface())
        return;
    CSurface* src = &work;
    if (primary.Format() == kPixelPal8) {
        conversion.Blt(&work, 0, 0, nullptr, nullptr, nullptr);
        src = &conversion;
    }
    if (!src->DirectDrawSurface())
        return;
    const Rect whole{0, top, width_, height_};
    if (rect && *rect == Rect{})
        return;
    // A window's primary is its client area, so client and primary coordinates agree.
    if (offsetX == 0 && offsetY == 0) {
        Rect from = rect ? *rect : whole;
        if (fullScreen_ && from.top < top)
            from.top = top;
        CopyToPrimary(src, from.left, from.top, from);
        return;
    }
    // Offsets beyond the screen show the same as one just past its edge.
    const int32_t dx = std::clamp(offsetX, -(width_ + 1), width_ + 1);
    const int32_t dy = std::clamp(offsetY, -(height_ + 1), height_ + 1);
    if (rect) {
        Rect from = *rect;
        Rect to = Offset(from, dx, dy);
        const Rect limit = whole;
        if (to.left < limit.left) {
            from.left += limit.left - to.left;
            to.left = limit.left;
        }
        if (to.top < limit.top) {
            from.top += limit.top - to.top;
            to.top = limit.top;
        }
        if (fullScreen_) {
            if (to.right > limit.right) {
                from.right -= to.right - limit.right;
                to.right = limit.right;
            }
            if (to.bottom > limit.bottom) {
                from.bottom -= to.bottom - limit.bottom;
                to.bottom = limit.bottom;
            }
        }
        if (to.IsEmpty() || from.IsEmpty())
            return;
        CopyToPrimary(src, to.left, to.top, from);
        return;
    }
    Rect from = whole, to = whole;
    if (dx > 0) {
        to.left += dx;
        from.right -= dx;
    } else if (dx < 0) {
        from.left -= dx;
        to.right += dx;
    }
    if (dy > 0) {
        to.top += dy;
        from.bottom -= dy;
    } else if (dy < 0) {
        from.top -= dy;
        to.bottom += dy;
    }
    const uint32_t fill = src->GetFillColor();
    const int32_t aboveBottom = menuRevealed_ && to.top > 0 ? top : to.top;
    FillBand({0, top, width_, aboveBottom}, fill);
    CopyToPrimary(src, to.left, to.top, from);
    FillBand({0, to.top, to.left, to.bottom}, fill);
    FillBand({to.right, to.top, width_, to.bottom}, fill);
    FillBand({0, to.bottom, width_, height_}, fill);
}

void CScreen::Paint(Platform::CWindow* hwnd)
{
    Platform::WindowRect paint = hwnd->BeginPaint();
    // What the window system asks for is limited to the client area first.
    Rect rc = Intersect({paint.left, paint.top, paint.right, paint.bottom}, {0, 0, width_, height_});
    if (rc.IsEmpty())
        return;
    if (needsReacquire_) {
        if (!Pump())
            return;
        ReacquireIfLost();
        needsReacquire_ = 0;
    }
    if (!fullScreen_) {
        PresentRect(&rc);
        Commit();
        return;
    }
    const int32_t shift = menuRevealed_ ? menuHeight_ : 0;
    rc = Offset(rc, 0, shift);
    dirty_.Clear();
    dirty_.AddRect(rc.left, rc.top, rc.right, rc.bottom, kDirtyLimit);
    int32_t screenWidth = 0, screenHeight = 0;
    CMainWindow::ScreenSize(screenWidth, screenHeight);
    Platform::CWindowSystem* system = Platform::CurrentWindowSystem();
    int32_t originX = 0, originY = 0;
    hwnd->ClientOrigin(originX, originY);
    int own = 0;
    if (system)
        for (const Platform::WindowRect& w : system->OwnTopLevelWindows(hwnd)) {
            if (w.right <= 0 || w.bottom <= 0 || w.left > screenWidth || w.top > screenHeight ||
                w.Width() > screenWidth || w.Height() > screenHeight)
                continue;
            ++own;
            dirty_.AddExcluded(w.left - originX, w.top - originY + shift, w.right - originX,
                               w.bottom - originY + shift);
        }
    if (own == 0) {
        dirty_.Clear();
        PresentRect(&rc);
        Commit();
        return;
    }
    dirty_.Finish();
    PresentRects(dirty_);
}

intptr_t CScreen::OnMessage(Platform::CWindow* hwnd, uint32_t message, uintptr_t wParam, intptr_t)
{
    switch (message) {
    case WM_PAINT:
        if (hwnd && hwnd == hwnd_)
            Paint(hwnd);
        return 0;
    case WM_ERASEBKGND: return eraseBackground ? 0 : 1;
    case WM_ACTIVATEAPP:
        if (wParam != 0)
            needsReacquire_ = 1;
        return 0;
    case WM_ENTERMENULOOP: menuRevealed_ = fullScreen_; return 0;
    case WM_PALETTECHANGED: RebuildPaletteTable(); return 0;
    default: return 0;
    }
}
