// Effect cards of ids 1021-1902 read again by a reader who did not write their words, each on a
// board full of cards the words do not name, on both sides: monsters face up in attack and in
// defence and face down, a monster card standing as an equip (71 on 277), an equip spell on a
// monster, set and face-up spells and traps, field spells face up and set, a monster that is no
// card, decks in a known order, graveyards and banished cards. Any change to one of them that the
// row does not read fails the row, so what the card touches beyond its words shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "board_watch.h"
#include "bystanders_left_out.h"
#include "catalogue_fixture.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/summon/pending_move.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::Reader2Rows {

using namespace TestSupport;

class CardsReadAmongBystanders : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CardsReadAmongBystanders, DoesWhatItsWordsSay) { Play(GetParam()); }

using namespace Bystanders;

// Where the fixture's bystanders stand on these boards: the highest free zones, the rows' own
// cards taking the lowest.
constexpr int kAttackerZone = 4;   // side 1: 226, carrying 324
constexpr int kDefenderZone = 3;   // side 1: 449
constexpr int kTokenZone = 2;      // side 1: 1922
constexpr int kHolderZone = 4;     // side 0: 277, carrying 71
constexpr int kFaceDownZone = 3;   // side 0: 40
constexpr int kEquipZone = 9;      // 71 on side 0, 324 on side 1
constexpr int kSetZone = 8;        // side 0's set trap, side 1's set spell
constexpr int kContinuousZone = 7; // side 0's continuous spell, side 1's continuous trap
// 277's values while 71 equips it, and 226's with 324.
constexpr int kHolderAtk = 0;
constexpr int kHolderDef = 2000;
constexpr int kAttackerAtk = 1400 + 300;
constexpr int kAttackerDef = 1300 + 300;
constexpr int kDefenderDef = 1000;
constexpr int kTokenAtk = 450;

// The rows' own monsters of a type or attribute.
constexpr uint16_t kWyrm = 1681;
constexpr uint16_t kMoon = 1682;
constexpr uint16_t kEngine = 1683;
constexpr uint16_t kSoil = 1684;
constexpr uint16_t kWeak = 1685;
constexpr uint16_t kLevel3 = 1686;
constexpr uint16_t kScale = 1687;
constexpr uint16_t kStone = 1688;
constexpr uint16_t kHusk = 1689;

// A place of a side's field.
struct Target {
    int side;
    int zone;
};

// A row with what it expects to change as the turn goes on, and the seed where a die decides it.
Row WithLater(Row row, LaterCheck later, uint32_t seed = 0)
{
    row.later = std::move(later);
    row.seed = seed;
    return row;
}

// 1027 on a monster of the opponent's: it stands in the player's first zone until the end of the
// turn, then goes back to its owner's first free zone rather than the one it left.
Row ControlUntilTheEndOfTheTurn(const char* name, int zone, uint16_t id)
{
    return WithLater({name,
                      1027,
                      "Takes control of the target monster of your opponent until the end of the turn.",
                      Use::Hand,
                      {},
                      {.pointer = Cycle(PointAt(1, zone))},
                      [zone, id](EffectScenario&, const ScenarioResult&) {
                          EXPECT_TRUE(Empty(1, zone));
                          EXPECT_EQ(IdAt(0, 0), id);
                      }},
                     [id](Later when) {
                         if (when == Later::EndOfTurn) {
                             EXPECT_TRUE(Empty(0, 0));
                             EXPECT_EQ(IdAt(1, 0), id);
                         }
                     });
}

// A set trap aimed first at the face-down monster (no target), then at a face-up one: the value
// `read` of that one moves by `by` from `base` until the end of the turn.
Row UntilTheEndOfTheTurn(const char* name, uint16_t card, const char* words, Target t, int (*read)(int, int), int base,
                         int by)
{
    return WithLater({name,
                      card,
                      words,
                      Use::SetTrap,
                      {},
                      {.pointer = Cycle({PointAt(0, kFaceDownZone).front(), PointAt(t.side, t.zone).front()})},
                      [=](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(read(t.side, t.zone), base + by); }},
                     [=](Later when) {
                         if (when == Later::EndOfTurn)
                             EXPECT_EQ(read(t.side, t.zone), base);
                     });
}

// The pointer resting on a place that is no target, then passing on to one.
std::vector<PointerFrame> PastTo(Target none, Target target)
{
    std::vector<PointerFrame> frames = PointAt(none.side, none.zone);
    for (const PointerFrame& f : PointAt(target.side, target.zone))
        frames.push_back(f);
    return frames;
}

// The player's own face-up monster in zone 0, for the cards that equip or aim at one.
void PlainMonster(ScenarioSetup& b) { b.Put(MonsterAt(0, 0, kPlain)); }

// A trap the opponent set in zone 5, for the cards that aim at a face-down card: the bystanders'
// set trap stands on the player's side.
void OpponentsSetTrap(ScenarioSetup& b) { b.Put(SetAt(1, kPileSpell, kPlainTrap)); }

// 1420 equipped to the player's monster, with the player's life points: +1000/-1000 at once;
// what its standby cost does is the row's later check.
Row Equip1420(const char* name, const char* words, int life, LaterCheck later)
{
    return WithLater({name,
                      1420,
                      words,
                      Use::Hand,
                      [life](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, kPlain)).Life(0, life); },
                      {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(0, 0))},
                      [](EffectScenario&, const ScenarioResult&) {
                          EXPECT_EQ(Atk(0, 0), 2000);
                          EXPECT_EQ(Def(0, 0), 0);
                      },
                      After::Stays},
                     std::move(later));
}

// A monster card's values as the data prints them.
int DataAtk(uint16_t id) { return DataCard(id).monster.atk; }
int DataDef(uint16_t id) { return DataCard(id).monster.def; }

const std::vector<Row> kRowsAsWritten = {
    {"every spell and trap of the field, bystanders around",
     1061,
     "Sends every card of the spell and trap zones and the field zones to the graveyard (a monster card standing there "
     "as an equip counts as a spell card).",
     Use::Hand,
     {},
     {},
     [](EffectScenario&, const ScenarioResult&) {
         for (int side = 0; side < 2; ++side)
             for (int zone = kPileSpell; zone <= kPileField; ++zone)
                 EXPECT_TRUE(Empty(side, zone)) << side << " " << zone;
         // The monster card 71 goes with them: the rules count it as a spell card while it equips.
         EXPECT_EQ(InGraveyard(0, kEquipMonsterId), 1);
         EXPECT_EQ(OwnGraveyard(0), 4 + 1) << "71, the set trap, the continuous spell, the field spell, and 1061";
         EXPECT_EQ(OwnGraveyard(1), 4) << "the equip spell, the set spell, the continuous trap, the set field spell";
         EXPECT_EQ(Atk(0, kHolderZone), DataAtk(kEquipHolderId)) << "277 without 71";
         EXPECT_EQ(Def(0, kHolderZone), DataDef(kEquipHolderId));
         EXPECT_EQ(Atk(1, kAttackerZone), DataAtk(kAttackerId)) << "the attacker without 324";
         EXPECT_EQ(Def(1, kAttackerZone), DataDef(kAttackerId));
         EXPECT_EQ(MonstersOf(1), 3) << "monsters and the token stay";
     }},
    {"every other spell and trap back to its owner's hand, bystanders around",
     1080,
     "Returns every other card of the spell and trap zones and the field zones to its owner's hand (a monster card "
     "standing there as an equip counts as a spell card).",
     Use::Hand,
     {},
     {},
     [](EffectScenario&, const ScenarioResult&) {
         for (int side = 0; side < 2; ++side)
             for (int zone = kPileSpell; zone <= kPileField; ++zone)
                 EXPECT_TRUE(Empty(side, zone)) << side << " " << zone;
         // The monster card 71 goes to the hand as a spell card would.
         EXPECT_EQ(InHand(0, kEquipMonsterId), 1);
         EXPECT_EQ(Hand(0), 4) << "71, the set trap, the continuous spell, the face-up field spell";
         EXPECT_EQ(Hand(1), 4) << "the equip spell, the set spell, the continuous trap, the set field spell";
         EXPECT_EQ(InHand(1, kSetFieldSpellId), 1);
         EXPECT_EQ(Atk(0, kHolderZone), DataAtk(kEquipHolderId));
         EXPECT_EQ(Def(0, kHolderZone), DataDef(kEquipHolderId));
         EXPECT_EQ(Atk(1, kAttackerZone), DataAtk(kAttackerId));
         EXPECT_EQ(Def(1, kAttackerZone), DataDef(kAttackerId));
     }},
    {"every card to the graveyard; the token leaves and is nowhere",
     1067,
     "Discard five cards. Sends every card on the field to the graveyard; the {1920}, {1921}, {1922} and {1923}, which "
     "are no cards, leave the field and land in no pile.",
     Use::Hand,
     [](ScenarioSetup& b) {
         for (int i = 0; i < 5; ++i)
             b.Put(InPile(0, kPileHand, kPlain3));
     },
     {.popupAnswers = {1, 1, 1, 1, 1, 1}, .pointer = {{.side = 0, .pile = kPileHand, .index = 0, .confirm = true}}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(0), 0) << "the five discards";
         EXPECT_EQ(InGraveyard(0, kPlain3), 5);
         for (int side = 0; side < 2; ++side)
             for (int zone = 0; zone <= kPileField; ++zone)
                 EXPECT_TRUE(Empty(side, zone)) << side << " " << zone;
         EXPECT_EQ(OwnGraveyard(0), 5 + 6 + 1) << "the discards, the six cards of its field and 1067";
         // Six cards of side 1's field reach its graveyard; the token is gone, in no pile.
         EXPECT_EQ(OwnGraveyard(1), 6);
         EXPECT_EQ(InGraveyard(1, kTokenId), 0);
         EXPECT_EQ(InBanished(1, kTokenId), 0);
     }},
    {"300 for each monster, face down and the token too",
     1092,
     "Gain 300 life points for each monster on the field.",
     Use::SetTrap,
     {},
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Life(0), 8000 + 5 * 300) << "two of side 0 (a face-down one), three of side 1 (the token)";
         EXPECT_EQ(Life(1), 8000);
     }},
    {"500 for each monster of the opponent, face down and the token too",
     1032,
     "Deals 500 damage to your opponent for each of their monsters.",
     Use::SetTrap,
     {},
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Life(1), 8000 - 3 * 500) << "the token too";
         EXPECT_EQ(Life(0), 8000);
     }},
    {"face down ones turned up, then 500 for each face-up effect monster",
     1150,
     "Turns every face-down defending monster face up, which starts no flip effect; then your opponent takes 500 "
     "damage for each face-up effect monster on the field.",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1112);
         WithDataCard(b, 1122);
         b.Put(MonsterAt(0, 0, 1112)).Put(MonsterAt(1, 0, 1122, false, true));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(FaceUp(0, kFaceDownZone) && Defence(0, kFaceDownZone)) << "turned up, still defending";
         EXPECT_TRUE(FaceUp(1, 0) && Defence(1, 0));
         EXPECT_TRUE(FaceUp(0, 0));
         // 1112, and 1122 once turned up; the effect monster card 71 standing as an equip does not count.
         EXPECT_EQ(Life(1), 8000 - 2 * 500);
         EXPECT_EQ(Life(0), 8000);
     }},
    {"every monster's position changes, face down ones turned up in attack",
     1064,
     "Usable only in a standby phase, while there is a monster on the field. Changes the battle position of every "
     "monster on the field; a face-down one is turned face up in attack position, which starts its flip effect.",
     Use::Standby,
     {},
     {.popupAnswers = {1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(FaceUp(1, kAttackerZone) && Defence(1, kAttackerZone)) << "attack to defence";
         EXPECT_TRUE(FaceUp(0, kHolderZone) && Defence(0, kHolderZone)) << "277 too";
         EXPECT_TRUE(FaceUp(1, kDefenderZone) && !Defence(1, kDefenderZone)) << "defence to attack";
         EXPECT_TRUE(FaceUp(0, kFaceDownZone) && !Defence(0, kFaceDownZone)) << "face down to face-up attack";
         EXPECT_TRUE(Defence(1, kTokenZone)) << "the token too";
     }},
    WithLater({"equip spells switched off, 71 not; the standby cost asked",
               1154,
               "While it stays face up, every other face-up card in the spell and trap zones and the field zones that "
               "is not a trap is negated (a {277} carrying {71} keeps the values {71} gives it). In your standby "
               "phase, pay 700 life points to keep it, or it is destroyed;",
               Use::SetTrap,
               {},
               {.popupAnswers = {1, 1}},
               [](EffectScenario&, const ScenarioResult&) {
                   EXPECT_EQ(Atk(1, kAttackerZone), DataAtk(kAttackerId)) << "324 is negated";
                   EXPECT_EQ(Def(1, kAttackerZone), DataDef(kAttackerId));
                   // 71 is a face-up card of a spell and trap zone and no trap, and keeps acting on 277.
                   EXPECT_EQ(Atk(0, kHolderZone), kHolderAtk);
                   EXPECT_EQ(Def(0, kHolderZone), kHolderDef);
               },
               After::Stays},
              [](Later when) {
                  if (when == Later::YourNextTurn)
                      EXPECT_EQ(Life(0), 8000 - 700) << "kept for 700";
              }),
    {"its field card replaces the player's own; face-up defenders of both sides",
     1069,
     "A card already in your field zone is destroyed when this one is played or set there. While it stays in the "
     "field zone, every face-up monster in defence position gains 500 DEF. Played, it sends your opponent's face-up "
     "field card to the graveyard.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, kPlain, true, true)); },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(InGraveyard(0, kFieldSpellId), 1) << "the player's own field spell destroyed";
         EXPECT_EQ(IdAt(0, kPileField), 1069);
         EXPECT_EQ(Def(0, 0), 1000 + 500);
         EXPECT_EQ(Def(1, kDefenderZone), DataDef(kDefenderId) + 500);
         EXPECT_EQ(Def(0, kFaceDownZone), DataDef(kFaceDownId)) << "a face-down one is not face up";
         EXPECT_FALSE(FaceUp(1, kPileField)) << "the opponent's field card is set: it stays";
     },
     After::Stays},
    WithLater(
        {"both field spells, the set one too; 500 in each standby phase",
         1311,
         "Sends both field spells to the graveyard. While it stays face up, each player takes 500 damage in each of "
         "their standby phases.",
         Use::Hand,
         {},
         {},
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_TRUE(Empty(0, kPileField));
             EXPECT_TRUE(Empty(1, kPileField));
             EXPECT_EQ(InGraveyard(0, kFieldSpellId), 1);
             EXPECT_EQ(InGraveyard(1, kSetFieldSpellId), 1);
         },
         After::Stays},
        [](Later when) {
            if (when == Later::NextTurn)
                EXPECT_EQ(Life(1), 7500);
            if (when == Later::YourNextTurn)
                EXPECT_EQ(Life(0), 7500);
        }),
    {"500 for each of its player's cards in the spell and trap zones and the field zone",
     1450,
     "Equip it to a face-up monster. The monster gains 500 ATK and DEF for each of your cards in the spell and trap "
     "zones and the field zone while it stays equipped.",
     Use::Hand,
     PlainMonster,
     {.pointer = Cycle(PointAt(0, 0))},
     [](EffectScenario&, const ScenarioResult&) {
         // 71, the set trap, the continuous spell, the field spell and 1450 itself; none of side 1's.
         EXPECT_EQ(Atk(0, 0), 1000 + 5 * 500);
         EXPECT_EQ(Def(0, 0), 1000 + 5 * 500);
     },
     After::Stays},
    {"the set field spell of the field zone is taken too",
     1158,
     "Shows and banishes the target face-down card of the spell and trap zones or the field zones;",
     Use::Hand,
     {},
     {.pointer = Cycle(PointAt(1, kPileField))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(Empty(1, kPileField)) << "the field zone is reached";
         EXPECT_EQ(InBanished(1, kSetFieldSpellId), 1);
     }},
    {"a set trap of the spell and trap zones",
     1158,
     "Shows and banishes the target face-down card of the spell and trap zones or the field zones;",
     Use::Hand,
     OpponentsSetTrap,
     {.pointer = Cycle(PointAt(1, kPileSpell))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(Empty(1, kPileSpell));
         EXPECT_EQ(InBanished(1, kPlainTrap), 1);
         // A trap taken: both decks are shuffled, their cards kept.
         EXPECT_EQ(Deck(0), 3);
         EXPECT_EQ(Deck(1), 3);
     }},
    // ---------------------------------------------------------------- second reading
    {"every face-up Wyrm: 277 goes, and 71 standing on it",
     1037,
     "Sends every face-up Wyrm monster on the field to the graveyard.",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Monster(kWyrm, {.atk = 1000, .def = 1000, .type = 3});
         b.Put(MonsterAt(1, 0, kWyrm)).Put(MonsterAt(0, 0, kWyrm, false, true));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(Empty(0, kHolderZone)) << "277 is a Wyrm";
         EXPECT_TRUE(Empty(1, 0));
         EXPECT_EQ(IdAt(0, 0), kWyrm) << "a face-down Wyrm stays";
         EXPECT_EQ(InGraveyard(0, kEquipHolderId), 1);
         EXPECT_EQ(InGraveyard(1, kWyrm), 1);
         // 71 goes with the monster it equips, as every equip card does.
         EXPECT_TRUE(Empty(0, kEquipZone));
         EXPECT_EQ(InGraveyard(0, kEquipMonsterId), 1);
     }},
    {"every face-up Moon monster: 277 under 71",
     1130,
     "While it stays in the field zone, every face-up Moon monster gains 500 ATK and loses 400 DEF.",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Monster(kMoon, {.atk = 1000, .def = 1000, .attribute = 2});
         b.Put(MonsterAt(1, 0, kMoon)).Put(MonsterAt(0, 0, kMoon, false, true));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(InGraveyard(0, kFieldSpellId), 1) << "the player's own field spell destroyed";
         EXPECT_EQ(IdAt(0, kPileField), 1130);
         EXPECT_EQ(Atk(1, 0), 1500);
         EXPECT_EQ(Def(1, 0), 600);
         EXPECT_EQ(Atk(0, kHolderZone), kHolderAtk + 500) << "277 is a Moon monster";
         EXPECT_EQ(Def(0, kHolderZone), kHolderDef - 400);
     },
     After::Stays},
    ControlUntilTheEndOfTheTurn("control of the opponent's attacker until the end of the turn", kAttackerZone,
                                kAttackerId),
    ControlUntilTheEndOfTheTurn("control of the token", kTokenZone, kTokenId),
    {"800 for each face-up monster of its player's side",
     1449,
     "The monster gains 800 ATK and DEF for each face-up monster on your side while it stays equipped.",
     Use::Hand,
     PlainMonster,
     {.pointer = Cycle(PointAt(0, 0))},
     [](EffectScenario&, const ScenarioResult&) {
         // kPlain and 277; not the face-down one, not 71, not side 1's.
         EXPECT_EQ(Atk(0, 0), 1000 + 2 * 800);
         EXPECT_EQ(Def(0, 0), 1000 + 2 * 800);
     },
     After::Stays},
    {"the set field spell is no target: the pointer passes on to a set spell",
     1545,
     "Turns the target face-down card of the spell and trap zones (not the field zone) face up: a trap is used at once "
     "when it can be, else it goes to the graveyard; any other card is turned face down again.",
     Use::Hand,
     {},
     {.pointer = Cycle(PastTo({1, kPileField}, {1, kSetZone}))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(IdAt(1, kPileField), kSetFieldSpellId) << "not taken";
         EXPECT_FALSE(FaceUp(1, kPileField));
         EXPECT_EQ(IdAt(1, kSetZone), kSetSpellId) << "shown, and face down again";
         EXPECT_FALSE(FaceUp(1, kSetZone));
         EXPECT_EQ(InDeck(0, 1545), 1) << "back into its owner's deck";
     },
     After::Monster},
    {"the target set trap",
     1545,
     "Turns the target face-down card of the spell and trap zones (not the field zone) face up: a trap is used at once "
     "when it can be, else it goes to the graveyard; any other card is turned face down again.",
     Use::Hand,
     OpponentsSetTrap,
     {.pointer = Cycle(PointAt(1, kPileSpell))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(Empty(1, kPileSpell));
         EXPECT_EQ(InGraveyard(1, kPlainTrap), 1);
         EXPECT_EQ(InDeck(0, 1545), 1) << "back into its owner's deck";
     },
     After::Monster},
    WithLater(
        {"a die for its player's face-up monsters, 277 under 71 too, until the end of the turn",
         1203,
         "Roll a die: your face-up monsters gain 100 ATK and DEF for each pip until the end of the turn.",
         Use::SetTrap,
         PlainMonster,
         {},
         [](EffectScenario&, const ScenarioResult&) {
             const int gain = Atk(0, 0) - 1000;
             EXPECT_TRUE(gain >= 100 && gain <= 600 && gain % 100 == 0) << gain;
             EXPECT_EQ(Def(0, 0), 1000 + gain);
             EXPECT_EQ(Atk(0, kHolderZone), kHolderAtk + gain) << "277, its values set by 71";
             EXPECT_EQ(Def(0, kHolderZone), kHolderDef + gain);
         },
         After::Graveyard},
        [](Later when) {
            if (when == Later::EndOfTurn) {
                EXPECT_EQ(Atk(0, 0), 1000);
                EXPECT_EQ(Def(0, 0), 1000);
                EXPECT_EQ(Atk(0, kHolderZone), kHolderAtk);
                EXPECT_EQ(Def(0, kHolderZone), kHolderDef);
            }
        },
        7),
    WithLater(
        {"a die against the opponent's face-up monsters, the token too, until the end of the turn",
         1204,
         "Roll a die: your opponent's face-up monsters lose 100 ATK and DEF for each pip until the end of the turn.",
         Use::SetTrap,
         {},
         {},
         [](EffectScenario&, const ScenarioResult&) {
             const int loss = kAttackerAtk - Atk(1, kAttackerZone);
             EXPECT_TRUE(loss >= 100 && loss <= 600 && loss % 100 == 0) << loss;
             EXPECT_EQ(Def(1, kAttackerZone), kAttackerDef - loss);
             ExpectBystanderStats(1, kDefenderId, DataAtk(kDefenderId), DataDef(kDefenderId), -loss);
             ExpectBystanderStats(1, kTokenId, DataAtk(kTokenId), DataDef(kTokenId), -loss);
         },
         After::Graveyard},
        [](Later when) {
            if (when == Later::EndOfTurn) {
                EXPECT_EQ(Atk(1, kAttackerZone), kAttackerAtk);
                EXPECT_EQ(Def(1, kAttackerZone), kAttackerDef);
                ExpectBystanderStats(1, kDefenderId, DataAtk(kDefenderId), DataDef(kDefenderId), 0);
                ExpectBystanderStats(1, kTokenId, DataAtk(kTokenId), DataDef(kTokenId), 0);
            }
        },
        7),
    WithLater(
        {"its player's face-up Engines doubled, then destroyed in the end phase",
         1314,
         "Until the end of the turn, your face-up Engine monsters have twice their present ATK; in the end phase they "
         "are destroyed.",
         Use::Hand,
         [](ScenarioSetup& b) {
             b.Monster(kEngine, {.atk = 1200, .def = 1000, .type = 7});
             b.Put(MonsterAt(0, 0, kEngine)).Put(MonsterAt(0, 1, kEngine, false, true)).Put(MonsterAt(1, 0, kEngine));
         },
         {},
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(Atk(0, 0), 2400);
             EXPECT_EQ(Atk(1, 0), 1200) << "the opponent's Engine";
         },
         After::Graveyard},
        [](Later when) {
            if (when == Later::EndOfTurn) {
                EXPECT_TRUE(Empty(0, 0));
                EXPECT_EQ(InGraveyard(0, kEngine), 1);
                EXPECT_EQ(IdAt(0, 1), kEngine) << "the face-down one stays";
            }
        }),
    WithLater({"500 in each of the opponent's standby phases, at exactly 3000",
               1302,
               "Usable only while your opponent has 3000 life points or less. Your opponent takes 500 damage in each "
               "of their standby phases.",
               Use::SetTrap,
               [](ScenarioSetup& b) { b.Life(1, 3000); },
               {},
               [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Life(1), 3000); },
               After::Stays},
              [](Later when) {
                  if (when == Later::NextTurn)
                      EXPECT_EQ(Life(1), 2500);
                  if (when == Later::YourNextTurn)
                      EXPECT_EQ(Life(0), 8000) << "not its player";
              }),
    WithLater({"200 for each copy in its player's graveyard, in its player's standby phases",
               1446,
               "in each of your standby phases, gain 200 life points for each copy of it in your graveyard,",
               Use::Hand,
               [](ScenarioSetup& b) { b.Put(InPile(0, kPileGraveyard, 1446)).Put(InPile(1, kPileGraveyard, 1446)); },
               {},
               [](EffectScenario&, const ScenarioResult&) {
                   EXPECT_EQ(Life(0), 8000);
                   EXPECT_EQ(Life(1), 8000);
                   EXPECT_EQ(InGraveyard(0, 1446), 2) << "the used one joins the copy there";
               },
               After::Monster},
              [](Later when) {
                  // A copy the opponent never used acts from its graveyard too.
                  if (when == Later::NextTurn)
                      EXPECT_EQ(Life(1), 8000 + 200) << "the opponent's copy";
                  if (when == Later::YourNextTurn)
                      EXPECT_EQ(Life(0), 8000 + 2 * 200);
              }),
    WithLater(
        {"100 for each banished monster of the opponent in its player's standby phases",
         1533,
         "In each of your standby phases, your opponent takes 100 damage for each of their banished monsters and each "
         "of their cards banished face down.",
         Use::SetTrap,

         [](ScenarioSetup& b) { b.Put(InPile(1, kPileBanished, kPlainSpell)).Put(InPile(1, kPileBanished, kPlain)); },
         {},
         [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Life(1), 8000); },
         After::Stays},
        [](Later when) {
            if (when == Later::YourNextTurn) {
                EXPECT_EQ(Life(1), 8000 - 3 * 100)
                    << "12, the card banished face down and kPlain; the spell banished face up does not count";
                EXPECT_EQ(Life(0), 8000);
            }
        }),
    {"200 for each card of the opponent's hand",
     1039,
     "Deals 200 damage to your opponent for each card in their hand.",
     Use::Hand,
     [](ScenarioSetup& b) {
         for (int i = 0; i < 3; ++i)
             b.Put(InPile(1, kPileHand, kPlain));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Life(1), 8000 - 3 * 200);
         EXPECT_EQ(Life(0), 8000);
     }},
    WithLater(
        {"equipped to the opponent's monster: its controller pays in the player's standby phases",
         1419,
         "While it stays equipped, the monster cannot attack, and in each of your standby phases its controller takes "
         "500 damage.",
         Use::Hand,
         {},
         {.pointer = Cycle(PointAt(1, kAttackerZone))},
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(Atk(1, kAttackerZone), kAttackerAtk);
             EXPECT_EQ(Life(1), 8000);
         },
         After::Stays},
        [](Later when) {
            if (when == Later::YourNextTurn) {
                EXPECT_EQ(Life(1), 8000 - 500) << "the equipped monster's controller";
                EXPECT_EQ(Life(0), 8000);
            }
        }),
    Equip1420("+1000/-1000, kept for 1000 in the standby phase",
              "Equip it to a face-up monster: the monster gains 1000 ATK and loses 1000 DEF while it stays equipped. "
              "In your standby phase, pay 1000 life points to keep it, or it is destroyed; with 1000 or fewer life "
              "points it is destroyed unasked.",
              8000,
              [](Later when) {
                  if (when == Later::YourNextTurn)
                      EXPECT_EQ(Life(0), 8000 - 1000) << "kept";
              }),
    Equip1420("+1000/-1000; with exactly 1000 life points destroyed unasked",
              "In your standby phase, pay 1000 life points to keep it, or it is destroyed; with 1000 or fewer life "
              "points it is destroyed unasked.",
              1000,
              [](Later when) {
                  if (when == Later::YourNextTurn) {
                      EXPECT_EQ(Life(0), 1000);
                      EXPECT_EQ(ZonesHolding(0, 1420), 0);
                      EXPECT_EQ(InGraveyard(0, 1420), 1);
                      EXPECT_EQ(Atk(0, 0), 1000);
                      EXPECT_EQ(Def(0, 0), 1000);
                  }
              }),
    {"a Husk equipped; every Soil monster of the field loses 500",
     1422,
     "Equip it to a face-up Husk monster: the monster gains 800 ATK while it stays equipped. While it stays face up, "
     "every Soil monster on the field loses 500 ATK.",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Monster(kSoil, {.atk = 1000, .def = 1000, .attribute = 3});
         b.Monster(kHusk, {.atk = 1100, .def = 1300, .type = 15});
         b.Put(MonsterAt(1, 0, kSoil)).Put(MonsterAt(0, 0, kSoil, false, true));
         b.Put(MonsterAt(0, 1, kHusk, true, true));
     },
     {.pointer = Cycle(PointAt(0, 1))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Atk(0, 1), 1100 + FieldSpellGain(kHusk) + 800) << "the Husk defender";
         EXPECT_EQ(Atk(1, 0), 500) << "a face-up Soil monster of the opponent";
         // Only face-up ones: a face-down monster shows no attribute, and keeps its ATK.
         EXPECT_EQ(Atk(0, 0), 1000) << "a face-down Soil monster";
     },
     After::Stays},
    WithLater({"gain 500 at each draw",
               1305,
               "While it stays face up, gain 500 life points each time you draw.",
               Use::SetTrap,
               {},
               {},
               [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Life(0), 8000); },
               After::Stays},
              [](Later when) {
                  if (when == Later::YourNextTurn) {
                      EXPECT_EQ(Life(0), 8000 + 500) << "the draw of the draw phase";
                      EXPECT_EQ(Life(1), 8000);
                  }
              }),
    {"draw one, the opponent gains 1000",
     1065,
     "Draw one card; your opponent gains 1000 life points.",
     Use::Hand,
     {},
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(0), 1);
         EXPECT_EQ(InHand(0, kDeckIds[0]), 1) << "the top card";
         EXPECT_EQ(Deck(0), 2);
         EXPECT_EQ(Life(1), 9000);
         EXPECT_EQ(Life(0), 8000);
     }},
    {"both players gain 1000",
     1315,
     "Both players gain 1000 life points.",
     Use::Hand,
     {},
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Life(0), 9000);
         EXPECT_EQ(Life(1), 9000);
     }},
    WithLater({"attached to 71, the monster card standing as an equip",
               1417,
               "Attaches to another face-up card of the spell and trap or field zones that is not a trap (a monster "
               "card standing there as an equip too), the target; in each of your standby phases, that card's "
               "controller takes 500 damage.",
               Use::Hand,
               {},
               {.pointer = Cycle(PastTo({1, kContinuousZone}, {0, kEquipZone}))},
               [](EffectScenario&, const ScenarioResult&) {
                   EXPECT_EQ(Duel().CountZoneModifiersFromCard(1, kContinuousZone, 1417), 0)
                       << "the continuous trap is no target";
                   // 71 is a monster card, yet taken as a spell card while it equips.
                   EXPECT_GT(Duel().CountZoneModifiersFromCard(0, kEquipZone, 1417), 0) << "attached to 71";
               },
               After::Stays},
              [](Later when) {
                  if (when == Later::YourNextTurn)
                      EXPECT_EQ(Life(0), 8000 - 500) << "71's controller";
              }),
    {"every card standing by its own rule moves onto the target",
     1527,
     "Equips every face-up card that stands by its own rule in a spell and trap zone (a continuous card, an equipped "
     "monster card, ...) to the target monster when it can be equipped to it; the others of them go to the graveyard. "
     "A plain equip spell stays where it is.",
     Use::SetTrap,
     PlainMonster,
     {.pointer = Cycle(PointAt(0, 0))},
     [](EffectScenario&, const ScenarioResult&) {
         // None of them can equip the plain monster: 71 equips 277 alone, the continuous cards nothing.
         EXPECT_EQ(Duel().CountZoneModifiersFromCard(0, 0, 71), 0);
         for (auto [side, zone] :
              {std::pair{0, kEquipZone}, std::pair{0, kContinuousZone}, std::pair{1, kContinuousZone}})
             EXPECT_TRUE(Empty(side, zone)) << side << " " << zone;
         EXPECT_EQ(InGraveyard(0, kEquipMonsterId), 1);
         EXPECT_EQ(InGraveyard(0, kContinuousSpellId), 1);
         EXPECT_EQ(InGraveyard(1, kContinuousTrapId), 1);
         EXPECT_EQ(Atk(0, kHolderZone), DataAtk(kEquipHolderId)) << "277 without 71";
         EXPECT_EQ(Def(0, kHolderZone), DataDef(kEquipHolderId));
         EXPECT_EQ(IdAt(1, kEquipZone), kEquipSpellId) << "the plain equip spell stays";
         EXPECT_EQ(Atk(1, kAttackerZone), kAttackerAtk);
     }},
    WithLater({"1500 or more ATK cannot attack: 1500 and 1499, and 277 at 0 under 71",
               1131,
               "While it stays face up, monsters with 1500 or more ATK cannot attack. In your standby phase, pay 100 "
               "life points to keep it, or it is destroyed; with 100 or fewer life points it is destroyed unasked.",
               Use::Hand,
               [](ScenarioSetup& b) {
                   b.Monster(kWeak, {.atk = 1499, .def = 1000});
                   b.Put(MonsterAt(0, 0, kPlain2)).Put(MonsterAt(0, 1, kWeak));
               },
               {.popupAnswers = {1, 1, 1, 1}},
               [](EffectScenario&, const ScenarioResult&) {
                   EXPECT_FALSE(AttackOffered(0)) << "exactly 1500";
                   EXPECT_TRUE(AttackOffered(1)) << "1499";
                   EXPECT_TRUE(AttackOffered(kHolderZone)) << "277 shows 0 ATK under 71";
               },
               After::Stays},
              [](Later when) {
                  if (when == Later::YourNextTurn)
                      EXPECT_EQ(Life(0), 8000 - 100) << "kept";
              }),
    {"level 4 or higher cannot attack: 4 and 3, and 277 of level 5",
     1323,
     "While it stays face up, monsters of level 4 or higher cannot attack.",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         b.Monster(kLevel3, {.atk = 1000, .def = 1000, .level = 3});
         b.Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(0, 1, kLevel3));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(AttackOffered(0)) << "level 4";
         EXPECT_TRUE(AttackOffered(1)) << "level 3";
         EXPECT_FALSE(AttackOffered(kHolderZone)) << "277, level 5";
     },
     After::Stays},
    {"both hands discarded and redrawn; the opponent's deck runs short",
     1221,
     "Usable only while your deck holds at least as many cards as the rest of your hand. Both players discard their "
     "whole hand and draw as many cards; a player whose deck holds fewer draws them all.",
     Use::Hand,
     [](ScenarioSetup& b) {
         for (int i = 0; i < 3; ++i)
             b.Put(InPile(0, kPileHand, kPlain2));
         for (int i = 0; i < 5; ++i)
             b.Put(InPile(1, kPileHand, kPlain3));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(InGraveyard(0, kPlain2), 3);
         EXPECT_EQ(InGraveyard(1, kPlain3), 5);
         EXPECT_EQ(Hand(0), 3) << "as many as it held";
         EXPECT_EQ(Deck(0), 0);
         EXPECT_EQ(Hand(1), 3) << "its whole deck of 3 for 5";
         EXPECT_EQ(Deck(1), 0);
     }},
    WithLater({"100 for each monster of its player's graveyard, until the end of the turn",
               1534,
               "Until the end of the turn, the target monster gains 100 ATK for each monster in your graveyard.",
               Use::SetTrap,
               [](ScenarioSetup& b) {
                   b.Put(MonsterAt(0, 0, kPlain)).Put(InPile(0, kPileGraveyard, kPlainSpell));
                   b.Put(InPile(1, kPileGraveyard, kPlain)).Put(InPile(1, kPileGraveyard, kPlain2));
               },
               {.pointer = Cycle(PointAt(0, 0))},
               [](EffectScenario&, const ScenarioResult&) {
                   EXPECT_EQ(Atk(0, 0), 1000 + 100) << "5 alone: not the spell, not the opponent's monsters";
               },
               After::Graveyard},
              [](Later when) {
                  if (when == Later::EndOfTurn)
                      EXPECT_EQ(Atk(0, 0), 1000);
              }),
    WithLater({"the token's ATK halved and given to the player's monster",
               1181,
               "Until the end of the turn, the first target monster's ATK is halved and the second gains that much.",
               Use::Hand,
               PlainMonster,
               {.pointer = Cycle({PointAt(1, kTokenZone).front(), PointAt(0, 0).front()})},
               [](EffectScenario&, const ScenarioResult&) {
                   // Either may be picked first.
                   const int token = DataAtk(kTokenId);
                   const bool tokenFirst = Atk(1, kTokenZone) == token / 2 && Atk(0, 0) == 1000 + token / 2;
                   const bool ownFirst = Atk(0, 0) == 500 && Atk(1, kTokenZone) == token + 500;
                   EXPECT_TRUE(tokenFirst || ownFirst) << Atk(1, kTokenZone) << " " << Atk(0, 0);
               },
               After::Graveyard},
              [](Later when) {
                  if (when == Later::EndOfTurn) {
                      EXPECT_EQ(Atk(1, kTokenZone), DataAtk(kTokenId));
                      EXPECT_EQ(Atk(0, 0), 1000);
                  }
              }),
    {"the opponent's token to defence",
     1043,
     "Changes the target face-up attack-position monster of your opponent to defence position.",
     Use::Hand,
     {},
     {.pointer = Cycle({PointAt(1, kDefenderZone).front(), PointAt(1, kTokenZone).front()})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(Defence(1, kTokenZone) && FaceUp(1, kTokenZone)) << "the token";
         EXPECT_TRUE(Defence(1, kDefenderZone)) << "a defender is no target";
     }},
    {"Moon and Rain named: 277 with 71, or a token",
     1097,
     "Name two attributes; your opponent picks one of them, and every face-up monster of that attribute is destroyed.",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1920);
         b.Put(MonsterAt(1, 0, 1920));
     },
     {.popupAnswers = {10, 10}},
     [](EffectScenario&, const ScenarioResult&) {
         // The computer answers for side 1: Moon takes 277 (and 71 with it), Rain the token 1920.
         const bool moon = Empty(0, kHolderZone);
         const bool rain = Empty(1, 0);
         EXPECT_NE(moon, rain);
         if (moon) {
             EXPECT_EQ(InGraveyard(0, kEquipHolderId), 1);
             EXPECT_TRUE(Empty(0, kEquipZone));
             EXPECT_EQ(InGraveyard(0, kEquipMonsterId), 1);
         }
     },
     After::Graveyard,
     nullptr,
     1},
    {"the player's monster and whole hand into the deck, as many drawn",
     1316,
     "Returns the target monster of yours to your deck; then your whole hand goes back to your deck, the deck is "
     "shuffled, and you draw as many cards as your hand held.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, kPlain2)).Put(InPile(0, kPileHand, kPlain2)); },
     {.pointer = Cycle({PointAt(1, kAttackerZone).front(), PointAt(0, kHolderZone).front()})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(IdAt(1, kAttackerZone), kAttackerId) << "the opponent's monster is no target";
         EXPECT_TRUE(Empty(0, kHolderZone));
         EXPECT_TRUE(Empty(0, kEquipZone)) << "71 leaves with the monster it equips";
         EXPECT_EQ(InGraveyard(0, kEquipMonsterId), 1);
         EXPECT_EQ(Hand(0), 2);
         EXPECT_EQ(Deck(0), 3 + 1 + 2 - 2);
         EXPECT_EQ(InHand(0, kPlain2) + InDeck(0, kPlain2), 2);
         EXPECT_EQ(InDeck(0, kEquipHolderId) + InHand(0, kEquipHolderId), 1);
     }},
    {"a card of the opponent's hand into their deck",
     1077,
     "You pick a card of your opponent's hand: it goes to their deck, and that deck is then shuffled.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(InPile(1, kPileHand, kPlain3)).Put(InPile(1, kPileHand, kPlain2)); },
     {.pointer = {OnHand(1, 0)}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(1), 1);
         EXPECT_EQ(Deck(1), 4);
         EXPECT_EQ(InHand(1, kPlain3) + InHand(1, kPlain2), 1);
     }},
    WithLater({"no hand limit at the end of the turn: 8 cards kept",
               1427,
               "While it stays face up, there is no limit to the cards a player may hold at the end of the turn.",
               Use::Hand,
               [](ScenarioSetup& b) {
                   for (int i = 0; i < 8; ++i)
                       b.Put(InPile(0, kPileHand, kPlain2));
               },
               {},
               [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Hand(0), 8); },
               After::Stays},
              [](Later when) {
                  if (when == Later::YourNextTurn) {
                      EXPECT_EQ(Hand(0), 9) << "8 kept through the end phase, and the draw";
                      EXPECT_EQ(Deck(0), 2);
                  }
              }),
    WithLater(
        {"the opponent gains 1000 in their standby phase while holding a spell",
         1093,
         "Your opponent plays with their hand shown while it stays face up. In each of their standby phases, your "
         "opponent gains 1000 life points while they hold a spell card.",
         Use::Hand,
         [](ScenarioSetup& b) { b.Put(InPile(1, kPileHand, kPlainSpell)); },
         {},
         [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Life(1), 8000); },
         After::Stays},
        [](Later when) {
            if (when == Later::NextTurn) {
                EXPECT_EQ(Life(1), 9000);
                EXPECT_EQ(Hand(1), 2) << "the spell and the draw";
            }
            if (when == Later::YourNextTurn)
                EXPECT_EQ(Life(0), 8000);
        }),
    WithLater({"the opponent holds no spell: nothing",
               1093,
               "In each of their standby phases, your opponent gains 1000 life points while they hold a spell card.",
               Use::Hand,
               [](ScenarioSetup& b) { b.Put(InPile(1, kPileHand, kPlain)); },
               {},
               [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Life(1), 8000); },
               After::Stays},
              [](Later when) {
                  if (when == Later::NextTurn)
                      EXPECT_EQ(Hand(1), 2) << "the monster and the draw (a monster of the deck)";
              }),
    WithLater({"a monster that is no card in each of its player's standby phases",
               1426,
               "In each of your standby phases it special summons {1923}. While it stays face up, you cannot summon "
               "monsters yourself.",
               Use::Hand,
               [](ScenarioSetup& b) { WithDataCard(b, 1923); },
               {.popupAnswers = {1, 1, 1, 1}},
               [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(MonstersOf(0), 2); },
               After::Stays},
              [](Later when) {
                  if (when == Later::YourNextTurn) {
                      EXPECT_EQ(IdAt(0, 0), 1923);
                      EXPECT_TRUE(FaceUp(0, 0) && !Defence(0, 0)) << "face up in attack";
                      EXPECT_EQ(Hand(0), 1) << "the draw";
                  }
              }),
    WithLater({"no Engine: a counter in each of its player's standby phases, 300 ATK for each",
               1046,
               "Equip it to a face-up monster that is not of the Engine type. This card gets a counter in each of "
               "your standby phases; the monster loses 300 ATK for each.",
               Use::Hand,
               [](ScenarioSetup& b) {
                   b.Monster(kEngine, {.atk = 1200, .def = 1000, .type = 7});
                   b.Put(MonsterAt(0, 1, kEngine)).Put(MonsterAt(0, 0, kPlain));
               },
               {.pointer = Cycle({PointAt(0, 1).front(), PointAt(0, 0).front()})},
               [](EffectScenario&, const ScenarioResult&) {
                   EXPECT_EQ(Duel().CountZoneModifiersFromCard(0, 1, 1046), 0) << "an Engine is no target";
                   EXPECT_EQ(Atk(0, 1), 1200);
                   EXPECT_EQ(Atk(0, 0), 1000) << "no counter yet";
               },
               After::Stays},
              [](Later when) {
                  if (when == Later::YourNextTurn)
                      EXPECT_EQ(Atk(0, 0), 700) << "one counter";
              }),
    WithLater({"+700, a counter in each of its player's standby phases taking 200",
               1060,
               "Equip it to a face-up monster: the monster gains 700 ATK while it stays equipped. This card gets a "
               "counter in each of your standby phases, and each counter takes 200 from that gain:",
               Use::Hand,
               PlainMonster,
               {.pointer = Cycle(PointAt(0, 0))},
               [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Atk(0, 0), 1700); },
               After::Stays},
              [](Later when) {
                  if (when == Later::YourNextTurn)
                      EXPECT_EQ(Atk(0, 0), 1500) << "one counter";
              }),
    {"1000 paid, the opponent's face-down cards shown and left as they were",
     1183,
     "Usable only while you have more than 1000 life points and your opponent has a face-down card. Pay 1000 life "
     "points. Shows your opponent's face-down cards for a moment.",
     Use::Hand,
     {},
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Life(0), 8000 - 1000);
         EXPECT_EQ(Life(1), 8000);
     }},
    {"1000 paid, a card of the opponent's hand chosen and discarded",
     1070,
     "Usable only while you have more than 1000 life points and your opponent holds a card. Pay 1000 life points. You "
     "choose a card of your opponent's hand, and they discard it.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(InPile(1, kPileHand, kPlain3)).Put(InPile(1, kPileHand, kPlain2)); },
     {.pointer = {OnHand(1, 0)}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Life(0), 8000 - 1000);
         EXPECT_EQ(Hand(1), 1);
         EXPECT_EQ(InGraveyard(1, kPlain3) + InGraveyard(1, kPlain2), 1);
     }},
    {"every face-up Scale: the bystanders are none",
     1036,
     "Sends every face-up Scale monster on the field to the graveyard.",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Monster(kScale, {.atk = 1000, .def = 1000, .type = 18});
         b.Put(MonsterAt(1, 0, kScale, true, true)).Put(MonsterAt(0, 0, kScale, false, true));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(Empty(1, 0)) << "a face-up Scale in defence";
         EXPECT_EQ(InGraveyard(1, kScale), 1);
         EXPECT_EQ(IdAt(0, 0), kScale) << "a face-down Scale stays";
     }},
    {"a monster set from the hand comes face up; the face-down bystanders stay face down",
     1151,
     "While it stays face up, no monster can be turned face down: a monster set from the hand is placed face up.",
     Use::SetTrap,
     [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, kPlain)).Put(MonsterAt(1, 0, kPlain, false, true)); },
     {},
     [](EffectScenario& s, const ScenarioResult&) {
         const ScenarioResult set = s.Run([] {
             DuelEvent::BeginNormalSummon(0, 0, 0, 0, 0);
             return 1;
         });
         ASSERT_TRUE(set.settled) << set.dump;
         EXPECT_EQ(Hand(0), 0);
         EXPECT_EQ(IdAt(0, 0), kPlain);
         EXPECT_TRUE(FaceUp(0, 0)) << "set, yet face up";
         EXPECT_TRUE(Defence(0, 0));
         EXPECT_FALSE(FaceUp(0, kFaceDownZone)) << "a monster already face down stays so";
         EXPECT_FALSE(FaceUp(1, 0));
     },
     After::Stays},
    {"every face-up Rain monster: a token",
     1127,
     "While it stays in the field zone, every face-up Rain monster gains 500 ATK and loses 400 DEF.",
     Use::Hand,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1920);
         b.Put(MonsterAt(1, 0, 1920));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(InGraveyard(0, kFieldSpellId), 1) << "the player's own field spell destroyed";
         EXPECT_EQ(IdAt(0, kPileField), 1127);
         EXPECT_EQ(Atk(1, 0), 850 + 500) << "the token 1920 is a Rain monster";
         EXPECT_EQ(Def(1, 0), 600 - 400);
     },
     After::Stays},
    {"every face-up Sun monster of both sides, not the face-down ones",
     1129,
     "While it stays in the field zone, every face-up Sun monster gains 500 ATK and loses 400 DEF.",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(0, 1, kPlain, false, true));
         b.Put(MonsterAt(1, 0, kPlain, true, true));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(InGraveyard(0, kFieldSpellId), 1);
         EXPECT_EQ(IdAt(0, kPileField), 1129);
         EXPECT_EQ(Atk(0, 0), 1000 + 500) << "a Sun monster";
         EXPECT_EQ(Def(0, 0), 1000 - 400);
         EXPECT_EQ(Atk(1, 0), 1000 + 500) << "in defence";
         EXPECT_EQ(Def(1, 0), 1000 - 400);
         EXPECT_EQ(Atk(0, 1), 1000) << "a face-down Sun monster";
     },
     After::Stays},
    UntilTheEndOfTheTurn("the token gains 700 ATK until the end of the turn; a face-down monster is no target", 1075,
                         "The target face-up monster gains 700 ATK until the end of the turn.", {1, kTokenZone}, Atk,
                         kTokenAtk, 700),
    UntilTheEndOfTheTurn("277 under 71 gains 700 DEF until the end of the turn", 1076,
                         "The target face-up monster gains 700 DEF until the end of the turn.", {0, kHolderZone}, Def,
                         kHolderDef, 700),
    UntilTheEndOfTheTurn("the opponent's defender loses 500 DEF until the end of the turn", 1082,
                         "The target face-up monster loses 500 DEF until the end of the turn.", {1, kDefenderZone}, Def,
                         kDefenderDef, -500),
    {"the first of the two named cards from the deck, both there",
     1040,
     "Adds {1003}, or else {1034}, from your deck to your hand.",
     Use::Hand,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1003);
         WithDataCard(b, 1034);
         b.Put(InPile(0, kPileDeck, 1034)).Put(InPile(0, kPileDeck, 1003));
     },
     {.popupAnswers = {1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(InHand(0, 1003), 1);
         EXPECT_EQ(InDeck(0, 1034), 1) << "the other stays";
         EXPECT_EQ(Deck(0), 4);
     }},
    {"the second named card when the first is not in the deck",
     1040,
     "Adds {1003}, or else {1034}, from your deck to your hand.",
     Use::Hand,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1003);
         WithDataCard(b, 1034);
         b.Put(InPile(0, kPileDeck, 1034)).Put(InPile(0, kPileHand, 1003));
     },
     {.popupAnswers = {1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(InHand(0, 1034), 1);
         EXPECT_EQ(InHand(0, 1003), 1) << "held from the start";
         EXPECT_EQ(Deck(0), 3);
     }},
    {"the opponent's Stone monsters cannot attack; its player's Stone can",
     1352,
     "While it stays face up, your opponent's Stone monsters cannot attack.",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Monster(kStone, {.atk = 1000, .def = 1000, .type = 10});
         b.Put(MonsterAt(0, 0, kStone)).Put(MonsterAt(1, 0, kStone));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(AttackOffered(0)) << "its own player's Stone";
         // Side 1's battle phase, read in place.
         const uint16_t turn = Duel().turnState;
         Duel().turnState = static_cast<uint16_t>((turn & ~0xFu) | 1 | 3 << 1);
         EXPECT_EQ(Duel().CanAttackFrom(1, 0, 1), 0) << "the opponent's Stone";
         EXPECT_NE(Duel().CanAttackFrom(1, kAttackerZone, 1), 0) << "the opponent's other attacker";
         Duel().turnState = turn;
     },
     After::Stays},
};

// Rows whose premise a bystander breaks, and why.
const std::vector<Row> kRows = LeavingNamed(
    kRowsAsWritten,
    {
        {"1352_the_opponent_s_Stone_monsters_cannot_attack__its_player_s_Stone_can", kContinuousSpell,
         "the continuous spell bystander is 1352 itself: the row reads the card in the one zone it is played to"},
    },
    [](const Row& row) { return CaseName(::testing::TestParamInfo<Row>(row, 0)); });

INSTANTIATE_TEST_SUITE_P(Reader2, CardsReadAmongBystanders, ::testing::ValuesIn(kRows), CaseName);
const CardRowsRegistration kRegistered{kRows};

// ---------------------------------------------------------------- offered at an edge

// The card where its player has it (the hand, or set in zone 5 in an earlier turn), in side 0's main
// phase 1 among the bystanders: whether the action menu offers its use.
struct Reader2Offer {
    const char* name;
    uint16_t card;
    Use use;
    std::function<void(ScenarioSetup&)> board;
    bool offered;
};

std::ostream& operator<<(std::ostream& os, const Reader2Offer& c) { return os << c.card << " " << c.name; }

class CardsOfferedAmongBystanders : public ResolveFixture, public ::testing::WithParamInterface<Reader2Offer> {};

TEST_P(CardsOfferedAmongBystanders, OfferedAsItsWordsSay)
{
    const Reader2Offer& c = GetParam();
    ScenarioSetup b;
    WithDataCard(b, c.card);
    b.Monster(kPlain).Monster(kPlain2, {.atk = 1500, .def = 1200}).Spell(kPlainSpell).Trap(kPlainTrap);
    const int place = c.use == Use::SetTrap ? kPileSpell : kPileHand;
    b.Put(c.use == Use::SetTrap ? SetAt(0, kPileSpell, c.card) : InPile(0, kPileHand, c.card));
    b.Turn(0, 2);
    if (c.board)
        c.board(b);
    PutBystanders(b, {});
    EffectScenario s(CardEffectTable::Records(), b);
    const RealContinuousEffects continuous;
    EXPECT_EQ((MenuOffer(s.Index(c.card), place) & kOfferActivate) != 0, c.offered);
}

const Reader2Offer kOffers[] = {
    {"the opponent at 3000", 1302, Use::SetTrap, [](ScenarioSetup& b) { b.Life(1, 3000); }, true},
    {"the opponent at 3001", 1302, Use::SetTrap, [](ScenarioSetup& b) { b.Life(1, 3001); }, false},
    // 1221: the deck of 3 against the rest of the hand.
    {"3 other cards in hand, 3 in the deck", 1221, Use::Hand,
     [](ScenarioSetup& b) {
         for (int i = 0; i < 3; ++i)
             b.Put(InPile(0, kPileHand, kPlain2));
     },
     true},
    {"4 other cards in hand, 3 in the deck", 1221, Use::Hand,
     [](ScenarioSetup& b) {
         for (int i = 0; i < 4; ++i)
             b.Put(InPile(0, kPileHand, kPlain2));
     },
     false},
    // 1183 and 1070: more than 1000 life points.
    {"1001 life points", 1183, Use::Hand, [](ScenarioSetup& b) { b.Life(0, 1001); }, true},
    {"1000 life points", 1183, Use::Hand, [](ScenarioSetup& b) { b.Life(0, 1000); }, false},
    {"1001 life points, a card in the opponent's hand", 1070, Use::Hand,
     [](ScenarioSetup& b) { b.Life(0, 1001).Put(InPile(1, kPileHand, kPlain)); }, true},
    {"1000 life points, a card in the opponent's hand", 1070, Use::Hand,
     [](ScenarioSetup& b) { b.Life(0, 1000).Put(InPile(1, kPileHand, kPlain)); }, false},
    {"the opponent's hand empty", 1070, Use::Hand, {}, false},
};

INSTANTIATE_TEST_SUITE_P(Reader2, CardsOfferedAmongBystanders, ::testing::ValuesIn(kOffers));

} // namespace Catalogue::Played::Reader2Rows
