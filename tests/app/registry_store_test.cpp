#include "app/registry_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/unreadable_file.h"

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

// The settings file in each condition start-up may find it in: what the first query reads,
// what the next change does, and what is on disk afterwards. No condition loses a setting.
TEST_F(RegistryStoreTest, NoConditionOfTheFileLosesASetting)
{
    const std::string good = "VarkelRegistry 1\n[system]\nCommonDir=sz:C:\\x5CGames\nPortNo=dword:80\nend\n";
    const std::string damaged = "VarkelRegistry 1\n[system]\nCommonDir=sz:C:\\x5CGames\nPortNo=dword:8x\n"; // cut short
    enum class Kind { Missing, Empty, Good, Damaged, Unreadable, Folder };
    struct Case {
        Kind kind;
        int queryResult; // of CommonDir
        int setResult;   // of PlayerName
        bool keptAsBad;  // the old bytes are in "registry.ini.bad"
        bool untouched;  // the file (or folder) is exactly as it was
    } cases[] = {
        {Kind::Missing, 2, 0, false, false},
        {Kind::Empty, 2, 0, false, false},
        {Kind::Good, 0, 0, false, false},
        {Kind::Damaged, 0, 0, true, false},
        {Kind::Unreadable, Platform::kRegistryAccessDenied, Platform::kRegistryAccessDenied, false, true},
        {Kind::Folder, Platform::kRegistryAccessDenied, Platform::kRegistryAccessDenied, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        std::filesystem::remove_all(std::filesystem::path(FilePath()).parent_path());
        const std::string before = c.kind == Kind::Good                                    ? good
                                   : c.kind == Kind::Damaged || c.kind == Kind::Unreadable ? damaged
                                                                                           : "";
        if (c.kind == Kind::Folder)
            WriteFile(FilePath() + "/inside.txt", "contents");
        else if (c.kind != Kind::Missing)
            WriteFile(FilePath(), before);
        std::unique_ptr<TestSupport::UnreadableFile> lock;
        if (c.kind == Kind::Unreadable) {
            lock = std::make_unique<TestSupport::UnreadableFile>(FilePath());
            if (!lock->Holds())
                GTEST_SKIP() << "files cannot be made unreadable here";
        }
        CRegistryStore fresh{kRegistryKeyPath};
        String dir = "default";
        EXPECT_EQ(fresh.QueryString(kRegistrySystemKey, kValueCommonDir, dir), c.queryResult);
        EXPECT_EQ(dir, c.queryResult == 0 ? "C:\\Games" : "default");
        EXPECT_EQ(fresh.SetString(kRegistrySystemKey, kValuePlayerName, "Ann"), c.setResult);
        lock.reset();

        if (c.kind == Kind::Folder) {
            EXPECT_EQ(ReadFile(FilePath() + "/inside.txt"), "contents");
        } else if (c.untouched) {
            EXPECT_EQ(ReadFile(FilePath()), before);
        } else {
            // Every value the file held is still there beside the new one.
            CRegistryStore again{kRegistryKeyPath};
            String name, commonDir = "none";
            EXPECT_EQ(again.QueryString(kRegistrySystemKey, kValuePlayerName, name), 0);
            EXPECT_EQ(name, "Ann");
            again.QueryString(kRegistrySystemKey, kValueCommonDir, commonDir);
            EXPECT_EQ(commonDir, c.queryResult == 0 ? "C:\\Games" : "none");
        }
        if (c.kind == Kind::Damaged)
            EXPECT_NE(ReadFile(FilePath()).find("\n#PortNo=dword:8x\n"), std::string::npos)
                << "the damaged line is kept";
        EXPECT_EQ(std::filesystem::exists(FilePath() + ".bad"), c.keptAsBad);
        if (c.keptAsBad)
            EXPECT_EQ(ReadFile(FilePath() + ".bad"), before);
    }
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
