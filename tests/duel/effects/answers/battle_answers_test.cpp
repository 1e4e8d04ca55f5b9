#include <gtest/gtest.h>

#include "../resolve_fixture.h"
#include "answer_rows.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "duel/cpu/cpu.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/state/random.h"
#include "support/catalogue_cards.h"
#include "support/effect_scenario.h"

// The cards that answer the events of a battle, each on a real board with the real effect table:
// the computer's 1800 ATK monster (side 1, zone 0) attacks through the battle sequence itself,
// the card stands set for the side that answers, and the row checks that the card was used and
// where its effect fell.
namespace {

using namespace TestSupport;

constexpr int kAttackerAtk = 1800;
constexpr int kLife = kStartLifePoints;

const CardRowsRegistration kRegistered{1214, 1056, 1415, 1098, 960,  1099, 650,  990,  1424, 685,
                                       1529, 1317, 1428, 950,  1301, 735,  1170, 370,  371,  372,
                                       57,   1901, 1243, 1522, 1535, 1140, 1304, 1179, 1405};

// Who stands in side 0's zone 0 when the attack comes.
enum class Defender : uint8_t { FaceUp, FaceDown, None };

struct Row {
    const char* what;
    uint16_t card;
    Defender defender;
    bool computerAnswers;
    // The answering card and anything else the row needs beyond the attacker and the defender.
    std::function<void(ScenarioSetup&)> board;
    std::function<void(const ScenarioResult&, EffectScenario&)> check;
    std::vector<uint16_t> popups = {1}; // the human's answers: yes to the response window first
    int answerSide = 0;
    // Where the human's pointer picks the card: its spell and trap zone 5 unless said otherwise.
    int pickPile = kPileSpell;
    int pickIndex = 0;
    // What changes as the turn goes on after the battle (nothing when empty).
    Catalogue::LaterCheck later = {};
};

class BattleAnswersTest : public ResolveFixture {
protected:
    BattleAnswersTest() { Cpu::Install(); }
    ~BattleAnswersTest() override { Cpu::Uninstall(); }

    // The attacker (1600, 1800 ATK) is side 1's, the turn is side 1's battle phase; 1601 (1000
    // ATK, 1000 DEF) defends.
    static ScenarioSetup Board(const Row& row)
    {
        ScenarioSetup b = ScenarioSetup{}.Turn(1, 3).Computer(1);
        b.Monster(1600, {.atk = kAttackerAtk, .def = 1200}).Monster(1601, {.atk = 1000, .def = 1000, .level = 5});
        b.Put({.side = 1, .place = 0, .id = 1600});
        if (row.defender == Defender::FaceUp)
            b.Put({.side = 0, .place = 0, .id = 1601});
        // The computer reckons a set monster of level 4 or lower at 1000 and attacks it.
        if (row.defender == Defender::FaceDown)
            b.Monster(1606, {.atk = 1000, .def = 1000, .level = 3})
                .Put({.side = 0, .place = 0, .id = 1606, .faceUp = false, .defence = true});
        if (row.computerAnswers)
            b.Computer(row.answerSide);
        else
            b.localSide = row.answerSide;
        b.human.popupAnswers = row.popups;
        b.human.pointer = {{.side = row.answerSide, .pile = row.pickPile, .index = row.pickIndex, .confirm = true}};
        row.board(b);
        return b;
    }
    // The answering card set in zone 5, ready to be used.
    static void SetTrap(ScenarioSetup& b, uint16_t id, int side = 0)
    {
        WithDataCard(b, id).Put({.side = side, .place = 5, .id = id, .faceUp = false, .state = kSlotArmed});
    }
    // The computer's side 0 answers the damage step with 1415: the attacker, down to 1100 ATK,
    // falls against side 0's 1200 ATK monster.
    static void AttackerFalls(ScenarioSetup& b)
    {
        SetTrap(b, 1415);
        b.Monster(1605, {.atk = 1200, .def = 1200}).Put({.side = 0, .place = 0, .id = 1605});
    }
    // The attacker's 700 lost until the end of the turn: back at its end.
    static Catalogue::LaterCheck AttackerBackAtTheEnd()
    {
        return [](Catalogue::Later when) {
            if (when == Catalogue::Later::EndOfTurn)
                EXPECT_EQ(AtkOf(1, 0), kAttackerAtk) << "its ATK back at the end of the turn";
        };
    }
    // The card left its set place: it was turned face up to be used.
    static bool Used(int side = 0) { return !Occupied(side, 5) || FaceUp(side, 5); }
    static int AtkOf(int side, int zone) { return Catalogue::Atk(side, zone); }

    static void Play(const Row& row)
    {
        SCOPED_TRACE(std::to_string(row.card) + ": " + row.what);
        const ScenarioSetup board = Board(row);
        if (const std::string fault = AnswerRows::KindFaults(board); !fault.empty()) {
            AnswerRows::RowsWithKindFaults().push_back(std::to_string(row.card) + " " + row.what + ": " + fault);
            return;
        }
        EffectScenario s(Table(), board);
        Duel().turnCounter = 1;
        Catalogue::BoardWatch watch(row.card);
        const ScenarioResult r = s.Run([] { return BattleStep(1); });
        ASSERT_TRUE(r.settled) << r.dump;
        watch.StartReading();
        row.check(r, s);
        watch.Compare("after the battle");
        // The turns go on as in a duel: the phase hooks and watchers act.
        const Catalogue::RealContinuousEffects continuous;
        watch.FollowTheTurn(s, row.later);
        EXPECT_TRUE(s.BoardIsSound());
    }
};

// The attack declared: the answers to event 18 (and 19) act on the attacker.
TEST_F(BattleAnswersTest, TheAttackIsAnswered)
{
    const Row rows[] = {
        {"1214 against a face-up defender", 1214, Defender::FaceUp, false, [](ScenarioSetup& b) { SetTrap(b, 1214); },
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_TRUE(Used());
             EXPECT_EQ(Catalogue::Life(1), kLife - kAttackerAtk) << "the attacking player takes the attacker's ATK";
             EXPECT_EQ(Catalogue::Life(0), kLife);
             EXPECT_EQ(Catalogue::IdAt(0, 0), 1601) << "the defender stays";
             EXPECT_EQ(Catalogue::IdAt(1, 0), 1600);
         }},
        {"1214 against a face-down defender", 1214, Defender::FaceDown, false,
         [](ScenarioSetup& b) { SetTrap(b, 1214); },
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_TRUE(Used());
             EXPECT_EQ(Catalogue::Life(1), kLife - kAttackerAtk);
             EXPECT_EQ(Catalogue::IdAt(0, 0), 1606);
             EXPECT_FALSE(Catalogue::FaceUp(0, 0)) << "the attack stopped before the damage step";
         }},
        {"1214 against a direct attack", 1214, Defender::None, false, [](ScenarioSetup& b) { SetTrap(b, 1214); },
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_TRUE(Used());
             EXPECT_EQ(Catalogue::Life(1), kLife - kAttackerAtk);
             EXPECT_EQ(Catalogue::Life(0), kLife);
         }},
        {"1214 answered by the computer", 1214, Defender::FaceUp, true, [](ScenarioSetup& b) { SetTrap(b, 1214); },
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_TRUE(Used());
             EXPECT_EQ(Catalogue::Life(1), kLife - kAttackerAtk);
             EXPECT_EQ(Catalogue::IdAt(0, 0), 1601);
         }},
        {"1056 sends the attacker's attack-position monsters", 1056, Defender::FaceUp, false,
         [](ScenarioSetup& b) {
             SetTrap(b, 1056);
             b.Monster(1602, {.atk = 300}).Put({.side = 1, .place = 1, .id = 1602, .defence = true});
             b.Put({.side = 0, .place = 1, .id = 1602});
         },
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_TRUE(Used());
             EXPECT_FALSE(Occupied(1, 0)) << "the attacker went to the graveyard";
             EXPECT_TRUE(Occupied(1, 1)) << "a defence-position monster stays";
             EXPECT_TRUE(Occupied(0, 0));
             EXPECT_TRUE(Occupied(0, 1)) << "the answering player's own monsters stay";
             EXPECT_EQ(Duel().CountGraveyardById(1, 1600), 1);
             EXPECT_EQ(Graveyard(1), 1);
             EXPECT_EQ(Life(0), kLife);
         }},
        {"1415 against a 1000 ATK defender",
         1415,
         Defender::FaceUp,
         false,
         [](ScenarioSetup& b) { SetTrap(b, 1415); },
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_TRUE(Used());
             EXPECT_EQ(AtkOf(1, 0), kAttackerAtk - 700);
             EXPECT_EQ(Life(0), kLife - 100) << "1100 against 1000";
             EXPECT_FALSE(Occupied(0, 0));
             EXPECT_EQ(Graveyard(0), 2) << "the defender and 1415";
         },
         {1},
         0,
         kPileSpell,
         0,
         AttackerBackAtTheEnd()},
        {"1415 against a direct attack",
         1415,
         Defender::None,
         false,
         [](ScenarioSetup& b) { SetTrap(b, 1415); },
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_TRUE(Used());
             EXPECT_EQ(AtkOf(1, 0), kAttackerAtk - 700);
             EXPECT_EQ(Life(0), kLife - 1100);
             EXPECT_EQ(Life(1), kLife);
         },
         {1},
         0,
         kPileSpell,
         0,
         AttackerBackAtTheEnd()},
        {"1098 gains the attacker's ATK", 1098, Defender::FaceUp, false, [](ScenarioSetup& b) { SetTrap(b, 1098); },
         [](const ScenarioResult& r, EffectScenario&) {
             EXPECT_TRUE(Used());
             const DuelLogEntry* gain = Find(r, CmdGainLifePoints);
             ASSERT_NE(gain, nullptr);
             EXPECT_EQ(gain->a, kAttackerAtk);
             EXPECT_EQ(SideOf(*gain), 0);
             EXPECT_EQ(Life(0), kLife + kAttackerAtk - 800) << "the battle went on: 1800 against 1000";
             EXPECT_FALSE(Occupied(0, 0)) << "the defender lost the battle";
             EXPECT_EQ(Duel().CountGraveyardById(0, 1601), 1);
             EXPECT_EQ(Graveyard(0), 2) << "the defender and 1098";
         }},
        {"1098 against a direct attack", 1098, Defender::None, false, [](ScenarioSetup& b) { SetTrap(b, 1098); },
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_TRUE(Used());
             EXPECT_EQ(Life(0), kLife);
         }},
        {"960 stops the attacker and ends the battle", 960, Defender::FaceUp, false,
         [](ScenarioSetup& b) {
             SetTrap(b, 960);
             b.Monster(1603, {.atk = 1500}).Put({.side = 1, .place = 1, .id = 1603});
         },
         [](const ScenarioResult& r, EffectScenario&) {
             EXPECT_TRUE(Used());
             const auto declared = All(r, CmdAttackMonster);
             const auto spent = All(r, CmdAttackSpent);
             ASSERT_EQ(declared.size(), 1u);
             ASSERT_NE(declared[0].a, declared[0].b) << "the attacker's zone and the target's must differ";
             ASSERT_FALSE(spent.empty());
             EXPECT_EQ(spent[0].a, declared[0].a) << "the attacker's zone";
             EXPECT_EQ(SideOf(spent[0]), 1);
             EXPECT_EQ(Life(0), kLife) << "neither monster attacked";
             EXPECT_TRUE(Occupied(0, 0));
         }},
        {"1099 halves the attacker",
         1099,
         Defender::FaceUp,
         false,
         [](ScenarioSetup& b) { SetTrap(b, 1099); },
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_TRUE(Used());
             EXPECT_EQ(Life(1), kLife - 100) << "900 against 1000";
             EXPECT_FALSE(Occupied(1, 0));
             EXPECT_EQ(Graveyard(1), 1);
             EXPECT_TRUE(Occupied(0, 0));
         },
         {1},
         0,
         kPileSpell,
         0,
         [](Catalogue::Later when) {
             // The player's standby phase asks for its 2000; the human has no more yes to give.
             if (when == Catalogue::Later::NextTurn) {
                 EXPECT_FALSE(Occupied(0, 5)) << "unpaid, it is destroyed";
                 EXPECT_EQ(Graveyard(0), 1);
             }
         }},
        // Two direct attacks: 1099 answers the first; the second attacker is halved as it attacks,
        // and both stay halved past the battle and the turn while 1099 stays (its 2000 paid).
        {"1099 halves every later attacker while it stays",
         1099,
         Defender::None,
         false,
         [](ScenarioSetup& b) {
             SetTrap(b, 1099);
             b.Monster(1603, {.atk = 1500, .def = 500}).Put({.side = 1, .place = 1, .id = 1603});
         },
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_TRUE(Used());
             EXPECT_EQ(AtkOf(1, 0), kAttackerAtk / 2) << "the attacker it answered";
             EXPECT_EQ(AtkOf(1, 1), 750) << "the later attacker";
             EXPECT_EQ(Life(0), kLife - kAttackerAtk / 2 - 750);
         },
         {1, 1, 1},
         0,
         kPileSpell,
         0,
         [](Catalogue::Later when) {
             EXPECT_EQ(AtkOf(1, 0), kAttackerAtk / 2) << Catalogue::NameOf(when);
             EXPECT_EQ(AtkOf(1, 1), 750) << Catalogue::NameOf(when);
             if (when == Catalogue::Later::NextTurn)
                 EXPECT_EQ(Life(0), kLife - kAttackerAtk / 2 - 750 - 2000) << "its 2000 paid";
         }},
        {"650 turns the attacker to defence", 650, Defender::FaceUp, true, [](ScenarioSetup& b) { SetTrap(b, 650); },
         [](const ScenarioResult& r, EffectScenario&) {
             EXPECT_TRUE(Used());
             const auto turned = All(r, CmdChangePosition);
             ASSERT_FALSE(turned.empty());
             EXPECT_EQ(turned[0].a, 0);
             EXPECT_EQ(SideOf(turned[0]), 1) << "the attacker, not the answering player's own monster";
             EXPECT_TRUE(Catalogue::Defence(1, 0));
             EXPECT_EQ(AtkOf(0, 0), 1500) << "and equipped to the defender: 500 ATK more";
         }},
        {"990 takes a monster over and the attacker turns on it", 990, Defender::FaceUp, true,
         [](ScenarioSetup& b) {
             SetTrap(b, 990);
             b.Monster(1603, {.atk = 500, .def = 500}).Put({.side = 1, .place = 1, .id = 1603});
         },
         [](const ScenarioResult& r, EffectScenario&) {
             EXPECT_TRUE(Used());
             const auto turned = All(r, CmdAttackMonster);
             ASSERT_GE(turned.size(), 2u);
             EXPECT_EQ(turned.back().a, 0) << "the attacker's zone";
             EXPECT_EQ(SideOf(turned.back()), 1);
             EXPECT_EQ(Catalogue::InGraveyard(1, 1603), 1) << "the taken monster fell";
             EXPECT_EQ(Catalogue::Graveyard(1), 1);
             EXPECT_EQ(Catalogue::IdAt(1, 1), 0) << "taken over";
             EXPECT_EQ(Catalogue::Life(0), kLife - 1300) << "the battle damage of the monster taken over";
             EXPECT_TRUE(Occupied(0, 0));
         }},
        {"1424 calls a coin against the attacker",
         1424,
         Defender::FaceUp,
         true,
         [](ScenarioSetup& b) { SetTrap(b, 1424); },
         [](const ScenarioResult& r, EffectScenario&) {
             const auto toss = All(r, CmdCoinToss);
             ASSERT_EQ(toss.size(), 1u);
             for (const DuelLogEntry& m : All(r, CmdAddModifier))
                 EXPECT_EQ(m.b, ZoneKey(1, 0)) << "on the attacker";
             // Right: the attacker fights the 1000 ATK defender with 0 and falls; wrong: 1800 wins.
             const bool won = toss[0].a == toss[0].b;
             EXPECT_EQ(Occupied(1, 0), !won);
             EXPECT_EQ(Occupied(0, 0), won);
             EXPECT_EQ(Graveyard(won ? 1 : 0), 1);
             EXPECT_EQ(Life(won ? 1 : 0), kLife - (won ? 1000 : 800));
         },
         {1},
         0,
         kPileSpell,
         0,
         // Its upkeep in the player's standby phase: the computer pays 500.
         [](Catalogue::Later when) {
             if (when == Catalogue::Later::NextTurn)
                 EXPECT_TRUE(Life(0) == kLife - 500 || Life(0) == kLife - 800 - 500) << "500 paid to keep it";
         }},
        {"685 sends the attacker, the strongest", 685, Defender::FaceUp, false,
         [](ScenarioSetup& b) { SetTrap(b, 685); },
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_TRUE(Used());
             EXPECT_EQ(Catalogue::IdAt(1, 0), 0);
             EXPECT_EQ(Catalogue::Graveyard(1), 1);
             EXPECT_EQ(Life(0), kLife);
         }},
        {"1529 sends another monster of the attacker's side in its place", 1529, Defender::FaceUp, true,
         [](ScenarioSetup& b) {
             SetTrap(b, 1529);
             b.Monster(1603, {.atk = 500, .def = 500}).Put({.side = 1, .place = 1, .id = 1603});
         },
         [](const ScenarioResult& r, EffectScenario&) {
             EXPECT_TRUE(Used());
             const auto spent = All(r, CmdAttackSpent);
             ASSERT_FALSE(spent.empty());
             EXPECT_EQ(spent[0].a, 0) << "the attacker's attack is spent";
             EXPECT_EQ(SideOf(spent[0]), 1);
             EXPECT_EQ(Duel().CountGraveyardById(1, 1603), 1) << "500 against 1000";
             EXPECT_EQ(Graveyard(1), 1);
             EXPECT_FALSE(Occupied(1, 1));
             EXPECT_EQ(Life(1), kLife - 500);
             EXPECT_TRUE(Occupied(1, 0));
             EXPECT_TRUE(Occupied(0, 0));
         }},
        {"1317 turns the attacker on a stronger monster", 1317, Defender::FaceUp, true,
         [](ScenarioSetup& b) {
             SetTrap(b, 1317);
             b.Monster(1607, {.atk = 2000, .def = 2000}).Put({.side = 0, .place = 1, .id = 1607});
         },
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_TRUE(Used());
             EXPECT_FALSE(Catalogue::Occupied(1, 0)) << "1800 against 2000";
             EXPECT_EQ(Catalogue::Graveyard(1), 1);
             EXPECT_EQ(Catalogue::Life(1), kLife - 200);
             EXPECT_EQ(IdAt(0, 0), 1601);
         }},
        // The human picks 1428 in the window, then its target, 1405 (the only card it takes): the
        // pointer rests on 1428 until well after the window and then moves to 1405; the pick
        // waits for it. The computer attacks 1604, the weakest monster in attack position.
        {"1428 turns the attacker on 1405", 1428, Defender::None, false,
         [](ScenarioSetup& b) {
             b.Monster(1604, {.atk = 500, .def = 500}).Put({.side = 0, .place = 0, .id = 1604});
             WithDataCard(b, 1428).Put({.side = 0, .place = 2, .id = 1428, .defence = true});
             WithDataCard(b, 1405).Put({.side = 0, .place = 1, .id = 1405, .defence = true});
             b.human.pointer.assign(150, {.side = 0, .pile = kPileMonster, .index = 2, .confirm = true});
             b.human.pointer.push_back({.side = 0, .pile = kPileMonster, .index = 1, .confirm = true});
         },
         [](const ScenarioResult& r, EffectScenario&) {
             const auto turned = All(r, CmdAttackMonster);
             ASSERT_EQ(turned.size(), 2u);
             EXPECT_EQ(turned[0].b, 0) << "the attack on 1604";
             EXPECT_EQ(turned[1].a, 0) << "the attacker's zone";
             EXPECT_EQ(turned[1].b, 1);
             EXPECT_EQ(SideOf(turned[1]), 1);
             // The battle against 1405 in defence position, at its data DEF.
             const int def = DataCard(1405).monster.def;
             EXPECT_TRUE(Occupied(1, 0)) << "an attacker is not destroyed by a defender";
             EXPECT_EQ(IdAt(0, 1) == 1405, def >= kAttackerAtk);
             EXPECT_EQ(Graveyard(0), def >= kAttackerAtk ? 0 : 1);
             EXPECT_EQ(Life(1), kLife - std::max(0, def - kAttackerAtk));
             EXPECT_EQ(Life(0), kLife);
             EXPECT_EQ(IdAt(0, 0), 1604);
         }},
    };
    for (const Row& row : rows)
        Play(row);
    EXPECT_NO_KIND_FAULTS();
}

// Card 1424 face up since an earlier turn: the attack calls its coin again. A right call leaves the
// attacker 0 ATK against the 1000 DEF defender (its player takes 1000, nothing is destroyed), a
// wrong one nothing; either way the attacker has its 1800 ATK back once the battle is over, while
// 1424 stays face up. The seeds give both calls.
TEST_F(BattleAnswersTest, Card1424ZeroesTheAttackerForThatBattleOnly)
{
    bool right = false, wrong = false;
    for (uint32_t seed = 1; seed <= 16 && !(right && wrong); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ScenarioSetup b = ScenarioSetup{}.Turn(1, 3).Computer(1).Computer(0);
        b.Monster(1600, {.atk = kAttackerAtk, .def = 1200}).Monster(1601, {.atk = 1000, .def = 1000, .level = 5});
        b.Put({.side = 1, .place = 0, .id = 1600}).Put({.side = 0, .place = 0, .id = 1601, .defence = true});
        WithDataCard(b, 1424).Put({.side = 0, .place = 5, .id = 1424});
        EffectScenario s(Table(), b);
        Random::Srand(seed);
        Duel().turnCounter = 1;
        const ScenarioResult r = s.Run([] { return BattleStep(1); });
        ASSERT_TRUE(r.settled) << r.dump;
        const auto toss = All(r, CmdCoinToss);
        ASSERT_EQ(toss.size(), 1u) << "one call for the one attack";
        const bool won = toss[0].a == toss[0].b;
        (won ? right : wrong) = true;
        EXPECT_EQ(IdAt(0, 5), 1424);
        EXPECT_TRUE(FaceUp(0, 5)) << "1424 stays face up";
        EXPECT_EQ(IdAt(1, 0), 1600) << "the attacker is never destroyed by a defender";
        EXPECT_EQ(AtkOf(1, 0), kAttackerAtk) << "the attacker's ATK is back once the battle is over";
        EXPECT_EQ(Life(1), won ? kLife - 1000 : kLife) << (won ? "0 ATK against 1000 DEF" : "1800 against 1000 DEF");
        EXPECT_EQ(IdAt(0, 0) == 1601, won) << "the defender falls only to the attacker's own ATK";
        EXPECT_EQ(Life(0), kLife);
        EXPECT_TRUE(s.BoardIsSound());
    }
    EXPECT_TRUE(right && wrong) << "both calls played";
}

// A monster destroyed in battle: the answers to event 21 read the destroyed card.
TEST_F(BattleAnswersTest, ADestructionInBattleIsAnswered)
{
    const Row rows[] = {
        {"950 brings the destroyed defender back", 950, Defender::FaceUp, false,
         [](ScenarioSetup& b) { SetTrap(b, 950); },
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_TRUE(Used());
             EXPECT_EQ(Catalogue::Life(0), kLife - 800) << "the battle's damage";
             EXPECT_EQ(Duel().CountGraveyardById(0, 1601), 0);
             int back = 0;
             for (int z = 0; z <= 4; ++z)
                 back += IdAt(0, z) == 1601;
             EXPECT_EQ(back, 1);
         }},
        {"950 used by the computer for its level-5 monster", 950, Defender::FaceUp, true,
         [](ScenarioSetup& b) { SetTrap(b, 950); },
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_TRUE(Used());
             EXPECT_EQ(Catalogue::Life(0), kLife - 800) << "the battle's damage";
             EXPECT_EQ(Duel().CountGraveyardById(0, 1601), 0);
         }},
        // Side 0's 1415 brings the attacker down to 1100 against a 1200 ATK defender: the
        // attacker, side 1's own card, is destroyed in battle.
        {"1301 answers the destruction of its owner's monster", 1301, Defender::None, true,
         [](ScenarioSetup& b) {
             AttackerFalls(b);
             SetTrap(b, 1301, 1);
         },
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_FALSE(Catalogue::Occupied(1, 0)) << "the attacker fell";
             EXPECT_EQ(Catalogue::Life(1), kLife - 100) << "1100 against 1200";
             EXPECT_EQ(Catalogue::Graveyard(1), 2) << "the attacker, then 1301";
             EXPECT_TRUE(Used(1));
             EXPECT_FALSE(Catalogue::Occupied(0, 0)) << "1301 sent the other side's monster away";
             EXPECT_FALSE(Catalogue::Occupied(0, 5)) << "1415 was used";
             EXPECT_EQ(Catalogue::Graveyard(0), 2);
         }},
        {"1301 of the other side stays set", 1301, Defender::None, true,
         [](ScenarioSetup& b) {
             AttackerFalls(b);
             WithDataCard(b, 1301).Put({.side = 0, .place = 6, .id = 1301, .faceUp = false, .state = kSlotArmed});
             b.Monster(1602, {.atk = 300}).Put({.side = 1, .place = 1, .id = 1602, .defence = true});
         },
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_FALSE(Catalogue::Occupied(1, 0)) << "the attacker fell";
             EXPECT_EQ(Catalogue::Life(1), kLife - 100) << "1100 against 1200";
             EXPECT_EQ(Catalogue::Graveyard(1), 1);
             EXPECT_FALSE(Catalogue::Occupied(0, 5)) << "1415 was used";
             EXPECT_EQ(Catalogue::Graveyard(0), 1);
             EXPECT_TRUE(Occupied(0, 6) && !FaceUp(0, 6)) << "side 1's monster is not 1301's owner's";
         }},
    };
    for (const Row& row : rows)
        Play(row);
    EXPECT_NO_KIND_FAULTS();
}

// The damage step and the damage: the answers to events 19, 13 and 14, and the triggers the
// battle queues with its words.
TEST_F(BattleAnswersTest, TheDamageIsAnswered)
{
    // The set defender turned face up by the attack moves into a spell and trap zone.
    const auto joinsTheAttacker = [](uint16_t id) {
        return Row{"joins the attacker and stops the damage",
                   id,
                   Defender::None,
                   false,
                   [id](ScenarioSetup& b) {
                       WithDataCard(b, id);
                       b.Put({.side = 0, .place = 0, .id = id, .faceUp = false, .defence = true});
                   },
                   [id](const ScenarioResult&, EffectScenario&) {
                       EXPECT_EQ(IdAt(0, 5), id) << "moved into a spell and trap zone";
                       EXPECT_FALSE(Occupied(0, 0));
                       EXPECT_TRUE(Occupied(1, 0));
                       EXPECT_EQ(Life(1), kLife) << "no battle damage";
                   },
                   {}};
    };
    // The attacked monster answers the damage calculation: the attacker's ATK becomes 0.
    const auto zeroesTheAttacker = [](uint16_t id) {
        return Row{"brings the attacker's ATK to 0",
                   id,
                   Defender::None,
                   false,
                   [id](ScenarioSetup& b) {
                       WithDataCard(b, id);
                       b.Put({.side = 0, .place = 0, .id = id, .state = kSlotCardMark});
                   },
                   [id](const ScenarioResult&, EffectScenario&) {
                       EXPECT_FALSE(Catalogue::Occupied(1, 0)) << "0 against its own ATK";
                       EXPECT_EQ(Catalogue::InGraveyard(1, 1600), 1) << "the attacker is destroyed";
                       EXPECT_EQ(Catalogue::Life(1), kLife - DataCard(id).monster.atk);
                       EXPECT_EQ(Catalogue::IdAt(0, 0), id);
                   },
                   {1},
                   0,
                   kPileMonster,
                   0};
    };
    // Discarded from the defender's hand, it takes the battle damage away.
    const auto stopsTheDamage = [](uint16_t id) {
        return Row{"takes the battle damage away",
                   id,
                   Defender::FaceUp,
                   false,
                   [id](ScenarioSetup& b) { WithDataCard(b, id).Put({.side = 0, .place = kPileHand, .id = id}); },
                   [id](const ScenarioResult&, EffectScenario&) {
                       EXPECT_EQ(Life(0), kLife);
                       EXPECT_EQ(Duel().CountGraveyardById(0, id), 1);
                       EXPECT_FALSE(Occupied(0, 0)) << "the defender still fell";
                       EXPECT_EQ(Graveyard(0), 2) << "the card and the defender";
                   }};
    };
    // 735, equipped to the attacker, destroys it in the attacker's player's next standby phase and
    // deals them its ATK; 735 goes with it.
    Row row735 = joinsTheAttacker(735);
    row735.later = [](Catalogue::Later when) {
        if (when == Catalogue::Later::NextTurn) {
            EXPECT_EQ(Catalogue::IdAt(1, 0), 1600) << "not in its owner's own standby phase";
            EXPECT_EQ(Catalogue::Life(1), kLife);
        }
        if (when != Catalogue::Later::YourNextTurn)
            return;
        EXPECT_EQ(Catalogue::IdAt(1, 0), 0) << "the attacker it equips is destroyed";
        EXPECT_EQ(Catalogue::Graveyard(1), 1);
        EXPECT_EQ(Catalogue::Life(1), kLife - kAttackerAtk) << "its player takes its ATK";
        EXPECT_EQ(Catalogue::IdAt(0, 5), 0) << "735 goes with it";
        EXPECT_EQ(Catalogue::InGraveyard(0, 735), 1);
        EXPECT_EQ(Catalogue::Graveyard(0), 1);
    };
    // 1170 gives its player half the ATK of the attacker it equips in the attacker's player's
    // standby phase, not in its own player's.
    Row row1170 = joinsTheAttacker(1170);
    row1170.later = [](Catalogue::Later when) {
        if (when == Catalogue::Later::NextTurn)
            EXPECT_EQ(Catalogue::Life(0), kLife) << "not in its own player's standby phase";
        if (when == Catalogue::Later::YourNextTurn)
            EXPECT_EQ(Catalogue::Life(0), kLife + kAttackerAtk / 2) << "half the ATK of the monster it equips";
    };
    // With every spell and trap zone of its side taken, it is destroyed instead; still no damage.
    Row row735Full = joinsTheAttacker(735);
    row735Full.what = "with no free spell and trap zone, is destroyed instead";
    row735Full.board = [](ScenarioSetup& b) {
        WithDataCard(b, 735);
        b.Put({.side = 0, .place = 0, .id = 735, .faceUp = false, .defence = true});
        b.Trap(1704);
        for (int zone = kPileSpell; zone < kPileSpell + 5; ++zone)
            b.Put({.side = 0, .place = zone, .id = 1704, .faceUp = false});
    };
    row735Full.check = [](const ScenarioResult&, EffectScenario&) {
        EXPECT_FALSE(Occupied(0, 0));
        EXPECT_EQ(Catalogue::InGraveyard(0, 735), 1) << "destroyed";
        EXPECT_EQ(Catalogue::Graveyard(0), 1);
        for (int zone = kPileSpell; zone < kPileSpell + 5; ++zone)
            EXPECT_EQ(IdAt(0, zone), 1704);
        EXPECT_EQ(Catalogue::IdAt(1, 0), 1600) << "the attacker stays";
        EXPECT_EQ(Life(1), kLife) << "no battle damage";
        EXPECT_EQ(Life(0), kLife);
    };
    const Row rows[] = {
        row735,
        row735Full,
        row1170,
        zeroesTheAttacker(370),
        zeroesTheAttacker(371),
        zeroesTheAttacker(372),
        stopsTheDamage(57),
        stopsTheDamage(1901),
        {"1243 turns the attacker on a monster of its own side", 1243, Defender::None, true,
         [](ScenarioSetup& b) {
             WithDataCard(b, 1243);
             b.Put({.side = 0, .place = 0, .id = 1243, .faceUp = false, .defence = true});
             b.Monster(1603, {.atk = 500, .def = 500}).Put({.side = 1, .place = 1, .id = 1603});
         },
         [](const ScenarioResult& r, EffectScenario&) {
             const auto turned = All(r, CmdAttackMonster);
             ASSERT_EQ(turned.size(), 2u);
             EXPECT_EQ(turned[1].a, 0) << "the attacker's zone";
             EXPECT_EQ(turned[1].b, 1);
             EXPECT_EQ(turned[1].c, 2) << "on side 1";
             EXPECT_EQ(Catalogue::InGraveyard(1, 1603), 1);
             EXPECT_FALSE(Catalogue::Occupied(1, 1));
             EXPECT_EQ(Catalogue::Life(1), kLife - 1300);
             EXPECT_EQ(IdAt(0, 0), 1243);
         }},
        {"1522 turns the attacker on another monster of its side", 1522, Defender::None, true,
         [](ScenarioSetup& b) {
             // Set: the computer would not attack it face up beside another monster.
             WithDataCard(b, 1522);
             b.Put({.side = 0, .place = 0, .id = 1522, .faceUp = false, .defence = true});
             b.Monster(1607, {.atk = 2000, .def = 2000}).Put({.side = 0, .place = 1, .id = 1607});
         },
         [](const ScenarioResult& r, EffectScenario&) {
             const auto turned = All(r, CmdAttackMonster);
             ASSERT_EQ(turned.size(), 2u);
             EXPECT_EQ(turned[0].b, 0);
             EXPECT_EQ(turned[1].a, 0) << "the attacker's zone";
             EXPECT_EQ(turned[1].b, 1);
             EXPECT_FALSE(Occupied(1, 0)) << "1800 against 2000";
             EXPECT_EQ(Graveyard(1), 1);
             EXPECT_EQ(Life(1), kLife - 200);
             EXPECT_EQ(IdAt(0, 0), 1522);
         }},
        {"1535 destroys an attacker weaker than the defence", 1535, Defender::None, false,
         [](ScenarioSetup& b) {
             SetTrap(b, 1535);
             b.Monster(1606, {.atk = 500, .def = 2000, .level = 3});
             b.Put({.side = 0, .place = 0, .id = 1606, .faceUp = false, .defence = true});
         },
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_TRUE(Used());
             EXPECT_FALSE(Occupied(1, 0)) << "destroyed when the battle is over";
             EXPECT_EQ(Graveyard(1), 1);
             EXPECT_EQ(Life(1), kLife - 200);
             EXPECT_EQ(IdAt(0, 0), 1606);
         }},
        {"1140 answers the battle damage", 1140, Defender::None, false, [](ScenarioSetup& b) { SetTrap(b, 1140); },
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_TRUE(Used());
             EXPECT_EQ(Catalogue::Life(0), kLife - kAttackerAtk + 1000);
         }},
        {"1304 answers the battle damage", 1304, Defender::None, false, [](ScenarioSetup& b) { SetTrap(b, 1304); },
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_TRUE(Used());
             EXPECT_EQ(Catalogue::Life(0), kLife - kAttackerAtk);
             EXPECT_EQ(Catalogue::Life(1), kLife - 700);
         }},
        {"1179 gains the damage its direct attack dealt",
         1179,
         Defender::None,
         true,
         [](ScenarioSetup& b) { SetTrap(b, 1179, 1); },
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_TRUE(Used(1));
             EXPECT_EQ(Catalogue::Life(0), kLife - kAttackerAtk);
             EXPECT_EQ(Catalogue::Life(1), kLife + kAttackerAtk);
         },
         {1},
         1},
        {"1405 pays to come back",
         1405,
         Defender::None,
         true,
         [](ScenarioSetup& b) { WithDataCard(b, 1405).Put({.side = 0, .place = 0, .id = 1405}); },
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_EQ(Life(0), kLife - (kAttackerAtk - DataCard(1405).monster.atk) - 1000)
                 << "the battle, then the price";
             EXPECT_EQ(Duel().CountSlotModifierCard(0, kSideSlot, 1405), 1);
         },
         {1},
         0,
         kPileSpell,
         0,
         [](Catalogue::Later when) {
             if (when != Catalogue::Later::NextTurn)
                 return;
             EXPECT_EQ(IdAt(0, 0), 1405) << "back in its player's next standby phase";
             EXPECT_TRUE(FaceUp(0, 0));
             EXPECT_TRUE(Defence(0, 0)) << "in defence position";
             EXPECT_EQ(Graveyard(0), 0) << "from the graveyard";
         }},
    };
    for (const Row& row : rows)
        Play(row);
    EXPECT_NO_KIND_FAULTS();
}

} // namespace
