#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cvc_board_fixture.h"
#include "duel/cpu/cpu.h"
#include "duel/effects/effects.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/log/duel_log.h"
#include "duel_screen_fixture.h"
#include "game/scene_stage.h"
#include "save/duel_record.h"
#include "save/duel_setup.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/duel_scene.h"
#include "screens/duel/duel_screen.h"
#include "screens/duel/field_board.h"
#include "screens/duel/move_request.h"
#include "screens/duel/position_effect.h"
#include "support/base_folder_scope.h"
#include "support/cvc_duels.h"
#include "support/duel_checks.h"
#include "support/duel_data_cache.h"
#include "support/headless_duel_runner.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"

namespace {

using namespace TestSupport;

// A duel of two computers played once with the headless presentation and once through the
// duel screen's presentation: the same commands, the same board after every change, the same
// end. (The duel screen takes more frames for some commands; the computer's picks do not
// depend on the pace.)
class TwoPresentersLive : public ::testing::Test {
protected:
    TwoPresentersLive()
    {
        DuelScreen::ClearPending();
        Effects::Install();
        Cpu::Install();
    }
    ~TwoPresentersLive() override
    {
        Cpu::Uninstall();
        Effects::Uninstall();
    }

    struct Run {
        HeadlessDuelRunner::Outcome outcome;
        std::vector<std::string> boards; // each distinct board between presentations
    };

    Run Play(const CvcCase& c, IDuelScreen* screen)
    {
        const CvcSetup setup = CvcSetupOf(c);
        save_.decks[0] = MakeCvcDeck(cards_, setup.decks[0]);
        save_.decks[1] = MakeCvcDeck(cards_, setup.decks[1]);
        save_.setupKind = 7;
        HeadlessDuelRunner runner;
        if (screen)
            DuelScreen::Set(screen);
        Run run;
        run.outcome = runner.RunDuel(CvcRunnerSetup(setup), [&run] {
            if (DuelProgress::Busy(Duel()))
                return;
            std::string board = BoardDigest(Duel());
            if (run.boards.empty() || run.boards.back() != board)
                run.boards.push_back(std::move(board));
        });
        save_.setupKind = 0;
        return run;
    }

    // The same commands, the same board after each of them, the same end.
    static void ExpectSameDuel(const Run& run, const Run& headless)
    {
        EXPECT_TRUE(SameStream(headless.outcome.record, run.outcome.record));
        ASSERT_EQ(run.boards.size(), headless.boards.size());
        for (size_t k = 0; k < headless.boards.size(); ++k)
            ASSERT_EQ(run.boards[k], headless.boards[k]) << "board " << k;
        EXPECT_EQ(run.outcome.finalDigest, headless.outcome.finalDigest);
        EXPECT_EQ(run.outcome.result, headless.outcome.result);
    }

    SaveLinkStub save_;
    CvcCards cards_;
};

TEST_F(TwoPresentersLive, ComputerDuelsEndTheSameThroughBothPresenters)
{
    for (int i = 0; i < 2; ++i) {
        const CvcCase& c = kCvcCases[i];
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        const Run headless = Play(c, nullptr);
        ASSERT_TRUE(headless.outcome.finished) << headless.outcome.stallDump;
        CAnimatedDuelScreen screen;
        const Run animated = Play(c, &screen);
        ASSERT_TRUE(animated.outcome.finished) << animated.outcome.stallDump;
        ExpectSameDuel(animated, headless);
        EXPECT_GT(animated.outcome.frames, headless.outcome.frames) << "the duel screen holds its phases";
    }
}

// The same duels played by the duel scene itself, frame by frame as the game runs it (its
// pictures drawn into a 32-bit screen): the scene's frame is what calls the rules.
class TwoPresentersScene : public TwoPresentersLive {
protected:
    TwoPresentersScene()
    {
        WriteDuelDataSet(dir_.Path());
        base_ = std::make_unique<BaseFolderScope>(dir_.Path());
        screen_.Recreate(800, 600, false);
    }
    ~TwoPresentersScene() override { DuelSetupKind() = 0; }

    // Plays the prepared duel of the kind through a new duel scene until the scene asks for
    // the next one; the record starts with the given commands (a replay's).
    Run PlayScene(const CvcCase& c, int kind, const std::vector<DuelLogEntry>& recorded = {})
    {
        const CvcSetup setup = CvcSetupOf(c);
        save_.decks[0] = MakeCvcDeck(cards_, setup.decks[0]);
        save_.decks[1] = MakeCvcDeck(cards_, setup.decks[1]);
        save_.setupKind = kind;
        DuelSetupKind() = kind;
        DuelSetup() = {1300, 0, setup.firstPlayer, static_cast<uint32_t>(setup.seed)};
        DuelRecordStub record;
        record.commands = recorded;
        Run run;
        {
            // The full-screen banners freeze the screen into the stage's layers.
            CDuelScene scene(DuelSceneShell{&stage_, nullptr, nullptr, nullptr});
            scene.Enter();
            uint16_t turns = Duel().turnCounter;
            for (run.outcome.frames = 1; run.outcome.frames <= kMaxFrames; ++run.outcome.frames) {
                if (!DuelProgress::Busy(Duel())) {
                    std::string board = BoardDigest(Duel());
                    if (run.boards.empty() || run.boards.back() != board)
                        run.boards.push_back(std::move(board));
                }
                if (scene.FrameResult(&screen_) != 0) {
                    run.outcome.finished = true;
                    break;
                }
                if (Duel().turnCounter != turns) {
                    turns = Duel().turnCounter;
                    run.outcome.turnDigests.push_back(BoardDigest(Duel()));
                }
            }
        }
        run.outcome.result = Duel().mode >> kModeResultShift & 3;
        run.outcome.finalDigest = BoardDigest(Duel());
        run.outcome.record = record.commands;
        save_.setupKind = 0;
        return run;
    }

    static constexpr int kMaxFrames = 200000;
    TempDir dir_;
    HeadlessDisplayScope display_{kPixelXrgb32};
    std::unique_ptr<BaseFolderScope> base_;
    CSurface screen_;
    SurfaceCanvasScope layers_;
    CSceneStage stage_;
};

TEST_F(TwoPresentersScene, ComputerDuelsThroughTheSceneEndAsHeadless)
{
    for (int i = 0; i < kCvcTestCases; ++i) {
        const CvcCase& c = kCvcCases[i];
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", " << CvcDeckName(c.first) << " against "
                                        << CvcDeckName(c.second));
        const Run headless = Play(c, nullptr);
        ASSERT_TRUE(headless.outcome.finished) << headless.outcome.stallDump;
        const Run scene = PlayScene(c, 7);
        ASSERT_TRUE(scene.outcome.finished);
        ExpectSameDuel(scene, headless);
    }
}

TEST_F(TwoPresentersScene, ADuelRecordedThroughTheSceneReplaysTheSameEitherWay)
{
    const CvcCase& c = kCvcCases[2];
    const Run live = PlayScene(c, 7);
    ASSERT_TRUE(live.outcome.finished);
    // Played back headless: the computers' own picks are not in the record, so the generator
    // is not compared.
    const HeadlessDuelRunner::Setup setup = CvcRunnerSetup(CvcSetupOf(c));
    EXPECT_TRUE(ReplaysTheSame(live.outcome, setup, save_, kMaxFrames, false));
    // Played back by the scene as a replay.
    const Run replayed = PlayScene(c, 4, live.outcome.record);
    ASSERT_TRUE(replayed.outcome.finished);
    ASSERT_EQ(replayed.outcome.turnDigests.size(), live.outcome.turnDigests.size());
    for (size_t k = 0; k < live.outcome.turnDigests.size(); ++k)
        EXPECT_EQ(ReplayedPart(replayed.outcome.turnDigests[k], false),
                  ReplayedPart(live.outcome.turnDigests[k], false))
            << "turn change " << k;
    EXPECT_EQ(ReplayedPart(replayed.outcome.finalDigest, false), ReplayedPart(live.outcome.finalDigest, false));
}

// A live duel presented through the board, its sprites and its effects, every frame drawn (the
// effects that end in their Draw need it) and drawn twice over, leaves the same record and end
// as the headless presentation: what the pictures draw at random comes from the presentation's
// own generator, never the duel's. The case is the test cases' richest in summons.
class TwoPresentersDrawn : public CvcBoardDuelTest {
protected:
    HeadlessDuelRunner::Outcome Play(const CvcCase& c, bool drawn) { return PlayCvc(c, drawn, 2); }
};

TEST_F(TwoPresentersDrawn, DrawingTheDuelScreenNeverChangesTheDuel)
{
    const CvcCase& c = kCvcCases[2];
    const HeadlessDuelRunner::Outcome headless = Play(c, false);
    ASSERT_TRUE(headless.finished) << headless.stallDump;
    const HeadlessDuelRunner::Outcome drawn = Play(c, true);
    ASSERT_TRUE(drawn.finished) << drawn.stallDump;
    EXPECT_TRUE(SameStream(headless.record, drawn.record));
    EXPECT_EQ(drawn.finalDigest, headless.finalDigest);
    EXPECT_EQ(drawn.result, headless.result);
}

} // namespace
