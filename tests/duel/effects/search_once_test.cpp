// The deck searches 47 and 573, with the kind and numbers the demo data gives them: monsters
// whose search starts when they go from the field to the graveyard. Sent there by a card's
// effect, each opens its list once and adds one card. (The table rows play them destroyed by an
// attack.)
#include <gtest/gtest.h>

#include "duel/rules/actions/duel_act.h"
#include "resolve_fixture.h"
#include "support/catalogue_cards.h"

namespace {

using namespace TestSupport;

class SearchOnceTest : public ResolveFixture {};

TEST_F(SearchOnceTest, SentFromTheFieldToTheGraveyardADeckSearchOpensItsListOnceAndAddsOneCard)
{
    for (const uint16_t id : {47, 573}) {
        SCOPED_TRACE(id);
        ScenarioSetup setup;
        WithDataCard(setup, id);
        ASSERT_NE(DataCard(id).kind, ScenarioCard::Kind::Spell) << "the battle destroys it: a monster";
        setup.Monster(1600, {.atk = 1000, .def = 1000}).Monster(1601, {.atk = 1000, .def = 1000});
        setup.Put({.place = 0, .id = id}).Computer(1);
        setup.Put({.place = kPileDeck, .id = 1600}).Put({.place = kPileDeck, .id = 1601});
        setup.Human({.picks = {{0}}});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Run(
            [] {
                DuelAct::SendZoneCardToGraveyard(ChainLink{}, 0, 0);
                return 1;
            },
            600);
        EXPECT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(s.UnpickedList(), 0) << "a second list";
        EXPECT_EQ(Hand(0), 1) << "one card added";
        EXPECT_EQ(Duel().Player(0).deckCount, 1);
        EXPECT_EQ(Duel().Player(0).graveyardCount, 1);
    }
}

} // namespace
