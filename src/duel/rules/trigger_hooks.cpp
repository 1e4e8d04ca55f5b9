#include "duel/rules/trigger_hooks.h"

#include "duel/rules/duel_state.h"

namespace {

std::vector<HookRecord::Call> g_calls;
int g_queueAnswer = 1;

void Record(HookRecord::Hook hook, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0)
{
    g_calls.push_back({hook, a, b, c, Duel().commandQueue.count});
}

} // namespace

namespace HookRecord {

const std::vector<Call>& Calls() { return g_calls; }

void Clear()
{
    g_calls.clear();
    g_queueAnswer = 1;
}

void SetQueueAnswer(int answer) { g_queueAnswer = answer; }

} // namespace HookRecord

using HookRecord::Hook;

namespace TriggerQueue {

void Push(uint32_t ref, int argumentByte) { Record(Hook::Push, ref, static_cast<uint32_t>(argumentByte)); }

int PushIfAllowed(uint32_t ref, int argumentByte, uint32_t argument)
{
    Record(Hook::PushTrigger, ref, static_cast<uint32_t>(argumentByte), argument);
    return g_queueAnswer;
}

} // namespace TriggerQueue

namespace Response {

int AddOption(int side, int kind, uint32_t value)
{
    Record(Hook::AddOption, static_cast<uint32_t>(side), static_cast<uint32_t>(kind), value);
    return side & 1;
}

void BeginBatch() { Record(Hook::BeginBatch); }
void EndBatch() { Record(Hook::EndBatch); }
void LockList() { Record(Hook::LockList); }

} // namespace Response

int DuelState::UpdateSuppression()
{
    Record(Hook::UpdateSuppression);
    return 0;
}

void NotifyGraveyardWatchers(int side, int count) { Record(Hook::GraveyardWatchers, side, count); }
void Card1038DiscardWatch(int side, int count) { Record(Hook::DiscardWatch1038, side, count); }
void Card1142DiscardWatch(int side) { Record(Hook::DiscardWatch1142, side); }
void Card1305DrawWatch(int side) { Record(Hook::DrawWatch1305, side); }
void Card1434LifeGainWatch(int side) { Record(Hook::LifeGainWatch1434, side); }
void ApplyPerTurnDamageCard(int side) { Record(Hook::PerTurnDamage, side); }
