#pragma once
// What the resolve tests read of a duel after a scenario: the card effects installed for the
// test, the board's counts and places, and the commands logged.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "catalogue/catalogue_fixture.h"
#include "duel/effects/effects.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/state/card_db.h"
#include "support/effect_scenario.h"

class ResolveFixture : public ::testing::Test {
protected:
    ResolveFixture() { Effects::Install(); }
    ~ResolveFixture() override { Effects::Uninstall(); }

    static std::span<const CardEffectRecord> Table() { return CardEffectTable::Records(); }
    // The catalogue's readers, which mark what they read: an answer row's check says so which
    // changes of the board it expects (board_watch.h).
    static int Life(int side) { return Catalogue::Life(side); }
    static int Graveyard(int side) { return Catalogue::Graveyard(side); }
    static int Hand(int side) { return Catalogue::Hand(side); }
    static int Deck(int side) { return Catalogue::Deck(side); }
    static int Banished(int side) { return Catalogue::Banished(side); }
    static bool Occupied(int side, int zone) { return Catalogue::Occupied(side, zone); }
    static bool FaceUp(int side, int zone) { return Catalogue::FaceUp(side, zone); }
    static bool Defence(int side, int zone) { return Catalogue::Defence(side, zone); }
    static int IdAt(int side, int zone) { return Catalogue::IdAt(side, zone); }

    // The command numbers logged, in order.
    static std::vector<int> Numbers(const TestSupport::ScenarioResult& r)
    {
        std::vector<int> out;
        for (const DuelLogEntry& e : r.commands)
            out.push_back(CommandNumber(e.code));
        return out;
    }
    // Every command of a number, and the first.
    static std::vector<DuelLogEntry> All(const TestSupport::ScenarioResult& r, int number)
    {
        std::vector<DuelLogEntry> out;
        for (const DuelLogEntry& e : r.commands)
            if (CommandNumber(e.code) == number)
                out.push_back(e);
        return out;
    }
    static const DuelLogEntry* Find(const TestSupport::ScenarioResult& r, int number)
    {
        for (const DuelLogEntry& e : r.commands)
            if (CommandNumber(e.code) == number)
                return &e;
        return nullptr;
    }
    static int SideOf(const DuelLogEntry& e) { return e.code >> 15 & 1; }
    // A handler call's fill that stores one zone target.
    static auto Target(int side, int zone)
    {
        return [side, zone](ChainLink& link) { StoreZoneTarget(&link, side, zone); };
    }
};
