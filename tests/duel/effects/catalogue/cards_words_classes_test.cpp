// The statements a card's words make at the edges of its class, each played on a board that
// holds what would show it: a quick spell where a player has it in each turn, a monster card
// standing as an equip and a field card among the cards a spell and trap card takes, every
// position a position change meets, what stays behind when a card leaves (a closed zone, a
// control, a token), and what the screen shows of a toss.
#include <gtest/gtest.h>
#include <iterator>
#include <string_view>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "bystanders_left_out.h"
#include "catalogue_fixture.h"
#include "datagen/card_texts.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/summon/summon_legality.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::WordsClasses {

using namespace TestSupport;

class CardWordsClasses : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CardWordsClasses, DoesWhatItsWordsSay) { Play(GetParam()); }

constexpr uint16_t kFieldSpell = 1702; // a field spell the opponent has set

// 277 of a side in monster zone 0 carrying 71, a monster card standing as an equip in spell and
// trap zone `zone`.
void EquipMonsterCard(ScenarioSetup& b, int side, int zone)
{
    WithDataCard(b, 277).Put(MonsterAt(side, 0, 277));
    WithDataCard(b, 71).Put({.side = side, .place = zone, .id = 71});
    b.Modifier({.side = side, .zone = 0, .sourceSide = side, .sourceZone = zone, .kind = 1});
}

// 277 again with its own values once 71 has left it.
void ExpectBareOf71(int side)
{
    EXPECT_EQ(Atk(side, 0), DataCard(277).monster.atk) << "71 gone, 277 has its own ATK";
    EXPECT_EQ(Def(side, 0), DataCard(277).monster.def);
}

// A bystander monster with its own values: what an equip gave it is gone or switched off.
void ExpectBystanderBare(int side, uint16_t id)
{
    ExpectBystanderStats(side, id, DataCard(id).monster.atk, DataCard(id).monster.def, 0);
}

// Every card of a side's spell and trap zones and field zone gone, the bystanders' too.
void ExpectBackRowEmpty(int side)
{
    for (int zone = kPileSpell; zone <= kPileField; ++zone)
        EXPECT_FALSE(Occupied(side, zone)) << "side " << side << " zone " << zone;
}

// The cards of a side's banished pile besides the bystanders' two.
int OwnBanished(int side)
{
    return Banished(side) - InBanished(side, Bystanders::kBanishedUpId) - InBanished(side, Bystanders::kBanishedDownId);
}

// The row's own set field spell stands where the set field spell bystander would.
constexpr const char* kOwnSetFieldSpell = "the row's own set field spell stands in the opponent's field zone";

// The card in a zone of a side sent to the graveyard by the other side's monster in zone 0.
ScenarioResult SentAway(EffectScenario& s, int side, int zone)
{
    return s.Run([side, zone] {
        DuelAct::SendZoneToGraveyard(DuelAct::Actor(1 - side, CardIndexOf(Duel().Slot(1 - side, 0).card)), side, zone);
        return 1;
    });
}

// The rules' state checks run until they change nothing more.
int UntilStateChecksSettle() { return DuelEngine::StateChecks() ? 0 : 1; }

// A field spell set face down in a side's field zone.
void SetFieldSpell(ScenarioSetup& b, int side)
{
    b.Spell(kFieldSpell, 2).Put({.side = side, .place = kPileField, .id = kFieldSpell, .faceUp = false});
}

// A level 5 monster, which needs one tribute.
constexpr uint16_t kNeedsATribute = 1660;

// Whether the menu offers side 0's hand card of an index a normal summon or a set.
bool SummonOffered(int index)
{
    return (MenuOffer(CardIndexOf(EffectScenario::At(0, kPileHand, index)), kPileHand) &
            (kOfferNormalSummonBit | kOfferSetBit)) != 0;
}

// Side 1's plain monster of zone 1 carrying 303 (1000 ATK more) from spell and trap zone 7.
void EquippedWith303(ScenarioSetup& b)
{
    WithDataCard(b, 303).Put({.side = 1, .place = 7, .id = 303});
    b.Put(MonsterAt(1, 1, kPlain)).Modifier({.side = 1, .zone = 1, .sourceSide = 1, .sourceZone = 7, .kind = 1});
}

// 552 face up in its player's end phase, with `life` life points; the opponent's monster zones
// full when `full`. Asked, the player says yes.
Row EndPhaseOf552(const char* name, int life, bool full, bool given)
{
    Row r{name,
          552,
          "In your end phase, while you have more than 500 life points and your opponent has a free monster zone, you "
          "may pay 500 life points to give this monster to your opponent;",
          Use::Event,
          [life, full](ScenarioSetup& b) {
              WithDataCard(b, 552).Put(MonsterAt(0, 0, 552));
              for (int zone = 0; zone < (full ? 5 : 4); ++zone)
                  b.Put(MonsterAt(1, zone, kPlain));
              b.Life(0, life).Life(1, 700).Turn(0, 5);
          },
          {.popupAnswers = {1, 1, 1}},
          [life, given](EffectScenario& s, const ScenarioResult&) {
              EXPECT_EQ(!s.Answers().asked.empty(), given) << "the player is asked";
              EXPECT_EQ(Life(0), given ? life - 500 : life);
              EXPECT_EQ(ZoneOf(0, 552), given ? -1 : 0);
              EXPECT_EQ(ZoneOf(1, 552), given ? 4 : -1) << "given to the opponent";
          },
          After::Monster};
    r.start = [](EffectScenario& s) { return s.Run([] { return EndStep(); }); };
    // Its controller's standby phase costs them 300 (the opponent has too few left to give it back).
    // Kept, it costs its player 300 in their own next standby phase.
    r.later = [life, given](Later when) {
        if (given && when == Later::NextTurn)
            EXPECT_EQ(Life(1), 700 - 300);
        if (!given && when == Later::YourNextTurn)
            EXPECT_EQ(Life(0), life - 300);
    };
    return r;
}

// 1247 set since an earlier turn; the opponent uses a draw spell of their hand in their main
// phase. Asked, the player says yes.
Row TurnedBy1247(const char* name, uint16_t spell, std::function<void(EffectScenario&, const ScenarioResult&)> check)
{
    Row r{name,
          1247,
          "It answers the activation of {337}, {338}, {339}, {340}, {341}, {342}, {343}, {344}, {345}, {968}, {970}, "
          "{1006}, {1007}, {1010}, {1014}, {1025}, {1039}, {1070}, {1071} or {1077}, by either player",
          Use::Event,
          [spell](ScenarioSetup& b) {
              WithDataCard(b, 1247).Put(SetAt(0, 6, 1247));
              WithDataCard(b, spell).Put(InPile(1, kPileHand, spell)).Turn(1, 2);
              Decks(b);
          },
          {.popupAnswers = {1, 1, 1}, .pointer = PointAt(0, 6)},
          [spell, check](EffectScenario& s, const ScenarioResult& r) {
              EXPECT_EQ(InGraveyard(1, spell), 1) << "the opponent's spell, used";
              check(s, r);
          },
          After::Monster,
          nullptr,
          1};
    r.start = [](EffectScenario& s) { return s.Activate({.side = 1, .place = kPileHand}, 3000); };
    return r;
}

// A row the row's event starts, on a board of its own.
Row Event(const char* name, uint16_t card, const char* words, std::function<void(ScenarioSetup&)> board,
          std::function<ScenarioResult(EffectScenario&)> start,
          std::function<void(EffectScenario&, const ScenarioResult&)> check = {})
{
    Row r{name,
          card,
          words,
          Use::Event,
          std::move(board),
          {},
          check ? std::move(check) : [](EffectScenario&, const ScenarioResult&) {},
          After::Monster};
    r.start = std::move(start);
    return r;
}

Row WithLater(Row r, LaterCheck later)
{
    r.later = std::move(later);
    return r;
}

constexpr const char* kAnswers1141 =
    "It answers your opponent drawing a card outside the draw phase, unless the same effect follows the draw with "
    "something more (as {968}'s discards or {1065}'s life point gain).";
constexpr const char* kWhileFaceUp1141 =
    "While it stays face up, you draw two cards each time your opponent draws outside the draw phase.";

// 1141 face up (or set since an earlier turn, when `set`); the opponent, in their main phase,
// uses a spell of their hand that draws. Asked, the player says yes.
Row OpponentDraws(const char* name, uint16_t spell, bool set, const char* words,
                  std::function<void(EffectScenario&, const ScenarioResult&)> check)
{
    Row r = Event(
        name, 1141, words,
        [spell, set](ScenarioSetup& b) {
            WithDataCard(b, 1141).Put(set ? SetAt(0, 6, 1141) : ScenarioPlace{.side = 0, .place = 6, .id = 1141});
            WithDataCard(b, spell).Put(InPile(1, kPileHand, spell)).Turn(1, 2);
            Decks(b);
        },
        [set](EffectScenario& s) {
            ScenarioResult r = s.Activate({.side = 1, .place = kPileHand}, 3000);
            if (set)
                Seen(Field::Card, 0, 6);
            return r;
        },
        [spell, check](EffectScenario& s, const ScenarioResult& r) {
            EXPECT_EQ(InGraveyard(1, spell), 1) << "the opponent's spell, used";
            check(s, r);
        });
    r.human = {.popupAnswers = {1, 1, 1}, .pointer = PointAt(0, 6)};
    r.computer = 1;
    r.after = After::Stays;
    return r;
}

// ---------------------------------------------------------------- quick spells

constexpr const char* kQuickSpellWords =
    "From your hand it can be used only in your own turn; set, it can be used from the next turn on, also in your "
    "opponent's turn.";

// 1079 in the opponent's main phase, a set card of theirs to take: from the hand it is not offered.
Row QuickSpellFromTheHandInTheirTurn()
{
    return Event(
        "not offered from the hand in the opponent's turn", 1079, kQuickSpellWords,
        [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, 1079)).Put(SetAt(1, 6, kPlainTrap)).Turn(1, 2); },
        [](EffectScenario& s) {
            EXPECT_EQ(MenuOffer(s.Index(1079), kPileHand) & kOfferActivate, 0) << "offered from the hand";
            return s.Run([] { return 1; }, 10);
        });
}

// Set from a turn before, it is offered in the opponent's main phase and takes their set card.
Row QuickSpellSetInTheirTurn()
{
    Row r{"set, used in the opponent's turn",
          1079,
          kQuickSpellWords,
          Use::SetTrap,
          [](ScenarioSetup& b) { b.Put(SetAt(1, 6, kPlainTrap)).Turn(1, 2); },
          {.pointer = PointAt(1, 6)},
          [](EffectScenario&, const ScenarioResult&) {
              EXPECT_FALSE(Occupied(1, 6));
              EXPECT_EQ(InGraveyard(1, kPlainTrap), 1);
          }};
    return r;
}

// In its own turn the hand's copy is offered.
Row QuickSpellFromTheHandInItsTurn()
{
    return {"from the hand in its own turn",
            1079,
            kQuickSpellWords,
            Use::Hand,
            [](ScenarioSetup& b) { b.Put(SetAt(1, 6, kPlainTrap)); },
            {.pointer = PointAt(1, 6)},
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_FALSE(Occupied(1, 6));
                EXPECT_EQ(InGraveyard(1, kPlainTrap), 1);
            }};
}

// ---------------------------------------------------------------- what counts as a spell card

// The opponent's 71 as an equip in spell zone 6 and a set field spell; the player's set trap and a
// monster that is to stay.
void BackRowsOfEveryKind(ScenarioSetup& b)
{
    EquipMonsterCard(b, 1, 6);
    SetFieldSpell(b, 1);
    b.Put(SetAt(0, 6, kPlainTrap)).Put(MonsterAt(0, 1, kPlain));
}

const std::vector<Row> kRows = {
    QuickSpellFromTheHandInTheirTurn(),
    QuickSpellSetInTheirTurn(),
    QuickSpellFromTheHandInItsTurn(),
    // A monster card standing as an equip is a card of the spell and trap zones that is no trap.
    {"a monster card standing as an equip",
     1009,
     "Sends the target card of the spell and trap zones or the field zone (a face-up trap cannot be the target) to the "
     "graveyard unless it is a trap (a monster card standing there as an equip counts as a spell card)",
     Use::Hand,
     [](ScenarioSetup& b) { EquipMonsterCard(b, 1, 6); },
     {.pointer = PointAt(1, 6)},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(Occupied(1, 6));
         EXPECT_EQ(InGraveyard(1, 71), 1);
         ExpectBareOf71(1);
     }},
    {"a monster card standing as an equip",
     1079,
     "Sends the target card of the spell and trap zones or the field zones to the graveyard (a monster card standing "
     "there as an equip counts as a spell card).",
     Use::Hand,
     [](ScenarioSetup& b) { EquipMonsterCard(b, 1, 6); },
     {.pointer = PointAt(1, 6)},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(Occupied(1, 6));
         EXPECT_EQ(InGraveyard(1, 71), 1);
         ExpectBareOf71(1);
     }},
    {"a set field spell",
     1079,
     "Sends the target card of the spell and trap zones or the field zones to the graveyard",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Spell(kFieldSpell, 2).Put({.side = 1, .place = kPileField, .id = kFieldSpell, .faceUp = false});
     },
     {.pointer = PointAt(1, kPileField)},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(Occupied(1, kPileField));
         EXPECT_EQ(InGraveyard(1, kFieldSpell), 1);
     }},
    // Every card of the opponent's back row goes: the equip monster card and a set field spell too.
    {"the equip monster card and the field zone",
     671,
     "Sends every card of your opponent's spell and trap zones and field zone to the graveyard (a monster card "
     "standing there as an equip counts as a spell card).",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         EquipMonsterCard(b, 1, 6);
         b.Spell(kFieldSpell, 2).Put({.side = 1, .place = kPileField, .id = kFieldSpell, .faceUp = false});
         b.Put(SetAt(1, 7, kPlainTrap)).Put(SetAt(0, 6, kPlainSpell));
     },
     {.popupAnswers = {1, 1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         ExpectBackRowEmpty(1);
         ExpectBystanderBare(1, Bystanders::kAttackerId);
         EXPECT_EQ(InGraveyard(1, 71), 1);
         EXPECT_EQ(InGraveyard(1, kFieldSpell), 1);
         EXPECT_EQ(InGraveyard(1, kPlainTrap), 1);
         EXPECT_EQ(IdAt(0, 6), kPlainSpell) << "its own player's cards stay";
         ExpectBareOf71(1);
     }},
    // The field zone is among the zones it reaches: a set field spell and a set trap.
    {"a set field spell among the two",
     585,
     "Sends two target face-down cards of the spell and trap zones or the field zones to the graveyard;",
     Use::Flip,
     [](ScenarioSetup& b) {
         b.Spell(kFieldSpell, 2).Put({.side = 1, .place = kPileField, .id = kFieldSpell, .faceUp = false});
         b.Put(SetAt(1, 6, kPlainTrap));
     },
     {.pointer = Cycle({PointAt(1, kPileField).front(), PointAt(1, 6).front()})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(Occupied(1, kPileField));
         EXPECT_FALSE(Occupied(1, 6));
         EXPECT_EQ(InGraveyard(1, kFieldSpell), 1);
         EXPECT_EQ(InGraveyard(1, kPlainTrap), 1);
     },
     After::Monster},
    // ------------------------------------------------ positions
    // Every face-up monster of the opponent turns: attack to defence, defence to attack; a face-down
    // one and the player's own stay.
    {"each face-up monster of the opponent turns",
     1177,
     "Changes the battle position of every face-up monster of your opponent: attack position to defence, defence "
     "to attack",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Put(MonsterAt(1, 0, kPlain)).Put(MonsterAt(1, 2, kPlain3, false, true)).Put(MonsterAt(0, 0, kPlain3));
     },
     {},
     // The bystanders of the opponent: 226 in attack position, 449 in defence, the token in attack.
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(FaceUp(1, 0) && Defence(1, 0)) << "attack to defence";
         const int attacker = BystanderZone(1, Bystanders::kAttackerId);
         EXPECT_TRUE(FaceUp(1, attacker) && Defence(1, attacker)) << "attack to defence";
         const int defender = BystanderZone(1, Bystanders::kDefenderId);
         EXPECT_TRUE(FaceUp(1, defender) && !Defence(1, defender)) << "defence to attack";
         const int token = BystanderZone(1, Bystanders::kTokenId);
         EXPECT_TRUE(FaceUp(1, token) && Defence(1, token)) << "the token, attack to defence";
         EXPECT_TRUE(!FaceUp(1, 2) && Defence(1, 2)) << "face down: stays";
         EXPECT_FALSE(Defence(0, 0)) << "its own player's monster stays";
     }},
    // ------------------------------------------------ what stays behind when a card leaves
    // The monster comes back to its owner when the equip leaves; the opponent's standby phase
    // then gains them nothing.
    WithLater(
        {"control ends when it leaves",
         1068,
         "Equip it to a face-up monster of your opponent to take control of that monster while it stays equipped; "
         "when this card leaves the field, the monster goes back to your opponent. While it stays on the field, your "
         "opponent gains 1000 life points in each of their standby phases.",
         Use::Hand,
         [](ScenarioSetup& b) { b.Put(MonsterAt(1, 1, kPlain2)).Put(MonsterAt(1, 0, kPlain)); },
         {.pointer = PointAt(1, 1)},
         [](EffectScenario& s, const ScenarioResult&) {
             EXPECT_EQ(ZonesHolding(0, kPlain2), 1) << "taken";
             const int zone = ZoneOf(0, 1068);
             ASSERT_GE(zone, kPileSpell) << "it stays equipped";
             const ScenarioResult gone = SentAway(s, 0, zone);
             ASSERT_TRUE(gone.settled) << gone.dump;
             ASSERT_TRUE(s.Run(UntilStateChecksSettle).settled);
             EXPECT_EQ(InGraveyard(0, 1068), 1);
             EXPECT_EQ(ZonesHolding(0, kPlain2), 0) << "no longer the player's";
             EXPECT_EQ(ZonesHolding(1, kPlain2), 1) << "back with its owner";
         }},
        [](Later when) {
            if (when == Later::NextTurn)
                EXPECT_EQ(Life(1), kStartLifePoints) << "their standby phase gains nothing once it left";
        }),
    // Turned face down, the taken monster keeps its new controller: the equip falls off, but the
    // link had become a plain change of control first; the turns after change nothing.
    WithLater({"the taken monster turned face down stays taken",
               1068,
               "If the monster it gave to another player's control is turned face down, this card is destroyed, but "
               "that player keeps the monster.",
               Use::Hand,
               [](ScenarioSetup& b) { b.Put(MonsterAt(1, 1, kPlain2)).Put(MonsterAt(1, 0, kPlain)); },
               {.pointer = PointAt(1, 1)},
               [](EffectScenario& s, const ScenarioResult&) {
                   const int zone = ZoneOf(0, kPlain2);
                   ASSERT_TRUE(zone >= 0 && zone <= 4) << "taken";
                   const ScenarioResult down = s.Run([zone] { return DuelAct::TurnFaceDownDefence(0, zone, 0); });
                   ASSERT_TRUE(down.settled) << down.dump;
                   ASSERT_TRUE(s.Run(UntilStateChecksSettle).settled);
                   EXPECT_FALSE(FaceUp(0, zone));
                   EXPECT_EQ(InGraveyard(0, 1068), 1) << "the equip falls off";
                   EXPECT_EQ(ZonesHolding(0, kPlain2), 1) << "still the taker's";
                   EXPECT_EQ(ZonesHolding(1, kPlain2), 0);
               }},
              [](Later when) {
                  if (when == Later::EndOfTurn || when == Later::NextTurn) {
                      EXPECT_EQ(ZonesHolding(0, kPlain2), 1) << "still the taker's, " << NameOf(when);
                      EXPECT_EQ(ZonesHolding(1, kPlain2), 0) << NameOf(when);
                  }
              }),
    // The zone its monster left stays closed until the monster returns there.
    WithLater({"the zone stays closed",
               1319,
               "Banishes the target monster of yours; its monster zone stays closed while it is banished. In your "
               "next standby phase, the banished monster returns to the field, into that zone.",
               Use::Hand,
               [](ScenarioSetup& b) { b.Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(0, 2, kPlain2)); },
               {.pointer = PointAt(0, 1)},
               [](EffectScenario&, const ScenarioResult&) {
                   EXPECT_FALSE(Occupied(0, 1));
                   EXPECT_EQ(Duel().IsZoneFree(0, 1), 0) << "the zone is closed";
                   EXPECT_EQ(OwnBanished(0), 1);
                   EXPECT_EQ(InBanished(0, kPlain), 1);
                   EXPECT_EQ(IdAt(0, 2), kPlain2);
               }},
              [](Later when) {
                  if (when == Later::EndOfTurn || when == Later::NextTurn)
                      EXPECT_EQ(Duel().IsZoneFree(0, 1), 0) << "still closed";
                  if (when == Later::YourNextTurn) {
                      EXPECT_EQ(IdAt(0, 1), kPlain) << "back in that zone";
                      EXPECT_EQ(OwnBanished(0), 0);
                  }
              }),
    // The tokens leave no card behind: one sent away reaches no graveyard.
    // The tokens are no tributes: the level 5 monster of the hand is never offered, in the next
    // turn either, with only the tokens on the field.
    WithLater({"no tribute for a level 5 monster",
               1902,
               "Special summons four {1922} face up in defence position into your free monster zones; no more summons "
               "this turn. The {1922} cannot be tributed for a normal summon or set, though a ritual summon may "
               "tribute them.",
               Use::SetTrap,
               [](ScenarioSetup& b) {
                   WithDataCard(b, 1922);
                   b.Monster(kNeedsATribute, {.atk = 2000, .level = 5}).Put(InPile(0, kPileHand, kNeedsATribute));
                   b.Put(MonsterAt(1, 0, kPlain));
               },
               {.popupAnswers = {1, 1, 1, 1, 1}},
               [](EffectScenario&, const ScenarioResult&) {
                   for (int zone = 0; zone <= 4; ++zone)
                       EXPECT_EQ(IdAt(0, zone), zone < 4 ? 1922 : 0) << "zone " << zone;
                   EXPECT_FALSE(SummonOffered(0));
               }},
              [](Later when) {
                  if (when == Later::YourNextTurn)
                      EXPECT_FALSE(SummonOffered(0)) << "the tokens are no tributes";
              }),
    {"a token sent away reaches no graveyard",
     1245,
     "Special summons four {1922} face up in defence position into your free monster zones; no more summons this turn. "
     "The {1922} cannot be tributed for a normal summon or set, though a ritual summon may tribute them. ...are "
     "no cards: whatever would send one from the field to a graveyard, a hand, a deck or the banished cards takes it "
     "off the field, and it goes nowhere",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1922);
         b.Put(MonsterAt(1, 0, kPlain));
     },
     {.popupAnswers = {1, 1, 1, 1, 1}},
     [](EffectScenario& s, const ScenarioResult&) {
         for (int zone = 0; zone <= 4; ++zone)
             EXPECT_EQ(IdAt(0, zone), zone < 4 ? 1922 : 0) << "zone " << zone;
         const ScenarioResult gone = SentAway(s, 0, 0);
         ASSERT_TRUE(gone.settled) << gone.dump;
         EXPECT_FALSE(Occupied(0, 0));
         EXPECT_EQ(OwnGraveyard(0), 1) << "only the trap itself";
         EXPECT_EQ(InGraveyard(0, 1922), 0);
         EXPECT_EQ(OwnBanished(0), 0);
     }},
    // ------------------------------------------------ a monster card standing as an equip, among spell cards
    // The opponent's 671 from its set zone; 1062 answers: 671 is stopped and the opponent's own
    // back row goes, 71 on 277 and the set field spell with it; the player's set spell stays.
    [] {
        Row r = Event(
            "answers 671: the equip monster card and the field zone go", 1062,
            "Answers your opponent's {671}: negates it and sends every card of their spell and trap zones and field "
            "zone to the graveyard (a monster card standing there as an equip counts as a spell card).",
            [](ScenarioSetup& b) {
                WithDataCard(b, 671);
                b.Put(SetAt(0, 6, 1062)).Put(SetAt(0, 7, kPlainSpell));
                EquipMonsterCard(b, 1, 6);
                b.Spell(kFieldSpell, 2).Put({.side = 1, .place = kPileField, .id = kFieldSpell, .faceUp = false});
                b.Put(SetAt(1, 5, 671)).Put(MonsterAt(0, 1, kPlain)).Turn(1, 2);
            },
            [](EffectScenario& s) { return s.Activate({.side = 1, .place = 5}, 3000); },
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(IdAt(0, 7), kPlainSpell) << "671 is negated: the player's set spell stays";
                ExpectBackRowEmpty(1);
                ExpectBystanderBare(1, Bystanders::kAttackerId);
                EXPECT_EQ(InGraveyard(1, 671), 1);
                EXPECT_EQ(InGraveyard(1, 71), 1) << "the equip monster card goes with the spells";
                EXPECT_EQ(InGraveyard(1, kFieldSpell), 1);
                ExpectBareOf71(1);
                EXPECT_EQ(IdAt(0, 1), kPlain);
            });
        r.human = {.popupAnswers = {1, 1, 1, 1}, .pointer = PointAt(0, 6)};
        r.computer = 1;
        r.after = After::Graveyard;
        return r;
    }(),
    // The opponent sends the player's 71 standing on 277 as an equip: 1134 answers as for a spell.
    [] {
        Row r = Event(
            "answers the equip monster card sent away", 1134,
            "It answers your opponent sending one of your spell cards from the field to the graveyard (a monster card "
            "standing in your spell and trap zones as an equip counts as a spell card).",
            [](ScenarioSetup& b) {
                EquipMonsterCard(b, 0, 6);
                b.Put(SetAt(0, 7, 1134)).Put(MonsterAt(1, 0, kPlain)).Put(SetAt(1, 6, kPlainTrap)).Turn(1, 2);
            },
            [](EffectScenario& s) { return SentAway(s, 0, 6); },
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_FALSE(Occupied(0, 6));
                EXPECT_EQ(InGraveyard(0, 71), 1) << "the event";
                ExpectBareOf71(0);
                EXPECT_FALSE(Occupied(1, 6)) << "1134's target";
                EXPECT_EQ(InGraveyard(1, kPlainTrap), 1);
            });
        r.human = {.popupAnswers = {1, 1, 1}, .pointer = Cycle({PointAt(0, 7).front(), PointAt(1, 6).front()})};
        r.after = After::Graveyard;
        return r;
    }(),
    // ------------------------------------------------ the zones a spell and trap card reaches
    {"the equip monster card and a set field spell go",
     1061,
     "Sends every card of the spell and trap zones and the field zones to the graveyard (a monster card standing "
     "there as an equip counts as a spell card).",
     Use::Hand,
     BackRowsOfEveryKind,
     {},
     [](EffectScenario&, const ScenarioResult&) {
         ExpectBackRowEmpty(0);
         ExpectBackRowEmpty(1);
         ExpectBystanderBare(0, Bystanders::kEquipHolderId);
         ExpectBystanderBare(1, Bystanders::kAttackerId);
         EXPECT_EQ(InGraveyard(1, 71), 1) << "the equip monster card";
         EXPECT_EQ(InGraveyard(1, kFieldSpell), 1) << "the set field spell";
         EXPECT_EQ(InGraveyard(0, kPlainTrap), 1);
         ExpectBareOf71(1);
         EXPECT_EQ(IdAt(0, 1), kPlain) << "monsters stay";
     }},
    {"the equip monster card and a set field spell back to the hand",
     1080,
     "Returns every other card of the spell and trap zones and the field zones to its owner's hand (a monster card "
     "standing there as an equip counts as a spell card).",
     Use::Hand,
     BackRowsOfEveryKind,
     {},
     [](EffectScenario&, const ScenarioResult&) {
         ExpectBackRowEmpty(0);
         ExpectBackRowEmpty(1);
         ExpectBystanderBare(0, Bystanders::kEquipHolderId);
         ExpectBystanderBare(1, Bystanders::kAttackerId);
         EXPECT_EQ(InHand(1, 71), 1) << "the equip monster card goes back to the hand";
         EXPECT_EQ(InHand(1, kFieldSpell), 1) << "the set field spell";
         EXPECT_EQ(InHand(0, kPlainTrap), 1);
         ExpectBareOf71(1);
         EXPECT_EQ(IdAt(0, 1), kPlain) << "monsters stay";
     }},
    {"a set field spell banished",
     1158,
     "Shows and banishes the target face-down card of the spell and trap zones or the field zones;",
     Use::Hand,
     [](ScenarioSetup& b) {
         SetFieldSpell(b, 1);
         b.Put(SetAt(1, 6, kPlainTrap));
     },
     {.popupAnswers = {1, 1, 1}, .pointer = PointAt(1, kPileField)},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(Occupied(1, kPileField));
         EXPECT_EQ(InBanished(1, kFieldSpell), 1);
         EXPECT_EQ(OwnBanished(1), 1) << "a spell: no copies go with it";
         EXPECT_EQ(IdAt(1, 6), kPlainTrap);
     }},
    {"the opponent's equip monster card returned",
     1539,
     "Returns the target card of your opponent's spell and trap zones or field zone to its owner's hand (a monster "
     "card standing there as an equip counts as a spell card).",
     Use::Hand,
     [](ScenarioSetup& b) {
         EquipMonsterCard(b, 1, 6);
         SetFieldSpell(b, 1);
     },
     {.pointer = PointAt(1, 6)},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(Occupied(1, 6));
         EXPECT_EQ(InHand(1, 71), 1);
         ExpectBareOf71(1);
     }},
    {"the opponent's set field spell returned",
     1539,
     "Returns the target card of your opponent's spell and trap zones or field zone to its owner's hand",
     Use::Hand,
     [](ScenarioSetup& b) {
         EquipMonsterCard(b, 1, 6);
         SetFieldSpell(b, 1);
     },
     {.pointer = PointAt(1, kPileField)},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(Occupied(1, kPileField));
         EXPECT_EQ(InHand(1, kFieldSpell), 1);
     }},
    {"the equip monster card and a set field spell sent",
     1094,
     "Sends the target card of your opponent's spell and trap zones or field zone to the graveyard (a monster card "
     "standing there as an equip counts as a spell card)",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         EquipMonsterCard(b, 1, 6);
         SetFieldSpell(b, 1);
     },
     {.popupAnswers = {1, 0}, .pointer = PointAt(1, 6)},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(Occupied(1, 6));
         EXPECT_EQ(InGraveyard(1, 71), 1);
         ExpectBareOf71(1);
         EXPECT_EQ(IdAt(1, kPileField), kFieldSpell);
     }},
    {"the field spell sent",
     1094,
     "Sends the target card of your opponent's spell and trap zones or field zone to the graveyard",
     Use::SetTrap,
     [](ScenarioSetup& b) { SetFieldSpell(b, 1); },
     {.popupAnswers = {1, 0}, .pointer = PointAt(1, kPileField)},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(Occupied(1, kPileField));
         EXPECT_EQ(InGraveyard(1, kFieldSpell), 1);
     }},
    {"the equip monster card and a set field spell returned",
     1521,
     "Returns two target cards of the spell and trap zones or the field zones to their owners' hands (a monster card "
     "standing there as an equip counts as a spell card).",
     Use::Flip,
     [](ScenarioSetup& b) {
         EquipMonsterCard(b, 1, 6);
         SetFieldSpell(b, 1);
         b.Put(SetAt(1, 7, kPlainTrap));
     },
     {.pointer = Cycle({PointAt(1, 6).front(), PointAt(1, kPileField).front()})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(Occupied(1, 6));
         EXPECT_FALSE(Occupied(1, kPileField));
         EXPECT_EQ(InHand(1, 71), 1);
         EXPECT_EQ(InHand(1, kFieldSpell), 1);
         EXPECT_EQ(IdAt(1, 7), kPlainTrap);
         ExpectBareOf71(1);
     },
     After::Monster},
    {"the field zone is not reached",
     83,
     "Sends the target card of the spell and trap zones to the graveyard if it is a trap",
     Use::Flip,
     [](ScenarioSetup& b) {
         SetFieldSpell(b, 1);
         b.Put(SetAt(1, 6, kPlainTrap));
     },
     // The pointer rests on the field zone first: no pick is taken there, and the set trap is.
     {.pointer = Cycle({PointAt(1, kPileField).front(), PointAt(1, 6).front()})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(IdAt(1, kPileField), kFieldSpell) << "the field zone is not among its zones";
         EXPECT_FALSE(FaceUp(1, kPileField));
         EXPECT_FALSE(Occupied(1, 6));
         EXPECT_EQ(InGraveyard(1, kPlainTrap), 1);
     },
     After::Monster},
    {"the tokens leave and land nowhere",
     1067,
     "Sends every card on the field to the graveyard; the {1920}, {1921}, {1922} and {1923}, which are no cards, leave "
     "the field and land in no pile.",
     Use::Hand,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1921);
         EquipMonsterCard(b, 1, 6);
         b.Put(MonsterAt(1, 1, 1921)).Put(MonsterAt(0, 1, 1921));
         for (int i = 0; i < 5; ++i)
             b.Put(InPile(0, kPileHand, kPlain3));
     },
     {.popupAnswers = {1, 1, 1, 1, 1, 1}, .pointer = {{.side = 0, .pile = kPileHand, .index = 0, .confirm = true}}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(0), 0) << "the five discards it costs";
         for (int side = 0; side < 2; ++side)
             for (int zone = 0; zone <= kPileField; ++zone)
                 EXPECT_FALSE(Occupied(side, zone)) << side << " " << zone;
         EXPECT_EQ(InGraveyard(0, kPlain3), 5);
         EXPECT_EQ(InGraveyard(1, 71), 1);
         EXPECT_EQ(InGraveyard(1, 277), 1);
         EXPECT_EQ(InGraveyard(0, 1921) + InGraveyard(1, 1921), 0) << "the tokens reach no graveyard";
         EXPECT_EQ(InGraveyard(1, Bystanders::kTokenId), 0);
         EXPECT_EQ(OwnBanished(0) + OwnBanished(1), 0);
     }},
    {"an equip monster card keeps its values",
     1154,
     "While it stays face up, every other face-up card in the spell and trap zones and the field zones that is not a "
     "trap is negated (a "
     "{277} carrying {71} keeps the values {71} gives it).",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1078);
         EquipMonsterCard(b, 1, 6);
         b.Put({.side = 1, .place = 7, .id = 1078});
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_NE(Duel().Slot(1, 7).flags & kZoneSuppressed, 0u) << "the continuous spell is negated";
         EXPECT_NE(DataCard(277).monster.def, 2000) << "the values are 71's, not 277's own";
         EXPECT_EQ(Atk(1, 0), 0) << "71 still gives 277 its values";
         EXPECT_EQ(Def(1, 0), 2000);
         ExpectBystanderBare(1, Bystanders::kAttackerId); // its equip spell is negated
     },
     After::Stays,
     nullptr,
     0,
     {},
     false,
     0,
     // The standby phase asks for 700 life points; the human's answers have run out (no).
     [](Later when) {
         if (when == Later::YourNextTurn) {
             EXPECT_EQ(ZonesHolding(0, 1154), 0) << "not kept: destroyed";
             EXPECT_EQ(OwnGraveyard(0), 1);
             // 1154 gone, the bystanders' equip spell gives its 300 again.
             ExpectBystanderStats(1, Bystanders::kAttackerId, DataCard(Bystanders::kAttackerId).monster.atk,
                                  DataCard(Bystanders::kAttackerId).monster.def, 300);
         }
     }},
    // ------------------------------------------------ 1232: its own player's 57 or 1901
    Event(
        "not offered with the opponent's 57 or its own face down", 1232,
        "Send your own face-up {57} or {1901} to the graveyard:",
        [](ScenarioSetup& b) {
            WithDataCard(b, 57);
            b.Put(InPile(0, kPileHand, 1232)).Put(MonsterAt(1, 0, 57)).Put(MonsterAt(0, 1, 57, false, true));
        },
        [](EffectScenario& s) {
            EXPECT_EQ(MenuOffer(s.Index(1232), kPileHand) & kOfferActivate, 0) << "offered";
            return s.Run([] { return 1; }, 10);
        }),
    // The pointer rests on the opponent's 57 first: the player's own is the one sent. The tokens
    // then fill every zone, and being no tributes leave the level 5 monster of the hand unoffered.
    {"its own 57 sent, the opponent's stays; no tributes",
     1232,
     "Send your own face-up {57} or {1901} to the graveyard: special summons a {1921} in face-up defence position into "
     "each of your free monster zones. The {1921} cannot be tributed for a normal summon or set, though a ritual "
     "summon may tribute them.",
     Use::Hand,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1921);
         WithDataCard(b, 57);
         b.Put(MonsterAt(0, 2, 57)).Put(MonsterAt(1, 0, 57));
         b.Monster(kNeedsATribute, {.atk = 2000, .level = 5}).Put(InPile(0, kPileHand, kNeedsATribute));
     },
     {.popupAnswers = {1, 1, 1, 1, 1, 1}, .pointer = Cycle({PointAt(1, 0).front(), PointAt(0, 2).front()})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(ZonesHolding(0, 1921), 5);
         EXPECT_EQ(InGraveyard(0, 57), 1) << "its player's own 57";
         EXPECT_EQ(IdAt(1, 0), 57) << "the opponent's stays";
         EXPECT_FALSE(SummonOffered(0)) << "the tokens are no tributes";
     }},
    // ------------------------------------------------ what comes later
    // Used in the opponent's battle phase: the two cards from the deck stand as face-down monsters
    // until that battle phase ends, then they are destroyed; the target monster stays.
    {"the two set cards destroyed as the battle phase ends",
     945,
     "Turns your target monster face down in defence position and sets two spell or trap cards from your deck (not "
     "{1541}, {1542}, {1543} or {1544}) beside it as face-down monsters; then the three are shuffled, and so is your "
     "deck. At the end of that battle phase, the two cards from your deck are destroyed.",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         b.Put(MonsterAt(0, 2, kPlain)).Put(MonsterAt(1, 0, kPlain2, true, true)).Turn(1, 3);
         b.Put(InPile(0, kPileDeck, kPlainSpell))
             .Put(InPile(0, kPileDeck, kPlainSpell))
             .Put(InPile(0, kPileDeck, kPlain3));
     },
     {.picks = {{0, 1}}, .pointer = PointAt(0, 2)},
     [](EffectScenario& s, const ScenarioResult&) {
         auto standing = [](uint16_t id) {
             int n = 0;
             for (int zone = 0; zone < 5; ++zone)
                 n += IdAt(0, zone) == id && !FaceUp(0, zone) && Defence(0, zone);
             return n;
         };
         EXPECT_EQ(standing(kPlain), 1) << "the target, face down in defence";
         EXPECT_EQ(standing(kPlainSpell), 2) << "two spells from the deck as face-down monsters";
         EXPECT_EQ(OwnDeck(0), 1);
         const ScenarioResult battle = BattleUpToItsEnd(s, 1);
         ASSERT_TRUE(battle.settled) << battle.dump;
         EXPECT_EQ(standing(kPlainSpell), 2) << "still there until the battle phase ends";
         const ScenarioResult end = EndOfBattle(s, 1);
         ASSERT_TRUE(end.settled) << end.dump;
         EXPECT_EQ(standing(kPlainSpell), 0) << "destroyed at the end of the battle phase";
         EXPECT_EQ(InGraveyard(0, kPlainSpell), 2);
         EXPECT_EQ(standing(kPlain), 1) << "the target stays";
     },
     After::Graveyard,
     nullptr,
     1},
    // ------------------------------------------------ equip bonuses switched off
    // The opponent's monster loses 303's 1000; 277 keeps what 71 gives it; the continuous spell is negated.
    {"equip bonuses switched off, 71's values kept",
     1537,
     "While it stays face up, every other face-up continuous card in the spell and trap zones is negated, and no "
     "equip card has any effect on its monster (a {277} carrying {71} keeps the values {71} gives it).",
     Use::Hand,
     [](ScenarioSetup& b) {
         EquippedWith303(b);
         EquipMonsterCard(b, 0, 6);
         b.Spell(1702, 3).Put({.side = 1, .place = 6, .id = 1702});
     },
     {},
     [](EffectScenario& s, const ScenarioResult&) {
         ASSERT_TRUE(s.Run(UntilStateChecksSettle).settled);
         EXPECT_EQ(Atk(1, 1), 1000) << "303 gives nothing";
         ExpectBystanderBare(1, Bystanders::kAttackerId);
         EXPECT_NE(Duel().Slot(1, 6).flags & kZoneSuppressed, 0u) << "the continuous spell is negated";
         EXPECT_EQ(Atk(0, 0), 0) << "277 keeps the values 71 gives it";
         EXPECT_EQ(Def(0, 0), 2000);
     },
     After::Stays},
    // The opponent equips 303 from the hand; 1136 answers: until the end of the turn no equip card
    // has any effect, 71 on 277 aside.
    [] {
        Row r = WithLater(
            Event(
                "answers an equip: bonuses off until the turn ends", 1136,
                "Until the end of the turn, every face-up continuous card in the spell and trap zones is negated, "
                "and no equip card has any effect on its monster (a {277} carrying {71} keeps the values {71} gives "
                "it).",
                [](ScenarioSetup& b) {
                    WithDataCard(b, 303).Put(InPile(1, kPileHand, 303));
                    b.Put(MonsterAt(1, 1, kPlain3)).Put(SetAt(0, 7, 1136)).Turn(1, 2);
                    EquipMonsterCard(b, 0, 6);
                },
                [](EffectScenario& s) { return s.Activate({.side = 1, .place = kPileHand}, 3000); },
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(Hand(1), 0);
                    EXPECT_GE(ZoneOf(1, 303), static_cast<int>(kPileSpell)) << "303 equipped";
                    EXPECT_EQ(Atk(1, 1), 2000) << "303 gives nothing this turn";
                    ExpectBystanderBare(1, Bystanders::kAttackerId); // nor its equip spell
                    EXPECT_EQ(Atk(0, 0), 0) << "277 keeps the values 71 gives it";
                    EXPECT_EQ(Def(0, 0), 2000);
                }),
            [](Later when) {
                if (when == Later::EndOfTurn) {
                    EXPECT_EQ(Atk(1, 1), 3000) << "303 gives again";
                    ExpectBystanderStats(1, Bystanders::kAttackerId, DataCard(Bystanders::kAttackerId).monster.atk,
                                         DataCard(Bystanders::kAttackerId).monster.def, 300);
                }
            });
        r.human = {.popupAnswers = {1, 1, 1}, .pointer = PointAt(0, 7)};
        r.computer = 1;
        r.after = After::Graveyard;
        return r;
    }(),
    // The opponent's 1417 attaches itself to the player's face-up continuous spell: 1136 is not asked.
    [] {
        Row r = Event(
            "never answers 1417", 1136,
            "It answers a card being equipped to a monster ({1417} attaching itself to a spell card does not "
            "count).",
            [](ScenarioSetup& b) {
                WithDataCard(b, 1417).Put(InPile(1, kPileHand, 1417));
                b.Spell(1702, 3).Put({.side = 0, .place = 6, .id = 1702});
                b.Put(SetAt(0, 7, 1136)).Put(MonsterAt(1, 1, kPlain)).Turn(1, 2);
            },
            [](EffectScenario& s) {
                ScenarioResult r = s.Activate({.side = 1, .place = kPileHand}, 3000);
                EXPECT_TRUE(s.Answers().asked.empty()) << "the player is asked";
                return r;
            },
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(Hand(1), 0);
                EXPECT_GE(ZoneOf(1, 1417), 5) << "1417 stays attached";
                EXPECT_EQ(IdAt(0, 7), 1136) << "still set";
                EXPECT_FALSE(FaceUp(0, 7));
            });
        // 1417's own words: its player's standby phase costs the spell's controller 500.
        r.later = [](Later when) {
            if (when == Later::YourNextTurn)
                EXPECT_EQ(Life(0), kStartLifePoints - 500);
        };
        r.human = {.popupAnswers = {1, 1, 1}, .pointer = PointAt(0, 7)};
        r.computer = 1;
        return r;
    }(),
    // 1065 taken from the opponent's graveyard and used at once: it acts, and costs 2000.
    {"the card taken costs 2000 when used",
     1091,
     "Adds a spell card from your opponent's graveyard to your hand. Using that card costs you 2000 life points",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1065).Put(InPile(1, kPileGraveyard, 1065));
         b.Put(InPile(0, kPileDeck, kPlain)).Put(MonsterAt(0, 1, kPlain));
     },
     {.popupAnswers = {1, 1, 1}, .picks = {{0}}},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(InHand(0, 1065), 1);
         EXPECT_EQ(OwnGraveyard(1), 0);
         EXPECT_NE(MenuOffer(s.Index(1065), kPileHand) & kOfferActivate, 0) << "offered";
         const ScenarioResult used = s.Activate({.side = 0, .place = kPileHand}, 3000);
         ASSERT_TRUE(used.legal && used.settled) << used.dump;
         EXPECT_EQ(InGraveyard(1, 1065), 1) << "used, to its owner's graveyard";
         EXPECT_EQ(InHand(0, kPlain), 1) << "1065's draw";
         EXPECT_EQ(OwnDeck(0), 0);
         EXPECT_EQ(Life(1), kStartLifePoints + 1000) << "1065's gain";
         EXPECT_EQ(Life(0), kStartLifePoints - 2000) << "the cost of the card taken";
     }},
    // Set face down, turned up and destroyed by the computer's attack: its flip effect does not act,
    // and the attacker still loses 500.
    [] {
        constexpr uint16_t kAttacker = 1661;
        Row r{
            "the attack that turns it up and destroys it",
            1254,
            "a monster that destroys it in battle loses 500 ATK and DEF, also when that attack is what turned it face "
            "up.",
            Use::Event,
            [](ScenarioSetup& b) {
                const MonsterSpec own = DataCard(1254).monster;
                b.Monster(kAttacker, {.atk = own.def + 1000, .def = 1500});
                b.Put(MonsterAt(0, 0, 1254, false, true)).Put(MonsterAt(1, 0, kAttacker)).Turn(1, 3);
            },
            {},
            [](EffectScenario&, const ScenarioResult& r) {
                EXPECT_TRUE(Logged(r, CmdAttackMonster)) << "the attack came";
                EXPECT_EQ(InGraveyard(0, 1254), 1) << "destroyed";
                EXPECT_EQ(Atk(1, 0), DataCard(1254).monster.def + 1000 - 500) << "the attacker loses 500 ATK";
                EXPECT_EQ(Def(1, 0), 1500 - 500) << "and 500 DEF";
                EXPECT_EQ(Life(0), kStartLifePoints) << "a defender takes no damage";
            },
            After::Monster,
            nullptr,
            1,
            [](EffectScenario& s) { return BattlePhase(s, 1); }};
        r.monsterEvent = true;
        return r;
    }(),
    // Face up with seven cards in its player's hand: the end phase's hand limit takes one, and the
    // opponent discards one for it.
    [] {
        Row r = WithLater(Event(
                              "the hand limit's discard counts", 1142,
                              "each later time a card of your hand is discarded, by an effect or to keep to the hand "
                              "limit at the end "
                              "of the turn, your opponent discards a card",
                              [](ScenarioSetup& b) {
                                  WithDataCard(b, 1142).Put({.side = 0, .place = 6, .id = 1142});
                                  for (int i = 0; i < 7; ++i)
                                      b.Put(InPile(0, kPileHand, kPlain));
                                  for (int i = 0; i < 3; ++i)
                                      b.Put(InPile(1, kPileHand, kPlain2));
                                  Decks(b);
                              },
                              [](EffectScenario& s) { return s.Run([] { return 1; }, 10); }),
                          [](Later when) {
                              if (when == Later::EndOfTurn) {
                                  EXPECT_EQ(Hand(0), 6) << "the hand limit";
                                  EXPECT_EQ(InGraveyard(0, kPlain), 1);
                                  EXPECT_EQ(Hand(1), 2) << "the opponent discards one for it";
                                  EXPECT_EQ(InGraveyard(1, kPlain2), 1);
                              }
                          });
        r.human = {.popupAnswers = {1, 1, 1}, .discard = OnHand(0, 0)};
        r.computer = 1;
        r.after = After::Stays;
        return r;
    }(),
    // ------------------------------------------------ answers a later event of the same effect replaces
    // Set, it answers a plain draw and stays face up; it is not offered for a draw its spell follows
    // with something more. Face up, every draw of the opponent outside the draw phase counts.
    OpponentDraws("answers a plain draw", 1010, true, kAnswers1141,
                  [](EffectScenario&, const ScenarioResult&) {
                      EXPECT_TRUE(FaceUp(0, 6)) << "used";
                      EXPECT_EQ(Hand(1), 2) << "1010's two cards";
                      EXPECT_EQ(OwnDeck(1), 4);
                  }),
    OpponentDraws("not offered for 1065's draw", 1065, true, kAnswers1141,
                  [](EffectScenario& s, const ScenarioResult&) {
                      EXPECT_TRUE(s.Answers().asked.empty()) << "asked";
                      EXPECT_FALSE(FaceUp(0, 6)) << "still set";
                      EXPECT_EQ(Hand(1), 1) << "1065's card";
                      EXPECT_EQ(OwnDeck(1), 5);
                      EXPECT_EQ(Life(0), kStartLifePoints + 1000) << "1065's gain";
                  }),
    OpponentDraws("not offered for 968's draw", 968, true, kAnswers1141,
                  [](EffectScenario& s, const ScenarioResult&) {
                      EXPECT_TRUE(s.Answers().asked.empty()) << "asked";
                      EXPECT_FALSE(FaceUp(0, 6)) << "still set";
                      EXPECT_EQ(OwnDeck(1), 3) << "968's three cards";
                      EXPECT_EQ(Hand(1), 1) << "two discarded";
                      EXPECT_EQ(OwnGraveyard(1), 3) << "968 and the two discards";
                  }),
    OpponentDraws("face up, 1065's draw counts", 1065, false, kWhileFaceUp1141,
                  [](EffectScenario&, const ScenarioResult&) {
                      EXPECT_EQ(Hand(1), 1) << "1065's card";
                      EXPECT_EQ(OwnDeck(1), 5);
                      EXPECT_EQ(Life(0), kStartLifePoints + 1000) << "1065's gain";
                      EXPECT_EQ(Hand(0), 2) << "two cards for the opponent's draw";
                      EXPECT_EQ(OwnDeck(0), 4);
                  }),
    OpponentDraws("face up, 968's draw counts", 968, false, kWhileFaceUp1141,
                  [](EffectScenario&, const ScenarioResult&) {
                      EXPECT_EQ(OwnDeck(1), 3) << "968's three cards";
                      EXPECT_EQ(Hand(1), 1) << "two discarded";
                      EXPECT_EQ(OwnGraveyard(1), 3) << "968 and the two discards";
                      EXPECT_EQ(Hand(0), 2) << "two cards for the opponent's draw";
                      EXPECT_EQ(OwnDeck(0), 4);
                  }),
    // ------------------------------------------------ hidden conditions
    EndPhaseOf552("given with 501 life points and a free zone", 501, false, true),
    EndPhaseOf552("not asked with 500 life points", 500, false, false),
    EndPhaseOf552("not asked with no free zone on the other side", 8000, true, false),
    // 1528 and two pieces face up; the opponent's monster sends one piece away: 1528 and the other go too.
    Event(
        "one piece sent away: 1528 and the other pieces go", 1528,
        "When this card or a piece leaves the field, this card and every piece go to the graveyard.",
        [](ScenarioSetup& b) {
            WithDataCard(b, 1528).Put({.side = 0, .place = 5, .id = 1528});
            WithDataCard(b, 1541).Put({.side = 0, .place = 6, .id = 1541});
            WithDataCard(b, 1542).Put({.side = 0, .place = 7, .id = 1542});
            b.Put(MonsterAt(1, 0, kPlain)).Put(MonsterAt(0, 0, kPlain2));
        },
        [](EffectScenario& s) {
            const ScenarioResult r = SentAway(s, 0, 7);
            EXPECT_TRUE(s.Run(UntilStateChecksSettle).settled);
            return r;
        },
        [](EffectScenario&, const ScenarioResult&) {
            for (int zone : {5, 6, 7})
                EXPECT_FALSE(Occupied(0, zone)) << "zone " << zone;
            for (uint16_t id : {1528, 1541, 1542})
                EXPECT_EQ(InGraveyard(0, id), 1) << id;
            EXPECT_EQ(IdAt(0, 0), kPlain2) << "the other cards stay, the bystanders' too";
        }),
    // Said no, the monster it destroyed stays in the graveyard.
    [] {
        constexpr uint16_t kWeak = 1662;
        Row r{"asks first: said no, the monster stays in the graveyard",
              1340,
              "You may special summon the monster it destroyed from the graveyard to your side, in the position you "
              "choose.",
              Use::Event,
              [](ScenarioSetup& b) {
                  WithDataCard(b, 1340).Put(MonsterAt(0, 0, 1340));
                  b.Monster(kWeak, {.atk = 100, .def = 100}).Put(MonsterAt(1, 0, kWeak));
              },
              // The player attacks with it through the pointer, and says no when asked.
              {.popupAnswers = {0, 0, 0}, .pointer = OneAttack(0, 0, 0)},
              [](EffectScenario& s, const ScenarioResult&) {
                  EXPECT_FALSE(s.Answers().asked.empty()) << "the player is asked";
                  EXPECT_EQ(Life(1), kStartLifePoints - (DataCard(1340).monster.atk - 100));
                  EXPECT_FALSE(Occupied(1, 0)) << "destroyed in battle";
                  EXPECT_EQ(InGraveyard(1, kWeak), 1) << "it stays in the graveyard";
                  EXPECT_EQ(ZonesHolding(0, kWeak), 0);
                  EXPECT_EQ(IdAt(0, 0), 1340);
              },
              After::Monster,
              nullptr,
              0,
              [](EffectScenario& s) { return BattlePhase(s, 0); },
              true};
        return r;
    }(),
    // ------------------------------------------------ a fixed list of cards, named
    TurnedBy1247("1010 of its list acts on the other player", 1010,
                 [](EffectScenario&, const ScenarioResult&) {
                     EXPECT_EQ(InGraveyard(0, 1247), 1) << "used";
                     EXPECT_EQ(Hand(0), 2) << "the player draws 1010's two cards";
                     EXPECT_EQ(OwnDeck(0), 4);
                     EXPECT_EQ(Hand(1), 0) << "its user draws none";
                 }),
    TurnedBy1247("462, outside its list, is not answered", 462,
                 [](EffectScenario& s, const ScenarioResult&) {
                     EXPECT_TRUE(s.Answers().asked.empty()) << "asked";
                     EXPECT_EQ(IdAt(0, 6), 1247) << "still set";
                     EXPECT_EQ(Hand(1), 2) << "462's two cards for its user";
                     EXPECT_EQ(OwnDeck(1), 4);
                 }),
    // 1065 taken, then discarded by the player as the cost of their 1023: 2000 again.
    {"the card taken costs 2000 when discarded by choice",
     1091,
     "Using that card costs you 2000 life points, and so does discarding it by your own choice.",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1065).Put(InPile(1, kPileGraveyard, 1065));
         WithDataCard(b, 1023).Put(InPile(0, kPileHand, 1023));
         b.Put(MonsterAt(1, 0, kPlain));
     },
     {.popupAnswers = {1, 1, 1, 1}, .picks = {{0}}, .pointer = PointAt(1, 0), .discard = OnHand(0, 0)},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(InHand(0, 1065), 1);
         const ScenarioResult used = s.Activate({.side = 0, .place = kPileHand, .index = 0}, 3000);
         ASSERT_TRUE(used.legal && used.settled) << used.dump;
         EXPECT_EQ(Hand(0), 0);
         EXPECT_EQ(InGraveyard(1, 1065), 1) << "discarded, to its owner's graveyard";
         EXPECT_EQ(InGraveyard(0, 1023), 1);
         EXPECT_FALSE(Occupied(1, 0)) << "1023's target";
         EXPECT_EQ(InGraveyard(1, kPlain), 1);
         EXPECT_EQ(Life(0), kStartLifePoints - 2000) << "the discard of the card taken";
     }},
};

constexpr uint32_t kBattleBystanders = kAttacker | kToken | kFaceDown | kEquipMonster;
constexpr const char* kComputerPicksItsBattles =
    "the computer picks its attacks in the battle the row plays: more monsters on either side change which battles "
    "it fights";
constexpr const char* kFourFreeZones =
    "the card needs four free monster zones on its player's side, and the row reads the tokens as its player's only "
    "monsters, none of them a tribute";

// The rows whose premise a bystander breaks, named "card name", with the reason.
const std::vector<Row> kSortedRows = LeavingNamed(
    kRows,
    {
        {"1079 a set field spell", kSetFieldSpell, kOwnSetFieldSpell},
        {"671 the equip monster card and the field zone", kSetFieldSpell, kOwnSetFieldSpell},
        {"585 a set field spell among the two", kSetFieldSpell, kOwnSetFieldSpell},
        {"1902 no tribute for a level 5 monster", kFaceDown | kEquipMonster, kFourFreeZones},
        {"1245 a token sent away reaches no graveyard", kFaceDown | kEquipMonster, kFourFreeZones},
        {"1062 answers 671: the equip monster card and the field zone go", kSetFieldSpell | kSetTrap,
         "the row's own set field spell stands in the opponent's field zone, and the set trap bystander is a second "
         "1062, which the runner would count as the card staying on the field"},
        {"1061 the equip monster card and a set field spell go", kSetFieldSpell, kOwnSetFieldSpell},
        {"1080 the equip monster card and a set field spell back to the hand", kSetFieldSpell, kOwnSetFieldSpell},
        {"1158 a set field spell banished", kSetFieldSpell, kOwnSetFieldSpell},
        {"1539 the opponent's equip monster card returned", kSetFieldSpell, kOwnSetFieldSpell},
        {"1539 the opponent's set field spell returned", kSetFieldSpell, kOwnSetFieldSpell},
        {"1094 the equip monster card and a set field spell sent", kSetFieldSpell, kOwnSetFieldSpell},
        {"1094 the field spell sent", kSetFieldSpell, kOwnSetFieldSpell},
        {"1521 the equip monster card and a set field spell returned", kSetFieldSpell, kOwnSetFieldSpell},
        {"83 the field zone is not reached", kSetFieldSpell, kOwnSetFieldSpell},
        {"1232 its own 57 sent, the opponent's stays; no tributes", kFaceDown | kEquipMonster,
         "the row reads a token in each of its player's five monster zones, and the tokens as its player's only "
         "monsters, none of them a tribute"},
        {"945 the two set cards destroyed as the battle phase ends", kBattleBystanders, kComputerPicksItsBattles},
        {"1254 the attack that turns it up and destroys it", kBattleBystanders, kComputerPicksItsBattles},
        {"552 given with 501 life points and a free zone", kAttacker | kDefender | kToken,
         "the row sets how many of the opponent's monster zones are free: one, or none"},
        {"552 not asked with 500 life points", kAttacker | kDefender | kToken,
         "the row sets how many of the opponent's monster zones are free: one, or none"},
        {"552 not asked with no free zone on the other side", kAttacker | kDefender | kToken,
         "the row sets how many of the opponent's monster zones are free: one, or none"},
        {"1528 one piece sent away: 1528 and the other pieces go", kContinuousSpell,
         "1528 and its two pieces take three of its player's spell and trap zones, 71 and the set trap the other two"},
    },
    [](const Row& row) { return std::to_string(row.card) + " " + row.name; });

INSTANTIATE_TEST_SUITE_P(Cards, CardWordsClasses, ::testing::ValuesIn(kSortedRows), CaseName);

// Every quick spell as its kind line says, on one board with cards of every kind on both sides:
// from the hand it is never offered in the opponent's turn; set this turn it is not offered; set
// from an earlier turn it is offered in the opponent's turn just when the hand's copy is in its
// player's own turn.
std::vector<uint16_t> QuickSpells()
{
    std::vector<uint16_t> ids;
    for (const Datagen::CatalogueCard& card : Datagen::CardCatalogue({}))
        if (card.kind == Datagen::CardKind::Spell && card.magicKind == 5)
            ids.push_back(card.id);
    return ids;
}

class QuickSpellKindLine : public ResolveFixture, public ::testing::WithParamInterface<uint16_t> {};

// Whether side 0 is offered the card, put by `place` on the board, in a turn of `turnSide`.
bool OfferedAt(uint16_t id, const ScenarioPlace& place, int turnSide)
{
    ScenarioSetup b;
    WithDataCard(b, id).Put(place);
    b.Monster(kPlain).Monster(kPlain2, {.atk = 1500, .def = 1200}).Monster(kPlain3, {.atk = 2000, .def = 500});
    b.Spell(kPlainSpell).Trap(kPlainTrap);
    b.Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(0, 1, kPlain2, true, true)).Put(MonsterAt(1, 0, kPlain2));
    b.Put(MonsterAt(1, 1, kPlain3, false, true)).Put(MonsterAt(1, 2, kPlain, true, true));
    b.Put(SetAt(1, 6, kPlainTrap)).Put(SetAt(1, 7, kPlainSpell)).Put(SetAt(0, 8, kPlainTrap));
    b.Put(InPile(0, kPileGraveyard, kPlain3)).Put(InPile(1, kPileGraveyard, kPlain3));
    b.Put(InPile(0, kPileHand, kPlain)).Put(InPile(1, kPileHand, kPlain)).Turn(turnSide, 2);
    Decks(b);
    EffectScenario s(CardEffectTable::Records(), b);
    const RealContinuousEffects continuous;
    return (MenuOffer(s.Index(id), place.place) & kOfferActivate) != 0;
}

TEST_P(QuickSpellKindLine, OfferedAsItsKindLineSays)
{
    const uint16_t id = GetParam();
    SCOPED_TRACE(kQuickSpellWords);
    EXPECT_NE(EnglishDescription(id).find(kQuickSpellWords), std::string::npos) << "its kind line";
    EXPECT_FALSE(OfferedAt(id, InPile(0, kPileHand, id), 1)) << "from the hand in the opponent's turn";
    EXPECT_FALSE(OfferedAt(id, {.side = 0, .place = 6, .id = id, .faceUp = false}, 0)) << "set this turn";
    EXPECT_EQ(OfferedAt(id, SetAt(0, 6, id), 1), OfferedAt(id, InPile(0, kPileHand, id), 0))
        << "set from an earlier turn in the opponent's turn, against the hand's copy in its player's own turn";
}

INSTANTIATE_TEST_SUITE_P(Cards, QuickSpellKindLine, ::testing::ValuesIn(QuickSpells()),
                         [](const ::testing::TestParamInfo<uint16_t>& info) { return std::to_string(info.param); });

} // namespace Catalogue::Played::WordsClasses
