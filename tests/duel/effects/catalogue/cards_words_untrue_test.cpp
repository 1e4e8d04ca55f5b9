// Statements the words of a card, or of a whole kind of card, left out while the board showed
// them: an equip card's end when its monster leaves or is turned face down, which cards turning
// monsters face up start their flip effects, whose 277 a summon by counters takes, and a card
// sending another to the graveyard, which counts as destroying it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "catalogue_fixture.h"
#include "datagen/card_catalogue.h"
#include "datagen/card_texts.h"
#include "datagen/effect_texts.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/summon/summon_legality.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::WordsUntrue {

using namespace TestSupport;

class CardWordsUntrue : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CardWordsUntrue, DoesWhatItsWordsSay) { Play(GetParam()); }

constexpr uint16_t kRain = 1663; // a Rain monster, 1000/100

// The rules' state checks, which a duel runs after every action, run until they change nothing.
int UntilStateChecksSettle() { return DuelEngine::StateChecks() ? 0 : 1; }

// The equip kind line's statement, as the panel shows it.
constexpr const char* kEquipGoes =
    "goes to the graveyard when that monster leaves the field, is turned face down or no longer fits what this card "
    "may be equipped to";

// Side 0's Rain monster in a zone carrying 653 from spell and trap zone 6.
void RainWith653(ScenarioSetup& b, int zone)
{
    b.Monster(kRain, {.atk = 1000, .def = 100, .attribute = 4}).Put(MonsterAt(0, zone, kRain));
    WithDataCard(b, 653).Put({.side = 0, .place = 6, .id = 653});
    b.Modifier({.side = 0, .zone = zone, .sourceSide = 0, .sourceZone = 6, .kind = 1});
}

// The bystander monster of a side with the id, face up, in defence or in attack position.
void ExpectBystanderAt(int side, uint16_t id, bool defence)
{
    const int zone = BystanderZone(side, id);
    ASSERT_GE(zone, 0) << id;
    EXPECT_TRUE(FaceUp(side, zone)) << id;
    EXPECT_EQ(Defence(side, zone), defence) << id;
}

// 55, 56 or 66 in the hand; the opponent's 277 carries 71 with six counters, more than any of
// them asks: the summon by tributing it is not offered.
Row NotWithTheirs277(uint16_t card)
{
    Row r{"not offered with the opponent's 277",
          card,
          "special summon it by tributing your own {277}",
          Use::Event,
          [card](ScenarioSetup& b) {
              WithDataCard(b, card).Put(InPile(0, kPileHand, card));
              WithDataCard(b, 277).Put(MonsterAt(1, 0, 277));
              WithDataCard(b, 71).Put({.side = 1, .place = 6, .id = 71, .counters = 6});
              b.Modifier({.side = 1, .zone = 0, .sourceSide = 1, .sourceZone = 6, .kind = 1});
          },
          {},
          [](EffectScenario&, const ScenarioResult&) {},
          After::Monster};
    r.start = [card](EffectScenario& s) {
        EXPECT_EQ(MenuOffer(s.Index(card), kPileHand) & kOfferProcedureBits, 0) << "the summon is offered";
        return s.Run([] { return 1; }, 10);
    };
    return r;
}

// A row that plays another card to show what 653's words say.
Row Quoting653(Row r)
{
    r.wordsOf = 653;
    return r;
}

Row WithStart(Row r, std::function<ScenarioResult(EffectScenario&)> start)
{
    r.start = std::move(start);
    return r;
}

const std::vector<Row> kRows = {
    // ------------------------------------------------ an equip card and its monster
    // The player's 1072 (two discards) turns the Rain monster carrying 653 face down: once the
    // duel's state checks run, right after, 653 goes to the graveyard and the monster keeps no bonus.
    Quoting653({"the equipped monster turned face down: 653 goes",
                1072,
                kEquipGoes,
                Use::Hand,
                [](ScenarioSetup& b) {
                    RainWith653(b, 0);
                    b.Put(InPile(0, kPileHand, kPlainSpell)).Put(InPile(0, kPileHand, kPlainTrap));
                },
                {.pointer = PointAt(0, 0), .discard = OnHand(0, 0)},
                [](EffectScenario& s, const ScenarioResult&) {
                    EXPECT_EQ(Hand(0), 0) << "the two discards it costs";
                    EXPECT_EQ(InGraveyard(0, kPlainSpell) + InGraveyard(0, kPlainTrap), 2);
                    ASSERT_TRUE(s.Run(UntilStateChecksSettle).settled);
                    EXPECT_FALSE(FaceUp(0, 0)) << "turned face down";
                    EXPECT_FALSE(Occupied(0, 6));
                    EXPECT_EQ(InGraveyard(0, 653), 1);
                    EXPECT_EQ(Atk(0, 0), 1000) << "no bonus";
                }}),
    // The player's 601, flip summoned, returns the Rain monster to the hand: 653 goes to the
    // graveyard, not with it to the hand.
    Quoting653({"the equipped monster returned to the hand: 653 goes to the graveyard",
                601,
                kEquipGoes,
                Use::Flip,
                [](ScenarioSetup& b) { RainWith653(b, 1); },
                {.popupAnswers = {1, 0, 0}, .pointer = Cycle({Point(0, kPileMonster, 1)})},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_FALSE(Occupied(0, 1));
                    EXPECT_EQ(InHand(0, kRain), 1) << "the monster back in its owner's hand";
                    EXPECT_FALSE(Occupied(0, 6));
                    EXPECT_EQ(InGraveyard(0, 653), 1) << "the equip card to the graveyard";
                },
                After::Monster}),
    // The opponent's Rain monster carries their own 1058; the player's 1027 takes control of it:
    // once the state checks have run, 1058 is in its owner's graveyard and the monster keeps no loss.
    [] {
        Row r{"its monster taken by 1027: 1058 goes",
              1027,
              "Should control of the monster change, this card goes to the graveyard.",
              Use::Hand,
              [](ScenarioSetup& b) {
                  b.Monster(kRain, {.atk = 1000, .def = 100, .attribute = 4}).Put(MonsterAt(1, 0, kRain));
                  WithDataCard(b, 1058).Put({.side = 1, .place = 6, .id = 1058});
                  b.Modifier({.side = 1, .zone = 0, .sourceSide = 1, .sourceZone = 6, .kind = 1});
              },
              {.pointer = Cycle(PointAt(1, 0))},
              [](EffectScenario& s, const ScenarioResult&) {
                  ASSERT_TRUE(s.Run(UntilStateChecksSettle).settled);
                  EXPECT_TRUE(Empty(1, 0));
                  EXPECT_EQ(IdAt(0, 0), kRain) << "taken";
                  EXPECT_FALSE(Occupied(1, 6));
                  EXPECT_EQ(InGraveyard(1, 1058), 1);
                  EXPECT_EQ(Atk(0, 0), 1000) << "no loss";
              },
              After::Graveyard};
        r.wordsOf = 1058;
        // 1027's control ends with the turn: the monster goes back, without 1058.
        r.later = [](Later when) {
            if (when == Later::EndOfTurn) {
                EXPECT_TRUE(Empty(0, 0));
                EXPECT_EQ(IdAt(1, 0), kRain);
                EXPECT_EQ(Atk(1, 0), 1000);
            }
        };
        return r;
    }(),
    // ------------------------------------------------ turned face up: which cards start flip effects
    // 539 (flip: its player draws a card) set on the player's side: 1150 turns it face up and it
    // draws nothing; the face-up effect monsters then count.
    {"539 turned face up starts no flip effect",
     1150,
     "Turns every face-down defending monster face up, which starts no flip effect;",
     Use::SetTrap,
     [](ScenarioSetup& b) { WithDataCard(b, 539).Put(MonsterAt(0, 0, 539, false, true)); },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(FaceUp(0, 0) && Defence(0, 0)) << "turned up, still defending";
         ExpectBystanderAt(0, Bystanders::kFaceDownId, true);
         EXPECT_EQ(Hand(0), 0) << "539's flip effect draws nothing";
         EXPECT_EQ(Life(1), kStartLifePoints - 500) << "539 is the one face-up effect monster";
     }},
    // In its standby phase, 1064 turns 539 face up in attack position: its flip effect draws a card.
    // Every other monster changes its position too.
    {"539 turned face up starts its flip effect",
     1064,
     "Changes the battle position of every monster on the field; a face-down one is turned face up in attack "
     "position, which starts its flip effect.",
     Use::Standby,
     [](ScenarioSetup& b) {
         WithDataCard(b, 539).Put(MonsterAt(0, 0, 539, false, true));
         Decks(b);
     },
     {.popupAnswers = {1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(FaceUp(0, 0) && !Defence(0, 0)) << "face down to face-up attack";
         EXPECT_EQ(Hand(0), 1) << "539's flip effect draws a card";
         EXPECT_EQ(OwnDeck(0), 5);
         ExpectBystanderAt(0, Bystanders::kFaceDownId, false);
         ExpectBystanderAt(0, Bystanders::kEquipHolderId, true);
         ExpectBystanderAt(1, Bystanders::kAttackerId, true);
         ExpectBystanderAt(1, Bystanders::kDefenderId, false);
         ExpectBystanderAt(1, Bystanders::kTokenId, true);
     }},
    // ------------------------------------------------ a card's sending counts as destroying
    // The opponent's 336 sends every monster of the player to the graveyard: 1241 is destroyed so,
    // and the player, asked, special summons 746 from the graveyard.
    [] {
        Row r{"sent to the graveyard by the opponent's 336: 746 comes back",
              1241,
              "When it is destroyed (an effect that sends it from the field to the graveyard destroys it too), you may "
              "special summon {746} or {1240} from your graveyard face up, in the position you choose.",
              Use::Event,
              [](ScenarioSetup& b) {
                  WithDataCard(b, 1241).Put(MonsterAt(0, 0, 1241));
                  WithDataCard(b, 746).Put(InPile(0, kPileGraveyard, 746));
                  WithDataCard(b, 336).Put(InPile(1, kPileHand, 336)).Turn(1, 2);
              },
              {.popupAnswers = {1, 1, 1, 1}, .picks = {{0}}},
              [](EffectScenario&, const ScenarioResult&) {
                  EXPECT_EQ(Hand(1), 0);
                  EXPECT_EQ(InGraveyard(1, 336), 1) << "336 used";
                  EXPECT_EQ(InGraveyard(0, 1241), 1);
                  EXPECT_EQ(ZonesHolding(0, 746), 1) << "746 comes back from the graveyard";
                  EXPECT_EQ(InGraveyard(0, 746), 0);
                  // The player's other monsters are sent too, and 71 with the 277 it stands on.
                  for (uint16_t id : {Bystanders::kFaceDownId, Bystanders::kEquipHolderId, Bystanders::kEquipMonsterId})
                      EXPECT_EQ(InGraveyard(0, id), 1) << id;
                  EXPECT_EQ(OwnGraveyard(0), 4);
              },
              After::Monster};
        r.start = [](EffectScenario& s) { return s.Activate({.side = 1, .place = kPileHand}, 3000); };
        r.computer = 1;
        r.monsterEvent = true;
        return r;
    }(),
    // The opponent's 336 sends 1514 to the player's graveyard: in that turn's end phase the player
    // equips it to the opponent's monster they point at, and takes control of that monster.
    [] {
        Row r{"sent to the graveyard by the opponent's 336: equipped in the end phase",
              1514,
              "When your opponent destroys it (an effect of theirs that sends it from the field to the graveyard "
              "destroys it too) and it goes to your graveyard, in the end phase you equip it from there to the target "
              "face-up monster of your opponent",
              Use::Event,
              [](ScenarioSetup& b) {
                  WithDataCard(b, 1514).Put(MonsterAt(0, 0, 1514));
                  WithDataCard(b, 336).Put(InPile(1, kPileHand, 336)).Turn(1, 2);
                  b.Put(MonsterAt(1, 1, kPlain2));
              },
              {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(1, 1))},
              [](EffectScenario&, const ScenarioResult&) {
                  EXPECT_EQ(Hand(1), 0);
                  EXPECT_EQ(InGraveyard(1, 336), 1) << "336 used";
                  const int zone = ZoneOf(0, 1514);
                  ASSERT_GE(zone, kPileSpell) << "from the graveyard into a spell and trap zone";
                  EXPECT_EQ(InGraveyard(0, 1514), 0);
                  EXPECT_EQ(ZonesHolding(0, kPlain2), 1) << "the target is under the player's control";
                  EXPECT_EQ(ZonesHolding(1, kPlain2), 0);
                  for (uint16_t id : {Bystanders::kFaceDownId, Bystanders::kEquipHolderId, Bystanders::kEquipMonsterId})
                      EXPECT_EQ(InGraveyard(0, id), 1) << id << ", sent by 336";
              },
              After::Monster};
        r.start = [](EffectScenario& s) {
            const ScenarioResult used = s.Activate({.side = 1, .place = kPileHand}, 3000);
            EXPECT_TRUE(used.settled) << used.dump;
            ToPhase(5);
            return s.Run([] { return EndStep(); }, 3000);
        };
        r.computer = 1;
        r.monsterEvent = true;
        return r;
    }(),
    // 1160 equipped to the player's monster; the opponent's monster sends 1160 to the graveyard by
    // its effect: the monster is destroyed with it.
    WithStart({"sent to the graveyard by an effect: its monster is destroyed",
               1160,
               "when this card is destroyed (an effect that sends it from the field to the graveyard destroys it "
               "too), so is that monster.",
               Use::Event,
               [](ScenarioSetup& b) {
                   WithDataCard(b, 1160).Put({.side = 0, .place = 7, .id = 1160});
                   b.Put(MonsterAt(0, 0, kPlain2)).Put(MonsterAt(1, 0, kPlain));
                   b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = 7, .kind = 1});
               },
               {},
               [](EffectScenario&, const ScenarioResult&) {
                   EXPECT_FALSE(Occupied(0, 7));
                   EXPECT_FALSE(Occupied(0, 0)) << "its monster goes with it";
                   EXPECT_EQ(InGraveyard(0, kPlain2), 1);
               },
               After::Graveyard},
              [](EffectScenario& s) {
                  return s.Run([] {
                      DuelAct::SendZoneToGraveyard(DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, 0).card)), 0, 7);
                      return 1;
                  });
              }),
    // 954 face up with 726 summoned by it; the opponent's monster sends 954 to the graveyard by its
    // effect: 726 is destroyed with it.
    WithStart(
        {"sent to the graveyard by an effect: 726 goes with it",
         954,
         "when a {954} is destroyed (an effect that sends it from the field to the graveyard destroys it too), every "
         "face-up {726}, {727}, {728} and {766} on the field, on both sides, is destroyed with it",
         Use::Event,
         [](ScenarioSetup& b) {
             WithDataCard(b, 954).Put({.side = 0, .place = 7, .id = 954});
             WithDataCard(b, 726).Put(MonsterAt(0, 0, 726));
             b.Put(MonsterAt(1, 0, kPlain));
         },
         {},
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_FALSE(Occupied(0, 7));
             EXPECT_FALSE(Occupied(0, 0)) << "726 goes with it";
             EXPECT_EQ(InGraveyard(0, 726), 1);
         },
         After::Graveyard},
        [](EffectScenario& s) {
            return s.Run([] {
                DuelAct::SendZoneToGraveyard(DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, 0).card)), 0, 7);
                return 1;
            });
        }),
    // ------------------------------------------------ summons by counters take their player's own 277
    NotWithTheirs277(55),
    NotWithTheirs277(56),
    NotWithTheirs277(66),
};

INSTANTIATE_TEST_SUITE_P(Cards, CardWordsUntrue, ::testing::ValuesIn(kRows), CaseName);

// Every equip card of the data, on a plain monster of the player: turned face down, or returned
// to the hand, the monster leaves the equip card nothing to stand on, and once the state checks
// have run it is in the graveyard, as the equip kind line says.
class EquipKindLine : public ResolveFixture, public ::testing::WithParamInterface<uint16_t> {};

std::vector<uint16_t> EquipCards()
{
    // The monster cards that stand as equips: 71 on 277, the others on any monster.
    std::vector<uint16_t> ids = {71, 735, 1170, 1514};
    for (const Datagen::CatalogueCard& card : Datagen::CardCatalogue({}))
        if ((card.kind == Datagen::CardKind::Spell || card.kind == Datagen::CardKind::Trap) && card.magicKind == 4)
            ids.push_back(card.id);
    return ids;
}

TEST_P(EquipKindLine, GoesWhenItsMonsterLeavesOrTurnsFaceDown)
{
    const uint16_t id = GetParam();
    for (const bool faceDown : {true, false}) {
        SCOPED_TRACE(faceDown ? "turned face down" : "returned to the hand");
        ScenarioSetup b;
        WithDataCard(b, id).Put({.side = 0, .place = 6, .id = id});
        const uint16_t holder = id == 71 ? 277 : kPlain;
        WithDataCard(b, 277);
        b.Monster(kPlain).Put(MonsterAt(0, 0, holder)).Monster(kPlain2).Put(MonsterAt(1, 0, kPlain2));
        b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = 6, .kind = 1});
        EffectScenario s(CardEffectTable::Records(), b);
        const RealContinuousEffects continuous;
        const ScenarioResult r = s.Run([faceDown] {
            const uint16_t source = CardIndexOf(Duel().Slot(1, 0).card);
            return faceDown ? DuelAct::TurnFaceDownDefence(0, 0, source)
                            : DuelAct::ReturnZoneCardToHandBy(0, 0, 1, source);
        });
        ASSERT_TRUE(r.settled) << r.dump;
        ASSERT_TRUE(s.Run(UntilStateChecksSettle).settled);
        EXPECT_EQ(Occupied(0, 0), faceDown);
        EXPECT_FALSE(Occupied(0, 6)) << "the equip card stays";
        // 313 and 1042 then go from the graveyard to the top of the deck, as their own words say.
        EXPECT_EQ(InGraveyard(0, id) + (TopOfDeck(0) == id ? 1 : 0), 1);
        EXPECT_EQ(InHand(0, id), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, EquipKindLine, ::testing::ValuesIn(EquipCards()),
                         [](const ::testing::TestParamInfo<uint16_t>& info) { return std::to_string(info.param); });

} // namespace Catalogue::Played::WordsUntrue
