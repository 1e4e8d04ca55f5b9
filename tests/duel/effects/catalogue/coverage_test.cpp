// The whole-card tables between them play every card of the effect table: a card no table
// plays is one whose words nobody has checked in a duel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "duel/effects/table/card_effect_table.h"
#include "support/catalogue_cards.h"

namespace WholeCardCoverage {

// Cards no table plays yet, each with why; the list may only shrink.
struct Unplayed {
    uint16_t card;
    const char* why;
};
constexpr Unplayed kUnplayed[] = {
    {1334, "no row written yet"}, {1340, "its trigger comes from a battle that destroys a monster; no row written yet"},
    {1414, "no row written yet"}, {1416, "a ritual; no row written yet"},
    {1512, "no row written yet"}, {1514, "no row written yet"},
};

bool NamedUnplayed(uint16_t id)
{
    return std::any_of(std::begin(kUnplayed), std::end(kUnplayed), [id](const Unplayed& u) { return u.card == id; });
}

TEST(WholeCardTables, EveryEffectCardIsPlayedOrNamedWithWhyNot)
{
    std::string missing;
    for (uint16_t id : CardEffectTable::kCardIds)
        if (!NamedUnplayed(id) && !TestSupport::CardsWithRows().count(id))
            missing += " " + std::to_string(id);
    EXPECT_TRUE(missing.empty()) << "effect cards that no whole-card table plays:" << missing;
}

TEST(WholeCardTables, ACardNamedAsUnplayedHasNoRow)
{
    for (const Unplayed& u : kUnplayed)
        EXPECT_EQ(TestSupport::CardsWithRows().count(u.card), 0u) << u.card << " has a row now: take it off the list";
}

} // namespace WholeCardCoverage
