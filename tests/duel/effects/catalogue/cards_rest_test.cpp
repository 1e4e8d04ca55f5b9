// The last effect cards no other table plays on their own, each played as a player meets it:
// named with the kind, sub-kind and numbers the demo data gives it, put where a player would use
// it, its offer read from the action menu (or its summon raised through the duel's own code),
// activated through the duel's own path, and the board checked against its words.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../resolve_fixture.h"
#include "bystanders_left_out.h"
#include "catalogue_fixture.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/summon/summon_legality.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::RowsRest {

using namespace TestSupport;

class CatalogueCardsRest : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CatalogueCardsRest, DoesWhatItsWordsSay) { Play(GetParam()); }

// 1008 beside a face-up 1026 of a side: not offered from the hand, and the monster stays in the
// graveyard.
Row RefusedBeside1026(int side, const char* name)
{
    return {name,
            1008,
            "Usable only while {1026} is not face up on the field.",
            Use::Event,
            [side](ScenarioSetup& b) {
                WithDataCard(b, 1026);
                b.Put(InPile(0, kPileHand, 1008)).Put(InPile(1, kPileGraveyard, kPlain2));
                b.Put({.side = side, .place = 6, .id = 1026});
            },
            {},
            [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(InGraveyard(1, kPlain2), 1); },
            After::Monster,
            nullptr,
            0,
            [](EffectScenario& s) {
                EXPECT_EQ(MenuOffer(s.Index(1008), kPileHand) & kOfferActivate, 0) << "1008 is offered";
                return s.Run([] { return 1; }, 10);
            }};
}

// ---------------------------------------------------------------- the rows

// The pointer rests over the first hand card, presses cancel there once (switching the offered
// summon to a set), then confirms over it and over monster zone 1 in turn.
std::vector<PointerFrame> SwitchedToSet()
{
    PointerFrame rest = OnHand(0, 0);
    rest.confirm = false;
    std::vector<PointerFrame> frames(40, rest);
    PointerFrame cancel = rest;
    cancel.cancel = true;
    frames.push_back(cancel);
    frames.insert(frames.end(), 5, rest);
    for (const PointerFrame& f : Cycle({OnHand(0, 0), PointAt(0, 1).front()}))
        frames.push_back(f);
    return frames;
}

// A row for 1434: the board puts it (and what else the row needs); the player then uses 1315
// from the hand, offered by the action menu. The row's check reads the life points.
Row Watch1434(const char* name, std::function<void(ScenarioSetup&)> board,
              std::function<void(EffectScenario&, const ScenarioResult&)> lifePoints)
{
    Row r{name,
          1434,
          "While it stays face up, your opponent takes 500 damage each time you gain life points.",
          Use::Event,
          [board](ScenarioSetup& b) {
              WithDataCard(b, 1315);
              b.Put(InPile(0, kPileHand, 1315));
              board(b);
          },
          {.popupAnswers = {1, 1, 1}},
          [lifePoints](EffectScenario& s, const ScenarioResult& r) {
              EXPECT_EQ(InGraveyard(0, 1315), 1) << "1315 is used";
              EXPECT_EQ(Hand(0), InHand(0, 1315)) << "nothing else leaves or comes to the hand";
              lifePoints(s, r);
          },
          After::Monster,
          nullptr,
          0,
          [](EffectScenario& s) {
              EXPECT_NE(MenuOffer(s.Index(1315), kPileHand) & kOfferActivate, 0) << "1315 is not offered";
              return s.Activate({.side = 0, .place = kPileHand}, 3000);
          }};
    return r;
}

// One row per card; the words quoted are what the player reads on the card.
const std::vector<Row> kRowsAsWritten = {
    {"their spells and traps sent away",
     671,
     "Sends every card of your opponent's spell and trap zones and field zone to the graveyard",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         b.Put(SetAt(1, 5, kPlainSpell)).Put(SetAt(1, 6, kPlainTrap)).Put(SetAt(0, 6, kPlainTrap));
     },
     {.popupAnswers = {1, 1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         // Every one of their spell and trap zones and their field zone: the bystanders' continuous
         // trap, set spell, equip spell and set field spell go as well.
         for (int zone = kPileSpell; zone <= kPileField; ++zone)
             EXPECT_FALSE(Occupied(1, zone)) << "their zone " << zone;
         EXPECT_EQ(InGraveyard(1, kPlainSpell) + InGraveyard(1, kPlainTrap), 2);
         EXPECT_TRUE(Occupied(0, 6)) << "the player's own set card stays";
         ASSERT_EQ(IdAt(1, 4), Bystanders::kAttackerId);
         EXPECT_EQ(Atk(1, 4), DataCard(Bystanders::kAttackerId).monster.atk) << "its equip spell gone";
         EXPECT_EQ(Def(1, 4), DataCard(Bystanders::kAttackerId).monster.def);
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
     "Special summons the chosen monster from either player's graveyard to your side.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(InPile(1, kPileGraveyard, kPlain2)); },
     {.popupAnswers = {1, 1, 1},
      .picks = {{0}},
      .pointer = Cycle({{.side = 1, .pile = kPileGraveyard, .index = 0, .confirm = true}})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(ZonesHolding(0, kPlain2), 1) << "the chosen monster is summoned to the player's side";
         EXPECT_EQ(InGraveyard(1, kPlain2), 0) << "it left the graveyard";
     }},
    // 1008 while a face-up 1026 stands on either side: the hand's 1008 is not offered, and the
    // monster in the graveyard stays there.
    RefusedBeside1026(0, "refused while the player's 1026 is face up"),
    RefusedBeside1026(1, "refused while the opponent's 1026 is face up"),
    // A monster drawn after 1017's summon may still be normal summoned this turn.
    {"a summon at once beside the normal summon of the turn",
     1017,
     "Pay 500 life points: normal summon or set a monster from your hand at once, besides your normal summon of "
     "the turn.",
     Use::Monster,
     [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, kPlain2)).Put(InPile(0, kPileDeck, kPlain)); },
     {.popupAnswers = {1, 1, 1}, .picks = {{0}}, .pointer = Cycle({OnHand(0, 0), PointAt(0, 1).front()})},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(Life(0), kStartLifePoints - 500) << "500 life points paid";
         EXPECT_EQ(ZonesHolding(0, kPlain2), 1) << "the hand's monster is summoned";
         (void)MenuOffer(s.Index(1017), 0);
         const ScenarioResult drawn = s.Run([] {
             DuelAct::DrawCards(0, 1);
             return 1;
         });
         ASSERT_TRUE(drawn.settled) << drawn.dump;
         EXPECT_EQ(Deck(0), 0);
         ASSERT_EQ(InHand(0, kPlain), 1);
         EXPECT_EQ(Hand(0), 1);
         EXPECT_NE(ActionChoice::HandCardBits(s.Index(kPlain), 0, 0) & kOfferNormalSummonBit, 0)
             << "the turn's normal summon is still to come";
     },
     After::Monster},
    [] {
        Row r{"not offered with no monster card in the hand",
              1025,
              "Usable only while you hold a monster card.",
              Use::Event,
              [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, 1025)).Put(InPile(0, kPileHand, kPlainSpell)); },
              {},
              [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Hand(0), 2); },
              After::Monster,
              nullptr,
              0,
              [](EffectScenario& s) {
                  EXPECT_EQ(MenuOffer(s.Index(1025), kPileHand) & kOfferActivate, 0) << "1025 is offered";
                  return s.Run([] { return 1; }, 10);
              }};
        return r;
    }(),
    [] {
        Row r{"not offered with four cards in the deck",
              1081,
              "Usable only with five or more cards in your deck.",
              Use::Event,
              [](ScenarioSetup& b) {
                  b.Put(InPile(0, kPileHand, 1081));
                  for (int i = 0; i < 4; ++i)
                      b.Put(InPile(0, kPileDeck, kPlain));
              },
              {},
              [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Deck(0), 4); },
              After::Monster,
              nullptr,
              0,
              [](EffectScenario& s) {
                  EXPECT_EQ(MenuOffer(s.Index(1081), kPileHand) & kOfferActivate, 0) << "1081 is offered";
                  return s.Run([] { return 1; }, 10);
              }};
        return r;
    }(),
    // The opponent's trap 1015 aims at their monster: the player, holding a set 1073, is asked
    // nothing, and the trap does what it does.
    [] {
        Row r{"not offered against a trap",
              1073,
              "It answers your opponent's spell card that targets a monster.",
              Use::Event,
              [](ScenarioSetup& b) {
                  WithDataCard(b, 1015);
                  b.Put(SetAt(0, kPileSpell, 1073)).Put(SetAt(1, kPileSpell, 1015));
                  b.Put(MonsterAt(1, 0, kPlain)).Put(MonsterAt(1, 1, kPlain)).Turn(1, 2);
              },
              {.popupAnswers = {1, 1, 1}},
              [](EffectScenario& s, const ScenarioResult&) {
                  EXPECT_TRUE(s.Answers().asked.empty()) << "the player was offered an answer";
                  EXPECT_EQ(Atk(1, 0) + Atk(1, 1), 2 * 1000 + 500) << "1015 acted on one of their monsters";
                  EXPECT_EQ(InGraveyard(1, 1015), 1);
                  EXPECT_FALSE(Occupied(1, kPileSpell));
                  EXPECT_FALSE(FaceUp(0, kPileSpell)) << "1073 stays set";
              },
              After::Monster,
              nullptr,
              1,
              [](EffectScenario& s) { return s.Activate({.side = 1, .place = kPileSpell}, 3000); }};
        r.later = [](Later when) {
            if (when == Later::EndOfTurn)
                EXPECT_EQ(Atk(1, 0) + Atk(1, 1), 2 * 1000) << "the turn over, 1015's gain is gone";
        };
        return r;
    }(),
    // The summon 1017 gives is offered as any normal summon is: the cancel button over the hand
    // card switches it to a set.
    {"a monster set at once",
     1017,
     "Pay 500 life points: normal summon or set a monster from your hand at once, besides your normal summon of the "
     "turn.",
     Use::Monster,
     [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, kPlain2)); },
     {.popupAnswers = {1, 1, 1}, .picks = {{0}}, .pointer = SwitchedToSet()},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(Life(0), kStartLifePoints - 500) << "500 life points paid";
         const int zone = ZoneOf(0, kPlain2);
         ASSERT_GE(zone, 0) << "the hand's monster is on the field";
         EXPECT_FALSE(FaceUp(0, zone)) << "it is set face down";
         EXPECT_TRUE(Defence(0, zone)) << "in defence position";
         EXPECT_EQ(Hand(0), 0);
         EXPECT_EQ(MenuOffer(s.Index(1017), 0) & kOfferActivate, 0) << "no monster left in the hand to summon";
     },
     After::Monster},
    {"a normal summon at once",
     1017,
     "Pay 500 life points: normal summon or set a monster from your hand at once, besides your normal summon of the "
     "turn.",
     Use::Monster,
     [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, kPlain2)); },
     {.popupAnswers = {1, 1, 1}, .picks = {{0}}, .pointer = Cycle({OnHand(0, 0), PointAt(0, 1).front()})},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(Life(0), kStartLifePoints - 500) << "500 life points paid";
         EXPECT_EQ(ZonesHolding(0, kPlain2), 1) << "the hand's monster is summoned";
         EXPECT_EQ(InHand(0, kPlain2), 0);
         EXPECT_EQ(Hand(0), 0);
         EXPECT_EQ(MenuOffer(s.Index(1017), 0) & kOfferActivate, 0) << "no monster left in the hand to summon";
     },
     After::Monster},
    [] {
        Row r{"equipped for 700 ATK",
              1060,
              "Equip it to a face-up monster: the monster gains 700 ATK while it stays equipped. This card gets a "
              "counter in each of your standby phases, and each counter takes 200 from that gain:",
              Use::Hand,
              [](ScenarioSetup& b) { b.Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(1, 1, kPlain2)); },
              {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(0, 1))},
              [](EffectScenario&, const ScenarioResult&) {
                  EXPECT_EQ(Atk(0, 1), 1000 + 700) << "the equipped monster gains 700 ATK";
                  EXPECT_EQ(Atk(1, 1), 1500) << "another monster keeps its ATK";
              },
              After::Stays};
        r.later = [](Later when) {
            if (when == Later::YourNextTurn)
                EXPECT_EQ(Atk(0, 1), 1000 + 700 - 200) << "one counter";
        };
        return r;
    }(),
    [] {
        Row r{"the gain turned to a loss at the fourth counter",
              1060,
              "from the fourth counter on the monster loses ATK instead (100 at the fourth, 300 at the fifth).",
              Use::Hand,
              [](ScenarioSetup& b) { b.Put(MonsterAt(0, 1, kPlain)); },
              {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(0, 1))},
              [](EffectScenario&, const ScenarioResult&) {
                  // Three of the player's standby phases have gone by with it equipped.
                  const int zone = ZoneOf(0, 1060);
                  ASSERT_GE(zone, kPileSpell);
                  FieldSlot& slot = Duel().Slot(0, zone);
                  slot.state = static_cast<uint16_t>((slot.state & ~0x3Cu) | 3u << 2);
                  EXPECT_EQ(Atk(0, 1), 1000 + 700 - 600) << "three counters: 100 ATK left of the gain";
              },
              After::Stays};
        r.later = [](Later when) {
            if (when == Later::YourNextTurn)
                EXPECT_EQ(Atk(0, 1), 1000 - 100) << "the fourth counter: the monster shows less than its own ATK";
        };
        return r;
    }(),
    [] {
        Row r{"a loss of 300 at the fifth counter",
              1060,
              "from the fourth counter on the monster loses ATK instead (100 at the fourth, 300 at the fifth).",
              Use::Hand,
              [](ScenarioSetup& b) { b.Put(MonsterAt(0, 1, kPlain)); },
              {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(0, 1))},
              [](EffectScenario&, const ScenarioResult&) {
                  // Four of the player's standby phases have gone by with it equipped.
                  const int zone = ZoneOf(0, 1060);
                  ASSERT_GE(zone, kPileSpell);
                  FieldSlot& slot = Duel().Slot(0, zone);
                  slot.state = static_cast<uint16_t>((slot.state & ~0x3Cu) | 4u << 2);
                  EXPECT_EQ(Atk(0, 1), 1000 - 100) << "four counters";
              },
              After::Stays};
        r.later = [](Later when) {
            if (when == Later::YourNextTurn)
                EXPECT_EQ(Atk(0, 1), 1000 - 300) << "the fifth counter";
        };
        return r;
    }(),
    // 317 asks for 61 or 1249 face up on either side: 62 alone is not enough, the opponent's
    // 1249 is.
    [] {
        Row r{"not offered with only 62 face up",
              317,
              "Usable only while {61} or {1249} is face up on the field and you have a free monster zone.",
              Use::Event,
              [](ScenarioSetup& b) {
                  WithDataCard(b, 61);
                  WithDataCard(b, 62);
                  b.Put(InPile(0, kPileHand, 317)).Put(MonsterAt(0, 0, 62)).Put(InPile(0, kPileDeck, 61));
              },
              {},
              [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(InDeck(0, 61), 1); },
              After::Monster,
              nullptr,
              0,
              [](EffectScenario& s) {
                  EXPECT_EQ(MenuOffer(s.Index(317), kPileHand) & kOfferActivate, 0) << "317 is offered";
                  return s.Run([] { return 1; }, 10);
              }};
        return r;
    }(),
    {"62 from the hand beside the opponent's 1249",
     317,
     "Usable only while {61} or {1249} is face up on the field and you have a free monster zone. Special summons {61}, "
     "{62} or {1249} from your hand or deck face up, in the position you choose; if it came from your deck, your deck "
     "is shuffled.",
     Use::Hand,
     [](ScenarioSetup& b) {
         WithDataCard(b, 62);
         WithDataCard(b, 1249);
         b.Put(MonsterAt(1, 0, 1249)).Put(InPile(0, kPileHand, 62));
     },
     {.popupAnswers = {1, 1, 1}, .picks = {{0}}},
     [](EffectScenario&, const ScenarioResult&) {
         const int zone = ZoneOf(0, 62);
         ASSERT_GE(zone, 0) << "62 is summoned";
         EXPECT_TRUE(FaceUp(0, zone));
         EXPECT_EQ(Hand(0), 0);
         EXPECT_EQ(IdAt(1, 0), 1249) << "the opponent's 1249 stays";
     }},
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
     "your opponent may special summon a monster from their graveyard face up, in the position they choose.",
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
    // 1434 has no effect of its own to use: the player meets it as a face-up monster while a life
    // point gain happens. 1315 gives both players 1000.
    Watch1434(
        "500 to the opponent when the player gains", [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, 1434)); },
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Life(0), kStartLifePoints + 1000) << "the player's gain, no damage";
            EXPECT_EQ(Life(1), kStartLifePoints + 1000 - 500) << "the opponent's gain, then 500 damage once";
        }),
    Watch1434(
        "the opponent's gain does not count",
        [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, 1434)).Put(MonsterAt(0, 0, kPlain)); },
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Life(0), kStartLifePoints + 1000 - 500) << "their 1434 answers their own gain only";
            EXPECT_EQ(Life(1), kStartLifePoints + 1000);
        }),
    Watch1434(
        "nothing while it is set", [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, 1434, false, true)); },
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Life(0), kStartLifePoints + 1000);
            EXPECT_EQ(Life(1), kStartLifePoints + 1000) << "a face-down 1434 deals nothing";
        }),
    // Each gain is its own 500: a second 1315 in the same turn deals 500 again.
    Watch1434(
        "each gain its own 500", [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, 1434)).Put(InPile(0, kPileHand, 1315)); },
        [](EffectScenario& s, const ScenarioResult&) {
            EXPECT_EQ(Life(1), kStartLifePoints + 1000 - 500);
            const ScenarioResult again = s.Activate({.side = 0, .place = kPileHand}, 3000);
            ASSERT_TRUE(again.legal && again.settled) << again.dump;
            EXPECT_EQ(InGraveyard(0, 1315), 2);
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(Life(0), kStartLifePoints + 2000);
            EXPECT_EQ(Life(1), kStartLifePoints + 2000 - 1000) << "500 for each of the two gains";
        }),
};

// Rows whose premise a bystander breaks, and why.
const std::vector<Row> kRows = LeavingNamed(
    kRowsAsWritten,
    {
        {"1008_a_monster_back_from_a_graveyard", kGraveyardCard,
         "the pick from the graveyards lists the bystander's card first, so the row's pick would bring it back"},
        {"1017_a_monster_set_at_once", kDeckCards,
         "the row reads 1017 not offered with no monster left in the hand: the turns after draw a bystander "
         "monster card from the deck"},
        {"1017_a_normal_summon_at_once", kDeckCards,
         "the row reads 1017 not offered with no monster left in the hand: the turns after draw a bystander "
         "monster card from the deck"},
        {"1017_a_summon_at_once_beside_the_normal_summon_of_the_turn", kDeckCards,
         "the row draws its own monster as the deck's last card"},
        {"1025_not_offered_with_no_monster_card_in_the_hand", kDeckCards,
         "the row reads 1025 not offered with no monster card in the hand: the turns after draw a bystander "
         "monster card from the deck"},
        {"1081_not_offered_with_four_cards_in_the_deck", kDeckCards, "the row's deck holds four cards"},
        {"1435_800_damage", kDeckCards | kBanishedCards,
         "the row reads its cost by counting the whole deck and banished pile"},
    },
    [](const Row& row) { return CaseName(::testing::TestParamInfo<Row>(row, 0)); });

const TestSupport::CardRowsRegistration kRegistered{kRows};

INSTANTIATE_TEST_SUITE_P(Cards, CatalogueCardsRest, ::testing::ValuesIn(kRows), CaseName);

} // namespace Catalogue::Played::RowsRest
