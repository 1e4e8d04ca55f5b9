#include "duel_screen_fixture.h"
#include "screens/duel/card_location.h"

namespace {

using CardLocation::Make;

// Digit-set colours of the data set: plain, raised, lowered; the counter badge and the arrows.
constexpr uint32_t kPlain = 0xF0F0F0;
constexpr uint32_t kRaised = 0x40FF40;
constexpr uint32_t kLowered = 0xFF5050;
constexpr uint32_t kCounterBadge = 0x80FF80;

class CardFaceOverlayTest : public DuelScreenTest {
protected:
    int Count(int left, int top, int right, int bottom, uint32_t rgb)
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += PixelAt(x, y) == rgb ? 1 : 0;
        return n;
    }
    int SaturatedGreen(int left, int top, int right, int bottom)
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += (PixelAt(x, y) >> 8 & 0xFF) == 0xFF ? 1 : 0;
        return n;
    }
    // The brightest channel in a box.
    uint32_t Brightest(int left, int top, int right, int bottom)
    {
        uint32_t best = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                best = std::max(best, PixelAt(x, y) & 0xFF);
        return best;
    }
    // The number rows of a local monster at (x, 352) and of an opponent's at (x, 248): glyphs
    // 8 x 12, so y = 392 and 196; ATK left of x, DEF right of it.
    static constexpr int kLocalRow = 392;
    static constexpr int kOpponentRow = 196;
};

TEST_F(CardFaceOverlayTest, RisingAttackEasesByEighthsInTheRaisedDigits)
{
    const uint16_t card = Monster(1500, 1200);
    board_.Monster(0, 0, card);
    CCardSprite s(card);
    s.SetLocation(Make(0, 0, 0, false, true));
    s.SnapToPlace();
    Frame(s);
    EXPECT_EQ(s.shownAttack, 1500);
    EXPECT_GT(Count(329, kLocalRow, 361, kLocalRow + 12, kPlain), 0);
    board_.CardValue(0, 0, 0x8000 | 200, 3); // ATK set to 2000
    const int expected[] = {1563, 1618, 1666, 1708};
    for (int shown : expected) {
        Frame(s);
        EXPECT_EQ(s.shownAttack, shown);
        EXPECT_GT(Count(329, kLocalRow, 361, kLocalRow + 12, kRaised), 0) << shown;
        EXPECT_EQ(Count(329, kLocalRow, 361, kLocalRow + 12, kPlain), 0) << shown;
        // The rising arrow is added over the card above the number's left end.
        EXPECT_GT(SaturatedGreen(345, kLocalRow - 13, 354, kLocalRow - 1), 0) << shown;
    }
    for (int i = 0; i < 60; ++i)
        Frame(s);
    EXPECT_EQ(s.shownAttack, 2000);
    EXPECT_EQ(SaturatedGreen(345, kLocalRow - 13, 354, kLocalRow - 1), 0);
    EXPECT_EQ(s.shownDefense, 1200);
    EXPECT_GT(Count(377, kLocalRow, 409, kLocalRow + 12, 0x969696), 0); // DEF dimmed in attack
}

TEST_F(CardFaceOverlayTest, FallingAttackUsesTheLoweredDigits)
{
    const uint16_t card = Monster(1500, 1200);
    board_.Monster(0, 0, card);
    CCardSprite s(card);
    s.SetLocation(Make(0, 0, 0, false, true));
    s.SnapToPlace();
    board_.CardValue(0, 0, 0x8000 | 100, 3); // 1000
    Frame(s);
    EXPECT_EQ(s.shownAttack, 1437);
    EXPECT_GT(Count(329, kLocalRow, 361, kLocalRow + 12, kLowered), 0);
}

TEST_F(CardFaceOverlayTest, TheOpponentsHiddenMonsterShowsNoNumbers)
{
    const uint16_t card = Monster(1500, 1200);
    board_.Monster(1, 0, card, false);
    board_.Monster(0, 0, card, false);
    CCardSprite theirs(card);
    theirs.SetLocation(Make(1, 0, 0, false, false));
    theirs.SnapToPlace();
    theirs.shownAttack = 7;
    Frame(theirs);
    EXPECT_EQ(Count(600, kOpponentRow, 760, kOpponentRow + 12, kPlain), 0);
    EXPECT_EQ(theirs.shownAttack, 1500); // back to the printed values
    CCardSprite mine(card);
    mine.SetLocation(Make(0, 0, 0, false, false));
    mine.SnapToPlace();
    Frame(mine);
    EXPECT_GT(Count(329, kLocalRow, 361, kLocalRow + 12, kPlain), 0);
}

TEST_F(CardFaceOverlayTest, TheOpponentsFaceUpMonsterShowsNumbersBelowItsCard)
{
    const uint16_t card = Monster(1500, 1200);
    board_.Monster(1, 0, card);
    CCardSprite s(card);
    s.SetLocation(Make(1, 0, 0, false, true));
    s.SnapToPlace();
    Frame(s);
    // Zone 0 of side 1 stands at x 681; ATK ends at 681 - 24 + 16.
    EXPECT_GT(Count(641, kOpponentRow, 673, kOpponentRow + 12, kPlain), 0);
}

TEST_F(CardFaceOverlayTest, DefencePositionDimsTheAttack)
{
    const uint16_t card = Monster(1500, 1200);
    board_.Monster(0, 0, card, true, true);
    CCardSprite s(card);
    s.SetLocation(Make(0, 0, 0, true, true));
    s.SnapToPlace();
    Frame(s);
    EXPECT_EQ(Brightest(329, kLocalRow, 361, kLocalRow + 12), 0x96u);
    EXPECT_EQ(Brightest(377, kLocalRow, 409, kLocalRow + 12), 0xF0u);
}

TEST_F(CardFaceOverlayTest, ACounterOfZeroDrawsNothingUnlessItsAnimationRuns)
{
    const uint16_t card = Monster(1500, 1200);
    board_.Monster(0, 0, card);
    CCardSprite s(card);
    s.SetLocation(Make(0, 0, 0, false, true));
    s.SnapToPlace();
    // The badge: left edge 369 - 28, centred on 352 + 35.
    Frame(s);
    EXPECT_EQ(Count(341, 380, 355, 394, kCounterBadge), 0);
    s.SetAnimation(SpriteAnimation::CounterChange, 512);
    Frame(s);
    EXPECT_GT(Count(341, 380, 355, 394, kCounterBadge), 0);
    s.SetAnimation(SpriteAnimation::None, 0);
    Duel().Slot(0, 0).state |= 3 << 2;
    Frame(s);
    EXPECT_GT(Count(341, 380, 355, 394, kCounterBadge), 0);
    // The count itself in the small digits right of the badge.
    EXPECT_GT(Count(355, 380, 375, 394, 0xFFFF80), 0);
}

TEST_F(CardFaceOverlayTest, AChangedTypeShowsItsIconAtTheUpperLeftCorner)
{
    const uint16_t card = Monster(1500, 1200, 15, 3);
    const uint16_t setter = cards_.Spell(1145);
    board_.Monster(0, 0, card);
    board_.SpellTrap(0, 5, setter);
    Duel().Slot(0, 5).value = 7;
    CCardSprite s(setter);
    s.SetLocation(Make(0, 5, 0, false, true));
    s.SnapToPlace();
    Frame(s);
    // Frame 6 of the type strip centred on (369 - 28, 460 - 40).
    EXPECT_GT(Count(334, 413, 348, 427, 0xFF80FF), 0);
    Duel().Slot(0, 5).value = 25; // no such type
    Frame(s);
    EXPECT_EQ(Count(334, 413, 348, 427, 0xFF80FF), 0);
}

} // namespace
