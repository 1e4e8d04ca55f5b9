#include "duel/rules/links/card_effect.h"

#include "duel/rules/links/card_effects_link.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"

namespace {
std::span<const CardEffectRecord> g_table;
} // namespace

namespace CardEffect {

void SetTable(std::span<const CardEffectRecord> table) { g_table = table; }
std::span<const CardEffectRecord> Table() { return g_table; }

// Binary search whose first probe is the middle record (221 of 443). When the next probe
// would repeat the last one, low jumps to high so that high itself is probed last; a missing
// id ends with -1 after at most log2(n) + 2 probes.
int FindId(std::span<const CardEffectRecord> table, uint16_t cardId, int* probes)
{
    int count = 0;
    int result = -1;
    if (!table.empty()) {
        size_t low = 0, high = table.size() - 1;
        size_t probe = (low + high) / 2;
        for (;;) {
            ++count;
            const uint16_t at = table[probe].card;
            if (at == cardId) {
                result = static_cast<int>(probe);
                break;
            }
            if (low == high)
                break;
            if (cardId > at)
                low = probe;
            else
                high = probe;
            if ((low + high) / 2 == probe)
                low = high;
            probe = (low + high) / 2;
        }
    }
    if (probes)
        *probes = count;
    return result;
}

// An index beyond the database converts to CardId 0xFFFF, which no record has.
int Find(uint16_t cardIndex) { return FindId(g_table, CardIdFromIndex(cardIndex)); }

const CardEffectRecord* RecordOf(uint16_t cardIndex)
{
    const int i = Find(cardIndex);
    return i < 0 ? nullptr : &g_table[static_cast<size_t>(i)];
}

int TestTarget(ChainLink* link, int side, int slot)
{
    if (!link)
        return 0;
    const CardEffectRecord* r = RecordOf(link->Card());
    if (!r || !r->targetFilter)
        return 1;
    return r->targetFilter(*link, static_cast<uint16_t>((slot & 0xFF) << 8 | (side & 1)));
}

int CountTargetsOfPlayer(ChainLink& link, int side)
{
    const CardEffectRecord* r = RecordOf(link.Card());
    if (!r || !r->targetFilter)
        return 0;
    int n = 0;
    for (int slot = 0; slot <= kPileField; ++slot)
        if (r->targetFilter(link, static_cast<uint16_t>(slot << 8 | (side & 1))))
            ++n;
    return n;
}

int CountTargets(ChainLink& link) { return CountTargetsOfPlayer(link, 0) + CountTargetsOfPlayer(link, 1); }

int CanActivate(const ChainLink& asked, const ChainLink* askedBelow, int fromHand)
{
    if (CardEffectLink::ICardEffects* effects = CardEffectLink::Get()) {
        const int answer = effects->CanActivate(asked, askedBelow, fromHand);
        if (answer != CardEffectLink::ICardEffects::kUseTable)
            return answer;
    }
    // The handlers take the links as their own working copies: asking changes nothing.
    ChainLink link = asked;
    ChainLink belowCopy = askedBelow ? *askedBelow : ChainLink{};
    ChainLink* below = askedBelow ? &belowCopy : nullptr;
    const CardEffectRecord* r = RecordOf(link.Card());
    if (!r)
        return 0;
    if (r->condition) {
        const int c = r->condition(link, below, fromHand);
        if (c == 0)
            return 0;
        if (c > 1)
            return 1;
    }
    if (!r->targetFilter)
        return 1;
    for (int side = 0; side <= 1; ++side)
        for (int slot = 0; slot <= kPileField; ++slot)
            if (r->targetFilter(link, static_cast<uint16_t>(slot << 8 | side)))
                return 1;
    return 0;
}

int RunPreparation(ChainLink& link, ChainLink* below)
{
    const CardEffectRecord* r = RecordOf(link.Card());
    return r && r->prepare ? r->prepare(link, below) : 1;
}

int RunSelection(ChainLink& link, ChainLink* below)
{
    const CardEffectRecord* r = RecordOf(link.Card());
    return r && r->select ? r->select(link, below) : 1;
}

uint16_t RunResolve(ChainLink& link, ChainLink* below)
{
    const CardEffectRecord* r = RecordOf(link.Card());
    return r && r->resolve ? r->resolve(link, below) : 0;
}

} // namespace CardEffect
