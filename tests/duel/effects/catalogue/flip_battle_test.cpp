// Every flip monster set face down and attacked: the damage step turns it face up, and its flip
// effect acts whether the attack leaves it standing or destroys it. Each card has the kind and
// numbers the demo data gives it, and the attack comes through the battle sequence itself (the
// computer's attacker in side 1's battle phase), the computer answering for both sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "../resolve_fixture.h"
#include "catalogue_fixture.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/log/duel_commands.h"
#include "support/catalogue_cards.h"

namespace FlipBattleRows {

using namespace TestSupport;

constexpr uint16_t kAttacker = 1600;
constexpr uint16_t kFiller = 1601;
constexpr uint16_t kPlainSpell = 1700;
constexpr uint16_t kPlainTrap = 1701;
constexpr uint16_t kFusion = 1602;
constexpr CardEntry kFusionMaterialMark = 1u << 20; // a graveyard card that was a fusion material
constexpr uint16_t kWall = 1603;                    // a face-up monster of side 0 no attacker here can beat
constexpr uint16_t kFieldSpell347 = 347;            // the opponent's face-up 347 lets 582 act

// The monsters whose flip effect the battle queues after the damage, and those it queues at the
// start of the damage step when the attack turned them face up.
constexpr uint16_t kFlipMonsters[] = {39,   82,   83,   101,  170,  223,  265,  427,  461,  468,  489,
                                      500,  539,  540,  561,  582,  585,  590,  601,  610,  729,  731,
                                      762,  1048, 1106, 1116, 1163, 1254, 1255, 1256, 1307, 1330, 1337,
                                      1338, 1435, 1436, 1512, 1521, 1524, 735,  1170, 1243};

// Flip effects whose condition asks for the card itself on the field: destroyed by the attack
// that flips them, they have nothing to act with, and the battle queues none.
constexpr uint16_t kNeedItself[] = {762};
// The monsters the battle triggers at the start of the damage step, before the damage.
constexpr uint16_t kBeforeDamage[] = {735, 1170, 1243};

bool Listed(uint16_t card, std::span<const uint16_t> ids) { return std::ranges::find(ids, card) != ids.end(); }

struct Row {
    uint16_t card;
    bool destroyed; // the attack's ATK beats the card's DEF
};

std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << row.card << (row.destroyed ? " destroyed" : " survives");
}

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    for (const uint16_t card : kFlipMonsters)
        for (const bool destroyed : {true, false})
            rows.push_back({card, destroyed});
    return rows;
}

int Def(uint16_t card) { return DataCard(card).monster.def; }

// The attacker beats the card's DEF by 500 (at least 1500 ATK, so that the computer reckons it
// the stronger and attacks). For a card to survive, its DEF is raised to 3000 against an
// attacker of 1800; its kind, type and level stay the data's.
constexpr int kSurvivingDef = 3000;
int AttackerAtk(const Row& row) { return row.destroyed ? std::max(1500, Def(row.card) + 500) : 1800; }

// Side 1's attacker in zone 0 against the card set in side 0's zone 0, both decks and
// graveyards stocked, a spell and a trap on each side, so that every flip effect finds what it
// works on.
ScenarioSetup Board(const Row& row)
{
    ScenarioSetup b = ScenarioSetup{}.Turn(1, 3).Computer(0).Computer(1);
    // Of type 7, for 1255; a face-down monster beside it for 1337, a monster in side 0's extra
    // deck and another on its field for 1512, a second card in side 0's hand for 1436.
    b.Monster(kAttacker, {.atk = AttackerAtk(row), .def = 1200, .type = 7, .level = 4});
    b.Monster(kFusion, {.atk = 2000, .def = 2000, .level = 6, .frame = 2});
    WithDataCard(b, kFieldSpell347);
    b.Put({.side = 1, .place = 1, .id = kFiller, .faceUp = false, .defence = true});
    b.Put({.side = 1, .place = 5, .id = kFieldSpell347});
    b.Put({.side = 0, .place = kPileExtra, .id = kFusion});
    b.Monster(kWall, {.atk = 0, .def = 5000, .level = 4});
    b.Put({.side = 0, .place = 1, .id = kWall, .defence = true});
    b.Put({.side = 0, .place = kPileHand, .id = kFiller});
    b.Monster(kFiller, {.atk = 1000, .def = 1000, .level = 4});
    b.Spell(kPlainSpell).Trap(kPlainTrap);
    if (row.destroyed) {
        WithDataCard(b, row.card);
    } else {
        MonsterSpec spec = DataCard(row.card).monster;
        spec.def = kSurvivingDef;
        b.Monster(row.card, spec);
    }
    b.Put({.side = 1, .place = 0, .id = kAttacker});
    b.Put({.side = 0, .place = 0, .id = row.card, .faceUp = false, .defence = true});
    for (int side = 0; side < 2; ++side) {
        b.Put({.side = side, .place = 6, .id = kPlainTrap});
        b.Put({.side = side, .place = 7, .id = kPlainSpell, .faceUp = false});
        for (int i = 0; i < 6; ++i)
            b.Put({.side = side, .place = kPileDeck, .id = kFiller});
        b.Put({.side = side, .place = kPileGraveyard, .id = kPlainSpell});
        b.Put({.side = side, .place = kPileGraveyard, .id = kPlainTrap});
        b.Put({.side = side, .place = kPileHand, .id = kFiller});
    }
    // Two monsters that went to side 0's graveyard as fusion materials, for 1524 (marked once
    // the board is laid out).
    if (row.card == 1524)
        for (int i = 0; i < 2; ++i)
            b.Put({.side = 0, .place = kPileGraveyard, .id = kFiller});
    return b;
}

class FlipBattleTest : public ResolveFixture, public ::testing::WithParamInterface<Row> {
    const Catalogue::ComputerRules computer_;
};

class FlipBattleStatementsTest : public ResolveFixture {
    const Catalogue::ComputerRules computer_;
};

int SideOf(const DuelLogEntry& e) { return e.code >> 15 & 1; }

// The battle's own result for side 0's monster: bit 1 of the damage command's byte for side 0's
// record, the low one.
bool DefenderDestroyed(const ScenarioResult& r)
{
    for (const DuelLogEntry& e : r.commands)
        if (CommandNumber(e.code) == CmdBattleDamage)
            return (e.c & 2) != 0;
    return false;
}

// A monster triggered at the start of the damage step is shown as its link goes on the chain
// before the damage is calculated.
bool TriggeredBeforeDamage(const ScenarioResult& r, uint16_t card)
{
    for (const DuelLogEntry& e : r.commands) {
        if (CommandNumber(e.code) == CmdBattleDamage)
            return false;
        if (CommandNumber(e.code) == CmdShowCard && SideOf(e) == 0 && e.a == card)
            return true;
    }
    return false;
}

// The flip effect's trigger: side 0's monster zone 0 reacts, and then the card is shown as its
// link goes on the chain.
bool Triggered(const ScenarioResult& r, uint16_t card)
{
    bool reacted = false;
    for (const DuelLogEntry& e : r.commands) {
        const int number = CommandNumber(e.code);
        if (number == CmdCardReaction && SideOf(e) == 0 && e.a == 0)
            reacted = true;
        if (reacted && number == CmdShowCard && SideOf(e) == 0 && e.a == card)
            return true;
    }
    return false;
}

TEST_P(FlipBattleTest, TheFlipEffectActs)
{
    const Row& row = GetParam();
    ASSERT_EQ(DataCard(row.card).kind, ScenarioCard::Kind::Monster) << "the data makes it a monster";
    EffectScenario s(Table(), Board(row));
    if (row.card == 1524) {
        const PileRef graveyard = Duel().Pile(0, kPileGraveyard);
        for (int i = 0; i < *graveyard.count; ++i)
            if (CardIdFromIndex(CardIndexOf(graveyard.entries[i])) == kFiller)
                graveyard.entries[i] |= kFusionMaterialMark;
    }
    const ScenarioResult r = Catalogue::BattlePhase(s, 1, 4000);
    ASSERT_TRUE(r.settled) << r.dump;
    ASSERT_FALSE(All(r, CmdAttackMonster).empty()) << "the computer attacked the set card";
    if (Listed(row.card, kBeforeDamage)) {
        EXPECT_TRUE(TriggeredBeforeDamage(r, row.card)) << "it acts before the damage";
    } else {
        EXPECT_EQ(DefenderDestroyed(r), row.destroyed) << "the battle's result for it";
        const bool acts = !(row.destroyed && Listed(row.card, kNeedItself));
        EXPECT_EQ(Triggered(r, row.card), acts) << (acts ? "the flip effect acts" : "gone, it has nothing to act with");
    }
    if (row.destroyed && !Listed(row.card, kBeforeDamage))
        EXPECT_EQ(Duel().CountGraveyardById(0, row.card), 1) << "the attack destroyed it";
    EXPECT_TRUE(s.BoardIsSound());
}

// A look at side 1's card: shown to the players, and turned only in its picture.
bool Side1LookedAt(const ScenarioResult& r, uint16_t card)
{
    bool shown = false;
    for (const DuelLogEntry& e : r.commands) {
        if (CommandNumber(e.code) == CmdFlipCard && SideOf(e) == 1 && (e.c >> 8) == 0)
            return false;
        if (CommandNumber(e.code) == CmdRevealCard && SideOf(e) == 1 && e.a == card)
            shown = true;
    }
    return shown;
}

// What some of the effects say, on the board after the battle, whether the attack destroyed the
// card or not: 539 draws a card for its player, 561 mills the opponent's top five cards, 223
// looks at side 1's set trap (set for it before the battle) and sends it to the graveyard
// without the duel ever turning it face up.
TEST_F(FlipBattleStatementsTest, TheWordsHoldAfterTheBattle)
{
    struct Statement {
        uint16_t card;
        std::function<void()> prepare;
        std::function<void(const ScenarioResult&)> check;
    };
    const Statement statements[] = {
        {539, [] {},
         [](const ScenarioResult&) {
             EXPECT_EQ(Hand(0), 3) << "its player drew a card";
             EXPECT_EQ(Deck(0), 5);
             EXPECT_EQ(Hand(1), 1) << "the attacking player drew none";
         }},
        {561, [] {},
         [](const ScenarioResult&) {
             EXPECT_EQ(Deck(1), 1) << "the opponent's top five cards are gone";
             EXPECT_EQ(Duel().CountGraveyardById(1, kFiller), 5);
         }},
        {223, [] { Duel().Slot(1, 6).state &= static_cast<uint16_t>(~kSlotFaceUp); },
         [](const ScenarioResult& r) {
             EXPECT_TRUE(Side1LookedAt(r, kPlainTrap)) << "shown, its face left to the duel";
             EXPECT_EQ(Duel().Slot(1, 6).card, 0u) << "the set trap is gone";
             EXPECT_EQ(Duel().CountGraveyardById(1, kPlainTrap), 2);
         }},
    };
    for (const Statement& statement : statements)
        for (const bool destroyed : {true, false}) {
            const Row row{statement.card, destroyed};
            SCOPED_TRACE(::testing::PrintToString(row));
            EffectScenario s(Table(), Board(row));
            Duel().turnCounter = 1;
            statement.prepare();
            const ScenarioResult r = s.Run([] { return BattleStep(1); }, 4000);
            ASSERT_TRUE(r.settled) << r.dump;
            statement.check(r);
            EXPECT_TRUE(s.BoardIsSound());
        }
}

INSTANTIATE_TEST_SUITE_P(EveryFlipMonster, FlipBattleTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::to_string(info.param.card) +
                                    (info.param.destroyed ? "_destroyed" : "_survives");
                         });

} // namespace FlipBattleRows
