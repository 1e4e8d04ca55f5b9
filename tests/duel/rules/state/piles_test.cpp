#include <cstring>

#include "rules_fixture.h"

namespace {

using TestSupport::DuelInvariantsHold;

class PilesTest : public RulesTest {
protected:
    // Puts plain monsters into a pile: cards kFirstPlain + k, serials first + k.
    void Fill(int side, int pileCode, int n, int firstSerial = 1)
    {
        for (int k = 0; k < n; ++k)
            ASSERT_EQ(duel().PutCardAt(side, pileCode, pileCode == kPileDeck ? 1 : 0,
                                       Entry(Cards::kFirstPlain + k % 100, side, firstSerial + k)),
                      kAppendStored);
    }
};

TEST_F(PilesTest, PutAndRemoveAtEveryPileCode)
{
    for (int t = 0; t <= 15; ++t) {
        SCOPED_TRACE(t);
        duel().ClearRecords();
        Fill(1, kPileDeck, 3, 10); // a deck to put on top of
        CardEntry card = Entry(Cards::kMonster, 1, 5);
        int b = t < 5 ? 0x101 : 1; // monsters: face-up defence; deck: bottom
        if (t == kPileDeck)
            b = 0;
        ASSERT_EQ(duel().PutCardAt(1, t, b, card), kAppendStored);
        int at = t == kPileDeck ? 0 : (t >= kPileHand ? duel().PileCount(1, t) - 1 : 0);
        EXPECT_EQ(duel().PileSlotAddress(1, t, at), card);
        EXPECT_EQ(duel().PileCardAt(1, t, at), Cards::kMonster);
        EXPECT_EQ(duel().PileCount(1, t), t == kPileDeck ? 4 : 1);
        if (t <= kPileField) {
            const FieldSlot& s = duel().Slot(1, t);
            EXPECT_EQ(s.state & kSlotFaceUp, kSlotFaceUp);
            EXPECT_EQ(s.state & kSlotDefence, t < 5 ? kSlotDefence : 0);
            EXPECT_EQ(s.faceUpSerial, 0);
            EXPECT_EQ(duel().faceUpSerial, 1);
        }
        EXPECT_TRUE(DuelInvariantsHold(duel(), 1300));
        EXPECT_EQ(duel().RemoveCardAt(1, t, at), 1);
        EXPECT_EQ(duel().PileCount(1, t), t == kPileDeck ? 3 : 0);
        if (t == kPileDeck) {
            EXPECT_EQ(duel().PileCardAt(1, t, 0), Cards::kFirstPlain);
        }
        EXPECT_TRUE(DuelInvariantsHold(duel(), 1300));
    }
}

TEST_F(PilesTest, PlacementWritesTheSlotWords)
{
    duel().faceUpSerial = 7;
    duel().Player(0).attackedMask = 0x1F;
    duel().PlaceMonster(0, 2, Entry(Cards::kMonster, 1, 3), 1, 0); // the opponent's card, set in defence
    const FieldSlot& m = duel().Slot(0, 2);
    EXPECT_EQ(m.state, kSlotCardMark | kSlotDefence);
    EXPECT_EQ(m.faceUpSerial, 7);
    EXPECT_EQ(m.flags, kZonePositionLocked | kZoneForeignControl);
    EXPECT_EQ(duel().Player(0).attackedMask, 0x1B);

    duel().PlaceSpellTrap(0, 6, Entry(Cards::kTrap, 0, 4), 1);
    EXPECT_EQ(duel().Slot(0, 6).state, kSlotFaceUp);
    EXPECT_EQ(duel().Slot(0, 6).flags, 0u);
    EXPECT_EQ(duel().Slot(0, 6).faceUpSerial, 8);
    EXPECT_EQ(duel().faceUpSerial, 9);
}

TEST_F(PilesTest, SetSpellsAreArmedUnlessTheRuleOrCard1180SaysOtherwise)
{
    struct Case {
        uint16_t card;
        int faceUp;
        bool with1180;
        uint16_t armed;
    };
    const Case cases[] = {
        {Cards::kSpell, 0, false, kSlotArmed}, {Cards::kSpell, 1, false, 0}, {Cards::kSpellKind5, 0, false, 0},
        {Cards::kTrap, 0, false, 0},           {Cards::kSpell, 0, true, 0},
    };
    for (const Case& c : cases) {
        duel().ClearRecords();
        if (c.with1180)
            duel().PlaceSpellTrap(1, 9, Entry(Cards::kNoArming, 1, 1), 1);
        duel().PlaceSpellTrap(0, 5, Entry(c.card, 0, 1), c.faceUp);
        EXPECT_EQ(duel().Slot(0, 5).state & kSlotArmed, c.armed) << c.card << " " << c.faceUp << " " << c.with1180;
    }
}

TEST_F(PilesTest, FindCardByUidSearchOrder)
{
    // The same uid planted in every place the search visits, in the order it visits them;
    // removing the place found each time must reveal the next one.
    struct Place {
        int side, t;
    };
    const Place order[] = {
        {0, 3},         {1, 8},          {0, kPileGraveyard}, {0, kPileBanished},
        {0, kPileDeck}, {0, kPileExtra}, {1, kPileGraveyard}, {1, kPileBanished},
        {1, kPileDeck}, {1, kPileExtra}, {0, kPileHand},      {1, kPileHand},
    };
    const CardEntry card = Entry(Cards::kMonster, 1, 9);
    const int uid = CardUidOf(card);
    for (const Place& p : order) {
        if (p.t <= kPileField) {
            duel().PlaceMonster(p.side, p.t, card, 0, 1);
            continue;
        }
        PileRef pile = duel().Pile(p.side, p.t); // planted directly: appends pick the owner's pile
        pile.entries[(*pile.count)++] = card;
    }
    duel().battleFlags = 1 | 2 << 8 | 0 << 1 | 4 << 11; // attacker side 1 zone 2, target side 0 zone 4
    duel().battleRecords[0].card = card;
    duel().battleRecords[1].card = card;
    for (const Place& p : order) {
        uint32_t expected = p.t <= kPileField ? ZoneKey(p.side, p.t) : static_cast<uint32_t>(p.side | p.t << 8);
        ASSERT_EQ(duel().FindCardByUid(uid), expected) << p.side << " " << p.t;
        // The card word keeps the owner bit: the card is side 1's wherever it lies.
        EXPECT_EQ(duel().CardWordAtUid(uid), Cards::kMonster | 1u << 12);
        duel().RemoveCardAt(p.side, p.t, 0);
    }
    EXPECT_EQ(duel().FindCardByUid(uid), 0xFFFF0000u | ZoneKey(1, 2));
    EXPECT_EQ(duel().CardWordAtUid(uid), Cards::kMonster | 1u << 12);
    duel().battleRecords[0].card = 0;
    EXPECT_EQ(duel().FindCardByUid(uid), 0xFFFF0000u | ZoneKey(0, 4));
    duel().battleRecords[1].card = 0;
    EXPECT_EQ(duel().FindCardByUid(uid), kLocationNotFound);
    EXPECT_EQ(duel().CardWordAtUid(uid), 0);
    // The battle records are matched by uid alone: an empty record answers uid 0, zones and
    // piles never do.
    EXPECT_EQ(duel().FindCardByUid(0), 0xFFFF0000u | ZoneKey(1, 2));
}

TEST_F(PilesTest, PilePositionsAreReportedInTheLocationWord)
{
    Fill(1, kPileGraveyard, 4);
    EXPECT_EQ(duel().FindCardByUid(CardUidOf(Entry(0, 1, 3))),
              static_cast<uint32_t>(1 | kPileGraveyard << 8 | 2 << 16));
}

TEST_F(PilesTest, OldRecordsFindTheFirstCardOfTheOwner)
{
    save_.version = 1000;
    duel().PutCardAt(1, kPileHand, 0, Entry(Cards::kMonster, 1));
    duel().PutCardAt(0, kPileDeck, 0, Entry(Cards::kSpell, 0));
    duel().PutCardAt(0, kPileGraveyard, 0, Entry(Cards::kTrap, 0));
    EXPECT_EQ(duel().FindCardByUid(0), static_cast<uint32_t>(0 | kPileGraveyard << 8));
    EXPECT_EQ(duel().FindCardByUid(1), static_cast<uint32_t>(1 | kPileHand << 8));
}

TEST_F(PilesTest, FreeMonsterZonesDuringABattle)
{
    duel().PlaceMonster(0, 0, Entry(Cards::kMonster, 0, 1), 0, 1);
    duel().battleFlags = 0 | 1 << 8 | 1 << 1 | 0 << 11; // attacker side 0 zone 1, target side 1 zone 0
    duel().battleRecords[0].card = Entry(Cards::kFirstPlain, 0, 2);
    EXPECT_EQ(duel().FirstFreeMonsterZone(0), 1) << "no battle under way";
    duel().SetDuelFlagBit(0, 1);
    EXPECT_EQ(duel().FirstFreeMonsterZone(0), 2) << "the attacker's zone is reserved";
    EXPECT_EQ(duel().FirstFreeMonsterZone(1), 0) << "the target's record is empty";
    duel().battleRecords[1].card = Entry(Cards::kFirstPlain + 1, 1, 2);
    EXPECT_EQ(duel().FirstFreeMonsterZone(1), 1);
    for (int z = 2; z <= 4; ++z)
        duel().PlaceMonster(0, z, Entry(Cards::kFirstPlain + z, 0, 3 + z), 0, 1);
    EXPECT_EQ(duel().FirstFreeMonsterZone(0), 1) << "only the reserved zone is left";
    duel().PlaceMonster(0, 1, Entry(Cards::kFirstPlain + 9, 0, 9), 0, 1);
    EXPECT_EQ(duel().FirstFreeMonsterZone(0), -1);
}

TEST_F(PilesTest, BlockedZones)
{
    // A card banished as a zone blocker: side 1, zone 3, may be shown.
    duel().PutCardAt(0, kPileBanished, kBanishedBlocksZone | (1 | 2 | 3 << 4) << 8, Entry(Cards::kMonster, 0, 1));
    // Card 1320 on side 0 blocks side 0's zone 2 through a side-wide kind-2 link.
    duel().PlaceSpellTrap(0, 7, Entry(Cards::kZoneBlocker, 0, 2), 1);
    ASSERT_EQ(duel().AddSlotModifier(kSideSlot << 8 | 0, ZoneKey(0, 7), 2 | 2 << 8), 0);
    EXPECT_EQ(duel().IsZoneUnblocked(1, 3), 0);
    EXPECT_EQ(duel().IsZoneUnblocked(0, 3), 1);
    EXPECT_EQ(duel().IsZoneUnblocked(0, 2), 0);
    EXPECT_EQ(duel().BlockedZoneMask(), 1u << 2 | 1u << (5 + 3));
    EXPECT_EQ(duel().CountFreeMonsterZones(0), 4);
    EXPECT_EQ(duel().IsLocationVisible(0, kPileBanished, 0), 1);
    duel().SetZoneFlagBit(0, 7, 5, 1); // suppressed: the block lapses
    EXPECT_EQ(duel().IsZoneUnblocked(0, 2), 1);
    EXPECT_EQ(duel().BlockedZoneMask(), 1u << (5 + 3));
    // A blocker of side 1's own pile, and links that name no monster zone, which the mask of
    // the monster zones leaves out.
    duel().SetZoneFlagBit(0, 7, 5, 0);
    duel().PutCardAt(1, kPileBanished, kBanishedBlocksZone | (0 | 4 << 4) << 8, Entry(Cards::kMonster, 1, 3));
    duel().PutCardAt(1, kPileBanished, kBanishedBlocksZone | (1 | 7 << 4) << 8, Entry(Cards::kMonster, 1, 4));
    ASSERT_EQ(duel().AddSlotModifier(kSideSlot << 8 | 1, ZoneKey(0, 7), 2 | 9 << 8), 0);
    EXPECT_EQ(duel().IsZoneUnblocked(1, 9), 0);
    EXPECT_EQ(duel().IsZoneUnblocked(1, 7), 0);
    EXPECT_EQ(duel().BlockedZoneMask(), 1u << 2 | 1u << 4 | 1u << (5 + 3));
}

TEST_F(PilesTest, AppendsRefuseAFullPile)
{
    Fill(0, kPileGraveyard, kGraveyardCapacity);
    CardEntry extra = Entry(Cards::kMonster, 0, 120);
    EXPECT_EQ(duel().AppendGraveyard(extra), kAppendFull);
    EXPECT_EQ(duel().Player(0).graveyardCount, kGraveyardCapacity);
    // A zone card whose graveyard is full stays in its zone.
    duel().PlaceMonster(0, 1, extra, 0, 1);
    EXPECT_EQ(duel().ZoneCardToGraveyard(0, 1), kAppendFull);
    EXPECT_EQ(duel().Slot(0, 1).card, extra);

    Fill(1, kPileDeck, kDeckCapacity);
    EXPECT_EQ(duel().InsertDeckTop(1, extra), kAppendFull);
    EXPECT_EQ(duel().Player(1).deckCount, kDeckCapacity);
    Fill(1, kPileHand, kHandCapacity, 100);
    EXPECT_EQ(duel().DrawToHand(1), 0) << "a full hand leaves the card on the deck";
    EXPECT_EQ(duel().Player(1).deckCount, kDeckCapacity);
    EXPECT_EQ(duel().Player(1).deck[0], Entry(Cards::kFirstPlain, 1, 1));
    Fill(0, kPileExtra, kExtraCapacity);
    EXPECT_EQ(duel().AppendExtraDeck(0, extra), kAppendFull);
    Fill(1, kPileBanished, kBanishedCapacity);
    EXPECT_EQ(duel().AppendBanished(Entry(Cards::kMonster, 1, 120), 128), kAppendFull);
    EXPECT_TRUE(DuelInvariantsHold(duel(), 1000)); // pile contents repeat uids here
}

TEST_F(PilesTest, TokensVanishAndFusionMonstersGoToTheExtraDeck)
{
    CardEntry token = Entry(Cards::kToken, 0, 1);
    EXPECT_EQ(duel().AppendHand(0, token), kAppendDropped);
    EXPECT_EQ(duel().AppendGraveyard(token), kAppendDropped);
    EXPECT_EQ(duel().AppendBanished(token, 0), kAppendDropped);
    EXPECT_EQ(duel().AppendExtraDeck(0, token), kAppendStored);
    duel().PlaceMonster(1, 0, token, 0, 1);
    EXPECT_EQ(duel().ZoneCardToGraveyard(1, 0), kAppendDropped);
    EXPECT_EQ(duel().IsZoneEmpty(1, 0), 1) << "the token left the field";
    EXPECT_EQ(duel().Player(0).graveyardCount, 0);

    CardEntry fusion = Entry(Cards::kFusion, 1, 2);
    duel().PlaceMonster(0, 3, fusion, 0, 1); // controlled by side 0, owned by side 1
    EXPECT_EQ(duel().ZoneCardToHand(0, 3), kAppendStored);
    EXPECT_EQ(duel().Player(1).extraCount, 1);
    EXPECT_EQ(duel().Player(1).extra[0], fusion);
    EXPECT_EQ(duel().Player(0).handCount + duel().Player(1).handCount, 0);
    duel().PlaceMonster(0, 3, fusion, 0, 1);
    duel().Player(1).extraCount = 0;
    EXPECT_EQ(duel().ZoneCardToDeckTop(0, 3), kAppendStored);
    EXPECT_EQ(duel().Player(1).extraCount, 1);
    EXPECT_EQ(duel().Player(1).deckCount, 0);
}

TEST_F(PilesTest, ZoneCardsGoToTheirOwnersPiles)
{
    CardEntry card = Entry(Cards::kMonster, 1, 4);
    duel().PlaceMonster(0, 2, card, 0, 1);
    // An equip link from the card in zone (0, 2) on another monster, and a card-valued entry.
    duel().PlaceMonster(1, 0, Entry(Cards::kFirstPlain, 1, 5), 0, 1);
    duel().AddSlotModifier(0 << 8 | 1, ZoneKey(0, 2), 1);
    duel().AddSlotModifier(0 << 8 | 1, Cards::kMonster, 3);
    duel().SetZoneFlagBit(0, 2, 3, 1);
    duel().leavingZoneMask = 1u << 2;
    EXPECT_EQ(duel().ZoneCardToBanished(0, 2), kAppendStored);
    EXPECT_EQ(duel().Player(1).banished[0], card);
    EXPECT_EQ(duel().Player(1).banishedInfo[0], 0);
    EXPECT_EQ(duel().Slot(1, 0).modCount, 1) << "the links from the zone go with the card";
    EXPECT_EQ(duel().Slot(1, 0).modKind[0], 3);
    EXPECT_EQ(duel().leavingZoneMask, 0u);
    EXPECT_TRUE(DuelInvariantsHold(duel(), 1300));
}

TEST_F(PilesTest, RemovalsUseTheComparisonRuleOfTheRecordVersion)
{
    // Two copies of one card with different uids; the graveyard removal takes the topmost
    // equal entry, which at 1000 and below is any copy of the card.
    CardEntry first = Entry(Cards::kMonster, 0, 1), second = Entry(Cards::kMonster, 0, 2);
    for (int version : {1000, 1300}) {
        SCOPED_TRACE(version);
        save_.version = version;
        duel().ClearRecords();
        duel().AppendGraveyard(first);
        duel().AppendGraveyard(Entry(Cards::kSpell, 0, 3));
        duel().AppendGraveyard(second);
        EXPECT_EQ(duel().RemoveCardAt(0, kPileGraveyard, 0), 1);
        EXPECT_EQ(duel().Player(0).graveyardCount, 2);
        EXPECT_EQ(duel().Player(0).graveyard[0], version > 1000 ? Entry(Cards::kSpell, 0, 3) : first);
        EXPECT_EQ(duel().FindGraveyardEntry(0, second), version > 1000 ? 2 : 1);
    }
}

TEST_F(PilesTest, OutOfRangePositionsChangeNothing)
{
    Fill(0, kPileDeck, 3);
    Fill(0, kPileHand, 2, 10);
    DuelState before = duel();
    CardEntry out = 0xAB;
    EXPECT_EQ(duel().TakeDeckCardAt(0, 3, out), 0);
    EXPECT_EQ(duel().TakeGraveyardAt(0, 0, out), 0);
    EXPECT_EQ(out, 0xABu);
    EXPECT_EQ(duel().RemoveGraveyardAt(0, -1), 0);
    EXPECT_EQ(duel().RemoveBanishedAt(0, 0), 0);
    EXPECT_EQ(duel().RemoveCardAt(0, kPileDeck, 5), 0) << "a stale entry must not remove a live one";
    EXPECT_EQ(duel().RemoveCardAt(0, kPileHand, 2), 0);
    duel().BlankHandEntry(0, 2);
    EXPECT_EQ(duel().PileCardAt(0, kPileDeck, 200), 0);
    duel().PileSlotAddress(0, kPileHand, 500) = 0x123; // a detached word, not the records
    duel().SetZoneFlagBit(0, 12, 3, 1);
    duel().SetDuelFlagBit(40, 1);
    EXPECT_TRUE(duel() == before);
}

TEST_F(PilesTest, GraveyardCardToTop)
{
    for (int k = 0; k < 4; ++k)
        duel().AppendGraveyard(Entry(k % 2 ? Cards::kSpell : Cards::kMonster, 0, k + 1));
    duel().GraveyardCardToTopById(0, Cards::kMonster); // the last monster (serial 3) goes to the top
    const CardEntry* g = duel().Player(0).graveyard;
    EXPECT_EQ(g[3], Entry(Cards::kMonster, 0, 3));
    EXPECT_EQ(g[2], Entry(Cards::kSpell, 0, 4));
    DuelState before = duel();
    duel().GraveyardCardToTopById(0, Cards::kMonster);
    EXPECT_TRUE(duel() == before) << "already on top";
    duel().GraveyardCardToTopByUid(0, CardUidOf(Entry(0, 0, 1)));
    EXPECT_EQ(g[3], Entry(Cards::kMonster, 0, 1));
    EXPECT_EQ(duel().Player(0).graveyardCount, 4);
}

TEST_F(PilesTest, HandBlankAndCompact)
{
    Fill(0, kPileHand, 5);
    duel().BlankHandEntry(0, 1);
    duel().BlankHandEntry(0, 3);
    duel().CompactHand(0);
    ASSERT_EQ(duel().Player(0).handCount, 3);
    EXPECT_EQ(duel().PileCardAt(0, kPileHand, 0), Cards::kFirstPlain);
    EXPECT_EQ(duel().PileCardAt(0, kPileHand, 1), Cards::kFirstPlain + 2);
    EXPECT_EQ(duel().PileCardAt(0, kPileHand, 2), Cards::kFirstPlain + 4);
}

TEST_F(PilesTest, TargetsOfASide)
{
    duel().PlaceMonster(0, 0, Entry(Cards::kMonster, 0, 1), 0, 1);
    duel().PlaceMonster(1, 1, Entry(Cards::kFirstPlain, 1, 1), 0, 1);
    duel().PlaceMonster(1, 2, Entry(Cards::kFirstPlain + 1, 1, 2), 0, 1);
    EXPECT_EQ(duel().CanTargetZone(0, 0, 0), 1);
    EXPECT_EQ(duel().CanTargetZone(0, 1, 1), 0) << "an opponent's monster needs the mark of card 1220";
    duel().AddSlotModifier(1 << 8 | 1, Cards::kMarker, 3 | 0 << 8);
    EXPECT_EQ(duel().CanTargetZone(0, 1, 1), 1);
    EXPECT_EQ(duel().CanTargetZone(1, 1, 1), 1);
    EXPECT_EQ(duel().CountTargetableMonsters(0, -1), 2);
    EXPECT_EQ(duel().CountTargetableMonsters(0, ZoneKey(0, 0)), 1);
    EXPECT_EQ(duel().CanTargetZone(0, 0, 5), 0);
    duel().PlaceMonster(1, 4, Entry(Cards::kNoTargets, 1, 3), 0, 1);
    EXPECT_EQ(duel().CanTargetZone(0, 0, 0), 0) << "card 1418 face up forbids every pick";
    EXPECT_EQ(duel().CountTargetableMonsters(0, -1), 0);
    EXPECT_EQ(duel().CountTargetableMonstersChecked(0, -1), 0);
    duel().Slot(1, 4).state &= ~kSlotFaceUp;
    EXPECT_EQ(duel().CountTargetableMonsters(0, -1), 2) << "set, card 1418 forbids nothing";
}

TEST_F(PilesTest, CreatedCardsTakeSerialsUntilTheyRunOut)
{
    duel().Player(1).nextUidSerial = 126;
    EXPECT_EQ(duel().CreateCardEntry(1, Cards::kToken), Entry(Cards::kToken, 1, 126));
    EXPECT_EQ(duel().CreateCardEntry(1, Cards::kToken), Entry(Cards::kToken, 1, 127));
    EXPECT_EQ(duel().CreateCardEntry(1, Cards::kToken), 0u) << "a 128th serial would repeat serial 0";
    EXPECT_EQ(duel().Player(1).nextUidSerial, 128);
    save_.version = 1000;
    EXPECT_EQ(duel().CreateCardEntry(1, Cards::kToken), Entry(Cards::kToken, 1, 0));
}

TEST_F(PilesTest, VisibilityOfEachPlace)
{
    duel().mode = 1; // the local side is 1
    Fill(0, kPileHand, 1);
    Fill(1, kPileHand, 1, 5);
    Fill(0, kPileDeck, 2, 7);
    Fill(0, kPileExtra, 1, 9);
    duel().AppendBanished(Entry(Cards::kMonster, 0, 10), kBanishedFaceDown);
    duel().AppendBanished(Entry(Cards::kSpell, 0, 11), 0);
    duel().PlaceMonster(0, 1, Entry(Cards::kFirstPlain + 3, 0, 12), 0, 0);
    EXPECT_EQ(duel().IsLocationVisible(0, kPileHand, 0), 0);
    EXPECT_EQ(duel().IsLocationVisible(1, kPileHand, 0), 1);
    duel().SetSideFlagBit(0, 3, 1);
    EXPECT_EQ(duel().IsLocationVisible(0, kPileHand, 0), 1) << "a revealed hand";
    EXPECT_EQ(duel().IsLocationVisible(0, kPileDeck, 1), 0);
    duel().AddSlotModifier(kSideSlot << 8 | 0, Cards::kHolder, 13 | CardUidOf(Entry(0, 0, 8)) << 8);
    EXPECT_EQ(duel().IsLocationVisible(0, kPileDeck, 1), 1) << "a deck card held by card 762";
    EXPECT_EQ(duel().IsLocationVisible(0, kPileExtra, 0), 0);
    EXPECT_EQ(duel().IsLocationVisible(0, kPileGraveyard, 0), 1);
    EXPECT_EQ(duel().IsLocationVisible(0, kPileBanished, 0), 0);
    EXPECT_EQ(duel().IsLocationVisible(0, kPileBanished, 1), 1);
    // Past either end of the banished pile nothing is shown, and nothing past it is read.
    for (int side : {0, 1})
        for (int i : {-1, kBanishedCapacity, 127})
            EXPECT_EQ(duel().IsLocationVisible(side, kPileBanished, i), 0) << side << ", " << i;
    EXPECT_EQ(duel().IsLocationVisible(0, 0, 1), 0);
    duel().Slot(0, 1).state |= kSlotFaceUp;
    EXPECT_EQ(duel().IsLocationVisible(0, 0, 1), 1);
}

} // namespace

namespace {

TEST_F(PilesTest, ACardKeepsItsUidWhereverItMoves)
{
    TestSupport::SetDeck(save_.decks[0], {Cards::kMonster, Cards::kSpell});
    duel().BuildDeckLists(0);
    ASSERT_EQ(duel().DrawToHand(0), 1);
    CardEntry card = duel().Player(0).hand[0];
    const int uid = CardUidOf(card);
    EXPECT_EQ(uid, 2) << "serial 1, owner 0";
    duel().RemoveCardAt(0, kPileHand, 0);
    duel().PutCardAt(0, 3, 1, card);
    EXPECT_EQ(duel().FindCardByUid(uid), ZoneKey(0, 3));
    duel().ZoneCardToGraveyard(0, 3);
    EXPECT_EQ(duel().FindCardByUid(uid), static_cast<uint32_t>(0 | kPileGraveyard << 8));
    EXPECT_EQ(duel().Player(0).graveyard[0], card);
    EXPECT_TRUE(TestSupport::CardsConserved(duel(), save_.decks[0], save_.decks[1]));
    EXPECT_TRUE(DuelInvariantsHold(duel(), 1300));
}

} // namespace
