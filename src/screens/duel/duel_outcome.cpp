#include "screens/duel/duel_outcome.h"

#include <algorithm>

#include "app/thread.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/state/duel_state.h"
#include "save/duel_setup.h"
#include "save/save_block.h"
#include "save/save_data.h"
#include "save/save_hooks.h"

namespace {

constexpr int kLastWon = 1;
constexpr int kLastOther = 2;
constexpr int kMaxStreak = 255;
// Effective levels below these may still go up: the earlier-editions option opens two more.
constexpr int kTopLevel = 7;
constexpr int kTopLevelWithOption = 9;

} // namespace

namespace SaveLock {

int ChangeSave(const std::function<void()>& change)
{
    CMutex lock;
    // A lock that cannot be opened at all must not cost the player the change: go on without.
    lock.OpenOrWait(kSaveMutexName);
    if (CSaveData* save = GetSaveData())
        save->LoadAndRefresh();
    change();
    const int stored = SaveData::Store();
    lock.Close();
    return stored;
}

} // namespace SaveLock

void ApplyDuelOutcome(const DuelOutcome& outcome)
{
    SaveBlock& block = GlobalSaveBlock();
    if (outcome.lifeZeroed) {
        // A duel given up counts for nothing but breaks a run of wins.
        if (block.LastOutcome == kLastWon)
            block.Streak = 0;
        return;
    }
    const int r = outcome.result;
    if (r == ResultWin)
        AddWinStat(outcome.editionIndex);
    else if (r == ResultLoss)
        AddLossStat(outcome.editionIndex);
    else if (r == ResultDraw)
        AddDrawStat(outcome.editionIndex);
    const bool won = r == ResultWin;
    if (won == (block.LastOutcome == kLastWon))
        block.Streak = static_cast<uint8_t>(std::min(block.Streak + 1, kMaxStreak));
    else
        block.Streak = 1;
    block.LastOutcome = won ? kLastWon : kLastOther;
    if (outcome.decided == 0)
        return;
    const int e = 2 * block.EarlierEditionsOption;
    // The stored level is relative to the deck series and may be read back below zero.
    const int stored = static_cast<int8_t>(block.RivalLevel);
    const int top = block.EarlierEditionsOption ? kTopLevelWithOption : kTopLevel;
    // A damaged save may hold any byte: the tables only know levels 1..9.
    const int level = std::clamp(stored + e, 1, top);
    if (won) {
        if (level < top && block.Streak >= RivalLevels::kUp[level]) {
            block.RivalLevel = static_cast<uint8_t>(level - e + 1);
            block.Streak = 0;
        }
    } else if (level > e + 1 && block.Streak >= RivalLevels::kDown[level]) {
        block.RivalLevel = static_cast<uint8_t>(level - e - 1);
        block.Streak = 0;
    }
}

bool DuelEndedByLifeZero() { return (Duel().mode & kModeLifeZeroed) != 0; }

DuelOutcome CurrentDuelOutcome()
{
    DuelOutcome outcome;
    outcome.result = DuelEngine::GetResult();
    outcome.lifeZeroed = DuelEndedByLifeZero();
    outcome.decided = GetLastDuelResult();
    outcome.editionIndex = SaveHooks::EditionIndex();
    return outcome;
}

int RecordDuelOutcome()
{
    // A LAN duel, and kinds whose results the set-up does not count either, record nothing.
    if (IsLanDuel() || !IsResultCountedKind())
        return 0;
    const DuelOutcome outcome = CurrentDuelOutcome();
    return SaveLock::ChangeSave([&outcome] { ApplyDuelOutcome(outcome); });
}
