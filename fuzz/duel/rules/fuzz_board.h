#pragma once
// A small duel for the fuzz targets that play the rules: a database in which index i has id i
// and a property word of every kind across the indices, a record version to choose, and a
// board with decks, monsters and a set card.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "core/byte_order.h"
#include "duel/rules/links/save_link.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "well_formed_card_db.h"

namespace FuzzBoard {

inline void PutU16(std::vector<uint8_t>& v, size_t at, uint16_t x) { ByteOrder::StoreLe16(&v[at], x); }

inline std::vector<uint8_t> File(CardFile file)
{
    switch (file) {
    case CardFile::Id: {
        std::vector<uint8_t> v(kCardCount * 2);
        for (int i = 0; i < kCardCount; ++i)
            PutU16(v, 2 * i, static_cast<uint16_t>(i));
        return v;
    }
    case CardFile::IntId: {
        std::vector<uint8_t> v(kCardIdBaseCount * 2, 0);
        for (int i = 0; i < kCardCount; ++i)
            PutU16(v, 2 * i, static_cast<uint16_t>(i));
        return v;
    }
    case CardFile::Prop: {
        std::vector<uint8_t> v(kCardCount * 4);
        for (int i = 0; i < kCardCount; ++i) {
            uint32_t type = 1 + i % 24, prop = type << 20 | (i % 4) << 18 | (i % 12) << 25 | 150 << 9 | 120;
            ByteOrder::StoreLe32(&v[4 * i], prop);
        }
        return v;
    }
    default: return WellFormed(file);
    }
}

class FuzzSaveLink final : public IDuelSaveLink {
public:
    int GetRecordVersion() override { return version; }
    DeckList& DuelDeck(int slot) override { return decks[slot & 1]; }
    void RaiseOwnedCopies(uint16_t, int) override {}
    void MarkCardSeen(uint16_t) override {}
    int version = 1300;
    DeckList decks[2]{};
};

inline void LayOutBoard(DuelState& d, int side)
{
    d.ClearRecords();
    for (int s = 0; s < 2; ++s) {
        DuelPlayerState& p = d.Player(s);
        for (int i = 0; i < 30; ++i)
            p.deck[p.deckCount++] =
                static_cast<CardEntry>(100 + i) | static_cast<CardEntry>(s) << 12 | static_cast<CardEntry>(i + 1) << 24;
        p.nextUidSerial = 31;
        p.lifePoints = 8000;
    }
    for (int z = 0; z < 3; ++z)
        d.PlaceMonster(side, z,
                       static_cast<CardEntry>(200 + z) | static_cast<CardEntry>(side) << 12 |
                           static_cast<CardEntry>(40 + z) << 24,
                       z & 1, 1);
    d.PlaceSpellTrap(side ^ 1, 6, static_cast<CardEntry>(201) | static_cast<CardEntry>(side ^ 1) << 12 | 50u << 24, 0);
}

// Serves the database above to the card database, once per process; false when it fails.
inline bool LoadDatabase()
{
    static bool loaded = [] {
        static std::map<String, std::vector<uint8_t>> files;
        for (int f = 0; f < kCardFileCount; ++f)
            files[CardDb::FileName(static_cast<CardFile>(f), 1)] = File(static_cast<CardFile>(f));
        CardDb::SetFileReader([](const String& name, std::vector<uint8_t>& out) {
            out = files[name];
            return 0;
        });
        return CardDb::Load(1) == 0;
    }();
    return loaded;
}

// The board the input's first byte chooses (bit 0 the side, bit 1 the record version), with the
// database served and the save link installed; nullptr when there is nothing to run.
inline DuelState* PrepareBoard(const uint8_t* data, size_t size, FuzzSaveLink& save)
{
    if (!LoadDatabase() || size == 0)
        return nullptr;
    save.version = data[0] & 2 ? 1000 : 1300;
    SaveLink::Set(&save);
    DuelState& d = Duel();
    LayOutBoard(d, data[0] & 1);
    return &d;
}

// Draws n cards into each side's hand.
inline void DealHands(DuelState& d, int n)
{
    for (int i = 0; i < n; ++i) {
        d.DrawToHand(0);
        d.DrawToHand(1);
    }
}

// Plays the queued commands to their end.
inline void PlayQueued()
{
    int frames = 0;
    while (DuelPlayback::Step() != 0)
        if (++frames > 300000)
            std::abort(); // a command that never finishes stalls the duel
}

} // namespace FuzzBoard
