#include "card_rules_fixture.h"
#include "duel/rules/chain/chain_link.h"
#include "duel/rules/state/target_filters.h"

namespace {

class TargetFiltersTest : public CardRulesTest {};

// An equip card on side 0's zone 5 asks about a monster in zone 1 of the named side.
struct EquipCase {
    uint16_t equip;
    uint16_t targetId; // 0: a plain monster
    MonsterSpec target;
    int targetSide;
    int accepted;
};

TEST_F(TargetFiltersTest, EquipRuleTable)
{
    const EquipCase cases[] = {
        {300, 0, {.type = 15}, 0, 1},
        {300, 0, {.type = 1}, 0, 0},
        {1422, 0, {.type = 15}, 1, 1},
        {301, 0, {.attribute = 2}, 0, 1},
        {301, 0, {.attribute = 1}, 0, 0},
        {1013, 0, {.attribute = 6}, 1, 1},
        {316, 61, {}, 0, 1},
        {316, 1249, {}, 1, 1},
        {316, 0, {}, 0, 0},
        {303, 0, {.type = 20}, 1, 1},
        {1548, 0, {}, 0, 1},
        {650, 0, {}, 0, 1},
        {650, 0, {}, 1, 0},
        {1068, 0, {}, 1, 1},
        {1068, 0, {}, 0, 0},
        {1046, 0, {.type = 7}, 0, 0},
        {1046, 0, {.type = 6}, 0, 1},
        {651, 365, {}, 1, 1},
        {1540, 1339, {}, 0, 1},
        {1540, 0, {}, 0, 0},
        {319, 0, {}, 0, 0},
        {962, 0, {.type = 7}, 1, 1},
        {71, 277, {}, 0, 1},
        {71, 277, {}, 1, 0},
    };
    for (const EquipCase& k : cases) {
        Reset();
        TestSupport::Board board(duel());
        board.SpellTrap(0, 5, cards_.Spell(k.equip));
        board.Monster(k.targetSide, 1, k.targetId ? cards_.Monster(k.targetId, k.target) : cards_.Plain(k.target));
        EXPECT_EQ(duel().TestEquipTarget(0, 5, k.targetSide, 1), k.accepted) << k.equip << " on side " << k.targetSide;
    }
}

TEST_F(TargetFiltersTest, EquipPlaceTests)
{
    board_.SpellTrap(0, 5, cards_.Spell(303));
    board_.Monster(0, 1, cards_.Plain(), false);
    board_.Monster(1, 4, cards_.Plain());
    board_.SpellTrap(1, 6, cards_.Spell(310));
    ChainLink link{};
    link.word[0] = CardIndexOf(duel().Slot(0, 5).card);
    link.word[1] = 5 << 1;
    EXPECT_EQ(TargetFilterEquip(link, ZoneKey(1, 4)), 1);
    EXPECT_EQ(TargetFilterEquip(link, ZoneKey(0, 1)), 0) << "face down";
    EXPECT_EQ(TargetFilterEquip(link, ZoneKey(0, 2)), 0) << "empty";
    EXPECT_EQ(TargetFilterEquip(link, ZoneKey(1, 6)), 0) << "not a monster zone";
    EXPECT_EQ(TargetFilterEquip(link, ZoneKey(1, 10)), 0);
}

TEST_F(TargetFiltersTest, Card71GoesOnceOntoCard277)
{
    uint16_t c71 = cards_.Monster(71), c277 = cards_.Monster(277);
    board_.Monster(0, 3, c71);
    board_.Monster(0, 4, c71);
    board_.Monster(0, 0, c277);
    EXPECT_EQ(duel().TestEquipTarget(0, 3, 0, 0), 1);
    board_.Link(0, 0, 0, 3, 1);
    EXPECT_EQ(duel().TestEquipTarget(0, 4, 0, 0), 0) << "277 already carries a card 71";
}

// The type change an equip card makes itself never decides whether it may stay; another
// card's change does.
TEST_F(TargetFiltersTest, EquipIgnoresItsOwnTypeChange)
{
    board_.Monster(0, 1, cards_.Plain({.type = 15}));
    board_.SpellTrap(0, 5, cards_.Spell(1550));
    board_.Link(0, 1, 0, 5);
    ASSERT_EQ(duel().ZoneCardType(0, 1), 1);
    EXPECT_EQ(duel().TestEquipTarget(0, 5, 0, 1), 1);
    board_.SpellTrap(0, 6, cards_.Spell(300));
    EXPECT_EQ(duel().TestEquipTarget(0, 6, 0, 1), 0) << "for 300 the monster is type 1 now";
}

// A card that takes control of the monster it is attached to still holds it once the monster
// stands on the card's side; a monster of that side it is not attached to stays refused.
TEST_F(TargetFiltersTest, ControlEquipKeepsTheMonsterItTook)
{
    for (uint16_t equip : {1068, 1514}) {
        Reset();
        TestSupport::Board board(duel());
        board.SpellTrap(0, 5, cards_.Spell(equip));
        board.Monster(0, 1, cards_.Plain());
        board.Monster(0, 2, cards_.Plain());
        board.Link(0, 1, 0, 5, 1);
        EXPECT_EQ(duel().TestEquipTarget(0, 5, 0, 1), 1) << equip << ": the monster it took";
        EXPECT_EQ(duel().TestEquipTarget(0, 5, 0, 2), 0) << equip << ": another monster of its side";
    }
}

TEST_F(TargetFiltersTest, CopyingLinksUseTheKind5HolderRule)
{
    uint16_t copier = cards_.Monster(730), source = cards_.Plain();
    board_.Monster(1, 0, source);
    board_.Monster(1, 2, copier);
    board_.Monster(1, 3, copier);
    board_.Monster(0, 2, copier);
    board_.Monster(1, 4, cards_.Monster(1334));
    board_.Link(1, 2, 1, 0, 5);
    EXPECT_EQ(duel().LinkingModifierKind(1, 0), 5);
    EXPECT_EQ(duel().TestEquipTarget(1, 0, 1, 2), 0) << "already copying";
    EXPECT_EQ(duel().TestEquipTarget(1, 0, 1, 3), 1);
    EXPECT_EQ(duel().TestEquipTarget(1, 0, 1, 4), 1);
    EXPECT_EQ(duel().TestEquipTarget(1, 0, 0, 2), 0) << "the other side";
    EXPECT_EQ(duel().TestEquipTarget(1, 0, 1, 0), 0) << "not a copying monster";
}

} // namespace
