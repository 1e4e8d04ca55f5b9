#include "app/registry_store.h"

#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/temp_dir.h"

using TestSupport::ChildProcess;
using TestSupport::ChildRole;
using TestSupport::ReadFile;
using TestSupport::ScopedEnv;
using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

class RegistryStoreTest : public ::testing::Test {
protected:
    std::string FilePath() const { return config.File("Ostrevan/Varkel! Tidemarch/registry.ini"); }

    TempDir config;
    ScopedEnv env{"XDG_CONFIG_HOME", config.Path()};
    CRegistryStore store{kRegistryKeyPath};
};

} // namespace

TEST_F(RegistryStoreTest, FirstQueryCreatesTheSubkeyAndFailsOnTheValue)
{
    String out = "keep";
    EXPECT_EQ(store.QueryString(kRegistrySystemKey, kValuePlayerName, out), 2);
    EXPECT_EQ(out, "keep");
    EXPECT_EQ(ReadFile(FilePath()), "VarkelRegistry 1\n[system]\nend\n");
    EXPECT_EQ(store.OpenKeyCount(), 1u);
    uint32_t port = kDefaultPortNo;
    EXPECT_EQ(store.QueryDword(kRegistrySystemKey, kValuePortNo, port), 2);
    EXPECT_EQ(port, kDefaultPortNo);
    EXPECT_EQ(store.OpenKeyCount(), 1u) << "the cached handle is reused";
}

TEST_F(RegistryStoreTest, GetKeyOpensOnFirstUseAndReportsTheOpen)
{
    RegistryKeyHandle first;
    EXPECT_EQ(store.GetKey(kRegistrySystemKey, first), 0) << "a first, uncached open that succeeds";
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(store.FindKey(kRegistrySystemKey), first);
    RegistryKeyHandle again;
    EXPECT_EQ(store.GetKey(kRegistrySystemKey, again), 0);
    EXPECT_EQ(again, first);
    EXPECT_EQ(store.OpenKeyCount(), 1u);

    CRegistryStore bad("SOFTWARE\\..\\elsewhere");
    RegistryKeyHandle none;
    EXPECT_EQ(bad.GetKey(kRegistrySystemKey, none), Platform::kRegistryAccessDenied);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(bad.OpenKeyCount(), 0u);
}

TEST_F(RegistryStoreTest, ValuesRoundTrip)
{
    ASSERT_EQ(store.SetString(kRegistrySystemKey, kValueHostName, "peer.local"), 0);
    ASSERT_EQ(store.SetDword(kRegistrySystemKey, kValuePortNo, 0xA1B2C3D4u), 0);
    ASSERT_EQ(store.SetString(kRegistrySystemKey, kValueCommonDir, ""), 0);
    String host, dir = "x";
    uint32_t port = 0;
    EXPECT_EQ(store.QueryString(kRegistrySystemKey, kValueHostName, host), 0);
    EXPECT_EQ(store.QueryDword(kRegistrySystemKey, kValuePortNo, port), 0);
    EXPECT_EQ(store.QueryString(kRegistrySystemKey, kValueCommonDir, dir), 0);
    EXPECT_EQ(host, "peer.local");
    EXPECT_EQ(port, 0xA1B2C3D4u);
    EXPECT_EQ(dir, "");
}

TEST_F(RegistryStoreTest, TooSmallBufferLeavesTheStringUnchanged)
{
    ASSERT_EQ(store.SetString(kRegistrySystemKey, kValuePlayerName, "Duelist"), 0);
    String out = "before";
    EXPECT_EQ(store.QueryString(kRegistrySystemKey, kValuePlayerName, out, 7), 234) << "8 bytes with the zero";
    EXPECT_EQ(out, "before");
    EXPECT_EQ(store.QueryString(kRegistrySystemKey, kValuePlayerName, out, 8), 0);
    EXPECT_EQ(out, "Duelist");
}

TEST_F(RegistryStoreTest, StringStopsAtItsFirstZeroByte)
{
    ASSERT_EQ(store.SetString(kRegistrySystemKey, kValueHostName, String("ab\0cd", 5)), 0);
    String out;
    EXPECT_EQ(store.QueryString(kRegistrySystemKey, kValueHostName, out), 0);
    EXPECT_EQ(out, "ab");
}

TEST_F(RegistryStoreTest, DwordQueryByValueLength)
{
    uint32_t out = 0x11223344;
    ASSERT_EQ(store.SetString(kRegistrySystemKey, "Long", "abcd"), 0); // 5 bytes
    EXPECT_EQ(store.QueryDword(kRegistrySystemKey, "Long", out), 234);
    EXPECT_EQ(out, 0x11223344u);
    ASSERT_EQ(store.SetString(kRegistrySystemKey, "Short", "a"), 0); // 'a', 0
    EXPECT_EQ(store.QueryDword(kRegistrySystemKey, "Short", out), 0);
    EXPECT_EQ(out, 0x11220061u) << "two bytes read, the rest kept";
}

TEST_F(RegistryStoreTest, SubkeysCachedByExactBytesButStoredWithoutCase)
{
    ASSERT_EQ(store.SetDword("System", kValuePortNo, 7), 0);
    uint32_t port = 0;
    EXPECT_EQ(store.QueryDword("system", "portno", port), 0);
    EXPECT_EQ(port, 7u);
    EXPECT_EQ(store.OpenKeyCount(), 2u);
    RegistryKeyHandle a = store.FindKey("System"), b = store.FindKey("system");
    EXPECT_TRUE(a && b && a != b);
    EXPECT_EQ(store.FindKey("SYSTEM"), nullptr);
}

TEST_F(RegistryStoreTest, UnusableKeyMakesEveryCallFail)
{
    CRegistryStore bad("SOFTWARE\\..\\elsewhere");
    String out = "keep";
    EXPECT_NE(bad.QueryString(kRegistrySystemKey, kValuePlayerName, out), 0);
    EXPECT_EQ(out, "keep");
    EXPECT_NE(bad.SetDword(kRegistrySystemKey, kValuePortNo, 1), 0);
    EXPECT_EQ(bad.OpenKeyCount(), 0u) << "failed opens are not remembered";
}

TEST_F(RegistryStoreTest, DamagedFileReadsAsDefaults)
{
    WriteFile(FilePath(), "VarkelRegistry 1\n[system]\nPortNo=dword:80\n"); // cut short
    uint32_t port = kDefaultPortNo;
    EXPECT_EQ(store.QueryDword(kRegistrySystemKey, kValuePortNo, port), 2);
    EXPECT_EQ(port, kDefaultPortNo);
}

TEST(RegistryDefaults, PlayerNameFallsBack)
{
    EXPECT_FALSE(DefaultPlayerName().empty());
    EXPECT_STREQ(kRegistryKeyPath, "SOFTWARE\\Ostrevan\\Varkel! Tidemarch");
}

// Child side of the persistence test: writes, or checks what the parent wrote.
TEST(RegistryStoreChild, Role)
{
    const std::string role = ChildRole();
    if (role.empty())
        GTEST_SKIP() << "runs only as the second process of a two-process test";
    CRegistryStore store(kRegistryKeyPath);
    if (role == "write") {
        EXPECT_EQ(store.SetString(kRegistrySystemKey, kValuePlayerName, "Second"), 0);
        EXPECT_EQ(store.SetDword(kRegistrySystemKey, kValuePortNo, 4000), 0);
    } else if (role == "many") {
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(store.SetDword(kRegistrySystemKey, "child" + std::to_string(i), static_cast<uint32_t>(i)), 0);
    } else if (role == "read") {
        String host;
        EXPECT_EQ(store.QueryString(kRegistrySystemKey, kValueHostName, host), 0);
        EXPECT_EQ(host, "first.host");
    }
}

TEST_F(RegistryStoreTest, ValuesPersistAcrossProcesses)
{
    ASSERT_EQ(store.SetString(kRegistrySystemKey, kValueHostName, "first.host"), 0);
    ChildProcess reader("RegistryStoreChild.Role", "read", {{"XDG_CONFIG_HOME", config.Path()}});
    EXPECT_EQ(reader.Wait(), 0);
    ChildProcess writer("RegistryStoreChild.Role", "write", {{"XDG_CONFIG_HOME", config.Path()}});
    ASSERT_EQ(writer.Wait(), 0);
    String name;
    uint32_t port = 0;
    EXPECT_EQ(store.QueryString(kRegistrySystemKey, kValuePlayerName, name), 0);
    EXPECT_EQ(store.QueryDword(kRegistrySystemKey, kValuePortNo, port), 0);
    EXPECT_EQ(name, "Second");
    EXPECT_EQ(port, 4000u);
    String host;
    EXPECT_EQ(store.QueryString(kRegistrySystemKey, kValueHostName, host), 0);
    EXPECT_EQ(host, "first.host") << "the other process's change kept ours";
}

TEST_F(RegistryStoreTest, ProcessesWritingAtOnceLoseNoValue)
{
    ChildProcess writer("RegistryStoreChild.Role", "many", {{"XDG_CONFIG_HOME", config.Path()}});
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(store.SetDword(kRegistrySystemKey, "parent" + std::to_string(i), static_cast<uint32_t>(i)), 0);
    ASSERT_EQ(writer.Wait(), 0);
    for (const char* side : {"parent", "child"}) {
        for (int i = 0; i < 40; ++i) {
            uint32_t value = 999;
            EXPECT_EQ(store.QueryDword(kRegistrySystemKey, side + std::to_string(i), value), 0) << side << i;
            EXPECT_EQ(value, static_cast<uint32_t>(i));
        }
    }
}
