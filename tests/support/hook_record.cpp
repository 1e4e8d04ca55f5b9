#include "support/hook_record.h"

#include "duel/rules/state/duel_state.h"

namespace HookRecord {

namespace {

std::vector<Call> g_calls;

void Record(Hook hook, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0)
{
    g_calls.push_back({hook, a, b, c, Duel().commandQueue.count});
}

} // namespace

const std::vector<Call>& Calls() { return g_calls; }

void Clear() { g_calls.clear(); }

Recorder::Recorder()
{
    Clear();
    ContinuousLink::Set(this);
}

Recorder::~Recorder() { ContinuousLink::Set(nullptr); }

void Recorder::NotifyGraveyardWatchers(int side, int count) { Record(Hook::GraveyardWatchers, side, count); }
void Recorder::Card1038DiscardWatch(int side, int count) { Record(Hook::DiscardWatch1038, side, count); }
void Recorder::Card1142DiscardWatch(int side) { Record(Hook::DiscardWatch1142, side); }
void Recorder::Card1305DrawWatch(int side) { Record(Hook::DrawWatch1305, side); }
void Recorder::Card1434LifeGainWatch(int side) { Record(Hook::LifeGainWatch1434, side); }
void Recorder::ApplyPerTurnDamageCard(int side) { Record(Hook::PerTurnDamage, side); }

} // namespace HookRecord
