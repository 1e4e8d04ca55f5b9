// The table rules that count copies, ask the card's target filter or candidates, or look at
// the hands.
#include "duel/cpu/ai_rule_terms.h"
#include "duel/cpu/ai_rules.h"
#include "duel/cpu/ai_state.h"
#include "duel/cpu/priority_tables.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/card_effect.h"

using namespace AiRuleTerms;

namespace {

constexpr int kSpell = 22;
constexpr int kEffectFrame = 1;

// The side holds no other copy of the candidate's card in zones 0-10.
bool NoOtherCopy(const ChainLink& link)
{
    const int copies = Duel().CountCardOnField(Own(link), IdOfLink(link)) - (InZone(link) ? 1 : 0);
    return copies == 0;
}

bool HandHoldsAny(int side, std::initializer_list<int> ids)
{
    for (int i = 0; i < HandCount(side); ++i)
        if (Listed(CardIdOfEntry(HandAt(side, i)), ids))
            return true;
    return false;
}

// The strongest monster of the side the equip card may go to (none: -1), and its current ATK.
int StrongestTargetAtk(ChainLink& link, int side, int excludedZone, int& zone)
{
    zone = Ai::StrongestTargetMonster(link, side, excludedZone, 0);
    return zone >= 0 ? Duel().ZoneAttack(side, zone) : -1;
}

bool EquipsStrong(ChainLink& link, int side)
{
    int zone;
    return StrongestTargetAtk(link, side, -1, zone) >= 1300;
}

// How a revived card compares with the opponent's face-up monsters; the last clause (a risky
// card of the opponent) only where the rule asks it.
enum class Revive { Strong, StrongOwn, AtLeast };

int ReviveRule(ChainLink& link, Revive kind)
{
    const int s = Own(link);
    const CardEntry b = PickedCandidate(s, link.Card());
    const uint16_t card = CardIndexOf(b);
    if (card == 0)
        return 0;
    const Highest o = HighestFaceUp(Other(link));
    const int atk = CardAttack(card);
    const bool strong =
        kind == Revive::AtLeast ? atk >= o.atk && atk >= o.def : atk > 1700 && atk > o.atk && atk > o.def;
    const bool effect = CardFrameKind(card) == kEffectFrame && !DuelState::IsFlipEffectCard(card, 0);
    if (!strong && !effect)
        return 0;
    if (kind == Revive::Strong && OwnerOf(b) != s && Ai::IsRiskyToTake(card))
        return 0;
    return 1;
}

} // namespace

namespace AiRule {

int OnlyCopy(ChainLink& link, ChainLink*, int) { return NoOtherCopy(link) ? 1 : 0; }

int OnlyCopyWith954Monster(ChainLink& link, ChainLink*, int)
{
    return NoOtherCopy(link) && HandHoldsAny(Own(link), {726, 727, 728, 766}) ? 1 : 0;
}

int OnlyCopyOpponentAttacker(ChainLink& link, ChainLink*, int)
{
    const int o = Other(link);
    if (!NoOtherCopy(link))
        return 0;
    for (int z = 0; z < kPileSpell; ++z)
        if (IsOccupied(o, z) && !InDefence(o, z))
            return 1;
    return 0;
}

int OnlyCopyFullHand(ChainLink& link, ChainLink*, int) { return NoOtherCopy(link) && HandCount(Own(link)) > 5 ? 1 : 0; }

int OnlyCopyKind10(ChainLink& link, ChainLink*, int)
{
    return NoOtherCopy(link) && Duel().CountMonsterStat(Other(link), 10) > 0 ? 1 : 0;
}

int OnlyCopyEquipOwnStrong(ChainLink& link, ChainLink*, int)
{
    return NoOtherCopy(link) && EquipsStrong(link, Own(link)) ? 1 : 0;
}

int OpponentTarget(ChainLink& link, ChainLink*, int)
{
    return CardEffect::CountTargetsOfPlayer(link, Other(link)) > 0 ? 1 : 0;
}

int SeveralOwnTargets(ChainLink& link, ChainLink*, int)
{
    return CardEffect::CountTargetsOfPlayer(link, Own(link)) > 1 ? 1 : 0;
}

int NoOwnTarget(ChainLink& link, ChainLink*, int)
{
    return CardEffect::CountTargetsOfPlayer(link, Own(link)) == 0 ? 1 : 0;
}

int HasCandidates(ChainLink& link, ChainLink*, int)
{
    const KeepSelection keep;
    return CollectEffectCandidates(Own(link), 1421, 0) > 0 ? 1 : 0;
}

int ReviveStrong(ChainLink& link, ChainLink*, int) { return ReviveRule(link, Revive::Strong); }

int ReviveStrongOwn(ChainLink& link, ChainLink*, int) { return ReviveRule(link, Revive::StrongOwn); }

int ReviveAtLeast(ChainLink& link, ChainLink*, int) { return ReviveRule(link, Revive::AtLeast); }

int ReviveBetter(ChainLink& link, ChainLink*, int)
{
    const uint16_t theirs = CardIndexOf(PickedCandidate(Other(link), link.Card()));
    const int c = theirs ? std::max(CardAttack(theirs), CardDefense(theirs)) : 0;
    const uint16_t b = CardIndexOf(PickedCandidate(Own(link), link.Card()));
    if (b == 0)
        return 0;
    const Highest o = HighestFaceUp(Other(link));
    if (CardAttack(b) > 1700 && CardDefense(b) >= std::max({o.atk, o.def, c}))
        return 1;
    return CardFrameKind(b) == kEffectFrame ? 1 : 0;
}

int ReviveEffectMonster(ChainLink& link, ChainLink*, int)
{
    const int s = Own(link);
    if (Monsters(s) <= 1)
        return 0;
    const uint16_t b = CardIndexOf(PickedCandidate(s, link.Card()));
    return b != 0 && DuelState::IsEffectMonster(b) && b != (link.Card() & 0xFFF) ? 1 : 0;
}

int CopyOpponentSpell(ChainLink& link, ChainLink* answered, int fromHand)
{
    const int o = Other(link);
    if (Life(Own(link)) <= 2000)
        return 0;
    for (const AiPriorityRow& row : AiMainTable) {
        if (row.cardId == 1091)
            break;
        const uint16_t spell = CardIndexFromId(row.cardId);
        if (spell == 0 || CardTypeOf(spell) != kSpell ||
            Duel().CountGraveyardById(o, static_cast<int>(row.cardId)) == 0)
            continue;
        ChainLink copy = link;
        copy.word[0] = spell;
        if (row.rule(copy, answered, fromHand)) {
            AiWork().rememberedCard = spell;
            return 1;
        }
    }
    return 0;
}

int TakeFromHand(ChainLink& link, ChainLink*, int)
{
    const int o = Other(link);
    if (HandCount(o) < 2)
        return 0;
    return Ai::PickHandCardToTake(o) >= 0 || HasFaceUpId(Own(link), 1038) ? 1 : 0;
}

int OpponentHandHasTarget(ChainLink& link, ChainLink*, int) { return Ai::PickHandCardToTake(Other(link)) >= 0 ? 1 : 0; }

int EquipWhenBehind(ChainLink& link, ChainLink*, int)
{
    const int s = Own(link);
    if (Life(s) >= Life(Other(link)))
        return 0;
    int zone;
    int atk = StrongestTargetAtk(link, s, -1, zone);
    if (zone >= 0 && Duel().HasZoneModifierFrom(s, zone, 656))
        atk = StrongestTargetAtk(link, s, zone, zone);
    return atk >= 1500 ? 1 : 0;
}

int EquipOwnStrong(ChainLink& link, ChainLink*, int) { return EquipsStrong(link, Own(link)) ? 1 : 0; }

int EquipOpponentStrong(ChainLink& link, ChainLink*, int) { return EquipsStrong(link, Other(link)) ? 1 : 0; }

} // namespace AiRule
