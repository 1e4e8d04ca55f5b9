#include "platform/display.h"

namespace Platform {

SurfaceFormat EmulatedFormat(int32_t bits, EmulatedLayout layout)
{
    const bool alternate = layout == EmulatedLayout::kAlternate;
    switch (bits) {
    case 16: return alternate ? kModeRgb555 : kModeRgb565;
    case 24: return alternate ? kModeBgr24 : kModeRgb24;
    case 32: return alternate ? kModeXbgr32 : kModeXrgb32;
    default: return {};
    }
}

} // namespace Platform
