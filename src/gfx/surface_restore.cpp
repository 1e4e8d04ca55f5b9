#include "gfx/surface.h"

// Rebuilding after the display lost its surfaces or changed format.

bool CSurface::IsCurrent(PixelFormat display) const
{
    switch (display) {
    case kPixelPal8:
        return (format_ == kPixelPal8 && keepDirectDraw_) || format_ == kPixelRgb555 || format_ == kPixelRgb555A4;
    case kPixelRgb565: return format_ == kPixelRgb565 || format_ == kPixelRgb565A4;
    case kPixelRgb555:
        return (format_ == kPixelRgb555 || format_ == kPixelRgb555A4) && !(loadedViaImage_ && !name_.empty());
    default: return format_ == display || format_ == AlphaPartner(display);
    }
}

// The pixels go to a temporary surface and back into a new one; 0 when both copies worked.
int CSurface::RestoreKeepingContents()
{
    CSurface keep;
    const int32_t width = width_, height = height_;
    const bool alpha = hasAlpha_ != 0, keepDirectDraw = keepDirectDraw_ != 0;
    if (keep.Recreate(width, height, alpha) != 0 || keep.Blt(this, 0, 0, nullptr, nullptr, nullptr) != 0)
        return 1;
    const std::string name = name_;
    Create(width, height, alpha, keepDirectDraw);
    name_ = name;
    return Blt(&keep, 0, 0, nullptr, nullptr, nullptr) == 0 ? 0 : 1;
}

int CSurface::Restore()
{
    if (format_ == kPixelNone)
        return 0;
    if (!ddSurface_ || !ddSurface_->IsLost()) {
        const PixelFormat display = CurrentDisplayFormat();
        if (display < kPixelPal8 || display > kPixelXbgr32)
            return 0;
        if (IsCurrent(display))
            return 0;
    }
    if (keepContents) {
        if (width_ == 0 || height_ == 0 || RestoreKeepingContents() == 0) {
            SetFillColor(fillColor_);
            ApplyColorKey();
            return 0;
        }
    }
    int result = 0;
    if (!name_.empty()) {
        const std::string name = name_;
        result = LoadFile(name, restoreEarly_);
        name_ = name;
    } else if (width_ != 0 && height_ != 0) {
        Create(width_, height_, hasAlpha_ != 0, keepDirectDraw_ != 0);
    }
    SetFillColor(fillColor_);
    ApplyColorKey();
    return result | OnRestored();
}

int CSurface::RestoreAll()
{
    // A copy: a restore may make and drop temporary surfaces, which changes the live set.
    const std::set<CSurface*> live = LiveSurfaces();
    for (CSurface* surface : live)
        if (surface->restoreEarly_ && LiveSurfaces().count(surface))
            surface->Restore();
    for (CSurface* surface : live)
        if (LiveSurfaces().count(surface))
            surface->Restore();
    return 0;
}
