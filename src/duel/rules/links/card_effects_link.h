#pragma once
#include <cstdint>

struct ChainLink;

// What the rules ask the card effects: whether a card's effect may be activated now, what its
// activation costs in life points, and the counter target filter of the tribute procedure.
// The effects library links the rules, so it installs its answers here (and its table through
// CardEffect::SetTable, card_effect.h); until then every card answers as one without an
// effect (not activatable, no cost, no target).
namespace CardEffect {
// 1 when the card's own condition and targets allow the activation: an installed answer
// when there is one (ICardEffects::CanActivate), else the effect table.
int CanActivate(const ChainLink& link, const ChainLink* below, int fromHand);
} // namespace CardEffect

// The life points that activating the card costs the side.
int ActivationLifeCost(int side, uint16_t cardIndex);
// The filter of cards 55, 56 and 66: nonzero when the place (slot << 8 | side) may be used.
int TargetFilterByCounter(const ChainLink& link, uint16_t place);

namespace CardEffectLink {

class ICardEffects {
public:
    // CanActivate's answer that leaves the question to the effect table.
    static constexpr int kUseTable = -1;

    virtual ~ICardEffects() = default;
    // The card effects answer through their table; a stand-in may answer instead (1 or 0).
    virtual int CanActivate(const ChainLink& link, const ChainLink* below, int fromHand) { return kUseTable; }
    virtual int ActivationLifeCost(int side, uint16_t cardIndex) = 0;
    virtual int TargetFilterByCounter(const ChainLink& link, uint16_t place) = 0;
};

void Set(ICardEffects* effects); // nullptr: none installed
ICardEffects* Get();

} // namespace CardEffectLink
