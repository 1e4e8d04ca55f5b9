#pragma once

#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/log/headless_screen.h"
#include "duel/rules/summon/pending_move.h"
#include "duel/rules/summon/summon_legality.h"
#include "support/headless_duel_runner.h"

// Test players for whole duels run by the headless runner.
namespace TestSupport {

// Answers an open discard choice by discarding from the left of the hand, as a player keeping
// the newest cards would; false when no discard is asked.
inline bool AnswerDiscardFromTheLeft()
{
    ChoiceRequest& c = Duel().choice;
    if (!(c.control & Choice::kPending) || Choice::KindOf(c.control) != kChoiceDiscard)
        return false;
    const int side = Choice::ChooserOf(c.control);
    for (int i = 0; i < c.words[0] && Duel().Player(side).handCount > 0; ++i)
        DuelAct::DiscardHandCardAt(side, 0, 0);
    c.control &= static_cast<uint16_t>(~Choice::kPending);
    return true;
}

// A player for both human sides. In main phase 1 it normal summons the first hand monster the
// rules allow (tributing its first monsters by pointer when the level asks for them). Then,
// when it battles, it enters the battle phase and attacks with each attack-ready monster in
// zone order: directly when the opponent has no monster, else the opponent's monster with the
// lowest ATK, pointed at; with no attacker left it ends the turn. Otherwise it passes. Every
// other question is answered yes; a hand above the limit is discarded from the left.
class DuelPolicy final : public IDuelInput, public IPopupAnswerSource {
public:
    DuelPolicy(CHeadlessDuelScreen& screen, bool battles) : screen_(screen), battles_(battles)
    {
        DuelInput::Set(this);
        screen_.SetAnswerSource(this);
    }
    ~DuelPolicy() override
    {
        DuelInput::Set(nullptr);
        screen_.SetAnswerSource(nullptr);
    }
    DuelPolicy(const DuelPolicy&) = delete;
    DuelPolicy& operator=(const DuelPolicy&) = delete;

    // Before each frame: what to point at and press.
    void Act()
    {
        DuelState& d = Duel();
        press_ = cancel_ = false;
        screen_.SetHoveredLocation(-1);
        const int side = d.turnState & 1;
        if (AnswerDiscardFromTheLeft())
            return;
        if (d.action.word & kActionPerforming) {
            const int step = DuelAction::SubStep();
            if (step == 3 || step == 5 || step == 11) {
                int seen = 0;
                for (int z = 0; z < 5; ++z) {
                    if (d.IsZoneEmpty(side, z) || (step == 5 && seen++ == 0))
                        continue;
                    Point(side, z);
                    break;
                }
            }
            return;
        }
        // Nothing is decided while the board is still changing.
        if ((d.pendingMove.state & kMoveActive) || d.commandQueue.count != 0 || DuelProgress::Busy(d))
            return;
        if (EngineWords::PhaseIndex() != PhaseMain) {
            cancel_ = true;
            return;
        }
        const int sub = EngineWords::SubStep();
        const bool freeMain = sub >= 1 && sub <= 9 && (d.turnState >> 1 & 7) == 2;
        if (freeMain && !(d.SideFlags(side) & 1u << 17)) {
            for (int i = 0; i < d.Player(side).handCount; ++i) {
                const CardEntry e = d.Player(side).hand[i];
                if (CanNormalSummon(side, CardIndexOf(e)) & kOfferNormalSummonBit) {
                    Lock(kActionSummon, side, kPileHand, i, e);
                    ++summons;
                    return;
                }
            }
        }
        if (battles_ && sub == 21 && Battle(side))
            return;
        cancel_ = true;
    }

    int IsDown(int) override { return 0; }
    int IsTriggered(int) override { return 0; }
    int IsShiftHeld() override { return 0; }
    InputPoint MousePosition() override { return {-1, -1}; }
    int PrimaryPressed() override { return press_ ? 1 : 0; }
    int CancelPressed() override { return cancel_ ? 1 : 0; }
    // Main phase 1's three-way question (sub-step 20 waits for it): 0 enters the battle phase.
    // Everything else, the end of the battle included, is answered 1: end the turn.
    uint16_t Answer(int kind, int) override
    {
        const bool battleQuestion = kind == 3 && EngineWords::PhaseIndex() == PhaseMain && EngineWords::SubStep() == 20;
        return battles_ && battleQuestion ? 0 : 1;
    }
    std::vector<int> Picks(int, int) override { return {}; }

    int summons = 0;
    int attacks = 0;

private:
    // The battle: an attacker through the action block, a target by pointer. 1 when it acted.
    bool Battle(int side)
    {
        DuelState& d = Duel();
        const int step = BattleSeq::Step();
        const int sub = BattleSeq::SubStep();
        if (step == 1 && sub == 1) {
            const unsigned ready = d.Player(side).attackReadyMask & ~d.Player(side).attackedMask & 0x1Fu;
            for (int z = 0; z < 5; ++z) {
                if (ready >> z & 1) {
                    Lock(kActionAttack, side, kPileMonster, z, d.Slot(side, z).card);
                    ++attacks;
                    return true;
                }
            }
            return false; // a cancel: the end-of-battle question
        }
        if (step == 2 && sub == 3) {
            const int t = side ^ 1;
            const int za = BattleFlags::AttackerZone(d.battleFlags);
            int best = -1, bestAtk = 0;
            for (int z = 0; z < 5; ++z) {
                if (!d.CanAttackTarget(side, za, t, z))
                    continue;
                CardStats st{};
                d.ComputeZoneStats(t, z, st);
                if (best < 0 || st.attack < bestAtk) {
                    best = z;
                    bestAtk = st.attack;
                }
            }
            if (best >= 0) {
                Point(t, best);
                return true;
            }
            return false;
        }
        // The rest of the battle runs by itself.
        return step != 1;
    }

    void Point(int side, int zone)
    {
        screen_.SetHoveredLocation(side | zone << 6);
        press_ = true;
    }

    // An action locked into the action block, as a confirmed pick of the action choice would.
    static void Lock(int kind, int side, int pile, int index, CardEntry e)
    {
        ActionBlock& b = Duel().action;
        b.word = static_cast<uint16_t>(kActionPerforming | kActionToRun | kind << kActionKindShift);
        b.step = 0;
        b.location = static_cast<uint16_t>((pile << 1 | side) << 8);
        b.index = static_cast<uint8_t>(index);
        b.card = CardIndexOf(e);
        DuelAction::SetUid(CardUidOf(e));
    }

    CHeadlessDuelScreen& screen_;
    bool battles_;
    bool press_ = false;
    bool cancel_ = false;
};

} // namespace TestSupport
