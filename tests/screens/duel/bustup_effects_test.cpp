#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_counter.h"
#include "core/random.h"
#include "game/duel_transition.h"
#include "game/scene.h"
#include "game/scene_manager.h"
#include "game/scene_stage.h"
#include "gfx/blend_tables.h"
#include "gfx/canvas_factory.h"
#include "platform/headless/headless_sound.h"
#include "save/duel_setup.h"
#include "screens/duel/bustup_effects.h"
#include "screens/duel/bustup_scene.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/duel_scene_links.h"
#include "screens/duel/rival_reaction.h"
#include "sound/sound_bank.h"
#include "support/base_folder_scope.h"
#include "support/duel_data_writer.h"
#include "support/duel_sound_recorder.h"
#include "support/open_sound_bank.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"
#include "support/voice_folder.h"

namespace {

using BustupScript::Draw;
using BustupScript::DrawKind;

// ------------------------------------------------------------------ the script interpreter

// A synthetic script: origin (100, 50), the frame's corners, the first track's descriptor at 5
// with pictures 6 and 7, the second's at 8 with pictures 9 to 12 (entry 8 also is the place
// operation 5 moves towards).
std::vector<int32_t> Script(int32_t first, int32_t second = 0)
{
    return {100050, 0, 10000, 5, 10005, first, 1002, 3004, second, 5006, 7008, 9010, 11012};
}

// Picture j at its own entry's place.
Draw At(const std::vector<int32_t>& s, int32_t j, DrawKind kind = DrawKind::Picture, int32_t value = 0)
{
    Draw d;
    d.kind = kind;
    d.picture = j;
    d.x = 100 + s[static_cast<size_t>(j)] / 1000;
    d.y = 50 + s[static_cast<size_t>(j)] % 1000;
    d.value = value;
    return d;
}

Draw AtPoint(int32_t j, int32_t x, int32_t y, DrawKind kind = DrawKind::Picture, int32_t value = 0)
{
    Draw d;
    d.kind = kind;
    d.picture = j;
    d.x = x;
    d.y = y;
    d.value = value;
    return d;
}

std::vector<Draw> Track(const std::vector<int32_t>& s, int32_t track, int32_t counter, uint32_t frame,
                        int32_t voiceFrames)
{
    std::vector<Draw> out;
    BustupScript::PlanTrack(s, track, {counter, frame, voiceFrames}, out);
    return out;
}

TEST(BustupScript, TheFrameIsMappedOntoCornersOneTwoFourThree)
{
    const std::vector<int32_t> s = Script(0, 0);
    const std::vector<Draw> plan = BustupScript::Plan(s, {0, 0, 32});
    ASSERT_EQ(plan.size(), 1u) << "both tracks off";
    EXPECT_EQ(plan[0].kind, DrawKind::Frame);
    const Point expected[4] = {{100, 50}, {110, 50}, {110, 55}, {100, 55}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(plan[0].corners[i], expected[i]) << i;
    EXPECT_TRUE(BustupScript::Plan(std::vector<int32_t>{1, 2, 3}, {0, 0, 32}).empty()) << "too short for a frame";
}

TEST(BustupScript, OperationsOfTheFirstTrack)
{
    struct Case {
        const char* what;
        int32_t descriptor, counter;
        uint32_t frame;
        int32_t voiceFrames;
        std::function<std::vector<Draw>(const std::vector<int32_t>&)> expected;
    };
    using V = std::vector<Draw>;
    const Case cases[] = {
        {"op 1 closed phase", 1, 0, 0, 32, [](auto&) { return V{}; }},
        {"op 1 first blink", 1, 0, 2, 32, [](auto& s) { return V{At(s, 6)}; }},
        {"op 1 second blink", 1, 0, 4, 32, [](auto& s) { return V{At(s, 7)}; }},
        {"op 1 third blink", 1, 0, 6, 32, [](auto& s) { return V{At(s, 6)}; }},
        {"op 1 with alpha", 1001, 0, 4, 32, [](auto& s) { return V{At(s, 7, DrawKind::Alpha)}; }},
        {"op 2 while (c & 0x18) is 0", 2, 0, 2, 32, [](auto& s) { return V{At(s, 6)}; }},
        {"op 2 otherwise", 2, 0, 10, 32, [](auto&) { return V{}; }},
        {"op 9 while (c & 0x18) is set", 9, 0, 8, 32, [](auto& s) { return V{At(s, 7)}; }},
        {"op 9 otherwise blinks", 9, 0, 34, 32, [](auto& s) { return V{At(s, 6)}; }},
        {"op 3 before f", 3, 72, 0, 20, [](auto&) { return V{}; }},
        {"op 3 at f", 3, 80, 0, 20, [](auto& s) { return V{At(s, 6)}; }},
        {"op 3 held at max(p - 1, 1)", 3, 400, 0, 20, [](auto& s) { return V{At(s, 7)}; }},
        {"op 8 with f capped at 16", 8, 120, 0, 64, [](auto&) { return V{}; }},
        {"op 8 at 16", 8, 128, 0, 64, [](auto& s) { return V{At(s, 6)}; }},
        {"op 10 draws k + 2 + i first", 10, 80, 0, 20,
         [](auto& s) {
             return V{At(s, 8), At(s, 6)};
         }},
        {"op 4 before L / 2", 4, 72, 0, 20, [](auto&) { return V{}; }},
        {"op 4 from L / 2", 4, 80, 0, 20, [](auto& s) { return V{At(s, 6)}; }},
        {"op 5 one sprite halfway", 5, 0, 0, 32,
         [](auto&) { return V{AtPoint(6, 100 + 3, 50 + 3, DrawKind::Scaled, 65536)}; }},
        {"op 6 wiping", 6, 100, 0, 32, [](auto& s) { return V{At(s, 6, DrawKind::Wipe, 50)}; }},
        {"op 6 wiped", 6, 512, 0, 32, [](auto& s) { return V{At(s, 6, DrawKind::Quad)}; }},
        {"op 7 before 64", 7, 56, 0, 32, [](auto&) { return V{}; }},
        {"op 7 at 64", 7, 64, 0, 32, [](auto& s) { return V{At(s, 6)}; }},
        {"op 7 a step on", 7, 88, 0, 32, [](auto& s) { return V{At(s, 7)}; }},
        {"op 7 held at the last picture", 7, 64 + 24 * 40, 0, 32, [](auto& s) { return V{At(s, 12)}; }},
        {"op 11 at the start", 11, 0, 0, 20, [](auto& s) { return V{At(s, 6)}; }},
        {"op 11 halfway", 11, 40, 0, 20, [](auto&) { return V{AtPoint(6, 100 + 2, 50 + 3)}; }},
        {"op 11 arrived", 11, 160, 0, 20, [](auto&) { return V{AtPoint(6, 100 + 3, 50 + 4)}; }},
        {"op 12 third picture", 12, 72, 0, 32, [](auto& s) { return V{At(s, 9)}; }},
        {"op 12 wraps over the seven", 12, 192, 0, 32, [](auto& s) { return V{At(s, 7)}; }},
        {"op 13 short voice", 13, 128, 0, 20,
         [](auto& s) {
             return V{At(s, 6), At(s, 7, DrawKind::Rising, 128)};
         }},
        {"op 13 long voice", 13, 256, 0, 64,
         [](auto& s) {
             return V{At(s, 6), At(s, 7, DrawKind::Rising, 128)};
         }},
        {"op 13 done", 13, 4000, 0, 20,
         [](auto& s) {
             return V{At(s, 6), At(s, 7, DrawKind::Rising, 256)};
         }},
        {"op 0 is off", 0, 128, 2, 32, [](auto&) { return V{}; }},
        {"op 14 is off", 14, 128, 2, 32, [](auto&) { return V{}; }},
        {"a negative entry is off", -1001, 128, 2, 32, [](auto&) { return V{}; }},
    };
    for (const Case& c : cases) {
        const std::vector<int32_t> s = Script(c.descriptor, 5004);
        EXPECT_EQ(Track(s, BustupScript::kFirstTrack, c.counter, c.frame, c.voiceFrames), c.expected(s)) << c.what;
    }
}

TEST(BustupScript, TheSecondTrackStartsAtEntryNine)
{
    const std::vector<int32_t> s = Script(0, 7);
    EXPECT_EQ(Track(s, BustupScript::kSecondTrack, 64, 0, 32), std::vector<Draw>{At(s, 9)});
    const std::vector<int32_t> blink = Script(14, 1);
    const std::vector<Draw> plan = BustupScript::Plan(blink, {0, 4, 32});
    ASSERT_EQ(plan.size(), 2u) << "the first track off, the second on";
    EXPECT_EQ(plan[1], At(blink, 10));
}

TEST(BustupScript, OperationTwelveOnAShortScriptDrawsNothing)
{
    // The first track's modulus is entries - 6, the second's entries - 9: zero here.
    const std::vector<int32_t> first = {100050, 0, 10000, 5, 10005, 12};
    EXPECT_TRUE(Track(first, BustupScript::kFirstTrack, 48, 0, 32).empty());
    const std::vector<int32_t> second = {100050, 0, 10000, 5, 10005, 0, 1002, 3004, 12};
    EXPECT_TRUE(Track(second, BustupScript::kSecondTrack, 48, 0, 32).empty());
    EXPECT_TRUE(BustupScript::Plan(second, {48, 0, 32}).size() == 1) << "only the frame";
}

TEST(BustupScript, VoiceLengthInFrames)
{
    EXPECT_EQ(BustupScript::VoiceFrames(700), 21);
    EXPECT_EQ(BustupScript::VoiceFrames(32), 0);
    EXPECT_EQ(BustupScript::VoiceFrames(0), 32) << "no length";
    EXPECT_EQ(BustupScript::VoiceFrames(-1), 32) << "no sound bank";
}

// ------------------------------------------------------------------ the portraits

class SurfaceMaker final : public CCanvasFactory {
public:
    CCanvas* Create() override { return new CSurface; }
};

// The portraits' data in a base folder, a headless 32-bit display and a stage of their own.
class BustupTest : public ::testing::Test {
protected:
    BustupTest()
    {
        BlendTables::EnsureBlendTables();
        TestSupport::DuelDataWriter(dir_.Path()).WriteBustup();
        base_ = std::make_unique<TestSupport::BaseFolderScope>(dir_.Path());
        CanvasFactoryHolder().Init(new SurfaceMaker, true);
        BustupStage::Set(&stage_);
        screen_.Recreate(800, 600, false);
        FrameCounter = 0;
    }
    ~BustupTest() override
    {
        BustupStage::Set(nullptr);
        SetLastDuelResult(0);
        CanvasFactoryHolder().Release();
        SoundBank::Shutdown();
    }

    // Updates (and draws) the task until it ends; the number of updates it took.
    int RunToEnd(CTask& task, int limit = 200000)
    {
        for (int n = 1; n <= limit; ++n) {
            task.Update();
            task.Draw(&screen_);
            if (!task.IsEnabled())
                return n;
        }
        return -1;
    }

    // The sound bank on a voice folder whose voices are never rendered: none ever ends.
    bool OpenSoundBank()
    {
        TestSupport::WriteVoiceFolder(voices_.Path(), {});
        return TestSupport::OpenSoundBank(voices_.Path() + "/");
    }

    TestSupport::TempDir dir_;
    TestSupport::TempDir voices_;
    TestSupport::HeadlessDisplayScope display_{kPixelXrgb32};
    std::unique_ptr<TestSupport::BaseFolderScope> base_;
    CSceneStage stage_;
    CSurface screen_;
};

TEST_F(BustupTest, WithoutASoundDeviceEachPortraitEndsRightAfterItsMinimum)
{
    struct Case {
        const char* what;
        std::function<CTask*()> make;
        int updates;
    };
    // The counter steps 4 (8 for the reaction) a frame; the finished mark is reached at the
    // first counter past the minimum, then the margin runs.
    const Case cases[] = {
        {"start: past 384, then 256", [] { return new CBustupStart(); }, 97 + 64},
        {"result: past 480, then 128", [] { return new CBustupResult(); }, 121 + 32},
        {"summon: from 353, then 96", [] { return new CBustupSummon(0); }, 89 + 24},
        {"trial: 768", [] { return new CTrialTitle(); }, 192},
        {"reaction: past 255", [] { return new CBustupReaction("bust_up/reaction05.txt", 0x10000045, 1); }, 32},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CTask> task(c.make());
        EXPECT_EQ(RunToEnd(*task), c.updates) << c.what;
    }
}

TEST_F(BustupTest, ThePortraitJumpsToTheFinishedMarkOnceTheVoiceHasEnded)
{
    CBustupStart start;
    for (int n = 0; n < 96; ++n)
        start.Update();
    EXPECT_EQ(start.counter, 384);
    start.Update();
    EXPECT_EQ(start.counter, CBustupPortrait::kFinished);
    EXPECT_EQ(start.voice, 0x10000025u + static_cast<SoundHandle>(start.variant));
    EXPECT_GE(start.variant, 0);
    EXPECT_LT(start.variant, 3);
}

TEST_F(BustupTest, TheStartPortraitSpeaksAtCounter128)
{
    TestSupport::DuelSoundRecorder sounds;
    CBustupStart start;
    for (int n = 0; n < 31; ++n)
        start.Update();
    EXPECT_TRUE(sounds.played.empty());
    start.Update();
    EXPECT_EQ(sounds.Handles(), std::vector<SoundHandle>{start.voice});
}

TEST_F(BustupTest, TheResultPortraitsListAndVariant)
{
    struct Case {
        int32_t lastResult;
        int32_t lines; // entry 0's y in the written lists
        SoundHandle base;
    };
    const Case cases[] = {{1, 3, 0x1000005d}, {0, 3, 0x1000005d}, {2, 2, 0x10000059}, {3, 0, 0x1000005c}};
    for (const Case& c : cases) {
        SetLastDuelResult(c.lastResult);
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            SharedRandom().Seed(seed);
            CRandom copy;
            copy.Seed(seed);
            CBustupResult result;
            const int32_t expected =
                c.lines > 0 ? static_cast<int32_t>(copy.Next() % static_cast<uint32_t>(c.lines)) : 0;
            EXPECT_EQ(result.variant, expected) << "result " << c.lastResult << ", seed " << seed;
            EXPECT_EQ(result.voice, c.base + static_cast<SoundHandle>(expected));
        }
    }
    EXPECT_EQ(BustupResult::Variant(0, 12345), 0) << "entry 0's y of 0";
    EXPECT_EQ(BustupResult::Variant(3, 7), 1);
    EXPECT_STREQ(BustupResult::Layout(2), "bust_up/lose.txt");
    EXPECT_STREQ(BustupResult::Layout(3), "bust_up/draw.txt");
    EXPECT_STREQ(BustupResult::Layout(0), "bust_up/win.txt");
}

TEST_F(BustupTest, TheReactionPlaysItsQueuedVoiceAfterTheFirst)
{
    TestSupport::DuelSoundRecorder sounds;
    CBustupReaction reaction("bust_up/reaction13.txt", 0x10000028, 0x1000002c, 1);
    EXPECT_EQ(reaction.priority, CBustupReaction::kPriority);
    reaction.Update();
    EXPECT_EQ(sounds.Handles(), std::vector<SoundHandle>{0x10000028}) << "the first voice at counter 8";
    reaction.Update();
    EXPECT_EQ(sounds.Handles(), (std::vector<SoundHandle>{0x10000028, 0x1000002c}));
    EXPECT_EQ(reaction.voice, 0x1000002cu);
    EXPECT_EQ(reaction.queuedVoice, 0u);
    EXPECT_EQ(RunToEnd(reaction), 30) << "then to counter 256";
}

TEST_F(BustupTest, AVoiceThatNeverEndsKeepsThePortraitAlive)
{
    ASSERT_TRUE(OpenSoundBank());
    CBustupReaction reaction("bust_up/reaction05.txt", 0x10000045, 1);
    EXPECT_EQ(RunToEnd(reaction, 400), -1);
    // Row 0x45 of the voice folder lasts 700 ms: 21 frames.
    EXPECT_EQ(reaction.voiceFrames, 21);
    CBustupStart start;
    EXPECT_EQ(RunToEnd(start, 400), -1);
    EXPECT_LT(start.counter, CBustupPortrait::kFinished);
}

TEST_F(BustupTest, TheReactionHoldsTheTutorialGuideWhileItRuns)
{
    DuelGuideRecord guide;
    DuelGuide::Set(&guide);
    {
        CBustupReaction reaction("bust_up/reaction05.txt", 0x10000045, 1);
        EXPECT_EQ(guide.active, 1);
        EXPECT_EQ(guide.mode, 3);
        EXPECT_EQ(guide.lengthFrames, 32);
        RunToEnd(reaction);
        EXPECT_EQ(guide.active, 0);
    }
    guide.busy = 1;
    {
        CBustupSummon summon(1);
        EXPECT_EQ(guide.active, 0) << "a busy guide is left alone";
    }
    guide.busy = 0;
    {
        CBustupSummon summon(1);
        EXPECT_EQ(guide.mode, 6);
        EXPECT_EQ(guide.pictures, &summon.pictures);
    }
    EXPECT_EQ(guide.active, 0) << "released with the portrait";
    DuelGuide::Set(nullptr);
}

TEST_F(BustupTest, TheReactionAsksForTheDuelTransitionAndOpensItAgain)
{
    {
        CBustupReaction alone("bust_up/reaction05.txt", 0x10000045, 1);
        EXPECT_EQ(alone.mask, DuelEffectMask::kFieldAndFullScreen)
            << "without a duel transition no full-screen pass exists";
    }
    CDuelTransition transition;
    transition.stage = &stage_;
    CBustupReaction reaction("bust_up/reaction05.txt", 0x10000045, 1);
    EXPECT_EQ(reaction.mask, DuelEffectMask::kFullScreen);
    EXPECT_TRUE(transition.requestedDirection) << "the full-screen pass needs it";
    EXPECT_EQ(RunToEnd(reaction), 32);
    EXPECT_FALSE(transition.requestedDirection);
}

// ------------------------------------------------------------------ the interlude

class SceneManagerSpy final : public CSceneManager {
public:
    SceneManagerSpy() : CSceneManager(COwnerHolder<CSceneFactory>()) {}
    void PostChange(int32_t id) override { changes.push_back(id); }
    std::vector<int32_t> changes;
};

class BustupSceneTest : public BustupTest {
protected:
    ~BustupSceneTest() override
    {
        InterludeKind = 0;
        InterludeNextScene = 0;
    }

    // Frames until the scene leaves; the number of frames, -1 when it never does.
    int RunScene(CBustupScene& scene, int limit = 2000)
    {
        scene.manager = &manager_;
        scene.Enter();
        for (int n = 1; n <= limit; ++n) {
            ++FrameCounter;
            scene.Frame(&screen_);
            CTaskHolderList::PurgeAll();
            if (scene.HasLeft())
                return n;
        }
        return -1;
    }

    SceneManagerSpy manager_;
};

TEST_F(BustupSceneTest, TheInterludeLeavesForTheNextSceneThroughTransition75)
{
    struct Case {
        int32_t kind, next, frames;
    };
    // The frame whose update ends the portrait finds nothing alive; no portrait for kind 7.
    const Case cases[] = {
        {0, kSceneDuel, 161}, {1, kSceneTitleMenu, 153}, {2, kSceneDuelResult, 192}, {7, kSceneList, 1}};
    for (const Case& c : cases) {
        InterludeKind = c.kind;
        InterludeNextScene = c.next;
        manager_.changes.clear();
        stage_.active = 0;
        CBustupScene scene(DuelSceneShell{&stage_, nullptr, nullptr, nullptr});
        EXPECT_EQ(RunScene(scene), c.frames) << "kind " << c.kind;
        EXPECT_EQ(manager_.changes, std::vector<int32_t>{c.next});
        EXPECT_EQ(stage_.active, 1);
        EXPECT_EQ(stage_.effect, 75);
        EXPECT_EQ(stage_.progress.start, 0);
        EXPECT_EQ(stage_.progress.end, 256);
        EXPECT_EQ(stage_.progress.step, 16);
        scene.Frame(&screen_);
        EXPECT_EQ(manager_.changes.size(), 1u) << "asked once";
    }
}

TEST_F(BustupSceneTest, APortraitWhoseVoiceNeverEndsKeepsTheInterludeOpen)
{
    ASSERT_TRUE(OpenSoundBank());
    InterludeKind = 1;
    InterludeNextScene = kSceneTitleMenu;
    CBustupScene scene(DuelSceneShell{&stage_, nullptr, nullptr, nullptr});
    EXPECT_EQ(RunScene(scene, 1000), -1);
    EXPECT_TRUE(scene.IsPortraitAlive());
    EXPECT_TRUE(manager_.changes.empty());
}

TEST_F(BustupSceneTest, TheInterludeComposesItsPortraitInStageLayerTwo)
{
    InterludeKind = 0;
    InterludeNextScene = kSceneDuel;
    CBustupScene scene(DuelSceneShell{&stage_, nullptr, nullptr, nullptr});
    scene.manager = &manager_;
    scene.Enter();
    for (int n = 0; n < 40; ++n)
        scene.Frame(&screen_);
    // The backdrop fills the layer and the frame; the portrait has been composed in by now.
    auto* layer = dynamic_cast<CSurface*>(stage_.LayerSurface(2));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(TestSupport::SurfacePixelAt(*layer, 10, 10) & 0xFFFFFF, 0x183050u);
    EXPECT_EQ(TestSupport::SurfacePixelAt(*layer, 400, 200) & 0xFFFFFF, 0xC08060u);
    EXPECT_EQ(TestSupport::SurfacePixelAt(screen_, 400, 200) & 0xFFFFFF, 0xC08060u);
}

} // namespace
