#include "save_fixture.h"

#include "save/startup.h"
#include "save/startup_files.h"

#include <filesystem>

#include "support/unreadable_file.h"

namespace {

using TestSupport::SaveImage;

class SaveDataTest : public SaveTest {
protected:
    CSaveData& Data() { return record_.SaveData(); }
    std::string Image()
    {
        CByteStreamBuffer stream;
        TransferSaveBlock(stream, GlobalSaveBlock());
        return std::string(stream.Bytes().begin(), stream.Bytes().end());
    }
};

TEST_F(SaveDataTest, SaveToWritesTheEncodedIdentityAndBlock)
{
    GlobalSaveBlock().CardOwn[12] = 0x4003;
    GlobalSaveBlock().RewardMeter = 7;
    WriteSaveChecksum();
    ASSERT_EQ(Data().SaveTo(Path("system.dat")), 0);
    const std::string expected = TestSupport::SaveFileBytes(SaveImage().OwnWord(12, 0x4003).U8(4333, 7).Seal());
    EXPECT_EQ(Get("system.dat").size(), 5062u);
    EXPECT_EQ(Get("system.dat"), expected);
}

TEST_F(SaveDataTest, LoadFromRestoresTheBlockWithoutCheckingTheChecksum)
{
    // A sealed block whose checksum is then spoiled still loads: start-up judges it later.
    Put("system.dat", TestSupport::SaveFileBytes(SaveImage().OwnWord(5, 2).Seal().U16(4484, 1)));
    ASSERT_EQ(Data().LoadFrom(Path("system.dat")), 0);
    EXPECT_EQ(GlobalSaveBlock().CardOwn[5], 2);
    EXPECT_EQ(VerifySaveChecksum(), 0);
}

TEST_F(SaveDataTest, FailedLoadsLeaveTheBlockUntouched)
{
    const std::string good = TestSupport::SaveFileBytes(SaveImage().OwnWord(5, 2).Seal());
    std::string badCheck = good;
    badCheck[10] = static_cast<char>(badCheck[10] ^ 1);
    struct Case {
        const char* what;
        std::string bytes;
        bool missing;
    } cases[] = {
        {"missing", "", true},
        {"short by one byte", good.substr(0, 5061), false},
        {"empty", "", false},
        {"check bytes wrong", badCheck, false},
    };
    for (const Case& c : cases) {
        SetSaveDefaults();
        GlobalSaveBlock().CardOwn[9] = 9;
        const std::string before = Image();
        const std::string name = std::string("s_") + std::to_string(&c - cases) + ".dat";
        if (!c.missing)
            Put(name, c.bytes);
        EXPECT_NE(Data().LoadFrom(Path(name)), 0) << c.what;
        EXPECT_EQ(Image(), before) << c.what;
        Data().SetOwnPath(Path(name));
        EXPECT_EQ(Data().LoadOwn(), 1) << c.what;
    }
}

TEST_F(SaveDataTest, ForeignBlocksAreNeverSaved)
{
    Data().SetOwnPath(Path("system.dat"));
    Put("system.dat", "own file");
    Put("trunk.vdt", TestSupport::SaveFileBytes(SaveImage().OwnWord(1, 4).Seal()));
    ASSERT_EQ(Data().LoadForeign(Path("trunk.vdt")), 0);
    EXPECT_EQ(Data().IsForeign(), 1);
    GlobalSaveBlock().Marker = 0;
    EXPECT_EQ(Data().Save(), 1);
    EXPECT_EQ(Data().SaveNow(), 1);
    EXPECT_EQ(GlobalSaveBlock().Marker, kSaveMarker); // the checksum is still rewritten in memory
    EXPECT_EQ(Get("system.dat"), "own file");
    // A failed own load keeps the flag; a good one clears it.
    EXPECT_EQ(Data().LoadOwn(), 1);
    EXPECT_EQ(Data().IsForeign(), 1);
    Put("system.dat", TestSupport::SaveFileBytes(SaveImage().Seal()));
    EXPECT_EQ(Data().LoadOwn(), 0);
    EXPECT_EQ(Data().IsForeign(), 0);
    EXPECT_EQ(Data().SaveNow(), 0);
}

TEST_F(SaveDataTest, AFailedWriteReportsFailureAndKeepsTheOldFile)
{
    Put("system.dat", "old");
    EXPECT_NE(Data().SaveTo(Path("no/such/folder/system.dat")), 0);
    EXPECT_EQ(Get("system.dat"), "old");
}

// A save that cannot be written, in a read-only folder or with a file where its folder should
// be, is reported with the file and the reason; the change stays in memory through the reloads
// before the next save (which would otherwise read the older file over it) and is written
// once the folder takes it again.
TEST_F(SaveDataTest, AFailedSaveIsReportedAndItsChangeKeptForTheNext)
{
    std::vector<String> reports;
    SetStartupReporter([&reports](const String& line) { reports.push_back(line); });
    struct Case {
        const char* what;
        bool readOnly;
        const char* reason;
    } cases[] = {{"read-only folder", true, "no file can be created"},
                 {"file for a folder", false, "no file can be created"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::TempDir dir;
        const std::string folder = dir.File("common");
        std::filesystem::create_directories(folder);
        Data().SetOwnPath(folder + "/system.dat");
        SetSaveDefaults();
        GlobalSaveBlock().RewardMeter = 3;
        ASSERT_EQ(Data().SaveNow(), 0);
        const std::string before = TestSupport::ReadFile(folder + "/system.dat");
        reports.clear();
        {
            std::unique_ptr<TestSupport::ReadOnlyFolder> readOnly;
            if (c.readOnly) {
                readOnly = std::make_unique<TestSupport::ReadOnlyFolder>(folder);
                if (!readOnly->Holds())
                    GTEST_SKIP() << "folders cannot be made read-only here";
            } else {
                Data().SetOwnPath(folder + "/system.dat/system.dat");
            }
            GlobalSaveBlock().RewardMeter = 7;
            EXPECT_NE(Data().SaveNow(), 0);
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_NE(reports[0].find("system.dat"), String::npos) << reports[0];
            EXPECT_NE(reports[0].find(c.reason), String::npos) << reports[0];
            EXPECT_EQ(Data().Unsaved(), 1);
            EXPECT_EQ(Data().LoadAndRefresh(), 0);
            EXPECT_EQ(GlobalSaveBlock().RewardMeter, 7) << "the reload dropped the change";
            GlobalSaveBlock().RewardMeter = 8;
            EXPECT_NE(Data().SaveNow(), 0);
            EXPECT_EQ(TestSupport::ReadFile(folder + "/system.dat"), before);
        }
        Data().SetOwnPath(folder + "/system.dat");
        EXPECT_EQ(Data().LoadAndRefresh(), 0);
        EXPECT_EQ(Data().SaveNow(), 0);
        EXPECT_EQ(Data().Unsaved(), 0);
        SetSaveDefaults();
        EXPECT_EQ(Data().LoadAndRefresh(), 0);
        EXPECT_EQ(GlobalSaveBlock().RewardMeter, 8);
    }
    SetStartupReporter(nullptr);
}

// A foreign save loaded after a failed save replaces the unsaved change in memory: the next
// refresh goes back to the player's own file instead of keeping the foreign block as if it
// were that change.
TEST_F(SaveDataTest, AForeignLoadEndsTheUnsavedChange)
{
    SetStartupReporter([](const String&) {});
    Data().SetOwnPath(Path("system.dat"));
    SetSaveDefaults();
    GlobalSaveBlock().RewardMeter = 3;
    ASSERT_EQ(Data().SaveNow(), 0);
    GlobalSaveBlock().RewardMeter = 9;
    ASSERT_EQ(Data().SaveTo(Path("trunk.vdt")), 0);
    Data().SetOwnPath(Path("system.dat/system.dat")); // its folder is a file
    GlobalSaveBlock().RewardMeter = 5;
    EXPECT_NE(Data().SaveNow(), 0);
    ASSERT_EQ(Data().Unsaved(), 1);

    ASSERT_EQ(Data().LoadForeign(Path("trunk.vdt")), 0);
    EXPECT_EQ(Data().Unsaved(), 0);
    Data().SetOwnPath(Path("system.dat"));
    EXPECT_EQ(Data().LoadAndRefresh(), 0);
    EXPECT_EQ(Data().IsForeign(), 0);
    EXPECT_EQ(GlobalSaveBlock().RewardMeter, 3);
    SetStartupReporter(nullptr);
}

TEST_F(SaveDataTest, RefreshAfterLoadRunsOnce)
{
    struct Case {
        uint8_t series;
        uint16_t packOfOwned; // pack mask of the one owned card (0: nothing owned)
        uint8_t level;
        uint8_t newSeries;
    } cases[] = {
        {0, 0, 1, 0}, {1, 0, 255, 0}, {0, 4, 1, 0}, // this edition's card
        {0, 3, 1, 1},                               // only earlier editions' packs
        {0, 7, 1, 0},                               // in this edition's packs too
        {0, 8, 1, 0},                               // a later edition's card does not count
    };
    for (const Case& c : cases) {
        SetSaveDefaults();
        GlobalSaveBlock().EarlierEditionsOption = c.series;
        GlobalSaveBlock().CopyLimitOption = 1;
        auto content = SaveTestCards();
        if (c.packOfOwned) {
            content.packs[20] = c.packOfOwned;
            Own(20) = 1;
        }
        files_.Files() = TestSupport::WriteCardDbFiles(content, 1);
        CardDb::Unload();
        ASSERT_EQ(CardDb::Load(1), 0);
        RefreshAfterLoad();
        const SaveBlock& b = GlobalSaveBlock();
        EXPECT_EQ(b.RivalLevel, c.level);
        EXPECT_EQ(b.RivalLevelSeen, c.level);
        EXPECT_EQ(b.EarlierEditionsOption, c.newSeries);
        EXPECT_EQ(b.CopyLimitOption, 0);
        EXPECT_EQ(b.Refreshed, 1);
        GlobalSaveBlock().RivalLevel = 42;
        RefreshAfterLoad();
        EXPECT_EQ(b.RivalLevel, 42);
    }
}

TEST_F(SaveDataTest, LoadAndRefreshRefreshesEvenWhenTheLoadFails)
{
    Data().SetOwnPath(Path("missing.dat"));
    EXPECT_EQ(Data().LoadAndRefresh(), 1);
    EXPECT_EQ(GlobalSaveBlock().Refreshed, 1);
}

// Start-up: a missing save starts afresh without a ".bad" file; a bad one is kept aside first;
// a good one is kept. In every case "deck.vdc" and a sealed "system.dat" exist afterwards.
TEST_F(SaveDataTest, StartUpKeepsGoodSavesAndSetsBadOnesAside)
{
    const std::string common = Path("common");
    const std::string good = TestSupport::SaveFileBytes(SaveImage().OwnWord(30, 2).U8(4333, 11).Seal());
    const std::string unsealed = TestSupport::SaveFileBytes(SaveImage().OwnWord(30, 2));
    std::string undecodable = good;
    undecodable[8] = static_cast<char>(undecodable[8] ^ 4);
    struct Case {
        const char* what;
        const std::string* file;
        bool fresh;
    } cases[] = {{"missing", nullptr, true},
                 {"good", &good, false},
                 {"no checksum", &unsealed, true},
                 {"undecodable", &undecodable, true}};
    for (const Case& c : cases) {
        TestSupport::TempDir dir;
        BaseDir::Set(dir.Path() + "/");
        const std::string folder = dir.File("common");
        if (c.file)
            TestSupport::WriteFile(folder + "/system.dat", *c.file);
        SetSaveDefaults();
        DeckSlot(0) = DeckList{};
        EXPECT_EQ(LoadSavesAtStartup(record_, folder), 0) << c.what;
        EXPECT_EQ(Data().LoadFailed(), c.file == nullptr || c.file == &undecodable) << c.what;
        EXPECT_EQ(TestSupport::ReadFile(folder + "/system.dat.bad"), c.file && c.fresh ? *c.file : "") << c.what;
        EXPECT_EQ(GlobalSaveBlock().RewardMeter, c.fresh ? 0 : 11) << c.what;
        EXPECT_EQ(VerifySaveChecksum(), 1);
        const std::string saved = TestSupport::ReadFile(folder + "/system.dat");
        EXPECT_EQ(saved.size(), 5062u) << c.what;
        EXPECT_FALSE(TestSupport::ReadFile(dir.File("deck.vdc")).empty()) << c.what;
        if (c.fresh) {
            EXPECT_GE(DeckSlot(0).mainCount, 1) << c.what; // the starter deck
        }
    }
    BaseDir::Set(dir_.Path() + "/");
}

} // namespace
