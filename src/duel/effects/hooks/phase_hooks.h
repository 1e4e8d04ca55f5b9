#pragma once

// The phase hooks: what cards do at fixed points of a turn. The end phase walks entries 0-9 of
// the table, the standby phase entries 10-36, one hook step per engine step (PhaseScanWord:
// bits 0-7 the entry, 8-14 the hook's own iterator). Each hook takes the turn player's side
// and returns 1 when it has nothing (more) to do, 0 when it logged, queued or asked something
// and wants to be called again.
namespace PhaseHook {

using Fn = int (*)(int side);

inline constexpr int kEndHookCount = 10;
inline constexpr int kHookCount = 37;

// The hook of a table entry (nullptr past the table).
Fn Entry(int index);
// Entry index of the table; 1 (done) past the table.
int Run(int index, int side);

// Called by the end phase itself, before its walk.
int Card615(int side);

// End phase.
int Card552Trigger(int side);
int Card22(int side);
int Card1421(int side);
int DelayedTriggers(int side);
int Card761(int side);
int Card1322(int side);
int Card1528(int side);
int Card1519(int side);
int Card1514(int side);
int Card1091(int side);
// Standby phase.
int Card1319(int side);
int Card964(int side);
int Card1113(int side);
int Card1437(int side);
int Card1438(int side);
int Card1441(int side);
int Card1446(int side);
int Card1533(int side);
int Card1417(int side);
int Card1419(int side);
int Card579(int side);
int Card416(int side);
int Card1536(int side);
int Card731(int side);
int Card474(int side);
int Card552Upkeep(int side);
int Card1311(int side);
int Card1170(int side);
int Card735(int side);
int Card1302(int side);
int Card1068(int side);
int Card1093(int side);
int Card1405(int side);
int Card1426(int side);
int Card1161(int side);
int Card1064(int side);
int Card1517(int side);

} // namespace PhaseHook
