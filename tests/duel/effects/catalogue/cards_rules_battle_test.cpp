// The duel's general rules of battle and limits, read on the cards they reach: the effects that
// act only after the damage, met by an attack stopped before it and by one that goes through; a
// face-down target turned face up as the damage step starts; an attack whose target changes; a
// lasting rule held off during the damage step; life points at their ceiling; life point costs at
// the player's life points; the hand limit. Each row plays the card on a real board with the
// bystanders, in a real battle phase where it fights, and asserts what the board shows; where that
// differs from the card's words the row says so.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "board_watch.h"
#include "catalogue_fixture.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::RulesBattle {

using namespace TestSupport;

class CardsUnderTheBattleRules : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CardsUnderTheBattleRules, DoesWhatItsWordsSay) { Play(GetParam()); }

// The monsters the rows fight with.
constexpr uint16_t kRbWall = 1680;   // 0/3000: survives every attack of the rows
constexpr uint16_t kRbStrong = 1681; // 2000/1000: destroys the rows' weaker monsters
constexpr uint16_t kRbWeak = 1682;   // 100/100
constexpr uint16_t kRbMoon = 1683;   // 0/3000, Moon

constexpr uint16_t k960 = 960;   // stops the opponent's attacking monster and ends the battle phase
constexpr uint16_t k1214 = 1214; // stops the attack; its player takes the attacker's ATK

// The turns a monster of a zone has left before it is destroyed (0: none counted).
int RbTurnsLeft(int side, int zone) { return Duel().Slot(side, zone).state >> 6 & 7; }

// Names a card of the data with its generated kind and numbers; the rows' own plain monsters
// (1600-1699) are named by the set-up already.
void RbName(ScenarioSetup& b, uint16_t id)
{
    if (id < 1600 || id >= 1700)
        WithDataCard(b, id);
}

void RbFighters(ScenarioSetup& b)
{
    b.Monster(kRbWall, {.atk = 0, .def = 3000})
        .Monster(kRbStrong, {.atk = 2000, .def = 1000})
        .Monster(kRbWeak, {.atk = 100, .def = 100})
        .Monster(kRbMoon, {.atk = 0, .def = 3000, .attribute = 2});
}

// How side 0 meets side 1's attack.
enum class Meets : uint8_t {
    Through, // asked, it lets the attack go through: 960 stays set
    By960,   // stopped by 960 before the damage
    By1214,  // stopped by 1214 before the damage
    By1245,  // answered by 1245, which fills its monster zones
};

uint16_t RbAnswerCard(Meets m) { return m == Meets::By1214 ? k1214 : m == Meets::By1245 ? 1245 : k960; }

// The computer picks side 1's attacks: any other monster of either side changes which it makes.
constexpr uint32_t kRbComputerPicks = kAttacker | kToken | kFaceDown | kEquipMonster;
constexpr const char* kRbComputerPicksWhy =
    "the computer declares side 1's attacks: another monster of side 1 would attack too, another of side 0 would "
    "draw the attack";

// A row of side 1's battle phase, the computer declaring its attacks: its monster `attacker` in
// zone 0 attacks side 0's `defender` in zone 0; side 0 has `answer` set in spell and trap zone 5
// since an earlier turn (960 when the attack goes through, left set) and, asked, answers with it
// or not. `card` is the row's card; its words are quoted.
Row RbAttack(const char* name, uint16_t card, const char* words, uint16_t attacker, ScenarioPlace defender,
             Meets meets, std::function<void(EffectScenario&, const ScenarioResult&)> check, LaterCheck later = {})
{
    const uint16_t answer = RbAnswerCard(meets);
    Row r{name,
          card,
          words,
          Use::Event,
          [=](ScenarioSetup& b) {
              RbFighters(b);
              RbName(b, answer);
              if (card != attacker && card != defender.id)
                  RbName(b, card);
              RbName(b, attacker);
              if (defender.id != 0)
                  RbName(b, defender.id);
              Decks(b);
              b.Put(MonsterAt(1, 0, attacker)).Put(SetAt(0, kPileSpell, answer));
              if (defender.id != 0)
                  b.Put(defender);
              b.Turn(1, 3);
          },
          {.popupAnswers = {static_cast<uint16_t>(meets == Meets::Through ? 0 : 1), 1, 1},
           .pointer = Cycle(PointAt(0, kPileSpell))},
          [=](EffectScenario& s, const ScenarioResult& r) {
              EXPECT_EQ(Duel().Player(1).attackedMask & 1u, 1u) << "the attack was declared";
              if (meets == Meets::Through) {
                  EXPECT_EQ(IdAt(0, kPileSpell), k960) << "960 left set";
                  EXPECT_FALSE(FaceUp(0, kPileSpell));
              } else {
                  EXPECT_EQ(InGraveyard(0, answer), 1) << answer << " used";
                  EXPECT_TRUE(Empty(0, kPileSpell));
              }
              check(s, r);
          },
          After::Monster};
    r.start = [](EffectScenario& s) { return BattlePhase(s, 1); };
    r.computer = 1;
    r.later = std::move(later);
    return Leaving(kRbComputerPicks, kRbComputerPicksWhy, r);
}

// A row of side 0's battle phase: its monster `attacker` in zone 0 attacks side 1's `defender` in
// zone 0, the player pointing at both.
Row RbOwnAttack(const char* name, uint16_t card, const char* words, uint16_t attacker, ScenarioPlace defender,
                std::function<void(EffectScenario&, const ScenarioResult&)> check, LaterCheck later = {})
{
    Row r{name,
          card,
          words,
          Use::Event,
          [=](ScenarioSetup& b) {
              RbFighters(b);
              RbName(b, attacker);
              RbName(b, defender.id);
              Decks(b);
              b.Put(MonsterAt(0, 0, attacker)).Put(defender);
              b.Turn(0, 3);
          },
          {.pointer = OneAttack(0, 0, defender.place)},
          [=](EffectScenario& s, const ScenarioResult& r) {
              EXPECT_EQ(Duel().Player(0).attackedMask & 1u, 1u) << "the attack was declared";
              check(s, r);
          },
          After::Monster};
    r.start = [](EffectScenario& s) { return BattlePhase(s, 0); };
    r.later = std::move(later);
    return r;
}

// The duel's state checks, run until they settle, as they run between a duel's steps.
int RbStateChecks() { return DuelEngine::StateChecks() ? 0 : 1; }

// Side 1 has 1124 face up in zone 2, `same` face up in defence in zone 0 and face down in defence in
// zone 1, placed earlier: the state checks have run over them. Side 0's 100 ATK monster attacks the
// face-down one, which the damage step turns face up.
Row Rb1124(const char* name, uint16_t same, std::function<void(EffectScenario&, const ScenarioResult&)> check,
           uint16_t card = 1124,
           const char* words = "while it stays face up, a monster that comes face up later sharing its name with one "
                               "already there is destroyed, and the one already there stays.")
{
    Row r{name,
          card,
          words,
          Use::Event,
          [same](ScenarioSetup& b) {
              RbFighters(b);
              RbName(b, same);
              RbName(b, 1124);
              Decks(b);
              b.Put(MonsterAt(0, 0, kRbWeak))
                  .Put(MonsterAt(1, 0, same, true, true))
                  .Put(MonsterAt(1, 1, same, false, true))
                  .Put(MonsterAt(1, 2, 1124));
              b.Turn(0, 3);
          },
          {.pointer = OneAttack(0, 0, 1)},
          [check, same](EffectScenario& s, const ScenarioResult& r) {
              EXPECT_EQ(Duel().Player(0).attackedMask & 1u, 1u) << "the attack was declared";
              EXPECT_EQ(IdAt(1, 0), same) << "the one already there stays";
              EXPECT_EQ(IdAt(1, 2), 1124);
              check(s, r);
          },
          After::Monster};
    r.start = [](EffectScenario& s) {
        EXPECT_TRUE(s.Run(RbStateChecks).settled);
        return BattlePhase(s, 0);
    };
    return Leaving(kToken, "side 1's five monster zones hold the row's three monsters and two bystanders", r);
}

// ---------------------------------------------------------------- the table

constexpr const char* k392Words = "When it attacks, the monster it attacks, if still on the field, is destroyed at the end "
                                  "of its controller's fifth turn from then.";

constexpr const char* k393Words = "When it is attacked by a monster that is not an Engine, the attacker, if still on the "
                                  "field, is destroyed at the end of its controller's third turn from then, that turn "
                                  "counted.";
constexpr const char* k609Words = "When it is attacked by a monster that is not a Sage, that monster can no longer attack.";
constexpr const char* k1523Words = "Each time it destroys a monster in battle, it loses 200 ATK until it is turned face down.";
constexpr const char* k255Words =
    "It acts after the damage of each battle it fights. Banishes the attacking monster and the monster it attacks.";
constexpr const char* k1049Words =
    "It acts after the damage of each attack on it. Returns the attacking monster to its owner's hand.";
constexpr const char* k409Words = "When it attacks a Moon monster, that monster is destroyed after the damage calculation.";
constexpr const char* k461Words = "Flip effect: it acts when it is turned face up, also by an attack that destroys it. Gain "
                                  "3000 life points. If its flip effect acted while it stayed on the field, you lose 5000 "
                                  "life points when it later goes from the field to the graveyard.";
constexpr const char* k640Words = "Flip effect: it acts when it is turned face up, except by an attack.";

// The monster in side 1's zone 0 carries 609's bar, which the attack rules read: it may attack no
// more.
int Rb609Marks() { return Duel().HasZoneModifierFrom(1, 0, 609); }

const std::vector<Row> kRows = {
    // ------------------------------------------------ 392, 398: the monster they attack, five turns on
    RbAttack("392 attacks, 960 stops it: no mark on the monster it attacked", 392, k392Words, 392,
             MonsterAt(0, 0, kRbWeak), Meets::By960,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, 0), kRbWeak);
                 EXPECT_EQ(RbTurnsLeft(0, 0), 0) << "no turn count";
                 EXPECT_EQ(Life(0), kStartLifePoints) << "no damage";
             }),
    RbOwnAttack("392 attacks a wall, the attack goes through: the wall counts five turns", 392, k392Words, 392,
                MonsterAt(1, 0, kRbWall, true, true), [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(IdAt(1, 0), kRbWall);
                    EXPECT_EQ(RbTurnsLeft(1, 0), 5);
                    EXPECT_EQ(Life(0), kStartLifePoints - 2750) << "250 against 3000";
                }),
    RbAttack("398 attacks, 1214 stops it: no mark, its player takes its 1000 ATK", 398, k392Words, 398,
             MonsterAt(0, 0, kRbWeak), Meets::By1214,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, 0), kRbWeak);
                 EXPECT_EQ(RbTurnsLeft(0, 0), 0) << "no turn count";
                 EXPECT_EQ(Life(1), kStartLifePoints - 1000 - FieldSpellGain(398));
                 EXPECT_EQ(Life(0), kStartLifePoints);
             }),

    // ------------------------------------------------ 393: its attacker, three turns on
    RbAttack("393 attacked, 960 stops the attack: its attacker is not marked", 393, k393Words, kRbStrong,
             MonsterAt(0, 0, 393), Meets::By960,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, 0), 393);
                 EXPECT_EQ(IdAt(1, 0), kRbStrong);
                 EXPECT_EQ(RbTurnsLeft(1, 0), 0) << "no turn count";
                 EXPECT_EQ(Life(0), kStartLifePoints);
             }),
    RbAttack("393 attacked, the attack goes through: destroyed, its attacker counts three turns", 393, k393Words,
             kRbStrong, MonsterAt(0, 0, 393), Meets::Through,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(0, 393), 1);
                 EXPECT_TRUE(Empty(0, 0));
                 EXPECT_EQ(IdAt(1, 0), kRbStrong);
                 EXPECT_EQ(RbTurnsLeft(1, 0), 3);
                 EXPECT_EQ(Life(0), kStartLifePoints - (2000 - 1100 - FieldSpellGain(393)));
             }),

    // ------------------------------------------------ 609: its attacker attacks no more
    RbAttack("609 attacked, 1214 stops the attack: its attacker is not barred", 609, k609Words, kRbStrong,
             MonsterAt(0, 0, 609), Meets::By1214,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, 0), 609);
                 EXPECT_EQ(IdAt(1, 0), kRbStrong);
                 EXPECT_EQ(Rb609Marks(), 0) << "no bar";
                 EXPECT_EQ(Life(1), kStartLifePoints - 2000) << "1214: its ATK";
             }),
    RbAttack("609 attacked, the attack goes through: destroyed, its attacker barred", 609, k609Words, kRbStrong,
             MonsterAt(0, 0, 609), Meets::Through,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(0, 609), 1);
                 EXPECT_TRUE(Empty(0, 0));
                 EXPECT_EQ(Rb609Marks(), 1);
                 EXPECT_EQ(Life(0), kStartLifePoints - (1000 - FieldSpellGain(609)));
             }),

    // ------------------------------------------------ 1523: 200 ATK less for each monster it destroys
    RbAttack("1523 attacks, 960 stops it: no ATK lost", 1523, k1523Words, 1523, MonsterAt(0, 0, kRbWeak),
             Meets::By960,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, 0), kRbWeak);
                 EXPECT_EQ(Atk(1, 0), 1300 + FieldSpellGain(1523));
             }),
    RbAttack("1523 attacks, the attack goes through: it destroys the monster and loses 200 ATK", 1523, k1523Words,
             1523, MonsterAt(0, 0, kRbWeak), Meets::Through,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(0, kRbWeak), 1);
                 EXPECT_TRUE(Empty(0, 0));
                 EXPECT_EQ(Life(0), kStartLifePoints - 1200);
                 EXPECT_EQ(Atk(1, 0), 1100);
             }),

    // ------------------------------------------------ 255: both monsters banished after the damage
    RbAttack("255 attacked, 960 stops the attack: nothing banished", 255, k255Words, kRbStrong,
             MonsterAt(0, 0, 255), Meets::By960,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, 0), 255);
                 EXPECT_EQ(IdAt(1, 0), kRbStrong);
                 EXPECT_EQ(Life(0), kStartLifePoints);
             }),
    RbAttack("255 attacked, the attack goes through: the attacker and 255 banished", 255, k255Words, kRbStrong,
             MonsterAt(0, 0, 255), Meets::Through,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_TRUE(Empty(0, 0));
                 EXPECT_TRUE(Empty(1, 0));
                 EXPECT_EQ(InBanished(0, 255), 1);
                 EXPECT_EQ(InBanished(1, kRbStrong), 1);
                 EXPECT_EQ(Life(0), kStartLifePoints - (2000 - 1200 - FieldSpellGain(255)));
             }),

    // ------------------------------------------------ 1049: the attacker back to the hand after the damage
    RbAttack("1049 attacked, 1214 stops the attack: the attacker stays", 1049, k1049Words, kRbStrong,
             MonsterAt(0, 0, 1049), Meets::By1214,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, 0), 1049);
                 EXPECT_EQ(IdAt(1, 0), kRbStrong);
                 EXPECT_EQ(Life(1), kStartLifePoints - 2000) << "1214: its ATK";
             }),
    RbAttack("1049 attacked, the attack goes through: 1049 destroyed, the attacker to its hand", 1049, k1049Words,
             kRbStrong, MonsterAt(0, 0, 1049), Meets::Through,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(0, 1049), 1);
                 EXPECT_TRUE(Empty(0, 0));
                 EXPECT_TRUE(Empty(1, 0));
                 EXPECT_EQ(InHand(1, kRbStrong), 1);
                 EXPECT_EQ(Life(0), kStartLifePoints - (2000 - 1200 - FieldSpellGain(1049)));
             }),

    // ------------------------------------------------ 409: the Moon monster it attacks, after the damage
    RbAttack("409 attacks a Moon wall, 960 stops it: the wall stays", 409, k409Words, 409,
             MonsterAt(0, 0, kRbMoon, true, true), Meets::By960,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, 0), kRbMoon);
                 EXPECT_EQ(Life(1), kStartLifePoints);
             }),
    RbAttack("409 attacks a Moon wall, the attack goes through: the wall destroyed after the damage", 409, k409Words,
             409, MonsterAt(0, 0, kRbMoon, true, true), Meets::Through,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(0, kRbMoon), 1);
                 EXPECT_TRUE(Empty(0, 0));
                 EXPECT_EQ(Life(1), kStartLifePoints - (3000 - 800 - FieldSpellGain(409)));
             }),

    // ------------------------------------------------ flip monsters attacked face down
    RbAttack("461 set, attacked, 960 stops the attack: it stays face down, nothing gained", 461, k461Words, kRbStrong,
             MonsterAt(0, 0, 461, false, true), Meets::By960,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, 0), 461);
                 EXPECT_FALSE(FaceUp(0, 0));
                 EXPECT_EQ(Life(0), kStartLifePoints);
             }),
    RbAttack("461 set, attacked and destroyed: turned face up, it gains 3000, and costs nothing as it goes", 461,
             k461Words, kRbStrong, MonsterAt(0, 0, 461, false, true), Meets::Through,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(0, 461), 1);
                 EXPECT_TRUE(Empty(0, 0));
                 EXPECT_EQ(Life(0), kStartLifePoints + 3000);
             }),
    RbAttack("640 set, attacked and destroyed: turned face up, control stays", 640, k640Words, kRbStrong,
             MonsterAt(0, 0, 640, false, true), Meets::Through,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(0, 640), 1);
                 EXPECT_TRUE(Empty(0, 0));
                 EXPECT_EQ(IdAt(1, 0), kRbStrong) << "the attacker stays its player's";
                 EXPECT_EQ(Life(0), kStartLifePoints);
             }),
    // ------------------------------------------------ 1124: a monster the damage step turns face up
    Rb1124("a set monster of the same name attacked: turned face up, destroyed after the damage", kRbWall,
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_TRUE(Empty(1, 1));
               EXPECT_EQ(InGraveyard(1, kRbWall), 1);
               EXPECT_EQ(Life(0), kStartLifePoints - 2900) << "100 against its 3000 DEF";
           }),
    // 1124 destroys the flipped 461 inside the damage step, before what acts after the damage: the
    // flip effect an attack sets off never acts. The row asserts the board.
    Rb1124(
        "set beside a face-up copy under 1124, attacked: turned face up and destroyed in the damage step, it gains "
        "nothing",
        461,
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_TRUE(Empty(1, 1));
            EXPECT_EQ(InGraveyard(1, 461), 1);
            EXPECT_EQ(Life(0), kStartLifePoints - 1100) << "100 against its 1200 DEF";
            EXPECT_EQ(Life(1), kStartLifePoints) << "BOARD: no 3000 gained";
        },
        461, k461Words),

    // ------------------------------------------------ an attack whose target changes
    [] {
        Row r = RbAttack("a direct attack answered by 1245: four monsters arrive, the attacker picks one of them", 1245,
                         "Special summons four ... face up in defence position into your free monster zones", kRbStrong,
                         {}, Meets::By1245, [](EffectScenario&, const ScenarioResult&) {
                             EXPECT_TRUE(Empty(0, 0)) << "the monster it attacked in its place, gone";
                             for (int zone = 1; zone <= 3; ++zone)
                                 EXPECT_EQ(IdAt(0, zone), 1922) << zone;
                             EXPECT_TRUE(Empty(0, 4));
                             EXPECT_EQ(InGraveyard(0, 1922), 0);
                             EXPECT_EQ(Life(0), kStartLifePoints) << "no direct damage: a monster in defence fought";
                         });
        r.board = [board = r.board](ScenarioSetup& b) {
            board(b);
            RbName(b, 1922);
        };
        return r;
    }(),
};

TEST(RulesBattlePrint, Words)
{
    for (int id : {1245, 1902, 1095, 1124, 1058}) {
        std::printf("=== %d\n%s\n", id, EnglishDescription(static_cast<uint16_t>(id)).c_str());
    }
}

const CardRowsRegistration kRbRegistered(kRows);

INSTANTIATE_TEST_SUITE_P(Cards, CardsUnderTheBattleRules, ::testing::ValuesIn(kRows), CaseName);

} // namespace Catalogue::Played::RulesBattle
