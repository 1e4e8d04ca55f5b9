#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "card_rules_fixture.h"
#include "duel/effects/effects.h"
#include "duel/effects/preparations/preparations.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/summon/pending_move.h"
#include "support/effect_scenario.h"

namespace {

using namespace TestSupport;

// Preparations as scripted scenarios over the effects' own table.
class PreparationsTest : public ::testing::Test {
protected:
    PreparationsTest() { Effects::Install(); }
    ~PreparationsTest() override { Effects::Uninstall(); }

    static std::span<const CardEffectRecord> Table() { return CardEffectTable::Records(); }
    static int Life(int side) { return Duel().Player(side).lifePoints; }
    static int Step() { return Duel().prepareWork >> 8; }

    // The link of the card at (side, place) as the chain builds it, the work words cleared.
    static ChainLink LinkAt(int side, int place, int sourceKind = 0, int optionKind = 0)
    {
        const CardEntry e = EffectScenario::At(side, place);
        ChainLink link{};
        link.word[0] = CardIndexOf(e);
        link.word[1] = static_cast<uint16_t>((side & 1) | (place & 0x1F) << 1);
        link.SetSourceKind(sourceKind);
        link.SetOptionKind(optionKind);
        link.word[2] = static_cast<uint16_t>(CardUidOf(e) << 5);
        Duel().prepareWork = 0;
        Duel().selectWork = 0;
        return link;
    }
    // One rules step of the human's pointer over a place of the board.
    static void Pointer(int side, int pile, int index, bool confirm, bool cancel)
    {
        DuelState& d = Duel();
        d.hover = {side, pile, index};
        d.hoverFromSprite = 1;
        d.hoveredCard = static_cast<uint16_t>(d.PileSlotAddress(side, pile, index) & 0xFFF);
        d.pointerInputFlags = (confirm ? kInputEnter : 0) | (cancel ? kInputClickOnNothing : 0);
    }
    // The side-wide registration of card 1551 for side 0.
    static void Hold1551(const EffectScenario& s)
    {
        FieldSlot& slot = Duel().Slot(0, kSideSlot);
        slot.modSource[slot.modCount] = s.Index(1551);
        slot.modKind[slot.modCount++] = 3;
    }
};

TEST_F(PreparationsTest, Card1405PaysRegistersAndLeaves)
{
    for (uint16_t answer : {1, 0}) {
        EffectScenario s(Table(), ScenarioSetup{}.Monster(1405).Put({.id = 1405}).Human({.popupAnswers = {answer}}));
        const ScenarioResult r = s.Call(Handler::Prepare, {.optionKind = 21});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(r.handlerResults, (std::vector<int>{0, 0, -1})) << "the link leaves either way";
        EXPECT_EQ(Life(0), answer ? 7000 : 8000);
        EXPECT_EQ(Duel().HasSideModifier(0, 1405), answer);
    }
    // Not answering a destruction in battle, it has nothing to pay.
    EffectScenario s(Table(), ScenarioSetup{}.Monster(1405).Put({.id = 1405}));
    EXPECT_EQ(s.Call(Handler::Prepare, {}).handlerResults, std::vector<int>{1});
    // The computer says yes without being asked.
    EffectScenario c(Table(), ScenarioSetup{}.Monster(1405).Put({.id = 1405}).Computer(0));
    const ScenarioResult r = c.Call(Handler::Prepare, {.optionKind = 21});
    EXPECT_EQ(r.handlerResults, (std::vector<int>{0, 0, -1}));
    EXPECT_EQ(Life(0), 7000);
    EXPECT_TRUE(c.Answers().asked.empty());
}

// From outside the field, cards 312 and 320 need more than 500 life points and a pending
// option that names them.
TEST_F(PreparationsTest, Cards312And320)
{
    for (uint16_t id : {312, 320}) {
        for (int points : {500, 100}) {
            EffectScenario s(Table(),
                             ScenarioSetup{}.Trap(id).Put({.place = kPileGraveyard, .id = id}).Life(0, points));
            const ScenarioResult r = s.Call(Handler::Prepare, {.place = kPileGraveyard, .sourceKind = 2});
            EXPECT_EQ(r.handlerResults, std::vector<int>{-1}) << id;
            EXPECT_TRUE(r.commands.empty());
        }
        for (Player who : {Player::Human, Player::Computer}) {
            ScenarioSetup setup = ScenarioSetup{}.Trap(id).Put({.place = kPileGraveyard, .id = id});
            setup.players[0] = who;
            EffectScenario s(Table(), setup);
            const ScenarioResult r = s.Call(Handler::Prepare, {.place = kPileGraveyard, .sourceKind = 2});
            EXPECT_EQ(r.handlerResults, std::vector<int>{-1}) << id << " with no option naming it";
            EXPECT_TRUE(s.Answers().asked.empty());
            // A human is told why (message 263, no question); a computer is shown nothing.
            EXPECT_EQ(DuelScreen::Pending().requested, who == Player::Human ? 1 : 0);
            EXPECT_EQ(DuelScreen::Pending().type, 0);
        }
        // With its own card named, a yes pays 500.
        ScenarioSetup setup = ScenarioSetup{}.Trap(id).Put({.place = kPileGraveyard, .id = id});
        setup.human.popupAnswers = {1};
        EffectScenario s(Table(), setup);
        Response::BeginBatch();
        Response::AddOption(0, 28, CardUidOf(EffectScenario::At(0, kPileGraveyard)));
        Response::EndBatch();
        const ScenarioResult r = s.Call(Handler::Prepare, {.place = kPileGraveyard, .sourceKind = 2});
        EXPECT_EQ(r.handlerResults, (std::vector<int>{0, 0, 0, 1})) << id;
        EXPECT_EQ(Life(0), 7500);
        // On the field it costs nothing.
        EXPECT_EQ(s.Call(Handler::Prepare, {.place = kPileGraveyard}).handlerResults.back(), 1);
    }
}

TEST_F(PreparationsTest, Card303WithoutAnOptionGivesUp)
{
    for (Player who : {Player::Human, Player::Computer}) {
        ScenarioSetup setup =
            ScenarioSetup{}.Trap(303).Monster(1601).Put({.place = kPileGraveyard, .id = 303}).Put({.id = 1601});
        setup.players[0] = who;
        EffectScenario s(Table(), setup);
        EXPECT_EQ(s.Call(Handler::Prepare, {.place = kPileGraveyard, .sourceKind = 2}).handlerResults,
                  std::vector<int>{-1});
        EXPECT_TRUE(s.Answers().asked.empty());
    }
}

// The computer plays card 489 only while ahead by more than 1000, and then pays nothing.
TEST_F(PreparationsTest, Card489Computer)
{
    struct Case {
        int other;
        int expected;
    };
    for (const Case& c : {Case{6999, 1}, Case{7000, -1}}) {
        EffectScenario s(Table(), ScenarioSetup{}.Spell(489).Put({.place = 5, .id = 489}).Life(1, c.other).Computer(0));
        const ScenarioResult r = s.Call(Handler::Prepare, {.place = 5});
        EXPECT_EQ(r.handlerResults, std::vector<int>{c.expected}) << c.other;
        EXPECT_EQ(Life(0), 8000);
    }
    // A human is asked and pays 2000.
    EffectScenario s(Table(), ScenarioSetup{}.Spell(489).Put({.place = 5, .id = 489}).Human({.popupAnswers = {1}}));
    EXPECT_EQ(s.Call(Handler::Prepare, {.place = 5}).handlerResults, (std::vector<int>{0, 1}));
    EXPECT_EQ(Life(0), 6000);
}

// Computer sides that find nothing to pay with: 1232 goes on, 660 gives up (rather than wait
// for ever), 1324 and 1532 take the no branch.
TEST_F(PreparationsTest, ComputerWithNothingToPayWith)
{
    {
        EffectScenario s(Table(), ScenarioSetup{}.Spell(1232).Put({.place = 5, .id = 1232}).Computer(0));
        const ScenarioResult r = s.Call(Handler::Prepare, {.place = 5});
        EXPECT_EQ(r.handlerResults, std::vector<int>{1});
        EXPECT_TRUE(r.commands.empty());
    }
    {
        EffectScenario s(Table(), ScenarioSetup{}.Spell(660).Put({.place = 5, .id = 660}).Computer(0));
        const ScenarioResult r = s.Call(Handler::Prepare, {.place = 5});
        EXPECT_EQ(r.handlerResults, std::vector<int>{-1});
        EXPECT_TRUE(r.commands.empty());
    }
    {
        EffectScenario s(Table(), ScenarioSetup{}
                                      .Monster(1324)
                                      .Spell(1610)
                                      .Put({.id = 1324})
                                      .Put({.place = kPileHand, .id = 1610})
                                      .Computer(0));
        const ScenarioResult r = s.Call(Handler::Prepare, {.sourceKind = 1});
        EXPECT_EQ(r.handlerResults, (std::vector<int>{0, 1}));
        EXPECT_EQ(Duel().Player(0).handCount, 1);
    }
    {
        EffectScenario s(Table(), ScenarioSetup{}
                                      .Spell(1532)
                                      .Spell(1551)
                                      .Monster(1601, {.level = 1})
                                      .Put({.place = 5, .id = 1532})
                                      .Put({.id = 1601})
                                      .Computer(0));
        Hold1551(s);
        const ScenarioResult r = s.Call(Handler::Prepare, {.place = 5, .sourceKind = 1});
        EXPECT_EQ(r.handlerResults, (std::vector<int>{0, 1}));
        EXPECT_TRUE(r.commands.empty());
    }
}

// Card 1513 with card 1551's registration: own monsters picked one by one.
TEST_F(PreparationsTest, Card1513PicksOwnMonsters)
{
    const ScenarioSetup setup = ScenarioSetup{}
                                    .Monster(1513)
                                    .Spell(1551)
                                    .Monster(1601)
                                    .Put({.id = 1513})
                                    .Put({.place = 1, .id = 1601})
                                    .Put({.place = 2, .id = 1601})
                                    .Put({.place = 3, .id = 1601});
    {
        EffectScenario s(Table(), setup);
        Hold1551(s);
        ChainLink link = LinkAt(0, 0);
        EXPECT_EQ(Prepare::Card1513(link, nullptr), 0);
        Pointer(0, 0, 1, false, true);
        EXPECT_EQ(Prepare::Card1513(link, nullptr), 0) << "a cancel before any banish keeps waiting";
        Pointer(0, 0, 1, true, false);
        EXPECT_EQ(Prepare::Card1513(link, nullptr), 0);
        EXPECT_EQ(link.word[3], 1);
        Pointer(0, 0, 2, false, true);
        EXPECT_EQ(Prepare::Card1513(link, nullptr), 1) << "a cancel after one banish accepts";
        EXPECT_EQ(link.word[3], 1);
    }
    {
        EffectScenario s(Table(), setup);
        Hold1551(s);
        ChainLink link = LinkAt(0, 0);
        EXPECT_EQ(Prepare::Card1513(link, nullptr), 0);
        for (int zone = 1; zone <= 3; ++zone) {
            Pointer(0, 0, zone, true, false);
            EXPECT_EQ(Prepare::Card1513(link, nullptr), zone == 3 ? 1 : 0) << zone;
        }
        EXPECT_EQ(link.word[3], 3);
    }
}

// Card 1532 for a human with card 1551's registration: a cancel before any banish starts over.
TEST_F(PreparationsTest, Card1532CancelStartsOver)
{
    EffectScenario s(Table(), ScenarioSetup{}
                                  .Spell(1532)
                                  .Spell(1551)
                                  .Monster(1601, {.level = 1})
                                  .Put({.place = 5, .id = 1532})
                                  .Put({.place = 1, .id = 1601})
                                  .Put({.place = 2, .id = 1601}));
    Hold1551(s);
    ChainLink link = LinkAt(0, 5);
    Pointer(0, 0, 1, false, false);
    EXPECT_EQ(Prepare::Card1532(link, nullptr), 0);
    EXPECT_EQ(DuelScreen::Pending().type, kPopupYesNo);
    Duel().popupAnswer = 1;
    EXPECT_EQ(Prepare::Card1532(link, nullptr), 0);
    EXPECT_EQ(link.word[3], 1);
    EXPECT_EQ(Prepare::Card1532(link, nullptr), 0);
    EXPECT_EQ(Step(), 3);
    Pointer(0, 0, 1, false, true);
    EXPECT_EQ(Prepare::Card1532(link, nullptr), 0);
    EXPECT_EQ(Step(), 0) << "back to the question";
    // A no this time: nothing is paid.
    Pointer(0, 0, 1, false, false);
    EXPECT_EQ(Prepare::Card1532(link, nullptr), 0);
    Duel().popupAnswer = 0;
    EXPECT_EQ(Prepare::Card1532(link, nullptr), 1);
    EXPECT_EQ(link.word[3], 0);
}

// Cards 1017 and 1324 leave in word 3 whether the optional cost was paid.
TEST_F(PreparationsTest, OptionalCostsInWordThree)
{
    {
        // From the field card 1017 pays without asking.
        EffectScenario s(Table(), ScenarioSetup{}.Monster(1017).Put({.id = 1017}));
        ChainLink link = LinkAt(0, 0, 1);
        EXPECT_EQ(Prepare::Card1017(link, nullptr), 0);
        EXPECT_EQ(Prepare::Card1017(link, nullptr), 1);
        EXPECT_EQ(link.word[3], 1);
        EXPECT_TRUE(s.Answers().asked.empty());
        EXPECT_GT(Duel().commandQueue.count, 0) << "500 life points are paid";
    }
    {
        // As itself with no hand monster to summon it is not asked and pays nothing.
        EffectScenario s(Table(), ScenarioSetup{}.Monster(1017).Put({.id = 1017}));
        ChainLink link = LinkAt(0, 0, 0);
        EXPECT_EQ(Prepare::Card1017(link, nullptr), 0);
        EXPECT_EQ(DuelScreen::Pending().requested, 0);
        EXPECT_EQ(Prepare::Card1017(link, nullptr), 1);
        EXPECT_EQ(link.word[3], 0);
        EXPECT_EQ(Duel().commandQueue.count, 0);
    }
    {
        // A human discards the spell picked in the hand; a cancel goes back to the message.
        EffectScenario s(Table(), ScenarioSetup{}
                                      .Monster(1324)
                                      .Spell(1610)
                                      .Monster(1601)
                                      .Put({.id = 1324})
                                      .Put({.place = kPileHand, .id = 1601})
                                      .Put({.place = kPileHand, .id = 1610}));
        ChainLink link = LinkAt(0, 0, 1);
        EXPECT_EQ(Prepare::Card1324(link, nullptr), 0);
        EXPECT_EQ(Prepare::Card1324(link, nullptr), 0);
        EXPECT_EQ(link.word[3], 1);
        Pointer(0, kPileHand, 0, true, false);
        EXPECT_EQ(Prepare::Card1324(link, nullptr), 0) << "a monster is no spell";
        Pointer(0, kPileHand, 1, false, true);
        EXPECT_EQ(Prepare::Card1324(link, nullptr), 0);
        EXPECT_EQ(Step(), 2) << "the prompt is shown again";
        EXPECT_EQ(DuelScreen::Pending().requested, 1);
        EXPECT_EQ(Duel().commandQueue.count, 0);
        Pointer(0, kPileHand, 1, true, false);
        EXPECT_EQ(Prepare::Card1324(link, nullptr), 1);
        EXPECT_EQ(link.word[3], 1);
        EXPECT_GT(Duel().commandQueue.count, 0) << "the spell is discarded";
    }
}

// The optional costs of cards 1017, 1324 and 1532 ask a human in the plain text 270, which
// names no card.
TEST_F(PreparationsTest, OptionalCostQuestionsArePlainText)
{
    struct Case {
        uint16_t id;
        int place;
        int (*prepare)(ChainLink&, ChainLink*);
    };
    const Case cases[] = {{1017, 0, Prepare::Card1017}, {1324, 0, Prepare::Card1324}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ScenarioSetup setup = ScenarioSetup{}.Monster(c.id).Monster(1601, {.level = 4}).Spell(1610);
        setup.Put({.place = c.place, .id = c.id}).Put({.place = kPileHand, .id = 1601});
        setup.Put({.place = kPileHand, .id = 1610});
        EffectScenario s(Table(), setup);
        s.Dialogs({{270, "Pay the cost for %s?"}});
        ChainLink link = LinkAt(0, c.place);
        EXPECT_EQ(c.prepare(link, nullptr), 0);
        ASSERT_EQ(DuelScreen::Pending().requested, 1);
        const std::string text = DuelScreen::Pending().text;
        EXPECT_NE(text.find("Pay the cost for"), std::string::npos) << text;
        EXPECT_EQ(text.find("Card "), std::string::npos) << "no card is named: " << text;
    }
}

// The computer's count for card 1532 finds no level its graveyard can pay for: word 4 keeps
// the last level the scan tried, so the filter never takes a monster above what is banished.
TEST_F(PreparationsTest, Card1532ComputerLeavesTheScansLevel)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(1532).Monster(1601, {.level = 3}).Monster(1602, {.level = 1});
    setup.Put({.place = 5, .id = 1532}).Put({.side = 1, .place = 0, .id = 1601}).Computer(0);
    setup.Put({.place = kPileGraveyard, .id = 1602}).Put({.place = kPileGraveyard, .id = 1602});
    EffectScenario s(Table(), setup);
    // No level-1 or level-2 monster stands anywhere: the graveyard's two cannot pay for 3.
    const ScenarioResult r = s.Call(Handler::Prepare, {.place = 5, .sourceKind = 1});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(r.link.word[3], 1);
    EXPECT_EQ(r.link.word[4], 2) << "the scan's last level, not one past the graveyard";
    ChainLink link = r.link;
    EXPECT_EQ(CardEffect::CountTargets(link), 0) << "the level-3 monster is out of reach";
}

// Answers that were never offered count as a no.
TEST_F(PreparationsTest, AnswersOutOfRangeCountAsNo)
{
    EffectScenario s(Table(), ScenarioSetup{}.Spell(552).Put({.place = 5, .id = 552}));
    ChainLink link = LinkAt(0, 5);
    EXPECT_EQ(Prepare::Card552(link, nullptr), 0);
    Duel().popupAnswer = 2;
    EXPECT_EQ(Prepare::Card552(link, nullptr), -1);
    EXPECT_EQ(Life(0), 8000);
}

// A preparation that gives up takes the link off the chain: its selection and resolution
// never run.
int g_selections = 0;
int CountSelection(ChainLink&, ChainLink*)
{
    ++g_selections;
    return 1;
}
uint16_t Resolve552(ChainLink&, ChainLink*) { return 0; }

TEST_F(PreparationsTest, AbandonedPreparationNeverSelects)
{
    const std::array<CardEffectRecord, 1> table = {
        {{552, 0, Resolve552, nullptr, nullptr, Prepare::Card552, CountSelection}}};
    for (uint16_t answer : {0, 1}) {
        g_selections = 0;
        EffectScenario s(table, ScenarioSetup{}
                                    .Spell(552)
                                    .Put({.place = 5, .id = 552, .faceUp = false, .state = kSlotArmed})
                                    .Computer(1)
                                    .Human({.popupAnswers = {answer}}));
        const ScenarioResult r = s.Activate({0, 5});
        ASSERT_TRUE(r.legal);
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(g_selections, answer) << answer;
        EXPECT_EQ(Life(0), answer ? 7500 : 8000);
    }
}

// The one-call preparations that request the player choice the resolution reads.
class PreparationChoicesTest : public CardRulesTest {
protected:
    PreparationChoicesTest() { Effects::Install(); }
    ~PreparationChoicesTest() override { Effects::Uninstall(); }
};

TEST_F(PreparationChoicesTest, ChoicesRequested)
{
    struct Case {
        uint16_t id;
        int side, zone, phase;
        int summoned; // the monster zone of side 1 whose summon the card answers, or -1
        int kind;     // 0: no choice
        uint16_t value, flags;
    };
    const uint16_t checked = Choice::kDiscardChecked;
    const Case cases[] = {
        {511, 0, 5, 2, -1, kChoiceMonster, 0xFFFF, 1},
        {1059, 1, 5, 2, -1, kChoiceMonster, 0xFFFF, 1},
        {1432, 0, 5, 2, -1, kChoiceMonster, 0xFFFF, 2},
        {1442, 1, 5, 2, -1, kChoiceMonster, 0xFFFF, 2},
        {261, 1, 3, 2, -1, kChoiceMonster, 3 << 8 | 1, 1},
        {1512, 0, 2, 2, -1, kChoiceMonster, 2 << 8, 1},
        {1031, 0, 5, 2, 3, kChoiceMonster, 3 << 8 | 1, 1},
        {1023, 0, 5, 2, -1, kChoiceDiscardCost, 1, checked},
        {1029, 0, 5, 2, -1, kChoiceDiscardCost, 1, checked},
        {1067, 1, 5, 2, -1, kChoiceDiscardCost, 5, checked},
        {1072, 0, 5, 2, -1, kChoiceDiscardCost, 2, checked},
        {1421, 0, 5, 2, -1, kChoiceDiscardCost, 1, checked | Choice::kDiscardMonstersOnly},
        {1421, 0, 5, 5, -1, 0, 0, 0},
        {1436, 0, 5, 2, -1, kChoiceRandomBanish, 0, 2},
        {1510, 1, 5, 2, -1, kChoiceRandomDiscard, 0, 1},
    };
    for (const Case& c : cases) {
        Reset();
        Duel().turnState = static_cast<uint16_t>(c.phase << 1);
        ChainLink link{};
        link.word[0] = cards_.Spell(c.id);
        link.word[1] = static_cast<uint16_t>(c.side | c.zone << 1);
        if (c.summoned >= 0) {
            board_.Monster(1, c.summoned, cards_.Plain());
            link.SetArgument(DuelEvent::SummonedCardWord(1, c.summoned));
        }
        EXPECT_EQ(CardEffect::RunPreparation(link, nullptr), 1) << c.id;
        const ChoiceRequest& r = Duel().choice;
        EXPECT_EQ(Choice::KindOf(r.control), c.kind) << c.id;
        if (c.kind == 0)
            continue;
        EXPECT_EQ(Choice::ChooserOf(r.control), c.side) << c.id;
        EXPECT_EQ(r.words[0], c.value) << c.id;
        EXPECT_EQ(r.words[1], c.flags) << c.id;
    }
}

} // namespace
