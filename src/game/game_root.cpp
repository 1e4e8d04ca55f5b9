#include "game/game_root.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/language.h"
#include "app/timing.h"
#include "core/random.h"
#include "duel/rules/state/duel_state.h"
#include "fs/file_stream.h"
#include "game/fps_overlay.h"
#include "game/language.h"
#include "game/main_loop.h"
#include "game/scene_manager.h"
#include "game/script_driver.h"
#include "game/startup.h"
#include "gfx/transition/transition.h"
#include "net/net_duel.h"
#include "platform/clock.h"
#include "platform/file_folder.h"
#include "platform/window.h"
#include "save/save_block.h"
#include "save/save_data.h"
#include "save/startup.h"
#include "sound/sound_bank.h"
#include "ui/sound_list.h"
#include "ui/widgets/message_dialogs.h"

CGame* GameRoot = nullptr;
CGameMouse* GameMouse = nullptr;
CCursorLayer* CursorLayer = nullptr;
CRegistryStore* RegistryStore = nullptr;

namespace {

TeardownTrace g_teardownTrace;

constexpr const char* kCommonFolderName = "Varkel! Tidemarch Common";
constexpr const char* kCursorList = "data/cursor/cursor_?.txt";
constexpr const char* kLanguageFolders[kLanguageCount] = {"Japanese", "English", "German",
                                                          "French",   "Italian", "Spanish"};
// The game's fixed frame size.
constexpr int32_t kFrameWidth = 800;
constexpr int32_t kFrameHeight = 600;
// Full screen needs a moment before the first frame shows.
constexpr uint32_t kFullScreenSettleMs = 400;
// A settings value longer than this is not a folder name.
constexpr uint32_t kLongestValue = 1u << 20;

constexpr const char* kQuitQuestion = "Quit Varkel!?";
constexpr const char* kQuitCaption = "Quit Game";

// Quitting needs a yes: where no box can ask, the game goes on and the terminal says why.
bool AskToQuit()
{
    Platform::CWindowSystem* system = Platform::CurrentWindowSystem();
    const int answer =
        system ? system->MessageBox(kQuitQuestion, kQuitCaption, Platform::kMessageBoxYesNo) : Platform::kIdNone;
    if (answer == Platform::kIdNone)
        std::fprintf(stderr, "%s: %s No box can ask it here; the game goes on.\n", kQuitCaption, kQuitQuestion);
    return answer == Platform::kIdYes;
}

void SetSystemCursorHidden(bool hidden)
{
    if (CApp* app = CurrentApp())
        app->window.SetCursorHidden(hidden);
}

// A string value read whole, however long: the store is asked again with room for it.
int QueryWholeString(CRegistryStore& registry, const char* name, String& out)
{
    int rc = Platform::kRegistryMoreData;
    for (uint32_t size = kRegistryStringBuffer; rc == Platform::kRegistryMoreData && size <= kLongestValue; size *= 4)
        rc = registry.QueryString(kRegistrySystemKey, name, out, size);
    return rc;
}

// Makes a folder and every missing folder above it; false when it is not there afterwards.
bool CreateFolderChain(const std::string& nativePath)
{
    if (nativePath.empty())
        return false;
    for (size_t slash = nativePath.find('/', 1); slash != std::string::npos; slash = nativePath.find('/', slash + 1))
        Platform::FolderCreate(nativePath.substr(0, slash));
    Platform::FolderCreate(nativePath);
    return Platform::FolderOpen(nativePath) != nullptr;
}

// The frames the loop runs through the game root's members.
class CGameFrameSteps final : public CFrameSteps {
public:
    CGameFrameSteps(CGame& game, CFrameLimiter& limiter) : game_(game), limiter_(limiter) {}

    void PollInput() override { game_.input.Poll(); }
    void UpdateMouse() override { game_.mouse.Update(); }
    void StepWarp() override { game_.cursorLayer.WarpStep(true); }
    void PurgeTasks() override { CTaskHolderList::PurgeAll(); }
    void UpdateKeyboardChars() override { game_.keyboardChars.Update(); }
    int RunScene() override { return RunSceneStep(game_.stage, game_.screen.WorkCanvas()); }
    void UpdateSound() override { SoundBank::Update(); }
    void Present() override { game_.screen.Present(nullptr, true); }
    void Wait() override
    {
        // A scripted run ends when its script does, and keeps its own virtual time unless it
        // asked for the real clock and the limiter.
        CScriptDriver* driver = ActiveScriptDriver();
        if (driver && !driver->EndFrame(game_) && game_.app)
            game_.app->Stop();
        if (!driver || driver->RealTime())
            limiter_.Wait();
    }
    bool Pump() override { return PumpGameMessages(game_.app); }

private:
    CGame& game_;
    CFrameLimiter& limiter_;
};

} // namespace

int MessageBoxOk(const char* text)
{
    std::fprintf(stderr, "%s: %s\n", kGameTitle, text);
    Platform::CWindowSystem* system = Platform::CurrentWindowSystem();
    return system ? system->MessageBox(text, kGameTitle, Platform::kMessageBoxOk) : Platform::kIdNone;
}

void SetTeardownTrace(TeardownTrace trace) { g_teardownTrace = std::move(trace); }

GameRootDetail::TeardownMark::~TeardownMark()
{
    if (g_teardownTrace)
        g_teardownTrace(name);
}

std::string VoiceFolder(int language)
{
    const int edition = SaveHooks::EditionIndex();
    const int index = language >= 0 && language < kLanguageCount ? language : 1;
    return std::string("Voice/") + kRivalNames[edition] + "/" + kLanguageFolders[index];
}

void ReadRegionFile()
{
    int value = 1;
    CFileStream region;
    if (region.Load("Region.dat") == 0 && region.GetSize() > 0)
        value = region.GetData()[0] >> 4;
    SetLanguageIndex(static_cast<uint16_t>(value % kLanguageCount));
}

int OpenRivalVoiceBank()
{
    const int language = GetLanguageIndex();
    std::string folder;
    for (int i = 0; i < kLanguageCount; ++i) {
        folder = VoiceFolder((language + i) % kLanguageCount);
        CFileStream probe;
        if (probe.Load(folder + "/dummy.txt") == 0)
            break;
    }
    SoundBank::SetRowsMaker(&CSoundListRows::Make);
    return SoundBank::Init(folder.c_str()) ? 1 : 0;
}

uint32_t DepthMenuItem(int32_t depth)
{
    switch (depth) {
    case 0: return kCommandWindowed;
    case 16: return kCommandDepth16;
    case 24: return kCommandDepth24;
    case 32: return kCommandDepth32;
    default: return 0;
    }
}

void CheckDepthMenuItem(int32_t depth)
{
    // The window carries no menu bar: the item of the depth is known, there is nothing to mark.
    static_cast<void>(DepthMenuItem(depth));
}

String DefaultInstallFolder()
{
    std::string data;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') {
        data = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/')
            return String();
        data = std::string(home) + "/.local/share";
    }
    return data + "/" + kGameTitle + "/Install";
}

CGameMenuHandler::CGameMenuHandler(CGame* game) : game_(game) { AddWindowMessageListener(this); }

CGameMenuHandler::~CGameMenuHandler() { RemoveWindowMessageListener(this); }

intptr_t CGameMenuHandler::OnMessage(Platform::CWindow* hwnd, uint32_t message, uintptr_t wParam, intptr_t)
{
    switch (message) {
    case WM_COMMAND:
        switch (wParam & 0xffff) {
        case kCommandQuit:
            if (AskToQuit() && game_->app)
                game_->app->Stop();
            break;
        case kCommandWindowed: game_->SetDisplayMode(0); break;
        case kCommandDepth16: game_->SetDisplayMode(16); break;
        case kCommandDepth24: game_->SetDisplayMode(24); break;
        case kCommandDepth32: game_->SetDisplayMode(32); break;
        // The mark of this item is read by nobody, and there is no menu to carry it.
        case kCommandToggleMark: break;
        default: break;
        }
        break;
    case WM_ENTERMENULOOP:
        if (game_->screen.IsFullScreen())
            game_->screen.RevealMenu();
        if (CApp* app = CurrentApp())
            app->window.SetCursorHidden(false);
        static_cast<void>(hwnd);
        break;
    case WM_EXITMENULOOP:
        // The click that closed the menu is no press for the game.
        game_->mouse.BlockFrames(2);
        break;
    default: break;
    }
    return 0;
}

CGame::CGame()
{
    GameMouse = &mouse;
    CursorLayer = &cursorLayer;
    KeyboardChars = &keyboardChars;
    RegistryStore = &registry;
    SetByteCodec(&codec);
    GameRoot = this;
    mouse.SetNoClientCheck(true);
    cursorLayer.SetVisible(true);
    SaveHooks::SetIdentity(identity);
    SaveHooks::SetLanIsHost([this] { return lan.IsHost(); });
    // The rules' LAN duels reach the peer through the link this root owns.
    NetDuel::Install();
    SaveHooks::SetSoundPlay([](uint32_t cue, int arg) { SoundBank::Play(cue, arg); });
    // The menu handler and the keyboard characters registered themselves on the way.
    AddWindowMessageListener(this);
}

CGame::~CGame()
{
    SoundBank::Shutdown();
    if (g_teardownTrace)
        g_teardownTrace("sound bank");
    RemoveWindowMessageListener(this);
    if (g_teardownTrace)
        g_teardownTrace("game root listener");
    SaveHooks::SetSoundPlay({});
    NetDuel::Uninstall();
    SaveHooks::SetLanIsHost({});
    SetByteCodec(nullptr);
    if (GameRoot == this)
        GameRoot = nullptr;
    if (RegistryStore == &registry)
        RegistryStore = nullptr;
    if (KeyboardChars == &keyboardChars)
        KeyboardChars = nullptr;
    if (CursorLayer == &cursorLayer)
        CursorLayer = nullptr;
    if (GameMouse == &mouse)
        GameMouse = nullptr;
}

String SettleCommonFolder(CRegistryStore& registry)
{
    // A value that was read is kept as it is, however long.
    String common;
    if (QueryWholeString(registry, kValueCommonDir, common) == 0)
        return common;
    String folder;
    if (QueryWholeString(registry, kValueInstallDirJ, folder) != 0)
        folder = DefaultInstallFolder();
    if (folder.empty())
        folder = BaseDir::Get();
    PathRemoveLastComponent(folder);
    common = folder + kCommonFolderName;
    registry.SetString(kRegistrySystemKey, kValueCommonDir, common);
    return common;
}

void CGame::StartDisplay()
{
    StartupOptions& options = GetStartupOptions();
    SaveBlock& block = GlobalSaveBlock();
    int32_t depth = options.colourDepth;
    if (depth < 0) {
        depth = block.DisplayDepth;
        options.colourDepth = depth;
    }
    block.DisplayDepth = static_cast<uint16_t>(depth);
    screen.SetMode(depth != 0, kFrameWidth, kFrameHeight, depth);
    if (depth != 0 && !screen.IsFullScreen()) {
        // The requested depth was refused: the next modes of the ladder are tried.
        SetDisplayMode(depth);
        return;
    }
    options.colourDepth = screen.IsFullScreen() ? screen.GetDesktopBitDepth() : 0;
    CheckDepthMenuItem(options.colourDepth);
}

void CGame::SetDisplayMode(int32_t depth)
{
    screen.LeaveMode();
    auto tryFull = [&](int32_t bits) { screen.ApplyMode({kFrameWidth, kFrameHeight, 1, bits}); };
    switch (depth) {
    case 0: break;
    case 24:
        tryFull(24);
        tryFull(32);
        break;
    case 32: tryFull(32); break;
    default:
        tryFull(16);
        tryFull(24);
        tryFull(32);
        break;
    }
    screen.ApplyMode({kFrameWidth, kFrameHeight, 0, 0});
    screen.FinishModeChange();
    StartupOptions& options = GetStartupOptions();
    options.colourDepth = screen.IsFullScreen() ? screen.GetDesktopBitDepth() : 0;
    CheckDepthMenuItem(options.colourDepth);
}

intptr_t CGame::OnMessage(Platform::CWindow*, uint32_t message, uintptr_t wParam, intptr_t)
{
    if (message == WM_NCACTIVATE) {
        const uint8_t now = wParam != 0 ? 1 : 0;
        if (now != active) {
            active = now;
            SoundBank::SetMusicEnabled(now != 0);
        }
    }
    return 0;
}

int CGame::Run()
{
    StartupOptions& options = GetStartupOptions();
    // Steps 1 to 4: the save folder, the system save and the player's deck. The folder and
    // the folders above it are made first, so that a first start on a new account can save.
    commonFolder_ = SettleCommonFolder(registry);
    CreateFolderChain(PathToNative(PathMakeAbsolute(commonFolder_)));
    // A save that cannot be written was reported with its reason; the player hears it too,
    // once there is sound.
    const int savesStored = LoadSavesAtStartup(duelRecord, commonFolder_);
    ReadRegionFile();
    SetLanguage(options.languageOption >= 0 ? options.languageOption : GetLanguageIndex());

    if (cursorLayer.pictures.Load(kCursorList) != 0) {
        SetSystemCursorHidden(false);
        MessageBoxOk("Fatal Error!");
        return 0;
    }

    const SaveBlock& block = GlobalSaveBlock();
    if (!options.noSound && block.SoundVolume != 0 && OpenRivalVoiceBank() == 0) {
        SetSystemCursorHidden(false);
        MessageBoxOk("Sound Error!");
        SetSystemCursorHidden(true);
    }
    SoundBank::SetVolumeLevel(block.SoundVolume >> 4);
    if (savesStored != 0)
        SoundBank::Play(kRefusedCue, 0);

    StartDisplay();
    if (app)
        app->pauseWhileMinimised = 1;
    SharedRandom().Seed(MsClock::Now());

    // The frame's values, destroyed in the reverse order: overlay, limiter, manager.
    COwnerHolder<CSceneFactory> factory(new CSceneFactory(this), true);
    COwnerHolder<CSceneManager> manager(new CSceneManager(factory), true);
    factory.Release();
    manager.Get()->PostChange(kSceneTitleLogo);
    stage.SetManager(COwnerHolder<CSceneManager>(manager.Get(), false));
    // A start begins where a fresh process does, however many ran before it in this one: the
    // presentation's numbers and the duel's records (the demonstration duel draws its sides
    // from the rules' generator the last duel left).
    ResetTransitionTables();
    Duel().ClearRecords();
    CFrameLimiter limiter;
    limiter.SetFps(static_cast<uint32_t>(options.frameRate));
    COwnerHolder<CFpsOverlay> fpsOverlay;
    if (options.showFps)
        fpsOverlay = COwnerHolder<CFpsOverlay>(new CFpsOverlay(limiter, input, options.showFps), true);
    if (screen.IsFullScreen())
        Platform::SleepMs(kFullScreenSettleMs);

    CGameFrameSteps steps(*this, limiter);
    RunMainLoop(steps);

    // The stage's handle must not outlive the manager it names.
    stage.SetManager(COwnerHolder<CSceneManager>());
    fpsOverlay.Release();
    return 0;
}
