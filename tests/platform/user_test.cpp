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

TEST(UserFolders, UserNameComesFromThePasswordDatabase)
{
    std::string name = "unchanged";
    if (!Platform::UserName(name))
        GTEST_SKIP() << "no password entry for this user";
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name, "unchanged");
}
