#include <gtest/gtest.h>

#include <set>

#include "duel/cpu/cpu.h"
#include "duel/effects/effects.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/log/duel_commands.h"
#include "presentation_fixture.h"
#include "support/cvc_duels.h"
#include "support/duel_checks.h"

namespace {

using namespace TestSupport;

// The commands of summons, activations, card pictures, flights, chances, messages and reactions.
const std::set<int> kFamily = {5,   6,   7,   8,   30,  110, 111, 112, 113, 114, 115, 117, 118, 132,
                               165, 173, 177, 178, 224, 225, 226, 227, 228, 229, 230, 233, 245};

// Computer duels presented headless and through the duel screen's board and effects, every
// frame drawn: the summons, activations and the rest of their family now run their animated
// handlers, and the duels still leave the same record, board and end.
class TwoPresentersSummonLive : public PresentationTest {
protected:
    TwoPresentersSummonLive()
    {
        DuelScreen::ClearPending();
        Effects::Install();
        Cpu::Install();
    }
    ~TwoPresentersSummonLive() override
    {
        Cpu::Uninstall();
        Effects::Uninstall();
    }

    HeadlessDuelRunner::Outcome Play(const CvcCase& c, bool animated)
    {
        const CvcSetup setup = CvcSetupOf(c);
        save_.decks[0] = MakeCvcDeck(cvcCards_, setup.decks[0]);
        save_.decks[1] = MakeCvcDeck(cvcCards_, setup.decks[1]);
        save_.setupKind = 7;
        HeadlessDuelRunner runner;
        field_.reset();
        if (animated) {
            field_ = std::make_unique<CFieldBoard>();
            DuelScreen::Set(&screen);
        }
        const HeadlessDuelRunner::Outcome out = runner.RunDuel(CvcRunnerSetup(setup), [&] {
            if (!animated)
                return;
            TaskRegistry::UpdateAll(1);
            field_->Update();
            TaskRegistry::DrawAll(&screen_, 1);
            effects_.Purge();
            markers_.Purge();
        });
        DuelScreen::Set(nullptr);
        save_.setupKind = 0;
        return out;
    }

    CvcCards cvcCards_;
};

TEST_F(TwoPresentersSummonLive, ComputerDuelsAnimatingTheFamilyEndAsHeadless)
{
    std::set<int> seen;
    for (int i = 0; i < 2; ++i) {
        const CvcCase& c = kCvcCases[i];
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        const HeadlessDuelRunner::Outcome headless = Play(c, false);
        ASSERT_TRUE(headless.finished) << headless.stallDump;
        const HeadlessDuelRunner::Outcome animated = Play(c, true);
        ASSERT_TRUE(animated.finished) << animated.stallDump;
        EXPECT_TRUE(SameStream(headless.record, animated.record));
        EXPECT_EQ(animated.finalDigest, headless.finalDigest);
        EXPECT_EQ(animated.result, headless.result);
        EXPECT_GT(animated.frames, headless.frames) << "the summons and activations take their frames";
        for (const DuelLogEntry& e : animated.record)
            if (kFamily.count(CommandNumber(e.code)))
                seen.insert(CommandNumber(e.code));
    }
    // The duels summon and activate: the family's commands were presented on the board.
    EXPECT_TRUE(seen.count(CmdSummonShow)) << "no summon shown";
    EXPECT_TRUE(seen.count(CmdShowCard) || seen.count(CmdAnnounceCard)) << "no activation shown";
}

} // namespace
