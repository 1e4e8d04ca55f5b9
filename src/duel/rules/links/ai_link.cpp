#include "duel/rules/links/ai_link.h"

#include "duel/rules/engine/choice.h"
#include "duel/rules/state/duel_state.h"

namespace {
AiLink::IAiPickers* g_pickers = nullptr;
} // namespace

namespace AiLink {
void SetPickers(IAiPickers* pickers) { g_pickers = pickers; }
IAiPickers* Pickers() { return g_pickers; }
int IAiPickers::NextAttack(int side) { return Ai::DefaultNextAttack(side); }
int IAiPickers::AttackTargetFor(int side, int attackerZone) { return Ai::DefaultAttackTargetFor(side, attackerZone); }
} // namespace AiLink

namespace Ai {

int PickHandCard(int side, int monstersOnly, int noSpell, int spellsOnly)
{
    if (g_pickers)
        return g_pickers->PickHandCard(side, monstersOnly, noSpell, spellsOnly);
    const uint16_t flags =
        static_cast<uint16_t>((monstersOnly ? Choice::kDiscardMonstersOnly : 0) |
                              (noSpell ? Choice::kDiscardNoSpell : 0) | (spellsOnly ? Choice::kDiscardSpellsOnly : 0));
    return Choice::FirstDiscardable(side, flags);
}

int PickOpponentHandCard(int side)
{
    if (g_pickers)
        return g_pickers->PickOpponentHandCard(side);
    return Duel().Player(side ^ 1).handCount > 0 ? 0 : -1;
}

int WeakestMonsterSlot(int side, int excludedPlace, int strict)
{
    if (g_pickers)
        return g_pickers->WeakestMonsterSlot(side, excludedPlace, strict);
    for (int zone = 0; zone < kPileSpell; ++zone)
        if (ZoneKey(side, zone) != excludedPlace && Duel().CanTargetZone(side, side, zone))
            return ZoneKey(side, zone);
    return -1;
}

int HoldsCardId(int side, int cardId)
{
    if (g_pickers)
        return g_pickers->HoldsCardId(side, cardId);
    DuelState& d = Duel();
    return d.CountDeckById(side, cardId) + d.CountHandById(side, cardId) + d.CountGraveyardById(side, cardId) > 0;
}

int BestSlotByStat(int viewer, int side, int excludedZone, int useAtk, int useDef)
{
    return g_pickers ? g_pickers->BestSlotByStat(viewer, side, excludedZone, useAtk, useDef) : -1;
}

int PickCandidate(int side, uint16_t cardIndex, int argument)
{
    return g_pickers ? g_pickers->PickCandidate(side, cardIndex, argument) : -1;
}

int FieldBalance(int side) { return g_pickers ? g_pickers->FieldBalance(side) : 0; }

int ChooseSummonPosition(int side, uint16_t cardIndex, int faceUp, int argument)
{
    return g_pickers ? g_pickers->ChooseSummonPosition(side, cardIndex, faceUp, argument) & 1 : 0;
}

int NextAttack(int side) { return g_pickers ? g_pickers->NextAttack(side) : DefaultNextAttack(side); }

int AttackTargetFor(int side, int attackerZone)
{
    return g_pickers ? g_pickers->AttackTargetFor(side, attackerZone) : DefaultAttackTargetFor(side, attackerZone);
}

int DefaultNextAttack(int side)
{
    const uint16_t ready = Duel().Player(side).attackReadyMask;
    for (int zone = 0; zone < kPileSpell; ++zone)
        if (ready >> zone & 1)
            return zone;
    return -1;
}

int DefaultAttackTargetFor(int side, int attackerZone)
{
    DuelState& d = Duel();
    if (attackerZone < 0 || attackerZone >= kPileSpell)
        return -1;
    if (d.CanAttackDirectly(side, attackerZone))
        return 5;
    for (int zone = 0; zone < kPileSpell; ++zone)
        if (d.CanAttackTarget(side, attackerZone, side ^ 1, zone))
            return zone;
    return -1;
}

int AnswerOpenWindow(int side) { return g_pickers ? g_pickers->AnswerOpenWindow(side) : 0; }

int AnswerChainLink(int side, const ChainLink& link) { return g_pickers ? g_pickers->AnswerChainLink(side, link) : 0; }

} // namespace Ai
