#pragma once
// What the resolve tests read of a duel after a scenario: the card effects installed for the
// test, the board's counts and places, and the commands logged.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "catalogue/board_watch.h"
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
    // The readers mark what they read, as the catalogue's do: an answer row's check says so which
    // changes of the board it expects.
    static int Life(int side)
    {
        Catalogue::Seen(Catalogue::Field::Life, side);
        return Duel().Player(side).lifePoints;
    }
    static int Graveyard(int side)
    {
        Catalogue::Seen(Catalogue::Field::Graveyard, side);
        return Duel().Player(side).graveyardCount;
    }
    static int Hand(int side)
    {
        Catalogue::Seen(Catalogue::Field::Hand, side);
        return Duel().Player(side).handCount;
    }
    static int Deck(int side)
    {
        Catalogue::Seen(Catalogue::Field::Deck, side);
        return Duel().Player(side).deckCount;
    }
    static bool Occupied(int side, int zone)
    {
        Catalogue::Seen(Catalogue::Field::Card, side, zone);
        return CardIndexOf(Duel().Slot(side, zone).card) != 0;
    }
    static bool FaceUp(int side, int zone)
    {
        Catalogue::Seen(Catalogue::Field::Card, side, zone);
        return (Duel().Slot(side, zone).state & kSlotFaceUp) != 0;
    }
    static bool Defence(int side, int zone)
    {
        Catalogue::Seen(Catalogue::Field::Card, side, zone);
        return (Duel().Slot(side, zone).state & kSlotDefence) != 0;
    }
    static int IdAt(int side, int zone)
    {
        Catalogue::Seen(Catalogue::Field::Card, side, zone);
        return CardIdFromIndex(CardIndexOf(Duel().Slot(side, zone).card));
    }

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
