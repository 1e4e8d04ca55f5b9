#include <array>
#include <vector>

#include "duel/rules/log/command_support.h"
#include "playback_fixture.h"

namespace {

using HandlerTest = PlaybackTest;
using namespace PlayCards;

using Scenes = SceneTest;

TEST_F(Scenes, PileMoves)
{
    const Scene scenes[] = {
        {"draw five of forty: the top five, in deck order, to the hand's end",
         [](auto& t) {
             t.FillDeck(0, 40);
             t.Put(0, kPileHand, 150);
         },
         {97, 0, 5, 0},
         [](auto& t) {
             auto& p = t.duel().Player(0);
             ASSERT_EQ(p.handCount, 6);
             ASSERT_EQ(p.deckCount, 35);
             for (int i = 0; i < 5; ++i)
                 EXPECT_EQ(CardIndexOf(p.hand[1 + i]), Cards::kFirstPlain + i);
             EXPECT_EQ(CardIndexOf(p.deck[0]), Cards::kFirstPlain + 5);
         }},
        {"draw from an empty deck: the deck-out loss, nothing moved",
         [](auto& t) { t.Put(0, kPileHand, 150); },
         {0x8061, 0, 1, 0},
         [](auto& t) {
             EXPECT_EQ(t.duel().Player(1).resultFlags & 1, 1);
             EXPECT_EQ(t.duel().Player(0).resultFlags, 0);
             EXPECT_EQ(t.duel().Player(0).handCount, 1);
         }},
        {"draw of three from a deck of two ends cleanly, without the loss",
         [](auto& t) { t.FillDeck(0, 2); },
         {97, 0, 3, 0},
         [](auto& t) {
             EXPECT_EQ(t.duel().Player(0).handCount, 2);
             EXPECT_EQ(t.duel().Player(0).deckCount, 0);
             EXPECT_EQ(t.duel().Player(0).resultFlags, 0);
         }},
        {"draw of zero cards does nothing",
         [](auto& t) { t.FillDeck(0, 2); },
         {97, 0, 0, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Player(0).deckCount, 2); }},
        {"draw of a fusion monster puts it in the extra deck",
         [](auto& t) { t.Put(0, kPileDeck, Cards::kFusion); },
         {97, 0, 1, 0},
         [](auto& t) {
             EXPECT_EQ(t.duel().Player(0).extraCount, 1);
             EXPECT_EQ(t.duel().Player(0).handCount, 0);
         }},
        {"mill three to the banished pile with the mover's mark",
         [](auto& t) { t.FillDeck(0, 5); },
         {98, 3, 1, 1},
         [](auto& t) {
             auto& p = t.duel().Player(0);
             ASSERT_EQ(p.banishedCount, 3);
             for (int i = 0; i < 3; ++i) {
                 EXPECT_EQ(CardIndexOf(p.banished[i]), Cards::kFirstPlain + i);
                 EXPECT_TRUE(p.banished[i] >> 22 & 1);
             }
             EXPECT_EQ(p.deckCount, 2);
         }},
        {"mill of zero finishes at once",
         [](auto& t) { t.FillDeck(0, 5); },
         {98, 0, 0, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Player(0).deckCount, 5); }},
        {"mill of five from a deck of two ends cleanly",
         [](auto& t) { t.FillDeck(1, 2); },
         {0x8062, 5, 0, 0},
         [](auto& t) {
             EXPECT_EQ(t.duel().Player(1).graveyardCount, 2);
             EXPECT_EQ(t.duel().Player(1).graveyard[0] >> 22 & 1, 0u);
         }},
        {"banish the deck top",
         [](auto& t) { t.FillDeck(0, 3); },
         {99, 2, 0, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Player(0).banishedCount, 2); }},
        {"the whole graveyard to the deck, last card first: the old bottom ends on top",
         [](auto& t) {
             for (uint16_t i = 0; i < 4; ++i)
                 t.Put(0, kPileGraveyard, 100 + i);
             t.Put(0, kPileDeck, 150);
         },
         {214, 1, 0, 0},
         [](auto& t) {
             auto& p = t.duel().Player(0);
             EXPECT_EQ(p.graveyardCount, 0);
             ASSERT_EQ(p.deckCount, 5);
             for (int i = 0; i < 4; ++i)
                 EXPECT_EQ(CardIndexOf(p.deck[i]), 100 + i);
         }},
        {"deck card to hand by its id (record version 1000 matches the index)",
         [](auto& t) {
             t.save_.version = 1000;
             t.FillDeck(0, 3);
         },
         {100, 101, 0, 0},
         [](auto& t) {
             EXPECT_EQ(CardIndexOf(t.duel().Player(0).hand[0]), 101);
             EXPECT_EQ(t.duel().Player(0).deckCount, 2);
         }},
        {"deck card to a monster zone face up in attack",
         [](auto& t) {
             t.save_.version = 1000;
             t.FillDeck(0, 3);
         },
         {102, 102, 0, 3},
         [](auto& t) {
             const FieldSlot& s = t.duel().Slot(0, 3);
             EXPECT_EQ(CardIndexOf(s.card), 102);
             EXPECT_EQ(s.state & 3, kSlotFaceUp);
         }},
        {"deck card to the banished pile (104 forces the banished pile)",
         [](auto& t) {
             t.save_.version = 1000;
             t.FillDeck(0, 3);
         },
         {104, 100, 0, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Player(0).banishedCount, 1); }},
        {"extra deck card to the graveyard",
         [](auto& t) {
             t.save_.version = 1000;
             t.Put(0, kPileExtra, Cards::kFusion);
         },
         {221, Cards::kFusion, 0, 0},
         [](auto& t) {
             EXPECT_EQ(t.duel().Player(0).graveyardCount, 1);
             EXPECT_EQ(t.duel().Player(0).extraCount, 0);
         }},
        {"a card not in the deck ends without a change",
         [](auto& t) {
             t.save_.version = 1000;
             t.FillDeck(0, 3);
         },
         {103, 150, 0, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Player(0).deckCount, 3); }},
        {"deck card by uid to the top",
         [](auto& t) { t.FillDeck(0, 4); },
         {108, kPileDeck, static_cast<uint16_t>(3 << 1), 0},
         [](auto& t) { EXPECT_EQ(CardIndexOf(t.duel().Player(0).deck[0]), Cards::kFirstPlain + 2); }},
        {"graveyard card (the last match) to the hand, its marks cleared",
         [](auto& t) {
             t.save_.version = 1000;
             t.Put(0, kPileGraveyard, 101);
             t.e1 = t.Put(0, kPileGraveyard, 101);
             t.duel().Player(0).graveyard[1] |= 1u << 22;
         },
         {210, 101, 0, 0},
         [](auto& t) {
             ASSERT_EQ(t.duel().Player(0).handCount, 1);
             EXPECT_EQ(t.duel().Player(0).hand[0], t.e1);
         }},
        {"graveyard card to the deck bottom",
         [](auto& t) {
             t.save_.version = 1000;
             t.Put(0, kPileGraveyard, 101);
             t.FillDeck(0, 2);
         },
         {209, 101, 0, 0},
         [](auto& t) { EXPECT_EQ(CardIndexOf(t.duel().Player(0).deck[2]), 101); }},
        {"graveyard card to the banished pile",
         [](auto& t) {
             t.save_.version = 1000;
             t.Put(0, kPileGraveyard, 101);
         },
         {212, 101, 0, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Player(0).banishedCount, 1); }},
        {"banished card back to the graveyard",
         [](auto& t) {
             t.save_.version = 1000;
             t.Put(1, kPileBanished, 101);
         },
         {222, 0x1000 | 101, 0, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Player(1).graveyardCount, 1); }},
        {"hand card 1 to the graveyard with marks",
         [](auto& t) {
             t.Put(0, kPileHand, 100);
             t.Put(0, kPileHand, 101);
             t.Put(0, kPileHand, 102);
         },
         {192, 1, 1, 33},
         [](auto& t) {
             auto& p = t.duel().Player(0);
             ASSERT_EQ(p.handCount, 2);
             EXPECT_EQ(CardIndexOf(p.hand[1]), 102);
             ASSERT_EQ(p.graveyardCount, 1);
             EXPECT_EQ(CardIndexOf(p.graveyard[0]), 101);
             EXPECT_EQ(p.graveyard[0] >> 19 & 0x1F, (1u << 1) | (1u << 3));
         }},
        {"hand card to the banished pile with 205's marks",
         [](auto& t) { t.Put(0, kPileHand, 100); },
         {205, 0, 1, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Player(0).banished[0] >> 19 & 3, 2u); }},
        {"hand card to the deck top",
         [](auto& t) {
             t.Put(0, kPileHand, 100);
             t.FillDeck(0, 1);
         },
         {195, 0, 1, 0},
         [](auto& t) { EXPECT_EQ(CardIndexOf(t.duel().Player(0).deck[0]), 100); }},
        {"192 with b = 0 does nothing and does not stall",
         [](auto& t) { t.Put(0, kPileHand, 100); },
         {192, 0, 0, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Player(0).handCount, 1); }},
        {"hand cards change hands",
         [](auto& t) {
             t.e1 = t.Put(0, kPileHand, 100);
             t.Put(0, kPileHand, 101);
             t.e2 = t.Put(1, kPileHand, 110);
         },
         {199, 0, 0, 0},
         [](auto& t) {
             auto& mine = t.duel().Player(0);
             auto& theirs = t.duel().Player(1);
             ASSERT_EQ(mine.handCount, 2);
             ASSERT_EQ(theirs.handCount, 1);
             EXPECT_EQ(mine.hand[1], t.e2);
             EXPECT_EQ(theirs.hand[0], t.e1);
         },
         false},
        {"remove a hand card by its id",
         [](auto& t) {
             t.save_.version = 1000;
             t.Put(0, kPileHand, 100);
         },
         {194, 100, 0, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Player(0).handCount, 0); },
         false},
        {"cards named by recorded commands enter piles",
         [](auto&) {},
         {215, 0x1000 | 101, 0, 0},
         [](auto& t) { EXPECT_EQ(CardIndexOf(t.duel().Player(1).graveyard[0]), 101); },
         false},
        {"an entry with its high half enters the banished pile",
         [](auto&) {},
         {126, 101, 0x0500, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Player(0).banished[0], 101u | 0x05000000u); },
         false},
        {"a deck card leaves the deck without a destination",
         [](auto& t) {
             t.save_.version = 1000;
             t.FillDeck(0, 2);
         },
         {101, 101, 0, 0},
         [](auto& t) { EXPECT_EQ(CardIndexOf(t.duel().Player(0).deck[0]), 100); },
         false},
        {"an extra deck card leaves",
         [](auto& t) {
             t.save_.version = 1000;
             t.Put(1, kPileExtra, Cards::kFusion);
         },
         {0x80DC, Cards::kFusion, 0, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Player(1).extraCount, 0); },
         false},
        {"the last matching graveyard card leaves",
         [](auto& t) {
             t.save_.version = 1000;
             t.Put(0, kPileGraveyard, 101);
             t.Put(0, kPileGraveyard, 100);
             t.Put(0, kPileGraveyard, 101);
         },
         {211, 101, 0, 0},
         [](auto& t) {
             ASSERT_EQ(t.duel().Player(0).graveyardCount, 2);
             EXPECT_EQ(CardIndexOf(t.duel().Player(0).graveyard[1]), 100);
         },
         false},
        {"a card appended under the deck of the side in bit 12",
         [](auto& t) { t.FillDeck(1, 1); },
         {107, 0x1000 | 150, 0, 0},
         [](auto& t) { EXPECT_EQ(CardIndexOf(t.duel().Player(1).deck[1]), 150); },
         false},
        {"a card added to the hand",
         [](auto&) {},
         {0x80CB, 0x1000 | 150, 0, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Player(1).hand[0], 0x1000u | 150); },
         false},
        {"an entry of index 0 adds nothing",
         [](auto&) {},
         {125, 0, 0x0500, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Player(0).graveyardCount, 0); }},
        {"a card inserted on top of the deck",
         [](auto& t) { t.FillDeck(0, 1); },
         {106, 150, 0, 0},
         [](auto& t) { EXPECT_EQ(CardIndexOf(t.duel().Player(0).deck[0]), 150); },
         false},
    };
    for (const Scene& s : scenes)
        Run(s);
}

// Commands 210 and 212 do not test that the graveyard held the card; here a card that is not
// there never reaches the destination.
TEST_F(Scenes, GraveyardMovesNeverCreateCards)
{
    for (uint16_t code : {210, 212, 208}) {
        Run({"card absent from the graveyard",
             [](auto& t) { t.Put(0, kPileGraveyard, 100); },
             {code, 101, 0, 0},
             [](auto& t) {
                 EXPECT_EQ(t.duel().Player(0).handCount, 0);
                 EXPECT_EQ(t.duel().Player(0).banishedCount, 0);
                 EXPECT_EQ(t.duel().Player(0).deckCount, 0);
                 EXPECT_EQ(t.duel().Player(0).graveyardCount, 1);
             }});
    }
}

TEST_F(Scenes, ZoneMoves)
{
    const Scene scenes[] = {
        {"zone card to its owner's hand, marks cleared, modifiers from it dropped",
         [](auto& t) {
             t.e1 = t.Put(1, 2, 100);
             t.duel().Slot(1, 2).card |= 1u << 14 | 1u << 21;
             t.Put(0, 1, 101);
             t.duel().AddSlotModifier(ZoneKey(0, 1), ZoneKey(1, 2), 1);
         },
         {0x8081, 2, 0, 0},
         [](auto& t) {
             EXPECT_EQ(t.duel().Player(1).hand[0], t.e1);
             EXPECT_EQ(t.duel().Slot(0, 1).modCount, 0);
         }},
        {"a fusion monster goes to the extra deck instead",
         [](auto& t) { t.Put(0, 0, Cards::kFusion); },
         {129, 0, 0, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Player(0).extraCount, 1); }},
        {"zone card to the deck top",
         [](auto& t) {
             t.FillDeck(0, 2);
             t.Put(0, 6, Cards::kSpell);
         },
         {130, 6, 0, 0},
         [](auto& t) { EXPECT_EQ(CardIndexOf(t.duel().Player(0).deck[0]), Cards::kSpell); }},
        {"zone card banished with mark 18",
         [](auto& t) { t.Put(0, 4, 100); },
         {123, 4, 18, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Player(0).banished[0] >> 19 & 3, 1u); }},
        {"own monster to the graveyard leaves the monster-loss mark",
         [](auto& t) { t.Put(0, 4, 100); },
         {167, 4, 0, 0},
         [](auto& t) {
             EXPECT_EQ(t.duel().Player(0).graveyard[0] >> 19 & 3, 2u);
             EXPECT_TRUE(t.duel().SideFlags(0) >> 24 & 1);
         }},
        {"an empty zone changes nothing",
         [](auto& t) { t.Put(0, 4, 100); },
         {129, 3, 0, 0},
         [](auto& t) { EXPECT_EQ(CardIndexOf(t.duel().Slot(0, 4).card), 100); }},
        {"monster move into zone 7 clears the defence bit and carries its modifiers",
         [](auto& t) {
             t.e1 = t.Put(0, 1, 100, 1, 1);
             t.Put(0, 2, 101);
             t.duel().AddSlotModifier(ZoneKey(0, 2), ZoneKey(0, 1), 2);
         },
         {131, ZoneKey(0, 1), ZoneKey(0, 7), 0},
         [](auto& t) {
             EXPECT_EQ(t.duel().Slot(0, 7).card, t.e1);
             EXPECT_EQ(t.duel().Slot(0, 7).state & kSlotDefence, 0);
             EXPECT_EQ(CardIndexOf(t.duel().Slot(0, 1).card), 0);
             EXPECT_EQ(t.duel().Slot(0, 2).modSource[0], ZoneKey(0, 7));
         }},
        {"monster move onto an occupied zone is refused",
         [](auto& t) {
             t.Put(0, 1, 100);
             t.Put(1, 3, 101);
         },
         {131, ZoneKey(0, 1), ZoneKey(1, 3), 0},
         [](auto& t) {
             EXPECT_EQ(CardIndexOf(t.duel().Slot(0, 1).card), 100);
             EXPECT_EQ(t.duel().refusedCommands, 1);
         }},
        {"zone swap exchanges slots, each modifier keeps pointing at its card",
         [](auto& t) {
             t.e1 = t.Put(0, 0, 100);
             t.e2 = t.Put(1, 0, 101);
             t.duel().AddSlotModifier(ZoneKey(0, 0), 7, 3);
             t.Put(1, 1, 102);
             t.duel().AddSlotModifier(ZoneKey(1, 1), ZoneKey(0, 0), 2);
         },
         {133, ZoneKey(0, 0), ZoneKey(1, 0), 0},
         [](auto& t) {
             EXPECT_EQ(t.duel().Slot(0, 0).card, t.e2);
             EXPECT_EQ(t.duel().Slot(1, 0).card, t.e1);
             EXPECT_EQ(t.duel().Slot(1, 0).modSource[0], 7);
             EXPECT_EQ(t.duel().Slot(1, 1).modSource[0], ZoneKey(1, 0));
         }},
    };
    for (const Scene& s : scenes)
        Run(s);
}

TEST_F(Scenes, TurnBattleAndBookkeeping)
{
    const Scene scenes[] = {
        {"turn start marks listed face-up monsters and arms set spells and traps",
         [](auto& t) {
             t.Put(1, 0, kTurnMarked);
             t.Put(0, 5, Cards::kTrap, 0);
             t.Put(1, 6, Cards::kSpell, 0);
             t.duel().Slot(1, 6).state = 0;
         },
         {1, 0, 0, 0},
         [](auto& t) {
             EXPECT_TRUE(t.duel().Slot(1, 0).state & kSlotCardMark);
             EXPECT_TRUE(t.duel().Slot(0, 5).state & kSlotArmed);
             EXPECT_TRUE(t.duel().Slot(1, 6).state & kSlotArmed);
         }},
        {"turn end clears the turn's flags and marks and ages the modifiers",
         [](auto& t) {
             t.Put(0, 0, 100);
             t.duel().Slot(0, 0).flags = 0xFFFF0004u;
             t.duel().duelFlags = 0x00030001u;
             t.Put(0, kPileGraveyard, 101);
             t.duel().Player(0).graveyard[0] |= 7u << 21;
             t.duel().AddSlotModifier(ZoneKey(0, 0), 5, 0x0003);  // kind 3, duration 0: goes
             t.duel().AddSlotModifier(ZoneKey(0, 0), 6, 0x0023);  // kind 3, duration 2: becomes 1
             t.duel().AddSlotModifier(ZoneKey(0, 11), 7, 0x0000); // kind 0: goes
             t.duel().AddSlotModifier(ZoneKey(0, 11), 8, 0x0001); // kind 1 stays
         },
         {2, 0, 0, 0},
         [](auto& t) {
             const FieldSlot& s = t.duel().Slot(0, 0);
             EXPECT_EQ(s.flags, 4u);
             EXPECT_EQ(t.duel().duelFlags, 1u);
             EXPECT_EQ(t.duel().Player(0).graveyard[0] >> 21 & 7, 0u);
             ASSERT_EQ(s.modCount, 1);
             EXPECT_EQ(s.modKind[0], 0x0013);
             ASSERT_EQ(t.duel().Slot(0, 11).modCount, 1);
             EXPECT_EQ(t.duel().Slot(0, 11).modSource[0], 8);
         }},
        {"attack spent: card 1336 spends its second attack first",
         [](auto& t) {
             t.Put(0, 2, kSecondAttack);
             t.duel().Slot(0, 2).state |= kSlotCardMark;
         },
         {53, 2, 1, 0},
         [](auto& t) {
             EXPECT_FALSE(t.duel().Slot(0, 2).state & kSlotCardMark);
             EXPECT_EQ(t.duel().Player(0).attackedMask, 0);
             EXPECT_TRUE(t.duel().Slot(0, 2).flags & kZonePositionLocked);
         }},
        {"attack spent without a second attack sets the attacked bit",
         [](auto& t) {
             t.Put(0, 2, kSecondAttack);
             t.duel().Slot(0, 2).state &= ~kSlotCardMark;
         },
         {53, 2, 1, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Player(0).attackedMask, 4); }},
        {"battle start rearms card 1336 and clears the attacked mask",
         [](auto& t) {
             t.Put(1, 4, kSecondAttack);
             t.duel().Player(1).attackedMask = 3;
         },
         {0x8032, 1, 0, 0},
         [](auto& t) {
             EXPECT_TRUE(t.duel().Slot(1, 4).state & kSlotCardMark);
             EXPECT_EQ(t.duel().Player(1).attackedMask, 0);
         }},
        {"battle end drops the turn player's card-582 modifiers",
         [](auto& t) {
             t.duel().Player(0).attackReadyMask = 7;
             t.duel().duelFlags = 3;
             t.duel().AddSlotModifier(ZoneKey(0, 11), CardIndexFromId(582), 0x0003);
             t.duel().AddSlotModifier(ZoneKey(0, 11), CardIndexFromId(582), 0x0001);
         },
         {55, 1, 0, 0},
         [](auto& t) {
             EXPECT_EQ(t.duel().Player(0).attackReadyMask, 0);
             EXPECT_EQ(t.duel().turnState >> 8, 12);
             EXPECT_EQ(t.duel().duelFlags, 0u);
             ASSERT_EQ(t.duel().Slot(0, 11).modCount, 1);
             EXPECT_EQ(t.duel().Slot(0, 11).modKind[0], 1);
         }},
        {"battle resume",
         [](auto&) {},
         {56, 0, 0, 0},
         [](auto& t) {
             EXPECT_EQ(t.duel().turnState >> 8, 6);
             EXPECT_EQ(t.duel().battleSubStep, 1);
             EXPECT_EQ(t.duel().duelFlags, 1u);
         }},
        {"attack cancel",
         [](auto& t) {
             t.Put(0, 1, 100);
             t.duel().duelFlags = 3;
         },
         {59, 1, 0, 0},
         [](auto& t) {
             EXPECT_EQ(t.duel().turnState >> 8, 11);
             EXPECT_EQ(t.duel().Player(0).attackedMask, 2);
             EXPECT_EQ(t.duel().duelFlags, 1u);
         }},
        {"attacker ATK counts as 0", [](auto&) {}, {58, 0, 0, 0}, [](auto& t) { EXPECT_EQ(t.duel().battleFlags, 32); }},
        {"add and overwrite a modifier",
         [](auto& t) { t.Put(0, 3, 100); },
         {134, 99, ZoneKey(0, 3), 0x13},
         [](auto& t) {
             ASSERT_EQ(t.duel().Slot(0, 3).modCount, 1);
             EXPECT_EQ(t.duel().Slot(0, 3).modSource[0], 99);
         }},
        {"remove the first matching modifier only (c = 259)",
         [](auto& t) {
             t.Put(0, 3, 100);
             for (int i = 0; i < 3; ++i)
                 t.duel().AddSlotModifier(ZoneKey(0, 3), 99, 3);
         },
         {135, 99, ZoneKey(0, 3), 259},
         [](auto& t) { EXPECT_EQ(t.duel().Slot(0, 3).modCount, 2); }},
        {"remove every matching modifier (c = 3)",
         [](auto& t) {
             t.Put(0, 3, 100);
             for (int i = 0; i < 3; ++i)
                 t.duel().AddSlotModifier(ZoneKey(0, 3), 99, 3);
             t.duel().AddSlotModifier(ZoneKey(0, 3), 98, 3);
         },
         {135, 99, ZoneKey(0, 3), 3},
         [](auto& t) { EXPECT_EQ(t.duel().Slot(0, 3).modCount, 1); }},
        {"a zone-key removal covers kinds 1 to 8, the card-valued kind 3 too, and no other",
         [](auto& t) {
             t.Put(0, 3, 100);
             const uint16_t key = ZoneKey(1, 2);
             for (int kind : {1, 2, 3, 4, 8, 9, 11})
                 t.duel().AddSlotModifier(ZoneKey(0, 3), key, static_cast<uint16_t>(kind));
             t.duel().AddSlotModifier(ZoneKey(0, 3), ZoneKey(1, 1), 2);
         },
         {135, ZoneKey(1, 2), ZoneKey(0, 3), 6},
         [](auto& t) {
             const FieldSlot& s = t.duel().Slot(0, 3);
             ASSERT_EQ(s.modCount, 3);
             EXPECT_EQ(ModifierKind(s.modKind[0]), 9);
             EXPECT_EQ(ModifierKind(s.modKind[1]), 11);
             EXPECT_EQ(s.modSource[2], ZoneKey(1, 1));
         }},
        {"set modifier entry 1 of zone 3",
         [](auto& t) {
             t.Put(0, 3, 100);
             t.duel().AddSlotModifier(ZoneKey(0, 3), 1, 3);
             t.duel().AddSlotModifier(ZoneKey(0, 3), 2, 3);
         },
         {77, 3 | 1 << 8, 55, 0x21},
         [](auto& t) {
             EXPECT_EQ(t.duel().Slot(0, 3).modSource[1], 55);
             EXPECT_EQ(t.duel().Slot(0, 3).modKind[1], 0x21);
         }},
        {"a modifier entry past the count is refused",
         [](auto& t) { t.Put(0, 3, 100); },
         {77, 3 | 5 << 8, 55, 1},
         [](auto& t) { EXPECT_EQ(t.duel().refusedCommands, 1); }},
        {"slot value added",
         [](auto& t) {
             t.Put(0, 3, 100);
             t.duel().Slot(0, 3).value = 5;
         },
         {136, 3, 7, 1},
         [](auto& t) { EXPECT_EQ(t.duel().Slot(0, 3).value, 12); }},
        {"slot counter",
         [](auto& t) { t.Put(0, 3, 100); },
         {138, 3, 0x13, 0},
         [](auto& t) { EXPECT_EQ(SlotCounter(t.duel().Slot(0, 3).state), 3); }},
        {"clear modifiers",
         [](auto& t) {
             t.Put(0, 3, 100);
             t.duel().AddSlotModifier(ZoneKey(0, 3), 1, 3);
         },
         {141, 3, 1, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Slot(0, 3).modCount, 0); }},
        {"state bit 9 of the attacker's battle record copy",
         [](auto& t) { t.duel().battleFlags = 2 << 8; },
         {148, 2, 1, 9},
         [](auto& t) { EXPECT_TRUE(t.duel().battleRecords[0].state & kSlotCardMark); }},
        {"duel flag switches", [](auto&) {}, {24, 1, 0, 0}, [](auto& t) { EXPECT_EQ(t.duel().duelFlags, 1u << 18); }},
        {"summon bookkeeping in the battle phase",
         [](auto& t) {
             t.Put(0, 1, 100);
             t.duel().turnState = 3 << 1;
             t.duel().Player(0).attackReadyMask = 3;
         },
         {146, 1, 5, 0},
         [](auto& t) {
             const FieldSlot& s = t.duel().Slot(0, 1);
             EXPECT_TRUE(s.card >> 14 & 1);
             EXPECT_TRUE(s.flags & 8);
             EXPECT_EQ(t.duel().Player(0).attackReadyMask, 1);
         }},
        {"clear modifiers (162)",
         [](auto& t) {
             t.Put(0, 11 - 11, 100);
             t.duel().AddSlotModifier(ZoneKey(0, 11), 1, 3);
         },
         {162, 11, 0, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Slot(0, 11).modCount, 0); }},
        {"a slot past the side-wide slot is refused",
         [](auto&) {},
         {141, 12, 1, 0},
         [](auto& t) { EXPECT_EQ(t.duel().refusedCommands, 1); }},
        {"zone card replaced by another identity",
         [](auto& t) { t.Put(0, 1, 100); },
         {166, 1, 0x1000 | 102, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Slot(0, 1).card, 0x1000u | 102); },
         false},
    };
    for (const Scene& s : scenes)
        Run(s);
}

// Turn start arms a face-down spell on the turn player's side always, and one on the other
// side only while no face-up card 1180 is on the field, whichever side holds it.
TEST_F(Scenes, TurnStartArmsTheOtherSidesSpellsOnlyWithoutCard1180)
{
    struct Row {
        int player;
        int side1180; // -1: none
        int faceUp1180;
        int spellSide;
        bool armed;
    };
    const Row rows[] = {
        {0, -1, 1, 1, true}, {0, 0, 1, 1, false}, {0, 1, 1, 1, false}, {0, 1, 0, 1, true},  {0, 1, 1, 0, true},
        {1, 0, 1, 1, true},  {1, 1, 1, 0, false}, {1, 0, 1, 0, false}, {1, -1, 1, 0, true}, {1, 0, 0, 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "player " << r.player << " 1180 on " << r.side1180 << " face up "
                                          << r.faceUp1180 << " spell on " << r.spellSide);
        Run({"turn start",
             [r](auto& t) {
                 if (r.side1180 >= 0)
                     t.Put(r.side1180, 7, Cards::kNoArming, r.faceUp1180);
                 t.Put(r.spellSide, 6, Cards::kSpell, 0);
                 t.duel().Slot(r.spellSide, 6).state = 0;
             },
             {Code(1, r.player), 0, 0, 0},
             [r](auto& t) { EXPECT_EQ((t.duel().Slot(r.spellSide, 6).state & kSlotArmed) != 0, r.armed); }});
    }
}

// Each of commands 21-27 owns one duel-wide flag bit: any nonzero word a sets it, 0 clears it,
// and no other bit moves either way.
TEST_F(Scenes, DuelFlagSwitchesSetAndClearTheirOwnBit)
{
    struct Row {
        uint16_t command;
        int bit;
    };
    const Row rows[] = {{21, 16}, {22, 17}, {23, 19}, {24, 18}, {25, 3}, {26, 2}, {27, 4}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.command);
        const uint32_t bit = 1u << r.bit;
        Run({"set with a word of 2",
             [](auto&) {},
             {r.command, 2, 0, 0},
             [bit](auto& t) { EXPECT_EQ(t.duel().duelFlags, bit); }});
        Run({"set by player 1",
             [](auto&) {},
             {Code(r.command, 1), 1, 0, 0},
             [bit](auto& t) { EXPECT_EQ(t.duel().duelFlags, bit); }});
        Run({"cleared with 0, the others kept",
             [](auto& t) { t.duel().duelFlags = 0xFFFFFFFFu; },
             {r.command, 0, 0, 0},
             [bit](auto& t) { EXPECT_EQ(t.duel().duelFlags, ~bit); }});
    }
}

TEST_F(HandlerTest, BattleAndChainOperationsReachTheirRules)
{
    TestSupport::BattleRulesStub battle;
    Play(48);
    Play(57);
    Play(0x8032, 1);
    Play(176, 1);
    EXPECT_EQ(battle.fills, 2);
    EXPECT_EQ(battle.resolves, 1);
    EXPECT_EQ(battle.refreshes[1], 1);
    EXPECT_EQ(battle.marks, std::vector<int>{1});
}

// The board animations the handlers ask for, kept in order: card, from, to.
class MoveRecordingScreen final : public CHeadlessDuelScreen {
public:
    void RequestCardMoveKind3(uint16_t card, uint16_t from, uint16_t to) override { moves.push_back({card, from, to}); }
    std::vector<std::array<uint16_t, 3>> moves;
};

// A zone card sent to a pile is animated from its own zone: every zone of the side holds a
// card of its own, so a request that named any other place would move another card.
TEST_F(HandlerTest, AZoneCardLeavingForAPileTravelsFromItsOwnZone)
{
    struct Row {
        const char* what;
        int number;
        int side;
        int zone;
        uint16_t b;
    };
    const Row rows[] = {
        {"129, a monster to the hand", 129, 0, 1, 0},
        {"129, a spell to the hand", 129, 1, 6, 0},
        {"129 from the last monster zone", 129, 1, 4, 0},
        {"130 to the deck top", 130, 0, 2, 0},
        {"123, banished", 123, 1, 0, 18},
        {"167 to the graveyard", 167, 0, 3, 0},
    };
    MoveRecordingScreen screen;
    DuelScreen::Set(&screen);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        NewCase();
        screen.moves.clear();
        for (int z = 0; z < kPileField; ++z)
            Put(r.side, z, z < kPileSpell ? static_cast<uint16_t>(Cards::kFirstPlain + z) : Cards::kSpell);
        const uint16_t leaving = CardIndexOf(duel().Slot(r.side, r.zone).card);
        ASSERT_GE(Play(Code(r.number, r.side), static_cast<uint16_t>(r.zone), r.b), 1);
        ASSERT_EQ(screen.moves.size(), 1u);
        EXPECT_EQ(screen.moves[0][0], leaving);
        EXPECT_EQ(screen.moves[0][1], CommandSupport::Location(r.side, r.zone, 0));
        EXPECT_EQ(CardIndexOf(duel().Slot(r.side, r.zone).card), 0) << "the card left";
    }
    DuelScreen::Set(&runner_.Screen());
}

TEST_F(HandlerTest, LifePointsClamp)
{
    duel().Player(0).lifePoints = 50;
    duel().AddLifePoints(0, -100);
    EXPECT_EQ(duel().Player(0).lifePoints, 0);
    duel().Player(1).lifePoints = 65450;
    duel().AddLifePoints(1, 100);
    EXPECT_EQ(duel().Player(1).lifePoints, 65535);
}

} // namespace

// Card 1162 exempts a graveyard card by its uid. The graveyard handlers move the card and keep
// the exemption; only the removal by place (the card break) drops it.
TEST_F(Scenes, GraveyardHandlersKeepCard1162Exemptions)
{
    struct Row {
        DuelLogEntry command;
        int exemptionsLeft;
    };
    const Row rows[] = {
        {{208, 101, 0, 0}, 1},
        {{209, 101, 0, 0}, 1},
        {{210, 101, 0, 0}, 1},
        {{211, 101, 0, 0}, 1},
        {{212, 101, 0, 0}, 1},
        {{214, 0, 0, 0}, 1},
        {{121, kPileGraveyard << 8 | 0, 16, 0}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command.code);
        Run({"graveyard card exempted by card 1162",
             [](auto& t) {
                 t.save_.version = 1000; // the graveyard handlers name the card by its id alone
                 const CardEntry exempted = t.Put(0, kPileGraveyard, 101);
                 t.Put(1, 8, Cards::kNamer);
                 t.duel().AddSlotModifier(ZoneKey(1, 8), 150, 9); // names another card
                 t.duel().AddSlotModifier(ZoneKey(1, 8), Cards::kNamer,
                                          static_cast<uint16_t>(11 | CardUidOf(exempted) << 8));
             },
             row.command,
             [&row](auto& t) {
                 EXPECT_EQ(t.duel().Player(0).graveyardCount, 0);
                 EXPECT_EQ(t.duel().Slot(1, 8).modCount, 1 + row.exemptionsLeft);
             },
             row.command.code != 211});
    }
}
