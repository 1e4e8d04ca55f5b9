#include "screens/duel/phase_banner.h"

#include <gtest/gtest.h>

#include "duel_screen_fixture.h"
#include "screens/duel/duel_screen.h"
#include "support/duel_sound_recorder.h"

namespace {

using TestSupport::DuelDataWriter;

class PhaseDisplayTest : public DuelScreenTest {
protected:
    // Frames until the indicator is still; -1 past the limit.
    int FramesUntilStill(int limit = 200)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            ++FrameCounter;
            TaskRegistry::UpdateAll(1);
            TaskRegistry::DrawAll(&screen_, 1);
            if (!PhaseIndicatorIsAnimating())
                return frame;
        }
        return -1;
    }
    int BannerFrames(int limit = 200)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            TaskRegistry::UpdateAll(1);
            if (!indicator_.banner.IsShowing())
                return frame;
        }
        return -1;
    }
    // A point on button i.
    static int32_t ButtonX() { return DuelDataWriter::kPhaseButtonX + 3; }
    static int32_t ButtonY(int i) { return DuelDataWriter::kPhaseButtonY + 60 * i + 20; }

    TestSupport::DuelSoundRecorder sounds_;
    CPhaseIndicator indicator_{0};
};

TEST_F(PhaseDisplayTest, SameSideShowsTheCaptionOnly)
{
    EXPECT_FALSE(PhaseIndicatorIsAnimating());
    indicator_.SetPhase(0, 2);
    EXPECT_EQ(indicator_.banner.kind, 2);
    EXPECT_EQ(indicator_.turnProgress, CPhaseIndicator::kTurnDone);
    EXPECT_TRUE(sounds_.played.empty());
    EXPECT_EQ(FramesUntilStill(), 16);
}

TEST_F(PhaseDisplayTest, ANewSideFlipsAndShowsTheTurnCaptionThenThePhaseCaption)
{
    indicator_.SetPhase(1, 0);
    EXPECT_EQ(indicator_.banner.kind, CPhaseBanner::kTurnChange);
    EXPECT_EQ(indicator_.banner.side, 1);
    EXPECT_EQ(sounds_.Handles(), std::vector<SoundHandle>{DuelSound::kTurnChange});
    for (int frame = 1; frame <= 63; ++frame) {
        TaskRegistry::UpdateAll(1);
        ASSERT_TRUE(PhaseIndicatorIsAnimating()) << frame;
        if (frame == 48)
            EXPECT_FALSE(indicator_.banner.IsShowing()); // the turn caption's 48 frames
    }
    TaskRegistry::UpdateAll(1); // the flip's 64th frame: the phase caption follows
    EXPECT_EQ(indicator_.turnProgress, CPhaseIndicator::kTurnDone);
    EXPECT_EQ(indicator_.banner.kind, 0);
    EXPECT_EQ(indicator_.phaseProgress, 0);
    EXPECT_EQ(FramesUntilStill(), 16);
}

TEST_F(PhaseDisplayTest, CaptionLengths)
{
    struct Row {
        int phase;
        int frames;
        std::vector<SoundHandle> sounds;
    };
    const Row rows[] = {{0, 32, {}}, {3, 40, {DuelSound::kBattleTurn}}, {5, 32, {}}};
    for (const Row& r : rows) {
        sounds_.played.clear();
        indicator_.banner.Show(0, r.phase);
        EXPECT_EQ(BannerFrames(), r.frames) << r.phase;
        EXPECT_EQ(sounds_.Handles(), r.sounds) << r.phase;
    }
    indicator_.banner.ShowTurnChange(1);
    EXPECT_EQ(BannerFrames(), 48);
}

// A phase caption comes in as two copies sliding together from either side of the field's
// centre (a frame of that reads like the name written twice, "STSTANDBY") and stands as one
// from the slide's end on.
TEST_F(PhaseDisplayTest, ACaptionConvergesFromTwoMirroredCopiesIntoOne)
{
    struct Extent {
        int32_t left = -1, right = -1;
    };
    const int32_t row = 300; // the caption's middle row
    const auto drawnAt = [&](int32_t progress) {
        indicator_.banner.Show(0, static_cast<int32_t>(DuelPhase::Standby));
        indicator_.banner.progress = progress;
        ClearScreen();
        indicator_.banner.Draw(&screen_);
        Extent e;
        for (int32_t x = 0; x < 800; ++x)
            if (PixelAt(x, row) != 0) {
                e.left = e.left < 0 ? x : e.left;
                e.right = x;
            }
        return e;
    };
    const Extent one = drawnAt(64), later = drawnAt(120);
    ASSERT_GE(one.left, 0);
    EXPECT_EQ(later.left, one.left);
    EXPECT_EQ(later.right, one.right);
    for (int32_t progress : {8, 32, 48, 56}) {
        const Extent two = drawnAt(progress);
        ASSERT_GE(two.left, 0) << progress;
        EXPECT_LT(two.left, one.left) << progress;
        EXPECT_EQ(one.left - two.left, two.right - one.right) << progress; // mirrored about the centre
    }
    // Each copy nearer the centre as the slide goes on.
    EXPECT_GT(drawnAt(56).left, drawnAt(32).left);
    EXPECT_EQ(drawnAt(0).left, -1); // not yet visible
}

TEST_F(PhaseDisplayTest, TheBattlePhaseFadesInMoreSlowly)
{
    indicator_.SetPhase(0, 3);
    EXPECT_EQ(FramesUntilStill(), 8 + 16);
}

TEST_F(PhaseDisplayTest, ButtonsLightByPhaseAndAttackReadyMonsters)
{
    const uint16_t attacker = Monster(1500, 1000);
    Duel().turnState = 2 << 1;
    Duel().turnCounter = 1;
    struct Row {
        int phase;
        bool ready;
        int button;
        bool click;
        int result;
    };
    const Row rows[] = {
        {2, true, 3, true, 3},                            // battle from main 1 with an attacker
        {2, false, 3, true, -1},                          // none able to attack
        {4, true, 3, true, -1},                           // battle lights only in main 1
        {3, true, 4, true, 4},                            // main 2 only in battle
        {2, true, 4, true, -1},  {0, false, 5, true, 5},  // end always
        {4, false, 5, true, 5},  {2, true, 5, false, -1}, // lit, not clicked
        {2, true, 0, true, -1},                           // a button that never lights
        {3, true, 2, true, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "phase " << r.phase << " button " << r.button);
        Duel().ClearRecords();
        Duel().turnState = 2 << 1;
        Duel().turnCounter = 1;
        Duel().Player(0).lifePoints = 8000;
        if (r.ready)
            board_.Monster(0, 2, attacker);
        indicator_.phase = r.phase;
        indicator_.phaseProgress = 256;
        EXPECT_EQ(indicator_.UpdateHighlight(ButtonX(), ButtonY(r.button), r.click), r.result);
        const bool lit = r.result >= 0 || (!r.click && r.button == 5);
        EXPECT_EQ(indicator_.highlighted, lit ? r.button : -1);
    }
}

TEST_F(PhaseDisplayTest, ButtonsArePlacedByTheirPackedLevelsAndDeadWhileBusy)
{
    indicator_.phase = 2;
    struct Row {
        int32_t x, y;
        int button;
    };
    const int32_t bx = DuelDataWriter::kPhaseButtonX, by = DuelDataWriter::kPhaseButtonY;
    const Row rows[] = {
        {bx, by + 3, 0},   {bx + 28, by + 56, 0}, {bx + 29, by + 20, -1}, {bx - 1, by + 20, -1},   {bx, by + 2, -1},
        {bx, by + 57, -1}, {bx, by + 63, 1},      {bx, by + 300 + 56, 5}, {bx, by + 300 + 60, -1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(indicator_.ButtonAt(r.x, r.y), r.button) << r.x << "," << r.y;
    indicator_.SetPhase(0, 4);
    EXPECT_EQ(indicator_.ButtonAt(bx, by + 3), -1);
    EXPECT_EQ(indicator_.UpdateHighlight(ButtonX(), ButtonY(5), true), -1);
}

TEST_F(PhaseDisplayTest, TheDuelScreenAnswersTheRules)
{
    CAnimatedDuelScreen screen;
    indicator_.phase = 0;
    EXPECT_EQ(screen.PhaseButtonClicked(), 0); // no mouse: nothing clicked
    EXPECT_EQ(screen.PhaseIndicatorIsAnimating(), 0);
    PhaseIndicator::SetPhase(0, 1);
    EXPECT_EQ(screen.PhaseIndicatorIsAnimating(), 1);
}

TEST_F(PhaseDisplayTest, TheLitButtonFadesInOnTheOwnRow)
{
    indicator_.SetPhase(0, 1);
    const int32_t x = ButtonX(), y = ButtonY(1);
    ClearScreen();
    indicator_.Draw(&screen_);
    const uint32_t start = PixelAt(x, y); // phase progress 0: the unlit quarter
    EXPECT_EQ(start, 0x202060u);
    FramesUntilStill();
    ClearScreen();
    indicator_.Draw(&screen_);
    EXPECT_EQ(PixelAt(x, y), 0x8080FFu); // lit
    ClearScreen();
    indicator_.Draw(&screen_);
    EXPECT_EQ(PixelAt(x, ButtonY(0)), 0x202060u); // the others unlit
}

} // namespace
