#include "duel/rules/log/presented_changes.h"

#include "duel/rules/engine/choice.h"
#include "lcg_reference.h"
#include "playback_fixture.h"

namespace {

using namespace PlayCards;
using PresentedTest = PlaybackTest;

// Presented commands finish in their first frame under the headless presentation.
class PresentedScenes : public SceneTest {
public:
    void Run(const Scene& s) { SceneTest::Run(s, 1); }
};

uint16_t Uid(CardEntry e) { return CardUidOf(e); }

TEST_F(PresentedScenes, TurnsFlagsAndLifePoints)
{
    const Scene scenes[] = {
        {"turn change",
         [](auto& t) {
             t.duel().turnState = 1 | 2 << 1;
             t.duel().turnCounter = 4;
             t.duel().phase = 3;
         },
         {3, 0, 0, 0},
         [](auto& t) {
             EXPECT_EQ(t.duel().turnState, 7 << 1);
             EXPECT_EQ(t.duel().turnCounter, 5);
             EXPECT_EQ(t.duel().phase, 0);
         }},
        {"phase 3",
         [](auto& t) { t.duel().turnState = 1 | 7 << 1 | 0x400; },
         {83, 0, 0, 0},
         [](auto& t) { EXPECT_EQ(t.duel().turnState, 1 | 3 << 1 | 0x400); }},
        {"duel flag set", [](auto&) {}, {12, 9, 1, 0}, [](auto& t) { EXPECT_EQ(t.duel().duelFlags, 1u << 9); }},
        {"side flag of player 1 set",
         [](auto&) {},
         {0x800D, 18, 1, 0},
         [](auto& t) { EXPECT_EQ(t.duel().SideFlags(1), 1u << 18); }},
        {"zone flag cleared",
         [](auto& t) {
             t.Put(0, 2, 100);
             t.duel().Slot(0, 2).flags |= 1u << 7;
         },
         {14, 2, 7, 0},
         [](auto& t) { EXPECT_FALSE(t.duel().Slot(0, 2).flags >> 7 & 1); }},
        {"a flag bit past 31 is refused",
         [](auto&) {},
         {12, 40, 1, 0},
         [](auto& t) { EXPECT_EQ(t.duel().refusedCommands, 1); }},
        {"field terrain",
         [](auto& t) { t.duel().fieldTerrain = 0x13; },
         {17, 0x25, 0, 0},
         [](auto& t) { EXPECT_EQ(t.duel().fieldTerrain, 0x15); }},
        {"life points to zero",
         [](auto& t) { t.duel().Player(1).lifePoints = 900; },
         {0x8040, 1, 0, 0},
         [](auto& t) {
             t.ExpectLife(1, 0);
             EXPECT_EQ(t.duel().mode & 0x240, 0x240);
         }},
        {"gain",
         [](auto& t) { t.duel().Player(0).lifePoints = 8000; },
         {66, 1234, 0, 1},
         [](auto& t) { t.ExpectLife(0, 9234); }},
        {"loss floors at 0",
         [](auto& t) { t.duel().Player(0).lifePoints = 150; },
         {67, 1234, 0, 0},
         [](auto& t) { t.ExpectLife(0, 0); }},
        {"gain caps at 65535",
         [](auto& t) { t.duel().Player(0).lifePoints = 65000; },
         {66, 0xFFFF, 0, 0},
         [](auto& t) { t.ExpectLife(0, 65535); }},
        {"attack on a monster",
         [](auto& t) { t.duel().battleFlags = 1u << 5; },
         {0x8033, 2, 4, 1},
         [](auto& t) { EXPECT_EQ(t.duel().battleFlags, 1 | 0 << 1 | 2 << 8 | 4 << 11 | 1 << 5); }},
        {"direct attack",
         [](auto&) {},
         {52, 3, 1, 0},
         [](auto& t) { EXPECT_EQ(t.duel().battleFlags, 0 | 1 << 1 | 4 | 3 << 8 | 5 << 11); }},
        {"revealed hand card marks the hand for a shuffle",
         [](auto&) {},
         {31, 5, 0, 0},
         [](auto& t) { EXPECT_EQ(t.duel().SideFlags(0), 1u << 4); }},
        {"a stopped life counter cancels the player's battle damage, as where it was logged",
         [](auto& t) {
             t.duel().damageRecords[0].damage = 500;
             t.duel().damageRecords[1].damage = 1200;
         },
         {0x80EA, 0, 0, 0},
         [](auto& t) {
             EXPECT_EQ(t.duel().damageRecords[1].damage, 0u);
             EXPECT_EQ(t.duel().damageRecords[0].damage, 500u);
         }},
        {"a played command ends the frame's keyboard navigation",
         [](auto& t) { t.duel().pointerActivity = 1; },
         {12, 9, 1, 0},
         [](auto& t) { EXPECT_EQ(t.duel().pointerActivity & 1, 0); }},
    };
    for (const Scene& s : scenes)
        Run(s);
}

TEST_F(PresentedScenes, FacesPositionsCountersAndModifiers)
{
    const Scene scenes[] = {
        {"position change only turns the card",
         [](auto& t) { t.Put(0, 1, 100); },
         {127, 1, 0, 1},
         [](auto& t) { EXPECT_EQ(t.duel().Slot(0, 1).state & 3, kSlotDefence | kSlotFaceUp); }},
        {"position change turning the card over resets the slot",
         [](auto& t) {
             t.Put(0, 1, 100);
             t.duel().Slot(0, 1).state |= 5 << 2;
             t.duel().AddSlotModifier(ZoneKey(0, 1), 3, 6);
         },
         {127, 1, 1, 1},
         [](auto& t) {
             const FieldSlot& s = t.duel().Slot(0, 1);
             EXPECT_EQ(s.state & 3, kSlotDefence);
             EXPECT_EQ(SlotCounter(s.state), 0);
             EXPECT_EQ(s.modCount, 0);
             EXPECT_TRUE(s.flags & kZoneOnChain);
         }},
        {"flip face up stamps the serial",
         [](auto& t) {
             t.Put(0, 6, Cards::kTrap, 0);
             t.duel().faceUpSerial = 40;
         },
         {128, 6, 1, 0},
         [](auto& t) {
             EXPECT_TRUE(t.duel().Slot(0, 6).state & kSlotFaceUp);
             EXPECT_EQ(t.duel().Slot(0, 6).faceUpSerial, 40);
             EXPECT_EQ(t.duel().faceUpSerial, 41);
         }},
        {"flip with the picture-only byte changes no face",
         [](auto& t) { t.Put(0, 6, Cards::kTrap, 0); },
         {128, 6, 1, 0x100},
         [](auto& t) { EXPECT_FALSE(t.duel().Slot(0, 6).state & kSlotFaceUp); }},
        {"flip summon",
         [](auto& t) { t.Put(1, 0, 100, 0, 1); },
         {0x8091, 0, 0, 0},
         [](auto& t) {
             EXPECT_TRUE(t.duel().Slot(1, 0).state & kSlotFaceUp);
             EXPECT_TRUE(t.duel().Slot(1, 0).flags & kZoneOnChain);
         }},
        {"counter of 14 plus 3 stops at 15",
         [](auto& t) {
             t.Put(0, 7, Cards::kSpell);
             t.duel().Slot(0, 7).state |= 14 << 2;
         },
         {139, 7, 3, 0},
         [](auto& t) { EXPECT_EQ(SlotCounter(t.duel().Slot(0, 7).state), 15); }},
        {"counter on an empty zone changes nothing",
         [](auto&) {},
         {139, 7, 3, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Slot(0, 7).state, 0); }},
        {"turn count 5 on a count of 2 stays 2",
         [](auto& t) {
             t.Put(0, 2, 100);
             t.duel().Slot(0, 2).state |= 2 << 6;
         },
         {151, 2, 5, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Slot(0, 2).state >> 6 & 7, 2); }},
        {"turn count 5 on a count of 0 becomes 5",
         [](auto& t) { t.Put(0, 2, 100); },
         {151, 2, 5, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Slot(0, 2).state >> 6 & 7, 5); }},
        {"negated",
         [](auto& t) { t.Put(0, 8, Cards::kSpell); },
         {177, 8, 1, 0},
         [](auto& t) { EXPECT_TRUE(t.duel().Slot(0, 8).flags & kZoneSuppressed); }},
        {"card flight attaches a modifier",
         [](auto& t) { t.Put(1, 2, 100); },
         {178, ZoneKey(0, 6), ZoneKey(1, 2), 4},
         [](auto& t) {
             ASSERT_EQ(t.duel().Slot(1, 2).modCount, 1);
             EXPECT_EQ(t.duel().Slot(1, 2).modSource[0], ZoneKey(0, 6));
             EXPECT_EQ(t.duel().Slot(1, 2).modKind[0], 4);
         }},
        {"a flight to slot 12 is refused",
         [](auto&) {},
         {132, 5, 12 << 8, 0},
         [](auto& t) { EXPECT_EQ(t.duel().refusedCommands, 1); }},
    };
    for (const Scene& s : scenes)
        Run(s);
}

TEST_F(PresentedScenes, CardMoves)
{
    const Scene scenes[] = {
        {"pile move by uid from the hand to the graveyard, marks from c",
         [](auto& t) {
             t.Put(0, kPileHand, 100);
             t.e1 = t.Put(0, kPileHand, 101);
         },
         {142, static_cast<uint16_t>(Uid(2 << 24) << 8 | kPileHand << 1), kPileGraveyard << 1, 0x21},
         [](auto& t) {
             auto& p = t.duel().Player(0);
             ASSERT_EQ(p.graveyardCount, 1);
             EXPECT_EQ(CardIndexOf(p.graveyard[0]), 101);
             EXPECT_EQ(p.graveyard[0] >> 19 & 0xF, 2u | 8u);
             EXPECT_EQ(p.handCount, 1);
         }},
        {"pile move of a card that is not at the named source does nothing",
         [](auto& t) { t.Put(0, kPileHand, 100); },
         {142, static_cast<uint16_t>(Uid(1 << 24) << 8 | kPileDeck << 1), kPileGraveyard << 1, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Player(0).handCount, 1); }},
        {"pile move to a monster zone with placement 1: face up",
         [](auto& t) { t.e1 = t.Put(1, kPileGraveyard, 100); },
         {142, static_cast<uint16_t>(Uid(1 << 24 | 1 << 12) << 8 | kPileGraveyard << 1 | 1), 1 | 3 << 1 | 0x0100, 0},
         [](auto& t) {
             EXPECT_EQ(t.duel().Slot(1, 3).card, t.e1);
             EXPECT_EQ(t.duel().Slot(1, 3).state & 3, kSlotFaceUp);
         }},
        {"zone to pile move with the monster-loss mark",
         [](auto& t) { t.Put(0, 2, 100); },
         {143, 2 << 1, kPileGraveyard << 1, 0x01},
         [](auto& t) {
             EXPECT_TRUE(t.duel().Player(0).graveyard[0] >> 22 & 1);
             EXPECT_TRUE(t.duel().SideFlags(0) >> 24 & 1);
         }},
        {"zone to the hand marks the hand",
         [](auto& t) { t.Put(1, 1, 100); },
         {143, 1 | 1 << 1, 1 | kPileHand << 1, 0},
         [](auto& t) {
             EXPECT_EQ(t.duel().Player(1).handCount, 1);
             EXPECT_TRUE(t.duel().SideFlags(1) >> 4 & 1);
         }},
        {"card break of a hand card to the banished pile",
         [](auto& t) { t.Put(0, kPileHand, 100); },
         {121, kPileHand << 8 | 0, 16, 1},
         [](auto& t) {
             EXPECT_EQ(t.duel().Player(0).banishedCount, 1);
             EXPECT_EQ(t.duel().Player(0).banished[0] >> 21 & 7, 6u);
         }},
        {"card break past a pile's count is refused",
         [](auto& t) { t.Put(0, kPileHand, 100); },
         {121, kPileHand << 8 | 5, 1, 0},
         [](auto& t) { EXPECT_EQ(t.duel().refusedCommands, 1); }},
        {"card break of an own monster",
         [](auto& t) { t.Put(0, 3, 100); },
         {121, 3 << 8, 1, 2},
         [](auto& t) {
             EXPECT_EQ(t.duel().Player(0).graveyardCount, 1);
             EXPECT_TRUE(t.duel().SideFlags(0) >> 24 & 1);
         }},
        {"tribute to the graveyard",
         [](auto& t) { t.Put(0, 0, 100); },
         {149, 0, 0, 0},
         [](auto& t) {
             EXPECT_EQ(t.duel().Player(0).graveyardCount, 1);
             EXPECT_EQ(CardIndexOf(t.duel().Slot(0, 0).card), 0);
         }},
        {"zone card explodes to its owner's graveyard",
         [](auto& t) { t.Put(1, 0, 100); },
         {0x807A, 0, 0, 0},
         [](auto& t) { EXPECT_EQ(t.duel().Player(1).graveyardCount, 1); }},
        {"the battling card leaves for the battle copy and is destroyed from there",
         [](auto& t) {
             t.Put(0, 2, 100);
             t.duel().battleFlags = 2 << 8;
         },
         {60, 2, 0, 0},
         [](auto& t) {
             EXPECT_EQ(CardIndexOf(t.duel().battleRecords[0].card), 100);
             t.Play(124, 2, 0, 1);
             EXPECT_EQ(CardIndexOf(t.duel().battleRecords[0].card), 0);
             EXPECT_EQ(t.duel().Player(0).graveyard[0] >> 21 & 7, 7u);
         }},
        {"a zone card banished face down keeps its zone packed into the banished word",
         [](auto& t) { t.Put(0, 3, 100, 0, 1); },
         {143, 3 << 1, kPileBanished << 1, 0x40},
         [](auto& t) {
             EXPECT_EQ(t.duel().Player(0).banishedCount, 1);
             EXPECT_EQ(t.duel().Player(0).banishedInfo[0], ((1 * 2 + 0 + 3 * 8) * 2 + 0) * 256 + 0x40);
         }},
        {"a card moved by uid into a zone with its face and position",
         [](auto& t) { t.e1 = t.Put(0, kPileHand, 100); },
         {144, static_cast<uint16_t>(Uid(1 << 24) << 8 | kPileHand << 1), 1 << 8 | 0 << 1, 0x0101},
         [](auto& t) {
             EXPECT_EQ(t.duel().Slot(0, 1).card, t.e1);
             EXPECT_EQ(t.duel().Slot(0, 1).state & 3, kSlotDefence | kSlotFaceUp);
         }},
        {"older packing of 207",
         [](auto& t) {
             t.Put(0, kPileHand, 100);
             t.e1 = t.Put(0, kPileHand, Cards::kSpell);
         },
         {197, 3, 0x0013, 0},
         [](auto& t) {
             EXPECT_EQ(t.duel().Slot(0, 8).card, t.e1);
             EXPECT_FALSE(t.duel().Slot(0, 8).state & kSlotFaceUp);
         }},
        {"hand monster to zone 2 face down in defence",
         [](auto& t) {
             t.Put(0, kPileHand, 100);
             t.e1 = t.Put(0, kPileHand, 101);
         },
         {206, 101, 2 << 8 | 1, 0x0100},
         [](auto& t) {
             EXPECT_EQ(t.duel().Slot(0, 2).card, t.e1);
             EXPECT_EQ(t.duel().Slot(0, 2).state & 3, 1);
             EXPECT_EQ(t.duel().Player(0).handCount, 1);
         }},
        {"older packing of 206",
         [](auto& t) { t.e1 = t.Put(0, kPileHand, 101); },
         {196, 101, 0x0103, 0},
         [](auto& t) {
             EXPECT_EQ(t.duel().Slot(0, 3).card, t.e1);
             EXPECT_EQ(t.duel().Slot(0, 3).state & 3, kSlotFaceUp);
         }},
        {"a hand monster onto an occupied zone is refused",
         [](auto& t) {
             t.Put(0, kPileHand, 101);
             t.Put(0, 2, 100);
         },
         {206, 101, 2 << 8, 1},
         [](auto& t) { EXPECT_EQ(t.duel().refusedCommands, 1); }},
        {"a field spell goes to the field zone",
         [](auto& t) { t.Put(0, kPileHand, kFieldSpell); },
         {207, 23, 1 << 8, 1},
         [](auto& t) { EXPECT_EQ(CardIndexOf(t.duel().Slot(0, kPileField).card), kFieldSpell); }},
        {"a spell set in zone 5 + (7 mod 5)",
         [](auto& t) { t.Put(0, kPileHand, Cards::kSpell); },
         {207, 3, 7 << 8, 0},
         [](auto& t) { EXPECT_EQ(CardIndexOf(t.duel().Slot(0, 7).card), Cards::kSpell); }},
        {"special summon by uid from the graveyard",
         [](auto& t) { t.e1 = t.Put(1, kPileGraveyard, 100); },
         {112, 1 | 4 << 8, Uid(1 << 24 | 1 << 12), 0x0001},
         [](auto& t) {
             EXPECT_EQ(t.duel().Slot(1, 4).card, t.e1);
             EXPECT_TRUE(t.duel().Slot(1, 4).flags & kZoneOnChain);
         }},
        {"older special summon from the graveyard",
         [](auto& t) { t.Put(0, kPileGraveyard, 100); },
         {113, static_cast<uint16_t>(kPileGraveyard | 0 << 4 | 1 << 8 | 3 << 12), 100, 0},
         [](auto& t) {
             EXPECT_EQ(CardIndexOf(t.duel().Slot(0, 3).card), 100);
             EXPECT_EQ(t.duel().Player(0).graveyardCount, 0);
         }},
        {"older special summon of a card that is not there creates nothing",
         [](auto&) {},
         {113, static_cast<uint16_t>(kPileGraveyard | 1 << 8 | 3 << 12), 100, 0},
         [](auto& t) { EXPECT_EQ(CardIndexOf(t.duel().Slot(0, 3).card), 0); }},
        {"graveyard card to a spell zone",
         [](auto& t) {
             t.Put(0, kPileGraveyard, Cards::kSpell);
             t.Put(0, kPileGraveyard, 100);
         },
         {216, 3, 1 | 2 << 8, 0},
         [](auto& t) {
             EXPECT_EQ(CardIndexOf(t.duel().Slot(1, 7).card), Cards::kSpell);
             EXPECT_EQ(t.duel().Player(0).graveyardCount, 1);
         }},
        {"graveyard card to the top by uid",
         [](auto& t) {
             t.Put(0, kPileGraveyard, 100);
             t.Put(0, kPileGraveyard, 101);
         },
         {223, 100, Uid(1 << 24), 0},
         [](auto& t) { EXPECT_EQ(CardIndexOf(t.duel().Player(0).graveyard[1]), 100); }},
        {"shown graveyard card moves to the top",
         [](auto& t) {
             t.Put(0, kPileGraveyard, 100);
             t.Put(0, kPileGraveyard, 101);
         },
         {114, 100, kPileGraveyard, 0},
         [](auto& t) { EXPECT_EQ(CardIndexOf(t.duel().Player(0).graveyard[1]), 100); }},
    };
    for (const Scene& s : scenes)
        Run(s);
}

TEST_F(PresentedScenes, CardsPlacedByRecordedCommands)
{
    const Scene scenes[] = {
        {"direct placement face down in defence takes the next uid",
         [](auto&) {},
         {0x80F4, 1, 100, 11},
         [](auto& t) {
             const FieldSlot& s = t.duel().Slot(1, 1);
             EXPECT_EQ(CardIndexOf(s.card), 100);
             EXPECT_EQ(s.state & 3, kSlotDefence);
             EXPECT_EQ(s.card >> 24 & 0x7F, 1u);
             EXPECT_EQ(t.duel().Player(1).nextUidSerial, 2);
         },
         false},
        {"special summon placement takes the next uid",
         [](auto& t) { t.Put(0, kPileHand, 101); },
         {165, (2 << 4 | 1) << 8, 100, 0},
         [](auto& t) {
             EXPECT_EQ(CardIndexOf(t.duel().Slot(0, 2).card), 100);
             EXPECT_EQ(t.duel().Slot(0, 2).card >> 24, 2u);
             EXPECT_EQ(t.duel().Slot(0, 2).flags & 0x20008u, 0x20008u);
         },
         false},
        {"a placement onto an occupied zone is refused",
         [](auto& t) { t.Put(0, 2, 101); },
         {165, (2 << 4 | 1) << 8, 100, 0},
         [](auto& t) {
             EXPECT_EQ(CardIndexOf(t.duel().Slot(0, 2).card), 101);
             EXPECT_EQ(t.duel().refusedCommands, 1);
             EXPECT_EQ(t.duel().Player(0).nextUidSerial, 2);
         }},
        {"place card",
         [](auto&) {},
         {119, 4 | 1 << 8, 100, 0},
         [](auto& t) { EXPECT_EQ(CardIndexOf(t.duel().Slot(0, 4).card), 100); },
         false},
        {"replace a hand card's identity",
         [](auto& t) { t.Put(0, kPileHand, 100); },
         {255, kPileHand | 0 << 8, 102, 0},
         [](auto& t) { EXPECT_EQ(CardIndexOf(t.duel().Player(0).hand[0]), 102); },
         false},
    };
    for (const Scene& s : scenes)
        Run(s);
}

// The deck order after command 96 depends only on the seed it carries and the deck before.
TEST_F(PresentedTest, DeckShuffleIsSeededByItsCommand)
{
    FillDeck(0, 10);
    const DuelState before = duel();
    Play(96, 1234, 5, 0);
    const DuelState first = duel();
    duel() = before;
    duel().rng.state = 999; // whatever the generator held before
    Play(96, 1234, 5, 0);
    EXPECT_EQ(std::vector<CardEntry>(first.players[0].deck, first.players[0].deck + 10),
              std::vector<CardEntry>(duel().players[0].deck, duel().players[0].deck + 10));
    EXPECT_NE(std::vector<CardEntry>(before.players[0].deck, before.players[0].deck + 10),
              std::vector<CardEntry>(duel().players[0].deck, duel().players[0].deck + 10));
}

// Command 96 reseeds from its words (b the high half, a the low) and shuffles the deck of the
// side in its code with three passes; the order is computed here from the generator's formula.
TEST_F(PresentedTest, DeckShuffleReseedsFromBothWordsAndMakesThreePasses)
{
    struct Row {
        int version;
        int side;
        uint16_t a, b;
    };
    const Row rows[] = {
        {999, 0, 1234, 5}, {999, 0, 5, 1234}, {1000, 1, 0x8001, 0x00ff}, {1000, 0, 0, 7}, {1300, 1, 42, 0x4000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message()
                     << "version " << r.version << " side " << r.side << " words " << r.a << ", " << r.b);
        NewCase();
        save_.version = r.version;
        FillDeck(r.side, 12);
        const DuelPlayerState& p = duel().Player(r.side);
        const std::vector<CardEntry> before(p.deck, p.deck + p.deckCount);
        const uint32_t seed = static_cast<uint32_t>(r.b) << 16 | r.a;
        const std::vector<CardEntry> expected = LcgReference::Shuffled(before, r.version, seed, 3);
        if (r.version <= 1000) {
            ASSERT_NE(expected, LcgReference::Shuffled(before, r.version, seed, 2)) << "passes must tell apart";
        }
        Play(Code(96, r.side), r.a, r.b, 0);
        EXPECT_EQ(std::vector<CardEntry>(p.deck, p.deck + p.deckCount), expected);
    }
}

TEST_F(PresentedTest, DeckShuffleOfOneCardLeavesTheGenerator)
{
    FillDeck(0, 1);
    duel().rng.state = 77;
    Play(96, 1234, 5, 0);
    EXPECT_EQ(duel().rng.state, 77u);
}

TEST_F(PresentedTest, HandShuffleClearsTheShuffleMark)
{
    for (uint16_t i = 0; i < 5; ++i)
        Put(1, kPileHand, 100 + i);
    duel().SideFlags(1) = 1u << 4;
    Play(0x80C6, 1, 0, 0);
    EXPECT_EQ(duel().SideFlags(1), 0u);
    EXPECT_EQ(duel().rng.state, LcgReference::Step(LcgReference::Step(LcgReference::Step(LcgReference::Step(1)))));
}

TEST_F(PresentedTest, SetMonsterShuffleKeepsModifiersWithTheirCards)
{
    const CardEntry a = Put(0, 0, 100), b = Put(0, 2, 101), c = Put(0, 4, 102);
    Put(1, 0, 103);
    duel().AddSlotModifier(ZoneKey(1, 0), ZoneKey(0, 2), 2);
    TakeDecksFromBoard();
    Play(174, 42, 0, 0x15);
    std::vector<CardEntry> now = {duel().Slot(0, 0).card, duel().Slot(0, 2).card, duel().Slot(0, 4).card};
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, (std::vector<CardEntry>{a, b, c}));
    const int zoneOfB = duel().Slot(0, 0).card == b ? 0 : duel().Slot(0, 2).card == b ? 2 : 4;
    EXPECT_EQ(duel().Slot(1, 0).modSource[0], ZoneKey(0, zoneOfB));
    EXPECT_TRUE(Conserved());
}

TEST_F(PresentedTest, PopupsAreAnsweredByTheScript)
{
    TestSupport::ScriptedPopupAnswers answers({7, 9});
    runner_.Screen().SetAnswerSource(&answers);
    Play(245, 3, 170, 0x0102);
    EXPECT_EQ(duel().popupAnswer, 7);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0], (std::pair<int, int>{3, 0x0102}));
    runner_.Screen().SetAnswerSource(nullptr);
}

// A scripted discard dialog names its count and a flag in the popup value; other dialogs leave
// the choice request alone.
TEST_F(PresentedScenes, DuelMessageOfTheDiscardDialogSetsTheChoiceCountAndFlag)
{
    auto request = [](auto& t) {
        t.duel().choice.words[0] = 3;
        t.duel().choice.words[1] = Choice::kDiscardMonstersOnly | Choice::kDiscardChecked;
        t.duel().choice.remaining = 9;
    };
    auto expect = [](uint16_t flags, int remaining) {
        return [flags, remaining](auto& t) {
            EXPECT_EQ(t.duel().choice.words[0], 3) << "the value stays";
            EXPECT_EQ(t.duel().choice.words[1], flags);
            EXPECT_EQ(t.duel().choice.remaining, remaining);
        };
    };
    constexpr uint16_t kOld = Choice::kDiscardMonstersOnly | Choice::kDiscardChecked;
    const Scene scenes[] = {
        {"count and flag", request, {245, 8, 235, 0x105}, expect(kOld | 0x100, 5)},
        {"count only: the flags kept", request, {245, 8, 235, 0x002}, expect(kOld, 2)},
        {"high bits past the flag dropped", request, {245, 8, 235, 0xFE00}, expect(kOld, 0)},
        {"the other side's message alike", request, {0x8000 | 245, 8, 235, 0x1FF}, expect(kOld | 0x100, 0xFF)},
        {"a yes/no question", request, {245, 1, 235, 0x105}, expect(kOld, 9)},
        {"the icon dialog", request, {245, 4, 235, 0x105}, expect(kOld, 9)},
    };
    for (const Scene& s : scenes)
        Run(s);
}

TEST_F(PresentedTest, ScriptJumpsMoveTheRecordCursor)
{
    auto& rec = runner_.Record();
    rec.commands = {{12, 1, 1, 0}, {250, 4, 0, 0}, {12, 2, 1, 0}, {250, 5, 0, 0}, {12, 3, 1, 0}};
    Play(249, 5, 0, 0);
    EXPECT_EQ(rec.cursor, 3u);
    duel().popupAnswer = 1;
    Play(248, 4, 2, 0); // answer differs: no jump
    EXPECT_EQ(rec.cursor, 3u);
    Play(248, 4, 1, 0);
    EXPECT_EQ(rec.cursor, 1u);
    Play(249, 77, 0, 0); // no such label: back to the start
    EXPECT_EQ(rec.cursor, 0u);
}

TEST_F(PresentedTest, LifeCounterCountsInHundredsTensAndOnes)
{
    duel().Player(0).lifePoints = 1000;
    PresentedChange::CountLifePoints(duel(), 0, -1234);
    ExpectLife(0, 0);
    duel().Player(0).lifePoints = 1000;
    PresentedChange::CountLifePoints(duel(), 0, 345);
    ExpectLife(0, 1345);
}

} // namespace

namespace {

TEST_F(PresentedTest, NoOperationCodesChangeNothing)
{
    FillDeck(0, 3);
    Put(1, 2, 100);
    for (uint16_t code : {18, 19, 65, 116, 161, 250, 4, 7, 110, 111, 224, 233, 235}) {
        const std::string before = TestSupport::BoardDigest(duel());
        EXPECT_EQ(Play(code, 2, 3, 4), 1) << code;
        EXPECT_EQ(TestSupport::BoardDigest(duel()), before) << code;
    }
}

// The rules that log a move still see the card at its source until the move is played.
TEST_F(PresentedTest, PileMoveChangesTheBoardOnlyAtPlayback)
{
    const CardEntry card = Put(0, kPileHand, 100);
    runner_.Push({{142, static_cast<uint16_t>(CardUidOf(card) << 8 | kPileHand << 1), kPileGraveyard << 1, 0}});
    EXPECT_EQ(duel().Player(0).handCount, 1);
    EXPECT_EQ(duel().Player(0).graveyardCount, 0);
    runner_.RunToIdle();
    EXPECT_EQ(duel().Player(0).handCount, 0);
    EXPECT_EQ(duel().Player(0).graveyardCount, 1);
}

} // namespace

// In records of version 1000 and below two pile entries can be equal (the same card index).
// A card break removes by entry as the rules do: the topmost equal graveyard entry, the first
// equal deck entry; the broken card's own entry is the one written to the destination.
TEST_F(PresentedScenes, OldRecordBreaksRemoveTheEqualEntryTheRulesRemove)
{
    static constexpr CardEntry kMarkA = 1u << 19, kMarkB = 1u << 20;
    const Scene scenes[] = {
        {"graveyard: the topmost equal entry goes",
         [](auto& t) {
             t.save_.version = 1000;
             auto& p = t.duel().Player(0);
             p.graveyard[0] = Entry(100, 0) | kMarkA;
             p.graveyard[1] = Entry(101, 0);
             p.graveyard[2] = Entry(100, 0) | kMarkB;
             p.graveyardCount = 3;
         },
         {121, kPileGraveyard << 8 | 0, 16, 0},
         [](auto& t) {
             auto& p = t.duel().Player(0);
             ASSERT_EQ(p.graveyardCount, 2);
             EXPECT_EQ(p.graveyard[0] & (kMarkA | kMarkB), kMarkA);
             EXPECT_EQ(CardIndexOf(p.graveyard[1]), 101);
             EXPECT_EQ(p.banishedCount, 1);
         }},
        {"deck: the first equal entry goes",
         [](auto& t) {
             t.save_.version = 1000;
             auto& p = t.duel().Player(0);
             p.deck[0] = Entry(100, 0) | kMarkA;
             p.deck[1] = Entry(101, 0);
             p.deck[2] = Entry(100, 0) | kMarkB;
             p.deckCount = 3;
         },
         {121, kPileDeck << 8 | 2, 1, 0},
         [](auto& t) {
             auto& p = t.duel().Player(0);
             ASSERT_EQ(p.deckCount, 2);
             EXPECT_EQ(CardIndexOf(p.deck[0]), 101);
             EXPECT_EQ(p.deck[1] & (kMarkA | kMarkB), kMarkB);
             EXPECT_EQ(p.graveyardCount, 1);
         }},
    };
    for (const Scene& s : scenes)
        Run(s);
}

// Old records move a zone card in two commands: 181 empties the zone, a later command writes
// the card where it goes. Played together they neither lose nor duplicate the card.
TEST_F(PresentedTest, OldTwoCommandZoneMoveKeepsTheCardOnce)
{
    const CardEntry card = Put(0, 2, 100);
    TakeDecksFromBoard();
    ASSERT_GE(Play(181, 0 | 2 << 8, 0 | kPileGraveyard << 8, 0), 1);
    EXPECT_EQ(CardIndexOf(duel().Slot(0, 2).card), 0);
    // Card 100's id is its index, so the entry's low word is the command's id word.
    ASSERT_GE(Play(125, static_cast<uint16_t>(card), static_cast<uint16_t>(card >> 16), 0), 1);
    ExpectLastInPile(0, kPileGraveyard, card);
    EXPECT_EQ(duel().Player(0).graveyardCount, 1);
    EXPECT_TRUE(Conserved());
    EXPECT_TRUE(Invariants());
}

TEST_F(PresentedTest, CardMoveRequestOutsideTheZonesIsRefused)
{
    ASSERT_GE(Play(181, 0 | 11 << 8, 0, 0), 1);
    EXPECT_EQ(duel().refusedCommands, 1);
}
