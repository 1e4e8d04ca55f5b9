#include "platform/instance_link.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

// The length of a socket address's path field, terminator included.
constexpr std::size_t kSocketPathField = 108;

// A runtime folder whose path has exactly `length` characters, made under a fresh folder.
std::string FolderOfLength(const TestSupport::TempDir& base, std::size_t length)
{
    std::string path = base.Path() + "/";
    path += std::string(length - path.size(), 'd');
    EXPECT_EQ(mkdir(path.c_str(), 0700), 0) << path;
    return path;
}

// Polls the listener until the request was answered or a second has passed.
int AnswerWithin(Platform::InstanceListener& listener, std::future<int>& request)
{
    int answered = 0;
    for (int i = 0; i < 1000 && request.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready; ++i) {
        answered += listener.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return answered;
}

// A runtime folder so deep that even the hashed socket name fills the address: a path that
// leaves no room for its terminator is refused at both ends, one character less still works.
TEST(InstanceLinkPath, APathThatFillsTheAddressIsRefused)
{
    const std::string name(300, 'x'); // long enough to be hashed
    struct Case {
        std::size_t pathLength;
        bool usable;
    };
    const Case cases[] = {{kSocketPathField - 1, true}, {kSocketPathField, false}, {kSocketPathField + 1, false}};
    for (const Case& c : cases) {
        TestSupport::TempDir base;
        const std::string hashedName = "/varkel-instance-0123456789abcdef.sock";
        const std::string dir = FolderOfLength(base, c.pathLength - hashedName.size());
        TestSupport::ScopedEnv runtime("XDG_RUNTIME_DIR", dir);
        ASSERT_EQ(Platform::InstanceSocketPath(name).size(), c.pathLength);

        Platform::InstanceListener listener;
        EXPECT_EQ(listener.Listen(name), c.usable) << c.pathLength;
        if (!c.usable) {
            EXPECT_EQ(Platform::RequestActivation(name, 100), 1) << c.pathLength;
            continue;
        }
        auto request = std::async(std::launch::async, [&] { return Platform::RequestActivation(name, 2000); });
        EXPECT_EQ(AnswerWithin(listener, request), 1);
        EXPECT_EQ(request.get(), 0);
    }
}

// Puts the standard input back however the test ends.
class StdinRestorer {
public:
    StdinRestorer() : saved_(dup(0)) {}
    ~StdinRestorer()
    {
        dup2(saved_, 0);
        close(saved_);
    }
    StdinRestorer(const StdinRestorer&) = delete;
    StdinRestorer& operator=(const StdinRestorer&) = delete;
    bool Saved() const { return saved_ >= 0; }

private:
    int saved_;
};

// A program started with its standard input closed gets descriptor 0 for its socket; closing
// the listener must still close it and remove the socket file.
TEST(InstanceLinkPath, AListenerOnDescriptorZeroIsClosed)
{
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv runtime("XDG_RUNTIME_DIR", dir.Path());
    const std::string name = "+opt+games+tidemarch";
    const std::string path = Platform::InstanceSocketPath(name);
    StdinRestorer restore;
    ASSERT_TRUE(restore.Saved());
    close(0);
    Platform::InstanceListener listener;
    ASSERT_TRUE(listener.Listen(name));
    ASSERT_NE(fcntl(0, F_GETFD), -1) << "the socket took descriptor 0";
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    listener.Close();
    EXPECT_FALSE(listener.IsListening());
    EXPECT_EQ(fcntl(0, F_GETFD), -1) << "descriptor 0 left open";
    EXPECT_NE(stat(path.c_str(), &st), 0) << "socket file left behind";
    EXPECT_EQ(Platform::RequestActivation(name, 100), 1);
}

} // namespace
