#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "game/game_app.h"
#include "game/scene_manager.h"
#include "game/startup.h"
#include "platform/headless/headless_input.h"
#include "support/base_folder_scope.h"
#include "support/child_process.h"
#include "support/game_folder_writer.h"
#include "support/headless_shell.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The first copy, in a child process: it reports "ready" once its first frame ran, writes
// the raise count to "raised" once a second start brought it forward, and quits a few frames
// later.
Platform::CHeadlessWindowSystem* g_windows = nullptr;
std::string g_marks;

class WatchScene : public CScene {
public:
    void Frame(CCanvas*) override
    {
        if (frames_++ == 0)
            TestSupport::WriteFile(g_marks + "/ready", "1");
        Platform::CHeadlessWindow* window = g_windows->NewestWindow();
        if (raisedAt_ < 0 && window && window->RaiseCount() > 0) {
            raisedAt_ = frames_;
            TestSupport::WriteFile(g_marks + "/raised", std::to_string(window->RaiseCount()));
        }
        if (raisedAt_ >= 0 && frames_ > raisedAt_ + 5)
            manager->PostQuit();
    }

private:
    int frames_ = 0;
    int raisedAt_ = -1;
};

CScene* MakeWatchScene(int32_t id) { return id == kSceneTitleLogo ? new WatchScene : nullptr; }

TEST(GameEntryChild, FirstCopy)
{
    if (TestSupport::ChildRole() != "first")
        GTEST_SKIP() << "run by GameEntry";
    HeadlessShellScope shell;
    Platform::CHeadlessInputSystem input(&shell.windows);
    Platform::InstallInputSystem(&input);
    g_windows = &shell.windows;
    g_marks = TestSupport::Env("GAME_MARKS");
    CSceneFactory::SetCreateHook(MakeWatchScene);
    TestSupport::BaseFolderScope base(TestSupport::Env("GAME_DATA"));
    EXPECT_EQ(GameMain(TestSupport::Env("GAME_MODULE"), {"-win"}), 0);
    Platform::InstallInputSystem(nullptr);
}

struct GameEntry : ::testing::Test {
    TestSupport::TempDir data;
    TestSupport::TempDir home;
    TestSupport::ScopedEnv runtime{"XDG_RUNTIME_DIR", home.Path() + "/run"};

    GameEntry()
    {
        fs::create_directories(home.Path() + "/run");
        fs::permissions(home.Path() + "/run", fs::perms::owner_all);
        TestSupport::WriteGameFolder(data.Path());
    }
    TestSupport::EnvList ChildEnv(const std::string& module, const std::string& marks) const
    {
        fs::create_directories(marks);
        return {{"XDG_RUNTIME_DIR", home.Path() + "/run"},
                {"XDG_CONFIG_HOME", home.Path() + "/config"},
                {"XDG_DATA_HOME", home.Path() + "/share"},
                {"GAME_DATA", data.Path()},
                {"GAME_MODULE", module},
                {"GAME_MARKS", marks}};
    }
    // A second start in this process: it must end at once, without a window.
    void SecondStart(const std::string& module)
    {
        HeadlessShellScope shell;
        TestSupport::BaseFolderScope base(data.Path());
        EXPECT_EQ(GameMain(module, {"-win"}), 0);
        EXPECT_EQ(shell.windows.NewestWindow(), nullptr);
    }
    void ExpectRaisedOnce(const std::string& module, const std::string& marks)
    {
        TestSupport::ChildProcess first("GameEntryChild.FirstCopy", "first", ChildEnv(module, marks));
        ASSERT_TRUE(TestSupport::WaitForFile(marks + "/ready", 30000));
        SecondStart(module);
        ASSERT_TRUE(TestSupport::WaitForFile(marks + "/raised", 10000));
        EXPECT_EQ(first.Wait(), 0);
        EXPECT_EQ(TestSupport::ReadFile(marks + "/raised"), "1");
    }
};

TEST_F(GameEntry, ASecondStartRaisesTheFirstCopyAndEnds)
{
    TestSupport::Watchdog watchdog(90000);
    ExpectRaisedOnce(home.Path() + "/install/tidemarch", home.Path() + "/marks");
}

TEST_F(GameEntry, AKilledFirstCopyDoesNotStopTheNext)
{
    TestSupport::Watchdog watchdog(90000);
    const std::string module = home.Path() + "/install/tidemarch";
    {
        TestSupport::ChildProcess killed("GameEntryChild.FirstCopy", "first", ChildEnv(module, home.Path() + "/dead"));
        ASSERT_TRUE(TestSupport::WaitForFile(home.Path() + "/dead/ready", 30000));
        killed.Kill();
        killed.Wait();
    }
    ExpectRaisedOnce(module, home.Path() + "/marks");
}

TEST_F(GameEntry, AVeryLongInstallPathWorks)
{
    TestSupport::Watchdog watchdog(90000);
    std::string module = home.Path();
    for (char c : {'a', 'b', 'c'})
        module += "/" + std::string(120, c);
    ExpectRaisedOnce(module + "/tidemarch", home.Path() + "/marks");
}

} // namespace
