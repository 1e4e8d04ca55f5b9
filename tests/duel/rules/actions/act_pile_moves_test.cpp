#include "act_fixture.h"

namespace {

using namespace DuelAct;
using TestSupport::MonsterSpec;

using PileMoveTest = ActTest;

uint16_t Src(int side, int pile, CardEntry e) { return static_cast<uint16_t>(side | pile << 1 | CardUidOf(e) << 8); }
uint16_t Dst(int side, int pile, int placement) { return static_cast<uint16_t>(side | pile << 1 | placement << 8); }

uint32_t GraveRef(uint16_t index, int kind, int side)
{
    return index | 14u << 16 | 1u << 22 | static_cast<uint32_t>(kind) << 25 | static_cast<uint32_t>(side) << 31;
}

// A discard: the move, then its trigger, the watchers and option 31, then the discard hooks
// and option 30, in that order.
TEST_F(PileMoveTest, DiscardRaisesItsEventsInOrder)
{
    const uint16_t c478 = cards_.Monster(478);
    board_.ToPile(1, kPileHand, cards_.Plain());
    m_ = board_.ToPile(1, kPileHand, c478);
    duel().turnState = 1;
    Expect([] { EXPECT_EQ(DiscardHandCardAt(1, 1, 1), 1); }, {Cmd(142, 0, Src(1, 11, m_), Dst(1, 14, 1), 1)});
    EXPECT_EQ(HookRecord::Calls(),
              (std::vector<Call>{HookCall(Hook::GraveyardWatchers, 1, 1, 1), HookCall(Hook::DiscardWatch1038, 1, 1, 1),
                                 HookCall(Hook::DiscardWatch1142, 1, 1)}));
    EXPECT_EQ(Options(), (std::vector<Opt>{Opt{31, Uid(m_) | 1u << 16}, Opt{30, 1}}));
    EXPECT_EQ(Queued(), (std::vector<QueuedTrigger>{{GraveRef(c478, 31, 1), static_cast<uint32_t>(Uid(m_)), 0}}));
    ExpectLastInPile(1, kPileGraveyard, m_);
    EXPECT_EQ(Count(1, kPileHand), 1);

    Freeze();
    EXPECT_EQ(DiscardHandCardAt(1, 5, 0), -1) << "an index past the hand";
    EXPECT_EQ(DiscardHandCardAt(1, -2, 0), -2);
    EXPECT_TRUE(Logged().empty());
}

// Discarding a card that card 1091 has marked costs its holder 2000 after the discard;
// while 1107 is face up the discard banishes (placement: the owner's banished count).
TEST_F(PileMoveTest, DiscardPenaltyAndBanishment)
{
    m_ = board_.ToPile(0, kPileHand, cards_.Plain());
    board_.CardValue(0, kSideSlot, cards_.Monster(1091), 3, Uid(m_));
    Expect([] { DiscardHandCardAtChecked(0, 0); },
           {Cmd(142, 0, Src(0, 11, m_), Dst(0, 14, 1), 0), Cmd(115, 0, 1091, 1), Cmd(67, 0, 2000, 0, 1)});
    ExpectLife(0, 6000);

    Reset();
    board_.Monster(1, 0, cards_.Monster(1107));
    board_.ToPile(0, kPileBanished, cards_.Plain());
    n_ = board_.ToPile(0, kPileHand, cards_.Plain());
    Expect([] { DiscardHandCardAt(0, 0, 0); }, {Cmd(142, 0, Src(0, 11, n_), Dst(0, 15, 1), 0)});
    EXPECT_TRUE(Calls(Hook::GraveyardWatchers).empty());
    ExpectLastInPile(0, kPileBanished, n_);
}

// Milling: capped at the deck, triggers for the listed cards, watchers by the cards' owners.
TEST_F(PileMoveTest, MillCapsCountsOwnersAndTriggers)
{
    const uint16_t c478 = cards_.Monster(478);
    m_ = board_.ToPile(0, kPileDeck, c478);
    n_ = board_.ToPile(0, kPileDeck, cards_.Plain(), 1); // a card of side 1 in side 0's deck
    board_.ToPile(0, kPileDeck, cards_.Plain());
    Expect([] { MillDeck(0, 5, 0); }, {Cmd(98, 0, 3, 0, 0)});
    EXPECT_EQ(HookRecord::Calls(), (std::vector<Call>{HookCall(Hook::GraveyardWatchers, 1, 0, 2),
                                                      HookCall(Hook::GraveyardWatchers, 1, 1, 1)}));
    EXPECT_EQ(Options(), (std::vector<Opt>{Opt{29, 0}}));
    EXPECT_EQ(Queued(), (std::vector<QueuedTrigger>{{GraveRef(c478, 29, 0), static_cast<uint32_t>(Uid(m_)), 0}}));
    EXPECT_EQ(Count(0, kPileGraveyard), 2);
    ExpectLastInPile(1, kPileGraveyard, n_);
    EXPECT_EQ(Count(0, kPileDeck), 0);

    Expect([] { MillDeck(0, 2, 1); }, {Cmd(98, 0, 0, 0, 1)});
    EXPECT_EQ(Options().size(), 1u) << "an empty deck still raises option 29";

    Reset();
    board_.Monster(1, 0, cards_.Monster(1107));
    board_.ToPile(0, kPileDeck, c478);
    Expect([] { MillDeck(0, 1, 0); }, {Cmd(98, 0, 1, 1, 0)});
    EXPECT_TRUE(HookRecord::Calls().empty()) << "banished: no trigger, watcher or option";
    EXPECT_EQ(Count(0, kPileBanished), 1);
}

// Graveyard to hand: a fusion monster goes to the extra deck without command 31.
TEST_F(PileMoveTest, GraveyardToHand)
{
    const CardEntry plain = board_.ToPile(0, kPileGraveyard, cards_.Plain());
    const CardEntry fusion = board_.ToPile(0, kPileGraveyard, cards_.Plain({.frame = 2}));
    board_.ToPile(0, kPileHand, cards_.Plain());
    const uint16_t plainId = Id(CardIndexOf(plain));
    Expect(
        [&] {
            EXPECT_EQ(AddGraveyardCardToHand(0, plain), 1);
            EXPECT_EQ(AddGraveyardCardToHand(0, fusion), 1);
            EXPECT_EQ(AddGraveyardCardToHand(1, plain), 0) << "not in side 1's graveyard";
        },
        {Cmd(142, 0, Src(0, 14, plain), Dst(0, 11, 1), 0), Cmd(31, 0, plainId, 1),
         Cmd(142, 0, Src(0, 14, fusion), Dst(0, 12, 1), 0)});
    ExpectLastInPile(0, kPileHand, plain);
    ExpectLastInPile(0, kPileExtra, fusion);

    // Taken for the other side by a link of side 1: c marks the move by the other side.
    m_ = board_.ToPile(0, kPileGraveyard, cards_.Plain());
    const ChainLink link = Actor(1, 0);
    Expect([&] { AddGraveyardCardToOpponentHand(link, 0, m_); },
           {Cmd(142, 0, Src(0, 14, m_), Dst(1, 11, 0), 0), Cmd(31, 0, Id(CardIndexOf(m_)), 2)});
    ExpectLastInPile(1, kPileHand, m_);
}

// Deck searches: by exact id for the hand, by name (variants too) for the graveyard.
TEST_F(PileMoveTest, DeckSearchesByIdAndByName)
{
    const uint16_t base = cards_.Monster(1710);
    const uint16_t variant = cards_.Monster(3710);
    const CardEntry v = board_.ToPile(0, kPileDeck, variant);
    const CardEntry b = board_.ToPile(0, kPileDeck, base);
    const CardEntry x = board_.ToPile(0, kPileExtra, cards_.Monster(1710 + 1, {.frame = 2}));
    (void)x;
    Expect([] { EXPECT_EQ(AddDeckCardToHand(0, 1710), 1); }, {Cmd(142, 0, Src(0, 13, b), Dst(0, 11, 0), 0)});
    ExpectLastInPile(0, kPileHand, b);

    board_.ToPile(0, kPileDeck, base);
    const CardEntry b2 = duel().Player(0).deck[1];
    Expect([] { EXPECT_EQ(SendDeckCardsByIdToGraveyard(0, 1710, 1, 0), 2); },
           {Cmd(142, 0, Src(0, 13, v), Dst(0, 14, 1), 0), Cmd(142, 0, Src(0, 13, b2), Dst(0, 14, 1), 0)});
    EXPECT_EQ(Calls(Hook::GraveyardWatchers), (std::vector<Call>{HookCall(Hook::GraveyardWatchers, 2, 0, 2)}));
    EXPECT_EQ(Count(0, kPileDeck), 0);
    EXPECT_EQ(AddDeckCardToHand(0, 1710), 0);
}

// Deck cards sent to the graveyard by id: each listed card (198 only with the flag) queues
// its own trigger for event 29, with argument 0.
TEST_F(PileMoveTest, DeckCardsSentByIdQueueTheirTriggers)
{
    struct Case {
        uint16_t id;
        int flag;
        bool triggers;
    };
    const Case cases[] = {{478, 0, true}, {1042, 0, true}, {1242, 1, true}, {198, 1, true}, {198, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " flag " << c.flag);
        Reset();
        const uint16_t card = cards_.Monster(c.id);
        m_ = board_.ToPile(0, kPileDeck, card);
        board_.ToPile(0, kPileDeck, cards_.Plain());
        n_ = board_.ToPile(0, kPileDeck, card);
        Expect(
            [&] { EXPECT_EQ(SendDeckCardsByIdToGraveyard(0, c.id, 1, c.flag), 2); },
            {Cmd(142, 0, Src(0, 13, m_), Dst(0, 14, 1), c.flag), Cmd(142, 0, Src(0, 13, n_), Dst(0, 14, 1), c.flag)});
        std::vector<QueuedTrigger> expected;
        if (c.triggers)
            expected = {{GraveRef(card, 29, 0), static_cast<uint32_t>(Uid(m_)), 0},
                        {GraveRef(card, 29, 0), static_cast<uint32_t>(Uid(n_)), 0}};
        EXPECT_EQ(Queued(), expected);
    }
}

// A destroyed pile card breaks into the graveyard; card 954 from the deck takes its group.
TEST_F(PileMoveTest, DestroyPileCards)
{
    const uint16_t c954 = cards_.Spell(954);
    board_.ToPile(0, kPileDeck, cards_.Plain());
    m_ = board_.ToPile(0, kPileDeck, c954);
    board_.Monster(1, 2, cards_.Monster(726));
    Expect([] { DestroyDeckCard(0, 1, 1); }, {Cmd(121, 0, 13 << 8 | 1, 1, 3), Cmd(121, 1, 2, 1, 3)});
    EXPECT_EQ(Options().back(), (Opt{31, Uid(m_) | 1u << 16}));
    EXPECT_EQ(Who(duel().Player(0).graveyard[0]), Who(m_));
    EXPECT_EQ(Count(1, kPileGraveyard), 1);

    n_ = board_.ToPile(1, kPileExtra, cards_.Plain({.frame = 2}));
    Expect([] { DestroyExtraDeckCard(1, 0, 0); }, {Cmd(121, 1, 12 << 8, 1, 2)});
    ExpectLastInPile(1, kPileGraveyard, n_);
    Freeze();
    EXPECT_EQ(DestroyDeckCard(0, 7, 0), 0) << "past the deck";
    EXPECT_TRUE(Logged().empty());
}

// While 1107 is face up a destroyed hand card breaks into the banished pile: no watcher, no
// trigger, but option 31 all the same.
TEST_F(PileMoveTest, DestroyedPileCardUnder1107)
{
    board_.Monster(1, 0, cards_.Monster(1107));
    m_ = board_.ToPile(0, kPileHand, cards_.Monster(478));
    Expect([this] { SendHandCardTo(0, 0, m_, 0); }, {Cmd(121, 0, 11 << 8, 16, 2)});
    EXPECT_TRUE(HookRecord::Calls().empty());
    EXPECT_EQ(Options(), (std::vector<Opt>{Opt{31, static_cast<uint32_t>(Uid(m_))}}));
    ExpectLastInPile(0, kPileBanished, m_);
}

// A graveyard card returned by a link of the other side: the move is marked as the other
// side's, and command 31 names the link's side.
TEST_F(PileMoveTest, GraveyardCardReturnedByTheOtherSide)
{
    board_.ToPile(1, kPileHand, cards_.Plain());
    m_ = board_.ToPile(0, kPileGraveyard, cards_.Plain());
    const ChainLink link = Actor(1, 0);
    Expect([&] { EXPECT_EQ(ReturnGraveyardCardToHand(link, 0, m_), 1); },
           {Cmd(142, 0, Src(0, 14, m_), Dst(0, 11, 0), 1), Cmd(31, 1, Id(CardIndexOf(m_)), 1)});
    ExpectLastInPile(0, kPileHand, m_);
}

// The selected cards go on top of the deck: at most five, the first selected ending on top.
TEST_F(PileMoveTest, SelectedCardsToTheTop)
{
    CardEntry picked[6];
    for (int i = 0; i < 8; ++i)
        board_.ToPile(1, kPileDeck, cards_.Plain());
    SelectionList& sel = duel().selection;
    sel.count = 6;
    for (int i = 0; i < 6; ++i) {
        picked[i] = duel().Player(1).deck[7 - i];
        sel.candidates[i] = picked[i];
        sel.tags[i] = static_cast<uint16_t>(2 | (i + 1) << 8);
    }
    Expect([] { LogSelectedCards108(1); },
           {Cmd(108, 1, 13, Uid(picked[4])), Cmd(108, 1, 13, Uid(picked[3])), Cmd(108, 1, 13, Uid(picked[2])),
            Cmd(108, 1, 13, Uid(picked[1])), Cmd(108, 1, 13, Uid(picked[0]))});
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Who(duel().Player(1).deck[i]), Who(picked[i]));
}

// Returning to the deck: top or bottom; a graveyard card that is not there gives -1.
TEST_F(PileMoveTest, ReturnToDeck)
{
    board_.ToPile(0, kPileDeck, cards_.Plain());
    m_ = board_.ToPile(0, kPileHand, cards_.Plain());
    n_ = board_.ToPile(0, kPileGraveyard, cards_.Plain());
    Expect(
        [this] {
            ReturnHandCardToDeck(0, 0, 1);
            EXPECT_EQ(ReturnGraveyardCardToDeck(0, Uid(n_), 0), 1);
            EXPECT_EQ(ReturnGraveyardCardToDeck(0, 0x7F, 0), -1);
        },
        {Cmd(142, 0, Src(0, 11, m_), Dst(0, 13, 0), 0), Cmd(142, 0, Src(0, 14, n_), Dst(0, 13, 1), 0)});
    EXPECT_EQ(Who(duel().Player(0).deck[0]), Who(m_));
    ExpectLastInPile(0, kPileDeck, n_);
}

// Banishing from the graveyard and the deck: no triggers, watchers or options.
TEST_F(PileMoveTest, BanishFromGraveyardAndDeck)
{
    m_ = board_.ToPile(0, kPileGraveyard, cards_.Plain());
    const uint16_t named = cards_.Monster(1730);
    n_ = board_.ToPile(1, kPileDeck, named, 0); // side 0's card in side 1's deck
    board_.ToPile(1, kPileDeck, cards_.Plain());
    board_.ToPile(1, kPileDeck, cards_.Plain());
    Expect(
        [this] {
            EXPECT_EQ(BanishGraveyardCard(0, m_, 1), 1);
            EXPECT_EQ(BanishDeckCardsById(1, 1730, 0, 0), 1);
            BanishDeckTop(1, 5);
        },
        {Cmd(142, 0, Src(0, 14, m_), Dst(0, 15, 1), 1), Cmd(142, 0, Src(1, 13, n_), Dst(0, 15, 1), 0),
         Cmd(98, 1, 3, 1, 0)});
    EXPECT_TRUE(HookRecord::Calls().empty());
    EXPECT_EQ(Count(0, kPileBanished), 2);
    EXPECT_EQ(Count(1, kPileBanished), 2);
    EXPECT_EQ(Count(1, kPileDeck), 0);
}

// The hand shuffle carries the seed it drew, so a replay repeats it.
TEST_F(PileMoveTest, HandShuffleCarriesItsSeed)
{
    for (int i = 0; i < 5; ++i)
        board_.ToPile(1, kPileHand, cards_.Plain());
    duel().rng.Seed(77);
    Lcg copy = duel().rng;
    const int r = copy.Next();
    Expect([] { ShuffleHand(1); }, {Cmd(198, 1, r, 0)});
    EXPECT_EQ(Count(1, kPileHand), 5);
}

} // namespace
