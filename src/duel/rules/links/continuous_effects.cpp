#include "duel/rules/links/continuous_effects.h"

#include "duel/rules/links/engine_hooks.h"
#include "duel/rules/links/trigger_hooks.h"

namespace {
ContinuousLink::IContinuousEffects* g_effects = nullptr;
} // namespace

namespace ContinuousLink {
void Set(IContinuousEffects* effects) { g_effects = effects; }
IContinuousEffects* Get() { return g_effects; }
} // namespace ContinuousLink

void NotifyGraveyardWatchers(int side, int count)
{
    if (g_effects)
        g_effects->NotifyGraveyardWatchers(side, count);
}

void Card1038DiscardWatch(int side, int count)
{
    if (g_effects)
        g_effects->Card1038DiscardWatch(side, count);
}

void Card1142DiscardWatch(int side)
{
    if (g_effects)
        g_effects->Card1142DiscardWatch(side);
}

void Card1305DrawWatch(int side)
{
    if (g_effects)
        g_effects->Card1305DrawWatch(side);
}

void Card1434LifeGainWatch(int side)
{
    if (g_effects)
        g_effects->Card1434LifeGainWatch(side);
}

void ApplyPerTurnDamageCard(int side)
{
    if (g_effects)
        g_effects->ApplyPerTurnDamageCard(side);
}

void ApplyCard165Marks(int side, int zone)
{
    if (g_effects)
        g_effects->ApplyCard165Marks(side, zone);
}

void NegateFaceUpTraps()
{
    if (g_effects)
        g_effects->NegateFaceUpTraps();
}

void ApplyCard1162Naming(int side, int zone)
{
    if (g_effects)
        g_effects->ApplyCard1162Naming(side, zone);
}

int UpdateCounterMonsters(int side) { return g_effects ? g_effects->UpdateCounterMonsters(side) : 0; }

void AddCard82Counter(int side, int zone)
{
    if (g_effects)
        g_effects->AddCard82Counter(side, zone);
}

int StateTriggerCheck(int cardId) { return g_effects ? g_effects->StateTriggerCheck(cardId) : 0; }
int ContinuousDestroyCheck() { return g_effects ? g_effects->ContinuousDestroyCheck() : 0; }
int RunPhaseHook(int index, int side) { return g_effects ? g_effects->RunPhaseHook(index, side) : 1; }
int Card615EndCheck(int side) { return g_effects ? g_effects->Card615EndCheck(side) : 1; }
