#include <vector>

#include "duel/rules/state/random.h"
#include "lcg_reference.h"
#include "rules_fixture.h"

namespace {

using LcgReference::Draws;
using LcgReference::SeedGiving;
using TestSupport::CardsConserved;
using TestSupport::DuelInvariantsHold;
using TestSupport::SetDeck;

class DeckTest : public RulesTest {
protected:
    // Deck lists of plain monsters: the local deck 40 + 3 cards, the other 35 + 2.
    void SetDecks()
    {
        DeckList& local = save_.decks[0];
        DeckList& other = save_.decks[1];
        local = DeckList{};
        other = DeckList{};
        for (int i = 0; i < 40; ++i)
            local.main[local.mainCount++] = static_cast<uint16_t>(Cards::kFirstPlain + i);
        for (int i = 0; i < 3; ++i)
            local.extra[local.extraCount++] = static_cast<uint16_t>(Cards::kFirstPlain + 60 + i);
        for (int i = 0; i < 35; ++i)
            other.main[other.mainCount++] = static_cast<uint16_t>(Cards::kFirstPlain + 40 + i % 20);
        for (int i = 0; i < 2; ++i)
            other.extra[other.extraCount++] = static_cast<uint16_t>(Cards::kFirstPlain + 70 + i);
    }

    std::vector<CardEntry> Deck(int side)
    {
        const DuelPlayerState& p = duel().Player(side);
        return {p.deck, p.deck + p.deckCount};
    }
};

TEST_F(DeckTest, BuildDeckListsUnderEachRecordVersion)
{
    SetDecks();
    for (int version : {999, 1000, 1300}) {
        for (int local : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "version " << version << " local side " << local);
            save_.version = version;
            duel().ClearRecords();
            duel().mode = static_cast<uint16_t>(local);
            duel().BuildDeckLists(0);
            duel().BuildDeckLists(1);
            bool serials = version > 1000;
            const DeckList& mine = save_.decks[0];
            const DuelPlayerState& p = duel().Player(local);
            ASSERT_EQ(p.deckCount, mine.mainCount);
            ASSERT_EQ(p.extraCount, mine.extraCount);
            for (int i = 0; i < mine.mainCount; ++i)
                EXPECT_EQ(p.deck[i], Entry(mine.main[i], local, serials ? i + 1 : 0)) << i;
            for (int i = 0; i < mine.extraCount; ++i)
                EXPECT_EQ(p.extra[i], Entry(mine.extra[i], local, serials ? mine.mainCount + i + 1 : 0)) << i;
            EXPECT_EQ(p.nextUidSerial, serials ? 44 : 1);
            EXPECT_EQ(duel().Player(local ^ 1).deckCount, 35);
            EXPECT_EQ(duel().Player(local ^ 1).nextUidSerial, serials ? 38 : 1);
            EXPECT_TRUE(DuelInvariantsHold(duel(), version));
            EXPECT_TRUE(CardsConserved(duel(), save_.decks[0], save_.decks[1]));
        }
    }
}

TEST_F(DeckTest, AnEmptyMainListStartsTheSerialsWithTheExtraDeck)
{
    SetDeck(save_.decks[0], {}, {Cards::kFusion, Cards::kFusion});
    duel().BuildDeckLists(0);
    EXPECT_EQ(duel().Player(0).deckCount, 0);
    EXPECT_EQ(duel().Player(0).extra[0], Entry(Cards::kFusion, 0, 1));
    EXPECT_EQ(duel().Player(0).extra[1], Entry(Cards::kFusion, 0, 2));
    EXPECT_EQ(duel().Player(0).nextUidSerial, 3);
}

TEST_F(DeckTest, DamagedDeckListsStopAtTheCapacityAndSkipEmptyEntries)
{
    SetDecks();
    for (int i = 40; i < kDeckMainCapacity; ++i)
        save_.decks[0].main[i] = static_cast<uint16_t>(Cards::kFirstPlain + i % 50);
    save_.decks[0].main[3] = 0;
    save_.decks[0].mainCount = 200;
    save_.decks[0].extraCount = 40;
    duel().BuildDeckLists(0);
    EXPECT_EQ(duel().Player(0).deckCount, kDeckCapacity - 1);
    EXPECT_EQ(duel().Player(0).extraCount, 3) << "the three cards of the extra list";
    EXPECT_EQ(duel().Player(0).deck[3], Entry(Cards::kFirstPlain + 4, 0, 4));
    EXPECT_TRUE(DuelInvariantsHold(duel(), 1300));
}

TEST_F(DeckTest, ShufflesArePinnedForEachVersion)
{
    SetDecks();
    struct Case {
        int version;
        uint32_t seed;
        int passes;
    };
    for (Case c : {Case{999, 4242, 8}, Case{1000, 4242, 8}, Case{1000, 77, 3}, Case{1300, 4242, 8}, Case{1300, 1, 3}}) {
        SCOPED_TRACE(::testing::Message() << "version " << c.version << " seed " << c.seed);
        save_.version = c.version;
        duel().ClearRecords();
        duel().BuildDeckLists(0);
        std::vector<CardEntry> original = Deck(0);
        std::vector<CardEntry> expected = LcgReference::Shuffled(original, c.version, c.seed, c.passes);
        ASSERT_NE(expected, original);
        Random::Srand(c.seed);
        duel().ShuffleDeck(0, c.passes);
        EXPECT_EQ(Deck(0), expected);
    }
}

TEST_F(DeckTest, OldShufflesStackPiecesForAComputerSide)
{
    save_.version = 1000;
    duel().mode = 1 << 2; // side 1 is computer-controlled
    std::vector<CardEntry> deck;
    for (int i = 0; i < 30; ++i)
        deck.push_back(Entry(static_cast<uint16_t>(Cards::kFirstPlain + i), 1));
    deck[25] = Entry(17, 1); // pieces 17 and 19 (ids 17 and 19); piece 16 has no card here
    deck[28] = Entry(19, 1);
    DuelPlayerState& p = duel().Player(1);
    std::copy(deck.begin(), deck.end(), p.deck);
    p.deckCount = 30;

    std::vector<CardEntry> expected = LcgReference::Shuffled(deck, 1000, 99, 1);
    Draws draws{LcgReference::Step(0), true};
    { // continue the reference generator after the shuffle's own draws
        Draws shuffleDraws{99, true};
        for (int k = 0; k < 2 * 30; ++k)
            shuffleDraws.Below(30);
        draws = shuffleDraws;
    }
    for (uint16_t piece : {17, 19}) {
        auto at = std::find_if(expected.begin(), expected.end(), [&](CardEntry e) { return CardIndexOf(e) == piece; });
        std::swap(*at, expected[draws.Below(20)]);
    }
    Random::Srand(99);
    duel().ShuffleDeck(1, 1);
    EXPECT_EQ(Deck(1), expected);
    EXPECT_EQ(Random::Rand(), LcgReference::Out(LcgReference::Step(draws.state))) << "no further draws";
}

TEST_F(DeckTest, TopValueOfRandDuringAShuffleLosesNoCard)
{
    SetDecks();
    for (int version : {999, 1000, 1300}) {
        for (int k : {1, 2, 7, 40}) { // the draw that returns 32767
            SCOPED_TRACE(::testing::Message() << "version " << version << " draw " << k);
            save_.version = version;
            duel().ClearRecords();
            duel().BuildDeckLists(0);
            duel().BuildDeckLists(1);
            Random::Srand(SeedGiving(32767, k));
            duel().ShuffleDeck(0, 8);
            duel().ShuffleDeck(1, 8);
            EXPECT_TRUE(CardsConserved(duel(), save_.decks[0], save_.decks[1]));
            EXPECT_TRUE(DuelInvariantsHold(duel(), version));
        }
    }
}

TEST_F(DeckTest, HandShuffle)
{
    SetDecks();
    duel().BuildDeckLists(0);
    for (int i = 0; i < 6; ++i)
        duel().DrawToHand(0);
    const DuelPlayerState& p = duel().Player(0);
    std::vector<CardEntry> expected(p.hand, p.hand + 6);
    Draws draws{31337, true};
    for (int n = 6; n >= 2; --n)
        std::swap(expected[draws.Below(n)], expected[n - 1]);
    Random::Srand(31337);
    EXPECT_EQ(duel().ShuffleHand(0), 1);
    EXPECT_EQ(std::vector<CardEntry>(p.hand, p.hand + 6), expected);

    duel().SetSideFlagBit(0, 3, 1);
    DuelState before = duel();
    EXPECT_EQ(duel().ShuffleHand(0), 0) << "a revealed hand is not shuffled";
    EXPECT_TRUE(duel() == before);
    EXPECT_EQ(duel().ShuffleHand(1), 0) << "an empty hand";
}

TEST_F(DeckTest, DrawingFromAnEmptyDeckChangesNothing)
{
    DuelState before = duel();
    EXPECT_EQ(duel().DrawToHand(0), 0);
    duel().ShuffleDeck(0, 8);
    EXPECT_TRUE(duel() == before);
}

} // namespace
