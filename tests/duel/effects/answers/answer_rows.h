#pragma once
// A card tested by the event that really reaches it: the board, the event raised by the duel's
// own code (a summon through the pending moves, a move through the zone mover, a draw, a
// discard, a spell's resolve), and the answering side saying yes in the response window, a
// human through the window's popup and pointer, a computer through its own response table.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../resolve_fixture.h"
#include "duel/cpu/cpu.h"
#include "duel/effects/continuous/continuous.h"
#include "duel/rules/state/duel_state.h"

namespace AnswerRows {

using TestSupport::EffectScenario;
using TestSupport::HumanScript;
using TestSupport::ScenarioResult;
using TestSupport::ScenarioSetup;

struct Row {
    std::string what;
    std::function<void(ScenarioSetup&)> board;
    // Called each time the engine is idle, with the number of earlier calls; nonzero when the
    // last event is raised.
    std::function<int(int)> raise;
    std::function<void(EffectScenario&, const ScenarioResult&)> check;
    // Whether a computer side plays through the computer's own rules (installed for the row).
    bool computer = false;
    // A card activated through the real path instead of raise: the event comes from its resolve.
    std::optional<TestSupport::ScenarioTarget> activate = std::nullopt;
};

// The human of the answering side says yes to the window and points at its set card.
inline HumanScript AnswerWith(int side, int zone, std::vector<uint16_t> laterPopups = {})
{
    HumanScript h;
    h.popupAnswers.push_back(1);
    h.popupAnswers.insert(h.popupAnswers.end(), laterPopups.begin(), laterPopups.end());
    h.pointer = {{.side = side, .pile = kPileSpell, .index = zone - kPileSpell, .confirm = true}};
    return h;
}

// One event, raised once.
inline std::function<int(int)> Once(std::function<void()> raise)
{
    return [raise](int) {
        raise();
        return 1;
    };
}

// Two events, the second at the next idle engine step.
inline std::function<int(int)> Twice(std::function<void()> first, std::function<void()> second)
{
    return [first, second](int call) {
        (call == 0 ? first : second)();
        return call == 0 ? 0 : 1;
    };
}

// The real watchers, state checks and phase hooks in place of the scenario's recorder, for the
// life of one row (made after the scenario, gone before it).
struct RealContinuousEffects {
    RealContinuousEffects() { Continuous::Install(); }
    ~RealContinuousEffects() { Continuous::Uninstall(); }
    RealContinuousEffects(const RealContinuousEffects&) = delete;
    RealContinuousEffects& operator=(const RealContinuousEffects&) = delete;
};

// Runs a row on a fresh scenario over the real effect table.
inline void Play(const Row& row)
{
    SCOPED_TRACE(row.what);
    ScenarioSetup setup;
    row.board(setup);
    EffectScenario s(CardEffectTable::Records(), setup);
    const RealContinuousEffects continuous;
    if (row.computer)
        Cpu::Install();
    int calls = 0;
    const ScenarioResult r = row.activate ? s.Activate(*row.activate) : s.Run([&] { return row.raise(calls++); });
    if (row.activate) {
        EXPECT_TRUE(r.legal);
    }
    if (row.computer)
        Cpu::Uninstall();
    ASSERT_TRUE(r.settled) << r.dump;
    row.check(s, r);
    EXPECT_TRUE(s.BoardIsSound());
}

// The card of a zone, and its face.
inline int IdAt(int side, int zone) { return CardIdFromIndex(CardIndexOf(Duel().Slot(side, zone).card)); }
inline bool FaceUp(int side, int zone) { return (Duel().Slot(side, zone).state & kSlotFaceUp) != 0; }
inline bool Defence(int side, int zone) { return (Duel().Slot(side, zone).state & kSlotDefence) != 0; }

// A normal trap that was used: it went to its owner's graveyard.
inline bool Used(int side, int zone, int id)
{
    return IdAt(side, zone) != id && Duel().CountGraveyardById(side, static_cast<uint16_t>(id)) == 1;
}
// A card left set: never activated.
inline bool StillSet(int side, int zone, int id) { return IdAt(side, zone) == id && !FaceUp(side, zone); }

} // namespace AnswerRows
