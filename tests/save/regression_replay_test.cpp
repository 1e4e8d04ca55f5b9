// Rewrite the replays: VARKEL_WRITE_REPLAYS=1 build/test/tests/save/save_tests --gtest_filter=RegressionReplayWriter.*
#include "save_fixture.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "duel/rules/duel_policy.h"
#include "duel/rules/links/duel_links.h"
#include "support/headless_duel_runner.h"

// Regression replays: each "<name>.vdr" in tests/data/replays/ is a duel the headless runner
// played and the saves wrote as the game writes replays; "<name>.digests" beside it holds the
// board at every turn change and at the end, one hex digest a line, the last one the end.
// Each file is prepared as a replay duel from the file alone and played back by the engine;
// every board must be the stored one. A duel that once went wrong becomes two more files.
namespace {

namespace fs = std::filesystem;
using TestSupport::DeckIds;
using Outcome = TestSupport::HeadlessDuelRunner::Outcome;

const fs::path kReplayDir = fs::path(VARKEL_TEST_DATA_DIR) / "replays";
constexpr int kFrameBudget = 200000;

// The card database every replay here was played with, built the same way in every run: the
// default records, with plain monsters 100-179 of levels 1 to 6 (ATK 1000 to 1970) for duels
// that summon and attack, and 200-279 of levels 5 and 6, which need a tribute, so that a
// player holding only those can summon nothing and passes. Changing it changes the duels.
TestSupport::CardDbContent ReplayCards()
{
    TestSupport::CardDbContent c = TestSupport::CardDbContent::Default();
    for (uint16_t i = 100; i < 180; ++i)
        c.SetCard(i, i,
                  TestSupport::MonsterProp(1 + i % 20, 1 + i % 6, 1 + i % 6, 1000 + 25 * (i % 40), 20 * (i % 60)));
    for (uint16_t i = 200; i < 280; ++i)
        c.SetCard(i, i, TestSupport::MonsterProp(1 + i % 20, 5 + i % 2, 1 + i % 6, 1500 + 10 * (i % 40), 1000));
    return c;
}

DeckIds Deck(uint16_t first)
{
    DeckIds deck;
    for (uint16_t i = 0; i < 40; ++i)
        deck.main.push_back(static_cast<uint16_t>(first + i));
    return deck;
}

// FNV-1a of the part of the board a replay must reproduce, as 16 hex digits.
std::string Digest(const std::string& board)
{
    uint64_t h = 1469598103934665603ull;
    for (const char c : TestSupport::ReplayedPart(board))
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// The digests of a run: every turn change, then the end.
std::vector<std::string> Digests(const Outcome& run)
{
    std::vector<std::string> out;
    for (const std::string& board : run.turnDigests)
        out.push_back(Digest(board));
    out.push_back(Digest(run.finalDigest));
    return out;
}

std::vector<std::string> ReadDigests(const fs::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            out.push_back(line);
    return out;
}

fs::path DigestsOf(const fs::path& replay) { return fs::path(replay).replace_extension(".digests"); }

// The replay files of the folder, by name.
std::vector<fs::path> ReplayFiles()
{
    std::vector<fs::path> files;
    if (fs::is_directory(kReplayDir))
        for (const fs::directory_entry& e : fs::directory_iterator(kReplayDir))
            if (e.path().extension() == ".vdr")
                files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A save test with the replays' cards, the saves' record behind the rules and a runner.
class ReplayFileTest : public SaveTest {
protected:
    ReplayFileTest() : SaveTest(ReplayCards())
    {
        // The runner brings a stand-in record; the saves' record is the one replays go through.
        DuelRecordLink::Set(&record_);
    }

    // Prepares the replay duel from the file and lets the engine play it to its end.
    Outcome PlayBack(const fs::path& replay)
    {
        EXPECT_EQ(PrepareDuel(kSetupReplay, replay.c_str()), 0) << replay;
        return runner_.RunDuel({DuelSetup().localSide, DuelSetup().firstPlayer, static_cast<int>(GetDuelSeed())}, {},
                               kFrameBudget);
    }

    // Plays the replay back and compares every board with the stored digests.
    void ExpectStoredBoards(const fs::path& replay)
    {
        const std::vector<std::string> stored = ReadDigests(DigestsOf(replay));
        ASSERT_FALSE(stored.empty()) << "no digests beside " << replay;
        const Outcome played = PlayBack(replay);
        ASSERT_TRUE(played.stallDump.empty()) << played.stallDump;
        ASSERT_TRUE(played.finished) << "the replay did not end in " << kFrameBudget << " frames";
        const std::vector<std::string> got = Digests(played);
        ASSERT_EQ(got.size(), stored.size()) << "turn changes and the end";
        for (std::size_t i = 0; i + 1 < got.size(); ++i)
            ASSERT_EQ(got[i], stored[i]) << "at turn change " << i << ":\n"
                                         << TestSupport::ReplayedPart(played.turnDigests[i]);
        EXPECT_EQ(got.back(), stored.back()) << "at the end:\n" << TestSupport::ReplayedPart(played.finalDigest);
    }

    TestSupport::HeadlessDuelRunner runner_;
};

class RegressionReplayTest : public ReplayFileTest, public ::testing::WithParamInterface<fs::path> {};

TEST_P(RegressionReplayTest, PlaysBackToTheStoredBoards) { ExpectStoredBoards(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Files, RegressionReplayTest, ::testing::ValuesIn(ReplayFiles()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                             std::string name = info.param.stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// The folder is where the test looks, and every file in it has its partner.
TEST(RegressionReplays, EachReplayHasItsDigestsAndEachDigestsItsReplay)
{
    ASSERT_FALSE(ReplayFiles().empty()) << "no replays in " << kReplayDir;
    for (const fs::directory_entry& e : fs::directory_iterator(kReplayDir)) {
        const fs::path& p = e.path();
        if (p.extension() == ".vdr")
            EXPECT_TRUE(fs::exists(DigestsOf(p))) << p;
        else
            EXPECT_TRUE(p.extension() == ".digests" && fs::exists(fs::path(p).replace_extension(".vdr"))) << p;
    }
}

// Plays the duels against the computer's deck with both sides run by the test policy, writes
// each as the game writes replays, with the digests of the live duel, and plays the written
// file back against them.
class RegressionReplayWriter : public ReplayFileTest {};

TEST_F(RegressionReplayWriter, WritesTheReplays)
{
    const char* write = std::getenv("VARKEL_WRITE_REPLAYS");
    if (!write || std::string(write) != "1")
        GTEST_SKIP() << "set VARKEL_WRITE_REPLAYS=1 to rewrite " << kReplayDir;
    struct Recording {
        const char* name;
        bool battles; // attacks; otherwise both sides pass until a deck runs out
        int localSide;
        int firstPlayer;
        uint32_t seed;
    };
    const Recording duels[] = {
        {"pass_to_deck_out_local_side_0", false, 0, 1, 5},
        {"pass_to_deck_out_local_side_1", false, 1, 0, 6},
        {"battle_to_zero_life_points_local_side_0", true, 0, 0, 31},
        {"battle_to_zero_life_points_local_side_1", true, 1, 1, 1234},
    };
    OwnAll(3);
    fs::create_directories(kReplayDir);
    for (const Recording& duel : duels) {
        SCOPED_TRACE(duel.name);
        const uint16_t first = duel.battles ? 100 : 200;
        Put("deck.vdc", TestSupport::DeckFileBytes(Deck(first)));
        Put("cpu.vdc", TestSupport::DeckFileBytes(Deck(static_cast<uint16_t>(first + 40))));
        SetLastDuelResult(0);
        ASSERT_EQ(PrepareDuel(kSetupSingle, Path("cpu.vdc").c_str()), 0);
        DuelSetup().localSide = duel.localSide;
        DuelSetup().firstPlayer = duel.firstPlayer;
        SetDuelSeed(duel.seed);
        Outcome live;
        int summons = 0, attacks = 0;
        {
            TestSupport::DuelPolicy policy(runner_.Screen(), duel.battles);
            live = runner_.RunDuel(
                {duel.localSide, duel.firstPlayer, static_cast<int>(duel.seed)}, [&policy] { policy.Act(); },
                kFrameBudget);
            summons = policy.summons;
            attacks = policy.attacks;
        }
        ASSERT_TRUE(live.stallDump.empty()) << live.stallDump;
        ASSERT_TRUE(live.finished);
        ASSERT_EQ(Duel().refusedCommands, 0);
        const int loser = live.result == ResultWin ? duel.localSide ^ 1 : duel.localSide;
        if (duel.battles) {
            ASSERT_TRUE(live.result == ResultWin || live.result == ResultLoss) << live.result;
            ASSERT_EQ(Duel().Player(loser).lifePoints, 0);
            ASSERT_EQ(Duel().Player(0).resultFlags & 1, 0) << "no deck-out";
            ASSERT_EQ(Duel().Player(1).resultFlags & 1, 0) << "no deck-out";
            ASSERT_GT(summons, 0);
            ASSERT_GT(attacks, 0);
        } else {
            ASSERT_EQ(summons, 0);
            ASSERT_EQ(Duel().Player(duel.firstPlayer).resultFlags & 1, 1) << "the first player decked out";
            ASSERT_EQ(Duel().Player(duel.firstPlayer).deckCount, 0);
            ASSERT_GT(Duel().Player(duel.firstPlayer).graveyardCount, 0) << "the hand limit was kept";
        }

        ASSERT_EQ(record_.WriteReplay("live.vdr"), 0);
        const fs::path replay = kReplayDir / (std::string(duel.name) + ".vdr");
        TestSupport::WriteFile(replay.string(), Get("live.vdr"));
        std::ofstream digests(DigestsOf(replay), std::ios::trunc);
        for (const std::string& d : Digests(live))
            digests << d << '\n';
        digests.close();
        ExpectStoredBoards(replay);
    }
}

} // namespace
