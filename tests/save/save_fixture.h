#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "fs/path.h"
#include "save/deck_list.h"
#include "save/duel_record.h"
#include "save/duel_setup.h"
#include "save/save_block.h"
#include "save/save_hooks.h"
#include "support/card_db_writer.h"
#include "support/rules_stand_ins.h"
#include "support/save_writers.h"
#include "support/temp_dir.h"

// Card ids the save tests place in the database besides the default "index i is id i" cards.
// Variants (id + 2000) sit right after their base card; the others fill indices no table names.
inline TestSupport::CardDbContent SaveTestCards()
{
    TestSupport::CardDbContent c = TestSupport::CardDbContent::Default();
    for (uint16_t& pack : c.packs)
        pack = 4; // this edition's packs
    c.ids[15] = 2014;
    c.ids[35] = 2034;
    c.ids[69] = 2068;
    c.ids[1112] = 1210;
    const uint16_t highIds[] = {1154, 1449, 1221, 1160, 1450, 1150, 1214, 1163, 1157};
    const uint16_t spare[] = {1090, 1091, 1092, 1093, 1094, 1096, 1097, 1098, 1099};
    for (int i = 0; i < 9; ++i)
        c.ids[spare[i]] = highIds[i];
    return c;
}

// A temporary working folder holding "deck.vdc", a card database, a fresh save block, empty
// decks and set-up, a fixed calendar time and the duel record.
class SaveTest : public ::testing::Test {
protected:
    static constexpr uint32_t kClock = 1234567;

    explicit SaveTest(const TestSupport::CardDbContent& cards = SaveTestCards())
        : files_(TestSupport::WriteCardDbFiles(cards, 1))
    {
        EXPECT_EQ(CardDb::Load(1), 0);
        oldBase_ = BaseDir::Get();
        BaseDir::Set(dir_.Path() + "/");
        SetSaveDefaults();
        DeckSlot(0) = DeckList{};
        DeckSlot(1) = DeckList{};
        DuelSetup() = {1300, 0, 0, 0};
        DuelSetupKind() = 0;
        CurrentMatch() = {{0, 0, 0}, 1};
        SetLastDuelResult(0);
        Duel().ClearRecords();
        SaveHooks::SetCalendarClock([] { return kClock; });
    }

    ~SaveTest() override
    {
        SaveHooks::SetCalendarClock(nullptr);
        SaveHooks::SetLanIsHost(nullptr);
        SaveHooks::SetSoundPlay(nullptr);
        BaseDir::Set(oldBase_);
    }

    static uint16_t Idx(uint16_t id) { return CardIndexFromId(id); }
    static uint16_t& Own(uint16_t index) { return GlobalSaveBlock().CardOwn[index]; }
    static int MainMarks(uint16_t index) { return Own(index) >> 8 & 3; }
    static int SideMarks(uint16_t index) { return Own(index) >> 10 & 3; }
    static int ExtraMarks(uint16_t index) { return Own(index) >> 12 & 3; }
    // Owns n copies of each card.
    static void OwnAll(int n)
    {
        for (int i = 0; i < 1115; ++i)
            Own(static_cast<uint16_t>(i)) = static_cast<uint16_t>(n);
    }

    // Fills slot 0 through the adders from ids, as deck construction does.
    static void BuildDeck(const TestSupport::DeckIds& deck)
    {
        ClearDeck();
        for (uint16_t id : deck.main)
            AddToMainList(Idx(id));
        for (uint16_t id : deck.side)
            AddToSideList(Idx(id));
        for (uint16_t id : deck.extra)
            AddToExtraList(Idx(id));
    }

    std::string Path(const std::string& name) const { return dir_.File(name); }
    void Put(const std::string& name, const std::string& bytes) const { TestSupport::WriteFile(Path(name), bytes); }
    std::string Get(const std::string& name) const { return TestSupport::ReadFile(Path(name)); }

    TestSupport::MemoryCardFiles files_;
    TestSupport::TempDir dir_;
    std::string oldBase_;
    CDuelRecord record_;
};

// Recorded commands compared word for word.
inline bool operator==(const DuelLogEntry& x, const DuelLogEntry& y)
{
    return x.code == y.code && x.a == y.a && x.b == y.b && x.c == y.c;
}

// Deck lists compared as card indices.
inline std::vector<uint16_t> Entries(const uint16_t* list, int count) { return {list, list + count}; }

inline bool SameDeck(const DeckList& a, const DeckList& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
// The same cards in the same order, whatever lies past the counts.
inline bool SameLists(const DeckList& a, const DeckList& b)
{
    return Entries(a.main, a.mainCount) == Entries(b.main, b.mainCount) &&
           Entries(a.side, a.sideCount) == Entries(b.side, b.sideCount) &&
           Entries(a.extra, a.extraCount) == Entries(b.extra, b.extraCount);
}
