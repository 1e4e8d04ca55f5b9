#include <vector>

#include "card_rules_fixture.h"
#include "support/duel_checks.h"

namespace {

using TestSupport::DuelInvariantsHold;
using TestSupport::ModifierKindWord;

class ModifierListsTest : public CardRulesTest {
protected:
    // The (source, kind word) pairs of a slot's list, in order.
    std::vector<std::pair<uint16_t, uint16_t>> Entries(int side, int slot)
    {
        const FieldSlot& s = duel().Slot(side, slot);
        std::vector<std::pair<uint16_t, uint16_t>> out;
        for (int i = 0; i < s.modCount; ++i)
            out.emplace_back(s.modSource[i], s.modKind[i]);
        return out;
    }

    void Add(int side, int slot, uint16_t source, int kind, int value = 0, int duration = 0)
    {
        ASSERT_EQ(duel().AddSlotModifier(ZoneKey(side, slot), source, ModifierKindWord(kind, value, duration)), 0);
    }
};

using ListEntry = std::pair<uint16_t, uint16_t>;

TEST_F(ModifierListsTest, TheThirtyThirdEntryIsRefused)
{
    board_.Monster(0, 1, cards_.Plain());
    for (int i = 0; i < kModifierCapacity; ++i)
        EXPECT_EQ(duel().AddSlotModifier(ZoneKey(0, 1), static_cast<uint16_t>(i), 3), 0);
    EXPECT_EQ(duel().AddSlotModifier(ZoneKey(0, 1), 99, 3), 2);
    EXPECT_EQ(duel().Slot(0, 1).modCount, kModifierCapacity);
    EXPECT_EQ(duel().Slot(0, 1).modSource[kModifierCapacity - 1], kModifierCapacity - 1);
    EXPECT_EQ(duel().Slot(0, 1).flags, kZonePositionLocked) << "the flag word after the list is untouched";
    EXPECT_TRUE(DuelInvariantsHold(duel(), 1300));
    EXPECT_EQ(duel().AddSlotModifier(12 << 8, 1, 3), 2) << "no slot 12";
}

TEST_F(ModifierListsTest, OverwriteAndRemoveByIndexStayInsideTheList)
{
    board_.Monster(1, 0, cards_.Plain());
    Add(1, 0, 10, 3);
    Add(1, 0, 11, 3);
    Add(1, 0, 12, 3);
    EXPECT_EQ(duel().SetSlotModifier(ZoneKey(1, 0), 1, 21, 0x0203), 0);
    EXPECT_EQ(duel().SetSlotModifier(ZoneKey(1, 0), 3, 22, 3), 2) << "one past the count";
    duel().RemoveSlotModifierAt(1, 0, 3);
    duel().RemoveSlotModifierAt(1, 0, -1);
    EXPECT_EQ(Entries(1, 0), (std::vector<ListEntry>{{10, 3}, {21, 0x0203}, {12, 3}}));
    duel().RemoveSlotModifierAt(1, 0, 0);
    EXPECT_EQ(Entries(1, 0), (std::vector<ListEntry>{{21, 0x0203}, {12, 3}})) << "later entries move down";
}

TEST_F(ModifierListsTest, RemovalBySourceTakesZoneSourcedEntriesOnly)
{
    board_.Monster(0, 0, cards_.Plain());
    const uint16_t key = ZoneKey(1, 6);
    Add(0, 0, key, 3); // a card value that happens to equal the key
    Add(0, 0, key, 1);
    Add(0, 0, key, 8);
    Add(0, 0, ZoneKey(1, 7), 2);
    duel().RemoveModifierBySource(ZoneKey(0, 0), key, 0);
    EXPECT_EQ(Entries(0, 0), (std::vector<ListEntry>{{key, 3}, {key, 8}, {ZoneKey(1, 7), 2}}));
    Add(0, 0, key, 4);
    duel().RemoveModifierBySource(ZoneKey(0, 0), key, 1);
    EXPECT_EQ(Entries(0, 0), (std::vector<ListEntry>{{key, 3}, {ZoneKey(1, 7), 2}}));
}

TEST_F(ModifierListsTest, RemovalByCardComparesIndicesExactlyAndEncodedNumbersByForm)
{
    board_.Monster(0, 3, cards_.Plain());
    Add(0, 3, 4, 3);
    Add(0, 3, 0x8005, 11);
    Add(0, 3, 4, 2); // zone-sourced: never a card value
    Add(0, 3, 0x8123, 12);
    Add(0, 3, 4, 13);
    Add(0, 3, 0x4004, 3);
    duel().RemoveModifierByCard(ZoneKey(0, 3), 4, 1);
    EXPECT_EQ(Entries(0, 3), (std::vector<ListEntry>{{0x8005, 11}, {4, 2}, {0x8123, 12}, {0x4004, 3}}))
        << "index 4 does not match the encoded numbers";
    duel().RemoveModifierByCard(ZoneKey(0, 3), 0x8000, 0);
    EXPECT_EQ(Entries(0, 3), (std::vector<ListEntry>{{4, 2}, {0x8123, 12}, {0x4004, 3}}));
    duel().RemoveModifierByCard(ZoneKey(0, 3), 0x8000, 1);
    EXPECT_EQ(Entries(0, 3), (std::vector<ListEntry>{{4, 2}, {0x4004, 3}}));
    EXPECT_EQ(duel().FindSlotModifierForm(0, 3, 0x4000), 1);
    EXPECT_EQ(duel().HasSlotModifierForm(0, 3, 0x8000), 0);
}

TEST_F(ModifierListsTest, AgeingAtTurnEndByDuration)
{
    board_.Monster(0, 0, cards_.Plain());
    Add(0, 0, 50, 3, 0, 0);
    Add(0, 0, 51, 3, 7, 2);
    Add(0, 0, 52, 12, 0, 1);
    Add(0, 0, 53, 0);
    Add(0, 0, ZoneKey(0, 5), 1, 0, 3); // not aged
    Add(1, kSideSlot, 54, 3, 0, 0);    // the side-wide slot is aged too
    duel().AgeModifiers();
    EXPECT_EQ(Entries(0, 0), (std::vector<ListEntry>{{51, ModifierKindWord(3, 7, 1)},
                                                     {52, ModifierKindWord(12)},
                                                     {ZoneKey(0, 5), ModifierKindWord(1, 0, 3)}}));
    EXPECT_EQ(duel().Slot(1, kSideSlot).modCount, 0);
    duel().AgeModifiers();
    EXPECT_EQ(Entries(0, 0),
              (std::vector<ListEntry>{{51, ModifierKindWord(3, 7, 0)}, {ZoneKey(0, 5), ModifierKindWord(1, 0, 3)}}));
    duel().AgeModifiers();
    EXPECT_EQ(Entries(0, 0), (std::vector<ListEntry>{{ZoneKey(0, 5), ModifierKindWord(1, 0, 3)}}))
        << "duration 2 ends at the third turn end";
}

TEST_F(ModifierListsTest, RetargetingKeepsTheKindsThatFollowACard)
{
    board_.Monster(1, 1, cards_.Plain());
    const uint16_t from = ZoneKey(0, 2), to = ZoneKey(0, 3);
    for (int kind : {1, 2, 4, 5, 6, 7, 8})
        Add(1, 1, from, kind);
    Add(1, 1, from, 3);
    duel().RetargetModifierSources(from, to);
    EXPECT_EQ(Entries(1, 1), (std::vector<ListEntry>{
                                 {from, 1}, {to, 2}, {from, 4}, {from, 5}, {to, 6}, {to, 7}, {from, 8}, {from, 3}}));
    // The links that did not follow end when the card leaves its old zone.
    duel().RemoveModifiersFromSource(0, 2);
    EXPECT_EQ(Entries(1, 1), (std::vector<ListEntry>{{to, 2}, {to, 6}, {to, 7}, {from, 3}}));
}

TEST_F(ModifierListsTest, RemovingASourceReachesEverySlotOfBothSides)
{
    const uint16_t key = ZoneKey(1, 8);
    board_.Monster(0, 4, cards_.Plain());
    board_.SpellTrap(1, 10, cards_.Spell(329));
    Add(0, 4, key, 1);
    Add(1, 10, key, 7);
    Add(0, kSideSlot, key, 2);
    Add(0, kSideSlot, key, 13);
    duel().RemoveModifiersFromSource(1, 8);
    EXPECT_EQ(duel().Slot(0, 4).modCount, 0);
    EXPECT_EQ(duel().Slot(1, 10).modCount, 0);
    EXPECT_EQ(Entries(0, kSideSlot), (std::vector<ListEntry>{{key, 13}}));
}

TEST_F(ModifierListsTest, TurningACardOverResetsItsSlot)
{
    uint16_t flipper = cards_.Monster(98);
    board_.Monster(0, 2, flipper, false, true);
    board_.Monster(1, 0, cards_.Plain());
    FieldSlot& s = duel().Slot(0, 2);
    s.state = static_cast<uint16_t>(kSlotDefence | 5 << 2 | 3 << 6);
    for (int kind : {1, 6, 3, 8, 11, 12, 2})
        Add(0, 2, static_cast<uint16_t>(100 + kind), kind);
    Add(1, 0, ZoneKey(0, 2), 8);
    Add(1, 0, ZoneKey(0, 2), 6);
    duel().ResetSlotOnFlip(0, 2);
    EXPECT_EQ(Entries(0, 2), (std::vector<ListEntry>{{101, 1}, {103, 3}, {102, 2}}));
    EXPECT_EQ(Entries(1, 0), (std::vector<ListEntry>{{ZoneKey(0, 2), 6}}));
    EXPECT_EQ(s.state, kSlotDefence | kSlotCardMark) << "counter and turn count cleared, card 98 marked";

    board_.Monster(1, 3, cards_.Plain());
    duel().Slot(1, 3).state = static_cast<uint16_t>(kSlotFaceUp | 2 << 2);
    duel().ResetSlotOnFlip(1, 3);
    EXPECT_EQ(duel().Slot(1, 3).state, kSlotFaceUp) << "other cards get no mark";
    duel().ResetSlotOnFlip(1, 4); // empty: nothing
    EXPECT_TRUE(DuelInvariantsHold(duel(), 1300));
}

TEST_F(ModifierListsTest, LinkQueries)
{
    uint16_t equip = cards_.Spell(303);
    board_.Monster(0, 0, cards_.Plain(), false);
    board_.Monster(1, 2, cards_.Plain());
    board_.SpellTrap(1, 6, equip);
    board_.SpellTrap(0, 5, equip);
    board_.Link(1, 2, 1, 6, 1);
    board_.Link(0, 0, 1, 6, 4);
    board_.Link(1, 2, 0, 5, 5);
    EXPECT_EQ(duel().FindLinkingZone(1, 6), ZoneKey(0, 0)) << "side 0 first";
    EXPECT_EQ(duel().LinkingModifierKind(1, 6), 4);
    EXPECT_EQ(duel().FindHolderOfZone(1, 6), ZoneKey(1, 2)) << "face-up monsters only";
    EXPECT_EQ(duel().LinkingModifierKind(0, 5), 5);
    EXPECT_EQ(duel().FindSlotModifierRef(1, 2, 0, 5), 1);
    EXPECT_EQ(duel().FindSlotModifierRef(1, 3, 0, 5), -1) << "empty slot";
    EXPECT_EQ(duel().SlotModifierValueKind5(1, 2), ZoneKey(0, 5));
    EXPECT_EQ(duel().SlotModifierValueKind5(0, 0), kNoZoneKey);
    EXPECT_EQ(duel().CountOccupiedLinks(1, 2), 2);
    duel().ClearSlot(0, 5);
    EXPECT_EQ(duel().CountOccupiedLinks(1, 2), 1) << "the source left without clearing its links";
    EXPECT_EQ(duel().FindLinkingZone(0, 5), -1);
    EXPECT_EQ(duel().FindHolderOfZone(0, 5), kNoZoneKey);
    EXPECT_EQ(duel().LinkingModifierKind(1, 7), 0);
}

TEST_F(ModifierListsTest, CountsOfLinksFromACard)
{
    uint16_t lock = cards_.Spell(1058);
    board_.Monster(0, 1, cards_.Plain());
    board_.Monster(0, 2, cards_.Plain());
    board_.Monster(0, 3, cards_.Plain(), false);
    board_.SpellTrap(0, 5, lock);
    board_.SpellTrap(1, 5, lock);
    board_.SpellTrap(1, 6, lock);
    for (int kind : {1, 2, 4, 6})
        board_.Link(0, 1, 0, 5, kind);
    board_.Link(0, 1, 1, 5, 7);
    board_.Link(0, 1, 1, 6, 8);
    board_.Link(0, 3, 1, 6, 1);
    duel().Slot(1, 6).flags |= kZoneSuppressed;
    EXPECT_EQ(duel().CountZoneModifiersFromCard(0, 1, 1058), 5) << "kind 4 is not counted";
    EXPECT_EQ(duel().CountActiveZoneModifiersFromCard(0, 1, 1058), 4);
    EXPECT_EQ(duel().CountZoneModifiersFromCardOfSide(0, 1, 1058, 1), 1);
    EXPECT_EQ(duel().CountMonstersWithActiveModifier(0, 1058), 1) << "the face-down one is left out";

    // A spell-immune monster counts no links of a spell.
    board_.Monster(0, 1, cards_.Monster(1329));
    for (int kind : {1, 2})
        board_.Link(0, 1, 0, 5, kind);
    board_.SpellTrap(0, 10, cards_.Spell(333));
    duel().fieldTerrain = 5;
    EXPECT_EQ(duel().CountActiveZoneModifiersFromCard(0, 1, 1058), 2);
    EXPECT_EQ(duel().CountActiveZoneModifiersUnlessImmune(0, 1, 1058), 0);
    EXPECT_EQ(duel().CountZoneModifiersFromCardOfSide(0, 1, 1058, 0), 0);
    EXPECT_EQ(duel().CountMonstersWithActiveModifier(0, 1058), 0);
    cards_.Trap(1058);
    EXPECT_EQ(duel().CountActiveZoneModifiersUnlessImmune(0, 1, 1058), 2) << "traps still reach it";
}

TEST_F(ModifierListsTest, CardValuedQueries)
{
    uint16_t holder = cards_.Monster(762), counter = cards_.Trap(1091), named = cards_.Plain();
    board_.Monster(1, 4, named);
    const CardEntry card = board_.Monster(0, 0, named);
    Add(0, kSideSlot, holder, 3, CardUidOf(card));
    Add(0, kSideSlot, holder, 13, 9);
    Add(0, kSideSlot, holder, 13, CardUidOf(card));
    Add(0, kSideSlot, counter, 11, 7);
    Add(0, kSideSlot, counter, 3, 7);
    Add(0, kSideSlot, 0x6000 | holder, 3, 7);
    EXPECT_EQ(duel().FindLinkedModifier(0, card), 3);
    EXPECT_EQ(duel().FindLinkedModifier(1, card), 0);
    EXPECT_EQ(duel().FindSideCounter(0, 7), 5);
    EXPECT_EQ(duel().FindSideCounter(0, 8), 0);
    EXPECT_EQ(duel().FindSideModifier(0, 1091), 3);
    EXPECT_EQ(duel().HasSideModifier(1, 1091), 0);
    EXPECT_EQ(duel().CountSlotModifierCard(0, kSideSlot, 762), 3) << "the encoded copy names no card";
    EXPECT_EQ(duel().FindSlotModifierForm(0, kSideSlot, 0x6000), 5);
    EXPECT_EQ(duel().HasZoneModifierFrom(0, kSideSlot, 1091), 1);
    EXPECT_EQ(duel().HasZoneModifierFrom(0, 0, 1091), 0);
}

TEST_F(ModifierListsTest, NegationExemptionsLapseWhenTheCardReturns)
{
    uint16_t namer = cards_.Trap(1162), target = cards_.Plain();
    board_.SpellTrap(1, 7, namer);
    const CardEntry card = board_.Monster(0, 0, target);
    Add(1, 7, target, 9);
    Add(1, 7, namer, 11, CardUidOf(card));
    Add(1, 7, namer, 11, 0x55);
    duel().DropNegationByUid(card);
    EXPECT_EQ(Entries(1, 7), (std::vector<ListEntry>{{target, 9}, {namer, ModifierKindWord(11, 0x55)}}));
}

} // namespace
