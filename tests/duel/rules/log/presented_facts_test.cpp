#include "duel/rules/log/presented_changes.h"
#include "playback_fixture.h"

// The facts a change hands its picture, and the changes shown in parts.
namespace {

using PresentedChange::Facts;
using PresentedChange::kApplied;
using PresentedChange::kNoLocation;
using PresentedChange::kNothing;
using PresentedChange::kRefused;

// A display location written out bit by bit, independently of the rules' helpers.
int Loc(int side, int pile, int index, int defence = 0, int face = 0)
{
    return side | pile << 1 | index << 6 | defence << 14 | face << 15;
}

struct SplitCase {
    const char* what;
    std::function<void(PlaybackTest&)> setup;
    DuelLogEntry command;
    int result;
};

class PresentedParts : public PlaybackTest {
public:
    // The whole change and the parts in order, each on the same board: the same result, the
    // same board and the same refusal count.
    void Check(const SplitCase& c)
    {
        SCOPED_TRACE(c.what);
        NewCase();
        c.setup(*this);
        const DuelState before = duel();
        const Facts whole = PresentedChange::Change(duel(), c.command, 0);
        const std::string wholeBoard = TestSupport::BoardDigest(duel());
        const int wholeRefused = duel().refusedCommands;
        const DuelState afterWhole = duel();

        duel() = before;
        const int parts = PresentedChange::Parts(CommandNumber(c.command.code));
        int result = kApplied;
        for (int k = 0; k < parts && result == kApplied; ++k)
            result = PresentedChange::ChangePart(duel(), c.command, 0, k).result;
        EXPECT_EQ(whole.result, c.result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(TestSupport::BoardDigest(duel()), wholeBoard);
        EXPECT_EQ(duel().refusedCommands, wholeRefused);
        EXPECT_EQ(duel().Player(0).graveyardCount, afterWhole.Player(0).graveyardCount);
    }
};

TEST_F(PresentedParts, PartsInOrderLeaveWhatTheWholeChangeLeaves)
{
    using namespace PlayCards;
    const SplitCase cases[] = {
        {"battling attacker with a modifier it gives",
         [](PlaybackTest& t) {
             t.Put(0, 2, 100, 1, 1);
             t.Put(0, 3, 101);
             t.duel().battleFlags = 2 << 8;
             t.duel().AddSlotModifier(ZoneKey(0, 3), 300, 6);
         },
         {60, 2, 0, 0},
         kApplied},
        {"battling card gone", [](PlaybackTest&) {}, {60, 2, 1, 0}, kNothing},
        {"battle leave from no zone", [](PlaybackTest&) {}, {60, 11, 0, 0}, kRefused},
        {"zone card asked to move to the graveyard",
         [](PlaybackTest& t) { t.Put(1, 7, Cards::kSpell, 0); },
         {181, 1 | 7 << 8, 1 | kPileGraveyard << 8, 0},
         kApplied},
        {"move asked of an empty zone", [](PlaybackTest&) {}, {181, 2 << 8, kPileGraveyard << 8, 0}, kNothing},
        {"move asked of no zone", [](PlaybackTest&) {}, {181, 12 << 8, kPileGraveyard << 8, 0}, kRefused},
        {"graveyard card under another goes to the field",
         [](PlaybackTest& t) {
             t.Put(0, kPileGraveyard, Cards::kSpell);
             t.Put(0, kPileGraveyard, 100);
         },
         {216, PlaybackTest::Id(Cards::kSpell), 1 | 2 << 8, 0},
         kApplied},
        {"graveyard top goes to the field",
         [](PlaybackTest& t) { t.Put(0, kPileGraveyard, Cards::kSpell); },
         {216, PlaybackTest::Id(Cards::kSpell), 0 | 9 << 8, 0},
         kApplied},
        {"graveyard card to an occupied zone",
         [](PlaybackTest& t) {
             t.Put(0, kPileGraveyard, Cards::kSpell);
             t.Put(0, kPileGraveyard, 100);
             t.Put(0, 6, 101);
         },
         {216, PlaybackTest::Id(Cards::kSpell), 0 | 1 << 8, 0},
         kRefused},
        {"card not in the graveyard",
         [](PlaybackTest& t) { t.Put(0, kPileGraveyard, 100); },
         {216, PlaybackTest::Id(Cards::kSpell), 0 | 1 << 8, 0},
         kNothing},
    };
    for (const SplitCase& c : cases)
        Check(c);
}

TEST_F(PresentedParts, OnlyTheSplitCommandsHaveParts)
{
    EXPECT_EQ(PresentedChange::Parts(60), 2);
    EXPECT_EQ(PresentedChange::Parts(181), 2);
    EXPECT_EQ(PresentedChange::Parts(216), 2);
    for (int n : {3, 66, 121, 124, 143, 206})
        EXPECT_EQ(PresentedChange::Parts(n), 1) << n;
}

// The first part names a move and writes nothing: the board stays as it was until the
// second part.
TEST_F(PresentedParts, NamingPartsWriteNothing)
{
    Put(0, 2, 100, 0, 1);
    duel().battleFlags = 2 << 8;
    const std::string board = TestSupport::BoardDigest(duel());
    const Facts battle = PresentedChange::ChangePart(duel(), {60, 2, 0, 0}, 0, 0);
    EXPECT_EQ(battle.result, kApplied);
    EXPECT_EQ(battle.card, 100);
    EXPECT_EQ(battle.from, Loc(0, 2, 0, 1, 0));
    EXPECT_EQ(battle.to, Loc(0, 2, 255, 1, 0));
    EXPECT_EQ(TestSupport::BoardDigest(duel()), board);

    const Facts request = PresentedChange::ChangePart(duel(), {181, 2 << 8, 1 | kPileGraveyard << 8, 0}, 0, 0);
    EXPECT_EQ(request.card, 100);
    EXPECT_EQ(request.from, Loc(0, 2, 0, 1, 0));
    // Onto a pile the card lies face up at index 1 of the named side, upright.
    EXPECT_EQ(request.to, Loc(1, kPileGraveyard, 1, 0, 1));
    EXPECT_EQ(TestSupport::BoardDigest(duel()), board);

    EXPECT_EQ(PresentedChange::ChangePart(duel(), {181, 2 << 8, 1 | kPileGraveyard << 8, 0}, 0, 1).result, kApplied);
    EXPECT_EQ(CardIndexOf(duel().Slot(0, 2).card), 0);
}

TEST_F(PresentedParts, GraveyardToFieldShowsTheClimbThenTheMove)
{
    Put(0, kPileGraveyard, Cards::kSpell);
    Put(0, kPileGraveyard, 100);
    const DuelLogEntry e{216, Id(Cards::kSpell), 1 | 3 << 8, 0};
    const Facts top = PresentedChange::ChangePart(duel(), e, 0, 0);
    EXPECT_EQ(top.card, Cards::kSpell);
    EXPECT_EQ(top.from, Loc(0, kPileGraveyard, 0, 0, 1));
    EXPECT_EQ(top.to, Loc(0, kPileGraveyard, 1, 0, 1));
    EXPECT_EQ(CardIndexOf(duel().Player(0).graveyard[1]), Cards::kSpell);
    const Facts place = PresentedChange::ChangePart(duel(), e, 0, 1);
    EXPECT_EQ(place.card, Cards::kSpell);
    EXPECT_EQ(place.from, Loc(0, kPileGraveyard, 1, 0, 1));
    EXPECT_EQ(place.to, Loc(1, 8, 0, 0, 1));
    EXPECT_EQ(CardIndexOf(duel().Slot(1, 8).card), Cards::kSpell);
}

struct FactsCase {
    const char* what;
    std::function<void(PlaybackTest&)> setup;
    DuelLogEntry command;
    int argument;
    Facts facts;
};

TEST_F(PresentedParts, DisplayFactsOfMoves)
{
    using namespace PlayCards;
    const FactsCase cases[] = {
        {"own hand card set face down in defence",
         [](PlaybackTest& t) {
             t.Put(0, kPileHand, 100);
             t.Put(0, kPileHand, 101);
         },
         {206, 0, 1 | 3 << 8, 0 | 1 << 8},
         0,
         {kApplied, 101, Loc(0, kPileHand, 1, 0, 1), Loc(0, 3, 0, 1, 0)}},
        {"opponent's hidden hand card summoned face up",
         [](PlaybackTest& t) { t.Put(1, kPileHand, 100); },
         {0x8000 | 206, 0, 0 | 4 << 8, 1},
         0,
         {kApplied, 100, Loc(1, kPileHand, 0), Loc(1, 4, 0, 0, 1)}},
        {"zone card to a graveyard holding one",
         [](PlaybackTest& t) {
             t.Put(0, kPileGraveyard, 101);
             t.Put(0, 2, 100, 1, 1);
         },
         {143, 2 << 1, kPileGraveyard << 1, 0},
         0,
         {kApplied, 100, Loc(0, 2, 0, 1, 1), Loc(0, kPileGraveyard, 1, 0, 1)}},
        {"hand card by uid to the deck's top",
         [](PlaybackTest& t) {
             t.FillDeck(0, 3);
             t.e1 = t.Put(0, kPileHand, 100);
         },
         {142, static_cast<uint16_t>(CardUidOf(4u << 24) << 8 | kPileHand << 1), kPileDeck << 1, 0},
         0,
         {kApplied, 100, Loc(0, kPileHand, 0, 0, 1), Loc(0, kPileDeck, 0)}},
        {"battle record destroyed to the graveyard",
         [](PlaybackTest& t) {
             t.Put(0, 1, 100);
             t.duel().battleFlags = 1 << 8;
             PresentedChange::Apply(t.duel(), {60, 1, 0, 0}, 0);
         },
         {124, 1, 0, 0},
         0,
         {kApplied, 100, Loc(0, 1, 255, 0, 1), Loc(0, kPileGraveyard, 0, 0, 1)}},
        {"face-down defence monster flipped in place",
         [](PlaybackTest& t) { t.Put(1, 0, 100, 0, 1); },
         {0x8000 | 128, 0, 0, 0},
         0,
         {kApplied, 100, Loc(1, 0, 0, 1, 0), Loc(1, 0, 0, 1, 1)}},
        {"position change turns the card to attack",
         [](PlaybackTest& t) { t.Put(0, 4, 100, 1, 1); },
         {127, 4, 0, 0},
         0,
         {kApplied, 100, Loc(0, 4, 0, 1, 1), Loc(0, 4, 0, 0, 1)}},
        {"card placed by name",
         [](PlaybackTest&) {},
         {119, 2 | 1 << 8, PlaybackTest::Id(100), 0},
         0,
         {kApplied, 100, kNoLocation, Loc(0, 2, 0, 0, 1)}},
        {"empty zone flipped", [](PlaybackTest&) {}, {128, 1, 0, 0}, 0, {kNothing, 0, kNoLocation, kNoLocation}},
        {"turn change moves no card", [](PlaybackTest&) {}, {3, 0, 0, 0}, 0, {kApplied, 0, kNoLocation, kNoLocation}},
    };
    for (const FactsCase& c : cases) {
        SCOPED_TRACE(c.what);
        NewCase();
        c.setup(*this);
        const Facts f = PresentedChange::Change(duel(), c.command, c.argument);
        EXPECT_EQ(f.result, c.facts.result);
        EXPECT_EQ(f.card, c.facts.card);
        EXPECT_EQ(f.from, c.facts.from) << std::hex << f.from;
        EXPECT_EQ(f.to, c.facts.to) << std::hex << f.to;
    }
}

} // namespace
