#include "ui/number_counter.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>
#include <tuple>
#include <vector>

#include "app/frame_counter.h"
#include "gfx/blend_tables.h"
#include "gfx/image32.h"
#include "life_panel_fixture.h"
#include "platform/headless/headless_sound.h"
#include "sound/sound_bank.h"
#include "support/open_sound_bank.h"
#include "support/voice_folder.h"

namespace {

using namespace TestSupport;
using namespace LifePanels;
using DigitStrips::GlyphsInRow;
using DigitStrips::TopOfGlyph;
using Glyphs = std::vector<std::pair<int32_t, int32_t>>;
using Steps = std::vector<std::pair<int32_t, int32_t>>;

Steps Repeat(int32_t side, int32_t step, int n) { return Steps(size_t(n), {side, step}); }

// The written life data as the base folder, a 32-bit headless display and an 800 x 600 target,
// a block and a counter on side 0 that the block owns.
class NumberCounterTest : public testing::Test {
protected:
    void SetUp() override
    {
        BlendTables::EnsureBlendTables();
        WriteLifeData(dir_.Path());
        block_ = std::make_unique<TestLifeBlock>();
        counter_ = std::make_unique<CNumberCounter>();
        counter_->SetOwner(block_.get());
        MakeSurface(display_, target_, kPixelXrgb32, 800, 600);
        savedFrame_ = FrameCounter;
    }
    void TearDown() override { FrameCounter = savedFrame_; }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            counter_->Update();
    }
    // The appearance: 32 frames.
    void Appear() { Frames(32); }
    // Frames until the counter is no longer busy; -1 past a bound.
    int FramesUntilIdle()
    {
        for (int n = 0; n < 100000; ++n) {
            if (!counter_->IsBusy())
                return n;
            counter_->Update();
        }
        return -1;
    }
    void Redraw()
    {
        target_.SetFillColor(0);
        target_.Fill(nullptr);
        counter_->Draw(&target_);
    }
    uint32_t At(int32_t x, int32_t y) const { return SurfacePixelAt(target_, x, y); }
    int32_t CountInRow(int32_t y, uint32_t colour) const
    {
        int32_t n = 0;
        for (int32_t x = 0; x < 800; ++x)
            n += At(x, y) == colour;
        return n;
    }

    TempDir dir_;
    BaseFolderScope base_{dir_.Path()};
    HeadlessDisplayScope display_{kPixelXrgb32};
    std::unique_ptr<TestLifeBlock> block_;
    std::unique_ptr<CNumberCounter> counter_;
    CSurface target_;
    uint32_t savedFrame_ = 0;
};

TEST_F(NumberCounterTest, StartsIdleAsATaskOfTheDuelPass)
{
    CNumberCounter& c = *counter_;
    EXPECT_EQ(c.mask, 1u);
    EXPECT_EQ(c.priority, 384);
    EXPECT_EQ(c.Value(), 8000);
    EXPECT_EQ(c.Phase(), 256);
    EXPECT_EQ(c.Zone(), -1);
    EXPECT_EQ(c.Delta(), 0);
    EXPECT_FALSE(c.IsHeld());
    EXPECT_FALSE(c.IsBusy());
    EXPECT_FALSE(c.IsEnabled());
    ASSERT_NE(NumberFontRef::SharedList(), nullptr) << "the counter holds the number font";
    // The task pass updates it.
    c.StartCount(10, -1, 0);
    EXPECT_TRUE(c.IsEnabled());
    TaskRegistry::UpdateAll(1);
    EXPECT_EQ(c.Phase(), 8);
    TaskRegistry::UpdateAll(2);
    EXPECT_EQ(c.Phase(), 8);
}

TEST_F(NumberCounterTest, AHeldAmountAppearsThenWaitsForASecondStart)
{
    CNumberCounter& c = *counter_;
    c.StartCount(-300, -1, 1);
    EXPECT_TRUE(c.IsBusy());
    Frames(31);
    EXPECT_TRUE(c.IsBusy());
    Frames(1);
    EXPECT_FALSE(c.IsBusy());
    EXPECT_TRUE(c.IsHeld());
    Frames(20);
    EXPECT_EQ(c.Value(), 8000);
    EXPECT_EQ(c.Delta(), -300);
    EXPECT_TRUE(block_->steps.empty());

    // Any arguments: it only releases the count.
    c.StartCount(5000, 3, 1);
    EXPECT_FALSE(c.IsHeld());
    EXPECT_EQ(c.Delta(), -300);
    EXPECT_EQ(c.Zone(), -1);
    EXPECT_EQ(c.Phase(), 256);
    EXPECT_EQ(FramesUntilIdle(), 3);
    EXPECT_EQ(c.Value(), 7700);
    EXPECT_EQ(block_->steps, Repeat(0, -100, 3));
}

TEST_F(NumberCounterTest, AmountsAreCountedInStepsOf100Then10Then1)
{
    struct Case {
        int32_t amount;
        int frames;
        Steps steps;
    };
    const auto join = [](std::initializer_list<Steps> parts) {
        Steps all;
        for (const Steps& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const Case cases[] = {
        {1234, 19, join({Repeat(1, 100, 12), Repeat(1, 10, 3), Repeat(1, 1, 4)})},
        {-1234, 19, join({Repeat(1, -100, 12), Repeat(1, -10, 3), Repeat(1, -1, 4)})},
        {100, 1, Repeat(1, 100, 1)},
        {-9, 9, Repeat(1, -1, 9)},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        counter_->SetSide(1);
        counter_->SetValue(5000);
        block_->steps.clear();
        counter_->StartCount(c.amount, 2, 0);
        Appear();
        EXPECT_EQ(FramesUntilIdle(), c.frames) << c.amount;
        EXPECT_EQ(counter_->Value(), 5000 + c.amount);
        EXPECT_EQ(counter_->Delta(), 0);
        EXPECT_EQ(block_->steps, c.steps) << c.amount;
    }
}

TEST_F(NumberCounterTest, ALossLargerThanTheValueStopsTheValueAtZeroAndCountsOn)
{
    CNumberCounter& c = *counter_;
    c.SetValue(250);
    c.StartCount(-1000, -1, 0);
    Appear();
    Frames(3);
    EXPECT_EQ(c.Value(), 0);
    EXPECT_EQ(c.Delta(), -700);
    EXPECT_EQ(FramesUntilIdle(), 7);
    EXPECT_EQ(c.Value(), 0);
    EXPECT_EQ(block_->steps, Repeat(0, -100, 10));
}

TEST_F(NumberCounterTest, TheValueIsKeptWithin0To65535)
{
    CNumberCounter& c = *counter_;
    c.SetValue(-1);
    EXPECT_EQ(c.Value(), 0);
    c.SetValue(70000);
    EXPECT_EQ(c.Value(), 70000);
    Frames(1);
    EXPECT_EQ(c.Value(), 65535);
    c.SetValue(65500);
    c.StartCount(100, -1, 0);
    Appear();
    Frames(1);
    EXPECT_EQ(c.Value(), 65535);
    // A step onto the largest value, and the largest loss: no overflow on the way.
    c.StartCount(1, -1, 0);
    Appear();
    c.SetValue(INT_MAX);
    Frames(1);
    EXPECT_EQ(c.Value(), 65535);
    c.StartCount(INT_MIN, -1, 0);
    Appear();
    Frames(2);
    EXPECT_EQ(c.Delta(), INT_MIN + 200);
    EXPECT_EQ(c.Value(), 65335);
    EXPECT_EQ(block_->steps.back(), (std::pair{0, -100}));
}

TEST_F(NumberCounterTest, StopCountDropsThePendingAmount)
{
    CNumberCounter& c = *counter_;
    c.StartCount(-250, 1, 0);
    Appear();
    Frames(1);
    c.StopCount();
    EXPECT_FALSE(c.IsBusy());
    Frames(5);
    EXPECT_EQ(c.Value(), 7900);
    EXPECT_EQ(block_->steps.size(), 1u);
    // A held amount: stopped, it holds nothing more, so the next start is a new amount.
    c.StartCount(40, 1, 1);
    c.StopCount();
    c.StartCount(-30, 4, 0);
    EXPECT_EQ(c.Delta(), -30);
    EXPECT_EQ(c.Zone(), 4);
    EXPECT_EQ(c.Phase(), 0);
}

TEST_F(NumberCounterTest, ThePanelOfEachSideAtItsPlace)
{
    struct Case {
        int32_t side, local, o;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{1, 1, 0}, Case{0, 1, 1}}) {
        counter_->SetSide(c.side);
        block_->local = c.local;
        counter_->SetValue(1234);
        Redraw();
        const int32_t digitsY = c.o ? kDigitsOtherY : kDigitsLocalY;
        const int32_t panelY = c.o ? kPanelOtherY : kPanelLocalY;
        EXPECT_EQ(GlyphsInRow(target_, digitsY + 5), (Glyphs{{542, 1}, {554, 2}, {566, 3}, {578, 4}})) << c.side;
        EXPECT_EQ(TopOfGlyph(target_, 544, 1), digitsY);
        // Background under everything, the frame over the digits.
        EXPECT_EQ(At(595, panelY + 38), BackgroundColour(c.o));
        const int32_t frameY = c.o ? kFrameOtherY : kFrameLocalY;
        EXPECT_EQ(At(545, frameY + 1), FrameColour(c.o));
        EXPECT_EQ(CountInRow(frameY + 1, FrameColour(1 - c.o)), 0);
        // 1234 of 8000 of 80 pixels.
        const int32_t gaugeY = c.o ? kGaugeOtherY : kGaugeLocalY;
        EXPECT_EQ(CountInRow(gaugeY + 2, GaugeColour(c.o)), 12);
        EXPECT_EQ(At(kGaugeX + 12, gaugeY + 2), BackgroundColour(c.o));
        // Not a LAN duel: no marks.
        EXPECT_EQ(At(703, kMarksLocalY + 5), 0u);
    }
}

TEST_F(NumberCounterTest, TheGaugeIsFullFrom8000)
{
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {4000, 40}, {7999, 79}, {8000, 80}, {9000, 80}, {65535, 80}};
    for (auto [value, width] : cases) {
        counter_->SetValue(value);
        Redraw();
        EXPECT_EQ(CountInRow(kGaugeLocalY + 2, GaugeColour(0)), width) << value;
    }
}

TEST_F(NumberCounterTest, ThePendingAmountIsCentredOnItsZoneWithItsSign)
{
    CNumberCounter& c = *counter_;
    // A loss at the default place: the 12-glyph strip, 22 high, "-" included in the width.
    c.StartCount(-305, -1, 0);
    Redraw();
    EXPECT_EQ(TopOfGlyph(target_, 266, 5), -1) << "phase 0 shows nothing yet";
    c.StartCount(-305, -1, 1);
    Appear();
    block_->asked.clear();
    Redraw();
    const Point p = TestLifeBlock::PointOf(0, 5, 2);
    EXPECT_EQ(block_->asked, (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{0, 5, 2}}));
    const int32_t right = p.x + 24;
    EXPECT_EQ(GlyphsInRow(target_, p.y - 11 + 5),
              (Glyphs{{right - 48, 11}, {right - 36, 3}, {right - 24, 0}, {right - 12, 5}}));
    EXPECT_EQ(TopOfGlyph(target_, right - 10, 5), p.y - 11);

    // A gain on side 1 at zone 3: the gain strip's level 0 means 10 glyphs, so no "+".
    c.StopCount();
    c.SetSide(1);
    c.StartCount(25, 3, 1);
    Appear();
    block_->asked.clear();
    Redraw();
    const Point q = TestLifeBlock::PointOf(1, 3, 0);
    EXPECT_EQ(block_->asked, (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{1, 3, 0}}));
    EXPECT_EQ(GlyphsInRow(target_, q.y - 10 + 5), (Glyphs{{q.x - 12, 2}, {q.x, 5}}));

    // Half way through the jump (phase 32 drawn at 64) one glyph stands its height up.
    c.StopCount();
    c.StartCount(7, 3, 0);
    Frames(4);
    Redraw();
    EXPECT_EQ(TopOfGlyph(target_, q.x - 6 + 2, 7), q.y - 10 - 20);

    // Idle: only the panel.
    c.StopCount();
    block_->asked.clear();
    Redraw();
    EXPECT_TRUE(block_->asked.empty());
    EXPECT_EQ(TopOfGlyph(target_, q.x - 6 + 2, 7), -1);
}

TEST_F(NumberCounterTest, MatchMarksInALanDuel)
{
    struct Case {
        const char* what;
        bool lan;
        int32_t o, played;
        std::array<uint8_t, 3> results;
        uint32_t frame;
        std::array<int32_t, 3> entries; // -1: nothing drawn
    };
    const Case cases[] = {
        {"not a LAN duel", false, 0, 1, {1, 0, 0}, 0, {-1, -1, -1}},
        {"nothing played", true, 0, 0, {0, 0, 0}, 0, {0, 0, 0}},
        {"first game, early", true, 0, 1, {0, 0, 0}, 15, {1, 0, 0}},
        {"first game, blink", true, 0, 1, {0, 0, 0}, 16, {2, 0, 0}},
        {"first game, back", true, 0, 1, {0, 0, 0}, 32, {1, 0, 0}},
        {"the other side blinks alike", true, 1, 1, {0, 0, 0}, 16, {2, 0, 0}},
        {"won, then playing", true, 0, 2, {1, 0, 0}, 0, {3, 1, 0}},
        {"an older game not decided", true, 0, 2, {0, 1, 0}, 16, {1, 3, 0}},
        {"three decided", true, 0, 3, {2, 3, 1}, 0, {5, 7, 3}},
        {"three decided, other side", true, 1, 3, {2, 3, 1}, 16, {6, 8, 4}},
        {"a result without a picture", true, 0, 1, {9, 0, 0}, 0, {-1, 0, 0}},
        {"more games than marks", true, 0, 5, {1, 1, 2}, 0, {3, 3, 5}},
    };
    const int32_t bandTop[3] = {0, 10, 20};
    for (const Case& c : cases) {
        block_->lan = c.lan;
        block_->local = 0;
        counter_->SetSide(c.o);
        block_->match.gamesPlayed = c.played;
        for (int k = 0; k < 3; ++k)
            block_->match.results[k] = c.results[size_t(k)];
        FrameCounter = c.frame;
        Redraw();
        const int32_t baseY = c.o ? kMarksOtherY : kMarksLocalY;
        for (int k = 0; k < 3; ++k) {
            const int32_t e = c.entries[size_t(k)];
            const uint32_t expected = e < 0 ? 0u : MarkColour(e);
            // Each mark only over its own band of rows.
            EXPECT_EQ(At(kMarksX + 3, baseY + bandTop[k] + 1), expected) << c.what << " mark " << k;
            EXPECT_EQ(At(kMarksX + 3, baseY + bandTop[k] + 9), expected) << c.what << " mark " << k;
        }
        EXPECT_EQ(At(kMarksX + 3, baseY + 30), 0u) << c.what;
    }
}

TEST_F(NumberCounterTest, BandsPastTheMarkPicturesAreCutToThem)
{
    // Bands 0-10, 10-20 and 20-99 of pictures 30 rows high; then bands that run backwards.
    for (int32_t bands : {10 * 10000 + 20 * 100 + 99, 40 * 10000 + 90 * 100 + 99, 25 * 10000 + 5 * 100 + 1}) {
        LayoutFileWriter marks;
        marks.Entry("m0.bmp", kMarksX * 1000000 + kMarksOtherY * 1000 + kMarksLocalY).Entry("m1.bmp", bands);
        marks.Write(dir_.File("data/J/duel/life/match.txt"));
        ASSERT_EQ(CResourceList::LoadFromData(block_->marks, "duel/life/match.txt"), 0);
        block_->lan = true;
        block_->match.gamesPlayed = 0;
        Redraw();
        const int32_t bound[4] = {0, bands / 10000, bands / 100 % 100, bands % 100};
        for (int32_t y = 0; y < 130; ++y) {
            bool drawn = false;
            for (int k = 0; k < 3; ++k)
                drawn = drawn || (y >= bound[k] && y < bound[k + 1] && y < 30);
            EXPECT_EQ(At(kMarksX + 3, kMarksLocalY + y), drawn ? MarkColour(0) : 0u) << bands << " row " << y;
        }
    }
}

TEST_F(NumberCounterTest, DrawsOnlyOntoASurfaceOfAnOwner)
{
    CImage32 image;
    ASSERT_EQ(image.Recreate(800, 600, false), 0);
    counter_->StartCount(-40, -1, 0);
    counter_->Draw(&image);
    counter_->Draw(nullptr);
    counter_->SetOwner(nullptr);
    Redraw();
    EXPECT_EQ(CountInRow(kDigitsLocalY + 5, DigitStrips::GlyphColour(8)), 0);
}

// The cues, on a sound bank opened on a written voice folder.
class NumberCounterCueTest : public NumberCounterTest {
protected:
    void SetUp() override
    {
        NumberCounterTest::SetUp();
        Platform::HeadlessSoundFaultsNow() = {};
        // Every row but the two cues a blip, which keeps the folder small.
        VoiceFolderSpec spec;
        for (int row = 0; row < 110; ++row)
            if (row != 9 && row != 31)
                spec.internalFiles[InternalName(row)] = DefaultInternalWave(0);
        WriteVoiceFolder(dir_.File("voice"), spec);
        ASSERT_TRUE(TestSupport::OpenSoundBank(dir_.File("voice") + "/"));
    }
    void TearDown() override
    {
        SoundBank::Shutdown();
        NumberCounterTest::TearDown();
    }
    // A second of frames: every cue played to its end, the bank's restart guards run out.
    static void LetEverythingFinish()
    {
        for (int frame = 0; frame < 30; ++frame) {
            SoundBank::Update();
            Platform::CHeadlessSoundDevice::Live()->Render(44100 / 30);
        }
    }
};

TEST_F(NumberCounterCueTest, ALossPlaysTheDamageCueAnythingElseTheLifeCue)
{
    constexpr SoundHandle kLoss = 0x10000009, kGain = 0x1000001F;
    CNumberCounter& c = *counter_;
    c.StartCount(-5, -1, 1);
    EXPECT_FALSE(SoundBank::IsFinished(kLoss));
    EXPECT_TRUE(SoundBank::IsFinished(kGain));
    LetEverythingFinish();
    ASSERT_TRUE(SoundBank::IsFinished(kLoss));
    // Held: the second start releases it without a sound.
    c.StartCount(-5, -1, 0);
    EXPECT_TRUE(SoundBank::IsFinished(kLoss));
    EXPECT_TRUE(SoundBank::IsFinished(kGain));
    FramesUntilIdle();
    for (int32_t amount : {0, 300}) {
        LetEverythingFinish();
        c.StartCount(amount, -1, 0);
        EXPECT_FALSE(SoundBank::IsFinished(kGain)) << amount;
        EXPECT_TRUE(SoundBank::IsFinished(kLoss)) << amount;
    }
}

} // namespace
