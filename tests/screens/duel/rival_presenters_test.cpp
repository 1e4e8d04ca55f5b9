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
#include "support/headless_duel_runner.h"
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

    Run Scene(const CvcCase& c)
    {
        const CvcSetup setup = CvcSetupOf(c);
        Decks(setup);
        save_.setupKind = kSetupCpuVsCpu;
        DuelSetupKind() = kSetupCpuVsCpu;
        DuelSetup() = {1300, 0, setup.firstPlayer, static_cast<uint32_t>(setup.seed)};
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
                if (const CTaskHolderList* effects = DuelEffects::Installed())
                    for (size_t i = 0; i < effects->Size(); ++i)
                        if (const CTask* t = (*effects)[i].Get();
                            dynamic_cast<const CBustupReaction*>(t) || dynamic_cast<const CVoiceTask*>(t))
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
    ASSERT_TRUE(SoundBank::Init((voices_.Path() + "/").c_str()));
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

} // namespace
