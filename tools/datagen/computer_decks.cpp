#include <algorithm>
#include <set>

#include "datagen/card_catalogue.h"
#include "datagen/content.h"
#include "save/duel_setup.h"
#include "writers/save_writers.h"

namespace Datagen {

namespace {

constexpr size_t kMainMonsters = 24;
constexpr size_t kMainEffectCards = 16;
constexpr size_t kExtraFusions = 3;

// Draws `count` distinct cards of the pool (fewer when the pool is smaller), leaving out the
// cards drawn that are `unplayable`.
std::vector<uint16_t> Draw(std::vector<uint16_t> pool, size_t count, CRandom& random,
                           const std::set<uint16_t>& unplayable = {})
{
    std::vector<uint16_t> drawn;
    while (drawn.size() < count && !pool.empty()) {
        const size_t at = random.Next() % pool.size();
        if (!unplayable.count(pool[at]))
            drawn.push_back(pool[at]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    std::sort(drawn.begin(), drawn.end());
    return drawn;
}

struct Pools {
    std::vector<uint16_t> monsters; // normal monsters of level 4 or less: summoned without tributes
    std::vector<uint16_t> effects;  // cards the computer's tables know how to play
    std::vector<uint16_t> fusions;
    // Monsters of the first pool whose frame says they cannot be normal summoned all the same:
    // they stay in the pool, so that the decks that never draw them keep their cards, and a
    // deck that draws one draws another monster in its place.
    std::set<uint16_t> unsummonable;
};

int FrameOf(const CatalogueCard& card) { return static_cast<int>(card.prop >> 18 & 0x3); }

Pools MakePools(const std::vector<CatalogueCard>& cards)
{
    Pools pools;
    const std::vector<uint16_t> known = ComputerTableCards();
    for (const CatalogueCard& card : cards) {
        const int level = static_cast<int>(card.prop >> 25 & 0xF);
        if (card.id == 0 || card.id >= 2000)
            continue;
        if (card.kind == CardKind::Normal && FrameOf(card) >= 2)
            pools.unsummonable.insert(card.id);
        if (card.kind == CardKind::Normal && level <= 4)
            pools.monsters.push_back(card.id);
        else if (card.kind == CardKind::Fusion)
            pools.fusions.push_back(card.id);
        else if (card.kind != CardKind::Ritual && std::binary_search(known.begin(), known.end(), card.id))
            pools.effects.push_back(card.id);
    }
    return pools;
}

Writers::DeckIds DeckOf(const Pools& pools, const Options& options, const String& path)
{
    CRandom random = AreaRandom(options, path.c_str());
    Writers::DeckIds deck;
    deck.main = Draw(pools.monsters, kMainMonsters, random, pools.unsummonable);
    const std::vector<uint16_t> effects = Draw(pools.effects, kMainEffectCards, random);
    deck.main.insert(deck.main.end(), effects.begin(), effects.end());
    deck.extra = Draw(pools.fusions, kExtraFusions, random);
    return deck;
}

} // namespace

Writers::DeckIds ComputerDeck(const Options& options, const String& path)
{
    return DeckOf(MakePools(CardCatalogue(options)), options, path);
}

// The computer's decks, one for every path the duel set-up can choose: one copy of each card,
// so every deck passes the copy limits, with effect cards the computer knows how to play.
int WriteComputerDecks(CDataFolder& folder, const Options& options)
{
    const Pools pools = MakePools(CardCatalogue(options));
    for (const String& path : OpponentDeckPaths())
        if (!folder.Put(path, Writers::DeckFileBytes(DeckOf(pools, options, path))))
            return 2;
    return 0;
}

} // namespace Datagen
