// Every effect card of ids 1064-1303 that no answer table plays, played as a player meets it:
// the card named with the kind, sub-kind and numbers the demo data gives it, put where a player
// would use it (a spell in the hand, a trap set from a turn before, a monster on the field), its
// offer read from the action menu, activated through the duel's own path with the human
// answering lists and popups as on screen, and the board checked against its words.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../answers/answer_rows.h"
#include "../resolve_fixture.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "support/catalogue_cards.h"

namespace CatalogueRows1064 {

using namespace TestSupport;

// Plain cards around the card under test.
constexpr uint16_t kPlain = 1600;  // a level 4 monster, 1000/1000
constexpr uint16_t kPlain2 = 1601; // another, 1500/1200
constexpr uint16_t kPlain3 = 1602; // another, 2000/500
constexpr uint16_t kPlainSpell = 1700;
constexpr uint16_t kPlainTrap = 1701;

// Where the player has the card when it is used.
enum class Use : uint8_t {
    Hand,     // a spell of the hand, activated from there
    SetTrap,  // set in spell/trap zone 5 in an earlier turn
    Monster,  // face up in monster zone 0
    Standby,  // set in zone 5, asked about in its side's standby phase
};
// Where the card is once its effect has run.
enum class After : uint8_t { Graveyard, Stays, Monster };

struct Row {
    const char* name;
    uint16_t card;
    const char* words; // the main statement of the card's words
    Use use;
    std::function<void(ScenarioSetup&)> board;
    HumanScript human;
    std::function<void(EffectScenario&, const ScenarioResult&)> check;
    After after = After::Graveyard;
    const char* skip = nullptr;
};

std::ostream& operator<<(std::ostream& os, const Row& row) { return os << row.card << " " << row.name; }

// ---------------------------------------------------------------- the board, read back

int Life(int side) { return Duel().Player(side).lifePoints; }
int Hand(int side) { return Duel().Player(side).handCount; }
int Deck(int side) { return Duel().Player(side).deckCount; }
int Graveyard(int side) { return Duel().Player(side).graveyardCount; }
int IdAt(int side, int zone) { return AnswerRows::IdAt(side, zone); }
bool Occupied(int side, int zone) { return CardIndexOf(Duel().Slot(side, zone).card) != 0; }
bool FaceUp(int side, int zone) { return AnswerRows::FaceUp(side, zone); }
bool Defence(int side, int zone) { return AnswerRows::Defence(side, zone); }
int Atk(int side, int zone) { return Duel().ZoneAttack(side, zone); }
int Def(int side, int zone) { return Duel().ZoneDefense(side, zone); }
int InGraveyard(int side, uint16_t id) { return Duel().CountGraveyardById(side, id); }
int HandHolds(int side, uint16_t id)
{
    int n = 0;
    for (int i = 0; i < Hand(side); ++i)
        n += CardIdFromIndex(CardIndexOf(Duel().Player(side).hand[i])) == id ? 1 : 0;
    return n;
}
int MonstersOf(int side)
{
    int n = 0;
    for (int zone = 0; zone <= 4; ++zone)
        n += Occupied(side, zone) ? 1 : 0;
    return n;
}
int ZonesHolding(int side, uint16_t id)
{
    int n = 0;
    for (int zone = 0; zone <= kPileField; ++zone)
        n += Occupied(side, zone) && IdAt(side, zone) == id ? 1 : 0;
    return n;
}
bool Logged(const ScenarioResult& r, int number)
{
    return std::any_of(r.commands.begin(), r.commands.end(),
                       [number](const DuelLogEntry& e) { return CommandNumber(e.code) == number; });
}

// ---------------------------------------------------------------- board builders

ScenarioPlace MonsterAt(int side, int zone, uint16_t id, bool faceUp = true, bool defence = false)
{
    return {.side = side, .place = zone, .id = id, .faceUp = faceUp, .defence = defence};
}
ScenarioPlace SetAt(int side, int zone, uint16_t id)
{
    return {.side = side, .place = zone, .id = id, .faceUp = false, .state = kSlotArmed};
}
ScenarioPlace InPile(int side, int pile, uint16_t id) { return {.side = side, .place = pile, .id = id}; }

// The plain cards every row may use.
void Plain(ScenarioSetup& b)
{
    b.Monster(kPlain)
        .Monster(kPlain2, {.atk = 1500, .def = 1200})
        .Monster(kPlain3, {.atk = 2000, .def = 500})
        .Spell(kPlainSpell)
        .Trap(kPlainTrap);
}
// Decks to draw from.
void Decks(ScenarioSetup& b, int cards = 6)
{
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < cards; ++i)
            b.Put(InPile(side, kPileDeck, kPlain));
}

// The human's pointer resting on a place, pressing confirm at every step.
std::vector<PointerFrame> PointAt(int side, int place)
{
    const int pile = place < kPileSpell ? kPileMonster : place < kPileField ? kPileSpell : place;
    const int index = place < kPileSpell ? place : place < kPileField ? place - kPileSpell : 0;
    return {{.side = side, .pile = pile, .index = index, .confirm = true}};
}
// The pointer visiting places in turn, each for a few steps with confirm pressed.
std::vector<PointerFrame> Visit(const std::vector<std::pair<int, int>>& places)
{
    constexpr int kHold = 3;
    std::vector<PointerFrame> frames;
    for (int i = 0; i < 3000; ++i) {
        const auto& [side, place] = places[static_cast<size_t>(i / kHold) % places.size()];
        frames.push_back(PointAt(side, place).front());
    }
    return frames;
}

// ---------------------------------------------------------------- the test

class CatalogueCards1064 : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

ScenarioTarget TargetOf(Use use)
{
    switch (use) {
    case Use::Hand: return {.side = 0, .place = kPileHand, .index = 0};
    case Use::Monster: return {.side = 0, .place = 0};
    default: return {.side = 0, .place = kPileSpell};
    }
}

TEST_P(CatalogueCards1064, DoesWhatItsWordsSay)
{
    const Row& row = GetParam();
    SCOPED_TRACE(row.words);
    if (row.skip)
        GTEST_SKIP() << row.skip;
    ScenarioSetup setup;
    WithDataCard(setup, row.card);
    Plain(setup);
    switch (row.use) {
    case Use::Hand: setup.Put(InPile(0, kPileHand, row.card)); break;
    case Use::SetTrap:
    case Use::Standby: setup.Put(SetAt(0, kPileSpell, row.card)); break;
    case Use::Monster: setup.Put(MonsterAt(0, 0, row.card)); break;
    }
    if (row.use == Use::Standby)
        setup.Turn(0, 1);
    if (row.board)
        row.board(setup);
    setup.Human(row.human);
    EffectScenario s(Table(), setup);
    const AnswerRows::RealContinuousEffects continuous;

    const uint16_t index = s.Index(row.card);
    ScenarioResult r;
    if (row.use == Use::Standby) {
        r = s.Run(StandbyStep, 3000);
    } else {
        // The action menu offers the activation where the player has the card.
        uint16_t bits = 0;
        if (row.use == Use::Hand)
            bits = ActionChoice::HandCardBits(index, 0, 0);
        else if (row.use == Use::Monster)
            bits = ActionChoice::MonsterZoneBits(index, 0, 0);
        else
            bits = ActionChoice::SpellZoneBits(index, 0, 0);
        EXPECT_NE(bits & kOfferActivate, 0) << "the action menu offers no activation";
        r = s.Activate(TargetOf(row.use), 3000);
        EXPECT_TRUE(r.legal) << "the activation is refused";
    }
    ASSERT_TRUE(r.settled) << r.dump;
    row.check(s, r);
    switch (row.after) {
    case After::Graveyard:
        EXPECT_EQ(InGraveyard(0, row.card), 1) << "the card goes to the graveyard";
        EXPECT_EQ(ZonesHolding(0, row.card), 0) << "the card leaves the field";
        break;
    case After::Stays:
        EXPECT_EQ(ZonesHolding(0, row.card), 1) << "the card stays on the field";
        EXPECT_EQ(InGraveyard(0, row.card), 0);
        break;
    case After::Monster: break;
    }
    EXPECT_TRUE(s.BoardIsSound());
}

// ---------------------------------------------------------------- the rows

// One row per card; the words quoted are what the player reads on the card.
const std::vector<Row> kRows = {
    {"draw and the opponent gains", 1065, "Draw one card; your opponent gains 1000 life points.", Use::Hand,
     [](ScenarioSetup& b) { Decks(b); }, {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(0), 1);
         EXPECT_EQ(Deck(0), 5);
         EXPECT_EQ(Life(1), kStartLifePoints + 1000);
         EXPECT_EQ(Life(0), kStartLifePoints);
     }},
    {"every monster gains life", 1092, "Gain 300 life points for each monster on the field.", Use::SetTrap,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(1, 0, kPlain)).Put(MonsterAt(1, 1, kPlain2)); },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Life(0), kStartLifePoints + 3 * 300);
         EXPECT_EQ(Life(1), kStartLifePoints);
     }},
    {"face-down defenders face up", 1150, "Turns every face-down defending monster face up.", Use::SetTrap,
     [](ScenarioSetup& b) {
         b.Put(MonsterAt(0, 1, kPlain, false, true)).Put(MonsterAt(1, 0, kPlain2, false, true));
         b.Put(MonsterAt(1, 1, kPlain3));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(FaceUp(0, 1) && Defence(0, 1));
         EXPECT_TRUE(FaceUp(1, 0) && Defence(1, 0));
         EXPECT_TRUE(FaceUp(1, 1) && !Defence(1, 1));
     }},
    {"opponent's monsters attack", 1177, "Changes your opponent's face-up monsters to attack position.", Use::Hand,
     [](ScenarioSetup& b) {
         b.Put(MonsterAt(1, 0, kPlain, true, true)).Put(MonsterAt(1, 1, kPlain2, true, true));
         b.Put(MonsterAt(0, 0, kPlain3, true, true));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(Defence(1, 0));
         EXPECT_FALSE(Defence(1, 1));
         EXPECT_TRUE(Defence(0, 0)) << "its own side's monster stays";
     }},
    {"hands discarded and redrawn", 1221, "Both players discard their whole hand and draw as many cards.", Use::Hand,
     [](ScenarioSetup& b) {
         Decks(b);
         b.Put(InPile(0, kPileHand, kPlainSpell)).Put(InPile(0, kPileHand, kPlainTrap));
         for (int i = 0; i < 3; ++i)
             b.Put(InPile(1, kPileHand, kPlain3));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(0), 2);
         EXPECT_EQ(Hand(1), 3);
         EXPECT_EQ(InGraveyard(0, kPlainSpell) + InGraveyard(0, kPlainTrap), 2);
         EXPECT_EQ(InGraveyard(1, kPlain3), 3);
         EXPECT_EQ(HandHolds(1, kPlain3), 0);
         EXPECT_EQ(Deck(0), 4);
         EXPECT_EQ(Deck(1), 3);
     }},
    {"tokens fill the zones", 1232, "Special summons tokens into your free monster zones.", Use::Hand,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1921);
         b.Put(MonsterAt(0, 2, kPlain));
     },
     {.popupAnswers = {1, 1, 1, 1, 1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(MonstersOf(0), 5);
         EXPECT_EQ(IdAt(0, 2), kPlain);
     }},
    {"four tokens", 1245, "Special summons four {1922} into your free monster zones; no more summons this turn.",
     Use::SetTrap, [](ScenarioSetup& b) { WithDataCard(b, 1922); }, {.popupAnswers = {1, 1, 1, 1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         int tokens = 0;
         for (int zone = 0; zone <= 4; ++zone)
             tokens += Occupied(0, zone) && IdAt(0, zone) == 1922 ? 1 : 0;
         EXPECT_EQ(tokens, 4);
     }},
    {"die raises own monsters", 1203,
     "Roll a die: your face-up monsters gain 100 ATK and DEF for each pip until the end of the turn.", Use::SetTrap,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(1, 0, kPlain)); }, {},
     [](EffectScenario&, const ScenarioResult&) {
         const int gain = Atk(0, 0) - 1000;
         EXPECT_TRUE(gain >= 100 && gain <= 600 && gain % 100 == 0) << gain;
         EXPECT_EQ(Def(0, 0) - 1000, gain);
         EXPECT_EQ(Atk(1, 0), 1000) << "the opponent's monster keeps its ATK";
     }},
    {"die lowers the opponent's monsters", 1204,
     "Roll a die: your opponent's face-up monsters lose 100 ATK and DEF for each pip until the end of the turn.",
     Use::SetTrap, [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(1, 0, kPlain)); }, {},
     [](EffectScenario&, const ScenarioResult&) {
         const int loss = 1000 - Atk(1, 0);
         EXPECT_TRUE(loss >= 100 && loss <= 600 && loss % 100 == 0) << loss;
         EXPECT_EQ(1000 - Def(1, 0), loss);
         EXPECT_EQ(Atk(0, 0), 1000) << "its own side's monster keeps its ATK";
     }},
    {"spells and traps back to the hand", 1080, "Returns every other spell and trap card on the field to its owner's hand.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(SetAt(0, 6, kPlainTrap)).Put(SetAt(1, 5, kPlainSpell)).Put(MonsterAt(1, 0, kPlain)); },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(HandHolds(0, kPlainTrap), 1);
         EXPECT_EQ(HandHolds(1, kPlainSpell), 1);
         EXPECT_TRUE(Occupied(1, 0)) << "monsters stay";
     }},
    {"every card to the graveyard", 1067, "Sends every card on the field to the graveyard.", Use::Hand,
     [](ScenarioSetup& b) {
         b.Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(1, 0, kPlain2)).Put(SetAt(1, 5, kPlainTrap));
         b.Put(SetAt(0, 6, kPlainSpell));
         for (int i = 0; i < 5; ++i)
             b.Put(InPile(0, kPileHand, kPlain3));
     },
     {.popupAnswers = {1, 1, 1, 1, 1, 1}, .picks = {{0, 1, 2, 3, 4}}},
     [](EffectScenario&, const ScenarioResult&) {
         for (int side = 0; side < 2; ++side)
             for (int zone = 0; zone <= kPileField; ++zone)
                 EXPECT_FALSE(Occupied(side, zone)) << side << " " << zone;
         EXPECT_EQ(InGraveyard(1, kPlainTrap), 1);
         EXPECT_EQ(InGraveyard(0, kPlain), 1);
     }},
};

const TestSupport::CardRowsRegistration kRegistered{kRows};

INSTANTIATE_TEST_SUITE_P(Cards, CatalogueCards1064, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name = std::to_string(info.param.card) + "_" + info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace CatalogueRows1064
