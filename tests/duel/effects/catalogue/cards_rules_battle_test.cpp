// The duel's general rules of battle and limits, read on the cards they reach: the effects that
// act only after the damage, met by an attack stopped before it and by one that goes through; a
// face-down target turned face up as the damage step starts; an attack whose target changes; a
// lasting rule held off during the damage step; life points at their ceiling; life point costs at
// the player's life points; the hand limit. Each row plays the card on a real board with the
// bystanders, in a real battle phase where it fights, and asserts what the board shows; where that
// differs from the card's words the row says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "board_watch.h"
#include "catalogue_fixture.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::RulesBattle {

using namespace TestSupport;

class CardsUnderTheBattleRules : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CardsUnderTheBattleRules, DoesWhatItsWordsSay) { Play(GetParam()); }

// The monsters the rows fight with.
constexpr uint16_t kRbWall = 1680;     // 0/3000: survives every attack of the rows
constexpr uint16_t kRbStrong = 1681;   // 2000/1000: destroys the rows' weaker monsters
constexpr uint16_t kRbWeak = 1682;     // 100/100
constexpr uint16_t kRbMoon = 1683;     // 0/3000, Moon
constexpr uint16_t kRbMoon1000 = 1684; // 1000/1000, Moon
constexpr uint16_t kRbSage = 1685;     // 1000/1000, Sage

constexpr uint16_t k960 = 960;   // stops the opponent's attacking monster and ends the battle phase
constexpr uint16_t k1214 = 1214; // stops the attack; its player takes the attacker's ATK

// The turns a monster of a zone has left before it is destroyed (0: none counted).
int RbTurnsLeft(int side, int zone) { return Duel().Slot(side, zone).state >> 6 & 7; }

// Names a card of the data with its generated kind and numbers; the rows' own plain monsters
// (1600-1699) are named by the set-up already.
void RbName(ScenarioSetup& b, uint16_t id)
{
    if (id < 1600 || id >= 1700)
        WithDataCard(b, id);
}

void RbFighters(ScenarioSetup& b)
{
    b.Monster(kRbWall, {.atk = 0, .def = 3000})
        .Monster(kRbStrong, {.atk = 2000, .def = 1000})
        .Monster(kRbWeak, {.atk = 100, .def = 100})
        .Monster(kRbMoon, {.atk = 0, .def = 3000, .attribute = 2})
        .Monster(kRbMoon1000, {.atk = 1000, .def = 1000, .attribute = 2})
        .Monster(kRbSage, {.atk = 1000, .def = 1000, .type = TypeNamed("Sage")});
}

// How side 0 meets side 1's attack.
enum class Meets : uint8_t {
    Through,  // asked, it lets the attack go through: its answer stays set
    By960,    // stopped by 960 before the damage
    By1214,   // stopped by 1214 before the damage
    Answered, // answered by the row's own answer card
};

// The computer picks side 1's attacks: any other monster of either side changes which it makes.
constexpr uint32_t kRbComputerPicks = kAttacker | kToken | kFaceDown | kEquipMonster;
constexpr const char* kRbComputerPicksWhy =
    "the computer declares side 1's attacks: another monster of side 1 would attack too, another of side 0 would "
    "draw the attack";

// A row of side 1's battle phase, the computer declaring its attacks: its monster `attacker` in
// zone 0 attacks side 0's `defender` in zone 0 (none: directly); side 0 has its answer set in spell
// and trap zone 5 since an earlier turn (960, 1214, or `answerCard` when it Meets::Answered; 960 left
// set when the attack goes through) and, asked, answers with it or not. `card` is the row's card;
// its words are quoted.
Row RbAttack(const char* name, uint16_t card, const char* words, uint16_t attacker, ScenarioPlace defender, Meets meets,
             std::function<void(EffectScenario&, const ScenarioResult&)> check, LaterCheck later = {},
             uint16_t answerCard = 0)
{
    const uint16_t answer = meets == Meets::Answered ? answerCard : meets == Meets::By1214 ? k1214 : k960;
    Row r{name,
          card,
          words,
          Use::Event,
          [=](ScenarioSetup& b) {
              RbFighters(b);
              RbName(b, answer);
              if (card != attacker && card != defender.id)
                  RbName(b, card);
              RbName(b, attacker);
              if (defender.id != 0)
                  RbName(b, defender.id);
              Decks(b);
              b.Put(MonsterAt(1, 0, attacker)).Put(SetAt(0, kPileSpell, answer));
              if (defender.id != 0)
                  b.Put(defender);
              b.Turn(1, 3);
          },
          {.popupAnswers = {static_cast<uint16_t>(meets == Meets::Through ? 0 : 1), 1, 1},
           .pointer = Cycle(PointAt(0, kPileSpell))},
          [=](EffectScenario& s, const ScenarioResult& r) {
              EXPECT_EQ(Duel().Player(1).attackedMask & 1u, 1u) << "the attack was declared";
              if (meets == Meets::Through) {
                  EXPECT_EQ(IdAt(0, kPileSpell), answer) << "the answer left set";
                  EXPECT_FALSE(FaceUp(0, kPileSpell));
              } else {
                  EXPECT_GE(InGraveyard(0, answer), 1) << answer << " used";
                  EXPECT_TRUE(Empty(0, kPileSpell));
              }
              check(s, r);
          },
          After::Monster};
    r.start = [](EffectScenario& s) { return BattlePhase(s, 1); };
    r.computer = 1;
    r.later = std::move(later);
    return Leaving(kRbComputerPicks, kRbComputerPicksWhy, r);
}

// A row of side 0's battle phase: its monster `attacker` in zone 0 attacks side 1's `defender` in
// zone 0, the player pointing at both.
Row RbOwnAttack(const char* name, uint16_t card, const char* words, uint16_t attacker, ScenarioPlace defender,
                std::function<void(EffectScenario&, const ScenarioResult&)> check, LaterCheck later = {})
{
    Row r{name,
          card,
          words,
          Use::Event,
          [=](ScenarioSetup& b) {
              RbFighters(b);
              RbName(b, attacker);
              RbName(b, defender.id);
              Decks(b);
              b.Put(MonsterAt(0, 0, attacker)).Put(defender);
              b.Turn(0, 3);
          },
          {.pointer = OneAttack(0, 0, defender.place)},
          [=](EffectScenario& s, const ScenarioResult& r) {
              EXPECT_EQ(Duel().Player(0).attackedMask & 1u, 1u) << "the attack was declared";
              check(s, r);
          },
          After::Monster};
    r.start = [](EffectScenario& s) { return BattlePhase(s, 0); };
    r.later = std::move(later);
    return r;
}

// The duel's state checks, run until they settle, as they run between a duel's steps.
int RbStateChecks() { return DuelEngine::StateChecks() ? 0 : 1; }

// Side 1 has 1124 face up in zone 2, `same` face up in defence in zone 0 and face down in defence in
// zone 1, placed earlier: the state checks have run over them. Side 0's 100 ATK monster attacks the
// face-down one, which the damage step turns face up.
Row Rb1124(const char* name, uint16_t same, std::function<void(EffectScenario&, const ScenarioResult&)> check,
           uint16_t card = 1124,
           const char* words = "while it stays face up, a monster that comes face up later sharing its name with one "
                               "already there is destroyed, and the one already there stays.")
{
    Row r{name,
          card,
          words,
          Use::Event,
          [same](ScenarioSetup& b) {
              RbFighters(b);
              RbName(b, same);
              RbName(b, 1124);
              Decks(b);
              b.Put(MonsterAt(0, 0, kRbWeak))
                  .Put(MonsterAt(1, 0, same, true, true))
                  .Put(MonsterAt(1, 1, same, false, true))
                  .Put(MonsterAt(1, 2, 1124));
              b.Turn(0, 3);
          },
          {.pointer = OneAttack(0, 0, 1)},
          [check, same](EffectScenario& s, const ScenarioResult& r) {
              EXPECT_EQ(Duel().Player(0).attackedMask & 1u, 1u) << "the attack was declared";
              EXPECT_EQ(IdAt(1, 0), same) << "the one already there stays";
              EXPECT_EQ(IdAt(1, 2), 1124);
              check(s, r);
          },
          After::Monster};
    r.start = [](EffectScenario& s) {
        EXPECT_TRUE(s.Run(RbStateChecks).settled);
        return BattlePhase(s, 0);
    };
    return Leaving(kToken, "side 1's five monster zones hold the row's three monsters and two bystanders", r);
}

// ---------------------------------------------------------------- life points at their ceiling

constexpr int kRbCeiling = 65535;

// Where a gain of life points lands against the ceiling: exactly on it, one short, one past.
enum class Edge : int8_t { Short = -1, Exact = 0, Past = 1 };

const char* RbEdgeName(Edge e)
{
    return e == Edge::Short ? "one short of 65535" : e == Edge::Exact ? "exactly 65535" : "one past 65535: stops there";
}

// The life points before a gain of `gain` that lands at the edge, and after it.
int RbLifeBefore(int gain, Edge e) { return kRbCeiling - gain + static_cast<int>(e); }
int RbLifeAfter(int gain, Edge e) { return std::min(kRbCeiling, RbLifeBefore(gain, e) + gain); }

// The row's `gainers` (bit 0: side 0, bit 1: side 1) hold the life points that put a gain of
// `gain` at the edge.
void RbLifeAtEdge(ScenarioSetup& b, int gainers, int gain, Edge e)
{
    for (int side = 0; side < 2; ++side)
        if (gainers >> side & 1)
            b.Life(side, RbLifeBefore(gain, e));
}

void RbExpectGained(int gainers, int gain, Edge e)
{
    for (int side = 0; side < 2; ++side)
        if (gainers >> side & 1)
            EXPECT_EQ(Life(side), RbLifeAfter(gain, e)) << "side " << side;
        else
            EXPECT_EQ(Life(side), kStartLifePoints) << "side " << side;
}

std::string RbCapName(const char* how, Edge e) { return std::string(how) + ": " + RbEdgeName(e); }

// Names live as long as the table: the rows keep pointers to them.
const char* RbKeep(std::string name)
{
    static std::vector<std::unique_ptr<std::string>> names;
    names.push_back(std::make_unique<std::string>(std::move(name)));
    return names.back()->c_str();
}

constexpr const char* kRbCapWords = "Life points stop at 65535: what a gain would add past that is lost.";

// The card's statement of its gain, then its words on the ceiling.
const char* RbGainAndCeiling(const char* words) { return RbKeep(std::string(words) + "... " + kRbCapWords); }

// A card used as `use` says, whose gain of `gain` to `gainers` lands at the edge; the row quotes the
// gain and the ceiling.
Row RbCap(uint16_t card, const char* words, Use use, int gainers, int gain, Edge e,
          std::function<void(ScenarioSetup&)> more = {}, HumanScript human = {},
          std::function<void(EffectScenario&, const ScenarioResult&)> also = {})
{
    After after = use == Use::Hand || use == Use::SetTrap ? After::Graveyard : After::Monster;
    return {RbKeep(RbCapName("gained", e)),
            card,
            RbGainAndCeiling(words),
            use,
            [=](ScenarioSetup& b) {
                RbLifeAtEdge(b, gainers, gain, e);
                if (more)
                    more(b);
            },
            std::move(human),
            [=](EffectScenario& s, const ScenarioResult& r) {
                RbExpectGained(gainers, gain, e);
                if (also)
                    also(s, r);
            },
            after};
}

// The same in the player's standby phase, the card put by `board`.
Row RbStandbyCap(uint16_t card, const char* words, int gain, Edge e, std::function<void(ScenarioSetup&)> board)
{
    Row r = RbCap(card, words, Use::Event, 1, gain, e, [board](ScenarioSetup& b) {
        board(b);
        b.Turn(0, 1);
    });
    r.start = [](EffectScenario& s) { return s.Run(StandbyStep, 3000); };
    // "In each of your standby phases": the next one gains again, as far as the ceiling.
    r.later = [gain, e](Later when) {
        if (when == Later::YourNextTurn)
            EXPECT_EQ(Life(0), std::min(kRbCeiling, RbLifeAfter(gain, e) + gain));
    };
    return r;
}

// The gain cards' rows at one edge.
std::vector<Row> RbCapRows(Edge e)
{
    std::vector<Row> rows;
    {
        rows.push_back(RbCap(337, "Choose a player: that player gains 200 life points.", Use::Hand, 1, 200, e, {},
                             {.popupAnswers = {0}}));
        rows.push_back(RbCap(338, "Gain 500 life points.", Use::Hand, 1, 500, e));
        rows.push_back(RbCap(339, "Gain 600 life points.", Use::Hand, 1, 600, e));
        rows.push_back(RbCap(340, "Gain 800 life points.", Use::Hand, 1, 800, e));
        rows.push_back(RbCap(341, "Gain 1000 life points.", Use::Hand, 1, 1000, e));
        rows.push_back(RbCap(1006, "Gain 400 life points.", Use::Hand, 1, 400, e));
        rows.push_back(RbCap(1315, "Both players gain 1000 life points.", Use::Hand, 3, 1000, e));
        rows.push_back(RbCap(
            1065, "Draw one card; your opponent gains 1000 life points.", Use::Hand, 2, 1000, e,
            [](ScenarioSetup& b) { Decks(b, 2); }, {},
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(Hand(0), 1) << "one card drawn";
                EXPECT_EQ(OwnDeck(0), 1);
            }));
        // Five monsters stand on the field: the bystanders'.
        rows.push_back(RbCap(1092, "Gain 300 life points for each monster on the field.", Use::SetTrap, 1, 1500, e));
        rows.push_back(RbCap(461, "Gain 3000 life points.", Use::Flip, 1, 3000, e));
        // Face up in zone 1 while the player flip summons a plain monster set in zone 0.
        [&] {
            Row r = RbCap(
                165,
                "Each time another monster is normal or flip summoned, the controller of each face-up {165} "
                "gains 500 life points.",
                Use::Event, 1, 500, e,
                [](ScenarioSetup& b) {
                    WithDataCard(b, 165);
                    b.Put(MonsterAt(0, 0, kPlain, false, true)).Put(MonsterAt(0, 1, 165));
                },
                {}, [](EffectScenario&, const ScenarioResult&) { EXPECT_TRUE(FaceUp(0, 0)) << "flip summoned"; });
            r.start = [](EffectScenario& s) { return FlipSummon(s, kPlain); };
            rows.push_back(r);
        }();
        rows.push_back(RbStandbyCap(1441, "In each of your standby phases, gain 800 life points.", 800, e,
                                    [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, 1441)); }));
        rows.push_back(
            RbStandbyCap(1437, "In each of your standby phases, gain 1000 life points while it is in attack position.",
                         1000, e, [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, 1437)); }));
        rows.push_back(RbStandbyCap(
            1438, "In each of your standby phases, gain 1000 life points while it is face up in defence position.",
            1000, e, [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, 1438, true, true)); }));
        rows.push_back(RbStandbyCap(
            1446, "in each of your standby phases, gain 200 life points for each copy of it in your graveyard", 400, e,
            [](ScenarioSetup& b) { b.Put(InPile(0, kPileGraveyard, 1446)).Put(InPile(0, kPileGraveyard, 1446)); }));
    }
    return rows;
}

// ---------------------------------------------------------------- life point costs

constexpr uint16_t k1078 = 1078;
constexpr const char* k1078Words =
    "While it stays face up, each card played from the hand costs its player 500 life points (500 for each face-up "
    "copy), paid together with the card's own cost: a player with no more life points than the two together cannot "
    "play that card from the hand.";

// 1078 face up in side 0's spell and trap zone 6, there since an earlier turn.
void Rb1078Up(ScenarioSetup& b)
{
    WithDataCard(b, k1078);
    b.Put({.side = 0, .place = kPileSpell + 1, .id = k1078});
}

// A card with a life point cost and the board its other conditions need.
struct CostCase {
    uint16_t card;
    const char* words;
    int cost;  // what the activation must stay below, 1078's share included
    bool hand; // used from the hand, else a monster face up in zone 0
    std::function<void(ScenarioSetup&)> board;
};

// Whether the card's words as the generator writes them hold the quote.
bool RbQuotes(uint16_t card, std::string_view quote) { return Quotes(EnglishDescription(card), quote); }

// The action menu's offer for the card at the life points just below the cost, at it, and one above.
void RbReadCostOffers(const CostCase& c)
{
    SCOPED_TRACE(c.words);
    EXPECT_TRUE(RbQuotes(c.card, c.words)) << "QUOTE: " << c.card << " reads " << EnglishDescription(c.card);
    ScenarioSetup b;
    WithDataCard(b, c.card);
    b.Monster(kPlain);
    b.Put(c.hand ? InPile(0, kPileHand, c.card) : MonsterAt(0, 0, c.card));
    if (c.board)
        c.board(b);
    PutBystanders(b, {});
    EffectScenario s(CardEffectTable::Records(), b);
    const RealContinuousEffects continuous;
    const int place = c.hand ? kPileHand : 0;
    for (int life : {c.cost - 1, c.cost, c.cost + 1}) {
        // The offer is read from the board as it stands: only the life points differ.
        Duel().Player(0).lifePoints = static_cast<uint16_t>(life);
        const bool offered = (MenuOffer(s.Index(c.card), place) & kOfferActivate) != 0;
        EXPECT_EQ(offered, life > c.cost) << c.card << " at " << life << " life points, cost " << c.cost;
    }
}

void RbOpponentHolds(ScenarioSetup& b, int cards)
{
    for (int i = 0; i < cards; ++i)
        b.Put(InPile(1, kPileHand, kPlain));
}

const std::vector<CostCase>& RbCostCases()
{
    static const std::vector<CostCase> cases = {
        {954, "Usable only while you have more than 1000 life points. Pay 1000 life points.", 1000, true, {}},
        {1070,
         "Usable only while you have more than 1000 life points and your opponent holds a card. Pay 1000 life "
         "points.",
         1000, true, [](ScenarioSetup& b) { RbOpponentHolds(b, 1); }},
        {1071,
         "Usable only while you have more than 1000 life points and your opponent holds a card. Pay 1000 life "
         "points.",
         1000, true, [](ScenarioSetup& b) { RbOpponentHolds(b, 2); }},
        // The opponent's face-down card: the bystanders' set spell.
        {1183,
         "Usable only while you have more than 1000 life points and your opponent has a face-down card. Pay "
         "1000 life points.",
         1000,
         true,
         {}},
        {1160, "Usable only while you have more than 800 life points. Pay 800 life points", 800, true,
         [](ScenarioSetup& b) { b.Put(InPile(0, kPileGraveyard, kPlain)); }},
        {1161,
         "It can be used only while you have more than 500 life points, though using it costs nothing.",
         500,
         true,
         {}},
        {401,
         "Usable only while you have more than 1000 life points and ... lies in your graveyard. Pay 1000 life "
         "points.",
         1000, false, [](ScenarioSetup& b) { WithDataCard(b, 1003).Put(InPile(0, kPileGraveyard, 1003)); }},
        {419,
         "Usable only while you have more than 5000 life points, a card in your extra deck and a free monster "
         "zone. Pay 5000 life points.",
         5000, false, [](ScenarioSetup& b) { b.Put(InPile(0, kPileExtra, kPlain)); }},
        {505,
         "Usable only while you have more than 3000 life points and a card in your extra deck. Pay 3000 life "
         "points.",
         3000, false, [](ScenarioSetup& b) { b.Put(InPile(0, kPileExtra, kPlain)); }},
        {1017,
         "Usable in your main phases, and in your opponent's battle phase, while you have more than 500 life "
         "points. Pay 500 life points",
         500, false, [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, kPlain)); }},
        // Under 1078: a card with no cost of its own, and one with its own. BOARD: the two costs add
        // up, and the sum must stay below the life points: at 1500 life points 1070 is refused,
        // though 1500 is more than the 1000 its words ask and more than the 500 of 1078's words.
        {338, "Gain 500 life points.", 500, true, Rb1078Up},
        {1070, "Usable only while you have more than 1000 life points and your opponent holds a card.", 1500, true,
         [](ScenarioSetup& b) {
             Rb1078Up(b);
             RbOpponentHolds(b, 1);
         }},
    };
    return cases;
}

// The card used one life point above its cost: it is paid, down to one life point, and the card
// does what it says.
Row RbPaysDownToOne(const char* name, const CostCase& c,
                    std::function<void(EffectScenario&, const ScenarioResult&)> check, HumanScript human = {},
                    After after = After::Graveyard)
{
    return {name,
            c.card,
            c.words,
            c.hand ? Use::Hand : Use::Monster,
            [c](ScenarioSetup& b) {
                b.Life(0, c.cost + 1);
                if (c.board)
                    c.board(b);
            },
            std::move(human),
            std::move(check),
            after};
}

const CostCase& RbCost(uint16_t card, int cost)
{
    for (const CostCase& c : RbCostCases())
        if (c.card == card && c.cost == cost)
            return c;
    ADD_FAILURE() << "no cost case " << card;
    return RbCostCases().front();
}

std::vector<Row> RbCostRows()
{
    return {
        RbPaysDownToOne(
            "1001 life points: 1000 paid", RbCost(954, 1000),
            [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Life(0), 1); }, {}, After::Stays),
        RbPaysDownToOne("1001 life points: 1000 paid, the face-down cards shown", RbCost(1183, 1000),
                        [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Life(0), 1); }),
        RbPaysDownToOne(
            "501 life points: used, nothing paid", RbCost(1161, 500),
            [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Life(0), 501); }, {}, After::Stays),
        RbPaysDownToOne("under 1078, 501 life points: 500 paid to play it, then 500 gained", RbCost(338, 500),
                        [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Life(0), 501); }),
        RbPaysDownToOne("under 1078, 1501 life points: 1000 and 500 paid, the opponent's card discarded",
                        RbCost(1070, 1500),
                        [](EffectScenario&, const ScenarioResult&) {
                            EXPECT_EQ(Life(0), 1);
                            EXPECT_EQ(Hand(1), 0);
                            EXPECT_EQ(InGraveyard(1, kPlain), 1);
                        },
                        {.picks = {{0}}, .pointer = Cycle({OnHand(1, 0)})}),
        RbPaysDownToOne(
            "1001 life points: 1000 paid, 1003 back to the hand", RbCost(401, 1000),
            [](EffectScenario& s, const ScenarioResult&) {
                EXPECT_EQ(Life(0), 1);
                EXPECT_EQ(InHand(0, 1003), 1);
                EXPECT_EQ(OwnGraveyard(0), 0);
                EXPECT_EQ(MenuOffer(s.Index(401), 0) & kOfferActivate, 0) << "nothing left to take, 1 life point";
            },
            {}, After::Monster),
    };
}

// ---------------------------------------------------------------- a row played at once

// The row's card where its use puts it, its board with the bystanders, started and checked as Play
// does, without following the turn: the edges beside a case Play follows whole.
void RbPlayAtOnce(const Row& row)
{
    SCOPED_TRACE(row.words);
    ScenarioSetup b;
    WithDataCard(b, row.card);
    b.Monster(kPlain).Monster(kPlain2, {.atk = 1500, .def = 1200}).Monster(kPlain3, {.atk = 2000, .def = 500});
    b.Spell(kPlainSpell).Trap(kPlainTrap);
    switch (row.use) {
    case Use::Hand: b.Put(InPile(0, kPileHand, row.card)); break;
    case Use::SetTrap:
    case Use::Standby: b.Put(SetAt(0, kPileSpell, row.card)); break;
    case Use::Monster: b.Put(MonsterAt(0, 0, row.card)); break;
    case Use::Flip: b.Put(MonsterAt(0, 0, row.card, false, true)); break;
    case Use::Event: break;
    }
    if (row.board)
        row.board(b);
    PutBystanders(b, row.without);
    b.Human(row.human);
    if (row.computer & 1)
        b.Computer(1);
    EffectScenario s(CardEffectTable::Records(), b);
    const RealContinuousEffects continuous;
    const ComputerRules computer(row.computer != 0);
    ScenarioResult r;
    switch (row.use) {
    case Use::Event: r = row.start(s); break;
    case Use::Flip: r = FlipSummon(s, row.card); break;
    case Use::Standby: r = s.Run(StandbyStep, 3000); break;
    default: {
        const int place = row.use == Use::Hand ? kPileHand : row.use == Use::Monster ? 0 : kPileSpell;
        EXPECT_NE(MenuOffer(s.Index(row.card), place) & kOfferActivate, 0) << "the action menu offers no activation";
        r = s.Activate({.side = 0, .place = place}, 3000);
        EXPECT_TRUE(r.legal) << "the activation is refused";
    }
    }
    ASSERT_TRUE(r.settled) << r.dump;
    row.check(s, r);
    EXPECT_TRUE(s.BoardIsSound());
}

// ---------------------------------------------------------------- single cards

// Side 0's hand card, as the menu offers it: the first kind offered, or with `second` the one the
// switch shows next (a card's own summon before its own set), confirmed by the pointer over it.
ScenarioResult RbFromTheHand(EffectScenario& s, bool second)
{
    bool first = true;
    return s.Run(
        [&first, second] {
            if (first && second)
                Duel().pointerInputFlags |= kInputSwitch;
            first = false;
            return DuelAction::HumanStep();
        },
        3000);
}

// The monster zone of side 0 that holds the card, or -1.
int RbMonsterZone(uint16_t id)
{
    const int zone = ZoneOf(0, id);
    return zone >= 0 && zone < kPileSpell ? zone : -1;
}

// Side 0's monster in zone 0 attacks side 1's in zone 0 whenever the battle comes, after what the
// row does first; then a click on nothing ends the battle.
std::vector<PointerFrame> RbAttackAfterwards()
{
    std::vector<PointerFrame> frames = Cycle({Point(0, kPileMonster, 0), Point(1, kPileMonster, 0)});
    frames.resize(400);
    frames.push_back({.side = 0, .pile = kPileMonster, .index = 0, .cancel = true});
    return frames;
}

// A monster whose own summon the menu offers under SET: used so, it stands face up in defence.
Row RbOwnSet(const char* name, uint16_t card, const char* words, std::function<void(ScenarioSetup&)> board,
             uint32_t without = 0, const char* why = nullptr)
{
    Row r{name,
          card,
          words,
          Use::Event,
          [card, board](ScenarioSetup& b) {
              b.Put(InPile(0, kPileHand, card));
              if (board)
                  board(b);
              Decks(b, 3);
          },
          {.popupAnswers = {1, 1, 1}, .pointer = Cycle({OnHand(0, 0)})},
          [card](EffectScenario&, const ScenarioResult&) {
              const int zone = RbMonsterZone(card);
              ASSERT_GE(zone, 0) << "summoned";
              EXPECT_EQ(Hand(0), 0);
              EXPECT_TRUE(FaceUp(0, zone));
              EXPECT_TRUE(Defence(0, zone));
          },
          After::Monster};
    r.start = [card](EffectScenario& s) {
        const uint16_t offer = MenuOffer(s.Index(card), kPileHand);
        EXPECT_NE(offer & 1u << kActionProcedureSummon, 0) << "its own summon";
        EXPECT_NE(offer & 1u << kActionProcedureSet, 0) << "its own summon under SET";
        return RbFromTheHand(s, true);
    };
    r.monsterEvent = true;
    return without ? Leaving(without, why, r) : r;
}

constexpr const char* k688Words =
    "Until the end of the turn, every gain and loss of ATK and DEF counts the other way round: a gain becomes a loss "
    "and a loss a gain.";
constexpr const char* k688With657Words = "The gain {657} gives for a battle is not turned.";

// The row's board with more on it.
Row RbWithMore(Row r, std::function<void(ScenarioSetup&)> more)
{
    r.board = [board = std::move(r.board), more = std::move(more)](ScenarioSetup& b) {
        board(b);
        more(b);
    };
    return r;
}

// 1058 face up in side 0's spell and trap zone 6, equipped to side 0's monster of `zone`.
std::function<void(ScenarioSetup&)> Rb1058On(int zone)
{
    return [zone](ScenarioSetup& b) {
        WithDataCard(b, 1058).Put({.side = 0, .place = kPileSpell + 1, .id = 1058});
        b.Modifier({.side = 0, .zone = zone, .sourceSide = 0, .sourceZone = kPileSpell + 1, .kind = 1});
    };
}

constexpr const char* k1058Words =
    "the monster loses 500 ATK and DEF while it stays equipped. While your monsters carry it, your opponent can attack "
    "only the monsters that carry it.";

// ---------------------------------------------------------------- the table

constexpr const char* k392Words =
    "When it attacks, the monster it attacks, if still on the field, is destroyed at the end "
    "of its controller's fifth turn from then. This comes after the damage calculation: an attack stopped before then "
    "does none of it.";

constexpr const char* k393Words =
    "When it is attacked by a monster that is not an Engine, the attacker, if still on the "
    "field, is destroyed at the end of its controller's third turn from then, that turn "
    "counted. This comes after the damage calculation: an attack stopped before then does none of it.";
constexpr const char* k609Words =
    "When it is attacked by a monster that is not a Sage, that monster can no longer attack. This comes after the "
    "damage calculation: an attack stopped before then does none of it.";
constexpr const char* k1523Words =
    "Each time it destroys a monster in battle, it loses 200 ATK until it is turned face down. This comes after the "
    "damage calculation: an attack stopped before then does none of it.";
constexpr const char* k255Words =
    "It acts after the damage of each battle it fights. Banishes the attacking monster and the monster it attacks. "
    "This comes after the damage calculation: an attack stopped before then does none of it.";
constexpr const char* k1049Words =
    "It acts after the damage of each attack on it. Returns the attacking monster to its owner's hand. ... This comes "
    "after the damage calculation: an attack stopped before then does none of it.";
constexpr const char* k409Words =
    "When it attacks a Moon monster, that monster is destroyed after the damage calculation.";
constexpr const char* k461Words =
    "Flip effect: it acts when it is turned face up, also by an attack that destroys it. Gain "
    "3000 life points. If its flip effect acted while it stayed on the field, you lose 5000 "
    "life points when it later goes from the field to the graveyard.";
constexpr const char* k640Words = "Flip effect: it acts when it is turned face up, except by an attack.";

// The monster in side 1's zone 0 carries 609's bar, which the attack rules read: it may attack no
// more.
int Rb609Marks() { return Duel().HasZoneModifierFrom(1, 0, 609); }

const std::vector<Row> kRows = {
    // ------------------------------------------------ 392, 398: the monster they attack, five turns on
    RbAttack("392 attacks, 960 stops it: no mark on the monster it attacked", 392, k392Words, 392,
             MonsterAt(0, 0, kRbWeak), Meets::By960,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, 0), kRbWeak);
                 EXPECT_EQ(RbTurnsLeft(0, 0), 0) << "no turn count";
                 EXPECT_EQ(Life(0), kStartLifePoints) << "no damage";
             }),
    RbOwnAttack("392 attacks a wall, the attack goes through: the wall counts five turns", 392, k392Words, 392,
                MonsterAt(1, 0, kRbWall, true, true), [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(IdAt(1, 0), kRbWall);
                    EXPECT_EQ(RbTurnsLeft(1, 0), 5);
                    EXPECT_EQ(Life(0), kStartLifePoints - 2750) << "250 against 3000";
                }),
    RbAttack("398 attacks, 1214 stops it: no mark, its player takes its 1000 ATK", 398, k392Words, 398,
             MonsterAt(0, 0, kRbWeak), Meets::By1214,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, 0), kRbWeak);
                 EXPECT_EQ(RbTurnsLeft(0, 0), 0) << "no turn count";
                 EXPECT_EQ(Life(1), kStartLifePoints - 1000 - FieldSpellGain(398));
                 EXPECT_EQ(Life(0), kStartLifePoints);
             }),

    // ------------------------------------------------ 393: its attacker, three turns on
    RbAttack("393 attacked, 960 stops the attack: its attacker is not marked", 393, k393Words, kRbStrong,
             MonsterAt(0, 0, 393), Meets::By960,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, 0), 393);
                 EXPECT_EQ(IdAt(1, 0), kRbStrong);
                 EXPECT_EQ(RbTurnsLeft(1, 0), 0) << "no turn count";
                 EXPECT_EQ(Life(0), kStartLifePoints);
             }),
    RbAttack("393 attacked, the attack goes through: destroyed, its attacker counts three turns", 393, k393Words,
             kRbStrong, MonsterAt(0, 0, 393), Meets::Through,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(0, 393), 1);
                 EXPECT_TRUE(Empty(0, 0));
                 EXPECT_EQ(IdAt(1, 0), kRbStrong);
                 EXPECT_EQ(RbTurnsLeft(1, 0), 3);
                 EXPECT_EQ(Life(0), kStartLifePoints - (2000 - 1100 - FieldSpellGain(393)));
             }),

    // ------------------------------------------------ 609: its attacker attacks no more
    RbAttack("609 attacked, 1214 stops the attack: its attacker is not barred", 609, k609Words, kRbStrong,
             MonsterAt(0, 0, 609), Meets::By1214,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, 0), 609);
                 EXPECT_EQ(IdAt(1, 0), kRbStrong);
                 EXPECT_EQ(Rb609Marks(), 0) << "no bar";
                 EXPECT_EQ(Life(1), kStartLifePoints - 2000) << "1214: its ATK";
             }),
    RbAttack("609 attacked, the attack goes through: destroyed, its attacker barred", 609, k609Words, kRbStrong,
             MonsterAt(0, 0, 609), Meets::Through,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(0, 609), 1);
                 EXPECT_TRUE(Empty(0, 0));
                 EXPECT_EQ(Rb609Marks(), 1);
                 EXPECT_EQ(Life(0), kStartLifePoints - (1000 - FieldSpellGain(609)));
             }),

    // ------------------------------------------------ 1523: 200 ATK less for each monster it destroys
    RbAttack("1523 attacks, 960 stops it: no ATK lost", 1523, k1523Words, 1523, MonsterAt(0, 0, kRbWeak),
             Meets::By960,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, 0), kRbWeak);
                 EXPECT_EQ(Atk(1, 0), 1300 + FieldSpellGain(1523));
             }),
    RbAttack("1523 attacks, the attack goes through: it destroys the monster and loses 200 ATK", 1523, k1523Words,
             1523, MonsterAt(0, 0, kRbWeak), Meets::Through,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(0, kRbWeak), 1);
                 EXPECT_TRUE(Empty(0, 0));
                 EXPECT_EQ(Life(0), kStartLifePoints - 1200);
                 EXPECT_EQ(Atk(1, 0), 1100);
             }),

    // ------------------------------------------------ 255: both monsters banished after the damage
    RbAttack("255 attacked, 960 stops the attack: nothing banished", 255, k255Words, kRbStrong,
             MonsterAt(0, 0, 255), Meets::By960,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, 0), 255);
                 EXPECT_EQ(IdAt(1, 0), kRbStrong);
                 EXPECT_EQ(Life(0), kStartLifePoints);
             }),
    RbAttack("255 attacked, the attack goes through: the attacker and 255 banished", 255, k255Words, kRbStrong,
             MonsterAt(0, 0, 255), Meets::Through,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_TRUE(Empty(0, 0));
                 EXPECT_TRUE(Empty(1, 0));
                 EXPECT_EQ(InBanished(0, 255), 1);
                 EXPECT_EQ(InBanished(1, kRbStrong), 1);
                 EXPECT_EQ(Life(0), kStartLifePoints - (2000 - 1200 - FieldSpellGain(255)));
             }),

    // ------------------------------------------------ 1049: the attacker back to the hand after the damage
    RbAttack("1049 attacked, 1214 stops the attack: the attacker stays", 1049, k1049Words, kRbStrong,
             MonsterAt(0, 0, 1049), Meets::By1214,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, 0), 1049);
                 EXPECT_EQ(IdAt(1, 0), kRbStrong);
                 EXPECT_EQ(Life(1), kStartLifePoints - 2000) << "1214: its ATK";
             }),
    RbAttack("1049 attacked, the attack goes through: 1049 destroyed, the attacker to its hand", 1049, k1049Words,
             kRbStrong, MonsterAt(0, 0, 1049), Meets::Through,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(0, 1049), 1);
                 EXPECT_TRUE(Empty(0, 0));
                 EXPECT_TRUE(Empty(1, 0));
                 EXPECT_EQ(InHand(1, kRbStrong), 1);
                 EXPECT_EQ(Life(0), kStartLifePoints - (2000 - 1200 - FieldSpellGain(1049)));
             }),

    // ------------------------------------------------ 409: the Moon monster it attacks, after the damage
    RbAttack("409 attacks a Moon wall, 960 stops it: the wall stays", 409, k409Words, 409,
             MonsterAt(0, 0, kRbMoon, true, true), Meets::By960,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, 0), kRbMoon);
                 EXPECT_EQ(Life(1), kStartLifePoints);
             }),
    RbAttack("409 attacks a Moon wall, the attack goes through: the wall destroyed after the damage", 409, k409Words,
             409, MonsterAt(0, 0, kRbMoon, true, true), Meets::Through,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(0, kRbMoon), 1);
                 EXPECT_TRUE(Empty(0, 0));
                 EXPECT_EQ(Life(1), kStartLifePoints - (3000 - 800 - FieldSpellGain(409)));
             }),

    // ------------------------------------------------ flip monsters attacked face down
    RbAttack("461 set, attacked, 960 stops the attack: it stays face down, nothing gained", 461, k461Words, kRbStrong,
             MonsterAt(0, 0, 461, false, true), Meets::By960,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, 0), 461);
                 EXPECT_FALSE(FaceUp(0, 0));
                 EXPECT_EQ(Life(0), kStartLifePoints);
             }),
    RbAttack("461 set, attacked and destroyed: turned face up, it gains 3000, and costs nothing as it goes", 461,
             k461Words, kRbStrong, MonsterAt(0, 0, 461, false, true), Meets::Through,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(0, 461), 1);
                 EXPECT_TRUE(Empty(0, 0));
                 EXPECT_EQ(Life(0), kStartLifePoints + 3000);
             }),
    RbAttack("640 set, attacked and destroyed: turned face up, control stays", 640, k640Words, kRbStrong,
             MonsterAt(0, 0, 640, false, true), Meets::Through,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(0, 640), 1);
                 EXPECT_TRUE(Empty(0, 0));
                 EXPECT_EQ(IdAt(1, 0), kRbStrong) << "the attacker stays its player's";
                 EXPECT_EQ(Life(0), kStartLifePoints);
             }),
    // ------------------------------------------------ 1124: a monster the damage step turns face up
    Rb1124("a set monster of the same name attacked: turned face up, destroyed; the one already there stays",
           kRbWall,
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_TRUE(Empty(1, 1));
               EXPECT_EQ(InGraveyard(1, kRbWall), 1);
               EXPECT_EQ(Life(0), kStartLifePoints - 2900) << "100 against its 3000 DEF";
           }),
    // The damage step's own destruction check destroys the flipped 461 right after the damage is
    // dealt, still inside the damage step and before its flip effect is set off after the damage:
    // 461 gains nothing, as 1124's words say.
    Rb1124("a set 461 beside a face-up 461, attacked: destroyed right after the damage, its flip effect "
           "never acts",
           461,
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_TRUE(Empty(1, 1));
               EXPECT_EQ(InGraveyard(1, 461), 1);
               EXPECT_EQ(Life(0), kStartLifePoints - 1100) << "100 against its 1200 DEF";
               EXPECT_EQ(Life(1), kStartLifePoints) << "BOARD: no 3000 gained";
           },
           1124,
           "During an attack's damage step it destroys nothing until the battle damage is dealt; then what it would "
           "destroy is destroyed at once, before a monster the attack turned face up can use its flip effect."),

    // ------------------------------------------------ an attack whose target changes
    [] {
        // The attack declared directly turns on one of the monsters 1245 brings, as its words say; the
        // direct damage is never dealt.
        Row r = RbAttack("a direct attack answered by 1245: the attacker turns on one of its four monsters", 1245,
                         "Summoned while an attack on your side is being answered, they make the attacker choose its "
                         "target again, a direct attack too",
                         kRbStrong,
                         {}, Meets::Answered, [](EffectScenario&, const ScenarioResult&) {
                             EXPECT_TRUE(Empty(0, 0)) << "the monster it attacked in its place, gone";
                             for (int zone = 1; zone <= 3; ++zone)
                                 EXPECT_EQ(IdAt(0, zone), 1922) << zone;
                             EXPECT_TRUE(Empty(0, 4));
                             EXPECT_EQ(InGraveyard(0, 1922), 0);
                             EXPECT_EQ(Life(0), kStartLifePoints) << "no direct damage: a monster in defence fought";
                         },
                         {}, 1245);
        r.board = [board = r.board](ScenarioSetup& b) {
            board(b);
            RbName(b, 1922);
        };
        return r;
    }(),
    // ------------------------------------------------ the hand limit
    [] {
        Row r{"face up, nine cards held at the end of the turn: none discarded",
              1427,
              "While it stays face up, there is no limit to the cards a player may hold at the end of the turn.",
              Use::Hand,
              [](ScenarioSetup& b) {
                  for (int i = 0; i < 9; ++i)
                      b.Put(InPile(0, kPileHand, kPlain));
                  Decks(b, 3);
              },
              {},
              [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Hand(0), 9); },
              After::Stays};
        r.later = [](Later when) {
            if (when == Later::EndOfTurn)
                EXPECT_EQ(Hand(0), 9) << "kept past the limit of six";
        };
        return r;
    }(),

    // ------------------------------------------------ 688: every change the other way round
    [] {
        Row r{"a Moon monster under 491 goes from 600 to 1400; the equipped and field bonuses turn too",
              688,
              k688Words,
              Use::Hand,
              [](ScenarioSetup& b) {
                  RbFighters(b);
                  WithDataCard(b, 491);
                  b.Put(MonsterAt(0, 0, 491)).Put(MonsterAt(0, 1, kRbMoon1000));
              },
              {},
              [](EffectScenario&, const ScenarioResult&) {
                  EXPECT_EQ(Atk(0, 1), 1400) << "the 400 lost is gained";
                  EXPECT_EQ(Def(0, 1), 1000);
                  // 71 equipped takes 400 from 277's ATK: turned, it gives 400.
                  EXPECT_EQ(Atk(0, BystanderZone(0, Bystanders::kEquipHolderId)), 400);
                  ExpectBystanderStats(1, Bystanders::kAttackerId, DataCard(Bystanders::kAttackerId).monster.atk,
                                       DataCard(Bystanders::kAttackerId).monster.def, -300);
              }};
        r.later = [](Later when) {
            if (when == Later::EndOfTurn) {
                EXPECT_EQ(Atk(0, 1), 600) << "back to 491's loss";
                EXPECT_EQ(Atk(0, BystanderZone(0, Bystanders::kEquipHolderId)), 0);
                ExpectBystanderStats(1, Bystanders::kAttackerId, DataCard(Bystanders::kAttackerId).monster.atk,
                                     DataCard(Bystanders::kAttackerId).monster.def, 300);
            }
        };
        return r;
    }(),
    [] {
        // 657 equipped to the player's 1000 ATK monster, which attacks a 2000 ATK monster after 688.
        Row r{"657's battle gain is not turned: 1000, less its 300, plus half of 2000",
              688,
              k688With657Words,
              Use::Event,
              [](ScenarioSetup& b) {
                  RbFighters(b);
                  WithDataCard(b, 688).Put(InPile(0, kPileHand, 688));
                  WithDataCard(b, 657).Put({.side = 0, .place = kPileSpell + 1, .id = 657});
                  b.Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(1, 0, kRbStrong));
                  b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = kPileSpell + 1, .kind = 1});
                  b.Turn(0, 2);
                  Decks(b, 3);
              },
              {.pointer = RbAttackAfterwards()},
              [](EffectScenario&, const ScenarioResult&) {
                  EXPECT_EQ(Duel().Player(0).attackedMask & 1u, 1u) << "the attack was declared";
                  EXPECT_EQ(InGraveyard(0, 688), 1);
                  EXPECT_EQ(Hand(0), 0);
                  // 1000, turned 300 down by 657's own bonus, and 1000 up by its battle gain, not turned:
                  // 1700 against 2000.
                  EXPECT_EQ(Life(0), kStartLifePoints - 300);
                  EXPECT_EQ(InGraveyard(0, kPlain), 1);
                  EXPECT_TRUE(Empty(0, 0));
                  EXPECT_EQ(InGraveyard(0, 657), 1) << "its monster gone";
                  EXPECT_TRUE(Empty(0, kPileSpell + 1));
                  EXPECT_EQ(IdAt(1, 0), kRbStrong);
                  EXPECT_EQ(Life(1), kStartLifePoints);
                  ExpectBystanderStats(1, Bystanders::kAttackerId, DataCard(Bystanders::kAttackerId).monster.atk,
                                       DataCard(Bystanders::kAttackerId).monster.def, -300);
              },
              After::Monster};
        r.start = [](EffectScenario& s) {
            EXPECT_NE(MenuOffer(s.Index(688), kPileHand) & kOfferActivate, 0);
            const ScenarioResult used = s.Activate({.side = 0, .place = kPileHand}, 3000);
            EXPECT_TRUE(used.legal && used.settled) << used.dump;
            ToPhase(3);
            return BattlePhase(s, 0);
        };
        r.later = [](Later when) {
            if (when == Later::EndOfTurn)
                ExpectBystanderStats(1, Bystanders::kAttackerId, DataCard(Bystanders::kAttackerId).monster.atk,
                                     DataCard(Bystanders::kAttackerId).monster.def, 300);
        };
        return r;
    }(),

    // ------------------------------------------------ a monster's own summon under SET
    RbOwnSet("its own summon under SET, the opponent two monsters ahead: face up in defence", 1350,
             "you may also special summon it from your hand while your opponent has at least two monsters more than "
             "you. Its own summon offered under SET brings it face up in defence position.",
             [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain)); }),
    RbOwnSet("its own summon under SET with 954 face up: face up in defence", 726,
             "Only while your own {954} is face up on the field can ... be summoned; ... Its own summon offered under "
             "SET brings it face up in defence position.",
             [](ScenarioSetup& b) { WithDataCard(b, 954).Put({.side = 0, .place = kPileSpell + 1, .id = 954}); }),
    RbOwnSet("its own summon under SET with 954 face up: face up in defence", 727,
             "Only while your own {954} is face up on the field can ... be summoned; ... Its own summon offered under "
             "SET brings it face up in defence position.",
             [](ScenarioSetup& b) { WithDataCard(b, 954).Put({.side = 0, .place = kPileSpell + 1, .id = 954}); }),

    // ------------------------------------------------ 1250 as the last card of the hand
    [] {
        Row r{"the last card of the hand, no monster to tribute: summoned face up; no set offered",
              1250,
              "While it is the only card in your hand, it can be normal summoned face up without tributes",
              Use::Event,
              [](ScenarioSetup& b) {
                  b.Put(InPile(0, kPileHand, 1250));
                  Decks(b, 3);
              },
              {.popupAnswers = {1, 1, 1}, .pointer = Cycle({OnHand(0, 0)})},
              [](EffectScenario&, const ScenarioResult&) {
                  const int zone = RbMonsterZone(1250);
                  ASSERT_GE(zone, 0);
                  EXPECT_TRUE(FaceUp(0, zone));
                  EXPECT_FALSE(Defence(0, zone));
                  EXPECT_EQ(Hand(0), 0);
                  EXPECT_EQ(MonstersOf(0), 1);
              },
              After::Monster};
        r.start = [](EffectScenario& s) {
            const uint16_t offer = MenuOffer(s.Index(1250), kPileHand);
            EXPECT_NE(offer & 1u << kActionSummon, 0);
            EXPECT_EQ(offer & 1u << kActionSet, 0) << "face up only";
            return RbFromTheHand(s, false);
        };
        r.monsterEvent = true;
        return Leaving(kEquipMonster | kFaceDown,
                       "the row's case is a player with no monster to tribute: 277 and the face-down one would be two",
                       r);
    }(),

    // ------------------------------------------------ 1514 destroyed in battle, remembered
    [] {
        Row r = RbAttack("destroyed in the opponent's battle: at the end phase it takes the monster that destroyed it",
                         1514,
                         "When your opponent destroys it (an effect of theirs that sends it from the field to the "
                         "graveyard destroys it too) and it goes to your graveyard, in the end phase you equip it from "
                         "there to the target face-up monster of your opponent and take control of that monster while "
                         "it stays equipped.",
                         kRbStrong, MonsterAt(0, 0, 1514), Meets::Through,
                         [](EffectScenario&, const ScenarioResult&) {
                             EXPECT_EQ(InGraveyard(0, 1514), 1);
                             EXPECT_TRUE(Empty(0, 0));
                             EXPECT_EQ(Life(0), kStartLifePoints - 500);
                         });
        r.human = {.popupAnswers = {0, 1, 1, 1}, .pointer = Cycle(PointAt(1, 0))};
        r.later = [](Later when) {
            if (when != Later::EndOfTurn)
                return;
            EXPECT_EQ(InGraveyard(0, 1514), 0);
            EXPECT_GE(ZoneOf(0, 1514), kPileSpell) << "equipped from the graveyard";
            EXPECT_EQ(IdAt(0, 0), kRbStrong) << "the monster that destroyed it, taken";
            EXPECT_TRUE(Empty(1, 0));
        };
        return r;
    }(),
    // ------------------------------------------------ 1058: the only target
    RbWithMore(RbAttack("the opponent's attack goes to the monster carrying it, not the weaker one", 1058, k1058Words,
                        kRbStrong, MonsterAt(0, 0, kRbWeak), Meets::Through,
                        [](EffectScenario&, const ScenarioResult&) {
                            EXPECT_EQ(IdAt(0, 0), kRbWeak) << "not attacked";
                            EXPECT_EQ(InGraveyard(0, kPlain3), 1) << "1500 against 2000";
                            EXPECT_TRUE(Empty(0, 1));
                            EXPECT_EQ(InGraveyard(0, 1058), 1) << "its monster gone";
                            EXPECT_TRUE(Empty(0, kPileSpell + 1));
                            EXPECT_EQ(Life(0), kStartLifePoints - 500);
                        }),
               [](ScenarioSetup& b) {
                   b.Put(MonsterAt(0, 1, kPlain3));
                   Rb1058On(1)(b);
               }),
    RbWithMore(RbAttack("its monster attacked, 1245 answers: among four new monsters the attack comes back to it", 1058,
                        k1058Words, kRbStrong, MonsterAt(0, 0, kPlain3), Meets::Answered,
                        [](EffectScenario&, const ScenarioResult&) {
                            EXPECT_EQ(InGraveyard(0, kPlain3), 1) << "1500 against 2000";
                            EXPECT_TRUE(Empty(0, 0));
                            EXPECT_EQ(InGraveyard(0, 1058), 1);
                            EXPECT_TRUE(Empty(0, kPileSpell + 1));
                            for (int zone = 1; zone <= 4; ++zone)
                                EXPECT_EQ(IdAt(0, zone), 1922) << zone;
                            EXPECT_EQ(Life(0), kStartLifePoints - 500);
                        },
                        {}, 1245),
               [](ScenarioSetup& b) {
                   Rb1058On(0)(b);
                   RbName(b, 1922);
               }),

    // ------------------------------------------------ more flip monsters attacked face down
    RbWithMore(RbAttack("82 set, attacked and destroyed: the Sage monster gains nothing", 82,
                        "Flip effect: it acts when it is turned face up, unless by an attack that destroys it.",
                        kRbStrong, MonsterAt(0, 0, 82, false, true), Meets::Through,
                        [](EffectScenario&, const ScenarioResult&) {
                            EXPECT_EQ(InGraveyard(0, 82), 1);
                            EXPECT_TRUE(Empty(0, 0));
                            EXPECT_EQ(Atk(0, 1), 1000);
                            EXPECT_EQ(Def(0, 1), 1000);
                        }),
               [](ScenarioSetup& b) { b.Put(MonsterAt(0, 1, kRbSage, true, true)); }),
    [] {
        Row r = RbAttack("500 set, attacked and destroyed: turned face up, it sends the attacker to the graveyard", 500,
                         "Flip effect: it acts when it is turned face up, also by an attack that destroys it. Sends "
                         "the target monster to the graveyard.",
                         kRbStrong, MonsterAt(0, 0, 500, false, true), Meets::Through,
                         [](EffectScenario&, const ScenarioResult&) {
                             EXPECT_EQ(InGraveyard(0, 500), 1);
                             EXPECT_TRUE(Empty(0, 0));
                             EXPECT_EQ(InGraveyard(1, kRbStrong), 1);
                             EXPECT_TRUE(Empty(1, 0));
                         });
        r.human = {.popupAnswers = {0, 1, 1, 1}, .pointer = Cycle(PointAt(1, 0))};
        return r;
    }(),
    // ------------------------------------------------ 1535: the attacker destroyed as the battle ends
    RbAttack("a set wall attacked, 1535 used as the damage is calculated: the attacker destroyed after the damage",
             1535, "when the battle is over, the attacking monster is destroyed.", kRbStrong,
             MonsterAt(0, 0, kRbWall, false, true), Meets::Answered,
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, 0), kRbWall);
                 EXPECT_TRUE(FaceUp(0, 0));
                 EXPECT_EQ(Life(1), kStartLifePoints - 1000) << "2000 against 3000";
                 EXPECT_EQ(InGraveyard(1, kRbStrong), 1);
                 EXPECT_TRUE(Empty(1, 0));
             },
             {}, 1535),
    // ------------------------------------------------ gains in battle, one past the ceiling
    RbWithMore(RbAttack("1098 answers a 2000 ATK attack one past the ceiling: it stops at 65535", 1098,
                        RbGainAndCeiling("Gain life points equal to the attacking monster's ATK."), kRbStrong,
                        MonsterAt(0, 0, kRbWeak),
                        Meets::Answered,
                        [](EffectScenario&, const ScenarioResult&) {
                            EXPECT_EQ(InGraveyard(0, kRbWeak), 1);
                            EXPECT_TRUE(Empty(0, 0));
                            EXPECT_EQ(Life(0), kRbCeiling - 1900) << "65535, then 2000 against 100";
                        },
                        {}, 1098),
               [](ScenarioSetup& b) { b.Life(0, RbLifeBefore(2000, Edge::Past)); }),
    RbWithMore(RbAttack("1115 destroyed in battle, its 1000 one past the ceiling: it stops at 65535", 1115,
                        RbGainAndCeiling("When it is destroyed in battle and sent to the graveyard, gain 1000 life points"),
                        kRbStrong,
                        MonsterAt(0, 0, 1115), Meets::Through,
                        [](EffectScenario&, const ScenarioResult&) {
                            EXPECT_EQ(InGraveyard(0, 1115), 1);
                            EXPECT_TRUE(Empty(0, 0));
                            EXPECT_EQ(Life(0), kRbCeiling) << "800 taken, then 1000 gained";
                        }),
               [](ScenarioSetup& b) { b.Life(0, RbLifeBefore(1000, Edge::Past) + 800); }),
    RbWithMore(RbAttack("1140 answers 1900 battle damage, its 1000 and four copies' 2000 one past the ceiling: it "
                        "stops at 65535",
                        1140,
                        RbGainAndCeiling("Gain 1000 life points, and 500 more for each copy of this card in your "
                                         "graveyard."),
                        kRbStrong, MonsterAt(0, 0, kRbWeak), Meets::Answered,
                        [](EffectScenario&, const ScenarioResult&) {
                            EXPECT_EQ(InGraveyard(0, kRbWeak), 1);
                            EXPECT_TRUE(Empty(0, 0));
                            EXPECT_EQ(Life(0), kRbCeiling) << "1900 taken, then 3000 gained";
                            EXPECT_EQ(InGraveyard(0, 1140), 5) << "the four copies and the one used";
                        },
                        {}, 1140),
               [](ScenarioSetup& b) {
                   for (int i = 0; i < 4; ++i)
                       b.Put(InPile(0, kPileGraveyard, 1140));
                   b.Life(0, RbLifeBefore(3000, Edge::Past) + 1900);
               }),
};

const CardRowsRegistration kRbRegistered(kRows);

INSTANTIATE_TEST_SUITE_P(Cards, CardsUnderTheBattleRules, ::testing::ValuesIn(kRows), CaseName);

class LifeCeilingOnTheGainCards : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(LifeCeilingOnTheGainCards, DoesWhatItsWordsSay) { Play(GetParam()); }

// One past the ceiling, each card played and followed through the turns; exactly on it and one
// short, each played at once.
const std::vector<Row> kRbCapRows = RbCapRows(Edge::Past);
const CardRowsRegistration kRbCapRegistered(kRbCapRows);

INSTANTIATE_TEST_SUITE_P(Cards, LifeCeilingOnTheGainCards, ::testing::ValuesIn(kRbCapRows), CaseName);

// Each life point cost read at its edge through the action menu's offer: below it, at it, above.
TEST(LifeCostsAtTheirEdge, TheMenuOffersACardOnlyAboveItsCost)
{
    Effects::Install();
    for (const CostCase& c : RbCostCases())
        RbReadCostOffers(c);
    Effects::Uninstall();
}

// 1078's toll on a monster of the hand: its summon is offered only above 500 life points.
TEST(LifeCostsAtTheirEdge, Under1078AMonsterOfTheHandIsSummonedOnlyAbove500)
{
    Effects::Install();
    EXPECT_TRUE(RbQuotes(k1078, k1078Words));
    ScenarioSetup b;
    b.Monster(kPlain);
    Rb1078Up(b);
    b.Put(InPile(0, kPileHand, kPlain));
    PutBystanders(b, {});
    EffectScenario s(CardEffectTable::Records(), b);
    const RealContinuousEffects continuous;
    for (int life : {499, 500, 501}) {
        Duel().Player(0).lifePoints = static_cast<uint16_t>(life);
        const bool offered = (MenuOffer(s.Index(kPlain), kPileHand) & 1u << kActionSummon) != 0;
        EXPECT_EQ(offered, life > 500) << life;
    }
    Effects::Uninstall();
}

class LifeCostsPaid : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(LifeCostsPaid, DoesWhatItsWordsSay) { Play(GetParam()); }

const std::vector<Row> kRbCostRows = RbCostRows();
const CardRowsRegistration kRbCostRegistered(kRbCostRows);

INSTANTIATE_TEST_SUITE_P(Cards, LifeCostsPaid, ::testing::ValuesIn(kRbCostRows), CaseName);

class LifeCeilingEdgesOnTheGainCards : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(LifeCeilingEdgesOnTheGainCards, DoesWhatItsWordsSay) { RbPlayAtOnce(GetParam()); }

std::vector<Row> RbCapEdgeRows()
{
    std::vector<Row> rows = RbCapRows(Edge::Short);
    for (Row& r : RbCapRows(Edge::Exact))
        rows.push_back(std::move(r));
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Cards, LifeCeilingEdgesOnTheGainCards, ::testing::ValuesIn(RbCapEdgeRows()), CaseName);

} // namespace Catalogue::Played::RulesBattle
