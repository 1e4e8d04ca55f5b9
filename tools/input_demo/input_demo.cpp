// Opens the game's window and prints, for every frame in which something changed, the actions
// held and newly pressed of the game's map and the text keys, the mouse sample with its edges
// and the wheel, and the typed text with its bytes. The software cursor (a white arrow with a
// black edge, hot spot at its tip) is drawn over the frame by the cursor overlay. Closing the
// window ends the demo.
#include <cstdio>
#include <memory>
#include <string>

#include "app/action_map.h"
#include "app/app.h"
#include "app/keyboard_chars.h"
#include "app/language.h"
#include "app/mouse.h"
#include "gfx/canvas_factory.h"
#include "gfx/screen.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/headless/headless_display.h"
#include "platform/headless/headless_input.h"
#include "platform/headless/headless_window.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/stop_signal.h"
#include "ui/cursor_overlay.h"

namespace {

// A 12 x 19 arrow: 'o' edge, 'x' fill, anything else clear.
constexpr const char* kArrow[] = {
    "o",         "oo",        "oxo",        "oxxo",        "oxxxo",       "oxxxxo",   "oxxxxxo",
    "oxxxxxxo",  "oxxxxxxxo", "oxxxxxxxxo", "oxxxxxxxxxo", "oxxxxxxoooo", "oxxxoxxo", "oxxo oxxo",
    "oxo  oxxo", "oo   oxxo", "o     oxxo", "      oxxo",  "       oo",
};

// A picture of the screen's format (the screen draws its own kind), magenta for clear.
COwnerHolder<CCanvas> ArrowPicture()
{
    COwnerHolder<CCanvas> picture(CreateCanvas(), true);
    auto* surface = dynamic_cast<CSurface*>(picture.Get());
    if (!surface || surface->Recreate(12, 19, false) != 0)
        return picture;
    for (int32_t y = 0; y < 19; ++y) {
        const std::string line = kArrow[y];
        for (int32_t x = 0; x < 12; ++x) {
            const char c = x < int32_t(line.size()) ? line[size_t(x)] : ' ';
            surface->SetFillColor(c == 'x'   ? MakeColorRef(255, 255, 255)
                                  : c == 'o' ? MakeColorRef(0, 0, 0)
                                             : MakeColorRef(255, 0, 255));
            const Rect pixel{x, y, x + 1, y + 1};
            surface->Fill(&pixel);
        }
    }
    surface->SetColorKeyRgb(255, 0, 255);
    return picture;
}

// The wheel's notches, counted from the window's messages.
class CWheelCounter final : public CWindowMessageListener {
public:
    intptr_t OnMessage(Platform::CWindow*, uint32_t message, uintptr_t wParam, intptr_t) override
    {
        if (message == WM_MOUSEWHEEL)
            notches += WindowParam::WheelDelta(wParam) > 0 ? 1 : -1;
        return 0;
    }
    int32_t notches = 0;
};

template <class Map>
std::string Actions(Map& map, int32_t count)
{
    std::string held, triggered;
    for (int32_t a = 0; a < count; ++a) {
        if (map.IsDown(a))
            held += " " + std::to_string(a);
        if (map.IsTriggered(a))
            triggered += " " + std::to_string(a);
    }
    return "held[" + held + " ] new[" + triggered + " ]";
}

class CDemoApp final : public CApp {
public:
    int GetWindowNames(WindowNames& names) override
    {
        CApp::GetWindowNames(names);
        names.title = "Input demo";
        names.className = "input_demo";
        names.width = 800;
        names.height = 600;
        return 0;
    }

    void Main() override
    {
        CScreen screen;
        screen.SetMode(false, 800, 600, 0);
        CKeyboardChars chars;
        CInputManager game;
        CTextInputKeys text;
        CPolledMouse mouse;
        CWheelCounter wheel;
        AddWindowMessageListener(&wheel);
        CCursorOverlay overlay;
        // Made once the mode is set, in its format.
        overlay.SetCursorPicture(ArrowPicture(), 0, 0);
        overlay.SetVisible(true);
        std::string last;
        uint32_t lastLayout = 0;
        int32_t lastNotches = 0;
        for (uint32_t frame = 0; PumpMessages(); ++frame) {
            game.Poll();
            text.UpdateIdle();
            mouse.Update();
            chars.Update();
            if (Platform::CInputSystem* input = Platform::CurrentInputSystem())
                if (input->KeyboardLayout() != lastLayout) {
                    lastLayout = input->KeyboardLayout();
                    std::printf("layout language %u\n", lastLayout & 0xFF);
                }
            int32_t x = 0, y = 0;
            uint32_t buttons = 0;
            mouse.GetState(x, y, buttons);
            std::string line = "game " + Actions(game, kInputActionCount) + " text " + Actions(text, kTextActionCount);
            line += " mouse " + std::to_string(x) + "," + std::to_string(y) + " buttons " + std::to_string(buttons);
            if (mouse.IsLeftPressed())
                line += " left-pressed";
            if (mouse.IsLeftReleased())
                line += " left-released";
            if (mouse.IsRightPressed())
                line += " right-pressed";
            if (mouse.IsRightReleased())
                line += " right-released";
            line += " wheel " + std::to_string(wheel.notches - lastNotches);
            lastNotches = wheel.notches;
            if (chars.State() == CKeyboardChars::kTyped) {
                // Shown in UTF-8 for the terminal; the bytes are the game's.
                std::string shown;
                Platform::CodePageToUtf8(chars.Text(), TextCodePage(), shown);
                line += " typed \"" + shown + "\" bytes";
                for (const char* p = chars.Text(); *p; ++p) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, " %02X", unsigned(uint8_t(*p)));
                    line += hex;
                }
            }
            if (line != last) {
                std::printf("frame %u: %s\n", frame, line.c_str());
                std::fflush(stdout);
                last = line;
            }
            screen.work.SetFillColor(MakeColorRef(40, 60, 90));
            screen.work.Fill(nullptr);
            screen.Present(nullptr, true);
            Platform::SleepMs(16);
        }
        RemoveWindowMessageListener(&wheel);
    }
};

} // namespace

int main()
{
    std::unique_ptr<Platform::CSdlBackend> sdl = Platform::NewSdlBackend({});
    std::unique_ptr<Platform::CHeadlessDisplay> headlessDisplay;
    std::unique_ptr<Platform::CHeadlessWindowSystem> headlessWindows;
    std::unique_ptr<Platform::CHeadlessInputSystem> headlessInput;
    if (sdl) {
        Platform::InstallDisplay(sdl.get());
        Platform::InstallWindowSystem(sdl.get());
        Platform::InstallInputSystem(sdl.get());
    } else {
        std::printf("no display could be opened: running headless until stopped\n");
        headlessDisplay = std::make_unique<Platform::CHeadlessDisplay>();
        headlessWindows = std::make_unique<Platform::CHeadlessWindowSystem>();
        headlessInput = std::make_unique<Platform::CHeadlessInputSystem>(headlessWindows.get());
        Platform::InstallDisplay(headlessDisplay.get());
        Platform::InstallWindowSystem(headlessWindows.get());
        Platform::InstallInputSystem(headlessInput.get());
        Platform::InstallStopSignals();
    }
    int result = 0;
    {
        CDemoApp app;
        result = app.Run();
    }
    Platform::InstallInputSystem(nullptr);
    Platform::InstallWindowSystem(nullptr);
    Platform::InstallDisplay(nullptr);
    return result;
}
