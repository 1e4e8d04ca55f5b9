#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "duel/rules/chain/chain_link.h"
#include "duel/rules/links/card_effects_link.h"

namespace TestSupport {

// A card-effect table installed for one scope: every card may be activated unless the test
// says otherwise, costs come from a map, and every activation question is kept.
class CardEffectsStub final : public CardEffectLink::ICardEffects {
public:
    CardEffectsStub() { CardEffectLink::Set(this); }
    ~CardEffectsStub() override { CardEffectLink::Set(nullptr); }
    CardEffectsStub(const CardEffectsStub&) = delete;
    CardEffectsStub& operator=(const CardEffectsStub&) = delete;

    struct Asked {
        ChainLink link;
        bool withBelow;
        int fromHand;
    };

    int CanActivate(const ChainLink& link, const ChainLink* below, int fromHand) override
    {
        asked.push_back({link, below != nullptr, fromHand});
        return canActivate ? canActivate(link) : 1;
    }
    int ActivationLifeCost(int, uint16_t cardIndex) override
    {
        auto it = lifeCost.find(cardIndex);
        return it == lifeCost.end() ? 0 : it->second;
    }
    int TargetFilterByCounter(const ChainLink& link, uint16_t place) override
    {
        return counterFilter ? counterFilter(link, place) : 0;
    }

    std::function<int(const ChainLink&)> canActivate;
    std::map<uint16_t, int> lifeCost;
    std::function<int(const ChainLink&, uint16_t)> counterFilter;
    std::vector<Asked> asked;
};

} // namespace TestSupport
