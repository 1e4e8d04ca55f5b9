#include "duel/rules/links/trigger_hooks.h"

namespace {
WatcherLink::IEffectWatchers* g_watchers = nullptr;
} // namespace

namespace WatcherLink {
void SetWatchers(IEffectWatchers* watchers) { g_watchers = watchers; }
IEffectWatchers* Watchers() { return g_watchers; }
} // namespace WatcherLink

void NotifyGraveyardWatchers(int side, int count)
{
    if (g_watchers)
        g_watchers->NotifyGraveyardWatchers(side, count);
}

void Card1038DiscardWatch(int side, int count)
{
    if (g_watchers)
        g_watchers->Card1038DiscardWatch(side, count);
}

void Card1142DiscardWatch(int side)
{
    if (g_watchers)
        g_watchers->Card1142DiscardWatch(side);
}

void Card1305DrawWatch(int side)
{
    if (g_watchers)
        g_watchers->Card1305DrawWatch(side);
}

void Card1434LifeGainWatch(int side)
{
    if (g_watchers)
        g_watchers->Card1434LifeGainWatch(side);
}

void ApplyPerTurnDamageCard(int side)
{
    if (g_watchers)
        g_watchers->ApplyPerTurnDamageCard(side);
}
