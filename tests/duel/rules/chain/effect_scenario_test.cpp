#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "act_fixture.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/messages.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/summon/pending_move.h"
#include "support/effect_scenario.h"
#include "support/installed_pickers.h"

namespace {

using namespace TestSupport;

// Card ids of the test table (sorted, as the table must be).
constexpr uint16_t kDrawThenSummon = 1700; // draws one card, then special summons it from the hand
constexpr uint16_t kEndless = 1701;        // never finishes
constexpr uint16_t kAsker = 1702;          // asks yes or no; yes gains 500 life points
constexpr uint16_t kAnswer = 1703;         // a trap: gains 300 life points
constexpr uint16_t kSearcher = 1704;       // adds the deck card picked in a list window to the hand
constexpr uint16_t kMonster = 1601;

int Activating(const ChainLink& link) { return DuelAct::ActingSide(link); }

// Each step is one rules step: the drawn card is in the hand (its draw played back) before
// the second step summons it.
uint16_t ResolveDrawThenSummon(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int side = Activating(link);
    switch (d.resolveWork & 0xFF) {
    case 128: DuelAct::DrawCards(side, 1); return 127;
    case 127: {
        const int last = d.Player(side).handCount - 1;
        if (last >= 0)
            DuelEvent::BeginSpecialSummon(side, d.Player(side).hand[last], 1, 0, kMoveFlagsSpecial, kPileHand, last);
        return 1;
    }
    default: return 0;
    }
}

uint16_t ResolveEndless(ChainLink&, ChainLink*) { return 127; }

uint16_t ResolveAsker(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    switch (d.resolveWork & 0xFF) {
    case 128:
        DuelMessageBox::SetText(BuildPopupText(Message("Gain life points?")));
        DuelScreen::RequestPopup(kPopupYesNo, 0);
        return 127;
    case 127:
        if (d.popupAnswer == 1)
            DuelAct::GainLifePoints(Activating(link), 500);
        return 1;
    default: return 0;
    }
}

uint16_t ResolveAnswer(ChainLink& link, ChainLink*)
{
    if ((Duel().resolveWork & 0xFF) != 128)
        return 0;
    DuelAct::GainLifePoints(Activating(link), 300);
    return 1;
}

uint16_t ResolveSearcher(ChainLink& link, ChainLink*)
{
    const int side = Activating(link);
    switch (Duel().resolveWork & 0xFF) {
    case 128: BeginSelection(side, 7, kSearcher, 0); return 127;
    case 127:
        if (Duel().popupAnswer > 0)
            DuelAct::AddDeckCardToHand(side, CardIdFromIndex(CardIndexOf(*SelectionEntryByTag(1))));
        return 1;
    default: return 0;
    }
}

const std::array<CardEffectRecord, 5> kTable = {{
    {kDrawThenSummon, 0, ResolveDrawThenSummon, nullptr, nullptr, nullptr, nullptr},
    {kEndless, 0, ResolveEndless, nullptr, nullptr, nullptr, nullptr},
    {kAsker, 0, ResolveAsker, nullptr, nullptr, nullptr, nullptr},
    {kAnswer, 0, ResolveAnswer, nullptr, nullptr, nullptr, nullptr},
    {kSearcher, 0, ResolveSearcher, nullptr, nullptr, nullptr, nullptr},
}};

bool Has(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A set spell of the table, armed, in a side's first spell zone, and the monster in its deck.
ScenarioSetup DrawThenSummonSetup(int side)
{
    return ScenarioSetup{}
        .Spell(kDrawThenSummon)
        .Monster(kMonster, {.atk = 1800, .def = 900})
        .Put({.side = side, .place = kPileSpell, .id = kDrawThenSummon, .faceUp = false, .state = kSlotArmed})
        .Put({.side = side, .place = kPileDeck, .id = kMonster})
        .Turn(side);
}

} // namespace

// Activated through the real path, the card draws, then special summons the drawn monster; the
// spell goes to the graveyard after the chain.
TEST(EffectScenario, ActivatedCardDrawsAndSpecialSummons)
{
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        EffectScenario s(kTable, DrawThenSummonSetup(side));
        const CardEntry spell = EffectScenario::At(side, kPileSpell);
        const CardEntry monster = EffectScenario::At(side, kPileDeck);
        const ScenarioResult r = s.Activate({side, kPileSpell});
        ASSERT_TRUE(r.legal);
        ASSERT_TRUE(r.settled) << r.dump;
        const CommandList golden = {
            Cmd(CmdFlipSummon, side, kPileSpell),        // the set spell turns face up
            Cmd(CmdSetZoneFlag, side, kPileSpell, 1, 1), // its zone is on the chain
            Cmd(CmdSetSideFlag, side, 19, 1),            // the turn player acted in main phase 1
            Cmd(CmdShowCard, side, kDrawThenSummon, 0x200 | side << 8 | kPileSpell),
            // The handler's first step, then its second after the draw was played back.
            Cmd(CmdDraw, side, 1, 1),
            Cmd(CmdSetSideFlag, side, 16, 1), // a summon is under way
            Cmd(CmdEventReaction, side, kMonster, 0, 4),
            Cmd(CmdSpecialSummonByUid, 0, ZoneKey(side, 0), CardUidOf(monster), 1),
            Cmd(CmdSummoned, side, 0, kMoveFlagsSpecial),
            // After the chain: the spell's zone marks, then the spell to the graveyard.
            Cmd(CmdSetZoneFlag, side, kPileSpell, 2, 1),
            Cmd(CmdSetZoneFlag, side, kPileSpell, 1, 0),
            Cmd(CmdZoneToPileMove, 0, kPileSpell << 1 | side, 0x100 | kPileGraveyard << 1 | side),
        };
        EXPECT_EQ(r.commands, golden);

        const DuelState& d = Duel();
        EXPECT_EQ(DuelTest::Who(d.Slot(side, 0).card), monster);
        EXPECT_TRUE(d.Slot(side, 0).state & kSlotFaceUp);
        EXPECT_FALSE(d.Slot(side, 0).state & kSlotDefence);
        EXPECT_EQ(d.Player(side).handCount, 0);
        EXPECT_EQ(d.Player(side).deckCount, 0);
        ASSERT_EQ(d.Player(side).graveyardCount, 1);
        EXPECT_EQ(DuelTest::Who(d.Player(side).graveyard[0]), spell);
        EXPECT_EQ(CardIndexOf(d.Slot(side, kPileSpell).card), 0);
        EXPECT_EQ(d.chainCount | d.triggerCount, 0);
        EXPECT_TRUE(s.BoardIsSound());

        const std::string own = "players[" + std::to_string(side) + "].";
        for (const char* field : {"slots[0]", "slots[5]", "deckCount", "graveyardCount", "graveyard"})
            EXPECT_TRUE(Has(r.changed, own + field)) << field;
        const std::string other = "players[" + std::to_string(side ^ 1) + "].";
        for (const std::string& name : r.changed)
            EXPECT_NE(name.rfind(other, 0), 0u) << name << " changed on the other side";
        EXPECT_FALSE(Has(r.changed, own + "lifePoints"));
        EXPECT_EQ(r.digest, BoardDigest(d));
    }
}

// The activation paths the legality check takes, one row each: where the card is, the turn,
// and whether the activation runs (the card ends in the graveyard, the drawn monster in
// monster zone 0) or is refused with no command logged. A set trap is armed only later; a set
// spell at once.
TEST(EffectScenario, ActivationPaths)
{
    struct Row {
        const char* what;
        ScenarioPlace card;
        int turnPlayer;
        ScenarioTarget activate;
        bool legal;
    };
    constexpr int kZone = kPileSpell + 3;
    const Row rows[] = {
        {"a set spell", {.place = kZone, .id = kDrawThenSummon, .faceUp = false}, 0, {0, kZone}, true},
        {"a spell from the hand", {.place = kPileHand, .id = kDrawThenSummon}, 0, {0, kPileHand, 0}, true},
        {"an armed trap in the other side's turn",
         {.place = kZone, .id = kAnswer, .faceUp = false, .state = kSlotArmed},
         1,
         {0, kZone},
         true},
        {"a trap set this turn", {.place = kZone, .id = kAnswer, .faceUp = false}, 0, {0, kZone}, false},
        {"a face-up spell", {.place = kZone, .id = kDrawThenSummon}, 0, {0, kZone}, false},
        {"a spell from the hand in the other side's turn",
         {.place = kPileHand, .id = kDrawThenSummon},
         1,
         {0, kPileHand, 0},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EffectScenario s(kTable, ScenarioSetup{}
                                     .Spell(kDrawThenSummon)
                                     .Trap(kAnswer)
                                     .Monster(kMonster)
                                     .Put(row.card)
                                     .Put({.side = 0, .place = kPileDeck, .id = kMonster})
                                     .Turn(row.turnPlayer));
        const ScenarioResult r = s.Activate(row.activate);
        EXPECT_EQ(r.legal, row.legal);
        ASSERT_TRUE(r.settled) << r.dump;
        const DuelState& d = Duel();
        EXPECT_TRUE(s.BoardIsSound());
        if (!row.legal) {
            EXPECT_TRUE(r.commands.empty());
            EXPECT_TRUE(r.changed.empty());
            continue;
        }
        ASSERT_EQ(d.Player(0).graveyardCount, 1);
        EXPECT_EQ(CardIndexOf(d.Player(0).graveyard[0]), s.Index(row.card.id));
        if (row.card.id == kDrawThenSummon) {
            EXPECT_EQ(CardIndexOf(d.Slot(0, 0).card), s.Index(kMonster));
            EXPECT_EQ(d.Player(0).handCount + d.Player(0).deckCount, 0);
        } else {
            EXPECT_EQ(d.Player(0).lifePoints + d.Player(1).lifePoints, 2 * kStartLifePoints + 300)
                << "the trap resolved once";
        }
    }
}

// A card the set-up did not put where the activation names is refused without a step.
TEST(EffectScenario, NothingToActivateIsRefused)
{
    EffectScenario s(kTable, DrawThenSummonSetup(0));
    const ScenarioResult r = s.Activate({0, kPileSpell + 1});
    EXPECT_FALSE(r.legal);
    EXPECT_EQ(r.steps, 0);
    EXPECT_TRUE(r.commands.empty());
    EXPECT_TRUE(r.changed.empty());
}

// A handler that never finishes is stopped at the step cap, with a dump of where it stood;
// called alone it was called once per step, activated it holds the chain resolving.
TEST(EffectScenario, EndlessHandlerStopsAtTheCap)
{
    const ScenarioSetup setup = ScenarioSetup{}.Spell(kEndless).Put(
        {.side = 0, .place = kPileSpell + 2, .id = kEndless, .faceUp = false, .state = kSlotArmed});
    {
        EffectScenario s(kTable, setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {0, kPileSpell + 2}, 40);
        EXPECT_FALSE(r.settled);
        EXPECT_EQ(r.steps, 40);
        EXPECT_EQ(r.handlerResults, std::vector<int>(40, 127));
        EXPECT_NE(r.dump.find("stopped after 40 rules steps"), std::string::npos) << r.dump;
        EXPECT_NE(r.dump.find("resolve work 7f"), std::string::npos) << r.dump;
    }
    {
        EffectScenario s(kTable, setup);
        const ScenarioResult r = s.Activate({0, kPileSpell + 2}, 300);
        ASSERT_TRUE(r.legal);
        EXPECT_FALSE(r.settled);
        EXPECT_EQ(r.steps, 300);
        EXPECT_EQ(Duel().chainCount, 1);
        EXPECT_TRUE(Duel().chainResolveState & 1) << "the chain is still resolving";
        EXPECT_NE(r.dump.find("chain 1 "), std::string::npos) << r.dump;
    }
}

// The human's scripted popup answer reaches the handler that asked.
TEST(EffectScenario, ScriptedAnswerReachesTheHandler)
{
    struct Case {
        uint16_t answer;
        int lifePoints;
    };
    for (const Case c : {Case{1, kStartLifePoints + 500}, Case{0, kStartLifePoints}}) {
        SCOPED_TRACE(c.answer);
        for (bool alone : {true, false}) {
            SCOPED_TRACE(alone ? "handler called alone" : "activated");
            EffectScenario s(
                kTable, ScenarioSetup{}
                            .Spell(kAsker)
                            .Put({.side = 1, .place = kPileSpell, .id = kAsker, .faceUp = false, .state = kSlotArmed})
                            .Turn(1)
                            .Human({.popupAnswers = {c.answer}}));
            const ScenarioResult r = alone ? s.Call(Handler::Resolve, {1, kPileSpell}) : s.Activate({1, kPileSpell});
            ASSERT_TRUE(r.settled) << r.dump;
            ASSERT_EQ(s.Answers().asked.size(), 1u);
            EXPECT_EQ(s.Answers().asked[0].first, kPopupYesNo);
            EXPECT_EQ(Duel().Player(1).lifePoints, c.lifePoints);
            EXPECT_EQ(Has(r.changed, "players[1].lifePoints"), c.answer == 1);
            if (alone) {
                EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 1, 0}));
            }
        }
    }
}

// The local human is asked whether to answer the other side's activation. Yes, pointing at its
// set trap and confirming: the trap goes on the chain above the activation and resolves first.
// No: the trap stays set.
TEST(EffectScenario, HumanAnswersWithAPointedTrap)
{
    for (const uint16_t yes : {1, 0}) {
        SCOPED_TRACE(yes);
        EffectScenario s(
            kTable, DrawThenSummonSetup(1)
                        .Trap(kAnswer)
                        .Put({.side = 0, .place = kPileSpell + 1, .id = kAnswer, .faceUp = false, .state = kSlotArmed})
                        .Human({.popupAnswers = {yes},
                                .pointer = {{.side = 0, .pile = kPileSpell, .index = 1, .confirm = true}}}));
        const ScenarioResult r = s.Activate({1, kPileSpell});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(s.Answers().asked.size(), 1u);
        EXPECT_EQ(CardIndexOf(Duel().Slot(1, 0).card), s.Index(kMonster));
        EXPECT_EQ(Duel().Player(0).lifePoints, kStartLifePoints + 300 * yes);
        EXPECT_EQ(Duel().Player(0).graveyardCount, yes);
        EXPECT_EQ(CardIndexOf(Duel().Slot(0, kPileSpell + 1).card), yes ? 0 : s.Index(kAnswer));
        // The trap's gain comes before the draw: it resolved first.
        const auto at = [&](int number) {
            return std::find_if(r.commands.begin(), r.commands.end(),
                                [&](const DuelLogEntry& e) { return CommandNumber(e.code) == number; });
        };
        if (yes) {
            EXPECT_LT(at(CmdGainLifePoints), at(CmdDraw));
        }
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// A computer side with a card that could answer is asked through its pickers, not through a
// popup; when it passes, its trap stays set.
TEST(EffectScenario, ComputerSideIsAskedThroughItsPickers)
{
    EffectScenario s(kTable,
                     DrawThenSummonSetup(1)
                         .Trap(kAnswer)
                         .Put({.side = 0, .place = kPileSpell + 1, .id = kAnswer, .faceUp = false, .state = kSlotArmed})
                         .Computer(0));
    ChainAskRecorder pickers;
    const ScenarioResult r = s.Activate({1, kPileSpell});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(pickers.sides, std::vector<int>{0});
    EXPECT_TRUE(s.Answers().asked.empty());
    EXPECT_EQ(CardIndexOf(Duel().Slot(0, kPileSpell + 1).card), s.Index(kAnswer));
    EXPECT_EQ(CardIndexOf(Duel().Slot(1, 0).card), s.Index(kMonster));
    EXPECT_TRUE(s.BoardIsSound());
}

// The human's list-window pick reaches the handler that opened the window: the picked deck
// card, and only it, goes to the hand. Without a pick the window, which cannot close before one,
// stays: the rules wait, nothing is added and the scenario does not settle.
TEST(EffectScenario, ListWindowPickReachesTheHandler)
{
    struct Row {
        std::vector<std::vector<int>> picks;
        int picked; // deck position, -1 none
    };
    for (const Row& row : {Row{{{1}}, 1}, Row{{{0}}, 0}, Row{{}, -1}}) {
        SCOPED_TRACE(row.picked);
        EffectScenario s(kTable, ScenarioSetup{}
                                     .Spell(kSearcher)
                                     .Monster(kMonster)
                                     .Monster(kMonster + 1)
                                     .Put({.side = 0, .place = kPileSpell, .id = kSearcher})
                                     .Put({.side = 0, .place = kPileDeck, .id = kMonster})
                                     .Put({.side = 0, .place = kPileDeck, .id = kMonster + 1})
                                     .Human({.picks = row.picks}));
        SelectionRulesStub candidates;
        const CardEntry deck[2] = {EffectScenario::At(0, kPileDeck, 0), EffectScenario::At(0, kPileDeck, 1)};
        candidates.candidates = {{deck[0], 2}, {deck[1], 2}};
        const ScenarioResult r = s.Call(Handler::Resolve, {0, kPileSpell}, 300);
        EXPECT_EQ(r.settled, row.picked >= 0) << r.dump;
        ASSERT_EQ(s.Answers().selections.size(), 1u);
        EXPECT_EQ(s.Answers().selections[0], std::make_pair(7, 2));
        const DuelState& d = Duel();
        if (row.picked < 0) {
            EXPECT_EQ(s.UnpickedList(), 7);
            EXPECT_EQ(d.Player(0).handCount, 0);
            continue;
        }
        EXPECT_EQ(s.UnpickedList(), 0);
        ASSERT_EQ(d.Player(0).handCount, 1);
        EXPECT_EQ(DuelTest::Who(d.Player(0).hand[0]), deck[row.picked]);
        EXPECT_EQ(d.Player(0).deckCount, 1);
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// The set-up lands where the rows say: zones with face, position, counters and flags, piles in
// order, life points, the turn word, the computer sides, the pending options and the link below.
TEST(EffectScenario, SetupLaysOutTheBoard)
{
    EffectScenario s(kTable, ScenarioSetup{}
                                 .Monster(kMonster, {.atk = 2100})
                                 .Monster(kMonster + 2000, {.atk = 2100})
                                 .Trap(kAsker, 3)
                                 .Put({.side = 1, .place = 3, .id = kMonster, .faceUp = false, .defence = true})
                                 .Put({.side = 0, .place = 6, .id = kAsker, .counters = 3, .flags = 1u << 3})
                                 .Put({.side = 0, .place = kPileGraveyard, .id = kMonster})
                                 .Put({.side = 0, .place = kPileGraveyard, .id = kMonster + 2000, .owner = 1})
                                 .Modifier({.side = 1, .zone = 3, .sourceSide = 0, .sourceZone = 6, .kind = 2})
                                 .Life(1, 300)
                                 .Turn(1, 3)
                                 .Computer(1)
                                 .Option({.side = 1, .kind = 5, .value = 0x1234})
                                 .Option({.side = 0, .kind = 6, .value = 7})
                                 .Below({.side = 1, .place = 3, .argument = 9}));
    const DuelState& d = Duel();
    const FieldSlot& m = d.Slot(1, 3);
    EXPECT_EQ(CardIndexOf(m.card), s.Index(kMonster));
    EXPECT_EQ(m.state & (kSlotFaceUp | kSlotDefence), kSlotDefence);
    EXPECT_EQ(SlotCounter(d.Slot(0, 6).state), 3);
    EXPECT_TRUE(d.Slot(0, 6).flags & 1u << 3);
    ASSERT_EQ(m.modCount, 1);
    EXPECT_EQ(m.modSource[0], ZoneKey(0, 6));
    EXPECT_EQ(m.modKind[0] & 0xF, 2);
    ASSERT_EQ(d.Player(0).graveyardCount, 2);
    EXPECT_EQ(CardIndexOf(d.Player(0).graveyard[1]), s.Index(kMonster) + 1) << "the variant sits after its base";
    EXPECT_EQ(OwnerOf(d.Player(0).graveyard[1]), 1);
    EXPECT_EQ(d.Player(1).lifePoints, 300);
    EXPECT_EQ(d.Player(0).lifePoints, kStartLifePoints);
    EXPECT_EQ(d.turnState, 1 | 3 << 1);
    EXPECT_EQ(d.mode, 1u << 2);
    EXPECT_EQ(d.responseOptionHeader >> 8 & 0x7F, 2);
    EXPECT_EQ(d.responseOptionKind[0], 5);
    EXPECT_EQ(d.responseOptionValue[0], 0x1234u);
    EXPECT_EQ(d.responseOptionKind[1], 6);
    ASSERT_NE(s.BelowLink(), nullptr);
    EXPECT_EQ(s.BelowLink()->Card(), s.Index(kMonster));
    EXPECT_EQ(s.BelowLink()->Side(), 1);
    EXPECT_EQ(s.BelowLink()->Argument(), 9u);
    EXPECT_EQ(d.chainCount, 1);
    // Every placed card took its owner's next serial; new cards come after them.
    EXPECT_EQ(d.Player(0).nextUidSerial, 3);
    EXPECT_EQ(d.Player(1).nextUidSerial, 3);
    EXPECT_TRUE(s.BoardIsSound());
}

// The diff names each field that changed, and only those.
TEST(EffectScenario, DiffNamesTheChangedFields)
{
    static DuelState before{}, after{};
    before = Duel();
    after = before;
    EXPECT_TRUE(DuelStateDiff(before, after).empty());
    after.players[1].lifePoints ^= 1;
    after.chain[3].word[7] ^= 1;
    after.players[0].slots[11].flags ^= 4;
    after.resolveWork ^= 0x100;
    after.players[0].hand[79] ^= 1;
    EXPECT_EQ(DuelStateDiff(before, after),
              (std::vector<std::string>{"players[0].slots[11]", "players[0].hand", "players[1].lifePoints", "chain[3]",
                                        "resolveWork"}));
    after = before;
    after.reserved4 ^= 1;
    const std::vector<std::string> reserved = DuelStateDiff(before, after);
    ASSERT_EQ(reserved.size(), 1u);
    EXPECT_EQ(reserved[0].rfind("bytes ", 0), 0u);
}
