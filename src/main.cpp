#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "duel/rules/engine/engine.h"
#include "game/game_app.h"
#include "game/script_driver.h"
#include "game_makers.h"
#include "platform/headless/headless_display.h"
#include "platform/headless/headless_input.h"
#include "platform/headless/headless_script_input.h"
#include "platform/headless/headless_window.h"
#include "platform/instance_link.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sound.h"
#include "platform/stop_signal.h"
#include "script_readers.h"

// The program: the platform backend (SDL's window, display, input and sound, or the headless
// backend where no display can be opened), the makers the game root reaches upward through
// (the screens, the click mark, the duel screen's overlays and the menus' dialogs), the card
// effects and the computer opponent the rules call through their links, then the game.
int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string commandLine;
    for (const std::string& argument : arguments)
        commandLine += argument + " ";
    // The test hook: a scripted run is headless unless its script asks for the window; either
    // way its input is the script's.
    const std::string scriptPath = ScriptOptionPath(commandLine);
    std::unique_ptr<CScriptDriver> script;
    if (!scriptPath.empty()) {
        script = std::make_unique<CScriptDriver>();
        std::string error;
        if (!script->Load(scriptPath, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    const bool windowed = !script || script->WantsWindow();
    std::unique_ptr<Platform::CSdlBackend> sdl = windowed ? Platform::NewSdlBackend({}) : nullptr;
    if (script && windowed && !sdl) {
        std::fprintf(stderr, "%s: the script asks for a window, and no display opens\n", scriptPath.c_str());
        return 2;
    }
    std::unique_ptr<Platform::CHeadlessDisplay> headlessDisplay;
    std::unique_ptr<Platform::CHeadlessWindowSystem> headlessWindows;
    std::unique_ptr<Platform::CHeadlessInputSystem> headlessInput;
    std::unique_ptr<Platform::CHeadlessScriptInput> headlessScriptInput;
    if (sdl) {
        Platform::InstallDisplay(sdl.get());
        Platform::InstallWindowSystem(sdl.get());
        Platform::InstallInputSystem(sdl.get());
        Platform::InstallSdlSoundDevice();
        if (script)
            script->Attach(sdl->TakeOverInput(script->DevicesToo()));
    } else {
        // Without a display the game still runs, unseen, until it is stopped.
        headlessDisplay = std::make_unique<Platform::CHeadlessDisplay>();
        headlessWindows = std::make_unique<Platform::CHeadlessWindowSystem>();
        headlessInput = std::make_unique<Platform::CHeadlessInputSystem>(headlessWindows.get());
        Platform::InstallDisplay(headlessDisplay.get());
        Platform::InstallWindowSystem(headlessWindows.get());
        Platform::InstallInputSystem(headlessInput.get());
        Platform::InstallStopSignals();
        headlessScriptInput =
            std::make_unique<Platform::CHeadlessScriptInput>(headlessWindows.get(), headlessInput.get());
        if (script)
            script->Attach(headlessScriptInput.get());
    }
    SetActiveScriptDriver(script.get());
    DuelTestHooks::SetComputerPlaysLanSide(script && commandLine.find(kComputerPlaysLanOption) != std::string::npos);
    InstallGameMakers();
    // The script reads back what the screens show.
    if (script)
        ScriptReaders::Install();

    std::string modulePath = Platform::ModulePath();
    if (modulePath.empty() && argc > 0)
        modulePath = argv[0];
    const int result = GameMain(modulePath, arguments);
    SetActiveScriptDriver(nullptr);
    script.reset();

    UninstallGameMakers();
    Platform::InstallSoundDeviceOpener({});
    Platform::InstallInputSystem(nullptr);
    Platform::InstallWindowSystem(nullptr);
    Platform::InstallDisplay(nullptr);
    return result;
}
