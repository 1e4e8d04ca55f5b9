#include "screens/duel/card_sprite.h"

#include "core/cos_table.h"
#include "duel_screen_fixture.h"
#include "screens/duel/card_location.h"

namespace {

using CardLocation::Make;
using TestSupport::DuelDataWriter;

class CardSpriteTest : public DuelScreenTest {};

TEST_F(CardSpriteTest, ZonesAreKeptAsTheirRowAndIndex)
{
    CCardSprite s(1);
    const struct {
        int pile, index;
        int storedPile, storedIndex;
    } rows[] = {{3, 0, 0, 3}, {0, 2, 0, 2}, {8, 0, 5, 3}, {5, 4, 5, 4}, {10, 0, 10, 0}, {14, 2, 14, 2}};
    for (const auto& r : rows) {
        s.SetLocation(Make(1, r.pile, r.index, true, true));
        EXPECT_EQ(CardLocation::Pile(s.GetLocation()), r.storedPile) << r.pile;
        EXPECT_EQ(CardLocation::Index(s.GetLocation()), r.storedIndex) << r.pile;
        EXPECT_EQ(CardLocation::Side(s.GetLocation()), 1);
        EXPECT_TRUE(CardLocation::IsDefence(s.GetLocation()));
        EXPECT_TRUE(CardLocation::IsFaceUp(s.GetLocation()));
    }
}

TEST_F(CardSpriteTest, RestAngles)
{
    CCardSprite s(1);
    EXPECT_EQ(s.RestAngle(Make(0, 0, 0)), 0);
    EXPECT_EQ(s.RestAngle(Make(0, 0, 0, true)), 128);
    EXPECT_EQ(s.RestAngle(Make(1, 0, 0)), 256);
    EXPECT_EQ(s.RestAngle(Make(1, 0, 0, true)), 384);
    s.upright = 1;
    EXPECT_EQ(s.RestAngle(Make(1, 0, 0, true)), 0);
}

TEST_F(CardSpriteTest, ZoneToGraveyardEasesOutInEightFramesOntoTheStack)
{
    FieldGeometry::SetStackOffset(0, 14, 3);
    CCardSprite s(1);
    s.SetLocation(Make(0, 2, 0, false, true));
    s.SnapToPlace();
    EXPECT_EQ(s.current.x, 525);
    EXPECT_EQ(s.current.y, 352);
    s.SetLocation(Make(0, 14, 1, false, true));
    int lastStep = 1 << 30;
    for (int frame = 1; frame <= 8; ++frame) {
        EXPECT_TRUE(s.IsBusy()) << frame;
        const int before = s.current.x;
        s.Update();
        const int64_t sine = Sin512(frame * 16);
        EXPECT_EQ(s.current.x, 525 + static_cast<int>(238 * sine / 65536)) << frame;
        EXPECT_EQ(s.current.y, 352 + static_cast<int>(11 * sine / 65536)) << frame;
        // An ease-out: every step is no longer than the one before.
        EXPECT_LE(s.current.x - before, lastStep) << frame;
        lastStep = s.current.x - before;
    }
    EXPECT_FALSE(s.IsBusy());
    EXPECT_EQ(s.current.x, 763);
    EXPECT_EQ(s.current.y, 363);
}

TEST_F(CardSpriteTest, ChangingSidesTurnsHalfATurnIn32Steps)
{
    CCardSprite s(1);
    s.SetLocation(Make(0, 0, 0, false, true));
    s.SnapToPlace();
    s.SetLocation(Make(1, 0, 0, false, true));
    for (int frame = 1; frame <= 8; ++frame) {
        s.Update();
        EXPECT_EQ(s.angle, 32 * frame) << frame;
    }
    EXPECT_FALSE(s.IsBusy());
    // A quarter turn (to defence) goes the short way by half steps.
    s.SetLocation(Make(1, 0, 0, true, true));
    s.Update();
    EXPECT_EQ(s.angle, 256 + 16);
    s.SetLocation(Make(1, 0, 0, false, true));
    s.SnapToPlace();
    s.SetLocation(Make(0, 0, 0, true, true)); // 256 -> 128: backwards
    s.Update();
    EXPECT_EQ(s.angle, 256 - 16);
}

TEST_F(CardSpriteTest, DrawnFromTheDeckItGrowsFromTheMiniScaleToOne)
{
    CCardSprite s(1);
    s.SetLocation(Make(0, 13, 0));
    s.SnapToPlace();
    DuelHand::Add(0);
    s.SetLocation(Make(0, 11, 0, false, true));
    const int32_t c = CCardSprite::HandScaleRatio();
    EXPECT_EQ(c, 80 * 65536 / 88);
    for (int frame = 1; frame <= 8; ++frame) {
        s.Update();
        EXPECT_EQ(s.scale, c + (65536 - c) * 32 * frame / 256) << frame;
        EXPECT_EQ(s.flip, 32 * frame) << frame;
    }
    EXPECT_EQ(s.scale, 65536);
    EXPECT_FALSE(s.IsBusy());
    // And shrinks back on the way out.
    s.SetLocation(Make(0, 14, 0, false, true));
    s.Update();
    EXPECT_EQ(s.scale, 65536 + (c - 65536) * 32 / 256);
}

TEST_F(CardSpriteTest, ABlinkOf256Lasts16FramesWithTheHighlightInPairs)
{
    const uint16_t card = Monster(1000, 1000);
    board_.Monster(0, 1, card);
    CCardSprite s(card);
    s.SetLocation(Make(0, 1, 0, false, true));
    s.SnapToPlace();
    Frame(s);
    const uint32_t plain = PixelAt(447, 340);
    EXPECT_EQ(plain, DuelDataWriter::CardColour(card));
    s.SetAnimation(SpriteAnimation::Blink, 256);
    std::vector<int> lit;
    for (int frame = 1; frame <= 16; ++frame) {
        EXPECT_TRUE(s.IsBusy()) << frame;
        Frame(s);
        if (PixelAt(447, 340) != plain)
            lit.push_back(frame);
    }
    EXPECT_FALSE(s.IsBusy());
    EXPECT_EQ(lit, (std::vector<int>{1, 2, 5, 6, 9, 10, 13, 14}));
}

TEST_F(CardSpriteTest, HoverDrawsTheFrameAndTheHighlightOnlyWithTheFlag)
{
    const uint16_t card = Monster(1000, 1000);
    board_.Monster(0, 0, card);
    CCardSprite s(card);
    s.SetLocation(Make(0, 0, 0, false, true));
    s.SnapToPlace();
    Frame(s);
    const uint32_t plain = PixelAt(369, 340);
    const uint32_t edge = PixelAt(369 - 27, 340);
    CardSpriteHover::Set(&s, false);
    Frame(s);
    EXPECT_EQ(PixelAt(369, 340), plain);
    EXPECT_EQ(PixelAt(369 - 27, 340), 0xFFFF40u); // the own-card frame
    CardSpriteHover::Set(&s, true);
    Frame(s);
    EXPECT_NE(PixelAt(369, 340), plain);
    CardSpriteHover::Set(nullptr, false);
    Frame(s);
    EXPECT_EQ(PixelAt(369 - 27, 340), edge);
}

TEST_F(CardSpriteTest, HitTestCoversThePictureAndNeverWhileBusy)
{
    CCardSprite s(1);
    s.SetLocation(Make(0, 0, 0, false, true));
    s.SnapToPlace();
    s.Update();
    EXPECT_TRUE(s.HitTest(369 - 28, 352 - 40));
    EXPECT_TRUE(s.HitTest(369 + 27, 352 + 39));
    EXPECT_FALSE(s.HitTest(369 + 28, 352));
    EXPECT_FALSE(s.HitTest(369, 352 + 40));
    s.SetLocation(Make(0, 0, 0, true, true)); // defence: 80 wide, 56 high
    EXPECT_FALSE(s.HitTest(369, 352));
    for (int i = 0; i < 8; ++i)
        s.Update();
    EXPECT_TRUE(s.HitTest(369 + 39, 352));
    EXPECT_FALSE(s.HitTest(369, 352 + 28));
}

TEST_F(CardSpriteTest, AFaceDownCardShowsTheBack)
{
    CCardSprite s(3);
    s.SetLocation(Make(0, 7, 0, false, false));
    s.SnapToPlace();
    Frame(s);
    EXPECT_EQ(PixelAt(525, 460), DuelDataWriter::kBackColour);
    s.SetLocation(Make(0, 7, 0, false, true));
    s.SnapToPlace();
    Frame(s);
    EXPECT_EQ(PixelAt(525, 470), DuelDataWriter::CardColour(3));
}

TEST_F(CardSpriteTest, ShakeMovesSideToSide)
{
    CCardSprite s(2);
    s.SetLocation(Make(0, 5, 0, false, true));
    s.SnapToPlace();
    s.SetAnimation(SpriteAnimation::Shake, 256);
    // Timer 240 after the update: t = 15, odd, so x moves by -7.
    Frame(s);
    EXPECT_EQ(PixelAt(369 - 28 - 7 + 1, 460), 0xF0F0F0u);
    Frame(s); // t = 14: +7
    EXPECT_EQ(PixelAt(369 - 28 + 7 + 1, 460), 0xF0F0F0u);
}

TEST_F(CardSpriteTest, TheLastSpriteReleasesTheSharedPictures)
{
    {
        CCardSprite a(1);
        CCardSprite b(2);
        EXPECT_NE(CCardSprite::OverlayList(), nullptr);
        EXPECT_EQ(CCardSprite::BackCache()->Card(), 0);
    }
    EXPECT_EQ(CCardSprite::OverlayList(), nullptr);
    EXPECT_EQ(CCardSprite::BackCache(), nullptr);
    EXPECT_EQ(CardFaceLayouts::Users(), 1);
    EXPECT_EQ(NumberFontRef::ReferenceCount(), 0);
}

} // namespace
