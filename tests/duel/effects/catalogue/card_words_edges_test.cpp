// A second reading of cards whose rows played only their main statement: each statement their
// words make past it (the types a field card names besides the first, the time an effect ends
// when the card leaves, a choice declined, a number at its edge, the part that cannot be done)
// played on a board with the kind and numbers the demo data gives the card.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "../resolve_fixture.h"
#include "board_watch.h"
#include "catalogue_fixture.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::WordsEdges {

using namespace TestSupport;

class CardWordsEdges : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CardWordsEdges, DoesWhatItsWordsSay) { Play(GetParam()); }

constexpr uint16_t kTyped = 1640;      // monsters of a type a row chooses: kTyped + type
constexpr uint16_t kFieldSpell = 1702; // the opponent's field spell
constexpr uint16_t kBig = 1660;        // a level 6 monster, 2400/2000
constexpr uint16_t kAttacker = 1661;   // 3000/1000, the computer's attacker

uint16_t Typed(ScenarioSetup& b, int type)
{
    const auto id = static_cast<uint16_t>(kTyped + type);
    b.Monster(id, {.atk = 1000, .def = 1000, .type = type});
    return id;
}

// The card in a zone of a side sent to the graveyard by the other side's monster in zone 0.
ScenarioResult SentAway(EffectScenario& s, int side, int zone)
{
    return s.Run([side, zone] {
        DuelAct::SendZoneToGraveyard(DuelAct::Actor(1 - side, CardIndexOf(Duel().Slot(1 - side, 0).card)), side, zone);
        return 1;
    });
}

// The bystander flags, beside this file's own card ids of the same names.
constexpr uint32_t kAttackerBystander = Catalogue::kAttacker;
constexpr uint32_t kFieldSpellBystander = Catalogue::kFieldSpell;
// The computer picks its attacks in the battle a row plays: more monsters on either side change
// which battles it fights.
constexpr uint32_t kBattleBystanders = kAttackerBystander | kToken | kFaceDown | kEquipMonster;
constexpr const char* kComputerPicksItsBattles =
    "the computer picks its attacks in the battle the row plays: more monsters on either side change which battles "
    "it fights";

// ---------------------------------------------------------------- field spells

// Played from the hand: the opponent's face-up field spell goes to the graveyard; each face-up
// monster of a type named changes on either side, a face-down one and one of another type keep
// their numbers; when the card leaves the field zone they all have their own again.
// `holderChange`: what it does to 277, the player's face-up bystander, of a type it may name.
Row FieldTypes(uint16_t card, std::vector<std::pair<int, int>> changes, bool leaves, int holderChange)
{
    const Row row = {
        leaves ? "every type named, then it leaves" : "every type named, the opponent's field card sent",
        card,
        "While it stays in the field zone, every face-up ... monster ... Played, it sends your opponent's face-up "
        "field card to the graveyard.",
        Use::Hand,
        [changes](ScenarioSetup& b) {
            b.Spell(kFieldSpell, 2).Put({.side = 1, .place = kPileField, .id = kFieldSpell});
            for (size_t i = 0; i < changes.size(); ++i)
                b.Put(MonsterAt(static_cast<int>(i % 2), static_cast<int>(1 + i / 2), Typed(b, changes[i].first)));
            b.Put(MonsterAt(0, 4, Typed(b, 20))); // a Hunter monster: no field spell here names it
            b.Put(MonsterAt(1, 4, Typed(b, changes.front().first), false, true));
            b.Put(MonsterAt(1, 0, kPlain, false, true));
        },
        {},
        [changes, leaves, card, holderChange](EffectScenario& s, const ScenarioResult&) {
            EXPECT_EQ(IdAt(1, kPileField), 0) << "the opponent's field card is sent";
            EXPECT_EQ(InGraveyard(1, kFieldSpell), 1);
            EXPECT_EQ(IdAt(0, kPileField), card);
            if (leaves) {
                const ScenarioResult gone = SentAway(s, 0, kPileField);
                ASSERT_TRUE(gone.settled) << gone.dump;
                EXPECT_EQ(IdAt(0, kPileField), 0);
            }
            for (size_t i = 0; i < changes.size(); ++i) {
                const int side = static_cast<int>(i % 2), zone = static_cast<int>(1 + i / 2);
                const int change = leaves ? 0 : changes[i].second;
                SCOPED_TRACE("type " + std::to_string(changes[i].first));
                EXPECT_EQ(Atk(side, zone), 1000 + change);
                EXPECT_EQ(Def(side, zone), 1000 + change);
            }
            EXPECT_EQ(Atk(0, 4), 1000) << "a type it does not name";
            EXPECT_EQ(Atk(1, 4), 1000) << "face down";
            EXPECT_EQ(Def(1, 4), 1000) << "face down";
            ExpectBystanderStats(0, Bystanders::kEquipHolderId, 0, 2000, leaves ? 0 : holderChange);
        },
        leaves ? After::Monster : After::Stays};
    return Leaving(kFieldSpellBystander | kSetFieldSpell | kToken,
                   "the card takes its player's field zone, the row's own field spell stands in the opponent's, and "
                   "the row's monsters and the other bystanders fill the opponent's monster zones",
                   row);
}

// ---------------------------------------------------------------- cards whose effect lasts while they stay

// The card's effect read while it stays, then the card sent away by the opponent's monster and
// the effect read again.
Row UntilItLeaves(const char* name, uint16_t card, const char* words, Use use,
                  std::function<void(ScenarioSetup&)> board, HumanScript human, std::function<void(bool stays)> read)
{
    return {name,
            card,
            words,
            use,
            [board](ScenarioSetup& b) {
                b.Put(MonsterAt(1, 0, kPlain3));
                board(b);
            },
            std::move(human),
            [card, read](EffectScenario& s, const ScenarioResult&) {
                read(true);
                const int zone = ZoneOf(0, card);
                ASSERT_GE(zone, kPileSpell) << "it stays on the field";
                const ScenarioResult gone = SentAway(s, 0, zone);
                ASSERT_TRUE(gone.settled) << gone.dump;
                EXPECT_EQ(ZoneOf(0, card), -1);
                read(false);
            }};
}

// Whether the opponent's monster in zone 0 may attack and change its battle position in its
// own next turn.
void HeldInItsNextTurn(bool held)
{
    const uint16_t turn = Duel().turnState;
    Duel().turnState = static_cast<uint16_t>((turn & ~0xFu) | 1 | 2 << 1);
    Duel().Slot(1, 0).flags &= ~kZonePositionLocked;
    EXPECT_EQ(Duel().CanChangePosition(1, 0) == 0, held) << "its position";
    Duel().turnState = static_cast<uint16_t>((turn & ~0xFu) | 1 | 3 << 1);
    EXPECT_EQ(Duel().CanAttackFrom(1, 0, 1) == 0, held) << "its attack";
    Duel().turnState = turn;
}

// The computer's battle phase of a later turn: its monsters attack as it decides.
ScenarioResult TheirBattle(EffectScenario& s) { return BattlePhase(s, 1); }

// 1115 set in defence, destroyed by the computer's 3000 ATK attacker, two copies in the deck; the
// human answers the summons of the copies.
Row CopiesOf1115(const char* name, uint16_t answer)
{
    Row r{name,
          1115,
          "When it is destroyed in battle and sent to the graveyard, gain 1000 life points, then you may special "
          "summon copies of this card from your deck in face-down defence position, one at a time; once one has "
          "come, your deck is shuffled.",
          Use::Event,
          [](ScenarioSetup& b) {
              b.Put(InPile(0, kPileDeck, 1115)).Put(InPile(0, kPileDeck, 1115));
              b.Monster(kAttacker, {.atk = 3000, .def = 1000});
              b.Put(MonsterAt(0, 0, 1115, true, true)).Put(MonsterAt(1, 0, kAttacker)).Turn(1, 3);
          },
          {.popupAnswers = std::vector<uint16_t>(6, answer)},
          [answer](EffectScenario&, const ScenarioResult&) {
              EXPECT_EQ(Life(0), kStartLifePoints + 1000);
              EXPECT_EQ(Life(1), kStartLifePoints);
              EXPECT_EQ(InGraveyard(0, 1115), 1);
              EXPECT_EQ(InDeck(0, 1115), answer ? 0 : 2);
              EXPECT_EQ(ZonesHolding(0, 1115), answer ? 2 : 0);
              for (int zone = 0; zone < 5; ++zone)
                  if (Occupied(0, zone)) {
                      EXPECT_FALSE(FaceUp(0, zone)) << "zone " << zone;
                      EXPECT_TRUE(Defence(0, zone)) << "zone " << zone;
                  }
          },
          After::Monster,
          nullptr,
          1,
          TheirBattle};
    r.monsterEvent = true;
    return Leaving(kBattleBystanders, kComputerPicksItsBattles, r);
}

// 1163 flipped: its own player got back 1163 alone, the opponent one monster; the opponent's
// deck holds two spells and a level 6 monster besides. Each turns over cards until one monster:
// a level 4 or lower one is summoned, any other card turned over goes to the graveyard. The seed
// decides the order the shuffle leaves: `spells` spells before the monster, which is the level 6
// one when `big`.
Row TurnsOver1163(const char* name, uint32_t seed, int spells, bool big)
{
    Row r{name,
          1163,
          "Every monster on the field returns to its owner's deck, which is shuffled; then each player turns over "
          "cards from the top of their deck until they have turned over as many monsters as they got back: those of "
          "level 4 or lower are special summoned face down in defence position (then shuffled among their zones), the "
          "other cards go to the graveyard.",
          Use::Flip,
          [](ScenarioSetup& b) {
              b.Monster(kBig, {.atk = 2400, .def = 2000, .level = 6});
              b.Put(MonsterAt(1, 0, kPlain));
              b.Put(InPile(1, kPileDeck, kPlainSpell))
                  .Put(InPile(1, kPileDeck, kBig))
                  .Put(InPile(1, kPileDeck, kPlainSpell));
          },
          {.popupAnswers = {1, 1, 1, 1, 1, 1}},
          [spells, big](EffectScenario&, const ScenarioResult&) {
              EXPECT_EQ(ZonesHolding(0, 1163), 1) << "1163 back from its player's deck";
              EXPECT_EQ(Deck(0), 0);
              EXPECT_EQ(MonstersOf(0), 1);
              EXPECT_EQ(InGraveyard(1, kPlainSpell), spells) << "the spells turned over";
              EXPECT_EQ(InGraveyard(1, kBig), big ? 1 : 0) << "level 6: turned over, not summoned";
              EXPECT_EQ(ZonesHolding(1, kBig), 0);
              EXPECT_EQ(ZonesHolding(1, kPlain), big ? 0 : 1) << "level 4: summoned";
              EXPECT_EQ(OwnGraveyard(1), spells + (big ? 1 : 0)) << "only the cards turned over";
              EXPECT_EQ(Deck(1), 3 - spells) << "the monster it got back, two spells and the level 6 one";
          },
          After::Monster,
          nullptr,
          1,
          {},
          false,
          seed};
    return Leaving(kAttackerBystander | kDefender | kFaceDown | kEquipMonster | kDeckCards,
                   "the row counts the monsters each side gets back and the cards turned over from a deck its seed "
                   "orders: more monsters, and cards beneath, change both",
                   r);
}

// 1517 face up in the opponent's standby phase, their monster face up in defence since an
// earlier turn: the human says yes or no to the change and points at it. Changed, it cannot
// change again in their main phase; left, it can.
Row ChangesTheirPosition(const char* name, uint16_t answer)
{
    Row r{name,
          1517,
          "You may change the battle position of the target face-up monster of your opponent, which cannot change it "
          "again this turn. It does so in each of your opponent's standby phases.",
          Use::Event,
          [](ScenarioSetup& b) {
              b.Turn(1, 1);
              b.Put(MonsterAt(0, 0, 1517)).Put(MonsterAt(1, 0, kPlain, true, true));
              Decks(b, 2);
          },
          {.popupAnswers = std::vector<uint16_t>(4, answer), .pointer = Cycle({PointAt(1, 0).front()})},
          [answer](EffectScenario&, const ScenarioResult&) {
              EXPECT_EQ(Defence(1, 0), answer == 0);
              ToPhase(2);
              EXPECT_EQ(Duel().CanChangePosition(1, 0) == 0, answer != 0) << "in their main phase";
              ToPhase(1);
          },
          After::Monster,
          nullptr,
          0,
          [](EffectScenario& s) {
              // In defence since an earlier turn: its position may change now.
              Duel().Slot(1, 0).flags &= ~kZonePositionLocked;
              return s.Run(StandbyStep, 3000);
          }};
    r.monsterEvent = true;
    r.later = [answer](Later when) {
        if (when == Later::YourNextTurn && answer != 0)
            EXPECT_TRUE(Defence(1, 0)) << "changed again in their next standby phase";
    };
    return r;
}

// ---------------------------------------------------------------- rows

std::vector<Row> Rows()
{
    std::vector<Row> rows = {
        FieldTypes(331, {{1, 200}, {16, 200}, {19, 200}}, false, 0),
        FieldTypes(331, {{1, 200}, {16, 200}, {19, 200}}, true, 0),
        FieldTypes(334, {{3, 200}, {18, 200}, {17, -200}}, false, 200),
        FieldTypes(334, {{3, 200}, {18, 200}, {17, -200}}, true, 200),

        UntilItLeaves(
            "the gain ends when it leaves", 305,
            "Equip it to a face-up Stone monster: the monster gains 700 ATK while it stays equipped.", Use::Hand,
            [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, Typed(b, 10))); }, {.pointer = Cycle({PointAt(0, 0).front()})},
            [](bool stays) {
                EXPECT_EQ(Atk(0, 0), stays ? 1700 : 1000);
                EXPECT_EQ(Def(0, 0), 1000);
            }),
        UntilItLeaves(
            "the monster free when it leaves", 348,
            "While this card stays, the target monster of your opponent cannot attack or change its "
            "battle position.",
            Use::SetTrap, [](ScenarioSetup&) {}, {.pointer = Cycle({PointAt(1, 0).front()})},
            [](bool stays) {
                EXPECT_EQ(IdAt(1, 0), kPlain3);
                HeldInItsNextTurn(stays);
            }),
        Leaving(kAttackerBystander | kDefender | kToken,
                "the row chooses the opponent's zones 3 and 4, free, and counts the opponent's free zones",
                UntilItLeaves(
                    "the zones free when it leaves", 1320,
                    "Blocks the two chosen free monster zones while it stays face up.", Use::Hand,
                    [](ScenarioSetup&) {}, {.pointer = Cycle({PointAt(1, 3).front(), PointAt(1, 4).front()})},
                    [](bool stays) {
                        EXPECT_EQ(Duel().CountFreeMonsterZones(1), stays ? 2 : 4);
                        EXPECT_EQ(Duel().CountFreeMonsterZones(0), 5 - MonstersOf(0)) << "the player's own kept free";
                    })),

        // 1420 on a monster of 500 DEF: the DEF shown stops at 0; in the player's next standby
        // phase the human says no to the price and the card is destroyed.
        {"upkeep refused",
         1420,
         "Equip it to a face-up monster: the monster gains 1000 ATK and loses 1000 DEF while it stays equipped. In "
         "your standby phase, pay 1000 life points to keep it, or it is destroyed; with 1000 or fewer life points it "
         "is destroyed unasked.",
         Use::Hand,
         [](ScenarioSetup& b) {
             b.Put(MonsterAt(0, 0, kPlain3));
             Decks(b);
         },
         {.popupAnswers = {0, 0, 0}, .pointer = Cycle({PointAt(0, 0).front()})},
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(Atk(0, 0), 3000);
             EXPECT_EQ(Def(0, 0), 0) << "500 DEF less 1000";
         },
         After::Stays,
         nullptr,
         0,
         {},
         false,
         0,
         [](Later when) {
             if (when != Later::YourNextTurn)
                 return;
             EXPECT_EQ(ZoneOf(0, 1420), -1) << "destroyed";
             EXPECT_EQ(InGraveyard(0, 1420), 1);
             EXPECT_EQ(Life(0), kStartLifePoints) << "nothing paid";
             EXPECT_EQ(Atk(0, 0), 2000);
             EXPECT_EQ(Def(0, 0), 500);
         }},
        // 1431 in its player's standby phase: the human says no while a monster could be sent.
        {"upkeep refused",
         1431,
         "In your standby phase, send a monster of yours to the graveyard to keep it, or it is destroyed.",
         Use::Hand,
         [](ScenarioSetup& b) { b.Put(MonsterAt(0, 1, kPlain)); },
         {.popupAnswers = {0, 0, 0, 0}},
         [](EffectScenario& s, const ScenarioResult&) {
             ToPhase(1);
             ASSERT_TRUE(s.Run([] { return StandbyStep(); }).settled);
             EXPECT_EQ(IdAt(0, 1), kPlain) << "the monster stays";
             EXPECT_EQ(InGraveyard(0, 1431), 1) << "destroyed";
             EXPECT_EQ(ZoneOf(0, 1431), -1);
         },
         After::Monster},
        // Only the opponent has a monster: 1431 cannot be kept with it.
        Leaving(kFaceDown | kEquipMonster, "the row's player has no monster of its own to send",
                Row{"only the opponent's monster",
                    1431,
                    "In your standby phase, send a monster of yours to the graveyard to keep it, or it is destroyed.",
                    Use::Hand,
                    [](ScenarioSetup& b) { b.Put(MonsterAt(1, 1, kPlain)); },
                    {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle({PointAt(1, 1).front()})},
                    [](EffectScenario& s, const ScenarioResult&) {
                        ToPhase(1);
                        ASSERT_TRUE(s.Run([] { return StandbyStep(); }).settled);
                        EXPECT_EQ(IdAt(1, 1), kPlain) << "the opponent's monster stays";
                        EXPECT_EQ(InGraveyard(0, 1431), 1) << "destroyed";
                        EXPECT_EQ(ZoneOf(0, 1431), -1);
                    },
                    After::Monster}),
        // 1071 against a hand of one card: the random discard takes it, nothing is left to choose.
        {"the opponent holds one card",
         1071,
         "Pay 1000 life points. Your opponent discards a card at random, then a card of their choice.",
         Use::Hand,
         [](ScenarioSetup& b) { b.Put(InPile(1, kPileHand, kPlain3)); },
         {},
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(Hand(1), 0);
             EXPECT_EQ(InGraveyard(1, kPlain3), 1);
             EXPECT_EQ(Life(0), kStartLifePoints - 1000);
         },
         After::Graveyard,
         nullptr,
         1},
        // 1221 with more cards in the opponent's hand than in their deck.
        Leaving(kDeckCards, "the row reads a deck that holds fewer cards than the hand",
                Row{"the opponent's deck short",
                    1221,
                    "Both players discard their whole hand and draw as many cards; a player whose deck holds fewer "
                    "draws them "
                    "all.",
                    Use::Hand,
                    [](ScenarioSetup& b) {
                        b.Put(InPile(0, kPileHand, kPlainSpell))
                            .Put(InPile(0, kPileDeck, kPlain))
                            .Put(InPile(0, kPileDeck, kPlain));
                        for (int i = 0; i < 3; ++i)
                            b.Put(InPile(1, kPileHand, kPlain3));
                        b.Put(InPile(1, kPileDeck, kPlain2));
                    },
                    {},
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(Hand(0), 1);
                        EXPECT_EQ(Deck(0), 1);
                        EXPECT_EQ(OwnGraveyard(0), 2);
                        EXPECT_EQ(InGraveyard(1, kPlain3), 3);
                        EXPECT_EQ(Hand(1), 1) << "the one card of their deck";
                        EXPECT_EQ(Deck(1), 0);
                        EXPECT_EQ(Life(1), kStartLifePoints);
                    }}),

        CopiesOf1115("copies summoned face down", 1),
        CopiesOf1115("copies left in the deck", 0),
        // 1256 set, destroyed by the computer's attack: flipped, both players discard, and the
        // attacker loses 500 ATK and DEF for good.
        [] {
            Row r{"the monster that destroys it",
                  1256,
                  "Both players discard a card of their choice. A monster that destroys it in battle loses 500 ATK and "
                  "DEF.",
                  Use::Event,
                  [](ScenarioSetup& b) {
                      b.Monster(kAttacker, {.atk = 3000, .def = 1000});
                      b.Put(MonsterAt(0, 0, 1256, false, true)).Put(MonsterAt(1, 0, kAttacker)).Turn(1, 3);
                      b.Put(InPile(0, kPileHand, kPlainSpell)).Put(InPile(1, kPileHand, kPlainTrap));
                      Decks(b);
                  },
                  {.picks = {{0}, {0}}},
                  [](EffectScenario&, const ScenarioResult&) {
                      EXPECT_EQ(InGraveyard(0, 1256), 1);
                      EXPECT_EQ(Hand(0), 0);
                      EXPECT_EQ(Hand(1), 0);
                      EXPECT_EQ(OwnGraveyard(0), 2);
                      EXPECT_EQ(OwnGraveyard(1), 1);
                      EXPECT_EQ(Atk(1, 0), 2500);
                      EXPECT_EQ(Def(1, 0), 500);
                      EXPECT_EQ(Life(0), kStartLifePoints) << "in defence: no damage";
                  },
                  After::Monster,
                  nullptr,
                  3,
                  TheirBattle};
            r.monsterEvent = true;
            return Leaving(kBattleBystanders, kComputerPicksItsBattles, r);
        }(),

        TurnsOver1163("a spell turned over", 1, 1, false),
        TurnsOver1163("two spells turned over", 30, 2, false),
        TurnsOver1163("two spells, then the level 6 monster", 2, 2, true),

        ChangesTheirPosition("cannot change again this turn", 1),
        ChangesTheirPosition("declined", 0),
        // 1096 beside a face-up 1420 whose price its player's standby phase asks (the human says
        // yes): the skipped standby phase asks nothing.
        {"the standby phase skipped",
         1096,
         "You skip your next standby phase.",
         Use::Hand,
         [](ScenarioSetup& b) {
             WithDataCard(b, 1420);
             b.Put({.side = 0, .place = 6, .id = 1420});
             Decks(b);
         },
         {.popupAnswers = {1, 1, 1, 1}},
         [](EffectScenario&, const ScenarioResult&) {},
         After::Graveyard,
         nullptr,
         0,
         {},
         false,
         0,
         [](Later when) {
             if (when != Later::YourNextTurn)
                 return;
             EXPECT_EQ(IdAt(0, 6), 1420) << "not asked, not destroyed";
             EXPECT_EQ(Life(0), kStartLifePoints) << "nothing paid";
         }},

        // 1901 in its player's own turn: the computer's 1800 ATK monster of side 0 attacks a set
        // monster of 3000 DEF; the 1200 damage is taken, 1901 stays in the hand.
        Leaving(
            kAttackerBystander | kToken,
            "the computer's attacker must pick the set monster of 3000 DEF, the "
            "opponent's only one",
            Row{"its player's own turn",
                1901,
                "In your opponent's turn, discard it from your hand when a battle would deal you damage: you take "
                "none.",
                Use::Event,
                [](ScenarioSetup& b) {
                    b.Monster(kAttacker, {.atk = 1800, .def = 1000}).Monster(kBig, {.atk = 0, .def = 3000, .level = 3});
                    b.Put(MonsterAt(0, 0, kAttacker)).Put(MonsterAt(1, 0, kBig, false, true));
                    b.Put(InPile(0, kPileHand, 1901));
                    Decks(b);
                },
                {.popupAnswers = {1, 1, 1}},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(Life(0), kStartLifePoints - 1200);
                    EXPECT_EQ(InHand(0, 1901), 1);
                    EXPECT_EQ(IdAt(1, 0), kBig);
                    EXPECT_TRUE(FaceUp(1, 0)) << "turned face up by the attack";
                },
                After::Monster,
                nullptr,
                3,
                [](EffectScenario& s) { return ComputerBattlePhase(s, 0); }}),
        // 1513 with four monsters and a spell in the graveyard: the list offers the four monsters
        // and the window ends at the third pick; one monster and the spell stay.
        Leaving(kGraveyardCard, "the player's picks take the first three monsters of the graveyard list, the row's own",
                Row{"up to three",
                    1513,
                    "Banish up to three monsters from your graveyard: this monster gains 300 ATK for each until the "
                    "end of the "
                    "next turn.",
                    Use::Monster,
                    [](ScenarioSetup& b) {
                        b.placed.back().state |= kSlotCardMark;
                        for (uint16_t id : {kPlain, kPlain2, kPlainSpell, kPlain3, kPlain})
                            b.Put(InPile(0, kPileGraveyard, id));
                    },
                    {.popupAnswers = {1, 1, 1, 1}, .picks = {{0, 1, 2}}},
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(InBanished(0, kPlain) + InBanished(0, kPlain2) + InBanished(0, kPlain3), 3);
                        EXPECT_EQ(OwnGraveyard(0), 2);
                        EXPECT_EQ(InGraveyard(0, kPlainSpell), 1) << "not a monster";
                        EXPECT_EQ(Atk(0, 0), DataCard(1513).monster.atk + FieldSpellGain(1513) + 900);
                        EXPECT_EQ(MenuOffer(CardIndexOf(Duel().Slot(0, 0).card), 0) & kOfferActivate, 0)
                            << "once in each turn";
                    },
                    After::Monster,
                    nullptr,
                    0,
                    {},
                    false,
                    0,
                    [](Later when) {
                        if (when == Later::NextTurn) {
                            // Offered as the player's own main phase would offer it.
                            const uint16_t turn = Duel().turnState;
                            Duel().turnState = 0 | 2 << 1;
                            EXPECT_NE(MenuOffer(CardIndexOf(Duel().Slot(0, 0).card), 0) & kOfferActivate, 0)
                                << "a new turn";
                            Duel().turnState = turn;
                        }
                        if (when == Later::YourNextTurn)
                            EXPECT_EQ(Atk(0, 0), DataCard(1513).monster.atk + FieldSpellGain(1513));
                    }}),
    };
    return rows;
}

const std::vector<Row> kRows = Rows();
const CardRowsRegistration kRegistered{kRows};

INSTANTIATE_TEST_SUITE_P(Cards, CardWordsEdges, ::testing::ValuesIn(kRows), CaseName);

// ---------------------------------------------------------------- when the card is offered

// The card where its player has it (Use::Hand, Use::SetTrap in zone 5, Use::Monster in zone 0),
// in a turn and phase, on a board: whether the action menu offers its use.
struct OfferCase {
    const char* name;
    uint16_t card;
    Use use;
    int turn;  // the turn player
    int phase; // the turn word's phase field (1: standby, 2: main phase 1)
    std::function<void(ScenarioSetup&)> board;
    bool offered;
    uint16_t offer = kOfferActivate; // the kind of the menu's offer
};

std::ostream& operator<<(std::ostream& os, const OfferCase& c) { return os << c.card << " " << c.name; }

class CardWordsOffers : public ResolveFixture, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(CardWordsOffers, OfferedAsItsWordsSay)
{
    const OfferCase& c = GetParam();
    ScenarioSetup b;
    WithDataCard(b, c.card);
    b.Monster(kPlain).Monster(kPlain2, {.atk = 1500, .def = 1200}).Spell(kPlainSpell).Trap(kPlainTrap);
    int place = kPileHand;
    if (c.use == Use::SetTrap) {
        b.Put(SetAt(0, kPileSpell, c.card));
        place = kPileSpell;
    } else if (c.use == Use::Monster) {
        b.Put({.place = 0, .id = c.card, .state = kSlotCardMark});
        place = 0;
    } else {
        b.Put(InPile(0, kPileHand, c.card));
    }
    b.Turn(c.turn, c.phase);
    c.board(b);
    EffectScenario s(Table(), b);
    const RealContinuousEffects continuous;
    EXPECT_EQ((MenuOffer(s.Index(c.card), place) & c.offer) != 0, c.offered);
}

const OfferCase kOfferCases[] = {
    // 305: a face-up Stone monster to equip.
    {"a face-up Stone monster", 305, Use::Hand, 0, 2, [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, Typed(b, 10))); },
     true},
    {"a face-down Stone monster and a Knight", 305, Use::Hand, 0, 2,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, Typed(b, 10), false, true)).Put(MonsterAt(0, 1, kPlain)); }, false},
    // 348: a monster of the opponent's to hold.
    {"an opponent's monster", 348, Use::SetTrap, 0, 2, [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain)); }, true},
    {"only its player's monster", 348, Use::SetTrap, 0, 2, [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, kPlain)); },
     false},
    {"only a face-down monster of the opponent's", 348, Use::SetTrap, 0, 2,
     [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain, false, true)); }, true},
    // 390: carrying 657, its partner in the deck.
    {"carrying 657, 391 in the deck", 390, Use::Monster, 0, 2,
     [](ScenarioSetup& b) {
         WithDataCard(b, 657).Put({.place = 6, .id = 657});
         b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = 6, .kind = 1});
         WithDataCard(b, 391).Put(InPile(0, kPileDeck, 391));
     },
     true},
    {"carrying nothing", 390, Use::Monster, 0, 2,
     [](ScenarioSetup& b) { WithDataCard(b, 391).Put(InPile(0, kPileDeck, 391)); }, false},
    {"carrying 657, 391 not in the deck", 390, Use::Monster, 0, 2,
     [](ScenarioSetup& b) {
         WithDataCard(b, 657).Put({.place = 6, .id = 657});
         b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = 6, .kind = 1});
         WithDataCard(b, 391).Put(InPile(0, kPileHand, 391));
     },
     false},
    // 579: only in its player's standby phase, a face-down card of the opponent's to look at.
    {"its standby phase", 579, Use::Monster, 0, 1, [](ScenarioSetup& b) { b.Put(SetAt(1, 6, kPlainTrap)); }, true},
    {"its main phase", 579, Use::Monster, 0, 2, [](ScenarioSetup& b) { b.Put(SetAt(1, 6, kPlainTrap)); }, false},
    {"the opponent's standby phase", 579, Use::Monster, 1, 1, [](ScenarioSetup& b) { b.Put(SetAt(1, 6, kPlainTrap)); },
     false},
    {"no face-down card of the opponent's", 579, Use::Monster, 0, 1,
     [](ScenarioSetup& b) { b.Put(SetAt(0, 6, kPlainTrap)).Put(MonsterAt(1, 0, kPlain)); }, false},
    // 1064: a standby phase, a monster on the field.
    {"its standby phase, a monster", 1064, Use::SetTrap, 0, 1, [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain)); },
     true},
    {"the opponent's standby phase, a monster", 1064, Use::SetTrap, 1, 1,
     [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain)); }, true},
    {"its standby phase, no monster", 1064, Use::SetTrap, 0, 1, [](ScenarioSetup&) {}, false},
    {"its main phase, a monster", 1064, Use::SetTrap, 0, 2, [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, kPlain)); },
     false},
    // 1071: more than 1000 life points, a card in the opponent's hand.
    {"1001 life points", 1071, Use::Hand, 0, 2,
     [](ScenarioSetup& b) { b.Life(0, 1001).Put(InPile(1, kPileHand, kPlain)); }, true},
    {"1000 life points", 1071, Use::Hand, 0, 2,
     [](ScenarioSetup& b) { b.Life(0, 1000).Put(InPile(1, kPileHand, kPlain)); }, false},
    {"the opponent's hand empty", 1071, Use::Hand, 0, 2, [](ScenarioSetup&) {}, false},
    // 1074: a plain equip spell (305) on a monster cannot be moved.
    {"only a plain equip spell", 1074, Use::Hand, 0, 2,
     [](ScenarioSetup& b) {
         WithDataCard(b, 305).Put({.place = 6, .id = 305});
         b.Put(MonsterAt(0, 0, Typed(b, 10))).Put(MonsterAt(0, 1, Typed(b, 10)));
         b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = 6, .kind = 1});
     },
     false},
    {"657 on a monster", 1074, Use::Hand, 0, 2,
     [](ScenarioSetup& b) {
         WithDataCard(b, 657).Put({.place = 6, .id = 657});
         b.Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(0, 1, kPlain));
         b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = 6, .kind = 1});
     },
     true},
    // 1320: two free monster zones to block, on either side.
    {"two free monster zones", 1320, Use::Hand, 0, 2,
     [](ScenarioSetup& b) {
         for (int zone = 0; zone < 5; ++zone)
             b.Put(MonsterAt(0, zone, kPlain)).Put(MonsterAt(1, zone, kPlain));
         b.placed.pop_back();
         b.placed.pop_back();
     },
     true},
    {"one free monster zone", 1320, Use::Hand, 0, 2,
     [](ScenarioSetup& b) {
         for (int zone = 0; zone < 5; ++zone)
             b.Put(MonsterAt(0, zone, kPlain)).Put(MonsterAt(1, zone, kPlain));
         b.placed.pop_back();
     },
     false},
    {"650 on a monster", 1074, Use::Hand, 0, 2,
     [](ScenarioSetup& b) {
         WithDataCard(b, 650).Put({.place = 6, .id = 650});
         b.Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(0, 1, kPlain));
         b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = 6, .kind = 1});
     },
     true},
    // 657 stands face up by its own rule once its monster is gone: it may be moved onto one.
    {"657 standing alone", 1074, Use::Hand, 0, 2,
     [](ScenarioSetup& b) {
         WithDataCard(b, 657).Put({.place = 6, .id = 657});
         b.Put(MonsterAt(0, 0, kPlain));
     },
     true},
    // 1517 is summoned from the hand by banishing a monster of its attribute from the graveyard,
    // never normal summoned.
    {"its summon, a monster of its attribute in the graveyard", 1517, Use::Hand, 0, 2,
     [](ScenarioSetup& b) {
         b.Monster(kTyped, {.attribute = DataCard(1517).monster.attribute}).Put(InPile(0, kPileGraveyard, kTyped));
     },
     true, 1u << kActionProcedureSummon},
    {"its summon, another attribute in the graveyard", 1517, Use::Hand, 0, 2,
     [](ScenarioSetup& b) {
         b.Monster(kTyped, {.attribute = DataCard(1517).monster.attribute % 6 + 1})
             .Put(InPile(0, kPileGraveyard, kTyped));
     },
     false, 1u << kActionProcedureSummon},
    {"no normal summon", 1517, Use::Hand, 0, 2,
     [](ScenarioSetup& b) {
         b.Monster(kTyped, {.attribute = DataCard(1517).monster.attribute}).Put(InPile(0, kPileGraveyard, kTyped));
     },
     false, 1u << kActionSummon | 1u << kActionSet},
};

INSTANTIATE_TEST_SUITE_P(Cards, CardWordsOffers, ::testing::ValuesIn(kOfferCases),
                         [](const ::testing::TestParamInfo<OfferCase>& info) {
                             std::string name = std::to_string(info.param.card) + "_" + info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// ---------------------------------------------------------------- past the turns the board watch follows

class CardWordsLaterTurns : public ResolveFixture {
protected:
    // The side's turn ends, the other's is played through to its end, and the side's next turn
    // comes up to the end of its standby phase.
    static void ToItsNextStandby(EffectScenario& s, int side)
    {
        for (const int turn : {side, side ^ 1}) {
            ASSERT_TRUE(EndTheTurn(s, turn));
            ASSERT_TRUE(StartTheTurn(s, turn ^ 1));
        }
    }
};

// 1096 played beside a face-up 1420, whose price its player's standby phase asks (the human
// says yes each time): the next standby phase is skipped, the one after it comes again.
TEST_F(CardWordsLaterTurns, Card1096SkipsOnlyTheNextStandbyPhase)
{
    ScenarioSetup b;
    WithDataCard(b, 1096).Put(InPile(0, kPileHand, 1096));
    WithDataCard(b, 1420).Put({.side = 0, .place = 6, .id = 1420});
    b.Monster(kPlain);
    Decks(b);
    b.human.popupAnswers = std::vector<uint16_t>(8, 1);
    b.Computer(1);
    EffectScenario s(Table(), b);
    const RealContinuousEffects continuous;
    const ComputerRules computer;
    const ScenarioResult r = s.Activate({.side = 0, .place = kPileHand}, 3000);
    ASSERT_TRUE(r.legal && r.settled) << r.dump;
    ToItsNextStandby(s, 0);
    EXPECT_EQ(Life(0), kStartLifePoints) << "the next standby phase is skipped";
    EXPECT_EQ(IdAt(0, 6), 1420);
    ToItsNextStandby(s, 0);
    EXPECT_EQ(Life(0), kStartLifePoints - 1000) << "the one after it asks the price";
    EXPECT_EQ(IdAt(0, 6), 1420);
}

} // namespace Catalogue::Played::WordsEdges
