#include "screens/duel/duel_banners.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "app/frame_counter.h"
#include "app/task.h"
#include "duel_screen_fixture.h"
#include "game/duel_transition.h"
#include "save/duel_setup.h"
#include "screens/duel/click_ripple.h"
#include "support/duel_sound_recorder.h"
#include "support/frame_writer.h"
#include "ui/cursor_layer.h"

namespace {

class BannerTest : public DuelScreenTest {
protected:
    BannerTest() { DuelEffects::Install(&effects_); }
    ~BannerTest() override
    {
        DuelEffects::Install(nullptr);
        CurrentCursorPictures = nullptr;
    }

    // One frame of a task as the passes run it: update, then draw onto the cleared screen.
    void Frame(CTask& task)
    {
        ++FrameCounter;
        task.Update();
        ClearScreen();
        task.Draw(&screen_);
    }

    // The smallest box holding every pixel that is not black, or none. The writer's pictures
    // keep a one-pixel keyed border, so a box is one pixel inside the picture's place.
    std::optional<Rect> DrawnBox()
    {
        const TestSupport::Frame frame = TestSupport::SurfaceFrame(screen_);
        std::optional<Rect> box;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                if ((frame.pixels[static_cast<std::size_t>(y) * frame.width + x] & 0xFFFFFF) == 0)
                    continue;
                if (!box)
                    box = Rect{x, y, x + 1, y + 1};
                box->left = std::min(box->left, x);
                box->top = std::min(box->top, y);
                box->right = std::max(box->right, x + 1);
                box->bottom = std::max(box->bottom, y + 1);
            }
        return box;
    }

    TestSupport::DuelSoundRecorder sounds_;
    CTaskHolderList effects_;
};

// What the master table says of a class, walked frame by frame on a real instance.
struct Walk {
    int alive = 0;      // frames after which the enabled byte is still set (the last drawn one too)
    int busy = 0;       // frames after which IsEnabled answers true
    int firstPhase = 0; // the phase after the first frame
    std::vector<int> soundFrames;
};

TEST_F(BannerTest, BannerCaptionAndRippleClassesKeepTheTimingTable)
{
    using namespace DuelEffectTable;
    constexpr int kFrames = 400;
    struct Case {
        const char* name;
        std::function<CTask*()> make;
        std::function<int32_t(CTask*)> phase;
        int alive;                    // kFrames: until the screen ends
        int busy;                     //
        std::vector<int> soundFrames; // 0: at construction
        SoundHandle sound;
    };
    const auto effectPhase = [](CTask* t) { return static_cast<CDuelEffect*>(t)->phase; };
    const Case cases[] = {
        {"CDuelStartEffect", [] { return new CDuelStartEffect(); }, effectPhase, 40, 39, {1}, DuelSound::kStart},
        {"CDuelEndEffect",
         [] { return new CDuelEndEffect(0, 0); },
         effectPhase,
         kFrames,
         128,
         {0},
         DuelSound::kMusicWin},
        {"CDemoCaption", [] { return new CDemoCaption(); }, effectPhase, kFrames, 0, {}, 0},
        {"CPeerWaitCaption",
         [] { return new CPeerWaitCaption([] { return true; }); },
         [](CTask* t) { return static_cast<CPeerWaitCaption*>(t)->slide; },
         kFrames,
         0,
         {},
         0},
        {"CClickRipple",
         [] { return new CClickRipple(100, 100); },
         [](CTask* t) { return static_cast<CClickRipple*>(t)->Phase(); },
         16,
         0,
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Row* row = Find(c.name);
        ASSERT_NE(row, nullptr);
        FrameCounter = 0;
        sounds_.played.clear();
        std::unique_ptr<CTask> task(c.make());
        EXPECT_EQ(task->mask, row->mask);
        EXPECT_EQ(task->priority, row->priority);
        EXPECT_EQ(c.phase(task.get()), row->start);
        Walk got;
        for (int f = 1; f <= kFrames && task->enabled; ++f) {
            Frame(*task);
            if (f == 1)
                got.firstPhase = c.phase(task.get());
            got.alive += 1;
            got.busy += task->IsEnabled() ? 1 : 0;
        }
        for (const auto& p : sounds_.played) {
            got.soundFrames.push_back(static_cast<int>(p.frame));
            EXPECT_EQ(p.handle, c.sound);
        }
        EXPECT_EQ(got.firstPhase, row->start + row->step);
        EXPECT_EQ(got.alive, c.alive);
        EXPECT_EQ(got.busy, c.busy);
        EXPECT_EQ(got.soundFrames, c.soundFrames);
        // The table's own words for the same numbers.
        if (row->end == EndTest::DrawAtLeast || row->end == EndTest::UpdateBelow)
            EXPECT_EQ(got.alive, (row->endLimit - row->start) / row->step);
        else
            EXPECT_EQ(row->end, EndTest::Unbounded);
        if (row->busy == BusyRule::Enabled)
            EXPECT_EQ(got.busy, row->end == EndTest::DrawAtLeast ? got.alive - 1 : got.alive); // Draw ends it
        else if (row->busy == BusyRule::HoldByte)
            EXPECT_EQ(got.busy, (row->busyLimit - row->start) / row->step);
        else if (row->busy == BusyRule::NeverBusy)
            EXPECT_EQ(got.busy, 0);
    }
}

TEST_F(BannerTest, TheStartBannerShrinksInHoldsAndFadesOut)
{
    CDuelStartEffect banner; // 320 x 96
    struct Step {
        int frame;
        int width; // 0: nothing drawn
        int height;
    };
    // b = cos(2t)/512 + 256: 383 at t = 8, 346 at t = 32, the picture's own size from t = 64;
    // nothing at t = 320. Sizes inside the keyed border.
    const Step steps[] = {{1, 475, 140}, {4, 429, 127}, {8, 318, 94}, {30, 318, 94}, {40, 0, 0}};
    int frame = 0;
    for (const Step& s : steps) {
        while (frame < s.frame)
            Frame(banner), ++frame;
        SCOPED_TRACE(s.frame);
        const std::optional<Rect> box = DrawnBox();
        if (s.width == 0) {
            EXPECT_FALSE(box);
            continue;
        }
        ASSERT_TRUE(box);
        EXPECT_NEAR(box->Width(), s.width, 2);
        EXPECT_NEAR(box->Height(), s.height, 2);
        EXPECT_NEAR((box->left + box->right) / 2, 400, 1);
        EXPECT_NEAR((box->top + box->bottom) / 2, 300, 1);
    }
    EXPECT_EQ(banner.enabled, 0);
    EXPECT_EQ(banner.phase, 320);
}

TEST_F(BannerTest, FullScreenRequestsFromBothBannersAndTheStartBannersEndOpensIt)
{
    CDuelTransition transition;
    CDuelStartEffect start;
    EXPECT_TRUE(transition.requestedDirection);
    EXPECT_EQ(transition.kind, CDuelTransition::kCentreDimmed);
    EXPECT_EQ(transition.step, 32);
    transition.kind = -1; // a second request would write it again
    CDuelEndEffect end(1, 0);
    EXPECT_EQ(transition.kind, -1);
    for (int i = 0; i < 40; ++i)
        Frame(start);
    EXPECT_FALSE(transition.requestedDirection);
    EXPECT_EQ(end.enabled, 1);
}

TEST_F(BannerTest, TheEndBannerPlaysTheResultMusicAndStaysOpaqueAfterItsHold)
{
    const struct {
        int32_t result;
        SoundHandle music;
        uint32_t colour; // the writer's colour of picture `result`
    } cases[] = {{0, DuelSound::kMusicWin, 0x2080C0},
                 {1, DuelSound::kMusicLose, 0xC02040},
                 {2, DuelSound::kMusicLose, 0x808080}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        sounds_.played.clear();
        CDuelEndEffect banner(c.result, 0);
        EXPECT_EQ(sounds_.Handles(), std::vector<SoundHandle>{c.music});
        for (int i = 0; i < 128; ++i)
            Frame(banner);
        EXPECT_EQ(banner.phase, 512);
        EXPECT_TRUE(banner.IsEnabled()); // t just reached 512
        Frame(banner);
        EXPECT_FALSE(banner.IsEnabled());
        EXPECT_EQ(banner.phase, 512);
        EXPECT_EQ(banner.enabled, 1);
        for (int i = 0; i < 50; ++i)
            Frame(banner);
        // Left of the number, inside the frame: the picture's colour, unblended.
        EXPECT_EQ(PixelAt(300, 300), c.colour);
        EXPECT_EQ(sounds_.played.size(), 1u);
    }
}

TEST_F(BannerTest, TheEndBannerFadesInOver32Frames)
{
    CDuelEndEffect banner(0, 0);
    Frame(banner); // t = 4: sin(4) >> 8 = 12
    const uint32_t dim = PixelAt(300, 300);
    EXPECT_LT(dim & 0xFF, 0x30u);
    EXPECT_GT(dim & 0xFF, 0u);
    for (int i = 0; i < 31; ++i)
        Frame(banner);
    EXPECT_EQ(PixelAt(300, 300), 0x2080C0u); // t = 128: opaque
}

TEST_F(BannerTest, ShowStartAddsTheCaptionOfTheKindAndTheCaptionsNeverProlongTheWait)
{
    const struct {
        int kind;
        const char* caption; // null: none
    } cases[] = {{kSetupSingle, nullptr},         {kSetupLan, "CPeerWaitCaption"}, {kSetupReplay, nullptr},
                 {kSetupReplay5, "CDemoCaption"}, {kSetupTutorial, nullptr},       {kSetupCpuVsCpu, "CDemoCaption"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        DuelBanners::ShowStart(c.kind, [] { return true; });
        ASSERT_EQ(effects_.Size(), c.caption ? 2u : 1u);
        EXPECT_NE(dynamic_cast<CDuelStartEffect*>(effects_[0].Get()), nullptr);
        if (c.caption && std::string(c.caption) == "CDemoCaption")
            EXPECT_NE(dynamic_cast<CDemoCaption*>(effects_[1].Get()), nullptr);
        if (c.caption && std::string(c.caption) == "CPeerWaitCaption")
            EXPECT_NE(dynamic_cast<CPeerWaitCaption*>(effects_[1].Get()), nullptr);
        int busyFrames = 0;
        for (int f = 0; f < 60; ++f) {
            ++FrameCounter;
            TaskRegistry::UpdateAll(DuelEffectMask::kFullScreen | DuelEffectMask::kOverlay);
            TaskRegistry::DrawAll(&screen_, DuelEffectMask::kFullScreen | DuelEffectMask::kOverlay);
            CTaskHolderList::PurgeAll();
            busyFrames += IsAnyDuelEffectAlive() ? 1 : 0;
        }
        EXPECT_EQ(busyFrames, 39); // the banner's 40th frame ends it
        EXPECT_EQ(effects_.Size(), c.caption ? 1u : 0u);
        while (effects_.Size() > 0)
            effects_.EraseAt(0);
    }
}

TEST_F(BannerTest, ShowEndOutsideTheThreeResultsShowsNothing)
{
    for (int result : {3, 4, -1, 1000}) {
        DuelBanners::ShowEnd(result);
        EXPECT_EQ(effects_.Size(), 0u) << result;
    }
    EXPECT_TRUE(sounds_.played.empty());
    DuelBanners::ShowEnd(2);
    ASSERT_EQ(effects_.Size(), 1u);
    EXPECT_EQ(static_cast<CDuelEndEffect*>(effects_[0].Get())->result, 2);
    EXPECT_TRUE(IsAnyDuelEffectAlive());
}

TEST_F(BannerTest, TheDemoCaptionBlinksInTheLowerRightCorner)
{
    CDemoCaption caption; // 160 x 40 at (628, 548)
    const struct {
        int frame;
        bool opaque;
        bool none;
    } steps[] = {{1, false, false}, {16, true, false}, {48, true, false}, {64, false, true}, {80, true, false}};
    int frame = 0;
    for (const auto& s : steps) {
        while (frame < s.frame)
            Frame(caption), ++frame;
        SCOPED_TRACE(s.frame);
        EXPECT_FALSE(caption.IsEnabled());
        const std::optional<Rect> box = DrawnBox();
        if (s.none) {
            EXPECT_FALSE(box);
            continue;
        }
        ASSERT_TRUE(box);
        EXPECT_EQ(box->right, 788 - 1);
        EXPECT_EQ(box->bottom, 588 - 1);
        EXPECT_EQ(PixelAt(640, 568) == 0x206040u, s.opaque);
    }
}

TEST_F(BannerTest, ThePeerWaitCaptionShowsOnlyAfter57FramesAndSlidesBack)
{
    bool waiting = true;
    CPeerWaitCaption caption([&] { return waiting; }); // 200 x 40, centred on x = 525
    for (int f = 1; f <= 56; ++f) {
        Frame(caption);
        if (f == 1 || f == 28 || f == 56)
            ASSERT_FALSE(DrawnBox()) << f;
    }
    Frame(caption); // slide 228: the caption's lower edge peeks in
    std::optional<Rect> box = DrawnBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->top, 0);
    EXPECT_LT(box->bottom, 16);
    EXPECT_EQ(box->left, 425 + 1);
    EXPECT_EQ(box->right, 625 - 1);
    for (int f = 0; f < 7; ++f)
        Frame(caption);
    EXPECT_EQ(caption.slide, 256);
    box = DrawnBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->top, 16 + 1);
    EXPECT_EQ(box->bottom, 56 - 1);

    waiting = false;
    for (int f = 0; f < 8; ++f)
        Frame(caption);
    EXPECT_EQ(caption.slide, 224);
    EXPECT_FALSE(DrawnBox());
    EXPECT_EQ(caption.shown, 0);
}

TEST_F(BannerTest, ThePeerWaitCaptionWaitsWhileAnEffectRuns)
{
    CPeerWaitCaption caption([] { return true; });
    DuelBanners::ShowEnd(0); // busy for 128 frames
    for (int f = 0; f < 60; ++f)
        Frame(caption);
    EXPECT_EQ(caption.shown, 0);
    EXPECT_EQ(caption.slide, 0);
    CPeerWaitCaption noQuery{PeerWaitQuery{}};
    Frame(noQuery);
    EXPECT_EQ(noQuery.shown, 0);
}

TEST_F(BannerTest, TheClickRippleGrowsTheCursorPictureWhileItFades)
{
    CClickRipple bare(100, 100);
    Frame(bare); // no cursor pictures: nothing drawn, and no fault
    EXPECT_FALSE(DrawnBox());

    CFolderPictureList cursor;
    ASSERT_EQ(CResourceList::LoadFromData(cursor, "duel/effect/duelend.txt"), 0);
    CurrentCursorPictures = &cursor; // picture 0: 280 x 80
    CClickRipple ripple(400, 300);
    const struct {
        int frame;
        int width;
        int height;
    } steps[] = {{1, 17, 5}, {8, 140, 40}, {15, 262, 75}};
    int frame = 0;
    for (const auto& s : steps) {
        while (frame < s.frame)
            Frame(ripple), ++frame;
        SCOPED_TRACE(s.frame);
        EXPECT_FALSE(ripple.IsEnabled());
        const std::optional<Rect> box = DrawnBox();
        ASSERT_TRUE(box);
        EXPECT_NEAR(box->Width(), s.width, 1);
        EXPECT_NEAR(box->Height(), s.height, 1);
        EXPECT_NEAR((box->left + box->right) / 2, 400, 1);
    }
    // Fading: at t = 240 the picture is faint.
    EXPECT_LT(PixelAt(400 - 120, 300) & 0xFF, 0x30u);
    EXPECT_EQ(ripple.enabled, 1);
    Frame(ripple);
    EXPECT_EQ(ripple.enabled, 0);
}

} // namespace
