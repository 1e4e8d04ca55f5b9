#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/random.h"
#include "screens/deck/deck_card_sprite.h"
#include "screens/deck/deck_editor.h"

namespace {

struct Frame {
    int32_t x, y, progress;
};

std::vector<Frame> RunFrames(CDeckCardSprite& s, int frames, int32_t panelOffset = 0)
{
    std::vector<Frame> out;
    for (int i = 0; i < frames; ++i) {
        s.Step(panelOffset);
        out.push_back({s.x, s.y, s.progress});
    }
    return out;
}

// A face-up card standing at (50, 50) starting to turn to its back where it stands.
void StartTurningOver(CDeckCardSprite& s)
{
    s.PlaceAt(50, 50);
    s.progress = 0;
    s.targetFaceFlags = 0;
}

TEST(DeckCardSpriteMotion, GlideEasesOutAndArrivesOnTheEighthFrame)
{
    CDeckCardSprite s(7);
    s.PlaceAt(10, 100);
    s.GlideTo(110, 40);
    const std::vector<Frame> expected = {{29, 89, 32},  {48, 78, 64},   {65, 67, 96},   {80, 58, 128},
                                         {93, 51, 160}, {102, 45, 192}, {108, 42, 224}, {110, 40, 256}};
    const auto frames = RunFrames(s, 8);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[i].x, expected[i].x);
        EXPECT_EQ(frames[i].y, expected[i].y);
        EXPECT_EQ(frames[i].progress, expected[i].progress);
    }
    EXPECT_FALSE(s.IsMoving());
    EXPECT_EQ(s.startX, 110);
}

TEST(DeckCardSpriteMotion, FlipTurnsThroughEdgeOnAndShowsThePendingCardFromMidway)
{
    CDeckCardSprite s(7);
    StartTurningOver(s);
    s.pendingCard = 9;
    const int32_t phases[] = {224, 192, 160, 128, 96, 64, 32, 0};
    const int32_t cards[] = {7, 7, 7, 9, 9, 9, 9, 9};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(s.IsMoving());
        s.Step(0);
        EXPECT_EQ(s.flipPhase, phases[i]);
        EXPECT_EQ(s.card, cards[i]);
        EXPECT_EQ(s.faceFlags & CDeckCardSprite::kFaceUp, i == 7 ? 0 : CDeckCardSprite::kFaceUp);
    }
    EXPECT_FALSE(s.IsMoving());
    EXPECT_EQ(s.x, 50);
}

TEST(DeckCardSpriteMotion, FlipHaltsEdgeOnAtItsStopPhaseThenTurnsOnFromThere)
{
    CDeckCardSprite s(7);
    StartTurningOver(s);
    s.flipStop = 128;
    RunFrames(s, 4);
    EXPECT_EQ(s.motion, CDeckCardSprite::kStopped);
    EXPECT_EQ(s.flipStop, -1);
    EXPECT_EQ(s.flipPhase, 128);
    RunFrames(s, 3);
    EXPECT_EQ(s.flipPhase, 128) << "a stopped card stands still";
    EXPECT_TRUE(s.IsMoving());

    // Edge-on with the back current, turning face up from the middle.
    s.faceFlags = 0;
    s.targetFaceFlags = CDeckCardSprite::kFaceUp;
    s.motion = CDeckCardSprite::kGlide;
    s.progress = 128;
    const auto frames = RunFrames(s, 4);
    EXPECT_EQ(s.flipPhase, 256);
    EXPECT_EQ(s.card, 7) << "with no pending card the card keeps its own face";
    EXPECT_EQ(frames.back().progress, 256);
    EXPECT_NE(s.faceFlags & CDeckCardSprite::kFaceUp, 0);
}

TEST(DeckCardSpriteMotion, SpringSwingsPastTheTargetWithAShrinkingOvershoot)
{
    CDeckCardSprite s(7);
    s.PlaceAt(0, 0);
    s.targetX = 100;
    s.progress = 0;
    s.StartSpring();
    EXPECT_EQ(s.overshootX, 120);
    std::vector<int32_t> runEnds;
    int frames = 0;
    while (s.IsMoving() && frames < 100) {
        s.Step(0);
        ++frames;
        if (frames % 8 == 0)
            runEnds.push_back(s.x);
    }
    EXPECT_EQ(runEnds, (std::vector<int32_t>{120, 96, 100}));
    EXPECT_EQ(frames, 24);
    EXPECT_EQ(s.motion, CDeckCardSprite::kGlide);
    EXPECT_EQ(s.y, 0);
}

TEST(DeckCardSpriteMotion, SpiralTurnsAndShrinksOntoItsTargetInThirtyTwoFrames)
{
    CRandom random;
    random.Seed(1);
    CDeckCardSprite s(7);
    s.PlaceAt(300, 200);
    s.StartSpiral(100, 100, 2048, random);
    EXPECT_LE(std::abs(s.spiralSpin), 127);
    EXPECT_EQ(s.startScale, CDeckCardSprite::kUnitScale);
    for (int i = 0; i < 31; ++i) {
        s.Step(0);
        EXPECT_TRUE(s.IsMoving());
        EXPECT_GT(s.scale, 2048);
        EXPECT_LT(s.scale, CDeckCardSprite::kUnitScale);
    }
    s.Step(0);
    EXPECT_FALSE(s.IsMoving());
    EXPECT_EQ(s.x, 100);
    EXPECT_EQ(s.y, 100);
    EXPECT_EQ(s.scale, 2048);
    EXPECT_EQ(s.rotation, 0);
    EXPECT_EQ(s.motion, CDeckCardSprite::kGlide);
}

TEST(DeckCardSpriteMotion, SpiralLeavesFromWhereTheCardStoodAlongItsRadius)
{
    CRandom random;
    random.Seed(3);
    CDeckCardSprite s(7);
    s.PlaceAt(300, 200);
    s.StartSpiral(100, 100, 2048, random);
    s.Step(0);
    // 200 x 100 away: the radius has barely shrunk, the card has turned a little around the target.
    const double dx = s.x - 100, dy = s.y - 100;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 223.3, 2.0);
    EXPECT_GT(s.x, 200);
}

TEST(DeckCardSpriteMotion, AnArrivedCollectionRowStandsShiftedByThePanel)
{
    CDeckCardSprite row(7), deck(8);
    row.list = kTrunkList;
    row.PlaceAt(700, 60);
    deck.PlaceAt(300, 60);
    row.Step(-100);
    deck.Step(-100);
    EXPECT_EQ(row.x, 600);
    EXPECT_EQ(deck.x, 300);
}

TEST(DeckCardSpriteHitTest, WholePictureOrTheRowsVisibleCornerAndNeverWhileMoving)
{
    struct Case {
        int32_t list, px, py;
        bool hit;
    };
    // A 40 x 60 card centred on (100, 100): it covers 80..119 and 70..129; a collection row
    // shows 28 x 42 of it from the corner.
    const Case cases[] = {
        {kMainList, 80, 70, true},    {kMainList, 119, 129, true},   {kMainList, 120, 100, false},
        {kMainList, 79, 100, false},  {kMainList, 100, 130, false},  {kTrunkList, 80, 70, true},
        {kTrunkList, 107, 111, true}, {kTrunkList, 108, 100, false}, {kTrunkList, 100, 112, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.list << " " << c.px << "," << c.py);
        CDeckCardSprite s(7);
        s.list = c.list;
        s.PlaceAt(100, 100);
        EXPECT_EQ(s.HitTest(c.px, c.py, 40, 60), c.hit);
        s.GlideTo(200, 100);
        EXPECT_FALSE(s.HitTest(c.px, c.py, 40, 60));
    }
}

} // namespace
