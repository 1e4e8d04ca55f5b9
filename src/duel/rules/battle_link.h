#pragma once
// The battle sequence, battle damage and the chain as far as command playback calls them.
// They install themselves when they are built; until then playback does the rest of each
// command's bookkeeping and nothing for them.
namespace BattleLink {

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

} // namespace BattleLink
