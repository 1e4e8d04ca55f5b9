// The monsters whose own effect the rules queue when the battle destroys them or when they go
// from the field to the graveyard, with the kind and numbers the demo data gives them: each acts
// once. The board holds enough for a second run (two cards a search or summon could take), the
// human has one pick for one list, and what the effect changes is counted, so an effect queued
// twice opens a list nobody picks from, takes a second card or changes the life points twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "datagen/effect_texts.h"
#include "duel/cpu/cpu.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/engine/engine.h"
#include "resolve_fixture.h"
#include "support/catalogue_cards.h"

namespace {

using namespace TestSupport;

// How the card leaves the field: destroyed by the computer's attack, or sent to the graveyard
// by a card's effect.
enum class Leaves : uint8_t { Battle, Sent };

struct OnceRow {
    uint16_t card;
    Leaves leaves;
    // What the effect may take, a second time too.
    std::function<void(ScenarioSetup&)> board;
    HumanScript human;
    std::function<void(EffectScenario&)> check;
};

void PrintTo(const OnceRow& row, std::ostream* out)
{
    *out << row.card << (row.leaves == Leaves::Battle ? " destroyed in battle" : " sent by an effect");
}

class SearchOnceTest : public ResolveFixture, public ::testing::WithParamInterface<OnceRow> {
protected:
    static constexpr uint16_t kAttacker = 1650;

    static bool InOwnGraveyard(uint16_t id)
    {
        const DuelPlayerState& p = Duel().Player(0);
        for (int i = 0; i < p.graveyardCount; ++i)
            if (CardIdFromIndex(CardIndexOf(p.graveyard[i])) == id)
                return true;
        return false;
    }
};

// The computer's own rules, for the side that attacks.
struct AttackingComputer {
    AttackingComputer() { Cpu::Install(); }
    ~AttackingComputer() { Cpu::Uninstall(); }
    AttackingComputer(const AttackingComputer&) = delete;
    AttackingComputer& operator=(const AttackingComputer&) = delete;
};

// Two monsters of 1000 ATK and DEF in the deck: a search takes one, a second search the other.
void TwoSmallInTheDeck(ScenarioSetup& b)
{
    b.Monster(1600, {.atk = 1000, .def = 1000}).Monster(1601, {.atk = 1000, .def = 1000});
    b.Put({.place = kPileDeck, .id = 1600}).Put({.place = kPileDeck, .id = 1601});
}

void SearchedOnce(EffectScenario& s)
{
    EXPECT_EQ(s.UnpickedList(), 0) << "a second list";
    EXPECT_EQ(Duel().Player(0).handCount, 1) << "one card added";
    EXPECT_EQ(Duel().Player(0).deckCount, 1);
}

// Cards 1108-1123: two monsters of the card's attribute with 1500 or less ATK in the deck; one
// is summoned.
OnceRow SummonsOneOfItsAttribute(uint16_t card, int attribute)
{
    return {card,
            Leaves::Battle,
            [attribute](ScenarioSetup& b) {
                b.Monster(1602, {.atk = 1500, .def = 800, .attribute = attribute});
                b.Monster(1603, {.atk = 1200, .def = 800, .attribute = attribute});
                b.Put({.place = kPileDeck, .id = 1602}).Put({.place = kPileDeck, .id = 1603});
            },
            {.popupAnswers = {1, 1, 1, 1}, .picks = {{0}}},
            [](EffectScenario& s) {
                EXPECT_EQ(s.UnpickedList(), 0) << "a second list";
                int summoned = 0;
                for (int zone = 0; zone < kPileSpell; ++zone)
                    summoned += CardIndexOf(Duel().Slot(0, zone).card) != 0 ? 1 : 0;
                EXPECT_EQ(summoned, 1) << "one monster summoned";
                EXPECT_EQ(Duel().Player(0).deckCount, 1);
            }};
}

// Cards 1114 and 1115: the first effect's life points change once; the copies all come at once.
OnceRow CopiesAfterLife(uint16_t card, int side, int change)
{
    return {card,
            Leaves::Battle,
            [card](ScenarioSetup& b) { b.Put({.place = kPileDeck, .id = card}).Put({.place = kPileDeck, .id = card}); },
            {.popupAnswers = {1, 1, 1, 1, 1, 1}},
            [side, change](EffectScenario&) {
                EXPECT_EQ(Duel().Player(side).lifePoints, kStartLifePoints + change) << "the life points changed once";
            }};
}

const OnceRow kOnceRows[] = {
    {47, Leaves::Battle, TwoSmallInTheDeck, {.picks = {{0}}}, SearchedOnce},
    {47, Leaves::Sent, TwoSmallInTheDeck, {.picks = {{0}}}, SearchedOnce},
    {573, Leaves::Battle, TwoSmallInTheDeck, {.picks = {{0}}}, SearchedOnce},
    {573, Leaves::Sent, TwoSmallInTheDeck, {.picks = {{0}}}, SearchedOnce},
    SummonsOneOfItsAttribute(1108, 5),
    SummonsOneOfItsAttribute(1110, 4),
    SummonsOneOfItsAttribute(1117, 1),
    SummonsOneOfItsAttribute(1119, 3),
    SummonsOneOfItsAttribute(1120, 6),
    SummonsOneOfItsAttribute(1123, 2),
    CopiesAfterLife(1114, 1, -500),
    CopiesAfterLife(1115, 0, 1000),
    // 746 and 1240 both in the graveyard: it summons one of them.
    {1241,
     Leaves::Battle,
     [](ScenarioSetup& b) {
         WithDataCard(b, 746);
         WithDataCard(b, 1240);
         b.Put({.place = kPileGraveyard, .id = 746}).Put({.place = kPileGraveyard, .id = 1240});
     },
     {.popupAnswers = {1, 1, 1, 1}, .picks = {{0}}},
     [](EffectScenario& s) {
         EXPECT_EQ(s.UnpickedList(), 0) << "a second list";
         EXPECT_EQ(Duel().Player(0).graveyardCount, 2) << "one of the two summoned, 1241 in their place";
     }},
    // It pays 1000 life points once for its return.
    {1405,
     Leaves::Battle,
     nullptr,
     {.popupAnswers = {1, 1, 1, 1}},
     [](EffectScenario&) { EXPECT_EQ(Duel().Player(0).lifePoints, kStartLifePoints - 1000) << "paid once"; }},
    // Two copies of 1258 in the deck and the computer's monster to equip: one is equipped.
    {1257,
     Leaves::Sent,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1258);
         b.Monster(1604, {.atk = 1000, .def = 1000});
         b.Put({.place = kPileDeck, .id = 1258}).Put({.place = kPileDeck, .id = 1258});
         b.Put({.side = 1, .place = 1, .id = 1604});
     },
     {.popupAnswers = {1, 1, 1, 1}, .pointer = {{.side = 1, .pile = kPileMonster, .index = 1, .confirm = true}}},
     [](EffectScenario&) {
         int equipped = 0;
         for (int zone = kPileSpell; zone < kPileField; ++zone)
             equipped += CardIdFromIndex(CardIndexOf(Duel().Slot(0, zone).card)) == 1258 ? 1 : 0;
         EXPECT_EQ(equipped, 1) << "one copy equipped";
         EXPECT_EQ(Duel().Player(0).deckCount, 1);
     }},
};

TEST_P(SearchOnceTest, ItsEffectActsOnce)
{
    const OnceRow& row = GetParam();
    ScenarioSetup setup;
    WithDataCard(setup, row.card);
    ASSERT_NE(DataCard(row.card).kind, ScenarioCard::Kind::Spell) << "the rules read it in a monster zone";
    if (row.board)
        row.board(setup);
    setup.Put({.place = 0, .id = row.card, .defence = true}).Human(row.human);
    if (row.leaves == Leaves::Battle) {
        setup.Monster(kAttacker, {.atk = 5000, .def = 1000});
        setup.Put({.side = 1, .place = 0, .id = kAttacker}).Turn(1, 3).Computer(1);
    } else {
        setup.Computer(1);
    }
    EffectScenario s(Table(), setup);
    ScenarioResult r;
    if (row.leaves == Leaves::Battle) {
        const AttackingComputer computer;
        Duel().turnCounter = 1;
        r = s.Run([] { return BattleStep(1); });
    } else {
        r = s.Run(
            [] {
                DuelAct::SendZoneCardToGraveyard(ChainLink{}, 0, 0);
                return 1;
            },
            600);
    }
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_TRUE(InOwnGraveyard(row.card)) << "it went to the graveyard";
    row.check(s);
    EXPECT_TRUE(s.BoardIsSound());
    // The card's words offer a choice exactly where the player is asked.
    const std::string words = Datagen::EffectSentence(row.card, [](uint16_t id) { return std::to_string(id); });
    const auto& asked = s.Answers().asked;
    const bool askedYesNo =
        std::any_of(asked.begin(), asked.end(), [](const std::pair<int, int>& a) { return a.first == kPopupYesNo; });
    EXPECT_EQ(words.find("you may") != std::string::npos, askedYesNo) << words;
}

INSTANTIATE_TEST_SUITE_P(Cards, SearchOnceTest, ::testing::ValuesIn(kOnceRows),
                         [](const ::testing::TestParamInfo<OnceRow>& info) {
                             return "Card" + std::to_string(info.param.card) +
                                    (info.param.leaves == Leaves::Battle ? "DestroyedInBattle" : "SentByAnEffect");
                         });

} // namespace
