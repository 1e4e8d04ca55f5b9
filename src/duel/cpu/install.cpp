#include "duel/cpu/ai.h"
#include "duel/cpu/ai_state.h"
#include "duel/cpu/cpu.h"
#include "duel/cpu/respond.h"
#include "duel/cpu/turn.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/ai_link.h"
#include "duel/rules/links/ai_turn_link.h"

namespace {

// The computer's answers in the forms the rules ask them. The battle sequence wants zones
// where the planner answers found or not and leaves the attack in its record.
class CpuPickers final : public AiLink::IAiPickers {
public:
    int PickHandCard(int side, int monstersOnly, int noSpell, int spellsOnly) override
    {
        return Ai::PickHandCard(side, monstersOnly, noSpell, spellsOnly);
    }
    int PickOpponentHandCard(int side) override { return Ai::PickOpponentHandCard(side); }
    int WeakestMonsterSlot(int side, int excludedPlace, int strict) override
    {
        return Ai::WeakestMonsterSlot(side, excludedPlace, strict);
    }
    int HoldsCardId(int side, int cardId) override { return Ai::HoldsCardId(side, cardId); }
    int BestSlotByStat(int viewer, int side, int excludedZone, int useAtk, int useDef) override
    {
        return Ai::BestSlotByStat(viewer, side, excludedZone, useAtk, useDef);
    }
    int PickCandidate(int side, uint16_t cardIndex, int argument) override
    {
        return Ai::PickCandidate(side, cardIndex, argument);
    }
    int FieldBalance(int side) override { return Ai::FieldBalance(side); }
    int ChooseSummonPosition(int side, uint16_t cardIndex, int faceUpOnly, int fallback) override
    {
        return Ai::ChooseSummonPosition(side, cardIndex, faceUpOnly, fallback);
    }
    int NextAttack(int side) override
    {
        return Ai::NextAttack(side) ? AiAttack::AttackerZone(AiWork().attack.flags) : -1;
    }
    int AttackTargetFor(int side, int attackerZone) override
    {
        if (!Ai::AttackTargetFor(side, attackerZone))
            return -1;
        const uint16_t f = AiWork().attack.flags;
        return f & AiAttack::kDirect ? 5 : AiAttack::TargetZone(f);
    }
    int AnswerOpenWindow(int side) override { return Ai::AnswerOpenWindow(side); }
    int AnswerChainLink(int side, const ChainLink& link) override { return Ai::AnswerChainLink(side, link); }
    int ChooseActivationTargets(ChainLink& link, ChainLink* below, int mode) override
    {
        return Ai::ChooseActivationTargets(link, below, mode);
    }
    int PickTargetByStats(ChainLink& link, int side, int atkSign, int defSign, int excludedZone) override
    {
        return Ai::PickTargetByStats(link, side, atkSign, defSign, excludedZone);
    }
    int StrongestTargetMonster(ChainLink& link, int side, int excludedZone, int fallback) override
    {
        return Ai::StrongestTargetMonster(link, side, excludedZone, fallback);
    }
};

// The selection list with the computer's picks over the candidate collection it wraps.
class CpuSelection final : public ISelectionRules {
public:
    ISelectionRules* inner = nullptr;

    int CollectEffectCandidates(int side, int cardId, int argument) override
    {
        if (inner)
            return inner->CollectEffectCandidates(side, cardId, argument);
        Duel().selection.count = 0;
        return 0;
    }
    int PickCandidate(int side, uint16_t cardIndex, int argument) override
    {
        return Ai::PickCandidate(side, cardIndex, argument);
    }
    int PickCandidates(int side, uint16_t cardIndex, int argument, int n) override
    {
        return Ai::PickCandidates(side, cardIndex, argument, n);
    }
};

CpuPickers g_pickers;
CpuSelection g_selection;

} // namespace

namespace Cpu {

void Install()
{
    AiLink::SetPickers(&g_pickers);
    AiTurnLink::SetPhaseStep(Ai::PhaseStep);
    ISelectionRules* current = SelectionRules::Get();
    if (current != &g_selection)
        g_selection.inner = current;
    SelectionRules::Set(&g_selection);
}

void Uninstall()
{
    if (SelectionRules::Get() == &g_selection)
        SelectionRules::Set(g_selection.inner);
    g_selection.inner = nullptr;
    if (AiLink::Pickers() == &g_pickers)
        AiLink::SetPickers(nullptr);
    if (AiTurnLink::InstalledPhaseStep() == Ai::PhaseStep)
        AiTurnLink::SetPhaseStep(nullptr);
}

} // namespace Cpu
