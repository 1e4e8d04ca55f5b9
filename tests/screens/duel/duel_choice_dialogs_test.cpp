// The icon, icon range, position, card list and ritual dialogs: their arithmetic on its own,
// then the dialogs driven frame by frame as the player drives them.
#include <gtest/gtest.h>

#include <vector>

#include "screens/duel/duel_choice_dialogs.h"

namespace {

using namespace DuelChoiceLayout;

TEST(DuelChoiceLayoutTest, KeysStepTheHoveredIconAndWrapAtBothEnds)
{
    struct Case {
        int32_t hovered, by, count, expected;
    };
    const Case cases[] = {
        {kNoIcon, -1, 20, 19}, {kNoIcon, 1, 20, 0}, {0, -1, 20, 19}, {19, 1, 20, 0}, {7, 1, 20, 8},
        {7, -1, 20, 6},        {kNoIcon, -1, 6, 5}, {5, 1, 6, 0},    {0, -1, 6, 5},  {3, 1, 0, kNoIcon},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepIcon(c.hovered, c.by, c.count), c.expected) << c.hovered << " by " << c.by << " of " << c.count;
}

TEST(DuelChoiceLayoutTest, IconPlacesOfTheGridAndTheRow)
{
    EXPECT_EQ(IconGridTopLeft(0, 525, 300).x, 365);
    EXPECT_EQ(IconGridTopLeft(0, 525, 300).y, 268);
    EXPECT_EQ(IconGridTopLeft(19, 525, 300).x, 365 + 9 * 32);
    EXPECT_EQ(IconGridTopLeft(19, 525, 300).y, 300);
    EXPECT_EQ(IconRowTopLeft(0, 525, 300).x, 429);
    EXPECT_EQ(IconRowTopLeft(5, 525, 300).x, 429 + 5 * 32);
    EXPECT_EQ(IconRowTopLeft(5, 525, 300).y, 284);
}

TEST(DuelChoiceLayoutTest, OnlyIconsTheStripHoldsAreHit)
{
    // Six 16-pixel frames: the seventh icon of the grid is not in the strip.
    const IconStrip strip(96, 16, 6);
    const ScreenPoint p5 = IconGridTopLeft(5, 525, 300);
    const ScreenPoint p6 = IconGridTopLeft(6, 525, 300);
    EXPECT_EQ(IconAt(strip, 20, IconGridTopLeft, 525, 300, p5.x + 31, p5.y + 31), 5);
    EXPECT_EQ(IconAt(strip, 20, IconGridTopLeft, 525, 300, p5.x + 32, p5.y), kNoIcon) << "the doubled frame ends";
    EXPECT_EQ(IconAt(strip, 20, IconGridTopLeft, 525, 300, p6.x + 4, p6.y + 4), kNoIcon);
    // A level of 0 or more frames than pixels leaves no frame at all (no division by zero).
    EXPECT_FALSE(IconStrip(96, 16, 0).Has(0));
    EXPECT_FALSE(IconStrip(5, 16, 6).Has(0));
    EXPECT_EQ(IconAt(IconStrip(96, 16, 0), 20, IconGridTopLeft, 525, 300, p5.x, p5.y), kNoIcon);
}

TEST(DuelChoiceLayoutTest, IconRangePicksTakeOnlyOfferedIconsAndEndAtTheCount)
{
    // Two picks over icons 0, 2, 3 and 5.
    IconRangePicks p = IconRangePicks::FromValue(2 | 0b101101 << 8);
    EXPECT_EQ(p.required, 2);
    EXPECT_FALSE(p.Pick(1));
    EXPECT_TRUE(p.Pick(3));
    EXPECT_FALSE(p.Pick(3)) << "a picked icon leaves the offer";
    EXPECT_FALSE(p.Done());
    EXPECT_TRUE(p.Pick(0));
    EXPECT_TRUE(p.Done());
    EXPECT_EQ(p.picked, 9);
    EXPECT_FALSE(p.Pick(5)) << "no pick after the last";

    struct Case {
        int32_t value, required, available;
    };
    const Case cases[] = {
        {3 | 0x3F << 8, 3, 0x3F},
        {4 | 0b11 << 8, 2, 0b11}, // more picks than icons offered: as many as there are
        {2 | 0xC1 << 8, 1, 0x01}, // bits 6 and 7 name no icon
        {0 | 0x3F << 8, 0, 0x3F}, // nothing to pick: done at once
        {static_cast<int32_t>(0xFFFF0101u), 1, 0x01},
    };
    for (const Case& c : cases) {
        const IconRangePicks q = IconRangePicks::FromValue(c.value);
        EXPECT_EQ(q.required, c.required) << std::hex << c.value;
        EXPECT_EQ(q.available, c.available) << std::hex << c.value;
    }
}

TEST(DuelChoiceLayoutTest, IconRangeOpacities)
{
    IconRangePicks p = IconRangePicks::FromValue(2 | 0b101101 << 8);
    p.Pick(3);
    EXPECT_EQ(IconRangeOpacity(p, 3, kNoIcon, 0), 256) << "picked, blink bit clear";
    EXPECT_EQ(IconRangeOpacity(p, 3, kNoIcon, 2), 32) << "picked, blink bit set: not offered";
    EXPECT_EQ(IconRangeOpacity(p, 1, 1, 0), 32) << "never offered, even hovered";
    EXPECT_EQ(IconRangeOpacity(p, 2, kNoIcon, 0), 128);
    EXPECT_EQ(IconRangeOpacity(p, 2, 2, 0), 256);

    EXPECT_EQ(IconOpacity(4, 4, false, 0, 0), 256);
    EXPECT_EQ(IconOpacity(5, 4, false, 0, 0), 128);
    EXPECT_EQ(IconOpacity(4, 4, true, 4, 1), 256);
    EXPECT_EQ(IconOpacity(4, 4, true, 4, 2), 128);
    EXPECT_EQ(IconOpacity(5, 4, true, 4, 0), 128);
}

TEST(DuelChoiceLayoutTest, CardListRowSpreadsOrSqueezesTheCards)
{
    // 352 wide, 56 x 80 mini faces: 240 pixels between the margins, 40 apart while they fit.
    Row row = CardListRow(3, 525, 300, 352, 100, 56, 80);
    EXPECT_EQ(row.first, 525 - 176 + 56);
    EXPECT_EQ(row.step, 40);
    EXPECT_EQ(row.y, 300 + 50 - 25);
    EXPECT_EQ(CardListRow(6, 525, 300, 352, 100, 56, 80).step, 40);
    EXPECT_EQ(CardListRow(7, 525, 300, 352, 100, 56, 80).step, 240 / 7);
    // A frame narrower than its margins squeezes the row to one place, never backwards.
    EXPECT_EQ(CardListRow(3, 525, 300, 100, 100, 56, 80).step, 0);
}

TEST(DuelChoiceLayoutTest, RitualMarkRowAndTheMarksStillNeeded)
{
    Row row = RitualMarkRow(8, 525, 300, 80, 200, 20, 10);
    EXPECT_EQ(row.first, 425);
    EXPECT_EQ(row.step, 22);
    EXPECT_EQ(row.y, 300 + 40 - 5 - 25);
    EXPECT_EQ(RitualMarkRow(9, 525, 300, 80, 200, 20, 10).step, 22) << "8 x 22 + 20 fits in 200";
    EXPECT_EQ(RitualMarkRow(10, 525, 300, 80, 200, 20, 10).step, 18);
    EXPECT_EQ(RitualMarkRow(3, 525, 300, 80, 10, 20, 10).step, 0);

    std::vector<int> needed;
    for (int i = 0; i < 6; ++i)
        needed.push_back(RitualMarkNeeded(i, 6, 2));
    EXPECT_EQ(needed, (std::vector<int>{0, 0, 0, 0, 1, 1}));
}

TEST(DuelChoiceLayoutTest, PositionDialogCardsAndRequest)
{
    EXPECT_EQ(PositionCardPlace(0, 525, 300, 140).x, 475);
    EXPECT_EQ(PositionCardPlace(1, 525, 300, 140).x, 575);
    EXPECT_EQ(PositionCardPlace(1, 525, 300, 140).y, 320);
    EXPECT_TRUE(PositionSidewaysFaceUp(1234));
    EXPECT_FALSE(PositionSidewaysFaceUp(0x10000 + 1234));
    EXPECT_EQ(PositionCardId(0x10000 + 1234), 1234);
}

} // namespace
