#include "screens/duel/chain_display.h"

#include <gtest/gtest.h>

#include "app/task.h"
#include "duel_screen_fixture.h"
#include "screens/duel/card_location.h"
#include "support/duel_sound_recorder.h"

namespace {

class ChainDisplayTest : public ::testing::Test {
protected:
    ChainDisplayTest() { ChainDisplay::Install(&markers_); }
    ~ChainDisplayTest() override { ChainDisplay::Install(nullptr); }

    CChainMarker& Marker(std::size_t i) { return *static_cast<CChainMarker*>(const_cast<CTask*>(markers_[i].Get())); }
    // One frame of every marker, then the list's purge.
    void Frame()
    {
        for (std::size_t i = 0; i < markers_.Size(); ++i)
            Marker(i).Update();
        markers_.Purge();
    }
    // Frames until the display is no longer busy.
    int FramesBusy()
    {
        int n = 0;
        while (ChainDisplay::IsBusy() && n < 1000) {
            Frame();
            ++n;
        }
        return n;
    }

    TestSupport::DuelSoundRecorder sounds_;
    CTaskHolderList markers_;
};

TEST_F(ChainDisplayTest, ALinkNumberIsMarkedOnce)
{
    EXPECT_TRUE(ChainDisplay::AddMarker(0, 6, 3));
    EXPECT_FALSE(ChainDisplay::AddMarker(1, 2, 3));
    ASSERT_EQ(markers_.Size(), 1u);
    EXPECT_EQ(Marker(0).location, CardLocation::Make(0, 6, 0, false, true));
    EXPECT_EQ(Marker(0).priority, 3 + 288);
    EXPECT_EQ(sounds_.Handles(), std::vector<SoundHandle>{0x1000001e});
}

TEST_F(ChainDisplayTest, AppearsRestsAndGoes)
{
    ASSERT_TRUE(ChainDisplay::AddMarker(0, 1, 1));
    EXPECT_EQ(FramesBusy(), 32);
    EXPECT_EQ(Marker(0).progress, 128);
    Frame();
    EXPECT_FALSE(ChainDisplay::IsBusy()) << "a resting marker is not busy";
    EXPECT_EQ(Marker(0).progress, 128);
    ChainDisplay::RemoveMarker(0, 1, 1);
    EXPECT_TRUE(ChainDisplay::IsBusy());
    EXPECT_EQ(FramesBusy(), 16);
    EXPECT_EQ(markers_.Size(), 0u) << "the purge drops the marker that went";
}

TEST_F(ChainDisplayTest, RemovalByNumberOrByPlace)
{
    ASSERT_TRUE(ChainDisplay::AddMarker(0, 6, 1));
    ASSERT_TRUE(ChainDisplay::AddMarker(1, 2, 2));
    ASSERT_TRUE(ChainDisplay::AddMarker(1, 7, 3));
    FramesBusy();
    struct Case {
        int side, zone, number;
        int closed; // index of the marker told to go, -1 none
    };
    const Case cases[] = {
        {0, 0, 9, -1}, // a number not shown
        {0, 2, 0, -1}, // the place on the wrong side
        {1, 2, 0, 1},  // by place
        {0, 0, 3, 2},  // by number, wherever it stands
    };
    bool closed[3] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.zone << " " << c.number);
        ChainDisplay::RemoveMarker(c.side, c.zone, c.number);
        if (c.closed >= 0)
            closed[c.closed] = true;
        for (std::size_t i = 0; i < markers_.Size(); ++i)
            EXPECT_EQ(Marker(i).closing != 0, closed[i]) << i;
    }
}

TEST_F(ChainDisplayTest, NoDisplayMarksNothing)
{
    ChainDisplay::Install(nullptr);
    EXPECT_FALSE(ChainDisplay::AddMarker(0, 1, 1));
    EXPECT_FALSE(ChainDisplay::IsBusy());
    ChainDisplay::RemoveMarker(0, 1, 1);
}

TEST(ChainDigits, UnitsCentredTensToTheLeft)
{
    using ChainDisplay::Digit;
    const auto twelve = ChainDisplay::DigitLayout(12, 300, 14);
    ASSERT_EQ(twelve.size(), 2u);
    EXPECT_EQ(twelve[0].digit, 2);
    EXPECT_EQ(twelve[0].centreX, 300);
    EXPECT_EQ(twelve[1].digit, 1);
    EXPECT_EQ(twelve[1].centreX, 286);
    EXPECT_EQ(ChainDisplay::DigitLayout(7, 50, 10).size(), 1u);
    // Link numbers reach the display from the peer and from replays: none below 1 is drawn.
    EXPECT_TRUE(ChainDisplay::DigitLayout(0, 50, 10).empty());
    EXPECT_TRUE(ChainDisplay::DigitLayout(-4, 50, 10).empty());
}

// Without its pictures a marker draws nothing and keeps its timing.
class ChainDisplayDrawTest : public DuelScreenTest {};

TEST_F(ChainDisplayDrawTest, MissingPicturesDrawNothing)
{
    CTaskHolderList markers;
    ChainDisplay::Install(&markers);
    ASSERT_TRUE(ChainDisplay::AddMarker(0, 2, 12));
    auto* marker = static_cast<CChainMarker*>(const_cast<CTask*>(markers[0].Get()));
    ClearScreen();
    for (int i = 0; i < 20; ++i) {
        marker->Update();
        marker->Draw(&screen_);
    }
    EXPECT_EQ(PixelAt(400, 350), 0u);
    EXPECT_EQ(marker->progress, 80);
    ChainDisplay::Install(nullptr);
}

} // namespace
