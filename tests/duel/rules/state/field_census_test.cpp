#include <cstring>
#include <memory>

#include "duel/rules/state/field_census.h"
#include "rules_fixture.h"

namespace {

using FieldCensus::MayHold;
using FieldCensus::MayHoldEither;

// The census answers for the board as it is at the question, however the board was changed:
// the zones are written here behind the updates' back, restored from snapshots, swapped for
// another duel and read through another id table.
class FieldCensusTest : public RulesTest {
protected:
    static constexpr int kId = 1180; // Cards::kNoArming
};

TEST_F(FieldCensusTest, EveryZoneOfEitherSideIsSeenAsItIsWritten)
{
    DuelState& d = duel();
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone <= kPileField; ++zone) {
            SCOPED_TRACE(testing::Message() << "side " << side << ", zone " << zone);
            EXPECT_FALSE(MayHoldEither(d, kId));
            d.Slot(side, zone).card = Entry(Cards::kNoArming, side, 1);
            EXPECT_TRUE(MayHold(d, side, kId));
            EXPECT_FALSE(MayHold(d, side ^ 1, kId));
            EXPECT_TRUE(MayHoldEither(d, kId));
            EXPECT_FALSE(MayHoldEither(d, kId + 1));
            d.Slot(side, zone).card = Entry(Cards::kFirstPlain, side, 1); // another card in its place
            EXPECT_FALSE(MayHold(d, side, kId));
            EXPECT_TRUE(MayHold(d, side, Cards::kFirstPlain));
            std::memset(&d.Slot(side, zone), 0, sizeof(FieldSlot));
            EXPECT_FALSE(MayHold(d, side, Cards::kFirstPlain));
        }
}

TEST_F(FieldCensusTest, RestoredSnapshotsAndAnotherCurrentDuelAreAnsweredForTheirOwnBoard)
{
    DuelState& d = duel();
    const auto empty = std::make_unique<DuelState>(d);
    d.PlaceSpellTrap(0, 5, Entry(Cards::kNoArming, 0, 1), 1);
    d.PlaceMonster(1, 3, Entry(Cards::kFirstPlain, 1, 2), 0, 1);
    EXPECT_EQ(d.CountFaceUpOnField(kId), 1);
    const auto placed = std::make_unique<DuelState>(d);

    d = *empty;
    EXPECT_EQ(d.CountFaceUpOnField(kId), 0);
    EXPECT_EQ(d.CountFaceUpOnSide(1, Cards::kFirstPlain), 0);
    EXPECT_EQ(d.CountFaceUpBothSides(Cards::kFirstPlain), 0);
    d = *placed;
    EXPECT_EQ(d.CountFaceUpOnField(kId), 1);
    EXPECT_EQ(d.CountFaceUpOnSide(1, Cards::kFirstPlain), 1);
    EXPECT_EQ(d.CountFaceUpLoose(1, Cards::kFirstPlain), 1);

    DuelState* previous = SetCurrentDuel(empty.get());
    EXPECT_EQ(Duel().CountFaceUpOnField(kId), 0);
    SetCurrentDuel(previous);
    EXPECT_EQ(Duel().CountFaceUpOnField(kId), 1);

    d.ClearRecords();
    EXPECT_EQ(d.CountFaceUpOnField(kId), 0);
}

TEST_F(FieldCensusTest, TheSameCardWordsReadThroughAnotherIdTable)
{
    DuelState& d = duel();
    d.PlaceSpellTrap(0, 5, Entry(Cards::kNoArming, 0, 1), 1);
    EXPECT_EQ(d.CountFaceUpOnField(kId), 1);

    TestSupport::CardDbContent renamed = RulesTestCards();
    renamed.SetCard(Cards::kNoArming, kId + 1, TestSupport::SpellProp(0));
    files_.Files() = TestSupport::WriteCardDbFiles(renamed, 1);
    CardDb::Unload();
    EXPECT_EQ(d.CountFaceUpOnField(kId), 0);
    EXPECT_EQ(d.CountFaceUpOnField(kId + 1), 1);
}

// The rules that ask for one card among many see it appear and go without any update telling
// them: the hand reveal (card 1121) and the negation by card 1162.
TEST_F(FieldCensusTest, CallersSeeACardWrittenAndRemovedBehindTheirBack)
{
    TestSupport::CardDbContent cards = RulesTestCards();
    cards.SetCard(20, 1121, TestSupport::SpellProp(0));
    files_.Files() = TestSupport::WriteCardDbFiles(cards, 1);
    CardDb::Unload();
    DuelState& d = duel();
    EXPECT_EQ(d.HandMustBeRevealed(0), 0);
    FieldSlot& s = d.Slot(1, 7);
    s.card = Entry(20, 1, 1);
    s.state = kSlotFaceUp;
    EXPECT_EQ(d.HandMustBeRevealed(0), 1);
    EXPECT_EQ(d.IsNegatedByCard1162(Cards::kMonster, 3), 0);
    s.card = Entry(Cards::kNamer, 1, 1);
    EXPECT_EQ(d.HandMustBeRevealed(0), 0);
    EXPECT_EQ(d.IsNegatedByCard1162(Cards::kMonster, 3), 1);
    s = FieldSlot{};
    EXPECT_EQ(d.IsNegatedByCard1162(Cards::kMonster, 3), 0);
}

// A pin trusts the census for its own duel only: a question about another duel inside it is
// answered for that duel, and the pinned duel's next question is checked again.
TEST_F(FieldCensusTest, APinTrustsItsOwnDuelOnly)
{
    DuelState& d = duel();
    d.PlaceSpellTrap(0, 5, Entry(Cards::kNoArming, 0, 1), 1);
    const auto other = std::make_unique<DuelState>();
    {
        const FieldCensus::Pin pin(d);
        EXPECT_TRUE(MayHoldEither(d, kId));
        EXPECT_FALSE(MayHoldEither(*other, kId));
        EXPECT_TRUE(MayHoldEither(d, kId));
        other->Slot(1, 2).card = Entry(Cards::kFirstPlain, 1, 1);
        EXPECT_TRUE(MayHold(*other, 1, Cards::kFirstPlain));
        EXPECT_FALSE(MayHold(d, 1, Cards::kFirstPlain));
        {
            const FieldCensus::Pin inner(*other);
            EXPECT_FALSE(MayHoldEither(*other, kId));
        }
        EXPECT_TRUE(MayHold(d, 0, kId));
    }
    d.ClearRecords();
    EXPECT_FALSE(MayHoldEither(d, kId)) << "the pin has ended";
}

#ifndef NDEBUG
TEST_F(FieldCensusTest, WritingACardWhilePinnedStopsBuildsWithAssertions)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    DuelState& d = duel();
    EXPECT_DEATH(
        {
            const FieldCensus::Pin pin(d);
            d.Slot(0, 3).card = Entry(Cards::kFirstPlain, 0, 1);
        },
        "pinned");
}
#endif

} // namespace
