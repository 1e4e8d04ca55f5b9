#pragma once
#include <array>
#include <cstdint>
#include <type_traits>

#include "duel/rules/log/duel_log.h"
#include "duel/rules/log/presented_changes.h"
#include "duel/rules/state/duel_state.h"

// The animated presentation of the duel's commands. The playback calls one handler per frame
// while a command is busy; the handler keeps its place in the duel's progress word (step,
// frame counter, busy bit) and applies its command's state change through the rules'
// presented changes at the step whose picture shows it, never writing the duel itself. So the
// duel comes out the same whether it is presented here or headless.

// What the handlers reach of the running duel scene beyond the board, the backdrop and the
// effect holders. Without a stage (no scene, or a piece that failed to come up) every handler
// still applies its change and finishes, only without its picture.
class IPresentationStage {
public:
    virtual ~IPresentationStage() = default;
    // The phase indicator: the lit phase of a side (-1: none lit, for the turn change) and
    // whether its banner or flip still runs.
    virtual void SetPhase(int side, int phase) = 0;
    virtual bool PhaseIndicatorIsBusy() = 0;
    // The attack effect of the battle phase.
    virtual void StartAttack(int side) = 0;
    virtual void StopAttack() = 0;
    // The start banner (with the demonstration and LAN captions where the duel has them) and
    // the end banner with a result as the local side sees it (0 win, 1 lose, 2 draw).
    virtual void ShowDuelStart() = 0;
    virtual void ShowDuelEnd(int result) = 0;
    // The life display of a side set to a value at once.
    virtual void SetLifeCounter(int side, int value) = 0;
};

namespace PresentationStage {
void Set(IPresentationStage* stage); // nullptr: no stage
IPresentationStage* Get();
} // namespace PresentationStage

// The fusion materials command 232 names, kept for the fusion picture (233) and reused by the
// explosion (122) between its steps; presentation only, never part of the duel.
using FusionMaterialIndexList = std::array<uint32_t, 3>;
FusionMaterialIndexList& FusionMaterialIndices();

// The moving card a handler keeps between its steps (the rules move it; the picture names it
// later, for the rival's reaction); presentation only, never part of the duel.
CardEntry& ScratchCardEntry();

// The idioms the handlers are built of, over the progress word.
namespace HandlerStep {

// The command being presented and the side it concerns.
const DuelLogEntry& Command();
int Player();
// The handler's step as its own step enum.
template <class Step>
Step At()
{
    return static_cast<Step>(DuelProgress::Step(Duel()));
}
void Advance();
void Finish();

// The rules' change of the command being presented, whole or one of its parts, applied at the
// step whose picture shows it.
PresentedChange::Facts Apply(int argument = 0);
PresentedChange::Facts ApplyPart(int part);
// A handler that cannot show its command (a missing card, a place that does not exist) still
// hands it to the rules, which find nothing or refuse it as the headless presentation does,
// and finishes.
void ApplyAndFinish();

// Holds of a number of frames, by the frame counter's raw value they must pass.
enum class Hold { Frames8, Frames11, Frames15, Frames80 };

// True when no effect the scene holds is still running.
bool EffectsDone();
// True when no card sprite, pile or hand card is still moving.
bool BoardDone();
// One frame of a hold: ticks the frame counter (restarted on entering the step) and answers
// whether the hold is over.
bool HoldDone(DuelState& d, Hold hold);

// The card move a change made, latched for the board (kind 3 travels, kind 4 appears at the
// new place) when there is a board and the change named both places.
void LatchMove(int kind, const PresentedChange::Facts& facts);
// The step that moves a card: the rules' change (part -1: the whole change), its card kept in
// the scratch entry and its move latched, then the next step; a change that moved nothing
// finishes the command.
PresentedChange::Facts MoveThenAdvance(int kind, int part = -1);

// The steps of the handlers that wait after their first step.
enum class WaitingStep { Start, Wait };

// Step 0 runs start, then the handler goes on to its wait, unless start answers false (it
// finished the command, or waits for its moment in step 0); later steps finish once done
// answers true.
template <class Start, class Done>
void StartThenWait(Start start, Done done)
{
    DuelState& d = Duel();
    if (DuelProgress::Step(d) == static_cast<int>(WaitingStep::Start)) {
        if constexpr (std::is_void_v<decltype(start())>) {
            start();
        } else if (!start()) {
            return;
        }
        DuelProgress::Advance(d);
        return;
    }
    if (done())
        DuelProgress::Finish(d);
}

} // namespace HandlerStep

// The handlers of the turn, the phases, the duel's start and end, the flags, the terrain and
// the stores. Each reads the command being presented.
void PresentTurnChange();
void PresentPhaseChange(int phase);
void PresentDuelStart();
void PresentDuelEnd();
void PresentSetGlobalFlag();
void PresentSetPlayerFlag();
void PresentSetZoneFlag();
void PresentFieldTerrain();
void PresentNoOp();
void PresentLifePointsZero();
void PresentStoreCardIndices();

namespace CommandPresentation {
// One frame of command n's animated handler; false for a number outside the catalogue, which
// the caller presents headless.
bool Present(int n, int argument);
} // namespace CommandPresentation
