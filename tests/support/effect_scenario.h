#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "duel/rules/links/card_effect.h"
#include "duel/rules/links/trigger_hooks.h"
#include "duel/rules/state/duel_state.h"
#include "support/duel_playback_stubs.h"
#include "support/headless_duel_runner.h"
#include "support/hook_record.h"
#include "support/rules_stand_ins.h"
#include "support/synthetic_cards.h"

// Card effects are tested as small scripted duels: name the cards, put them on the board, say
// who plays each side, activate (or call one handler), and read what was logged and how the
// board ended. A set-up is plain data, so that a test of an effect family is one table of rows;
// the member functions only append to it, for set-ups written as one expression.
namespace TestSupport {

// A card the scenario names by id (a variant is its base id + 2000), with the properties
// effect tests vary.
struct ScenarioCard {
    enum class Kind : uint8_t { Monster, Spell, Trap };
    uint16_t id = 0;
    Kind kind = Kind::Monster;
    MonsterSpec monster{}; // type, level, attribute, ATK, DEF, frame
    int magicKind = 0;     // spells and traps
};

// A card put on the board. place is a PileCode: monster zones 0-4, spell/trap zones 5-9, the
// field zone 10 (all for the side), or a pile 11-15 (appended: the deck's end is its bottom,
// the graveyard's its top), where owner may name the other side; a card of the banished pile
// not face up is banished face down.
struct ScenarioPlace {
    int side = 0;
    int place = 0;
    uint16_t id = 0;
    bool faceUp = true;
    bool defence = false;
    int counters = 0;   // zones: the counter field of the slot state (0-15)
    uint32_t flags = 0; // zones: ZoneFlags bits (kSlotArmed and the like go in state)
    uint16_t state = 0; // zones: further SlotState bits
    int owner = -1;     // piles: the card's owner when it is not the side
};

// A modifier entry of the zone (side, zone) whose source is the card in (sourceSide,
// sourceZone), with its kind and value.
struct ScenarioModifier {
    int side = 0;
    int zone = 0;
    int sourceSide = 0;
    int sourceZone = 0;
    int kind = 1;
    int value = 0;
};

// A pending response option: the side it asks, its kind and argument.
struct ScenarioOption {
    int side = 0;
    int kind = 0;
    uint32_t value = 0;
};

// The chain link an activation answers: the card placed at (side, place), with the argument
// of its event. It stands on the chain when the scenario starts, and a handler call gets it as
// the link below.
struct ScenarioLink {
    int side = 0;
    int place = 0;
    uint32_t argument = 0;
    // Pushed as the activation of the card in its zone pushes it (a spell or trap activated as
    // itself, a monster's effect); otherwise as an effect of a card, source kind 1 or 2.
    bool activated = false;
};

// One rules step of a human's pointer: the hovered place (as HoverPlace), and a confirm or a
// cancel pressed.
struct PointerFrame {
    int side = 0;
    int pile = 0;
    int index = 0;
    bool confirm = false;
    bool cancel = false;
};

// What a human side answers, in order: popups (yes 1 / no 0, or the value a dialog returns;
// 0 past the list), the picks of each list window (candidate positions; none past the list),
// and the pointer, one frame per rules step (the last frame held; without frames it rests
// over monster zone 0 of side 0, nothing pressed). Player choices
// are answered through these, as the human answers them on screen.
struct HumanScript {
    std::vector<uint16_t> popupAnswers{};
    std::vector<std::vector<int>> picks{};
    std::vector<PointerFrame> pointer{};
    // Where the pointer rests while the discard box is shown (a card of the hand, confirmed):
    // a cost's discards are taken there whenever the box opens, before or after a target list
    // the frames above answer.
    std::optional<PointerFrame> discard{};
};

enum class Player : uint8_t { Human, Computer };

struct ScenarioSetup {
    std::vector<ScenarioCard> cards;
    std::vector<ScenarioPlace> placed;
    std::vector<ScenarioModifier> modifiers;
    int lifePoints[2] = {kStartLifePoints, kStartLifePoints};
    int turnPlayer = 0;
    int phase = 2; // the turn word's phase field (2: main phase 1)
    // The duel's terrain, the field code of the field card that made it (0: none was made). A
    // face-up field card placed on the board makes none by being there: one that was used did.
    int terrain = 0;
    std::vector<ScenarioOption> options;
    std::optional<ScenarioLink> below;
    Player players[2] = {Player::Human, Player::Human};
    // The side at this machine: the pointer script plays it (the rules take the pointer's
    // picks as the local side's).
    int localSide = 0;
    HumanScript human;
    // Frames the headless presentation holds each command before it applies it (0: at once).
    int holdFrames = 0;
    // The duel's seed: its random numbers start as a duel started with it has them (see
    // EffectScenario::Seed).
    uint32_t seed = 0;

    ScenarioSetup& Monster(uint16_t id, const MonsterSpec& spec = {});
    ScenarioSetup& Spell(uint16_t id, int magicKind = 0);
    ScenarioSetup& Trap(uint16_t id, int magicKind = 0);
    ScenarioSetup& Put(const ScenarioPlace& place);
    ScenarioSetup& Modifier(const ScenarioModifier& modifier);
    ScenarioSetup& Life(int side, int lifePoints);
    ScenarioSetup& Turn(int side, int phase = 2);
    ScenarioSetup& Terrain(int fieldCode);
    ScenarioSetup& Option(const ScenarioOption& option);
    ScenarioSetup& Below(const ScenarioLink& link);
    ScenarioSetup& Computer(int side);
    ScenarioSetup& Human(const HumanScript& script);
};

// What to activate or call: the card at (side, place), place a zone (0-10) or the hand (11,
// with the hand index); to activate, also the deck or the graveyard (13, 14), whose card the
// pile itself offers.
struct ScenarioTarget {
    int side = 0;
    int place = 0;
    int index = 0;
    // A handler call's link: the source kind, the response option kind it answers and the
    // event's argument.
    int sourceKind = 0;
    int optionKind = 0;
    uint32_t argument = 0;
    // A handler call's link words the earlier handlers would have written (the targets a
    // selection stored, the marks of the chain), applied after the link is built.
    std::function<void(ChainLink&)> fill = {};
};

enum class Handler : uint8_t { Prepare, Select, Resolve };

struct ScenarioResult {
    bool legal = false;                 // the activation passed the legality check (always true for a handler call)
    bool settled = false;               // everything ran to its end within the step cap
    int steps = 0;                      // rules steps taken (each followed by the playback of what it logged)
    std::vector<DuelLogEntry> commands; // every command logged, in order (code with the player bit, words)
    std::vector<int> handlerResults;    // a handler call: the result of every call, in order
    ChainLink link{};                   // a handler call: the link as the handler left it
    std::string digest;                 // BoardDigest of the board at the end
    std::vector<std::string> changed;   // the DuelState fields that differ from the set-up
    std::string dump;                   // set when the step cap stopped the run
};

// The fields of two duels that differ, by name: the duel-wide words, each player's words,
// zones and piles, each chain and queue link, and the other blocks whole.
std::vector<std::string> DuelStateDiff(const DuelState& before, const DuelState& after);

// The duel screen's status boxes (popup 8, the discard count; popup 9, the ritual tribute) take
// no answer: while one is shown the rules wait, and each frame the box runs a step of its own
// (the player's picks on the field) until that step says it is done. The scenario runs the same
// step once per rules step. The discard's step is the rules' own; the ritual's lives in the card
// effects, which this support library does not link: a test program that links them names it
// here. A kind without a step closes at once, as a dialog that cannot be made would.
using StatusBoxStep = int (*)();
void SetStatusBoxStep(int popupKind, StatusBoxStep step);

// A scenario over the duel: it installs the test's effect table, a database of the named
// cards, the saves' stand-in, the watcher recorder, the headless presentation with the human's
// answers and a duel record, for its lifetime, and lays out the board. Use one per case.
class EffectScenario {
public:
    EffectScenario(std::span<const CardEffectRecord> table, const ScenarioSetup& setup);
    ~EffectScenario();
    EffectScenario(const EffectScenario&) = delete;
    EffectScenario& operator=(const EffectScenario&) = delete;

    // Activates the card through the real path: the activation legality check, the action
    // executor's push, then the engine tick (popups, choices, pending moves, actions, the
    // chain's build, responses and resolution) until nothing is left to do, each step's
    // commands played back before the next step.
    ScenarioResult Activate(const ScenarioTarget& card, int stepCap = 2000);
    // Calls one handler of the card as the chain drives it, one call per rules step with the
    // commands played back between calls, until it finishes: a resolve handler from step 128
    // until it returns step 0, a preparation or selection until its result is nonzero. What a
    // call starts (a popup, a choice, a summon) runs to its end before the next call, and after
    // a resolve handler's last (a preparation's or selection's last request is left pending).
    ScenarioResult Call(Handler handler, const ScenarioTarget& card, int stepCap = 2000);
    // Runs one of the engine's own routines (a state-check pass, a phase step, an action): at
    // each rules step the engine tick runs first (popups, choices, moves, actions, the chain),
    // and only when it has nothing to do is step called, its result appended to
    // handlerResults; each step's commands are played back before the next. Ends once step
    // returns nonzero and what it started has settled.
    ScenarioResult Run(const std::function<int()>& step, int stepCap = 2000);

    // The duel's random numbers as a duel started with the seed has them when its first turn
    // begins: seeded, then drawn through both decks' opening shuffles, by the duel's own
    // shuffle. A generator left near zero would give the next deck shuffle a seed so small that
    // it always moved the top card to the bottom, an order the game never makes.
    static void Seed(uint32_t seed);

    // The card index of an id the set-up named, and the entry now at a place.
    uint16_t Index(uint16_t id) const { return cards_.IndexOf(id); }
    static CardEntry At(int side, int place, int index = 0);
    // The link the calls see as the one below, if the set-up gave one.
    const ChainLink* BelowLink() const { return below_ ? &*below_ : nullptr; }

    // The duel checks after a run: the invariants, and no card lost, created or duplicated
    // against the board of the set-up.
    ::testing::AssertionResult BoardIsSound() const;

    ScriptedPopupAnswers& Answers() { return answers_; }
    // The status boxes shown so far (popup kinds 8 and 9), each once, in order, and whether one
    // is still shown.
    const std::vector<int>& StatusBoxes() const { return boxes_.shown; }
    bool StatusBoxShown() const { return boxes_.open != 0; }
    // What the human was shown, in order: the text of every popup and status box as it opened.
    const std::vector<std::string>& Said() const { return boxes_.said; }
    // The kind of a list the script had no pick for, which the window would keep open; 0 when
    // none.
    int UnpickedList() const { return boxes_.unpickedList; }
    // The link below as the calls will see it, for a test to give it targets or marks.
    ChainLink* EditBelowLink() { return below_ ? &*below_ : nullptr; }

    // Dialog texts of the scenario's card database, by dialog text id.
    void Dialogs(std::map<uint32_t, std::string> texts) { cards_.Dialogs(std::move(texts)); }

private:
    // The human's answers as the duel screen takes them: a status box opens instead of taking
    // one of the script's answers.
    class ScreenAnswers final : public IPopupAnswerSource {
    public:
        explicit ScreenAnswers(ScriptedPopupAnswers& script) : script_(script) {}
        uint16_t Answer(int kind, int value) override;
        // A list the window cannot close without a pick (every kind but those only viewed) that
        // the script has no pick for stays open: the rules wait for ever, as for a player who
        // never picks, and the scenario does not settle.
        std::vector<int> Picks(int kind, int candidateCount) override;
        // One frame of the open box: true while it (or a list waiting for a pick) is still
        // shown, and the rules wait.
        bool Step();

        int open = 0;
        std::vector<int> shown;
        std::vector<std::string> said; // each popup's text as it opened, status boxes too
        int unpickedList = 0;          // the kind of a list left waiting for a pick

    private:
        ScriptedPopupAnswers& script_;
    };

    void LayOut(const ScenarioSetup& setup);
    // One engine tick's rules: 1 when something ran.
    int Tick();
    // The human's pointer at a rules step: the script's frame, or the discard frame while the
    // discard box is shown.
    PointerFrame PointerAt(int step) const;
    void ApplyPointer(int step);
    // Plays back what was logged; false on a stall.
    bool Drain();
    // One rules step of what a handler started (a pending popup, a choice, a summon); false
    // when nothing was left to run.
    bool RunStarted();
    // Runs what the last call started to its end; false at the step cap.
    bool Settle(int stepCap);
    ScenarioResult Finish(ScenarioResult result, bool settled);

    SaveLinkStub save_;
    HookRecord::Recorder hooks_;
    SyntheticCards cards_;
    HeadlessDuelRunner runner_;
    ScriptedPopupAnswers answers_;
    ScreenAnswers boxes_{answers_};
    std::vector<PointerFrame> pointer_;
    std::optional<PointerFrame> discardPointer_;
    std::optional<ChainLink> below_;
    std::unique_ptr<DuelState> before_;
    int steps_ = 0;
};

} // namespace TestSupport
