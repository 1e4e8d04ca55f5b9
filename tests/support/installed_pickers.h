#pragma once
#include <vector>

#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/ai_link.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"

namespace TestSupport {

// Computer pickers a test installs for its lifetime: every pick answers "none" (-1, or 0 for
// HoldsCardId) unless the test's own class overrides it.
class InstalledPickers : public AiLink::IAiPickers {
public:
    InstalledPickers() { AiLink::SetPickers(this); }
    ~InstalledPickers() override { AiLink::SetPickers(nullptr); }
    InstalledPickers(const InstalledPickers&) = delete;
    InstalledPickers& operator=(const InstalledPickers&) = delete;

    int PickHandCard(int, int, int, int) override { return -1; }
    int PickOpponentHandCard(int) override { return -1; }
    int WeakestMonsterSlot(int, int, int) override { return -1; }
    int HoldsCardId(int, int) override { return 0; }
    int BestSlotByStat(int, int, int, int, int) override { return -1; }
    int PickCandidate(int, uint16_t, int) override { return -1; }
    int FieldBalance(int) override { return 0; }
    int ChooseSummonPosition(int, uint16_t, int, int) override { return 0; }
    int NextAttack(int) override { return -1; }
    int AttackTargetFor(int, int) override { return -1; }
    int AnswerOpenWindow(int) override { return 0; }
    int AnswerChainLink(int, const ChainLink&) override { return 0; }
};

// Plain first-fit answers for tests that drive a computer side without its judgement: the
// first hand card that fits, the opponent's first hand card, the first monster zone it may
// target, a count of the deck, hand and graveyard, and in battle the first zone of the
// attack-ready mask, attacking directly when it may, else the first monster it may attack.
inline int FirstReadyAttacker(int side)
{
    const uint16_t ready = Duel().Player(side).attackReadyMask;
    for (int zone = 0; zone < kPileSpell; ++zone)
        if (ready >> zone & 1)
            return zone;
    return -1;
}

inline int FirstAttackTarget(int side, int attackerZone)
{
    DuelState& d = Duel();
    if (attackerZone < 0 || attackerZone >= kPileSpell)
        return -1;
    if (d.CanAttackDirectly(side, attackerZone))
        return 5;
    for (int zone = 0; zone < kPileSpell; ++zone)
        if (d.CanAttackTarget(side, attackerZone, side ^ 1, zone))
            return zone;
    return -1;
}

// The computer takes the first of the card's candidates (made the current entry).
class FirstCandidatePickers : public InstalledPickers {
public:
    int PickCandidate(int side, uint16_t cardIndex, int) override
    {
        return CollectEffectCandidates(side, CardIdFromIndex(cardIndex), 0) > 0 ? SetSelectionCursor(0) : -1;
    }
};

class FirstFitPickers : public InstalledPickers {
public:
    int PickHandCard(int side, int monstersOnly, int noSpell, int spellsOnly) override
    {
        const uint16_t flags = static_cast<uint16_t>((monstersOnly ? Choice::kDiscardMonstersOnly : 0) |
                                                     (noSpell ? Choice::kDiscardNoSpell : 0) |
                                                     (spellsOnly ? Choice::kDiscardSpellsOnly : 0));
        return Choice::FirstDiscardable(side, flags);
    }
    int PickOpponentHandCard(int side) override { return Duel().Player(side ^ 1).handCount > 0 ? 0 : -1; }
    int WeakestMonsterSlot(int side, int excludedPlace, int) override
    {
        for (int zone = 0; zone < kPileSpell; ++zone)
            if (ZoneKey(side, zone) != excludedPlace && Duel().CanTargetZone(side, side, zone))
                return ZoneKey(side, zone);
        return -1;
    }
    int HoldsCardId(int side, int cardId) override
    {
        DuelState& d = Duel();
        return d.CountDeckById(side, cardId) + d.CountHandById(side, cardId) + d.CountGraveyardById(side, cardId) > 0;
    }
    int NextAttack(int side) override { return FirstReadyAttacker(side); }
    int AttackTargetFor(int side, int zone) override { return FirstAttackTarget(side, zone); }
};

// Computer pickers that note which side each chain question (whether to answer the top link)
// went to, and pass.
class ChainAskRecorder final : public InstalledPickers {
public:
    int AnswerChainLink(int side, const ChainLink&) override
    {
        sides.push_back(side);
        return 0;
    }
    std::vector<int> sides;
};

} // namespace TestSupport
