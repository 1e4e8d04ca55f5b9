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
constexpr uint16_t kRulesMonstersWithoutRows[] = {287, 366, 386, 392, 393, 396, 397, 398, 409, 421, 477,  487,  550,
                                                  609, 634, 726, 727, 728, 744, 761, 766, 796, 812, 1201, 1231, 1523};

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
