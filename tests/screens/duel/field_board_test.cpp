#include "screens/duel/field_board.h"

#include <gtest/gtest.h>

#include "app/task.h"
#include "duel_screen_fixture.h"
#include "screens/duel/card_location.h"
#include "screens/duel/duel_screen.h"

namespace {

using CardLocation::Make;

class FieldBoardTest : public DuelScreenTest {
protected:
    // Task passes until the board is still, at most `limit` frames; the frames it took.
    int RunUntilStill(CFieldBoard& board, int limit = 64)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            TaskRegistry::UpdateAll(1);
            board.Update();
            if (!board.IsBusy())
                return frame;
        }
        return -1;
    }
};

TEST_F(FieldBoardTest, ErasingTheSecondOfFourHandCardsRenumbersAndRespreads)
{
    CFieldBoard board;
    for (int card = 1; card <= 4; ++card)
        board.CreateSprite(card, Make(0, 11, 0));
    ASSERT_EQ(board.HandCount(0), 4);
    CCardSprite* third = board.SpriteAt(0, 11, 2);
    CCardSprite* fourth = board.SpriteAt(0, 11, 3);
    const int32_t spreadOfFour = FieldGeometry::State().hands[0].spread;

    board.RemoveSprite(Make(0, 11, 1));
    EXPECT_EQ(board.HandCount(0), 3);
    EXPECT_EQ(board.SpriteAt(0, 11, 1), third);
    EXPECT_EQ(board.SpriteAt(0, 11, 2), fourth);
    EXPECT_EQ(CardLocation::Index(third->location), 1);
    EXPECT_EQ(CardLocation::Index(fourth->location), 2);
    EXPECT_EQ(FieldGeometry::State().hands[0].count, 3);
    EXPECT_NE(FieldGeometry::State().hands[0].spread, spreadOfFour);
    EXPECT_EQ(board.SpriteAt(0, 11, 3), nullptr);
}

TEST_F(FieldBoardTest, ASpriteMadeOnTheGraveyardTakesTheTopOffThePile)
{
    const uint16_t below = Monster(1000, 1000), top = Monster(1200, 1000);
    board_.ToPile(0, 14, below);
    board_.ToPile(0, 14, top);
    CFieldBoard board;
    board.SyncPiles();
    CCardPile* grave = board.PileAt(0, 14);
    ASSERT_EQ(grave->count, 2);
    EXPECT_EQ(grave->card, top);

    board.CreateSprite(top, Make(0, 14, 1, false, true));
    EXPECT_EQ(grave->count, 1);
    EXPECT_EQ(grave->card, below);
    EXPECT_EQ(board.SpriteAt(0, 14, 1), nullptr); // a pile is no place
}

TEST_F(FieldBoardTest, APointerOnRow300TestsTheLocalHalfAndOn299TheOpponents)
{
    CFieldBoard board;
    CCardSprite* own = board.CreateSprite(1, Make(0, 0, 0, false, true));
    CCardSprite* theirs = board.CreateSprite(2, Make(1, 0, 0, false, true));
    own->current = theirs->current = {400, 300};

    struct Row {
        int localSide;
        int32_t y;
        const CCardSprite* hit;
    };
    for (const Row& r : {Row{0, 300, own}, Row{0, 299, theirs}, Row{1, 300, theirs}, Row{1, 299, own}}) {
        Duel().mode = r.localSide;
        CardSpriteHover::Set(nullptr, false);
        board.HoverTest(400, r.y);
        EXPECT_EQ(CardSpriteHover::Sprite(), r.hit) << r.localSide << " " << r.y;
    }
}

TEST_F(FieldBoardTest, InTheHandAreaTheLastCardWins)
{
    CFieldBoard board;
    CCardSprite* first = board.CreateSprite(1, Make(0, 11, 0, false, true));
    CCardSprite* last = board.CreateSprite(2, Make(0, 11, 0, false, true));
    first->current = last->current = {500, 560};
    board.HoverTest(500, 560);
    EXPECT_EQ(CardSpriteHover::Sprite(), last);
    // A busy card never hits: the one below it does.
    last->progress = 0;
    CardSpriteHover::Set(nullptr, false);
    board.HoverTest(500, 560);
    EXPECT_EQ(CardSpriteHover::Sprite(), first);
}

TEST_F(FieldBoardTest, ACardTravellingIntoTheGraveyardCountsOnlyOnceItStops)
{
    CFieldBoard board;
    board.CreateSprite(3, Make(0, 2, 0, false, true));
    CCardPile* grave = board.PileAt(0, 14);
    ASSERT_TRUE(board.MoveSprite(Make(0, 2, 0), Make(0, 14, 0, false, true)));
    EXPECT_EQ(board.SpriteAt(0, 2, 0), nullptr);
    EXPECT_NE(board.HalfOf(0).places[14].Get(), nullptr);
    EXPECT_TRUE(board.IsBusy());
    board_.ToPile(0, 14, 3); // the rules moved the card meanwhile
    int frames = 0;
    while (board.HalfOf(0).places[14] && frames < 32) {
        EXPECT_EQ(grave->count, 0) << frames;
        TaskRegistry::UpdateAll(1);
        board.Update();
        ++frames;
    }
    EXPECT_EQ(frames, 8);
    EXPECT_EQ(grave->count, 1);
    EXPECT_EQ(grave->card, 3);
}

TEST_F(FieldBoardTest, LocationsThatNameNoPlaceAreRefused)
{
    CFieldBoard board;
    board.CreateSprite(1, Make(0, 3, 0));
    const uint16_t invalid[] = {
        Make(0, 16, 0),                  // no board place
        Make(0, 31, 0), Make(0, 6, 200), // a battle index off the monster zones
        Make(0, 9, 5),                   // past the last zone of the row
    };
    for (uint16_t at : invalid) {
        EXPECT_EQ(board.CreateSprite(2, at), nullptr) << at;
        EXPECT_FALSE(board.MoveSprite(Make(0, 3, 0), at)) << at;
        board.RemoveSprite(at);
        board.RetargetSprite(at);
    }
    EXPECT_NE(board.SpriteAt(0, 3, 0), nullptr);
    EXPECT_EQ(board.SpriteAt(0, 11, 0), nullptr); // beyond the hand's end
    EXPECT_EQ(board.SpriteAt(0, 11, 255), nullptr);
}

// A card taken out of a pile, from its top or from deep inside it (a search through the
// deck), gets a sprite there that travels into the hand: the hand keeps as many sprites as
// the duel's hand has cards.
TEST_F(FieldBoardTest, ACardTakenFromAnyDepthOfAPileTravelsIntoTheHand)
{
    CFieldBoard board;
    int32_t card = 1;
    for (const int pile : {12, 13, 14, 15})
        for (const int index : {0, 15, 16, 31, 79}) {
            SCOPED_TRACE(testing::Message() << "pile " << pile << " index " << index);
            const int before = board.HandCount(1);
            const uint16_t from = Make(1, pile, index);
            CCardSprite* taken = board.CreateSprite(card, from);
            ASSERT_NE(taken, nullptr);
            EXPECT_TRUE(board.MoveSprite(from, Make(1, 11, 0)));
            ASSERT_EQ(board.HandCount(1), before + 1);
            EXPECT_EQ(board.SpriteAt(1, 11, before), taken);
            EXPECT_EQ(taken->card, card++);
        }
}

TEST_F(FieldBoardTest, PlacesFoldAndBattleRecordsHaveHoldersOfTheirOwn)
{
    CFieldBoard board;
    CCardSprite* folded = board.CreateSprite(1, Make(1, 5, 3));
    EXPECT_EQ(board.SpriteAt(1, 8, 0), folded);
    EXPECT_EQ(board.SpriteAt(1, 2, 6), folded);
    CCardSprite* battle = board.CreateSprite(2, Make(1, 2, 255));
    EXPECT_EQ(board.SpriteAt(1, 2, 255), battle);
    EXPECT_EQ(board.SpriteAt(1, 2, 0), nullptr);
}

TEST_F(FieldBoardTest, PrioritiesAndTheHandFaceBit)
{
    CFieldBoard board;
    CCardSprite* zone = board.CreateSprite(1, Make(0, 3, 0, false, true));
    CCardSprite* own = board.CreateSprite(2, Make(0, 11, 0));
    board.CreateSprite(3, Make(1, 11, 0));
    CCardSprite* theirs = board.CreateSprite(4, Make(1, 11, 0, false, true));
    board.Update();
    EXPECT_EQ(zone->priority, 256);
    EXPECT_EQ(own->priority, 512);
    EXPECT_EQ(theirs->priority, 512 + 16);
    EXPECT_TRUE(CardLocation::IsFaceUp(own->location));     // the local hand shows
    EXPECT_FALSE(CardLocation::IsFaceUp(theirs->location)); // the other is turned away
    EXPECT_TRUE(theirs->IsBusy());                          // and flips
    board.Update();
    EXPECT_EQ(theirs->priority, 2048 + 16);

    board.MoveSprite(Make(0, 3, 0), Make(0, 4, 0, false, true));
    board.Update();
    EXPECT_EQ(zone->priority, 2064 - 4);
}

TEST_F(FieldBoardTest, ATrackedSpriteResolvesToNothingOnceRemoved)
{
    CFieldBoard board;
    CCardSprite* s = board.CreateSprite(1, Make(0, 2, 0));
    const SpriteRef ref = board.Track(s);
    EXPECT_EQ(board.Resolve(ref), s);
    board.RemoveSprite(Make(0, 2, 0));
    EXPECT_EQ(board.Resolve(ref), nullptr);
    board.CreateSprite(1, Make(0, 2, 0)); // may reuse the address
    EXPECT_EQ(board.Resolve(ref), nullptr);
}

} // namespace

namespace {

TEST_F(FieldBoardTest, TheDuelScreenAnswersTheRulesFromTheBoard)
{
    CAnimatedDuelScreen screen;
    CFieldBoard board;
    board.CreateSprite(1, Make(1, 11, 0));
    board.CreateSprite(2, Make(1, 11, 0));
    EXPECT_EQ(screen.HandSpriteCount(1), 2);
    EXPECT_EQ(screen.HandSpriteCount(0), 0);
    EXPECT_EQ(screen.HoveredLocation(), -1);
    CCardSprite* s = board.CreateSprite(3, Make(0, 4, 0, true, true));
    CardSpriteHover::Set(s, false);
    EXPECT_EQ(screen.HoveredLocation(), Make(0, 0, 4, true, true)); // a zone kept as row and index
    screen.SetCardFocusFlag();
    EXPECT_TRUE(CardSpriteHover::Highlight());
    board.RemoveSprite(Make(0, 4, 0));
    EXPECT_EQ(screen.HoveredLocation(), -1); // never a dead sprite

    const uint16_t top = Monster(100, 100), next = Monster(200, 200);
    board_.ToPile(1, 13, top);
    board_.ToPile(1, 13, next);
    screen.ResetDeckPile(1);
    EXPECT_EQ(board.PileAt(1, 13)->count, 2);
    EXPECT_EQ(board.PileAt(1, 13)->card, Duel().PileCardAt(1, 13, 0));
}

} // namespace
