#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "duel/rules/links/save_link.h"
#include "duel/rules/state/duel_state.h"
#include "support/card_db_writer.h"

// Stand-ins for what the rules read from other subsystems, installed for one scope.
namespace TestSupport {

// Serves the card database its files from memory and counts the reads of each name.
// Restores the game's own reader and releases the database at the end of the scope.
class MemoryCardFiles {
public:
    explicit MemoryCardFiles(CardDbFiles files);
    ~MemoryCardFiles();
    MemoryCardFiles(const MemoryCardFiles&) = delete;
    MemoryCardFiles& operator=(const MemoryCardFiles&) = delete;

    CardDbFiles& Files() { return files_; }
    int Reads(const std::string& name) const;
    int TotalReads() const;

private:
    CardDbFiles files_;
    std::map<std::string, int> reads_;
};

// The saves side of the duel: a settable record version, the two duel decks and the
// collection words (owned copies in the low byte, bit 14 seen) with the collection total.
class SaveLinkStub final : public IDuelSaveLink {
public:
    SaveLinkStub();
    ~SaveLinkStub() override;
    SaveLinkStub(const SaveLinkStub&) = delete;
    SaveLinkStub& operator=(const SaveLinkStub&) = delete;

    int GetRecordVersion() override { return version; }
    DeckList& DuelDeck(int slot) override { return decks[slot & 1]; }
    void RaiseOwnedCopies(uint16_t cardIndex, int n) override;
    void MarkCardSeen(uint16_t cardIndex) override;
    int DuelSetupKind() override { return setupKind; }
    int IsLanDuel() override { return setupKind == 3 ? 1 : 0; }
    void RecordDuelResultFwd(int result) override { results.push_back(result); }

    int version = 1300;
    int setupKind = 0;
    std::vector<int> results; // results reported to the match record
    DeckList decks[2]{};
    std::array<uint16_t, 1116> ownWords{};
    int collectionTotal = 0;
};

// Sets the chain and the trigger queue directly (at most 16 links and 32 triggers), for tests
// of the activation rules; null lists are empty.
void SetChainLists(const ChainLink* links, int count, const ChainLink* queued, int queuedCount);
void ClearChainLists();

// An effect condition under which the card may be activated whatever the targets.
inline int AlwaysActivatable(ChainLink&, ChainLink*, int) { return 2; }

// Fills a deck list from card indices.
void SetDeck(DeckList& deck, std::initializer_list<uint16_t> main, std::initializer_list<uint16_t> extra = {});

} // namespace TestSupport
