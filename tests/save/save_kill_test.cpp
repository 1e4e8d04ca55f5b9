// A writer of the system save and of a deck file killed at random moments: each file on disk
// is afterwards exactly one of the versions written and loads cleanly, and the next save of
// each leaves no temporary behind.
#include "save_fixture.h"

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "support/child_process.h"

namespace {

namespace stdfs = std::filesystem;

class SaveKill : public SaveTest {
protected:
    // The two versions the writer alternates between, in memory.
    static void UseVersion(int which)
    {
        GlobalSaveBlock().RewardMeter = static_cast<uint8_t>(which + 1);
        for (uint16_t id = 100; id <= 106; ++id)
            Own(Idx(id)) = 3; // both decks are owned, whichever save is read back
        Own(Idx(107)) = static_cast<uint16_t>(which ? 3 : 1);
        if (which)
            TestSupport::SetDeck(DeckSlot(0), {100, 101, 102, 103}, {104});
        else
            TestSupport::SetDeck(DeckSlot(0), {105, 106});
    }
    // Both files of the version as the writer stores them.
    int WriteVersion(int which, const std::string& folder)
    {
        UseVersion(which);
        record_.SaveData().SetOwnPath(folder + "/system.dat");
        const int saved = record_.SaveData().SaveNow();
        return saved != 0 ? saved : record_.WriteFile(kDeckFileOwn, folder + "/deck.vdc");
    }
    static std::vector<std::string> Names(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const auto& e : stdfs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Child side: writes both files over and over until it is killed.
TEST_F(SaveKill, WriterRole)
{
    if (TestSupport::ChildRole() != "save-writer")
        GTEST_SKIP() << "runs only as the writer the save kill test kills";
    const std::string folder = TestSupport::Env("VARKEL_SAVE_FOLDER");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 0; std::chrono::steady_clock::now() < deadline; ++i) {
        ASSERT_EQ(WriteVersion(i % 2, folder), 0);
        if (i == 0)
            TestSupport::WriteFile(TestSupport::Env("VARKEL_MARKS") + "/saving", "x");
    }
}

TEST_F(SaveKill, KilledWritesLeaveWholeFilesThatLoad)
{
    TestSupport::Watchdog watchdog(60000);
    const std::string expected = Path("expected"), live = Path("live");
    stdfs::create_directories(expected + "/0");
    stdfs::create_directories(expected + "/1");
    stdfs::create_directories(live);
    ASSERT_EQ(WriteVersion(0, expected + "/0"), 0);
    ASSERT_EQ(WriteVersion(1, expected + "/1"), 0);
    const std::string saves[] = {Get("expected/0/system.dat"), Get("expected/1/system.dat")};
    const std::string decks[] = {Get("expected/0/deck.vdc"), Get("expected/1/deck.vdc")};
    ASSERT_NE(saves[0], saves[1]);
    ASSERT_NE(decks[0], decks[1]);
    ASSERT_EQ(WriteVersion(0, live), 0);

    std::mt19937 seeded(20261212);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TestSupport::TempDir marks;
        {
            TestSupport::ChildProcess writer("SaveKill.WriterRole", "save-writer",
                                             {{"VARKEL_SAVE_FOLDER", live}, {"VARKEL_MARKS", marks.Path()}});
            ASSERT_TRUE(writer.Started());
            ASSERT_TRUE(TestSupport::WaitForFile(marks.File("saving"), 20000));
            std::this_thread::sleep_for(std::chrono::microseconds(seeded() % 150000));
            writer.Kill();
            writer.Wait();
        }
        const std::string save = Get("live/system.dat"), deck = Get("live/deck.vdc");
        EXPECT_TRUE(save == saves[0] || save == saves[1]) << save.size() << " bytes";
        EXPECT_TRUE(deck == decks[0] || deck == decks[1]) << deck.size() << " bytes";
        record_.SaveData().SetOwnPath(live + "/system.dat");
        EXPECT_EQ(record_.SaveData().LoadOwn(), 0);
        EXPECT_EQ(VerifySaveChecksum(), 1);
        EXPECT_EQ(record_.ReadFile(kDeckFileOwn, live + "/deck.vdc"), 0);

        ASSERT_EQ(WriteVersion(round % 2, live), 0);
        EXPECT_EQ(Names(live), (std::vector<std::string>{"deck.vdc", "system.dat"}));
    }
}

} // namespace
