#include "save_fixture.h"

namespace {

class DeckListTest : public SaveTest {};

TEST_F(DeckListTest, CopyLimitsFollowTheTable)
{
    EXPECT_EQ(MaxCopiesInDeck(Idx(500)), 3); // not listed
    for (const CopyLimit& row : kCopyLimitTable) {
        const uint16_t index = Idx(row.cardId);
        ASSERT_EQ(CardIdFromIndex(index), row.cardId);
        GlobalSaveBlock().CopyLimitOption = 0;
        EXPECT_EQ(MaxCopiesInDeck(index), row.maxCopies ? row.maxCopies : 1) << row.cardId;
        GlobalSaveBlock().CopyLimitOption = 1;
        EXPECT_EQ(MaxCopiesInDeck(index), row.maxCopies) << row.cardId;
    }
    int zeros = 0, ones = 0, twos = 0;
    for (const CopyLimit& row : kCopyLimitTable)
        (row.maxCopies == 0 ? zeros : row.maxCopies == 1 ? ones : twos)++;
    EXPECT_EQ(zeros, 7);
    EXPECT_EQ(ones, 28);
    EXPECT_EQ(twos, 3);
}

// Copies in the main list of ids that share a copy count: 34, 1210 and 2034 count together in
// the main and side lists; for 14 only the extra copies of 2014 count.
TEST_F(DeckListTest, CopyGroupsShareTheirCount)
{
    OwnAll(3);
    struct Case {
        const char* what;
        TestSupport::DeckIds deck;
        uint16_t card;
        int expected;
    } cases[] = {
        {"two 34 and one 2034 block 1210", {{34, 34, 2034}, {}, {}}, 1210, 0},
        {"two 34 leave room for 1210", {{34, 34}, {}, {}}, 1210, 1},
        {"side copies count too", {{34}, {}, {2034, 2034}}, 1210, 0},
        {"14: main copies of 2014 do not count", {{2014, 2014, 2014}, {}, {}}, 14, 1},
        {"14: extra copies of 2014 do", {{}, {2014, 2014}, {}}, 14, 1},
        {"14: three extra 2014", {{}, {2014, 2014, 2014}, {}}, 14, 0},
        {"68: two extra 2068", {{}, {2068, 2068}, {}}, 68, 1},
        {"68: three extra 2068", {{}, {2068, 2068, 2068}, {}}, 68, 0},
        {"2068: three extra 68", {{}, {68, 68, 68}, {}}, 2068, 0},
        {"2068: main copies of 68 do not count", {{68, 68, 68}, {}, {}}, 2068, 1},
        {"own copies in any list", {{500, 500}, {500}, {}}, 500, 0},
        {"a one-copy card", {{47}, {}, {}}, 47, 0},
    };
    for (const Case& c : cases) {
        BuildDeck(c.deck);
        EXPECT_EQ(CanAddCopy(Idx(c.card)), c.expected) << c.what;
    }
}

// Sharing is mutual: when a card counts another's copies against its limit, that card counts
// the first card's copies the same way, so the order cards are added in cannot get past it.
TEST_F(DeckListTest, CopyGroupsAreMutual)
{
    int shared = 0;
    for (uint32_t id = 0; id < 0x10000; ++id) {
        const CopyPartners partners = CopyPartnersOf(uint16_t(id));
        for (int i = 0; i < partners.count; ++i) {
            const uint16_t other = partners.ids[i];
            ++shared;
            EXPECT_NE(other, id);
            const CopyPartners back = CopyPartnersOf(other);
            bool listed = false;
            for (int j = 0; j < back.count; ++j)
                listed = listed || back.ids[j] == id;
            EXPECT_TRUE(listed) << other << " does not count the copies of " << id;
            EXPECT_EQ(back.extraOnly, partners.extraOnly) << id << " and " << other;
        }
    }
    EXPECT_GT(shared, 0);
}

TEST_F(DeckListTest, AddersStopAtCapacityAndMarkEachCopy)
{
    OwnAll(3);
    ClearDeck();
    for (int i = 0; i < 30; ++i)
        for (int k = 0; k < 3; ++k)
            AddToMainList(static_cast<uint16_t>(100 + i));
    EXPECT_EQ(DeckSlot(0).mainCount, 80);
    EXPECT_EQ(MainMarks(100), 3);
    EXPECT_EQ(MainMarks(126), 2); // entry 79 is the second copy of 126
    EXPECT_EQ(MainMarks(127), 0);
    for (int i = 0; i < 20; ++i) {
        AddToSideList(static_cast<uint16_t>(300 + i));
        AddToExtraList(static_cast<uint16_t>(400 + i));
    }
    EXPECT_EQ(DeckSlot(0).sideCount, 15);
    EXPECT_EQ(DeckSlot(0).extraCount, 15);
    EXPECT_EQ(SideMarks(314), 1);
    EXPECT_EQ(SideMarks(315), 0);
    EXPECT_EQ(ExtraMarks(414), 1);
    // The adders do not look at the owned count.
    Own(600) = 0;
    AddToSideList(600);
    EXPECT_EQ(DeckSlot(0).sideCount, 15);
}

TEST_F(DeckListTest, ExtraAdderIgnoresOtherListsUntilMarksAreRebuilt)
{
    OwnAll(3);
    ClearDeck();
    AddToMainList(Idx(47));
    AddToExtraList(Idx(47)); // allowed: only extra copies are compared with the limit
    EXPECT_EQ(DeckSlot(0).extraCount, 1);
    EXPECT_EQ(RebuildDeckMarks(), 1);
    EXPECT_EQ(DeckSlot(0).mainCount, 1);
    EXPECT_EQ(DeckSlot(0).extraCount, 0);
    EXPECT_EQ(MainMarks(Idx(47)), 1);
    EXPECT_EQ(ExtraMarks(Idx(47)), 0);
}

// A crafted deck: entries from a later edition, beyond the owned copies and beyond the
// limits go; a removed entry's place takes the last entry, which is examined in turn.
TEST_F(DeckListTest, RebuildDeckMarksKeepsWhatTheRulesAllow)
{
    auto content = SaveTestCards();
    content.packs[700] = 8; // a later edition only
    content.packs[701] = 1; // an earlier edition: allowed
    files_.Files() = TestSupport::WriteCardDbFiles(content, 1);
    CardDb::Unload();
    ASSERT_EQ(CardDb::Load(1), 0);
    OwnAll(3);
    Own(200) = 1;
    Own(201) = 0x4002; // seen, two owned
    for (int i = 0; i < 2048; ++i)
        Own(static_cast<uint16_t>(i)) |= 0x3F00; // stale marks everywhere
    DeckList& d = DeckSlot(0);
    TestSupport::SetDeck(d, {700, 200, 200, 201, 201, 201, 701, 500, 700, 700}, {200, 500});
    d.side[0] = 500;
    d.side[1] = 500;
    d.sideCount = 2;
    EXPECT_EQ(RebuildDeckMarks(), 1);
    // 700 at 0 is replaced by the last 700, then the next last 700, then 500; the second 200
    // (one owned) by 701; the third 201 (two owned) is the last entry itself.
    EXPECT_EQ(Entries(d.main, d.mainCount), (std::vector<uint16_t>{500, 200, 701, 201, 201}));
    // Owned copies are compared per list: the extra 200 stays beside the main one.
    EXPECT_EQ(Entries(d.extra, d.extraCount), (std::vector<uint16_t>{200, 500}));
    EXPECT_EQ(Entries(d.side, d.sideCount), (std::vector<uint16_t>{500}));
    EXPECT_EQ(Own(200), 1 | 1 << 8 | 1 << 12);
    EXPECT_EQ(Own(201), 0x4002 | 2 << 8);
    EXPECT_EQ(Own(500), 3 | 1 << 8 | 1 << 10 | 1 << 12);
    EXPECT_EQ(Own(2000), 0); // every word loses its stale marks
    EXPECT_EQ(RebuildDeckMarks(), 0);
}

TEST_F(DeckListTest, ClearDeckClearsOnlyTheCardsMarks)
{
    Own(5) = 0x7F05;
    Own(1115) = 0x0300;
    TestSupport::SetDeck(DeckSlot(0), {5}, {5});
    ClearDeck();
    EXPECT_EQ(Own(5), 0x4005);
    EXPECT_EQ(Own(1115), 0x0300);
    EXPECT_EQ(DeckSlot(0).mainCount + DeckSlot(0).extraCount, 0);
    EXPECT_EQ(DeckSlot(0).main[0], 5); // entries stay
}

TEST_F(DeckListTest, OwnedCopiesSaturateAndCountTheTotal)
{
    GlobalSaveBlock().OwnedTotal = 65535;
    AddOwnedCopy(9);
    EXPECT_EQ(Own(9), 1);
    EXPECT_EQ(GlobalSaveBlock().OwnedTotal, 0); // wraps
    Own(9) = 0x40FF;
    AddOwnedCopy(9);
    EXPECT_EQ(Own(9), 0x40FF);
    EXPECT_EQ(GlobalSaveBlock().OwnedTotal, 0);
    Own(10) = 0x0101;
    EXPECT_EQ(EnsureOwnedCopies(10, 3), 0x0103);
    EXPECT_EQ(GlobalSaveBlock().OwnedTotal, 2);
    EXPECT_EQ(EnsureOwnedCopies(10, 2), 0x0103);
    EXPECT_EQ(EnsureOwnedCopies(11, 300), 0x00FF); // never past 255
}

TEST_F(DeckListTest, EditionMasks)
{
    EXPECT_EQ(EditionPackBit(), 4);
    EXPECT_EQ(EditionPackMaskUpTo(), 7u);
}

// The rules reach the decks and the collection through the save link the record installs.
TEST_F(DeckListTest, RulesSeeTheSavesThroughTheirLink)
{
    DuelSetup().recordVersion = 1000;
    EXPECT_EQ(GetRecordVersion(), 1000);
    EXPECT_EQ(&SaveLink::Get().DuelDeck(1), &DeckSlot(1));
    SaveLink::Get().RaiseOwnedCopies(40, 2);
    SaveLink::Get().MarkCardSeen(40);
    EXPECT_EQ(Own(40), 0x4002);
    EXPECT_EQ(GlobalSaveBlock().OwnedTotal, 2);
}

} // namespace
