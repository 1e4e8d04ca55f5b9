// The monsters the rules act on by id outside the effect table (duel/rules/state/rules_monsters.h),
// each played as a player meets it: named with the kind and numbers the demo data gives it, put
// where a player has it, its summon raised through the duel's own code, and the whole board checked
// against its words.
#include <gtest/gtest.h>

#include <vector>

#include "../resolve_fixture.h"
#include "catalogue_fixture.h"
#include "duel/rules/summon/pending_move.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::RowsRulesMonsters {

using namespace TestSupport;

class CatalogueRulesMonsters : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CatalogueRulesMonsters, DoesWhatItsWordsSay) { Play(GetParam()); }

constexpr uint16_t kSoil = 1603; // a Soil monster, 1000/1000
constexpr uint16_t kRain = 1604; // a Rain monster, 1000/1000

// Side 0 normal summons the first card of its hand to monster zone 2, face up or set.
ScenarioResult NormalSummon(EffectScenario& s, int faceUp)
{
    return s.Run([faceUp] {
        DuelEvent::BeginNormalSummon(0, 0, 2, 0, faceUp);
        return 1;
    });
}

// A monster the rules destroy as soon as it is normal summoned face up; set, it stays.
Row NormalSummoned(uint16_t card, const char* words, bool faceUp)
{
    Row r{faceUp ? "destroyed at once when normal summoned face up" : "set face down, it stays",
          card,
          words,
          Use::Event,
          [card](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, card)); },
          {},
          [card, faceUp](EffectScenario&, const ScenarioResult&) {
              EXPECT_EQ(Hand(0), 0) << "it left the hand";
              if (faceUp) {
                  EXPECT_FALSE(Occupied(0, 2)) << "it is destroyed at once";
              } else {
                  EXPECT_EQ(IdAt(0, 2), card) << "set, it is not destroyed";
                  EXPECT_FALSE(FaceUp(0, 2));
              }
              EXPECT_EQ(InGraveyard(0, card), faceUp ? 1 : 0);
          },
          faceUp ? After::Graveyard : After::Monster};
    r.start = [faceUp](EffectScenario& s) { return NormalSummon(s, faceUp ? 1 : 0); };
    return r;
}

// The ATK a monster of the data has beside a card of the attribute table: +500 for one
// attribute, -400 for the other.
int WithAttributeBonus(uint16_t card, int plus, int minus)
{
    const ScenarioCard c = DataCard(card);
    return c.monster.atk + (c.monster.attribute == plus ? 500 : c.monster.attribute == minus ? -400 : 0);
}

const std::vector<Row> kRows = {
    {"face up, it changes the Soil and Rain monsters of both sides",
     523,
     "While it stays face up, every face-up Soil monster on the field gains 500 ATK and every Rain monster loses 400 "
     "ATK, on both sides.",
     Use::Flip,
     [](ScenarioSetup& b) {
         b.Monster(kSoil, {.attribute = 3}).Monster(kRain, {.attribute = 4});
         b.Put(MonsterAt(0, 1, kRain)).Put(MonsterAt(1, 1, kSoil)).Put(MonsterAt(1, 2, kRain));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(FaceUp(0, 0)) << "it is flip summoned";
         EXPECT_EQ(Atk(0, 0), WithAttributeBonus(523, 3, 4)) << "its own attribute counts too";
         EXPECT_EQ(Atk(0, 1), 600) << "the player's own Rain monster";
         EXPECT_EQ(Atk(1, 1), 1500) << "the opponent's Soil monster";
         EXPECT_EQ(Atk(1, 2), 600) << "the opponent's Rain monster";
     },
     After::Monster},
    NormalSummoned(1413, "Normal summoned face up, it is destroyed at once.", true),
    NormalSummoned(1413, "Normal summoned face up, it is destroyed at once.", false),
    NormalSummoned(1118, "Normal summoned face up, it is destroyed at once.", true),
    NormalSummoned(1118, "Normal summoned face up, it is destroyed at once.", false),
};

const CardRowsRegistration kRegistered(kRows);

INSTANTIATE_TEST_SUITE_P(Cards, CatalogueRulesMonsters, ::testing::ValuesIn(kRows), CaseName);

} // namespace Catalogue::Played::RowsRulesMonsters
