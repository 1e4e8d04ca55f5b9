#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "app/action_map.h"
#include "app/app.h"
#include "app/game_mouse.h"
#include "app/keyboard_chars.h"
#include "app/registry_store.h"
#include "app/window_listener.h"
#include "game/scene_stage.h"
#include "gfx/screen.h"
#include "net/lan_link.h"
#include "save/byte_codec.h"
#include "save/duel_record.h"
#include "save/save_hooks.h"
#include "ui/cursor_layer.h"

class CGame;

// The menu commands and the menu loop of the main window. The window has no menu bar, so the
// commands only arrive when something sends them; what each does is kept all the same.
class CGameMenuHandler : public CWindowMessageListener {
public:
    explicit CGameMenuHandler(CGame* game);
    ~CGameMenuHandler() override;
    CGameMenuHandler(const CGameMenuHandler&) = delete;
    CGameMenuHandler& operator=(const CGameMenuHandler&) = delete;

    intptr_t OnMessage(Platform::CWindow* hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) override;

private:
    CGame* game_;
};

// The menu commands.
enum GameMenuCommand : uint32_t {
    kCommandQuit = 40001,
    kCommandWindowed = 40002,
    kCommandDepth16 = 40003,
    kCommandDepth24 = 40004,
    kCommandDepth32 = 40008,
    kCommandToggleMark = 40020,
};

// Where the teardown has got to, for the game's own trace: each name is reported right after
// that part of the game root is gone. Empty: nothing is reported.
using TeardownTrace = std::function<void(const char* part)>;
void SetTeardownTrace(TeardownTrace trace);

namespace GameRootDetail {
// Reports its name to the teardown trace when destroyed. Declared just before the member it
// names, it goes right after it.
struct TeardownMark {
    const char* name;
    ~TeardownMark();
};
} // namespace GameRootDetail

// The game root: owns every singleton of the game, publishes them, starts them in a fixed
// order, runs the main loop and takes everything down again in a fixed order.
class CGame : public CAppMain, public CWindowMessageListener {
public:
    CGame();
    ~CGame() override;
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    // Start-up, the main loop, then the teardown of its own frame. Always 0; a failed
    // start-up simply returns.
    int Run() override;
    // Window activation: the sound follows it. Always 0.
    intptr_t OnMessage(Platform::CWindow* hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    // The colour-depth command: 0 windowed, 16, 24, 32 full screen; the next mode of the ladder
    // is tried while one fails, and the start-up options' depth tells what was reached.
    void SetDisplayMode(int32_t depth);

    CSceneStage& SceneStage() { return stage; }
    CRegistryStore& Registry() { return registry; }
    CDuelRecord& DuelRecord() { return duelRecord; }
    bool IsActive() const { return active != 0; }
    // The save folder start-up settled on.
    const String& CommonFolder() const { return commonFolder_; }

    // Members in the order they are built; they go in the reverse order. The marks name
    // each member for the teardown trace.
    GameRootDetail::TeardownMark screenMark{"screen"};
    CScreen screen;
    GameRootDetail::TeardownMark menuHandlerMark{"menu handler"};
    CGameMenuHandler menuHandler{this};
    GameRootDetail::TeardownMark mouseMark{"game mouse"};
    CGameMouse mouse;
    GameRootDetail::TeardownMark cursorLayerMark{"cursor layer"};
    CCursorLayer cursorLayer{mouse, input, active};
    GameRootDetail::TeardownMark stageMark{"scene stage"};
    CSceneStage stage;
    GameRootDetail::TeardownMark inputMark{"input manager"};
    CInputManager input;
    GameRootDetail::TeardownMark keyboardCharsMark{"keyboard characters"};
    CKeyboardChars keyboardChars;
    GameRootDetail::TeardownMark registryMark{"registry store"};
    CRegistryStore registry{kRegistryKeyPath};
    CByteCodec codec;
    SaveHooks::Identity identity{};
    GameRootDetail::TeardownMark duelRecordMark{"duel record"};
    CDuelRecord duelRecord;
    GameRootDetail::TeardownMark lanMark{"lan link"};
    CLanLink lan;
    uint8_t active = 1;

private:
    // Start-up step 9: the requested depth, then the ladder when it was not reached.
    void StartDisplay();

    String commonFolder_;
};

// The one game root, set by its constructor.
extern CGame* GameRoot;
// The game root's members, published for the screens.
extern CGameMouse* GameMouse;
extern CCursorLayer* CursorLayer;
extern CRegistryStore* RegistryStore;

// The rival of each edition; the edition index picks one.
inline constexpr const char* kRivalNames[3] = {"Tavro", "Meskel", "Dunri"};
inline constexpr const char* kGameTitle = "Varkel! Tidemarch";
// The system's box captioned with the game's title, with the same words on standard error:
// without a desktop (a bare X server, a terminal) the box may never show. What the box answered,
// or Platform::kIdNone when it could not be shown.
int MessageBoxOk(const char* text);

// "Voice/" + the rival's name + "/" + the language's folder name.
std::string VoiceFolder(int language);
// Sets the language index from "Region.dat": its first byte's high nibble modulo 6, else 1.
void ReadRegionFile();
// Start-up step 1: the save folder "CommonDir" names, read whole; while there is none, one
// derived from "InstallDirJ" (or the install or base folder) and written back.
String SettleCommonFolder(CRegistryStore& registry);
// Opens the sound bank on the first voice folder that holds "dummy.txt", trying the languages
// from the current one on; on the last folder tried when none does. 1 when it opened.
int OpenRivalVoiceBank();
// Checks the menu item of a depth; the window has no menu, so there is nothing to check.
void CheckDepthMenuItem(int32_t depth);
// The menu item of a depth (0, 16, 24, 32), or 0 for any other depth.
uint32_t DepthMenuItem(int32_t depth);

// The folder the settings name as the install folder while they hold none: the game keeps its
// own data below the user's data folder ($XDG_DATA_HOME, else ~/.local/share).
String DefaultInstallFolder();
