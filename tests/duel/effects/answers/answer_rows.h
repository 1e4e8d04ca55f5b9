#pragma once
// A card tested by the event that really reaches it: the board, the event raised by the duel's
// own code (a summon through the pending moves, a move through the zone mover, a draw, a
// discard, a spell's resolve), and the answering side saying yes in the response window, a
// human through the window's popup and pointer, a computer through its own response table.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "../catalogue/catalogue_fixture.h"
#include "../resolve_fixture.h"
#include "datagen/card_catalogue.h"
#include "duel/cpu/cpu.h"
#include "duel/rules/state/duel_state.h"
#include "support/catalogue_cards.h"

namespace AnswerRows {

using Catalogue::Defence;
using Catalogue::FaceUp;
using Catalogue::IdAt;
using Catalogue::RealContinuousEffects;
using TestSupport::EffectScenario;
using TestSupport::HumanScript;
using TestSupport::ScenarioResult;
using TestSupport::ScenarioSetup;
using TestSupport::WithDataCard;

// The card with the data's kind, set face down in side's spell and trap zone, ready to answer.
inline ScenarioSetup& SetFromData(ScenarioSetup& b, uint16_t id, int side, int zone = 5)
{
    return WithDataCard(b, id).Put({.side = side, .place = zone, .id = id, .faceUp = false, .state = kSlotArmed});
}
// The data's ATK and DEF of a monster card.
inline int DataAtk(uint16_t id) { return TestSupport::DataCard(id).monster.atk; }
inline int DataDef(uint16_t id) { return TestSupport::DataCard(id).monster.def; }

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
    // What changes as the turn goes on after the answer (nothing when empty).
    Catalogue::LaterCheck later = {};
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

// The rows a test could not play because the generated data gives one of their cards a kind a
// player could not use it as; the test fails on them once its other rows have run.
inline std::vector<std::string>& RowsWithKindFaults()
{
    static std::vector<std::string> rows;
    return rows;
}
inline std::string TakeRowsWithKindFaults()
{
    std::string out;
    for (const std::string& row : RowsWithKindFaults())
        out += (out.empty() ? "" : "; ") + row;
    RowsWithKindFaults().clear();
    return out;
}
// A row the data kinds wrongly fails: its card could not do in a game what the row shows.
#define EXPECT_NO_KIND_FAULTS()                                                                                        \
    if (const std::string faults = AnswerRows::TakeRowsWithKindFaults(); !faults.empty())                              \
    ADD_FAILURE() << "the data's kind does not fit: " << faults

// What the data kinds wrongly among the cards a row plays: an effect card the board puts in a
// monster zone, or that is summoned (monsters), or that the row activates as a trap (traps), but
// the generated catalogue makes another kind. Empty when every card fits.
inline std::string KindFaults(const ScenarioSetup& b, std::initializer_list<uint16_t> monsters = {},
                              std::initializer_list<uint16_t> traps = {})
{
    using Kind = TestSupport::ScenarioCard::Kind;
    std::string out;
    const auto fault = [&out](uint16_t id, const char* wanted) {
        out += (out.empty() ? "" : ", ") + std::to_string(id) + " is not generated as a " + wanted;
    };
    std::vector<uint16_t> asMonsters(monsters);
    for (const TestSupport::ScenarioPlace& p : b.placed)
        if (p.place <= 4 && Datagen::IsEffectCard(p.id))
            asMonsters.push_back(p.id);
    std::vector<uint16_t> seen;
    for (uint16_t id : asMonsters)
        if (std::find(seen.begin(), seen.end(), id) == seen.end()) {
            seen.push_back(id);
            if (TestSupport::DataCard(id).kind != Kind::Monster)
                fault(id, "monster");
        }
    for (uint16_t id : traps)
        if (TestSupport::DataCard(id).kind != Kind::Trap)
            fault(id, "trap");
    return out;
}

// Runs a row on a fresh scenario over the real effect table; a row whose cards the data kinds
// wrongly is kept for EXPECT_NO_KIND_FAULTS instead.
inline void Play(const Row& row)
{
    SCOPED_TRACE(row.what);
    ScenarioSetup setup;
    row.board(setup);
    if (const std::string fault = KindFaults(setup); !fault.empty()) {
        RowsWithKindFaults().push_back(row.what + ": " + fault);
        return;
    }
    EffectScenario s(CardEffectTable::Records(), setup);
    const RealContinuousEffects continuous;
    if (row.computer)
        Cpu::Install();
    Catalogue::BoardWatch watch(Catalogue::AnsweringCard(setup));
    int calls = 0;
    const ScenarioResult r = row.activate ? s.Activate(*row.activate) : s.Run([&] { return row.raise(calls++); });
    if (row.activate) {
        EXPECT_TRUE(r.legal);
    }
    if (row.computer)
        Cpu::Uninstall();
    ASSERT_TRUE(r.settled) << r.dump;
    watch.StartReading();
    row.check(s, r);
    watch.Compare("after the answer");
    if (row.computer)
        Cpu::Install();
    watch.FollowTheTurn(s, row.later);
    if (row.computer)
        Cpu::Uninstall();
    EXPECT_TRUE(s.BoardIsSound());
}

// A normal trap that was used: it went to its owner's graveyard.
inline bool Used(int side, int zone, int id)
{
    return IdAt(side, zone) != id && Duel().CountGraveyardById(side, static_cast<uint16_t>(id)) == 1;
}
// A card left set: never activated.
inline bool StillSet(int side, int zone, int id) { return IdAt(side, zone) == id && !FaceUp(side, zone); }

} // namespace AnswerRows
