#pragma once
// What the whole-card tables and the answer tables share: the board read back, the places a row
// puts cards in, the human's pointer, the turn moved on to a phase or a battle, the action
// menu's offer, and the real watchers and computer rules a row plays with. Each table keeps
// only its own rows and the runner that plays them; the tables that play a card from where a
// player has it share one runner too (Catalogue::Played).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board_watch.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/rules/log/duel_commands.h"
#include "support/catalogue_cards.h"
#include "support/effect_scenario.h"

namespace Catalogue {

using TestSupport::EffectScenario;
using TestSupport::HumanScript;
using TestSupport::PointerFrame;
using TestSupport::ScenarioPlace;
using TestSupport::ScenarioResult;
using TestSupport::ScenarioSetup;

// ---------------------------------------------------------------- the board, read back

int Life(int side);
int Hand(int side);
int Deck(int side);
int Extra(int side);
int Graveyard(int side);
int Banished(int side);
// The card id in a zone (0-10) of a side; 0 when it is empty.
int IdAt(int side, int zone);
bool Occupied(int side, int zone);
// Empty as the rules' own zone check reads it.
bool Empty(int side, int zone);
bool FaceUp(int side, int zone);
bool Defence(int side, int zone);
int Atk(int side, int zone);
int Def(int side, int zone);
// Copies of a card in a side's pile.
int InGraveyard(int side, uint16_t id);
int InDeck(int side, uint16_t id);
int InHand(int side, uint16_t id);
// The id of the top card of a side's deck; 0 when it is empty.
int TopOfDeck(int side);
// Occupied monster zones of a side, and the zones (0-10) of a side holding a card.
int MonstersOf(int side);
int ZonesHolding(int side, uint16_t id);
// The first zone (0-10) of a side holding the card, or -1.
int ZoneOf(int side, uint16_t id);
// The first command of a number the run logged, or nullptr.
const DuelLogEntry* Logged(const ScenarioResult& r, int number);

// ---------------------------------------------------------------- places on the board

ScenarioPlace MonsterAt(int side, int zone, uint16_t id, bool faceUp = true, bool defence = false);
// Set face down in a spell and trap zone in an earlier turn: usable now.
ScenarioPlace SetAt(int side, int zone, uint16_t id);
ScenarioPlace InPile(int side, int pile, uint16_t id);

// ---------------------------------------------------------------- the human's pointer

// Over a card of a pile (a zone's index within its pile), confirming.
PointerFrame Point(int side, int pile, int index = 0);
PointerFrame OnHand(int side, int index);
// Resting on a zone (0-10) with a confirm at every step.
std::vector<PointerFrame> PointAt(int side, int place);
// Going round the places, each held a few rules steps with a confirm (a pick takes a step to
// show its prompt and one to confirm), for as many steps as a row may take; with no place it
// rests on nothing of use.
std::vector<PointerFrame> Cycle(const std::vector<PointerFrame>& places);

// ---------------------------------------------------------------- the turn and the menu

// The turn moves on to a phase of the same turn player (the turn word's phase field).
void ToPhase(int phase);
// The side's battle phase of a later turn (the first turn has none), run to its end.
ScenarioResult BattlePhase(EffectScenario& s, int side, int stepCap = 3000);
// The same with the computer declaring the side's attacks: the turn moves on to its battle phase.
ScenarioResult ComputerBattlePhase(EffectScenario& s, int side);
// The human's pointer for one attack, from the scenario's first step: the side's monster in zone
// `from`, then the other side's monster in zone `target`, each pointed at a few times over,
// confirming; then a click on nothing, held, ends the battle.
std::vector<PointerFrame> OneAttack(int side, int from, int target);
// The side's battle phase of a later turn, run up to its end: what acts as it ends has not yet.
ScenarioResult BattleUpToItsEnd(EffectScenario& s, int side);
// Then the end of that battle phase, run.
ScenarioResult EndOfBattle(EffectScenario& s, int side);
// The card in a zone (0-10) of a side sent to its owner's graveyard by an effect of the card in
// zone `byZone` of `bySide`, run until it settles (a failure when it does not).
ScenarioResult SentByAnother(EffectScenario& s, int side, int zone, int bySide, int byZone);
// Side 0 flip summons its monster set in zone 0 in an earlier turn, as the action menu offers.
ScenarioResult FlipSummon(EffectScenario& s, uint16_t id, int stepCap = 3000);
// The action kinds the menu offers for side 0's card at a place: the hand's first card, a spell
// and trap zone, a monster zone, or a pile (12-15) as a whole.
uint16_t MenuOffer(uint16_t index, int place);
// Whether the menu offers an attack to side 0's monster of a zone in the battle phase.
bool AttackOffered(int zone);

// What the data makes a card: a monster, and a spell or trap that leaves the field when its
// chain ends (every sub-kind but the field, continuous and equip cards).
bool DataMonster(uint16_t id);
bool LeavesAfterItsChain(uint16_t id);
// The monster type whose name the words use ("Wyrm"), as the type picker names it.
int TypeNamed(const std::string& name);

// ---------------------------------------------------------------- the bystanders

// The cards that stand on every whole-card row's board besides the ones the row needs, so that
// a touch on any of them that the row does not read fails it. Each takes the highest free zone
// of its side once the row's own cards are placed; the pile cards lie beneath the row's own.
enum Bystander : uint32_t {
    kAttacker = 1u << 0,        // side 1: a face-up monster in attack position, carrying kEquipSpell
    kDefender = 1u << 1,        // side 1: a face-up monster in defence position
    kFaceDown = 1u << 2,        // side 0: a face-down monster in defence position
    kEquipMonster = 1u << 3,    // side 0: 71 standing as an equip in a spell and trap zone, on 277
    kEquipSpell = 1u << 4,      // side 1: an equip spell on kAttacker
    kSetSpell = 1u << 5,        // side 1: a set spell
    kSetTrap = 1u << 6,         // side 0: a set trap
    kContinuousSpell = 1u << 7, // side 0: a face-up continuous spell
    kContinuousTrap = 1u << 8,  // side 1: a face-up continuous trap
    kFieldSpell = 1u << 9,      // side 0: a face-up field spell
    kSetFieldSpell = 1u << 10,  // side 1: a set field spell
    kToken = 1u << 11,          // side 1: a monster that is no card
    kDeckCards = 1u << 12,      // both: known cards at the bottom of the deck
    kGraveyardCard = 1u << 13,  // both: a card at the bottom of the graveyard
    kBanishedCards = 1u << 14,  // both: a card banished face up and one face down
    kAllBystanders = (1u << 15) - 1,
};

// The bystanders a row leaves out, and why: each breaks its premise.
struct Without {
    uint32_t bystanders = 0;
    const char* why = nullptr;
};

// The ids the bystanders stand as.
namespace Bystanders {
constexpr uint16_t kAttackerId = 226;    // of the type kEquipSpellId asks for, 1400/1300
constexpr uint16_t kDefenderId = 449;    // 1700/1000
constexpr uint16_t kFaceDownId = 40;     // 1200/1200
constexpr uint16_t kEquipHolderId = 277; // carries 71
constexpr uint16_t kEquipMonsterId = 71; // a monster card standing as an equip
constexpr uint16_t kEquipSpellId = 324;  // its monster gains 300 ATK and DEF
constexpr uint16_t kSetSpellId = 1065;   // a normal spell
constexpr uint16_t kSetTrapId = 1062;    // answers only the opponent's 671
constexpr uint16_t kContinuousSpellId = 1352;
constexpr uint16_t kContinuousTrapId = 1152;
constexpr uint16_t kFieldSpellId = 332; // face-up Bloom and Husk monsters gain 200 ATK and DEF
constexpr uint16_t kSetFieldSpellId = 329;
constexpr uint16_t kTokenId = 1922;
constexpr uint16_t kDeckIds[3] = {26, 37, 38}; // from the top of the bystanders down
constexpr uint16_t kGraveyardId = 5;
constexpr uint16_t kBanishedUpId = 12;
constexpr uint16_t kBanishedDownId = 16;
} // namespace Bystanders

// The zone (0-10) a card stands in, found without reading the board for the watch: the row then
// reads what it expects of that zone. -1 when it is not on the field.
int BystanderZone(int side, uint16_t id);
// A bystander monster's ATK and DEF after a change of `by` to both, as far as 0.
void ExpectBystanderStats(int side, uint16_t id, int atk, int def, int by);
// What the bystanders' face-up field spell adds to the ATK and DEF of a face-up monster card of
// the scenario, while it stands in its player's field zone: its words give every Bloom and Husk
// monster 200.
int FieldSpellGain(uint16_t id);
// The cards of a side's deck and graveyard besides the bystanders laid beneath the row's own.
int OwnDeck(int side);
int OwnGraveyard(int side);
// Copies of a card among a side's banished cards.
int InBanished(int side, uint16_t id);

// Puts the bystanders the row does not leave out on the board its own cards already stand on. A
// bystander with no free zone left fails the row unless it leaves it out.
void PutBystanders(ScenarioSetup& b, const Without& without);

// A row of any table, leaving bystanders out with the reason.
template <class R>
R Leaving(uint32_t bystanders, const char* why, R row)
{
    row.without = {row.without.bystanders | bystanders, why};
    return row;
}

// ---------------------------------------------------------------- what a row plays with

// The real watchers, state checks and phase hooks, for the life of one row (made after the
// scenario, gone before it).
struct RealContinuousEffects {
    RealContinuousEffects();
    ~RealContinuousEffects();
    RealContinuousEffects(const RealContinuousEffects&) = delete;
    RealContinuousEffects& operator=(const RealContinuousEffects&) = delete;
};

// The computer's own rules for the sides it plays, while it lives (when on).
struct ComputerRules {
    explicit ComputerRules(bool on = true);
    ~ComputerRules();
    ComputerRules(const ComputerRules&) = delete;
    ComputerRules& operator=(const ComputerRules&) = delete;

private:
    bool on_;
};

// ---------------------------------------------------------------- a card played from where a player has it

namespace Played {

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
    // The duel's seed, where chance decides what the row checks.
    uint32_t seed = 0;
    // What the row expects to change as the turn goes on after the effect (nothing when empty).
    LaterCheck later = {};
    // The bystanders it leaves out.
    Without without = {};
    // The card whose words the row quotes, where another card plays them out (0: the row's own).
    uint16_t wordsOf = 0;
};

std::ostream& operator<<(std::ostream& os, const Row& row);
// The case name: the card and the row's name.
std::string CaseName(const ::testing::TestParamInfo<Row>& info);

// Decks to draw from, on both sides.
void Decks(ScenarioSetup& b, int cards = 6);

// Plays the row: the card where the row's use puts it, with the data's kind, started as a player
// starts it, the row's check, and where the card ends; the whole board is watched (board_watch.h).
// A test may play it with a table of its own.
void Play(const Row& row, std::span<const CardEffectRecord> table = CardEffectTable::Records());

// A row whose card is put by its board and started by `start`, standing as a monster after.
Row EventRow(const char* name, uint16_t card, const char* words, std::function<void(ScenarioSetup&)> board,
             HumanScript human, std::function<void(EffectScenario&, const ScenarioResult&)> check,
             std::function<ScenarioResult(EffectScenario&)> start, int computer = 0);
// A row that only reads side 0's action menu: the card at `place` is not offered.
Row NotOfferedRow(const char* name, uint16_t card, const char* words, int place,
                  std::function<void(ScenarioSetup&)> board);
// Every bystander monster of the side, with its equip, was sent to the graveyard; the monster that
// is no card reached none.
void BystanderMonstersSent(int side);

// A card's English description as the generator writes it; empty for no card.
std::string EnglishDescription(uint16_t id);
// Whether `text` holds `quote`: the pieces it elides with "..." each appear there, in order.
bool Quotes(std::string_view text, std::string_view quote);

} // namespace Played

} // namespace Catalogue
