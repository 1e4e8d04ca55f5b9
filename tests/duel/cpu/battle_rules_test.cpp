#include "cpu_fixture.h"
#include "duel/cpu/ai_rules.h"
#include "duel/cpu/priority_tables.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/summon/summon_legality.h"

namespace {

constexpr int kDamageStepStart = 19;

// The battle responses of side 0 (S); side 1 is O. A case puts the two battle monsters, the
// battle word and the candidate (its option kind as the legality test leaves it).
class BattleRuleTest : public CpuTest {
public:
    void Reset()
    {
        CpuTest::Reset();
        Duel().turnCounter = 1;
        kind = kOptionAttack;
    }
    void Fight(int aSide, int aZone, int dSide, int dZone)
    {
        uint16_t f = 0;
        f = BattleFlags::WithAttackerSide(f, aSide);
        f = BattleFlags::WithTargetSide(f, dSide);
        f = BattleFlags::WithAttackerZone(f, aZone);
        f = BattleFlags::WithTargetZone(f, dZone);
        Duel().battleFlags = f;
    }
    // O's attacker of that ATK in zone 0 against S's monster in zone 0 (a value's DEF in
    // defence), or directly.
    void OAttacks(int atk, int v, bool defence = false, int level = 13)
    {
        Put(1, 0, {.atk = atk, .def = 0, .level = level});
        Put(0, 0, {.atk = defence ? 0 : v, .def = defence ? v : 0}, true, defence);
        Fight(1, 0, 0, 0);
    }
    void OAttacksDirectly(int atk, int level = 13)
    {
        Put(1, 0, {.atk = atk, .def = 0, .level = level});
        Fight(1, 0, 0, 5);
    }
    void SAttacks(int atk, int v, bool defence = false)
    {
        Put(0, 0, {.atk = atk, .def = 0});
        Put(1, 0, {.atk = defence ? 0 : v, .def = defence ? v : 0}, true, defence);
        Fight(0, 0, 1, 0);
    }
    int Ask(AiRuleFn rule, uint16_t id)
    {
        ChainLink link = MakeTestLink(cards_.Trap(id), 0, 5, 0);
        link.SetOptionKind(kind);
        return rule(link, nullptr, 0);
    }

    int kind = kOptionAttack;
};

using B = BattleRuleTest;

struct BattleCase {
    const char* what;
    uint16_t card;
    int expected;
    void (*setup)(B&);
};

const BattleCase kDeclared[] = {
    {"685 any attack of O", 685, 1, [](B& t) { t.OAttacksDirectly(100); }},
    {"990 any attack of O", 990, 1, [](B& t) { t.OAttacks(100, 3000); }},
    {"990 S's own attack", 990, 0, [](B& t) { t.SAttacks(100, 3000); }},
    {"685 under option kind 19", 685, 0,
     [](B& t) {
         t.OAttacksDirectly(100);
         t.kind = kDamageStepStart;
     }},
    {"650 A = V", 650, 1, [](B& t) { t.OAttacks(1500, 1500); }},
    {"650 A < V", 650, 0, [](B& t) { t.OAttacks(1490, 1500); }},
    {"650 direct", 650, 0,
     [](B& t) {
         t.OAttacksDirectly(1500);
         t.Put(0, 1, {});
     }},
    {"945 a set flip defender", 945, 0,
     [](B& t) {
         t.Put(1, 0, {.atk = 3000});
         t.PutId(0, 0, 83, {.atk = 0, .def = 0}, false, true);
         t.Fight(1, 0, 0, 0);
     }},
    {"945 a face-up flip defender", 945, 1,
     [](B& t) {
         t.Put(1, 0, {.atk = 100});
         t.PutId(0, 0, 83, {.atk = 0, .def = 3000}, true, true);
         t.Fight(1, 0, 0, 0);
     }},
    {"945 V 1800", 945, 1, [](B& t) { t.OAttacks(1800, 1800, true); }},
    {"945 V 1790", 945, 0, [](B& t) { t.OAttacks(1800, 1790, true); }},
    {"960 direct A = LP(S)", 960, 1,
     [](B& t) {
         t.Life(0, 1490);
         t.OAttacksDirectly(1490);
     }},
    {"960 direct A < LP(S)", 960, 0,
     [](B& t) {
         t.Life(0, 1500);
         t.OAttacksDirectly(1490);
     }},
    {"960 A 1500", 960, 1, [](B& t) { t.OAttacks(1500, 3000); }},
    {"960 A < V", 960, 0, [](B& t) { t.OAttacks(1000, 1010); }},
    {"1424 direct", 1424, 1, [](B& t) { t.OAttacksDirectly(100); }},
    {"1056 A < V", 1056, 0, [](B& t) { t.OAttacks(990, 1000); }},
    {"1099 A = V", 1099, 1, [](B& t) { t.OAttacks(1000, 1000); }},
    {"1055 losing on board", 1055, 1,
     [](B& t) {
         t.Life(0, 990);
         t.OAttacks(990, 1000, true);
     }},
    {"1055 not losing on board", 1055, 0,
     [](B& t) {
         t.Life(0, 1000);
         t.OAttacks(990, 1000, true);
     }},
    {"1245 direct at an empty side", 1245, 1, [](B& t) { t.OAttacksDirectly(100); }},
    {"1902 direct with an own monster", 1902, 0,
     [](B& t) {
         t.OAttacksDirectly(100);
         t.Put(0, 3, {}, true, true);
     }},
    {"1095 a monster battle", 1095, 0, [](B& t) { t.OAttacks(100, 0); }},
    {"348 S has a face-up 348", 348, 1,
     [](B& t) {
         t.OAttacks(100, 3000);
         t.board_.SpellTrap(0, 6, t.cards_.Trap(348), true);
     }},
    {"348 A is O's highest", 348, 1,
     [](B& t) {
         t.OAttacks(1200, 3000);
         t.Put(1, 1, {.atk = 1100});
     }},
    {"348 A below O's highest", 348, 0,
     [](B& t) {
         t.OAttacks(1200, 3000);
         t.Put(1, 1, {.atk = 1300});
     }},
    {"348 direct A = LP(S)", 348, 1,
     [](B& t) {
         t.Life(0, 500);
         t.OAttacksDirectly(500);
         t.Put(1, 1, {.atk = 1300});
     }},
    {"1098 as 348", 1098, 1,
     [](B& t) {
         t.OAttacks(1200, 3000);
         t.Put(1, 1, {.atk = 1100});
     }},
    {"1098 with 1434 in the graveyard", 1098, 0,
     [](B& t) {
         t.OAttacks(1200, 3000);
         t.ToGraveyard(0, t.cards_.Monster(1434));
     }},
    {"1214 A = LP(O)", 1214, 1,
     [](B& t) {
         t.Life(1, 1000);
         t.OAttacks(1000, 3000, true);
     }},
    {"1214 A 1490 < V", 1214, 0, [](B& t) { t.OAttacks(1490, 1500); }},
    {"1214 A 1500", 1214, 1, [](B& t) { t.OAttacks(1500, 3000); }},
    {"1317 another attacker above A", 1317, 1,
     [](B& t) {
         t.OAttacks(1500, 1500);
         t.Put(0, 2, {.atk = 1510});
     }},
    {"1317 the other one equal", 1317, 0,
     [](B& t) {
         t.OAttacks(1500, 1500);
         t.Put(0, 2, {.atk = 1500});
     }},
    {"1317 the other one in defence", 1317, 0,
     [](B& t) {
         t.OAttacks(1500, 1500);
         t.Put(0, 2, {.atk = 3000}, true, true);
     }},
    {"1323 a level 4 attacker", 1323, 1, [](B& t) { t.OAttacks(100, 3000, false, 4); }},
    {"1323 a level 3 attacker", 1323, 0, [](B& t) { t.OAttacks(100, 3000, false, 3); }},
    {"1529 O's other monster below V", 1529, 1,
     [](B& t) {
         t.OAttacks(1500, 1500);
         t.Put(1, 3, {.atk = 1490});
     }},
    {"1529 O's other monster at V", 1529, 0,
     [](B& t) {
         t.OAttacks(1500, 1500);
         t.Put(1, 3, {.atk = 1500});
     }},
};

TEST_F(BattleRuleTest, AttackDeclaredPerCard)
{
    for (const BattleCase& c : kDeclared) {
        SCOPED_TRACE(c.what);
        Reset();
        c.setup(*this);
        EXPECT_EQ(Ask(AiRule::AttackDeclared, c.card) ? 1 : 0, c.expected);
    }
}

const BattleCase kBoost[] = {
    // S defends in defence position: b = max(-g, 0) + max(f, 0).
    {"1016 (0, +500) DEF 1500 against 2000", 1016, 1, [](B& t) { t.OAttacks(2000, 1500, true); }},
    {"1016 against 2010", 1016, 0, [](B& t) { t.OAttacks(2010, 1500, true); }},
    {"1016 against 1500: holds already", 1016, 0, [](B& t) { t.OAttacks(1500, 1500, true); }},
    {"1415 (-700, 0) DEF 1000 against 1700", 1415, 1, [](B& t) { t.OAttacks(1700, 1000, true); }},
    {"1415 against 1710", 1415, 0, [](B& t) { t.OAttacks(1710, 1000, true); }},
    {"1015 (+500, 0) in defence: no reach", 1015, 0, [](B& t) { t.OAttacks(1600, 1500, true); }},
    // S defends in attack position: b = |g|.
    {"1015 ATK 1500 against 2000", 1015, 1, [](B& t) { t.OAttacks(2000, 1500); }},
    {"1015 against 2010", 1015, 0, [](B& t) { t.OAttacks(2010, 1500); }},
    {"1204 (-400, -400) ATK 1500 against 1900", 1204, 1, [](B& t) { t.OAttacks(1900, 1500); }},
    {"1016 (0, +500) in attack position: no reach", 1016, 0, [](B& t) { t.OAttacks(1600, 1500); }},
    // S attacks: b = max(g, 0) + max(-x, 0), x = f against defence, g against attack.
    {"1075 (+700, 0) 1000 against 1000", 1075, 1, [](B& t) { t.SAttacks(1000, 1000); }},
    {"1075 1000 against 1690", 1075, 1, [](B& t) { t.SAttacks(1000, 1690); }},
    {"1075 1000 against 1700", 1075, 0, [](B& t) { t.SAttacks(1000, 1700); }},
    {"1075 1000 against 990: wins anyway", 1075, 0, [](B& t) { t.SAttacks(1000, 990); }},
    {"1082 (0, -500) against DEF 1490", 1082, 1, [](B& t) { t.SAttacks(1000, 1490, true); }},
    {"1082 against DEF 1500", 1082, 0, [](B& t) { t.SAttacks(1000, 1500, true); }},
    {"1082 against an attacker: no reach", 1082, 0, [](B& t) { t.SAttacks(1000, 1200); }},
    {"1203 (+400, +400) against DEF 1390", 1203, 1, [](B& t) { t.SAttacks(1000, 1390, true); }},
    {"1534 two monsters in the graveyard, 1000 against 1000", 1534, 1,
     [](B& t) {
         t.ToGraveyard(0, t.cards_.Plain());
         t.ToGraveyard(0, t.cards_.Plain());
         t.SAttacks(1000, 1000);
     }},
    {"1534 against 1010", 1534, 0,
     [](B& t) {
         t.ToGraveyard(0, t.cards_.Plain());
         t.ToGraveyard(0, t.cards_.Plain());
         t.SAttacks(1000, 1011);
     }},
    {"1534 an empty graveyard", 1534, 0, [](B& t) { t.SAttacks(1000, 1000); }},
    // A direct attack: only 1203 for the attacker and 1204 for the defender, and only while the
    // attacking side has more than one monster that may attack.
    {"1203 S attacks directly with two attackers", 1203, 1,
     [](B& t) {
         t.Put(0, 0, {});
         t.Put(0, 1, {});
         t.Fight(0, 0, 1, 5);
     }},
    {"1203 with one attacker", 1203, 0,
     [](B& t) {
         t.Put(0, 0, {});
         t.Put(0, 1, {}, true, true);
         t.Fight(0, 0, 1, 5);
     }},
    {"1203 O attacks directly", 1203, 0,
     [](B& t) {
         t.Put(1, 0, {});
         t.Put(1, 1, {});
         t.Fight(1, 0, 0, 5);
     }},
    {"1204 O attacks directly with two attackers", 1204, 1,
     [](B& t) {
         t.Put(1, 0, {});
         t.Put(1, 1, {});
         t.Fight(1, 0, 0, 5);
     }},
    {"1015 direct", 1015, 0,
     [](B& t) {
         t.Put(0, 0, {});
         t.Put(0, 1, {});
         t.Fight(0, 0, 1, 5);
     }},
    {"1075 under option kind 18", 1075, 0,
     [](B& t) {
         t.SAttacks(1000, 1000);
         t.kind = kOptionAttack;
     }},
};

TEST_F(BattleRuleTest, BattleBoostPerCard)
{
    for (const BattleCase& c : kBoost) {
        SCOPED_TRACE(c.what);
        Reset();
        kind = kDamageStepStart;
        c.setup(*this);
        EXPECT_EQ(Ask(AiRule::BattleBoost, c.card) ? 1 : 0, c.expected);
    }
}

} // namespace
