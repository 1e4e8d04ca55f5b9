#include "screens/duel/command_presentation.h"

#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/log/presented_changes.h"
#include "duel/rules/state/card_db.h"
#include "screens/duel/battle_presentation.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/field_backdrop.h"
#include "screens/duel/field_board.h"
#include "screens/duel/move_request.h"
#include "screens/duel/placement_presentation.h"
#include "screens/duel/summon_presentation.h"
#include "screens/duel/tutorial_presentation.h"

namespace {

IPresentationStage* g_stage = nullptr;
FusionMaterialIndexList g_fusionMaterials{};
CardEntry g_scratchCard = 0;

constexpr int kPhaseBattle = 3;
constexpr int kPhaseCount = 6;

using HandlerStep::Apply;
using HandlerStep::ApplyAndFinish;
using HandlerStep::Command;
using HandlerStep::StartThenWait;

} // namespace

namespace PresentationStage {
void Set(IPresentationStage* stage) { g_stage = stage; }
IPresentationStage* Get() { return g_stage; }
} // namespace PresentationStage

FusionMaterialIndexList& FusionMaterialIndices() { return g_fusionMaterials; }

CardEntry& ScratchCardEntry() { return g_scratchCard; }

namespace HandlerStep {

const DuelLogEntry& Command() { return Duel().currentCommand; }
int Player() { return CommandPlayer(Command().code); }
void Advance() { DuelProgress::Advance(Duel()); }
void Finish() { DuelProgress::Finish(Duel()); }

PresentedChange::Facts Apply(int argument) { return PresentedChange::Change(Duel(), Command(), argument); }

PresentedChange::Facts ApplyPart(int part) { return PresentedChange::ChangePart(Duel(), Command(), 0, part); }

void ApplyAndFinish()
{
    Apply();
    Finish();
}

PresentedChange::Facts MoveThenAdvance(int kind, int part)
{
    const PresentedChange::Facts f = part < 0 ? Apply() : ApplyPart(part);
    if (f.result != PresentedChange::kApplied) {
        Finish();
        return f;
    }
    ScratchCardEntry() = f.card;
    LatchMove(kind, f);
    Advance();
    return f;
}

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

void LatchMove(int kind, const PresentedChange::Facts& facts)
{
    if (!CFieldBoard::Current() || facts.from == PresentedChange::kNoLocation ||
        facts.to == PresentedChange::kNoLocation)
        return;
    const auto from = static_cast<uint16_t>(facts.from), to = static_cast<uint16_t>(facts.to);
    if (kind == FieldRequest::kRelocate)
        RequestCardMoveKind4(facts.card, from, to);
    else
        RequestCardMoveKind3(facts.card, from, to);
}

} // namespace HandlerStep

void PresentTurnChange()
{
    Apply();
    if (g_stage)
        g_stage->SetPhase(1 - HandlerStep::Player(), -1);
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
            const int side = HandlerStep::Player();
            const int current = Duel().turnState >> 1 & 7;
            if (g_stage && phase == kPhaseBattle)
                g_stage->StartAttack(side);
            else if (g_stage && current == kPhaseBattle)
                g_stage->StopAttack();
            Apply(phase);
            if (g_stage)
                g_stage->SetPhase(side, phase);
        },
        [] { return !g_stage || !g_stage->PhaseIndicatorIsBusy(); });
}

void PresentDuelStart()
{
    StartThenWait(
        [] {
            Apply();
            if (g_stage)
                g_stage->ShowDuelStart();
        },
        HandlerStep::EffectsDone);
}

void PresentDuelEnd()
{
    StartThenWait(
        [] {
            Apply();
            const int a = Command().a;
            // Results past a draw show nothing; the command still waits for what runs.
            if (a >= 3 || !g_stage)
                return;
            const bool local = HandlerStep::Player() == (Duel().mode & 1);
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
            Apply();
            // The backdrop shows the terrain the duel now holds.
            FieldBackdropSetTerrain(Duel().fieldTerrain & 0xF);
        },
        [] { return !FieldBackdropIsAnimating(); });
}

void PresentNoOp() { DuelProgress::Finish(Duel()); }

void PresentLifePointsZero()
{
    Apply();
    if (g_stage)
        g_stage->SetLifeCounter(HandlerStep::Player(), 0);
    DuelProgress::Finish(Duel());
}

void PresentStoreCardIndices()
{
    const DuelLogEntry& e = Command();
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
    case CmdHandToMonsterZone: PresentHandMonsterPlace(); return true;
    case CmdHandToMonsterZonePacked: PresentHandMonsterPlacePacked(); return true;
    case CmdHandToSpellZone: PresentHandSpellPlace(); return true;
    case CmdHandToSpellZonePacked: PresentHandSpellPlacePacked(); return true;
    case CmdPlaceCard: PresentPlaceCard(); return true;
    case CmdPlaceCardDirect: PresentPlaceCardDirect(); return true;
    case CmdReplaceCardShown: PresentReplaceCard(); return true;
    case CmdCardBreak: PresentCardBreak(); return true;
    case CmdBattleDestroy: PresentCardExplode(); return true;
    case CmdSlotCardExplode: PresentSlotCardExplode(); return true;
    case CmdBattleLeaveZone: PresentSlotCleared(); return true;
    case CmdTribute: PresentTribute(); return true;
    case CmdCardMoveRequest: PresentCardMoveRequest(); return true;
    case CmdPileMove: PresentCardToZone(); return true;
    case CmdZoneToPileMove: PresentCardToZoneById(); return true;
    case CmdMoveOrSwap: PresentCardSwapZone(); return true;
    case CmdGraveyardTop: PresentGraveyardTop(); return true;
    case CmdGraveyardToField: PresentGraveyardToField(); return true;
    case CmdRevealAddedCard: PresentHandCardReveal(); return true;
    case CmdHandCardToPile: PresentPileOpen(); return true;
    case CmdHandRandomPick: PresentHandRandomPick(); return true;
    case CmdShuffleSetMonsters: PresentMonsterShuffle(); return true;
    case CmdShuffleHand: PresentHandShuffle(); return true;
    case CmdShuffleDeck: PresentDeckShuffle(); return true;
    case CmdAddCounter: PresentAddCardCounter(); return true;
    case CmdSetTurnCount: PresentSetCardTurnCount(); return true;
    case CmdSummonShow: PresentSummon(); return true;
    case CmdSpecialSummonByUid: PresentSpecialSummonByUid(); return true;
    case CmdSpecialSummonFromPile: PresentSpecialSummonFromPile(); return true;
    case CmdSpecialSummonPlace: PresentSpecialSummonPlace(); return true;
    case CmdShowCard: PresentEffectActivation(); return true;
    case CmdAnnounceCard: PresentCardPicture(); return true;
    case CmdActivateAllCopies: PresentActivationAllCopies(); return true;
    case CmdInfoPanel:
    case CmdRevealCard:
    case CmdInfoPanelAlt: PresentCardInfo(); return true;
    case CmdCardReaction: PresentCardReaction(); return true;
    case CmdNegateCard: PresentCardNegated(); return true;
    case CmdFusionShow: PresentFusionSummon(); return true;
    case CmdAttachFlyById: PresentCardFlyById(); return true;
    case CmdAttachFly: PresentCardFly(); return true;
    case CmdDiceRoll1203:
    case CmdDiceRoll1204:
    case CmdDiceRoll: PresentDiceRoll(); return true;
    case CmdCoinToss: PresentCoinToss(); return true;
    case CmdCoinTossMulti: PresentCoinTossMulti(); return true;
    case CmdQuelthLetter: PresentQuelthLetter(); return true;
    case CmdQuelthWin: PresentQuelthWin(); return true;
    case CmdOmbrixWin: PresentOmbrixWin(); return true;
    case CmdCardChosen: PresentCardChosen(); return true;
    case CmdDuelMessage: PresentDuelMessage(); return true;
    case CmdRivalReaction: PresentRivalReaction(); return true;
    case CmdEventReaction: PresentReactionAndMusic(); return true;
    case CmdAttackMonster: PresentAttackOnMonster(); return true;
    case CmdAttackDirect: PresentDirectAttack(); return true;
    case CmdBattleDamage: PresentBattleDamage(); return true;
    case CmdAttackRearm: PresentAttackRearm(); return true;
    case CmdAttackTarget: PresentAttackTarget(); return true;
    case CmdGainLifePoints:
    case CmdLoseLifePoints: PresentLifePointChange(argument); return true;
    case CmdLifeCounterStop: PresentLifeCounterStop(); return true;
    case CmdChainLinkAdd: PresentChainLinkAdd(); return true;
    case CmdChainLinkRemove: PresentChainLinkRemove(); return true;
    case CmdSacrificeEffect: PresentSacrificeStart(); return true;
    case CmdSacrificeWait: PresentSacrificeRelease(); return true;
    case CmdFusionEffect: PresentFusionStart(); return true;
    case CmdPositionEffectStop: PresentPositionEffectStop(); return true;
    case CmdChangePosition: PresentChangePosition(); return true;
    case CmdFlipCard: PresentFlipCard(); return true;
    case CmdFlipSummon: PresentFlipSummon(); return true;
    case CmdTutorBustupShow: PresentTutorialBustupShow(); return true;
    case CmdTutorBustupHide: PresentTutorialBustupHide(); return true;
    case CmdTutorPopupShow: PresentTutorialPopupShow(); return true;
    case CmdTutorPopupHide: PresentTutorialPopupHide(); return true;
    case CmdTutorPointerShow: PresentTutorialPointerShow(); return true;
    case CmdTutorPointerHide: PresentTutorialPointerHide(); return true;
    case CmdWaitFrames: PresentWaitFrames(); return true;
    case CmdTutorSetFocus: PresentTutorialSetFocus(); return true;
    case CmdTutorWaitPick: PresentTutorialWaitPick(); return true;
    case CmdTutorWaitAck: PresentTutorialWaitAck(); return true;
    case CmdScriptJumpIf: PresentScriptJumpIf(); return true;
    case CmdScriptJump: PresentScriptJump(); return true;
    case CmdScriptSelect: PresentScriptSelect(); return true;
    case CmdScriptSelectCard: PresentScriptSelectCard(); return true;
    case CmdTutorBackground: PresentTutorialBackground(); return true;
    default: return false;
    }
}

} // namespace CommandPresentation
