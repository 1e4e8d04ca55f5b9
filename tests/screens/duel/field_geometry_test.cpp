#include "screens/duel/field_geometry.h"

#include <gtest/gtest.h>

#include "duel/rules/state/duel_state.h"
#include "screens/duel/card_location.h"
#include "screens/duel/duel_screen.h"

namespace {

// Each test starts from a reset geometry with side 0 at the bottom.
class FieldGeometryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Duel().mode = 0;
        FieldGeometry::Reset();
        FieldGeometry::State() = DuelFieldGeometry{};
    }
    void TearDown() override
    {
        Duel().mode = 0;
        FieldGeometry::State() = DuelFieldGeometry{};
        DuelScreen::Set(nullptr);
    }
};

struct PlaceRow {
    int side, pile, index;
    int x, y;
};

// The place table with side 0 local: both columns, the folds and the rows past the table.
const PlaceRow kPlaces[] = {
    {0, 0, 0, 369, 352},   {0, 4, 0, 681, 352},  {1, 0, 0, 681, 248},  {1, 4, 0, 369, 248},  {0, 5, 0, 369, 460},
    {0, 9, 0, 681, 460},   {1, 5, 0, 681, 140},  {1, 9, 0, 369, 140},  {0, 10, 0, 286, 353}, {1, 10, 0, 766, 236},
    {0, 12, 0, 284, 460},  {1, 12, 0, 766, 140}, {0, 13, 0, 760, 460}, {1, 13, 0, 290, 140}, {0, 14, 0, 760, 366},
    {1, 14, 0, 290, 234},  {0, 15, 0, 762, 308}, {1, 15, 0, 292, 292}, {0, 5, 3, 603, 460},  {0, 0, 255, 369, 352},
    {1, 0, 255, 681, 248}, {0, 0, 2, 525, 352},  {0, 8, 2, 286, 353},  {0, 16, 0, 525, 300}, {1, 31, 0, 525, 300},
    {0, -1, 0, 525, 300},  {0, 11, 0, 525, 600}, {1, 11, 7, 525, 0},   {0, 13, 4, 760, 460},
};

TEST_F(FieldGeometryTest, PlaceTableOfBothSidesWithFolding)
{
    for (const PlaceRow& r : kPlaces) {
        const ScreenPoint p = DuelZone::Point(r.side, r.pile, r.index);
        EXPECT_EQ(p.x, r.x) << r.side << "," << r.pile << "," << r.index;
        EXPECT_EQ(p.y, r.y) << r.side << "," << r.pile << "," << r.index;
    }
}

TEST_F(FieldGeometryTest, LocalSideOneSwapsTheColumns)
{
    Duel().mode = 1;
    EXPECT_EQ(DuelZone::Point(1, 0, 0).y, 352);
    EXPECT_EQ(DuelZone::Point(0, 13, 0).x, 290);
    EXPECT_EQ(DuelZone::HitTest(400, 350), 0 << 8 | 1);
    EXPECT_EQ(DuelZone::HitTest(400, 250), 4 << 8 | 0);
}

TEST_F(FieldGeometryTest, HitPointMovesMonsterZonesAwayFromTheCentre)
{
    EXPECT_EQ(DuelZone::HitPoint(0, 2).y, 360);
    EXPECT_EQ(DuelZone::HitPoint(1, 2).y, 240);
    EXPECT_EQ(DuelZone::HitPoint(0, 7).y, 460);
    EXPECT_EQ(DuelZone::HitPoint(1, 14).y, 234);
}

struct HitRow {
    int x, y;
    int32_t expected;
};

const HitRow kHits[] = {
    {252, 350, -1},          {798, 350, -1},          {400, 350, 0 << 8 | 0},  {400, 250, 4 << 8 | 1},
    {260, 305, 15 << 8 | 1}, {260, 295, 15 << 8 | 1}, {797, 305, 15 << 8 | 0}, {253, 350, 10 << 8 | 0},
    {300, 450, 12 << 8 | 0}, {760, 350, 14 << 8 | 0}, {760, 450, 13 << 8 | 0}, {760, 150, 12 << 8 | 1},
    {300, 150, 13 << 8 | 1}, {500, 500, 7 << 8 | 0},  {400, 510, -1},          {400, 90, -1},
    {400, 509, 5 << 8 | 0},  {329, 350, 10 << 8 | 0}, {330, 350, 0 << 8 | 0},  {720, 250, 10 << 8 | 1},
};

TEST_F(FieldGeometryTest, HitTestExamples)
{
    for (const HitRow& r : kHits)
        EXPECT_EQ(DuelZone::HitTest(r.x, r.y), r.expected) << r.x << "," << r.y;
}

// The eight steps written out again, apart from the implementation, with the Part's constants.
int32_t ReferenceHit(int x, int y, int local)
{
    if (x <= 252 || x >= 798)
        return -1;
    const int yy = y >= 300 ? y : 600 - y;
    const int e = 50 + yy - 360;
    if (e >= 200)
        return -1;
    const int side = (y < 300) != (local != 0) ? 1 : 0;
    int c = (x - 252) / 78 - 1;
    if (side != local)
        c = 4 - c;
    if (c == -1)
        return e < 0 ? (15 << 8 | (side ^ 1)) : ((e / 100 == 0 ? 10 : 12) << 8 | side);
    if (c == 5)
        return e < 0 ? (15 << 8 | side) : ((e / 100 == 0 ? 14 : 13) << 8 | side);
    return (c + 5 * (e < 0 ? 0 : e / 100)) << 8 | side;
}

TEST_F(FieldGeometryTest, HitTestMatchesTheStepsOverTheScreen)
{
    for (int local = 0; local < 2; ++local) {
        Duel().mode = static_cast<uint16_t>(local);
        for (int y = 0; y < 600; y += 3)
            for (int x = 240; x < 800; x += 5)
                ASSERT_EQ(DuelZone::HitTest(x, y), ReferenceHit(x, y, local)) << x << "," << y << " local " << local;
    }
}

TEST_F(FieldGeometryTest, OneHandCardSpreadsEightPixels)
{
    DuelHand::Add(0);
    DuelHand::Add(1);
    EXPECT_EQ(FieldGeometry::State().hands[0].spread, 8);
    EXPECT_EQ(DuelHand::CardTarget(0, 0).x, 521);
    EXPECT_EQ(DuelHand::CardTarget(1, 0).x, 529);
    EXPECT_EQ(DuelZone::PointWithOffset(0, 11, 0).x, 521);
    EXPECT_EQ(DuelZone::PointWithOffset(0, 11, 0).y, 600);
    EXPECT_EQ(DuelZone::Point(1, 11, 0).y, 0);
}

TEST_F(FieldGeometryTest, HandSpreadCapsAt512AndSpacesEvenly)
{
    for (int i = 0; i < 5; ++i)
        DuelHand::SetCount(0, i + 1);
    // Without the card lists the full width is 0: 8 pixels a card up to 512.
    EXPECT_EQ(FieldGeometry::State().hands[0].spread, 40);
    EXPECT_EQ(DuelHand::CardTarget(0, 0).x, 505);
    EXPECT_EQ(DuelHand::CardTarget(0, 4).x, 545);
    EXPECT_EQ(DuelHand::CardTarget(1, 0).x, 525 - 0); // side 1 still holds no cards
    DuelHand::SetCount(0, 100);
    EXPECT_EQ(FieldGeometry::State().hands[0].spread, 512);
    EXPECT_EQ(DuelHand::CardTarget(0, 99).x, 525 + 256);
}

TEST_F(FieldGeometryTest, EaseClosesAQuarterOfTheDistanceEachFrame)
{
    DuelHand::Add(0);
    DuelHand::Add(0);
    DuelHandGeometry& h = FieldGeometry::State().hands[0];
    h.points[0] = {421, 200}; // target (517, 600)
    const int expected[][2] = {{445, 300}, {463, 375}, {477, 432}, {487, 474}};
    for (const auto& e : expected) {
        DuelHand::Ease();
        EXPECT_EQ(h.points[0].x, e[0]);
        EXPECT_EQ(h.points[0].y, e[1]);
    }
    for (int i = 0; i < 40; ++i)
        DuelHand::Ease();
    // Integer steps stop within three pixels of the target; the exact resting point follows
    // from the truncation toward zero.
    EXPECT_GE(h.points[0].x, 514);
    EXPECT_LE(h.points[0].x, 517);
    EXPECT_EQ(h.points[1].x, 533);
}

TEST_F(FieldGeometryTest, HoveredHandCardIsLiftedTowardTheCentre)
{
    CAnimatedDuelScreen screen;
    DuelScreen::Set(&screen);
    for (int i = 0; i < 3; ++i) {
        DuelHand::Add(0);
        DuelHand::Add(1);
    }
    screen.Headless().SetHoveredLocation(CardLocation::Make(0, 11, 1));
    for (int i = 0; i < 60; ++i)
        DuelHand::Ease();
    EXPECT_EQ(FieldGeometry::State().hands[0].points[1].y, 568); // the last quarter step of 1 pixel truncates to 0
    EXPECT_EQ(FieldGeometry::State().hands[0].points[0].y, 600);
    screen.Headless().SetHoveredLocation(CardLocation::Make(1, 11, 2));
    for (int i = 0; i < 60; ++i)
        DuelHand::Ease();
    EXPECT_EQ(FieldGeometry::State().hands[0].points[1].y, 600);
    EXPECT_EQ(FieldGeometry::State().hands[1].points[2].y, 32);
}

TEST_F(FieldGeometryTest, RemoveClosesTheListAndIgnoresBadIndices)
{
    for (int i = 0; i < 3; ++i)
        DuelHand::Add(0);
    DuelHandGeometry& h = FieldGeometry::State().hands[0];
    h.points[2].x = 999;
    DuelHand::Remove(0, 1);
    ASSERT_EQ(h.points.size(), 2u);
    EXPECT_EQ(h.count, 2);
    EXPECT_EQ(h.points[1].x, 999);
    DuelHand::Remove(0, 2);
    DuelHand::Remove(0, -1);
    EXPECT_EQ(h.count, 2);
    // A count set beyond the points never reads past them.
    DuelHand::SetCount(0, 9);
    EXPECT_EQ(DuelZone::PointWithOffset(0, 11, 5).x, 525);
    EXPECT_EQ(DuelZone::Point(0, 11, 5).x, 525);
}

TEST_F(FieldGeometryTest, StackOffsetsRaiseThePiles)
{
    FieldGeometry::SetStackOffset(0, 13, 10);
    FieldGeometry::SetStackOffset(0, 14, 3);
    FieldGeometry::SetStackOffset(0, 12, 2);
    FieldGeometry::SetStackOffset(1, 13, 5);
    FieldGeometry::SetStackOffset(1, 15, 7); // the banished pile keeps no offset
    const PlaceRow rows[] = {
        {0, 13, 0, 770, 450}, {0, 13, 1, 760, 460}, {0, 14, 1, 763, 363}, {0, 14, 0, 760, 366},
        {0, 12, 1, 282, 458}, {0, 12, 0, 284, 460}, {1, 13, 0, 285, 135}, {1, 15, 1, 292, 292},
    };
    for (const PlaceRow& r : rows) {
        const ScreenPoint p = DuelZone::PointWithOffset(r.side, r.pile, r.index);
        EXPECT_EQ(p.x, r.x) << r.side << "," << r.pile << "," << r.index;
        EXPECT_EQ(p.y, r.y) << r.side << "," << r.pile << "," << r.index;
    }
}

TEST_F(FieldGeometryTest, StackHeights)
{
    const int rows[][2] = {{0, 0}, {1, 0}, {4, 0}, {5, 1}, {39, 9}, {40, 10}, {80, 10}};
    for (const auto& r : rows)
        EXPECT_EQ(FieldGeometry::StackHeight(r[0]), r[1]) << r[0];
}

TEST_F(FieldGeometryTest, ResetEmptiesHandsAndOffsetsButKeepsSpreads)
{
    DuelHand::Add(0);
    DuelHand::Add(1);
    FieldGeometry::SetStackOffset(1, 14, 4);
    FieldGeometry::Reset();
    DuelFieldGeometry expected;
    expected.hands[0].spread = 8;
    expected.hands[1].spread = 8;
    EXPECT_EQ(FieldGeometry::State(), expected);
}

TEST_F(FieldGeometryTest, TheInstalledScreenAnswersTheRulesFromTheGeometry)
{
    CAnimatedDuelScreen screen;
    DuelScreen::Set(&screen);
    for (const HitRow& r : kHits)
        EXPECT_EQ(DuelScreen::Get().HitTest(r.x, r.y), r.expected) << r.x << "," << r.y;
    for (const PlaceRow& r : kPlaces) {
        const ScreenPoint p = DuelScreen::Get().Point(r.side, r.pile, r.index);
        EXPECT_EQ(p.x, r.x);
        EXPECT_EQ(p.y, r.y);
    }
    FieldGeometry::SetStackOffset(0, 13, 4);
    EXPECT_EQ(DuelScreen::Get().PointWithOffset(0, 13, 0).x, 764);
}

} // namespace
