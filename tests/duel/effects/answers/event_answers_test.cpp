#include <gtest/gtest.h>

#include <vector>

#include "answer_rows.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/log/duel_commands.h"
#include "support/catalogue_cards.h"

namespace {

using namespace TestSupport;
using AnswerRows::AnswerWith;
using AnswerRows::FaceUp;
using AnswerRows::IdAt;
using AnswerRows::Once;
using AnswerRows::Play;
using AnswerRows::Row;
using AnswerRows::StillSet;
using AnswerRows::Twice;
using AnswerRows::Used;

// Cards leaving the field, effect damage, draws, discards, mills and attachments, answered by
// the cards that wait for them.
class EventAnswersTest : public ResolveFixture {};

constexpr uint16_t kMonster = 1600;
constexpr uint16_t kContinuousSpell = 1702;
constexpr uint16_t kContinuousTrap = 1704;
constexpr uint16_t kFiller = 1705;
constexpr uint16_t kLowMonster = 1706;

const CardRowsRegistration kRegistered{1134, 1135, 1149, 1140, 1304, 1141, 1142, 1136, 462, 533, 478, 1042, 198};

// The actor of a move made by side's card in zone: what a resolving spell hands the mover.
ChainLink ActorAt(int side, int zone) { return DuelAct::Actor(side, CardIndexOf(Duel().Slot(side, zone).card)); }

// Side 1's set card in zone 5 answers; side 0 has a face-up spell in zone 6, the target.
ScenarioSetup LeaveBoard(uint16_t answer)
{
    ScenarioSetup b;
    WithDataCard(b, answer).Put({.side = 1, .place = 5, .id = answer, .faceUp = false, .state = kSlotArmed});
    b.Spell(kContinuousSpell, 3).Trap(kContinuousTrap, 3).Spell(kFiller);
    b.Put({.side = 1, .place = 7, .id = kContinuousSpell}).Put({.side = 1, .place = 8, .id = kContinuousTrap});
    b.Put({.side = 0, .place = 6, .id = kFiller});
    return b;
}

// Cards 1134 and 1135 answer the other side sending their side's spell or trap from the field
// to the graveyard, and send the target card away; 1149 answers a monster of theirs returned
// to the hand, and returns every monster.
TEST_F(EventAnswersTest, LeavingTheFieldIsAnsweredByTheCardsThatWaitForIt)
{
    auto sentBy = [](int actingSide, int zone) {
        return Once(
            [=] { DuelAct::SendZoneToGraveyard(ActorAt(actingSide == 0 ? 0 : 1, actingSide == 0 ? 6 : 7), 1, zone); });
    };
    // The event's own move: side 1's card of zone 7 or 8 left for the graveyard (or the hand).
    // With the answer used, it lies in the graveyard beside the card sent.
    auto eventMove = [](int zone, int pile, bool used) {
        EXPECT_FALSE(Catalogue::Occupied(1, zone));
        if (pile == kPileHand)
            EXPECT_EQ(Catalogue::Hand(1), 1);
        else
            EXPECT_EQ(Catalogue::Graveyard(1), used ? 2 : 1);
    };
    auto targetSent = [eventMove](uint16_t id, int zone) {
        return [id, zone, eventMove](EffectScenario&, const ScenarioResult&) {
            EXPECT_TRUE(Used(1, 5, id));
            EXPECT_TRUE(Catalogue::Empty(0, 6)) << "the target";
            EXPECT_EQ(Catalogue::InGraveyard(0, kFiller), 1);
            eventMove(zone, kPileGraveyard, true);
        };
    };
    auto kept = [eventMove](uint16_t id, int zone, int pile = kPileGraveyard) {
        return [id, zone, pile, eventMove](EffectScenario&, const ScenarioResult&) {
            EXPECT_TRUE(StillSet(1, 5, id));
            EXPECT_EQ(IdAt(0, 6), kFiller);
            eventMove(zone, pile, false);
        };
    };
    auto computer = [](uint16_t id) { return [id](ScenarioSetup& b) { b = LeaveBoard(id).Computer(1); }; };
    const std::vector<Row> rows = {
        {"1134, a spell sent by the other side", computer(1134), sentBy(0, 7), targetSent(1134, 7), true},
        {"1134, a trap", computer(1134), sentBy(0, 8), kept(1134, 8), true},
        {"1134, a spell its own side sent", computer(1134), sentBy(1, 7), kept(1134, 7), true},
        {"1135, a trap sent by the other side", computer(1135), sentBy(0, 8), targetSent(1135, 8), true},
        {"1135, a spell", computer(1135), sentBy(0, 7), kept(1135, 7), true},
        {"1134, a spell returned to the hand", computer(1134),
         Once([] { DuelAct::ReturnZoneCardToHand(ActorAt(0, 6), 1, 7); }), kept(1134, 7, kPileHand), true},
    };
    for (const Row& row : rows)
        Play(row);
    EXPECT_NO_KIND_FAULTS();
}

TEST_F(EventAnswersTest, Card1149AnswersAMonsterReturnedToTheHand)
{
    struct Case {
        const char* what;
        int actingSide;
        int destination;
        bool answered;
    };
    for (const Case c :
         {Case{"returned by the other side", 0, kPileHand, true}, Case{"returned by its own side", 1, kPileHand, false},
          Case{"sent to the graveyard by the other side", 0, kPileGraveyard, false}}) {
        const Row row{
            c.what,
            [](ScenarioSetup& b) {
                WithDataCard(b, 1149).Put({.side = 1, .place = 5, .id = 1149, .faceUp = false, .state = kSlotArmed});
                b.Monster(kMonster, {.level = 5}).Monster(kLowMonster, {.level = 4});
                b.Put({.side = 1, .place = 0, .id = kMonster}).Put({.side = 0, .place = 1, .id = kMonster});
                // A level 4 monster waits in the hand of the side that gets its monster back.
                b.Put({.side = 0, .place = kPileHand, .id = kLowMonster});
                b.Computer(0).Human(AnswerWith(1, 5));
                b.localSide = 1;
            },
            Once([c] { DuelAct::MoveZoneCardToPile(DuelAct::Actor(c.actingSide, 0), 1, 0, 1, c.destination); }),
            [c](EffectScenario&, const ScenarioResult& r) {
                // The event's own move.
                EXPECT_TRUE(Catalogue::Empty(1, 0));
                EXPECT_EQ(Catalogue::Hand(1), c.destination == kPileHand ? 1 : 0);
                EXPECT_EQ(Catalogue::Graveyard(1), (c.destination == kPileGraveyard ? 1 : 0) + (c.answered ? 1 : 0));
                if (!c.answered) {
                    EXPECT_TRUE(StillSet(1, 5, 1149));
                    EXPECT_EQ(IdAt(0, 1), kMonster);
                    EXPECT_EQ(Catalogue::Hand(0), 1);
                    return;
                }
                EXPECT_TRUE(Used(1, 5, 1149));
                EXPECT_TRUE(Catalogue::Empty(0, 1)) << "every monster goes back";
                // One monster back: the level 4 monster of the hand is set for it, the level 5 stays.
                int set = 0;
                for (int zone = 0; zone < 5; ++zone)
                    set += IdAt(0, zone) == kLowMonster && !Catalogue::FaceUp(0, zone) && Catalogue::Defence(0, zone);
                EXPECT_EQ(set, 1) << "the level 4 monster set";
                EXPECT_EQ(Catalogue::Hand(0), 1) << "the level 5 monster stays in the hand";
                // Side flag 3: a player who got a monster back (side 0 here; side 1's left before)
                // sets with their hand shown.
                for (int side = 0; side < 2; ++side) {
                    bool shown = false;
                    for (const DuelLogEntry& e : r.commands)
                        shown = shown ||
                                (CommandNumber(e.code) == CmdSetSideFlag && SideOf(e) == side && e.a == 3 && e.b == 1);
                    EXPECT_EQ(shown, side == 0) << "side " << side;
                    EXPECT_EQ(Duel().HandMustBeRevealed(side), 0);
                }
            }};
        Play(row);
    }
    EXPECT_NO_KIND_FAULTS();
}

// Cards 1140 and 1304 answer effect damage dealt to their side by a damage spell's resolve.
TEST_F(EventAnswersTest, EffectDamageIsAnsweredByTheDamagedSide)
{
    struct Case {
        uint16_t id;
        int answerer;
        int life[2];
    };
    for (const Case c : {Case{1140, 1, {8000, 8200}}, Case{1304, 1, {7300, 7200}}, Case{1140, 0, {8000, 7200}}}) {
        const Row row{std::to_string(c.id) + " of side " + std::to_string(c.answerer),
                      [c](ScenarioSetup& b) {
                          WithDataCard(b, 345).Put({.side = 0, .place = kPileHand, .id = 345});
                          WithDataCard(b, c.id).Put(
                              {.side = c.answerer, .place = 5, .id = c.id, .faceUp = false, .state = kSlotArmed});
                          b.Human(AnswerWith(c.answerer, 5));
                          b.localSide = c.answerer;
                      },
                      {},
                      [c](EffectScenario&, const ScenarioResult&) {
                          EXPECT_EQ(Catalogue::Life(0), c.life[0]);
                          EXPECT_EQ(Catalogue::Life(1), c.life[1]);
                          EXPECT_TRUE(c.answerer == 1 ? Used(1, 5, c.id) : StillSet(0, 5, c.id));
                          EXPECT_EQ(Catalogue::Hand(0), 0) << "the damage spell was played";
                          EXPECT_EQ(Catalogue::InGraveyard(0, 345), 1);
                      },
                      false,
                      ScenarioTarget{.side = 0, .place = kPileHand}};
        Play(row);
    }
    EXPECT_NO_KIND_FAULTS();
}

// Card 1141 answers the other side's draw outside the draw phase and stays face up; from then
// on each such draw gives its side two cards.
TEST_F(EventAnswersTest, Card1141AnswersTheOtherSidesDraw)
{
    for (const int phase : {2, 0}) {
        const Row row{phase == 2 ? "in the main phase" : "in the draw phase",
                      [phase](ScenarioSetup& b) {
                          WithDataCard(b, 1141).Put(
                              {.side = 1, .place = 5, .id = 1141, .faceUp = false, .state = kSlotArmed});
                          b.Spell(kFiller);
                          for (int side = 0; side < 2; ++side)
                              for (int i = 0; i < 3; ++i)
                                  b.Put({.side = side, .place = kPileDeck, .id = kFiller});
                          b.Human(AnswerWith(1, 5));
                          b.localSide = 1;
                          b.Turn(0, phase);
                      },
                      Twice([] { DuelAct::DrawCards(0, 1); }, [] { DuelAct::DrawCards(0, 1); }),
                      [phase](EffectScenario&, const ScenarioResult&) {
                          EXPECT_EQ(Catalogue::Hand(0), 2);
                          EXPECT_EQ(Catalogue::Deck(0), 1);
                          if (phase == 0) {
                              EXPECT_TRUE(StillSet(1, 5, 1141));
                              EXPECT_EQ(Catalogue::Hand(1), 0);
                              return;
                          }
                          EXPECT_EQ(IdAt(1, 5), 1141);
                          EXPECT_TRUE(FaceUp(1, 5));
                          EXPECT_EQ(Catalogue::Hand(1), 2) << "two cards for the second draw";
                          EXPECT_EQ(Catalogue::Deck(1), 1);
                      }};
        Play(row);
    }
    EXPECT_NO_KIND_FAULTS();
}

// Card 1142 answers a discard of its side's hand card by an effect and stays face up; the next
// such discard makes the other side discard.
TEST_F(EventAnswersTest, Card1142AnswersADiscardOfItsSide)
{
    const Row row{"1142",
                  [](ScenarioSetup& b) {
                      WithDataCard(b, 1142).Put(
                          {.side = 1, .place = 5, .id = 1142, .faceUp = false, .state = kSlotArmed});
                      b.Spell(kFiller);
                      for (int side = 0; side < 2; ++side)
                          for (int i = 0; i < 2; ++i)
                              b.Put({.side = side, .place = kPileHand, .id = kFiller});
                      b.Human(AnswerWith(1, 5)).Computer(0);
                      b.localSide = 1;
                  },
                  Twice([] { DuelAct::DiscardHandCardAt(1, 0, 1); }, [] { DuelAct::DiscardHandCardAt(1, 0, 1); }),
                  [](EffectScenario&, const ScenarioResult&) {
                      EXPECT_EQ(IdAt(1, 5), 1142);
                      EXPECT_TRUE(FaceUp(1, 5));
                      EXPECT_EQ(Catalogue::Hand(1), 0);
                      EXPECT_EQ(Catalogue::Graveyard(1), 2);
                      EXPECT_EQ(Catalogue::Hand(0), 1) << "the other side discarded one";
                      EXPECT_EQ(Catalogue::Graveyard(0), 1);
                  },
                  true};
    Play(row);
    EXPECT_NO_KIND_FAULTS();
}

// Card 1136 answers an equip spell attaching itself: the face-up continuous cards of both sides'
// spell and trap zones are negated.
TEST_F(EventAnswersTest, Card1136AnswersAnAttachment)
{
    const Row row{"1136",
                  [](ScenarioSetup& b) {
                      WithDataCard(b, 1136).Put(
                          {.side = 1, .place = 5, .id = 1136, .faceUp = false, .state = kSlotArmed});
                      WithDataCard(b, 300).Put({.side = 0, .place = kPileHand, .id = 300});
                      b.Monster(kMonster, {.type = 15}).Put({.side = 0, .place = 0, .id = kMonster});
                      b.Spell(kContinuousSpell, 3);
                      b.Put({.side = 0, .place = 7, .id = kContinuousSpell});
                      b.Put({.side = 1, .place = 7, .id = kContinuousSpell});
                      b.Computer(0).Human(AnswerWith(1, 5));
                      b.localSide = 1;
                  },
                  {},
                  [](EffectScenario&, const ScenarioResult& r) {
                      EXPECT_TRUE(Used(1, 5, 1136));
                      std::vector<std::pair<int, int>> negated;
                      for (const DuelLogEntry& e : r.commands)
                          if (CommandNumber(e.code) == CmdNegateCard)
                              negated.push_back({e.code >> 15 & 1, e.a});
                      EXPECT_EQ(negated, (std::vector<std::pair<int, int>>{{0, 7}, {1, 7}}));
                      // The equip spell it answered is equipped but changes nothing this turn.
                      EXPECT_EQ(Catalogue::Hand(0), 0);
                      EXPECT_EQ(Catalogue::IdAt(0, 5), 300);
                      EXPECT_EQ(Catalogue::Atk(0, 0), 1000) << "no equip card changes its monster";
                  },
                  true,
                  ScenarioTarget{.side = 0, .place = kPileHand},
                  [](Catalogue::Later when) {
                      if (when != Catalogue::Later::EndOfTurn)
                          return;
                      EXPECT_EQ(Catalogue::Atk(0, 0), 1300) << "the turn over, 300 gives its 300 ATK and DEF";
                      EXPECT_EQ(Duel().IsSilenced(0, 7, CardIndexOf(Duel().Slot(0, 7).card)), 0)
                          << "the continuous spell is no longer negated";
                  }};
    Play(row);
    EXPECT_NO_KIND_FAULTS();
}

// The cards that act from the graveyard when milled or discarded.
TEST_F(EventAnswersTest, MilledAndDiscardedCardsAct)
{
    auto inHand = [](uint16_t id) {
        return [id](ScenarioSetup& b) {
            WithDataCard(b, id).Spell(kFiller).Put({.side = 0, .place = kPileHand, .id = id});
            for (int i = 0; i < 3; ++i)
                b.Put({.side = 0, .place = kPileDeck, .id = kFiller});
        };
    };
    auto onTop = [](uint16_t id) {
        return [id](ScenarioSetup& b) {
            WithDataCard(b, id).Spell(kFiller).Put({.side = 0, .place = kPileDeck, .id = id});
            b.Put({.side = 0, .place = kPileDeck, .id = kFiller});
        };
    };
    // From wherever it went to the graveyard (the hand or the deck), it lies on top of the deck.
    auto backOnTop = [](uint16_t id, int hand, int deck) {
        return [id, hand, deck](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Catalogue::InGraveyard(0, id), 0);
            EXPECT_EQ(Catalogue::Graveyard(0), 0);
            EXPECT_EQ(Catalogue::Hand(0), hand);
            ASSERT_EQ(Catalogue::Deck(0), deck);
            EXPECT_EQ(Catalogue::TopOfDeck(0), id);
        };
    };
    const std::vector<Row> rows = {
        {"462 discarded by its opponent's effect draws two", inHand(462),
         Once([] { DuelAct::DiscardHandCardAt(0, 0, 1); }),
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(Catalogue::Hand(0), 2);
             EXPECT_EQ(Catalogue::Deck(0), 1);
             EXPECT_EQ(Catalogue::InGraveyard(0, 462), 1);
         }},
        {"462 discarded by its own player draws nothing", inHand(462),
         Once([] { DuelAct::DiscardHandCardAt(0, 0, 0); }),
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(Catalogue::Hand(0), 0);
             EXPECT_EQ(Catalogue::InGraveyard(0, 462), 1);
         }},
        {"533 discarded deals 1000 to the other side", inHand(533), Once([] { DuelAct::DiscardHandCardAt(0, 0, 1); }),
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(Catalogue::Life(1), 7000);
             EXPECT_EQ(Catalogue::Hand(0), 0);
             EXPECT_EQ(Catalogue::InGraveyard(0, 533), 1) << "discarded";
             EXPECT_EQ(Catalogue::Graveyard(0), 1);
         }},
        {"478 discarded goes back on top of the deck", inHand(478), Once([] { DuelAct::DiscardHandCardAt(0, 0, 0); }),
         backOnTop(478, 0, 4)},
        {"478 milled", onTop(478), Once([] { DuelAct::MillDeck(0, 1, 0); }), backOnTop(478, 0, 2)},
        {"1042 milled", onTop(1042), Once([] { DuelAct::MillDeck(0, 1, 0); }), backOnTop(1042, 0, 2)},
        // The graveyard holds a card already: every card of it goes back with 198.
        {"198 milled by its opponent's effect returns the graveyard and shuffles the deck",
         [&](ScenarioSetup& b) {
             onTop(198)(b);
             b.Put({.side = 0, .place = kPileGraveyard, .id = kFiller});
         },
         Once([] { DuelAct::MillDeck(0, 1, 1); }),
         [](EffectScenario&, const ScenarioResult& r) {
             int shuffles = 0;
             for (const DuelLogEntry& e : r.commands)
                 shuffles += CommandNumber(e.code) == CmdShuffleDeck;
             EXPECT_EQ(shuffles, 1);
             EXPECT_EQ(Catalogue::Graveyard(0), 0);
             EXPECT_EQ(Catalogue::Deck(0), 3);
             EXPECT_EQ(Catalogue::InDeck(0, 198), 1);
         }},
        {"198 milled by its own player's effect stays in the graveyard", onTop(198),
         Once([] { DuelAct::MillDeck(0, 1, 0); }),
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(Catalogue::InGraveyard(0, 198), 1);
             EXPECT_EQ(Catalogue::Deck(0), 1);
         }},
    };
    for (const Row& row : rows)
        Play(row);
    EXPECT_NO_KIND_FAULTS();
}

} // namespace
