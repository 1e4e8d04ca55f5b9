#include "save_fixture.h"

namespace {

using TestSupport::ReplayFileBytes;
using TestSupport::ReplaySpec;

class ReplayTest : public SaveTest {
protected:
    // Two small decks in the slots and three commands in the record.
    void SetUp() override
    {
        TestSupport::SetDeck(DeckSlot(0), {100, 101, 101}, {14});
        DeckSlot(0).side[0] = 500;
        DeckSlot(0).sideCount = 1;
        TestSupport::SetDeck(DeckSlot(1), {200, 201});
        DuelSetup() = {1300, 0, 1, 0xCAFEBABE};
        for (const DuelLogEntry& c : kCommands)
            record_.AppendCommand(c);
    }

    static ReplaySpec Spec(int localSide)
    {
        ReplaySpec r;
        r.localSide = localSide;
        r.firstPlayer = 1;
        r.seed = 0xCAFEBABE;
        const TestSupport::DeckIds own{{100, 101, 101}, {14}, {500}}, other{{200, 201}, {}, {}};
        r.side0 = localSide ? other : own;
        r.side1 = localSide ? own : other;
        for (const DuelLogEntry& c : kCommands)
            r.commandWords.insert(r.commandWords.end(), {c.code, c.a, c.b, c.c});
        return r;
    }

    static constexpr DuelLogEntry kCommands[3] = {{0x8001, 2, 3, 4}, {96, 0xFFFF, 0, 0x1234}, {0x00FF, 7, 8, 9}};
};

// For local side 1 the local player's deck (slot 0) is stored second, and comes back to slot 0.
TEST_F(ReplayTest, WritesTheDocumentedBytesAndReadsThemBack)
{
    for (int localSide : {0, 1}) {
        DuelSetup().localSide = localSide;
        ASSERT_EQ(record_.WriteReplay("r.vdr"), 0);
        EXPECT_EQ(Get("r.vdr"), ReplayFileBytes(Spec(localSide))) << localSide;
        const DeckList own = DeckSlot(0), other = DeckSlot(1);
        DeckSlot(0) = DeckSlot(1) = DeckList{};
        DuelSetup() = {0, 9, 9, 9};
        record_.Clear();
        record_.AppendCommand({1, 1, 1, 1});
        record_.NextCommand();
        ASSERT_EQ(record_.ReadReplay("r.vdr"), 0);
        EXPECT_TRUE(SameLists(DeckSlot(0), own));
        EXPECT_TRUE(SameLists(DeckSlot(1), other));
        EXPECT_EQ(DuelSetup().recordVersion, 1300);
        EXPECT_EQ(DuelSetup().localSide, localSide);
        EXPECT_EQ(DuelSetup().firstPlayer, 1);
        EXPECT_EQ(DuelSetup().duelSeed, 0xCAFEBABEu);
        EXPECT_EQ(record_.Commands(), std::vector<DuelLogEntry>(std::begin(kCommands), std::end(kCommands)));
        // The cursor walks the list from the start again.
        std::vector<DuelLogEntry> walked;
        for (; !record_.AtEnd(); record_.NextCommand())
            walked.push_back(record_.CurrentCommand());
        EXPECT_EQ(walked, record_.Commands());
        EXPECT_EQ(record_.CurrentCommand(), DuelLogEntry{}); // past the end: nothing read
        EXPECT_EQ(record_.Stream().Bytes().size(), 0u);
    }
}

TEST_F(ReplayTest, AnEmptyRecordStoresACountOfZero)
{
    record_.Clear();
    ASSERT_EQ(record_.WriteReplay("r.vdr"), 0);
    const std::string bytes = Get("r.vdr");
    ReplaySpec spec = Spec(0);
    spec.commandWords.clear();
    EXPECT_EQ(bytes, ReplayFileBytes(spec));
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\0'));
}

TEST_F(ReplayTest, HeaderVersionsAndMagic)
{
    struct Case {
        const char* what;
        ReplaySpec spec;
        int expected;
        int32_t versionAfter;
        int32_t localSideAfter;
    } cases[] = {
        {"1000: no local side field", {}, 0, 1000, 0},
        {"1001 has one", {}, 0, 1001, 1},
        {"1300", {}, 0, 1300, 1},
        {"1301 is newer", {}, kReplayNewerVersion, 1301, 7},
        {"magic with a nonzero fourth byte", {}, kReplayBadMagic, 77, 7},
        {"another magic", {}, kReplayBadMagic, 77, 7},
    };
    const int32_t versions[] = {1000, 1001, 1300, 1301, 1300, 1300};
    for (int i = 0; i < 6; ++i) {
        cases[i].spec = Spec(1);
        cases[i].spec.version = versions[i];
    }
    cases[4].spec.magic = "VTQ!";
    cases[5].spec.magic = std::string("VTR", 4);
    for (const Case& c : cases) {
        Put("h.vdr", ReplayFileBytes(c.spec));
        DuelSetup() = {77, 7, 7, 7};
        EXPECT_EQ(record_.ReadReplay("h.vdr"), c.expected) << c.what;
        EXPECT_EQ(DuelSetup().recordVersion, c.versionAfter) << c.what;
        EXPECT_EQ(DuelSetup().localSide, c.localSideAfter) << c.what;
        if (c.expected == 0) {
            EXPECT_EQ(DuelSetup().firstPlayer, 1) << c.what;
            EXPECT_EQ(record_.Commands().size(), 3u) << c.what;
        }
    }
    EXPECT_EQ(record_.ReadReplay("missing.vdr"), 1); // the file system's "not found"
}

// A set-up no replay can hold writes no file: a newer version, or a local side other than 0
// and 1 (whose decks would both go to one place in the file).
TEST_F(ReplayTest, AnUnwritableSetUpWritesNothing)
{
    for (const DuelSetupValues setup :
         {DuelSetupValues{1301, 0, 1, 5}, DuelSetupValues{1300, 2, 1, 5}, DuelSetupValues{1300, -1, 1, 5}}) {
        DuelSetup() = setup;
        EXPECT_EQ(record_.WriteReplay("w.vdr"), 1) << setup.recordVersion << ' ' << setup.localSide;
        EXPECT_EQ(Get("w.vdr"), "");
    }
}

// Hostile counts and local sides fail before anything is allocated or stored: the decks, the
// set-up values and the command list stay as they were. (A local side other than 0 and 1
// would read both decks into one slot and leave the other with the last duel's deck.)
TEST_F(ReplayTest, HostileCountsAndSidesChangeNothing)
{
    const std::string good = ReplayFileBytes(Spec(0));
    std::vector<std::pair<const char*, std::string>> cases;
    for (int32_t side : {2, 3, -1, INT32_MIN}) {
        ReplaySpec spec = Spec(0);
        spec.localSide = side;
        cases.emplace_back("local side", ReplayFileBytes(spec));
    }
    for (int32_t count : {-1, INT32_MIN, 0x7FFFFFFF, 4}) {
        ReplaySpec spec = Spec(0);
        spec.overrideCount = true;
        spec.count = count;
        cases.emplace_back("count", ReplayFileBytes(spec));
    }
    cases.emplace_back("last command cut", good.substr(0, good.size() - 1));
    cases.emplace_back("count cut", good.substr(0, good.size() - 24 - 2));
    cases.emplace_back("deck cut", good.substr(0, 12 + 16 + 4));
    cases.emplace_back("header cut", good.substr(0, 14));
    ReplaySpec bigDeck = Spec(0);
    bigDeck.side1.main.assign(70, 100); // 70 claimed, and no room for them
    const std::string big = ReplayFileBytes(bigDeck);
    cases.emplace_back("deck list longer than the file", big.substr(0, big.size() - 24 - 4 - 100));
    for (const auto& [what, bytes] : cases) {
        Put("bad.vdr", bytes);
        DuelSetup() = {1300, 1, 0, 55};
        const DeckList own = DeckSlot(0), other = DeckSlot(1);
        const std::vector<DuelLogEntry> before = record_.Commands();
        EXPECT_EQ(record_.ReadReplay("bad.vdr"), kFileMalformed) << what << " " << bytes.size();
        EXPECT_TRUE(SameDeck(DeckSlot(0), own)) << what;
        EXPECT_TRUE(SameDeck(DeckSlot(1), other)) << what;
        EXPECT_EQ(DuelSetup().localSide, 1) << what;
        EXPECT_EQ(DuelSetup().duelSeed, 55u) << what;
        EXPECT_EQ(record_.Commands(), before) << what;
    }
}

} // namespace
