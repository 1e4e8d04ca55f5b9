#pragma once
#include <functional>
#include <memory>

#include "app/task.h"
#include "duel/cpu/cpu.h"
#include "duel/effects/effects.h"
#include "duel/rules/engine/engine.h"
#include "duel_screen_fixture.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/duel_screen.h"
#include "screens/duel/field_board.h"
#include "screens/duel/move_request.h"
#include "screens/duel/position_effect.h"
#include "support/cvc_duels.h"
#include "support/headless_duel_runner.h"

// A computer duel of the test cases, played through the headless presentation or through the
// duel screen's board and effects with every frame drawn; the rules, effects and computer
// installed for the test's life.
class CvcBoardDuelTest : public DuelScreenTest {
protected:
    CvcBoardDuelTest()
    {
        DuelScreen::ClearPending();
        Effects::Install();
        Cpu::Install();
        FieldRequestLatch::Current() = FieldRequest{};
    }
    ~CvcBoardDuelTest() override
    {
        FieldRequestLatch::Current() = FieldRequest{};
        DuelScreen::Set(nullptr);
        DuelEffects::Install(nullptr);
        Cpu::Uninstall();
        Effects::Uninstall();
    }

    // Drawn: each frame updates the tasks and the board, draws drawsPerFrame times, purges the
    // finished effects (some end in their drawing) and then calls afterFrame with the board.
    TestSupport::HeadlessDuelRunner::Outcome PlayCvc(const TestSupport::CvcCase& c, bool drawn, int drawsPerFrame = 1,
                                                     const std::function<void(const CFieldBoard&)>& afterFrame = {})
    {
        using namespace TestSupport;
        const CvcSetup setup = CvcSetupOf(c);
        save_.decks[0] = MakeCvcDeck(cvcCards_, setup.decks[0]);
        save_.decks[1] = MakeCvcDeck(cvcCards_, setup.decks[1]);
        save_.setupKind = 7;
        HeadlessDuelRunner runner;
        CTaskHolderList effects;
        CPositionEffectList markers;
        std::unique_ptr<CFieldBoard> board;
        CAnimatedDuelScreen screen;
        if (drawn) {
            DuelEffects::Install(&effects);
            board = std::make_unique<CFieldBoard>();
            DuelScreen::Set(&screen);
        }
        const HeadlessDuelRunner::Outcome out = runner.RunDuel(CvcRunnerSetup(setup), [&] {
            if (!drawn)
                return;
            TaskRegistry::UpdateAll(1);
            board->Update();
            for (int i = 0; i < drawsPerFrame; ++i)
                TaskRegistry::DrawAll(&screen_, 1);
            effects.Purge();
            markers.Purge();
            if (afterFrame)
                afterFrame(*board);
        });
        DuelScreen::Set(nullptr);
        DuelEffects::Install(nullptr);
        save_.setupKind = 0;
        return out;
    }

    TestSupport::SaveLinkStub save_;
    TestSupport::CvcCards cvcCards_;
};
