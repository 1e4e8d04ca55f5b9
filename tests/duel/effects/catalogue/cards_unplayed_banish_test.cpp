// The monsters summoned by banishing graveyard monsters of their attribute, the card that makes
// them banish monsters of the field instead, the card that gathers the equip cards on one
// monster, and the card that takes a fusion monster apart again: each played as a player meets
// it, named with the kind and numbers the demo data gives it, started through the duel's own
// path (the action menu's offer and the human's pointer), and the board checked against its
// words.
#include <gtest/gtest.h>

#include <vector>

#include "../resolve_fixture.h"
#include "catalogue_fixture.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::RowsBanish {

using namespace TestSupport;

class CatalogueCardsBanish : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CatalogueCardsBanish, DoesWhatItsWordsSay) { Play(GetParam()); }

// ---------------------------------------------------------------- the board

// Monsters of the summoned card's attribute, and one of another attribute.
constexpr uint16_t kSameAttribute = 1610;
constexpr uint16_t kOtherAttribute = 1611;

// Names both monsters for the card: level 4, 1000/1000, of its attribute and of the next one.
void AttributeMonsters(ScenarioSetup& b, uint16_t card)
{
    const int a = DataCard(card).monster.attribute;
    b.Monster(kSameAttribute, {.attribute = a}).Monster(kOtherAttribute, {.attribute = a % 6 + 1});
}

// The turn moves to a side's phase (the turn word: bit 0 the turn player, the phase above).
void TurnAt(int side, int phase) { Duel().turnState = static_cast<uint16_t>((side & 1) | phase << 1); }

// The human summons the first card of the hand by its own procedure: the action menu offers it,
// the pointer confirms it there, and the duel's own action runs it.
ScenarioResult SummonFromHand(EffectScenario& s, uint16_t card)
{
    EXPECT_NE(ActionChoice::HandCardBits(s.Index(card), 0, 0) & 1u << kActionProcedureSummon, 0)
        << "no summon by its procedure offered";
    return s.Run([] { return DuelAction::HumanStep(); }, 3000);
}

// The side's zone (0-4) holding the card, or -1.
int MonsterZoneOf(int side, uint16_t id)
{
    const int zone = ZoneOf(side, id);
    return zone >= 0 && zone <= 4 ? zone : -1;
}

// The first n places of a list, picked.
std::vector<int> FirstOf(int n)
{
    std::vector<int> picks;
    for (int i = 0; i < n; ++i)
        picks.push_back(i);
    return picks;
}

// ---------------------------------------------------------------- families

// Cards 1515 and 1516: summoned from the hand by banishing graveyard monsters of their attribute
// (the human picks them from the list); a monster of another attribute stays in the graveyard.
// Then the battle phase bonus their words give, read in both players' battle phases.
Row SummonedByBanishing(uint16_t card, const char* name, const char* words, int banished,
                        std::function<void(int zone)> bonus)
{
    Row r{name,
          card,
          words,
          Use::Event,
          [card, banished](ScenarioSetup& b) {
              AttributeMonsters(b, card);
              b.Put(InPile(0, kPileHand, card));
              b.Put(InPile(0, kPileGraveyard, kOtherAttribute));
              for (int i = 0; i < banished; ++i)
                  b.Put(InPile(0, kPileGraveyard, kSameAttribute));
              b.Put(MonsterAt(1, 0, kPlain2));
          },
          {.popupAnswers = {1, 1, 1}, .picks = {FirstOf(banished)}, .pointer = Cycle({OnHand(0, 0)})},
          [card, banished, bonus](EffectScenario&, const ScenarioResult&) {
              const int zone = MonsterZoneOf(0, card);
              ASSERT_GE(zone, 0) << "summoned from the hand";
              EXPECT_TRUE(FaceUp(0, zone));
              EXPECT_EQ(InHand(0, card), 0);
              EXPECT_EQ(Banished(0), banished) << "the monsters of its attribute banished";
              EXPECT_EQ(InGraveyard(0, kSameAttribute), 0);
              EXPECT_EQ(InGraveyard(0, kOtherAttribute), 1) << "the monster of another attribute stays";
              bonus(zone);
          },
          After::Monster,
          nullptr,
          0,
          [card](EffectScenario& s) { return SummonFromHand(s, card); },
          true};
    return r;
}

// ---------------------------------------------------------------- the rows

const std::vector<Row> kRows = {
    SummonedByBanishing(1515, "two of its attribute banished",
                        "It cannot be normal summoned: special summon it by banishing two monsters of its attribute "
                        "from your graveyard. In your opponent's battle phase their monsters lose 300 ATK.",
                        2,
                        [](int) {
                            TurnAt(1, 3);
                            EXPECT_EQ(Atk(1, 0), 1500 - 300) << "their monster in their battle phase";
                            TurnAt(1, 2);
                            EXPECT_EQ(Atk(1, 0), 1500) << "in their main phase";
                            TurnAt(0, 3);
                            EXPECT_EQ(Atk(1, 0), 1500) << "in the player's own battle phase";
                        }),
    SummonedByBanishing(1516, "one of its attribute banished",
                        "It cannot be normal summoned: special summon it by banishing a monster of its attribute "
                        "from your graveyard. In your battle phase it gains 300 ATK.",
                        1,
                        [](int zone) {
                            const int atk = DataCard(1516).monster.atk;
                            TurnAt(0, 3);
                            EXPECT_EQ(Atk(0, zone), atk + 300) << "in the player's battle phase";
                            TurnAt(0, 2);
                            EXPECT_EQ(Atk(0, zone), atk) << "in the player's main phase";
                            TurnAt(1, 3);
                            EXPECT_EQ(Atk(0, zone), atk) << "in the opponent's battle phase";
                        }),
};

const TestSupport::CardRowsRegistration kRegistered{kRows};

INSTANTIATE_TEST_SUITE_P(Cards, CatalogueCardsBanish, ::testing::ValuesIn(kRows), CaseName);

} // namespace Catalogue::Played::RowsBanish
