// Pictures loaded into surfaces, as the screens load them: the first byte chooses the
// extension ("vlm", "bmp", "png", "jpg", "gif": bits 0-2 modulo 5), the display format
// (bits 3-5 modulo 7: 8-bit palette, 16-bit 565 and 555, 24-bit both ways, 32-bit both ways)
// and whether the surface takes the picture with alpha (bit 6); the rest is the file, written
// to a scratch folder of this process (see scratch_folder.h). A loaded surface is then asked
// for its size and its alpha at the corners and outside.
#include <string>

#include "../support/scratch_folder.h"
#include "gfx/surface.h"
#include "platform/headless/headless_display.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const kExtensions[] = {"vlm", "bmp", "png", "jpg", "gif"};
    static const Platform::SurfaceFormat kModes[] = {Platform::kModePal8,  Platform::kModeRgb565, Platform::kModeRgb555,
                                                     Platform::kModeRgb24, Platform::kModeBgr24,  Platform::kModeXrgb32,
                                                     Platform::kModeXbgr32};
    static Platform::CHeadlessDisplay display;
    if (size < 1)
        return 0;
    Platform::InstallDisplay(&display);
    display.SetMode(kModes[(data[0] >> 3 & 7) % 7]);
    const auto path = FuzzScratch::Folder("varkel_surface_fuzz") / (std::string("s.") + kExtensions[(data[0] & 7) % 5]);
    FuzzScratch::Write(path, data + 1, size - 1);
    {
        CSurface surface;
        surface.forceAlpha = data[0] >> 6 & 1;
        if (surface.Load(path.string(), 0) == 0) {
            int32_t width = 0, height = 0;
            surface.GetSize(width, height);
            for (int32_t y : {0, height - 1, height})
                for (int32_t x : {-1, 0, width - 1})
                    surface.GetAlphaAt(x, y);
        }
    }
    Platform::InstallDisplay(nullptr);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return 0;
}
