#include "platform/user.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/temp_dir.h"

using TestSupport::ScopedEnv;

TEST(UserFolders, ConfigHomeFollowsXdgOnlyWhenAbsolute)
{
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "/somewhere/cfg");
        EXPECT_EQ(Platform::ConfigHome(), "/somewhere/cfg");
    }
    ScopedEnv relative("XDG_CONFIG_HOME", "relative/cfg");
    ScopedEnv home("HOME", "/home/duelist");
    EXPECT_EQ(Platform::ConfigHome(), "/home/duelist/.config");
}

TEST(UserFolders, RuntimeDirFallsBackToAPrivateFolder)
{
    {
        ScopedEnv xdg("XDG_RUNTIME_DIR", "/run/user/77");
        EXPECT_EQ(Platform::RuntimeDir(), "/run/user/77");
    }
    ScopedEnv unset("XDG_RUNTIME_DIR", "");
    const std::string dir = Platform::RuntimeDir();
    ASSERT_FALSE(dir.empty());
    struct stat st {};
    ASSERT_EQ(lstat(dir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, geteuid());
    EXPECT_EQ(st.st_mode & 077, 0u);
}

// The runtime folder holds lock files and sockets: a folder someone else made, can write or
// redirects must not pass for ours.
TEST(UserFolders, OnlyAPrivateFolderOfOurOwnIsTrusted)
{
    TestSupport::TempDir base;
    const std::string privateDir = base.File("private");
    ASSERT_EQ(mkdir(privateDir.c_str(), 0700), 0);
    struct Case {
        const char* name;
        bool trusted;
    };
    const Case cases[] = {
        {"private", true}, {"open", false},    {"group", false},   {"others-enter", false}, {"link", false},
        {"file", false},   {"missing", false}, {"foreign", false}, {"foreign-link", false},
    };
    auto makeFolder = [&](const char* name, mode_t mode) {
        const std::string path = base.File(name);
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        ASSERT_EQ(chmod(path.c_str(), mode), 0); // past the umask
    };
    makeFolder("open", 0777);
    makeFolder("group", 0770);
    makeFolder("others-enter", 0701);
    ASSERT_EQ(symlink(privateDir.c_str(), base.File("link").c_str()), 0);
    TestSupport::WriteFile(base.File("file"), "not a folder");
    ASSERT_EQ(chmod(base.File("file").c_str(), 0600), 0);
    // Another user's private folder; only the superuser can give one away.
    makeFolder("foreign", 0700);
    const bool canGiveAway = geteuid() == 0 && chown(base.File("foreign").c_str(), 65534, 65534) == 0;
    // A link we own that points at another user's folder.
    ASSERT_EQ(symlink(base.File("foreign").c_str(), base.File("foreign-link").c_str()), 0);
    for (const Case& c : cases) {
        if (std::string(c.name) == "foreign" && !canGiveAway)
            continue;
        EXPECT_EQ(Platform::IsPrivateFolder(base.File(c.name)), c.trusted) << c.name;
    }
    if (!canGiveAway)
        GTEST_SKIP() << "another user's folder needs the superuser to make";
}

TEST(UserFolders, UserNameComesFromThePasswordDatabase)
{
    std::string name = "unchanged";
    if (!Platform::UserName(name))
        GTEST_SKIP() << "no password entry for this user";
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name, "unchanged");
}
