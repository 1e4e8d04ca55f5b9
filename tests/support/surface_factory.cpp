#include "support/surface_factory.h"

#include <cstring>

#include "gfx/canvas_factory.h"

namespace TestSupport {

Platform::SurfaceFormat ModeForFormat(PixelFormat format)
{
    switch (format) {
    case kPixelPal8: return Platform::kModePal8;
    case kPixelRgb565: return Platform::kModeRgb565;
    case kPixelRgb555: return Platform::kModeRgb555;
    case kPixelRgb24: return Platform::kModeRgb24;
    case kPixelBgr24: return Platform::kModeBgr24;
    case kPixelXrgb32: return Platform::kModeXrgb32;
    case kPixelXbgr32: return Platform::kModeXbgr32;
    default: return {};
    }
}

HeadlessDisplayScope::HeadlessDisplayScope(PixelFormat format)
    : display_(ModeForFormat(format)), previous_(Platform::CurrentDisplay())
{
    Platform::InstallDisplay(&display_);
}

HeadlessDisplayScope::~HeadlessDisplayScope() { Platform::InstallDisplay(previous_); }

int MakeSurface(HeadlessDisplayScope& scope, CSurface& surface, PixelFormat format, int32_t width, int32_t height)
{
    const Platform::SurfaceFormat saved = scope.Display().Mode();
    PixelFormat display = format;
    switch (format) {
    case kPixelRgb565A4: display = kPixelRgb565; break;
    case kPixelRgb555A4: display = kPixelRgb555; break;
    case kPixelArgb32: display = kPixelXrgb32; break;
    case kPixelAbgr32: display = kPixelXbgr32; break;
    default: break;
    }
    scope.SetFormat(display);
    const int result = surface.Create(width, height, format >= kPixelRgb565A4, format == kPixelPal8);
    scope.Display().SetMode(saved);
    return result;
}

std::vector<uint8_t> SurfaceBytes(const CSurface& s)
{
    std::vector<uint8_t> out;
    const int32_t row = s.View().bounds.right * BytesPerPixel(s.Format());
    for (int32_t y = 0; y < s.View().bounds.bottom; ++y)
        out.insert(out.end(), s.View().Row(y), s.View().Row(y) + row);
    return out;
}

void ScribbleSurface(CSurface& s, uint8_t seed)
{
    const int32_t row = s.View().bounds.right * BytesPerPixel(s.Format());
    for (int32_t y = 0; y < s.View().bounds.bottom; ++y)
        for (int32_t i = 0; i < row; ++i)
            s.View().Row(y)[i] = uint8_t(seed + 29 * i + 7 * y);
}

namespace {
class SurfaceMaker final : public CCanvasFactory {
public:
    CCanvas* Create() override { return new CSurface; }
};
} // namespace

SurfaceCanvasScope::SurfaceCanvasScope() { CanvasFactoryHolder().Init(new SurfaceMaker, true); }
SurfaceCanvasScope::~SurfaceCanvasScope() { CanvasFactoryHolder().Release(); }

} // namespace TestSupport
