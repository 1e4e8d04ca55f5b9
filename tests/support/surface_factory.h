#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "gfx/canvas_factory.h"
#include "gfx/pixel_format.h"
#include "gfx/surface.h"
#include "platform/headless/headless_display.h"

namespace TestSupport {

// The display mode of a display format (2 to 8).
Platform::SurfaceFormat ModeForFormat(PixelFormat format);

// Installs a headless display in the given format for the life of the object and removes
// it again afterwards.
class HeadlessDisplayScope {
public:
    explicit HeadlessDisplayScope(PixelFormat format = kPixelRgb565);
    ~HeadlessDisplayScope();
    HeadlessDisplayScope(const HeadlessDisplayScope&) = delete;
    HeadlessDisplayScope& operator=(const HeadlessDisplayScope&) = delete;

    Platform::CHeadlessDisplay& Display() { return display_; }
    void SetFormat(PixelFormat format) { display_.SetMode(ModeForFormat(format)); }

private:
    Platform::CHeadlessDisplay display_;
    Platform::CDisplay* previous_;
};

// Makes every picture that drawing code asks for (the stage's layers, snapshots) a surface of
// the display format, for the life of the object.
class SurfaceCanvasScope {
public:
    SurfaceCanvasScope();
    ~SurfaceCanvasScope();
    SurfaceCanvasScope(const SurfaceCanvasScope&) = delete;
    SurfaceCanvasScope& operator=(const SurfaceCanvasScope&) = delete;
};

// Makes `surface` a width x height surface of any format 2 to 13 on the headless display:
// display formats as display surfaces (2 kept as one), alpha formats as memory surfaces
// created under their display partner. The display's format is put back afterwards.
// Returns the Create result.
int MakeSurface(HeadlessDisplayScope& display, CSurface& surface, PixelFormat format, int32_t width, int32_t height);

// One pixel of a surface whose view is valid (memory and system-memory surfaces), read or
// written as its format's number of bytes.
inline uint32_t SurfacePixelAt(const CSurface& s, int32_t x, int32_t y)
{
    uint32_t p = 0;
    const int bytes = BytesPerPixel(s.Format());
    std::memcpy(&p, s.View().Row(y) + x * bytes, size_t(bytes));
    return p;
}
inline void PutSurfacePixel(CSurface& s, int32_t x, int32_t y, uint32_t p)
{
    const int bytes = BytesPerPixel(s.Format());
    std::memcpy(s.View().Row(y) + x * bytes, &p, size_t(bytes));
}

// The pixel bytes of every row (padding left out), and a deterministic scribble over them.
std::vector<uint8_t> SurfaceBytes(const CSurface& s);
void ScribbleSurface(CSurface& s, uint8_t seed);

} // namespace TestSupport
