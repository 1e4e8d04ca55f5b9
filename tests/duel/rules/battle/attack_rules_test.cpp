#include <functional>

#include "card_rules_fixture.h"

namespace {

using TestSupport::Board;
using TestSupport::SyntheticCards;

class AttackRulesTest : public CardRulesTest {};

// The attacker stands in side 0's zone 0 (the local side); a case adds the rest.
struct AttackCase {
    const char* name;
    uint16_t attackerId; // 0: a plain monster
    MonsterSpec attacker;
    std::function<void(SyntheticCards&, Board&, DuelState&)> setup;
    int locksOnly; // CanMonsterAttack(.., full = 0)
    int full;      // CanMonsterAttack(.., full = 1)
};

const MonsterSpec kStrong{.atk = 1500, .def = 1000, .type = 10, .attribute = 3, .level = 4};
const MonsterSpec kWeak{.atk = 1000, .def = 1000, .type = 1, .attribute = 3, .level = 3};

void Counter(DuelState& d, int side, int zone, int n) { d.Slot(side, zone).state |= static_cast<uint16_t>(n << 2); }

const AttackCase kCases[] = {
    {"nothing", 0, kStrong, [](auto&, auto&, auto&) {}, 1, 1},
    {"may not declare an attack", 0, kWeak, [](auto&, auto&, auto& d) { d.Slot(0, 0).flags |= kZoneNoAttack; }, 0, 0},
    {"1230 with one counter on either side", 0, kWeak,
     [](auto& c, auto& b, auto& d) {
         b.SpellTrap(1, 5, c.Trap(1230));
         Counter(d, 1, 5, 1);
     },
     0, 0},
    {"1230 with two counters", 0, kWeak,
     [](auto& c, auto& b, auto& d) {
         b.SpellTrap(0, 5, c.Trap(1230));
         Counter(d, 0, 5, 2);
     },
     1, 1},
    {"active 1548 link", 0, kWeak,
     [](auto& c, auto& b, auto&) {
         b.SpellTrap(1, 5, c.Spell(1548));
         b.Link(0, 0, 1, 5);
     },
     0, 0},
    {"suppressed 348 link", 0, kWeak,
     [](auto& c, auto& b, auto& d) {
         b.SpellTrap(1, 5, c.Trap(348));
         b.Link(0, 0, 1, 5, 2);
         d.Slot(1, 5).flags |= kZoneSuppressed;
     },
     1, 1},
    {"1323 and level 4", 0, kStrong, [](auto& c, auto& b, auto&) { b.SpellTrap(1, 5, c.Trap(1323)); }, 0, 0},
    {"1323 and level 3", 0, kWeak, [](auto& c, auto& b, auto&) { b.SpellTrap(1, 5, c.Trap(1323)); }, 1, 1},
    {"1523 with no monster to face", 1523, kWeak, [](auto&, auto&, auto&) {}, 0, 0},
    {"1523 with a monster to face", 1523, kWeak, [](auto& c, auto& b, auto&) { b.Monster(1, 2, c.Plain()); }, 1, 1},
    {"another 1334", 0, kWeak, [](auto& c, auto& b, auto&) { b.Monster(1, 2, c.Monster(1334)); }, 0, 0},
    {"1334 alone", 1334, kWeak, [](auto&, auto&, auto&) {}, 1, 1},
    {"a modifier of 609", 0, kWeak, [](auto& c, auto& b, auto&) { b.CardValue(0, 0, c.Trap(609), 3); }, 0, 0},
    {"1538 chose another monster", 0, kWeak,
     [](auto& c, auto& b, auto&) {
         b.SpellTrap(1, 5, c.Trap(1538));
         b.CardValue(0, kSideSlot, c.IndexOf(1538), 3, 0x40);
     },
     0, 0},
    {"1538 chose this monster", 0, kWeak,
     [](auto& c, auto& b, auto& d) {
         b.SpellTrap(1, 5, c.Trap(1538));
         b.CardValue(0, kSideSlot, c.IndexOf(1538), 3, CardUidOf(d.Slot(0, 0).card));
     },
     1, 1},
    {"347 with two counters on the other side", 0, kWeak,
     [](auto& c, auto& b, auto& d) {
         b.SpellTrap(1, 5, c.Trap(347));
         Counter(d, 1, 5, 2);
     },
     1, 0},
    {"347 on the attacker's own side", 0, kWeak, [](auto& c, auto& b, auto& d) { b.SpellTrap(0, 5, c.Trap(347)); }, 1,
     1},
    {"1047 on a type other than 7", 0, kWeak,
     [](auto& c, auto& b, auto&) {
         b.SpellTrap(0, 5, c.Spell(1047));
         b.Link(0, 0, 0, 5);
     },
     1, 0},
    {"1047 on type 7",
     0,
     {.type = 7},
     [](auto& c, auto& b, auto&) {
         b.SpellTrap(0, 5, c.Spell(1047));
         b.Link(0, 0, 0, 5);
     },
     1,
     1},
    {"1131 and current ATK 1500", 0, kStrong, [](auto& c, auto& b, auto&) { b.SpellTrap(1, 5, c.Trap(1131)); }, 1, 0},
    {"1131 and current ATK 1000", 0, kWeak, [](auto& c, auto& b, auto&) { b.SpellTrap(1, 5, c.Trap(1131)); }, 1, 1},
    {"1131 and ATK raised to 1500", 0, kWeak,
     [](auto& c, auto& b, auto&) {
         b.SpellTrap(1, 5, c.Trap(1131));
         b.SpellTrap(0, 5, c.Spell(310));
         b.Link(0, 0, 0, 5);
     },
     1, 0},
    {"1352 on the other side and type 10", 0, kStrong, [](auto& c, auto& b, auto&) { b.SpellTrap(1, 5, c.Trap(1352)); },
     1, 0},
    {"1146 bars the current type", 0, kStrong,
     [](auto& c, auto& b, auto& d) {
         b.SpellTrap(1, 5, c.Trap(1146));
         d.Slot(1, 5).value = 10;
     },
     1, 0},
    {"1063 copies above the deck count", 0, kWeak, [](auto& c, auto& b, auto&) { b.SpellTrap(1, 5, c.Trap(1063)); }, 1,
     0},
    {"744 with nothing to tribute", 744, kWeak, [](auto&, auto&, auto&) {}, 1, 0},
    {"744 with a monster to tribute", 744, kWeak, [](auto& c, auto& b, auto&) { b.Monster(0, 3, c.Plain()); }, 1, 1},
};

TEST_F(AttackRulesTest, LocksAndFullTests)
{
    for (const AttackCase& k : kCases) {
        Reset();
        Board board(duel());
        uint16_t attacker = k.attackerId ? cards_.Monster(k.attackerId, k.attacker) : cards_.Plain(k.attacker);
        board.Monster(0, 0, attacker);
        duel().Player(0).lifePoints = 8000;
        k.setup(cards_, board, duel());
        EXPECT_EQ(duel().CanMonsterAttack(0, 0, 0), k.locksOnly) << k.name;
        EXPECT_EQ(duel().CanMonsterAttack(0, 0, 1), k.full) << k.name;
    }
}

// A spell-immune monster ignores the cards that lock or tax attacks by their own rule.
TEST_F(AttackRulesTest, SpellImmuneZoneIgnoresTheAttackLocks)
{
    board_.Monster(0, 0, cards_.Monster(1326, {.atk = 1800, .type = 10, .level = 3}));
    board_.SpellTrap(0, 10, cards_.Spell(333));
    duel().fieldTerrain = 5;
    const int locks[] = {1230, 347, 1131, 1352, 1063, 1066};
    int zone = 5;
    for (int id : locks)
        board_.SpellTrap(1, zone++, cards_.Trap(static_cast<uint16_t>(id)));
    board_.SpellTrap(0, 5, cards_.Spell(1548));
    board_.SpellTrap(0, 6, cards_.Spell(1419));
    board_.SpellTrap(0, 7, cards_.Spell(1047));
    for (int z : {5, 6, 7})
        board_.Link(0, 0, 0, z);
    duel().Player(0).lifePoints = 100;
    ASSERT_EQ(duel().IsSpellImmuneZone(0, 0), 1);
    EXPECT_EQ(duel().CanMonsterAttack(0, 0, 1), 1);
    duel().fieldTerrain = 0;
    EXPECT_EQ(duel().CanMonsterAttack(0, 0, 0), 0) << "without 333 the locks hold";
}

TEST_F(AttackRulesTest, AttackCostsInLifePoints)
{
    struct Case {
        uint16_t id;
        int copies1066;
        int life;
        int full;
    };
    const Case cases[] = {
        {550, 0, 1000, 0}, {550, 0, 1001, 1}, {550, 2, 2000, 0}, {550, 2, 2001, 1},
        {726, 0, 500, 0},  {766, 0, 501, 1},  {0, 1, 500, 0},    {0, 1, 501, 1},
    };
    for (const Case& k : cases) {
        Reset();
        Board board(duel());
        board.Monster(0, 0, k.id ? cards_.Monster(k.id, kWeak) : cards_.Plain(kWeak));
        for (int n = 0; n < k.copies1066; ++n)
            board.SpellTrap(n, 6, cards_.Trap(1066));
        duel().Player(0).lifePoints = static_cast<uint16_t>(k.life);
        EXPECT_EQ(duel().CanMonsterAttack(0, 0, 1), k.full) << k.id << " at " << k.life;
        EXPECT_EQ(duel().CanMonsterAttack(0, 0, 0), 1) << "costs are not locks";
    }
}

TEST_F(AttackRulesTest, HelpTopicsOnlyForTheLocalSide)
{
    board_.Monster(0, 0, cards_.Plain());
    board_.Monster(1, 0, cards_.Plain());
    for (int side : {0, 1})
        duel().Slot(side, 0).flags |= kZoneNoAttack;
    EXPECT_EQ(duel().CanMonsterAttack(1, 0, 1), 0);
    EXPECT_EQ(DuelHelp::Topic(), DuelHelp::kNoTopic) << "the computer's probing leaves the screen alone";
    EXPECT_EQ(duel().CanMonsterAttack(0, 0, 1), 0);
    EXPECT_EQ(DuelHelp::Topic(), 19);
    duel().mode = 1;
    DuelHelp::SetTopic(DuelHelp::kNoTopic);
    EXPECT_EQ(duel().CanMonsterAttack(1, 0, 1), 0);
    EXPECT_EQ(DuelHelp::Topic(), 19);

    board_.Monster(1, 1, cards_.Monster(744));
    DuelHelp::SetTopic(DuelHelp::kNoTopic);
    EXPECT_EQ(duel().CanMonsterAttack(1, 1, 1), 1) << "the monster in zone 0 may be tributed";
    duel().ClearSlot(1, 0);
    EXPECT_EQ(duel().CanMonsterAttack(1, 1, 1), 0);
    EXPECT_EQ(DuelHelp::Topic(), DuelHelp::kNoTopic) << "no topic for a missing tribute";
}

TEST_F(AttackRulesTest, NegatedMonsterNamesTopic16)
{
    uint16_t m = cards_.Plain();
    board_.Monster(0, 0, m);
    board_.SpellTrap(1, 5, cards_.Trap(1162));
    board_.CardValue(1, 5, m, 9);
    EXPECT_EQ(duel().CanMonsterAttack(0, 0, 0), 0);
    EXPECT_EQ(DuelHelp::Topic(), 16);
    DuelHelp::SetTopic(DuelHelp::kNoTopic);
    EXPECT_EQ(duel().CanChangePosition(0, 0), 0) << "placed this turn comes first";
    EXPECT_EQ(DuelHelp::Topic(), 3);
    duel().Slot(0, 0).flags &= ~kZonePositionLocked;
    EXPECT_EQ(duel().CanChangePosition(0, 0), 0);
    EXPECT_EQ(DuelHelp::Topic(), 16);
}

TEST_F(AttackRulesTest, PositionChangeLocks)
{
    struct Case {
        const char* name;
        std::function<void(SyntheticCards&, Board&, DuelState&)> setup;
        int allowed;
    };
    const Case cases[] = {
        {"nothing", [](auto&, auto&, auto&) {}, 1},
        {"970 on the side-wide slot", [](auto& c, auto& b, auto&) { b.CardValue(0, kSideSlot, c.Trap(970), 3); }, 0},
        {"970 on the other side's slot", [](auto& c, auto& b, auto&) { b.CardValue(1, kSideSlot, c.Trap(970), 3); }, 1},
        {"active 1244 link",
         [](auto& c, auto& b, auto&) {
             b.SpellTrap(1, 5, c.Trap(1244));
             b.Link(0, 0, 1, 5, 2);
         },
         0},
        {"another active 1334", [](auto& c, auto& b, auto&) { b.Monster(1, 1, c.Monster(1334)); }, 0},
        {"a face-down 1334 is no lock", [](auto& c, auto& b, auto&) { b.Monster(1, 1, c.Monster(1334), false); }, 1},
        {"a modifier of 1344", [](auto& c, auto& b, auto&) { b.CardValue(0, 0, c.Monster(1344), 12); }, 0},
        {"328 and current type 1", [](auto& c, auto& b, auto&) { b.SpellTrap(1, 6, c.Trap(328)); }, 0},
        {"328 and a face-down monster",
         [](auto& c, auto& b, auto& d) {
             b.SpellTrap(1, 6, c.Trap(328));
             d.Slot(0, 0).state &= ~kSlotFaceUp;
         },
         1},
    };
    for (const Case& k : cases) {
        Reset();
        Board board(duel());
        board.Monster(0, 0, cards_.Plain({.type = 1}));
        duel().Slot(0, 0).flags &= ~kZonePositionLocked;
        k.setup(cards_, board, duel());
        EXPECT_EQ(duel().CanChangePosition(0, 0), k.allowed) << k.name;
        EXPECT_EQ(DuelHelp::Topic(), k.allowed ? DuelHelp::kNoTopic : 18) << k.name;
    }
}

// The lock of card 1334 is "another 1334": the card itself, face up or not, never counts.
TEST_F(AttackRulesTest, Card1334IsNotLockedByItself)
{
    uint16_t copier = cards_.Monster(1334);
    board_.Monster(0, 0, copier, false);
    duel().Slot(0, 0).flags &= ~kZonePositionLocked;
    EXPECT_EQ(duel().CanChangePosition(0, 0), 1);
    board_.Monster(1, 2, copier);
    EXPECT_EQ(duel().CanChangePosition(0, 0), 0) << "a face-down 1334 is locked by an active one";
    duel().Slot(0, 0).state |= kSlotFaceUp;
    duel().ClearSlot(1, 2);
    EXPECT_EQ(duel().CanChangePosition(0, 0), 1);
}

TEST_F(AttackRulesTest, AttackFromAZone)
{
    board_.Monster(0, 0, cards_.Plain(kWeak), true, true);
    board_.Monster(0, 1, cards_.Monster(796, kWeak), true, true);
    board_.Monster(0, 2, cards_.Plain(kWeak), false);
    board_.Monster(0, 3, cards_.Plain(kWeak));
    EXPECT_EQ(duel().CanAttackFrom(0, 0, 1), 0) << "defence position";
    EXPECT_EQ(duel().CanAttackFrom(0, 1, 1), 1) << "796 attacks from defence";
    EXPECT_EQ(duel().CanAttackFrom(0, 2, 1), 0);
    EXPECT_EQ(duel().CanAttackFrom(0, 3, 1), 1);
    EXPECT_EQ(duel().CanAttackFrom(0, 4, 1), 0);
    duel().MarkAttacked(0, 3);
    EXPECT_EQ(duel().CanAttackFrom(0, 3, 1), 0);
    EXPECT_EQ(duel().Player(0).attackedMask, 1u << 3);
}

TEST_F(AttackRulesTest, Card1336AttacksTwice)
{
    board_.Monster(1, 2, cards_.Monster(1336));
    duel().Slot(1, 2).flags = 0;
    duel().MarkAttacked(1, 2);
    EXPECT_EQ(duel().Player(1).attackedMask, 0);
    EXPECT_EQ(duel().Slot(1, 2).state & kSlotCardMark, 0);
    EXPECT_EQ(duel().Slot(1, 2).flags, kZonePositionLocked);
    EXPECT_EQ(duel().CanAttackFrom(1, 2, 1), 1);
    duel().MarkAttacked(1, 2);
    EXPECT_EQ(duel().Player(1).attackedMask, 1u << 2);
}

TEST_F(AttackRulesTest, AttackTargets)
{
    uint16_t guard = cards_.Monster(1326), lure = cards_.Spell(1058), group = cards_.Monster(726);
    board_.Monster(0, 0, cards_.Plain());
    board_.Monster(1, 0, guard);
    board_.Monster(1, 1, cards_.Plain());
    board_.Monster(1, 2, cards_.Plain());
    EXPECT_EQ(duel().CanAttackTarget(0, 0, 1, 0), 1);
    EXPECT_EQ(duel().CanAttackTarget(0, 0, 1, 3), 0) << "empty";
    duel().fieldTerrain = 5;
    EXPECT_EQ(duel().CanAttackTarget(0, 0, 1, 0), 0) << "1326 under 333";

    board_.SpellTrap(1, 5, lure);
    board_.Link(1, 2, 1, 5);
    EXPECT_EQ(duel().CanAttackTarget(0, 0, 1, 1), 0) << "only the monster carrying 1058";
    EXPECT_EQ(duel().CanAttackTarget(0, 0, 1, 2), 1);
    board_.Monster(0, 4, cards_.Monster(1329));
    EXPECT_EQ(duel().CanAttackTarget(0, 4, 1, 1), 1) << "a spell-immune attacker is not lured";
    duel().Slot(1, 5).flags |= kZoneSuppressed;
    EXPECT_EQ(duel().CanAttackTarget(0, 0, 1, 1), 1);

    board_.Monster(0, 1, group);
    board_.Monster(1, 3, group);
    EXPECT_EQ(duel().CanAttackTarget(0, 1, 1, 1), 0) << "the group attacks only its own";
    EXPECT_EQ(duel().CanAttackTarget(0, 1, 1, 3), 1);
    EXPECT_EQ(duel().CanAttackTarget(0, 0, 1, 1), 1) << "other attackers are free";
}

TEST_F(AttackRulesTest, DirectAttacks)
{
    uint16_t guard = cards_.Monster(1326);
    board_.Monster(0, 0, cards_.Plain());
    board_.Monster(0, 1, cards_.Monster(1523));
    EXPECT_EQ(duel().CanAttackDirectly(0, 0), 1);
    EXPECT_EQ(duel().CanAttackDirectly(0, 1), 0);
    board_.Monster(1, 4, guard);
    EXPECT_EQ(duel().CanAttackDirectly(0, 0), 0);
    duel().fieldTerrain = 5;
    EXPECT_EQ(duel().CanAttackDirectly(0, 0), 1) << "a face-up 1326 under 333 does not block";
    duel().Slot(1, 4).state &= ~kSlotFaceUp;
    EXPECT_EQ(duel().CanAttackDirectly(0, 0), 0);

    board_.Monster(0, 2, cards_.Monster(386));
    board_.Monster(0, 3, cards_.Monster(812));
    board_.Monster(0, 4, cards_.Monster(766));
    EXPECT_EQ(duel().CanAttackDirectlyOverMonsters(0, 2), 1);
    EXPECT_EQ(duel().CanAttackDirectlyOverMonsters(0, 0), 0);
    EXPECT_EQ(duel().CanAttackDirectlyOverMonsters(0, 4), 1);
    board_.Monster(1, 0, cards_.Monster(727));
    EXPECT_EQ(duel().CanAttackDirectlyOverMonsters(0, 4), 0) << "the other side has the group";
    board_.Monster(1, 1, cards_.Plain({.attribute = 4}));
    board_.Monster(1, 0, cards_.Plain({.attribute = 5}));
    EXPECT_EQ(duel().CanAttackDirectlyOverMonsters(0, 3), 1);
    board_.Monster(1, 2, cards_.Plain({.attribute = 2}));
    EXPECT_EQ(duel().CanAttackDirectlyOverMonsters(0, 3), 0);
    board_.SpellTrap(1, 5, cards_.Trap(1162));
    board_.CardValue(1, 5, cards_.IndexOf(386), 9);
    EXPECT_EQ(duel().CanAttackDirectlyOverMonsters(0, 2), 0) << "negated";
}

} // namespace
