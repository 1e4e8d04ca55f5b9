#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "app/language.h"
#include "datagen/generate.h"
#include "game/game_app.h"
#include "game/game_root.h"
#include "game/scene_manager.h"
#include "game/scene_stage.h"
#include "game/startup.h"
#include "game_makers.h"
#include "platform/clock.h"
#include "platform/headless/headless_input.h"
#include "platform/scan_codes.h"
#include "platform/window_messages.h"
#include "screens/title_menu_scene.h"
#include "support/base_folder_scope.h"
#include "support/child_process.h"
#include "support/demo_folder.h"
#include "support/file_open_recorder.h"
#include "support/headless_shell.h"
#include "support/temp_dir.h"
#include "support/user_folders.h"
#include "writers/files.h"

// The whole game on the headless backend and a generated data folder, walked by keyboard and
// mouse as a player would: the title logos, every page of the title menu and the options, the
// replay and folder dialogs, the card list, then a single duel from the title menu through the
// portraits and rock-paper-scissors to the duel's first frames. The game names every list and
// picture it cannot open on standard error: the run's error output must name none. Every file
// of the data folder the game asks for, found or not, must be one the generator wrote.
namespace {

int32_t SceneIdNow();
class CTitleMenuScene* TitleMenuNow();
void QuitGame();

// A player's hand on the keys and the mouse, one step per frame.
class Player {
public:
    static constexpr int kFrameLimit = 8000;

    Player(Platform::CHeadlessInputSystem& input, Platform::CHeadlessWindowSystem& windows)
        : input_(input), windows_(windows)
    {
    }

    // One step of the walk; false when the walk is done.
    using Step = std::function<bool(Player&)>;
    void Then(Step step) { steps_.push_back(std::move(step)); }

    // Called once a frame: lets go of what the last frame pressed, then runs the current step.
    void Frame()
    {
        // The game's window has the focus, as a player's would.
        if (++frame_ == 1)
            input_.SetFocus(true);
        lastScene_ = SceneIdNow();
        if (CTitleMenuScene* menu = TitleMenuNow())
            lastMenu_ = "title menu state " + std::to_string(menu->state) + ", item " + std::to_string(menu->hovered);
        scenes_.insert(lastScene_);
        // A walk that stops somewhere ends the game rather than the test's patience.
        if (frame_ == kFrameLimit)
            QuitGame();
        for (uint8_t key : held_)
            input_.ReleaseKey(key);
        held_.clear();
        if (buttonHeld_)
            windows_.Inject(WM_LBUTTONUP, 0, WindowParam::PackPoint(x_, y_));
        buttonHeld_ = false;
        if (step_ < steps_.size() && steps_[step_](*this)) {
            ++step_;
            waited_ = 0;
        } else {
            ++waited_;
        }
    }
    bool Done() const { return step_ >= steps_.size(); }
    const std::set<int32_t>& Scenes() const { return scenes_; }
    int32_t LastScene() const { return lastScene_; }
    const std::string& LastMenu() const { return lastMenu_; }
    size_t StepIndex() const { return step_; }
    int Waited() const { return waited_; }
    int FrameCount() const { return frame_; }

    void Key(uint8_t code)
    {
        input_.PressKey(code);
        held_.push_back(code);
    }
    void MoveTo(int32_t x, int32_t y)
    {
        x_ = x;
        y_ = y;
        windows_.MovePointer(x, y);
    }
    void Click()
    {
        windows_.Inject(WM_LBUTTONDOWN, MK_LBUTTON, WindowParam::PackPoint(x_, y_));
        buttonHeld_ = true;
    }

private:
    Platform::CHeadlessInputSystem& input_;
    Platform::CHeadlessWindowSystem& windows_;
    std::vector<Step> steps_;
    std::vector<uint8_t> held_;
    size_t step_ = 0;
    int waited_ = 0;
    int frame_ = 0;
    int32_t x_ = 0, y_ = 0;
    bool buttonHeld_ = false;
    std::set<int32_t> scenes_;
    int32_t lastScene_ = -1;
    std::string lastMenu_;
};

// Game time that moves only when the game sleeps; the frame limiter's sleep ends each frame,
// and there the player acts. Sleeps of other threads only move the time.
class PlayerClock final : public Platform::CClockSource {
public:
    explicit PlayerClock(Player& player) : player_(player), main_(std::this_thread::get_id())
    {
        Platform::InstallClockSource(this);
    }
    ~PlayerClock() override { Platform::RemoveClockSource(this); }
    PlayerClock(const PlayerClock&) = delete;
    PlayerClock& operator=(const PlayerClock&) = delete;

    uint32_t Now() const override { return now_.load(); }
    void Sleep(uint32_t ms) override
    {
        now_ += ms;
        if (std::this_thread::get_id() == main_ && ms > 1)
            player_.Frame();
    }

private:
    Player& player_;
    std::thread::id main_;
    std::atomic<uint32_t> now_{0};
};

CSceneManager* Manager() { return GameRoot ? GameRoot->stage.Manager() : nullptr; }
int32_t SceneIdNow()
{
    CSceneManager* manager = Manager();
    return manager ? manager->CurrentId() : -1;
}
int32_t SceneId() { return SceneIdNow(); }
CTitleMenuScene* TitleMenu() { return TitleMenuNow(); }
CTitleMenuScene* TitleMenuNow()
{
    CSceneManager* manager = Manager();
    return manager && manager->CurrentId() == kSceneTitleMenu ? dynamic_cast<CTitleMenuScene*>(manager->CurrentScene())
                                                              : nullptr;
}

// Steps of the walk.
Player::Step WaitForScene(int32_t id)
{
    return [id](Player&) { return SceneId() == id; };
}
Player::Step WaitForState(int32_t state)
{
    return [state](Player&) { return TitleMenu() && TitleMenu()->state == state; };
}
Player::Step WaitFrames(int frames)
{
    return [frames](Player& p) { return p.Waited() >= frames; };
}
// Presses a key, then gives the screen a few frames to answer.
Player::Step Press(uint8_t code)
{
    return [code](Player& p) {
        if (p.Waited() == 0)
            p.Key(code);
        return p.Waited() >= 4;
    };
}
void PressTimes(Player& p, uint8_t code, int times)
{
    for (int i = 0; i < times; ++i)
        p.Then(Press(code));
}
// Focuses an item of the current title menu page from its first row down.
void Choose(Player& p, int row)
{
    PressTimes(p, ScanCode::kUp, 5);
    PressTimes(p, ScanCode::kDown, row);
    p.Then(Press(ScanCode::kReturn));
}
// Until the scene is `id`, presses Return now and then: the portraits and the hands go by.
Player::Step DecideUntilScene(int32_t id)
{
    return [id](Player& p) {
        if (SceneId() == id)
            return true;
        if (SceneId() == kSceneDeckEdit && p.Waited() % 20 == 10)
            p.Key(ScanCode::kSpace);
        else if (p.Waited() % 20 == 10)
            p.Key(ScanCode::kReturn);
        return false;
    };
}
void QuitGame()
{
    if (CSceneManager* manager = Manager())
        manager->PostQuit();
}

Player::Step Quit()
{
    return [](Player&) {
        QuitGame();
        return true;
    };
}

// The walk through the title menu, its dialogs, the card list and into a single duel.
void PlanTheWalk(Player& p)
{
    p.Then(WaitForScene(kSceneTitleMenu));
    p.Then(WaitForState(CTitleMenuScene::kMainPage));
    PressTimes(p, ScanCode::kDown, 4);
    // The options page, every item focused, then back.
    Choose(p, 3);
    p.Then(WaitForState(CTitleMenuScene::kOptionsPage));
    PressTimes(p, ScanCode::kDown, 10);
    p.Then(Press(ScanCode::kNumpad0));
    p.Then(WaitForState(CTitleMenuScene::kMainPage));
    // The duel page, the replay dialog opened and cancelled.
    Choose(p, 0);
    p.Then(WaitForState(CTitleMenuScene::kDuelPage));
    PressTimes(p, ScanCode::kDown, 4);
    Choose(p, 3);
    p.Then(WaitFrames(40));
    p.Then(Press(ScanCode::kEscape));
    p.Then(WaitForState(CTitleMenuScene::kDuelPage));
    // The LAN page, the folder dialog opened and cancelled, then back to the main page.
    Choose(p, 4);
    p.Then(WaitForState(CTitleMenuScene::kLanPage));
    p.Then(Press(ScanCode::kLeft));
    p.Then(Press(ScanCode::kRight));
    p.Then(Press(ScanCode::kReturn));
    p.Then(WaitFrames(40));
    p.Then(Press(ScanCode::kEscape));
    p.Then(WaitForState(CTitleMenuScene::kLanPage));
    p.Then(Press(ScanCode::kNumpad0));
    p.Then(WaitForState(CTitleMenuScene::kDuelPage));
    p.Then(Press(ScanCode::kNumpad0));
    p.Then(WaitForState(CTitleMenuScene::kMainPage));
    // The card list: a card pointed at and chosen, then back.
    Choose(p, 2);
    p.Then(WaitForScene(kSceneList));
    p.Then(WaitFrames(60));
    p.Then([](Player& q) {
        q.MoveTo(262, 80);
        return true;
    });
    p.Then(WaitFrames(10));
    p.Then([](Player& q) {
        q.Click();
        return true;
    });
    p.Then(WaitFrames(30));
    p.Then(Press(ScanCode::kNumpad0));
    p.Then(WaitForScene(kSceneTitleMenu));
    // A single duel.
    p.Then(WaitForState(CTitleMenuScene::kMainPage));
    Choose(p, 0);
    p.Then(WaitForState(CTitleMenuScene::kDuelPage));
    Choose(p, 0);
    p.Then(DecideUntilScene(kSceneDuel));
    p.Then(WaitFrames(300));
    p.Then(Quit());
}

// Standard error goes to a file for the life of the object.
class StderrToFile {
public:
    explicit StderrToFile(const std::string& path) : saved_(dup(2))
    {
        std::fflush(stderr);
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, 2);
        close(file);
    }
    ~StderrToFile()
    {
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
    }
    StderrToFile(const StderrToFile&) = delete;
    StderrToFile& operator=(const StderrToFile&) = delete;

private:
    int saved_;
};

// The lines of a text that report a file the game cannot open.
std::vector<std::string> MissingReports(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        if (line.rfind("cannot open", 0) == 0)
            lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

// A path the game opened as a path below the folder it runs in ("" for one outside it, or a
// folder: the file layer looks at folders too).
std::string BelowFolder(const std::string& path, const std::string& folder)
{
    const std::string prefix = folder + "/";
    std::string relative = path;
    if (path.rfind('/', 0) == 0)
        relative = path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : std::string();
    std::error_code error;
    return relative.empty() || std::filesystem::is_directory(prefix + relative, error) ? std::string() : relative;
}

// The files below the folder the game asked for that the manifest does not name, once each.
// Files the game writes there itself (the player's deck, made on a fresh start) are its own.
std::set<std::string> NotGenerated(const std::vector<TestSupport::FileOpenRecord>& opens, const std::string& folder)
{
    std::vector<Datagen::ManifestEntry> entries;
    Datagen::ParseManifest(Writers::ReadFile(folder + "/" + Datagen::kManifestName), entries);
    std::set<std::string> known;
    for (const Datagen::ManifestEntry& entry : entries)
        known.insert(entry.path);
    for (const TestSupport::FileOpenRecord& open : opens)
        if (open.write)
            known.insert(BelowFolder(open.path, folder));
    std::set<std::string> missing;
    for (const TestSupport::FileOpenRecord& open : opens) {
        // Outside the folder: the player's save folder and settings.
        const std::string relative = BelowFolder(open.path, folder);
        if (!relative.empty() && known.count(relative) == 0)
            missing.insert(relative + (open.opened ? "" : " (not there)"));
    }
    return missing;
}

struct GeneratedGameRun : ::testing::Test {
    TestSupport::TempDir data;
    TestSupport::UserFolders home;
    HeadlessShellScope shell;
    Platform::CHeadlessInputSystem input{&shell.windows};
    Player player{input, shell.windows};

    GeneratedGameRun()
    {
        Platform::InstallInputSystem(&input);
        FullScreenFlag = 0;
        GetStartupOptions() = StartupOptions{};
        GetStartupOptions().colourDepth = 0;
        GetStartupOptions().noSound = 1;
        SetLanguageIndex(1);
        // What the program installs before the game starts.
        InstallGameMakers();
    }
    ~GeneratedGameRun() override
    {
        CSceneFactory::SetCreateHook(nullptr);
        Platform::InstallInputSystem(nullptr);
        GetStartupOptions() = StartupOptions{};
    }
};

TEST_F(GeneratedGameRun, EveryListAndPictureTheScreensOpenIsThere)
{
    // A copy: the game writes beside its data.
    const std::string folder = data.Path() + "/game";
    TestSupport::CopyDemoFolder(folder);
    TestSupport::BaseFolderScope base(folder);
    PlanTheWalk(player);
    const std::string errors = home.Path() + "/stderr.txt";
    TestSupport::FileOpenRecorder opens;
    {
        StderrToFile capture(errors);
        PlayerClock clock(player);
        CGameApp app;
        app.Run();
    }
    EXPECT_TRUE(player.Done()) << "the walk stopped at step " << player.StepIndex() << " after " << player.FrameCount()
                               << " frames, in scene " << player.LastScene() << ", last " << player.LastMenu();
    EXPECT_EQ(MissingReports(Writers::ReadFile(errors)), std::vector<std::string>{});
    EXPECT_EQ(NotGenerated(opens.Records(), folder), std::set<std::string>{});
    for (int32_t scene : {kSceneTitleLogo, kSceneTitleMenu, kSceneList, kSceneBustup, kSceneJanken, kSceneDuel})
        EXPECT_TRUE(player.Scenes().count(scene)) << "scene " << scene << " was never shown";
}

} // namespace
