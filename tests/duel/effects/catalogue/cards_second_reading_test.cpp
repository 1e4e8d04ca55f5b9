// Effect cards read a second time beside the board: the edges of their numbers, the sides they
// may touch, what happens once their time is over, and what they do when part of them cannot.
// Each card has the kind and numbers the demo data gives it and is started as a player starts it
// (the action menu's offer, a real attack, a real flip, the engine's own phase steps).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "bystanders_left_out.h"
#include "catalogue_fixture.h"
#include "datagen/dialog_texts.h"
#include "datagen/effect_texts.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::RowsSecondReading {

using namespace TestSupport;

class CatalogueSecondReading : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CatalogueSecondReading, DoesWhatItsWordsSay) { Play(GetParam()); }

constexpr uint16_t kAttacker = 1650; // the opponent's attacker, 2000 ATK
constexpr uint16_t kLow = 1651;      // a level 2 monster with 3000 DEF
constexpr uint16_t kWall = 1652;     // 500 ATK, 2500 DEF
constexpr uint16_t kSwarm = 1653;    // a Swarm monster
constexpr uint16_t kEngine = 1654;   // an Engine monster
constexpr uint16_t kFive = 1656;     // a level 5 monster
constexpr uint16_t kAlmost = 1655;   // 1490 ATK (the data keeps ATK in tens)

// Side 1's battle phase of a later turn, the computer declaring its attacks.
ScenarioResult TheirBattle(EffectScenario& s) { return BattlePhase(s, 1); }

// The board of a row whose card meets the opponent's attack: side 1's battle phase is next.
void TheirTurn(ScenarioSetup& b, int attackerAtk = 2000)
{
    b.Monster(kAttacker, {.atk = attackerAtk, .def = 1000}).Put(MonsterAt(1, 0, kAttacker)).Turn(1, 3);
}

// The attribute a card's words name ("a Flame monster"), by the names the player reads.
int AttributeNamed(uint16_t card)
{
    const std::string words = Datagen::EffectSentence(card, [](uint16_t n) { return std::to_string(n); });
    const std::map<uint32_t, std::string> texts = Datagen::DialogTexts(1);
    for (int a = 1; a <= 6; ++a)
        if (words.find(" " + texts.at(530 + static_cast<uint32_t>(a)) + " monster") != std::string::npos)
            return a;
    return 0;
}

// The card face up in defence, a monster of the attribute its words name in the deck, and the
// opponent's 3000 ATK attacker that destroys it.
constexpr uint16_t kSought = 1657;
void DestroyedInBattleBeside(ScenarioSetup& b, uint16_t card)
{
    b.Monster(kSought, {.atk = 1500, .def = 800, .attribute = AttributeNamed(card)});
    b.Put(InPile(0, kPileDeck, kSought)).Put(MonsterAt(0, 0, card, true, true));
    TheirTurn(b, 3000);
}
void ExpectDeclined(uint16_t card)
{
    EXPECT_EQ(InGraveyard(0, card), 1) << "destroyed in battle";
    EXPECT_EQ(InDeck(0, kSought), 1) << "nothing summoned";
    EXPECT_EQ(MonstersOf(0), 0);
}

// A row the board starts through its event, on a board made by the function given.
Row Event(const char* name, uint16_t card, const char* words, std::function<void(ScenarioSetup&)> board,
          HumanScript human, std::function<void(EffectScenario&, const ScenarioResult&)> check,
          std::function<ScenarioResult(EffectScenario&)> start, int computer = 0, bool monster = false)
{
    Row r{name, card, words, Use::Event, std::move(board), std::move(human), std::move(check), After::Monster};
    r.start = std::move(start);
    r.computer = computer;
    r.monsterEvent = monster;
    return r;
}

// A row that only reads the action menu: the card is not offered on the board.
Row NotOffered(const char* name, uint16_t card, const char* words, int place, std::function<void(ScenarioSetup&)> board)
{
    return Event(
        name, card, words, std::move(board), {}, [](EffectScenario&, const ScenarioResult&) {},
        [card, place](EffectScenario& s) {
            EXPECT_EQ(MenuOffer(s.Index(card), place) & kOfferActivate, 0) << card << " is offered";
            return s.Run([] { return 1; }, 10);
        });
}

Row WithLater(Row r, LaterCheck later)
{
    r.later = std::move(later);
    return r;
}

// The opponent's card sends side 0's card in a zone to the graveyard.
ScenarioResult SentAway(EffectScenario& s, int zone)
{
    return s.Run([zone] {
        DuelAct::SendZoneToGraveyard(DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, 0).card)), 0, zone);
        return 1;
    });
}

// 1095 set and used brings kPlain2 back; then that monster leaves its zone by `leave`, and
// `check` reads where both cards end.
Row MonsterOf1095Leaves(const char* name, std::function<ScenarioResult(EffectScenario&, int)> leave,
                        std::function<void()> check, After after)
{
    return {name,
            1095,
            "Special summons the chosen monster from your graveyard; when this card leaves the field (destroyed, or "
            "sent away any other way), that monster is destroyed, and when that monster goes to the graveyard, so "
            "does this card.",
            Use::SetTrap,
            [](ScenarioSetup& b) { b.Put(InPile(0, kPileGraveyard, kPlain2)).Put(MonsterAt(1, 0, kPlain)); },
            {.popupAnswers = {1, 1, 1}, .picks = {{0}}},
            [leave, check](EffectScenario& s, const ScenarioResult&) {
                const int zone = ZoneOf(0, kPlain2);
                ASSERT_GE(zone, 0);
                ASSERT_LE(zone, 4);
                const ScenarioResult gone = leave(s, zone);
                ASSERT_TRUE(gone.settled) << gone.dump;
                check();
            },
            after};
}

const std::vector<Row> kRowsAsWritten = {
    // ------------------------------------------------ 303: equipped, then sent from the field
    Event(
        "no monster to send: it stays in the graveyard", 303,
        "Equip it to a face-up monster: the monster gains 1000 ATK while it stays equipped. When it goes from the "
        "field to your graveyard, you may send one of your monsters to the graveyard to return it to the top of "
        "your deck.",
        [](ScenarioSetup& b) {
            // Equipped to the opponent's monster: the player has none of its own.
            b.Put({.place = 5, .id = 303}).Put(MonsterAt(1, 0, kPlain));
            b.Modifier({.side = 1, .zone = 0, .sourceSide = 0, .sourceZone = 5, .kind = 1});
            Decks(b, 2);
        },
        {.popupAnswers = {1, 1, 1}},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 303), 1) << "nothing to pay with: it stays in the graveyard";
            EXPECT_EQ(Atk(1, 0), 1000) << "the monster loses the 1000 ATK";
        },
        [](EffectScenario& s) {
            EXPECT_EQ(Atk(1, 0), 2000) << "equipped: 1000 ATK more";
            return SentAway(s, 5);
        }),
    Event(
        "the player says no: it stays in the graveyard", 303,
        "When it goes from the field to your graveyard, you may send one of your monsters to the graveyard to "
        "return it to the top of your deck.",
        [](ScenarioSetup& b) {
            b.Put({.place = 5, .id = 303}).Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(1, 0, kPlain2));
            b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = 5, .kind = 1});
            Decks(b, 2);
        },
        {.popupAnswers = {0, 0, 0}},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 303), 1);
            EXPECT_EQ(IdAt(0, 0), kPlain) << "the monster stays";
            EXPECT_EQ(Atk(0, 0), 1000);
        },
        [](EffectScenario& s) { return SentAway(s, 5); }),

    // ------------------------------------------------ 309: a Swarm monster only, face up, of either side
    NotOffered("not offered for a monster of another type", 309,
               "Equip it to a face-up Swarm monster: the monster gains 300 ATK and DEF while it stays equipped.",
               kPileHand,
               [](ScenarioSetup& b) {
                   b.Put(InPile(0, kPileHand, 309)).Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(1, 0, kPlain2));
               }),
    NotOffered("not offered for a face-down Swarm monster", 309,
               "Equip it to a face-up Swarm monster: the monster gains 300 ATK and DEF while it stays equipped.",
               kPileHand,
               [](ScenarioSetup& b) {
                   b.Monster(kSwarm, {.type = TypeNamed("Swarm")});
                   b.Put(InPile(0, kPileHand, 309)).Put(MonsterAt(0, 0, kSwarm, false, true));
               }),
    {"the opponent's Swarm monster equipped",
     309,
     "Equip it to a face-up Swarm monster: the monster gains 300 ATK and DEF while it stays equipped.",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Monster(kSwarm, {.type = TypeNamed("Swarm")});
         b.Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(1, 0, kSwarm));
     },
     {.pointer = Cycle(PointAt(1, 0))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Atk(1, 0), 1300);
         EXPECT_EQ(Def(1, 0), 1300);
         EXPECT_EQ(Atk(0, 0), 1000) << "another type keeps its numbers";
     },
     After::Stays},

    // ------------------------------------------------ 461: the loss only when it leaves for the graveyard
    Event(
        "flipped and destroyed by the same attack: no loss", 461,
        "Flip effect: it acts when it is turned face up, also by an attack that destroys it. Gain 3000 life points. "
        "If its flip effect acted while it stayed on the field, you lose 5000 life points when it later goes from "
        "the field to the graveyard.",
        [](ScenarioSetup& b) {
            TheirTurn(b);
            b.Put(MonsterAt(0, 0, 461, false, true));
        },
        {.popupAnswers = {1, 1}},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 461), 1) << "destroyed by the attack";
            EXPECT_EQ(Life(0), kStartLifePoints + 3000) << "gained, and nothing lost";
        },
        TheirBattle, 1, true),
    {"returned to the hand: no loss",
     461,
     "If its flip effect acted while it stayed on the field, you lose 5000 life points when it later goes from the "
     "field to the graveyard.",
     Use::Flip,
     [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain)); },
     {},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(Life(0), kStartLifePoints + 3000);
         const ScenarioResult back = s.Run([] {
             DuelAct::ReturnZoneCardToHandBy(0, 0, 1, 0);
             return 1;
         });
         ASSERT_TRUE(back.settled) << back.dump;
         EXPECT_EQ(InHand(0, 461), 1);
         EXPECT_TRUE(Empty(0, 0));
         EXPECT_EQ(Life(0), kStartLifePoints + 3000) << "to the hand, not the graveyard";
     },
     After::Monster},

    // ------------------------------------------------ 640: not by an attack
    Event(
        "turned face up by an attack: no swap", 640,
        "Flip effect: it acts when it is turned face up, except by an attack. Swaps control of this monster and the "
        "target monster of your opponent.",
        [](ScenarioSetup& b) {
            TheirTurn(b);
            b.Put(MonsterAt(0, 0, 640, false, true)).Put(MonsterAt(1, 1, kPlain2, true, true));
        },
        {.popupAnswers = {1, 1}, .pointer = Cycle(PointAt(1, 1))},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 640), 1) << "destroyed by the attack";
            EXPECT_EQ(IdAt(1, 1), kPlain2) << "the opponent keeps its monster";
            EXPECT_EQ(MonstersOf(0), 0);
        },
        TheirBattle, 1, true),

    // ------------------------------------------------ 686: a flip summon of either side, not a flip by an attack
    Event(
        "turned face up by an attack: it stays", 686,
        "While it stays face up, a monster of level 2 or lower is destroyed as soon as it is flip summoned, before its "
        "flip effect can act.",
        [](ScenarioSetup& b) {
            TheirTurn(b, 1800);
            b.Monster(kLow, {.atk = 100, .def = 3000, .level = 2});
            b.Put({.place = 6, .id = 686}).Put(MonsterAt(0, 0, kLow, false, true));
        },
        {},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, 0), kLow) << "not flip summoned: it stays";
            EXPECT_TRUE(FaceUp(0, 0));
            EXPECT_EQ(Life(1), kStartLifePoints - 1200) << "the attack on 3000 DEF";
        },
        TheirBattle, 1),
    Event(
        "the opponent's 686 destroys your level 2", 686,
        "While it stays face up, a monster of level 2 or lower is destroyed as soon as it is flip summoned, before its "
        "flip effect can act.",
        [](ScenarioSetup& b) {
            b.Monster(kLow, {.atk = 100, .def = 3000, .level = 2});
            b.Put({.side = 1, .place = 6, .id = 686}).Put(MonsterAt(0, 0, kLow, false, true));
        },
        {},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_TRUE(Empty(0, 0));
            EXPECT_EQ(InGraveyard(0, kLow), 1);
        },
        [](EffectScenario& s) { return FlipSummon(s, kLow); }),

    // ------------------------------------------------ 990: the monster taken goes back at the end of the turn
    WithLater(
        Event(
            "the taken monster survives and goes back", 990,
            "It answers your opponent's attack. Usable only while the attack is on a monster of yours and you have a "
            "free monster zone. Takes control of the target face-up monster of your opponent, other than the attacker, "
            "until the end of the turn; their attacking monster attacks it.",
            [](ScenarioSetup& b) {
                TheirTurn(b, 1500);
                b.Monster(kWall, {.atk = 500, .def = 2500});
                b.Put(SetAt(0, kPileSpell, 990)).Put(MonsterAt(1, 1, kWall, true, true));
                b.Put(MonsterAt(0, 0, kPlain));
            },
            // Yes to the window, the set card picked, then the target.
            {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle({PointAt(0, kPileSpell).front(), PointAt(1, 1).front()})},
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(InGraveyard(0, 990), 1) << "used";
                EXPECT_EQ(ZonesHolding(0, kWall), 1) << "taken over";
                EXPECT_TRUE(Empty(1, 1));
                EXPECT_EQ(Life(1), kStartLifePoints - 1000) << "1500 ATK against 2500 DEF";
                EXPECT_EQ(Life(0), kStartLifePoints);
                EXPECT_EQ(IdAt(0, 0), kPlain);
            },
            TheirBattle, 1),
        [](Later when) {
            if (when == Later::EndOfTurn) {
                EXPECT_EQ(ZonesHolding(0, kWall), 0) << "the turn over, it goes back";
                EXPECT_EQ(ZonesHolding(1, kWall), 1);
            }
        }),

    Event(
        "the attacker is no target: with it alone 990 stays set", 990,
        "It answers your opponent's attack. Usable only while the attack is on a monster of yours and you have a free "
        "monster zone. Takes control of the target face-up monster of your opponent, other than the attacker, until "
        "the end of the turn; their attacking monster attacks it.",
        [](ScenarioSetup& b) {
            TheirTurn(b, 1500);
            b.Put(SetAt(0, kPileSpell, 990)).Put(MonsterAt(0, 0, kPlain));
        },
        {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle({PointAt(0, kPileSpell).front(), PointAt(1, 0).front()})},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(ZonesHolding(0, 990), 1) << "not used";
            EXPECT_FALSE(FaceUp(0, kPileSpell));
            EXPECT_EQ(InGraveyard(0, kPlain), 1) << "the attack goes on";
            EXPECT_EQ(Life(0), kStartLifePoints - 500);
        },
        TheirBattle, 1),
    // ------------------------------------------------ 1003: materials from the monster zones
    {"a material from the monster zone, one from the hand",
     1003,
     "Fusion summons a monster from your extra deck: the materials it names go to the graveyard from your hand or "
     "monster zones.",
     Use::Hand,
     [](ScenarioSetup& b) {
         for (uint16_t id : {36, 37, 38})
             WithDataCard(b, id);
         b.Put(InPile(0, kPileExtra, 36)).Put(MonsterAt(0, 0, 37)).Put(InPile(0, kPileHand, 38));
     },
     {.popupAnswers = {1, 1, 1, 1, 1}, .picks = {{0}}, .pointer = Cycle({PointAt(0, 0).front(), OnHand(0, 0)})},
     [](EffectScenario&, const ScenarioResult&) {
         int fused = -1;
         for (int zone = 0; zone <= 4; ++zone)
             if (IdAt(0, zone) == 36)
                 fused = zone;
         ASSERT_GE(fused, 0) << "36 is summoned";
         EXPECT_TRUE(FaceUp(0, fused));
         EXPECT_EQ(Extra(0), 0);
         EXPECT_EQ(InGraveyard(0, 37), 1) << "from the monster zone";
         EXPECT_EQ(InGraveyard(0, 38), 1) << "from the hand";
         EXPECT_EQ(Hand(0), 0);
     }},

    // ------------------------------------------------ 1061: the field zone too
    {"the field spell goes too",
     1061,
     "Sends every card of the spell and trap zones and the field zones to the graveyard",
     Use::Hand,
     [](ScenarioSetup& b) {
         WithDataCard(b, 329);
         b.Put({.side = 1, .place = kPileField, .id = 329}).Put(SetAt(0, 6, kPlainTrap));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(Empty(1, kPileField));
         EXPECT_EQ(InGraveyard(1, 329), 1);
         EXPECT_TRUE(Empty(0, 6));
         EXPECT_EQ(InGraveyard(0, kPlainTrap), 1) << "its player's own set trap";
     }},

    // ------------------------------------------------ 1075: a face-up monster
    NotOffered("not offered with only a face-down monster", 1075,
               "The target face-up monster gains 700 ATK until the end of the turn.", kPileSpell,
               [](ScenarioSetup& b) {
                   b.Put(SetAt(0, kPileSpell, 1075)).Put(MonsterAt(0, 0, kPlain, false, true));
                   b.Put(MonsterAt(1, 0, kPlain2, false, true));
               }),
    WithLater({"the opponent's monster gains",
               1075,
               "The target face-up monster gains 700 ATK until the end of the turn.",
               Use::SetTrap,
               [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain2)); },
               {.pointer = PointAt(1, 0)},
               [](EffectScenario&, const ScenarioResult&) {
                   EXPECT_EQ(Atk(1, 0), 2200);
                   EXPECT_EQ(Def(1, 0), 1200);
               }},
              [](Later when) {
                  if (when == Later::EndOfTurn)
                      EXPECT_EQ(Atk(1, 0), 1500);
              }),

    // ------------------------------------------------ 1095: what leaves first
    {"destroyed itself, its monster goes too",
     1095,
     "Special summons the chosen monster from your graveyard; when this card leaves the field (destroyed, or sent "
     "away any other way), that monster is destroyed, and when that monster goes to the graveyard, so does this "
     "card.",
     Use::SetTrap,
     [](ScenarioSetup& b) { b.Put(InPile(0, kPileGraveyard, kPlain2)).Put(MonsterAt(1, 0, kPlain)); },
     {.popupAnswers = {1, 1, 1}, .picks = {{0}}},
     [](EffectScenario& s, const ScenarioResult&) {
         ASSERT_EQ(ZonesHolding(0, kPlain2), 1);
         const int zone = ZoneOf(0, 1095);
         const ScenarioResult gone = s.Run([zone] {
             DuelAct::DestroyZoneCard(0, zone, 1, 0);
             return 1;
         });
         ASSERT_TRUE(gone.settled) << gone.dump;
         EXPECT_EQ(InGraveyard(0, 1095), 1);
         EXPECT_EQ(ZonesHolding(0, kPlain2), 0) << "its monster is destroyed";
         EXPECT_EQ(InGraveyard(0, kPlain2), 1);
     },
     After::Monster},
    MonsterOf1095Leaves(
        "its monster destroyed first: the card goes too",
        [](EffectScenario& s, int zone) {
            return s.Run([zone] {
                DuelAct::DestroyZoneCard(0, zone, 1, 0);
                return 1;
            });
        },
        [] {
            EXPECT_EQ(InGraveyard(0, kPlain2), 1);
            EXPECT_EQ(ZonesHolding(0, 1095), 0) << "it follows its monster";
            EXPECT_EQ(InGraveyard(0, 1095), 1);
        },
        After::Monster),
    MonsterOf1095Leaves(
        "its monster sent to the graveyard, not destroyed",
        [](EffectScenario& s, int zone) { return SentAway(s, zone); },
        [] {
            EXPECT_EQ(InGraveyard(0, kPlain2), 1);
            EXPECT_EQ(ZonesHolding(0, 1095), 0) << "it follows its monster";
            EXPECT_EQ(InGraveyard(0, 1095), 1);
        },
        After::Monster),
    MonsterOf1095Leaves(
        "its monster banished",
        [](EffectScenario& s, int zone) {
            return s.Run([zone] {
                DuelAct::MoveZoneCardToPile(DuelAct::Actor(1, 0), 0, zone, 0, kPileBanished);
                return 1;
            });
        },
        [] {
            EXPECT_EQ(Graveyard(0), 0);
            EXPECT_EQ(Banished(0), 1);
            EXPECT_EQ(ZonesHolding(0, 1095), 1) << "not to the graveyard: it stays";
        },
        After::Stays),
    MonsterOf1095Leaves(
        "its monster returned to the hand: the card stays",
        [](EffectScenario& s, int zone) {
            return s.Run([zone] {
                DuelAct::ReturnZoneCardToHandBy(0, zone, 1, 0);
                return 1;
            });
        },
        [] {
            EXPECT_EQ(Graveyard(0), 0) << "summoned from the graveyard";
            EXPECT_EQ(InHand(0, kPlain2), 1);
            EXPECT_EQ(ZonesHolding(0, 1095), 1) << "not destroyed: it stays";
        },
        After::Stays),

    // ------------------------------------------------ 1108, 1123: "you may"
    Event(
        "1108 declined: the deck keeps its Flame monster", 1108,
        "When it is destroyed in battle and sent to the graveyard, you may special summon a Flame monster with 1500 "
        "or less ATK from your deck in face-up attack position, one that can be normal summoned; then your deck is "
        "shuffled.",
        [](ScenarioSetup& b) { DestroyedInBattleBeside(b, 1108); }, {.popupAnswers = {0, 0, 0}},
        [](EffectScenario&, const ScenarioResult&) { ExpectDeclined(1108); }, TheirBattle, 1, true),
    Event(
        "1123 declined: the deck keeps its Moon monster", 1123,
        "When it is destroyed in battle and sent to the graveyard, you may special summon a Moon monster with 1500 "
        "or less ATK from your deck in face-up attack position, one that can be normal summoned; then your deck is "
        "shuffled.",
        [](ScenarioSetup& b) { DestroyedInBattleBeside(b, 1123); }, {.popupAnswers = {0, 0, 0}},
        [](EffectScenario&, const ScenarioResult&) { ExpectDeclined(1123); }, TheirBattle, 1, true),

    // ------------------------------------------------ 1131: both sides, at the edge of 1500
    WithLater(
        Event(
            "the opponent's monsters too, 1490 attacks", 1131,
            "While it stays face up, monsters with 1500 or more ATK cannot attack. In your standby phase, pay 100 life "
            "points to keep it, or it is destroyed; with 100 or fewer life points it is destroyed unasked.",
            [](ScenarioSetup& b) {
                b.Monster(kAlmost, {.atk = 1490, .def = 1000});
                b.Put({.place = 5, .id = 1131}).Put(MonsterAt(1, 0, kPlain2)).Put(MonsterAt(1, 1, kAlmost));
                b.Turn(1, 3);
            },
            {.popupAnswers = {1, 1, 1, 1}},
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(Life(0), kStartLifePoints - 1490) << "only the 1490 ATK monster attacks";
            },
            TheirBattle, 1),
        [](Later when) {
            if (when == Later::NextTurn)
                EXPECT_EQ(Life(0), kStartLifePoints - 1490 - 100) << "paid in the player's standby phase";
        }),

    Event(
        "upkeep refused: destroyed", 1131, "In your standby phase, pay 100 life points to keep it, or it is destroyed;",
        [](ScenarioSetup& b) { b.Put({.place = 5, .id = 1131}).Turn(0, 1); }, {.popupAnswers = {0, 0, 0}},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(ZonesHolding(0, 1131), 0);
            EXPECT_EQ(InGraveyard(0, 1131), 1);
            EXPECT_EQ(Life(0), kStartLifePoints) << "nothing paid";
        },
        [](EffectScenario& s) { return s.Run(StandbyStep, 3000); }),

    // ------------------------------------------------ 1178: face up only
    {"a face-down twin does not count",
     1178,
     "While it stays face up, a monster that shares its name with another face-up monster gains 500 ATK and DEF.",
     Use::SetTrap,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(1, 1, kPlain, false, true)); },
     {},
     [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Atk(0, 1), 1000); },
     After::Stays},

    {"three of a name gain 500 each, not more",
     1178,
     "While it stays face up, a monster that shares its name with another face-up monster gains 500 ATK and DEF.",
     Use::SetTrap,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(0, 2, kPlain)).Put(MonsterAt(1, 1, kPlain)); },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         for (const auto& [side, zone] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 1}}) {
             EXPECT_EQ(Atk(side, zone), 1500);
             EXPECT_EQ(Def(side, zone), 1500);
         }
     },
     After::Stays},

    // ------------------------------------------------ 1220: main phase 1 only; the tribute taken
    WithLater(NotOffered(
                  "not offered in main phase 2", 1220,
                  "Usable only in your main phase 1. This turn you may tribute the target monster of your opponent, or "
                  "send it for a cost, as if it were yours; you cannot attack this turn.",
                  kPileHand,
                  [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, 1220)).Put(MonsterAt(1, 0, kPlain3)).Turn(0, 4); }),
              // Not in the opponent's turn; the picture of the player's next turn, read as its main
              // phase 1, offers it again.
              [](Later when) {
                  if (when == Later::NextTurn)
                      EXPECT_EQ(MenuOffer(CardIndexFromId(1220), kPileHand) & kOfferActivate, 0);
                  if (when == Later::YourNextTurn)
                      Seen(Field::Offers, 0, kPileHand);
              }),

    {"the opponent's monster stands as a tribute",
     1220,
     "This turn you may tribute the target monster of your opponent, or send it for a cost, as if it were yours;",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Monster(kFive, {.atk = 2400, .def = 1000, .level = 5});
         b.Put(InPile(0, kPileHand, kFive)).Put(MonsterAt(1, 0, kPlain3));
     },
     {.pointer = Cycle(PointAt(1, 0))},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_NE(MenuOffer(s.Index(kFive), kPileHand) & 1u << kActionSummon, 0)
             << "the level 5 monster may be summoned with it";
     },
     After::Graveyard,
     nullptr,
     0,
     {},
     false,
     0,
     // The next turns cannot summon it with the opponent's monster: only the offers of the
     // opponent's turn (none) and of the player's next turn (a set, not a summon) are read.
     [](Later when) {
         if (when != Later::EndOfTurn)
             Seen(Field::Offers, 0, kPileHand);
     }},

    // ------------------------------------------------ 1255: the type, and the monster that destroys it
    {"not an Engine monster: nothing taken",
     1255,
     "Takes control of the target face-up Engine monster of your opponent until the end of your next turn.",
     Use::Flip,
     [](ScenarioSetup& b) { b.Put(MonsterAt(1, 2, kPlain)); },
     {.pointer = Cycle(PointAt(1, 2))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(IdAt(1, 2), kPlain);
         EXPECT_EQ(MonstersOf(0), 1);
     },
     After::Monster},
    WithLater({"an Engine monster taken over two turns",
               1255,
               "Takes control of the target face-up Engine monster of your opponent until the end of your next turn.",
               Use::Flip,
               [](ScenarioSetup& b) {
                   b.Monster(kEngine, {.atk = 1200, .def = 1000, .type = TypeNamed("Engine")});
                   b.Put(MonsterAt(1, 2, kEngine));
               },
               {.pointer = Cycle(PointAt(1, 2))},
               [](EffectScenario&, const ScenarioResult&) {
                   EXPECT_EQ(ZonesHolding(0, kEngine), 1) << "taken";
                   EXPECT_TRUE(Empty(1, 2));
               },
               After::Monster},
              // Still held through the opponent's turn and into the player's next one.
              [](Later) {}),
    WithLater(Event(
                  "the monster that destroys it loses 500", 1255,
                  "A monster that destroys it in battle loses 500 ATK and DEF, unless its control has changed by then "
                  "(as when this card's flip effect takes it).",
                  [](ScenarioSetup& b) {
                      TheirTurn(b);
                      b.Put(MonsterAt(0, 0, 1255));
                  },
                  {},
                  [](EffectScenario&, const ScenarioResult&) {
                      EXPECT_EQ(InGraveyard(0, 1255), 1);
                      EXPECT_EQ(Life(0), kStartLifePoints - (2000 - 650));
                      EXPECT_EQ(Atk(1, 0), 1500);
                      EXPECT_EQ(Def(1, 0), 500);
                  },
                  TheirBattle, 1, true),
              [](Later) {}),

    // Flipped by the opponent's attack, in the opponent's turn: the player's next turn is the next
    // one, and its end gives the monster back.
    WithLater(Event(
                  "taken in the opponent's turn, back after the player's next turn", 1255,
                  "Flip effect: it acts when it is turned face up, also by an attack that destroys it. Takes control "
                  "of the target face-up Engine monster of your opponent until the end of your next turn. A monster "
                  "that destroys it in battle loses 500 ATK and DEF, unless its control has changed by then (as when "
                  "this card's flip effect takes it).",
                  [](ScenarioSetup& b) {
                      TheirTurn(b);
                      b.Monster(kEngine, {.atk = 1200, .def = 1000, .type = TypeNamed("Engine")});
                      b.Put(MonsterAt(0, 0, 1255, false, true)).Put(MonsterAt(1, 2, kEngine, true, true));
                  },
                  {.pointer = Cycle(PointAt(1, 2))},
                  [](EffectScenario&, const ScenarioResult&) {
                      EXPECT_EQ(InGraveyard(0, 1255), 1) << "destroyed by the attack";
                      EXPECT_EQ(ZonesHolding(0, kEngine), 1) << "taken";
                      EXPECT_TRUE(Empty(1, 2));
                      EXPECT_EQ(Atk(1, 0), 1500) << "the attacker loses 500";
                      EXPECT_EQ(Def(1, 0), 500);
                  },
                  TheirBattle, 1, true),
              [](Later when) {
                  if (when == Later::YourNextTurn) {
                      EXPECT_EQ(ZonesHolding(0, kEngine), 0) << "the player's next turn is over";
                      EXPECT_EQ(ZonesHolding(1, kEngine), 1);
                  }
              }),

    // ------------------------------------------------ 1303: called wrong, the whole next turn goes
    WithLater({"called wrong: the next turn skipped, its standby phase too",
               1303,
               "Call a coin toss. Right: draw until you hold five cards; wrong: your next turn is "
               "skipped (no draw, standby, main, battle or end phase of yours); cards that count turns "
               "or phases still count it, but none runs out in it.",
               Use::SetTrap,
               [](ScenarioSetup& b) {
                   Decks(b);
                   for (int i = 0; i < 6; ++i)
                       b.Put(InPile(1, kPileHand, kPlain));
                   // It would gain 1000 life points in its player's standby phase.
                   WithDataCard(b, 1437).Put(MonsterAt(0, 0, 1437));
               },
               // The call the seed's coin makes wrong.
               {.popupAnswers = {1, 1}},
               [](EffectScenario&, const ScenarioResult& r) {
                   const DuelLogEntry* toss = Logged(r, CmdCoinToss);
                   ASSERT_NE(toss, nullptr);
                   ASSERT_NE(toss->a, toss->b) << "called wrong";
                   EXPECT_EQ(Hand(0), 0);
               },
               After::Graveyard,
               nullptr,
               1,
               {},
               false,
               6},
              [](Later when) {
                  if (when == Later::NextTurn)
                      EXPECT_EQ(Hand(1), 7) << "the opponent draws";
                  if (when == Later::YourNextTurn) {
                      EXPECT_EQ(Hand(0), 0) << "no draw";
                      EXPECT_EQ(Deck(0), 6);
                      EXPECT_EQ(Life(0), kStartLifePoints) << "no standby phase: 1437 gains nothing";
                      EXPECT_EQ(Hand(1), 6) << "the opponent's seventh card discarded at the end of its turn";
                      EXPECT_EQ(Graveyard(1), 1);
                  }
              }),

    // ------------------------------------------------ 1312: a trap of its own player too
    {"a set trap is not offered",
     1312,
     "No spell or trap card can be used or set until your next turn.",
     Use::Hand,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1075);
         b.Put(SetAt(0, 6, 1075)).Put(MonsterAt(0, 0, kPlain));
     },
     {},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(MenuOffer(s.Index(1075), 6) & kOfferActivate, 0) << "1075 is offered";
     },
     After::Graveyard,
     nullptr,
     0,
     {},
     false,
     0,
     [](Later when) {
         // Still barred through the opponent's turn; free again in the player's next turn.
         if (when == Later::YourNextTurn)
             EXPECT_NE(MenuOffer(CardIndexFromId(1075), 6) & kOfferActivate, 0);
     }},

    // ------------------------------------------------ 1337: what becomes of the monster shown
    {"an effect monster goes to the graveyard",
     1337,
     "Turns the target face-down defending monster of your opponent face up, which starts no flip effect, and shows "
     "it: an effect monster goes to the graveyard, any other is turned face down again.",
     Use::Flip,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1108);
         b.Put({.side = 1, .place = 0, .id = 1108, .faceUp = false, .defence = true});
     },
     {.pointer = Cycle(PointAt(1, 0))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(Empty(1, 0));
         EXPECT_EQ(InGraveyard(1, 1108), 1);
     },
     After::Monster},
    {"any other monster turned face down again",
     1337,
     "Turns the target face-down defending monster of your opponent face up, which starts no flip effect, and shows "
     "it: an effect monster goes to the graveyard, any other is turned face down again.",
     Use::Flip,
     [](ScenarioSetup& b) { b.Put({.side = 1, .place = 0, .id = kPlain, .faceUp = false, .defence = true}); },
     {.pointer = Cycle(PointAt(1, 0))},
     [](EffectScenario&, const ScenarioResult& r) {
         EXPECT_EQ(IdAt(1, 0), kPlain);
         EXPECT_FALSE(FaceUp(1, 0)) << "face down again";
         EXPECT_TRUE(Defence(1, 0));
         EXPECT_NE(Logged(r, CmdRevealCard), nullptr) << "shown";
     },
     After::Monster},

    // ------------------------------------------------ 1437: attack position only
    Event(
        "in defence position: no gain", 1437,
        "In each of your standby phases, gain 1000 life points while it is in attack position.",
        [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, 1437, true, true)).Turn(0, 1); }, {},
        [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Life(0), kStartLifePoints); },
        [](EffectScenario& s) { return s.Run(StandbyStep, 3000); }, 0, true),

    // ------------------------------------------------ 1511: two at most, monsters only
    Event(
        "two of three monsters banished, the spell stays", 1511,
        "It acts when it deals battle damage to your opponent. You may banish up to two chosen monsters from your "
        "opponent's graveyard.",
        [](ScenarioSetup& b) {
            b.Put(MonsterAt(0, 0, 1511)).Turn(0, 3);
            b.Put(InPile(1, kPileGraveyard, kPlain)).Put(InPile(1, kPileGraveyard, kPlainSpell));
            b.Put(InPile(1, kPileGraveyard, kPlain2)).Put(InPile(1, kPileGraveyard, kPlain3));
        },
        {.popupAnswers = {1, 1, 1, 1}, .picks = {{0, 1, 2}}},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Life(1), kStartLifePoints - 1800 - FieldSpellGain(1511)) << "a direct attack";
            EXPECT_EQ(Banished(1), 2) << "two at most";
            EXPECT_EQ(Graveyard(1), 2);
            EXPECT_EQ(InGraveyard(1, kPlainSpell), 1) << "a spell is not a monster";
        },
        [](EffectScenario& s) { return ComputerBattlePhase(s, 0); }, 2, true),

    // ------------------------------------------------ 1536: face-down monsters stay
    Event(
        "face-down monsters of every level stay", 1536,
        "In each of your standby phases while a monster is face up on the field, roll a die: every face-up monster of "
        "that level (6: level 6 or more) is "
        "destroyed.",
        [](ScenarioSetup& b) {
            for (int level = 1; level <= 6; ++level)
                b.Monster(static_cast<uint16_t>(1660 + level), {.level = level});
            for (int zone = 0; zone <= 4; ++zone)
                b.Put(MonsterAt(0, zone, static_cast<uint16_t>(1661 + zone), false, true));
            b.Put(MonsterAt(1, 0, 1666, false, true)).Put({.place = 6, .id = 1536}).Turn(0, 1);
        },
        {},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(MonstersOf(0), 5);
            EXPECT_EQ(MonstersOf(1), 1);
        },
        [](EffectScenario& s) { return s.Run(StandbyStep, 3000); }),
};

// Rows whose premise a bystander breaks, and why (the bystander attacker named in full: this file's
// kAttacker is the opponent's attacker of its rows).
constexpr const char* kSideOneAttacks =
    "the computer plays side 1's battle and attacks with every monster it has, the bystanders too, and at "
    "side 0's bystanders";
constexpr const char* kGraveyardPick =
    "the pick from side 0's graveyard lists the bystander's card first, so the row's pick would bring it back";

const std::vector<Row> kRows = LeavingNamed(
    kRowsAsWritten,
    {
        {"303_no_monster_to_send__it_stays_in_the_graveyard", kFaceDown | kEquipMonster,
         "the row's player has no monster of its own to send: side 0's bystanders would be some"},
        {"461_flipped_and_destroyed_by_the_same_attack__no_loss",
         Catalogue::kAttacker | kFaceDown | kEquipMonster | kToken, kSideOneAttacks},
        {"640_turned_face_up_by_an_attack__no_swap", Catalogue::kAttacker | kFaceDown | kEquipMonster | kToken,
         kSideOneAttacks},
        {"686_turned_face_up_by_an_attack__it_stays", Catalogue::kAttacker | kFaceDown | kEquipMonster,
         kSideOneAttacks},
        {"990_the_taken_monster_survives_and_goes_back", Catalogue::kAttacker | kDefender | kToken,
         "the battle the row reads is side 1's one attack and the monster 990 takes for it: side 1's bystanders "
         "would attack and be targets too"},
        {"990_the_attacker_is_no_target__with_it_alone_990_stays_set",
         Catalogue::kAttacker | kDefender | kEquipMonster | kToken,
         "990 stays set only with side 1's attacker alone: side 1's bystanders would be targets it takes"},
        {"1061_the_field_spell_goes_too",
         Catalogue::kAttacker | kEquipMonster | kEquipSpell | kSetSpell | kSetTrap | kContinuousSpell |
             kContinuousTrap | kFieldSpell | kSetFieldSpell,
         "the words send every spell and trap on the field, the bystanders' too, which the first reading's row of "
         "1061 reads; this one reads the set field spell it puts where the bystander's would stand"},
        {"1075_not_offered_with_only_a_face_down_monster", Catalogue::kAttacker | kDefender | kEquipMonster | kToken,
         "the row has no face-up monster for 1075 to target: the bystanders are face up"},
        {"1095_destroyed_itself__its_monster_goes_too", kGraveyardCard, kGraveyardPick},
        {"1095_its_monster_banished", kGraveyardCard | kBanishedCards,
         "the pick from side 0's graveyard lists the bystander's card first, and the row counts the whole banished "
         "pile"},
        {"1095_its_monster_destroyed_first__the_card_goes_too", kGraveyardCard, kGraveyardPick},
        {"1095_its_monster_returned_to_the_hand__the_card_stays", kGraveyardCard, kGraveyardPick},
        {"1095_its_monster_sent_to_the_graveyard__not_destroyed", kGraveyardCard, kGraveyardPick},
        {"1108_1108_declined__the_deck_keeps_its_Flame_monster",
         Catalogue::kAttacker | kFaceDown | kEquipMonster | kToken, kSideOneAttacks},
        {"1123_1123_declined__the_deck_keeps_its_Moon_monster",
         Catalogue::kAttacker | kFaceDown | kEquipMonster | kToken, kSideOneAttacks},
        {"1131_the_opponent_s_monsters_too__1490_attacks", kFaceDown | kEquipMonster | kToken, kSideOneAttacks},
        {"1255_not_an_Engine_monster__nothing_taken", Catalogue::kAttacker | kDefender | kFaceDown | kEquipMonster,
         "226 and 449 are face-up Engines 1255 could take, and the row counts side 0's monsters"},
        {"1255_taken_in_the_opponent_s_turn__back_after_the_player_s_next_turn",
         Catalogue::kAttacker | kFaceDown | kEquipMonster, kSideOneAttacks},
        {"1255_the_monster_that_destroys_it_loses_500", Catalogue::kAttacker | kEquipMonster, kSideOneAttacks},
        {"1303_called_wrong__the_next_turn_skipped__its_standby_phase_too", kDeckCards | kGraveyardCard,
         "the row counts the whole deck drawn from and graveyard"},
        {"1511_two_of_three_monsters_banished__the_spell_stays",
         Catalogue::kAttacker | kDefender | kToken | kGraveyardCard | kBanishedCards,
         "its attack must reach side 1 directly, and the row's picks and counts are of side 1's whole graveyard "
         "and banished pile"},
        {"1536_face_down_monsters_of_every_level_stay",
         Catalogue::kAttacker | kDefender | kFaceDown | kEquipMonster | kToken,
         "the row fills side 0's monster zones with a face-down monster of each level and counts both sides' "
         "monsters"},
    },
    [](const Row& row) { return CaseName(::testing::TestParamInfo<Row>(row, 0)); });

const TestSupport::CardRowsRegistration kRegistered{kRows};

class SecondReadingAlone : public ResolveFixture {};

// 1303 set from an earlier turn: offered only while the opponent holds six or more cards and the
// player two or fewer, with enough cards in the deck to draw up to five.
TEST_F(SecondReadingAlone, Card1303AtTheEdgesOfItsHands)
{
    struct Case {
        int theirs, mine, deck;
        bool offered;
    };
    for (const Case c : {Case{6, 2, 3, true}, Case{5, 2, 3, false}, Case{7, 2, 3, true}, Case{6, 3, 3, false},
                         Case{6, 0, 5, true}, Case{6, 0, 4, false}, Case{6, 2, 2, false}}) {
        SCOPED_TRACE(std::to_string(c.theirs) + " against " + std::to_string(c.mine) + ", deck " +
                     std::to_string(c.deck));
        ScenarioSetup b;
        WithDataCard(b, 1303);
        b.Monster(kPlain);
        b.Put(SetAt(0, kPileSpell, 1303));
        for (int i = 0; i < c.theirs; ++i)
            b.Put(InPile(1, kPileHand, kPlain));
        for (int i = 0; i < c.mine; ++i)
            b.Put(InPile(0, kPileHand, kPlain));
        for (int i = 0; i < c.deck; ++i)
            b.Put(InPile(0, kPileDeck, kPlain));
        EffectScenario s(Table(), b);
        EXPECT_EQ((MenuOffer(s.Index(1303), kPileSpell) & kOfferActivate) != 0, c.offered);
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, CatalogueSecondReading, ::testing::ValuesIn(kRows), CaseName);

// 1312 bars both players: used by the opponent in its turn, it keeps the player's set trap,
// offered in the player's next main phase 1 otherwise, from being used then.
TEST_F(SecondReadingAlone, Card1312BarsTheOtherPlayerToo)
{
    for (const bool used : {false, true}) {
        SCOPED_TRACE(used ? "1312 used" : "1312 not used");
        ScenarioSetup b;
        WithDataCard(b, 1312);
        WithDataCard(b, 1075);
        b.Monster(kPlain);
        b.Put(InPile(1, kPileHand, 1312)).Put(SetAt(0, 6, 1075)).Put(MonsterAt(0, 0, kPlain));
        b.Turn(1, 2);
        EffectScenario s(Table(), b);
        const RealContinuousEffects continuous;
        if (used) {
            const ScenarioResult r = s.Activate({.side = 1, .place = kPileHand});
            ASSERT_TRUE(r.legal && r.settled) << r.dump;
        }
        // The player's main phase 1 of the next turn.
        Duel().turnCounter = static_cast<uint16_t>(Duel().turnCounter + 1);
        Duel().turnState = static_cast<uint16_t>((Duel().turnState & ~0xFu) | 2u << 1);
        Duel().phase = PhaseMain;
        EXPECT_EQ((MenuOffer(s.Index(1075), 6) & kOfferActivate) != 0, !used);
    }
}

} // namespace Catalogue::Played::RowsSecondReading
