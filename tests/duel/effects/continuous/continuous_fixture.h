#pragma once
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "duel/effects/continuous/continuous.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/log/duel_commands.h"
#include "support/effect_scenario.h"

// A scenario with the real continuous effects and phase hooks installed in place of the
// scenario's watcher recorder (installed after it, removed before it).
namespace ContinuousTests {

using namespace TestSupport;

struct InstalledRoutines {
    InstalledRoutines() { Continuous::Install(); }
    ~InstalledRoutines() { Continuous::Uninstall(); }
    InstalledRoutines(const InstalledRoutines&) = delete;
    InstalledRoutines& operator=(const InstalledRoutines&) = delete;
};

struct Duelling {
    explicit Duelling(const ScenarioSetup& setup, std::span<const CardEffectRecord> table = {}) : scenario(table, setup)
    {
    }
    EffectScenario scenario;
    InstalledRoutines routines;
};

// A logged command as the tests compare it: number, side, words.
struct Cmd {
    int number;
    int side;
    int a;
    int b;
    int c;
    bool operator==(const Cmd&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Cmd& c)
{
    return out << "{" << c.number << "/" << c.side << " " << c.a << " " << c.b << " " << c.c << "}";
}

inline Cmd ToCmd(const DuelLogEntry& e) { return {CommandNumber(e.code), CommandPlayer(e.code), e.a, e.b, e.c}; }

// The commands of the given numbers, in order.
inline std::vector<Cmd> Only(const ScenarioResult& r, std::initializer_list<int> numbers)
{
    std::vector<Cmd> out;
    for (const DuelLogEntry& e : r.commands)
        for (int n : numbers)
            if (CommandNumber(e.code) == n)
                out.push_back(ToCmd(e));
    return out;
}

// Life point changes as {number, side, amount}, the other words left 0.
inline std::vector<Cmd> LifeChanges(const ScenarioResult& r)
{
    std::vector<Cmd> out;
    for (Cmd c : Only(r, {CmdLoseLifePoints, CmdGainLifePoints})) {
        c.b = c.c = 0;
        out.push_back(c);
    }
    return out;
}
// Handlers of the tests' own effect tables: a condition that accepts, and a resolution
// counted as 100 life points for the acting side.
inline int Accept(ChainLink&, ChainLink*, int) { return 2; }
inline uint16_t GainHundred(ChainLink& link, ChainLink*)
{
    DuelAct::GainLifePoints(DuelAct::ActingSide(link), 100);
    return 0;
}

inline Cmd Lose(int side, int amount) { return {CmdLoseLifePoints, side, amount, 0, 0}; }
inline Cmd Gain(int side, int amount) { return {CmdGainLifePoints, side, amount, 0, 0}; }

} // namespace ContinuousTests
