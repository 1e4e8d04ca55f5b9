#include "duel/rules/chain.h"

#include "duel/rules/duel_state.h"

namespace Chain {

void MarkLinkBelowNewest(int second)
{
    DuelState& d = Duel();
    if (d.chainCount < 2 || d.chainCount > kChainCapacity)
        return;
    ChainLink& below = d.chain[d.chainCount - 2];
    below.word[2] = static_cast<uint16_t>(below.word[2] | 1u << 2 | (second ? 1u << 3 : 0u));
}

} // namespace Chain
