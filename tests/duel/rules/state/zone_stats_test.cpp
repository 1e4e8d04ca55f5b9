#include <functional>

#include "card_rules_fixture.h"

namespace {

using TestSupport::Board;
using TestSupport::SyntheticCards;

class ZoneStatsTest : public CardRulesTest {};

// The monster under test stands in side 0's zone 0; a case builds the rest of the board.
struct StatsCase {
    const char* name;
    std::function<void(SyntheticCards&, Board&, DuelState&)> setup;
    int atk;
    int def;
    int type = -1;      // -1: not checked
    int attribute = -1; // -1: not checked
};

constexpr MonsterSpec kWarrior{.atk = 1500, .def = 1200, .type = 15, .attribute = 3};

// Card 1162 on side 1 naming the card with this index (negates every copy).
void Negate(Board& b, DuelState& d, SyntheticCards& c, uint16_t named)
{
    b.SpellTrap(1, 9, c.Trap(1162));
    b.CardValue(1, 9, named, 9);
}

void SetCounter(DuelState& d, int side, int zone, int n) { d.Slot(side, zone).state |= static_cast<uint16_t>(n << 2); }
void ClearMark(DuelState& d, int side, int zone) { d.Slot(side, zone).state &= static_cast<uint16_t>(~kSlotCardMark); }

const StatsCase kCases[] = {
    {"face-down monster keeps base values and printed type",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain(kWarrior), false);
         b.SpellTrap(0, 5, c.Spell(1550));
         b.Link(0, 0, 0, 5);
         b.SpellTrap(0, 6, c.Spell(303));
         b.Link(0, 0, 0, 6);
     },
     1500, 1200, 15, 3},
    {"card 98 with two counters, mark clear",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(98, {.atk = 1000, .def = 800}));
         SetCounter(d, 0, 0, 2);
         ClearMark(d, 0, 0);
     },
     1300, 1100},
    {"card 98 with six counters and its mark counts four",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(98, {.atk = 1000, .def = 800}));
         SetCounter(d, 0, 0, 6);
     },
     1400, 1200},
    {"card 98 negated by card 1162 has no bonus",
     [](auto& c, auto& b, auto& d) {
         uint16_t m = c.Monster(98, {.atk = 1000, .def = 800});
         b.Monster(0, 0, m);
         SetCounter(d, 0, 0, 6);
         Negate(b, d, c, m);
     },
     1000, 800},
    {"type equip on a monster of its type",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain(kWarrior));
         b.SpellTrap(0, 5, c.Spell(300));
         b.Link(0, 0, 0, 5);
     },
     1800, 1500},
    {"type equip on a monster of another type",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1500, .def = 1200, .type = 1}));
         b.SpellTrap(0, 5, c.Spell(300));
         b.Link(0, 0, 0, 5);
     },
     1500, 1200},
    {"attribute equip raises ATK and lowers DEF",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain(kWarrior));
         b.SpellTrap(0, 5, c.Spell(308));
         b.Link(0, 0, 0, 5);
     },
     1900, 1000},
    {"face-down equip card gives nothing",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain(kWarrior));
         b.SpellTrap(0, 5, c.Spell(303), false);
         b.Link(0, 0, 0, 5);
     },
     1500, 1200},
    {"equip links switched off duel-wide",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain(kWarrior));
         b.SpellTrap(0, 5, c.Spell(303));
         b.Link(0, 0, 0, 5);
         d.duelFlags |= 1u << 16;
     },
     1500, 1200},
    {"inverted bonuses: a +500 equip lowers ATK by 500",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain(kWarrior));
         b.SpellTrap(0, 5, c.Spell(310));
         b.Link(0, 0, 0, 5);
         d.duelFlags |= kDuelInvertBonus;
     },
     1000, 1200},
    {"inverted bonuses never go below 0",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 500, .def = 300}));
         b.SpellTrap(0, 5, c.Spell(313));
         b.Link(0, 0, 0, 5);
         d.duelFlags |= kDuelInvertBonus;
     },
     0, 0},
    {"one active 1099 link halves ATK rounding up",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1550}));
         b.SpellTrap(0, 5, c.Trap(1099));
         b.Link(0, 0, 0, 5, 2);
     },
     775, 1000},
    {"two active 1099 links halve ATK twice",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1550}));
         b.SpellTrap(0, 5, c.Trap(1099));
         b.SpellTrap(1, 5, c.Trap(1099));
         b.Link(0, 0, 0, 5, 1);
         b.Link(0, 0, 1, 5, 7);
     },
     388, 1000},
    {"a suppressed 1099 does not halve",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1550}));
         b.SpellTrap(0, 5, c.Trap(1099));
         b.Link(0, 0, 0, 5, 2);
         d.Slot(0, 5).flags |= kZoneSuppressed;
     },
     1550, 1000},
    {"three 967 entries exchange ATK and DEF",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain(kWarrior));
         uint16_t swapper = c.Spell(967);
         for (int k : {3, 11, 12})
             b.CardValue(0, 0, swapper, k);
     },
     1200, 1500},
    {"two 967 entries do not",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain(kWarrior));
         uint16_t swapper = c.Spell(967);
         b.CardValue(0, 0, swapper, 3);
         b.CardValue(0, 0, swapper, 3);
     },
     1500, 1200},
    {"the exchange comes before the bonuses",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain(kWarrior));
         b.SpellTrap(0, 5, c.Spell(303));
         b.Link(0, 0, 0, 5);
         b.CardValue(0, 0, c.Spell(967), 3);
     },
     2200, 1500},
    {"active field card of the monster's type",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1000, .def = 1000, .type = 10}));
         b.SpellTrap(1, 10, c.Spell(329));
         d.fieldTerrain = 1;
     },
     1200, 1200},
    {"field card whose code is not the active one",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1000, .def = 1000, .type = 10}));
         b.SpellTrap(1, 10, c.Spell(329));
         d.fieldTerrain = 2;
     },
     1000, 1000},
    {"field bonuses switched off duel-wide",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1000, .def = 1000, .type = 10}));
         b.SpellTrap(1, 10, c.Spell(329));
         d.fieldTerrain = 1;
         d.duelFlags |= kDuelNoFieldBonus;
     },
     1000, 1000},
    {"field card malus",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1000, .def = 1000, .type = 7}));
         b.SpellTrap(0, 10, c.Spell(333));
         d.fieldTerrain = 5;
     },
     800, 800},
    {"field card linked to the monster gives its bonus through the link",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1000, .def = 1000, .type = 10}));
         b.SpellTrap(0, 10, c.Spell(329));
         b.Link(0, 0, 0, 10, 2);
         d.fieldTerrain = 1;
     },
     1200, 1200},
    {"field card linked through a suppressed source gives no bonus at all",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1000, .def = 1000, .type = 10}));
         b.SpellTrap(1, 10, c.Spell(329));
         b.Link(0, 0, 1, 10, 2);
         d.fieldTerrain = 1;
         d.Slot(1, 10).flags |= kZoneSuppressed;
     },
     1000, 1000},
    {"side 0's field card wins: negated and linked, it gives nothing, and side 1's does not step in",
     [](auto& c, auto& b, auto& d) {
         uint16_t field = c.Spell(329);
         b.Monster(0, 0, c.Plain({.atk = 1000, .def = 1000, .type = 10}));
         b.SpellTrap(0, 10, field);
         b.SpellTrap(1, 10, field);
         b.Link(0, 0, 0, 10, 2);
         d.fieldTerrain = 1;
         Negate(b, d, c, field);
     },
     1000, 1000},
    {"the field bonus is given once, though the monster is linked to the other side's copy",
     [](auto& c, auto& b, auto& d) {
         uint16_t field = c.Spell(329);
         b.Monster(0, 0, c.Plain({.atk = 1000, .def = 1000, .type = 10}));
         b.SpellTrap(0, 10, field);
         b.SpellTrap(1, 10, field);
         b.Link(0, 0, 1, 10, 2);
         d.fieldTerrain = 1;
     },
     1200, 1200},
    {"attribute field card",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1000, .def = 1000, .attribute = 5}));
         b.SpellTrap(1, 10, c.Spell(1125));
         d.fieldTerrain = 8;
     },
     1500, 600},
    {"field card 1069 raises DEF in defence position",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1000, .def = 1000}), true, true);
         b.SpellTrap(1, 10, c.Spell(1069));
         d.fieldTerrain = 7;
     },
     1000, 1500},
    {"attribute bonus cards count their active copies",
     [](auto& c, auto& b, auto& d) {
         uint16_t light = c.Monster(491);
         b.Monster(0, 0, c.Plain({.atk = 1000, .def = 1000, .attribute = 2}));
         b.Monster(0, 1, light);
         b.Monster(1, 1, light);
         b.Monster(1, 2, light, false);
     },
     200, 1000},
    {"1515 lowers the turn player's monsters in the battle phase",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1000}));
         b.Monster(1, 1, c.Monster(1515));
         d.turnState = 3 << 1;
     },
     700, 1000},
    {"1515 leaves the other side's monsters alone",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1000}));
         b.Monster(1, 1, c.Monster(1515));
         d.turnState = 3 << 1 | 1;
     },
     1000, 1000},
    // Cards 1516 and 1518 in the battle phase: the rows of each pair differ only in the turn player.
    {"1516 gains 300 in its own side's battle phase",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(1516));
         d.turnState = 3 << 1;
     },
     1300, 1000},
    {"1516 gains nothing in the other side's battle phase",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(1516));
         d.turnState = 3 << 1 | 1;
     },
     1000, 1000},
    {"1518 gains nothing in its own side's battle phase",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(1518));
         d.turnState = 3 << 1;
     },
     1000, 1000},
    {"1518 gains 300 in the other side's battle phase",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(1518));
         d.turnState = 3 << 1 | 1;
     },
     1300, 1000},
    {"1178 with another monster of the same name on the field",
     [](auto& c, auto& b, auto& d) {
         uint16_t twin = c.Plain({.atk = 1000});
         b.Monster(0, 0, twin);
         b.Monster(1, 1, twin);
         b.SpellTrap(1, 5, c.Trap(1178));
     },
     1500, 1500},
    {"1252 in defence position raises type 13",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1000, .type = 13}));
         b.Monster(0, 1, c.Monster(1252), true, true);
         b.Monster(0, 2, c.Monster(1252));
     },
     1500, 1500},
    {"insertion order: card 428 halves what the equip added before it",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1000}));
         b.SpellTrap(0, 5, c.Spell(303));
         b.Link(0, 0, 0, 5);
         b.CardValue(0, 0, c.Monster(428), 3, 0);
         b.SpellTrap(0, 6, c.Spell(310));
         b.Link(0, 0, 0, 6);
     },
     1500, 1000},
    {"insertion order: card 428 first halves the base only",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1000}));
         b.CardValue(0, 0, c.Monster(428), 3, 0);
         b.SpellTrap(0, 5, c.Spell(303));
         b.Link(0, 0, 0, 5);
         b.SpellTrap(0, 6, c.Spell(310));
         b.Link(0, 0, 0, 6);
     },
     2000, 1000},
    {"card 428 with a value byte doubles",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1000}));
         b.SpellTrap(0, 5, c.Spell(310));
         b.Link(0, 0, 0, 5);
         b.CardValue(0, 0, c.Monster(428), 3, 1);
     },
     3000, 1000},
    {"encoded ATK (0x4000) with value byte 0 replaces ATK and drops earlier bonuses",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1000}));
         b.SpellTrap(0, 5, c.Spell(303));
         b.Link(0, 0, 0, 5);
         b.CardValue(0, 0, 0x4000 | 300, 3, 0);
     },
     1500, 1000},
    {"encoded ATK (0x4000) with a value byte adds",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1000}));
         b.SpellTrap(0, 5, c.Spell(303));
         b.Link(0, 0, 0, 5);
         b.CardValue(0, 0, 0x4000 | 300, 12, 1);
     },
     3500, 1000},
    {"encoded ATK (0x8000) replaces ATK in tens",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1000}));
         b.SpellTrap(0, 5, c.Spell(303));
         b.Link(0, 0, 0, 5);
         b.CardValue(0, 0, 0x8000 | 250, 11);
     },
     2500, 1000},
    {"encoded copy (0x6000) takes another card's base values",
     [](auto& c, auto& b, auto& d) {
         uint16_t model = c.Plain({.atk = 2300, .def = 1900});
         b.Monster(0, 0, c.Plain({.atk = 1000}));
         b.CardValue(0, 0, static_cast<uint16_t>(0x6000 | model), 3);
     },
     2300, 1900},
    {"modifier bonuses by card",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1000, .def = 1000}));
         b.CardValue(0, 0, c.Trap(1015), 3);
         b.CardValue(0, 0, c.Trap(1082), 3);
         b.CardValue(0, 0, c.Trap(1203), 3, 4);
     },
     1900, 900},
    {"card 1424 linked to the monster zeroes ATK and the bonuses before it",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1000}));
         b.SpellTrap(0, 5, c.Spell(303));
         b.Link(0, 0, 0, 5);
         b.SpellTrap(1, 5, c.Trap(1424));
         b.Link(0, 0, 1, 5, 6);
         b.CardValue(0, 0, c.Trap(1015), 3);
     },
     500, 1000},
    {"card 730 copies the face-up source card's base values",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(730, {.atk = 0, .def = 0}));
         b.Monster(1, 3, c.Plain({.atk = 2400, .def = 1700}));
         b.Link(0, 0, 1, 3, 5);
     },
     2400, 1700},
    {"card 730 copying a face-down card has 0",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(730, {.atk = 100, .def = 100}));
         b.Monster(1, 3, c.Plain({.atk = 2400, .def = 1700}), false);
         b.Link(0, 0, 1, 3, 5);
     },
     0, 0},
    {"card 656 doubles ATK while its holder has fewer life points",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.atk = 1000}));
         b.SpellTrap(1, 5, c.Spell(656));
         b.Link(0, 0, 1, 5);
         d.Player(0).lifePoints = 8000;
         d.Player(1).lifePoints = 3000;
     },
     2000, 1000},
    {"card 1550 makes the monster type 1 and counts the type without its own change",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain(kWarrior));
         b.SpellTrap(0, 5, c.Spell(1550));
         b.Link(0, 0, 0, 5);
     },
     2000, 1700, 1, 3},
    {"card 1448 sets the attribute from its value word",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain(kWarrior));
         b.SpellTrap(0, 5, c.Spell(1448));
         b.Link(0, 0, 0, 5);
         d.Slot(0, 5).value = 6;
     },
     1500, 1200, 15, 6},
    {"a spell-immune monster ignores spell equips, field cards and 1099 spells, not traps",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(1326, kWarrior));
         b.SpellTrap(0, 10, c.Spell(333));
         d.fieldTerrain = 5;
         b.SpellTrap(0, 5, c.Spell(303));
         b.Link(0, 0, 0, 5);
         b.SpellTrap(0, 6, c.Spell(1099));
         b.Link(0, 0, 0, 6, 2);
         b.SpellTrap(0, 7, c.Trap(310));
         b.Link(0, 0, 0, 7);
     },
     2000, 1200},
};

TEST_F(ZoneStatsTest, CurrentStatisticsTable)
{
    for (const StatsCase& k : kCases) {
        Reset();
        Board board(duel());
        k.setup(cards_, board, duel());
        CardStats st{};
        duel().ComputeZoneStats(0, 0, st);
        EXPECT_EQ(st.cardIndex, CardIndexOf(duel().Slot(0, 0).card)) << k.name;
        EXPECT_EQ(st.attack, k.atk) << k.name;
        EXPECT_EQ(st.defense, k.def) << k.name;
        if (k.type >= 0) {
            EXPECT_EQ(st.type, k.type) << k.name;
        }
        if (k.attribute >= 0) {
            EXPECT_EQ(st.attribute, k.attribute) << k.name;
        }
        EXPECT_EQ(duel().ZoneAttack(0, 0), k.atk) << k.name;
        EXPECT_EQ(duel().ZoneDefense(0, 0), k.def) << k.name;
    }
}

TEST_F(ZoneStatsTest, EmptyAndSpellZonesGiveTheZeroRecordWithTheCard)
{
    CardStats st{1, 2, 3, 4, 5};
    duel().ComputeZoneStats(0, 2, st);
    EXPECT_EQ(st.cardIndex, 0);
    EXPECT_EQ(st.attack, 0);
    uint16_t spell = cards_.Spell(303);
    board_.SpellTrap(1, 6, spell);
    duel().ComputeZoneStats(1, 6, st);
    EXPECT_EQ(st.cardIndex, spell);
    EXPECT_EQ(st.type, 0);
    EXPECT_EQ(st.attack, 0);
    EXPECT_EQ(st.defense, 0);
}

// The turn conditions of cards 1516 and 1518 compare the turn player with the monster's own
// side, so side 1's copy gains in the opposite turns from side 0's (the table's).
TEST_F(ZoneStatsTest, Cards1516And1518JudgeTheTurnByTheirOwnSide)
{
    struct Row {
        uint16_t id;
        int turnPlayer, atk;
    };
    for (Row r : {Row{1516, 1, 1300}, Row{1516, 0, 1000}, Row{1518, 1, 1000}, Row{1518, 0, 1300}}) {
        Reset();
        Board board(duel());
        board.Monster(1, 0, cards_.Monster(r.id));
        duel().turnState = static_cast<uint16_t>(3 << 1 | r.turnPlayer);
        EXPECT_EQ(duel().ZoneAttack(1, 0), r.atk) << r.id << " turn of " << r.turnPlayer;
    }
}

TEST_F(ZoneStatsTest, EquipBonusConditions)
{
    struct Case {
        uint16_t equip;
        MonsterSpec monster;
        uint16_t monsterId;
        int atk, def;
    };
    const Case cases[] = {
        {304, {.type = 10}, 0, 300, 300},
        {304, {.type = 11}, 0, 0, 0},
        {1012, {.attribute = 4}, 0, 400, -200},
        {303, {}, 0, 1000, 0},
        {312, {}, 0, 0, 800},
        {316, {}, 62, 500, 0},
        {316, {}, 63, 0, 0},
        {1420, {}, 0, 1000, -1000},
        {1540, {}, 1339, 300, 0},
        {1422, {.type = 15}, 0, 800, 0},
        {1058, {}, 0, -500, -500},
        {317, {}, 0, 0, 0},
    };
    for (const Case& k : cases) {
        uint16_t monster = k.monsterId ? cards_.Monster(k.monsterId, k.monster) : cards_.Plain(k.monster);
        CardStats st{monster, static_cast<uint8_t>(k.monster.type), static_cast<uint8_t>(k.monster.attribute), 0, 0};
        int atk = 10, def = 20;
        DuelState::AddEquipBonus(st, cards_.Spell(k.equip), atk, def);
        EXPECT_EQ(atk - 10, k.atk) << k.equip;
        EXPECT_EQ(def - 20, k.def) << k.equip;
    }
}

TEST_F(ZoneStatsTest, TypeOverridesCompeteByFaceUpSerial)
{
    uint16_t monster = cards_.Plain({.type = 4});
    board_.Monster(1, 2, monster);
    board_.SpellTrap(0, 7, cards_.Spell(1145));
    duel().Slot(0, 7).value = 12;
    EXPECT_EQ(duel().ZoneCardType(1, 2), 12);
    board_.Monster(0, 1, cards_.Monster(762));
    board_.CardValue(0, 1, cards_.IndexOf(762), 3, 1);
    EXPECT_EQ(duel().ZoneCardType(1, 2), 10) << "the later card wins";
    EXPECT_EQ(duel().ZoneCardTypeWithKey(1, 2, duel().Slot(0, 1).faceUpSerial), 12) << "the key leaves one out";
    EXPECT_EQ(duel().ZoneCardType(0, 1), 12) << "1145 changes every monster, 762 only side 1's";
    duel().Slot(0, 7).flags |= kZoneOnChain;
    EXPECT_EQ(duel().ZoneCardTypeWithKey(1, 2, duel().Slot(0, 1).faceUpSerial), 4);
}

TEST_F(ZoneStatsTest, BoardMarksForFieldAndAttributeCards)
{
    board_.Monster(0, 0, cards_.Plain({.type = 10}));
    board_.Monster(0, 1, cards_.Plain({.type = 2}));
    board_.Monster(0, 2, cards_.Plain({.type = 2, .attribute = 2}));
    board_.SpellTrap(1, 10, cards_.Spell(329));
    EXPECT_EQ(duel().FieldCardAffectingZone(0, 0), 1);
    EXPECT_EQ(duel().FieldCardAffectingZone(0, 1), -1);
    board_.SpellTrap(0, 10, cards_.Spell(1069));
    EXPECT_EQ(duel().FieldCardAffectingZone(0, 0), 1) << "1069 touches defence positions only";
    duel().Slot(0, 0).state |= kSlotDefence;
    EXPECT_EQ(duel().FieldCardAffectingZone(0, 0), 0) << "side 0 first";
    duel().Slot(0, 10).flags |= kZoneSuppressed;
    EXPECT_EQ(duel().FieldCardAffectingZone(0, 0), 1);

    board_.Monster(1, 4, cards_.Monster(627));
    EXPECT_EQ(duel().ZoneCardAffectsAttribute(0, 1, 1, 4), 1);
    EXPECT_EQ(duel().ZoneCardAffectsAttribute(0, 2, 1, 4), 1);
    board_.Monster(1, 3, cards_.Monster(523));
    EXPECT_EQ(duel().ZoneCardAffectsAttribute(0, 1, 1, 3), 0) << "523 changes attributes 3 and 4";
    duel().Slot(1, 4).flags |= kZoneSuppressed;
    EXPECT_EQ(duel().ZoneCardAffectsAttribute(0, 1, 1, 4), 0);
}

} // namespace
