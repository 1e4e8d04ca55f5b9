// The whole-card tables between them play every card of the effect table, and every monster the
// rules act on by id: a card no table plays is one whose words nobody has checked in a duel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "duel/effects/table/card_effect_table.h"
#include "duel/rules/state/rules_monsters.h"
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

TEST(WholeCardTables, EveryRulesMonsterIsPlayed)
{
    std::string missing;
    for (const RulesMonsters::Entry& entry : RulesMonsters::List())
        if (!TestSupport::CardsWithRows().count(entry.id))
            missing += " " + std::to_string(entry.id);
    EXPECT_TRUE(missing.empty()) << "monsters the rules act on by id that no whole-card table plays:" << missing;
}

} // namespace WholeCardCoverage
