// The last effect cards no other table plays on their own, each played as a player meets it:
// named with the kind, sub-kind and numbers the demo data gives it, put where a player would use
// it, its offer read from the action menu (or its summon raised through the duel's own code),
// activated through the duel's own path, and the board checked against its words.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../answers/answer_rows.h"
#include "../resolve_fixture.h"
#include "duel/cpu/cpu.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/summon/pending_move.h"
#include "duel/rules/summon/summon_legality.h"
#include "support/catalogue_cards.h"

namespace CatalogueRowsRest {

using namespace TestSupport;

// Plain cards around the card under test.
constexpr uint16_t kPlain = 1600;  // a level 4 monster, 1000/1000
constexpr uint16_t kPlain2 = 1601; // another, 1500/1200
constexpr uint16_t kPlain3 = 1602; // another, 2000/500
constexpr uint16_t kPlainSpell = 1700;
constexpr uint16_t kPlainTrap = 1701;

// Where the player has the card when it is used.
enum class Use : uint8_t {
    Hand,    // a spell of the hand, activated from there
    SetTrap, // set in spell/trap zone 5 in an earlier turn
    Monster, // face up in monster zone 0
    Standby, // set in zone 5, asked about in its side's standby phase
    Flip,    // a monster set in monster zone 0 in an earlier turn, flip summoned
    Event,   // put by the row's board, started by the row's event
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
    // Sides the computer plays through its own rules: 1 side 1 (the opponent's choices), 3 both
    // (a choice the human makes in the duel screen's own dialog, which the runner does not play).
    int computer = 0;
    // The event that starts the card, raised by the duel's own code, when neither an activation
    // nor a flip does (the board puts the card).
    std::function<ScenarioResult(EffectScenario&)> start = {};
    // The row's event needs the card to be a monster on the field.
    bool monsterEvent = false;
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
// The human's pointer resting on a card of a hand.
PointerFrame OnHand(int side, int index) { return {.side = side, .pile = kPileHand, .index = index, .confirm = true}; }
// The pointer visiting frames in turn, each held for a few steps.
std::vector<PointerFrame> Cycle(const std::vector<PointerFrame>& places)
{
    constexpr int kHold = 3;
    std::vector<PointerFrame> frames;
    for (int i = 0; i < 3000; ++i)
        frames.push_back(places[static_cast<size_t>(i / kHold) % places.size()]);
    return frames;
}

// ---------------------------------------------------------------- the test

class CatalogueCardsRest : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

ScenarioTarget TargetOf(Use use)
{
    switch (use) {
    case Use::Hand: return {.side = 0, .place = kPileHand, .index = 0};
    case Use::Monster: return {.side = 0, .place = 0};
    default: return {.side = 0, .place = kPileSpell};
    }
}

TEST_P(CatalogueCardsRest, DoesWhatItsWordsSay)
{
    const Row& row = GetParam();
    SCOPED_TRACE(row.words);
    if (row.skip)
        GTEST_SKIP() << row.skip;
    // What the data makes the card decides where a player can have it: a card whose words need it
    // to stay, or to be a monster, cannot do what they say under another kind.
    const Datagen::CatalogueCard& data = CatalogueCardOf(row.card);
    const bool monster = data.kind != Datagen::CardKind::Spell && data.kind != Datagen::CardKind::Trap;
    const bool leavesAfterChain = !monster && data.magicKind != 2 && data.magicKind != 3 && data.magicKind != 4;
    if (row.after == After::Stays && leavesAfterChain)
        GTEST_SKIP() << "kind: the data makes it a card that leaves the field when its chain ends, while its words "
                        "need it to stay";
    if ((row.use == Use::Monster || row.use == Use::Flip || row.monsterEvent) && !monster)
        GTEST_SKIP() << "kind: the data makes it a spell or trap, while its words need a monster";
    ScenarioSetup setup;
    WithDataCard(setup, row.card);
    Plain(setup);
    switch (row.use) {
    case Use::Hand: setup.Put(InPile(0, kPileHand, row.card)); break;
    case Use::SetTrap:
    case Use::Standby: setup.Put(SetAt(0, kPileSpell, row.card)); break;
    case Use::Monster: setup.Put(MonsterAt(0, 0, row.card)); break;
    case Use::Flip: setup.Put(MonsterAt(0, 0, row.card, false, true)); break;
    case Use::Event: break;
    }
    if (row.use == Use::Standby)
        setup.Turn(0, 1);
    if (row.board)
        row.board(setup);
    setup.Human(row.human);
    if (row.computer & 1)
        setup.Computer(1);
    if (row.computer & 2)
        setup.Computer(0);
    EffectScenario s(Table(), setup);
    const AnswerRows::RealContinuousEffects continuous;
    struct ComputerRules {
        bool on;
        explicit ComputerRules(bool on_) : on(on_)
        {
            if (on)
                Cpu::Install();
        }
        ~ComputerRules()
        {
            if (on)
                Cpu::Uninstall();
        }
    } computer(row.computer != 0);

    const uint16_t index = s.Index(row.card);
    ScenarioResult r;
    if (row.use == Use::Event) {
        r = row.start(s);
    } else if (row.use == Use::Standby) {
        r = s.Run(StandbyStep, 3000);
    } else if (row.use == Use::Flip) {
        // Set in an earlier turn: its position may change now, and the menu offers the flip.
        Duel().Slot(0, 0).flags &= ~kZonePositionLocked;
        EXPECT_NE(ActionChoice::MonsterZoneBits(index, 0, 0) & 1u << kActionFlipSummon, 0) << "no flip summon offered";
        r = s.Run(
            [] {
                DuelEvent::BeginFieldTarget(0, 0);
                return 1;
            },
            3000);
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
    {"their spells and traps sent away",
     671,
     "Sends every spell and trap card of your opponent to the graveyard.",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         b.Put(SetAt(1, 5, kPlainSpell)).Put(SetAt(1, 6, kPlainTrap)).Put(SetAt(0, 6, kPlainTrap));
     },
     {.popupAnswers = {1, 1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(Occupied(1, 5)) << "their set spell goes";
         EXPECT_FALSE(Occupied(1, 6)) << "their set trap goes";
         EXPECT_EQ(InGraveyard(1, kPlainSpell) + InGraveyard(1, kPlainTrap), 2);
         EXPECT_TRUE(Occupied(0, 6)) << "the player's own set card stays";
     }},
    {"a face-up trap sent away",
     1004,
     "Sends the target face-up trap to the graveyard.",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Put({.side = 1, .place = 6, .id = kPlainTrap}).Put({.side = 1, .place = 7, .id = kPlainTrap});
     },
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(1, 6))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(Occupied(1, 6)) << "the target trap goes";
         EXPECT_EQ(InGraveyard(1, kPlainTrap), 1);
         EXPECT_TRUE(Occupied(1, 7)) << "another face-up trap stays";
     }},
    {"a monster back from a graveyard",
     1008,
     "Special summons the chosen monster from a graveyard.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(InPile(1, kPileGraveyard, kPlain2)); },
     {.popupAnswers = {1, 1, 1},
      .picks = {{0}},
      .pointer = Cycle({{.side = 1, .pile = kPileGraveyard, .index = 0, .confirm = true}})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(ZonesHolding(0, kPlain2), 1) << "the chosen monster is summoned to the player's side";
         EXPECT_EQ(InGraveyard(1, kPlain2), 0) << "it left the graveyard";
     }},
    {"a normal summon at once",
     1017,
     "Pay 500 life points: normal summon a monster from your hand at once.",
     Use::Monster,
     [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, kPlain2)); },
     {.popupAnswers = {1, 1, 1}, .picks = {{0}}, .pointer = Cycle({OnHand(0, 0), PointAt(0, 1).front()})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Life(0), kStartLifePoints - 500) << "500 life points paid";
         EXPECT_EQ(ZonesHolding(0, kPlain2), 1) << "the hand's monster is summoned";
         EXPECT_EQ(HandHolds(0, kPlain2), 0);
     },
     After::Monster},
    {"equipped for 700 ATK",
     1060,
     "Equip it to a face-up monster: it gains 700 ATK.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(1, 1, kPlain2)); },
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(0, 1))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Atk(0, 1), 1000 + 700) << "the equipped monster gains 700 ATK";
         EXPECT_EQ(Atk(1, 1), 1500) << "another monster keeps its ATK";
     },
     After::Stays},
    {"800 damage",
     1435,
     "Deals 800 damage to your opponent.",
     Use::Flip,
     [](ScenarioSetup& b) { Decks(b); },
     {.popupAnswers = {1, 1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Life(1), kStartLifePoints - 800) << "the opponent takes 800";
         EXPECT_EQ(Life(0), kStartLifePoints) << "the player takes none";
     },
     After::Monster},
    {"their monster back from their graveyard",
     1520,
     "Your opponent may special summon a monster from their graveyard.",
     Use::Event,
     [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, 1520)).Put(InPile(1, kPileGraveyard, kPlain2)); },
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle({OnHand(0, 0)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(ZonesHolding(0, 1520), 1) << "it is summoned by its own procedure";
         EXPECT_EQ(ZonesHolding(1, kPlain2), 1) << "the opponent summons their graveyard's monster";
         EXPECT_EQ(InGraveyard(1, kPlain2), 0);
     },
     After::Monster,
     nullptr,
     1,
     [](EffectScenario& s) {
         // The action menu offers its own summon from the hand; the pointer over the hand card
         // confirms it, and the duel's own step summons it.
         EXPECT_NE(ActionChoice::HandCardBits(s.Index(1520), 0, 0) & 1u << kActionProcedureSummon, 0)
             << "no summon by its procedure offered";
         return s.Run([] { return DuelAction::HumanStep(); }, 3000);
     },
     true},
};

const TestSupport::CardRowsRegistration kRegistered{kRows};

INSTANTIATE_TEST_SUITE_P(Cards, CatalogueCardsRest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name = std::to_string(info.param.card) + "_" + info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace CatalogueRowsRest
