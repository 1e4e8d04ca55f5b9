#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "duel/cpu/cpu.h"
#include "duel/effects/effects.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/log/duel_log.h"
#include "game/scene_stage.h"
#include "gfx/blend_tables.h"
#include "platform/headless/headless_sound.h"
#include "save/duel_record.h"
#include "save/duel_setup.h"
#include "screens/duel/bustup_effects.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/duel_scene.h"
#include "screens/duel/rival_reaction.h"
#include "sound/sound_bank.h"
#include "support/base_folder_scope.h"
#include "support/cvc_duels.h"
#include "support/duel_checks.h"
#include "support/duel_data_writer.h"
#include "support/frame_writer.h"
#include "support/headless_duel_runner.h"
#include "support/open_sound_bank.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"
#include "support/voice_folder.h"

namespace {

using namespace TestSupport;

// A computer duel played through the duel scene with the rival's portraits and voices on (the
// portraits' data written, the sound bank open on a headless device that plays the voices out
// at the game's pace) ends as the headless presentation ends it: the reactions change when
// things happen on screen, never what happens.
class RivalReactionsInADuel : public ::testing::Test {
protected:
    RivalReactionsInADuel()
    {
        BlendTables::EnsureBlendTables();
        DuelScreen::ClearPending();
        Effects::Install();
        Cpu::Install();
        DuelDataWriter data(dir_.Path());
        data.WriteAll();
        data.WriteBustup();
        base_ = std::make_unique<BaseFolderScope>(dir_.Path());
        screen_.Recreate(800, 600, false);
        FaceDownReactionTurn = kFaceDownReactionTurnStart;
    }
    ~RivalReactionsInADuel() override
    {
        SoundBank::Shutdown();
        DuelSetupKind() = 0;
        Cpu::Uninstall();
        Effects::Uninstall();
        FaceDownReactionTurn = kFaceDownReactionTurnStart;
    }

    struct Run {
        HeadlessDuelRunner::Outcome outcome;
        std::vector<std::string> boards;
        std::set<const CTask*> reactions; // the portraits and voice tasks seen
    };

    void Decks(const CvcSetup& setup)
    {
        save_.decks[0] = MakeCvcDeck(cards_, setup.decks[0]);
        save_.decks[1] = MakeCvcDeck(cards_, setup.decks[1]);
    }

    static void KeepBoard(Run& run)
    {
        if (DuelProgress::Busy(Duel()))
            return;
        std::string board = BoardDigest(Duel());
        if (run.boards.empty() || run.boards.back() != board)
            run.boards.push_back(std::move(board));
    }

    Run Headless(const CvcCase& c)
    {
        const CvcSetup setup = CvcSetupOf(c);
        Decks(setup);
        save_.setupKind = kSetupCpuVsCpu;
        HeadlessDuelRunner runner;
        Run run;
        run.outcome = runner.RunDuel(CvcRunnerSetup(setup), [&run] { KeepBoard(run); });
        save_.setupKind = 0;
        return run;
    }

    // The case's decks and set-up prepared for a duel of the kind, as the scene starts it.
    void Prepare(const CvcCase& c, int kind)
    {
        const CvcSetup setup = CvcSetupOf(c);
        Decks(setup);
        save_.setupKind = kind;
        DuelSetupKind() = kind;
        DuelSetup() = {1300, 0, setup.firstPlayer, static_cast<uint32_t>(setup.seed)};
    }

    // The rival's portraits and voice tasks running now.
    static std::vector<const CTask*> Reactions()
    {
        std::vector<const CTask*> found;
        if (const CTaskHolderList* effects = DuelEffects::Installed())
            for (size_t i = 0; i < effects->Size(); ++i)
                if (const CTask* t = (*effects)[i].Get();
                    dynamic_cast<const CBustupReaction*>(t) || dynamic_cast<const CVoiceTask*>(t))
                    found.push_back(t);
        return found;
    }

    Run Scene(const CvcCase& c)
    {
        Prepare(c, kSetupCpuVsCpu);
        DuelRecordStub record;
        Run run;
        {
            CDuelScene scene(DuelSceneShell{&stage_, nullptr, nullptr, nullptr});
            scene.Enter();
            for (run.outcome.frames = 1; run.outcome.frames <= kMaxFrames; ++run.outcome.frames) {
                KeepBoard(run);
                if (scene.FrameResult(&screen_) != 0) {
                    run.outcome.finished = true;
                    break;
                }
                for (const CTask* t : Reactions())
                    run.reactions.insert(t);
                // The game's pace: one frame of sound.
                SoundBank::Update();
                if (Platform::CHeadlessSoundDevice* device = Platform::CHeadlessSoundDevice::Live())
                    device->Render(44100 / 30);
            }
        }
        run.outcome.result = Duel().mode >> kModeResultShift & 3;
        run.outcome.finalDigest = BoardDigest(Duel());
        run.outcome.record = record.commands;
        save_.setupKind = 0;
        return run;
    }

    // What a replay showed: per frame the picture's hash and the command being presented.
    struct Shown {
        std::vector<uint64_t> frameHashes;
        std::vector<uint16_t> commands;
        int reactionFrames = 0;
        bool finished = false;
        std::string finalDigest;
    };

    static uint64_t FrameHash(const CSurface& surface)
    {
        uint64_t h = 14695981039346656037u; // FNV-1a
        for (uint32_t pixel : SurfaceFrame(surface).pixels)
            h = (h ^ pixel) * 1099511628211u;
        return h;
    }

    // The record played back (kind 4) through the duel scene, every frame drawn.
    Shown ReplayScene(const CvcCase& c, const std::vector<DuelLogEntry>& commands)
    {
        Prepare(c, kSetupReplay);
        DuelRecordStub record;
        record.commands = commands;
        Shown shown;
        // The screen black, not holding the last picture of the showing before.
        screen_.SetFillColor(0);
        screen_.Fill(nullptr);
        {
            CDuelScene scene(DuelSceneShell{&stage_, nullptr, nullptr, nullptr});
            scene.Enter();
            for (int frame = 0; frame < kMaxFrames && !shown.finished; ++frame) {
                shown.finished = scene.FrameResult(&screen_) != 0;
                // Every eighth picture: enough to see a remark shown apart, at a cost the
                // sanitizer build bears.
                if (frame % 8 == 0)
                    shown.frameHashes.push_back(FrameHash(screen_));
                shown.commands.push_back(static_cast<uint16_t>(Duel().currentCommand.code & 0xFFF));
                shown.reactionFrames += Reactions().empty() ? 0 : 1;
            }
        }
        shown.finalDigest = BoardDigest(Duel());
        save_.setupKind = 0;
        DuelSetupKind() = 0;
        return shown;
    }

    // The record played back headless.
    Shown ReplayHeadless(const CvcCase& c, const std::vector<DuelLogEntry>& commands)
    {
        const CvcSetup setup = CvcSetupOf(c);
        Decks(setup);
        save_.setupKind = kSetupReplay;
        HeadlessDuelRunner runner;
        runner.Record().commands = commands;
        Shown shown;
        const HeadlessDuelRunner::Outcome out = runner.RunDuel(CvcRunnerSetup(setup), [&shown] {
            shown.commands.push_back(static_cast<uint16_t>(Duel().currentCommand.code & 0xFFF));
        });
        shown.finished = out.finished;
        shown.finalDigest = out.finalDigest;
        save_.setupKind = 0;
        return shown;
    }

    static ::testing::AssertionResult SameShow(const Shown& a, const Shown& b)
    {
        if (!a.finished || !b.finished)
            return ::testing::AssertionFailure() << "a replay did not end";
        if (a.frameHashes.size() != b.frameHashes.size() || a.commands.size() != b.commands.size())
            return ::testing::AssertionFailure()
                   << a.commands.size() << " frames, then " << b.commands.size() << " (" << a.reactionFrames << " and "
                   << b.reactionFrames << " with the rival reacting)";
        for (size_t i = 0; i < a.commands.size(); ++i)
            if (a.commands[i] != b.commands[i] ||
                (i % 8 == 0 && i / 8 < a.frameHashes.size() && a.frameHashes[i / 8] != b.frameHashes[i / 8]))
                return ::testing::AssertionFailure()
                       << "frame " << i << " differs (command " << a.commands[i] << ", then " << b.commands[i] << ")";
        if (a.finalDigest != b.finalDigest)
            return ::testing::AssertionFailure() << "the duels end differently";
        return ::testing::AssertionSuccess();
    }

    static constexpr int kMaxFrames = 400000;
    TempDir dir_;
    TempDir voices_;
    HeadlessDisplayScope display_{kPixelXrgb32};
    std::unique_ptr<BaseFolderScope> base_;
    CSurface screen_;
    SurfaceCanvasScope layers_;
    CSceneStage stage_;
    SaveLinkStub save_;
    CvcCards cards_;
};

TEST_F(RivalReactionsInADuel, AComputerDuelWithTheRivalSpeakingEndsAsHeadless)
{
    WriteVoiceFolder(voices_.Path(), {});
    ASSERT_TRUE(TestSupport::OpenSoundBank(voices_.Path() + "/"));
    const CvcCase& c = kCvcCases[2];
    const Run headless = Headless(c);
    ASSERT_TRUE(headless.outcome.finished) << headless.outcome.stallDump;
    const Run scene = Scene(c);
    ASSERT_TRUE(scene.outcome.finished);
    EXPECT_FALSE(scene.reactions.empty()) << "the rival said something";
    EXPECT_TRUE(SameStream(headless.outcome.record, scene.outcome.record));
    ASSERT_EQ(scene.boards.size(), headless.boards.size());
    for (size_t k = 0; k < headless.boards.size(); ++k)
        ASSERT_EQ(scene.boards[k], headless.boards[k]) << "board " << k;
    EXPECT_EQ(scene.outcome.finalDigest, headless.outcome.finalDigest);
    EXPECT_EQ(scene.outcome.result, headless.outcome.result);
}

// Nothing of one showing outlives it: a record played back twice in one process, with the
// rival's portraits on, gives the same frames, the same pictures and the same commands each
// time, through the scene and headless alike.
TEST_F(RivalReactionsInADuel, ARecordReplayedTwiceShowsTheSameEachTime)
{
    const CvcCase& c = kCvcCases[2];
    const Run live = Headless(c);
    ASSERT_TRUE(live.outcome.finished) << live.outcome.stallDump;
    const Shown first = ReplayScene(c, live.outcome.record);
    const Shown second = ReplayScene(c, live.outcome.record);
    EXPECT_GT(first.reactionFrames, 0) << "the rival reacted";
    EXPECT_TRUE(SameShow(first, second));
    EXPECT_TRUE(SameShow(ReplayHeadless(c, live.outcome.record), ReplayHeadless(c, live.outcome.record)));
}

} // namespace
