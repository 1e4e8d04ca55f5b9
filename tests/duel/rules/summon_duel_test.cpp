#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "duel/rules/action_choice.h"
#include "duel/rules/choice.h"
#include "duel/rules/duel_act.h"
#include "duel/rules/engine.h"
#include "duel/rules/headless_screen.h"
#include "duel/rules/pending_move.h"
#include "duel/rules/pointer.h"
#include "duel/rules/summon_legality.h"
#include "playback_fixture.h"
#include "support/duel_checks.h"
#include "support/headless_duel_runner.h"

using namespace TestSupport;

namespace {

// The board part of a digest, without the attack-ready masks: the battle recomputes those
// when it runs, and a replay, which only plays commands, never runs it.
std::string BoardPart(const std::string& digest)
{
    return std::regex_replace(digest.substr(0, digest.find("mode ")), std::regex(" ready [0-9]+"), "");
}

// A player for both human sides that summons: in main phase 1 it normal summons the first
// hand monster the rules allow (tributing its first monsters by pointer when the level asks for
// them), then passes; every question is answered yes; a hand above the limit is discarded from
// the left.
class SummoningPolicy final : public IDuelInput, public IPopupAnswerSource {
public:
    explicit SummoningPolicy(CHeadlessDuelScreen& screen) : screen_(screen)
    {
        DuelInput::Set(this);
        screen_.SetAnswerSource(this);
    }
    ~SummoningPolicy() override
    {
        DuelInput::Set(nullptr);
        screen_.SetAnswerSource(nullptr);
    }
    SummoningPolicy(const SummoningPolicy&) = delete;
    SummoningPolicy& operator=(const SummoningPolicy&) = delete;

    // Before each frame: what to point at and press.
    void Act()
    {
        DuelState& d = Duel();
        press_ = cancel_ = false;
        screen_.SetHoveredLocation(-1);
        const int side = d.turnState & 1;
        if (AnswerDiscard())
            return;
        if (d.action.word & kActionPerforming) {
            const int step = DuelAction::SubStep();
            if (step == 3 || step == 5 || step == 11) {
                int seen = 0;
                for (int z = 0; z < 5; ++z) {
                    if (d.IsZoneEmpty(side, z) || (step == 5 && seen++ == 0))
                        continue;
                    screen_.SetHoveredLocation(side | z << 6);
                    press_ = true;
                    break;
                }
            }
            return;
        }
        // Nothing is decided while the board is still changing.
        if ((d.pendingMove.state & kMoveActive) || d.commandQueue.count != 0 || DuelProgress::Busy(d))
            return;
        const bool freeMain = EngineWords::PhaseIndex() == PhaseMain && EngineWords::SubStep() >= 1 &&
                              EngineWords::SubStep() <= 9 && (d.turnState >> 1 & 7) == 2;
        if (freeMain && !(d.SideFlags(side) & 1u << 17)) {
            for (int i = 0; i < d.Player(side).handCount; ++i) {
                const CardEntry e = d.Player(side).hand[i];
                if (CanNormalSummon(side, CardIndexOf(e)) & kOfferNormalSummonBit) {
                    Lock(side, i, e);
                    ++summons;
                    return;
                }
            }
        }
        cancel_ = true;
    }

    int IsDown(int) override { return 0; }
    int IsTriggered(int) override { return 0; }
    int IsShiftHeld() override { return 0; }
    InputPoint MousePosition() override { return {-1, -1}; }
    int PrimaryPressed() override { return press_ ? 1 : 0; }
    int CancelPressed() override { return cancel_ ? 1 : 0; }
    uint16_t Answer(int, int) override { return 1; }
    std::vector<int> Picks(int, int) override { return {}; }

    int summons = 0;

private:
    // The summon locked into the action block, as a confirmed pick of the action choice would.
    static void Lock(int side, int handIndex, CardEntry e)
    {
        ActionBlock& b = Duel().action;
        b.word = static_cast<uint16_t>(kActionPerforming | kActionToRun | kActionSummon << kActionKindShift);
        b.step = 0;
        b.location = static_cast<uint16_t>((kPileHand << 1 | side) << 8);
        b.index = static_cast<uint8_t>(handIndex);
        b.card = CardIndexOf(e);
        DuelAction::SetUid(CardUidOf(e));
    }
    static bool AnswerDiscard()
    {
        ChoiceRequest& c = Duel().choice;
        if (!(c.control & Choice::kPending) || (c.control & Choice::kKindMask) >> Choice::kKindShift != kChoiceDiscard)
            return false;
        const int side = (c.control & Choice::kChooser) ? 1 : 0;
        for (int i = 0; i < c.words[0] && Duel().Player(side).handCount > 0; ++i)
            DuelAct::DiscardHandCardAt(side, 0, 0);
        c.control &= static_cast<uint16_t>(~Choice::kPending);
        return true;
    }

    CHeadlessDuelScreen& screen_;
    bool press_ = false;
    bool cancel_ = false;
};

class SummonDuelTest : public PlaybackTest {
public:
    SummonDuelTest()
    {
        DuelScreen::ClearPending();
        // Levels 4, 5, 6 and 7: summons without, with one and with two tributes.
        SetDeck(save_.decks[0], {Cards::kMonster, 107, 100, Cards::kMonster, 115, 101, 107, 102, Cards::kMonster, 115,
                                 103, 107});
        SetDeck(save_.decks[1], {107, Cards::kMonster, 115, 101, 107, 100, Cards::kMonster, 102, 115, 107, 103,
                                 Cards::kMonster});
    }
};

TEST_F(SummonDuelTest, SummoningDuelsReachAResultAndReplayTheSame)
{
    for (int seed : {7, 4242}) {
        SCOPED_TRACE(seed);
        HeadlessDuelRunner::Outcome played;
        int summons = 0;
        {
            HeadlessDuelRunner runner;
            SummoningPolicy policy(runner.Screen());
            played = runner.RunDuel({0, seed & 1, seed}, [&policy] { policy.Act(); });
            summons = policy.summons;
        }
        ASSERT_TRUE(played.stallDump.empty()) << played.stallDump;
        ASSERT_TRUE(played.finished);
        EXPECT_NE(played.result, ResultUndecided);
        EXPECT_GE(summons, 4);
        int tributes = 0, summoned = 0;
        for (const DuelLogEntry& e : played.record) {
            tributes += CommandNumber(e.code) == CmdSacrificeEffect;
            summoned += CommandNumber(e.code) == CmdSummoned;
        }
        EXPECT_GE(tributes, 1) << "some summons took tributes";
        EXPECT_EQ(summoned, summons) << "every locked summon was carried out";
        EXPECT_TRUE(DuelInvariantsHold(Duel(), save_.version));
        EXPECT_TRUE(CardsConserved(Duel(), save_.decks[0], save_.decks[1]));

        save_.setupKind = 4;
        HeadlessDuelRunner replayRunner;
        replayRunner.Record().commands = played.record;
        const auto replayed = replayRunner.RunDuel({0, seed & 1, seed});
        save_.setupKind = 0;
        ASSERT_TRUE(replayed.stallDump.empty()) << replayed.stallDump;
        ASSERT_TRUE(replayed.finished);
        ASSERT_EQ(replayed.turnDigests.size(), played.turnDigests.size());
        for (size_t i = 0; i < played.turnDigests.size(); ++i)
            EXPECT_EQ(BoardPart(replayed.turnDigests[i]), BoardPart(played.turnDigests[i])) << "turn change " << i;
        EXPECT_EQ(BoardPart(replayed.finalDigest), BoardPart(played.finalDigest));
    }
}

} // namespace
