// The general rules of where cards go, who may be summoned and what names and kinds count as,
// read on the cards they reach: each card played on a real board with the fusion and ritual
// monsters, the monsters that are no cards and the shared names the rules treat apart, with
// bystanders on both sides, and the whole board checked against the card's words.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "board_watch.h"
#include "catalogue_fixture.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/summon/pending_move.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::RulesSummons {

using namespace TestSupport;
using namespace Bystanders;

// The monsters the rules set apart, with the data's kinds.
constexpr uint16_t kFusion = 14;    // a fusion monster with no effect, 1350/1800, level 5
constexpr uint16_t kBigFusion = 36; // a fusion monster, 2000/2400
constexpr uint16_t kRitual = 355;   // a ritual monster
constexpr uint16_t kNoNormal = 55;  // an effect monster that cannot be normal summoned

// The mark a monster destroyed in battle this turn carries in its graveyard entry.
constexpr CardEntry kDestroyedInBattleThisTurn = CardEntry{1} << 21;

void Named(ScenarioSetup& b, std::initializer_list<uint16_t> ids)
{
    for (uint16_t id : ids)
        WithDataCard(b, id);
}

Row Later(Row r, LaterCheck later)
{
    r.later = std::move(later);
    return r;
}

Row Event(const char* name, uint16_t card, const char* words, std::function<void(ScenarioSetup&)> board,
          HumanScript human, std::function<ScenarioResult(EffectScenario&)> start,
          std::function<void(EffectScenario&, const ScenarioResult&)> check, After after = After::Monster)
{
    Row r{name, card, words, Use::Event, std::move(board), std::move(human), std::move(check), after};
    r.start = std::move(start);
    return r;
}

// Marks side 0's graveyard monster of an id as destroyed in battle this turn, as a lost battle
// leaves it.
void DestroyedInBattle(uint16_t id)
{
    DuelPlayerState& p = Duel().Player(0);
    for (int i = 0; i < p.graveyardCount; ++i)
        if (CardIdFromIndex(CardIndexOf(p.graveyard[i])) == id)
            p.graveyard[i] |= kDestroyedInBattleThisTurn;
}

// ================================================================ a fusion monster never goes to the hand or deck

class CatalogueRulesSummonsWhere : public ResolveFixture, public ::testing::WithParamInterface<Row> {};
TEST_P(CatalogueRulesSummonsWhere, DoesWhatItsWordsSay) { Play(GetParam()); }

// The opponent's 1327 in zone 0 carries a fusion monster in spell and trap zone 5 as its equip.
void FusionAsEquipOf1327(ScenarioSetup& b)
{
    Named(b, {1327, kFusion});
    b.Put(MonsterAt(1, 0, 1327)).Put({.side = 1, .place = kPileSpell, .id = kFusion});
    b.Modifier({.side = 1, .zone = 0, .sourceSide = 1, .sourceZone = kPileSpell, .kind = 1});
}

const Row kWhereRows[] = {
    // ------------------------------------------------ from the field, to the hand
    {"a flip summon returns the opponent's fusion monster: to the extra deck",
     94,
     "Returns the target monster of your opponent to its owner's hand."
     " A fusion monster it would send to a hand or a deck goes to its owner's extra deck instead.",
     Use::Flip,
     [](ScenarioSetup& b) {
         Named(b, {kFusion});
         b.Put(MonsterAt(1, 0, kFusion));
     },
     {.popupAnswers = {1, 1}, .pointer = Cycle(PointAt(1, 0))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(Empty(1, 0));
         EXPECT_EQ(Extra(1), 1) << "the fusion monster in its owner's extra deck";
         EXPECT_EQ(Hand(1), 0) << "not in the hand";
         EXPECT_TRUE(FaceUp(0, 0));
         EXPECT_FALSE(Defence(0, 0));
     },
     After::Monster},
    {"flipped, it returns a fusion and a ritual monster: the fusion to the extra deck, the ritual to the hand",
     601,
     "Returns up to two target monsters to their owners' hands."
     " A fusion monster it would send to a hand or a deck goes to its owner's extra deck instead.",
     Use::Flip,
     [](ScenarioSetup& b) {
         Named(b, {kFusion, kRitual});
         b.Put(MonsterAt(1, 0, kFusion)).Put(MonsterAt(1, 1, kRitual));
     },
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle({PointAt(1, 0).front(), PointAt(1, 1).front()})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(Empty(1, 0));
         EXPECT_TRUE(Empty(1, 1));
         EXPECT_EQ(Extra(1), 1) << "the fusion monster";
         EXPECT_EQ(InHand(1, kRitual), 1) << "the ritual monster";
         EXPECT_EQ(Hand(1), 1);
         EXPECT_TRUE(FaceUp(0, 0));
     },
     After::Monster},
    // ------------------------------------------------ from the field, to the deck
    // The words send it to the deck; a fusion monster goes to the extra deck, as the rule's sentence says.
    {"its own fusion monster returned: to the extra deck, as the words say",
     1316,
     "Returns the target monster of yours to your deck; then your whole hand goes back to your deck",
     Use::Hand,
     [](ScenarioSetup& b) {
         Named(b, {kFusion});
         b.Put(MonsterAt(0, 0, kFusion)).Put(InPile(0, kPileHand, kPlain));
     },
     {.popupAnswers = {1, 1}, .pointer = Cycle(PointAt(0, 0))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(Empty(0, 0));
         EXPECT_EQ(Extra(0), 1) << "the fusion monster in the extra deck, not the deck";
         EXPECT_EQ(InDeck(0, kFusion), 0);
         EXPECT_EQ(Hand(0), 1) << "one card drawn for the one the hand held";
         EXPECT_EQ(Deck(0), 3) << "the hand's card in, one drawn";
         Seen(Field::Offers, 0);
     }},
    {"its own ritual monster returned: into the deck",
     1316,
     "Returns the target monster of yours to your deck; then your whole hand goes back to your deck",
     Use::Hand,
     [](ScenarioSetup& b) {
         Named(b, {kRitual});
         b.Put(MonsterAt(0, 0, kRitual)).Put(InPile(0, kPileHand, kPlain));
     },
     {.popupAnswers = {1, 1}, .pointer = Cycle(PointAt(0, 0))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(Empty(0, 0));
         EXPECT_EQ(Extra(0), 0);
         EXPECT_EQ(Hand(0), 1);
         EXPECT_EQ(Deck(0), 4) << "the ritual monster and the hand's card in, one drawn";
         EXPECT_EQ(InDeck(0, kRitual) + InHand(0, kRitual), 1);
         Seen(Field::Offers, 0);
     }},
    // ------------------------------------------------ a fusion monster standing as 1327's equip
    // The words return it to the hand; a fusion monster goes to the extra deck, as the rule's sentence says.
    {"the opponent's fusion monster standing as 1327's equip: to the extra deck, as the words say",
     1539,
     "Returns the target card of your opponent's spell and trap zones or field zone to its owner's hand",
     Use::Hand,
     FusionAsEquipOf1327,
     {.popupAnswers = {1, 1}, .pointer = Cycle(PointAt(1, kPileSpell))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(Empty(1, kPileSpell));
         EXPECT_EQ(Extra(1), 1) << "the fusion monster in its owner's extra deck";
         EXPECT_EQ(Hand(1), 0) << "not in the hand";
         EXPECT_EQ(Atk(1, 0), DataCard(1327).monster.atk);
     }},
    // The words return it to the hand; a fusion monster goes to the extra deck, as the rule's sentence says.
    {"flipped, it returns 1327's fusion equip to the extra deck, as the words say, and a set spell",
     1521,
     "Returns two target cards of the spell and trap zones or the field zones to their owners' hands",
     Use::Flip,
     FusionAsEquipOf1327,
     {.popupAnswers = {1, 1, 1},
      .pointer = Cycle({PointAt(1, kPileSpell).front(), PointAt(1, kPileSpell + 3).front()})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(Empty(1, kPileSpell));
         EXPECT_EQ(Extra(1), 1) << "the fusion monster in its owner's extra deck";
         EXPECT_EQ(InHand(1, kSetSpellId), 1);
         EXPECT_EQ(Hand(1), 1);
         EXPECT_TRUE(Empty(1, kPileSpell + 3));
         EXPECT_EQ(Atk(1, 0), DataCard(1327).monster.atk);
     },
     After::Monster},
    // The words return it to the hand; a fusion monster goes to the extra deck, as the rule's sentence says.
    {"every other back row card returned: 1327's fusion equip to the extra deck, as the words say",
     1080,
     "Returns every other card of the spell and trap zones and the field zones to its owner's hand",
     Use::Hand,
     FusionAsEquipOf1327,
     {.popupAnswers = {1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         for (int side = 0; side < 2; ++side)
             for (int zone = kPileSpell; zone <= kPileField; ++zone)
                 EXPECT_TRUE(Empty(side, zone)) << side << " " << zone;
         EXPECT_EQ(Extra(1), 1) << "the fusion monster in its owner's extra deck";
         EXPECT_EQ(InHand(1, kFusion), 0);
         // 324, the set spell, the continuous trap and the set field spell; 71, the set trap, the
         // continuous spell and the field spell.
         EXPECT_EQ(Hand(1), 4);
         EXPECT_EQ(Hand(0), 4);
         Seen(Field::Offers, 0);
         Seen(Field::Stats, 0);
         Seen(Field::Stats, 1);
     }},
    // ------------------------------------------------ from the graveyard
    {"a fusion monster with no effect and 1350 ATK picked: to the extra deck; 730 is not offered",
     1147,
     "Returns up to three chosen monsters with 1500 or less ATK and no effect from your graveyard to your hand."
     " ...Effect monsters here include the fusion and ritual monsters {730}, {812}, {1241}, {1334} and {1526}. ...A "
     "fusion monster it would send to a hand or a deck goes to its owner's extra deck instead.",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         Named(b, {kFusion, 730});
         for (uint16_t id : {kFusion, static_cast<uint16_t>(730), kPlain3, kPlain, kPlain2})
             b.Put(InPile(0, kPileGraveyard, id));
     },
     {.popupAnswers = {1, 1, 1}, .picks = {{0, 1, 2, 3, 4}}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(InGraveyard(0, 730), 1) << "an effect monster by the rules: it stays";
         EXPECT_EQ(InGraveyard(0, kFusion), 0);
         EXPECT_EQ(Extra(0), 1) << "the fusion monster in the extra deck";
         EXPECT_EQ(InHand(0, kFusion), 0);
         EXPECT_EQ(Hand(0), 2) << "three picked, the fusion monster among them";
         EXPECT_EQ(InGraveyard(0, kPlain3), 1) << "2000 ATK";
         Seen(Field::Offers, 0);
     }},
    {"a fusion monster in the graveyard: to the extra deck with the others to the deck",
     198,
     "Returns every card of your graveyard to your deck (a fusion monster to your extra deck), and the deck is "
     "shuffled.",
     Use::Hand,
     [](ScenarioSetup& b) {
         Named(b, {kFusion, kRitual});
         b.Put(InPile(0, kPileGraveyard, kFusion)).Put(InPile(0, kPileGraveyard, kRitual));
     },
     {.popupAnswers = {1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Extra(0), 1);
         EXPECT_EQ(InDeck(0, kRitual), 1);
         EXPECT_EQ(InDeck(0, kGraveyardId), 1);
         EXPECT_EQ(InGraveyard(0, kFusion) + InGraveyard(0, kRitual) + InGraveyard(0, kGraveyardId), 0);
         EXPECT_EQ(Deck(0), 5) << "the bystanders' three, the ritual monster and the graveyard's card";
     }},
    Later({"unused, in the end phase a fusion monster goes to the extra deck, not the deck's bottom",
           1433,
           "put a monster of your graveyard that was destroyed in battle this turn at the bottom of your deck (a "
           "fusion monster into your extra deck); unused, it does so in your end phase.",
           Use::Monster,
           [](ScenarioSetup& b) {
               Named(b, {kBigFusion});
               b.Put(InPile(0, kPileGraveyard, kBigFusion)).Put(InPile(0, kPileDeck, kPlainSpell));
           },
           {.popupAnswers = {1, 1, 1}, .picks = {{0}}},
           [](EffectScenario&, const ScenarioResult&) { DestroyedInBattle(kBigFusion); }},
          [](::Catalogue::Later when) {
              if (when != ::Catalogue::Later::EndOfTurn)
                  return;
              EXPECT_EQ(InGraveyard(0, kBigFusion), 0);
              EXPECT_EQ(Extra(0), 1) << "in the extra deck";
              EXPECT_EQ(InDeck(0, kBigFusion), 0);
          }),
    Later({"unused, in the end phase a fusion monster goes to the extra deck, not the hand",
           1444,
           "return a monster of your graveyard that was destroyed in battle this turn to your hand"
           "...A fusion monster it would send to a hand or a deck goes to its owner's extra deck instead.",
           Use::Monster,
           [](ScenarioSetup& b) {
               Named(b, {kBigFusion});
               b.Put(InPile(0, kPileGraveyard, kBigFusion));
           },
           {.popupAnswers = {1, 1, 1}, .picks = {{0}}},
           [](EffectScenario&, const ScenarioResult&) { DestroyedInBattle(kBigFusion); }},
          [](::Catalogue::Later when) {
              if (when != ::Catalogue::Later::EndOfTurn)
                  return;
              EXPECT_EQ(InGraveyard(0, kBigFusion), 0);
              EXPECT_EQ(Extra(0), 1) << "in the extra deck";
              EXPECT_EQ(InHand(0, kBigFusion), 0);
          }),
};

INSTANTIATE_TEST_SUITE_P(Rows, CatalogueRulesSummonsWhere, ::testing::ValuesIn(kWhereRows), CaseName);
const CardRowsRegistration kWhereRegistered(kWhereRows);

// ================================================================ summons from the hand or deck take only what can be
// normal summoned

class CatalogueRulesSummonsWho : public ResolveFixture, public ::testing::WithParamInterface<Row> {};
TEST_P(CatalogueRulesSummonsWho, DoesWhatItsWordsSay) { Play(GetParam()); }

constexpr uint16_t kSoughtOf = 1640; // a monster of the attribute the row's card names, 1500/800
constexpr uint16_t kKnight = 1641;   // a level 4 Knight, 1000/1000
constexpr uint16_t kLow = 1642;      // a level 3 monster, 1200/1000
constexpr uint16_t kLevel5 = 1643;   // a level 5 monster, 1200/1000
constexpr uint16_t kStone4 = 1644;   // a level 4 Stone monster, 1600/1000
constexpr int kStoneType = 10, kKnightType = 1;

constexpr uint32_t kOwnMonsters = kEquipMonster | kFaceDown;
constexpr const char* kTheAttackMeetsIt =
    "the opponent's attacks must meet the card: another monster of the player's would take them";

// The monsters of the deck that the card's own words fit but the rules set apart: ritual, fusion
// and not normal summonable ones, of each attribute with 1500 or less ATK.
struct Unfit {
    uint16_t card;
    int attribute;
    std::vector<uint16_t> monsters;
};

// The card face up in defence, the unfit monsters (and a fit one, `fit`) in the deck, the
// opponent's computer attacking in its battle phase.
Row DestroyedInBattleWith(const char* name, const Unfit& u, bool fit)
{
    Row r = Event(
        name, u.card,
        "you may special summon ... from your deck in face-up attack position, one that can be normal "
        "summoned; then your deck is shuffled."
        " ...It summons only monsters that can be normal summoned: no fusion or ritual monster, nor one that cannot "
        "be normal summoned.",
        [u, fit](ScenarioSetup& b) {
            b.Monster(kSoughtOf, {.atk = 1500, .def = 800, .attribute = u.attribute});
            for (uint16_t id : u.monsters)
                WithDataCard(b, id).Put(InPile(0, kPileDeck, id));
            if (fit)
                b.Put(InPile(0, kPileDeck, kSoughtOf));
            b.Put(MonsterAt(0, 0, u.card, true, true)).Turn(1, 3);
        },
        {.popupAnswers = {1, 1, 1, 1}, .picks = {{0}, {0}}}, [](EffectScenario& s) { return BattlePhase(s, 1); },
        [u, fit](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, u.card), 1) << "destroyed in battle";
            for (uint16_t id : u.monsters)
                EXPECT_EQ(InDeck(0, id), 1) << id << " stays in the deck";
            EXPECT_EQ(ZonesHolding(0, kSoughtOf), fit ? 1 : 0);
            if (fit) {
                const int zone = ZoneOf(0, kSoughtOf);
                EXPECT_TRUE(FaceUp(0, zone));
                EXPECT_FALSE(Defence(0, zone));
            }
            EXPECT_EQ(MonstersOf(0), fit ? 1 : 0);
            Seen(Field::Life, 0);
            Seen(Field::Deck, 0);
        });
    r.computer = 1;
    r.monsterEvent = true;
    if (!fit)
        r = Leaving(kDeckCards, "the row's case is a deck with no monster the card may summon: the fixture's 26 is one",
                    r);
    return Leaving(kOwnMonsters, kTheAttackMeetsIt, r);
}

const Unfit kUnfit[] = {
    {1108, 5, {845}},           // Flame: summoned by sending three named monsters
    {1117, 1, {730, 62, 1515}}, // Sun: a ritual monster, two not normal summonable
    {1119, 3, {1518, 1910}},    // Soil: one not normal summonable, 1910 of the ritual frame
    {1120, 6, {55, 373, 1516}}, // Gale
    {1123, 2, {741, 1257}},     // Moon
};

// A row that reads only the menu: the draws of the next turns bring monsters that make the card
// usable, which the watch would read as an unsaid change of its offer.
Row DrawsMakeItUsable(Row r)
{
    r.later = [](::Catalogue::Later) { Seen(Field::Offers, 0); };
    return r;
}

std::vector<Row> WhoRows()
{
    std::vector<Row> rows;
    for (const Unfit& u : kUnfit) {
        rows.push_back(
            DestroyedInBattleWith("the fit monster summoned; the ritual and not normal summonable ones stay", u, true));
        rows.push_back(
            DestroyedInBattleWith("only ritual and not normal summonable ones in the deck: none summoned", u, false));
    }

    // ------------------------------------------------ 966: Knights from the hand
    rows.push_back({"a ritual Knight and a plain Knight in the hand: only the plain one summoned",
                    966,
                    "Special summon up to two Knight monsters from your hand face up, each in the position you choose."
                    " ...It summons only monsters that can be normal summoned: no fusion or ritual monster, nor one "
                    "that cannot be normal summoned.",
                    Use::Hand,
                    [](ScenarioSetup& b) {
                        Named(b, {740, 709});
                        b.Monster(kKnight, {.type = kKnightType});
                        b.Put(MonsterAt(1, 0, 740)).Put(InPile(0, kPileHand, 709)).Put(InPile(0, kPileHand, kKnight));
                    },
                    {.popupAnswers = {1, 1, 0, 0}, .pointer = Cycle({OnHand(0, 0), OnHand(0, 1)})},
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(InHand(0, 709), 1) << "a ritual Knight stays in the hand";
                        EXPECT_EQ(Hand(0), 1);
                        const int zone = ZoneOf(0, kKnight);
                        ASSERT_GE(zone, 0);
                        EXPECT_TRUE(FaceUp(0, zone));
                        Seen(Field::Offers, 0);
                    }});
    rows.push_back(DrawsMakeItUsable(NotOfferedRow("only a ritual Knight in the hand: not offered", 966,
                                                   "Special summon up to two Knight monsters from your hand"
                                                   "...It summons only monsters that can be normal summoned: no "
                                                   "fusion or ritual monster, nor one that cannot be normal summoned.",
                                                   kPileHand, [](ScenarioSetup& b) {
                                                       Named(b, {740, 709, 966});
                                                       b.Put(InPile(0, kPileHand, 966)).Put(MonsterAt(1, 0, 740));
                                                       b.Put(InPile(0, kPileHand, 709));
                                                   })));

    // ------------------------------------------------ 1414: the monster of the three
    rows.push_back(
        DrawsMakeItUsable(NotOfferedRow("only a ritual monster and 55 as monsters in the hand: not offered", 1414,
                                        "Choose a monster and two spell or trap cards of your hand"
                                        "...It summons only monsters that can be normal summoned: no fusion or "
                                        "ritual monster, nor one that cannot be normal summoned.",
                                        kPileHand, [](ScenarioSetup& b) {
                                            Named(b, {1414, 730, kNoNormal});
                                            b.Put(InPile(0, kPileHand, 1414))
                                                .Put(InPile(0, kPileHand, 730))
                                                .Put(InPile(0, kPileHand, kPlainSpell))
                                                .Put(InPile(0, kPileHand, kPlainTrap))
                                                .Put(InPile(0, kPileHand, kNoNormal));
                                        })));

    // ------------------------------------------------ 1318: the Stone monster one level up
    rows.push_back(
        {"a level 3 monster sent: 56 (level 4 Stone, not normal summonable) stays, the plain one comes",
         1318,
         "Send a monster of yours to the graveyard: special summons a Stone monster one level above it from "
         "your deck"
         "...It summons only monsters that can be normal summoned: no fusion or ritual monster, nor one that cannot "
         "be normal summoned.",
         Use::Hand,
         [](ScenarioSetup& b) {
             Named(b, {56});
             b.Monster(kLow, {.atk = 1200, .level = 3}).Monster(kStone4, {.atk = 1600, .type = kStoneType, .level = 4});
             b.Put(MonsterAt(0, 0, kLow)).Put(InPile(0, kPileDeck, 56)).Put(InPile(0, kPileDeck, kStone4));
         },
         {.popupAnswers = {0, 0, 0}, .picks = {{0}}, .pointer = Cycle(PointAt(0, 0))},
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(InGraveyard(0, kLow), 1);
             EXPECT_EQ(InDeck(0, 56), 1) << "not normal summonable: it stays";
             EXPECT_EQ(ZonesHolding(0, kStone4), 1);
             EXPECT_TRUE(FaceUp(0, ZoneOf(0, kStone4)));
             Seen(Field::Deck, 0);
         }});
    rows.push_back(
        Leaving(kDeckCards, "the row's case is a deck whose only level 4 Stone monster is 56: the fixture's 38 is one",
                NotOfferedRow("a level 3 monster and only 56 among the level 4 Stone monsters of the deck", 1318,
                              "Send a monster of yours to the graveyard: special summons a Stone monster one "
                              "level above it from your deck"
                              "...It summons only monsters that can be normal summoned: no fusion or ritual monster, "
                              "nor one that cannot be normal summoned.",
                              kPileHand, [](ScenarioSetup& b) {
                                  Named(b, {1318, 56});
                                  b.Monster(kLow, {.atk = 1200, .level = 3});
                                  b.Put(InPile(0, kPileHand, 1318)).Put(MonsterAt(0, 0, kLow));
                                  b.Put(InPile(0, kPileDeck, 56)).Put(InPile(0, kPileDeck, kPlain));
                              })));

    // ------------------------------------------------ 1149: the sets from the hand
    {
        Row r = Event(
            "its monster returned: 730 (ritual, level 1) and 55 (not normal summonable, level 3) are not set", 1149,
            "sets from it a level 4 or lower monster for each of them, as far as they can."
            " ...It summons only monsters that can be normal summoned: no fusion or ritual monster, nor one that "
            "cannot be normal summoned.",
            [](ScenarioSetup& b) {
                Named(b, {1149, 730, kNoNormal});
                b.Put(SetAt(0, kPileSpell, 1149)).Put(MonsterAt(1, 0, kPlain)).Turn(1, 2);
                b.Put(MonsterAt(0, 0, kPlain2)).Put(InPile(0, kPileHand, 730)).Put(InPile(0, kPileHand, kNoNormal));
            },
            {.popupAnswers = {1, 1, 1, 1, 1, 1},
             .pointer = Cycle({PointAt(0, kPileSpell).front(), OnHand(0, 0), OnHand(0, 1), OnHand(0, 2), OnHand(0, 3),
                               OnHand(0, 4)})},
            [](EffectScenario& s) {
                return s.Run([] {
                    DuelAct::ReturnZoneCardToHandBy(0, 0, 1, CardIndexOf(Duel().Slot(1, 0).card));
                    return 1;
                });
            },
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(InHand(0, 730), 1) << "a ritual monster is not set";
                EXPECT_EQ(InHand(0, kNoNormal), 1) << "a monster that cannot be normal summoned is not set";
                EXPECT_EQ(InHand(0, kEquipHolderId), 1) << "level 5";
                EXPECT_EQ(ZonesHolding(0, kPlain2) + ZonesHolding(0, kFaceDownId), 2);
                EXPECT_EQ(MonstersOf(0), 2);
                EXPECT_EQ(Hand(0), 3);
                EXPECT_EQ(MonstersOf(1), 3);
                EXPECT_EQ(Hand(1), 0);
                for (int side = 0; side < 2; ++side)
                    EXPECT_TRUE(Empty(side, kPileSpell + 4));
                Seen(Field::Card, 0);
                Seen(Field::Card, 1);
                Seen(Field::Graveyard, 0);
                Seen(Field::Graveyard, 1);
                Seen(Field::Offers, 0);
                Seen(Field::Stats, 0);
                Seen(Field::Stats, 1);
            },
            After::Graveyard);
        rows.push_back(r);
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Rows, CatalogueRulesSummonsWho, ::testing::ValuesIn(WhoRows()), CaseName);
const CardRowsRegistration kWhoRegistered(WhoRows());

// ================================================================ from the graveyard, only monsters that came out
// properly

class CatalogueRulesSummonsGraveyard : public ResolveFixture, public ::testing::WithParamInterface<Row> {};
TEST_P(CatalogueRulesSummonsGraveyard, DoesWhatItsWordsSay) { Play(GetParam()); }

// The mark of a monster that cannot be normal summoned once its own procedure brought it out.
constexpr CardEntry kSummonedProperly = CardEntry{1} << 14;

void MarkSummonedProperly(int side, uint16_t id)
{
    DuelPlayerState& p = Duel().Player(side);
    for (int i = 0; i < p.graveyardCount; ++i)
        if (CardIdFromIndex(CardIndexOf(p.graveyard[i])) == id)
            p.graveyard[i] |= kSummonedProperly;
}

constexpr const char* kOnlyUnsummoned = "the row's case is graveyards whose only monsters never came out their own "
                                        "way: the fixture's 5 is a normal monster";

// The spell in the hand; 730 and 55 in side 0's graveyard (55 marked as properly summoned when
// `proper`), the hand's spell used as the menu offers it.
Row FromTheGraveyard(const char* name, uint16_t card, const char* words, bool proper,
                     std::function<void(EffectScenario&, const ScenarioResult&)> check, HumanScript human)
{
    Row r = Event(
        name, card, words,
        [card](ScenarioSetup& b) {
            Named(b, {card, 730, kNoNormal});
            b.Put(InPile(0, kPileHand, card));
            b.Put(InPile(0, kPileGraveyard, 730)).Put(InPile(0, kPileGraveyard, kNoNormal));
        },
        std::move(human),
        [card, proper](EffectScenario& s) {
            if (proper)
                MarkSummonedProperly(0, kNoNormal);
            const bool offered = (MenuOffer(s.Index(card), kPileHand) & kOfferActivate) != 0;
            EXPECT_EQ(offered, proper) << "offered";
            if (!offered)
                return s.Run([] { return 1; }, 10);
            return s.Activate({.side = 0, .place = kPileHand}, 3000);
        },
        std::move(check), proper ? After::Graveyard : After::Monster);
    if (!proper)
        r.later = [](::Catalogue::Later) { Seen(Field::Offers, 0); };
    return Leaving(kGraveyardCard, kOnlyUnsummoned, r);
}

void NothingCame(EffectScenario&, const ScenarioResult&)
{
    EXPECT_EQ(InGraveyard(0, 730), 1);
    EXPECT_EQ(InGraveyard(0, kNoNormal), 1);
}

// 55 came back: where, and face up or down.
std::function<void(EffectScenario&, const ScenarioResult&)> FiftyFiveCame(bool faceUp)
{
    return [faceUp](EffectScenario&, const ScenarioResult&) {
        EXPECT_EQ(InGraveyard(0, 730), 1) << "a ritual monster never summoned stays";
        EXPECT_EQ(InGraveyard(0, kNoNormal), 0);
        const int zone = ZoneOf(0, kNoNormal);
        ASSERT_GE(zone, 0);
        ASSERT_LE(zone, 4);
        EXPECT_EQ(FaceUp(0, zone), faceUp);
        Seen(Field::Card, 0);
        Seen(Field::Life, 0);
        Seen(Field::Card, 1);
        Seen(Field::Graveyard, 1);
    };
}

constexpr const char* k1008 = "Special summons the chosen monster from either player's graveyard to your side."
                              " ...A monster that cannot be normal summoned can be brought back from a graveyard by "
                              "it only if it had been summoned its own way before it went there.";
constexpr const char* k1159 =
    "Each player special summons the monster they chose from their graveyard, face down in defence position."
    " ...A monster that cannot be normal summoned can be brought back from a graveyard by it only if it had been "
    "summoned its own way before it went there.";
constexpr const char* k1160 = "special summons the chosen monster from your graveyard and equips this card to it"
                              "...A monster that cannot be normal summoned can be brought back from a graveyard by "
                              "it only if it had been summoned its own way before it went there.";

std::vector<Row> GraveyardRows()
{
    const HumanScript pick = {.popupAnswers = {1, 1, 1, 1}, .picks = {{0}, {0}}};
    std::vector<Row> rows = {
        FromTheGraveyard("730 and 55 never summoned: not offered", 1008, k1008, false, NothingCame, {}),
        FromTheGraveyard("55 summoned its own way before: it comes, 730 stays", 1008, k1008, true, FiftyFiveCame(true),
                         pick),
        FromTheGraveyard("730 and 55 never summoned: not offered", 1160, k1160, false, NothingCame, {}),
    };
    {
        // 1160 stays equipped to its monster: it is not in the graveyard after.
        Row r = FromTheGraveyard("55 summoned its own way before: it comes, 730 stays", 1160, k1160, true,
                                 FiftyFiveCame(true), pick);
        r.after = After::Stays;
        rows.push_back(r);
    }
    // 1159 needs a monster in each graveyard: the opponent's own one.
    for (bool proper : {false, true}) {
        Row r = FromTheGraveyard(proper ? "55 summoned its own way before: it comes face down, as the words say"
                                        : "730 and 55 never summoned, the opponent's plain monster: not offered",
                                 1159, k1159, proper, proper ? FiftyFiveCame(false) : NothingCame, pick);
        const auto board = r.board;
        r.board = [board](ScenarioSetup& b) {
            board(b);
            b.Put(InPile(1, kPileGraveyard, kPlain2));
        };
        r.computer = 1;
        rows.push_back(r);
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Rows, CatalogueRulesSummonsGraveyard, ::testing::ValuesIn(GraveyardRows()), CaseName);
const CardRowsRegistration kGraveyardRegistered(GraveyardRows());

// ================================================================ "effect monster" and shared names

class CatalogueRulesSummonsNames : public ResolveFixture, public ::testing::WithParamInterface<Row> {};
TEST_P(CatalogueRulesSummonsNames, DoesWhatItsWordsSay) { Play(GetParam()); }

// The state checks the engine runs before each step, run to rest.
ScenarioResult SettleChecks(EffectScenario& s)
{
    return s.Run([] { return DuelEngine::StateChecks() ? 0 : 1; });
}

// The row quotes the words of another card, which the row's card plays out.
Row Quoting(uint16_t card, const char* words, Row r)
{
    r.wordsOf = card;
    r.words = words;
    return r;
}

const Row kNamesRows[] = {
    // ------------------------------------------------ 1150: 500 for each face-up effect monster
    Leaving(
        kAttacker | kDefender | kToken | kFaceDown | kEquipMonster | kEquipSpell,
        "the row counts the effect monsters on the field: the fixture's would change the count",
        Row{"812 and 1241 (fusion) and 730 (ritual) count; 14 (fusion) does not",
            1150,
            "then your opponent takes 500 damage for each face-up effect monster on the field."
            " ...Effect monsters here include the fusion and ritual monsters {730}, {812}, {1241}, {1334} and {1526}.",
            Use::SetTrap,
            [](ScenarioSetup& b) {
                Named(b, {812, 1241, 730, kFusion});
                b.Put(MonsterAt(1, 0, 812)).Put(MonsterAt(1, 1, 1241)).Put(MonsterAt(0, 0, 730));
                b.Put(MonsterAt(1, 2, kFusion)).Put(MonsterAt(0, 1, kPlain));
            },
            {.popupAnswers = {1, 1, 1}},
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(Life(1), kStartLifePoints - 3 * 500) << "812, 1241 and 730";
                EXPECT_EQ(Life(0), kStartLifePoints);
            }}),
    // ------------------------------------------------ 1337: an effect monster goes to the graveyard
    {"the opponent's face-down 812 (a fusion monster with an effect) is sent",
     1337,
     "Turns the target face-down defending monster of your opponent face up, which starts no flip effect, and shows "
     "it: "
     "an effect monster goes to the graveyard, any other is turned face down again."
     " ...Effect monsters here include the fusion and ritual monsters {730}, {812}, {1241}, {1334} and {1526}.",
     Use::Flip,
     [](ScenarioSetup& b) {
         Named(b, {812});
         b.Put(MonsterAt(1, 0, 812, false, true));
     },
     {.popupAnswers = {1, 1}, .pointer = Cycle(PointAt(1, 0))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(Empty(1, 0));
         EXPECT_EQ(InGraveyard(1, 812), 1);
     },
     After::Monster},
    {"the opponent's face-down 14 (a fusion monster with no effect) is turned face down again",
     1337,
     "Turns the target face-down defending monster of your opponent face up, which starts no flip effect, and shows "
     "it: "
     "an effect monster goes to the graveyard, any other is turned face down again."
     " ...Effect monsters here include the fusion and ritual monsters {730}, {812}, {1241}, {1334} and {1526}.",
     Use::Flip,
     [](ScenarioSetup& b) {
         Named(b, {kFusion});
         b.Put(MonsterAt(1, 0, kFusion, false, true));
     },
     {.popupAnswers = {1, 1}, .pointer = Cycle(PointAt(1, 0))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(IdAt(1, 0), kFusion);
         EXPECT_FALSE(FaceUp(1, 0));
         EXPECT_EQ(InGraveyard(1, kFusion), 0);
     },
     After::Monster},
    // ------------------------------------------------ 1124 and 1178: 34 and 1210 bear one name
    Leaving(kAttacker | kDefender | kToken | kEquipSpell,
            "the fixture's face-up monsters would meet names of their own; the row's case is 34 beside 1210",
            Row{"turned face up beside 34 and 1210: both destroyed",
                1124,
                "When it comes face up, every face-up monster that shares its name with another face-up monster is "
                "destroyed"
                "...Cards that bear one name count as that name: {34} with {1210}",
                Use::Flip,
                [](ScenarioSetup& b) {
                    Named(b, {34, 1210});
                    b.Put(MonsterAt(0, 1, 34)).Put(MonsterAt(1, 1, 1210));
                },
                {},
                [](EffectScenario& s, const ScenarioResult&) {
                    ASSERT_TRUE(SettleChecks(s).settled);
                    EXPECT_TRUE(Empty(0, 1));
                    EXPECT_TRUE(Empty(1, 1));
                    EXPECT_EQ(InGraveyard(0, 34), 1);
                    EXPECT_EQ(InGraveyard(1, 1210), 1);
                    EXPECT_TRUE(FaceUp(0, 0));
                },
                After::Monster}),
    Leaving(kAttacker | kDefender | kToken | kEquipSpell,
            "the fixture's face-up monsters would meet names of their own; the row's case is 61 beside 1249",
            Row{"face up: 61 and 1249 each gain 500",
                1178,
                "While it stays face up, a monster that shares its name with another face-up monster gains 500 ATK "
                "and DEF.",
                Use::SetTrap,
                [](ScenarioSetup& b) {
                    Named(b, {61, 1249});
                    b.Put(MonsterAt(0, 0, 61)).Put(MonsterAt(1, 0, 1249));
                },
                {.popupAnswers = {1, 1}},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(Atk(0, 0), DataCard(61).monster.atk + 500);
                    EXPECT_EQ(Def(0, 0), DataCard(61).monster.def + 500);
                    EXPECT_EQ(Atk(1, 0), DataCard(1249).monster.atk + 500);
                    EXPECT_EQ(Def(1, 0), DataCard(1249).monster.def + 500);
                },
                After::Stays}),
    // ------------------------------------------------ the fusion spells: the materials the fusion monster names
    Quoting(36, "Fusion monster: summoned from the extra deck by fusing ... Any one of them may be replaced by",
            Row{"37 and 38 in the hand: 36 fused from the extra deck",
                1003,
                "Fusion summons a monster from your extra deck: the materials it names go to the graveyard from your "
                "hand or "
                "monster zones.",
                Use::Hand,
                [](ScenarioSetup& b) {
                    Named(b, {36, 37, 38});
                    b.Put(InPile(0, kPileExtra, 36)).Put(InPile(0, kPileHand, 37)).Put(InPile(0, kPileHand, 38));
                },
                {.popupAnswers = {1, 1, 1, 1, 1, 1}, .picks = {{0}}, .pointer = Cycle({OnHand(0, 0), OnHand(0, 1)})},
                [](EffectScenario&, const ScenarioResult&) {
                    const int zone = ZoneOf(0, 36);
                    ASSERT_GE(zone, 0);
                    EXPECT_TRUE(FaceUp(0, zone));
                    EXPECT_EQ(Extra(0), 0);
                    EXPECT_EQ(InGraveyard(0, 37) + InGraveyard(0, 38), 2);
                    EXPECT_EQ(Hand(0), 0);
                    Seen(Field::Offers, 0);
                }}),
    NotOfferedRow("37 and a plain monster in the hand: not offered", 1034,
                  "Fusion summons a monster from your extra deck: the materials it names go to the graveyard",
                  kPileHand,
                  [](ScenarioSetup& b) {
                      Named(b, {1034, 36, 37});
                      b.Put(InPile(0, kPileHand, 1034)).Put(InPile(0, kPileExtra, 36));
                      b.Put(InPile(0, kPileHand, 37)).Put(InPile(0, kPileHand, kPlain));
                  }),
    Quoting(379, "Fusion monster: no fusion names its materials, so it can never be summoned.",
            NotOfferedRow(
                "only 379 in the extra deck, monsters in the hand: not offered", 1003,
                "Fusion summons a monster from your extra deck: the materials it names go to the graveyard", kPileHand,
                [](ScenarioSetup& b) {
                    Named(b, {1003, 379, 37, 38});
                    b.Put(InPile(0, kPileHand, 1003)).Put(InPile(0, kPileExtra, 379));
                    b.Put(InPile(0, kPileHand, 37)).Put(InPile(0, kPileHand, 38)).Put(MonsterAt(0, 0, kPlain));
                })),
};

INSTANTIATE_TEST_SUITE_P(Rows, CatalogueRulesSummonsNames, ::testing::ValuesIn(kNamesRows), CaseName);
const CardRowsRegistration kNamesRegistered(kNamesRows);

// ================================================================ the monsters that are no cards, 1418, and the face a
// summon gives

class CatalogueRulesSummonsMore : public ResolveFixture, public ::testing::WithParamInterface<Row> {};
TEST_P(CatalogueRulesSummonsMore, DoesWhatItsWordsSay) { Play(GetParam()); }

// 1418 set, the summoner's three named monsters in the hand behind it (first in the hand): its
// own summon offered before 1418 is used, and not after.
Row TrioUnder1418(uint16_t summoned, std::initializer_list<uint16_t> named)
{
    std::vector<uint16_t> trio(named);
    Row r = Event(
        summoned == 845 ? "845's own summon from the hand by sending 737, 756 and 800: offered before, not after"
                        : "373's own summon by tributing 370, 371 and 372: offered before, not after",
        1418,
        "While it stays face up, no monster on the field can be tributed or given up for a cost"
        "...{373} and {845} cannot be summoned by their own rule.",
        [summoned, trio](ScenarioSetup& b) {
            Named(b, {1418, summoned});
            b.Put(SetAt(0, kPileSpell, 1418)).Put(InPile(0, kPileHand, summoned));
            for (size_t i = 0; i < trio.size(); ++i) {
                WithDataCard(b, trio[i]);
                // 845 takes them from the hand or the field; 373 tributes them from the field.
                if (summoned == 845)
                    b.Put(InPile(0, kPileHand, trio[i]));
                else
                    b.Put(MonsterAt(0, static_cast<int>(i), trio[i]));
            }
        },
        {.popupAnswers = {1, 1}},
        [summoned](EffectScenario& s) {
            EXPECT_NE(MenuOffer(s.Index(summoned), kPileHand) & 1u << kActionProcedureSummon, 0)
                << "its own summon offered before 1418";
            return s.Activate({.side = 0, .place = kPileSpell}, 3000);
        },
        [summoned](EffectScenario& s, const ScenarioResult&) {
            EXPECT_TRUE(FaceUp(0, kPileSpell));
            EXPECT_EQ(MenuOffer(s.Index(summoned), kPileHand) & 1u << kActionProcedureSummon, 0)
                << "its own summon offered under 1418";
        },
        After::Stays);
    r.later = [](::Catalogue::Later) { Seen(Field::Offers, 0); };
    return Leaving(kOwnMonsters, "373's three named monsters take the player's monster zones", r);
}

std::vector<Row> MoreRows()
{
    std::vector<Row> rows;
    // ------------------------------------------------ the monsters that are no cards, returned to the hand
    {
        Row r{"761's 1920 and 1426's 1923 returned: they vanish, reaching no hand",
              601,
              "Returns up to two target monsters to their owners' hands.",
              Use::Flip,
              [](ScenarioSetup& b) {
                  Named(b, {1920, 1923});
                  b.Put(MonsterAt(1, 0, 1920)).Put(MonsterAt(1, 1, 1923));
              },
              {.popupAnswers = {1, 1, 1}, .pointer = Cycle({PointAt(1, 0).front(), PointAt(1, 1).front()})},
              [](EffectScenario&, const ScenarioResult&) {
                  EXPECT_TRUE(Empty(1, 0));
                  EXPECT_TRUE(Empty(1, 1));
                  EXPECT_EQ(Hand(1), 0);
                  EXPECT_EQ(Graveyard(1), 1) << "the fixture's card only";
                  EXPECT_EQ(Extra(1), 0);
              },
              After::Monster};
        // The rule's sentence stands on the cards that make them.
        r.wordsOf = 761;
        r.words = "are no cards: whatever would send one from the field to a graveyard, a hand, a deck or the banished "
                  "cards takes it off the field, and it goes nowhere";
        rows.push_back(r);
    }
    rows.push_back(TrioUnder1418(845, {737, 756, 800}));
    rows.push_back(TrioUnder1418(373, {370, 371, 372}));

    // ------------------------------------------------ 1163: the monsters of the deck that cannot be normal summoned
    rows.push_back(Leaving(
        kDeckCards | kOwnMonsters,
        "the row's case is a deck of monsters that cannot be normal summoned: the fixture's deck cards are "
        "others, and its monsters would be counted among those returned",
        Row{"flipped with only 55 and 730 in the deck: what is turned over",
            1163,
            "Every monster on the field returns to its owner's deck, which is shuffled; then each player turns over "
            "cards from the top of their deck until they have turned over as many monsters as they got back: those of "
            "level 4 or lower are special summoned face down in defence position"
            "...It summons only monsters that can be normal summoned: no fusion or ritual monster, nor one that "
            "cannot be normal summoned.",
            Use::Flip,
            [](ScenarioSetup& b) {
                Named(b, {730, kNoNormal});
                b.Put(InPile(0, kPileDeck, kNoNormal)).Put(InPile(0, kPileDeck, 730));
            },
            {.popupAnswers = {1, 1, 1, 1, 1, 1}},
            [](EffectScenario&, const ScenarioResult&) {
                // 1163 went back into the deck: one monster is turned over, and this seed's shuffle
                // turns over 730, level 1, which is not summoned but sent to the graveyard.
                EXPECT_EQ(MonstersOf(0), 0);
                EXPECT_EQ(InGraveyard(0, 730), 1);
                EXPECT_EQ(InDeck(0, kNoNormal) + InDeck(0, 1163), 2);
                EXPECT_EQ(Deck(0), 2);
                Seen(Field::Card, 1);
                Seen(Field::Deck, 1);
                Seen(Field::Graveyard, 1);
                Seen(Field::Hand, 1);
            },
            After::Monster,
            nullptr,
            1}));
    rows.push_back(Leaving(
        kDeckCards | kOwnMonsters,
        "the row's case is a deck whose only monster is 727: the fixture's deck cards are others, and its monsters "
        "would be counted among those returned",
        Row{"flipped under the player's face-up 954 with 727 in the deck: 727 comes face up",
            1163,
            "those of level 4 or lower are special summoned face down in defence position"
            "...While the summoning player has a face-up {954}, {726}, {727}, {728} and {766} may come too. A "
            "monster that cannot be normal summoned comes face up by it.",
            Use::Flip,
            [](ScenarioSetup& b) {
                Named(b, {954, 727});
                b.Put({.side = 0, .place = kPileSpell + 1, .id = 954}).Put(InPile(0, kPileDeck, 727));
            },
            {.popupAnswers = {1, 1, 1, 1, 1, 1}},
            [](EffectScenario&, const ScenarioResult&) {
                // 1163 went back into the deck beside 727: this seed's shuffle turns over 727 first.
                const int zone = ZoneOf(0, 727);
                ASSERT_GE(zone, 0);
                ASSERT_LE(zone, 4);
                EXPECT_TRUE(FaceUp(0, zone)) << "a monster that cannot be normal summoned comes face up";
                EXPECT_EQ(Deck(0), 1) << "1163 back in the deck";
                EXPECT_EQ(MonstersOf(0), 1);
                Seen(Field::Card, 0);
                Seen(Field::Card, 1);
                Seen(Field::Deck, 1);
                Seen(Field::Graveyard, 1);
                Seen(Field::Hand, 1);
            },
            After::Monster,
            nullptr,
            1,
            {},
            false,
            2}));

    // ------------------------------------------------ 1049: a fusion monster attacks it
    {
        Row r = Event(
            "the opponent's fusion monster 14 attacks it: to the extra deck, not the hand", 1049,
            "It acts after the damage of each attack on it. Returns the attacking monster to its owner's hand."
            " A fusion monster it would send to a hand or a deck goes to its owner's extra deck instead.",
            [](ScenarioSetup& b) {
                Named(b, {kFusion});
                b.Put(MonsterAt(0, 0, 1049, true, true)).Put(MonsterAt(1, 0, kFusion)).Turn(1, 3);
                b.localSide = 1;
            },
            {.popupAnswers = {1, 1, 1}, .pointer = OneAttack(1, 0, 0)},
            [](EffectScenario& s) { return BattlePhase(s, 1); },
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_TRUE(Empty(1, 0));
                EXPECT_EQ(Extra(1), 1) << "the fusion monster in its owner's extra deck";
                EXPECT_EQ(Hand(1), 0);
                Seen(Field::Card, 0);
                Seen(Field::Graveyard, 0);
                Seen(Field::Life, 0);
            });
        rows.push_back(Leaving(kAttacker | kDefender | kToken | kEquipSpell,
                               "the row's case is one attack by the fusion monster: the fixture's would attack too",
                               r));
    }
    // ------------------------------------------------ 969: every card of that name, 34 and 1210 as one
    {
        Row r = Event(
            "the opponent summons 34: their 1210 in the hand and deck go too", 969,
            "It answers the summon of a face-up monster with 2000 or less ATK. It does not answer what a card used in "
            "answer to another card does. Every card with that monster's name in its controller's hand, deck and "
            "extra deck goes to the graveyard."
            " ...Cards that bear one name count as that name: {34} with {1210}",
            [](ScenarioSetup& b) {
                Named(b, {969, 34, 1210});
                b.Put(SetAt(0, kPileSpell, 969)).Turn(1, 2);
                b.Put(InPile(1, kPileHand, 34)).Put(InPile(1, kPileHand, 1210)).Put(InPile(1, kPileDeck, 1210));
                b.Put(InPile(1, kPileDeck, 34));
            },
            {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(0, kPileSpell))},
            [](EffectScenario& s) {
                return s.Run([] {
                    DuelEvent::BeginNormalSummon(1, 0, 0, 0, 1);
                    return 1;
                });
            },
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(IdAt(1, 0), 34);
                EXPECT_EQ(InGraveyard(1, 1210), 2) << "the hand's and the deck's, named as 34";
                EXPECT_EQ(InGraveyard(1, 34), 1) << "the deck's copy";
                EXPECT_EQ(Hand(1), 0);
                EXPECT_EQ(InDeck(1, 1210) + InDeck(1, 34), 0);
                Seen(Field::Card, 1);
            },
            After::Graveyard);
        rows.push_back(Leaving(kAttacker | kDefender | kToken | kEquipSpell,
                               "the opponent's zone 0 takes the summon: the fixture's monsters would fill the lowest",
                               r));
    }

    // ------------------------------------------------ 1116: a monster that cannot be normal summoned comes face up
    {
        Row r{"it leaves; 55, summoned its own way before, comes face up though the player answers face down",
              1116,
              "each player special summons a monster of their choice from their graveyard, face up in attack position "
              "or face down in defence position as they choose, when it later goes from the field to the graveyard."
              " ...A monster that cannot be normal summoned comes face up by it."
              " ...A monster that cannot be normal summoned can be brought back from a graveyard by it only if it had "
              "been summoned its own way before it went there.",
              Use::Flip,
              [](ScenarioSetup& b) {
                  Named(b, {kNoNormal});
                  b.Put(InPile(0, kPileGraveyard, kNoNormal)).Put(InPile(1, kPileGraveyard, kPlain3));
              },
              {.popupAnswers = {1, 1, 1, 1}, .picks = {{0}, {0}}},
              [](EffectScenario& s, const ScenarioResult&) {
                  MarkSummonedProperly(0, kNoNormal);
                  const ScenarioResult gone = s.Run([] {
                      DuelAct::DestroyZoneCard(0, 0, 1, 0);
                      return 1;
                  });
                  ASSERT_TRUE(gone.settled) << gone.dump;
                  EXPECT_EQ(InGraveyard(0, 1116), 1);
                  const int zone = ZoneOf(0, kNoNormal);
                  ASSERT_GE(zone, 0);
                  ASSERT_LE(zone, 4);
                  EXPECT_TRUE(FaceUp(0, zone)) << "the answer 1 reads face down for a plain monster";
                  EXPECT_EQ(IdAt(1, 0), kPlain3);
                  Seen(Field::Card, 0);
                  Seen(Field::Graveyard, 0);
                  Seen(Field::Graveyard, 1);
              },
              After::Monster,
              nullptr,
              1};
        rows.push_back(Leaving(kGraveyardCard,
                               "each player's pick takes the first monster of their graveyard list, the row's own", r));
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Rows, CatalogueRulesSummonsMore, ::testing::ValuesIn(MoreRows()), CaseName);
const CardRowsRegistration kMoreRegistered(MoreRows());

} // namespace Catalogue::Played::RulesSummons
