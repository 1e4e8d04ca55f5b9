#include <gtest/gtest.h>

#include <vector>

#include "answer_rows.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/summon/pending_move.h"
#include "support/catalogue_cards.h"

namespace {

using namespace TestSupport;
using AnswerRows::AnswerWith;
using AnswerRows::FaceUp;
using AnswerRows::Once;
using AnswerRows::Play;
using AnswerRows::Row;
using AnswerRows::StillSet;
using AnswerRows::Used;

// Summons, sets and cards turned face down, answered by the traps that wait for them and by
// the monsters whose own summon sets off their effect.
class SummonAnswersTest : public ResolveFixture {};

constexpr uint16_t kSummoned = 1600;
constexpr uint16_t kOther = 1601;

const CardRowsRegistration kRegistered{680,  681, 1002, 1425, 969,  1325, 1240, 1109,
                                       1122, 615, 1526, 499,  1246, 1332, 94,   1429};

// Side 0 summons from its hand in its main phase; side 1, the human at this machine, holds
// the answering trap set in zone 5. Side 0 is a computer without its rules installed, so it
// passes every window.
ScenarioSetup Summoner(uint16_t trap, const MonsterSpec& spec, bool setAnswerer = true)
{
    ScenarioSetup b;
    b.Monster(kSummoned, spec).Put({.side = 0, .place = kPileHand, .id = kSummoned});
    b.Computer(0).Human(AnswerWith(1, 5));
    b.localSide = 1;
    if (setAnswerer)
        WithDataCard(b, trap).Put({.side = 1, .place = 5, .id = trap, .faceUp = false, .state = kSlotArmed});
    return b;
}

// The same summon, with the trap set in zone 5 of the summoning side, whose human would answer.
ScenarioSetup OwnSideHolds(uint16_t trap, const MonsterSpec& spec)
{
    ScenarioSetup b = Summoner(trap, spec, false);
    WithDataCard(b, trap).Put({.side = 0, .place = 5, .id = trap, .faceUp = false, .state = kSlotArmed});
    b.players[0] = Player::Human;
    b.localSide = 0;
    return b.Human(AnswerWith(0, 5));
}

void NormalSummon() { DuelEvent::BeginNormalSummon(0, 0, 2, 0, 1); }
void SetMonster() { DuelEvent::BeginNormalSummon(0, 0, 2, 0, 0); }
void FlipSummon() { DuelEvent::BeginFieldTarget(0, 2); }
void SpecialFromHand(int faceUp, int defence)
{
    DuelEvent::BeginSpecialSummon(0, EffectScenario::At(0, kPileHand), faceUp, defence, 0, kPileHand, 0);
}

// The last modifier a run added.
DuelLogEntry LastModifier(const ScenarioResult& r)
{
    DuelLogEntry found{};
    for (const DuelLogEntry& e : r.commands)
        if (CommandNumber(e.code) == CmdAddModifier)
            found = e;
    return found;
}

// The summoned monster went to its owner's graveyard.
void SummonedSentAway(EffectScenario&, const ScenarioResult&)
{
    EXPECT_TRUE(Catalogue::Empty(0, 2));
    EXPECT_EQ(Catalogue::IdAt(0, 2), 0);
    EXPECT_EQ(Catalogue::InGraveyard(0, kSummoned), 1);
    EXPECT_EQ(Catalogue::Graveyard(0), 1);
    EXPECT_EQ(Catalogue::Hand(0), 0) << "summoned from the hand, or set before";
}

// The monster summoned from side 0's hand into a zone stays there.
void SummonedStays(int zone)
{
    EXPECT_EQ(Catalogue::Hand(0), 0);
    EXPECT_EQ(Catalogue::IdAt(0, zone), kSummoned);
}

// The traps that answer a summon of the other side: used, and the monster gone; or never
// offered, the monster staying.
TEST_F(SummonAnswersTest, TrapsAnswerTheSummonThatReachesThem)
{
    auto sent = [](uint16_t trap) {
        return [trap](EffectScenario& s, const ScenarioResult& r) {
            EXPECT_TRUE(Used(1, 5, trap));
            SummonedSentAway(s, r);
        };
    };
    auto refused = [](uint16_t trap) {
        return [trap](EffectScenario& s, const ScenarioResult&) {
            EXPECT_TRUE(s.Answers().asked.empty()) << "no window was opened for the human";
            EXPECT_TRUE(StillSet(1, 5, trap));
            SummonedStays(2);
        };
    };
    auto faceDownAt2 = [](ScenarioSetup& b) {
        b.placed.clear();
        b.Put({.side = 0, .place = 2, .id = kSummoned, .faceUp = false, .defence = true});
    };
    const std::vector<Row> rows = {
        {"680, a normal summon with 400 DEF", [](ScenarioSetup& b) { b = Summoner(680, {.atk = 2000, .def = 400}); },
         Once(NormalSummon), sent(680)},
        {"680, 600 DEF", [](ScenarioSetup& b) { b = Summoner(680, {.atk = 2000, .def = 600}); }, Once(NormalSummon),
         refused(680)},
        {"681, a flip summon with 500 ATK",
         [&](ScenarioSetup& b) {
             b = Summoner(681, {.atk = 500, .def = 2000}, false);
             faceDownAt2(b);
             WithDataCard(b, 681).Put({.side = 1, .place = 5, .id = 681, .faceUp = false, .state = kSlotArmed});
         },
         Once(FlipSummon), sent(681)},
        {"681, a special summon", [](ScenarioSetup& b) { b = Summoner(681, {.atk = 500}); },
         Once([] { SpecialFromHand(1, 0); }),
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_TRUE(StillSet(1, 5, 681));
             SummonedStays(0);
         }},
        {"1002, a normal summon with 1000 ATK", [](ScenarioSetup& b) { b = Summoner(1002, {.atk = 1000}); },
         Once(NormalSummon), sent(1002)},
        {"1002, 990 ATK", [](ScenarioSetup& b) { b = Summoner(1002, {.atk = 990}); }, Once(NormalSummon),
         refused(1002)},
        {"1002, its own side's summon", [](ScenarioSetup& b) { b = OwnSideHolds(1002, {.atk = 1000}); },
         Once(NormalSummon),
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_TRUE(StillSet(0, 5, 1002));
             SummonedStays(2);
         }},
        {"1425, a normal summon",
         [](ScenarioSetup& b) {
             b = Summoner(1425, {});
             b.Monster(kOther).Put({.side = 1, .place = 0, .id = kOther});
         },
         Once(NormalSummon),
         [](EffectScenario& s, const ScenarioResult& r) {
             EXPECT_TRUE(Used(1, 5, 1425));
             SummonedSentAway(s, r);
             EXPECT_TRUE(Catalogue::Empty(1, 0)) << "every monster of both sides";
             EXPECT_EQ(Catalogue::Graveyard(1), 2) << "1425 and side 1's monster";
         }},
        {"1425, a special summon face down", [](ScenarioSetup& b) { b = Summoner(1425, {}); },
         Once([] { SpecialFromHand(0, 1); }), sent(1425)},
        {"1425, a set", [](ScenarioSetup& b) { b = Summoner(1425, {}); }, Once(SetMonster),
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_TRUE(StillSet(1, 5, 1425));
             EXPECT_EQ(Catalogue::Hand(0), 0);
             EXPECT_EQ(AnswerRows::IdAt(0, 2), kSummoned) << "the set monster stays";
         }},
    };
    for (const Row& row : rows)
        Play(row);
    EXPECT_NO_KIND_FAULTS();
}

// Card 969 answers the summon of a monster with 2000 ATK or less: every card of its name in
// its controller's hand, deck and extra deck goes to the graveyard; the monster stays.
TEST_F(SummonAnswersTest, Card969TakesTheSummonedMonstersName)
{
    for (const int atk : {2000, 2010}) {
        const Row row{"969, " + std::to_string(atk) + " ATK",
                      [atk](ScenarioSetup& b) {
                          b = Summoner(969, {.atk = atk});
                          b.Monster(kOther).Put({.side = 0, .place = kPileHand, .id = kSummoned});
                          b.Put({.side = 0, .place = kPileDeck, .id = kSummoned});
                          b.Put({.side = 0, .place = kPileDeck, .id = kOther});
                          b.Put({.side = 0, .place = kPileDeck, .id = kSummoned});
                      },
                      Once([] { SpecialFromHand(1, 0); }),
                      [atk](EffectScenario&, const ScenarioResult&) {
                          const DuelPlayerState& p = Duel().Player(0);
                          EXPECT_EQ(AnswerRows::IdAt(0, 0), kSummoned) << "the summoned monster stays";
                          if (atk > 2000) {
                              EXPECT_TRUE(StillSet(1, 5, 969));
                              EXPECT_EQ(Catalogue::Deck(0), 3);
                              EXPECT_EQ(Catalogue::Hand(0), 1) << "the copy left in the hand";
                              return;
                          }
                          EXPECT_TRUE(Used(1, 5, 969));
                          EXPECT_EQ(Catalogue::Hand(0), 0);
                          EXPECT_EQ(Catalogue::Graveyard(0), 3) << "the copies of the hand and the deck";
                          ASSERT_EQ(Catalogue::Deck(0), 1);
                          EXPECT_EQ(CardIdFromIndex(CardIndexOf(p.deck[0])), kOther);
                          EXPECT_EQ(Duel().CountGraveyardById(0, kSummoned), 3);
                      }};
        Play(row);
    }
    EXPECT_NO_KIND_FAULTS();
}

// Card 1325 answers a monster of the other side put face down in defence: set from the hand,
// special summoned face down, or turned face down on the field. It turns the monster face up
// in attack position.
TEST_F(SummonAnswersTest, Card1325TurnsTheMonsterPutFaceDownFaceUp)
{
    auto turnedUp = [](int zone) {
        return [zone](EffectScenario&, const ScenarioResult&) {
            EXPECT_TRUE(Used(1, 5, 1325));
            EXPECT_TRUE(FaceUp(0, zone));
            EXPECT_FALSE(AnswerRows::Defence(0, zone));
            EXPECT_EQ(Catalogue::Hand(0), 0)
                << "the monster the event put face down left the hand, or was on the field";
        };
    };
    const std::vector<Row> rows = {
        {"a set", [](ScenarioSetup& b) { b = Summoner(1325, {}); }, Once(SetMonster), turnedUp(2)},
        {"a special summon face down in defence", [](ScenarioSetup& b) { b = Summoner(1325, {}); },
         Once([] { SpecialFromHand(0, 1); }), turnedUp(0)},
        {"a monster turned face down",
         [](ScenarioSetup& b) {
             b = Summoner(1325, {});
             b.placed.clear();
             b.Put({.side = 0, .place = 3, .id = kSummoned});
             b.Put({.side = 1, .place = 5, .id = 1325, .faceUp = false, .state = kSlotArmed});
         },
         Once([] { DuelAct::TurnFaceDownDefence(0, 3, 0); }), turnedUp(3)},
        {"its own side's set", [](ScenarioSetup& b) { b = OwnSideHolds(1325, {}); }, Once(SetMonster),
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_TRUE(StillSet(0, 5, 1325));
             EXPECT_EQ(Catalogue::Hand(0), 0);
             EXPECT_TRUE(AnswerRows::Defence(0, 2) && !FaceUp(0, 2)) << "the set stays face down";
         }},
        {"a special summon face up", [](ScenarioSetup& b) { b = Summoner(1325, {}); },
         Once([] { SpecialFromHand(1, 1); }),
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_TRUE(StillSet(1, 5, 1325));
             EXPECT_EQ(Catalogue::Hand(0), 0);
             EXPECT_TRUE(FaceUp(0, 0) && AnswerRows::Defence(0, 0)) << "summoned face up in defence";
         }},
    };
    for (const Row& row : rows)
        Play(row);
    EXPECT_NO_KIND_FAULTS();
}

// The monsters whose own summon sets off their effect, each summoned the way that queues it,
// and the effect landing where the card's words say.
TEST_F(SummonAnswersTest, MonstersAnswerTheirOwnSummon)
{
    // Side 0 summons the card from its hand; side 0's human answers the effect's questions.
    auto own = [](uint16_t id, std::vector<uint16_t> popups = {}, std::vector<std::vector<int>> picks = {}) {
        ScenarioSetup b;
        WithDataCard(b, id).Put({.side = 0, .place = kPileHand, .id = id});
        b.human.popupAnswers = std::move(popups);
        b.human.picks = std::move(picks);
        return b;
    };
    const std::vector<Row> rows = {
        {"1240 adds the named card from the deck",
         [&](ScenarioSetup& b) {
             b = own(1240, {1});
             WithDataCard(b, 746).Put({.side = 0, .place = kPileDeck, .id = 746});
         },
         Once(NormalSummon),
         [](EffectScenario&, const ScenarioResult&) {
             ASSERT_EQ(Catalogue::Hand(0), 1);
             EXPECT_EQ(CardIdFromIndex(CardIndexOf(Duel().Player(0).hand[0])), 746);
             EXPECT_EQ(Catalogue::Deck(0), 0);
             EXPECT_EQ(AnswerRows::IdAt(0, 2), 1240);
         }},
        {"1109 adds a ritual monster",
         [&](ScenarioSetup& b) {
             b = own(1109, {1}, {{0}});
             b.Monster(kOther).Monster(1602, {.frame = 3});
             b.Put({.side = 0, .place = kPileDeck, .id = kOther}).Put({.side = 0, .place = kPileDeck, .id = 1602});
         },
         Once(NormalSummon),
         [](EffectScenario&, const ScenarioResult&) {
             ASSERT_EQ(Hand(0), 1) << "1109 summoned from the hand, the ritual monster added";
             EXPECT_EQ(CardIdFromIndex(CardIndexOf(Duel().Player(0).hand[0])), 1602);
             EXPECT_EQ(Deck(0), 1);
             EXPECT_EQ(IdAt(0, 2), 1109) << "the summon itself";
         }},
        {"1122 adds a spell of its kind",
         [&](ScenarioSetup& b) {
             b = own(1122, {1}, {{0}});
             b.placed.clear();
             b.Put({.side = 0, .place = 2, .id = 1122, .faceUp = false, .defence = true});
             b.Spell(1700).Spell(1701, 6);
             b.Put({.side = 0, .place = kPileDeck, .id = 1700}).Put({.side = 0, .place = kPileDeck, .id = 1701});
         },
         Once(FlipSummon),
         [](EffectScenario&, const ScenarioResult&) {
             ASSERT_EQ(Hand(0), 1);
             EXPECT_EQ(CardIdFromIndex(CardIndexOf(Duel().Player(0).hand[0])), 1701);
             EXPECT_EQ(Deck(0), 1);
         }},
        {"615 marks itself", [&](ScenarioSetup& b) { b = own(615); }, Once(NormalSummon),
         [](EffectScenario& s, const ScenarioResult& r) {
             const DuelLogEntry m = LastModifier(r);
             EXPECT_EQ(m.a, s.Index(615));
             EXPECT_EQ(m.b, 2 << 8);
             EXPECT_EQ(m.c & 0xF, 11);
             EXPECT_EQ(Catalogue::Hand(0), 0);
             EXPECT_EQ(Catalogue::IdAt(0, 2), 615);
             // Halved, and so through the end of this turn and the next turns' standby phases (the
             // board watch follows them): doubled only from the end of its player's next turn.
             EXPECT_EQ(Catalogue::Atk(0, 2), (DataCard(615).monster.atk + 1) / 2) << "ATK halved";
             EXPECT_EQ(Catalogue::Def(0, 2), (DataCard(615).monster.def + 1) / 2) << "DEF halved";
         }},
        {"1526 special summoned sends its side's other monsters away",
         [&](ScenarioSetup& b) {
             b = own(1526);
             b.Monster(kOther).Put({.side = 0, .place = 3, .id = kOther}).Put({.side = 1, .place = 3, .id = kOther});
         },
         Once([] { SpecialFromHand(1, 0); }),
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(AnswerRows::IdAt(0, 0), 1526);
             EXPECT_TRUE(Catalogue::Empty(0, 3));
             EXPECT_EQ(Catalogue::Graveyard(0), 1);
             EXPECT_EQ(Catalogue::Hand(0), 0);
             EXPECT_EQ(AnswerRows::IdAt(1, 3), kOther) << "the other side's monster stays";
         }},
    };
    for (const Row& row : rows)
        Play(row);
    EXPECT_NO_KIND_FAULTS();
}

// The summon effects that take a target, chosen by the computer's own rules.
TEST_F(SummonAnswersTest, MonstersTargetOnTheirOwnSummon)
{
    auto own = [](uint16_t id) {
        ScenarioSetup b;
        WithDataCard(b, id).Put({.side = 0, .place = kPileHand, .id = id}).Computer(0);
        b.Monster(kOther, {.type = 1}).Put({.side = 1, .place = 1, .id = kOther});
        return b;
    };
    const std::vector<Row> rows = {
        {"499 sends the target to the graveyard", [&](ScenarioSetup& b) { b = own(499); }, Once(NormalSummon),
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_TRUE(Duel().IsZoneEmpty(1, 1));
             EXPECT_EQ(Catalogue::IdAt(1, 1), 0) << "the target Knight monster";
             EXPECT_EQ(Catalogue::InGraveyard(1, kOther), 1);
             EXPECT_EQ(Catalogue::Graveyard(1), 1);
             EXPECT_EQ(Catalogue::Hand(0), 0);
             EXPECT_EQ(AnswerRows::IdAt(0, 2), 499);
         },
         true},
        {"1246 takes the target's ATK and DEF", [&](ScenarioSetup& b) { b = own(1246); }, Once(NormalSummon),
         [](EffectScenario& s, const ScenarioResult& r) {
             const DuelLogEntry m = LastModifier(r);
             EXPECT_EQ(m.a, s.Index(kOther) | 0x6000);
             EXPECT_EQ(m.b, 2 << 8) << "on its own zone";
             EXPECT_EQ(m.c, 11);
             EXPECT_EQ(Catalogue::Hand(0), 0);
             EXPECT_EQ(AnswerRows::IdAt(0, 2), 1246);
             EXPECT_EQ(Catalogue::Atk(0, 2), Catalogue::Atk(1, 1)) << "the target's ATK";
             EXPECT_EQ(Catalogue::Def(0, 2), Catalogue::Def(1, 1)) << "the target's DEF";
         },
         true},
        {"1246 special summoned", [&](ScenarioSetup& b) { b = own(1246); }, Once([] { SpecialFromHand(1, 0); }),
         [](EffectScenario& s, const ScenarioResult& r) {
             const DuelLogEntry m = LastModifier(r);
             EXPECT_EQ(m.a, s.Index(kOther) | 0x6000);
             EXPECT_EQ(m.b, 0);
             EXPECT_EQ(Catalogue::Hand(0), 0);
             EXPECT_EQ(AnswerRows::IdAt(0, 0), 1246);
             EXPECT_EQ(Catalogue::Atk(0, 0), Catalogue::Atk(1, 1)) << "the target's ATK";
         },
         true},
        {"1332 holds the target", [&](ScenarioSetup& b) { b = own(1332); }, Once(NormalSummon),
         [](EffectScenario&, const ScenarioResult& r) {
             const DuelLogEntry m = LastModifier(r);
             EXPECT_EQ(m.a, 2 << 8) << "the source is the summoned monster";
             EXPECT_EQ(m.b, 1 << 8 | 1) << "on the target";
             EXPECT_EQ(m.c, 2);
             if (AnswerRows::IdAt(0, 2) == 1332)
                 EXPECT_EQ(Catalogue::Hand(0), 0) << "1332 summoned from the hand";
         },
         true},
        {"94 flip summoned from defence returns the target",
         [&](ScenarioSetup& b) {
             b = own(94);
             b.placed.erase(b.placed.begin());
             b.Put({.side = 0, .place = 2, .id = 94, .faceUp = false, .defence = true});
         },
         Once(FlipSummon),
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_TRUE(Catalogue::Empty(1, 1));
             EXPECT_EQ(Catalogue::Hand(1), 1);
         },
         true},
    };
    for (const Row& row : rows)
        Play(row);
    EXPECT_NO_KIND_FAULTS();
}

// Card 1429, face up, lets its player draw a card each time a monster of its side is special
// summoned from the graveyard (the player says no once); set face down it does nothing.
TEST_F(SummonAnswersTest, Card1429DrawsOnASummonFromTheGraveyard)
{
    struct Case {
        const char* what;
        int from;
        bool faceUp;
        int drawn;
        uint16_t answer = 1;
    };
    for (const Case c :
         {Case{"from the graveyard", kPileGraveyard, true, 1}, Case{"from the hand", kPileHand, true, 0},
          Case{"set face down", kPileGraveyard, false, 0}, Case{"declined", kPileGraveyard, true, 0, 0}}) {
        const int from = c.from;
        const Row row{c.what,
                      [c](ScenarioSetup& b) {
                          WithDataCard(b, 1429).Put({.side = 0, .place = 6, .id = 1429, .faceUp = c.faceUp});
                          b.Monster(kSummoned).Monster(kOther);
                          b.Put({.side = 0, .place = c.from, .id = kSummoned});
                          b.Put({.side = 0, .place = kPileDeck, .id = kOther});
                          b.human.popupAnswers = {c.answer};
                      },
                      Once([from] { DuelEvent::BeginSpecialSummon(0, EffectScenario::At(0, from), 1, 0, 0, from, 0); }),
                      [c](EffectScenario&, const ScenarioResult&) {
                          EXPECT_EQ(AnswerRows::IdAt(0, 0), kSummoned);
                          EXPECT_EQ(Catalogue::Hand(0), c.drawn);
                          EXPECT_EQ(Catalogue::Deck(0), 1 - c.drawn);
                          EXPECT_EQ(Catalogue::Graveyard(0), 0) << "summoned from where it was";
                      },
                      false, std::nullopt,
                      // The set card's own offer, read as the turns pass, is the board's.
                      [c](Catalogue::Later when) {
                          if (!c.faceUp && when == Catalogue::Later::NextTurn)
                              Catalogue::Seen(Catalogue::Field::Offers, 0, 6);
                      }};
        Play(row);
    }
    EXPECT_NO_KIND_FAULTS();
}

} // namespace
