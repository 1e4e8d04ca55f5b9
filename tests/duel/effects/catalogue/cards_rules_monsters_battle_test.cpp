// The monsters the rules act on by id in battle (duel/rules/state/rules_monsters.h): the price of
// an attack, attacks over the opponent's monsters and what they do to the monster they fight.
// Each is played with the kind and numbers the demo data gives it, in a real battle phase through
// the attack a player makes (the pointer on the attacker and its target, the popups answered),
// with cards standing by on both sides, and the whole board checked against its words through
// the turns that follow.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "catalogue_fixture.h"
#include "datagen/rules_monster_texts.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/summon/pending_move.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::RowsRulesMonstersBattle {

using namespace TestSupport;

class CatalogueRulesMonstersBattle : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CatalogueRulesMonstersBattle, DoesWhatItsWordsSay) { Play(GetParam()); }

// The monsters the rows fight with, by the attribute or type the words name.
constexpr uint16_t kFoe = 1670;    // 500/500, attribute 1, type 1: a monster any attacker destroys
constexpr uint16_t kWall3k = 1671; // 0/3000: survives every attack of the rows
constexpr uint16_t kOfAttr = 1672; // the attribute a row gives it (set per row)
constexpr uint16_t kOfType = 1673; // the type a row gives it (set per row)
constexpr uint16_t kStone = 1674;  // a Stone monster
constexpr uint16_t kStrong = 1675; // 1800/1000
constexpr uint16_t k1920 = 1920;   // the monster 761 makes

// The zone the fixture's face-down monster takes on side 0, the rows' own cards in the lowest.
constexpr int kFaceDownZone = 3;
// The fixture's monsters of a side, and the reasons rows leave them out.
constexpr uint32_t kOwnMonsters = kEquipMonster | kFaceDown;
constexpr uint32_t kTheirMonsters = kAttacker | kDefender | kToken;
constexpr const char* kNoOtherMonster = "the row's case is a side with no monster but the card: any other is its price";

// Sun 1, Moon 2, Soil 3, Rain 4, Flame 5, Gale 6: the names the words use.
enum Attribute : int { kSun = 1, kMoon, kSoil, kRain, kFlame, kGale };

const char* WordsOf(uint16_t card)
{
    const char* words = Datagen::RulesMonsterWords(card);
    return words ? words : "";
}

// The pointer of an attack by side 0's monster in zone `from` on side 1's zone `target`, then
// resting on side 0's zone `pay` to name the monster its price sends; a click on nothing ends
// the battle.
std::vector<PointerFrame> AttackPaying(int from, int target, int pay)
{
    std::vector<PointerFrame> frames;
    for (int i = 0; i < 2; ++i) {
        frames.insert(frames.end(), 3, Point(0, kPileMonster, from));
        frames.insert(frames.end(), 3, Point(1, kPileMonster, target));
    }
    frames.insert(frames.end(), 6, Point(0, kPileMonster, pay));
    frames.push_back({.side = 0, .pile = kPileMonster, .index = from, .cancel = true});
    return frames;
}

ScenarioResult MyBattle(EffectScenario& s) { return BattlePhase(s, 0); }
ScenarioResult TheirBattle(EffectScenario& s) { return BattlePhase(s, 1); }

// A row played in side 0's battle phase (side 1's with `theirs`): the board set up by `board`
// around the card, the human's answers, the check of what the battle left.
Row Battle(const char* name, uint16_t card, std::function<void(ScenarioSetup&)> board, HumanScript human,
           std::function<void(EffectScenario&, const ScenarioResult&)> check, LaterCheck later = {},
           bool theirs = false, uint32_t seed = 0)
{
    Row r{name,
          card,
          WordsOf(card),
          Use::Event,
          [board = std::move(board), theirs](ScenarioSetup& b) {
              b.Monster(kFoe, {.atk = 500, .def = 500})
                  .Monster(kWall3k, {.atk = 0, .def = 3000})
                  .Monster(kStrong, {.atk = 1800, .def = 1000});
              b.Turn(theirs ? 1 : 0, 3);
              b.localSide = theirs ? 1 : 0;
              board(b);
          },
          std::move(human),
          std::move(check),
          After::Monster};
    r.start = theirs ? TheirBattle : MyBattle;
    r.seed = seed;
    r.later = std::move(later);
    return r;
}

// A row that reads the board as it stands, no battle run (statistics).
Row Standing(const char* name, uint16_t card, std::function<void(ScenarioSetup&)> board,
             std::function<void(EffectScenario&, const ScenarioResult&)> check)
{
    Row r{name, card, WordsOf(card), Use::Event, std::move(board), {}, std::move(check), After::Monster};
    r.start = [](EffectScenario& s) { return s.Run([] { return 1; }, 10); };
    return r;
}

// Side 0's monster and side 1's, each in zone 0; kOfAttr made as `ofAttr` says; side 0's life
// points; the answers to the popups the attack brings.
struct Fight {
    ScenarioPlace mine;
    ScenarioPlace theirs;
    MonsterSpec ofAttr = {};
    int life = kStartLifePoints;
    std::vector<uint16_t> answers = {};
};

// A row of side 0's battle phase in which its monster attacks side 1's.
Row Attack(const char* name, uint16_t card, const Fight& fight,
           std::function<void(EffectScenario&, const ScenarioResult&)> check, LaterCheck later = {})
{
    return Battle(
        name, card,
        [fight](ScenarioSetup& b) {
            b.Monster(kOfAttr, fight.ofAttr);
            Decks(b);
            b.Put(fight.mine).Life(0, fight.life);
            if (fight.theirs.id != 0)
                b.Put(fight.theirs);
        },
        {.popupAnswers = fight.answers, .pointer = OneAttack(0, 0, 0)}, std::move(check), std::move(later));
}

// The battle phase offers the card in zone 0 no attack: the human points at it and at a target,
// and nothing happens.
Row NoAttack(const char* name, uint16_t card, const Fight& fight)
{
    Row r = Attack(name, card, fight, [](EffectScenario&, const ScenarioResult&) {
        EXPECT_EQ(Duel().Player(0).attackedMask, 0u) << "no attack was made";
    });
    r.start = [](EffectScenario& s) {
        Duel().turnCounter = 1;
        EXPECT_FALSE(AttackOffered(0)) << "the menu offers its attack";
        return MyBattle(s);
    };
    return r;
}

// ---------------------------------------------------------------- attacks over monsters

// The card attacks directly though the opponent has monsters, for a price of `price` life
// points: asked, the human says yes.
Row OverMonsters(const char* name, uint16_t card, int price)
{
    return Attack(name, card, {.mine = MonsterAt(0, 0, card), .theirs = MonsterAt(1, 0, kFoe), .answers = {1}},
                  [card, price](EffectScenario&, const ScenarioResult&) {
                      EXPECT_EQ(Life(1), kStartLifePoints - DataCard(card).monster.atk) << "its ATK as direct damage";
                      EXPECT_EQ(Life(0), kStartLifePoints - price) << "the price";
                      EXPECT_EQ(IdAt(1, 0), kFoe) << "the monster pointed at is left alone";
                  });
}
Row OverMonsters(uint16_t card)
{
    return OverMonsters("asked, it attacks directly over the opponent's monsters", card, 0);
}

// ---------------------------------------------------------------- 726, 727, 728 and 766

constexpr uint16_t k954 = 954;

Row Group954Direct(uint16_t card)
{
    return OverMonsters("500 life points paid, it attacks directly over monsters", card, 500);
}

// ---------------------------------------------------------------- the table

const std::vector<Row> kRows = {
    // ------------------------------------------------ 366: a coin call before each attack
    Attack("a wrong call: half the life points, fraction dropped, and the attack goes on", 366,
           {.mine = MonsterAt(0, 0, 366), .theirs = MonsterAt(1, 0, kFoe), .life = 4999, .answers = {0}},
           [](EffectScenario&, const ScenarioResult& r) {
               const DuelLogEntry* toss = Logged(r, CmdCoinToss);
               ASSERT_NE(toss, nullptr) << "no coin";
               ASSERT_NE(toss->a, toss->b) << "the call was right";
               EXPECT_EQ(Life(0), 2500) << "4999 less 2499";
               EXPECT_EQ(InGraveyard(1, kFoe), 1) << "the attack went on";
               EXPECT_TRUE(Empty(1, 0));
               EXPECT_EQ(Life(1), kStartLifePoints - 700);
           }),
    Attack("a right call: nothing lost", 366,
           {.mine = MonsterAt(0, 0, 366), .theirs = MonsterAt(1, 0, kFoe), .life = 4999, .answers = {1}},
           [](EffectScenario&, const ScenarioResult& r) {
               const DuelLogEntry* toss = Logged(r, CmdCoinToss);
               ASSERT_NE(toss, nullptr) << "no coin";
               ASSERT_EQ(toss->a, toss->b) << "the call was wrong";
               EXPECT_EQ(Life(0), 4999);
               EXPECT_EQ(InGraveyard(1, kFoe), 1);
               EXPECT_TRUE(Empty(1, 0));
               EXPECT_EQ(Life(1), kStartLifePoints - 700);
           }),

    // ------------------------------------------------ 550: 1000 life points an attack
    Attack("1001 life points: it attacks, 1 left", 550,
           {.mine = MonsterAt(0, 0, 550), .theirs = MonsterAt(1, 0, kFoe), .life = 1001},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(Life(0), 1);
               EXPECT_EQ(InGraveyard(1, kFoe), 1);
               EXPECT_TRUE(Empty(1, 0));
               EXPECT_EQ(Life(1), kStartLifePoints - 500);
           }),
    NoAttack("exactly 1000 life points: it cannot attack", 550,
             {.mine = MonsterAt(0, 0, 550), .theirs = MonsterAt(1, 0, kFoe), .life = 1000}),

    // ------------------------------------------------ 744: another monster of its side an attack
    Battle(
        "a face-down monster of its side sent, the attack made", 744,
        [](ScenarioSetup& b) {
            Decks(b);
            b.Put(MonsterAt(0, 0, 744)).Put(MonsterAt(1, 0, kFoe));
        },
        {.pointer = AttackPaying(0, 0, kFaceDownZone)},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_TRUE(Empty(0, kFaceDownZone)) << "the price";
            EXPECT_EQ(OwnGraveyard(0), 1);
            EXPECT_EQ(InGraveyard(0, Bystanders::kFaceDownId), 1);
            EXPECT_EQ(InGraveyard(1, kFoe), 1);
            EXPECT_TRUE(Empty(1, 0));
            EXPECT_EQ(Life(1), kStartLifePoints - 800);
        }),
    Leaving(kOwnMonsters, kNoOtherMonster,
            NoAttack("no other monster on its side: it cannot attack", 744,
                     {.mine = MonsterAt(0, 0, 744), .theirs = MonsterAt(1, 0, kFoe)})),

    // ------------------------------------------------ 761: Stone monsters, and a monster an attack
    Standing(
        "200 ATK for each face-up Stone monster, both sides", 761,
        [](ScenarioSetup& b) {
            b.Monster(kStone, {.type = TypeNamed("Stone")});
            Decks(b);
            b.Put(MonsterAt(0, 0, 761)).Put(MonsterAt(0, 1, kStone)).Put(MonsterAt(1, 1, kStone));
            b.Put(MonsterAt(1, 2, kStone, false, true));
        },
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Atk(0, 0), DataCard(761).monster.atk + 400) << "the face-down Stone does not count";
        }),
    Battle(
        "a monster of its side sent; the monster it destroys brings a 1920 at the end of the turn", 761,
        [](ScenarioSetup& b) {
            WithDataCard(b, k1920);
            Decks(b);
            b.Put(MonsterAt(0, 0, 761)).Put(MonsterAt(0, 1, kFoe)).Put(MonsterAt(1, 0, kFoe));
        },
        {.pointer = AttackPaying(0, 0, 1)},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_TRUE(Empty(0, 1)) << "the price";
            EXPECT_EQ(InGraveyard(0, kFoe), 1);
            EXPECT_EQ(Graveyard(0), 2);
            EXPECT_EQ(InGraveyard(1, kFoe), 1);
            EXPECT_TRUE(Empty(1, 0));
            EXPECT_EQ(Life(1), kStartLifePoints - 600);
        },
        [](Later when) {
            if (when == Later::EndOfTurn) {
                EXPECT_EQ(IdAt(0, 1), k1920) << "a 1920 arrives in the first free zone";
                EXPECT_TRUE(FaceUp(0, 1));
                EXPECT_FALSE(Defence(0, 1)) << "in attack position";
                EXPECT_EQ(Atk(0, 1), DataCard(k1920).monster.atk);
                EXPECT_EQ(ZonesHolding(0, k1920), 1) << "one for the one destroyed";
            }
        }),
    Leaving(kOwnMonsters, kNoOtherMonster,
            NoAttack("no other monster on its side: it cannot attack", 761,
                     {.mine = MonsterAt(0, 0, 761), .theirs = MonsterAt(1, 0, kFoe)})),

    // ------------------------------------------------ 726, 727, 728, 766: 954's monsters
    Group954Direct(726),
    Group954Direct(727),
    Group954Direct(728),
    Group954Direct(766),
    Attack("501 life points: it attacks, 1 left", 726,
           {.mine = MonsterAt(0, 0, 726), .theirs = MonsterAt(1, 0, kFoe), .life = 501, .answers = {1}},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(Life(0), 1);
               EXPECT_EQ(Life(1), kStartLifePoints - DataCard(726).monster.atk);
           }),
    NoAttack("exactly 500 life points: it cannot attack", 727,
             {.mine = MonsterAt(0, 0, 727), .theirs = MonsterAt(1, 0, kFoe), .life = 500}),
    Battle(
        "a face-up 726 on the other side: no other monster can be attacked", 727,
        [](ScenarioSetup& b) {
            WithDataCard(b, 726);
            Decks(b);
            b.Put(MonsterAt(0, 0, 727)).Put(MonsterAt(1, 0, kFoe)).Put(MonsterAt(1, 1, 726));
        },
        {.pointer = OneAttack(0, 0, 0)},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Duel().Player(0).attackedMask, 0u) << "no attack was made";
            EXPECT_EQ(Life(0), kStartLifePoints) << "no price";
        }),
    Battle(
        "a face-up 726 on the other side: it attacks that one", 727,
        [](ScenarioSetup& b) {
            WithDataCard(b, 726);
            Decks(b);
            b.Put(MonsterAt(0, 0, 727)).Put(MonsterAt(1, 0, kFoe)).Put(MonsterAt(1, 1, 726));
        },
        {.pointer = OneAttack(0, 0, 1)},
        [](EffectScenario&, const ScenarioResult&) {
            // 800 against 1050: 727 is destroyed, 250 damage.
            EXPECT_EQ(Life(0), kStartLifePoints - 500 - 250);
            EXPECT_EQ(InGraveyard(0, 727), 1);
            EXPECT_TRUE(Empty(0, 0));
        }),
    Battle(
        "a face-down 726 on the other side: it attacks directly", 728,
        [](ScenarioSetup& b) {
            WithDataCard(b, 726);
            Decks(b);
            b.Put(MonsterAt(0, 0, 728)).Put(MonsterAt(1, 0, 726, false, true));
        },
        {.popupAnswers = {1}, .pointer = OneAttack(0, 0, 0)},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Life(0), kStartLifePoints - 500);
            EXPECT_EQ(Life(1), kStartLifePoints - DataCard(728).monster.atk);
        }),
    [] {
        // Set in an earlier turn and flip summoned beside a face-up 954: no attack in that turn,
        // offered again in its player's next one.
        Row r{"flip summoned, it cannot attack that turn",
              766,
              WordsOf(766),
              Use::Flip,
              [](ScenarioSetup& b) {
                  WithDataCard(b, k954).Put({.place = 6, .id = k954});
                  b.Put(MonsterAt(1, 0, kFoe)).Monster(kFoe, {.atk = 500, .def = 500});
                  Decks(b);
              },
              {},
              [](EffectScenario&, const ScenarioResult&) {
                  EXPECT_TRUE(FaceUp(0, 0));
                  EXPECT_FALSE(Defence(0, 0));
                  EXPECT_FALSE(AttackOffered(0)) << "summoned this turn";
              },
              After::Monster};
        r.later = [](Later when) {
            if (when == Later::YourNextTurn)
                EXPECT_TRUE(AttackOffered(0)) << "its player's next turn";
        };
        return r;
    }(),

    // ------------------------------------------------ attacks over monsters
    OverMonsters(386),
    OverMonsters(396),
    OverMonsters(397),
    OverMonsters(421),
    OverMonsters(487),
    OverMonsters(634),
    Attack("asked, the human says no: it attacks the monster pointed at", 386,
           {.mine = MonsterAt(0, 0, 386), .theirs = MonsterAt(1, 0, kFoe), .answers = {0}},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(InGraveyard(1, kFoe), 1);
               EXPECT_TRUE(Empty(1, 0));
               EXPECT_EQ(Life(1), kStartLifePoints - 700);
           }),

    // ------------------------------------------------ 812: over Soil, Rain and Flame monsters
    // The fixture's attacker on the other side is a Flame monster too; its Gale ones would bar the attack.
    Leaving(kDefender | kToken, "face-up Gale monsters on the other side bar the direct attack the row makes",
            Battle(
                "face-up Soil and Flame monsters and a face-down Sun one: a direct attack", 812,
                [](ScenarioSetup& b) {
                    b.Monster(kOfAttr, {.atk = 500, .def = 500, .attribute = kSoil});
                    b.Monster(kOfType, {.atk = 500, .def = 500, .attribute = kFlame});
                    Decks(b);
                    // A face-down monster of attribute 1 (Sun) on the other side does not bar the attack.
                    b.Put(MonsterAt(1, 3, kPlain, false, true));
                    b.Put(MonsterAt(0, 0, 812)).Put(MonsterAt(1, 0, kOfAttr)).Put(MonsterAt(1, 1, kOfType));
                },
                {.popupAnswers = {1}, .pointer = OneAttack(0, 0, 0)},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(Life(1), kStartLifePoints - DataCard(812).monster.atk);
                    EXPECT_EQ(IdAt(1, 0), kOfAttr);
                })),
    Attack("face-up Gale monsters standing by there: it attacks the monster pointed at", 812,
           {.mine = MonsterAt(0, 0, 812),
            .theirs = MonsterAt(1, 0, kOfAttr),
            .ofAttr = {.atk = 500, .def = 500, .attribute = kSoil}},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(InGraveyard(1, kOfAttr), 1);
               EXPECT_TRUE(Empty(1, 0));
               EXPECT_EQ(Life(1), kStartLifePoints - DataCard(812).monster.atk + 500);
           }),

    // ------------------------------------------------ 287: its DEF against a Sun attacker
    Attack("attacked in defence by a Sun monster: its DEF is halved for the damage", 287,
           {.mine = MonsterAt(0, 0, kOfAttr),
            .theirs = MonsterAt(1, 0, 287, true, true),
            .ofAttr = {.atk = 150, .def = 500, .attribute = kSun}},
           [](EffectScenario&, const ScenarioResult&) {
               // 150 against 200 halved: 287 is destroyed, nobody takes damage.
               EXPECT_EQ(InGraveyard(1, 287), 1);
               EXPECT_TRUE(Empty(1, 0));
           }),
    Attack("attacked in defence by a Moon monster: its whole DEF", 287,
           {.mine = MonsterAt(0, 0, kOfAttr),
            .theirs = MonsterAt(1, 0, 287, true, true),
            .ofAttr = {.atk = 150, .def = 500, .attribute = kMoon}},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(Life(0), kStartLifePoints - 50) << "150 against 200";
               EXPECT_EQ(IdAt(1, 0), 287);
               EXPECT_TRUE(FaceUp(1, 0));
           }),
    Attack("it attacks a defending Sun monster: that monster's DEF stays whole", 287,
           {.mine = MonsterAt(0, 0, 287),
            .theirs = MonsterAt(1, 0, kOfAttr, true, true),
            .ofAttr = {.atk = 500, .def = 600, .attribute = kSun}},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(Life(0), kStartLifePoints - 250) << "350 against 600";
               EXPECT_EQ(IdAt(1, 0), kOfAttr);
           }),

    // ------------------------------------------------ 477: 1000 more against a Gale monster
    Attack("it attacks a Gale monster of 3000 ATK: 3100 for the damage", 477,
           {.mine = MonsterAt(0, 0, 477),
            .theirs = MonsterAt(1, 0, kOfAttr),
            .ofAttr = {.atk = 3000, .def = 500, .attribute = kGale}},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(InGraveyard(1, kOfAttr), 1);
               EXPECT_TRUE(Empty(1, 0));
               EXPECT_EQ(Life(1), kStartLifePoints - 100);
               EXPECT_EQ(Atk(0, 0), DataCard(477).monster.atk) << "only for the damage calculation";
           }),
    Attack("it attacks a Gale monster of 3100 ATK: 3100 against 3100, both destroyed", 477,
           {.mine = MonsterAt(0, 0, 477),
            .theirs = MonsterAt(1, 0, kOfAttr),
            .ofAttr = {.atk = 3100, .def = 500, .attribute = kGale}},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(InGraveyard(0, 477), 1);
               EXPECT_TRUE(Empty(0, 0));
               EXPECT_EQ(InGraveyard(1, kOfAttr), 1);
               EXPECT_TRUE(Empty(1, 0));
               EXPECT_EQ(Life(0), kStartLifePoints);
               EXPECT_EQ(Life(1), kStartLifePoints);
           }),
    Attack("it attacks a Flame monster of 3000 ATK: no bonus", 477,
           {.mine = MonsterAt(0, 0, 477),
            .theirs = MonsterAt(1, 0, kOfAttr),
            .ofAttr = {.atk = 3000, .def = 500, .attribute = kFlame}},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(InGraveyard(0, 477), 1);
               EXPECT_TRUE(Empty(0, 0));
               EXPECT_EQ(Life(0), kStartLifePoints - 900);
           }),

    // ------------------------------------------------ 409: a Moon monster it attacks is destroyed
    Attack("it attacks a stronger Moon monster: both destroyed", 409,
           {.mine = MonsterAt(0, 0, 409),
            .theirs = MonsterAt(1, 0, kOfAttr),
            .ofAttr = {.atk = 2000, .def = 500, .attribute = kMoon}},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(Life(0), kStartLifePoints - (1200 - FieldSpellGain(409))) << "the damage as calculated";
               EXPECT_EQ(InGraveyard(0, 409), 1);
               EXPECT_TRUE(Empty(0, 0));
               EXPECT_EQ(InGraveyard(1, kOfAttr), 1) << "destroyed after the damage";
               EXPECT_TRUE(Empty(1, 0));
           }),
    Attack("it attacks a Moon monster defending with 3000", 409,
           {.mine = MonsterAt(0, 0, 409),
            .theirs = MonsterAt(1, 0, kOfAttr, true, true),
            .ofAttr = {.atk = 0, .def = 3000, .attribute = kMoon}},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(Life(0), kStartLifePoints - (2200 - FieldSpellGain(409)));
               EXPECT_EQ(IdAt(0, 0), 409);
               EXPECT_EQ(InGraveyard(1, kOfAttr), 1);
               EXPECT_TRUE(Empty(1, 0));
           }),
    Attack("it attacks a Sun monster defending with 3000: it stays", 409,
           {.mine = MonsterAt(0, 0, 409),
            .theirs = MonsterAt(1, 0, kOfAttr, true, true),
            .ofAttr = {.atk = 0, .def = 3000, .attribute = kSun}},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(Life(0), kStartLifePoints - (2200 - FieldSpellGain(409)));
               EXPECT_EQ(IdAt(1, 0), kOfAttr);
           }),

    // ------------------------------------------------ 392, 398: the attacked monster, five turns on
    Attack("the monster it attacks survives, and stays through the next turns", 392,
           {.mine = MonsterAt(0, 0, 392), .theirs = MonsterAt(1, 0, kWall3k, true, true)},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(Life(0), kStartLifePoints - 2750);
               EXPECT_EQ(IdAt(1, 0), kWall3k);
           }),
    Attack("the monster it attacks survives, and stays through the next turns", 398,
           {.mine = MonsterAt(0, 0, 398), .theirs = MonsterAt(1, 0, kWall3k, true, true)},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(Life(0), kStartLifePoints - 2000);
               EXPECT_EQ(IdAt(1, 0), kWall3k);
           }),

    // ------------------------------------------------ 393: its attacker, three turns on
    Attack("its attacker stays through the next turns", 393,
           {.mine = MonsterAt(0, 0, kWall3k), .theirs = MonsterAt(1, 0, 393, true, true)},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(Life(0), kStartLifePoints - 700) << "0 against 700";
               EXPECT_EQ(IdAt(0, 0), kWall3k);
               EXPECT_TRUE(FaceUp(1, 0));
           }),

    // ------------------------------------------------ 609: its attacker attacks no more (the
    // next battle: RulesMonstersLaterTurns)
    Attack("a Knight destroys it", 609, {.mine = MonsterAt(0, 0, kStrong), .theirs = MonsterAt(1, 0, 609)},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(InGraveyard(1, 609), 1);
               EXPECT_TRUE(Empty(1, 0));
               EXPECT_EQ(Life(1), kStartLifePoints - 800);
           }),
    Attack("a Knight it survives", 609, {.mine = MonsterAt(0, 0, kFoe), .theirs = MonsterAt(1, 0, 609, true, true)},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(Life(0), kStartLifePoints - 400) << "500 against 900";
               EXPECT_EQ(IdAt(0, 0), kFoe);
           }),

    // ------------------------------------------------ 1201: to attack position after an attack
    Attack("set in defence, attacked: face up, then in attack position", 1201,
           {.mine = MonsterAt(0, 0, kFoe), .theirs = MonsterAt(1, 0, 1201, false, true)},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(Life(0), kStartLifePoints - 1000) << "500 against 1500";
               EXPECT_EQ(IdAt(1, 0), 1201);
               EXPECT_TRUE(FaceUp(1, 0));
               EXPECT_FALSE(Defence(1, 0));
           }),
    Attack("face up in defence, attacked: in attack position", 1201,
           {.mine = MonsterAt(0, 0, kFoe), .theirs = MonsterAt(1, 0, 1201, true, true)},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(Life(0), kStartLifePoints - 1000) << "500 against 1500";
               EXPECT_EQ(IdAt(1, 0), 1201);
               EXPECT_FALSE(Defence(1, 0));
           }),
    Attack("in attack position, attacked: it stays so", 1201,
           {.mine = MonsterAt(0, 0, kFoe), .theirs = MonsterAt(1, 0, 1201)},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(Life(0), kStartLifePoints - 1350);
               EXPECT_EQ(InGraveyard(0, kFoe), 1);
               EXPECT_TRUE(Empty(0, 0));
           }),

    [] {
        // Set, targeted by the opponent's 319 (which would turn it face up in attack position).
        Row r{"set, targeted by 319: face up in defence, 319 does nothing",
              1201,
              WordsOf(1201),
              Use::Event,
              [](ScenarioSetup& b) {
                  WithDataCard(b, 319);
                  Decks(b);
                  b.Put(InPile(0, kPileHand, 319)).Put(MonsterAt(1, 0, 1201, false, true));
              },
              {.popupAnswers = {1, 1}, .pointer = Cycle(PointAt(1, 0))},
              [](EffectScenario&, const ScenarioResult&) {
                  EXPECT_EQ(IdAt(1, 0), 1201);
                  EXPECT_TRUE(FaceUp(1, 0)) << "turned face up";
                  EXPECT_TRUE(Defence(1, 0)) << "319 changed nothing";
                  EXPECT_EQ(Hand(0), 0);
                  EXPECT_EQ(InGraveyard(0, 319), 1);
              },
              After::Monster};
        r.start = [](EffectScenario& s) {
            EXPECT_NE(MenuOffer(s.Index(319), kPileHand) & kOfferActivate, 0) << "319 is not offered";
            return s.Activate({.side = 0, .place = kPileHand}, 3000);
        };
        return r;
    }(),

    // ------------------------------------------------ 1231: its own battle phase
    Attack(
        "it attacks a stronger monster: it stays, no damage; that monster loses 500 after the damage", 1231,
        {.mine = MonsterAt(0, 0, 1231), .theirs = MonsterAt(1, 0, kStrong)},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, 0), 1231);
            EXPECT_EQ(IdAt(1, 0), kStrong) << "1500 against 1800 before the loss";
            EXPECT_EQ(Atk(1, 0), 1300);
        },
        [](Later when) {
            if (when == Later::EndOfTurn)
                EXPECT_EQ(Atk(1, 0), 1800) << "until the end of the turn";
        }),
    Attack("it attacks a weaker monster: the damage is dealt", 1231,
           {.mine = MonsterAt(0, 0, 1231), .theirs = MonsterAt(1, 0, kFoe)},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(InGraveyard(1, kFoe), 1);
               EXPECT_TRUE(Empty(1, 0));
               EXPECT_EQ(Life(1), kStartLifePoints - 1000);
           }),
    Attack("it attacks a monster defending with 3000: no damage", 1231,
           {.mine = MonsterAt(0, 0, 1231), .theirs = MonsterAt(1, 0, kWall3k, true, true)},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(Life(0), kStartLifePoints) << "1500 against 3000";
               EXPECT_EQ(IdAt(1, 0), kWall3k);
           }),
    Battle(
        "attacked in the opponent's battle phase: destroyed, the damage taken", 1231,
        [](ScenarioSetup& b) {
            Decks(b);
            b.Put(MonsterAt(1, 0, kStrong)).Put(MonsterAt(0, 0, 1231));
        },
        {.pointer = OneAttack(1, 0, 0)},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 1231), 1);
            EXPECT_TRUE(Empty(0, 0));
            EXPECT_EQ(Life(0), kStartLifePoints - 300);
        },
        {}, true),

    // ------------------------------------------------ 1523: no direct attack, 200 less a kill
    Leaving(
        kTheirMonsters, "the row's case is an opponent with no monster",
        NoAttack("the opponent has no monster: it cannot attack", 1523, {.mine = MonsterAt(0, 0, 1523), .theirs = {}})),
    Leaving(kTheirMonsters, "the row's case is an opponent whose only monster is face down",
            Battle(
                "the opponent has only a face-down monster: it attacks it", 1523,
                [](ScenarioSetup& b) {
                    Decks(b);
                    b.Put(MonsterAt(0, 0, 1523)).Put(MonsterAt(1, 0, kFoe, false, true));
                },
                {.pointer = OneAttack(0, 0, 0)},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(InGraveyard(1, kFoe), 1) << "1300 against 500";
                    EXPECT_TRUE(Empty(1, 0));
                    EXPECT_EQ(Life(1), kStartLifePoints) << "in defence: no damage";
                    EXPECT_EQ(Atk(0, 0), DataCard(1523).monster.atk - 200);
                })),
    Attack("it destroys a monster: 200 ATK less, and still less in the next turns", 1523,
           {.mine = MonsterAt(0, 0, 1523), .theirs = MonsterAt(1, 0, kFoe)},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(InGraveyard(1, kFoe), 1);
               EXPECT_TRUE(Empty(1, 0));
               EXPECT_EQ(Life(1), kStartLifePoints - 800);
               EXPECT_EQ(Atk(0, 0), DataCard(1523).monster.atk - 200);
           }),
    Battle(
        "it destroys its attacker: 200 ATK less", 1523,
        [](ScenarioSetup& b) {
            Decks(b);
            b.Put(MonsterAt(1, 0, kFoe)).Put(MonsterAt(0, 0, 1523));
        },
        {.pointer = OneAttack(1, 0, 0)},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(1, kFoe), 1);
            EXPECT_TRUE(Empty(1, 0));
            EXPECT_EQ(Life(1), kStartLifePoints - 800);
            EXPECT_EQ(Atk(0, 0), DataCard(1523).monster.atk - 200);
        },
        {}, true),
    Attack("it attacks a wall it does not destroy: no loss", 1523,
           {.mine = MonsterAt(0, 0, 1523), .theirs = MonsterAt(1, 0, kWall3k, true, true)},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(Life(0), kStartLifePoints - 1700);
               EXPECT_EQ(Atk(0, 0), DataCard(1523).monster.atk);
           }),

    // ------------------------------------------------ 796: to defence when summoned, attacks from it
    {"flip summoned: it turns to defence at once",
     796,
     WordsOf(796),
     Use::Flip,
     {},
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(FaceUp(0, 0));
         EXPECT_TRUE(Defence(0, 0));
     },
     After::Monster},
    [] {
        // From the hand in attack position, tributing the two monsters of zones 1 and 2.
        Row r{"normal summoned in attack position: it turns to defence at once",
              796,
              WordsOf(796),
              Use::Event,
              [](ScenarioSetup& b) {
                  Decks(b);
                  b.Put(InPile(0, kPileHand, 796)).Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(0, 2, kPlain3));
              },
              {},
              [](EffectScenario&, const ScenarioResult&) {
                  EXPECT_EQ(Hand(0), 0);
                  EXPECT_EQ(IdAt(0, 1), 796) << "in the first tribute's zone";
                  EXPECT_TRUE(FaceUp(0, 1));
                  EXPECT_TRUE(Defence(0, 1));
                  EXPECT_TRUE(Empty(0, 2));
                  EXPECT_EQ(InGraveyard(0, kPlain), 1) << "a tribute";
                  EXPECT_EQ(InGraveyard(0, kPlain3), 1);
              },
              After::Monster};
        r.start = [](EffectScenario& s) {
            return s.Run([] {
                DuelEvent::BeginNormalSummon(0, 0, 1, WithTribute(WithTribute(0, 0, 0, 1), 1, 0, 2), 1);
                return 1;
            });
        };
        return r;
    }(),
    Attack("in defence position it attacks, with its ATK", 796,
           {.mine = MonsterAt(0, 0, 796, true, true), .theirs = MonsterAt(1, 0, kStrong)},
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(InGraveyard(1, kStrong), 1);
               EXPECT_TRUE(Empty(1, 0));
               EXPECT_EQ(Life(1), kStartLifePoints - 700);
               EXPECT_TRUE(Defence(0, 0)) << "it stays in defence";
           }),
};

const CardRowsRegistration kRegistered(kRows);

INSTANTIATE_TEST_SUITE_P(Cards, CatalogueRulesMonstersBattle, ::testing::ValuesIn(kRows), CaseName);

// ---------------------------------------------------------------- destroyed some turns later

// 392 and 398 mark the monster they attack, 393 the monster that attacks it: the marked monster
// stays until the end of its controller's turn the words name, and goes then. The battle is
// played in side 0's turn; the turns then go on one by one through the engine's own phases.
class RulesMonstersLaterTurns : public ResolveFixture {};

TEST_F(RulesMonstersLaterTurns, TheMarkedMonsterGoesAtTheEndOfTheTurnTheWordsName)
{
    struct Case {
        const char* name;
        uint16_t card;
        bool cardAttacks;        // the card attacks (392, 398) or is attacked (393)
        int attackerType;        // of the other monster
        int marked;              // side of the marked monster
        int endsOfItsTurns;      // its controller's end phases it lives through, then goes at the next; -1 never
        bool turnedDown = false; // the marked monster is turned face down after the battle
    };
    const int engine = TypeNamed("Engine");
    const Case cases[] = {
        {"392 marks the monster it attacks", 392, true, 1, 1, 4},
        {"398 marks the monster it attacks", 398, true, 1, 1, 4},
        {"393 marks its attacker", 393, false, 1, 0, 2},
        {"393 leaves an Engine alone", 393, false, engine, 0, -1},
        // A turn face down clears the turn count: the marked monster stays.
        {"392's mark gone with a turn face down", 392, true, 1, 1, -1, true},
        {"393's mark gone with a turn face down", 393, false, 1, 0, -1, true},
    };
    constexpr uint16_t kOther = 1676;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioSetup b;
        WithDataCard(b, c.card);
        b.Monster(kOther, {.atk = 0, .def = 3000, .type = c.attackerType});
        b.Monster(kPlain);
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < 12; ++i)
                b.Put(InPile(side, kPileDeck, kPlain));
        if (c.cardAttacks)
            b.Put(MonsterAt(0, 0, c.card)).Put(MonsterAt(1, 0, kOther, true, true));
        else
            b.Put(MonsterAt(0, 0, kOther)).Put(MonsterAt(1, 0, c.card, true, true));
        b.Turn(0, 3);
        b.Human({.pointer = OneAttack(0, 0, 0)});
        EffectScenario s(Table(), b);
        const RealContinuousEffects continuous;
        const ScenarioResult battle = BattlePhase(s, 0);
        ASSERT_TRUE(battle.settled) << battle.dump;
        ASSERT_EQ(Duel().Player(0).attackedMask, 1u) << "the attack was made";
        if (c.turnedDown) {
            const int side = c.marked;
            ASSERT_TRUE(s.Run([side] {
                             return DuelAct::TurnFaceDownDefence(side, 0, CardIndexOf(Duel().Slot(side ^ 1, 0).card));
                         }).settled);
            ASSERT_FALSE(Duel().Slot(side, 0).state & kSlotFaceUp);
        }
        const uint16_t marked = kOther;
        // A monster that stays is watched past the fifth end phase, the latest a mark names.
        const int checks = c.endsOfItsTurns < 0 ? 6 : c.endsOfItsTurns + 1;
        int ends = 0;
        for (int turn = 0; ends < checks; ++turn) {
            const int side = turn & 1;
            ASSERT_TRUE(EndTheTurn(s, side));
            if (side == c.marked) {
                ++ends;
                const bool gone = c.endsOfItsTurns >= 0 && ends > c.endsOfItsTurns;
                EXPECT_EQ(IdAt(c.marked, 0), gone ? 0 : marked) << "after its controller's end phase " << ends;
                EXPECT_EQ(InGraveyard(c.marked, marked), gone ? 1 : 0);
            }
            ASSERT_TRUE(StartTheTurn(s, side ^ 1));
        }
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// 609 attacked: its attacker, unless a Sage, attacks no more, also once 609 is gone. The first
// battle is the human's; in its player's next turn the computer plays side 0's battle phase and
// attacks the weak monster if it can.
TEST_F(RulesMonstersLaterTurns, Card609TheMonsterThatAttackedItAttacksNoMore)
{
    struct Case {
        const char* name;
        int type, atk;
        bool defends; // 609 in defence position
        bool attacksAgain;
    };
    const Case cases[] = {
        {"a Knight destroys it", TypeNamed("Knight"), 1800, false, false},
        {"a Knight it survives", TypeNamed("Knight"), 500, true, false},
        {"a Sage destroys it", TypeNamed("Sage"), 1800, false, true},
    };
    constexpr uint16_t kAttacker = 1677, kWeak = 1678;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioSetup b;
        WithDataCard(b, 609);
        b.Monster(kAttacker, {.atk = c.atk, .def = 1000, .type = c.type}).Monster(kWeak, {.atk = 100, .def = 100});
        b.Monster(kPlain);
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < 6; ++i)
                b.Put(InPile(side, kPileDeck, kPlain));
        b.Put(MonsterAt(0, 0, kAttacker)).Put(MonsterAt(1, 0, 609, true, c.defends)).Put(MonsterAt(1, 1, kWeak));
        b.Turn(0, 3);
        b.Human({.pointer = OneAttack(0, 0, 0)});
        EffectScenario s(Table(), b);
        const RealContinuousEffects continuous;
        const ScenarioResult battle = BattlePhase(s, 0);
        ASSERT_TRUE(battle.settled) << battle.dump;
        ASSERT_EQ(Duel().Player(0).attackedMask, 1u) << "the attack was made";
        ASSERT_EQ(IdAt(0, 0), kAttacker);
        ASSERT_TRUE(EndTheTurn(s, 0) && StartTheTurn(s, 1) && EndTheTurn(s, 1) && StartTheTurn(s, 0));
        BattleSeq::SetStep(kBattleStepOpen);
        const ScenarioResult next = ComputerBattlePhase(s, 0);
        ASSERT_TRUE(next.settled) << next.dump;
        EXPECT_EQ(IdAt(1, 1), c.attacksAgain ? 0 : kWeak);
        EXPECT_EQ(Duel().Player(0).attackedMask, c.attacksAgain ? 1u : 0u);
        EXPECT_TRUE(s.BoardIsSound());
    }
}

} // namespace Catalogue::Played::RowsRulesMonstersBattle
