// The whole-card tables between them play every card of the effect table: a card no table
// plays is one whose words nobody has checked in a duel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "duel/effects/table/card_effect_table.h"
#include "support/catalogue_cards.h"

namespace WholeCardCoverage {

TEST(WholeCardTables, EveryEffectCardIsPlayed)
{
    std::string missing;
    for (uint16_t id : CardEffectTable::kCardIds)
        if (!TestSupport::CardsWithRows().count(id))
            missing += " " + std::to_string(id);
    EXPECT_TRUE(missing.empty()) << "effect cards that no whole-card table plays:" << missing;
}

} // namespace WholeCardCoverage
