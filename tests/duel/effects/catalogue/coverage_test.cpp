// The whole-card tables between them play every card of the effect table, and every monster the
// rules act on by id: a card no table plays is one whose words nobody has checked in a duel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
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

// The monsters of the rules list whose rows are still to be written; a new entry of the list
// must come with its row, and a card that gets one leaves this list.
constexpr uint16_t kRulesMonstersWithoutRows[] = {
    16,   17,   18,   19,   20,   108,  165,  257,  268,  277,  287,  366,  368,  373,  378,  386,  391,
    392,  393,  396,  397,  398,  409,  421,  474,  477,  483,  487,  546,  550,  609,  634,  641,  726,
    727,  728,  737,  741,  744,  746,  756,  761,  766,  796,  800,  812,  1107, 1121, 1124, 1201, 1202,
    1231, 1250, 1350, 1351, 1410, 1412, 1518, 1523, 1910, 1911, 1912, 1920, 1921, 1922, 1923};

TEST(WholeCardTables, EveryRulesMonsterIsPlayed)
{
    std::string missing, stale;
    for (const RulesMonsters::Entry& entry : RulesMonsters::List()) {
        const bool pending = std::find(std::begin(kRulesMonstersWithoutRows), std::end(kRulesMonstersWithoutRows),
                                       entry.id) != std::end(kRulesMonstersWithoutRows);
        const bool played = TestSupport::CardsWithRows().count(entry.id) != 0;
        if (!played && !pending)
            missing += " " + std::to_string(entry.id);
        if (played && pending)
            stale += " " + std::to_string(entry.id);
    }
    EXPECT_TRUE(missing.empty()) << "monsters the rules act on by id that no whole-card table plays:" << missing;
    EXPECT_TRUE(stale.empty()) << "monsters played by a table, still listed as without rows:" << stale;
}

} // namespace WholeCardCoverage
