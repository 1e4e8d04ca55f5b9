// The table rules that answer a chain link: counters, protections and the remembered card.
#include "duel/cpu/ai_rule_terms.h"
#include "duel/cpu/ai_rules.h"
#include "duel/cpu/ai_state.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/links/card_effect.h"

using namespace AiRuleTerms;

namespace {

constexpr int kTrap = 21;
constexpr int kSpell = 22;

bool ByOpponent(const ChainLink& link, const ChainLink* answered)
{
    return answered && Activator(*answered) == Other(link);
}

// The card standing where target entry i of the link points; 0 for none.
int TargetIdAt(const ChainLink& link, int i)
{
    if (i >= link.TargetCount())
        return 0;
    const uint16_t place = DecodeTargetEntry(link, i);
    const int slot = place >> 8;
    if (place == ChainLink::kNoPlace || slot > kPileField)
        return 0;
    return CardIdFromIndex(ZoneCard(place & 1, slot));
}

// Entry i of the answered link names the candidate's own place.
bool TargetsCandidate(const ChainLink& answered, int i, const ChainLink& link)
{
    return i < answered.TargetCount() && DecodeTargetEntry(answered, i) == ZoneKey(link.Side(), link.Pile());
}

} // namespace

namespace AiRule {

int AnswerContinuousCard(ChainLink& link, ChainLink* answered, int)
{
    if (!ByOpponent(link, answered))
        return 0;
    const int kind = CardMagicKind(answered->Card() & 0xFFF);
    return kind >= 2 && kind <= 4 ? 1 : 0;
}

int Answer427(ChainLink& link, ChainLink* answered, int)
{
    if (!ByOpponent(link, answered) || IdOfLink(*answered) != 427)
        return 0;
    AiWork().rememberedCard = answered->word[3];
    return 1;
}

int CounterSpellTrap(ChainLink& link, ChainLink* answered, int)
{
    if (!ByOpponent(link, answered))
        return 0;
    const int id = IdOfLink(*answered);
    if ((id >= 337 && id <= 341) || id == 1006)
        return 0;
    if ((id >= 342 && id <= 346) || id == 1007 || id == 1039)
        return Life(Own(link)) <= 1000 ? 1 : 0;
    if (Listed(id, {1004, 1009, 1079, 1094, 1134, 1135, 1158, 1545})) {
        const int first = TargetIdAt(*answered, 0);
        return first == 310 || first == 1029 ? 0 : 1;
    }
    return 1;
}

int CounterSpellLink(ChainLink& link, ChainLink* answered, int fromHand)
{
    return answered && CardTypeOf(answered->Card() & 0xFFF) == kSpell ? CounterSpellTrap(link, answered, fromHand) : 0;
}

int CounterTrapLink(ChainLink& link, ChainLink* answered, int fromHand)
{
    return answered && CardTypeOf(answered->Card() & 0xFFF) == kTrap ? CounterSpellTrap(link, answered, fromHand) : 0;
}

int ProtectTargeted(ChainLink& link, ChainLink* answered, int)
{
    if (!answered)
        return 0;
    const int id = IdOfLink(*answered);
    if (Listed(id, {83, 223, 468, 1004, 1009, 1079, 1094, 1134, 1135, 1158, 1545}))
        return TargetsCandidate(*answered, 0, link) ? 1 : 0;
    if (id == 585)
        return TargetsCandidate(*answered, 0, link) || TargetsCandidate(*answered, 1, link) ? 1 : 0;
    return Listed(id, {671, 1061, 1062, 1067}) ? 1 : 0;
}

int ProtectTargetedOwnSide(ChainLink& link, ChainLink* answered, int fromHand)
{
    return CardEffect::CountTargetsOfPlayer(link, Own(link)) > 0 ? ProtectTargeted(link, answered, fromHand) : 0;
}

int ProtectTargetedOtherSide(ChainLink& link, ChainLink* answered, int fromHand)
{
    return CardEffect::CountTargetsOfPlayer(link, Other(link)) > 0 ? ProtectTargeted(link, answered, fromHand) : 0;
}

} // namespace AiRule
