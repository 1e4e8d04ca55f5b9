#include "platform/memory_display.h"

#include <new>

namespace Platform {

namespace {

CDisplay* installed = nullptr;

class CMemoryDisplay final : public CDisplay {
public:
    CMemoryDisplay(SurfaceFormat mode, int32_t desktopBits, bool fullScreen)
        : mode_(mode), desktopBits_(desktopBits), fullScreen_(fullScreen)
    {
    }
    SurfaceFormat Mode() const override { return mode_; }
    int32_t DesktopBitsPerPixel() const override { return desktopBits_; }
    bool IsFullScreen() const override { return fullScreen_; }
    int32_t ScreenWidth() const override { return 800; }
    int32_t ScreenHeight() const override { return 600; }
    std::unique_ptr<CDisplaySurface> CreateOffscreen(int32_t width, int32_t height, bool) override
    {
        return Make(width, height, true);
    }
    std::unique_ptr<CDisplaySurface> CreateOffscreenUncleared(int32_t width, int32_t height, bool) override
    {
        return Make(width, height, false);
    }
    std::unique_ptr<CDisplaySurface> CreatePrimary(bool backBuffer, int32_t width, int32_t height) override
    {
        std::unique_ptr<CMemorySurface> primary = Make(width ? width : 800, height ? height : 600, true);
        if (primary && backBuffer) {
            std::shared_ptr<CMemorySurface> back = Make(primary->Width(), primary->Height(), true);
            if (back)
                primary->AttachBackBuffer(std::move(back));
        }
        return primary;
    }

private:
    std::unique_ptr<CMemorySurface> Make(int32_t width, int32_t height, bool cleared)
    {
        std::unique_ptr<CMemorySurface> s(new (std::nothrow) CMemorySurface(width, height, mode_, 0, cleared));
        if (s && !s->IsValid())
            s.reset();
        return s;
    }
    SurfaceFormat mode_;
    int32_t desktopBits_;
    bool fullScreen_;
};

} // namespace

CMemorySurface::CMemorySurface(int32_t width, int32_t height, SurfaceFormat mode, int32_t padding, bool cleared)
    : width_(width), height_(height), mode_(mode)
{
    const int64_t bytes = mode.bitCount / 8;
    if (width <= 0 || height <= 0 || bytes == 0 || padding < 0)
        return;
    const int64_t pitch = (int64_t(width) * bytes + padding + 3) / 4 * 4;
    if (pitch > INT32_MAX || pitch * height > (int64_t(1) << 32))
        return;
    pitch_ = int32_t(pitch);
    const size_t size = size_t(pitch * height);
    memory_.reset(cleared ? new (std::nothrow) uint8_t[size]() : new (std::nothrow) uint8_t[size]);
}

int CMemorySurface::Lock(uint8_t*& bits, int32_t& pitch)
{
    if (!memory_)
        return kSurfaceFailed;
    bits = memory_.get();
    pitch = pitch_;
    return kSurfaceOk;
}

DrawContext* CMemorySurface::GetDC()
{
    if (dcHeld_ || !memory_)
        return nullptr;
    dcHeld_ = true;
    dc_ = {memory_.get(), width_, height_, pitch_, mode_};
    return &dc_;
}

int CMemorySurface::ReleaseDC(DrawContext* dc)
{
    if (!dcHeld_ || dc != &dc_)
        return kSurfaceFailed;
    dcHeld_ = false;
    return kSurfaceOk;
}

CDisplay* CurrentDisplay() { return installed; }
void InstallDisplay(CDisplay* display) { installed = display; }

std::unique_ptr<CDisplay> NewMemoryDisplay(SurfaceFormat mode, int32_t desktopBits, bool fullScreen)
{
    return std::unique_ptr<CDisplay>(new (std::nothrow) CMemoryDisplay(mode, desktopBits, fullScreen));
}

} // namespace Platform
