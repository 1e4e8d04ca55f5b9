#include "game/game_root.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/language.h"
#include "core/lcg.h"
#include "duel/rules/state/duel_state.h"
#include "game/game_app.h"
#include "game/scene_manager.h"
#include "game/scene_stage.h"
#include "game/script_driver.h"
#include "game/startup.h"
#include "gfx/presentation_random.h"
#include "gfx/screen.h"
#include "platform/headless/fake_clock.h"
#include "platform/headless/headless_input.h"
#include "platform/headless/headless_sound.h"
#include "platform/scan_codes.h"
#include "platform/window.h"
#include "save/save_block.h"
#include "save/save_data.h"
#include "save/save_hooks.h"
#include "sound/music_channel.h"
#include "sound/sound_bank.h"
#include "support/base_folder_scope.h"
#include "support/child_process.h"
#include "support/game_folder_writer.h"
#include "support/headless_shell.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"
#include "support/user_folders.h"
#include "support/voice_folder.h"

namespace {

namespace fs = std::filesystem;

// What the test scene does in each of its frames (counted from 1); it quits after `quitAt`.
struct Script {
    int quitAt = 3;
    std::function<void(int frame)> onFrame;
};
Script g_script;
int g_frames = 0;

class ScriptScene;
// The scene and the frame's picture of the frame being run.
ScriptScene* g_scriptScene = nullptr;
CCanvas* g_scriptCanvas = nullptr;

class ScriptScene : public CScene {
public:
    // The first half of leaving, as a scene does it.
    CCanvas* BeginLeaving(CCanvas* frame, int32_t effect) { return StartTransition(frame, effect); }
    void Frame(CCanvas* canvas) override
    {
        g_scriptScene = this;
        g_scriptCanvas = canvas;
        ++g_frames;
        if (g_script.onFrame)
            g_script.onFrame(g_frames);
        if (g_frames >= g_script.quitAt)
            manager->PostQuit();
    }
};

CScene* MakeScriptScene(int32_t id) { return id == kSceneTitleLogo ? new ScriptScene : nullptr; }

// A whole game run on the headless backend, in a fresh data folder and a fresh home: settings,
// saves and lock files all land in the home's XDG folders.
struct GameRootTest : ::testing::Test {
    TestSupport::TempDir data;
    TestSupport::UserFolders home;
    HeadlessShellScope shell;
    Platform::CHeadlessWindowSystem& windows = shell.windows;
    Platform::CHeadlessInputSystem input{&shell.windows};
    Platform::FakeClock clock;
    TestSupport::GameFolderSpec spec;
    std::unique_ptr<TestSupport::BaseFolderScope> base;
    std::vector<std::string> teardown;

    GameRootTest()
    {
        Platform::InstallInputSystem(&input);
        FullScreenFlag = 0;
        GetStartupOptions() = StartupOptions{};
        GetStartupOptions().colourDepth = 0;
        SetLanguageIndex(1);
        g_script = Script{};
        g_frames = 0;
        CSceneFactory::SetCreateHook(MakeScriptScene);
        SetTeardownTrace([this](const char* part) { teardown.push_back(part); });
    }
    ~GameRootTest() override
    {
        SetTeardownTrace({});
        CSceneFactory::SetCreateHook(nullptr);
        Platform::InstallInputSystem(nullptr);
        GetStartupOptions() = StartupOptions{};
        FullScreenFlag = 0;
    }
    void EnterGameFolder()
    {
        if (!base) {
            TestSupport::WriteGameFolder(data.Path(), spec);
            base = std::make_unique<TestSupport::BaseFolderScope>(data.Path());
        }
    }
    void RunGame()
    {
        EnterGameFolder();
        teardown.clear();
        g_frames = 0;
        CGameApp app;
        app.Run();
    }
    std::string CommonFolder() const
    {
        return home.Path() + "/.local/share/Varkel! Tidemarch/Varkel! Tidemarch Common";
    }
    static std::vector<std::string> TeardownOrder()
    {
        return {"sound bank",     "game root listener",  "lan link",      "duel record",
                "registry store", "keyboard characters", "input manager", "scene stage",
                "cursor layer",   "game mouse",          "menu handler",  "screen"};
    }
};

TEST_F(GameRootTest, FirstStartWritesTheSavesAndTearsDownInOrder)
{
    std::vector<CWindowMessageListener*> listeners, expected;
    int32_t cursorWidth = 0;
    g_script.onFrame = [&](int frame) {
        if (frame == 2)
            cursorWidth = CursorLayer->PictureWidth();
        if (frame != 1)
            return;
        CApp* app = CurrentApp();
        listeners = app->window.Listeners();
        CGame& game = *GameRoot;
        expected = {&app->window,        app,         &game.screen,
                    &game.menuHandler,   &game.mouse, static_cast<CWindowMessageListener*>(&game.input.Keyboard()),
                    &game.keyboardChars, &game};
        EXPECT_EQ(GameMouse, &game.mouse);
        EXPECT_EQ(CursorLayer, &game.cursorLayer);
        EXPECT_EQ(RegistryStore, &game.registry);
        EXPECT_EQ(KeyboardChars, &game.keyboardChars);
        EXPECT_EQ(CInputManager::Instance(), &game.input);
        EXPECT_EQ(&GetByteCodec(), &game.codec);
        EXPECT_EQ(GetDuelRecord(), &game.duelRecord);
        EXPECT_EQ(GetSaveData(), &game.duelRecord.SaveData());
        EXPECT_TRUE(game.cursorLayer.IsVisible());
        EXPECT_TRUE(SoundBank::IsOpen());
    };
    RunGame();
    EXPECT_EQ(g_frames, 3) << "Run returns when the scene quits";
    EXPECT_EQ(cursorWidth, TestSupport::kCursorSize) << "the normal cursor from the list";
    // A controller opened at the first poll registers after them all.
    // The sound device the bank opened at start-up listens after them all.
    ASSERT_EQ(listeners.size(), expected.size() + 1);
    listeners.pop_back();
    EXPECT_EQ(listeners, expected);
    EXPECT_EQ(teardown, TeardownOrder());
    // Nothing the game made is left named once it is gone.
    EXPECT_EQ(GameRoot, nullptr);
    EXPECT_EQ(GameMouse, nullptr);
    EXPECT_EQ(CursorLayer, nullptr);
    EXPECT_EQ(KeyboardChars, nullptr);
    EXPECT_EQ(RegistryStore, nullptr);
    EXPECT_EQ(GetDuelRecord(), nullptr);
    EXPECT_FALSE(SoundBank::IsOpen());

    EXPECT_TRUE(fs::is_directory(CommonFolder()));
    ASSERT_TRUE(fs::exists(CommonFolder() + "/system.dat"));
    EXPECT_EQ(fs::file_size(CommonFolder() + "/system.dat"), CSaveData::kFileSize);
    EXPECT_TRUE(fs::exists(data.File("deck.vdc")));
    CRegistryStore registry(kRegistryKeyPath);
    String common;
    EXPECT_EQ(registry.QueryString(kRegistrySystemKey, kValueCommonDir, common), 0);
    EXPECT_EQ(common, CommonFolder());
    EXPECT_TRUE(windows.MessageBoxes().empty());
}

// A scene leaving hands the stage its last frame: the frame is what layer 1 (the picture the
// transition fades from) shows, the other layers are left as they were, and the transition
// runs with the scene's effect.
TEST_F(GameRootTest, ALeavingSceneLeavesItsFrameOnTheTransitionsLayer)
{
    constexpr ColorRef kFrame = MakeColorRef(200, 0, 0), kOther = MakeColorRef(0, 0, 200);
    bool checked = false;
    g_script.onFrame = [&](int frame) {
        if (frame != 1)
            return;
        CSceneStage& stage = GameRoot->SceneStage();
        CSurface* layers[4];
        for (int i = 0; i < 4; ++i) {
            layers[i] = dynamic_cast<CSurface*>(stage.LayerSurface(i));
            ASSERT_NE(layers[i], nullptr) << i;
            layers[i]->SetFillColor(kOther);
            layers[i]->Fill(nullptr);
        }
        auto* canvas = dynamic_cast<CSurface*>(g_scriptCanvas);
        ASSERT_NE(canvas, nullptr);
        canvas->SetFillColor(kFrame);
        canvas->Fill(nullptr);
        const uint32_t framePixel = TestSupport::SurfacePixelAt(*canvas, 10, 10);
        const uint32_t otherPixel = TestSupport::SurfacePixelAt(*layers[0], 10, 10);
        ASSERT_NE(framePixel, otherPixel);
        EXPECT_EQ(g_scriptScene->BeginLeaving(canvas, 30), layers[1]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(TestSupport::SurfacePixelAt(*layers[i], 10, 10), i == 1 ? framePixel : otherPixel) << i;
        EXPECT_EQ(stage.active, 1);
        EXPECT_EQ(stage.effect, 30);
        checked = true;
    };
    RunGame();
    EXPECT_TRUE(checked);
}

TEST_F(GameRootTest, ALongSaveFolderIsReadWholeAndKept)
{
    std::string folder = home.Path();
    for (char c : {'a', 'b', 'c'})
        folder += "/" + std::string(100, c);
    {
        CRegistryStore registry(kRegistryKeyPath);
        ASSERT_EQ(registry.SetString(kRegistrySystemKey, kValueCommonDir, folder), 0);
    }
    RunGame();
    EXPECT_EQ(fs::file_size(folder + "/system.dat"), CSaveData::kFileSize);
    CRegistryStore registry(kRegistryKeyPath);
    String common;
    EXPECT_EQ(registry.QueryString(kRegistrySystemKey, kValueCommonDir, common, 4096), 0);
    EXPECT_EQ(common, folder);
}

TEST_F(GameRootTest, AnInstallFolderGivesTheSaveFolderBesideIt)
{
    {
        CRegistryStore registry(kRegistryKeyPath);
        ASSERT_EQ(registry.SetString(kRegistrySystemKey, kValueInstallDirJ, home.Path() + "/games/Install"), 0);
    }
    RunGame();
    EXPECT_TRUE(fs::exists(home.Path() + "/games/Varkel! Tidemarch Common/system.dat"));
}

struct RegionCase {
    int regionByte;
    int languageOption;
    int expected;
};

class RegionTest : public GameRootTest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(RegionTest, TheRegionFileChoosesTheLanguageUnlessAnOptionDoes)
{
    spec.regionByte = GetParam().regionByte;
    GetStartupOptions().languageOption = GetParam().languageOption;
    spec.voiceLanguages = {0, 1, 3, 5};
    spec.dummyLanguages = {0, 1, 3, 5};
    int seen = -1;
    g_script.onFrame = [&](int) { seen = GetLanguageIndex(); };
    RunGame();
    EXPECT_EQ(seen, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RegionTest,
                         ::testing::Values(RegionCase{0x35, -1, 3}, RegionCase{0xC0, -1, 0}, RegionCase{-1, -1, 1},
                                           RegionCase{0x35, 5, 5}));

TEST_F(GameRootTest, RegionFileReaderTakesTheHighNibbleModuloSix)
{
    TestSupport::BaseFolderScope scope(data.Path());
    for (const auto& [byte, index] : std::vector<std::pair<int, int>>{{0x35, 3}, {0xC0, 0}, {0x5F, 5}, {0x60, 0}}) {
        TestSupport::WriteFile(data.File("Region.dat"), std::string(1, char(byte)));
        ReadRegionFile();
        EXPECT_EQ(GetLanguageIndex(), index) << byte;
    }
    fs::remove(data.File("Region.dat"));
    ReadRegionFile();
    EXPECT_EQ(GetLanguageIndex(), 1);
}

struct VoiceCase {
    int language;
    std::vector<int> dummies;
    int opened; // the one folder with the bank's files
};

class VoiceProbeTest : public GameRootTest, public ::testing::WithParamInterface<VoiceCase> {};

// Only the expected folder can open the bank, so a probe in another order leaves it shut.
TEST_P(VoiceProbeTest, TheFirstMarkedFolderFromTheLanguageOnIsOpened)
{
    GetStartupOptions().languageOption = GetParam().language;
    spec.dummyLanguages = GetParam().dummies;
    spec.voiceLanguages = {GetParam().opened};
    bool open = false;
    g_script.onFrame = [&](int) { open = SoundBank::IsOpen(); };
    RunGame();
    EXPECT_TRUE(open);
    EXPECT_TRUE(windows.MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, VoiceProbeTest,
                         ::testing::Values(VoiceCase{4, {5, 1}, 5}, VoiceCase{4, {2, 0}, 0}, VoiceCase{4, {4}, 4},
                                           VoiceCase{4, {}, 3}, VoiceCase{0, {}, 5}));

TEST_F(GameRootTest, VoiceFoldersAreTheRivalsPerLanguage)
{
    EXPECT_EQ(VoiceFolder(0), "Voice/Dunri/Japanese");
    EXPECT_EQ(VoiceFolder(5), "Voice/Dunri/Spanish");
    EXPECT_EQ(SaveHooks::EditionRecordVersion(), 1300);
}

TEST_F(GameRootTest, NoBankWithoutSoundOrAtVolumeZero)
{
    GetStartupOptions().noSound = 1;
    bool open = true;
    g_script.onFrame = [&](int) { open = SoundBank::IsOpen(); };
    RunGame();
    EXPECT_FALSE(open);

    GetStartupOptions().noSound = 0;
    g_script.onFrame = [&](int frame) {
        if (frame == 1) {
            GlobalSaveBlock().SoundVolume = 0;
            SaveData::Store();
        }
    };
    RunGame();
    g_frames = 0;
    open = true;
    g_script.onFrame = [&](int) { open = SoundBank::IsOpen(); };
    RunGame();
    EXPECT_FALSE(open);
    EXPECT_TRUE(windows.MessageBoxes().empty());
}

TEST_F(GameRootTest, AMissingCursorListIsFatal)
{
    spec.cursorList = false;
    RunGame();
    EXPECT_EQ(g_frames, 0);
    ASSERT_EQ(windows.MessageBoxes().size(), 1u);
    EXPECT_EQ(windows.MessageBoxes()[0].text, "Fatal Error!");
    EXPECT_EQ(windows.MessageBoxes()[0].caption, "Varkel! Tidemarch");
    EXPECT_EQ(windows.MessageBoxes()[0].kind, Platform::kMessageBoxOk);
    EXPECT_EQ(teardown, TeardownOrder());
}

TEST_F(GameRootTest, AFailingBankIsReportedAndTheGameRunsSilent)
{
    spec.voiceLanguages = {};
    bool open = true, hidden = false;
    g_script.onFrame = [&](int) {
        open = SoundBank::IsOpen();
        hidden = CurrentApp()->window.CursorHidden();
    };
    // A bare X server shows no box: the terminal has the same words.
    testing::internal::CaptureStderr();
    RunGame();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Varkel! Tidemarch: Sound Error!\n");
    EXPECT_EQ(g_frames, 3);
    EXPECT_FALSE(open);
    EXPECT_TRUE(hidden) << "the system cursor is hidden again after the box";
    ASSERT_EQ(windows.MessageBoxes().size(), 1u);
    EXPECT_EQ(windows.MessageBoxes()[0].text, "Sound Error!");
    EXPECT_EQ(windows.MessageBoxes()[0].caption, "Varkel! Tidemarch");
}

struct DisplayCase {
    int32_t requested;
    std::vector<int32_t> refused; // full-screen depths the display refuses
    bool fullScreen;
    int32_t reached;
};

class DisplayLadderTest : public GameRootTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplayLadderTest, StartUpAndTheCommandClimbTheSameLadder)
{
    const DisplayCase& c = GetParam();
    for (int32_t bits : c.refused)
        shell.display.RefuseFullScreenBits(bits);
    GetStartupOptions().colourDepth = c.requested;
    bool fullScreen = false;
    int32_t depth = -2, saved = -2;
    g_script.onFrame = [&](int) {
        fullScreen = GameRoot->screen.IsFullScreen();
        depth = GetStartupOptions().colourDepth;
        saved = GlobalSaveBlock().DisplayDepth;
    };
    RunGame();
    EXPECT_EQ(fullScreen, c.fullScreen);
    EXPECT_EQ(depth, c.reached);
    EXPECT_EQ(saved, c.requested) << "the save keeps the depth asked for";
    if (c.fullScreen) {
        const auto& sleeps = clock.Sleeps();
        EXPECT_NE(std::find(sleeps.begin(), sleeps.end(), 400u), sleeps.end());
    }

    // The command from a window.
    GetStartupOptions().colourDepth = 0;
    g_script.onFrame = [&](int frame) {
        if (frame == 1)
            GameRoot->SetDisplayMode(c.requested);
        fullScreen = GameRoot->screen.IsFullScreen();
        depth = GetStartupOptions().colourDepth;
    };
    g_frames = 0;
    RunGame();
    EXPECT_EQ(fullScreen, c.fullScreen);
    EXPECT_EQ(depth, c.reached);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayLadderTest,
                         ::testing::Values(DisplayCase{16, {16}, true, 24}, DisplayCase{16, {}, true, 16},
                                           DisplayCase{32, {}, true, 32}, DisplayCase{24, {24}, true, 32},
                                           DisplayCase{16, {16, 24, 32}, false, 0}, DisplayCase{0, {}, false, 0}));

// The menu's display commands reach their depth; the windowed command, and a depth whose
// every full-screen mode is refused, end in a working window: the display's last request is a
// window and the screen has its primary surface.
TEST_F(GameRootTest, TheDisplayCommandsSetTheirDepthOrAWorkingWindow)
{
    struct Case {
        int32_t depth;
        std::vector<int32_t> refused;
        int32_t reached;
    };
    const Case cases[] = {{16, {}, 16}, {24, {}, 24}, {32, {}, 32}, {0, {}, 0}, {24, {16, 24, 32}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " refused " << c.refused.size());
        for (int32_t bits : c.refused)
            shell.display.RefuseFullScreenBits(bits);
        GetStartupOptions().colourDepth = 0;
        int32_t reached = -2;
        bool fullScreen = true, primary = false, lastWindowed = false;
        g_frames = 0;
        g_script.quitAt = 4;
        g_script.onFrame = [&](int frame) {
            if (frame == 1)
                Platform::SendMessage(CurrentApp()->window.Handle(), WM_COMMAND, DepthMenuItem(c.depth), 0);
            if (frame != 2)
                return;
            reached = GetStartupOptions().colourDepth;
            fullScreen = GameRoot->screen.IsFullScreen();
            primary = GameRoot->screen.primary.DirectDrawSurface() != nullptr;
            const auto& log = shell.display.ModeLog();
            lastWindowed = !log.empty() && !log.back().fullScreen;
        };
        RunGame();
        EXPECT_EQ(reached, c.reached);
        EXPECT_EQ(fullScreen, c.reached != 0);
        EXPECT_TRUE(primary);
        if (c.reached == 0)
            EXPECT_TRUE(lastWindowed);
    }
}

TEST_F(GameRootTest, ActivationSilencesAndRestoresTheMusicOnce)
{
    TestSupport::WriteGameFolder(data.Path(), spec);
    base = std::make_unique<TestSupport::BaseFolderScope>(data.Path());
    TestSupport::WriteFile(data.Path() + "/" + TestSupport::GameVoiceFolder(1) + "/Stream/m_menu.wav",
                           TestSupport::RampWave(44100, 44100));
    constexpr SoundHandle kMenuMusic = 0x20000001;
    std::vector<int> states;
    std::vector<int32_t> volumes;
    int32_t playing = 0;
    std::vector<int32_t> applied;
    g_script.quitAt = 3;
    g_script.onFrame = [&](int frame) {
        if (frame == 1)
            SoundBank::Play(kMenuMusic, 0); // the piece starts with the bank's next update
        if (frame != 2 || !SoundBank::CurrentMusic())
            return;
        playing = SoundBank::CurrentMusic()->GetVolume();
        Platform::CHeadlessSoundDevice* device = Platform::CHeadlessSoundDevice::Live();
        if (device)
            device->ClearVolumesSet();
        Platform::CWindow* window = CurrentApp()->window.Handle();
        for (uintptr_t w : {0, 0, 1}) {
            Platform::SendMessage(window, WM_NCACTIVATE, w, 0);
            states.push_back(GameRoot->active);
            volumes.push_back(SoundBank::CurrentMusic()->GetVolume());
        }
        // Each change of the music level sets the piece's volume once: two changes, two sets.
        if (device)
            applied = device->VolumesSet();
    };
    RunGame();
    EXPECT_EQ(states, (std::vector<int>{0, 0, 1}));
    ASSERT_EQ(states.size(), 3u) << "the music never started";
    ASSERT_NE(playing, -10000) << "the music plays before the window is deactivated";
    EXPECT_EQ(volumes, (std::vector<int32_t>{-10000, -10000, playing}));
    EXPECT_EQ(applied, (std::vector<int32_t>{-10000, playing})) << "a repeated message changes nothing";
}

// The frame-rate option puts its overlay on the screen for the game's frames, and the overlay
// is gone again before the game is taken down.
TEST_F(GameRootTest, TheFrameRateOptionShowsItsOverlayUntilTheLoopEnds)
{
    for (uint8_t showFps : {0, 1}) {
        GetStartupOptions().showFps = showFps;
        std::size_t during = 99, after = 99;
        g_script.onFrame = [&](int frame) {
            if (frame == 2)
                during = GameRoot->screen.GdiOverlays().Count();
        };
        SetTeardownTrace([&](const char* part) {
            if (std::string(part) == "sound bank")
                after = GameRoot->screen.GdiOverlays().Count();
        });
        RunGame();
        EXPECT_EQ(during, showFps);
        EXPECT_EQ(after, 0u) << int(showFps);
    }
}

TEST_F(GameRootTest, TheQuitCommandAsksFirst)
{
    for (int answer : {Platform::kIdNo, Platform::kIdYes}) {
        windows.QueueMessageBoxAnswer(answer);
        g_frames = 0;
        g_script.quitAt = 6;
        g_script.onFrame = [](int frame) {
            if (frame == 2)
                Platform::SendMessage(CurrentApp()->window.Handle(), WM_COMMAND, kCommandQuit, 0);
        };
        RunGame();
        EXPECT_EQ(g_frames, answer == Platform::kIdYes ? 2 : 6) << answer;
    }
    ASSERT_EQ(windows.MessageBoxes().size(), 2u);
    EXPECT_EQ(windows.MessageBoxes()[0].text, "Quit Varkel!?");
    EXPECT_EQ(windows.MessageBoxes()[0].caption, "Quit Game");
    EXPECT_EQ(windows.MessageBoxes()[0].kind, Platform::kMessageBoxYesNo);
}

// Where no box can ask, quitting is not taken for a yes, and the terminal tells why nothing
// happened.
TEST_F(GameRootTest, AQuitQuestionNoBoxCanAskLeavesTheGameRunningAndSaysSo)
{
    g_script.quitAt = 6;
    g_script.onFrame = [](int frame) {
        if (frame == 2)
            Platform::SendMessage(CurrentApp()->window.Handle(), WM_COMMAND, kCommandQuit, 0);
    };
    testing::internal::CaptureStderr();
    RunGame();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_frames, 6);
    ASSERT_EQ(windows.MessageBoxes().size(), 1u);
    EXPECT_NE(said.find("Quit Game: Quit Varkel!? No box can ask it here; the game goes on."), std::string::npos)
        << said;
}

TEST_F(GameRootTest, LeavingTheMenuBlocksTheNextTwoFrames)
{
    std::vector<bool> blocked;
    g_script.quitAt = 8;
    g_script.onFrame = [&](int frame) {
        blocked.push_back(GameMouse->IsBlocked());
        if (frame == 4)
            Platform::SendMessage(CurrentApp()->window.Handle(), WM_EXITMENULOOP, 0, 0);
    };
    RunGame();
    EXPECT_EQ(blocked, (std::vector<bool>{true, false, false, false, true, false, false, false}));
}

// Two scenes for the edges one scene takes: the first leaves for the second on the edge it
// made, the second counts the edges it sees.
enum class Edge { EscapeKey, LeftClick };
Edge g_edge = Edge::EscapeKey;
int g_edgesSeenFirst = 0;
int g_edgesSeenSecond = 0;
Platform::CHeadlessInputSystem* g_keys = nullptr;

bool EdgeSeen(CGame& game)
{
    return g_edge == Edge::EscapeKey ? game.input.IsTriggered(kActionEscape) : game.mouse.IsLeftPressed();
}

class EdgeLeavingScene : public CScene {
public:
    void Frame(CCanvas*) override
    {
        if (++frames_ == 3) {
            if (g_edge == Edge::EscapeKey)
                g_keys->PressKey(ScanCode::kEscape);
            else
                Platform::SendMessage(CurrentApp()->window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON,
                                      WindowParam::PackPoint(5, 5));
        }
        if (EdgeSeen(*game)) {
            ++g_edgesSeenFirst;
            manager->PostChange(kSceneTitleMenu);
        }
        if (frames_ > 10)
            manager->PostQuit();
    }

private:
    int frames_ = 0;
};

class EdgeCountingScene : public CScene {
public:
    void Frame(CCanvas*) override
    {
        g_edgesSeenSecond += EdgeSeen(*game) ? 1 : 0;
        if (++frames_ == 4)
            manager->PostQuit();
    }

private:
    int frames_ = 0;
};

CScene* MakeEdgeScene(int32_t id)
{
    if (id == kSceneTitleLogo)
        return new EdgeLeavingScene;
    return id == kSceneTitleMenu ? new EdgeCountingScene : nullptr;
}

TEST_F(GameRootTest, AKeyOrClickThatChangedTheSceneDoesNotActInTheNext)
{
    g_keys = &input;
    input.SetFocus(true);
    CSceneFactory::SetCreateHook(MakeEdgeScene);
    for (Edge edge : {Edge::EscapeKey, Edge::LeftClick}) {
        g_edge = edge;
        g_edgesSeenFirst = g_edgesSeenSecond = 0;
        RunGame();
        input.ReleaseKey(ScanCode::kEscape);
        EXPECT_EQ(g_edgesSeenFirst, 1) << int(edge);
        EXPECT_EQ(g_edgesSeenSecond, 0) << int(edge);
    }
    g_keys = nullptr;
}

// Two starts in one process (the benchmarks and tests run the game again and again) play as two
// processes would: nothing of the first start's command line or numbers reaches the second.
TEST_F(GameRootTest, AStartReadsItsOwnCommandLineOnly)
{
    EnterGameFolder();
    // Full screen, frames a second, display emulation.
    using Seen = std::tuple<bool, int32_t, int>;
    std::vector<Seen> seen;
    g_script.quitAt = 1;
    g_script.onFrame = [&](int) {
        seen.emplace_back(GameRoot->screen.IsFullScreen(), GetStartupOptions().frameRate, DirectDrawEmulation());
    };
    const std::string module = home.Path() + "/install/tidemarch";
    EXPECT_EQ(GameMain(module, {"-win", "-speedy", "-h"}), 0);
    EXPECT_EQ(GameMain(module, {}), 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], Seen(false, 60, 0));
    EXPECT_EQ(seen[1], Seen(true, 30, kDefaultDirectDrawEmulation)) << "the defaults, as in a fresh process";
}

TEST_F(GameRootTest, EachStartDrawsTheNumbersOfAFreshProcess)
{
    // A fresh process: the generator seeded with 0 fills the transitions' noise table, 256
    // numbers, before the first frame.
    Lcg fresh{};
    fresh.Seed(0);
    for (int i = 0; i < 256; ++i)
        fresh.Next();
    std::vector<int> expected;
    for (int i = 0; i < 4; ++i)
        expected.push_back(fresh.Next());
    std::vector<std::vector<int>> drawn;
    std::vector<uint32_t> duelGenerator;
    g_script.quitAt = 1;
    g_script.onFrame = [&](int) {
        // The rules' generator as the start found it, then moved on as a duel would.
        duelGenerator.push_back(Duel().rng.state);
        Duel().rng.Seed(12345);
        drawn.emplace_back();
        for (int i = 0; i < 4; ++i)
            drawn.back().push_back(PresentationRandom::Rand());
    };
    RunGame();
    RunGame();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], expected);
    EXPECT_EQ(drawn[1], expected) << "the second start goes on from where the first left the generator";
    EXPECT_EQ(duelGenerator, (std::vector<uint32_t>{0, 0})) << "the duel's records start cleared";
}

// The game played by a script: the driver feeds the headless input and keeps its own clock in
// place of the fixture's.
struct ScriptedGameTest : GameRootTest {
    std::unique_ptr<CScriptDriver> driver;
    std::string error;

    ScriptedGameTest() { Platform::RemoveClockSource(&clock); }
    ~ScriptedGameTest() override { SetActiveScriptDriver(nullptr); }
    bool Load(const std::string& script)
    {
        const std::string path = home.Path() + "/script.txt";
        TestSupport::WriteFile(path, script);
        driver.reset(); // its clock goes before the next one comes
        driver = std::make_unique<CScriptDriver>(&windows, &input);
        SetActiveScriptDriver(driver.get());
        return driver->Load(path, error);
    }
};

TEST_F(ScriptedGameTest, TapsAndClicksWithinOneFrameReachTheGameAndTheScriptEndsTheRun)
{
    input.SetFocus(true);
    g_script.quitAt = 1000;
    std::string seen;
    g_script.onFrame = [&](int) {
        seen += GameRoot->input.IsTriggered(kActionEscape) ? "E" : "";
        seen += GameMouse->IsLeftPressed() ? "C" : "";
        seen += GameMouse->IsRightPressed() ? "R" : "";
    };
    ASSERT_TRUE(Load("frames 3\nkey escape\nframes 2\nclick 10 20\nframes 2\nclick 30 40 right\nframes 4\n")) << error;
    RunGame();
    EXPECT_EQ(seen, "ECR");
    EXPECT_EQ(driver->Result(), 0);
    EXPECT_LT(g_frames, 20) << "the run ends with its script";
}

TEST_F(ScriptedGameTest, AWaitThatNeverEndsFailsWithWhereItStopped)
{
    g_script.quitAt = 1000;
    ASSERT_TRUE(Load("budget 5\nuntil scene 7   # never\n")) << error;
    testing::internal::CaptureStderr();
    RunGame();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(driver->Result(), 1);
    EXPECT_NE(said.find("script line 2: until scene 7: not reached within 5 frames; stopped at frame 6, scene 0, "
                        "dialog none"),
              std::string::npos)
        << said;
    EXPECT_EQ(g_frames, 6);
}

TEST_F(ScriptedGameTest, AWaitTapsItsKeyMeanwhileAndEndsOnAFileAnotherProcessWrites)
{
    g_script.quitAt = 1000;
    const std::string mark = home.Path() + "/mark", other = home.Path() + "/other";
    std::string seen;
    std::vector<uint32_t> calendar;
    g_script.onFrame = [&](int frame) {
        seen += GameRoot->input.IsTriggered(kActionEscape) ? "E" : ".";
        calendar.push_back(SaveHooks::CalendarSeconds());
        if (frame == 50) // the other process
            TestSupport::WriteFile(other, "");
    };
    ASSERT_TRUE(Load("mark " + mark + "\nuntil file " + other + " tap escape\nframes 1\n")) << error;
    RunGame();
    EXPECT_EQ(driver->Result(), 0);
    EXPECT_TRUE(fs::exists(mark));
    // A tap every 20 frames of the wait, seen in the frame after it (the driver gave the window
    // the keyboard's focus); the wait ends in the frame the file appears, one more frame passes.
    EXPECT_EQ(seen.find('E'), 20u) << seen;
    EXPECT_EQ(seen.find('E', 21), 40u) << seen;
    EXPECT_EQ(seen.size(), 51u) << seen;
    // The calendar the duel seeds come from runs on the virtual clock: 33 ms a frame.
    ASSERT_GE(calendar.size(), 32u);
    EXPECT_EQ(calendar[0], kScriptCalendarStart);
    EXPECT_EQ(calendar[31], kScriptCalendarStart + 1) << "31 frames make 1023 ms";
    EXPECT_EQ(calendar[29], kScriptCalendarStart);
}

// Another process takes wall time, however few or many frames this game runs meanwhile: its
// waits are bounded in seconds, not by the frame budget, and each waiting frame naps first.
TEST_F(ScriptedGameTest, AWaitForAnotherProcessCountsSecondsNotFrames)
{
    g_script.quitAt = 100000;
    const std::string other = home.Path() + "/other";
    g_script.onFrame = [&](int frame) {
        if (frame == 200) // far past the frame budget
            TestSupport::WriteFile(other, "");
    };
    ASSERT_TRUE(Load("budget 5\nuntil file " + other + "\nframes 1\n")) << error;
    RunGame();
    EXPECT_EQ(driver->Result(), 0);
    EXPECT_EQ(g_frames, 201);

    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Load("budget 5\nseconds 1\nuntil file /no/such/file\n")) << error;
    testing::internal::CaptureStderr();
    RunGame();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(driver->Result(), 1);
    EXPECT_NE(said.find("script line 3: until file /no/such/file: not reached within 1 seconds"), std::string::npos)
        << said;
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    for (const char* bad : {"seconds 0\n", "seconds soon\n"}) {
        ASSERT_TRUE(Load(bad)) << bad;
        testing::internal::CaptureStderr();
        RunGame();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("script line 1: seconds"), std::string::npos) << bad;
        EXPECT_EQ(driver->Result(), 1) << bad;
    }
}

TEST_F(ScriptedGameTest, RepeatsRunWhileLaterWaitsWaitUntilTurnedOff)
{
    g_script.quitAt = 1000;
    const std::string other = home.Path() + "/other", log = home.Path() + "/frames.log";
    std::string seen;
    g_script.onFrame = [&](int frame) {
        seen += GameRoot->input.IsTriggered(kActionEscape) ? "E" : GameMouse->IsLeftPressed() ? "C" : ".";
        if (frame == 30)
            TestSupport::WriteFile(other, "");
    };
    // Escape every 7 frames of any wait, a click every 20 of the first wait only (its own);
    // none in plain frames and none once turned off.
    ASSERT_TRUE(Load("log " + log + " no-crc\nrepeat 7 key escape\nuntil file " + other +
                     " click 5 5\nframes 10\nuntil scene 0\nrepeat off\nseconds 1\nuntil file /no/such/file\n"))
        << error;
    testing::internal::CaptureStderr();
    RunGame();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(driver->Result(), 1) << "the last wait runs out";
    EXPECT_EQ(seen.substr(0, 42), ".......E......E.....CE......E.............") << seen;
    EXPECT_EQ(seen.find_first_not_of('.', 42), std::string::npos) << seen;
    EXPECT_EQ(TestSupport::ReadFile(log).rfind("     1 00000000 scene 0 dialog none\n", 0), 0u) << "no checksums";
    for (const char* bad : {"repeat 0 key escape\n", "repeat 5 frames 3\n", "repeat 5 key\n"}) {
        ASSERT_TRUE(Load(bad)) << bad;
        testing::internal::CaptureStderr();
        RunGame();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("script line 1: repeat"), std::string::npos) << bad;
        EXPECT_EQ(driver->Result(), 1) << bad;
    }
}

TEST_F(ScriptedGameTest, TheDigestFollowsTheBoardAndNothingElse)
{
    const std::string path = home.Path() + "/digest.txt";
    g_script.quitAt = 1000;
    g_script.onFrame = [&](int frame) {
        Duel().ClearRecords();
        Duel().mode = static_cast<uint16_t>(frame); // not the board: the digest keeps
        Duel().Player(0).lifePoints = 8000;
        Duel().Player(1).lifePoints = frame >= 4 ? 7000 : 8000;
    };
    ASSERT_TRUE(Load("frames 1\ndigest " + path + "\nframes 1\ndigest " + path + "\nframes 2\ndigest " + path))
        << error;
    RunGame();
    ASSERT_EQ(driver->Result(), 0);
    std::vector<std::string> lines;
    std::istringstream in(TestSupport::ReadFile(path));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_NE(lines[1], lines[2]);
    EXPECT_NE(lines[2].find("life 8000 7000"), std::string::npos) << lines[2];
}

TEST_F(ScriptedGameTest, AScriptWithAnUnknownOrMalformedCommandIsRefused)
{
    for (const char* script : {"frames\n", "jump 3\n", "move 1\n", "log /no/such/folder/log.txt\n", "pass-turns\n",
                               "click-entry title/title.txt\n", "mark\n", "log a b\n"}) {
        EXPECT_FALSE(Load(script)) << script;
        EXPECT_NE(error.find("script.txt:1:"), std::string::npos) << error;
    }
    EXPECT_EQ(ScriptOptionPath("-win --test-script=/tmp/a b.txt -fps"), "/tmp/a");
    EXPECT_EQ(ScriptOptionPath("-win -fps"), "");
}

TEST_F(ScriptedGameTest, SetUpLinesChooseTheWindowTheClockAndTheDevices)
{
    struct Case {
        const char* script;
        bool window, realTime, devices;
    };
    for (const Case& c : {Case{"frames 1\n", false, false, false}, Case{"window\n", true, false, false},
                          Case{"real-time\n", false, true, false}, Case{"devices\nwindow\n", true, false, true}}) {
        ASSERT_TRUE(Load(c.script)) << error;
        EXPECT_EQ(driver->WantsWindow(), c.window) << c.script;
        EXPECT_EQ(driver->RealTime(), c.realTime) << c.script;
        EXPECT_EQ(driver->DevicesToo(), c.devices) << c.script;
    }
}

TEST_F(ScriptedGameTest, AFrozenFrameWaitsForItsFileAndEveryPictureIsListed)
{
    const std::string shots = home.Path() + "/shots";
    const std::string release = home.Path() + "/release";
    std::filesystem::create_directories(shots);
    g_script.quitAt = 1000;
    // The file comes a second after the first frame; the longest gap between two frames shows
    // whether one was held for it.
    std::thread releaser;
    std::vector<std::chrono::steady_clock::time_point> begun;
    g_script.onFrame = [&](int) {
        begun.push_back(std::chrono::steady_clock::now());
        if (begun.size() == 1)
            releaser = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1000));
                TestSupport::WriteFile(release, "");
            });
    };
    ASSERT_TRUE(Load("shots " + shots + "\nframes 2\nshot a\nshot b\nfreeze-until " + release + "\nframes 2\n"))
        << error;
    RunGame();
    if (releaser.joinable())
        releaser.join();
    EXPECT_EQ(driver->Result(), 0);
    std::chrono::steady_clock::duration longest{};
    for (size_t i = 1; i < begun.size(); ++i)
        longest = std::max(longest, begun[i] - begun[i - 1]);
    EXPECT_GE(longest, std::chrono::milliseconds(900)) << "a frame was held for the file";
    EXPECT_EQ(TestSupport::ReadFile(shots + "/shots.txt"), "a 3 0 none\nb 3 0 none\n");
}

TEST(DepthMenuItems, EachDepthHasItsItem)
{
    EXPECT_EQ(DepthMenuItem(0), 40002u);
    EXPECT_EQ(DepthMenuItem(16), 40003u);
    EXPECT_EQ(DepthMenuItem(24), 40004u);
    EXPECT_EQ(DepthMenuItem(32), 40008u);
    EXPECT_EQ(DepthMenuItem(8), 0u);
}

} // namespace
