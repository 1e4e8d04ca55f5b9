#include <gtest/gtest.h>

#include "screens/deck/deck_overlays.h"

namespace {

TEST(SwapPanelTest, BalanceStaysWithinFifteenAndPanelsSwapOnASignChange)
{
    CSwapPanel panel;
    struct Step {
        int32_t change; // + Increase, - Decrease
        int32_t balance;
        int32_t currentPicture;
        bool swapped;
    };
    const Step steps[] = {
        {+1, 1, CSwapPanel::kPositive, true},   {+1, 2, CSwapPanel::kPositive, false},
        {-2, 0, CSwapPanel::kZero, true},       {-3, -3, CSwapPanel::kNegative, true},
        {+3, 0, CSwapPanel::kZero, true},       {+15, 15, CSwapPanel::kPositive, true},
        {+1, 15, CSwapPanel::kPositive, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.change);
        const int32_t before = panel.CurrentPanel();
        if (s.change > 0)
            panel.Increase(s.change);
        else
            panel.Decrease(-s.change);
        EXPECT_EQ(panel.Balance(), s.balance);
        EXPECT_EQ(panel.CurrentPicture(), s.currentPicture);
        EXPECT_EQ(panel.CurrentPanel() != before, s.swapped);
    }
    CSwapPanel low;
    low.Decrease(15);
    low.Decrease(1);
    EXPECT_EQ(low.Balance(), -15);
    EXPECT_EQ(low.PreviousPicture(), CSwapPanel::kLeavingZero);
}

TEST(RubberBandTest, CornersAreNormalisedAndAFlatBandIsALine)
{
    CRubberBand band;
    EXPECT_EQ(band.enabled, 0);
    band.SetRect(300, 200, 250, 100, 9999);
    EXPECT_EQ(band.enabled, 1);
    EXPECT_EQ(band.priority, 9999);
    EXPECT_EQ((std::array{band.left, band.top, band.right, band.bottom}), (std::array{250, 100, 300, 200}));
    EXPECT_EQ(band.isRect, 1);
    band.SetRect(250, 120, 400, 120, 9999);
    EXPECT_EQ(band.isRect, 0);
    // The dashes move by one pixel every eight frames.
    band.counter = 0;
    EXPECT_EQ(band.DashPhase(), 7);
    band.counter = 8;
    EXPECT_EQ(band.DashPhase(), 6);
    band.counter = 64;
    EXPECT_EQ(band.DashPhase(), 7);
}

TEST(NewCardBadgeTest, HoldFiveShowsEachFrameForFourUpdatesAndLoops)
{
    CNewCardBadge badge(nullptr, 0, 0);
    badge.Setup(19, 5, 5, 4, CNewCardBadge::kLoop, 0);
    std::vector<int32_t> frames;
    for (int i = 0; i < 20; ++i) {
        badge.Update();
        frames.push_back(badge.frame);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 0}));
    CNewCardBadge once(nullptr, 0, 0);
    once.Setup(19, 5, 1, 0, CNewCardBadge::kOnce, 0);
    once.Update();
    once.Update();
    EXPECT_EQ(once.state, 2);
    once.Draw(nullptr);
    EXPECT_EQ(once.enabled, 0); // let go at the next purge
}

TEST(NewCardBadgeTest, OpacityFadesInHoldsAndFadesOut)
{
    EXPECT_EQ(CNewCardBadge::Opacity(0), 0);
    EXPECT_GT(CNewCardBadge::Opacity(32), 100);
    EXPECT_LT(CNewCardBadge::Opacity(32), 255);
    EXPECT_EQ(CNewCardBadge::Opacity(64), 255);
    EXPECT_EQ(CNewCardBadge::Opacity(191), 255);
    EXPECT_GE(CNewCardBadge::Opacity(192), 255);
    EXPECT_LT(CNewCardBadge::Opacity(255), 10);
}

} // namespace
