#include "duel/effects/effects.h"

#include "duel/effects/candidates/candidates.h"
#include "duel/effects/continuous/continuous.h"
#include "duel/effects/preparations/preparations.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/links/card_effects_link.h"

namespace {

// What the rules' legality tests ask of the effects. Whether a card may be activated is left
// to the table (its conditions and filters), so CanActivate keeps the default.
class TableAnswers final : public CardEffectLink::ICardEffects {
public:
    int ActivationLifeCost(int side, uint16_t cardIndex) override
    {
        return Prepare::ActivationLifeCost(side, cardIndex);
    }
    // The counter-using cards (55, 56, 66) test places with their own target filter.
    int TargetFilterByCounter(const ChainLink& link, uint16_t place) override
    {
        const CardEffectRecord* r = CardEffect::RecordOf(link.Card());
        if (!r || !r->targetFilter)
            return 0;
        ChainLink copy = link; // a filter may use the link as scratch; asking changes nothing
        return r->targetFilter(copy, place);
    }
};

TableAnswers g_answers;

} // namespace

namespace Effects {

void Install()
{
    CardEffect::SetTable(CardEffectTable::Records());
    SelectionRules::Set(EffectCandidates::Rules());
    CardEffectLink::Set(&g_answers);
    Continuous::Install();
}

void Uninstall()
{
    Continuous::Uninstall();
    CardEffectLink::Set(nullptr);
    SelectionRules::Set(nullptr);
    CardEffect::SetTable({});
}

} // namespace Effects
