#include "rules_fixture.h"

namespace {

class CountsTest : public RulesTest {};

TEST_F(CountsTest, ActiveCopiesAndLooseCopies)
{
    const uint16_t plain = Cards::kFirstPlain; // id 100, a monster
    duel().PlaceMonster(0, 0, Entry(plain, 0, 1), 0, 1);
    duel().PlaceMonster(0, 1, Entry(plain, 0, 2), 0, 1);
    duel().PlaceMonster(0, 2, Entry(plain, 0, 3), 1, 0); // face down
    duel().PlaceMonster(1, 0, Entry(plain, 1, 1), 1, 1);
    duel().PlaceSpellTrap(0, 5, Entry(Cards::kNoArming, 0, 4), 1);
    duel().PlaceSpellTrap(0, 6, Entry(Cards::kNoArming, 0, 5), 1);
    duel().SetZoneFlagBit(0, 6, 1, 1); // on the chain
    EXPECT_EQ(duel().CountFaceUpOnSide(0, 100), 2);
    EXPECT_EQ(duel().CountFaceUpOnField(100), 3);
    EXPECT_EQ(duel().CountFaceUpOnSideExcept(0, 100, 1), 1);
    duel().leavingZoneMask = 1u << 0;
    EXPECT_EQ(duel().CountFaceUpOnSide(0, 100), 1) << "a monster leaving the field";
    EXPECT_EQ(duel().CountFaceUpLoose(0, 100), 2) << "the loose count ignores the leaving mark";
    EXPECT_EQ(duel().CountFaceUpOnSide(0, 1180), 1);
    EXPECT_EQ(duel().CountFaceUpLoose(0, 1180), 1);
    duel().SetZoneFlagBit(0, 5, 5, 1); // suppressed
    EXPECT_EQ(duel().CountFaceUpOnSide(0, 1180), 0);
    EXPECT_EQ(duel().CountFaceUpLoose(0, 1180), 1) << "the loose count ignores suppression";
    EXPECT_EQ(duel().CountFaceUpBothSides(100), 3);
    EXPECT_EQ(duel().CountFaceUpInPosition(1, 100, 1), 1);
    EXPECT_EQ(duel().CountFaceUpInPosition(0, 100, 1), 0);
    EXPECT_EQ(duel().CountCardOnField(0, 100), 3);
    EXPECT_EQ(duel().CountMonsters(0), 3);
    EXPECT_EQ(duel().CountMonstersFiltered(0, 1, 0), 2);
    EXPECT_EQ(duel().CountMonstersFiltered(0, 0, 1), 2);
    EXPECT_EQ(duel().CountMonstersFiltered(1, 0, 1), 0);
}

TEST_F(CountsTest, Card1162NegatesByNameAndExemptsInstances)
{
    const CardEntry target = Entry(Cards::kNoArming, 1, 4);
    duel().PlaceSpellTrap(1, 5, target, 1);
    EXPECT_EQ(duel().CountFaceUpOnField(1180), 1);
    const CardEntry namer = Entry(Cards::kNamer, 0, 2);
    duel().PlaceSpellTrap(0, 9, namer, 1);
    EXPECT_EQ(duel().IsNegatedByCard1162(Cards::kMonster, 3), 1) << "no named card yet: every card by uid";
    EXPECT_EQ(duel().IsNegatedByCard1162(Cards::kMonster, 0), 0);
    duel().AddSlotModifier(9 << 8 | 0, Cards::kNoArming, 9);
    EXPECT_EQ(duel().IsNegatedByCard1162(Cards::kMonster, 3), 0);
    EXPECT_EQ(duel().IsNegatedByCard1162(Cards::kNoArming, CardUidOf(target)), 1);
    EXPECT_EQ(duel().CountFaceUpOnField(1180), 0);
    duel().AddSlotModifier(9 << 8 | 0, Cards::kNamer, static_cast<uint16_t>(11 | CardUidOf(target) << 8));
    EXPECT_EQ(duel().IsNegatedByCard1162(Cards::kNoArming, CardUidOf(target)), 0) << "an exempt instance";
    EXPECT_EQ(duel().IsNegatedByCard1162(Cards::kNoArming, -1), 1) << "by name, exempt instances included";
    EXPECT_EQ(duel().CountFaceUpOnField(1180), 1);
    // The exemption lapses when the card goes back to its owner's hand.
    duel().RemoveCardAt(1, 5, 0);
    duel().PutCardAt(1, kPileHand, 0, target);
    EXPECT_EQ(duel().Slot(0, 9).modCount, 1);
}

TEST_F(CountsTest, SpellTrapFiltersAndArmedCards)
{
    duel().PlaceSpellTrap(0, 5, Entry(Cards::kSpell, 0, 1), 1);
    duel().PlaceSpellTrap(0, 6, Entry(Cards::kSpell, 0, 2), 0); // armed
    duel().PlaceSpellTrap(0, 7, Entry(Cards::kTrap, 0, 3), 0);
    duel().PlaceSpellTrap(0, 10, Entry(Cards::kSpell, 0, 4), 0);
    EXPECT_EQ(duel().CountSpellTrapsFiltered(0, 1, 0, 0), 1);
    EXPECT_EQ(duel().CountSpellTrapsFiltered(0, 0, 1, 1), 3);
    EXPECT_EQ(duel().CountSpellTrapsFiltered(0, 0, 1, 0), 2);
    EXPECT_EQ(duel().CountSpellTrapsFiltered(0, 1, 1, 1), 4);
    EXPECT_EQ(duel().CountFaceUpSpells(0), 1);
    EXPECT_EQ(duel().CountArmedSetCards(0, 0), 2);
    EXPECT_EQ(duel().CountArmedSetCards(0, 2), 0);
    EXPECT_EQ(duel().FindArmedSetCard(0, 3), 6);
    duel().SetZoneFlagBit(0, 6, 5, 1);
    EXPECT_EQ(duel().FindArmedSetCard(0, 3), 10);
    EXPECT_EQ(duel().FindFaceUpSpellZoneById(0, 3), 5);
    EXPECT_EQ(duel().FirstFreeSpellZone(0), 8);
    EXPECT_EQ(duel().HasSpellTrapRoom(0, Cards::kSpell), 1);
}

TEST_F(CountsTest, PileCountsAndSearches)
{
    duel().PutCardAt(0, kPileHand, 0, Entry(Cards::kMonster, 0, 1));
    duel().PutCardAt(0, kPileHand, 0, Entry(Cards::kSpell, 0, 2));
    duel().AppendGraveyard(Entry(Cards::kMonster, 0, 3));
    duel().AppendGraveyard(Entry(Cards::kTrap, 0, 4));
    duel().AppendGraveyard(Entry(Cards::kMonster, 0, 5));
    duel().AppendBanished(Entry(Cards::kSpell, 0, 6), kBanishedFaceDown);
    duel().AppendBanished(Entry(Cards::kMonster, 0, 7), 0);
    duel().AppendBanished(Entry(Cards::kSpell, 0, 8), 0);
    EXPECT_EQ(duel().FindHandSpell(0), 1);
    EXPECT_EQ(duel().FindHandCardId(0, 1), 0);
    EXPECT_EQ(duel().FindHandCardIdx(0, CardUidOf(Entry(0, 0, 2))), 1);
    EXPECT_EQ(duel().FindGraveyardUid(0, CardUidOf(Entry(0, 0, 5))), 2);
    EXPECT_EQ(duel().CountGraveyardById(0, 1), 2);
    EXPECT_EQ(duel().CountGraveyardType(0, 21), 1);
    EXPECT_EQ(duel().CountGraveyardMonsters(0), 2);
    EXPECT_EQ(duel().CountBanishedMonsters(0, 0), 1);
    EXPECT_EQ(duel().CountBanishedMonsters(0, 1), 2);
    CardEntry out = 0;
    EXPECT_EQ(duel().CopyGraveyardCard(0, Cards::kMonster, out), 1);
    EXPECT_EQ(out, Entry(Cards::kMonster, 0, 5)) << "the topmost copy";
    EXPECT_EQ(duel().CopyDeckCardByIndex(0, Cards::kMonster, out), 0);
    EXPECT_EQ(duel().RemoveBanishedAt(0, 0), 1);
    EXPECT_EQ(duel().Player(0).banishedInfo[0], 0) << "the info words move with the entries";
    EXPECT_EQ(duel().Player(0).banishedCount, 2);
}

TEST_F(CountsTest, SameNames)
{
    TestSupport::CardDbContent c = RulesTestCards();
    const uint32_t monster = TestSupport::MonsterProp(1, 4, 1, 1000, 1000);
    c.SetCard(40, 34, monster);
    c.SetCard(41, 2034, monster);
    c.SetCard(42, 1210, monster);
    c.SetCard(43, 1245, monster);
    c.SetCard(44, 1902, monster);
    c.SetCard(45, 1003, monster);
    files_.Files() = TestSupport::WriteCardDbFiles(c, 1);
    CardDb::Unload();
    ASSERT_EQ(CardDb::Load(1), 0);
    struct Case {
        uint16_t a, b;
        int same;
    };
    for (Case k : {Case{40, 41, 1}, Case{40, 42, 1}, Case{42, 41, 1}, Case{44, 43, 1}, Case{43, 45, 0}, Case{40, 43, 0},
                   Case{45, 45, 1}})
        EXPECT_EQ(IsSameCardName(k.a, k.b), k.same) << k.a << " " << k.b;

    duel().PlaceMonster(0, 0, Entry(40, 0, 1), 0, 1);
    duel().PlaceMonster(0, 3, Entry(41, 0, 2), 0, 1);
    duel().PlaceMonster(1, 1, Entry(42, 1, 1), 0, 1);
    duel().PlaceMonster(1, 2, Entry(42, 1, 2), 0, 0); // face down: not counted
    EXPECT_EQ(duel().CountSameNameOnField(0, 0), 2);
    EXPECT_EQ(duel().CountSameNameOnField(1, 2), 0);
    EXPECT_EQ(duel().CountSameNameOnField(0, 4), 0);
}

} // namespace
