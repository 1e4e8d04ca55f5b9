#include <functional>
#include <map>
#include <utility>
#include <vector>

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

// Monsters with a statistics rule of their own, the special equips and the kind-4 bonus; the
// monster under test has 1000/1000 unless a case says otherwise.
const StatsCase kOwnRuleCases[] = {
    {"11 counts the face-up copies of 553 on its own side",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(11));
         b.Monster(0, 1, c.Monster(553));
         b.Monster(0, 2, c.Monster(553));
         b.Monster(0, 3, c.Monster(553), false);
         b.Monster(1, 1, c.Monster(553));
     },
     2000, 1000},
    {"553 counts the copies of 11",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(553));
         b.Monster(0, 1, c.Monster(11));
     },
     1500, 1000},
    {"234 counts face-up type-13 monsters of both sides",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(234));
         b.Monster(0, 1, c.Plain({.type = 13}));
         b.Monster(1, 1, c.Plain({.type = 13}));
         b.Monster(1, 2, c.Plain({.type = 13}), false);
         b.Monster(1, 3, c.Plain({.type = 12}));
     },
     1200, 1000},
    {"406 counts type 7 by 100",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(406));
         b.Monster(1, 1, c.Plain({.type = 7}));
     },
     1100, 1000},
    {"761 counts type 10 by 200",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(761));
         b.Monster(1, 1, c.Plain({.type = 10}));
         b.Monster(0, 1, c.Plain({.type = 10}));
     },
     1400, 1000},
    {"367 counts the monsters in its own side's graveyard",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(367));
         for (int i = 0; i < 3; ++i)
             b.ToPile(0, kPileGraveyard, c.Plain());
         b.ToPile(0, kPileGraveyard, c.Spell(317));
         b.ToPile(1, kPileGraveyard, c.Plain());
     },
     1300, 1000},
    {"385 counts face-up 1249 and 61 on the field into ATK and DEF",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(385));
         b.Monster(1, 1, c.Monster(1249));
         b.Monster(0, 1, c.Monster(61));
     },
     1600, 1600},
    {"492 counts the links of kinds 1, 4 and 5 whose source holds a card",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(492));
         b.SpellTrap(0, 5, c.Spell(317), false);
         b.Link(0, 0, 0, 5, 5);
         b.SpellTrap(0, 6, c.Spell(317), false);
         b.Link(0, 0, 0, 6, 4);
         b.Link(0, 0, 0, 7, 1);
     },
     1000 + 1000 + 200, 1000},
    {"515 counts its side's hand by 300",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(515));
         for (int i = 0; i < 3; ++i)
             b.ToPile(0, kPileHand, c.Plain());
         b.ToPile(1, kPileHand, c.Plain());
     },
     1900, 1900},
    {"1111 counts its side's hand by -400",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(1111, {.atk = 2000, .def = 2000}));
         for (int i = 0; i < 2; ++i)
             b.ToPile(0, kPileHand, c.Plain());
     },
     1200, 1200},
    {"615 without its mark halves ATK and DEF, rounding up",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(615, {.atk = 1550, .def = 1250}));
         ClearMark(d, 0, 0);
     },
     775, 625},
    {"615 carrying its own value-1 entry doubles",
     [](auto& c, auto& b, auto& d) {
         uint16_t self = c.Monster(615, {.atk = 1550, .def = 1250});
         b.Monster(0, 0, self);
         ClearMark(d, 0, 0);
         b.CardValue(0, 0, self, 3, 1);
     },
     3100, 2500},
    {"615 with its mark keeps its base values",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(615, {.atk = 1550, .def = 1250}));
         d.Slot(0, 0).state |= kSlotCardMark;
     },
     1550, 1250},
    {"759 counts 34, 721, 1210 and 2034 in both graveyards",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(759));
         b.ToPile(0, kPileGraveyard, c.Monster(34));
         b.ToPile(1, kPileGraveyard, c.Monster(721));
         b.ToPile(1, kPileGraveyard, c.Monster(1210));
         b.ToPile(1, kPileGraveyard, c.Plain());
     },
     1900, 1000},
    {"808 counts type-1 cards in the other graveyard and face-up type-1 monsters there",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(808, {.type = 2}));
         b.ToPile(1, kPileGraveyard, c.Plain({.type = 1}));
         b.ToPile(1, kPileGraveyard, c.Plain({.type = 1}));
         b.ToPile(0, kPileGraveyard, c.Plain({.type = 1}));
         b.Monster(1, 1, c.Plain({.type = 1}));
         b.Monster(1, 2, c.Plain({.type = 1}), false);
         b.Monster(0, 1, c.Plain({.type = 1}));
     },
     2500, 1000},
    {"1118 loses 1000 while the other side has a monster",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(1118, {.atk = 2500}));
         b.Monster(1, 4, c.Plain(), false);
     },
     1500, 1000},
    {"1118 alone keeps its ATK",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(1118, {.atk = 2500}));
         b.Monster(0, 1, c.Plain());
     },
     2500, 1000},
    {"1254 gains 500 without its mark and without a face-up 1530",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(1254));
         ClearMark(d, 0, 0);
     },
     1500, 1500},
    {"1254 gains nothing while 1530 is face up",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(1254));
         ClearMark(d, 0, 0);
         b.Monster(1, 0, c.Monster(1530));
     },
     1000, 1000},
    {"1413 loses 200 for every monster of the other side",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(1413));
         b.Monster(1, 0, c.Plain());
         b.Monster(1, 3, c.Plain(), false);
         b.Monster(0, 1, c.Plain());
     },
     600, 1000},
    {"a kind-4 link adds 200 to ATK, even from a face-down source",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain());
         b.SpellTrap(0, 5, c.Spell(317), false);
         b.Link(0, 0, 0, 5, 4);
     },
     1200, 1000},
    {"962 on type 7 with value word 1 raises ATK",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.type = 7}));
         b.SpellTrap(0, 5, c.Spell(962));
         d.Slot(0, 5).value = 1;
         b.Link(0, 0, 0, 5);
     },
     1700, 1000},
    {"962 on type 7 with value word 2 raises DEF",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.type = 7}));
         b.SpellTrap(0, 5, c.Spell(962));
         d.Slot(0, 5).value = 2;
         b.Link(0, 0, 0, 5);
     },
     1000, 1700},
    {"962 on another type gives nothing",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.type = 8}));
         b.SpellTrap(0, 5, c.Spell(962));
         d.Slot(0, 5).value = 1;
         b.Link(0, 0, 0, 5);
     },
     1000, 1000},
    {"1046 lowers a monster not of type 7 by 300 per counter of the source",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.type = 8}));
         b.SpellTrap(0, 5, c.Spell(1046));
         SetCounter(d, 0, 5, 2);
         b.Link(0, 0, 0, 5);
     },
     400, 1000},
    {"1046 leaves type 7 alone",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain({.type = 7}));
         b.SpellTrap(0, 5, c.Spell(1046));
         SetCounter(d, 0, 5, 2);
         b.Link(0, 0, 0, 5);
     },
     1000, 1000},
    {"1060 gives 700 less 200 per counter of the source",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain());
         b.SpellTrap(0, 5, c.Spell(1060));
         SetCounter(d, 0, 5, 1);
         b.Link(0, 0, 0, 5);
     },
     1500, 1000},
    {"1449 gives 800 per face-up monster on the source's side",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain());
         b.Monster(1, 0, c.Plain());
         b.Monster(1, 1, c.Plain(), false);
         b.SpellTrap(1, 5, c.Spell(1449));
         b.Link(0, 0, 1, 5);
     },
     1800, 1800},
    {"1450 gives 500 per card in the source side's zones 5 to 10",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Plain());
         b.SpellTrap(1, 5, c.Spell(1450));
         b.SpellTrap(1, 7, c.Spell(317), false);
         b.SpellTrap(1, 10, c.Spell(317));
         b.SpellTrap(0, 6, c.Spell(317));
         b.Link(0, 0, 1, 5);
     },
     2500, 2500},
    {"277 equipped with 71 becomes 0/2000",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(277, {.atk = 1200, .def = 800}));
         b.SpellTrap(0, 5, c.Spell(71));
         b.Link(0, 0, 0, 5);
     },
     0, 2000},
    {"277 with 71: the equip bonuses still add to the fixed values",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(277, {.atk = 1200, .def = 800}));
         b.SpellTrap(0, 5, c.Spell(71));
         b.Link(0, 0, 0, 5);
         b.SpellTrap(0, 6, c.Spell(313));
         b.Link(0, 0, 0, 6);
     },
     700, 2700},
    {"277 with another equip keeps its values",
     [](auto& c, auto& b, auto& d) {
         b.Monster(0, 0, c.Monster(277, {.atk = 1200, .def = 800}));
         b.SpellTrap(0, 5, c.Spell(303));
         b.Link(0, 0, 0, 5);
     },
     2200, 800},
};

TEST_F(ZoneStatsTest, CurrentStatisticsTable)
{
    std::vector<StatsCase> all(std::begin(kCases), std::end(kCases));
    all.insert(all.end(), std::begin(kOwnRuleCases), std::end(kOwnRuleCases));
    for (const StatsCase& k : all) {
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

// Every row of the equip table, each with its condition met and (where it has one) missed.
TEST_F(ZoneStatsTest, EquipTableEveryRow)
{
    struct Row {
        uint16_t equip;
        int atk, def;
        int type = 0;      // condition on the type, 0 none
        int attribute = 0; // condition on the attribute, 0 none
        uint16_t monsterId = 0;
    };
    std::vector<Row> rows;
    const uint16_t typeEquips[] = {300, 302, 304, 307, 309, 311, 314, 315, 318, 321, 322, 324, 325, 326, 327};
    const int types[] = {15, 3, 10, 11, 13, 17, 1, 19, 12, 2, 18, 7, 9, 16, 14};
    for (size_t i = 0; i < std::size(typeEquips); ++i)
        rows.push_back({typeEquips[i], 300, 300, types[i]});
    const uint16_t attributeEquips[] = {306, 301, 308, 1012, 323, 1013};
    for (int a = 1; a <= 6; ++a)
        rows.push_back({attributeEquips[a - 1], 400, -200, 0, a});
    const Row plain[] = {
        {303, 1000, 0},
        {305, 700, 0, 10},
        {310, 500, 0},
        {650, 500, 0},
        {312, 0, 800},
        {313, 700, 700},
        {316, 500, 0, 0, 0, 61},
        {316, 500, 0, 0, 0, 62},
        {316, 500, 0, 0, 0, 1249},
        {320, 700, 0},
        {653, 700, 0, 0, 4},
        {657, 300, 300},
        {667, 700, 0, 0, 1},
        {1042, 500, 500},
        {1058, -500, -500},
        {1182, 700, 0, 15},
        {1242, -500, 0},
        {1420, 1000, -1000},
        {1422, 800, 0, 15},
        {1540, 300, 0, 0, 0, 1339},
    };
    rows.insert(rows.end(), std::begin(plain), std::end(plain));

    auto bonus = [&](uint16_t equip, int type, int attribute, uint16_t monsterId) {
        const MonsterSpec spec{.type = type, .attribute = attribute};
        const uint16_t monster = monsterId ? cards_.Monster(monsterId, spec) : cards_.Plain(spec);
        CardStats st{monster, static_cast<uint8_t>(type), static_cast<uint8_t>(attribute), 0, 0};
        int atk = 0, def = 0;
        DuelState::AddEquipBonus(st, cards_.Spell(equip), atk, def);
        return std::pair{atk, def};
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.equip);
        const int type = r.type ? r.type : 5, attribute = r.attribute ? r.attribute : 5;
        EXPECT_EQ(bonus(r.equip, type, attribute, r.monsterId), std::pair(r.atk, r.def));
        if (r.type) {
            EXPECT_EQ(bonus(r.equip, r.type % 20 + 1, attribute, 0), std::pair(0, 0)) << "another type";
        }
        if (r.attribute) {
            EXPECT_EQ(bonus(r.equip, type, r.attribute % 6 + 1, 0), std::pair(0, 0)) << "another attribute";
        }
        if (r.monsterId) {
            EXPECT_EQ(bonus(r.equip, type, attribute, 63), std::pair(0, 0)) << "another monster";
        }
    }
}

// The field and attribute bonus tables, every card over every type or attribute, through the
// whole computation on a 1000/1000 monster.
TEST_F(ZoneStatsTest, FieldAndAttributeBonusTables)
{
    auto statsWith = [&](const MonsterSpec& spec, uint16_t id, bool field) {
        Reset();
        Board board(duel());
        board.Monster(0, 0, cards_.Plain(spec));
        if (field) {
            board.SpellTrap(1, 10, cards_.Spell(id));
            duel().fieldTerrain = static_cast<uint16_t>(FieldCardCode(id));
        } else {
            board.Monster(1, 0, cards_.Monster(id, {.attribute = 7}));
        }
        return std::pair{duel().ZoneAttack(0, 0), duel().ZoneDefense(0, 0)};
    };
    // The nonzero entries of the field bonus by type.
    const std::map<uint16_t, std::map<int, int>> fieldTypes = {
        {329, {{10, 200}, {11, 200}, {12, 200}, {13, 200}}},
        {330, {{2, 200}, {6, 200}, {9, 200}}},
        {331, {{1, 200}, {16, 200}, {19, 200}}},
        {332, {{12, 200}, {15, 200}}},
        {333, {{5, 200}, {8, 200}, {14, 200}, {19, 200}, {4, -200}, {7, -200}}},
        {334, {{3, 200}, {18, 200}, {17, -200}}},
    };
    for (const auto& [card, bonuses] : fieldTypes)
        for (int type = 1; type <= 20; ++type) {
            const auto it = bonuses.find(type);
            const int v = it == bonuses.end() ? 0 : it->second;
            EXPECT_EQ(statsWith({.type = type}, card, true), std::pair(1000 + v, 1000 + v))
                << "field card " << card << ", type " << type;
        }
    const std::pair<uint16_t, int> fieldAttributes[] = {{1125, 5}, {1126, 3}, {1127, 4},
                                                        {1128, 6}, {1129, 1}, {1130, 2}};
    for (const auto& [card, attribute] : fieldAttributes)
        for (int a = 1; a <= 6; ++a) {
            const bool hit = a == attribute;
            EXPECT_EQ(statsWith({.attribute = a}, card, true), std::pair(hit ? 1500 : 1000, hit ? 600 : 1000))
                << "field card " << card << ", attribute " << a;
        }
    // The attribute bonus cards: {card, attribute +500, attribute -400}.
    const int attributeCards[][3] = {{491, 1, 2}, {627, 2, 1}, {523, 3, 4}, {597, 4, 3}, {526, 5, 6}, {608, 6, 5}};
    for (const auto& row : attributeCards)
        for (int a = 1; a <= 6; ++a) {
            const int v = a == row[1] ? 500 : a == row[2] ? -400 : 0;
            EXPECT_EQ(statsWith({.attribute = a}, static_cast<uint16_t>(row[0]), false), std::pair(1000 + v, 1000))
                << "card " << row[0] << ", attribute " << a;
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
