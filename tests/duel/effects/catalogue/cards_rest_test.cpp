// The last effect cards no other table plays on their own, each played as a player meets it:
// named with the kind, sub-kind and numbers the demo data gives it, put where a player would use
// it, its offer read from the action menu (or its summon raised through the duel's own code),
// activated through the duel's own path, and the board checked against its words.
#include <gtest/gtest.h>

#include <vector>

#include "../resolve_fixture.h"
#include "catalogue_fixture.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::RowsRest {

using namespace TestSupport;

class CatalogueCardsRest : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CatalogueCardsRest, DoesWhatItsWordsSay) { Play(GetParam()); }

// ---------------------------------------------------------------- the rows

// One row per card; the words quoted are what the player reads on the card.
const std::vector<Row> kRows = {
    {"their spells and traps sent away",
     671,
     "Sends every spell and trap card of your opponent to the graveyard.",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         b.Put(SetAt(1, 5, kPlainSpell)).Put(SetAt(1, 6, kPlainTrap)).Put(SetAt(0, 6, kPlainTrap));
     },
     {.popupAnswers = {1, 1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(Occupied(1, 5)) << "their set spell goes";
         EXPECT_FALSE(Occupied(1, 6)) << "their set trap goes";
         EXPECT_EQ(InGraveyard(1, kPlainSpell) + InGraveyard(1, kPlainTrap), 2);
         EXPECT_TRUE(Occupied(0, 6)) << "the player's own set card stays";
     }},
    {"a face-up trap sent away",
     1004,
     "Sends the target face-up trap to the graveyard.",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Put({.side = 1, .place = 6, .id = kPlainTrap}).Put({.side = 1, .place = 7, .id = kPlainTrap});
     },
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(1, 6))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(Occupied(1, 6)) << "the target trap goes";
         EXPECT_EQ(InGraveyard(1, kPlainTrap), 1);
         EXPECT_TRUE(Occupied(1, 7)) << "another face-up trap stays";
     }},
    {"a monster back from a graveyard",
     1008,
     "Special summons the chosen monster from a graveyard.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(InPile(1, kPileGraveyard, kPlain2)); },
     {.popupAnswers = {1, 1, 1},
      .picks = {{0}},
      .pointer = Cycle({{.side = 1, .pile = kPileGraveyard, .index = 0, .confirm = true}})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(ZonesHolding(0, kPlain2), 1) << "the chosen monster is summoned to the player's side";
         EXPECT_EQ(InGraveyard(1, kPlain2), 0) << "it left the graveyard";
     }},
    {"a normal summon at once",
     1017,
     "Pay 500 life points: normal summon a monster from your hand at once.",
     Use::Monster,
     [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, kPlain2)); },
     {.popupAnswers = {1, 1, 1}, .picks = {{0}}, .pointer = Cycle({OnHand(0, 0), PointAt(0, 1).front()})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Life(0), kStartLifePoints - 500) << "500 life points paid";
         EXPECT_EQ(ZonesHolding(0, kPlain2), 1) << "the hand's monster is summoned";
         EXPECT_EQ(InHand(0, kPlain2), 0);
     },
     After::Monster},
    {"equipped for 700 ATK",
     1060,
     "Equip it to a face-up monster: it gains 700 ATK.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(1, 1, kPlain2)); },
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(0, 1))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Atk(0, 1), 1000 + 700) << "the equipped monster gains 700 ATK";
         EXPECT_EQ(Atk(1, 1), 1500) << "another monster keeps its ATK";
     },
     After::Stays},
    {"800 damage",
     1435,
     "Deals 800 damage to your opponent.",
     Use::Flip,
     [](ScenarioSetup& b) { Decks(b); },
     {.popupAnswers = {1, 1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Life(1), kStartLifePoints - 800) << "the opponent takes 800";
         EXPECT_EQ(Life(0), kStartLifePoints) << "the player takes none";
         EXPECT_EQ(Deck(0), 3) << "its cost: the top three cards of the deck";
         EXPECT_EQ(Banished(0), 3) << "banished";
     },
     After::Monster},
    {"their monster back from their graveyard",
     1520,
     "Your opponent may special summon a monster from their graveyard.",
     Use::Event,
     [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, 1520)).Put(InPile(1, kPileGraveyard, kPlain2)); },
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle({OnHand(0, 0)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(ZonesHolding(0, 1520), 1) << "it is summoned by its own procedure";
         EXPECT_EQ(ZonesHolding(1, kPlain2), 1) << "the opponent summons their graveyard's monster";
         EXPECT_EQ(InGraveyard(1, kPlain2), 0);
     },
     After::Monster,
     nullptr,
     1,
     [](EffectScenario& s) {
         // The action menu offers its own summon from the hand; the pointer over the hand card
         // confirms it, and the duel's own step summons it.
         EXPECT_NE(ActionChoice::HandCardBits(s.Index(1520), 0, 0) & 1u << kActionProcedureSummon, 0)
             << "no summon by its procedure offered";
         return s.Run([] { return DuelAction::HumanStep(); }, 3000);
     },
     true},
};

const TestSupport::CardRowsRegistration kRegistered{kRows};

INSTANTIATE_TEST_SUITE_P(Cards, CatalogueCardsRest, ::testing::ValuesIn(kRows), CaseName);

} // namespace Catalogue::Played::RowsRest
