#include "duel/rules/trigger_hooks.h"

#include "duel/rules/chain.h"
#include "duel/rules/duel_links.h"
#include "duel/rules/duel_state.h"
#include "duel/rules/response_options.h"

namespace {

std::vector<HookRecord::Call> g_calls;

void Record(HookRecord::Hook hook, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0)
{
    g_calls.push_back({hook, a, b, c, Duel().commandQueue.count});
}

bool Locked() { return (Duel().responseOptionHeader & kOptionsLocked) != 0; }
int Depth() { return Duel().responseOptionHeader & 0xFF; }
int Count() { return (Duel().responseOptionHeader & kOptionCountMask) >> kOptionCountShift; }
void SetDepthAndCount(int depth, int count)
{
    uint16_t& h = Duel().responseOptionHeader;
    h = static_cast<uint16_t>((h & kOptionsLocked) | (count & 0x7F) << kOptionCountShift | (depth & 0xFF));
}

// In a LAN duel the side whose turn it is keeps the list; the other side sends its options.
bool PeerKeepsTheList()
{
    const DuelState& d = Duel();
    return (d.turnState & 1u << 4) && (d.turnState & 1) != (d.mode & 1);
}

// A locked list ignores batches; on the LAN side that does not keep the list the batch goes
// to the peer (1 opens, 0 closes). True when the batch is not this side's to count.
bool BatchHandledElsewhere(uint16_t open)
{
    if (Locked())
        return true;
    if (!PeerKeepsTheList())
        return false;
    const uint8_t bytes[2] = {static_cast<uint8_t>(open), static_cast<uint8_t>(open >> 8)};
    NetDuel::Send(0xF058, bytes, 2);
    return true;
}

} // namespace

namespace HookRecord {

const std::vector<Call>& Calls() { return g_calls; }

void Clear() { g_calls.clear(); }

} // namespace HookRecord

using HookRecord::Hook;

namespace Response {

int AddOption(int side, int kind, uint32_t value)
{
    Record(Hook::AddOption, static_cast<uint32_t>(side), static_cast<uint32_t>(kind), value);
    DuelState& d = Duel();
    if (PeerKeepsTheList()) {
        const uint8_t bytes[8] = {static_cast<uint8_t>(side),  static_cast<uint8_t>(side >> 8),
                                  static_cast<uint8_t>(kind),  static_cast<uint8_t>(kind >> 8),
                                  static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                                  static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
        NetDuel::Send(0xF057, bytes, 8);
        return side & 1;
    }
    if (Locked())
        return side & 1;
    int slot = 0;
    if (Depth() > 0) {
        // A full list keeps its count: the newest option takes the sixteenth place.
        slot = Count() < kResponseOptionCapacity ? Count() : kResponseOptionCapacity - 1;
        SetDepthAndCount(Depth(), slot + 1);
    } else {
        SetDepthAndCount(0, 1);
    }
    d.responseOptionKind[slot] = static_cast<uint8_t>(kind);
    d.responseOptionValue[slot] = value;
    const uint16_t s = static_cast<uint16_t>(side & 1);
    d.responseState = static_cast<uint16_t>((d.responseState & ~(0x3Fu << 5 | 3u << 11 | kResponseMade)) |
                                            kResponseWindowPending | s << 11 | s << 12);
    return side & 1;
}

void BeginBatch()
{
    Record(Hook::BeginBatch);
    if (BatchHandledElsewhere(1))
        return;
    if (Depth() == 0) {
        SetDepthAndCount(1, 0);
        Duel().responseState &= static_cast<uint16_t>(~kResponseWindowPending);
    } else if (Depth() < 0xFF) {
        SetDepthAndCount(Depth() + 1, Count());
    }
}

void EndBatch()
{
    Record(Hook::EndBatch);
    if (BatchHandledElsewhere(0))
        return;
    // An unmatched end leaves the depth at 0 rather than wrapping it into a batch that never closes.
    if (Depth() > 0)
        SetDepthAndCount(Depth() - 1, Count());
}

void LockList()
{
    Record(Hook::LockList);
    Duel().responseOptionHeader |= kOptionsLocked;
}

int PendingCount() { return Count() < kResponseOptionCapacity ? Count() : kResponseOptionCapacity; }
int PendingKind(int i) { return i >= 0 && i < PendingCount() ? Duel().responseOptionKind[i] : 0; }
uint32_t PendingValue(int i) { return i >= 0 && i < PendingCount() ? Duel().responseOptionValue[i] : 0; }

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

namespace ResponseStandIn {

void SetOptions(const uint8_t* kinds, const uint32_t* values, int count)
{
    DuelState& d = Duel();
    const int n = kinds && values ? (count < 0 ? 0 : count > kResponseOptionCapacity ? kResponseOptionCapacity : count) : 0;
    for (int i = 0; i < n; ++i) {
        d.responseOptionKind[i] = kinds[i];
        d.responseOptionValue[i] = values[i];
    }
    SetDepthAndCount(Depth(), n);
}

void Clear() { SetDepthAndCount(Depth(), 0); }

} // namespace ResponseStandIn
