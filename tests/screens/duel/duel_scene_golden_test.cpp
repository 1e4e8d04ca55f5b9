// Key frames of a whole duel played by the duel scene, compared with pictures a person has
// looked at (VARKEL_UPDATE_GOLDENS=1 writes them again; look at them before committing).
#include <gtest/gtest.h>

#include <memory>

#include "app/frame_counter.h"
#include "duel/cpu/cpu.h"
#include "duel/effects/effects.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "game/scene_stage.h"
#include "gfx/blend_tables.h"
#include "golden_image.h"
#include "save/duel_record.h"
#include "save/duel_setup.h"
#include "screens/duel/duel_scene.h"
#include "support/base_folder_scope.h"
#include "support/cvc_duels.h"
#include "support/duel_data_cache.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"

namespace {

using namespace TestSupport;

// A demonstration duel of two computers (the first test seed, starter decks) played by the
// scene from its start.
class DuelSceneGolden : public ::testing::Test {
protected:
    DuelSceneGolden()
    {
        BlendTables::EnsureBlendTables();
        WriteDuelDataSet(dir_.Path());
        base_ = std::make_unique<BaseFolderScope>(dir_.Path());
        screen_.Recreate(800, 600, false);
        Effects::Install();
        Cpu::Install();
        const CvcSetup setup = CvcSetupOf(kCvcCases[0]);
        save_.decks[0] = MakeCvcDeck(cards_, setup.decks[0]);
        save_.decks[1] = MakeCvcDeck(cards_, setup.decks[1]);
        save_.setupKind = kSetupCpuVsCpu;
        DuelSetupKind() = kSetupCpuVsCpu;
        DuelSetup() = {1300, 0, setup.firstPlayer, static_cast<uint32_t>(setup.seed)};
        FrameCounter = 0;
        scene_ = std::make_unique<CDuelScene>(DuelSceneShell{&stage_, nullptr, nullptr, nullptr});
        scene_->Enter();
    }
    ~DuelSceneGolden() override
    {
        scene_.reset();
        Cpu::Uninstall();
        Effects::Uninstall();
        DuelSetupKind() = 0;
    }
    // One frame; true when the scene asked for the next one.
    bool Frame()
    {
        const bool ended = scene_->FrameResult(&screen_) != 0;
        ++FrameCounter;
        return ended;
    }

    TempDir dir_;
    HeadlessDisplayScope display_{kPixelXrgb32};
    SurfaceCanvasScope layers_;
    std::unique_ptr<BaseFolderScope> base_;
    CvcCards cards_;
    SaveLinkStub save_;
    DuelRecordStub record_;
    CSceneStage stage_;
    CSurface screen_;
    std::unique_ptr<CDuelScene> scene_;
};

TEST_F(DuelSceneGolden, TheFieldOnceTheStartBannerHasGone)
{
    bool started = false;
    int frames = 0;
    for (; frames < 2000; ++frames) {
        const bool presentingStart = DuelProgress::Busy(Duel()) && (Duel().currentCommand.code & 0xFFF) == CmdDuelStart;
        started = started || presentingStart;
        if (started && !presentingStart && scene_->Transition().IsFullyOpen())
            break;
        ASSERT_FALSE(Frame());
    }
    ASSERT_TRUE(started);
    ASSERT_LT(frames, 2000);
    Frame();
    ExpectFrameMatchesGolden(screen_, "duel_scene_after_start");
}

TEST_F(DuelSceneGolden, TheEndBannerOverTheLastBoard)
{
    bool ended = false;
    for (int i = 0; i < 20000 && !ended; ++i)
        ended = Frame();
    ASSERT_TRUE(ended);
    EXPECT_EQ(Duel().currentCommand.code & 0xFFF, CmdDuelResult);
    ExpectFrameMatchesGolden(screen_, "duel_scene_end");
}

} // namespace
