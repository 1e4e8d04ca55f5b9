#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "card_rules_fixture.h"
#include "duel/rules/battle/battle_damage.h"
#include "duel/rules/links/battle_link.h"
#include "duel/rules/log/duel_commands.h"

namespace {

constexpr uint16_t kDestroyed = 1u << 4;
constexpr uint16_t kToOther = 1u << 6;
constexpr uint16_t kReflected = 1u << 7;
constexpr uint32_t kUnchecked = 0xFFFFFFFF;

// Side 0 attacks from zone 1 into side 1's zone 2 (or directly) unless a row moves them.
class BattleDamageTest : public CardRulesTest {
public:
    using CardRulesTest::board_;
    using CardRulesTest::cards_;
    using CardRulesTest::duel;
    void Aim(int a, int za, int t, int zt, bool direct = false)
    {
        duel().battleFlags = static_cast<uint16_t>(a | t << 1 | za << 8 | zt << 11 | (direct ? 4 : 0));
    }
    CardEntry Attacker(uint16_t index) { return board_.Monster(0, 1, index); }
    CardEntry Defender(uint16_t index, bool defence = false) { return board_.Monster(1, 2, index, true, defence); }
    uint16_t Mon(int atk, int def = 1000) { return cards_.Plain({atk, def}); }

    const BattleRecord& A() const { return Duel().damageRecords[Duel().battleFlags & 1]; }
    const BattleRecord& D() const { return Duel().damageRecords[(Duel().battleFlags & 1) ^ 1]; }
    std::vector<DuelLogEntry> Logged() const
    {
        const DuelCommandQueue& q = Duel().commandQueue;
        return {q.entries, q.entries + q.count};
    }
    static DuelLogEntry Cmd(int n, int side, int a, int b, int c)
    {
        return {CommandCode(n, side), static_cast<uint16_t>(a), static_cast<uint16_t>(b), static_cast<uint16_t>(c)};
    }
    // A face-up spell of an id in a spell zone, linked to a monster zone with kind 1.
    void Equip(int id, int srcSide, int srcZone, int side, int zone, int kind = 1)
    {
        board_.SpellTrap(srcSide, srcZone, cards_.Spell(static_cast<uint16_t>(id)));
        board_.Link(side, zone, srcSide, srcZone, kind);
    }
};

bool operator==(const BattleRecord& x, const BattleRecord& y) { return std::memcmp(&x, &y, sizeof x) == 0; }
bool SameLog(const DuelLogEntry& x, const DuelLogEntry& y)
{
    return x.code == y.code && x.a == y.a && x.b == y.b && x.c == y.c;
}

struct Row {
    const char* what;
    std::function<void(BattleDamageTest&)> setup;
    bool attackerDestroyed;
    bool defenderDestroyed;
    uint32_t attackerDamage;
    uint32_t defenderDamage;
    std::function<void(BattleDamageTest&)> check = nullptr;
};

TEST_F(BattleDamageTest, OutcomesOfEveryComparisonAndException)
{
    using T = BattleDamageTest;
    const std::vector<Row> rows = {
        {"equal ATK against ATK: both destroyed, no damage",
         [](T& t) {
             t.Attacker(t.Mon(1500));
             t.Defender(t.Mon(1500));
         },
         true, true, 0, 0},
        {"equal ATK against DEF: nothing",
         [](T& t) {
             t.Attacker(t.Mon(1500));
             t.Defender(t.Mon(0, 1500), true);
         },
         false, false, 0, 0},
        {"0 against 0 in attack position: nothing",
         [](T& t) {
             t.Attacker(t.Mon(0));
             t.Defender(t.Mon(0));
         },
         false, false, 0, 0},
        {"greater ATK against ATK",
         [](T& t) {
             t.Attacker(t.Mon(2000));
             t.Defender(t.Mon(1500));
         },
         false, true, 0, 500},
        {"greater ATK against DEF: no damage without piercing",
         [](T& t) {
             t.Attacker(t.Mon(2000));
             t.Defender(t.Mon(0, 1200), true);
         },
         false, true, 0, 0},
        {"lesser ATK against ATK: the attacker falls and its side takes the difference",
         [](T& t) {
             t.Attacker(t.Mon(1000));
             t.Defender(t.Mon(1800));
         },
         true, false, 800, 0},
        {"lesser ATK against DEF: the attacker's side takes the difference, nobody falls",
         [](T& t) {
             t.Attacker(t.Mon(1000));
             t.Defender(t.Mon(0, 1800), true);
         },
         false, false, 800, 0},
        {"card 1341 pierces defence",
         [](T& t) {
             t.Attacker(t.cards_.Monster(1341, {2000, 0}));
             t.Defender(t.Mon(0, 1200), true);
         },
         false, true, 0, 800},
        {"a 1313 of the attacker's side pierces",
         [](T& t) {
             t.Attacker(t.Mon(2000));
             t.Defender(t.Mon(0, 1200), true);
             t.Equip(1313, 0, 5, 0, 1);
         },
         false, true, 0, 800, [](T& t) { EXPECT_EQ(t.D().flags & kToOther, 0); }},
        {"a 1540 of the other side reflects the piercing damage on the attacker's side",
         [](T& t) {
             t.Attacker(t.Mon(2000));
             t.Defender(t.Mon(0, 1200), true);
             t.Equip(1540, 1, 6, 0, 1);
         },
         false, true, 800, 0, [](T& t) { EXPECT_TRUE(t.A().flags & kReflected); }},
        {"piercing into one's own monster goes to the other side",
         [](T& t) {
             t.board_.Monster(0, 1, t.cards_.Monster(1341, {2000, 0}));
             t.board_.Monster(0, 3, t.Mon(0, 1200), true, true);
             t.Aim(0, 1, 0, 3);
         },
         false, true, 0, 800, [](T& t) { EXPECT_TRUE(t.D().flags & kToOther); }},
        {"direct attack",
         [](T& t) {
             t.Attacker(t.Mon(1800));
             t.Aim(0, 1, 1, 5, true);
         },
         false, false, 0, 1800, [](T& t) { EXPECT_EQ(t.D().card, 0); }},
        {"direct attack on a side immune to battle damage",
         [](T& t) {
             t.Attacker(t.Mon(1800));
             t.Aim(0, 1, 1, 5, true);
             t.duel().SideFlags(1) |= 1u << 22;
         },
         false, false, 0, 0},
        {"the immune defender neither falls nor takes damage",
         [](T& t) {
             t.Attacker(t.Mon(2000));
             t.Defender(t.Mon(1500));
             t.duel().SideFlags(1) |= 1u << 22;
         },
         false, false, 0, 0},
        {"the immune attacker neither falls nor takes damage",
         [](T& t) {
             t.Attacker(t.Mon(1000));
             t.Defender(t.Mon(1800));
             t.duel().SideFlags(0) |= 1u << 22;
         },
         false, false, 0, 0},
        {"the attacker's ATK counts as 0 (command 58)",
         [](T& t) {
             t.Attacker(t.Mon(1500));
             t.Defender(t.Mon(1000));
             t.duel().battleFlags |= 1u << 5;
         },
         true, false, 1000, 0},
        {"1251 defending survives 1900 ATK",
         [](T& t) {
             t.Attacker(t.Mon(1900));
             t.Defender(t.cards_.Monster(1251, {1000, 0}));
         },
         false, false, 0, 900},
        {"1251 defending falls to 1890 ATK",
         [](T& t) {
             t.Attacker(t.Mon(1890));
             t.Defender(t.cards_.Monster(1251, {1000, 0}));
         },
         false, true, 0, 890},
        {"1251 attacking survives a 1900-ATK defender",
         [](T& t) {
             t.Attacker(t.cards_.Monster(1251, {1000, 0}));
             t.Defender(t.Mon(1900));
         },
         false, false, 900, 0},
        {"1251 attacking falls to a 1890-ATK defender",
         [](T& t) {
             t.Attacker(t.cards_.Monster(1251, {1000, 0}));
             t.Defender(t.Mon(1890));
         },
         true, false, 890, 0},
        {"730 holding a copied monster survives",
         [](T& t) {
             t.Attacker(t.cards_.Monster(730, {1000, 0}));
             t.Defender(t.Mon(1800));
             t.board_.Monster(1, 4, t.Mon(100));
             t.board_.Link(0, 1, 1, 4, 5);
         },
         false, false, 1700, 0}, // the copy fights with the copied monster's 100 ATK
        {"730 without a copied monster falls",
         [](T& t) {
             t.Attacker(t.cards_.Monster(730, {1000, 0}));
             t.Defender(t.Mon(1800));
         },
         true, false, 800, 0},
        {"1231 attacking in its own battle phase neither falls nor takes damage",
         [](T& t) {
             t.Attacker(t.cards_.Monster(1231, {1000, 0}));
             t.Defender(t.Mon(1800));
             t.duel().turnState = 0 | 3 << 1;
         },
         false, false, 0, 0},
        {"1231 attacking outside the battle phase is ordinary",
         [](T& t) {
             t.Attacker(t.cards_.Monster(1231, {1000, 0}));
             t.Defender(t.Mon(1800));
             t.duel().turnState = 0 | 2 << 1;
         },
         true, false, 800, 0},
        {"1231 defending in the other player's battle phase is ordinary",
         [](T& t) {
             t.Attacker(t.Mon(1800));
             t.Defender(t.cards_.Monster(1231, {1000, 0}));
             t.duel().turnState = 0 | 3 << 1;
         },
         false, true, 0, 800},
        {"field 333 with a face-up 1423 stops the damage to that side",
         [](T& t) {
             t.Attacker(t.Mon(2000));
             t.Defender(t.Mon(1500));
             t.board_.SpellTrap(1, 6, t.cards_.Trap(1423));
             t.duel().fieldTerrain = static_cast<uint16_t>(FieldCardCode(333));
         },
         false, true, 0, 0},
        {"1423 without field 333 stops nothing",
         [](T& t) {
             t.Attacker(t.Mon(2000));
             t.Defender(t.Mon(1500));
             t.board_.SpellTrap(1, 6, t.cards_.Trap(1423));
         },
         false, true, 0, 500},
        {"477 against attribute 6 with one 1099 on it: +HalfRoundUp(1000)",
         [](T& t) {
             t.Attacker(t.cards_.Monster(477, {1000, 0}));
             t.Defender(t.cards_.Plain({3000, 0, 1, 6}));
             t.Equip(1099, 1, 5, 0, 1);
         },
         true, false, 3000 - 500 - 500, 0,
         [](T& t) { EXPECT_EQ(t.A().atk, static_cast<uint32_t>(t.duel().ZoneAttack(0, 1) + 500)); }},
        {"477 with 1099 and inverted bonuses: -499",
         [](T& t) {
             t.Attacker(t.cards_.Monster(477, {1000, 0}));
             t.Defender(t.cards_.Plain({3000, 0, 1, 6}));
             t.Equip(1099, 1, 5, 0, 1);
             t.duel().duelFlags |= kDuelInvertBonus;
         },
         true, false, 3000 - 1, 0,
         [](T& t) { EXPECT_EQ(t.A().atk, static_cast<uint32_t>(t.duel().ZoneAttack(0, 1) - 499)); }},
        {"1253 against type 15: +2000 ATK and DEF; a malus never goes below 0",
         [](T& t) {
             t.Attacker(t.cards_.Monster(1253, {1000, 1000}));
             t.Defender(t.cards_.Plain({2500, 0, 15, 1}));
         },
         false, true, 0, 500, [](T& t) { EXPECT_EQ(t.A().def, 3000u); }},
        {"1253 inverted falls to 0 ATK",
         [](T& t) {
             t.Attacker(t.cards_.Monster(1253, {1000, 1000}));
             t.Defender(t.cards_.Plain({500, 0, 15, 1}));
             t.duel().duelFlags |= kDuelInvertBonus;
         },
         true, false, 500, 0,
         [](T& t) {
             EXPECT_EQ(t.A().atk, 0u);
             EXPECT_EQ(t.A().def, 0u);
         }},
        {"287 halves its DEF against attribute 1",
         [](T& t) {
             t.Attacker(t.cards_.Plain({1000, 0, 1, 1}));
             t.Defender(t.cards_.Monster(287, {0, 1810}), true);
         },
         false, true, 0, 0, [](T& t) { EXPECT_EQ(t.D().def, 905u); }},
        {"657 adds half the defender's ATK",
         [](T& t) {
             t.Attacker(t.Mon(1000));
             t.Defender(t.Mon(1500));
             t.Equip(657, 0, 5, 0, 1);
         },
         false, true, 0, kUnchecked,
         [](T& t) {
             EXPECT_EQ(t.A().atk, static_cast<uint32_t>(t.duel().ZoneAttack(0, 1) + 750));
             EXPECT_EQ(t.D().damage, t.A().atk - 1500);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Reset();
        Aim(0, 1, 1, 2);
        r.setup(*this);
        FillBattleRecords(0);
        ResolveBattleDamage(0);
        const BattleRecord first[2] = {duel().damageRecords[0], duel().damageRecords[1]};
        FillBattleRecords(0);
        ResolveBattleDamage(0);
        EXPECT_TRUE(first[0] == duel().damageRecords[0] && first[1] == duel().damageRecords[1])
            << "a second pass changed the records";
        EXPECT_EQ(duel().commandQueue.count, 0) << "a pass without side effects logged";
        EXPECT_EQ((A().flags & kDestroyed) != 0, r.attackerDestroyed);
        EXPECT_EQ((D().flags & kDestroyed) != 0, r.defenderDestroyed);
        EXPECT_EQ(A().damage, r.attackerDamage);
        if (r.defenderDamage != kUnchecked)
            EXPECT_EQ(D().damage, r.defenderDamage);
        if (r.check)
            r.check(*this);
    }
}

// The records carry the places, positions and uids the battle flags name.
TEST_F(BattleDamageTest, RecordsNameTheirMonsters)
{
    Aim(1, 3, 0, 0);
    const CardEntry att = board_.Monster(1, 3, Mon(1200));
    const CardEntry def = board_.Monster(0, 0, Mon(0, 700), true, true);
    FillBattleRecords(0);
    EXPECT_EQ(A().flags & 0xFF, 1 | 3 << 1);
    EXPECT_EQ(A().flags >> 8, CardUidOf(att));
    EXPECT_EQ(A().card, CardIndexOf(att));
    EXPECT_EQ(D().flags & 0xFF, 0 | 0 << 1 | 1 << 5);
    EXPECT_EQ(D().flags >> 8, CardUidOf(def));
    EXPECT_EQ(D().def, 700u);
    EXPECT_EQ(&A(), &duel().damageRecords[1]);
}

// With show and apply the cards that act are shown and their modifiers logged; nothing else.
TEST_F(BattleDamageTest, ShowingAndApplyingLogTheActingCards)
{
    struct Case {
        const char* what;
        std::function<void(BattleDamageTest&)> setup;
        std::function<std::vector<DuelLogEntry>(BattleDamageTest&)> golden;
    };
    using T = BattleDamageTest;
    const std::vector<Case> cases = {
        {"477",
         [](T& t) {
             t.Attacker(t.cards_.Monster(477));
             t.Defender(t.cards_.Plain({500, 0, 1, 6}));
         },
         [](T&) { return std::vector<DuelLogEntry>{Cmd(114, 0, 477, 1, 0)}; }},
        {"287 defending",
         [](T& t) {
             t.Attacker(t.cards_.Plain({1000, 0, 1, 1}));
             t.Defender(t.cards_.Monster(287), true);
         },
         [](T&) { return std::vector<DuelLogEntry>{Cmd(114, 1, 287, 2, 0)}; }},
        {"657 shows its source",
         [](T& t) {
             t.Attacker(t.Mon(1000));
             t.Defender(t.Mon(100));
             t.Equip(657, 0, 7, 0, 1);
         },
         [](T&) { return std::vector<DuelLogEntry>{Cmd(114, 0, 657, 7, 0)}; }},
        {"409 marks an attribute-2 defender",
         [](T& t) {
             t.Attacker(t.cards_.Monster(409, {2000, 0}));
             t.Defender(t.cards_.Plain({100, 0, 1, 2}));
         },
         [](T& t) { return std::vector<DuelLogEntry>{Cmd(134, 0, t.cards_.IndexOf(409), ZoneKey(1, 2), 3)}; }},
        {"730 keeps its copy",
         [](T& t) {
             t.Attacker(t.cards_.Monster(730, {100, 0}));
             t.Defender(t.Mon(1800));
             t.board_.Monster(1, 4, t.Mon(100));
             t.board_.Link(0, 1, 1, 4, 5);
         },
         [](T& t) { return std::vector<DuelLogEntry>{Cmd(134, 0, t.cards_.IndexOf(730), ZoneKey(0, 1), 3)}; }},
        {"1334 logs the modifier of 730",
         [](T& t) {
             t.cards_.Monster(730);
             t.Attacker(t.Mon(2000));
             t.Defender(t.cards_.Monster(1334, {100, 0}));
             t.board_.Monster(0, 4, t.Mon(100));
             t.board_.Link(1, 2, 0, 4, 5);
         },
         [](T& t) { return std::vector<DuelLogEntry>{Cmd(134, 1, t.cards_.IndexOf(730), ZoneKey(1, 2), 3)}; }},
        {"1231 in its battle phase",
         [](T& t) {
             t.Attacker(t.cards_.Monster(1231, {100, 0}));
             t.Defender(t.Mon(1800));
             t.duel().turnState = 3 << 1;
         },
         [](T& t) {
             return std::vector<DuelLogEntry>{Cmd(114, 0, 1231, 1, 0),
                                              Cmd(134, 0, t.cards_.IndexOf(1231), ZoneKey(1, 2), 12)};
         }},
        {"1182 on the attacker marks a type-1 defender",
         [](T& t) {
             t.Attacker(t.Mon(100));
             t.Defender(t.Mon(100));
             t.Equip(1182, 0, 5, 0, 1);
         },
         [](T& t) { return std::vector<DuelLogEntry>{Cmd(134, 0, t.cards_.IndexOf(1182), ZoneKey(1, 2), 3)}; }},
        {"1182 on the defender marks a type-1 attacker",
         [](T& t) {
             t.Attacker(t.Mon(100));
             t.Defender(t.Mon(100));
             t.Equip(1182, 1, 5, 1, 2);
         },
         [](T& t) { return std::vector<DuelLogEntry>{Cmd(134, 1, t.cards_.IndexOf(1182), ZoneKey(0, 1), 3)}; }},
        {"plain monsters log nothing",
         [](T& t) {
             t.Attacker(t.Mon(100));
             t.Defender(t.Mon(100));
         },
         [](T&) { return std::vector<DuelLogEntry>{}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Aim(0, 1, 1, 2);
        c.setup(*this);
        FillBattleRecords(1);
        ResolveBattleDamage(1);
        const std::vector<DuelLogEntry> log = Logged(), golden = c.golden(*this);
        ASSERT_EQ(log.size(), golden.size());
        for (size_t i = 0; i < log.size(); ++i)
            EXPECT_TRUE(SameLog(log[i], golden[i])) << "entry " << i << ": code " << log[i].code << " a " << log[i].a
                                                    << " b " << log[i].b << " c " << log[i].c;
    }
}

// Playback of the battle commands reaches the rules' own damage unless a test installs others.
TEST_F(BattleDamageTest, PlaybackUsesTheBuiltInRules)
{
    ASSERT_NE(BattleLink::BattleRules(), nullptr);
    Aim(0, 1, 1, 2);
    Attacker(Mon(2000));
    Defender(Mon(1500));
    BattleLink::BattleRules()->FillBattleRecords(0);
    BattleLink::BattleRules()->ResolveBattleDamage(0);
    EXPECT_EQ(D().damage, 500u);
}

} // namespace
