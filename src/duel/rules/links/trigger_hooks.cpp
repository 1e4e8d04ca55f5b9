#include "duel/rules/links/trigger_hooks.h"

#include "duel/rules/state/duel_state.h"

namespace {

std::vector<HookRecord::Call> g_calls;

void Record(HookRecord::Hook hook, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0)
{
    g_calls.push_back({hook, a, b, c, Duel().commandQueue.count});
}

} // namespace

namespace HookRecord {

const std::vector<Call>& Calls() { return g_calls; }

void Clear() { g_calls.clear(); }

} // namespace HookRecord

using HookRecord::Hook;

void NotifyGraveyardWatchers(int side, int count) { Record(Hook::GraveyardWatchers, side, count); }
void Card1038DiscardWatch(int side, int count) { Record(Hook::DiscardWatch1038, side, count); }
void Card1142DiscardWatch(int side) { Record(Hook::DiscardWatch1142, side); }
void Card1305DrawWatch(int side) { Record(Hook::DrawWatch1305, side); }
void Card1434LifeGainWatch(int side) { Record(Hook::LifeGainWatch1434, side); }
void ApplyPerTurnDamageCard(int side) { Record(Hook::PerTurnDamage, side); }
