#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "game/startup.h"
#include "platform/instance_link.h"
#include "support/temp_dir.h"

namespace {

TEST(StartupOptions, SearchedInOrderAsSubstrings)
{
    struct Case {
        const char* commandLine;
        uint8_t noSound, showFps;
        int32_t frameRate, colourDepth, language;
    };
    const Case cases[] = {
        {"", 0, 0, 30, -1, -1},           {"-fps -speedy -win", 0, 1, 60, 0, -1},
        {"-32 -win", 0, 0, 30, 32, -1},                                           // "-32" is looked for after "-win"
        {"-Lfra -Leng", 0, 0, 30, -1, 3},                                         // "-Lfra" after "-Leng"
        {"-Ljpn -Lspa", 0, 0, 30, -1, 5}, {"x-160y -nosoundz", 1, 0, 30, 16, -1}, // inside longer words too
        {"-FPS -Win", 0, 0, 30, -1, -1},                                          // case matters
        {"-24", 0, 0, 30, 24, -1},
    };
    for (const Case& c : cases) {
        StartupOptions o;
        ApplyCommandLineOptions(c.commandLine, o);
        EXPECT_EQ(o.noSound, c.noSound) << c.commandLine;
        EXPECT_EQ(o.showFps, c.showFps) << c.commandLine;
        EXPECT_EQ(o.frameRate, c.frameRate) << c.commandLine;
        EXPECT_EQ(o.colourDepth, c.colourDepth) << c.commandLine;
        EXPECT_EQ(o.languageOption, c.language) << c.commandLine;
    }
}

TEST(StartupOptions, EntryArgumentsJoinedBySingleSpaces)
{
    RecordEntryArguments("/opt/game/tidemarch", {"-win", "-Leng"});
    EXPECT_EQ(GetEntryArguments().commandLine, "-win -Leng");
    EXPECT_EQ(GetEntryArguments().modulePath, "/opt/game/tidemarch");
    RecordEntryArguments("/opt/game/tidemarch", {});
    EXPECT_EQ(GetEntryArguments().commandLine, "");
}

TEST(SingleInstance, NamesDifferPerInstallFolder)
{
    EXPECT_EQ(InstanceName("C:\\Games\\Card Duel\\game.exe"), "C:+Games+Card Duel+game.exe");
    EXPECT_EQ(InstanceName("/opt/games/tidemarch"), "+opt+games+tidemarch");
    EXPECT_NE(InstanceName("/opt/a/tidemarch"), InstanceName("/opt/b/tidemarch"));
}

// Each test uses a runtime folder of its own.
class InstanceLink : public ::testing::Test {
protected:
    InstanceLink() : previous_(getenv("XDG_RUNTIME_DIR") ? getenv("XDG_RUNTIME_DIR") : "")
    {
        setenv("XDG_RUNTIME_DIR", dir_.Path().c_str(), 1);
    }
    ~InstanceLink() override
    {
        if (previous_.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", previous_.c_str(), 1);
    }
    // Polls the listener until a request was answered or a second has passed.
    template <class Result>
    static int PollUntilAnswered(Platform::InstanceListener& listener, std::future<Result>& request)
    {
        int answered = 0;
        for (int i = 0; i < 1000 && request.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready; ++i) {
            answered += listener.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return answered;
    }
    TestSupport::TempDir dir_;
    std::string previous_;
};

TEST_F(InstanceLink, SecondCopyIsAcknowledged)
{
    Platform::InstanceListener listener;
    ASSERT_TRUE(listener.Listen("+opt+games+tidemarch"));
    auto request =
        std::async(std::launch::async, [] { return Platform::RequestActivation("+opt+games+tidemarch", 2000); });
    EXPECT_EQ(PollUntilAnswered(listener, request), 1);
    EXPECT_EQ(request.get(), 0);
    // Another install's name reaches nobody.
    EXPECT_EQ(Platform::RequestActivation("+opt+other+tidemarch", 200), 1);
    listener.Close();
    EXPECT_EQ(Platform::RequestActivation("+opt+games+tidemarch", 200), 1);
}

TEST_F(InstanceLink, NobodyListeningOrNoAnswer)
{
    EXPECT_EQ(Platform::RequestActivation("+nobody", 200), 1);
    // A listener that never polls: the request times out.
    Platform::InstanceListener listener;
    ASSERT_TRUE(listener.Listen("+silent"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Platform::RequestActivation("+silent", 150), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(InstanceLink, StaleSocketFileIsReplacedAndLongNamesHashed)
{
    const std::string name = "+opt+games+tidemarch";
    {
        std::ofstream(Platform::InstanceSocketPath(name)) << "left by a copy that died";
    }
    Platform::InstanceListener listener;
    EXPECT_TRUE(listener.Listen(name));

    const std::string longName(300, 'x');
    const std::string path = Platform::InstanceSocketPath(longName);
    EXPECT_LT(path.size(), 108u);
    EXPECT_EQ(path, Platform::InstanceSocketPath(longName)) << "the same name, the same socket";
    EXPECT_NE(path, Platform::InstanceSocketPath(longName + "y"));
    Platform::InstanceListener longListener;
    ASSERT_TRUE(longListener.Listen(longName));
    auto request = std::async(std::launch::async, [&] { return Platform::RequestActivation(longName, 2000); });
    EXPECT_EQ(PollUntilAnswered(longListener, request), 1);
    EXPECT_EQ(request.get(), 0);
}

// Two guards on one program path: the second is not first and has asked the first copy.
TEST_F(InstanceLink, SecondGuardActivatesTheFirst)
{
    SingleInstanceGuard first("/opt/games/tidemarch");
    ASSERT_TRUE(first.IsFirst());
    Platform::InstanceListener listener;
    ASSERT_TRUE(listener.Listen(first.Name()));
    auto second = std::async(std::launch::async, [] { return SingleInstanceGuard("/opt/games/tidemarch").IsFirst(); });
    EXPECT_EQ(PollUntilAnswered(listener, second), 1);
    EXPECT_FALSE(second.get());
    SingleInstanceGuard elsewhere("/opt/other/tidemarch");
    EXPECT_TRUE(elsewhere.IsFirst());
}

} // namespace
