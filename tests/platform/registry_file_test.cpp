#include "platform/registry_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "support/child_process.h"
#include "support/temp_dir.h"

using Platform::RegistryKey;
using TestSupport::ReadFile;
using TestSupport::ScopedEnv;
using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

constexpr const char* kKey = "SOFTWARE\\Ostrevan\\Varkel! Tidemarch";

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

class RegistryFileTest : public ::testing::Test {
protected:
    std::unique_ptr<RegistryKey> Open(const std::string& group)
    {
        std::unique_ptr<RegistryKey> key;
        EXPECT_EQ(RegistryKey::Create(kKey, group, key), 0);
        return key;
    }
    std::string Query(RegistryKey& key, const std::string& name, int& rc)
    {
        uint8_t data[256];
        uint32_t size = sizeof data;
        rc = key.QueryValue(name, data, size);
        return rc == 0 ? std::string(data, data + size) : std::string();
    }
    std::string FilePath() const { return config.File("Ostrevan/Varkel! Tidemarch/registry.ini"); }

    TempDir config;
    ScopedEnv env{"XDG_CONFIG_HOME", config.Path()};
};

} // namespace

TEST_F(RegistryFileTest, FileLivesUnderTheConfigFolder)
{
    EXPECT_EQ(Platform::RegistryFilePath(kKey), FilePath());
    for (const char* bad : {"SOFTWARE\\..\\x", "SOFTWARE\\\\x", "a/b", ".", ""})
        EXPECT_EQ(Platform::RegistryFilePath(bad), "") << bad;
    std::unique_ptr<RegistryKey> key;
    EXPECT_EQ(RegistryKey::Create("SOFTWARE\\..", "system", key), Platform::kRegistryAccessDenied);
    EXPECT_EQ(key, nullptr);
}

// A tool prepares the settings of another configuration folder; the user's own stay untouched.
TEST_F(RegistryFileTest, AFolderNamedOutrightHoldsItsOwnFile)
{
    TempDir other;
    EXPECT_EQ(Platform::RegistryFilePathIn(other.Path(), kKey), other.File("Ostrevan/Varkel! Tidemarch/registry.ini"));
    std::unique_ptr<RegistryKey> key;
    ASSERT_EQ(RegistryKey::CreateIn(other.Path(), kKey, "system", key), 0);
    ASSERT_EQ(key->SetValue("CommonDir", Platform::kRegistryString, Bytes(std::string("/d") + '\0')), 0);
    EXPECT_EQ(ReadFile(other.File("Ostrevan/Varkel! Tidemarch/registry.ini")),
              "VarkelRegistry 1\n[system]\nCommonDir=sz:/d\nend\n");
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
    for (const char* relative : {"config", "./config", ""}) {
        EXPECT_EQ(Platform::RegistryFilePathIn(relative, kKey), "") << relative;
        std::unique_ptr<RegistryKey> none;
        EXPECT_EQ(RegistryKey::CreateIn(relative, kKey, "system", none), Platform::kRegistryAccessDenied) << relative;
        EXPECT_EQ(none, nullptr);
    }
}

TEST_F(RegistryFileTest, WrittenFileHasTheDocumentedText)
{
    auto key = Open("system");
    ASSERT_EQ(key->SetValue("CommonDir", Platform::kRegistryString, Bytes(std::string("/games/v\\x\n", 11) + '\0')), 0);
    ASSERT_EQ(key->SetValue("PortNo", Platform::kRegistryDword, {0x0D, 0x0A, 0, 0}), 0);
    EXPECT_EQ(ReadFile(FilePath()), "VarkelRegistry 1\n"
                                    "[system]\n"
                                    "CommonDir=sz:/games/v\\x5Cx\\x0A\n"
                                    "PortNo=dword:2573\n"
                                    "end\n");
}

TEST_F(RegistryFileTest, NamesMatchWithoutRegardToCase)
{
    auto key = Open("system");
    ASSERT_EQ(key->SetValue("HostName", Platform::kRegistryString, Bytes(std::string("peer") + '\0')), 0);
    auto other = Open("SYSTEM");
    int rc = -1;
    EXPECT_EQ(Query(*other, "HOSTNAME", rc), std::string("peer") + '\0');
    EXPECT_EQ(rc, 0);
    ASSERT_EQ(other->SetValue("hostname", Platform::kRegistryString, Bytes(std::string("p2") + '\0')), 0);
    EXPECT_EQ(Query(*key, "HostName", rc), std::string("p2") + '\0');
    EXPECT_EQ(ReadFile(FilePath()).find("[SYSTEM]"), std::string::npos) << "one group, not two";
}

TEST_F(RegistryFileTest, OddBytesInNamesAndValuesRoundTrip)
{
    const std::string group = "g[1]=\\";
    const std::string name = std::string("na=me]\x01\xff", 8);
    const std::vector<uint8_t> value = {0, 1, '\n', '\r', '\\', 'x', 0xFF, 0};
    {
        auto key = Open(group);
        ASSERT_EQ(key->SetValue(name, 77, value), 0);
    }
    auto key = Open(group);
    uint8_t data[16];
    uint32_t size = sizeof data;
    ASSERT_EQ(key->QueryValue(name, data, size), 0);
    EXPECT_EQ(std::vector<uint8_t>(data, data + size), value);
}

TEST_F(RegistryFileTest, TooSmallBufferReportsMoreDataAndLeavesItAlone)
{
    auto key = Open("system");
    ASSERT_EQ(key->SetValue("PlayerName", Platform::kRegistryString, Bytes(std::string("Duelist") + '\0')), 0);
    uint8_t data[4] = {9, 9, 9, 9};
    uint32_t size = 4;
    EXPECT_EQ(key->QueryValue("PlayerName", data, size), Platform::kRegistryMoreData);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(std::vector<uint8_t>(data, data + 4), std::vector<uint8_t>(4, 9));
    size = 4;
    EXPECT_EQ(key->QueryValue("Missing", data, size), Platform::kRegistryNotFound);
}

TEST_F(RegistryFileTest, ExactSizeBufferReceivesTheWholeValue)
{
    const std::vector<uint8_t> value = {'D', 'u', 'e', 'l', 'i', 's', 't', 0};
    auto key = Open("system");
    ASSERT_EQ(key->SetValue("PlayerName", Platform::kRegistryString, value), 0);

    // The usual sequence: ask the size with an empty buffer, then read into exactly that much.
    uint32_t size = 0;
    EXPECT_EQ(key->QueryValue("PlayerName", nullptr, size), Platform::kRegistryMoreData);
    ASSERT_EQ(size, value.size());
    std::vector<uint8_t> data(size, 0xEE);
    EXPECT_EQ(key->QueryValue("PlayerName", data.data(), size), Platform::kRegistryOk);
    EXPECT_EQ(size, value.size());
    EXPECT_EQ(data, value);

    // A four-byte value into a four-byte buffer, as the 32-bit queries read.
    ASSERT_EQ(key->SetValue("PortNo", Platform::kRegistryDword, {0x0D, 0x0A, 0, 0}), 0);
    uint8_t word[4] = {};
    size = sizeof word;
    EXPECT_EQ(key->QueryValue("PortNo", word, size), Platform::kRegistryOk);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::vector<uint8_t>(word, word + 4), (std::vector<uint8_t>{0x0D, 0x0A, 0, 0}));
}

// A damaged file reads as what its good lines hold. The first change writes a whole file again:
// the good values, every other line of a group as a kept line, and the damaged file itself
// as a ".bad" copy beside it.
TEST_F(RegistryFileTest, DamagedFilesKeepTheirLinesThroughARewrite)
{
    const std::string good = "VarkelRegistry 1\n[system]\nPortNo=dword:7\nend\n";
    struct Case {
        std::string text;
        int port;                       // PortNo as read before the change, -1 not found
        std::vector<std::string> lines; // lines the rewritten file holds besides PortNo=dword:1
    } cases[] = {
        {"", -1, {}},
        {good.substr(0, good.size() - 4), 7, {}},                     // cut before the trailer
        {good.substr(0, good.size() - 1), 7, {}},                     // trailer unterminated
        {good.substr(0, good.size() - 6), -1, {"#PortNo=dword:"}},    // a value cut short
        {"VarkelRegistry 2\n[system]\nPortNo=dword:7\nend\n", 7, {}}, // unknown version
        {"VarkelRegistry 1\nPortNo=dword:7\nend\n", -1, {}},          // outside any group: only in the copy
        {"VarkelRegistry 1\n[system]\nPortNo=dword:99999999999\nend\n", -1, {"#PortNo=dword:99999999999"}},
        {"VarkelRegistry 1\n[system]\nPortNo=sz:\\x4\nHost=sz:a\nend\n", -1, {"#PortNo=sz:\\x4", "Host=sz:a"}},
        {"VarkelRegistry 1\n[system]\nPort\\xG0=dword:7\nend\n", -1, {"#Port\\xG0=dword:7"}},
        {"VarkelRegistry 1\n[sys\\x7]\n[system]\nPortNo=dword:7\nend\n", 7, {}},
        {"VarkelRegistry 1\n[system]\nPortNo\nend\n", -1, {"#PortNo"}},
        {"VarkelRegistry 1\n[system]\nPortNo=dword:7\nPORTNO=dword:8\nend\n", 7, {"#PORTNO=dword:8"}},
        {"VarkelRegistry 1\n[system]\nA=dword:2\n[other]\nB=dword:3\n[SYSTEM]\nPortNo=dword:7\nend\n",
         7,
         {"A=dword:2", "[other]", "B=dword:3"}}, // a group named twice is merged
        {"VarkelRegistry 1\n[system]\nPortNo=dword:7\nend\ntrailing\n", 7, {"#trailing"}},
        {std::string("\0\0\0\0", 4), -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        std::filesystem::remove_all(std::filesystem::path(FilePath()).parent_path());
        WriteFile(FilePath(), c.text);
        auto key = Open("system");
        int rc = -1;
        const std::string port = Query(*key, "PortNo", rc);
        if (c.port < 0) {
            EXPECT_EQ(rc, Platform::kRegistryNotFound);
        } else {
            EXPECT_EQ(port, std::string(1, static_cast<char>(c.port)) + std::string(3, '\0'));
        }
        ASSERT_EQ(key->SetValue("PortNo", Platform::kRegistryDword, {1, 0, 0, 0}), 0);
        const std::string after = ReadFile(FilePath());
        EXPECT_EQ(after.rfind("VarkelRegistry 1\n", 0), 0u);
        EXPECT_EQ(after.substr(after.size() - 4), "end\n");
        EXPECT_NE(after.find("\nPortNo=dword:1\n"), std::string::npos) << after;
        for (const std::string& line : c.lines)
            EXPECT_NE(after.find("\n" + line + "\n"), std::string::npos) << line << " missing from\n" << after;
        EXPECT_EQ(ReadFile(FilePath() + ".bad"), c.text) << "the damaged file is kept whole";
        // The rewritten file is whole: the next change keeps it as it is, with no new copy.
        ASSERT_EQ(key->SetValue("PortNo", Platform::kRegistryDword, {1, 0, 0, 0}), 0);
        EXPECT_EQ(ReadFile(FilePath()), after);
        EXPECT_FALSE(std::filesystem::exists(FilePath() + ".bad.2"));
    }
    WriteFile(FilePath(), good);
    auto key = Open("system");
    int rc = -1;
    EXPECT_EQ(Query(*key, "PortNo", rc), std::string("\x07\0\0\0", 4));
}

// A later damaged file never writes over the copy an earlier one left.
TEST_F(RegistryFileTest, DamagedCopiesAreNumbered)
{
    for (int i = 0; i < 3; ++i) {
        WriteFile(FilePath(), "damaged " + std::to_string(i));
        auto key = Open("system");
        ASSERT_EQ(key->SetValue("PortNo", Platform::kRegistryDword, {1, 0, 0, 0}), 0);
    }
    EXPECT_EQ(ReadFile(FilePath() + ".bad"), "damaged 0");
    EXPECT_EQ(ReadFile(FilePath() + ".bad.2"), "damaged 1");
    EXPECT_EQ(ReadFile(FilePath() + ".bad.3"), "damaged 2");
}

TEST_F(RegistryFileTest, ChangesLeaveNoTemporaryFilesBehind)
{
    auto key = Open("system");
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(key->SetValue("PortNo", Platform::kRegistryDword, {static_cast<uint8_t>(i), 0, 0, 0}), 0);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(FilePath()).parent_path())) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "registry.ini");
    }
    EXPECT_EQ(files, 1);
}

namespace {

std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// What a writer killed between its temporary and the rename left goes at the next change;
// anything else that only looks alike stays.
TEST_F(RegistryFileTest, StaleTemporariesGoAtTheNextChange)
{
    auto key = Open("system");
    const std::string folder = std::filesystem::path(FilePath()).parent_path().string();
    for (const char* name : {"registry.ini.VNEab12CD", "registry.ini.VNE000000"})
        WriteFile(folder + "/" + name, "VarkelRegistry 1\n");
    const std::vector<std::string> kept = {"other.ini.VNEab12CD",    "registry.ini.VNEab12", "registry.ini.VNEab12CDE",
                                           "registry.ini.VNEab-2CD", "registry.ini.backup",  "registry.ini.bad"};
    for (const std::string& name : kept)
        WriteFile(folder + "/" + name, "x");
    std::filesystem::create_directory(folder + "/registry.ini.VNEfolder");
    ASSERT_EQ(key->SetValue("PortNo", Platform::kRegistryDword, {1, 0, 0, 0}), 0);
    std::vector<std::string> expected = kept;
    expected.push_back("registry.ini");
    expected.push_back("registry.ini.VNEfolder");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderNames(folder), expected);
}

// Child side: changes two values over and over until it is killed.
TEST(RegistryKill, WriterRole)
{
    if (TestSupport::ChildRole() != "settings-writer")
        GTEST_SKIP() << "runs only as the writer the settings kill test kills";
    std::unique_ptr<RegistryKey> key;
    ASSERT_EQ(RegistryKey::Create(kKey, "system", key), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (uint8_t i = 0; std::chrono::steady_clock::now() < deadline; ++i) {
        ASSERT_EQ(key->SetValue("HostName", Platform::kRegistryString, Bytes(i % 2 ? "peer-one" : "p2")), 0);
        ASSERT_EQ(key->SetValue("PortNo", Platform::kRegistryDword, {i, 0, 0, 0}), 0);
        if (i == 0)
            WriteFile(TestSupport::Env("VARKEL_MARKS") + "/writing", "x");
    }
}

// A settings writer killed at random moments: the file is always whole and reads back, and the
// next change leaves the file alone in its folder, whatever temporaries the kills left.
TEST_F(RegistryFileTest, KilledWritersLeaveAWholeFileAndNoTemporaries)
{
    TestSupport::Watchdog watchdog(90000);
    auto key = Open("system");
    const std::string folder = std::filesystem::path(FilePath()).parent_path().string();
    std::mt19937 seeded(20261213);
    int temporariesSeen = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir marks;
        {
            TestSupport::ChildProcess writer("RegistryKill.WriterRole", "settings-writer",
                                             {{"XDG_CONFIG_HOME", config.Path()}, {"VARKEL_MARKS", marks.Path()}});
            ASSERT_TRUE(writer.Started());
            ASSERT_TRUE(TestSupport::WaitForFile(marks.File("writing"), 20000));
            std::this_thread::sleep_for(std::chrono::microseconds(seeded() % 30000));
            writer.Kill();
            writer.Wait();
        }
        temporariesSeen += static_cast<int>(FolderNames(folder).size()) - 1;
        int rc = -1;
        const std::string host = Query(*key, "HostName", rc);
        EXPECT_EQ(rc, 0);
        EXPECT_TRUE(host == std::string("peer-one") || host == std::string("p2")) << host;
        Query(*key, "PortNo", rc);
        EXPECT_EQ(rc, 0);
        ASSERT_EQ(key->SetValue("PlayerName", Platform::kRegistryString, Bytes("after")), 0);
        EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"registry.ini"});
    }
    std::printf("temporaries left by 20 kills: %d\n", temporariesSeen);
}
