// Plays a stream of duel commands (8 bytes each: code, a, b, c, little-endian) on a small
// board through the headless presentation, as a damaged replay or a hostile LAN peer would
// deliver them. The first byte chooses the board's side and the record version.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "duel/rules/card_db.h"
#include "duel/rules/duel_log.h"
#include "duel/rules/duel_state.h"
#include "duel/rules/headless_screen.h"
#include "duel/rules/save_link.h"
#include "well_formed_card_db.h"

namespace {

void PutU16(std::vector<uint8_t>& v, size_t at, uint16_t x)
{
    v[at] = static_cast<uint8_t>(x);
    v[at + 1] = static_cast<uint8_t>(x >> 8);
}

// The well-formed database, in which index i has id i and a property word of every kind
// across the indices.
std::vector<uint8_t> File(CardFile file)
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
            for (int k = 0; k < 4; ++k)
                v[4 * i + k] = static_cast<uint8_t>(prop >> (8 * k));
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

void LayOutBoard(DuelState& d, int side)
{
    d.ClearRecords();
    for (int s = 0; s < 2; ++s) {
        DuelPlayerState& p = d.Player(s);
        for (int i = 0; i < 30; ++i)
            p.deck[p.deckCount++] = static_cast<CardEntry>(100 + i) | static_cast<CardEntry>(s) << 12 |
                                    static_cast<CardEntry>(i + 1) << 24;
        p.nextUidSerial = 31;
        p.lifePoints = 8000;
    }
    for (int z = 0; z < 3; ++z)
        d.PlaceMonster(side, z, static_cast<CardEntry>(200 + z) | static_cast<CardEntry>(side) << 12 |
                                    static_cast<CardEntry>(40 + z) << 24, z & 1, 1);
    d.PlaceSpellTrap(side ^ 1, 6, static_cast<CardEntry>(201) | static_cast<CardEntry>(side ^ 1) << 12 | 50u << 24, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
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
    if (!loaded || size == 0)
        return 0;
    FuzzSaveLink save;
    save.version = data[0] & 2 ? 1000 : 1300;
    SaveLink::Set(&save);
    DuelState& d = Duel();
    LayOutBoard(d, data[0] & 1);
    for (size_t at = 1; at + 8 <= size; at += 8) {
        auto word = [&](int k) { return static_cast<uint16_t>(data[at + 2 * k] | data[at + 2 * k + 1] << 8); };
        DuelLog::PushRaw(word(0), word(1), word(2), word(3));
        int frames = 0;
        while (DuelPlayback::Step() != 0)
            if (++frames > 300000)
                std::abort(); // a command that never finishes stalls the duel
    }
    SaveLink::Set(nullptr);
    return 0;
}
