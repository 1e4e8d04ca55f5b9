#include "duel/rules/links/ai_link.h"

namespace {
AiLink::IAiPickers* g_pickers = nullptr;
} // namespace

namespace AiLink {

void SetPickers(IAiPickers* pickers) { g_pickers = pickers; }
IAiPickers* Pickers() { return g_pickers; }

int PickHandCard(int side, int monstersOnly, int noSpell, int spellsOnly)
{
    return g_pickers ? g_pickers->PickHandCard(side, monstersOnly, noSpell, spellsOnly) : -1;
}

int PickOpponentHandCard(int side) { return g_pickers ? g_pickers->PickOpponentHandCard(side) : -1; }

int WeakestMonsterSlot(int side, int excludedPlace, int strict)
{
    return g_pickers ? g_pickers->WeakestMonsterSlot(side, excludedPlace, strict) : -1;
}

int HoldsCardId(int side, int cardId) { return g_pickers ? g_pickers->HoldsCardId(side, cardId) : 0; }

int BestSlotByStat(int viewer, int side, int excludedZone, int useAtk, int useDef)
{
    return g_pickers ? g_pickers->BestSlotByStat(viewer, side, excludedZone, useAtk, useDef) : -1;
}

int PickCandidate(int side, uint16_t cardIndex, int argument)
{
    return g_pickers ? g_pickers->PickCandidate(side, cardIndex, argument) : -1;
}

int FieldBalance(int side) { return g_pickers ? g_pickers->FieldBalance(side) : 0; }

int ChooseSummonPosition(int side, uint16_t cardIndex, int faceUpOnly, int fallback)
{
    return g_pickers ? g_pickers->ChooseSummonPosition(side, cardIndex, faceUpOnly, fallback) & 1 : 0;
}

int NextAttack(int side) { return g_pickers ? g_pickers->NextAttack(side) : -1; }

int AttackTargetFor(int side, int attackerZone)
{
    return g_pickers ? g_pickers->AttackTargetFor(side, attackerZone) : -1;
}

int AnswerOpenWindow(int side) { return g_pickers ? g_pickers->AnswerOpenWindow(side) : 0; }

int AnswerChainLink(int side, const ChainLink& link) { return g_pickers ? g_pickers->AnswerChainLink(side, link) : 0; }

} // namespace AiLink
