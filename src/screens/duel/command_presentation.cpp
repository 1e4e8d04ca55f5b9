#include "screens/duel/command_presentation.h"

#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/log/presented_changes.h"
#include "duel/rules/state/card_db.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/field_backdrop.h"
#include "screens/duel/field_board.h"

namespace {

IPresentationStage* g_stage = nullptr;
FusionMaterialIndexList g_fusionMaterials{};

constexpr int kPhaseBattle = 3;
constexpr int kPhaseCount = 6;

const DuelLogEntry& Current() { return Duel().currentCommand; }
int CurrentPlayer() { return CommandPlayer(Current().code); }

// The rules' change of the command being presented, applied at the step the picture shows it.
PresentedChange::Facts ApplyCurrent(int argument = 0) { return PresentedChange::Change(Duel(), Current(), argument); }

// Handlers that change the duel, show nothing and finish in their first call.
void ApplyAndFinish()
{
    ApplyCurrent();
    DuelProgress::Finish(Duel());
}

// The steps of the handlers that wait after their first step.
enum class WaitingStep { Start, Wait };

// Step 0 runs start; later steps finish once done answers true.
template <class Start, class Done>
void StartThenWait(Start start, Done done)
{
    DuelState& d = Duel();
    if (DuelProgress::Step(d) == static_cast<int>(WaitingStep::Start)) {
        start();
        DuelProgress::Advance(d);
        return;
    }
    if (done())
        DuelProgress::Finish(d);
}

} // namespace

namespace PresentationStage {
void Set(IPresentationStage* stage) { g_stage = stage; }
IPresentationStage* Get() { return g_stage; }
} // namespace PresentationStage

FusionMaterialIndexList& FusionMaterialIndices() { return g_fusionMaterials; }

namespace HandlerStep {

bool EffectsDone() { return !IsAnyDuelEffectAlive(); }

bool BoardDone() { return !FieldBoardIsBusy(); }

bool HoldDone(DuelState& d, Hold hold)
{
    DuelProgress::TickFrame(d);
    const uint32_t counter = d.presentationProgress & 0x3F80u;
    switch (hold) {
    case Hold::Frames8: return counter >= 1024;
    case Hold::Frames11: return counter > 1280;
    case Hold::Frames15: return counter > 1792;
    case Hold::Frames80: return counter > 10239;
    }
    return true;
}

} // namespace HandlerStep

void PresentTurnChange()
{
    ApplyCurrent();
    if (g_stage)
        g_stage->SetPhase(1 - CurrentPlayer(), -1);
    DuelProgress::Finish(Duel());
}

void PresentPhaseChange(int phase)
{
    // The phase comes from the command number; anything else names no phase to show.
    if (phase < 0 || phase >= kPhaseCount) {
        DuelProgress::Finish(Duel());
        return;
    }
    StartThenWait(
        [phase] {
            const int side = CurrentPlayer();
            const int current = Duel().turnState >> 1 & 7;
            if (g_stage && phase == kPhaseBattle)
                g_stage->StartAttack(side);
            else if (g_stage && current == kPhaseBattle)
                g_stage->StopAttack();
            ApplyCurrent(phase);
            if (g_stage)
                g_stage->SetPhase(side, phase);
        },
        [] { return !g_stage || !g_stage->PhaseIndicatorIsBusy(); });
}

void PresentDuelStart()
{
    StartThenWait(
        [] {
            ApplyCurrent();
            if (g_stage)
                g_stage->ShowDuelStart();
        },
        HandlerStep::EffectsDone);
}

void PresentDuelEnd()
{
    StartThenWait(
        [] {
            ApplyCurrent();
            const int a = Current().a;
            // Results past a draw show nothing; the command still waits for what runs.
            if (a >= 3 || !g_stage)
                return;
            const bool local = CurrentPlayer() == (Duel().mode & 1);
            g_stage->ShowDuelEnd(local || a == 2 ? a : 1 - a);
        },
        HandlerStep::EffectsDone);
}

void PresentSetGlobalFlag() { ApplyAndFinish(); }
void PresentSetPlayerFlag() { ApplyAndFinish(); }
void PresentSetZoneFlag() { ApplyAndFinish(); }

void PresentFieldTerrain()
{
    StartThenWait(
        [] {
            ApplyCurrent();
            // The backdrop shows the terrain the duel now holds.
            FieldBackdropSetTerrain(Duel().fieldTerrain & 0xF);
        },
        [] { return !FieldBackdropIsAnimating(); });
}

void PresentNoOp() { DuelProgress::Finish(Duel()); }

void PresentLifePointsZero()
{
    ApplyCurrent();
    if (g_stage)
        g_stage->SetLifeCounter(CurrentPlayer(), 0);
    DuelProgress::Finish(Duel());
}

void PresentStoreCardIndices()
{
    const DuelLogEntry& e = Current();
    g_fusionMaterials = {CardIndexFromId(e.a), CardIndexFromId(e.b), CardIndexFromId(e.c)};
    ApplyAndFinish();
}

namespace CommandPresentation {

bool Present(int n, int argument)
{
    switch (n) {
    case CmdTurnChange: PresentTurnChange(); return true;
    case CmdPhaseDraw:
    case CmdPhaseStandby:
    case CmdPhaseMain1:
    case CmdPhaseBattle:
    case CmdPhaseMain2:
    case CmdPhaseEnd: PresentPhaseChange(argument); return true;
    case CmdDuelStart: PresentDuelStart(); return true;
    case CmdDuelResult: PresentDuelEnd(); return true;
    case CmdSetDuelFlag: PresentSetGlobalFlag(); return true;
    case CmdSetSideFlag: PresentSetPlayerFlag(); return true;
    case CmdSetZoneFlag: PresentSetZoneFlag(); return true;
    case CmdFieldTerrain: PresentFieldTerrain(); return true;
    case CmdNoOp18:
    case CmdNoOp19:
    case CmdNoOp65:
    case CmdNoOp116:
    case CmdNoOp161:
    case CmdScriptLabel: PresentNoOp(); return true;
    case CmdLifePointsZero: PresentLifePointsZero(); return true;
    case CmdFusionMaterials: PresentStoreCardIndices(); return true;
    default: return false;
    }
}

} // namespace CommandPresentation
