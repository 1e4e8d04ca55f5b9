// The cards that answer an activation on the chain, a summon's response offer or a phase point,
// each met by the event as a duel raises it: the computer (side 0) activates a real card (also
// in answer to the human's attack), or summons, or reaches the phase point, through the engine;
// the human's (side 1) set card is offered, the human answers yes and points at it, and the
// answer must land where the card's words say. Each row runs again with a no, which must leave
// the answer unused and let the event take its course.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../catalogue/catalogue_fixture.h"
#include "../resolve_fixture.h"
#include "answer_rows.h"
#include "duel/cpu/cpu.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/summon/pending_move.h"
#include "support/catalogue_cards.h"

namespace {

using namespace TestSupport;
using Catalogue::Cycle;
using Catalogue::InGraveyard;

constexpr uint16_t kMonster = 1600;   // a plain monster of level 4
constexpr uint16_t kMonster2 = 1601;  // a second plain monster
constexpr uint16_t kSetCard = 1700;   // a plain spell that does nothing
constexpr uint16_t kPlainTrap = 1701; // a plain trap that does nothing
constexpr uint32_t kSilenced = 1u << 5;
constexpr int kAnswerZone = 5;

const CardRowsRegistration kRegistered{1019, 1021, 1022, 1062, 1029, 1030, 1321, 1525, 1531, 1028, 1033,
                                       1247, 689,  1530, 1137, 1138, 1139, 1073, 1317, 1031, 1447};

// What the duel raises: side 0 activates the card at a place, or a routine of the engine runs.
struct Raise {
    int place = kPileHand; // side 0's card to activate (the hand: index 0)
    std::function<int()> step = {};
};

struct Row {
    const char* what;
    std::vector<uint16_t> cards;      // the real cards of the row, the answer among them, as the data kinds them
    std::vector<ScenarioPlace> board; // besides side 1's answer, set in spell/trap zone 5
    uint16_t answer;
    Raise raise;
    // The places side 1's pointer visits in turn, each with a confirm (the answer's own first).
    std::vector<PointerFrame> pointer;
    std::function<void(bool answered, const ScenarioResult&, const EffectScenario&)> expect;
    int turnPhase = 2;
    int answerPlace = kAnswerZone; // a monster's effect answers from a monster zone
    // The computer answers instead (the human's discard dialog is the duel screen's own); it
    // is asked, and answers by its tables, in the answered run only.
    bool computerAnswers = false;
    int turnPlayer = 0; // the human's turn when it raises the event itself (an attack)
    // What changes as the turn goes on after the answer (nothing when empty).
    Catalogue::LaterCheck later = {};
};

// Side 0 is the computer, as in a duel against it: its own choices are its pickers'.
class ChainAnswersTest : public ResolveFixture {
protected:
    ChainAnswersTest() { Cpu::Install(); }
    ~ChainAnswersTest() override { Cpu::Uninstall(); }

    static std::vector<DuelLogEntry> Negations(const ScenarioResult& r) { return All(r, CmdNegateCard); }
    static bool Negated(const ScenarioResult& r, int side, int zone)
    {
        for (const DuelLogEntry& e : Negations(r))
            if (SideOf(e) == side && e.a == zone)
                return true;
        return false;
    }

    static ScenarioSetup Setup(const Row& row, bool yes)
    {
        ScenarioSetup setup;
        for (const uint16_t id : row.cards)
            WithDataCard(setup, id);
        setup.Monster(kMonster).Monster(kMonster2).Spell(kSetCard).Trap(kPlainTrap);
        for (const ScenarioPlace& p : row.board)
            setup.Put(p);
        if (row.answerPlace == kAnswerZone)
            setup.Put({.side = 1, .place = kAnswerZone, .id = row.answer, .faceUp = false, .state = kSlotArmed});
        setup.Turn(row.turnPlayer, row.turnPhase).Computer(0);
        if (row.computerAnswers)
            setup.Computer(1);
        setup.localSide = 1;
        std::vector<PointerFrame> places = {{.side = 1,
                                             .pile = row.answerPlace == kAnswerZone ? kPileSpell : kPileMonster,
                                             .index = row.answerPlace == kAnswerZone ? 0 : row.answerPlace}};
        places.insert(places.end(), row.pointer.begin(), row.pointer.end());
        setup.Human({.popupAnswers = {static_cast<uint16_t>(yes ? 1 : 0), 1, 1, 1}, .pointer = Cycle(places)});
        return setup;
    }

    static ScenarioResult RaiseEvent(EffectScenario& s, const Row& row)
    {
        if (row.raise.step)
            return s.Run(row.raise.step, 3000);
        const ScenarioResult r = s.Activate({.side = 0, .place = row.raise.place}, 3000);
        EXPECT_TRUE(r.legal) << "side 0 cannot raise the event";
        return r;
    }

    // What the data kinds wrongly: a monster summoned from the hand, a card raised as a trap
    // (the rows that answer a trap), and an answer that is a spell, which no response window
    // offers.
    static std::string KindFaults(const Row& row)
    {
        const ScenarioSetup setup = Setup(row, true);
        std::vector<uint16_t> monsters;
        uint16_t raised = 0;
        for (const ScenarioPlace& p : row.board) {
            if (row.raise.step && p.side == 0 && p.place == kPileHand && Datagen::IsEffectCard(p.id))
                monsters.push_back(p.id);
            if (!row.raise.step && p.side == 0 && p.place == row.raise.place)
                raised = p.id;
        }
        std::string fault = AnswerRows::KindFaults(setup, {}, {});
        const auto add = [&fault](const std::string& more) {
            if (!more.empty())
                fault += (fault.empty() ? "" : ", ") + more;
        };
        for (uint16_t id : monsters)
            add(AnswerRows::KindFaults(ScenarioSetup{}, {id}));
        if (raised != 0 && std::string(row.what).find("a trap") != std::string::npos)
            add(AnswerRows::KindFaults(ScenarioSetup{}, {}, {raised}));
        if (DataCard(row.answer).kind == ScenarioCard::Kind::Spell)
            add(std::to_string(row.answer) + " is generated as a spell");
        return fault;
    }

    void RunRows(const std::vector<Row>& rows)
    {
        for (const Row& row : rows)
            for (bool yes : {true, false}) {
                if (row.computerAnswers && !yes)
                    continue;
                SCOPED_TRACE(std::string(row.what) + (yes ? ", answered" : ", passed"));
                if (const std::string fault = KindFaults(row); !fault.empty()) {
                    if (yes)
                        AnswerRows::RowsWithKindFaults().push_back(std::string(row.what) + ": " + fault);
                    continue;
                }
                EffectScenario s(Table(), Setup(row, yes));
                Catalogue::BoardWatch watch(row.answer);
                const ScenarioResult r = RaiseEvent(s, row);
                if (!r.settled || (!row.computerAnswers && s.Answers().asked.empty())) {
                    ADD_FAILURE() << (r.settled ? "side 1 was never asked" : r.dump);
                    continue;
                }
                // A set answer is turned face up when it is activated, and only then.
                bool turnedUp = false;
                for (const DuelLogEntry& e : All(r, CmdFlipSummon))
                    turnedUp = turnedUp || (SideOf(e) == 1 && e.a == kAnswerZone);
                if (row.answerPlace == kAnswerZone)
                    EXPECT_EQ(turnedUp, yes) << "the answer was " << (yes ? "not " : "") << "activated";
                watch.StartReading();
                row.expect(yes, r, s);
                watch.Compare(yes ? "after the answer" : "after the event, unanswered");
                {
                    // The turns go on as in a duel: the phase hooks and watchers act.
                    const Catalogue::RealContinuousEffects continuous;
                    watch.FollowTheTurn(s, row.later);
                }
                EXPECT_TRUE(s.BoardIsSound());
            }
    }
};

// ---------------------------------------------------------------- activations answered

// The human's battle, on its second turn, up to the end of its first attack: its monster
// attacks through the pointer, the attack's answers resolve and the damage is done.
int HumanAttacks()
{
    Duel().turnCounter = 1;
    BattleStep(1);
    return Duel().Player(1).attackedMask != 0 ? 1 : 0;
}

TEST_F(ChainAnswersTest, AnswersToAnActivation)
{
    const ScenarioPlace ownMonster{.side = 0, .place = 0, .id = kMonster};
    const ScenarioPlace theirMonster{.side = 1, .place = 0, .id = kMonster};
    const ScenarioPlace theirSet{.side = 1, .place = 6, .id = kSetCard, .faceUp = false};
    // Card 335 sends every monster on the field to the graveyard: answered, both stay.
    const auto monstersStay = [](bool answered, const ScenarioResult&, const EffectScenario&) {
        EXPECT_EQ(Occupied(0, 0), answered);
        EXPECT_EQ(Occupied(1, 0), answered);
        EXPECT_EQ(InGraveyard(0, 335), 1);
    };
    const std::vector<Row> rows = {
        {"1019 answers 335",
         {335, 1019},
         {{.side = 0, .place = kPileHand, .id = 335}, ownMonster, theirMonster},
         1019,
         {},
         {},
         [](bool answered, const ScenarioResult&, const EffectScenario&) {
             EXPECT_FALSE(Occupied(0, 0)) << "their monsters go either way";
             EXPECT_EQ(Occupied(1, 0), answered) << "335 is negated";
             EXPECT_EQ(InGraveyard(1, 1019), answered ? 1 : 0);
             EXPECT_EQ(Hand(0), 0) << "335 played";
             EXPECT_EQ(Graveyard(0), 2) << "335 and its player's monster";
         }},
        {"1021 answers 1008",
         {1008, 1021},
         {{.side = 0, .place = kPileHand, .id = 1008}, {.side = 0, .place = kPileGraveyard, .id = kMonster}},
         1021,
         {},
         {},
         [](bool answered, const ScenarioResult& r, const EffectScenario&) {
             EXPECT_EQ(Occupied(0, 0), !answered) << "the summon is negated";
             EXPECT_EQ(Negated(r, 0, 5), answered);
             EXPECT_EQ(Hand(0), 0) << "1008 played";
             EXPECT_EQ(Graveyard(0), answered ? 2 : 1) << "1008, and the monster it would bring back";
         }},
        {"1022 answers 336",
         {336, 1022},
         {{.side = 0, .place = kPileHand, .id = 336}, ownMonster, theirMonster},
         1022,
         {},
         {},
         [](bool answered, const ScenarioResult&, const EffectScenario&) {
             EXPECT_EQ(Occupied(0, 0), !answered) << "its player's monsters go";
             EXPECT_EQ(Occupied(1, 0), answered) << "336 is negated";
             EXPECT_EQ(InGraveyard(1, 1022), answered ? 1 : 0) << "1022 goes along";
             EXPECT_EQ(Hand(0), 0) << "336 played";
             EXPECT_EQ(Graveyard(0), answered ? 2 : 1) << "336, and its player's monster when answered";
         }},
        {"1062 answers 671",
         {671, 1062},
         {{.side = 0, .place = 6, .id = 671, .faceUp = false, .state = kSlotArmed},
          {.side = 0, .place = 7, .id = kSetCard, .faceUp = false},
          theirSet},
         1062,
         {.place = 6},
         {},
         [](bool answered, const ScenarioResult&, const EffectScenario&) {
             EXPECT_EQ(Occupied(0, 7), !answered) << "its player's spells and traps go";
             EXPECT_EQ(Occupied(1, 6), answered) << "671 is negated";
             EXPECT_FALSE(Occupied(0, 6)) << "671 used";
             EXPECT_EQ(Graveyard(0), answered ? 2 : 1);
             EXPECT_EQ(Graveyard(1) - InGraveyard(1, 1062), answered ? 0 : 1);
         }},
        {"1029 answers a spell, a card discarded",
         {335, 1029},
         {{.side = 0, .place = kPileHand, .id = 335},
          ownMonster,
          theirMonster,
          {.side = 1, .place = kPileHand, .id = kMonster2}},
         1029,
         {},
         {},
         [&](bool answered, const ScenarioResult& r, const EffectScenario& s) {
             monstersStay(answered, r, s);
             EXPECT_EQ(Hand(1), 0);
             EXPECT_EQ(InGraveyard(1, kMonster2), 1);
             EXPECT_EQ(Hand(0), 0) << "335 played";
         },
         2,
         kAnswerZone,
         true},
        {"1030 answers a trap, 1000 paid",
         {671, 1030},
         {{.side = 0, .place = 6, .id = 671, .faceUp = false, .state = kSlotArmed}, theirSet},
         1030,
         {.place = 6},
         {},
         [](bool answered, const ScenarioResult& r, const EffectScenario&) {
             EXPECT_EQ(Occupied(1, 6), answered) << "671 is negated";
             EXPECT_EQ(Negated(r, 0, 6), answered);
             EXPECT_EQ(Life(1), answered ? kStartLifePoints - 1000 : kStartLifePoints);
             EXPECT_EQ(InGraveyard(0, 671), 1);
             EXPECT_FALSE(Occupied(0, 6));
             EXPECT_EQ(Graveyard(1) - InGraveyard(1, 1030), answered ? 0 : 1) << "their set card, when 671 acts";
         }},
        {"1321 answers a spell its player cannot pay for",
         {335, 1321},
         {{.side = 0, .place = kPileHand, .id = 335}, ownMonster, theirMonster},
         1321,
         {},
         {},
         [](bool answered, const ScenarioResult&, const EffectScenario&) {
             EXPECT_EQ(Catalogue::Hand(0), 0) << "335 was played";
             EXPECT_EQ(Catalogue::Occupied(0, 0), answered) << "negated, 335 sends no monster away";
             EXPECT_EQ(Catalogue::Occupied(1, 0), answered);
             EXPECT_EQ(Catalogue::Graveyard(1), 1) << "1321, or the monster 335 sent";
             EXPECT_EQ(Catalogue::Graveyard(0), answered ? 1 : 2) << "335, and unanswered the monster it sent";
         }},
        {"1321 answers a spell its player pays for with a spell",
         {335, 1321},
         {{.side = 0, .place = kPileHand, .id = 335},
          {.side = 0, .place = kPileHand, .id = kSetCard},
          ownMonster,
          theirMonster},
         1321,
         {},
         {},
         [](bool answered, const ScenarioResult&, const EffectScenario&) {
             EXPECT_FALSE(Catalogue::Occupied(0, 0)) << "335 resolves";
             EXPECT_FALSE(Catalogue::Occupied(1, 0));
             EXPECT_EQ(Catalogue::Graveyard(1), answered ? 2 : 1) << "the monster, and 1321 when used";
             EXPECT_EQ(Catalogue::Hand(0), answered ? 0 : 1);
             EXPECT_EQ(InGraveyard(0, kSetCard), answered ? 1 : 0) << "the spell paid";
         }},
        {"1525 answers a spell in the other turn",
         {335, 1525},
         {{.side = 0, .place = kPileHand, .id = 335}, ownMonster, {.side = 1, .place = 1, .id = 1525}},
         1525,
         {},
         {},
         [](bool answered, const ScenarioResult&, const EffectScenario&) {
             EXPECT_EQ(Occupied(0, 0), answered) << "335 is destroyed before it resolves";
             EXPECT_EQ(InGraveyard(1, 1525), 1) << "sent as the cost, or by 335";
             EXPECT_EQ(InGraveyard(0, 335), 1);
             EXPECT_EQ(Hand(0), 0) << "335 played from the hand";
         },
         2,
         1},
        {"1531 answers a spell that targets a monster",
         {319, 1531},
         {{.side = 0, .place = kPileHand, .id = 319}, {.side = 1, .place = 0, .id = kMonster, .defence = true}},
         1531,
         {},
         {{.side = 1, .pile = kPileMonster, .index = 0}},
         [](bool answered, const ScenarioResult&, const EffectScenario&) {
             EXPECT_EQ(Defence(1, 0), answered) << "319 is destroyed before it turns the monster";
             EXPECT_EQ(InGraveyard(0, 319), 1);
             EXPECT_EQ(Hand(0), 0) << "319 played from the hand";
         }},
        {"1028 answers a spell, half the life points paid",
         {335, 1028},
         {{.side = 0, .place = kPileHand, .id = 335}, ownMonster, theirMonster},
         1028,
         {},
         {},
         [&](bool answered, const ScenarioResult& r, const EffectScenario& s) {
             monstersStay(answered, r, s);
             EXPECT_EQ(Life(1), answered ? kStartLifePoints / 2 : kStartLifePoints);
             EXPECT_EQ(Hand(0), 0) << "335 played";
             EXPECT_EQ(Graveyard(1) - InGraveyard(1, 1028), answered ? 0 : 1);
         }},
        {"1028 answers a trap",
         {671, 1028},
         {{.side = 0, .place = 6, .id = 671, .faceUp = false, .state = kSlotArmed}, theirSet},
         1028,
         {.place = 6},
         {},
         [](bool answered, const ScenarioResult& r, const EffectScenario&) {
             EXPECT_EQ(Occupied(1, 6), answered) << "671 is negated";
             EXPECT_EQ(Negated(r, 0, 6), answered);
             EXPECT_EQ(Life(1), answered ? kStartLifePoints / 2 : kStartLifePoints);
             EXPECT_FALSE(Occupied(0, 6)) << "671 used";
             EXPECT_EQ(Graveyard(0), 1);
             EXPECT_EQ(Graveyard(1) - InGraveyard(1, 1028), answered ? 0 : 1);
         }},
        {"1033 answers a trap: face-up traps are negated",
         {671, 1033},
         {{.side = 0, .place = 6, .id = 671, .faceUp = false, .state = kSlotArmed}, theirSet},
         1033,
         {.place = 6},
         {},
         [](bool answered, const ScenarioResult& r, const EffectScenario&) {
             EXPECT_EQ(Negated(r, 0, 6), answered);
             EXPECT_EQ(Occupied(1, 6), answered) << "671 does nothing";
             EXPECT_FALSE(Occupied(0, 6)) << "671 used";
             EXPECT_EQ(Graveyard(0), 1);
             EXPECT_EQ(Graveyard(1) - InGraveyard(1, 1033), answered ? 0 : 1) << "their set card, when 671 acts";
         }},
        {"1247 turns 338 onto the other player",
         {338, 1247},
         {{.side = 0, .place = 6, .id = 338, .faceUp = false, .state = kSlotArmed}},
         1247,
         {.place = 6},
         {},
         [](bool answered, const ScenarioResult&, const EffectScenario&) {
             EXPECT_EQ(Catalogue::Life(0), answered ? kStartLifePoints : kStartLifePoints + 500);
             EXPECT_EQ(Catalogue::Life(1), answered ? kStartLifePoints + 500 : kStartLifePoints);
             EXPECT_FALSE(Catalogue::Occupied(0, 6));
             EXPECT_EQ(InGraveyard(0, 338), 1);
         }},
        {"689 answers 1004 aimed at a face-up trap",
         {1004, 689},
         {{.side = 0, .place = 6, .id = 1004, .faceUp = false, .state = kSlotArmed},
          {.side = 1, .place = 7, .id = kPlainTrap}},
         689,
         {.place = 6},
         {{.side = 1, .pile = kPileSpell, .index = 2}},
         [](bool answered, const ScenarioResult&, const EffectScenario&) {
             EXPECT_EQ(Catalogue::Occupied(1, 7), answered) << "the face-up trap 1004 aims at is spared";
             EXPECT_EQ(Catalogue::Graveyard(1), 1) << (answered ? "689 used" : "the trap");
             EXPECT_EQ(Catalogue::IdAt(0, 6), 0) << "1004 used";
             EXPECT_EQ(Catalogue::Graveyard(0), 1);
         }},
        {"689 answers 671, which sweeps its traps",
         {671, 689},
         {{.side = 0, .place = 6, .id = 671, .faceUp = false, .state = kSlotArmed},
          {.side = 1, .place = 7, .id = kPlainTrap, .faceUp = false},
          {.side = 1, .place = 8, .id = kPlainTrap},
          {.side = 1, .place = 9, .id = kSetCard, .faceUp = false}},
         689,
         {.place = 6},
         {},
         [](bool answered, const ScenarioResult&, const EffectScenario&) {
             EXPECT_EQ(Catalogue::Occupied(1, 7), answered) << "the set trap";
             EXPECT_EQ(Catalogue::Occupied(1, 8), answered) << "the face-up trap";
             EXPECT_FALSE(Catalogue::Occupied(1, 9)) << "a spell is not spared";
             EXPECT_EQ(Catalogue::Graveyard(1), answered ? 2 : 4) << "the spell, and 689 itself";
             EXPECT_EQ(Catalogue::IdAt(0, 6), 0) << "671 used";
             EXPECT_EQ(Catalogue::Graveyard(0), 1);
         }},
        // 1004 aimed at its own player's face-up trap (the only face-up trap there is): 689 may answer,
        // but the trap is not its player's and goes.
        {"689 answers 1004 aimed at its player's own face-up trap",
         {1004, 689},
         {{.side = 0, .place = 6, .id = 1004, .faceUp = false, .state = kSlotArmed},
          {.side = 0, .place = 7, .id = kPlainTrap}},
         689,
         {.place = 6},
         {},
         [](bool answered, const ScenarioResult&, const EffectScenario&) {
             EXPECT_FALSE(Catalogue::Occupied(0, 7)) << "1004's player's own trap is not spared";
             EXPECT_EQ(Catalogue::IdAt(0, 6), 0) << "1004 used";
             EXPECT_EQ(Catalogue::Graveyard(0), 2) << "1004 and the trap";
             EXPECT_EQ(Catalogue::Graveyard(1), answered ? 1 : 0) << "689 used";
         }},
        // 1061 sweeps both sides: 689 spares its own player's traps only, and shows its own set ones
        // (the picture turned face up a moment, the card shown); 1061's player's traps go unshown.
        {"689 answers 1061, which sweeps both sides' traps",
         {1061, 689},
         {{.side = 0, .place = kPileHand, .id = 1061},
          {.side = 0, .place = 7, .id = kPlainTrap, .faceUp = false},
          {.side = 0, .place = 8, .id = kPlainTrap},
          {.side = 1, .place = 7, .id = kPlainTrap, .faceUp = false},
          {.side = 1, .place = 8, .id = kPlainTrap}},
         689,
         {},
         {},
         [](bool answered, const ScenarioResult& r, const EffectScenario&) {
             EXPECT_EQ(Catalogue::Occupied(1, 7), answered) << "689's player's set trap";
             EXPECT_EQ(Catalogue::Occupied(1, 8), answered) << "689's player's face-up trap";
             EXPECT_FALSE(Catalogue::FaceUp(1, 7) && answered) << "set again";
             EXPECT_FALSE(Catalogue::Occupied(0, 7)) << "1061's player's own set trap is not spared";
             EXPECT_FALSE(Catalogue::Occupied(0, 8)) << "nor its face-up one";
             EXPECT_EQ(Catalogue::Graveyard(0), 3) << "1061 and its player's two traps";
             EXPECT_EQ(Catalogue::Graveyard(1), answered ? 1 : 3) << "689 itself, or the traps";
             EXPECT_EQ(Hand(0), 0) << "1061 played";
             // What is shown: the picture of a set trap turned face up and back, and the card
             // shown to a side.
             std::vector<std::pair<int, int>> flipped, shown;
             for (const DuelLogEntry& e : All(r, CmdFlipCard))
                 if (e.c == 256 && e.b == 1)
                     flipped.emplace_back(SideOf(e), e.a);
             for (const DuelLogEntry& e : All(r, CmdRevealCard))
                 shown.emplace_back(SideOf(e), e.a);
             using Shown = std::vector<std::pair<int, int>>;
             const Shown turnedUp = answered ? Shown{{1, 7}} : Shown{};
             const Shown toPlayer = answered ? Shown{{1, kPlainTrap}} : Shown{};
             EXPECT_EQ(flipped, turnedUp) << "only 689's player's set trap is turned up";
             EXPECT_EQ(shown, toPlayer) << "and shown to 689's player";
         }},
        {"1530 answers a flip effect",
         {1435, 1530},
         {{.side = 0, .place = 3, .id = 1435, .faceUp = false, .defence = true},
          {.side = 0, .place = kPileDeck, .id = kMonster},
          {.side = 0, .place = kPileDeck, .id = kMonster},
          {.side = 0, .place = kPileDeck, .id = kMonster}},
         1530,
         {.step =
              [] {
                  DuelEvent::BeginFieldTarget(0, 3);
                  return 1;
              }},
         {},
         [](bool answered, const ScenarioResult&, const EffectScenario&) {
             EXPECT_EQ(Life(1), answered ? kStartLifePoints : kStartLifePoints - 800) << "1435's damage";
             EXPECT_EQ(IdAt(1, kAnswerZone), 1530) << "it stays";
             EXPECT_EQ(FaceUp(1, kAnswerZone), answered);
             EXPECT_TRUE(FaceUp(0, 3)) << "1435 flipped";
             EXPECT_EQ(Deck(0), 0) << "1435's cost, paid either way";
             EXPECT_EQ(Banished(0), 3);
         },
         2,
         kAnswerZone,
         false,
         0,
         // Left set, 1530 is used by its player later in the turn (the human's script says yes).
         [](Catalogue::Later when) {
             if (when == Catalogue::Later::EndOfTurn)
                 FaceUp(1, kAnswerZone);
         }},
        {"1137 answers a field spell",
         {329, 1137},
         {{.side = 0, .place = kPileHand, .id = 329}},
         1137,
         {},
         {},
         [](bool answered, const ScenarioResult& r, const EffectScenario&) {
             EXPECT_EQ(Catalogue::Hand(0), 0);
             EXPECT_EQ(Catalogue::IdAt(0, kPileField), 329);
             EXPECT_EQ((Duel().Slot(0, kPileField).flags & kSilenced) != 0, answered);
             EXPECT_EQ(Negated(r, 0, kPileField), answered);
         },
         2,
         kAnswerZone,
         false,
         0,
         [](Catalogue::Later when) {
             if (when == Catalogue::Later::EndOfTurn)
                 EXPECT_EQ(Duel().IsSilenced(0, kPileField, CardIndexOf(Duel().Slot(0, kPileField).card)), 0)
                     << "negated until the end of the turn";
         }},
        {"1138 answers an equip spell",
         {1060, 1138},
         {{.side = 0, .place = kPileHand, .id = 1060}, ownMonster},
         1138,
         {},
         {},
         [](bool answered, const ScenarioResult& r, const EffectScenario&) {
             EXPECT_EQ(Catalogue::Hand(0), 0);
             EXPECT_EQ(Catalogue::IdAt(0, 5), 1060);
             EXPECT_EQ((Duel().Slot(0, 5).flags & kSilenced) != 0, answered);
             EXPECT_EQ(Negated(r, 0, 5), answered);
             EXPECT_EQ(Catalogue::Atk(0, 0), answered ? 1000 : 1700) << "1060 gives 700 ATK unless negated";
         },
         2,
         kAnswerZone,
         false,
         0,
         [](Catalogue::Later when) {
             if (when == Catalogue::Later::EndOfTurn)
                 EXPECT_EQ(Duel().IsSilenced(0, 5, CardIndexOf(Duel().Slot(0, 5).card)), 0)
                     << "negated until the end of the turn";
             // Once the turn is over 1060 gives its 700 ATK (answered, no longer negated); its counter
             // of the player's standby phase then takes 200 of the gain.
             if (when == Catalogue::Later::EndOfTurn)
                 EXPECT_EQ(Catalogue::Atk(0, 0), 1700);
             if (when == Catalogue::Later::YourNextTurn)
                 EXPECT_EQ(Catalogue::Atk(0, 0), 1500);
         }},
        // The human's monster attacks, the computer answers with its equip trap 650, and 1139
        // answers 650's activation.
        {"1139 answers 650 activated against an attack",
         {650, 1139},
         {{.side = 1, .place = 0, .id = kMonster},
          {.side = 0, .place = 0, .id = kMonster2},
          {.side = 0, .place = 6, .id = 650, .faceUp = false, .state = kSlotArmed}},
         1139,
         {.step = [] { return HumanAttacks(); }},
         {{.side = 1, .pile = kPileMonster, .index = 0}, {.side = 0, .pile = kPileMonster, .index = 0}},
         [](bool answered, const ScenarioResult& r, const EffectScenario&) {
             EXPECT_EQ(Negated(r, 0, 6), answered) << "the face-up equip trap is negated";
             EXPECT_EQ(All(r, CmdChangePosition).empty(), answered) << "650 turns the attacker only unanswered";
             EXPECT_EQ(Catalogue::Defence(1, 0), !answered);
             EXPECT_EQ(Catalogue::Occupied(0, 6), !answered);
             EXPECT_EQ(Catalogue::Atk(0, 0), answered ? 1000 : 1500) << "650 gives 500 ATK unless negated";
             EXPECT_EQ(InGraveyard(1, 1139), answered ? 1 : 0);
             EXPECT_EQ(InGraveyard(0, 650), answered ? 1 : 0) << "negated, it goes to the graveyard";
         },
         3,
         kAnswerZone,
         false,
         1},
    };
    RunRows(rows);
    EXPECT_NO_KIND_FAULTS();
}

// Card 1073 and card 1317 point the spell they answer at another monster.
TEST_F(ChainAnswersTest, RedirectsOfAnActivation)
{
    const std::vector<Row> rows = {
        {"1073 moves 319 to another monster",
         {319, 1073},
         {{.side = 0, .place = kPileHand, .id = 319},
          {.side = 1, .place = 0, .id = kMonster, .defence = true},
          {.side = 1, .place = 1, .id = kMonster, .defence = true}},
         1073,
         {},
         {{.side = 1, .pile = kPileMonster, .index = 0}, {.side = 1, .pile = kPileMonster, .index = 1}},
         [](bool answered, const ScenarioResult&, const EffectScenario&) {
             EXPECT_EQ(Defence(1, 0), !answered);
             EXPECT_EQ(Defence(1, 1), answered) << "the computer aims 319 at zone 1";
             EXPECT_EQ(Hand(0), 0) << "319 played";
             EXPECT_EQ(InGraveyard(0, 319), 1);
         }},
        {"1317 moves 319 to another of its monsters",
         {319, 1317},
         {{.side = 0, .place = kPileHand, .id = 319},
          {.side = 1, .place = 0, .id = kMonster, .defence = true},
          {.side = 1, .place = 1, .id = kMonster, .defence = true}},
         1317,
         {},
         {{.side = 1, .pile = kPileMonster, .index = 0}, {.side = 1, .pile = kPileMonster, .index = 1}},
         [](bool answered, const ScenarioResult&, const EffectScenario&) {
             EXPECT_EQ(Catalogue::Defence(1, 0), !answered);
             EXPECT_EQ(Catalogue::Defence(1, 1), answered) << "the computer aims 319 at zone 1";
             EXPECT_EQ(Catalogue::Hand(0), 0);
             EXPECT_EQ(InGraveyard(0, 319), 1);
         }},
    };
    RunRows(rows);
    EXPECT_NO_KIND_FAULTS();
}

// ---------------------------------------------------------------- a summon's response offer

TEST_F(ChainAnswersTest, AnswersToASummon)
{
    const auto summonedGoes = [](int zone) {
        return [zone](bool answered, const ScenarioResult& r, const EffectScenario&) {
            EXPECT_EQ(Occupied(0, zone), !answered);
            EXPECT_EQ(Negated(r, 0, zone), answered);
        };
    };
    const ScenarioPlace theirMonster{.side = 1, .place = 0, .id = kMonster2};
    // 1031's cost is another monster, sent to the graveyard.
    const auto sentAndSummonedGoes = [summonedGoes](int zone) {
        return [zone, summonedGoes](bool answered, const ScenarioResult& r, const EffectScenario& s) {
            summonedGoes(zone)(answered, r, s);
            EXPECT_EQ(Occupied(1, 0), !answered);
            EXPECT_EQ(Hand(0), 0) << "the summoned monster left the hand";
            EXPECT_EQ(Graveyard(0), answered ? 1 : 0) << "the summoned monster destroyed";
            EXPECT_EQ(Graveyard(1) - InGraveyard(1, 1031), answered ? 1 : 0) << "the monster it costs";
        };
    };
    const auto normalSummon = [] {
        DuelEvent::BeginNormalSummon(0, 0, 2, 0, 1);
        return 1;
    };
    const std::vector<Row> rows = {
        {"1031 answers a normal summon, another monster sent",
         {1031},
         {{.side = 0, .place = kPileHand, .id = kMonster}, theirMonster},
         1031,
         {.step = normalSummon},
         {{.side = 1, .pile = kPileMonster, .index = 0}},
         sentAndSummonedGoes(2)},
        {"1031 answers a flip summon, another monster sent",
         {1031},
         {{.side = 0, .place = 3, .id = kMonster, .faceUp = false, .defence = true}, theirMonster},
         1031,
         {.step =
              [] {
                  DuelEvent::BeginFieldTarget(0, 3);
                  return 1;
              }},
         {{.side = 1, .pile = kPileMonster, .index = 0}},
         sentAndSummonedGoes(3)},
        {"1031 answers a summon by the card's own procedure",
         {1520, 1031},
         {{.side = 0, .place = kPileHand, .id = 1520}, theirMonster},
         1031,
         {.step =
              [] {
                  DuelEvent::BeginProcedureSummon(0, 0, 4, 0, 1);
                  return 1;
              }},
         {{.side = 1, .pile = kPileMonster, .index = 0}},
         sentAndSummonedGoes(4)},
        {"1028 answers a normal summon, half the life points paid",
         {1028},
         {{.side = 0, .place = kPileHand, .id = kMonster}},
         1028,
         {.step = normalSummon},
         {},
         [&](bool answered, const ScenarioResult& r, const EffectScenario& s) {
             summonedGoes(2)(answered, r, s);
             EXPECT_EQ(Life(1), answered ? kStartLifePoints / 2 : kStartLifePoints);
             EXPECT_EQ(Hand(0), 0) << "the summoned monster left the hand";
             EXPECT_EQ(Graveyard(0), answered ? 1 : 0) << "the summoned monster destroyed";
         }},
    };
    RunRows(rows);
    EXPECT_NO_KIND_FAULTS();
}

// ---------------------------------------------------------------- phase points

TEST_F(ChainAnswersTest, AnswersToAPhasePoint)
{
    const std::vector<Row> rows = {
        // A set trap answers the draw; a normal spell such as 338, of the same family, is used
        // only in its player's own main phase.
        {"1447 after the other player's draw",
         {1447},
         {{.side = 0, .place = kPileDeck, .id = kMonster}, {.side = 1, .place = kPileDeck, .id = kMonster2}},
         1447,
         {.step = [] { return DrawStep(); }},
         {},
         [](bool answered, const ScenarioResult&, const EffectScenario&) {
             EXPECT_EQ(Hand(0), 1) << "the turn player's draw";
             EXPECT_EQ(Deck(0), 0);
             EXPECT_EQ(Hand(1), answered ? 1 : 0) << "its player draws";
             EXPECT_EQ(Deck(1), answered ? 0 : 1);
         },
         0,
         kAnswerZone,
         false,
         0,
         // Left set, 1447 is used by its player later in the turn (the human's script says yes).
         [](Catalogue::Later when) {
             if (when == Catalogue::Later::EndOfTurn) {
                 Hand(1);
                 Deck(1);
                 Graveyard(1);
                 Occupied(1, kAnswerZone);
             }
         }},
        {"671 in the other player's end phase",
         {671},
         {{.side = 0, .place = 6, .id = kSetCard, .faceUp = false}},
         671,
         {.step = [] { return EndStep(); }},
         {},
         [](bool answered, const ScenarioResult&, const EffectScenario&) {
             EXPECT_EQ(Catalogue::Occupied(0, 6), !answered);
             EXPECT_EQ(Catalogue::Graveyard(0), answered ? 1 : 0);
         },
         5},
        {"1017 at the end of the other player's battle phase",
         {1017},
         {{.side = 1, .place = 1, .id = 1017}, {.side = 1, .place = kPileHand, .id = kMonster2}},
         1017,
         {.step = [] { return BattleStep(0); }},
         {{.side = 1, .pile = kPileHand, .index = 0}},
         [](bool answered, const ScenarioResult&, const EffectScenario&) {
             EXPECT_EQ(Hand(1), answered ? 0 : 1);
             EXPECT_EQ(Duel().CountMonsters(1), answered ? 2 : 1) << "the hand monster is normal summoned";
             EXPECT_EQ(Occupied(1, 0), answered) << "into the first free zone";
             EXPECT_EQ(Life(1), answered ? kStartLifePoints - 500 : kStartLifePoints);
         },
         3,
         1},
    };
    RunRows(rows);
    EXPECT_NO_KIND_FAULTS();
}

} // namespace
