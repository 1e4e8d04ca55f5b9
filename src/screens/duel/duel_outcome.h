#pragma once
#include <cstdint>
#include <functional>

// Every program that rewrites the shared system save takes the same named lock, reloads the
// save, changes it and stores it before letting go, so that a change another program made while
// we waited is never overwritten with our older copy.
namespace SaveLock {
// Takes the lock (waiting for another holder), reloads the save, runs change on the block,
// stores it and releases the lock. The store's result: 0 written; on a failure the previous
// file stays as it was.
int ChangeSave(const std::function<void()>& change);
} // namespace SaveLock

// The rival's level: the wins in a row needed to go up from an effective level (1..8) and the
// losses or draws in a row needed to go down from one (2..9).
namespace RivalLevels {
inline constexpr int kUp[10] = {0, 3, 4, 5, 5, 5, 6, 6, 7, 0};
inline constexpr int kDown[10] = {0, 0, 3, 4, 4, 4, 4, 3, 2, 2};
} // namespace RivalLevels

// DuelMode bit set when life points were set to 0 outright (a surrender).
inline constexpr uint16_t kModeLifeZeroed = 1u << 6;
// Whether the duel just played ended that way.
bool DuelEndedByLifeZero();

// What one finished duel tells the save.
struct DuelOutcome {
    int result = 0;          // 1 won, 2 lost, 3 draw
    bool lifeZeroed = false; // ended by setting life points to 0 outright (a surrender)
    int decided = 0;         // the single duel's or the decided match's result, 0 while it goes on
    int editionIndex = 0;    // the statistics word of this program
};

// Applies an outcome to the save block in memory: statistics, streak, last outcome and rival
// level. Pure over the block, so the table of cases needs no files.
void ApplyDuelOutcome(const DuelOutcome& outcome);

// The outcome of the duel just played, read from the duel and its set-up.
DuelOutcome CurrentDuelOutcome();

// Records the duel just played in the system save under the save lock; a LAN duel, and a kind
// whose results are not counted, record nothing. The store's result (0 also when nothing was to be recorded).
int RecordDuelOutcome();
