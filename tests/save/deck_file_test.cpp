#include "save_fixture.h"

namespace {

using TestSupport::ByteWriter;
using TestSupport::DeckFileBytes;
using TestSupport::DeckIds;

class DeckFileTest : public SaveTest {
protected:
    void SetUp() override { OwnAll(3); }

    static std::vector<uint16_t> Ids(int first, int n)
    {
        std::vector<uint16_t> v;
        for (int i = 0; i < n; ++i)
            v.push_back(static_cast<uint16_t>(first + i / 2)); // two copies of each
        return v;
    }

    static std::vector<uint16_t> Plus(std::vector<uint16_t> v, std::initializer_list<uint16_t> more)
    {
        v.insert(v.end(), more);
        return v;
    }
};

TEST_F(DeckFileTest, WritesTheDocumentedBytesAndReadsThemBack)
{
    const DeckIds deck{Ids(100, 40), {2014, 68}, {}};
    BuildDeck(deck);
    ASSERT_EQ(record_.WriteFile(kDeckFileOwn, "deck.vdc"), 0);
    const std::string bytes = Get("deck.vdc");
    EXPECT_EQ(bytes.size(), 98u);
    EXPECT_EQ(bytes, DeckFileBytes(deck));
    // Reading restores the lists and zeroes every entry past a count.
    const DeckList written = DeckSlot(0);
    DeckList& d = DeckSlot(0);
    std::fill(std::begin(d.main), std::end(d.main), 0x777);
    std::fill(std::begin(d.side), std::end(d.side), 0x777);
    std::fill(std::begin(d.extra), std::end(d.extra), 0x777);
    ASSERT_EQ(record_.ReadFile(kDeckFileOwn, "deck.vdc"), 0);
    EXPECT_TRUE(SameDeck(d, written));
    EXPECT_EQ(d.main[40], 0);
    EXPECT_EQ(d.side[0], 0);
    EXPECT_EQ(d.extra[2], 0);
    EXPECT_EQ(record_.Stream().Bytes().size(), 0u); // the stream is empty between files
}

TEST_F(DeckFileTest, OpponentDecksUseSlotOneAndLoseForbiddenCards)
{
    GlobalSaveBlock().CopyLimitOption = 1;
    // Two forbidden cards in a row (1106, 1071) both go; the side list is not filtered.
    Put("cpu.vdc", DeckFileBytes({{1106, 1071, 500, 501, 336}, {1027, 14}, {1081}}));
    const DeckList own = DeckSlot(0);
    ASSERT_EQ(record_.ReadFile(kDeckFileOpponent, "cpu.vdc"), 0);
    const DeckList& d = DeckSlot(1);
    EXPECT_EQ(Entries(d.main, d.mainCount), (std::vector<uint16_t>{501, 500}));
    EXPECT_EQ(Entries(d.extra, d.extraCount), (std::vector<uint16_t>{14}));
    EXPECT_EQ(Entries(d.side, d.sideCount), (std::vector<uint16_t>{1081}));
    EXPECT_TRUE(SameDeck(own, DeckSlot(0)));
    ASSERT_EQ(record_.WriteFile(kDeckFileOpponent, "out.vdc"), 0);
    EXPECT_EQ(Get("out.vdc"), DeckFileBytes({{501, 500}, {14}, {1081}}));
    EXPECT_EQ(record_.WriteFile(5, "other.vdc"), 0); // unknown kinds write an empty file
    EXPECT_EQ(Get("other.vdc"), "");
}

// A stored main count of 90 reads as 80: the next bytes are taken as the extra count.
TEST_F(DeckFileTest, OversizedCountsAreClamped)
{
    ByteWriter w;
    w.Bytes(TestSupport::kTestIdentity).U16(90);
    for (int i = 0; i < 80; ++i)
        w.U16(100 + i / 3);
    w.U16(1).U16(400).U16(0);
    Put("big.vdc", w.Str());
    ASSERT_EQ(record_.ReadFile(kDeckFileOpponent, "big.vdc"), 0);
    EXPECT_EQ(DeckSlot(1).mainCount, 80);
    EXPECT_EQ(DeckSlot(1).main[79], 126);
    EXPECT_EQ(DeckSlot(1).extraCount, 1);
    EXPECT_EQ(DeckSlot(1).extra[0], 400);
    EXPECT_EQ(DeckSlot(1).sideCount, 0);
}

TEST_F(DeckFileTest, LoadDeckCheckedJudgesTheDeck)
{
    struct Case {
        const char* what;
        DeckIds deck;
        uint16_t unowned; // a card the player does not own (0: none)
        int expected;
        int mainAfter;
    } cases[] = {
        {"40 cards", {Ids(100, 40), {}, {}}, 0, 0, 40},
        {"80 cards", {Ids(100, 80), {}, {}}, 0, 0, 80},
        {"39 cards", {Ids(100, 39), {}, {}}, 0, kDeckBreaksRules, 39},
        {"an unowned card", {Ids(100, 41), {}, {}}, 100, kDeckBreaksRules, 39},
        {"over the limit", {Plus(Ids(100, 40), {47, 47}), {}, {}}, 0, kDeckBreaksRules, 41},
    };
    for (const Case& c : cases) {
        OwnAll(3);
        if (c.unowned)
            Own(Idx(c.unowned)) = 0;
        Put("deck.vdc", DeckFileBytes(c.deck));
        EXPECT_EQ(record_.LoadDeckChecked("deck.vdc"), c.expected) << c.what;
        EXPECT_EQ(DeckSlot(0).mainCount, c.mainAfter) << c.what;
        if (c.unowned) {
            EXPECT_EQ(std::count(DeckSlot(0).main, DeckSlot(0).main + DeckSlot(0).mainCount, Idx(c.unowned)), 0);
        }
        EXPECT_EQ(Get("deck.vdc"), DeckFileBytes(c.deck)) << c.what; // the file is kept
    }
}

TEST_F(DeckFileTest, AMissingDeckBecomesTheStarterDeck)
{
    EXPECT_EQ(record_.LoadDeckChecked("deck.vdc"), 0);
    const DeckList starter = DeckSlot(0);
    EXPECT_GT(starter.mainCount, 0);
    EXPECT_EQ(Get("deck.vdc").size(), 8u + 2 + 2 * starter.mainCount + 2 + 2 * starter.extraCount + 2);
    EXPECT_EQ(Get("deck.vdc.bad"), "");
    DeckSlot(0) = DeckList{};
    EXPECT_EQ(record_.ReadFile(kDeckFileOwn, "deck.vdc"), 0);
    EXPECT_TRUE(SameLists(DeckSlot(0), starter));
}

// Files shorter than their counts, or too short for a count, change nothing and give a
// result of their own; the player's malformed deck is kept aside before it is replaced.
TEST_F(DeckFileTest, MalformedFilesAreRefusedWhole)
{
    const std::string good = DeckFileBytes({Ids(100, 40), {14}, {500}});
    const std::string cases[] = {
        good.substr(0, good.size() - 1),                                         // the last side entry cut
        good.substr(0, 7),                                                       // not even the identity field
        good.substr(0, 8),                                                       // no main count
        good.substr(0, 8 + 2 + 80),                                              // no extra count
        ByteWriter().Bytes(TestSupport::kTestIdentity).U16(0xFFFF).U16(1).Str(), // 80 claimed
        "",
    };
    for (const std::string& bytes : cases) {
        TestSupport::SetDeck(DeckSlot(1), {1, 2, 3}, {4});
        const DeckList before = DeckSlot(1);
        Put("bad.vdc", bytes);
        EXPECT_EQ(record_.ReadFile(kDeckFileOpponent, "bad.vdc"), kFileMalformed) << bytes.size();
        EXPECT_TRUE(SameDeck(DeckSlot(1), before)) << bytes.size();
    }
    Put("deck.vdc", cases[0]);
    BuildDeck({Ids(200, 40), {}, {}});
    const DeckList before = DeckSlot(0);
    EXPECT_EQ(record_.ReadFile(kDeckFileOwn, "deck.vdc"), kFileMalformed);
    EXPECT_TRUE(SameDeck(DeckSlot(0), before));
    EXPECT_EQ(record_.LoadDeckChecked("deck.vdc"), 0);
    EXPECT_EQ(Get("deck.vdc.bad"), cases[0]);
    EXPECT_NE(Get("deck.vdc"), cases[0]); // the starter deck now
}

// A load error that is not about the file's contents leaves the deck and the file alone.
TEST_F(DeckFileTest, TransientLoadFailuresTouchNothing)
{
    BuildDeck({Ids(200, 40), {}, {}});
    const DeckList before = DeckSlot(0);
    const int result = record_.LoadDeckChecked(""); // no name: the load's own failure
    EXPECT_NE(result, 0);
    EXPECT_NE(result, kDeckBreaksRules);
    EXPECT_TRUE(SameDeck(DeckSlot(0), before));
}

TEST_F(DeckFileTest, TrunksLoadTheCollectionAndTheirDeck)
{
    TestSupport::SaveImage block;
    block.OwnWord(Idx(500), 3).OwnWord(Idx(14), 1).Seal();
    const std::string deckFile = DeckFileBytes({{500, 500, 501}, {14}, {}});
    struct Case {
        const char* what;
        bool withDeck;
        int expected;
        std::vector<uint16_t> main;
    } cases[] = {
        {"save part only", false, 0, {}},
        {"with a deck (501 not owned)", true, kDeckBreaksRules, {500, 500}},
    };
    for (const Case& c : cases) {
        TestSupport::TempDir folder;
        TestSupport::WriteFile(folder.File("trunk.vdt"),
                               TestSupport::TrunkFileBytes(block, c.withDeck ? &deckFile : nullptr));
        BuildDeck({Ids(200, 40), {}, {}});
        EXPECT_EQ(record_.LoadTrunkFrom(folder.Path().c_str()), c.expected) << c.what;
        EXPECT_EQ(record_.SaveData().IsForeign(), 1);
        EXPECT_EQ(record_.TrunkFolder(), folder.Path());
        EXPECT_EQ(Own(Idx(500)) & 0xFF, 3);
        EXPECT_EQ(Entries(DeckSlot(0).main, DeckSlot(0).mainCount), c.main) << c.what;
        EXPECT_EQ(DeckSlot(0).extraCount, c.withDeck ? 1 : 0);
        record_.SaveData().LoadForeign(Path("none")); // keeps the flag
    }
}

TEST_F(DeckFileTest, BadTrunksChangeNothing)
{
    TestSupport::SaveImage block;
    block.OwnWord(Idx(500), 3).Seal();
    const std::string shortDeck = DeckFileBytes({{500, 500, 501}, {}, {}}).substr(0, 14);
    TestSupport::TempDir empty, hostile;
    TestSupport::WriteFile(hostile.File("trunk.vdt"), TestSupport::TrunkFileBytes(block, &shortDeck));
    BuildDeck({Ids(200, 40), {}, {}});
    const DeckList before = DeckSlot(0);
    const uint16_t ownBefore = Own(Idx(500));
    EXPECT_EQ(record_.LoadTrunk(empty.Path()), 1);
    EXPECT_EQ(record_.LoadTrunk(hostile.Path()), kFileMalformed);
    EXPECT_TRUE(SameDeck(DeckSlot(0), before));
    EXPECT_EQ(Own(Idx(500)), ownBefore);
    EXPECT_EQ(record_.SaveData().IsForeign(), 0);
    EXPECT_EQ(record_.TrunkFolder(), "");
}

} // namespace
