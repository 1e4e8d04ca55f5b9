#include "gfx/surface.h"

#include <cstring>

#include "core/memory.h"

namespace {

std::set<CSurface*>& LiveSet()
{
    static std::set<CSurface*> live;
    return live;
}

PixelFormat ClassifyMode(const Platform::SurfaceFormat& mode)
{
    const PixelFormatDesc desc{mode.bitCount, mode.redMask, mode.greenMask, mode.blueMask, 0};
    return ClassifyDisplayFormat(&desc);
}

// Locks a display surface, asking again while it is still drawing.
int LockDisplaySurface(Platform::CDisplaySurface* surface, uint8_t*& bits, int32_t& pitch)
{
    int result;
    while ((result = surface->Lock(bits, pitch)) == Platform::kSurfaceStillDrawing) {
    }
    return result == Platform::kSurfaceOk ? 0 : 1;
}

constexpr int32_t kMaxSurfaceSide = 1 << 15;

} // namespace

PixelFormat CurrentDisplayFormat()
{
    const Platform::CDisplay* display = Platform::CurrentDisplay();
    return display ? ClassifyMode(display->Mode()) : kPixelNone;
}

CSurface::CSurface()
{
    ResetColorKey();
    LiveSet().insert(this);
}

CSurface::~CSurface()
{
    LiveSet().erase(this);
    CSurface::Release();
}

const std::set<CSurface*>& CSurface::LiveSurfaces() { return LiveSet(); }

// ---------------------------------------------------------------------------------------
// Canvas operations a surface answers itself.

int CSurface::DrawBlendKeyed(CCanvas* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect,
                             const Size* dstSize, Rect* clip)
{
    return BlendKeyed(dynamic_cast<CSurface*>(src), x, y, static_cast<uint32_t>(level), srcRect, dstSize, clip);
}
int CSurface::DrawBlend(CCanvas* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect, const Size* dstSize,
                        Rect* clip)
{
    return Blend(dynamic_cast<CSurface*>(src), x, y, static_cast<uint32_t>(level), srcRect, dstSize, clip);
}
int CSurface::DrawAlphaScaled(CCanvas* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect,
                              const Size* dstSize, Rect* clip)
{
    return BltAlphaScaled(dynamic_cast<CSurface*>(src), x, y, static_cast<uint32_t>(level), srcRect, dstSize, clip);
}
int CSurface::DrawAlpha(CCanvas* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip)
{
    return BltAlpha(dynamic_cast<CSurface*>(src), x, y, srcRect, dstSize, clip);
}
int CSurface::DrawAlphaLevel(CCanvas* src, int32_t x, int32_t y, int32_t level)
{
    return BltAlphaScaled(dynamic_cast<CSurface*>(src), x, y, static_cast<uint32_t>(level), nullptr, nullptr, nullptr);
}
int CSurface::DrawMixKeyed(CCanvas*, int32_t, int32_t, uint32_t, uint32_t, const Rect*, const Size*, Rect*)
{
    return 1;
}
int CSurface::DrawMix(CCanvas*, int32_t, int32_t, uint32_t, uint32_t, const Rect*, const Size*, Rect*) { return 1; }
int CSurface::DrawAlphaMix(CCanvas*, int32_t, int32_t, uint32_t, uint32_t, const Rect*, const Size*, Rect*)
{
    return 0;
}

int CSurface::BltKeyed(CCanvas* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip)
{
    return BltKeyed(dynamic_cast<CSurface*>(src), x, y, srcRect, dstSize, static_cast<const Rect*>(clip));
}

int CSurface::Blt(CCanvas* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip)
{
    return Blt(dynamic_cast<CSurface*>(src), x, y, srcRect, dstSize, static_cast<const Rect*>(clip));
}

void CSurface::GetSize(int32_t& width, int32_t& height) const
{
    width = width_;
    height = height_;
}

// ---------------------------------------------------------------------------------------
// Locking, pixels and keys.

int CSurface::LockDisplay()
{
    if (!ddSurface_)
        return 1;
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    if (LockDisplaySurface(ddSurface_.get(), bits, pitch) != 0)
        return 1;
    view_.bits = bits;
    view_.pitch = pitch;
    locked_ = 1;
    return 0;
}

void CSurface::UnlockDisplay()
{
    locked_ = 0;
    ddSurface_->Unlock();
}

ColorRef CSurface::GetColorAt(int32_t x, int32_t y)
{
    if (Lock() != 0)
        return 0;
    ColorRef color = kNoColor;
    if (x >= 0 && y >= 0 && x < view_.bounds.right && y < view_.bounds.bottom) {
        const int bytes = BytesPerPixel(format_);
        uint32_t pixel = 0;
        std::memcpy(&pixel, view_.Row(y) + x * bytes, size_t(bytes));
        color = ColorFromPixel(format_, pixel);
    }
    Unlock();
    return color;
}

int CSurface::GetAlphaAt(int32_t x, int32_t y) const
{
    auto* self = const_cast<CSurface*>(this);
    if (self->Lock() != 0)
        return 0;
    int alpha = 0;
    if (x >= 0 && y >= 0 && x < view_.bounds.right && y < view_.bounds.bottom) {
        const int bytes = BytesPerPixel(format_);
        uint32_t pixel = 0;
        if (bytes)
            std::memcpy(&pixel, view_.Row(y) + x * bytes, size_t(bytes));
        switch (format_) {
        case kPixelRgb565:
        case kPixelRgb555:
        case kPixelRgb24:
        case kPixelBgr24:
        case kPixelXrgb32:
        case kPixelXbgr32: alpha = pixel == keyInFormat_ ? 0 : 255; break;
        case kPixelRgb565A4:
        case kPixelRgb555A4: alpha = int((pixel >> 16) & 0xFF) * 16; break;
        case kPixelArgb32:
        case kPixelAbgr32: alpha = int(pixel >> 24); break;
        default: alpha = 255; break;
        }
    }
    self->Unlock();
    return alpha;
}

int CSurface::SetColorKey(ColorRef color)
{
    keyFromPixel_ = 0;
    keyColor_ = color;
    const uint32_t key = ColorToFormat(format_, color);
    if (key == kNoColor)
        return -1;
    keyInFormat_ = key;
    return 0;
}

int CSurface::SetColorKeyRgb(uint8_t red, uint8_t green, uint8_t blue)
{
    return SetColorKey(MakeColorRef(red, green, blue));
}

int CSurface::SetColorKeyAt(int32_t x, int32_t y)
{
    keyX_ = x;
    keyY_ = y;
    keyFromPixel_ = 1;
    const uint32_t key = ColorToFormat(format_, GetColorAt(x, y));
    if (key == kNoColor)
        return -1;
    keyInFormat_ = key;
    return 0;
}

void CSurface::ResetColorKey()
{
    keyFromPixel_ = 1;
    keyX_ = keyY_ = 0;
    keyInFormat_ = 0;
}

int CSurface::ApplyColorKey()
{
    if (keyFromPixel_)
        SetColorKeyAt(keyX_, keyY_);
    else
        SetColorKey(keyColor_);
    return 0;
}

int CSurface::SetFillColor(ColorRef color)
{
    if (!ddSurface_)
        return -1;
    fillColor_ = color;
    fillInFormat_ = ColorToFormat(format_, color);
    return fillInFormat_ == kNoColor ? 1 : 0;
}

Platform::DrawContext* CSurface::GetDC()
{
    if (dib_.Handle())
        return &dibDc_;
    if (dc_ || !ddSurface_)
        return nullptr;
    dc_ = ddSurface_->GetDC();
    return dc_;
}

void CSurface::ReleaseDC()
{
    if (ddSurface_ && dc_ && ddSurface_->ReleaseDC(dc_) == Platform::kSurfaceOk)
        dc_ = nullptr;
}

// ---------------------------------------------------------------------------------------
// Creation and release.

int CSurface::CreateMemory(int32_t width, int32_t height, PixelFormat format)
{
    return MakeMemory(width, height, format, true);
}

int CSurface::MakeMemory(int32_t width, int32_t height, PixelFormat format, bool cleared)
{
    // Called on a surface that still holds pixels, the old ones are given back first.
    if (format_ != kPixelNone)
        Release();
    if (format != kPixelRgb555 && (format < kPixelRgb565A4 || format > kPixelAbgr32))
        return 1;
    // Negative sizes and sizes whose byte count overflows are refused like a size of 0.
    if (width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide)
        return 1;
    const int32_t bytes = BytesPerPixel(format);
    int32_t pitch = width * bytes;
    uint8_t* bits = nullptr;
    if (format == kPixelRgb555 && useDib) {
        if (dib_.Create(width, height, 16) != 0)
            return 1;
        dibDc_ = Platform::ContextForDib(*dib_.Handle());
        bits = dib_.Bits();
        pitch = dib_.Pitch(); // rows of a device-independent picture keep 4-byte alignment
    } else {
        buffer_ = static_cast<uint8_t*>(MemAlloc(size_t(pitch) * size_t(height)));
        if (!buffer_)
            return 1;
        // Byte 3 of a 4-bit-alpha cell is never written by the blitters: start it at 0.
        if (cleared)
            std::memset(buffer_, 0, size_t(pitch) * size_t(height));
        bits = buffer_;
    }
    width_ = width;
    height_ = height;
    view_ = {1, bits, pitch, {0, 0, width, height}};
    hasAlpha_ = format > 9 ? 1 : 0;
    format_ = format;
    ownsBuffer_ = 1;
    if (cleared)
        Fill(nullptr);
    return 0;
}

int CSurface::Create(int32_t width, int32_t height, bool alpha, bool keepDirectDraw)
{
    return MakeSurface(width, height, alpha, keepDirectDraw, true);
}

int CSurface::CreateUncleared(int32_t width, int32_t height, bool alpha)
{
    return MakeSurface(width, height, alpha, false, false);
}

int CSurface::MakeSurface(int32_t width, int32_t height, bool alpha, bool keepDirectDraw, bool cleared)
{
    Release();
    if (width <= 0 || height <= 0)
        return 1;
    const PixelFormat display = CurrentDisplayFormat();
    if (alpha) {
        const PixelFormat partner = AlphaPartner(display);
        // Without an alpha format for the display nothing can be made: a failure, not success.
        if (partner == kPixelNone)
            return 2;
        return MakeMemory(width, height, partner, cleared);
    }
    if (display == kPixelPal8 && !keepDirectDraw)
        return MakeMemory(width, height, kPixelRgb555, cleared);
    if (keepDirectDraw)
        keepDirectDraw_ = 1;
    const int result = CreateDisplaySurface(width, height, cleared);
    if (result != 0)
        return result;
    AttachPixels();
    if (cleared)
        Fill(nullptr);
    hasAlpha_ = alpha ? 1 : 0;
    return 0;
}

int CSurface::CreateDisplaySurface(int32_t width, int32_t height, bool cleared)
{
    Platform::CDisplay* display = Platform::CurrentDisplay();
    if (!display)
        return 1;
    if (width > kMaxSurfaceSide || height > kMaxSurfaceSide)
        return 2;
    width_ = width;
    height_ = height;
    // A 24-bit desktop wants even widths; the picture keeps its own width.
    const int32_t platformWidth = display->DesktopBitsPerPixel() == 24 && (width & 1) ? width + 1 : width;
    // The column added for such a desktop is never written by the caller: cleared as always.
    ddSurface_ = cleared || platformWidth != width
                     ? display->CreateOffscreen(platformWidth, height, systemMemory_ != 0)
                     : display->CreateOffscreenUncleared(platformWidth, height, systemMemory_ != 0);
    if (!ddSurface_) {
        width_ = height_ = 0;
        return 2;
    }
    return 0;
}

int CSurface::AttachPixels()
{
    format_ = ClassifyMode(ddSurface_->Format());
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    if (LockDisplaySurface(ddSurface_.get(), bits, pitch) != 0) {
        view_.valid = 0;
        return 1;
    }
    view_ = {1, bits, pitch, {0, 0, width_, height_}};
    ddSurface_->Unlock();
    return 0;
}

int CSurface::CreatePrimary(bool& backBuffer, int32_t width, int32_t height)
{
    Release();
    ResetColorKey();
    Platform::CDisplay* display = Platform::CurrentDisplay();
    if (!display)
        return 1;
    if (!display->IsFullScreen())
        backBuffer = false;
    if (!width || !height) {
        width = display->ScreenWidth();
        height = display->ScreenHeight();
    }
    if (backBuffer) {
        ddSurface_ = display->CreatePrimary(true, width, height);
        if (!ddSurface_)
            backBuffer = false;
    }
    if (!ddSurface_)
        ddSurface_ = display->CreatePrimary(false, width, height);
    if (!ddSurface_)
        return 1;
    width_ = width;
    height_ = height;
    AttachPixels();
    if (format_ == kPixelPal8)
        keepDirectDraw_ = 1;
    return 0;
}

int CSurface::CreateBackBuffer(CSurface& primary, bool& backBuffer)
{
    Release();
    ResetColorKey();
    if (!Platform::CurrentDisplay())
        return 1;
    std::shared_ptr<Platform::CDisplaySurface> back =
        backBuffer && primary.ddSurface_ ? primary.ddSurface_->BackBuffer() : nullptr;
    if (back) {
        ddSurface_ = std::move(back);
        width_ = primary.width_;
        height_ = primary.height_;
        AttachPixels();
        Fill(nullptr);
        return 0;
    }
    backBuffer = false;
    Create(primary.width_, primary.height_, false, false);
    return 0;
}

int CSurface::Recreate(int32_t width, int32_t height, bool alpha)
{
    ResetColorKey();
    const int result = Create(width, height, alpha || forceAlpha, false);
    if (result == 0) {
        ApplyColorKey();
        SetFillColor(0);
    }
    return result;
}

int CSurface::Release()
{
    if (dib_.Handle())
        ownsBuffer_ = 0;
    dib_.Release();
    dibDc_ = {};
    if (ddSurface_ && dc_)
        ddSurface_->ReleaseDC(dc_);
    dc_ = nullptr;
    MemFree(buffer_);
    buffer_ = nullptr;
    ownsBuffer_ = 0;
    Unlock();
    ddSurface_.reset();
    name_.clear();
    width_ = height_ = 0;
    format_ = kPixelNone;
    loadedViaImage_ = 0;
    view_.valid = 0;
    return 0;
}

int CSurface::Load(const std::string& name, uint8_t option)
{
    if (name == kNotDefinedPicture)
        return 0;
    ResetColorKey();
    const int result = LoadFile(name, option);
    if (result == 0) {
        name_ = name;
        restoreEarly_ = option;
    }
    return result;
}
