#pragma once
#include <cstdint>
#include <memory>

#include "platform/dib.h"

// The display: its mode, off-screen and primary surfaces with lock and unlock, drawing
// contexts that receive decoded bitmaps, and the lost state after a mode change.
namespace Platform {

// What a surface reports of its pixels; the picture code classifies it into its own codes.
struct SurfaceFormat {
    uint32_t bitCount = 0;
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
    friend bool operator==(const SurfaceFormat&, const SurfaceFormat&) = default;
};

// The modes the game runs in.
inline constexpr SurfaceFormat kModePal8{8, 0, 0, 0};
inline constexpr SurfaceFormat kModeRgb565{16, 0xF800, 0x07E0, 0x001F};
inline constexpr SurfaceFormat kModeRgb555{16, 0x7C00, 0x03E0, 0x001F};
inline constexpr SurfaceFormat kModeRgb24{24, 0xFF0000, 0x00FF00, 0x0000FF};
inline constexpr SurfaceFormat kModeBgr24{24, 0x0000FF, 0x00FF00, 0xFF0000};
inline constexpr SurfaceFormat kModeXrgb32{32, 0xFF0000, 0x00FF00, 0x0000FF};
inline constexpr SurfaceFormat kModeXbgr32{32, 0x0000FF, 0x00FF00, 0xFF0000};

// A target that decoded bitmaps are drawn into: top-down rows of the given format.
struct DrawContext {
    uint8_t* bits = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;
    SurfaceFormat format;
};

// The drawing context of a device-independent picture: 32-bit pictures are Xrgb32, 16-bit
// ones RGB555, as the system draws them.
DrawContext ContextForDib(const DibTarget& dib);

// Results of surface calls.
enum : int {
    kSurfaceOk = 0,
    kSurfaceFailed = 1,
    kSurfaceStillDrawing = 2, // the lock may be asked again
    kSurfaceLost = 3,
};

class CDisplaySurface {
public:
    virtual ~CDisplaySurface() = default;
    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;
    virtual SurfaceFormat Format() const = 0;
    // Locks the whole surface: kSurfaceOk with bits and pitch, else a failure code.
    virtual int Lock(uint8_t*& bits, int32_t& pitch) = 0;
    virtual void Unlock() = 0;
    virtual bool IsLost() const = 0;
    // A drawing context on the surface, null when none can be made.
    virtual DrawContext* GetDC() = 0;
    virtual int ReleaseDC(DrawContext* dc) = 0;
    // The back buffer of a primary surface made with one; null otherwise. Shared, so that it
    // outlives a primary released first.
    virtual std::shared_ptr<CDisplaySurface> BackBuffer() = 0;
};

class CWindow;

struct PaletteColour {
    uint8_t red = 0, green = 0, blue = 0;
};

// A display mode the screen asks for: full screen at 16, 24 or 32 bits, or a window (whose
// primary is in the desktop's format; bits are then ignored).
struct DisplayModeRequest {
    int32_t width = 0;
    int32_t height = 0;
    bool fullScreen = false;
    int32_t bits = 0;
};

// Results of the mode and clipper steps.
enum : int {
    kDisplayOk = 0,
    kDisplayRefused = 1,
    // The three steps of attaching a clipper to a window's primary.
    kClipperCreateFailed = 2,
    kClipperWindowFailed = 3,
    kClipperAttachFailed = 4,
};

// Which of the two layouts an emulated full-screen depth takes: 16 bits RGB565 or RGB555,
// 24 bits format 5 or 6, 32 bits format 7 or 8.
enum class EmulatedLayout : uint8_t { kPrimary, kAlternate };

// The emulated full-screen format of a depth in a layout; bitCount 0 for an unknown depth.
SurfaceFormat EmulatedFormat(int32_t bits, EmulatedLayout layout);

class CDisplay {
public:
    virtual ~CDisplay() = default;
    // The mode of the primary surface.
    virtual SurfaceFormat Mode() const = 0;
    // The desktop's depth as the game's code expects it (32 for four-byte pixels); in full
    // screen the emulated mode's depth.
    virtual int32_t DesktopBitsPerPixel() const = 0;
    virtual bool IsFullScreen() const = 0;
    // In full screen the emulated mode's size, in a window the desktop's.
    virtual int32_t ScreenWidth() const = 0;
    virtual int32_t ScreenHeight() const = 0;

    // Enters a mode for the window: kDisplayOk, or kDisplayRefused (the old mode stays).
    virtual int SetDisplayMode(CWindow* window, const DisplayModeRequest& mode) { return kDisplayRefused; }
    // Leaves full screen for the desktop's own mode.
    virtual void RestoreDisplayMode() {}
    // Attaches a clipper for the window to the primary: kDisplayOk or the failing step.
    virtual int AttachClipper(CWindow* window) { return kDisplayOk; }
    virtual void ReleaseClipper() {}
    // Makes what was written into the primary visible; once per present.
    virtual int Commit(CDisplaySurface* primary) { return kDisplayOk; }
    // The system palette of an 8-bit display: up to `max` entries, the number written.
    virtual int GetSystemPalette(PaletteColour* entries, int max) const { return 0; }
    // A new off-screen surface in the display's mode; null on failure.
    virtual std::unique_ptr<CDisplaySurface> CreateOffscreen(int32_t width, int32_t height, bool systemMemory) = 0;
    // As CreateOffscreen, for a caller that writes every pixel before it reads one: the pixels
    // are left as the memory came rather than cleared first.
    virtual std::unique_ptr<CDisplaySurface> CreateOffscreenUncleared(int32_t width, int32_t height, bool systemMemory)
    {
        return CreateOffscreen(width, height, systemMemory);
    }
    // The primary surface, with one back buffer when asked; null on failure.
    virtual std::unique_ptr<CDisplaySurface> CreatePrimary(bool backBuffer, int32_t width, int32_t height) = 0;
};

// The display the game draws to; null until a backend is installed. The caller keeps
// ownership of what it installs.
CDisplay* CurrentDisplay();
void InstallDisplay(CDisplay* display);

// The real backend: surfaces are plain memory in the display's mode; presenting them is the
// screen's job.
std::unique_ptr<CDisplay> NewMemoryDisplay(SurfaceFormat mode, int32_t desktopBits, bool fullScreen);

} // namespace Platform
