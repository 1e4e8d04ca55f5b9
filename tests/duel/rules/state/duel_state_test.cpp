#include "duel/rules/state/random.h"
#include "rules_fixture.h"

namespace {

using TestSupport::CardsConserved;
using TestSupport::DuelInvariantsHold;
using TestSupport::SetDeck;

class DuelStateTest : public RulesTest {};

TEST(DuelStateLayout, DocumentedSizes)
{
    EXPECT_EQ(sizeof(FieldSlot), 144u);
    EXPECT_EQ(offsetof(FieldSlot, modSource), 12u);
    EXPECT_EQ(offsetof(FieldSlot, flags), 140u);
    EXPECT_EQ(sizeof(DeckList), 226u);
    EXPECT_EQ(CardUidOf(0x7F001000u | 5), 0xFF);
    EXPECT_EQ(CardUidOf(3u << 24), 6);
    EXPECT_EQ(ZoneKey(1, 7), 0x0701);
}

TEST_F(DuelStateTest, ClearHashCompareAndCopy)
{
    DuelState& d = duel();
    uint64_t empty = d.Hash();
    d.PlaceMonster(1, 2, Entry(Cards::kMonster, 1, 1), 0, 1);
    Random::Srand(5);
    uint64_t busy = d.Hash();
    EXPECT_NE(busy, empty);
    DuelState copy = d;
    EXPECT_TRUE(copy == d);
    EXPECT_EQ(copy.Hash(), busy);
    Random::Rand();
    EXPECT_FALSE(copy == d) << "the generator is part of the duel";
    d.ClearRecords();
    EXPECT_EQ(d.Hash(), empty);
    EXPECT_EQ(d.rng.state, 0u);
}

TEST_F(DuelStateTest, TwoEnginesTakeTurns)
{
    SetDeck(save_.decks[0], {Cards::kFirstPlain, Cards::kFirstPlain + 1, Cards::kFirstPlain + 2});
    SetDeck(save_.decks[1], {Cards::kFirstPlain + 3});
    DuelState second{};
    duel().BuildDeckLists(0);
    DuelState* first = SetCurrentDuel(&second);
    EXPECT_EQ(Duel().Player(0).deckCount, 0);
    Duel().BuildDeckLists(1);
    SetCurrentDuel(first);
    EXPECT_EQ(Duel().Player(0).deckCount, 3);
    EXPECT_EQ(Duel().Player(1).deckCount, 0);
    EXPECT_EQ(second.Player(1).deckCount, 1);
    SetCurrentDuel(nullptr);
    EXPECT_EQ(&Duel(), first);
}

TEST_F(DuelStateTest, InvariantCheckerFindsEachBrokenRule)
{
    struct Case {
        const char* fault;
        void (*breakIt)(DuelState&);
    };
    const Case cases[] = {
        {"count above capacity", [](DuelState& d) { d.players[0].handCount = 81; }},
        {"entry without a card", [](DuelState& d) { d.players[1].graveyardCount = 1; }},
        {"empty zone not zero", [](DuelState& d) { d.players[0].slots[4].flags = 1; }},
        {"too many modifiers", [](DuelState& d) { d.players[0].slots[0].modCount = 33; }},
        {"side-wide slot with a card", [](DuelState& d) { d.players[1].slots[kSideSlot].card = 0x1000; }},
        {"leaving mark on an empty zone", [](DuelState& d) { d.leavingZoneMask = 1u << 16; }},
        {"repeated uid",
         [](DuelState& d) {
             d.players[0].hand[0] = d.players[0].deck[0] = 100 | 5u << 24;
             d.players[0].handCount = d.players[0].deckCount = 1;
         }},
    };
    EXPECT_TRUE(DuelInvariantsHold(duel(), 1300));
    for (const Case& c : cases) {
        DuelState d{};
        c.breakIt(d);
        EXPECT_FALSE(DuelInvariantsHold(d, 1300)) << c.fault;
    }
}

// A monster destroyed in battle waits in its battle record copy between leaving its zone and
// reaching the graveyard; a duel that ends in between still has the card. The copy stays
// filled afterwards and is then not counted again.
TEST_F(DuelStateTest, ConservationCheckerCountsACardInItsBattleRecord)
{
    SetDeck(save_.decks[0], {Cards::kFirstPlain});
    SetDeck(save_.decks[1], {Cards::kFirstPlain + 1});
    duel().BuildDeckLists(0);
    duel().BuildDeckLists(1);
    duel().PlaceMonster(1, 2, duel().Player(1).deck[0], 0, 1);
    duel().RemoveCardAt(1, kPileDeck, 0);
    ASSERT_TRUE(CardsConserved(duel(), save_.decks[0], save_.decks[1]));
    duel().battleRecords[1] = duel().Slot(1, 2);
    duel().ClearSlot(1, 2);
    EXPECT_TRUE(CardsConserved(duel(), save_.decks[0], save_.decks[1])) << "in the record copy";
    DuelPlayerState& p = duel().Player(1);
    p.graveyard[p.graveyardCount++] = duel().battleRecords[1].card;
    EXPECT_TRUE(CardsConserved(duel(), save_.decks[0], save_.decks[1])) << "in the graveyard, the copy stale";
    duel().battleRecords[1] = FieldSlot{};
    p.graveyardCount = 0;
    EXPECT_FALSE(CardsConserved(duel(), save_.decks[0], save_.decks[1])) << "nowhere";
}

TEST_F(DuelStateTest, ConservationCheckerFindsLostAndExtraCards)
{
    SetDeck(save_.decks[0], {Cards::kFirstPlain, Cards::kFirstPlain}, {Cards::kFusion});
    SetDeck(save_.decks[1], {Cards::kFirstPlain + 1, Cards::kToken});
    duel().BuildDeckLists(0);
    duel().BuildDeckLists(1);
    EXPECT_TRUE(CardsConserved(duel(), save_.decks[0], save_.decks[1]));
    duel().DrawToHand(0);
    duel().ZoneCardToGraveyard(0, 0); // nothing there
    duel().PlaceMonster(1, 0, duel().Player(1).deck[0], 0, 1);
    EXPECT_FALSE(CardsConserved(duel(), save_.decks[0], save_.decks[1])) << "a copy on the field";
    duel().RemoveCardAt(1, kPileDeck, 0);
    EXPECT_TRUE(CardsConserved(duel(), save_.decks[0], save_.decks[1]));
    duel().Player(0).handCount = 0;
    EXPECT_FALSE(CardsConserved(duel(), save_.decks[0], save_.decks[1])) << "a card lost";
    duel().Player(0).handCount = 1;
    duel().Player(1).extra[0] = Entry(Cards::kFusion, 0, 9);
    duel().Player(1).extraCount = 1;
    EXPECT_FALSE(CardsConserved(duel(), save_.decks[0], save_.decks[1])) << "a card twice";
    duel().Player(1).extraCount = 0;
    duel().Player(1).extra[0] = Entry(Cards::kToken, 1, 9);
    duel().Player(1).extraCount = 1;
    EXPECT_TRUE(CardsConserved(duel(), save_.decks[0], save_.decks[1])) << "tokens aside";
}

} // namespace
