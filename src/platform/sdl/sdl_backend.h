#pragma once
#include <memory>

#include "platform/display.h"
#include "platform/input.h"
#include "platform/script_input.h"
#include "platform/window.h"

// The real display, window system and input on SDL2: one window with a renderer, the primary
// presented through a streaming texture, scaled by nearest neighbour with the aspect kept; the
// keyboard kept from the window's key events, the joysticks and controllers through SDL's.
namespace Platform {

struct SdlSettings {
    // Which layout the emulated full-screen depths take (RGB565 or RGB555, format 5 or 6,
    // format 7 or 8), so that every display format can be seen for real.
    EmulatedLayout layout = EmulatedLayout::kPrimary;
    // Use XRGB8888 textures and convert, even where the renderer takes the format itself.
    bool forceConversion = false;
};

class CSdlBackend : public CDisplay, public CWindowSystem, public CInputSystem {
public:
    ~CSdlBackend() override = default;
    // The desktop's own size, which a full-screen window covers.
    virtual int32_t DesktopWidth() const = 0;
    virtual int32_t DesktopHeight() const = 0;
    // The texture's layout differs from the primary's and every commit converts.
    virtual bool Converts() const = 0;
    // Reads back what the renderer shows, as XRGB8888 rows of the window's output size.
    virtual bool ReadBack(std::unique_ptr<uint32_t[]>& pixels, int32_t& width, int32_t& height) = 0;
    // Hands the pointer and the keys to a test script: the window counts as active, the keys
    // read on an English layout, and the devices' motion, buttons and keys are dropped unless
    // devicesToo (a test that moves the real pointer) lets them through beside the script's.
    virtual CScriptInput* TakeOverInput(bool devicesToo) = 0;
};

// Null when no display can be opened (the caller then uses the headless backend).
std::unique_ptr<CSdlBackend> NewSdlBackend(const SdlSettings& settings);

} // namespace Platform
