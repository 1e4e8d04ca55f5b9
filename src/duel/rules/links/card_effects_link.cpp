// Where the card effects install the answers the legality tests read: the life cost of an
// activation and the counter target filter. Until they do, every card answers as one without
// an effect.

#include "duel/rules/links/card_effects_link.h"

namespace {
CardEffectLink::ICardEffects* g_effects = nullptr;
} // namespace

namespace CardEffectLink {
void Set(ICardEffects* effects) { g_effects = effects; }
ICardEffects* Get() { return g_effects; }
} // namespace CardEffectLink

int ActivationLifeCost(int side, uint16_t cardIndex)
{
    return g_effects ? g_effects->ActivationLifeCost(side, cardIndex) : 0;
}

int TargetFilterByCounter(const ChainLink& link, uint16_t place)
{
    return g_effects ? g_effects->TargetFilterByCounter(link, place) : 0;
}
