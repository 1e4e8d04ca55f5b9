#pragma once
// The battle sequence, battle damage and the chain as far as command playback calls them.
// The rules' own implementation serves unless another is installed (tests install stubs).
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

void SetBattleRules(IBattleRules* rules); // nullptr: the rules' own again
IBattleRules* BattleRules();

} // namespace BattleLink
