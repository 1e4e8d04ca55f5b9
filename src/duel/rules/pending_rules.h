#pragma once
#include <cstdint>

#include "duel/rules/duel_state.h"

// Rules operations that command playback calls but that belong to parts of the rules built
// separately. The first two are slot and modifier operations written here to the rules'
// description so playback works now; when the zone-modifier work adds its own versions the
// callers switch to those and these go. The battle and chain operations are installed by the
// battle sequence and the chain when they exist; until then nothing is done for them.
namespace PendingRules {

// After a played-back flip or position change: drops the slot's modifiers of kinds 6, 8, 11
// and 12 and the kind-8 entries sourced at this zone in the monster zones, clears the counter
// and turn count, and gives the cards that keep a mark their SlotState bit 9.
void ResetSlotOnFlip(DuelState& d, int side, int zone);
// Rewrites every zone-sourced modifier whose source is zone key `from` into `to`.
void RetargetModifiers(DuelState& d, uint16_t from, uint16_t to);

// The battle sequence and battle damage (filled in by their own work).
class IBattleRules {
public:
    virtual ~IBattleRules() = default;
    virtual void FillBattleRecords(int show) = 0;
    virtual void ResolveBattleDamage(int show) = 0;
    virtual void RefreshAttackReadyMask(int side, int reset) = 0;
    // Marks the chain link below the newest (bit 2, and bit 3 with second) when the chain
    // holds two links or more.
    virtual void MarkLinkBelowNewest(int second) = 0;
};

void SetBattleRules(IBattleRules* rules); // nullptr: none installed
IBattleRules* BattleRules();

} // namespace PendingRules
