#include <functional>
#include <memory>

#include "cpu_fixture.h"

namespace {

using AiAttack::kAttackerLost;
using AiAttack::kTargetLost;
using AiAttack::kWorth;

class BattlePlanTest : public CpuTest {
protected:
    BattlePlanTest() { Duel().turnCounter = 3; }
    void ResetBoard()
    {
        Reset();
        Duel().turnCounter = 3;
    }
};

struct Fighter {
    uint16_t id = 0; // 0: a plain monster
    MonsterSpec spec{};
    bool faceUp = true;
    bool defence = false;
};

TEST_F(BattlePlanTest, EvaluateBattleTable)
{
    struct Row {
        const char* what;
        Fighter attacker;
        Fighter target;
        uint16_t lost; // kAttackerLost | kTargetLost
        bool worth;
        int net;
        std::function<void(BattlePlanTest&)> extra = {};
    } rows[] = {
        {"equal ATK in attack position: both destroyed, no damage",
         {0, {.atk = 1500}},
         {0, {.atk = 1500}},
         kAttackerLost | kTargetLost,
         false,
         0},
        {"0 against 0 ATK in attack position: neither is destroyed", {0, {.atk = 0}}, {0, {.atk = 0}}, 0, false, 0},
        {"stronger attacker", {0, {.atk = 2000}}, {0, {.atk = 1500}}, kTargetLost, true, 500},
        {"weaker attacker", {0, {.atk = 1000}}, {0, {.atk = 1500}}, kAttackerLost, false, -500},
        {"a defender at its DEF",
         {0, {.atk = 1200}},
         {0, {.atk = 3000, .def = 1000}, true, true},
         kTargetLost,
         true,
         0},
        {"a face-down level 4 is taken at 1000",
         {0, {.atk = 1100}},
         {0, {.atk = 0, .def = 3000}, false, true},
         kTargetLost,
         true,
         0},
        {"a face-down level 5 is taken at 1900",
         {0, {.atk = 1800}},
         {0, {.atk = 0, .def = 0, .level = 5}, false, true},
         0,
         false,
         -100},
        {"477 against type 6: 1000 more", {477, {.atk = 1000}}, {0, {.atk = 1990, .type = 6}}, kTargetLost, true, 10},
        {"477 against another type", {477, {.atk = 1000}}, {0, {.atk = 1990, .type = 5}}, kAttackerLost, false, -990},
        {"1253 against type 15: 2000 more",
         {1253, {.atk = 100, .type = 2}},
         {0, {.atk = 2100, .type = 15}},
         kAttackerLost | kTargetLost,
         false,
         0},
        {"287 defends at half its DEF against type 1",
         {0, {.atk = 1000, .type = 1}},
         {287, {.atk = 0, .def = 1990}, true, true},
         kTargetLost,
         true,
         0},
        {"287 against another type",
         {0, {.atk = 1000, .type = 2}},
         {287, {.atk = 0, .def = 1990}, true, true},
         0,
         false,
         -990},
        {"a target 1253 against type 15",
         {0, {.atk = 2500, .type = 15}},
         {1253, {.atk = 500, .type = 3}},
         kAttackerLost | kTargetLost,
         false,
         0},
        {"1341 pierces a defender",
         {1341, {.atk = 1500}},
         {0, {.atk = 0, .def = 1000}, true, true},
         kTargetLost,
         true,
         500},
        {"409 destroys an attribute-2 target",
         {409, {.atk = 100}},
         {0, {.atk = 1000, .attribute = 2}},
         kAttackerLost | kTargetLost,
         false,
         -900},
        {"1231 survives and burns 500", {1231, {.atk = 100}}, {0, {.atk = 3000}}, 0, true, 500},
        {"1231 against a defender burns nothing",
         {1231, {.atk = 100}},
         {0, {.atk = 0, .def = 3000}, true, true},
         0,
         false,
         0},
        {"1251 survives a 1900-ATK target", {1251, {.atk = 1000}}, {0, {.atk = 1900}}, 0, false, -900},
        {"1251 against 1890", {1251, {.atk = 1000}}, {0, {.atk = 1890}}, kAttackerLost, false, -890},
        {"bit 22 of the opponent's side: no destruction, no damage to it",
         {0, {.atk = 2500}},
         {0, {.atk = 1000}},
         0,
         false,
         0,
         [](BattlePlanTest&) { Duel().SideFlags(1) |= 1u << 22; }},
        {"bit 22 of the own side: no loss, no damage taken",
         {0, {.atk = 1000}},
         {0, {.atk = 2500}},
         0,
         false,
         0,
         [](BattlePlanTest&) { Duel().SideFlags(0) |= 1u << 22; }},
        {"1423 with 333: no damage to its side",
         {0, {.atk = 2500}},
         {0, {.atk = 1000}},
         kTargetLost,
         true,
         0,
         [](BattlePlanTest& t) {
             t.PutId(1, 4, 1423, {.atk = 0, .def = 0}, true, true);
             Duel().fieldTerrain = 5;
         }},
        {"1423 without 333",
         {0, {.atk = 2500}},
         {0, {.atk = 1000}},
         kTargetLost,
         true,
         1500,
         [](BattlePlanTest& t) { t.PutId(1, 4, 1423, {.atk = 0, .def = 0}, true, true); }},
        {"a 1313 of its own side pierces",
         {0, {.atk = 1500}},
         {0, {.atk = 0, .def = 1000}, true, true},
         kTargetLost,
         true,
         500,
         [](BattlePlanTest& t) {
             t.board_.SpellTrap(0, 6, t.cards_.Spell(1313));
             t.board_.Link(0, 0, 0, 6);
         }},
        {"a 1540 of the opponent's side hurts the attacker",
         {0, {.atk = 1500}},
         {0, {.atk = 0, .def = 1000}, true, true},
         kTargetLost,
         true,
         -500,
         [](BattlePlanTest& t) {
             t.board_.SpellTrap(1, 6, t.cards_.Spell(1540));
             t.board_.Link(0, 0, 1, 6);
         }},
        // The equip's own 300 reaches the current ATK; each 657 adds half the target's ATK.
        {"657 adds half the target's ATK",
         {0, {.atk = 1000}},
         {0, {.atk = 1990}},
         kTargetLost,
         true,
         305,
         [](BattlePlanTest& t) {
             t.board_.SpellTrap(0, 6, t.cards_.Spell(657));
             t.board_.Link(0, 0, 0, 6);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ResetBoard();
        const Fighter& a = r.attacker;
        const Fighter& t = r.target;
        if (a.id)
            PutId(0, 0, a.id, a.spec, a.faceUp, a.defence);
        else
            Put(0, 0, a.spec, a.faceUp, a.defence);
        if (t.id)
            PutId(1, 3, t.id, t.spec, t.faceUp, t.defence);
        else
            Put(1, 3, t.spec, t.faceUp, t.defence);
        if (r.extra)
            r.extra(*this);
        AiAttackRecord out{static_cast<uint16_t>(0xF005 | kWorth | kAttackerLost | kTargetLost | 1u << 1), 77};
        Ai::EvaluateBattle(0, 0, 3, out);
        EXPECT_EQ(out.flags & (kAttackerLost | kTargetLost), r.lost);
        EXPECT_EQ((out.flags & kWorth) != 0, r.worth);
        EXPECT_EQ(out.netDamage, r.net);
        EXPECT_EQ(AiAttack::AttackerZone(out.flags), 0);
        EXPECT_EQ(AiAttack::TargetZone(out.flags), 3);
        EXPECT_EQ(out.flags & 0xF005, 0xF005) << "bits 0, 2 and 12-15 are kept";
        EXPECT_EQ(out.flags & (1u << 1), 0u) << "not a direct attack";
    }
}

TEST_F(BattlePlanTest, PlanAttacksLeavesTheDuelAsItWasApartFromItsRecord)
{
    struct Row {
        const char* what;
        std::function<void(BattlePlanTest&)> lay;
        int damage;
        int kills;
        int losses;
        uint16_t planMask;
    } rows[] = {
        {"a direct attack", [](BattlePlanTest& t) { t.Put(0, 2, {.atk = 1500}); }, 1500, 0, 0, 1u << 2},
        {"two attacks clear the way",
         [](BattlePlanTest& t) {
             t.Put(0, 0, {.atk = 2000});
             t.Put(0, 1, {.atk = 1000, .def = 2000}, false, true); // turned face up to attack
             t.Put(1, 4, {.atk = 800});
         },
         1200 + 1000, 1, 0, 0x3},
        {"an even trade is not made",
         [](BattlePlanTest& t) {
             t.Put(0, 0, {.atk = 1500});
             t.Put(1, 0, {.atk = 1500});
         },
         0, 0, 0, 0},
        {"bit 22 of the opponent: nothing destroyed, no damage",
         [](BattlePlanTest& t) {
             t.Put(0, 0, {.atk = 2500});
             t.Put(1, 0, {.atk = 1000});
             Duel().SideFlags(1) |= 1u << 22;
         },
         0, 0, 0, 0},
        {"a full board",
         [](BattlePlanTest& t) {
             for (int z = 0; z < 5; ++z) {
                 t.Put(0, z, {.atk = 1000 + 300 * z});
                 t.Put(1, z, {.atk = 900 + 250 * z, .def = 500}, z % 2 == 0, z % 2 == 0);
             }
         },
         -1, -1, -1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ResetBoard();
        r.lay(*this);
        Duel().rng.Seed(4242);
        auto before = std::make_unique<DuelState>(Duel());
        const int damage = Ai::PlanAttacks(0);
        auto after = std::make_unique<DuelState>(Duel());
        after->ai = before->ai;
        EXPECT_TRUE(*after == *before) << "only the computer's record changed";
        EXPECT_EQ(after->Hash(), before->Hash());
        if (r.damage >= 0) {
            EXPECT_EQ(damage, r.damage);
            EXPECT_EQ(AiTally::Kills(Duel().ai.battleTally), r.kills);
            EXPECT_EQ(AiTally::Losses(Duel().ai.battleTally), r.losses);
            EXPECT_EQ(Duel().ai.attackPlanMask, r.planMask);
        }
    }
}

TEST_F(BattlePlanTest, AttackersGoIn1523FirstThenByAtkWith550744And761Last)
{
    PutId(0, 0, 761, {.atk = 1000});
    Put(0, 1, {.atk = 1800});
    PutId(0, 2, 1523, {.atk = 2500});
    Put(0, 3, {.atk = 1200});
    PutId(0, 4, 550, {.atk = 500});
    for (int z = 0; z < 5; ++z)
        Put(1, z, {.atk = 100, .def = 0});
    std::vector<int> order;
    while (Ai::PlanNextAttack(0)) {
        const int a = AiAttack::AttackerZone(Duel().ai.attack.flags);
        order.push_back(a);
        Duel().Player(0).attackedMask |= static_cast<uint16_t>(1u << a);
        ASSERT_LE(order.size(), 5u);
    }
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1, 4, 0}));
}

TEST_F(BattlePlanTest, EqualAttackKeepsTheEarlierZone)
{
    Put(0, 3, {.atk = 1200});
    Put(0, 1, {.atk = 1200});
    ASSERT_EQ(Ai::PlanNextAttack(0), 1);
    EXPECT_EQ(AiAttack::AttackerZone(Duel().ai.attack.flags), 1);
}

TEST_F(BattlePlanTest, ALethalDirectAttackIsAlwaysMade)
{
    Put(0, 0, {.atk = 200});
    Life(1, 200);
    EXPECT_EQ(Ai::PlanAttacks(0), 200);
    Life(1, 8000);
    EXPECT_EQ(Ai::PlanAttacks(0), 0) << "below 300 ATK it waits";
    EXPECT_EQ(Duel().ai.attackPlanMask, 0);
}

TEST_F(BattlePlanTest, AMonsterThatCannotChangePositionAttacksIntoAStrongerBoard)
{
    Put(0, 0, {.atk = 1500});
    Put(1, 1, {.atk = 3000});
    Put(1, 3, {.atk = 1000});
    EXPECT_EQ(Ai::PlanAttacks(0), 0) << "a monster free to move waits";
    Duel().Slot(0, 0).flags |= kZonePositionLocked;
    EXPECT_EQ(Ai::PlanAttacks(0), 500);
    EXPECT_EQ(AiAttack::TargetZone(Duel().ai.attack.flags), 3);
}

TEST_F(BattlePlanTest, OnEqualDamageAFaceDownTargetThenTheHigherDefIsPreferred)
{
    Put(0, 0, {.atk = 2000});
    Put(1, 0, {.atk = 0, .def = 1200}, true, true);
    Put(1, 3, {.atk = 0, .def = 1500, .level = 3}, false, true);
    AiAttackRecord out{};
    ASSERT_EQ(Ai::ChooseAttackTarget(0, 0, 1, out), 1);
    EXPECT_EQ(AiAttack::TargetZone(out.flags), 3) << "the face-down one";
    Duel().Slot(1, 3).state |= kSlotFaceUp;
    Put(1, 2, {.atk = 0, .def = 1300}, true, true);
    out = {};
    ASSERT_EQ(Ai::ChooseAttackTarget(0, 0, 1, out), 1);
    EXPECT_EQ(AiAttack::TargetZone(out.flags), 3) << "the highest DEF";
}

TEST_F(BattlePlanTest, ShouldAttackTargetRules)
{
    // 366 stays back while the side has more than 4000 life points, unless it finishes.
    PutId(0, 0, 366, {.atk = 1000});
    EXPECT_EQ(Ai::ShouldAttackTarget(0, 0, 5, 1), 0);
    EXPECT_EQ(Ai::ShouldAttackTarget(0, 0, 5, 0), 1) << "not careful";
    Life(1, 1000);
    EXPECT_EQ(Ai::ShouldAttackTarget(0, 0, 5, 1), 1);
    // 1344 attacks only a strong face-up target.
    ResetBoard();
    PutId(0, 0, 1344, {.atk = 3000});
    Put(1, 0, {.atk = 1890});
    EXPECT_EQ(Ai::ShouldAttackTarget(0, 0, 0, 0), 0);
    Put(1, 1, {.atk = 1900});
    EXPECT_EQ(Ai::ShouldAttackTarget(0, 0, 1, 0), 1);
    // A face-up 1522 is attacked only when every opposing monster is one.
    ResetBoard();
    Put(0, 0, {.atk = 3000});
    PutId(1, 0, 1522, {.atk = 100});
    Put(1, 1, {.atk = 100});
    EXPECT_EQ(Ai::ShouldAttackTarget(0, 0, 0, 0), 0);
    Duel().Slot(1, 1).card = 0;
    EXPECT_EQ(Ai::ShouldAttackTarget(0, 0, 0, 0), 1);
}

} // namespace
