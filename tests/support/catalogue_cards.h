#pragma once
#include <cstdint>
#include <initializer_list>
#include <set>

#include "datagen/card_catalogue.h"
#include "support/effect_scenario.h"

// Cards as the demo data generator makes them: a test that names a card through these plays it
// with the kind, sub-kind and numbers a player's duel gives it, never a kind of the test's own.
namespace TestSupport {

// The generated catalogue's record of the card (the default seed); id 0 when it has none.
const Datagen::CatalogueCard& CatalogueCardOf(uint16_t id);

// The card as a scenario names it, read from the catalogue's property word.
ScenarioCard DataCard(uint16_t id);

// Names the card in the set-up with the data's kind and numbers.
ScenarioSetup& WithDataCard(ScenarioSetup& setup, uint16_t id);

// The cards the whole-card tables play, each table registering its rows' cards at start-up, so
// that one test can find an effect card no table plays.
const std::set<uint16_t>& CardsWithRows();
struct CardRowsRegistration {
    explicit CardRowsRegistration(std::initializer_list<uint16_t> ids);
    template <class Rows>
    explicit CardRowsRegistration(const Rows& rows)
    {
        for (const auto& row : rows)
            Add(row.card);
    }

private:
    static void Add(uint16_t id);
};

} // namespace TestSupport
