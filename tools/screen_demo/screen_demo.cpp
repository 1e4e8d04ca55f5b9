// A test card in every display mode: "-win", "-16", "-24" or "-32" picks the first mode,
// "-alt" the other layout of each depth (RGB555, BGR, XBGR), "-convert" the converting
// texture path. Space steps to the next mode; closing the window ends the demo.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/app.h"
#include "gfx/screen.h"
#include "platform/clock.h"
#include "platform/headless/headless_display.h"
#include "platform/headless/headless_window.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/stop_signal.h"

namespace {

constexpr uintptr_t kSpaceKey = 0x20; // the space bar's virtual key

struct DemoMode {
    bool fullScreen;
    int32_t bits;
};
constexpr DemoMode kModes[] = {{false, 0}, {true, 16}, {true, 24}, {true, 32}};

const char* FormatName(PixelFormat format)
{
    switch (format) {
    case kPixelPal8: return "PAL8";
    case kPixelRgb565: return "RGB565";
    case kPixelRgb555: return "RGB555";
    case kPixelRgb24: return "RGB24";
    case kPixelBgr24: return "BGR24";
    case kPixelXrgb32: return "XRGB32";
    case kPixelXbgr32: return "XBGR32";
    default: return "?";
    }
}

// Three columns by five rows per character, one bit per cell, top row first.
uint16_t Glyph(char c)
{
    switch (c) {
    case 'A': return 0b010101111101101;
    case 'B': return 0b110101110101110;
    case 'G': return 0b011100101101011;
    case 'L': return 0b100100100100111;
    case 'P': return 0b110101110100100;
    case 'R': return 0b110101110101101;
    case 'X': return 0b101101010101101;
    case '2': return 0b111001111100111;
    case '3': return 0b111001111001111;
    case '4': return 0b101101111001001;
    case '5': return 0b111100111001111;
    case '6': return 0b111100111101111;
    case '8': return 0b111101111101111;
    default: return 0;
    }
}

void FillRect(CSurface& s, int32_t l, int32_t t, int32_t r, int32_t b, ColorRef colour)
{
    s.SetFillColor(colour);
    const Rect rect{l, t, r, b};
    s.Fill(&rect);
}

void DrawCard(CSurface& work, int32_t w, int32_t h)
{
    FillRect(work, 0, 0, w, h, MakeColorRef(0, 0, 0));
    const ColorRef bars[] = {MakeColorRef(255, 0, 0), MakeColorRef(0, 255, 0), MakeColorRef(0, 0, 255),
                             MakeColorRef(255, 255, 255)};
    const int32_t barW = (w - 40) / 4;
    for (int i = 0; i < 4; ++i)
        FillRect(work, 20 + i * barW, 20, 20 + (i + 1) * barW, 200, bars[i]);
    // Ramps: grey, red, green, blue, 64 steps each.
    const ColorRef channel[] = {MakeColorRef(1, 1, 1), MakeColorRef(1, 0, 0), MakeColorRef(0, 1, 0),
                                MakeColorRef(0, 0, 1)};
    for (int r = 0; r < 4; ++r)
        for (int step = 0; step < 64; ++step) {
            const uint32_t v = uint32_t(step * 255 / 63);
            const int32_t x0 = 20 + step * (w - 40) / 64, x1 = 20 + (step + 1) * (w - 40) / 64;
            FillRect(work, x0, 220 + r * 50, x1, 260 + r * 50, channel[r] * v);
        }
    // A one-pixel checker border.
    for (int32_t x = 0; x < w; ++x) {
        const ColorRef c = (x & 1) ? MakeColorRef(255, 255, 255) : MakeColorRef(0, 0, 0);
        const ColorRef d = (x & 1) ? MakeColorRef(0, 0, 0) : MakeColorRef(255, 255, 255);
        FillRect(work, x, 0, x + 1, 1, c);
        FillRect(work, x, h - 1, x + 1, h, (h & 1) ? c : d);
    }
    for (int32_t y = 0; y < h; ++y) {
        const ColorRef c = (y & 1) ? MakeColorRef(255, 255, 255) : MakeColorRef(0, 0, 0);
        const ColorRef d = ((y + w - 1) & 1) ? MakeColorRef(255, 255, 255) : MakeColorRef(0, 0, 0);
        FillRect(work, 0, y, 1, y + 1, c);
        FillRect(work, w - 1, y, w, y + 1, d);
    }
    // The format's name in blocks of 8 pixels.
    const std::string name = FormatName(work.Format());
    for (size_t i = 0; i < name.size(); ++i) {
        const uint16_t g = Glyph(name[i]);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (g & (1 << (14 - row * 3 - col))) {
                    const int32_t x = 20 + int32_t(i) * 32 + col * 8, y = 440 + row * 8;
                    FillRect(work, x, y, x + 8, y + 8, MakeColorRef(255, 255, 0));
                }
    }
}

// Space steps to the next mode.
class CSpaceKey final : public CWindowMessageListener {
public:
    explicit CSpaceKey(size_t& mode) : mode_(mode) {}
    intptr_t OnMessage(Platform::CWindow*, uint32_t message, uintptr_t wParam, intptr_t) override
    {
        if (message == WM_KEYDOWN && wParam == kSpaceKey)
            mode_ = (mode_ + 1) % std::size(kModes);
        return 0;
    }

private:
    size_t& mode_;
};

class CDemoApp final : public CApp {
public:
    explicit CDemoApp(size_t firstMode) : mode_(firstMode) {}

    int GetWindowNames(WindowNames& names) override
    {
        CApp::GetWindowNames(names);
        names.title = "Screen demo";
        names.className = "screen_demo";
        names.width = 800;
        names.height = 600;
        return 0;
    }

    void Main() override
    {
        CScreen screen;
        CSpaceKey space(mode_);
        AddWindowMessageListener(&space);
        size_t shown = ~size_t(0);
        while (PumpMessages()) {
            if (shown != mode_) {
                shown = mode_;
                screen.SetMode(kModes[shown].fullScreen, 800, 600, kModes[shown].bits);
                std::printf("mode %s %d bits: %s\n", screen.IsFullScreen() ? "full screen" : "window", screen.Bits(),
                            FormatName(screen.primary.Format()));
                std::fflush(stdout);
            }
            DrawCard(screen.work, 800, 600);
            screen.Present(nullptr, true);
            Platform::SleepMs(16);
        }
        RemoveWindowMessageListener(&space);
    }

private:
    size_t mode_;
};

} // namespace

int main(int argc, char** argv)
{
    size_t first = 0;
    Platform::SdlSettings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-win")
            first = 0;
        else if (arg == "-16")
            first = 1;
        else if (arg == "-24")
            first = 2;
        else if (arg == "-32")
            first = 3;
        else if (arg == "-alt")
            settings.layout = Platform::EmulatedLayout::kAlternate;
        else if (arg == "-convert")
            settings.forceConversion = true;
    }
    std::unique_ptr<Platform::CSdlBackend> sdl = Platform::NewSdlBackend(settings);
    std::unique_ptr<Platform::CHeadlessDisplay> headlessDisplay;
    std::unique_ptr<Platform::CHeadlessWindowSystem> headlessWindows;
    if (sdl) {
        Platform::InstallDisplay(sdl.get());
        Platform::InstallWindowSystem(sdl.get());
    } else {
        std::printf("no display could be opened: running headless until stopped\n");
        headlessDisplay = std::make_unique<Platform::CHeadlessDisplay>();
        headlessWindows = std::make_unique<Platform::CHeadlessWindowSystem>();
        headlessDisplay->SetEmulatedLayout(settings.layout);
        Platform::InstallDisplay(headlessDisplay.get());
        Platform::InstallWindowSystem(headlessWindows.get());
        Platform::InstallStopSignals();
    }
    int result = 0;
    {
        CDemoApp app(first);
        result = app.Run();
    }
    Platform::InstallWindowSystem(nullptr);
    Platform::InstallDisplay(nullptr);
    return result;
}
