// Every effect card of ids 1304-1902 that the answer tables do not play, played as a player plays
// it: the card named with the kind and numbers the generated data gives it, put where a player
// uses it (a spell in the hand, a trap set since an earlier turn, a monster on the field), its
// activation offered by the action menu, activated through the duel's own path with the human
// answering through the pointer and popups, the chain resolved, and the board checked against
// the main statement of the card's words, the card itself staying or leaving as they say.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "catalogue_fixture.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/summon/pending_move.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Rows1304 {

using namespace TestSupport;

constexpr uint16_t kFiller = 1600;      // a plain monster, level 4, 1000 ATK and DEF
constexpr uint16_t kFiller2 = 1601;     // a second one, of another name
constexpr uint16_t kFillerSpell = 1700; // a plain spell that does nothing
constexpr uint16_t kActivate = 1u << kActionActivate;
constexpr uint32_t kSilenced = 1u << 5; // ZoneFlags: the card's effect is negated

// Where the row's card stands when the player uses it.
enum class Use : uint8_t {
    Hand,    // a spell activated from the hand
    Set,     // a spell or trap set in spell and trap zone 5 since an earlier turn
    Field,   // a monster face up in monster zone 0, its effect activated there
    Flipped, // a monster set in monster zone 0, flip summoned by its player
    Passive, // a monster face up in monster zone 0 that acts by itself at a point of the turn
    Grave,   // a card in its owner's graveyard that acts from there
    Never,   // a card in the hand that is never used by itself: no activation is offered
};

// Whether the card stays on the field once its chain is over, as its words and kind say.
enum class After : uint8_t { Graveyard, Stays, Deck };

struct Row {
    uint16_t card;
    const char* words; // the main statement of the card's words
    Use use;
    After after;
    // The rest of the board, side 0 the human at this machine, side 1 its opponent.
    std::function<void(ScenarioSetup&)> board;
    // The places the human's pointer visits in turn (targets), each with a confirm.
    std::vector<PointerFrame> pointer;
    std::function<void(const ScenarioResult&, EffectScenario&)> check;
    std::vector<uint16_t> popups = {1, 1, 1, 1};
    std::vector<std::vector<int>> picks = {};
    // A fault of the game that keeps the row from passing, named; the row is skipped for it.
    const char* fault = nullptr;
    // For the cards that act by themselves: the duel's own routine that reaches the point.
    std::function<int()> raise = {};
    // What the player did before, through the duel's own path (a field card activated).
    std::function<void(EffectScenario&)> before = {};
    // What changes as the turn goes on after the effect (nothing when empty).
    LaterCheck later = {};
    // The bystanders it leaves out.
    Without without = {};
};

// The row with what its player did before.
Row WithBefore(Row row, std::function<void(EffectScenario&)> before)
{
    row.before = std::move(before);
    return row;
}

// The row with what it expects as the turn goes on.
Row ThenLater(Row row, LaterCheck later)
{
    row.later = std::move(later);
    return row;
}

// Its player's next standby phase gains as much again.
LaterCheck GainsAgain(int total)
{
    return [total](Later when) {
        if (when == Later::YourNextTurn)
            EXPECT_EQ(Life(0), kStartLifePoints + total) << "again in the player's next standby phase";
    };
}

// The row with the routine that starts its card.
Row RaisedBy(Row row, std::function<int()> raise)
{
    row.raise = std::move(raise);
    return row;
}

// The row with what it expects to change as the turn goes on.
Row WithLater(Row row, LaterCheck later)
{
    row.later = std::move(later);
    return row;
}

void PrintTo(const Row& row, std::ostream* os) { *os << row.card; }

std::string CaseName(const ::testing::TestParamInfo<Row>& info) { return "Card" + std::to_string(info.param.card); }

// The duel's state checks, run as the turn's cycle runs them, until none has anything to do.
int UntilStateChecksSettle() { return DuelEngine::StateChecks() ? 0 : 1; }

// The end phase of the turn player (the turn word's phase 5).
void ToEndPhase() { ToPhase(5); }

// Side 0's battle phase, its attacks declared by the computer playing side 0 from here on, run
// to its end.
void ComputerBattle(EffectScenario& s)
{
    const ScenarioResult r = ComputerBattlePhase(s, 0);
    ASSERT_TRUE(r.settled) << r.dump;
}

// The turn ends as the engine ends it (the timed marks age) and passes to the other player, who
// is then in the main phase.
void EndTurn(EffectScenario& s)
{
    EngineWords::SetSubStep(0);
    ASSERT_TRUE(s.Run([] {
                     TurnChangeStep();
                     return 1;
                 }).settled);
    ToPhase(2);
}

PointerFrame MonsterOf(int side, int zone) { return Point(side, kPileMonster, zone); }
PointerFrame SpellOf(int side, int zone) { return Point(side, kPileSpell, zone - kPileSpell); }

// The row's card where a player would use it, with the data's kind.
ScenarioSetup Board(const Row& row)
{
    ScenarioSetup b;
    WithDataCard(b, row.card);
    b.Monster(kFiller).Monster(kFiller2).Spell(kFillerSpell);
    switch (row.use) {
    case Use::Hand:
    case Use::Never: b.Put({.side = 0, .place = kPileHand, .id = row.card}); break;
    case Use::Set: b.Put({.side = 0, .place = 5, .id = row.card, .faceUp = false, .state = kSlotArmed}); break;
    case Use::Field: b.Put({.side = 0, .place = 0, .id = row.card}); break;
    case Use::Flipped: b.Put({.side = 0, .place = 0, .id = row.card, .faceUp = false, .defence = true}); break;
    case Use::Passive: b.Put({.side = 0, .place = 0, .id = row.card}); break;
    case Use::Grave: b.Put({.side = 0, .place = kPileGraveyard, .id = row.card}); break;
    }
    b.Turn(0, 2);
    row.board(b);
    PutBystanders(b, row.without);
    b.human.popupAnswers = row.popups;
    b.human.picks = row.picks;
    // A board that plays its own pointer frames (a battle) keeps them.
    if (!row.pointer.empty())
        b.human.pointer = Cycle(row.pointer);
    return b;
}

// What the data's kind lets a player do with the card as the row uses it; empty when it fits.
std::string KindFault(const Row& row)
{
    if (row.use == Use::Grave || row.use == Use::Never)
        return {};
    const bool monsterUse = row.use == Use::Field || row.use == Use::Flipped || row.use == Use::Passive;
    const bool monster = DataMonster(row.card);
    if (monsterUse != monster)
        return std::to_string(row.card) + (monsterUse ? " is used as a monster" : " is used as a spell or trap") +
               " but the data makes it " + (monster ? "a monster" : "a spell or trap");
    if (row.after == After::Stays && LeavesAfterItsChain(row.card))
        return std::to_string(row.card) +
               " stays on the field by its words, but the data makes it a card of sub-kind " +
               std::to_string(DataCard(row.card).magicKind) + ", which leaves the field when its chain is over";
    return {};
}

class CardsFrom1304 : public ResolveFixture, public ::testing::WithParamInterface<Row> {
protected:
    // The activation the action menu offers the human for the card where the row put it.
    static uint16_t Offered(const Row& row, uint16_t index)
    {
        switch (row.use) {
        case Use::Hand:
        case Use::Never: return MenuOffer(index, kPileHand);
        case Use::Set: return MenuOffer(index, kPileSpell);
        case Use::Field: return MenuOffer(index, 0);
        case Use::Flipped:
        case Use::Passive:
        case Use::Grave: return 0;
        }
        return 0;
    }
};

TEST_P(CardsFrom1304, DoesWhatItsWordsSay)
{
    const Row& row = GetParam();
    SCOPED_TRACE(std::to_string(row.card) + ": \"" + row.words + "\"");
    if (const std::string fault = KindFault(row); !fault.empty())
        FAIL() << "the data's kind does not fit: " << fault;
    if (row.fault)
        GTEST_SKIP() << row.fault;
    EffectScenario s(Table(), Board(row));
    const RealContinuousEffects continuous;
    const uint16_t index = s.Index(row.card);
    if (row.before)
        row.before(s);
    BoardWatch watch(row.card);
    ScenarioResult r;
    if (row.use == Use::Never) {
        EXPECT_EQ(Offered(row, index) & kActivate, 0) << "never offered for use by itself";
        EXPECT_EQ(Duel().CountHandById(0, row.card), 1);
        return;
    }
    if (row.raise) {
        r = s.Run(row.raise);
    } else if (row.use == Use::Passive) {
        // It acts by itself: nothing is offered, nothing activated; the check raises what starts it.
        r = s.Run([] { return 1; });
    } else if (row.use == Use::Flipped) {
        r = FlipSummon(s, row.card, 2000);
    } else {
        EXPECT_NE(Offered(row, index) & kActivate, 0) << "the action menu offers the activation";
        r = s.Activate(row.use == Use::Hand ? ScenarioTarget{.side = 0, .place = kPileHand}
                                            : ScenarioTarget{.side = 0, .place = row.use == Use::Set ? 5 : 0});
        EXPECT_TRUE(r.legal);
    }
    ASSERT_TRUE(r.settled) << r.dump;
    watch.StartReading();
    row.check(r, s);
    watch.Compare("after the effect");
    const int zone = row.use == Use::Set || row.use == Use::Hand ? -1 : 0;
    if (row.use == Use::Grave) {
        EXPECT_GE(InGraveyard(0, row.card), 1) << "the card stays in the graveyard";
        watch.FollowTheTurn(s, row.later);
        EXPECT_TRUE(s.BoardIsSound());
        return;
    }
    switch (row.after) {
    case After::Graveyard: EXPECT_EQ(InGraveyard(0, row.card), 1) << "the card goes to the graveyard"; break;
    case After::Stays: {
        bool stays = zone == 0 ? IdAt(0, 0) == row.card && FaceUp(0, 0) : false;
        for (int z = kPileSpell; z <= kPileField && zone < 0; ++z)
            stays = stays || (IdAt(0, z) == row.card && FaceUp(0, z));
        EXPECT_TRUE(stays) << "the card stays face up on the field";
        break;
    }
    case After::Deck: EXPECT_EQ(Duel().CountDeckById(0, row.card), 1) << "the card goes back to the deck"; break;
    }
    watch.FollowTheTurn(s, row.later);
    EXPECT_TRUE(s.BoardIsSound());
}

// ---------------------------------------------------------------- the rows

constexpr int kLp = kStartLifePoints;

// A face-up plain monster of side's zone, and a set card of side's spell and trap zone.
ScenarioPlace Up(int side, int zone, uint16_t id = kFiller) { return MonsterAt(side, zone, id); }
ScenarioPlace SetCard(int side, int zone, uint16_t id = kFillerSpell)
{
    return {.side = side, .place = zone, .id = id, .faceUp = false};
}
ScenarioPlace Pile(int side, int pile, uint16_t id = kFiller) { return InPile(side, pile, id); }

// The equip spells: the card attaches to the monster the human points at and stays equipped;
// the monster is one the card takes (a monster of a certain type, or a certain monster).
// The monster's ATK and DEF once equipped (-1: unchanged), and what later turns bring.
struct Equipped {
    int atk = -1;
    int def = -1;
    LaterCheck later = {};
    bool attacks = true; // whether the equipped monster may still attack
    // A gain that counts cards of the player's board, bystanders too: `each` ATK and DEF for each
    // card counted, on the equipped monster's 1000.
    int each = 0;
    int (*counted)() = nullptr;
    // Whether the monster keeps its type, and with it what the bystanders' field spell gives it.
    bool keepsItsType = true;
};
Row Equip(uint16_t id, int type = 1, uint16_t monster = kFiller, Equipped then = {})
{
    Row row{id,
            "Equip it to a face-up monster; its effect lasts while it stays equipped.",
            Use::Hand,
            After::Stays,
            [type, monster](ScenarioSetup& b) {
                if (monster == kFiller)
                    b.Monster(1602, {.type = type}).Put(Up(0, 1, 1602));
                else
                    WithDataCard(b, monster).Put(Up(0, 1, monster));
            },
            {MonsterOf(0, 1)},
            [id, then, monster](const ScenarioResult&, EffectScenario&) {
                EXPECT_GT(Duel().CountZoneModifiersFromCard(0, 1, id), 0) << "equipped to the monster pointed at";
                const int gain = then.keepsItsType ? FieldSpellGain(monster == kFiller ? 1602 : monster) : 0;
                if (then.atk >= 0)
                    EXPECT_EQ(Atk(0, 1), then.atk + gain);
                if (then.def >= 0)
                    EXPECT_EQ(Def(0, 1), then.def + gain);
                if (then.counted) {
                    const int n = then.counted();
                    EXPECT_EQ(Atk(0, 1), 1000 + then.each * n) << n << " counted";
                    EXPECT_EQ(Def(0, 1), 1000 + then.each * n) << n << " counted";
                }
                EXPECT_EQ(AttackOffered(1), then.attacks) << "the equipped monster's attack";
            }};
    row.later = then.later;
    return row;
}

// The monsters that deal damage or give life points, flipped or activated on the field, with
// the board their conditions ask for (two other monsters, or two cards in the hand).
Row MonsterLife(uint16_t id, const char* words, Use use, int ownChange, int otherChange)
{
    Row row{id,
            words,
            use,
            After::Stays,
            [](ScenarioSetup& b) {
                b.Put(Up(0, 1)).Put(Up(0, 2, kFiller2));
                b.Put(Pile(0, kPileHand, kFillerSpell)).Put(Pile(0, kPileHand, kFillerSpell));
            },
            {MonsterOf(0, 1), MonsterOf(0, 2)},
            [use, ownChange, otherChange](const ScenarioResult&, EffectScenario&) {
                EXPECT_EQ(Life(0), kLp + ownChange);
                EXPECT_EQ(Life(1), kLp + otherChange);
                if (use == Use::Field) {
                    // Its cost: the two other monsters sent; with them gone it is offered no more.
                    EXPECT_EQ(InGraveyard(0, kFiller) + InGraveyard(0, kFiller2), 2);
                    EXPECT_FALSE(Occupied(0, 1));
                    EXPECT_FALSE(Occupied(0, 2));
                    EXPECT_EQ(MenuOffer(CardIndexOf(Duel().Slot(0, 0).card), 0) & kActivate, 0);
                } else {
                    // Its cost: the two cards of the hand banished.
                    EXPECT_EQ(Hand(0), 0);
                    EXPECT_EQ(InBanished(0, kFillerSpell), 2);
                }
            }};
    if (use == Use::Field)
        row = Leaving(kFaceDown | kEquipMonster,
                      "its cost is two other monsters of the player's: the row reads it offered no more once its two "
                      "are gone",
                      row);
    return row;
}

// A monster of side 0 destroyed in battle this turn: the human's battle phase, from the
// scenario's first step, in which its 1000 ATK monster in zone 1 attacks side 1's 1500 ATK one
// (the pointer on each in turn, confirming, a few times over); a click on nothing, held from then
// on, ends the battle (the first popup answer, 0, goes on to main phase 2).
constexpr uint16_t kLoser = 1603;
constexpr uint16_t kStronger = 1604;
void LosingAttacker(ScenarioSetup& b)
{
    b.Monster(kLoser).Monster(kStronger, {.atk = 1500});
    b.Put(Up(0, 1, kLoser)).Put(Up(1, 0, kStronger));
    std::vector<PointerFrame>& frames = b.human.pointer;
    for (int i = 0; i < 4; ++i) {
        frames.insert(frames.end(), 3, MonsterOf(0, 1));
        frames.insert(frames.end(), 3, MonsterOf(1, 0));
    }
    frames.push_back({.side = 0, .pile = kPileMonster, .index = 1, .cancel = true});
}
void LoseInBattle(EffectScenario& s)
{
    ToPhase(3);
    const ScenarioResult battle = BattlePhase(s, 0);
    ASSERT_TRUE(battle.settled) << battle.dump;
    EXPECT_EQ(InGraveyard(0, kLoser), 1) << "destroyed in battle";
    ToPhase(4);
}

// The end-phase recoveries: monsters whose effect, used on the field, sends them to the graveyard;
// for the rest of the turn the player may use them from there (the graveyard pile offers them in
// the action menu) once a card they take is there, and left unused they act in the end phase. 1439
// takes a spell an effect of the opponent sent to the graveyard (side 1's monster's effect sends
// it), the others a monster destroyed in battle. The graveyard holds one card of each sort that
// came there otherwise, which stays.
constexpr uint16_t kSentSpell = 1705;
enum class TakenTo : uint8_t { DeckTop, Deck, Hand };
struct RecoveryCard {
    uint16_t id;
    const char* words;
    bool spell;
    TakenTo to; // where the words put the card taken
};
enum class Recover : uint8_t { FromGraveyard, AtEndPhase };

void ExpectTaken(uint16_t taken, TakenTo to)
{
    EXPECT_EQ(InGraveyard(0, taken), 0) << "taken from the graveyard";
    switch (to) {
    case TakenTo::DeckTop: EXPECT_EQ(TopOfDeck(0), taken) << "on top of the deck"; break;
    case TakenTo::Deck: EXPECT_EQ(InDeck(0, taken), 1) << "in the deck"; break;
    case TakenTo::Hand: EXPECT_EQ(InHand(0, taken), 1) << "in the hand"; break;
    }
}

Row Recovery(const RecoveryCard& card, Recover way)
{
    const uint16_t taken = card.spell ? kSentSpell : kLoser;
    const bool fromGraveyard = way == Recover::FromGraveyard;
    return WithBefore({card.id,
                       card.words,
                       Use::Field,
                       After::Graveyard,
                       [spell = card.spell](ScenarioSetup& b) {
                           if (spell)
                               b.Spell(kSentSpell, 3).Put({.side = 0, .place = 6, .id = kSentSpell}).Put(Up(1, 0));
                           else
                               LosingAttacker(b);
                           b.Put(Pile(0, kPileGraveyard, kFiller)).Put(Pile(0, kPileGraveyard, kFillerSpell));
                           b.Put(Pile(0, kPileDeck, kFiller2));
                       },
                       {},
                       [card, taken, fromGraveyard](const ScenarioResult&, EffectScenario& s) {
                           EXPECT_EQ(InGraveyard(0, taken), 1) << "it waits for its player";
                           if (fromGraveyard) {
                               EXPECT_NE(MenuOffer(0, kPileGraveyard) & kActivate, 0) << "the graveyard offers it";
                               const ScenarioResult used = s.Activate({.side = 0, .place = kPileGraveyard});
                               ASSERT_TRUE(used.legal && used.settled) << used.dump;
                               ExpectTaken(taken, card.to);
                           }
                           // Left unused it acts in the end phase; used, it has nothing left to do there.
                           ToEndPhase();
                           ASSERT_TRUE(s.Run([] { return EndStep(); }).settled);
                           ExpectTaken(taken, card.to);
                           EXPECT_EQ(InGraveyard(0, kFiller), 1) << "not destroyed in battle";
                           EXPECT_EQ(InGraveyard(0, kFillerSpell), 1) << "not sent by the opponent";
                       },
                       {static_cast<uint16_t>(card.spell ? 1 : 0), 1, 1, 1},
                       {{0}}},
                      [spell = card.spell](EffectScenario& s) {
                          if (!spell)
                              return LoseInBattle(s);
                          const ScenarioResult sent = s.Run([] {
                              DuelAct::SendZoneToGraveyard(DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, 0).card)), 0,
                                                           6);
                              return 1;
                          });
                          ASSERT_TRUE(sent.settled) << sent.dump;
                          ToPhase(4);
                      });
}

const RecoveryCard kRecoveryCards[] = {
    {1430,
     "Until the end of this turn, you may use it from your graveyard to put a monster of your graveyard that was "
     "destroyed in battle this turn on top of your deck (a fusion monster into your extra deck); unused, it does so in "
     "your end phase.",
     false, TakenTo::DeckTop},
    {1433,
     "Until the end of this turn, you may use it from your graveyard to put a monster of your graveyard that was "
     "destroyed in battle this turn at the bottom of your deck (a fusion monster into your extra deck); unused, it "
     "does so in your end phase.",
     false, TakenTo::Deck},
    {1439,
     "Until the end of this turn, you may use it from your graveyard to return a spell card that an effect of your "
     "opponent sent to your graveyard this turn at the bottom of your deck; unused, it does so in your end phase.",
     true, TakenTo::Deck},
    {1444,
     "Until the end of this turn, you may use it from your graveyard to return a monster of your graveyard that was "
     "destroyed in battle this turn to your hand; unused, it does so in your end phase.",
     false, TakenTo::Hand},
};

std::vector<Row> LeftToTheEndPhase()
{
    std::vector<Row> rows;
    for (const RecoveryCard& card : kRecoveryCards)
        rows.push_back(Recovery(card, Recover::AtEndPhase));
    return rows;
}

// The pieces 1528 brings onto the field, never used by themselves.
Row NeverUsed(uint16_t id)
{
    return {id,
            "It is never used by itself: {1528} brings it onto the field, and with all five pieces there its owner "
            "wins.",
            Use::Never,
            After::Stays,
            [](ScenarioSetup&) {},
            {},
            [](const ScenarioResult&, EffectScenario&) {}};
}

// The levels (1-7) of 1536's row whose monsters left the field for the graveyard.
std::vector<int> LevelsGone()
{
    std::vector<int> gone;
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone <= 4; ++zone)
            Occupied(side, zone);
    Graveyard(0);
    Graveyard(1);
    for (uint16_t level = 1; level <= 7; ++level)
        if (InGraveyard(0, static_cast<uint16_t>(1610 + level)) + InGraveyard(1, static_cast<uint16_t>(1610 + level)))
            gone.push_back(level);
    return gone;
}

// What 1533 counts on the opponent's side: the row's two banished monsters, and the bystanders
// banished (a monster face up, a card face down).
int Counted1533()
{
    EXPECT_TRUE(DataMonster(Bystanders::kBanishedUpId));
    return 2 + 1 + 1;
}

// The equip spell on the opponent's attacker goes when its monster does.
void EquipGoesWithItsMonster()
{
    EXPECT_EQ(Occupied(1, kPileSpell + 4), BystanderZone(1, Bystanders::kAttackerId) >= 0) << "324 and 226";
}

// The player activates field spell 333 from the hand first, as the cards that need it active ask.
void Activate333First(EffectScenario& s)
{
    const ScenarioResult r = s.Activate({.side = 0, .place = kPileHand});
    ASSERT_TRUE(r.legal && r.settled) << "333 activated";
}

const Row kRows[] = {
    {1315,
     "Both players gain 1000 life points.",
     Use::Hand,
     After::Graveyard,
     [](ScenarioSetup&) {},
     {},
     [](const ScenarioResult&, EffectScenario&) {
         EXPECT_EQ(Life(0), kLp + 1000);
         EXPECT_EQ(Life(1), kLp + 1000);
     }},
    Equip(1313),
    // The monster is its player's own: its controller takes 500 in the player's next standby.
    Equip(1419, 1, kFiller,
          {.later =
               [](Later when) {
                   if (when == Later::YourNextTurn)
                       EXPECT_EQ(Life(0), kLp - 500);
               },
           .attacks = false}),
    // The upkeep paid in the player's next standby phase (the human says yes).
    Equip(1420, 1, kFiller,
          {.atk = 2000,
           .def = 0,
           .later =
               [](Later when) {
                   if (when == Later::YourNextTurn)
                       EXPECT_EQ(Life(0), kLp - 1000);
               }}),
    Equip(1422, 15, kFiller, {.atk = 1800, .def = 1000}),
    Equip(1448),
    // The face-up monsters of the player's: the equipped one and the face-up bystander.
    Equip(1449, 1, kFiller,
          {.each = 800,
           .counted =
               [] {
                   int n = 0;
                   for (int zone = 0; zone <= 4; ++zone)
                       n += Occupied(0, zone) && FaceUp(0, zone) ? 1 : 0;
                   EXPECT_EQ(n, 2) << "the equipped monster and 277";
                   return n;
               }}),
    // The player's cards in those zones: 1450 itself and the bystanders (71 standing as an equip
    // counts among them).
    Equip(1450, 1, kFiller,
          {.each = 500,
           .counted =
               [] {
                   int n = 0;
                   for (int zone = kPileSpell; zone <= kPileField; ++zone)
                       n += Occupied(0, zone) ? 1 : 0;
                   EXPECT_EQ(n, 5) << "1450, 71, the set trap, the continuous spell, the field spell";
                   return n;
               }}),
    Equip(1540, 1, 1339, {.atk = DataCard(1339).monster.atk + 300, .def = DataCard(1339).monster.def}),
    Equip(1548, 1, kFiller, {.attacks = false}),
    // The Husk monster becomes a Knight: the field spell's gain to Husk monsters no longer reaches it.
    Equip(1550, 15, kFiller, {.atk = 1500, .def = 1500, .keepsItsType = false}),
    Recovery(kRecoveryCards[0], Recover::FromGraveyard),
    Recovery(kRecoveryCards[1], Recover::FromGraveyard),
    Recovery(kRecoveryCards[2], Recover::FromGraveyard),
    Recovery(kRecoveryCards[3], Recover::FromGraveyard),
    {1316,
     "Returns the target card to its owner's deck.",
     Use::Hand,
     After::Graveyard,
     [](ScenarioSetup& b) { b.Put(Up(0, 1)).Put(Up(0, 2, kFiller2)); },
     {MonsterOf(0, 1)},
     [](const ScenarioResult&, EffectScenario&) {
         EXPECT_FALSE(Occupied(0, 1)) << "the target left the field";
         EXPECT_EQ(InDeck(0, kFiller), 1) << "into its owner's deck";
         EXPECT_EQ(IdAt(0, 2), kFiller2);
     }},
    WithLater({1319,
               "Banishes the target monster of yours; its monster zone stays closed while it is banished. In your "
               "next standby phase, the banished monster returns to the field, into that zone.",
               Use::Hand,
               After::Graveyard,
               [](ScenarioSetup& b) { b.Put(Up(0, 1)).Put(Up(0, 2, kFiller2)); },
               {MonsterOf(0, 1)},
               [](const ScenarioResult&, EffectScenario&) {
                   EXPECT_FALSE(Occupied(0, 1));
                   EXPECT_EQ(Duel().IsZoneFree(0, 1), 0) << "its zone stays closed";
                   EXPECT_EQ(InBanished(0, kFiller), 1) << "banished";
                   EXPECT_EQ(InGraveyard(0, kFiller), 0);
                   EXPECT_EQ(IdAt(0, 2), kFiller2);
               }},
              [](Later when) {
                  if (when == Later::YourNextTurn) {
                      EXPECT_EQ(IdAt(0, 1), kFiller) << "back where it stood";
                      EXPECT_EQ(InBanished(0, kFiller), 0);
                  }
              }),
    {1539,
     "Returns the target card of your opponent's spell and trap zones or field zone to its owner's hand",
     Use::Hand,
     After::Graveyard,
     [](ScenarioSetup& b) { b.Put(SetCard(1, 6)).Put(SetCard(1, 7)); },
     {SpellOf(1, 6)},
     [](const ScenarioResult&, EffectScenario&) {
         EXPECT_FALSE(Occupied(1, 6));
         EXPECT_TRUE(Occupied(1, 7));
         EXPECT_EQ(Hand(1), 1) << "back in its owner's hand";
     }},
    {1451,
     "Sends the target face-up monster to the graveyard; you skip your next draw phase.",
     Use::Hand,
     After::Graveyard,
     [](ScenarioSetup& b) { b.Put(Up(1, 0)).Put(Pile(0, kPileDeck)); },
     {MonsterOf(1, 0)},
     [](const ScenarioResult&, EffectScenario& s) {
         EXPECT_FALSE(Occupied(1, 0));
         EXPECT_EQ(InGraveyard(1, kFiller), 1);
         // Its player's next draw phase: no card drawn.
         Duel().turnState = static_cast<uint16_t>(0 | 0 << 1);
         const int hand = Hand(0);
         ASSERT_TRUE(s.Run([] { return DrawStep(); }).settled);
         EXPECT_EQ(Hand(0), hand) << "the draw phase skipped";
         EXPECT_EQ(OwnDeck(0), 1);
     }},
    {1328,
     "It acts when it deals battle damage to your opponent. While {762} is in your deck, you may shuffle your deck "
     "and put {762} on top of it.",
     Use::Passive,
     After::Stays,
     [](ScenarioSetup& b) {
         b.Computer(0);
         WithDataCard(b, 762);
         for (uint16_t id : {kFiller, kFiller2, kFiller, static_cast<uint16_t>(762), kFiller})
             b.Put(Pile(0, kPileDeck, id));
     },
     {},
     [](const ScenarioResult&, EffectScenario& s) {
         ComputerBattle(s);
         EXPECT_EQ(Life(1), kLp - DataCard(1328).monster.atk) << "a direct attack";
         EXPECT_EQ(TopOfDeck(0), 762);
         EXPECT_EQ(OwnDeck(0), 5);
     },
     {1, 1, 1, 1},
     {},
     nullptr,
     {},
     {},
     {},
     {kAttacker | kDefender | kToken,
      "it acts on battle damage, dealt here by a direct attack: the opponent has no monster"}},
    {1511,
     "It acts when it deals battle damage to your opponent. Banishes the chosen monsters from your opponent's "
     "graveyard.",
     Use::Passive,
     After::Stays,
     [](ScenarioSetup& b) {
         b.Computer(0);
         b.Put(Pile(1, kPileGraveyard)).Put(Pile(1, kPileGraveyard, kFiller2));
     },
     {},
     [](const ScenarioResult&, EffectScenario& s) {
         ComputerBattle(s);
         EXPECT_EQ(Life(1), kLp - DataCard(1511).monster.atk - FieldSpellGain(1511)) << "a direct attack";
         const int banished = InBanished(1, kFiller) + InBanished(1, kFiller2);
         EXPECT_GE(banished, 1) << "banished from the opponent's graveyard";
         EXPECT_EQ(banished + InGraveyard(1, kFiller) + InGraveyard(1, kFiller2), 2);
     },
     {1, 1, 1, 1},
     {{0, 1}},
     nullptr,
     {},
     {},
     {},
     {kAttacker | kDefender | kToken | kGraveyardCard,
      "it acts on battle damage, dealt here by a direct attack: the opponent has no monster; the player's picks take "
      "the first two of the graveyard list, the row's own"}},
    {1549,
     "Returns up to three of your monsters banished face up to your graveyard.",
     Use::Hand,
     After::Graveyard,
     [](ScenarioSetup& b) {
         // It asks for five of them, which its words leave out.
         for (int i = 0; i < 5; ++i)
             b.Put(Pile(0, kPileBanished));
     },
     {},
     [](const ScenarioResult&, EffectScenario&) {
         EXPECT_EQ(InGraveyard(0, kFiller), 3) << "three of the five";
         EXPECT_EQ(InBanished(0, kFiller), 2);
     },
     {1, 1, 1, 1},
     {{0, 1, 2}},
     nullptr,
     {},
     {},
     {},
     {kBanishedCards, "the player's picks take the first three of the banished list, the row's own"}},
    {1311,
     "Sends both field spells to the graveyard.",
     Use::Hand,
     After::Stays,
     [](ScenarioSetup& b) {
         WithDataCard(b, 329);
         b.Put(Pile(0, kPileField, 329)).Put(Pile(1, kPileField, 329));
     },
     {},
     [](const ScenarioResult&, EffectScenario&) {
         EXPECT_FALSE(Occupied(0, kPileField));
         EXPECT_FALSE(Occupied(1, kPileField));
         EXPECT_EQ(InGraveyard(0, 329), 1);
         EXPECT_EQ(InGraveyard(1, 329), 1);
     },
     {1, 1, 1, 1},
     {},
     nullptr,
     {},
     {},
     // Each player takes 500 in each of their standby phases while it stays face up.
     [](Later when) {
         if (when == Later::NextTurn)
             EXPECT_EQ(Life(1), kLp - 500);
         if (when == Later::YourNextTurn)
             EXPECT_EQ(Life(0), kLp - 500);
     },
     {kFieldSpell | kSetFieldSpell, "the row's own field spells stand in both field zones"}},
    {1312,
     "No spell or trap card can be used or set until your next turn.",
     Use::Hand,
     After::Graveyard,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1315);
         b.Put(Pile(0, kPileHand, 1315));
     },
     {},
     [](const ScenarioResult&, EffectScenario& s) {
         const uint16_t offer = MenuOffer(s.Index(1315), kPileHand);
         EXPECT_EQ(offer & kActivate, 0) << "1315 is no longer offered";
         EXPECT_EQ(offer & (1u << kActionSet), 0) << "nor set";
     },
     {1, 1, 1, 1},
     {},
     nullptr,
     {},
     {},
     [](Later when) {
         // In the standby phase of its player's next turn the lock has lapsed: 1315 may be set
         // again (its activation waits for the main phase's timing).
         if (when == Later::YourNextTurn) {
             ToPhase(2);
             EXPECT_NE(MenuOffer(CardIndexFromId(1315), kPileHand) & (1u << kActionSet), 0) << "free again";
         }
     }},
    {1447,
     "The turn player draws a card.",
     Use::Set,
     After::Graveyard,
     [](ScenarioSetup& b) { b.Put(Pile(0, kPileDeck)).Put(Pile(1, kPileDeck)); },
     {},
     [](const ScenarioResult&, EffectScenario&) {
         EXPECT_EQ(Hand(0), 1) << "side 0's turn";
         EXPECT_EQ(OwnDeck(0), 0);
         EXPECT_EQ(Hand(1), 0);
     }},
    {1902,
     "Usable only with four or more free monster zones on your side, and only if you have not summoned a monster face "
     "up (by a normal or flip summon) or special summoned one this turn; a monster set does not count. Special summons "
     "four {1922} face up in defence position into your free monster zones; no more summons this turn.",
     Use::Set,
     After::Graveyard,
     [](ScenarioSetup& b) { WithDataCard(b, 1922); },
     {},
     [](const ScenarioResult&, EffectScenario&) {
         int tokens = 0;
         for (int z = 0; z <= 4; ++z)
             tokens += IdAt(0, z) == 1922;
         EXPECT_EQ(tokens, 4);
     },
     {1, 1, 1, 1},
     {},
     nullptr,
     {},
     {},
     {},
     {kFaceDown | kEquipMonster, "the card needs four free monster zones on its player's side"}},
    {1314,
     "Until the end of the turn, your face-up Engine monsters have twice their present ATK; in the end phase they "
     "are destroyed.",
     Use::Hand,
     After::Graveyard,
     [](ScenarioSetup& b) { b.Monster(1602, {.atk = 1200, .type = 7}).Put(Up(0, 1, 1602)).Put(Up(0, 2)); },
     {},
     [](const ScenarioResult&, EffectScenario&) {
         EXPECT_EQ(Atk(0, 1), 2400) << "a monster of the type it names";
         EXPECT_EQ(Atk(0, 2), 1000) << "another type";
     },
     {1, 1, 1, 1},
     {},
     nullptr,
     {},
     {},
     [](Later when) {
         if (when == Later::EndOfTurn) {
             EXPECT_FALSE(Occupied(0, 1)) << "destroyed in the end phase";
             EXPECT_EQ(InGraveyard(0, 1602), 1);
             EXPECT_EQ(IdAt(0, 2), kFiller) << "another type stays";
         }
     }},
    {1534,
     "Until the end of the turn, the target monster gains 100 ATK for each monster in your graveyard.",
     Use::Set,
     After::Graveyard,
     [](ScenarioSetup& b) {
         b.Put(Up(0, 1));
         for (int i = 0; i < 3; ++i)
             b.Put(Pile(0, kPileGraveyard, kFiller2));
     },
     {MonsterOf(0, 1)},
     [](const ScenarioResult&, EffectScenario&) {
         // The row's three and the bystander beneath them, a monster too.
         ASSERT_TRUE(DataMonster(Bystanders::kGraveyardId));
         EXPECT_EQ(Atk(0, 1), 1000 + 100 * (3 + InGraveyard(0, Bystanders::kGraveyardId)));
     },
     {1, 1, 1, 1},
     {},
     nullptr,
     {},
     {},
     [](Later when) {
         if (when == Later::EndOfTurn)
             EXPECT_EQ(Atk(0, 1), 1000) << "the gain ends with the turn";
     }},
    // Its cost, a spell discarded from the hand, is picked with the pointer.
    {1324,
     "Deals 500 damage to your opponent.",
     Use::Field,
     After::Stays,
     [](ScenarioSetup& b) { b.Put(Pile(0, kPileHand, kFillerSpell)); },
     {{.side = 0, .pile = kPileHand, .index = 0}},
     [](const ScenarioResult&, EffectScenario& s) {
         EXPECT_EQ(Life(1), kLp - 500);
         EXPECT_EQ(Hand(0), 0);
         EXPECT_EQ(InGraveyard(0, kFillerSpell), 1) << "the spell discarded";
         EXPECT_EQ(MenuOffer(s.Index(1324), 0) & kActivate, 0) << "no spell left to discard";
     }},
    MonsterLife(1432, "Deals 1200 damage to your opponent.", Use::Field, 0, -1200),
    MonsterLife(1436, "Deals 800 damage to your opponent.", Use::Flipped, 0, -800),
    MonsterLife(1442, "Gain 1000 life points.", Use::Field, 1000, 0),
    {1330,
     "Changes the target monster's battle position.",
     Use::Flipped,
     After::Stays,
     [](ScenarioSetup& b) { b.Put(Up(1, 0)); },
     {MonsterOf(1, 0)},
     [](const ScenarioResult&, EffectScenario&) { EXPECT_TRUE(Defence(1, 0)) << "from attack to defence"; }},
    {1338,
     "Sends your opponent's face-up monsters of level 4 to the graveyard.",
     Use::Flipped,
     After::Stays,
     [](ScenarioSetup& b) {
         b.Monster(1602, {.level = 3}).Put(Up(1, 0)).Put(Up(1, 1, 1602)).Put(Up(0, 1));
         b.Put({.side = 1, .place = 2, .id = kFiller, .faceUp = false, .defence = true});
     },
     {},
     [](const ScenarioResult&, EffectScenario&) {
         EXPECT_FALSE(Occupied(1, 0)) << "level 4, face up";
         EXPECT_EQ(InGraveyard(1, kFiller), 1);
         EXPECT_TRUE(Occupied(1, 1)) << "level 3";
         EXPECT_TRUE(Occupied(1, 2)) << "face down";
         EXPECT_TRUE(Occupied(0, 1)) << "its own side's";
         // The opponent's face-up bystanders of level 4 go too, and the equip spell with its monster.
         using namespace Bystanders;
         EXPECT_FALSE(Occupied(1, 3) || Occupied(1, 4)) << "449 and 226";
         EXPECT_EQ(InGraveyard(1, kDefenderId) + InGraveyard(1, kAttackerId), 2);
         EXPECT_FALSE(Occupied(1, kPileSpell + 4)) << "324 goes with 226";
         EXPECT_EQ(InGraveyard(1, kEquipSpellId), 1);
     },
     {1, 1, 1, 1},
     {},
     nullptr,
     {},
     {},
     {},
     {kToken, "the row's three monsters and the other bystanders fill the opponent's monster zones"}},
    // Two monsters went to the graveyard as a fusion's materials before, a third was destroyed.
    WithBefore(
        {1524,
         "Returns two cards sent to your graveyard as fusion materials to your hand; with fewer there it does nothing.",
         Use::Flipped,
         After::Stays,
         [](ScenarioSetup& b) { b.Put(Up(0, 1)).Put(Up(0, 2)).Put(Up(0, 3, kFiller2)); },
         {},
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_EQ(Hand(0), 2) << "the two materials";
             EXPECT_EQ(InGraveyard(0, kFiller), 0);
             EXPECT_EQ(InGraveyard(0, kFiller2), 1) << "the destroyed one stays";
         },
         {1, 1, 1, 1},
         {{0, 1}},
         nullptr,
         {},
         {},
         {},
         {kFaceDown, "the row's four monsters and 71's holder fill the player's monster zones"}},
        [](EffectScenario& s) {
            ASSERT_TRUE(s.Run([] {
                             DuelAct::SendMaterialToGraveyard(0, 1);
                             DuelAct::SendMaterialToGraveyard(0, 2);
                             DuelAct::DestroyZoneCard(0, 3, 0, 0);
                             return 1;
                         }).settled);
            ASSERT_EQ(InGraveyard(0, kFiller), 2);
            ASSERT_EQ(InGraveyard(0, kFiller2), 1);
        }),
    {1307,
     "You may special summon a copy of this card from your deck in face-down defence position; if you do, your deck "
     "is shuffled.",
     Use::Flipped,
     After::Stays,
     [](ScenarioSetup& b) { b.Put(Pile(0, kPileDeck, 1307)).Put(Pile(0, kPileDeck)); },
     {},
     [](const ScenarioResult&, EffectScenario&) {
         EXPECT_EQ(Duel().CountDeckById(0, 1307), 0);
         EXPECT_EQ(Duel().CountCardOnField(0, 1307), 2);
         for (int zone = 1; zone < kPileSpell; ++zone)
             if (IdAt(0, zone) == 1307)
                 EXPECT_TRUE(!FaceUp(0, zone) && Defence(0, zone)) << "the copy comes face down in defence";
         // The deck shuffled, as the words say: its cards stay, in the order the shuffle makes.
         EXPECT_EQ(OwnDeck(0), 1);
     }},
    // ------------------------------------------------ cards that stay on the field and act while they stay
    {1305,
     "While it stays face up, gain 500 life points each time you draw.",
     Use::Set,
     After::Stays,
     // Two cards: one drawn now, one by the next turn's draw (an empty deck's draw would end the duel).
     [](ScenarioSetup& b) { b.Put(Pile(0, kPileDeck)).Put(Pile(0, kPileDeck)); },
     {},
     [](const ScenarioResult&, EffectScenario& s) {
         ASSERT_TRUE(s.Run([] {
                          DuelAct::DrawCards(0, 1);
                          return 1;
                      }).settled);
         ASSERT_TRUE(s.Run(UntilStateChecksSettle).settled);
         EXPECT_EQ(Hand(0), 1);
         EXPECT_EQ(OwnDeck(0), 1);
         EXPECT_EQ(Life(0), kLp + 500);
     },
     {1, 1, 1, 1},
     {},
     nullptr,
     {},
     {},
     // Each card of the hand was drawn while it stayed face up: the next turn's draw too.
     [](Later when) {
         if (when == Later::YourNextTurn)
             EXPECT_EQ(Life(0), kLp + 500 * Hand(0));
     }},
    {1306,
     "While it stays face up, each player takes 300 damage for each card that goes to their graveyard.",
     Use::Set,
     After::Stays,
     [](ScenarioSetup& b) { b.Put(Pile(1, kPileDeck)).Put(Pile(1, kPileDeck)); },
     {},
     [](const ScenarioResult&, EffectScenario& s) {
         ASSERT_TRUE(s.Run([] {
                          DuelAct::MillDeck(1, 2, 1);
                          return 1;
                      }).settled);
         ASSERT_TRUE(s.Run(UntilStateChecksSettle).settled);
         EXPECT_EQ(Life(1), kLp - 600) << "two cards into side 1's graveyard";
         EXPECT_EQ(OwnDeck(1), 0);
         EXPECT_EQ(OwnGraveyard(1), 2);
         EXPECT_EQ(Life(0), kLp);
     }},
    {1427,
     "While it stays face up, there is no limit to the cards a player may hold at the end of the turn.",
     Use::Hand,
     After::Stays,
     [](ScenarioSetup& b) {
         for (int i = 0; i < 8; ++i)
             b.Put(Pile(0, kPileHand, kFiller));
     },
     {},
     [](const ScenarioResult&, EffectScenario& s) {
         ToEndPhase();
         ASSERT_TRUE(s.Run([] { return EndStep(); }).settled);
         EXPECT_EQ(Hand(0), 8) << "eight cards kept past the end phase";
     }},
    {1426,
     "In each of your standby phases it special summons {1923}. While it stays face up, you cannot summon monsters "
     "yourself.",
     Use::Hand,
     After::Stays,
     [](ScenarioSetup& b) { b.Put(Pile(0, kPileHand, kFiller)); },
     {},
     [](const ScenarioResult&, EffectScenario& s) {
         EXPECT_EQ(ActionChoice::HandCardBits(s.Index(kFiller), 0, 0) & (1u << kActionSummon), 0)
             << "no summon offered";
     }},
    // Used in main phase 2, after the human's monster was destroyed in battle; its cost, a monster
    // discarded from the hand, is picked with the pointer in the discard box. Of the graveyard's
    // monsters only the one destroyed in battle comes back.
    WithBefore({1421,
                "In your end phase this turn, return a monster of your graveyard that was destroyed in battle this "
                "turn to your hand.",
                Use::Hand,
                After::Stays,
                [](ScenarioSetup& b) {
                    LosingAttacker(b);
                    b.Put(Pile(0, kPileGraveyard)).Put(Pile(0, kPileHand, kFiller2));
                    b.human.discard = Point(0, kPileHand, 0);
                },
                {},
                [](const ScenarioResult&, EffectScenario& s) {
                    EXPECT_EQ(InGraveyard(0, kFiller2), 1) << "the discarded cost";
                    EXPECT_EQ(Hand(0), 0);
                    ToEndPhase();
                    ASSERT_TRUE(s.Run([] { return EndStep(); }).settled);
                    EXPECT_EQ(Hand(0), 1) << "a monster back in the hand";
                    EXPECT_EQ(InHand(0, kLoser), 1) << "the one destroyed in battle";
                    EXPECT_EQ(InGraveyard(0, kFiller), 1);
                    EXPECT_EQ(InGraveyard(0, kFiller2), 1);
                },
                {0, 1, 1, 1},
                {{0}}},
               LoseInBattle),
    {1417,
     "Attaches to another face-up card of the spell and trap or field zones that is not a trap (a monster card "
     "standing there as an equip too), the target; in each of your standby phases, that card's controller takes 500 "
     "damage.",
     Use::Hand,
     After::Stays,
     [](ScenarioSetup& b) { b.Spell(1702, 3).Put({.side = 1, .place = 6, .id = 1702}); },
     {SpellOf(1, 6)},
     [](const ScenarioResult&, EffectScenario& s) {
         EXPECT_GT(Duel().CountZoneModifiersFromCard(1, 6, 1417), 0) << "attached to the target";
         ToPhase(1);
         ASSERT_TRUE(s.Run([] { return StandbyStep(); }).settled);
         EXPECT_EQ(Life(1), kLp - 500) << "the target's controller";
         EXPECT_EQ(Life(0), kLp);
     },
     {1, 1, 1, 1},
     {},
     nullptr,
     {},
     {},
     [](Later when) {
         if (when == Later::YourNextTurn)
             EXPECT_EQ(Life(1), kLp - 1000) << "again in the player's next standby phase";
     }},
    {1320,
     "Blocks the two chosen free monster zones while it stays face up.",
     Use::Hand,
     After::Stays,
     [](ScenarioSetup&) {},
     {MonsterOf(1, 0), MonsterOf(1, 1)},
     [](const ScenarioResult&, EffectScenario&) {
         // Two of the zones the monsters (the bystanders') leave free are blocked.
         const int monsters = MonstersOf(0) + MonstersOf(1);
         EXPECT_EQ(Duel().CountFreeMonsterZones(0) + Duel().CountFreeMonsterZones(1), 10 - monsters - 2)
             << "two of the free zones blocked";
     }},
    {1352,
     "While it stays face up, your opponent's Stone monsters cannot attack.",
     Use::Hand,
     After::Stays,
     [](ScenarioSetup& b) {
         b.Monster(1602, {.type = 10}).Monster(1603, {.type = 1});
         b.Put(Up(1, 0, 1602)).Put(Up(1, 1, 1603)).Put(Up(0, 1, 1602));
     },
     {},
     [](const ScenarioResult&, EffectScenario&) {
         ToPhase(3);
         EXPECT_EQ(Duel().CanAttackFrom(1, 0, 1), 0) << "the opponent's monster of the type it bars";
         EXPECT_NE(Duel().CanAttackFrom(1, 1, 1), 0) << "another type attacks";
         EXPECT_TRUE(AttackOffered(1)) << "its own side's monster of that type attacks";
     }},
    {1538,
     "While it stays face up, each player can attack with only one monster per battle phase.",
     Use::Hand,
     After::Stays,
     [](ScenarioSetup& b) { b.Put(Up(0, 1)).Put(Up(0, 2, kFiller2)); },
     {},
     [](const ScenarioResult&, EffectScenario& s) {
         ComputerBattle(s);
         EXPECT_EQ(Life(1), kLp - 1000) << "one direct attack of 1000, not two";
     },
     {1, 1, 1, 1},
     {},
     nullptr,
     {},
     {},
     {},
     {kAttacker | kDefender | kToken, "the row reads one direct attack: the opponent has no monster"}},
    {1323,
     "While it stays face up, monsters of level 4 or higher cannot attack.",
     Use::Set,
     After::Stays,
     [](ScenarioSetup& b) {
         b.Monster(1602, {.level = 3}).Monster(1603, {.level = 5});
         b.Put(Up(0, 1)).Put(Up(0, 2, 1602)).Put(Up(1, 0, 1603));
     },
     {},
     [](const ScenarioResult&, EffectScenario&) {
         EXPECT_FALSE(AttackOffered(1)) << "level 4";
         EXPECT_TRUE(AttackOffered(2)) << "level 3";
         ToPhase(3);
         EXPECT_EQ(Duel().CanAttackFrom(1, 0, 1), 0) << "the opponent's level 5";
     }},
    // A level 5 monster in the hand asks a tribute: its summon is offered before, not after.
    WithBefore({1418,
                "While it stays face up, no monster on the field can be tributed or given up for a cost, and no "
                "ritual summon can be performed.",
                Use::Set,
                After::Stays,
                [](ScenarioSetup& b) { b.Monster(1602, {.level = 5}).Put(Up(0, 1)).Put(Pile(0, kPileHand, 1602)); },
                {},
                [](const ScenarioResult&, EffectScenario& s) {
                    EXPECT_EQ(ActionChoice::HandCardBits(s.Index(1602), 0, 0) & (1u << kActionSummon), 0)
                        << "no tribute summon";
                }},
               [](EffectScenario& s) {
                   ASSERT_NE(ActionChoice::HandCardBits(s.Index(1602), 0, 0) & (1u << kActionSummon), 0)
                       << "the tribute summon is offered before";
               }),
    {1533,
     "In each of your standby phases, your opponent takes 100 damage for each of their banished monsters and each "
     "of their cards banished face down.",
     Use::Set,
     After::Stays,
     [](ScenarioSetup& b) { b.Put(Pile(1, kPileBanished)).Put(Pile(1, kPileBanished, kFiller2)); },
     {},
     [](const ScenarioResult&, EffectScenario& s) {
         ToPhase(1);
         ASSERT_TRUE(s.Run([] { return StandbyStep(); }).settled);
         EXPECT_EQ(Life(1), kLp - 100 * Counted1533()) << "two banished monsters and the bystanders";
         EXPECT_EQ(Life(0), kLp);
     },
     {1, 1, 1, 1},
     {},
     nullptr,
     {},
     {},
     [](Later when) {
         if (when == Later::YourNextTurn)
             EXPECT_EQ(Life(1), kLp - 2 * 100 * Counted1533()) << "again in the player's next standby phase";
     }},
    {1536,
     "In each of your standby phases while a monster is face up on the field, roll a die: every face-up monster of "
     "that level (6: level 6 or more) is "
     "destroyed.",
     Use::Set,
     After::Stays,
     [](ScenarioSetup& b) {
         // Monsters of levels 1 to 7, face up: the die's level goes, the others stay.
         for (uint16_t level = 1; level <= 7; ++level)
             b.Monster(static_cast<uint16_t>(1610 + level), {.level = level});
         for (int z = 0; z <= 4; ++z)
             b.Put(Up(0, z, static_cast<uint16_t>(1611 + z)));
         b.Put(Up(1, 0, 1616)).Put(Up(1, 1, 1617));
     },
     {},
     [](const ScenarioResult&, EffectScenario& s) {
         ToPhase(1);
         ASSERT_TRUE(s.Run([] { return StandbyStep(); }).settled);
         const std::vector<int> gone = LevelsGone();
         const bool sixOrMore = gone == std::vector<int>{6, 7};
         EXPECT_TRUE(gone.size() == 1 ? gone[0] <= 5 : sixOrMore) << "one level's monsters destroyed";
         EquipGoesWithItsMonster();
     },
     {1, 1, 1, 1},
     {},
     nullptr,
     {},
     {},
     // The player's next standby phase rolls again: the monsters gone are still of at most two
     // levels (or 6 and more).
     [](Later when) {
         if (when != Later::YourNextTurn)
             return;
         const std::vector<int> gone = LevelsGone();
         int below6 = 0;
         for (int level : gone)
             below6 += level <= 5 ? 1 : 0;
         EXPECT_LE(below6, 2) << "one level's monsters in each standby phase";
         EquipGoesWithItsMonster();
     },
     {kFaceDown | kEquipMonster, "the row fills its player's five monster zones, levels 1 to 5"}},
    {1552,
     "While it stays face up, a monster summoned face up cannot declare an attack.",
     Use::Hand,
     After::Stays,
     [](ScenarioSetup& b) { b.Put(Up(0, 1)).Put(Pile(0, kPileHand, kFiller2)); },
     {},
     [](const ScenarioResult&, EffectScenario& s) {
         // A monster normal summoned face up once it is on the field.
         ASSERT_TRUE(s.Run([] {
                          DuelEvent::BeginNormalSummon(0, 0, 2, 0, 1);
                          return 1;
                      }).settled);
         ASSERT_EQ(IdAt(0, 2), kFiller2);
         EXPECT_EQ(Hand(0), 0);
         EXPECT_FALSE(AttackOffered(2)) << "the monster summoned face up";
         EXPECT_TRUE(AttackOffered(1)) << "the one already there";
     }},
    {1322,
     "In each end phase, the face-up monsters of level 3 or lower that were normal or flip summoned that turn are "
     "destroyed.",
     Use::Hand,
     After::Stays,
     [](ScenarioSetup& b) {
         b.Monster(1602, {.level = 3}).Monster(1603, {.level = 4});
         b.Put(Pile(0, kPileHand, 1602)).Put(Pile(1, kPileHand, 1603));
     },
     {},
     [](const ScenarioResult&, EffectScenario& s) {
         // A level 3 and a level 4 monster normal summoned, then the end phase.
         // Into zone 0 of each side, which the bystanders leave free.
         ASSERT_TRUE(s.Run([] {
                          DuelEvent::BeginNormalSummon(0, 0, 0, 0, 1);
                          return 1;
                      }).settled);
         ASSERT_TRUE(s.Run([] {
                          DuelEvent::BeginNormalSummon(1, 0, 0, 0, 1);
                          return 1;
                      }).settled);
         ASSERT_EQ(IdAt(0, 0), 1602);
         EXPECT_EQ(Hand(0) + Hand(1), 0);
         ToEndPhase();
         ASSERT_TRUE(s.Run([] { return EndStep(); }).settled);
         EXPECT_EQ(InGraveyard(0, 1602), 1) << "level 3: destroyed";
         EXPECT_EQ(IdAt(1, 0), 1603) << "level 4: stays";
     }},
    {1537,
     "every other face-up continuous card in the spell and trap zones is negated",
     Use::Hand,
     After::Stays,
     [](ScenarioSetup& b) { b.Spell(1702, 3).Put({.side = 1, .place = 6, .id = 1702}); },
     {},
     [](const ScenarioResult&, EffectScenario& s) {
         ASSERT_TRUE(s.Run(UntilStateChecksSettle).settled);
         EXPECT_NE(Duel().Slot(1, 6).flags & kSilenced, 0u) << "side 1's continuous spell is negated";
         // The equip spell standing by on side 1's monster in zone 4 is no continuous card, yet
         // its bonus is switched off too.
         ASSERT_EQ(IdAt(1, 4), Bystanders::kAttackerId);
         EXPECT_EQ(Atk(1, 4), DataCard(Bystanders::kAttackerId).monster.atk) << "the equip bonus is gone";
         EXPECT_EQ(Def(1, 4), DataCard(Bystanders::kAttackerId).monster.def);
     }},
    // ------------------------------------------------ cards that act by themselves at a point of the turn
    ThenLater(RaisedBy({1437,
                        "In each of your standby phases, gain 1000 life points while it is in attack position.",
                        Use::Passive,
                        After::Stays,
                        [](ScenarioSetup& b) { b.Turn(0, 1); },
                        {},
                        [](const ScenarioResult&, EffectScenario&) { EXPECT_EQ(Life(0), kLp + 1000); }},
                       [] { return StandbyStep(); }),
              GainsAgain(2000)),
    ThenLater(
        RaisedBy({1438,
                  "In each of your standby phases, gain 1000 life points while it is face up in defence position.",
                  Use::Passive,
                  After::Stays,
                  [](ScenarioSetup& b) {
                      b.Turn(0, 1);
                      b.placed.back().defence = true;
                  },
                  {},
                  [](const ScenarioResult&, EffectScenario&) { EXPECT_EQ(Life(0), kLp + 1000); }},
                 [] { return StandbyStep(); }),
        GainsAgain(2000)),
    ThenLater(RaisedBy({1441,
                        "In each of your standby phases, gain 800 life points.",
                        Use::Passive,
                        After::Stays,
                        [](ScenarioSetup& b) { b.Turn(0, 1); },
                        {},
                        [](const ScenarioResult&, EffectScenario&) { EXPECT_EQ(Life(0), kLp + 800); }},
                       [] { return StandbyStep(); }),
              GainsAgain(1600)),
    ThenLater(RaisedBy({1446,
                        "in each of your standby phases, gain 200 life points for each copy of it in your graveyard,",
                        Use::Grave,
                        After::Graveyard,
                        [](ScenarioSetup& b) {
                            b.Turn(0, 1);
                            b.Put(Pile(0, kPileGraveyard, 1446)).Put(Pile(0, kPileGraveyard));
                        },
                        {},
                        [](const ScenarioResult&, EffectScenario&) {
                            EXPECT_EQ(Life(0), kLp + 400) << "two copies";
                            EXPECT_EQ(InGraveyard(0, 1446), 2);
                        }},
                       [] { return StandbyStep(); }),
              GainsAgain(800)),
    // The opponent's standby phase starts it, and their next one again; the human points at the
    // target each time.
    ThenLater(RaisedBy({1517,
                        "You may change the battle position of the target face-up monster of your opponent. It does "
                        "so in each of your opponent's standby phases.",
                        Use::Passive,
                        After::Stays,
                        [](ScenarioSetup& b) {
                            b.Turn(1, 1);
                            b.Put({.side = 1, .place = 0, .id = kFiller, .defence = true});
                            // Cards to draw in the turns that follow: an empty deck would end the duel.
                            for (int side = 0; side < 2; ++side)
                                b.Put(Pile(side, kPileDeck)).Put(Pile(side, kPileDeck));
                        },
                        {MonsterOf(1, 0)},
                        [](const ScenarioResult&, EffectScenario&) { EXPECT_FALSE(Defence(1, 0)); },
                        std::vector<uint16_t>(20, 1)},
                       [] { return StandbyStep(); }),
              [](Later when) {
                  if (when == Later::YourNextTurn)
                      EXPECT_TRUE(Defence(1, 0)) << "changed again in the opponent's next standby phase";
              }),
    // The opponent's end phase starts it (its words leave the when out).
    RaisedBy({1519,
              "Changes the target face-up monster to attack position.",
              Use::Passive,
              After::Stays,
              [](ScenarioSetup& b) {
                  b.Turn(1, 5);
                  b.Put({.side = 1, .place = 0, .id = kFiller, .defence = true});
              },
              {MonsterOf(1, 0)},
              [](const ScenarioResult&, EffectScenario&) { EXPECT_FALSE(Defence(1, 0)); }},
             [] { return EndStep(); }),
    // ------------------------------------------------ more cards played from the hand, the field or a flip
    {1545,
     "Turns the target card face up: a trap is used at once or goes to the graveyard; then this card returns to the "
     "deck.",
     Use::Hand,
     After::Deck,
     [](ScenarioSetup& b) { b.Trap(1701).Put(SetCard(1, 6, 1701)); },
     {SpellOf(1, 6)},
     [](const ScenarioResult&, EffectScenario&) {
         EXPECT_FALSE(Occupied(1, 6) && !FaceUp(1, 6)) << "turned face up";
         EXPECT_EQ(InGraveyard(1, 1701), 1) << "a trap that does nothing goes to the graveyard";
         // Back in the deck, shuffled in.
         EXPECT_EQ(InDeck(0, 1545), 1);
     }},
    NeverUsed(1541),
    NeverUsed(1542),
    NeverUsed(1543),
    NeverUsed(1544),
    // ------------------------------------------------ monsters the battle reads, and cards that must stay
    WithBefore({1423,
                "Usable only while {333} is the active field card; while it stays, you take no battle damage.",
                Use::Set,
                After::Stays,
                [](ScenarioSetup& b) {
                    WithDataCard(b, 333);
                    b.Put(Pile(0, kPileHand, 333));
                },
                {},
                [](const ScenarioResult&, EffectScenario&) { EXPECT_EQ(IdAt(0, kPileField), 333); }},
               Activate333First),
    {1431,
     "In your standby phase, send a monster of yours to the graveyard to keep it, or it is destroyed.",
     Use::Hand,
     After::Stays,
     [](ScenarioSetup& b) { b.Put(Up(0, 1)); },
     {MonsterOf(0, 1)},
     [](const ScenarioResult&, EffectScenario& s) {
         ToPhase(1);
         ASSERT_TRUE(s.Run([] { return StandbyStep(); }).settled);
         EXPECT_EQ(InGraveyard(0, kFiller), 1) << "the monster sent to keep it";
         EXPECT_FALSE(Occupied(0, 1));
     },
     {1, 1, 1, 1},
     {{0}},
     nullptr,
     {},
     {},
     // No monster left to send in the player's next standby phase: it is destroyed.
     [](Later when) {
         if (when != Later::YourNextTurn)
             return;
         EXPECT_EQ(InGraveyard(0, 1431), 1);
         EXPECT_FALSE(Occupied(0, 5));
     },
     {kFaceDown | kEquipMonster, "the row's next standby phase finds no monster of the player's left to send"}},
    {1528,
     "At the end of each of your opponent's turns, it places the next of its pieces, {1541}, {1542}, {1543} and "
     "{1544} in that order, from your deck (which is then shuffled) or hand into a free spell and trap zone.",
     Use::Set,
     After::Stays,
     [](ScenarioSetup& b) {
         for (uint16_t id : {1541, 1542, 1543, 1544})
             WithDataCard(b, id).Put(Pile(0, kPileDeck, id));
     },
     {},
     [](const ScenarioResult&, EffectScenario& s) {
         Duel().turnState = static_cast<uint16_t>(1 | 5 << 1); // the opponent's end phase
         ASSERT_TRUE(s.Run([] { return EndStep(); }).settled);
         int pieces = 0;
         for (uint16_t id : {1541, 1542, 1543, 1544})
             pieces += ZonesHolding(0, id);
         EXPECT_EQ(pieces, 1) << "the next piece on the field";
         EXPECT_EQ(ZonesHolding(0, 1541), 1) << "the first piece first";
         EXPECT_EQ(InDeck(0, 1541) + InDeck(0, 1542) + InDeck(0, 1543) + InDeck(0, 1544), 3);
     }},
    {1336,
     "It can attack twice in each battle phase.",
     Use::Passive,
     After::Stays,
     [](ScenarioSetup& b) { b.Computer(0); },
     {},
     [](const ScenarioResult&, EffectScenario& s) {
         ComputerBattle(s);
         EXPECT_EQ(Life(1), kLp - 2 * DataCard(1336).monster.atk) << "two direct attacks";
     },
     {1, 1, 1, 1},
     {},
     nullptr,
     {},
     {},
     {},
     {kAttacker | kDefender | kToken, "the row reads two direct attacks: the opponent has no monster"}},
    {1341,
     "When it attacks a monster in defence position with less DEF than its ATK, your opponent takes the difference as "
     "battle damage.",
     Use::Passive,
     After::Stays,
     [](ScenarioSetup& b) {
         b.Computer(0);
         b.Monster(1602, {.atk = 100, .def = 100}).Put({.side = 1, .place = 0, .id = 1602, .defence = true});
     },
     {},
     [](const ScenarioResult&, EffectScenario& s) {
         ComputerBattle(s);
         EXPECT_EQ(InGraveyard(1, 1602), 1) << "the defending monster is destroyed";
         EXPECT_FALSE(Occupied(1, 0));
         EXPECT_EQ(Life(1), kLp - (DataCard(1341).monster.atk - 100)) << "its ATK less the 100 DEF";
     }},
    // Held in defence through the opponent's turn and its player's next one, free after that.
    {1344,
     "After it attacks, it changes to defence position as the battle ends, and its battle position cannot change "
     "until the end of your next turn.",
     Use::Passive,
     After::Stays,
     [](ScenarioSetup& b) { b.Computer(0); },
     {},
     [](const ScenarioResult&, EffectScenario& s) {
         ComputerBattle(s);
         EXPECT_LT(Life(1), kLp) << "it attacked directly";
         EXPECT_TRUE(Defence(0, 0)) << "in defence position after the battle";
         EXPECT_EQ(Duel().CanChangePosition(0, 0), 0) << "held there";
         EndTurn(s);
         EndTurn(s);
         EXPECT_EQ(Duel().CanChangePosition(0, 0), 0) << "still held in its player's next turn";
         EXPECT_FALSE(AttackOffered(0)) << "so it cannot attack then";
         EndTurn(s);
         EXPECT_NE(Duel().CanChangePosition(0, 0), 0) << "free once that turn is over";
         EXPECT_TRUE(Defence(0, 0));
     },
     {1, 1, 1, 1},
     {},
     nullptr,
     {},
     {},
     {},
     {kAttacker | kDefender | kToken, "the row reads a direct attack: the opponent has no monster"}},
    WithBefore({1326,
                "While it is face up and {333} is the active field card, spells do not affect it and it "
                "cannot be attacked; while it is your only monster, your opponent's monsters attack you "
                "directly.",
                Use::Passive,
                After::Stays,
                [](ScenarioSetup& b) { WithDataCard(b, 333).Put(Pile(0, kPileHand, 333)).Put(Up(0, 1)).Put(Up(1, 0)); },
                {},
                [](const ScenarioResult&, EffectScenario&) {
                    EXPECT_NE(Duel().IsSpellImmuneZone(0, 0), 0) << "spells do not affect it";
                    EXPECT_EQ(Duel().IsSpellImmuneZone(0, 1), 0) << "they affect the plain monster";
                    EXPECT_EQ(Duel().CanAttackTarget(1, 0, 0, 0), 0) << "it cannot be attacked";
                    EXPECT_NE(Duel().CanAttackTarget(1, 0, 0, 1), 0);
                }},
               Activate333First),
    {1327,
     "When it destroys a monster in battle, that monster comes back from the graveyard as the battle phase ends, into "
     "a free one of your spell and trap zones (with none free, it stays in the graveyard), equipped to it: this "
     "monster gains 200 ATK while it stays equipped.",
     Use::Passive,
     After::Stays,
     [](ScenarioSetup& b) {
         b.Computer(0);
         b.Monster(1602, {.atk = 100, .def = 100}).Put(Up(1, 0, 1602));
     },
     {},
     [](const ScenarioResult&, EffectScenario& s) {
         ComputerBattle(s);
         EXPECT_FALSE(Occupied(1, 0)) << "destroyed in battle";
         EXPECT_EQ(Life(1), kLp - (DataCard(1327).monster.atk - 100)) << "the battle's damage";
         EXPECT_EQ(InGraveyard(1, 1602), 0) << "back from the graveyard";
         int equipped = 0;
         for (int z = kPileSpell; z < kPileField; ++z) {
             equipped += IdAt(0, z) == 1602;
             EXPECT_NE(IdAt(1, z), 1602) << "not on its owner's side";
         }
         EXPECT_EQ(equipped, 1) << "in one of the player's spell and trap zones, equipped";
         EXPECT_EQ(Atk(0, 0), DataCard(1327).monster.atk + 200) << "a monster card used as an equip";
     }},
    WithBefore({1329,
                "While it is face up and {333} is the active field card, spells do not affect it.",
                Use::Passive,
                After::Stays,
                [](ScenarioSetup& b) { WithDataCard(b, 333).Put(Pile(0, kPileHand, 333)).Put(Up(0, 1)); },
                {},
                [](const ScenarioResult&, EffectScenario&) {
                    EXPECT_NE(Duel().IsSpellImmuneZone(0, 0), 0) << "spells do not affect it";
                    EXPECT_EQ(Duel().IsSpellImmuneZone(0, 1), 0) << "they affect the plain monster";
                }},
               Activate333First),
    // The target monster is turned face up and shown (what becomes of it then, its words leave out).
    {1337,
     "Turns the target face-down monster face up and shows it.",
     Use::Flipped,
     After::Stays,
     [](ScenarioSetup& b) { b.Put({.side = 1, .place = 0, .id = kFiller, .faceUp = false, .defence = true}); },
     {MonsterOf(1, 0)},
     [](const ScenarioResult& r, EffectScenario&) {
         bool turned = false, shown = false;
         for (const DuelLogEntry& e : r.commands) {
             const int side = e.code >> 15 & 1;
             turned = turned || (CommandNumber(e.code) == CmdFlipCard && side == 1 && e.a == 0 && e.b == 1);
             shown = shown || (CommandNumber(e.code) == CmdRevealCard && side == 1 && e.a == kFiller);
         }
         EXPECT_TRUE(turned) << "turned face up";
         EXPECT_TRUE(shown) << "shown";
     }},
    {1521,
     "Returns two target cards of the spell and trap zones or the field zones to their owners' hands",
     Use::Flipped,
     After::Stays,
     [](ScenarioSetup& b) { b.Put(SetCard(1, 6)).Put(SetCard(1, 7)).Put(SetCard(1, 8)); },
     {SpellOf(1, 6), SpellOf(1, 7)},
     [](const ScenarioResult&, EffectScenario&) {
         EXPECT_FALSE(Occupied(1, 6));
         EXPECT_FALSE(Occupied(1, 7));
         EXPECT_TRUE(Occupied(1, 8));
         EXPECT_EQ(Hand(1), 2);
     },
     {1, 1, 1, 1},
     {},
     nullptr,
     {},
     {},
     {},
     {kContinuousTrap, "the row's three set cards and the other bystanders fill the opponent's spell and trap zones"}},
    {1318,
     "Send a monster of yours to the graveyard: special summons a Stone monster one level above it from your deck, in "
     "the position you choose, and shuffles your deck.",
     Use::Hand,
     After::Graveyard,
     [](ScenarioSetup& b) {
         b.Monster(1604, {.type = 10, .level = 5}).Monster(1605, {.type = 10, .level = 6});
         b.Put(Up(0, 1)).Put(Pile(0, kPileDeck, 1605)).Put(Pile(0, kPileDeck, 1604));
     },
     {MonsterOf(0, 1)},
     [](const ScenarioResult&, EffectScenario&) {
         EXPECT_FALSE(Occupied(0, 1)) << "the monster sent";
         EXPECT_EQ(InGraveyard(0, kFiller), 1);
         EXPECT_EQ(ZonesHolding(0, 1604), 1) << "level 5, one above the target's 4";
         EXPECT_EQ(InDeck(0, 1605), 1);
         EXPECT_EQ(OwnDeck(0), 1);
     },
     {1, 1, 1, 1},
     {{0}}},
    // Its cost, which its words leave out: monsters of the graveyard banished, as many as the
    // level of the monster it sends (the human picks all four).
    {1532,
     "Sends the chosen monster to the graveyard.",
     Use::Field,
     After::Stays,
     [](ScenarioSetup& b) {
         b.Monster(1602, {.level = 3});
         b.Put(Up(1, 0)).Put(Up(1, 1, 1602));
         for (int i = 0; i < 4; ++i)
             b.Put(Pile(0, kPileGraveyard));
     },
     {MonsterOf(1, 0)},
     [](const ScenarioResult&, EffectScenario&) {
         EXPECT_FALSE(Occupied(1, 0)) << "the level 4 monster";
         EXPECT_EQ(IdAt(1, 1), 1602) << "the level 3 one stays";
         EXPECT_EQ(InGraveyard(1, kFiller), 1);
         EXPECT_EQ(InBanished(0, kFiller), 4) << "its cost: four monsters of the graveyard";
         EXPECT_EQ(OwnGraveyard(0), 0);
         EXPECT_EQ(MenuOffer(CardIndexOf(Duel().Slot(0, 0).card), 0) & kActivate, 0) << "nothing left to banish";
     },
     {1, 1, 1, 1},
     {{0, 1, 2, 3}, {0, 1, 2, 3}},
     nullptr,
     {},
     {},
     {},
     {kGraveyardCard, "the row reads it offered no more once the graveyard holds no monster to banish"}},
    // Its cost, a card discarded, is picked with the pointer on the hand; side 1 special
    // summoned one monster from its hand beforehand and holds another it did not.
    WithBefore({1510,
                "Discard a card: sends every special summoned monster on the field to the graveyard. While it stays "
                "face up, no monster can be special summoned.",
                Use::Field,
                After::Stays,
                [](ScenarioSetup& b) {
                    b.Put(Pile(0, kPileHand, kFillerSpell)).Put(Pile(1, kPileHand, kFiller2)).Put(Up(1, 1));
                },
                {{.side = 0, .pile = kPileHand, .index = 0}},
                [](const ScenarioResult&, EffectScenario&) {
                    EXPECT_EQ(InGraveyard(1, kFiller2), 1) << "the special summoned monster";
                    EXPECT_FALSE(Occupied(1, 0));
                    EXPECT_EQ(IdAt(1, 1), kFiller) << "the other stays";
                    EXPECT_EQ(InGraveyard(0, kFillerSpell), 1) << "the discarded card";
                    EXPECT_EQ(Hand(0), 0);
                    EXPECT_EQ(MenuOffer(CardIndexOf(Duel().Slot(0, 0).card), 0) & kActivate, 0)
                        << "no card left to discard";
                }},
               [](EffectScenario& s) {
                   const ScenarioResult r = s.Run([] {
                       DuelEvent::BeginSpecialSummon(1, EffectScenario::At(1, kPileHand), 1, 0, 0, kPileHand, 0);
                       return 1;
                   });
                   ASSERT_TRUE(r.settled);
                   ASSERT_EQ(Duel().CountCardOnField(1, kFiller2), 1) << "special summoned";
               }),
    // Its effect is ready this turn (the card's mark); the human picks the two graveyard monsters.
    {1513,
     "Usable once in each turn, while your opponent has no face-up {1511}. Banish up to three monsters from your "
     "graveyard: this monster gains 300 ATK for each until the end of the next turn.",
     Use::Field,
     After::Stays,
     [](ScenarioSetup& b) {
         b.placed.front().state |= kSlotCardMark;
         b.Put(Pile(0, kPileGraveyard)).Put(Pile(0, kPileGraveyard, kFiller2)).Put(Pile(0, kPileGraveyard));
     },
     {},
     [](const ScenarioResult&, EffectScenario&) {
         EXPECT_EQ(InBanished(0, kFiller) + InBanished(0, kFiller2), 2);
         EXPECT_EQ(OwnGraveyard(0), 1) << "a monster left to banish";
         EXPECT_EQ(Atk(0, 0), DataCard(1513).monster.atk + FieldSpellGain(1513) + 600) << "300 for each of the two";
         EXPECT_EQ(MenuOffer(CardIndexOf(Duel().Slot(0, 0).card), 0) & kActivate, 0) << "once in each turn";
     },
     {1, 2, 1, 1},
     {{0, 1}, {0, 1}},
     nullptr,
     {},
     {},
     [](Later when) {
         const int atk = DataCard(1513).monster.atk + FieldSpellGain(1513);
         EXPECT_EQ(Atk(0, 0), when == Later::YourNextTurn ? atk : atk + 600) << NameOf(when);
         if (when == Later::NextTurn) {
             // Offered as the player's own main phase would offer it.
             const uint16_t turn = Duel().turnState;
             Duel().turnState = 0 | 2 << 1;
             EXPECT_NE(MenuOffer(CardIndexOf(Duel().Slot(0, 0).card), 0) & kActivate, 0) << "usable in a new turn";
             Duel().turnState = turn;
         }
     },
     {kGraveyardCard, "the player's picks take the first two monsters of the graveyard list, the row's own"}},
    {1547,
     "As a field spell it changes the field; used from the field, it fusion summons by banishing the materials.",
     Use::Hand,
     After::Stays,
     [](ScenarioSetup&) {},
     {},
     [](const ScenarioResult&, EffectScenario&) {
         EXPECT_EQ(IdAt(0, kPileField), 1547) << "in the field zone";
         EXPECT_NE(Duel().IsFieldCardActive(1547), 0) << "the field it makes";
     },
     {1, 1, 1, 1},
     {},
     nullptr,
     {},
     {},
     {},
     {kFieldSpell, "the card takes its player's field zone"}},
};

// ---------------------------------------------------------------- what the rows above leave to one board

class CardsFrom1304Alone : public ResolveFixture {};

// 1423 face up with 333 in the field zone: the opponent's direct attack deals no damage; when
// 333 leaves the field zone, 1423 goes with it.
TEST_F(CardsFrom1304Alone, Card1423GoesWhen333Leaves)
{
    ScenarioSetup b;
    WithDataCard(b, 1423);
    WithDataCard(b, 333);
    b.Monster(kFiller).Put(Up(1, 0));
    b.Put(Pile(0, kPileHand, 333)).Put({.side = 0, .place = 5, .id = 1423});
    b.Turn(0, 2);
    EffectScenario s(Table(), b);
    const RealContinuousEffects continuous;
    Activate333First(s);
    ASSERT_EQ(IdAt(0, kPileField), 333);
    const ScenarioResult battle = ComputerBattlePhase(s, 1);
    ASSERT_TRUE(battle.settled) << battle.dump;
    ASSERT_NE(Logged(battle, CmdAttackDirect), nullptr) << "a direct attack";
    EXPECT_EQ(Life(0), kLp) << "no battle damage";
    ASSERT_TRUE(s.Run([] {
                     DuelAct::DestroyZoneCard(0, kPileField, 0, 0);
                     return 1;
                 }).settled);
    EXPECT_EQ(InGraveyard(0, 333), 1);
    EXPECT_EQ(InGraveyard(0, 1423), 1) << "destroyed when 333 leaves the field zone";
    EXPECT_FALSE(Occupied(0, 5));
}

// 1438 set face down in defence position gains nothing in its player's standby phase; face up in
// defence position it gains 1000.
TEST_F(CardsFrom1304Alone, Card1438GainsOnlyFaceUp)
{
    for (const bool faceUp : {false, true}) {
        ScenarioSetup b;
        WithDataCard(b, 1438);
        b.Put({.side = 0, .place = 0, .id = 1438, .faceUp = faceUp, .defence = true});
        b.Turn(0, 1);
        EffectScenario s(Table(), b);
        const RealContinuousEffects continuous;
        ASSERT_TRUE(s.Run([] { return StandbyStep(); }).settled);
        EXPECT_EQ(Life(0), faceUp ? kLp + 1000 : kLp) << (faceUp ? "face up" : "set face down");
    }
}

// 1436 flipped with one card in its player's hand, 1435 with two in its deck: nothing is
// banished and no damage dealt; one card more and the pile's cards go with 800 damage.
TEST_F(CardsFrom1304Alone, Card1436And1435NeedEnoughCardsInTheirPile)
{
    struct Case {
        uint16_t card;
        int pile;
        int needed;
    };
    for (const Case c : {Case{1436, kPileHand, 2}, Case{1435, kPileDeck, 3}})
        for (const int cards : {c.needed - 1, c.needed}) {
            SCOPED_TRACE(std::to_string(c.card) + ": " + std::to_string(cards) + " cards in the pile");
            ScenarioSetup b;
            WithDataCard(b, c.card);
            b.Monster(kFiller);
            b.Put({.side = 0, .place = 0, .id = c.card, .faceUp = false, .defence = true});
            for (int i = 0; i < cards; ++i)
                b.Put(Pile(0, c.pile));
            b.Turn(0, 2);
            b.human.popupAnswers = {1, 1, 1};
            EffectScenario s(Table(), b);
            const RealContinuousEffects continuous;
            ASSERT_TRUE(FlipSummon(s, c.card).settled);
            const bool enough = cards == c.needed;
            EXPECT_EQ(Banished(0), enough ? c.needed : 0);
            EXPECT_EQ(Life(1), enough ? kLp - 800 : kLp);
        }
}

// 1312 in main phase 1: offered while its player has done nothing yet in that phase, no longer
// once they have used a card from the hand there (here 1315).
TEST_F(CardsFrom1304Alone, Card1312OnlyBeforeAnythingElseInMainPhase1)
{
    for (const bool acted : {false, true}) {
        SCOPED_TRACE(acted ? "a spell used first" : "nothing done yet");
        ScenarioSetup b;
        WithDataCard(b, 1312);
        WithDataCard(b, 1315);
        b.Put(Pile(0, kPileHand, 1312)).Put(Pile(0, kPileHand, 1315));
        b.Turn(0, 2);
        EffectScenario s(Table(), b);
        const RealContinuousEffects continuous;
        if (acted) {
            const ScenarioResult used = s.Activate({.side = 0, .place = kPileHand, .index = 1});
            ASSERT_TRUE(used.legal && used.settled) << used.dump;
            ASSERT_EQ(Life(0), kLp + 1000) << "1315 used";
        }
        EXPECT_EQ((MenuOffer(s.Index(1312), kPileHand) & kActivate) != 0, !acted);
    }
}

// The five upkeep cards in their player's standby phase: with life points equal to the price the
// card is destroyed unasked; with one more the player pays and keeps it.
TEST_F(CardsFrom1304Alone, UpkeepAsksForMoreLifeThanThePrice)
{
    for (const auto& [id, price] : {std::pair{1099, 2000}, std::pair{1131, 100}, std::pair{1154, 700},
                                    std::pair{1420, 1000}, std::pair{1424, 500}})
        for (const int life : {price, price + 1}) {
            SCOPED_TRACE(std::to_string(id) + " with " + std::to_string(life) + " life points");
            ScenarioSetup b;
            WithDataCard(b, static_cast<uint16_t>(id));
            b.Put({.side = 0, .place = 6, .id = static_cast<uint16_t>(id)});
            b.Turn(0, 1);
            b.human.popupAnswers = {1, 1, 1};
            EffectScenario s(Table(), b);
            Duel().Player(0).lifePoints = life;
            ASSERT_TRUE(s.Run([] { return StandbyStep(); }).settled);
            const bool kept = life > price;
            EXPECT_EQ(IdAt(0, 6) == id, kept);
            EXPECT_EQ(Life(0), kept ? 1 : life);
        }
}

// 1513 normal summoned face up: its effect is offered in that turn already (two monsters in the
// graveyard to banish).
TEST_F(CardsFrom1304Alone, Card1513OfferedTheTurnItIsSummoned)
{
    ScenarioSetup b;
    WithDataCard(b, 1513);
    b.Monster(kFiller).Put(Pile(0, kPileHand, 1513)).Put(Pile(0, kPileGraveyard)).Put(Pile(0, kPileGraveyard));
    b.Turn(0, 2);
    EffectScenario s(Table(), b);
    const RealContinuousEffects continuous;
    ASSERT_TRUE(s.Run([] {
                     DuelEvent::BeginNormalSummon(0, 0, 0, 0, 1);
                     return 1;
                 }).settled);
    ASSERT_EQ(IdAt(0, 0), 1513);
    EXPECT_NE(MenuOffer(s.Index(1513), 0) & kActivate, 0);
}

// 1533 in its player's standby phase: the opponent's banished monster counts, and their spell
// banished face down too; a spell banished face up does not.
TEST_F(CardsFrom1304Alone, Card1533CountsFaceDownBanishedCards)
{
    for (const bool faceDown : {false, true}) {
        ScenarioSetup b;
        WithDataCard(b, 1533);
        b.Monster(kFiller).Spell(kFillerSpell);
        b.Put({.side = 0, .place = 5, .id = 1533});
        b.Put(Pile(1, kPileBanished)).Put(Pile(1, kPileBanished, kFillerSpell));
        b.Turn(0, 1);
        EffectScenario s(Table(), b);
        if (faceDown)
            Duel().Player(1).banishedInfo[1] = kBanishedFaceDown;
        const RealContinuousEffects continuous;
        ASSERT_TRUE(s.Run([] { return StandbyStep(); }).settled);
        EXPECT_EQ(Life(1), kLp - (faceDown ? 200 : 100)) << (faceDown ? "the spell banished face down counts" : "");
    }
}

// 1520 summoned by its own rule from the hand: the player may still normal summon this turn.
TEST_F(CardsFrom1304Alone, Card1520ByItsRuleLeavesTheNormalSummon)
{
    ScenarioSetup b;
    WithDataCard(b, 1520);
    b.Monster(kFiller).Put(Pile(0, kPileHand, 1520)).Put(Pile(0, kPileHand, kFiller));
    b.Turn(0, 2);
    b.human.popupAnswers = {1, 1, 1};
    b.human.pointer = Cycle({{.side = 0, .pile = kPileHand, .index = 0}});
    EffectScenario s(Table(), b);
    const RealContinuousEffects continuous;
    ASSERT_NE(ActionChoice::HandCardBits(s.Index(1520), 0, 0) & 1u << kActionProcedureSummon, 0);
    ASSERT_TRUE(s.Run([] { return DuelAction::HumanStep(); }, 3000).settled);
    ASSERT_EQ(ZonesHolding(0, 1520), 1);
    EXPECT_TRUE(FaceUp(0, ZoneOf(0, 1520)));
    EXPECT_NE(ActionChoice::HandCardBits(s.Index(kFiller), 0, 0) & 1u << kActionSummon, 0)
        << "the normal summon of the turn is still there";
}

// 1446 in the hand is offered for use in the main phase.
TEST_F(CardsFrom1304Alone, Card1446IsOffered)
{
    ScenarioSetup b;
    WithDataCard(b, 1446);
    b.Put(Pile(0, kPileHand, 1446));
    b.Turn(0, 2);
    EffectScenario s(Table(), b);
    EXPECT_NE(MenuOffer(s.Index(1446), kPileHand) & kActivate, 0);
}

// 1405 destroyed in battle, its player left with exactly 1000 life points: nothing is asked or
// paid; with 1001 the 1000 are paid.
TEST_F(CardsFrom1304Alone, Card1405AsksForMoreThan1000)
{
    const int damage = 1800 - DataCard(1405).monster.atk;
    for (const int life : {1000 + damage, 1001 + damage}) {
        ScenarioSetup b;
        WithDataCard(b, 1405);
        b.Monster(1602, {.atk = 1800}).Put(Up(1, 0, 1602)).Put(Up(0, 0, 1405));
        b.Turn(1, 2);
        b.human.popupAnswers = {1, 1, 1};
        b.players[0] = Player::Human;
        EffectScenario s(Table(), b);
        Duel().Player(0).lifePoints = life;
        const RealContinuousEffects continuous;
        const ScenarioResult battle = ComputerBattlePhase(s, 1);
        ASSERT_TRUE(battle.settled) << battle.dump;
        ASSERT_EQ(InGraveyard(0, 1405), 1) << "destroyed in battle";
        EXPECT_EQ(Life(0), life - damage - (life > 1000 + damage ? 1000 : 0)) << life << " life points";
    }
}

// 1313's damage at its edges, through a real equip from the hand and a real attack of the human:
// its 2000 ATK monster attacks a defending monster of a step less, the same and a step more DEF, one in
// attack position, and one after 1313 has left the field; attacked itself, it deals nothing; a
// 1313 of the opponent on it makes the damage the opponent's opponent's, the attacker's side.
TEST_F(CardsFrom1304Alone, Card1313PiercesAtItsEdges)
{
    constexpr uint16_t kEquipped = 1603;
    constexpr uint16_t kDefender = 1604;
    enum class Way : uint8_t { Attacks, Gone, Attacked, Opponents };
    const struct {
        const char* what;
        Way way;
        int def;       // the defender's DEF
        bool defence;  // the defender's position
        int toOwn;     // battle damage the human (side 0) takes
        int toOther;   // and side 1
        bool destroys; // the monster attacked goes
    } cases[] = {
        // ATK and DEF go in steps of ten.
        {"DEF one step less", Way::Attacks, 1990, true, 0, 10, true},
        {"DEF the same", Way::Attacks, 2000, true, 0, 0, false},
        {"DEF one step more", Way::Attacks, 2010, true, 10, 0, false},
        {"in attack position", Way::Attacks, 100, false, 0, 500, true},
        {"1313 gone", Way::Gone, 1000, true, 0, 0, true},
        {"the equipped monster attacked", Way::Attacked, 1000, false, 0, 0, true},
        {"a 1313 of the opponent", Way::Opponents, 1000, true, 1000, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScenarioSetup b;
        WithDataCard(b, 1313);
        b.Monster(kEquipped, {.atk = 2000, .def = 1000}).Monster(kDefender, {.atk = 1500, .def = c.def});
        // Attacked, the equipped monster defends: the attacker destroys it.
        b.Put(MonsterAt(0, 1, kEquipped, true, c.way == Way::Attacked));
        b.Put(MonsterAt(1, 0, kDefender, true, c.defence));
        if (c.way == Way::Opponents) {
            b.Put({.side = 1, .place = 5, .id = 1313});
            b.Modifier({.side = 0, .zone = 1, .sourceSide = 1, .sourceZone = 5, .kind = 1});
        } else {
            b.Put(Pile(0, kPileHand, 1313));
        }
        b.Turn(0, 2);
        // The pointer names the monster to equip, then the attacker and its target in turn; a
        // cancel on nothing ends the battle.
        std::vector<PointerFrame>& frames = b.human.pointer;
        frames.insert(frames.end(), 40, MonsterOf(0, 1));
        for (int i = 0; i < 4; ++i) {
            frames.insert(frames.end(), 3, MonsterOf(0, 1));
            frames.insert(frames.end(), 3, MonsterOf(1, 0));
        }
        frames.push_back({.side = 0, .pile = kPileMonster, .index = 1, .cancel = true});
        b.human.popupAnswers = {0, 0, 0};
        EffectScenario s(Table(), b);
        const RealContinuousEffects continuous;
        if (c.way != Way::Opponents) {
            ASSERT_NE(MenuOffer(s.Index(1313), kPileHand) & kActivate, 0);
            const ScenarioResult equip = s.Activate({.side = 0, .place = kPileHand});
            ASSERT_TRUE(equip.legal && equip.settled) << equip.dump;
            ASSERT_LE(equip.steps, 40) << "the pointer stays on the monster for the equip";
        }
        const int equipZone = ZoneOf(c.way == Way::Opponents ? 1 : 0, 1313);
        ASSERT_GE(equipZone, kPileSpell);
        ASSERT_EQ(Duel().FindLinkingZone(c.way == Way::Opponents ? 1 : 0, equipZone), ZoneKey(0, 1)) << "equipped";
        if (c.way == Way::Gone) {
            ASSERT_TRUE(s.Run([equipZone] {
                             DuelAct::DestroyZoneCard(0, equipZone, 1, 0);
                             return 1;
                         }).settled);
            ASSERT_EQ(InGraveyard(0, 1313), 1) << "1313 left the field";
        }
        BoardWatch watch(0);
        const ScenarioResult battle = c.way == Way::Attacked ? ComputerBattlePhase(s, 1) : [&s] {
            ToPhase(3);
            return BattlePhase(s, 0);
        }();
        ASSERT_TRUE(battle.settled) << battle.dump;
        ASSERT_NE(Logged(battle, CmdAttackMonster), nullptr) << "an attack on the monster";
        watch.StartReading();
        EXPECT_EQ(Life(0), kLp - c.toOwn);
        EXPECT_EQ(Life(1), kLp - c.toOther);
        if (c.way == Way::Attacked) {
            EXPECT_EQ(InGraveyard(0, kEquipped), 1) << "the equipped monster, destroyed";
            EXPECT_EQ(InGraveyard(0, 1313), 1) << "and 1313 with it";
            EXPECT_EQ(Graveyard(0), 2);
            EXPECT_EQ(IdAt(0, equipZone), 0);
            Seen(Field::Card, 0, 1);
            Seen(Field::Stats, 0, 1);
        } else {
            EXPECT_EQ(IdAt(1, 0), c.destroys ? 0 : kDefender);
            EXPECT_EQ(Graveyard(1), c.destroys ? 1 : 0);
            Seen(Field::Stats, 1, 0);
        }
        Seen(Field::Offers, 0);
        watch.Compare("after the battle");
    }
}

const CardRowsRegistration kRegistered{kRows};

INSTANTIATE_TEST_SUITE_P(Cards, CardsFrom1304, ::testing::ValuesIn(kRows), CaseName);
INSTANTIATE_TEST_SUITE_P(LeftToTheEndPhase, CardsFrom1304, ::testing::ValuesIn(LeftToTheEndPhase()), CaseName);

// Without 762 in the deck 1328's battle damage sets nothing off: no shuffle.
const Row kWithoutTheCardNamed[] = {
    {1328,
     "While {762} is in your deck, you may shuffle your deck and put {762} on top of it.",
     Use::Passive,
     After::Stays,
     [](ScenarioSetup& b) {
         b.Computer(0);
         for (uint16_t id : {kFiller, kFiller2, kFillerSpell})
             b.Put(Pile(0, kPileDeck, id));
     },
     {},
     [](const ScenarioResult&, EffectScenario& s) {
         const ScenarioResult battle = ComputerBattlePhase(s, 0);
         ASSERT_TRUE(battle.settled) << battle.dump;
         EXPECT_EQ(Life(1), kLp - DataCard(1328).monster.atk) << "a direct attack";
         EXPECT_EQ(Logged(battle, CmdShuffleDeck), nullptr) << "no shuffle";
         EXPECT_EQ(TopOfDeck(0), kFiller);
     },
     {1, 1, 1, 1},
     {},
     nullptr,
     {},
     {},
     {},
     {kAttacker | kDefender | kToken,
      "it acts on battle damage, dealt here by a direct attack: the opponent has no monster"}},
};
INSTANTIATE_TEST_SUITE_P(WithoutTheCardNamed, CardsFrom1304, ::testing::ValuesIn(kWithoutTheCardNamed), CaseName);

// 1327's battle with every spell and trap zone of the player taken: the monster stays in its
// owner's graveyard and 1327 keeps its ATK.
const Row kNoFreeZone[] = {
    {1327,
     "When it destroys a monster in battle, that monster comes back from the graveyard as the battle phase ends, into "
     "a free one of your spell and trap zones (with none free, it stays in the graveyard), equipped to it: this "
     "monster gains 200 ATK while it stays equipped.",
     Use::Passive,
     After::Stays,
     [](ScenarioSetup& b) {
         b.Computer(0);
         b.Monster(1602, {.atk = 100, .def = 100}).Put(Up(1, 0, 1602));
         for (int z = kPileSpell; z < kPileField; ++z)
             b.Put(SetCard(0, z));
     },
     {},
     [](const ScenarioResult&, EffectScenario& s) {
         ComputerBattle(s);
         EXPECT_FALSE(Occupied(1, 0)) << "destroyed in battle";
         EXPECT_EQ(Life(1), kLp - (DataCard(1327).monster.atk - 100)) << "the battle's damage";
         EXPECT_EQ(InGraveyard(1, 1602), 1) << "no free zone: it stays in the graveyard";
         for (int z = kPileSpell; z < kPileField; ++z)
             EXPECT_EQ(IdAt(0, z), kFillerSpell) << "the player's spell and trap zones as they were";
         EXPECT_EQ(Atk(0, 0), DataCard(1327).monster.atk) << "nothing equipped, nothing gained";
     },
     {1, 1, 1, 1},
     {},
     nullptr,
     {},
     {},
     {},
     {kEquipMonster | kSetTrap | kContinuousSpell,
      "the row fills every spell and trap zone of the player's with its own cards"}},
};
INSTANTIATE_TEST_SUITE_P(NoFreeZone, CardsFrom1304, ::testing::ValuesIn(kNoFreeZone), CaseName);

} // namespace Catalogue::Rows1304
