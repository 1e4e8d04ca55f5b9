#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <cstring>
#include <deque>
#include <mutex>
#include <new>

#include "gfx/blit/copy_blitters.h"
#include "gfx/pixel_format.h"
#include "platform/keyboard_state.h"
#include "platform/memory_display.h"
#include "platform/sdl/sdl_controllers.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/stop_signal.h"

namespace Platform {

namespace {

constexpr Uint32 kPostedEvent = SDL_USEREVENT;

SurfaceFormat FormatOfSdl(Uint32 format)
{
    switch (format) {
    case SDL_PIXELFORMAT_RGB565: return kModeRgb565;
    case SDL_PIXELFORMAT_RGB555: return kModeRgb555;
    case SDL_PIXELFORMAT_BGR24: return kModeRgb24;
    case SDL_PIXELFORMAT_RGB24: return kModeBgr24;
    case SDL_PIXELFORMAT_BGR888: return kModeXbgr32;
    default: return kModeXrgb32;
    }
}

// The SDL format with the same bytes in memory as a surface format.
Uint32 SdlOfFormat(const SurfaceFormat& format)
{
    if (format == kModeRgb565)
        return SDL_PIXELFORMAT_RGB565;
    if (format == kModeRgb555)
        return SDL_PIXELFORMAT_RGB555;
    if (format == kModeRgb24)
        return SDL_PIXELFORMAT_BGR24; // bytes B, G, R
    if (format == kModeBgr24)
        return SDL_PIXELFORMAT_RGB24; // bytes R, G, B
    if (format == kModeXbgr32)
        return SDL_PIXELFORMAT_BGR888;
    return SDL_PIXELFORMAT_RGB888;
}

PixelFormat CodeOf(const SurfaceFormat& format)
{
    const PixelFormatDesc desc{format.bitCount, format.redMask, format.greenMask, format.blueMask, 0};
    return ClassifyDisplayFormat(&desc);
}

class CSdlDisplayBackend;

// The primary and off-screen surfaces: plain memory, lost when the renderer was reset.
class CSdlSurface final : public CMemorySurface {
public:
    CSdlSurface(int32_t width, int32_t height, SurfaceFormat mode, const int& generation, bool cleared)
        : CMemorySurface(width, height, mode, 0, cleared), current_(generation), generation_(generation)
    {
    }
    bool IsLost() const override { return current_ != generation_; }
    int Lock(uint8_t*& bits, int32_t& pitch) override
    {
        return IsLost() ? kSurfaceLost : CMemorySurface::Lock(bits, pitch);
    }

private:
    const int& current_;
    int generation_;
};

class CSdlWindow;

// Told when the window goes, so that nothing of its renderer outlives it, and when it is
// made to cover the screen.
class CWindowOwner {
public:
    virtual void Forget(CSdlWindow* window) = 0;
    virtual void Placed() = 0;

protected:
    ~CWindowOwner() = default;
};

class CSdlWindow final : public CWindow {
public:
    CSdlWindow(CWindowOwner& owner, SDL_Window* window, SDL_Renderer* renderer, int32_t width, int32_t height)
        : owner_(owner), window_(window), renderer_(renderer), width_(width), height_(height)
    {
    }
    ~CSdlWindow() override
    {
        owner_.Forget(this);
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
    }

    void SetFullScreen(bool fullScreen) override
    {
        if (fullScreen == fullScreen_)
            return;
        fullScreen_ = fullScreen;
        if (!fullScreen) {
            SDL_SetWindowFullscreen(window_, 0);
            SDL_SetWindowBordered(window_, SDL_TRUE);
            SDL_SetWindowSize(window_, width_, height_);
            return;
        }
        // A borderless window covering the screen, which holds even without a window manager
        // to carry out the full-screen request.
        owner_.Placed();
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) == 0) {
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        }
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    void SetFrameRect(int32_t x, int32_t y, int32_t clientWidth, int32_t clientHeight) override
    {
        width_ = clientWidth;
        height_ = clientHeight;
        SDL_SetWindowSize(window_, clientWidth, clientHeight);
        SDL_RenderSetLogicalSize(renderer_, clientWidth, clientHeight);
        MoveFrame(x, y);
    }
    int MoveFrame(int32_t x, int32_t y) override
    {
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0)
            top = left = 0;
        // SDL places the client area; the frame goes around it.
        SDL_SetWindowPosition(window_, x + left, y + top);
        return 0;
    }
    void Show(bool show) override
    {
        if (show)
            SDL_ShowWindow(window_);
        else
            SDL_HideWindow(window_);
    }
    bool IsMinimised() const override { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }
    void RestoreAndRaise() override
    {
        SDL_RestoreWindow(window_);
        SDL_RaiseWindow(window_);
    }
    WindowRect FrameRect() const override
    {
        int x = 0, y = 0, w = 0, h = 0, top = 0, left = 0, bottom = 0, right = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        SDL_GetWindowSize(window_, &w, &h);
        if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0)
            top = left = bottom = right = 0;
        return {x - left, y - top, x + w + right, y + h + bottom};
    }
    void ClientOrigin(int32_t& x, int32_t& y) const override
    {
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(window_, &wx, &wy);
        x = wx;
        y = wy;
    }
    WindowRect BeginPaint() override { return {0, 0, width_, height_}; }

    SDL_Window* Sdl() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

private:
    CWindowOwner& owner_;
    bool fullScreen_ = false;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    int32_t width_, height_;
};

class CSdlDisplayBackend final : public CSdlBackend, private CWindowOwner, private CScriptInput {
public:
    explicit CSdlDisplayBackend(const SdlSettings& settings) : settings_(settings) {}
    ~CSdlDisplayBackend() override
    {
        if (texture_)
            SDL_DestroyTexture(texture_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool Open()
    {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            return false;
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return false;
        }
        desktopWidth_ = desktop.w;
        desktopHeight_ = desktop.h;
        desktopFormat_ = FormatOfSdl(desktop.format);
        mode_ = desktopFormat_;
        InstallStopSignals();
        return true;
    }

    // ---- CDisplay
    SurfaceFormat Mode() const override { return mode_; }
    int32_t DesktopBitsPerPixel() const override { return fullScreen_ ? fullScreenBits_ : int32_t(mode_.bitCount); }
    bool IsFullScreen() const override { return fullScreen_; }
    int32_t ScreenWidth() const override { return fullScreen_ ? modeWidth_ : desktopWidth_; }
    int32_t ScreenHeight() const override { return fullScreen_ ? modeHeight_ : desktopHeight_; }
    std::unique_ptr<CDisplaySurface> CreateOffscreen(int32_t width, int32_t height, bool) override
    {
        return Make(width, height, true);
    }
    std::unique_ptr<CDisplaySurface> CreateOffscreenUncleared(int32_t width, int32_t height, bool) override
    {
        return Make(width, height, false);
    }
    std::unique_ptr<CDisplaySurface> CreatePrimary(bool, int32_t width, int32_t height) override
    {
        // Presenting is always a copy, so a primary never has a back buffer.
        auto primary = Make(width ? width : ScreenWidth(), height ? height : ScreenHeight(), true);
        if (primary && !MakeTexture(primary->Width(), primary->Height()))
            primary.reset();
        return primary;
    }
    int SetDisplayMode(CWindow* window, const DisplayModeRequest& mode) override
    {
        if (mode.width <= 0 || mode.height <= 0)
            return kDisplayRefused;
        if (mode.fullScreen) {
            const SurfaceFormat format = EmulatedFormat(mode.bits, settings_.layout);
            if (format.bitCount == 0)
                return kDisplayRefused;
            mode_ = format;
            fullScreenBits_ = mode.bits;
            modeWidth_ = mode.width;
            modeHeight_ = mode.height;
        } else {
            mode_ = desktopFormat_;
        }
        fullScreen_ = mode.fullScreen;
        if (auto* sdl = static_cast<CSdlWindow*>(window)) {
            sdl->SetFullScreen(mode.fullScreen);
            SDL_RenderSetLogicalSize(sdl->Renderer(), mode.width, mode.height);
        }
        return kDisplayOk;
    }
    void RestoreDisplayMode() override
    {
        fullScreen_ = false;
        mode_ = desktopFormat_;
    }
    int Commit(CDisplaySurface* primary) override
    {
        if (!primary || !texture_ || !window_ || primary->IsLost())
            return kDisplayRefused;
        uint8_t* src = nullptr;
        int32_t srcPitch = 0;
        if (primary->Lock(src, srcPitch) != kSurfaceOk)
            return kDisplayRefused;
        void* dst = nullptr;
        int dstPitch = 0;
        const int32_t w = std::min(primary->Width(), textureWidth_);
        const int32_t h = std::min(primary->Height(), textureHeight_);
        if (SDL_LockTexture(texture_, nullptr, &dst, &dstPitch) == 0) {
            if (converts_) {
                const PixelView from{1, src, srcPitch, {0, 0, primary->Width(), primary->Height()}};
                const PixelView to{1, static_cast<uint8_t*>(dst), dstPitch, {0, 0, textureWidth_, textureHeight_}};
                CopyBlitters::Blt(to, kPixelXrgb32, from, CodeOf(primary->Format()), {});
            } else {
                const size_t rowBytes = size_t(w) * (primary->Format().bitCount / 8);
                for (int32_t y = 0; y < h; ++y)
                    std::memcpy(static_cast<uint8_t*>(dst) + intptr_t(y) * dstPitch, src + intptr_t(y) * srcPitch,
                                rowBytes);
            }
            SDL_UnlockTexture(texture_);
        }
        primary->Unlock();
        SDL_Renderer* renderer = window_->Renderer();
        FollowOutputSize(renderer);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        return kDisplayOk;
    }

    // ---- CSdlBackend
    int32_t DesktopWidth() const override { return desktopWidth_; }
    int32_t DesktopHeight() const override { return desktopHeight_; }
    bool Converts() const override { return converts_; }
    bool ReadBack(std::unique_ptr<uint32_t[]>& pixels, int32_t& width, int32_t& height) override
    {
        if (!window_)
            return false;
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(window_->Renderer(), &w, &h) != 0 || w <= 0 || h <= 0)
            return false;
        pixels.reset(new (std::nothrow) uint32_t[size_t(w) * size_t(h)]);
        if (!pixels)
            return false;
        // The back buffer is undefined after a present: the last picture is drawn again, bars
        // included, and read before anything presents it.
        SDL_Renderer* renderer = window_->Renderer();
        int logicalW = 0, logicalH = 0;
        FollowOutputSize(renderer);
        SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        if (texture_)
            SDL_RenderCopy(renderer, texture_, nullptr, nullptr);
        SDL_RenderSetLogicalSize(renderer, 0, 0);
        SDL_RenderSetViewport(renderer, nullptr);
        const SDL_Rect all{0, 0, w, h};
        const int result =
            SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_RGB888, pixels.get(), w * int(sizeof(uint32_t)));
        SDL_RenderSetLogicalSize(renderer, logicalW, logicalH);
        width = w;
        height = h;
        return result == 0;
    }

    CScriptInput* TakeOverInput(bool devicesToo) override
    {
        scripted_ = true;
        devicesToo_ = devicesToo;
        return this;
    }

    // ---- CWindowSystem
    std::unique_ptr<CWindow> CreateWindow(const WindowCreateArgs& args) override
    {
        if (!args.className.empty())
            SDL_setenv("SDL_VIDEO_X11_WMCLASS", args.className.c_str(), 1);
        const int32_t w = args.clientWidth > 0 ? args.clientWidth : 800;
        const int32_t h = args.clientHeight > 0 ? args.clientHeight : 600;
        SDL_Window* window = SDL_CreateWindow(args.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w,
                                              h, SDL_WINDOW_HIDDEN);
        if (!window)
            return nullptr;
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
        if (!renderer) {
            SDL_DestroyWindow(window);
            return nullptr;
        }
        SDL_RenderSetLogicalSize(renderer, w, h);
        if (window_)
            Forget(window_);
        auto made = std::make_unique<CSdlWindow>(static_cast<CWindowOwner&>(*this), window, renderer, w, h);
        window_ = made.get();
        if (args.fullScreen)
            made->SetFullScreen(true);
        return made;
    }
    FrameInsets Insets() const override
    {
        int top = 0, left = 0, bottom = 0, right = 0;
        if (!window_ || SDL_GetWindowBordersSize(window_->Sdl(), &top, &left, &bottom, &right) != 0)
            return {};
        return {left, top, right, bottom};
    }
    bool PeekMessage(WindowMessage& message) override
    {
        for (;;) {
            if (TakeQueued(message))
                return true;
            SDL_Event event;
            if (SDL_PollEvent(&event) != 1)
                return false;
            Translate(event);
        }
    }
    int GetMessage(WindowMessage& message) override
    {
        for (;;) {
            if (TakeQueued(message))
                return 1;
            {
                std::lock_guard<std::mutex> hold(lock_);
                if (quit_) {
                    quit_ = false;
                    message = {nullptr, WM_QUIT, 0, 0};
                    return 0;
                }
            }
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, 100) == 1)
                Translate(event);
        }
    }
    void PostMessage(const WindowMessage& message) override
    {
        {
            std::lock_guard<std::mutex> hold(lock_);
            queue_.push_back(message);
        }
        Wake();
    }
    void PostQuitMessage(int) override
    {
        {
            std::lock_guard<std::mutex> hold(lock_);
            quit_ = true;
        }
        Wake();
    }
    void ShowCursor(bool show) override { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }
    int MessageBox(const std::string& text, const std::string& caption, int kind) override
    {
        SDL_MessageBoxButtonData ok{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                    kIdOk, "OK"};
        SDL_MessageBoxButtonData yesNo[2] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kIdNo, "No"},
            {0, kIdYes, "Yes"},
        };
        SDL_MessageBoxData data{};
        data.flags = SDL_MESSAGEBOX_INFORMATION;
        data.window = window_ ? window_->Sdl() : nullptr;
        data.title = caption.c_str();
        data.message = text.c_str();
        data.numbuttons = kind == kMessageBoxYesNo ? 2 : 1;
        data.buttons = kind == kMessageBoxYesNo ? yesNo : &ok;
        int pressed = -1;
        // A bare X server without core fonts has no box to show: the caller must know that
        // nobody read it.
        if (SDL_ShowMessageBox(&data, &pressed) != 0)
            return kIdNone;
        // Closed without a button: the default answer.
        if (pressed < 0)
            return kind == kMessageBoxYesNo ? kIdNo : kIdOk;
        return pressed;
    }
    void GetPointer(int32_t& x, int32_t& y) override
    {
        if (scripted_ && !devicesToo_) {
            ScriptPointer(x, y);
            return;
        }
        int wx = 0, wy = 0;
        WindowPointer(wx, wy);
        if (warped_ && wx == warpWindowX_ && wy == warpWindowY_) {
            x = warpX_;
            y = warpY_;
            return;
        }
        warped_ = false;
        ToPicture(wx, wy, x, y);
    }
    void WarpPointer(int32_t x, int32_t y) override
    {
        if (DeviceDropped()) {
            scriptX_ = x;
            scriptY_ = y;
            return;
        }
        if (!window_)
            return;
        int wx = 0, wy = 0;
        WindowPixelOf(x, y, wx, wy);
        SDL_WarpMouseInWindow(window_->Sdl(), wx, wy);
        // SDL's own state now holds the pointer relative to where the window is.
        pointerStale_ = false;
        // Until the pointer really moves it reads back exactly where it was sent, whatever
        // the scaling rounded it to.
        warped_ = true;
        warpX_ = x;
        warpY_ = y;
        WindowPointer(warpWindowX_, warpWindowY_);
    }
    CWindow* ActiveWindow() override
    {
        return window_ && (scripted_ || SDL_GetKeyboardFocus() == window_->Sdl()) ? window_ : nullptr;
    }

    bool KeyboardFocus() override { return keyboard_.Focus(); }
    int ReadKeyboard(uint8_t state[256]) override { return keyboard_.Read(state); }
    void ReadVirtualKeys(uint8_t state[256]) override { keyboard_.ReadVirtualKeys(state); }
    void ReadKeyPresses(uint8_t counts[256]) override { keyboard_.ReadPresses(counts); }
    uint32_t KeyboardLayout() override { return scripted_ ? kLayoutEnglish : SdlLayoutLanguage(); }
    int OpenControllers() override { return controllers_.Open(); }
    void CloseControllers() override { controllers_.Close(); }
    uint32_t RawJoystickCount() override { return controllers_.RawCount(); }
    bool RawJoystickCaps(uint32_t id, JoystickCaps& caps) override { return controllers_.RawCaps(id, caps); }
    bool RawJoystickRead(uint32_t id, bool extended, JoystickPos& pos) override
    {
        return controllers_.RawRead(id, extended, pos);
    }
    int EnumerateControllers(ControllerId* ids, int max) override { return controllers_.Enumerate(ids, max); }
    std::unique_ptr<CControllerHandle> OpenController(ControllerId id) override
    {
        return controllers_.OpenController(id);
    }

private:
    // ---- CScriptInput: the same messages and key state the devices give.
    void MovePointer(int32_t x, int32_t y) override
    {
        scriptX_ = x;
        scriptY_ = y;
        Queue(WM_MOUSEMOVE, scriptButtons_, WindowParam::PackPoint(x, y));
    }
    void ScriptPointer(int32_t& x, int32_t& y) override
    {
        x = scriptX_;
        y = scriptY_;
    }
    void PointerButton(bool right, bool down) override
    {
        scriptButtons_ = ScriptButtonsHeld(scriptButtons_, right, down);
        Queue(ScriptButtonCode(right, down), scriptButtons_, WindowParam::PackPoint(scriptX_, scriptY_));
    }
    void KeyEvent(uint8_t gameCode, bool down) override
    {
        WindowMessage message;
        if (keyboard_.KeyEvent(gameCode, down, kLayoutEnglish, message))
            Queue(message.code, message.wParam, message.lParam);
    }
    void Focus() override
    {
        if (keyboard_.Focus())
            return;
        keyboard_.SetFocus(true);
        Queue(WM_ACTIVATEAPP, 1, 0);
        Queue(WM_NCACTIVATE, 1, 0);
    }
    // A device's pointer or key event that a script's run does not let through.
    bool DeviceDropped() const { return scripted_ && !devicesToo_; }

    // SDL keeps the pointer relative to the window as the last motion found it: a window
    // that goes full screen under a still pointer (started full screen from the setting, the
    // window shows framed first) would read it shifted until the pointer moves. A framed
    // window is left to SDL: the global query lags behind warps there.
    void Placed() override { pointerStale_ = true; }

    void Forget(CSdlWindow* window) override
    {
        if (window != window_)
            return;
        if (texture_)
            SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        window_ = nullptr;
        std::lock_guard<std::mutex> hold(lock_);
        queue_.clear();
    }

    // The letterboxing follows the window's real output size at once, not only when the
    // resize event has come through the queue.
    void FollowOutputSize(SDL_Renderer* renderer)
    {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || (w == outputWidth_ && h == outputHeight_))
            return;
        outputWidth_ = w;
        outputHeight_ = h;
        int logicalW = 0, logicalH = 0;
        SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
        if (logicalW > 0 && logicalH > 0) {
            SDL_RenderSetLogicalSize(renderer, 0, 0);
            SDL_RenderSetLogicalSize(renderer, logicalW, logicalH);
        }
    }

    std::unique_ptr<CDisplaySurface> Make(int32_t width, int32_t height, bool cleared)
    {
        std::unique_ptr<CSdlSurface> s(new (std::nothrow) CSdlSurface(width, height, mode_, generation_, cleared));
        if (s && !s->IsValid())
            s.reset();
        return s;
    }

    bool MakeTexture(int32_t width, int32_t height)
    {
        if (!window_)
            return false;
        if (texture_)
            SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        SDL_Renderer* renderer = window_->Renderer();
        const Uint32 own = SdlOfFormat(mode_);
        SDL_RendererInfo info{};
        bool native = false;
        if (!settings_.forceConversion && SDL_GetRendererInfo(renderer, &info) == 0) {
            for (Uint32 i = 0; i < info.num_texture_formats; ++i)
                native = native || info.texture_formats[i] == own;
            // The software renderer takes every format but converts it again at each render,
            // slower than our own conversion: there only the window's own format is native.
            if (info.flags & SDL_RENDERER_SOFTWARE)
                native = own == SDL_GetWindowPixelFormat(window_->Sdl());
        }
        converts_ = !native && own != SDL_PIXELFORMAT_RGB888;
        texture_ = SDL_CreateTexture(renderer, converts_ ? Uint32(SDL_PIXELFORMAT_RGB888) : own,
                                     SDL_TEXTUREACCESS_STREAMING, width, height);
        textureWidth_ = width;
        textureHeight_ = height;
        SDL_RenderSetLogicalSize(renderer, width, height);
        return texture_ != nullptr;
    }

    void WindowPointer(int& x, int& y) const
    {
        // Over the window SDL's own state follows every motion event; the global query can
        // lag behind a pointer the system warped (it waits for raw device motion), but it is
        // the only one that knows the pointer outside the window, or under a window that
        // moved since the last motion.
        if (window_ && !pointerStale_ && SDL_GetMouseFocus() == window_->Sdl()) {
            SDL_GetMouseState(&x, &y);
            return;
        }
        int gx = 0, gy = 0, wx = 0, wy = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        if (window_)
            SDL_GetWindowPosition(window_->Sdl(), &wx, &wy);
        x = gx - wx;
        y = gy - wy;
    }

    // The window pixel that reads back as the picture point. Both ways truncate, so with the
    // picture scaled up the pixel found first can read back one short; the next one does not.
    void WindowPixelOf(int32_t x, int32_t y, int& wx, int& wy) const
    {
        SDL_RenderLogicalToWindow(window_->Renderer(), float(x), float(y), &wx, &wy);
        int32_t px = 0, py = 0;
        ToPicture(wx, wy, px, py);
        wx += px < x ? 1 : 0;
        wy += py < y ? 1 : 0;
    }

    void ToPicture(int wx, int wy, int32_t& x, int32_t& y) const
    {
        if (!window_) {
            x = wx;
            y = wy;
            return;
        }
        float lx = 0, ly = 0;
        SDL_RenderWindowToLogical(window_->Renderer(), wx, wy, &lx, &ly);
        x = int32_t(lx < 0 ? lx - 0.5f : lx);
        y = int32_t(ly < 0 ? ly - 0.5f : ly);
    }

    // SDL's renderer brings the position of a mouse event that names its window into the
    // picture itself; only one that names no window is still in window pixels.
    void EventToPicture(Uint32 windowId, int ex, int ey, int32_t& x, int32_t& y) const
    {
        if (windowId != 0 && windowId == SDL_GetWindowID(window_->Sdl())) {
            x = ex;
            y = ey;
            return;
        }
        ToPicture(ex, ey, x, y);
    }

    bool TakeQueued(WindowMessage& message)
    {
        if (TakeStopSignal() && window_)
            Queue(WM_CLOSE, 0, 0);
        std::lock_guard<std::mutex> hold(lock_);
        if (queue_.empty())
            return false;
        message = queue_.front();
        queue_.pop_front();
        return true;
    }

    void Queue(uint32_t code, uintptr_t wParam, intptr_t lParam)
    {
        std::lock_guard<std::mutex> hold(lock_);
        queue_.push_back({window_, code, wParam, lParam});
    }

    void Wake()
    {
        SDL_Event event{};
        event.type = kPostedEvent;
        SDL_PushEvent(&event);
    }

    static uintptr_t ButtonFlags(Uint32 state)
    {
        return (state & SDL_BUTTON_LMASK ? MK_LBUTTON : 0) | (state & SDL_BUTTON_RMASK ? MK_RBUTTON : 0);
    }

    void Translate(const SDL_Event& event)
    {
        if (!window_)
            return;
        switch (event.type) {
        case SDL_QUIT: Queue(WM_CLOSE, 0, 0); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE: Queue(WM_CLOSE, 0, 0); break;
            case SDL_WINDOWEVENT_MINIMIZED: Queue(WM_SIZE, SIZE_MINIMIZED, 0); break;
            case SDL_WINDOWEVENT_RESTORED: Queue(WM_SIZE, SIZE_RESTORED, 0); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                keyboard_.SetFocus(true);
                Queue(WM_ACTIVATEAPP, 1, 0);
                Queue(WM_NCACTIVATE, 1, 0);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                keyboard_.SetFocus(scripted_);
                Queue(WM_ACTIVATEAPP, 0, 0);
                Queue(WM_NCACTIVATE, 0, 0);
                break;
            case SDL_WINDOWEVENT_EXPOSED: Queue(WM_PAINT, 0, 0); break;
            case SDL_WINDOWEVENT_MOVED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (fullScreen_)
                    Placed();
                break;
            default: break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // Every surface made so far reports lost; the screen re-applies its mode.
            ++generation_;
            break;
        case SDL_MOUSEMOTION: {
            if (DeviceDropped())
                break;
            warped_ = false;
            pointerStale_ = false;
            int32_t x = 0, y = 0;
            EventToPicture(event.motion.windowID, event.motion.x, event.motion.y, x, y);
            Queue(WM_MOUSEMOVE, ButtonFlags(event.motion.state), WindowParam::PackPoint(x, y));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (DeviceDropped())
                break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            uint32_t code = 0;
            if (event.button.button == SDL_BUTTON_LEFT)
                code = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
            else if (event.button.button == SDL_BUTTON_RIGHT)
                code = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
            if (code == 0)
                break;
            int32_t x = 0, y = 0;
            EventToPicture(event.button.windowID, event.button.x, event.button.y, x, y);
            Queue(code, ButtonFlags(SDL_GetMouseState(nullptr, nullptr)), WindowParam::PackPoint(x, y));
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (DeviceDropped())
                break;
            int32_t delta = event.wheel.y * WHEEL_DELTA;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                delta = -delta;
            int mx = 0, my = 0;
            const Uint32 state = SDL_GetMouseState(nullptr, nullptr);
            WindowPointer(mx, my);
            int32_t x = 0, y = 0;
            ToPicture(mx, my, x, y);
            if (delta != 0)
                Queue(WM_MOUSEWHEEL, WindowParam::PackWheel(delta, ButtonFlags(state)), WindowParam::PackPoint(x, y));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The state by the game's codes follows every key event; the text-input events
            // are not used, as they would compose the dead keys before the game does.
            const uint8_t code = GameCodeOf(event.key.keysym.scancode);
            if (code == 0 || DeviceDropped())
                break;
            // The X server gives keys only to the window that has the keyboard, but SDL holds
            // a focus-in back for a moment: a key typed as soon as the window was chosen (as
            // when two games share a screen for a LAN duel) came before the focus and was lost.
            if (event.type == SDL_KEYDOWN && !keyboard_.Focus())
                keyboard_.SetFocus(true);
            if (event.key.keysym.scancode != SDL_SCANCODE_CAPSLOCK)
                keyboard_.SetCapsLock(event.key.keysym.mod & KMOD_CAPS);
            WindowMessage message;
            if (keyboard_.KeyEvent(code, event.type == SDL_KEYDOWN, SdlLayoutLanguage(), message))
                Queue(message.code, message.wParam, message.lParam);
            break;
        }
        default: break;
        }
    }

    SdlSettings settings_;
    SurfaceFormat desktopFormat_ = kModeXrgb32;
    SurfaceFormat mode_ = kModeXrgb32;
    int32_t desktopWidth_ = 0, desktopHeight_ = 0;
    int32_t modeWidth_ = 800, modeHeight_ = 600;
    int32_t fullScreenBits_ = 16;
    bool fullScreen_ = false;
    int generation_ = 0;
    CSdlWindow* window_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int32_t textureWidth_ = 0, textureHeight_ = 0;
    int outputWidth_ = 0, outputHeight_ = 0;
    bool converts_ = false;
    std::mutex lock_;
    std::deque<WindowMessage> queue_;
    bool quit_ = false;
    bool warped_ = false;
    bool pointerStale_ = false;
    // A test script's run: its pointer and the buttons it holds.
    bool scripted_ = false;
    bool devicesToo_ = false;
    int32_t scriptX_ = 0, scriptY_ = 0;
    uintptr_t scriptButtons_ = 0;
    CKeyboardState keyboard_;
    CSdlControllers controllers_;
    int32_t warpX_ = 0, warpY_ = 0;
    int warpWindowX_ = 0, warpWindowY_ = 0;
};

} // namespace

std::unique_ptr<CSdlBackend> NewSdlBackend(const SdlSettings& settings)
{
    auto backend = std::make_unique<CSdlDisplayBackend>(settings);
    if (!backend->Open())
        return nullptr;
    return backend;
}

} // namespace Platform
