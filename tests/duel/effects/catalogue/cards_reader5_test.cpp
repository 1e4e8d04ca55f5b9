// Effect cards read by a fifth reader who did not write their words, each played on the board the
// fixture fills with bystanders on both sides (catalogue_fixture.h): a change to any card the row
// does not read fails it, so what a card touches beyond its words shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "board_watch.h"
#include "catalogue_fixture.h"
#include "datagen/dialog_texts.h"
#include "duel/effects/ritual/ritual.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/summon/pending_move.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::ReaderFive {

using namespace TestSupport;

class CardsReadByReaderFive : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CardsReadByReaderFive, DoesWhatItsWordsSay) { Play(GetParam()); }

// ---------------------------------------------------------------- where the bystanders stand

// The fixture puts each bystander in the highest free zone of its side; the rows here keep those
// zones free, so the bystanders stand where these say (each row reads the id there first).
constexpr int kTheirAttackerZone = 4; // 226 carrying 324 (spell zone 9)
constexpr int kTheirDefenderZone = 3; // 449
constexpr int kTheirTokenZone = 2;    // 1922
constexpr int kTheirEquipZone = 9;    // 324
constexpr int kTheirSetSpellZone = 8; // 1065
constexpr int kTheirContTrapZone = 7; // 1152
constexpr int kOwnHolderZone = 4;     // 277 carrying 71 (spell zone 9)
constexpr int kOwnFaceDownZone = 3;   // 40
constexpr int kOwnEquipMonsterZone = 9;
constexpr int kOwnSetTrapZone = 8;     // 1062
constexpr int kOwnContSpellZone = 7;   // 1352
constexpr int kBystanderAtk226 = 1400; // 226's own values, without 324's 300
constexpr int kBystanderDef226 = 1300;

// A card of a zone gone to its owner's graveyard.
void ExpectSent(int side, int zone, uint16_t id)
{
    EXPECT_FALSE(Occupied(side, zone)) << id << " leaves zone " << zone;
    EXPECT_EQ(InGraveyard(side, id), 1) << id << " in the graveyard of side " << side;
}

// A card standing where it stood, face down.
void ExpectStillSet(int side, int zone, uint16_t id)
{
    EXPECT_EQ(IdAt(side, zone), id);
    EXPECT_FALSE(FaceUp(side, zone)) << id << " set again";
}

// 226 with 324 gone: its own values.
void ExpectAttackerBare() { ExpectBystanderStats(1, Bystanders::kAttackerId, kBystanderAtk226, kBystanderDef226, 0); }

// ---------------------------------------------------------------- the starts

ScenarioResult TheirHandSpell(EffectScenario& s) { return s.Activate({.side = 1, .place = kPileHand}, 3000); }
ScenarioResult TheirBattle(EffectScenario& s) { return BattlePhase(s, 1); }
// The opponent's card set in their spell and trap zone 6 in an earlier turn, used now.
ScenarioResult TheirSetCard(EffectScenario& s) { return s.Activate({.side = 1, .place = 6}, 3000); }

// The card set in spell and trap zone 5 in an earlier turn.
void SetInZone5(ScenarioSetup& b, uint16_t card) { WithDataCard(b, card).Put(SetAt(0, kPileSpell, card)); }

// A card set in zone 5 that the row's event starts, on the row's board, the opponent played by the
// computer; asked, the player says yes.
Row Answer(const char* name, uint16_t card, const char* words, std::function<void(ScenarioSetup&)> board,
           std::function<ScenarioResult(EffectScenario&)> start,
           std::function<void(EffectScenario&, const ScenarioResult&)> check, After after = After::Graveyard)
{
    Row r{name,
          card,
          words,
          Use::Event,
          [card, board = std::move(board)](ScenarioSetup& b) {
              SetInZone5(b, card);
              if (board)
                  board(b);
          },
          {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(0, kPileSpell))},
          std::move(check),
          after};
    r.start = std::move(start);
    r.computer = 1;
    return r;
}

Row WithHuman(Row r, HumanScript human)
{
    r.human = std::move(human);
    return r;
}

Row Later5(Row r, LaterCheck later)
{
    r.later = std::move(later);
    return r;
}

// ---------------------------------------------------------------- 1009, 223, 1079, 1094: one card of the back row

constexpr const char* kWords1009 =
    "Sends the target card of the spell and trap zones or the field zone (a face-up trap cannot be the target) to "
    "the graveyard unless it is a trap (a monster card standing there as an equip counts as a spell card); a "
    "face-down target is first turned face up and shown, and a trap is turned face down again.";
constexpr const char* kWords223 =
    "Sends the target card of the spell and trap zones to the graveyard if it is a trap; a face-down target is first "
    "turned face up and shown, and turned face down again if it is not a trap.";
constexpr const char* kWords1079 =
    "Sends the target card of the spell and trap zones or the field zones to the graveyard (a monster card standing "
    "there as an equip counts as a spell card).";

Row BackRowTarget(const char* name, uint16_t card, const char* words, Use use, int side, int zone,
                  std::function<void()> check)
{
    return {name,
            card,
            words,
            use,
            {},
            {.popupAnswers = {1, 1}, .pointer = Cycle(PointAt(side, zone))},
            [check = std::move(check)](EffectScenario&, const ScenarioResult&) { check(); },
            use == Use::Flip ? After::Monster : After::Graveyard};
}

const std::vector<Row> kBackRowRows = {
    BackRowTarget("its own set trap shown and set again", 1009, kWords1009, Use::Hand, 0, kOwnSetTrapZone,
                  [] { ExpectStillSet(0, kOwnSetTrapZone, Bystanders::kSetTrapId); }),
    BackRowTarget("the opponent's set spell sent", 1009, kWords1009, Use::Hand, 1, kTheirSetSpellZone,
                  [] { ExpectSent(1, kTheirSetSpellZone, Bystanders::kSetSpellId); }),
    // A face-up trap is no target: the pointer on it picks nothing, the set spell beside it is picked.
    {"a face-up trap is no target",
     1009,
     kWords1009,
     Use::Hand,
     {},
     {.pointer = Cycle({PointAt(1, kTheirContTrapZone).front(), PointAt(1, kTheirSetSpellZone).front()})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(IdAt(1, kTheirContTrapZone), Bystanders::kContinuousTrapId);
         ExpectSent(1, kTheirSetSpellZone, Bystanders::kSetSpellId);
     }},
    BackRowTarget("its own face-up field spell sent", 1009, kWords1009, Use::Hand, 0, kPileField,
                  [] { ExpectSent(0, kPileField, Bystanders::kFieldSpellId); }),
    BackRowTarget("the opponent's set spell shown and set again", 223, kWords223, Use::Flip, 1, kTheirSetSpellZone,
                  [] { ExpectStillSet(1, kTheirSetSpellZone, Bystanders::kSetSpellId); }),
    BackRowTarget("its own set trap sent", 223, kWords223, Use::Flip, 0, kOwnSetTrapZone,
                  [] { ExpectSent(0, kOwnSetTrapZone, Bystanders::kSetTrapId); }),
    BackRowTarget("the opponent's face-up continuous trap sent", 223, kWords223, Use::Flip, 1, kTheirContTrapZone,
                  [] { ExpectSent(1, kTheirContTrapZone, Bystanders::kContinuousTrapId); }),
    BackRowTarget("its own face-up continuous spell sent", 1079, kWords1079, Use::Hand, 0, kOwnContSpellZone,
                  [] { ExpectSent(0, kOwnContSpellZone, Bystanders::kContinuousSpellId); }),
    BackRowTarget("the opponent's equip spell sent, its monster bare", 1079, kWords1079, Use::Hand, 1, kTheirEquipZone,
                  [] {
                      ExpectSent(1, kTheirEquipZone, Bystanders::kEquipSpellId);
                      ExpectAttackerBare();
                  }),
};

INSTANTIATE_TEST_SUITE_P(BackRow, CardsReadByReaderFive, ::testing::ValuesIn(kBackRowRows), CaseName);

// ---------------------------------------------------------------- 1062, 585, 1094, 1033: many cards of the back row

// 671 set by the opponent in an earlier turn, used in their main phase; 277 carrying 71 on their side.
void Their671(ScenarioSetup& b)
{
    WithDataCard(b, 671).Put(SetAt(1, 6, 671)).Turn(1, 2);
    WithDataCard(b, 277).Put(MonsterAt(1, 0, 277));
    WithDataCard(b, 71).Put({.side = 1, .place = kPileSpell, .id = 71});
    b.Modifier({.side = 1, .zone = 0, .sourceSide = 1, .sourceZone = kPileSpell, .kind = 1});
}

const std::vector<Row> kManyCardsRows = {
    Leaving(
        kSetTrap, "the set trap bystander is a second 1062, which would answer 671 too",
        Answer("671 negated, their whole back row sent", 1062,
               "Answers your opponent's {671}: negates it and sends every card of their spell and trap zones and field "
               "zone to the graveyard (a monster card standing there as an equip counts as a spell card).",
               Their671, TheirSetCard,
               [](EffectScenario&, const ScenarioResult&) {
                   EXPECT_EQ(InGraveyard(1, 671), 1);
                   for (int zone = kPileSpell; zone <= kPileField; ++zone)
                       EXPECT_FALSE(Occupied(1, zone)) << "their zone " << zone;
                   for (uint16_t id : {uint16_t{71}, Bystanders::kEquipSpellId, Bystanders::kSetSpellId,
                                       Bystanders::kContinuousTrapId, Bystanders::kSetFieldSpellId})
                       EXPECT_EQ(InGraveyard(1, id), 1) << id;
                   EXPECT_EQ(Atk(1, 0), DataCard(277).monster.atk) << "277 without 71";
                   EXPECT_EQ(Def(1, 0), DataCard(277).monster.def);
                   ExpectAttackerBare();
               })),
    {"its own set trap and the opponent's set spell",
     585,
     "Sends two target face-down cards of the spell and trap zones or the field zones to the graveyard; with fewer "
     "than two there, it does nothing.",
     Use::Flip,
     {},
     {.pointer = Cycle({PointAt(0, kOwnSetTrapZone).front(), PointAt(1, kTheirSetSpellZone).front()})},
     [](EffectScenario&, const ScenarioResult&) {
         ExpectSent(0, kOwnSetTrapZone, Bystanders::kSetTrapId);
         ExpectSent(1, kTheirSetSpellZone, Bystanders::kSetSpellId);
     },
     After::Monster},
    Leaving(
        kSetSpell | kSetFieldSpell, "one face-down card only on the field, where the words ask for two",
        Row{"one face-down card only",
            585,
            "Sends two target face-down cards of the spell and trap zones or the field zones to the graveyard; with "
            "fewer than two there, it does nothing.",
            Use::Flip,
            {},
            {.pointer = Cycle(PointAt(0, kOwnSetTrapZone))},
            [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(IdAt(0, kOwnSetTrapZone), Bystanders::kSetTrapId); },
            After::Monster}),
    {"the opponent's continuous trap sent, a spell of the hand set",
     1094,
     "Sends the target card of your opponent's spell and trap zones or field zone to the graveyard (a monster card "
     "standing there as an equip counts as a spell card); then you may set a spell or trap card from your hand.",
     Use::SetTrap,
     [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, kPlainSpell)); },
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle({PointAt(1, kTheirContTrapZone).front(), OnHand(0, 0)})},
     [](EffectScenario&, const ScenarioResult&) {
         ExpectSent(1, kTheirContTrapZone, Bystanders::kContinuousTrapId);
         const int zone = ZoneOf(0, kPlainSpell);
         EXPECT_GE(zone, kPileSpell) << "set from the hand";
         if (zone >= 0)
             EXPECT_FALSE(FaceUp(0, zone));
         EXPECT_EQ(Hand(0), 0);
     }},
    Later5({"the opponent's face-up continuous trap negated",
            1033,
            "While it stays face up, every other face-up trap card on the field is negated; the traps face up when "
            "it is used stay negated until the end of the turn.",
            Use::SetTrap,
            {},
            {.popupAnswers = {1, 1}},
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_NE(Duel().Slot(1, kTheirContTrapZone).flags & kZoneSuppressed, 0u) << "1152 negated";
                Seen(Field::Card, 1, kTheirContTrapZone);
                EXPECT_EQ(Duel().Slot(0, kOwnSetTrapZone).flags & kZoneSuppressed, 0u) << "a set trap is not";
            },
            After::Stays},
           [](Later) {
               EXPECT_NE(Duel().Slot(1, kTheirContTrapZone).flags & kZoneSuppressed, 0u) << "1152 still negated";
           }),
};

INSTANTIATE_TEST_SUITE_P(ManyCards, CardsReadByReaderFive, ::testing::ValuesIn(kManyCardsRows), CaseName);

// ---------------------------------------------------------------- monsters: every monster, every face-down card

constexpr uint16_t kRitualFrame = 1606; // a level 4 monster of the ritual frame

// 1106 flip summoned among the bystanders, each position question answered `answer`.
Row Turned1106(const char* name, uint16_t answer, bool faceUp)
{
    return {
        name,
        1106,
        "Sends every monster on the field to the graveyard; then each player turns over the top five cards of their "
        "deck one by one: a monster of level 4 or lower that can be normal summoned is special summoned in the "
        "position its player chooses (without room, it goes to the graveyard), any other card goes to their hand; "
        "the face-down monsters summoned so are then shuffled among their zones.",
        Use::Flip,
        [](ScenarioSetup& b) {
            // On top of the player's deck, a level 4 monster that cannot be normal summoned.
            b.Monster(kRitualFrame, {.level = 4, .frame = 3}).Put(InPile(0, kPileDeck, kRitualFrame));
            for (int side = 0; side < 2; ++side) {
                b.Put(InPile(side, kPileDeck, kPlain)).Put(InPile(side, kPileDeck, kPlainSpell));
                b.Put(InPile(side, kPileDeck, kPlain));
            }
        },
        {.popupAnswers = std::vector<uint16_t>(8, answer)},
        [faceUp](EffectScenario&, const ScenarioResult&) {
            // The decks from the top: (the player's: the monster that cannot be normal summoned), 1600, 1700,
            // 1600, then the bystanders 26, 37, 38.
            EXPECT_EQ(InHand(0, kRitualFrame), 1) << "a level 4 monster that cannot be normal summoned: to the hand";
            for (int side = 0; side < 2; ++side) {
                SCOPED_TRACE(side);
                const int ritual = side == 0 ? 1 : 0;
                EXPECT_EQ(Hand(side), 1 + ritual);
                EXPECT_EQ(InHand(side, kPlainSpell), 1) << "the spell turned over goes to the hand";
                EXPECT_EQ(Deck(side), 1 + ritual) << "five turned over";
                EXPECT_EQ(InDeck(side, Bystanders::kDeckIds[2]), 1);
                EXPECT_EQ(MonstersOf(side), 4 - ritual) << "two 1600, 26 and (37) summoned";
                for (int zone = 0; zone <= 4; ++zone)
                    if (Occupied(side, zone)) {
                        EXPECT_EQ(FaceUp(side, zone), faceUp) << zone;
                        EXPECT_EQ(Defence(side, zone), !faceUp) << zone;
                        Seen(Field::Stats, side, zone);
                        Seen(Field::Card, side, zone);
                    }
            }
            for (uint16_t id :
                 {uint16_t{1106}, Bystanders::kEquipHolderId, Bystanders::kFaceDownId, Bystanders::kEquipMonsterId})
                EXPECT_EQ(InGraveyard(0, id), 1) << id;
            for (uint16_t id : {Bystanders::kAttackerId, Bystanders::kDefenderId, Bystanders::kEquipSpellId})
                EXPECT_EQ(InGraveyard(1, id), 1) << id;
            EXPECT_EQ(OwnGraveyard(1), 3) << "the token reaches no graveyard";
            // The equips go with their monsters.
            EXPECT_FALSE(Occupied(0, kOwnEquipMonsterZone));
            EXPECT_FALSE(Occupied(1, kTheirEquipZone));
        },
        After::Monster};
}

const std::vector<Row> kEveryMonsterRows = {
    Turned1106("every monster sent, five cards turned over, the summoned ones face up", 0, true),
    Turned1106("the summoned ones set, as their player chooses", 1, false),
    {"every face-down card shown, none changed",
     1048,
     "Shows every face-down card on the field, yours too, for a moment.",
     Use::Flip,
     {},
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(FaceUp(0, kOwnFaceDownZone));
         EXPECT_FALSE(FaceUp(1, kTheirSetSpellZone));
         EXPECT_FALSE(FaceUp(0, kOwnSetTrapZone));
     },
     After::Monster},
};

INSTANTIATE_TEST_SUITE_P(EveryMonster, CardsReadByReaderFive, ::testing::ValuesIn(kEveryMonsterRows), CaseName);

// ---------------------------------------------------------------- answers to an attack

// A monster of 2000 ATK in attack position and a plain one in defence on the opponent's side.
void TheirAttackers(ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain3)).Put(MonsterAt(1, 1, kPlain, true, true)); }

const std::vector<Row> kAttackRows = {
    Answer("every attack-position monster of the attacker sent", 1056,
           "It answers your opponent's attack. Sends every attack-position monster of the attacking player to the "
           "graveyard.",
           TheirAttackers, TheirBattle,
           [](EffectScenario&, const ScenarioResult&) {
               ExpectSent(1, 0, kPlain3);
               ExpectSent(1, kTheirAttackerZone, Bystanders::kAttackerId);
               EXPECT_EQ(IdAt(1, 1), kPlain) << "in defence: stays";
               EXPECT_FALSE(Occupied(1, kTheirTokenZone)) << "the token in attack position goes, to no graveyard";
               ExpectSent(1, kTheirEquipZone, Bystanders::kEquipSpellId);
           }),
    Answer("life points of the attacker's ATK", 1098,
           "It answers your opponent's attack. Gain life points equal to the attacking monster's ATK.", TheirAttackers,
           TheirBattle,
           [](EffectScenario&, const ScenarioResult& r) {
               // The computer attacks first with the token, on 277 carrying 71: the trap answers that attack
               // and the player gains the token's ATK, which that battle then costs them again. 226 destroys
               // the face-down 40 and 1602 attacks directly.
               const DuelLogEntry* gain = Logged(r, CmdGainLifePoints);
               ASSERT_NE(gain, nullptr) << "no life points gained";
               EXPECT_EQ(gain->a, DataCard(Bystanders::kTokenId).monster.atk) << "the token's ATK";
               EXPECT_EQ(Life(0), kStartLifePoints + gain->a - gain->a - 2000);
               ExpectSent(0, kOwnHolderZone, Bystanders::kEquipHolderId);
               ExpectSent(0, kOwnEquipMonsterZone, Bystanders::kEquipMonsterId);
               ExpectSent(0, kOwnFaceDownZone, Bystanders::kFaceDownId);
           }),
};

INSTANTIATE_TEST_SUITE_P(Attacks, CardsReadByReaderFive, ::testing::ValuesIn(kAttackRows), CaseName);

// ---------------------------------------------------------------- spells of the main phase

const std::vector<Row> kMainPhaseRows = {
    {"a card discarded, the opponent's defender sent",
     1023,
     "Discard a card. Sends the target monster to the graveyard.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, kPlainTrap)); },
     {.pointer = Cycle(PointAt(1, kTheirDefenderZone)), .discard = OnHand(0, 0)},
     [](EffectScenario&, const ScenarioResult&) {
         ExpectSent(1, kTheirDefenderZone, Bystanders::kDefenderId);
         EXPECT_EQ(InGraveyard(0, kPlainTrap), 1);
         EXPECT_EQ(Hand(0), 0);
     }},
    {"the player's own monster and one of the opponent's sent",
     1059,
     "Send one of your monsters to the graveyard. Your opponent sends one of their monsters to the graveyard.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, kPlain)); },
     {.pointer = Cycle(PointAt(0, 0))},
     [](EffectScenario&, const ScenarioResult&) {
         ExpectSent(0, 0, kPlain);
         EXPECT_EQ(MonstersOf(1), 2) << "one of their three gone";
     },
     After::Graveyard,
     nullptr,
     1},
    {"the opponent's attacker turned face down",
     1072,
     "Discard two cards. Turns the target face-up monster face down.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, kPlainSpell)).Put(InPile(0, kPileHand, kPlainTrap)); },
     {.pointer = Cycle(PointAt(1, kTheirAttackerZone)), .discard = OnHand(0, 0)},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(0), 0);
         EXPECT_EQ(InGraveyard(0, kPlainSpell) + InGraveyard(0, kPlainTrap), 2);
         EXPECT_EQ(IdAt(1, kTheirAttackerZone), Bystanders::kAttackerId);
         EXPECT_FALSE(FaceUp(1, kTheirAttackerZone));
         // Not in the words: the equip spell it carried goes, as an equip goes when its monster turns face down.
         ExpectSent(1, kTheirEquipZone, Bystanders::kEquipSpellId);
     }},
    {"cards of both graveyards banished",
     1024,
     "Banishes up to five chosen cards from the graveyards.",
     Use::Hand,
     [](ScenarioSetup& b) {
         for (int i = 0; i < 3; ++i)
             b.Put(InPile(0, kPileGraveyard, kPlain)).Put(InPile(1, kPileGraveyard, kPlain2));
     },
     {.popupAnswers = {1, 1, 1}, .picks = {{0, 1, 2, 3, 4, 5, 6, 7}}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Banished(0) + Banished(1), 4 + 5) << "five more banished";
         EXPECT_EQ(Graveyard(0) + Graveyard(1), 8 - 5 + 1) << "1024 itself joins them";
     }},
    Later5({"the opponent skips their next draw",
            1090,
            "Your opponent skips their next draw.",
            Use::SetTrap,
            {},
            {},
            [](EffectScenario&, const ScenarioResult&) {},
            After::Graveyard},
           [](Later when) {
               if (when == Later::NextTurn) {
                   EXPECT_EQ(Hand(1), 0) << "no draw";
                   EXPECT_EQ(Deck(1), 3);
                   EXPECT_EQ(TopOfDeck(1), Bystanders::kDeckIds[0]) << "the deck in its order";
               }
           }),
    // 552 kept face up costs its player 300 in their standby phase: skipped, it costs nothing.
    Later5({"its own next standby skipped",
            1096,
            "You skip your next standby phase.",
            Use::Hand,
            [](ScenarioSetup& b) { WithDataCard(b, 552).Put(MonsterAt(0, 0, 552)); },
            {.popupAnswers = {0, 0, 0}},
            [](EffectScenario&, const ScenarioResult&) {}},
           [](Later when) {
               if (when == Later::YourNextTurn)
                   EXPECT_EQ(Life(0), kStartLifePoints) << "552's 300 in the standby phase skipped";
           }),
};

INSTANTIATE_TEST_SUITE_P(MainPhase, CardsReadByReaderFive, ::testing::ValuesIn(kMainPhaseRows), CaseName);

// ---------------------------------------------------------------- answers to the opponent's cards

ScenarioResult TheirSetSpell(EffectScenario& s) { return s.Activate({.side = 1, .place = kTheirSetSpellZone}, 3000); }
// The opponent's normal summon of their hand's first card into zone 0.
ScenarioResult TheirSummon(EffectScenario& s)
{
    return s.Run(
        [] {
            DuelEvent::BeginNormalSummon(1, 0, 0, 0, 1);
            return 1;
        },
        3000);
}

// The opponent's main phase, two cards in each deck besides the bystanders.
void TheirMainPhase(ScenarioSetup& b)
{
    b.Turn(1, 2);
    Decks(b, 2);
}

// The same with a card in a side's hand (a card of the data when `data`).
std::function<void(ScenarioSetup&)> TheirMainPhaseWith(int side, uint16_t handCard, bool data = false)
{
    return [side, handCard, data](ScenarioSetup& b) {
        TheirMainPhase(b);
        if (data)
            WithDataCard(b, handCard);
        b.Put(InPile(side, kPileHand, handCard));
    };
}

// 1065 (draw one; the opponent gains 1000) negated: no draw, no life points, the card gone.
void Expect1065Negated()
{
    ExpectSent(1, kTheirSetSpellZone, Bystanders::kSetSpellId);
    EXPECT_EQ(Hand(1), 0) << "no draw";
    EXPECT_EQ(Life(0), kStartLifePoints - 0 * 1000) << "no life points gained";
}

// 1090 set by the opponent.
void Their1090(ScenarioSetup& b) { WithDataCard(b, 1090).Put(SetAt(1, 6, 1090)); }

// The opponent's 1090 used: side 0 draws no card in its next turn.
void SkippedDrawOfSide0(Later when)
{
    if (when == Later::NextTurn)
        EXPECT_EQ(Hand(0), 0) << "the draw skipped";
    EXPECT_EQ(OwnDeck(0), 2);
}

const std::vector<Row> kAnswerRows = {
    WithHuman(
        Answer(
            "the opponent's spell negated for a discard", 1029,
            "It answers the activation of a spell card; usable only while you hold a card you can discard. Discard a "
            "card. Negates the activation of the card it answers and destroys it.",
            TheirMainPhaseWith(0, kPlainTrap), TheirSetSpell,
            [](EffectScenario&, const ScenarioResult&) {
                Expect1065Negated();
                EXPECT_EQ(InGraveyard(0, kPlainTrap), 1) << "the discard";
                EXPECT_EQ(Hand(0), 0);
            }),
        {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(0, kPileSpell)), .discard = OnHand(0, 0)}),
    Answer("the opponent's spell negated for half the life points", 1028,
           "It answers a normal summon, a flip summon, a monster summoned by its own rule, or the activation of a "
           "spell or trap card. Pay half your life points. Negates the summon or the activation it answers and "
           "destroys the card.",
           TheirMainPhase, TheirSetSpell,
           [](EffectScenario&, const ScenarioResult&) {
               ExpectSent(1, kTheirSetSpellZone, Bystanders::kSetSpellId);
               EXPECT_EQ(Hand(1), 0) << "no draw";
               EXPECT_EQ(Life(0), kStartLifePoints / 2);
           }),
    Answer(
        "the opponent's trap negated for 1000 life points", 1030,
        "It answers the activation of a trap card; usable only while you have more than 1000 life points. Pay 1000 "
        "life points. Negates the activation of the card it answers and destroys it.",
        [](ScenarioSetup& b) {
            TheirMainPhase(b);
            Their1090(b);
        },
        TheirSetCard,
        [](EffectScenario&, const ScenarioResult&) {
            ExpectSent(1, 6, 1090);
            EXPECT_EQ(Life(0), kStartLifePoints - 1000);
        },
        After::Graveyard),
    Later5(Answer(
               "with exactly 1000 life points it does not answer", 1030,
               "usable only while you have more than 1000 life points.",
               [](ScenarioSetup& b) {
                   TheirMainPhase(b);
                   Their1090(b);
                   b.Life(0, 1000);
               },
               TheirSetCard,
               [](EffectScenario&, const ScenarioResult&) {
                   ExpectSent(1, 6, 1090);
                   EXPECT_EQ(Life(0), 1000);
                   EXPECT_EQ(IdAt(0, kPileSpell), 1030) << "still set";
               },
               After::Monster),
           SkippedDrawOfSide0),
    WithHuman(
        Answer("the opponent's summon negated for one of the player's monsters", 1031,
               "It answers a normal summon, a flip summon or a monster summoned by its own rule. Send a monster other "
               "than the summoned one to the graveyard. Negates the card it answers and destroys it.",
               TheirMainPhaseWith(1, kPlain2), TheirSummon,
               [](EffectScenario&, const ScenarioResult&) {
                   EXPECT_FALSE(Occupied(1, 0));
                   EXPECT_EQ(InGraveyard(1, kPlain2), 1) << "the summoned monster destroyed";
                   EXPECT_EQ(Hand(1), 0);
                   ExpectSent(0, kOwnFaceDownZone, Bystanders::kFaceDownId);
               }),
        {.popupAnswers = {1, 1, 1, 1},
         .pointer = Cycle({PointAt(0, kPileSpell).front(), PointAt(0, kOwnFaceDownZone).front()})}),
    Answer(
        "the opponent's 1008 negated", 1021, "Answers your opponent's {1008} and negates it.",
        [](ScenarioSetup& b) {
            TheirMainPhaseWith(1, 1008, true)(b);
            b.Put(InPile(1, kPileGraveyard, kPlain3));
        },
        TheirHandSpell,
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(1, 1008), 1);
            EXPECT_EQ(InGraveyard(1, kPlain3), 1) << "nothing brought back";
            EXPECT_EQ(Hand(1), 0);
        }),
    Answer("the opponent's 336 negated, their monsters sent", 1022,
           "Answers your opponent's {336}: negates it and sends this card and all their monsters to the graveyard.",
           TheirMainPhaseWith(1, 336, true), TheirHandSpell,
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(InGraveyard(1, 336), 1);
               EXPECT_EQ(Hand(1), 0);
               EXPECT_EQ(MonstersOf(1), 0);
               EXPECT_EQ(MonstersOf(0), 2) << "the player's own stay";
               ExpectSent(1, kTheirEquipZone, Bystanders::kEquipSpellId);
           }),
};

INSTANTIATE_TEST_SUITE_P(Answers, CardsReadByReaderFive, ::testing::ValuesIn(kAnswerRows), CaseName);

// ---------------------------------------------------------------- equips and what stays face up

// A start that only lets the board settle: the row's check reads the menu.
ScenarioResult OnlyTheMenu(EffectScenario& s)
{
    return s.Run([] { return 1; }, 10);
}

// A row that only reads the action menu: the card of the hand (`handCard`, or the card itself) is
// not offered.
Row NotOffered(const char* name, uint16_t card, const char* words, std::function<void(ScenarioSetup&)> board,
               uint16_t handCard = 0)
{
    Row r{name,          card, words, Use::Event, std::move(board), {}, [](EffectScenario&, const ScenarioResult&) {},
          After::Monster};
    const uint16_t offered = handCard != 0 ? handCard : card;
    r.start = [offered](EffectScenario& s) {
        EXPECT_EQ(MenuOffer(s.Index(offered), kPileHand) & kOfferActivate, 0) << offered << " is offered";
        return OnlyTheMenu(s);
    };
    return r;
}

// The player's plain monster in monster zone 0.
void OwnPlain(ScenarioSetup& b) { b.Put(MonsterAt(0, 0, kPlain)); }

// Cards of the data put where the places say.
void PutDataCards(ScenarioSetup& b, std::initializer_list<ScenarioPlace> places)
{
    for (const ScenarioPlace& p : places)
        WithDataCard(b, p.id).Put(p);
}

// A row that only reads the menu: the player's monster in zone 0 is offered no attack.
Row AttackNotOffered(const char* name, uint16_t card, const char* words, std::function<void(ScenarioSetup&)> board)
{
    Row r{name,
          card,
          words,
          Use::Event,
          std::move(board),
          {},
          [](EffectScenario&, const ScenarioResult&) {
              Duel().turnCounter = 2;
              EXPECT_FALSE(AttackOffered(0)) << "an attack that cannot be paid";
          },
          After::Monster};
    r.start = OnlyTheMenu;
    return r;
}

// The first ritual monster of the ritual table.
uint16_t ARitualMonster() { return Ritual::RowMonster(Ritual::Table()[0]); }

// 1109 normal summoned from the hand (Use::Event) or flip summoned, a ritual monster in the deck.
Row Search1109(const char* name, Use use)
{
    Row r{name,
          1109,
          "When it is normal summoned or flip summoned, you may add a ritual monster from your deck to your hand; "
          "then your deck is shuffled.",
          use,
          [use](ScenarioSetup& b) {
              if (use == Use::Event)
                  PutDataCards(b, {InPile(0, kPileHand, 1109)});
              PutDataCards(b, {InPile(0, kPileDeck, ARitualMonster())});
          },
          {.popupAnswers = {1, 1, 1}, .picks = {{0}}},
          [](EffectScenario&, const ScenarioResult& r) {
              EXPECT_EQ(IdAt(0, 0), 1109);
              EXPECT_TRUE(FaceUp(0, 0));
              EXPECT_EQ(InHand(0, ARitualMonster()), 1);
              EXPECT_EQ(Hand(0), 1);
              EXPECT_EQ(OwnDeck(0), 0);
              EXPECT_NE(Logged(r, CmdShuffleDeck), nullptr) << "the deck is shuffled";
          },
          After::Monster};
    if (use == Use::Event)
        r.start = [](EffectScenario& s) {
            return s.Run(
                [] {
                    DuelEvent::BeginNormalSummon(0, 0, 0, 0, 1);
                    return 1;
                },
                3000);
        };
    return r;
}

const std::vector<Row> kEquipRows = {
    {"500 more, back on top of the deck when sent away",
     1042,
     "Equip it to a face-up monster: the monster gains 500 ATK and DEF while it stays equipped. When it is sent to "
     "the graveyard, from wherever it is, it returns to the top of your deck.",
     Use::Hand,
     OwnPlain,
     {.pointer = Cycle(PointAt(0, 0))},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(Atk(0, 0), 1500);
         EXPECT_EQ(Def(0, 0), 1500);
         const int zone = ZoneOf(0, 1042);
         ASSERT_GE(zone, kPileSpell);
         const ScenarioResult gone = s.Run([zone] {
             DuelAct::SendZoneToGraveyard(DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, kTheirAttackerZone).card)), 0,
                                          zone);
             return 1;
         });
         ASSERT_TRUE(gone.settled) << gone.dump;
         EXPECT_EQ(TopOfDeck(0), 1042) << "on top of the deck";
         EXPECT_EQ(InGraveyard(0, 1042), 0);
         EXPECT_EQ(Atk(0, 0), 1000);
         EXPECT_EQ(Deck(0), 4);
     },
     After::Monster},
    {"its monster cannot attack",
     1047,
     "Equip it to a face-up monster that is not of the Engine type. While it stays equipped, the monster cannot "
     "attack.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(0, 1, kPlain2)); },
     {.pointer = Cycle(PointAt(0, 0))},
     [](EffectScenario&, const ScenarioResult&) {
         Duel().turnCounter = 2;
         EXPECT_FALSE(AttackOffered(0)) << "equipped";
         EXPECT_TRUE(AttackOffered(1)) << "the other one may";
         EXPECT_GE(ZoneOf(0, 1047), kPileSpell);
     },
     After::Stays},
    {"an Engine monster is no target",
     1047,
     "Equip it to a face-up monster that is not of the Engine type.",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Monster(1604, {.type = TypeNamed("Engine")});
         b.Put(MonsterAt(0, 0, 1604)).Put(MonsterAt(0, 1, kPlain2));
     },
     {.pointer = Cycle({PointAt(0, 0).front(), PointAt(0, 1).front()})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(ZoneOf(0, 1047) >= kPileSpell, true);
         Seen(Field::Offers, 0, 1);
     },
     After::Stays},
    {"its monster loses 500",
     1058,
     "Equip it to a face-up monster of yours: the monster loses 500 ATK and DEF while it stays equipped.",
     Use::Hand,
     OwnPlain,
     {.pointer = Cycle(PointAt(0, 0))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Atk(0, 0), 500);
         EXPECT_EQ(Def(0, 0), 500);
     },
     After::Stays},
    Later5({"the opponent's defender taken, their standby gains them 1000",
            1068,
            "Equip it to a face-up monster of your opponent to take control of that monster while it stays equipped; "
            "when this card leaves the field, the monster goes back to your opponent. While it stays on the field, "
            "your opponent gains 1000 life points in each of their standby phases.",
            Use::Hand,
            {},
            {.pointer = Cycle(PointAt(1, kTheirDefenderZone))},
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_FALSE(Occupied(1, kTheirDefenderZone));
                EXPECT_GE(ZoneOf(0, Bystanders::kDefenderId), 0) << "taken";
                Seen(Field::Card, 0);
                Seen(Field::Stats, 0);
            },
            After::Stays},
           [](Later when) {
               if (when == Later::NextTurn)
                   EXPECT_EQ(Life(1), kStartLifePoints + 1000);
           }),
    {"1008 not offered while it is face up",
     1026,
     "While it stays face up, neither player can use {1008}",
     Use::Hand,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1008).Put(InPile(0, kPileHand, 1008)).Put(InPile(0, kPileGraveyard, kPlain));
     },
     {},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(MenuOffer(s.Index(1008), kPileHand) & kOfferActivate, 0) << "1008 offered";
     },
     After::Stays},
    {"500 damage for each card the opponent discards",
     1038,
     "While it stays face up, your opponent takes 500 damage for each card they discard.",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1071).Put(InPile(0, kPileHand, 1071));
         b.Put(InPile(1, kPileHand, kPlain3)).Put(InPile(1, kPileHand, kPlain3));
     },
     {.popupAnswers = {1, 1}},
     [](EffectScenario& s, const ScenarioResult&) {
         const ScenarioResult discard = s.Activate({.side = 0, .place = kPileHand}, 3000);
         ASSERT_TRUE(discard.legal && discard.settled) << discard.dump;
         EXPECT_EQ(Hand(1), 0);
         EXPECT_EQ(InGraveyard(1, kPlain3), 2);
         EXPECT_EQ(Life(1), kStartLifePoints - 2 * 500);
         EXPECT_EQ(Life(0), kStartLifePoints - 1000) << "1071's cost";
         EXPECT_EQ(InGraveyard(0, 1071), 1);
         EXPECT_EQ(Hand(0), 0);
     },
     After::Stays,
     nullptr,
     1},
    NotOffered(
        "with exactly 1000 life points 1071 is not offered", 1071,
        "Usable only while you have more than 1000 life points and your opponent holds a card.",
        [](ScenarioSetup& b) {
            WithDataCard(b, 1071).Put(InPile(0, kPileHand, 1071)).Put(InPile(1, kPileHand, kPlain)).Life(0, 1000);
        }),
    NotOffered("with four cards in the deck 1081 is not offered", 1081,
               "Usable only with five or more cards in your deck.",
               [](ScenarioSetup& b) {
                   WithDataCard(b, 1081).Put(InPile(0, kPileHand, 1081)).Put(InPile(0, kPileDeck, kPlain));
               }),
    {"monster cards discarded, a spell stays",
     1025,
     "Usable only while you hold a monster card. Discard a monster card from your hand, then up to two more if you "
     "wish.",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Put(InPile(0, kPileHand, kPlainSpell)).Put(InPile(0, kPileHand, kPlain)).Put(InPile(0, kPileHand, kPlain2));
     },
     {.popupAnswers = {1, 1, 1, 1}, .discard = OnHand(0, 1)},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(0), 1);
         EXPECT_EQ(InHand(0, kPlainSpell), 1);
         EXPECT_EQ(InGraveyard(0, kPlain) + InGraveyard(0, kPlain2), 2);
     }},
    Search1109("a ritual monster of the deck added on its normal summon", Use::Event),
    Search1109("a ritual monster of the deck added on its flip summon", Use::Flip),
};

INSTANTIATE_TEST_SUITE_P(Equips, CardsReadByReaderFive, ::testing::ValuesIn(kEquipRows), CaseName);

// ---------------------------------------------------------------- what lasts: battles, standby phases, the end phase

// The card of a side's zone sent to the graveyard by the other side's attacker bystander or, on
// side 1, by side 0's 277.
ScenarioResult SentByTheOtherSide(EffectScenario& s, int side, int zone)
{
    return s.Run([side, zone] {
        const int other = side ^ 1;
        const int by = other == 1 ? kTheirAttackerZone : kOwnHolderZone;
        DuelAct::SendZoneToGraveyard(DuelAct::Actor(other, CardIndexOf(Duel().Slot(other, by).card)), side, zone);
        return 1;
    });
}

// The opponent's battle phase, the computer declaring their attacks, run to its end.
ScenarioResult TheirComputerBattle(EffectScenario& s) { return ComputerBattlePhase(s, 1); }

// The card face up in zone 5, its player's standby phase started.
std::function<void(ScenarioSetup&)> FaceUpInItsStandby(uint16_t card, int life)
{
    return [card, life](ScenarioSetup& b) {
        WithDataCard(b, card).Put({.place = kPileSpell, .id = card}).Life(0, life).Turn(0, 1);
    };
}
ScenarioResult ItsStandby(EffectScenario& s) { return s.Run(StandbyStep, 3000); }

// 1095 used, 1601 brought back from the graveyard; then the opponent's monster sends away 1095
// (`cardLeaves`) or 1601, and the other goes to the graveyard too.
Row Bound1095(const char* name, bool cardLeaves)
{
    return {name,
            1095,
            "Special summons the chosen monster from your graveyard; when this card leaves the field (destroyed, or "
            "sent away any other way), that monster is destroyed, and when that monster goes to the graveyard, so "
            "does this card.",
            Use::SetTrap,
            [](ScenarioSetup& b) { b.Put(InPile(0, kPileGraveyard, kPlain2)); },
            {.popupAnswers = {1, 1, 1}, .picks = {{1}}},
            [cardLeaves](EffectScenario& s, const ScenarioResult&) {
                const int zone = ZoneOf(0, kPlain2);
                ASSERT_GE(zone, 0) << "summoned";
                EXPECT_LE(zone, 4);
                const ScenarioResult gone = SentByTheOtherSide(s, 0, cardLeaves ? int{kPileSpell} : zone);
                ASSERT_TRUE(gone.settled) << gone.dump;
                EXPECT_EQ(InGraveyard(0, kPlain2), 1) << "its monster in the graveyard";
                EXPECT_FALSE(Occupied(0, zone));
            }};
}

// A row the end phase of the board's turn starts, with what it expects later.
Row InTheEndPhase(Row r, LaterCheck later)
{
    r.start = [](EffectScenario& s) { return s.Run(EndStep, 3000); };
    r.later = std::move(later);
    return r;
}

const std::vector<Row> kLastingRows = {
    Row{"traps face up when it is used stay negated after it leaves, until the end of the turn",
        1033,
        "While it stays face up, every other face-up trap card on the field is negated; the traps face up when it is "
        "used stay negated until the end of the turn.",
        Use::SetTrap,
        {},
        {.popupAnswers = {1, 1}},
        [](EffectScenario& s, const ScenarioResult&) {
            const ScenarioResult gone = SentByTheOtherSide(s, 0, kPileSpell);
            ASSERT_TRUE(gone.settled) << gone.dump;
            EXPECT_EQ(InGraveyard(0, 1033), 1);
            EXPECT_NE(Duel().Slot(1, kTheirContTrapZone).flags & kZoneSuppressed, 0u) << "1152 still negated";
            Seen(Field::Card, 1, kTheirContTrapZone);
        },
        After::Graveyard,
        nullptr,
        0,
        {},
        false,
        0,
        [](Later when) {
            if (when == Later::EndOfTurn)
                EXPECT_EQ(Duel().Slot(1, kTheirContTrapZone).flags & kZoneSuppressed, 0u) << "1152 works again";
        }},
    Answer(
        "no monster of the player destroyed in battle, no battle damage", 1055,
        "Until the end of the turn, your monsters are not destroyed in battle and you take no battle damage.",
        [](ScenarioSetup& b) { b.Turn(1, 3); },
        [](EffectScenario& s) {
            const ScenarioResult used = s.Activate({.side = 0, .place = kPileSpell}, 3000);
            EXPECT_TRUE(used.legal) << "used in the opponent's turn";
            return TheirComputerBattle(s);
        },
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Life(0), kStartLifePoints);
            EXPECT_EQ(MonstersOf(0), 2) << "277 and the face-down 40 stay";
            Seen(Field::Card, 0);
            Seen(Field::Card, 1);
            Seen(Field::Life, 1);
            Seen(Field::Graveyard, 1);
        }),
    Row{"destroyed unasked with 2000 life points in its standby phase",
        1099,
        "In your standby phase, pay 2000 life points to keep it, or it is destroyed; with 2000 or fewer life points it "
        "is destroyed unasked.",
        Use::Event,
        FaceUpInItsStandby(1099, 2000),
        {.popupAnswers = {1, 1}},
        [](EffectScenario& s, const ScenarioResult&) {
            EXPECT_TRUE(s.Answers().asked.empty()) << "not asked";
            EXPECT_EQ(Life(0), 2000);
            ExpectSent(0, kPileSpell, 1099);
        },
        After::Monster,
        nullptr,
        0,
        ItsStandby},
    Later5({"kept for 2000 life points with 2001",
            1099,
            "In your standby phase, pay 2000 life points to keep it, or it is destroyed;",
            Use::Event,
            FaceUpInItsStandby(1099, 2001),
            {.popupAnswers = {1, 1}},
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(Life(0), 1);
                EXPECT_EQ(IdAt(0, kPileSpell), 1099);
            },
            After::Monster,
            nullptr,
            0,
            ItsStandby},
           [](Later when) {
               if (when == Later::YourNextTurn) {
                   EXPECT_EQ(Life(0), 1) << "with 1 life point left, destroyed unasked";
                   ExpectSent(0, kPileSpell, 1099);
               }
           }),
    Bound1095("it leaves: its monster is destroyed", true),
    Bound1095("its monster sent away: it goes too", false),
    Later5({"a spell of the opponent's graveyard taken, gone in the end phase",
            1091,
            "Adds a spell card from your opponent's graveyard to your hand. Using that card costs you 2000 life "
            "points, and so does discarding it by your own choice. In this turn's end phase, if it is still in your "
            "hand or set face down, it goes to the graveyard.",
            Use::SetTrap,
            [](ScenarioSetup& b) { b.Put(InPile(1, kPileGraveyard, kPlainSpell)); },
            {.popupAnswers = {1, 1, 1}, .picks = {{0}}, .pointer = Cycle(PointAt(1, kPileGraveyard))},
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(InHand(0, kPlainSpell), 1);
                EXPECT_EQ(InGraveyard(1, kPlainSpell), 0);
                EXPECT_EQ(Life(0), kStartLifePoints);
            }},
           [](Later when) {
               if (when == Later::EndOfTurn) {
                   EXPECT_EQ(InHand(0, kPlainSpell), 0);
                   EXPECT_EQ(InGraveyard(1, kPlainSpell), 1) << "to its owner's graveyard";
               }
           }),
    {"each card from the hand costs 500, a summon too",
     1078,
     "While it stays face up, each card played from the hand costs its player 500 life points (500 for each "
     "face-up copy), paid together with the card\'s own cost: a player with no more life points than the two "
     "together cannot play that card from the hand.",
     Use::Hand,
     [](ScenarioSetup& b) { WithDataCard(b, 1096).Put(InPile(0, kPileHand, 1096)).Put(InPile(0, kPileHand, kPlain)); },
     {},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(Life(0), kStartLifePoints);
         const ScenarioResult summon = s.Run(
             [] {
                 DuelEvent::BeginNormalSummon(0, 1, 0, 0, 1);
                 return 1;
             },
             3000);
         ASSERT_TRUE(summon.settled) << summon.dump;
         EXPECT_EQ(IdAt(0, 0), kPlain);
         EXPECT_EQ(Life(0), kStartLifePoints - 500) << "the summon from the hand";
         const ScenarioResult spell = s.Activate({.side = 0, .place = kPileHand, .index = 0}, 3000);
         ASSERT_TRUE(spell.legal && spell.settled) << spell.dump;
         EXPECT_EQ(Life(0), kStartLifePoints - 1000) << "1096 from the hand";
         EXPECT_EQ(Hand(0), 0);
         EXPECT_EQ(InGraveyard(0, 1096), 1);
         Seen(Field::Card, 0);
         Seen(Field::Graveyard, 0);
     },
     After::Stays},
    Later5({"a monster of the deck summoned when asked in the end phase",
            1054,
            "Until the end of this turn, once a monster of yours has gone from the field to the graveyard this turn, "
            "you may use it from your deck to special summon face up, in the position you choose, a monster with 1500 "
            "or less ATK from your deck, one that can be normal summoned, and then shuffle your deck; unused, your end "
            "phase asks whether to do so.",
            Use::Hand,
            [](ScenarioSetup& b) { b.Put(InPile(0, kPileDeck, kPlain)).Put(MonsterAt(0, 0, kPlain3)); },
            {.popupAnswers = {1, 1, 1, 1}, .picks = {{0}}},
            [](EffectScenario& s, const ScenarioResult&) {
                EXPECT_EQ(MenuOffer(0, kPileDeck) & kOfferActivate, 0) << "no monster of the player has gone yet";
                const ScenarioResult gone = SentByTheOtherSide(s, 0, 0);
                ASSERT_TRUE(gone.settled) << gone.dump;
                ExpectSent(0, 0, kPlain3);
                EXPECT_NE(MenuOffer(0, kPileDeck) & kOfferActivate, 0) << "its use offered on the deck";
            },
            After::Stays},
           [](Later when) {
               if (when == Later::EndOfTurn) {
                   EXPECT_EQ(InDeck(0, kPlain), 0);
                   Seen(Field::Card, 0);
                   Seen(Field::Deck, 0);
               }
           }),
    {"the materials from hand and field, the fusion monster summoned",
     1034,
     "Fusion summons a monster from your extra deck: the materials it names go to the graveyard from your hand or "
     "monster zones.",
     Use::Hand,
     [](ScenarioSetup& b) {
         for (uint16_t id : {36, 37, 38})
             WithDataCard(b, id);
         b.Put(InPile(0, kPileExtra, 36)).Put(MonsterAt(0, 0, 37)).Put(InPile(0, kPileHand, 38));
     },
     {.popupAnswers = {0, 0, 0, 0, 0}, .picks = {{0}}, .pointer = Cycle({PointAt(0, 0).front(), OnHand(0, 0)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(IdAt(0, 0), 36) << "in the zone 37 left";
         EXPECT_TRUE(FaceUp(0, 0) && !Defence(0, 0));
         EXPECT_EQ(InGraveyard(0, 37), 1);
         EXPECT_EQ(InGraveyard(0, 38), 1);
         EXPECT_EQ(Extra(0), 0);
         EXPECT_EQ(Hand(0), 0);
         Seen(Field::Stats, 0, 0);
     }},
    InTheEndPhase(Row{"with exactly 500 life points it is not given",
                      552,
                      "In your end phase, while you have more than 500 life points and your opponent has a free "
                      "monster zone, you "
                      "may pay 500 life points to give this monster to your opponent;",
                      Use::Event,
                      [](ScenarioSetup& b) { WithDataCard(b, 552).Put(MonsterAt(0, 0, 552)).Life(0, 500).Turn(0, 5); },
                      {.popupAnswers = {1, 1, 1}},
                      [](EffectScenario& s, const ScenarioResult&) {
                          EXPECT_TRUE(s.Answers().asked.empty()) << "not asked";
                          EXPECT_EQ(IdAt(0, 0), 552);
                      },
                      After::Monster},
                  [](Later when) {
                      if (when == Later::YourNextTurn)
                          EXPECT_EQ(Life(0), 500 - 300) << "kept, its controller takes 300 in their standby phase";
                  }),
};

INSTANTIATE_TEST_SUITE_P(Lasting, CardsReadByReaderFive, ::testing::ValuesIn(kLastingRows), CaseName);

// ---------------------------------------------------------------- battles read whole

// A battle's own outcome, which the card under test does not decide: every zone and both
// graveyards, and the player's life points when `playerLife`.
void BattleOutcomeRead(bool playerLife = false)
{
    for (int side = 0; side < 2; ++side) {
        Seen(Field::Card, side);
        Seen(Field::Stats, side);
        Seen(Field::Graveyard, side);
    }
    if (playerLife)
        Seen(Field::Life, 0);
}

// The player's monster face up in attack position in zone 0, the opponent's battle phase.
std::function<void(ScenarioSetup&)> FacingTheirBattle(uint16_t card)
{
    return [card](ScenarioSetup& b) { WithDataCard(b, card).Put(MonsterAt(0, 0, card)).Turn(1, 3); };
}

// The card face up in the player's spell and trap zone 5, the opponent's battle phase.
std::function<void(ScenarioSetup&)> FaceUpInTheirBattle(uint16_t card)
{
    return [card](ScenarioSetup& b) { WithDataCard(b, card).Put({.place = kPileSpell, .id = card}).Turn(1, 3); };
}

// Attacks the run declared.
int AttacksIn(const ScenarioResult& r)
{
    int n = 0;
    for (const DuelLogEntry& e : r.commands)
        n += CommandNumber(e.code) == CmdAttackMonster || CommandNumber(e.code) == CmdAttackDirect ? 1 : 0;
    return n;
}

Row BattleRow(const char* name, uint16_t card, const char* words, std::function<void(ScenarioSetup&)> board,
              std::function<void(EffectScenario&, const ScenarioResult&)> check, After after = After::Monster)
{
    Row r{name, card, words, Use::Event, std::move(board), {.popupAnswers = {1, 1, 1}}, std::move(check), after};
    r.start = TheirComputerBattle;
    r.computer = 1;
    return r;
}

const std::vector<Row> kBattleRows = {
    BattleRow(
        "destroyed in battle, it ends the battle phase", 1044,
        "It acts when it is destroyed in battle. Ends the battle phase.",
        [](ScenarioSetup& b) {
            FacingTheirBattle(1044)(b);
            b.Put(MonsterAt(1, 0, kPlain3));
        },
        [](EffectScenario&, const ScenarioResult& r) {
            EXPECT_EQ(InGraveyard(0, 1044), 1);
            // Three monsters of the opponent may attack: the attack that destroys it is the last.
            const DuelLogEntry* last = nullptr;
            for (const DuelLogEntry& e : r.commands)
                if (CommandNumber(e.code) == CmdAttackMonster || CommandNumber(e.code) == CmdAttackDirect)
                    last = &e;
            ASSERT_NE(last, nullptr);
            EXPECT_EQ(last->b, 0) << "the last attack is the one on it";
            EXPECT_LT(AttacksIn(r), 3);
            BattleOutcomeRead(true);
        }),
    BattleRow("the monster attacking it returns to its owner's hand", 1049,
              "It acts after the damage of each attack on it. Returns the attacking monster to its owner's hand.",
              FacingTheirBattle(1049),
              [](EffectScenario&, const ScenarioResult& r) {
                  EXPECT_GE(AttacksIn(r), 1);
                  EXPECT_GE(Hand(1), 1) << "an attacker back in its owner's hand";
                  BattleOutcomeRead(true);
              }),
    BattleRow("each attack of the opponent sends the top card of their deck", 1063,
              "While it stays face up, each attack of your opponent sends the top card of their deck to the "
              "graveyard; with too few cards in their deck to send, they cannot attack.",
              FaceUpInTheirBattle(1063),
              [](EffectScenario&, const ScenarioResult& r) {
                  EXPECT_EQ(Deck(1), 3 - AttacksIn(r));
                  BattleOutcomeRead(true);
              }),
    BattleRow("each attack costs the attacking player 500", 1066,
              "While it stays face up, each attack costs the attacking player 500 life points; a player with no more "
              "life points than that cannot attack.",
              FaceUpInTheirBattle(1066),
              [](EffectScenario&, const ScenarioResult& r) {
                  EXPECT_EQ(Life(1), kStartLifePoints - 500 * AttacksIn(r));
                  BattleOutcomeRead(true);
              }),
    {"the opponent may attack only the monster carrying it",
     1058,
     "Equip it to a face-up monster of yours: the monster loses 500 ATK and DEF while it stays equipped. While your "
     "monsters carry it, your opponent can attack only the monsters that carry it.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, kPlain3)); },
     {.pointer = Cycle(PointAt(0, 0))},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(Atk(0, 0), 1500);
         const ScenarioResult r = TheirComputerBattle(s);
         ASSERT_TRUE(r.settled) << r.dump;
         // The first attack goes to the monster carrying it; once that one is destroyed and 1058 with it,
         // the others may be attacked.
         const DuelLogEntry* first = Logged(r, CmdAttackMonster);
         ASSERT_NE(first, nullptr);
         EXPECT_EQ(first->b, 0) << "the first attack's target";
         EXPECT_EQ(InGraveyard(0, 1058), 1) << "gone with its monster";
         BattleOutcomeRead(true);
         Seen(Field::Life, 1);
     },
     After::Monster,
     nullptr,
     1},
};

INSTANTIATE_TEST_SUITE_P(Battles, CardsReadByReaderFive, ::testing::ValuesIn(kBattleRows), CaseName);

// ---------------------------------------------------------------- more of the main phase

// 742 face up in monster zone 0 used on the opponent's defender with a seed; whether two of the
// three coins land on 1 decides whether the defender goes.
Row Shuffled762(const char* name, uint32_t seed)
{
    Row r{name,
          762,
          "Shuffles itself into your opponent's deck; ... When they draw it, it is special summoned to their side in "
          "face-up defence position and they take 1000 damage",
          Use::Flip,
          {},
          {},
          [](EffectScenario&, const ScenarioResult&) {
              EXPECT_EQ(InDeck(1, 762), 1);
              EXPECT_EQ(Deck(1), 4);
              EXPECT_FALSE(Occupied(0, 0));
              Seen(Field::Deck, 1);
          },
          After::Monster};
    r.seed = seed;
    // With seed 1 the shuffle puts it on top: the opponent draws it in their next turn.
    r.later = [seed](Later when) {
        if (when != Later::NextTurn)
            return;
        if (seed != 1) {
            EXPECT_EQ(InDeck(1, 762), 1) << "not drawn";
            return;
        }
        const int zone = ZoneOf(1, 762);
        ASSERT_GE(zone, 0) << "summoned on their side";
        EXPECT_TRUE(FaceUp(1, zone) && Defence(1, zone));
        EXPECT_EQ(Life(1), kStartLifePoints - 1000);
        EXPECT_EQ(Hand(1), 0) << "drawn, it leaves the hand";
        // Not in the words: while it stands face up there, every monster of that side is a Stone, so
        // 324, which only an Engine may carry, leaves 226 for the graveyard.
        for (int z = 0; z <= 4; ++z)
            if (Occupied(1, z))
                EXPECT_EQ(Duel().ZoneCardType(1, z), TypeNamed("Stone")) << "their zone " << z;
        EXPECT_EQ(Duel().ZoneCardType(0, kOwnHolderZone), DataCard(Bystanders::kEquipHolderId).monster.type)
            << "the player's own keep their type";
        ExpectSent(1, kTheirEquipZone, Bystanders::kEquipSpellId);
        ExpectAttackerBare();
    };
    return r;
}

Row Coins742(const char* name, uint32_t seed)
{
    Row r{name,
          742,
          "Use its effect in your main phase while it is face up on the field. Usable once in each turn. Toss three "
          "coins: when two or more of them land on 1, the target monster of your opponent goes to the graveyard.",
          Use::Monster,
          {},
          {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(1, kTheirDefenderZone))},
          [](EffectScenario& s, const ScenarioResult& r) {
              EXPECT_EQ(MenuOffer(s.Index(742), 0) & kOfferActivate, 0) << "once in each turn";
              // The screen shows each coin the rules draw 0 as "1" (the presentation draws the bits inverted).
              const DuelLogEntry* toss = Logged(r, CmdCoinTossMulti);
              ASSERT_NE(toss, nullptr) << "no coins tossed";
              const unsigned shown = ~static_cast<unsigned>(toss->b) & 7u;
              const int ones = static_cast<int>((shown & 1u) + (shown >> 1 & 1u) + (shown >> 2 & 1u));
              if (ones >= 2)
                  ExpectSent(1, kTheirDefenderZone, Bystanders::kDefenderId);
              else
                  EXPECT_EQ(IdAt(1, kTheirDefenderZone), Bystanders::kDefenderId);
          },
          After::Monster};
    r.seed = seed;
    r.later = [](Later when) {
        if (when == Later::NextTurn)
            MenuOffer(CardIndexOf(Duel().Slot(0, 0).card), 0);
    };
    return r;
}

const std::vector<Row> kMoreRows = {
    Coins742("two coins shown 1: the defender goes", 0),
    Coins742("one coin shown 1: the defender stays", 1),
    // 71 may stand only on 277 and 324 is a plain equip spell: nothing it may move, though 71 is an
    // equipped monster card and another monster stands by.
    NotOffered("71 on 277 cannot move: not offered", 1074,
               "Moves the target face-up equip card that stands by its own rule (a continuous card, an equipped "
               "monster card, {650}, {657} or {1258}) to another monster",
               [](ScenarioSetup& b) {
                   WithDataCard(b, 1074).Put(InPile(0, kPileHand, 1074));
                   OwnPlain(b);
               }),
    {"657 moved to another monster, the equip spell cannot be",
     1074,
     "Moves the target face-up equip card that stands by its own rule (a continuous card, an equipped monster card, "
     "{650}, {657} or {1258}) to another monster it can be equipped to; a plain equip spell cannot be moved.",
     Use::Hand,
     [](ScenarioSetup& b) {
         WithDataCard(b, 657).Put({.place = kPileSpell, .id = 657});
         b.Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(0, 1, kPlain2));
         b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = kPileSpell, .kind = 1});
     },
     {.popupAnswers = {1, 1},
      .pointer = Cycle({PointAt(1, kTheirEquipZone).front(), PointAt(0, kPileSpell).front(), PointAt(0, 1).front()})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(IdAt(0, kPileSpell), 657);
         EXPECT_EQ(Atk(0, 0), 1000) << "657 gone from 1600";
         EXPECT_EQ(Atk(0, 1), 1500 + 300) << "on 1601";
         EXPECT_EQ(Def(0, 1), 1200 + 300);
         EXPECT_EQ(IdAt(1, kTheirEquipZone), Bystanders::kEquipSpellId) << "324 stays";
     }},
    {"five of the deck on top, one to the hand, four to the graveyard",
     1081,
     "Put five cards of your deck on top in the order you choose; your opponent picks one of "
     "the top five for your hand, then the top four go to the graveyard and your deck is "
     "shuffled.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(InPile(0, kPileDeck, kPlain)).Put(InPile(0, kPileDeck, kPlain2)); },
     {.popupAnswers = {1, 1, 1, 1, 1, 1}, .picks = {{0}, {0}, {0}, {0}, {0}, {0}}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(0), 1);
         EXPECT_EQ(Deck(0), 0);
         EXPECT_EQ(OwnGraveyard(0), 4 + 1);
     },
     After::Graveyard,
     nullptr,
     1},
    Shuffled762("shuffled in, another card drawn", 0),
    Shuffled762("drawn: summoned on their side, 1000 damage", 1),
};

INSTANTIATE_TEST_SUITE_P(More, CardsReadByReaderFive, ::testing::ValuesIn(kMoreRows), CaseName);

// ---------------------------------------------------------------- more answers and what follows

// 1023 in the opponent's hand with a card to discard (it sends its target monster to the
// graveyard), their main phase; the player's plain monster in zone 0.
void Their1023(ScenarioSetup& b)
{
    TheirMainPhaseWith(1, 1023, true)(b);
    b.Put(InPile(1, kPileHand, kPlainTrap));
    b.Put(MonsterAt(0, 0, kPlain));
}

const std::vector<Row> kFollowRows = {
    WithHuman(Answer("the opponent's 1023 moved to their own defender", 1073,
                     "It answers your opponent's spell card that targets a monster. Moves the target of the effect it "
                     "answers to another monster.",
                     Their1023, TheirHandSpell,
                     [](EffectScenario&, const ScenarioResult&) {
                         EXPECT_EQ(InGraveyard(1, 1023), 1);
                         EXPECT_EQ(InGraveyard(1, kPlainTrap), 1) << "its discard";
                         EXPECT_EQ(Hand(1), 0);
                         ExpectSent(1, kTheirDefenderZone, Bystanders::kDefenderId);
                         EXPECT_EQ(IdAt(0, 0), kPlain) << "the player's monster stays";
                     }),
              {.popupAnswers = {1, 1, 1, 1},
               .pointer = Cycle({PointAt(0, kPileSpell).front(), PointAt(1, kTheirDefenderZone).front()})}),
    Row{"the monster 1008 brought back goes when it comes face up",
        1026,
        "While it stays face up, neither player can use {1008}, and every monster {1008} brought back goes to the "
        "graveyard.",
        Use::Event,
        [](ScenarioSetup& b) {
            PutDataCards(b, {InPile(0, kPileHand, 1008), InPile(0, kPileHand, 1026)});
            b.Put(InPile(0, kPileGraveyard, kPlain2));
        },
        {.popupAnswers = {1, 1, 1}, .picks = {{1}, {1}}},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(ZoneOf(0, kPlain2), -1) << "brought back, then gone";
            EXPECT_EQ(InGraveyard(0, kPlain2), 1);
            EXPECT_EQ(InGraveyard(0, 1008), 1);
            EXPECT_GE(ZoneOf(0, 1026), kPileSpell);
            EXPECT_EQ(Hand(0), 0);
        },
        After::Monster,
        nullptr,
        0,
        [](EffectScenario& s) {
            const ScenarioResult brought = s.Activate({.side = 0, .place = kPileHand, .index = 0}, 3000);
            EXPECT_TRUE(brought.legal && brought.settled) << brought.dump;
            EXPECT_EQ(ZoneOf(0, kPlain2) >= 0, true) << "1008 brings it back";
            return s.Activate({.side = 0, .place = kPileHand, .index = 0}, 3000);
        }},
    {"battle damage to the opponent: a discard at random",
     1045,
     "While it stays face up, it acts each time a monster of yours deals battle damage to your opponent. Your "
     "opponent discards a card of their hand at random.",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         b.Put(MonsterAt(0, 0, kPlain3));
         for (int i = 0; i < 3; ++i)
             b.Put(InPile(1, kPileHand, kPlain));
     },
     {.popupAnswers = {1, 1, 1, 1}},
     [](EffectScenario& s, const ScenarioResult&) {
         const ScenarioResult battle = ComputerBattlePhase(s, 0);
         ASSERT_TRUE(battle.settled) << battle.dump;
         // 1602 is the one attacker that deals battle damage (277 carrying 71 has 0 ATK): one discard.
         EXPECT_LT(Life(1), kStartLifePoints);
         EXPECT_EQ(Hand(1), 2) << "one discard for the battle damage";
         EXPECT_EQ(InGraveyard(1, kPlain), 1);
         BattleOutcomeRead(true);
         Seen(Field::Life, 1);
     },
     After::Stays,
     nullptr,
     1},
    WithHuman(
        Answer(
            "three face-down monsters, the two from the deck destroyed at the end of the battle", 945,
            "Usable only in your opponent's battle phase, with two or more free monster zones on your side. Turns your "
            "target monster face down in defence position and sets two spell or trap cards from your deck (not {1541}, "
            "{1542}, {1543} or {1544}) beside it as face-down monsters; then the three are shuffled, and so is your "
            "deck. At the end of that battle phase, the two cards from your deck are destroyed.",
            [](ScenarioSetup& b) {
                b.Put(MonsterAt(0, 0, kPlain))
                    .Put(InPile(0, kPileDeck, kPlainSpell))
                    .Put(InPile(0, kPileDeck, kPlainTrap));
                b.Turn(1, 3);
            },
            [](EffectScenario& s) {
                const ScenarioResult used = s.Activate({.side = 0, .place = kPileSpell}, 3000);
                EXPECT_TRUE(used.legal) << "used in the opponent's battle phase";
                EXPECT_EQ(MonstersOf(0), 5) << "three more face down";
                for (int zone = 0; zone <= 2; ++zone)
                    EXPECT_TRUE(Occupied(0, zone) && !FaceUp(0, zone) && Defence(0, zone)) << zone;
                EXPECT_EQ(InDeck(0, kPlainSpell) + InDeck(0, kPlainTrap), 0);
                return TheirComputerBattle(s);
            },
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(InGraveyard(0, kPlainSpell), 1) << "destroyed at the end of the battle phase";
                EXPECT_EQ(InGraveyard(0, kPlainTrap), 1);
                EXPECT_EQ(OwnDeck(0), 0);
                BattleOutcomeRead(true);
                Seen(Field::Life, 1);
            }),
        {.popupAnswers = {1, 1, 1, 1},
         .picks = {{0, 1}, {0}, {0}},
         .pointer = Cycle({PointAt(0, kPileSpell).front(), PointAt(0, 0).front()})}),
    Answer(
        "one free monster zone: not usable", 945,
        "Usable only in your opponent's battle phase, with two or more free monster zones on your side.",
        [](ScenarioSetup& b) {
            b.Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(0, 1, kPlain2));
            b.Put(InPile(0, kPileDeck, kPlainSpell)).Put(InPile(0, kPileDeck, kPlainTrap));
            b.Turn(1, 3);
        },
        [](EffectScenario& s) {
            const ScenarioResult used = s.Activate({.side = 0, .place = kPileSpell}, 3000);
            EXPECT_FALSE(used.legal) << "used with one free zone";
            return used;
        },
        [](EffectScenario&, const ScenarioResult&) { ExpectStillSet(0, kPileSpell, 945); }, After::Monster),
};

INSTANTIATE_TEST_SUITE_P(Follow, CardsReadByReaderFive, ::testing::ValuesIn(kFollowRows), CaseName);

// ---------------------------------------------------------------- a search, a halving, a cost

constexpr uint16_t kFlame1500 = 1607; // a Flame monster with 1500 ATK
constexpr uint16_t kFlame1600 = 1608; // one with 1600

// The attribute the pickers name "Flame".
int FlameAttribute()
{
    const std::map<uint32_t, std::string> texts = Datagen::DialogTexts(1);
    for (int a = 1; a <= 6; ++a)
        if (texts.at(530 + static_cast<uint32_t>(a)) == "Flame")
            return a;
    ADD_FAILURE() << "no attribute named Flame";
    return 0;
}

// 1096 in the opponent's graveyard for 1091 to take, 1023 in the player's hand to discard it.
void Their1096Own1023(ScenarioSetup& b)
{
    PutDataCards(b, {InPile(1, kPileGraveyard, 1096), InPile(0, kPileHand, 1023)});
}

const std::vector<Row> kSearchRows = {
    WithHuman(
        BattleRow(
            "destroyed in battle: a Flame monster of 1500 ATK from the deck", 1108,
            "When it is destroyed in battle and sent to the graveyard, you may special summon a Flame monster with "
            "1500 or less ATK from your deck in face-up attack position, one that can be normal summoned; then your "
            "deck is shuffled.",
            [](ScenarioSetup& b) {
                FacingTheirBattle(1108)(b);
                const int flame = FlameAttribute();
                b.Monster(kFlame1600, {.atk = 1600, .attribute = flame}).Put(InPile(0, kPileDeck, kFlame1600));
                b.Monster(kFlame1500, {.atk = 1500, .attribute = flame}).Put(InPile(0, kPileDeck, kFlame1500));
            },
            [](EffectScenario&, const ScenarioResult& r) {
                EXPECT_EQ(InGraveyard(0, 1108), 1);
                EXPECT_EQ(ZonesHolding(0, kFlame1500) + InGraveyard(0, kFlame1500), 1) << "summoned";
                EXPECT_EQ(InDeck(0, kFlame1600), 1) << "1600 ATK stays";
                EXPECT_EQ(OwnDeck(0), 1);
                EXPECT_NE(Logged(r, CmdShuffleDeck), nullptr) << "the deck is shuffled";
                BattleOutcomeRead(true);
                Seen(Field::Life, 1);
            }),
        {.popupAnswers = {1, 1, 1}, .picks = {{0}}}),
    Later5(
        WithHuman(
            BattleRow(
                "the attacker's ATK halved", 1099,
                "The attacking monster's ATK is halved while this card stays on the field; while it stays face up, so "
                "is the ATK of every monster of your opponent that attacks later.",
                [](ScenarioSetup& b) {
                    SetInZone5(b, 1099);
                    b.Turn(1, 3);
                },
                [](EffectScenario&, const ScenarioResult& r) {
                    EXPECT_EQ(IdAt(0, kPileSpell), 1099) << "it stays";
                    const DuelLogEntry* first = Logged(r, CmdAttackMonster);
                    ASSERT_NE(first, nullptr);
                    if (Occupied(1, first->a)) {
                        Seen(Field::Stats, 1, first->a);
                        EXPECT_LT(Atk(1, first->a), 1000) << "halved";
                    }
                    BattleOutcomeRead(true);
                    Seen(Field::Life, 1);
                },
                After::Monster),
            {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(0, kPileSpell))}),
        [](Later when) {
            if (when == Later::NextTurn) {
                // The player's standby phase: asked, they pay 2000 to keep it.
                EXPECT_EQ(IdAt(0, kPileSpell), 1099) << "kept";
                Seen(Field::Life, 0);
            }
        }),
    {"the taken spell costs 2000 when used",
     1091,
     "Adds a spell card from your opponent's graveyard to your hand. Using that card costs you 2000 life points",
     Use::SetTrap,
     [](ScenarioSetup& b) { WithDataCard(b, 1096).Put(InPile(1, kPileGraveyard, 1096)); },
     {.popupAnswers = {1, 1, 1}, .picks = {{0}}, .pointer = Cycle(PointAt(1, kPileGraveyard))},
     [](EffectScenario& s, const ScenarioResult&) {
         ASSERT_EQ(InHand(0, 1096), 1);
         const ScenarioResult used = s.Activate({.side = 0, .place = kPileHand}, 3000);
         ASSERT_TRUE(used.legal && used.settled) << used.dump;
         EXPECT_EQ(Life(0), kStartLifePoints - 2000);
         EXPECT_EQ(InGraveyard(1, 1096), 1) << "used, it goes to its owner's graveyard";
         EXPECT_EQ(Hand(0), 0);
     }},
    {"the taken spell discarded by the player's own choice costs 2000",
     1091,
     "Adds a spell card from your opponent's graveyard to your hand. Using that card costs you 2000 life points, and "
     "so does discarding it by your own choice.",
     Use::SetTrap,
     Their1096Own1023,
     {.popupAnswers = {1, 1, 1},
      .picks = {{0}},
      .pointer = Cycle({PointAt(1, kPileGraveyard).front(), PointAt(1, kTheirDefenderZone).front()}),
      .discard = OnHand(0, 0)},
     [](EffectScenario& s, const ScenarioResult&) {
         ASSERT_EQ(InHand(0, 1096), 1);
         const ScenarioResult used = s.Activate({.side = 0, .place = kPileHand, .index = 0}, 3000);
         ASSERT_TRUE(used.legal && used.settled) << used.dump;
         EXPECT_EQ(InGraveyard(0, 1023), 1);
         EXPECT_EQ(InGraveyard(1, 1096), 1) << "discarded, to its owner's graveyard";
         EXPECT_EQ(Life(0), kStartLifePoints - 2000);
         ExpectSent(1, kTheirDefenderZone, Bystanders::kDefenderId);
         EXPECT_EQ(Hand(0), 0);
     }},
    Answer("the opponent's normal summon negated for half the life points", 1028,
           "It answers a normal summon, a flip summon, a monster summoned by its own rule, or the activation of a "
           "spell or trap card. Pay half your life points. Negates the summon or the activation it answers and "
           "destroys the card.",
           TheirMainPhaseWith(1, kPlain2), TheirSummon,
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_FALSE(Occupied(1, 0));
               EXPECT_EQ(InGraveyard(1, kPlain2), 1);
               EXPECT_EQ(Hand(1), 0);
               EXPECT_EQ(Life(0), kStartLifePoints / 2);
           }),
    Row{"the opponent's summon from the hand costs them 500",
        1078,
        "While it stays face up, each card played from the hand costs its player 500 life points (500 for each "
        "face-up copy), paid together with the card\'s own cost: a player with no more life points than the two "
        "together cannot play that card from the hand.",
        Use::Event,
        [](ScenarioSetup& b) {
            WithDataCard(b, 1078).Put({.place = kPileSpell, .id = 1078});
            TheirMainPhaseWith(1, kPlain2)(b);
        },
        {},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(1, 0), kPlain2);
            EXPECT_EQ(Hand(1), 0);
            EXPECT_EQ(Life(1), kStartLifePoints - 500);
        },
        After::Monster,
        nullptr,
        1,
        TheirSummon},
    Row{"discarded from the hand for 1023, it returns to the top of the deck",
        1042,
        "When it is sent to the graveyard, from wherever it is, it returns to the top of your deck.",
        Use::Event,
        [](ScenarioSetup& b) {
            PutDataCards(b, {InPile(0, kPileHand, 1023), InPile(0, kPileHand, 1042)});
        },
        {.pointer = Cycle(PointAt(1, kTheirDefenderZone)), .discard = OnHand(0, 0)},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(TopOfDeck(0), 1042) << "the discarded 1042 on top of the deck";
            EXPECT_EQ(InGraveyard(0, 1042), 0);
            EXPECT_EQ(InGraveyard(0, 1023), 1);
            ExpectSent(1, kTheirDefenderZone, Bystanders::kDefenderId);
        },
        After::Monster,
        nullptr,
        0,
        [](EffectScenario& s) { return s.Activate({.side = 0, .place = kPileHand, .index = 0}, 3000); }},
    // 1063 on the opponent's side; the player's deck holds nothing to send.
    Leaving(kDeckCards, "the player's deck must be empty: no top card for 1063 to send",
            AttackNotOffered("with an empty deck, no attack is offered", 1063,
                             "While it stays face up, each attack of your opponent sends the top card of their deck "
                             "to the graveyard; with too few cards in their deck to send, they cannot attack.",
                             [](ScenarioSetup& b) {
                                 PutDataCards(b, {{.side = 1, .place = kPileSpell, .id = 1063}});
                                 OwnPlain(b);
                             })),
    Later5(NotOffered("only a spell in the hand: not offered", 1025, "Usable only while you hold a monster card.",
                      [](ScenarioSetup& b) {
                          PutDataCards(b, {InPile(0, kPileHand, 1025)});
                          b.Put(InPile(0, kPileHand, kPlainSpell));
                      }),
           [](Later when) {
               // Its player's next draw brings a monster card (1600): then it is offered.
               if (when == Later::YourNextTurn)
                   Seen(Field::Offers, 0, kPileHand);
           }),
    Answer(
        "no card to discard: it does not answer", 1029,
        "It answers the activation of a spell card; usable only while you hold a card you can discard.", TheirMainPhase,
        TheirSetSpell,
        [](EffectScenario& s, const ScenarioResult&) {
            EXPECT_TRUE(s.Answers().asked.empty()) << "not asked";
            EXPECT_EQ(InGraveyard(1, Bystanders::kSetSpellId), 1) << "1065 resolves";
            EXPECT_FALSE(Occupied(1, kTheirSetSpellZone));
            EXPECT_EQ(Hand(1), 1) << "its draw";
            EXPECT_EQ(OwnDeck(1), 1);
            EXPECT_EQ(Life(0), kStartLifePoints + 1000) << "its life points for the player";
            EXPECT_EQ(IdAt(0, kPileSpell), 1029) << "still set";
        },
        After::Monster),
    // The opponent ends their turn with eight cards in the hand: the hand limit's two discards.
    InTheEndPhase(Row{"the hand limit's discards cost 500 each too",
                      1038,
                      "While it stays face up, your opponent takes 500 damage for each card they discard.",
                      Use::Event,
                      [](ScenarioSetup& b) {
                          PutDataCards(b, {{.place = kPileSpell, .id = 1038}});
                          for (int i = 0; i < 8; ++i)
                              b.Put(InPile(1, kPileHand, kPlain));
                          b.Turn(1, 5);
                      },
                      {},
                      [](EffectScenario&, const ScenarioResult&) {
                          EXPECT_EQ(Hand(1), 6);
                          EXPECT_EQ(InGraveyard(1, kPlain), 2);
                      },
                      After::Monster,
                      nullptr,
                      1},
                  // The damage comes as the turn ends.
                  [](Later when) {
                      if (when == Later::EndOfTurn)
                          EXPECT_EQ(Life(1), kStartLifePoints - 2 * 500);
                  }),
    // 1066 face up, the player with exactly 500 life points.
    AttackNotOffered("with 500 life points no attack is offered", 1066,
                     "While it stays face up, each attack costs the attacking player 500 life points; a player with "
                     "no more life points than that cannot attack.",
                     [](ScenarioSetup& b) {
                         PutDataCards(b, {{.place = kPileSpell, .id = 1066}});
                         OwnPlain(b);
                         b.Life(0, 500);
                     }),
    NotOffered(
        "with 500 life points a spell of the hand is not offered", 1078,
        "While it stays face up, each card played from the hand costs its player 500 life points (500 for each "
        "face-up copy), paid together with the card\'s own cost: a player with no more life points than the two "
        "together cannot play that card from the hand.",
        [](ScenarioSetup& b) {
            PutDataCards(b, {{.place = kPileSpell, .id = 1078}, InPile(0, kPileHand, 1096)});
            b.Life(0, 500);
        },
        1096),
};

INSTANTIATE_TEST_SUITE_P(Searches, CardsReadByReaderFive, ::testing::ValuesIn(kSearchRows), CaseName);

} // namespace Catalogue::Played::ReaderFive
