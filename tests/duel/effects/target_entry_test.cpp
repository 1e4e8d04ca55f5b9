#include <vector>

#include "card_rules_fixture.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/log/duel_commands.h"

namespace {

class TargetEntryTest : public CardRulesTest {
protected:
    std::vector<DuelLogEntry> Logged() const
    {
        const DuelCommandQueue& q = Duel().commandQueue;
        return {q.entries, q.entries + q.count};
    }
    static ChainLink LinkOfSide(int side)
    {
        ChainLink link{};
        link.word[1] = static_cast<uint16_t>(side);
        return link;
    }
};

// Marking a place blinks it on the activating side's screen (command 8: the group's first
// zone in the low byte, the index within the group in the high byte) and stores its entry:
// side, slot and the CardUid of the card there.
TEST_F(TargetEntryTest, MarkTargetLogsAndStores)
{
    const uint16_t monster = cards_.Monster(1600), spell = cards_.Spell(1601);
    struct Case {
        const char* what;
        int linkSide;
        int side;
        int slot;
        uint16_t b;
    };
    const Case cases[] = {
        {"spell/trap zone 7 of side 1", 0, 1, 7, 2 << 8 | 5},
        {"field zone", 1, 0, 10, 10},
        {"monster zone 3", 0, 1, 3, 3 << 8},
        {"monster zone 0", 1, 1, 0, 0},
        {"spell/trap zone 5", 1, 0, 5, 5},
    };
    for (const Case& c : cases) {
        Reset();
        const CardEntry card =
            c.slot < 5 ? board_.Monster(c.side, c.slot, monster) : board_.SpellTrap(c.side, c.slot, spell);
        ChainLink link = LinkOfSide(c.linkSide);
        ASSERT_EQ(Selection::MarkTarget(&link, c.side, c.slot), 1) << c.what;
        const std::vector<DuelLogEntry> logged = Logged();
        ASSERT_EQ(logged.size(), 1u) << c.what;
        EXPECT_EQ(logged[0].code, CommandCode(CmdCardChosen, c.linkSide)) << c.what;
        EXPECT_EQ(logged[0].a, c.side) << c.what;
        EXPECT_EQ(logged[0].b, c.b) << c.what;
        EXPECT_EQ(logged[0].c, 0) << c.what;
        EXPECT_EQ(link.TargetCount(), 1) << c.what;
        EXPECT_EQ(link.word[3], c.side | c.slot << 4 | CardUidOf(card) << 8) << c.what;
        EXPECT_EQ(DecodeTargetEntry(link, 0), c.slot << 8 | c.side) << c.what;
        EXPECT_EQ(HasTarget(link, c.side, c.slot), 1) << c.what;
        EXPECT_EQ(HasTarget(link, 1 - c.side, c.slot), 0) << c.what;
        EXPECT_EQ(TargetStillInPlace(link, 0), 1) << c.what;
    }
}

// Five entries fill the list; a sixth is refused and would have fallen on the argument.
TEST_F(TargetEntryTest, StoreTargetHoldsFive)
{
    ChainLink link{};
    link.word[2] = 0x1FFF; // the flags and argument byte below the count stay
    link.SetArgument(0xA5A5A5A5);
    for (uint16_t v = 1; v <= 5; ++v)
        EXPECT_EQ(StoreTarget(&link, static_cast<uint16_t>(v * 0x1111)), 1);
    EXPECT_EQ(StoreTarget(&link, 0xEEEE), 0);
    EXPECT_EQ(link.TargetCount(), 5);
    EXPECT_EQ(link.word[2] & 0x1FFF, 0x1FFF);
    EXPECT_EQ(link.Argument(), 0xA5A5A5A5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(link.word[3 + i], (i + 1) * 0x1111);
    EXPECT_EQ(StoreTarget(nullptr, 1), 0);
}

// An entry is in place while it is counted, names a zone, and the card there still has its
// CardUid; a handler's own word read as a target never indexes a zone.
TEST_F(TargetEntryTest, TargetStillInPlace)
{
    const uint16_t monster = cards_.Monster(1600), other = cards_.Monster(1602);
    const CardEntry card = board_.Monster(1, 2, monster);
    const uint16_t entry = static_cast<uint16_t>(1 | 2 << 4 | CardUidOf(card) << 8);
    struct Case {
        const char* what;
        uint16_t entry;
        int count;
        int expected;
        uint16_t place;
    };
    const std::vector<Case> cases = {
        {"the card as marked", entry, 1, 1, 2 << 8 | 1},
        {"not counted", entry, 0, 0, 2 << 8 | 1},
        {"side taken & 1", static_cast<uint16_t>(entry | 2), 1, 1, 2 << 8 | 3},
        {"another uid", static_cast<uint16_t>(entry ^ 0x0200), 1, 0, 2 << 8 | 1},
        {"an empty zone", static_cast<uint16_t>(1 | 3 << 4 | CardUidOf(card) << 8), 1, 0, 3 << 8 | 1},
        {"slot 11", static_cast<uint16_t>(1 | 11 << 4), 1, 0, 11 << 8 | 1},
        {"slot 15", 0xFFFF, 1, 0, 15 << 8 | 15},
    };
    for (const Case& c : cases) {
        ChainLink link{};
        link.word[3] = c.entry;
        link.SetTargetCount(c.count);
        uint16_t place = 0;
        EXPECT_EQ(TargetStillInPlace(link, 0, &place), c.expected) << c.what;
        EXPECT_EQ(place, c.place) << c.what;
    }

    // The card leaves and another takes its zone: no longer in place.
    ChainLink link{};
    ASSERT_EQ(StoreZoneTarget(&link, 1, 2), 1);
    EXPECT_EQ(TargetStillInPlace(link, 0), 1);
    Duel().ClearSlot(1, 2);
    EXPECT_EQ(TargetStillInPlace(link, 0), 0);
    board_.Monster(1, 2, other);
    EXPECT_EQ(TargetStillInPlace(link, 0), 0);
}

// StoreZoneTarget puts the CardUid of the card in the zone into bits 8-15; HasTarget looks
// only at the counted entries.
TEST_F(TargetEntryTest, ZoneEntriesAndHasTarget)
{
    const CardEntry a = board_.Monster(0, 4, cards_.Monster(1600));
    const CardEntry b = board_.SpellTrap(1, 6, cards_.Spell(1601));
    ChainLink link{};
    ASSERT_EQ(StoreZoneTarget(&link, 0, 4), 1);
    ASSERT_EQ(StoreZoneTarget(&link, 1, 6), 1);
    EXPECT_EQ(StoreZoneTarget(&link, 1, 11), 0) << "no zone";
    EXPECT_EQ(link.word[3], 0 | 4 << 4 | CardUidOf(a) << 8);
    EXPECT_EQ(link.word[4], 1 | 6 << 4 | CardUidOf(b) << 8);
    EXPECT_EQ(link.TargetCount(), 2);
    EXPECT_EQ(HasTarget(link, 0, 4), 1);
    EXPECT_EQ(HasTarget(link, 1, 6), 1);
    EXPECT_EQ(HasTarget(link, 1, 4), 0);
    link.word[5] = 1 | 9 << 4; // beyond the count
    EXPECT_EQ(HasTarget(link, 1, 9), 0);
    link.SetTargetCount(7); // a corrupt count reads no further than the list
    EXPECT_EQ(HasTarget(link, 1, 9), 1);
    EXPECT_EQ(DecodeTargetEntry(link, 5), ChainLink::kNoPlace);
}

} // namespace
