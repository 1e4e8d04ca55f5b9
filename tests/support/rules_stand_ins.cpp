#include "support/rules_stand_ins.h"

#include <algorithm>

#include "duel/rules/state/card_db.h"

namespace TestSupport {

MemoryCardFiles::MemoryCardFiles(CardDbFiles files) : files_(std::move(files))
{
    CardDb::Unload();
    CardDb::SetFileReader([this](const String& name, std::vector<uint8_t>& out) {
        ++reads_[name];
        auto it = files_.find(name);
        if (it == files_.end())
            return 1;
        out.assign(it->second.begin(), it->second.end());
        return 0;
    });
}

MemoryCardFiles::~MemoryCardFiles()
{
    CardDb::SetFileReader(nullptr);
    CardDb::Unload();
}

int MemoryCardFiles::Reads(const std::string& name) const
{
    auto it = reads_.find(name);
    return it == reads_.end() ? 0 : it->second;
}

int MemoryCardFiles::TotalReads() const
{
    int n = 0;
    for (const auto& [name, count] : reads_)
        n += count;
    return n;
}

SaveLinkStub::SaveLinkStub() { SaveLink::Set(this); }
SaveLinkStub::~SaveLinkStub() { SaveLink::Set(nullptr); }

void SaveLinkStub::RaiseOwnedCopies(uint16_t cardIndex, int n)
{
    uint16_t& word = ownWords.at(cardIndex);
    while ((word & 0xFF) < n) {
        ++word;
        ++collectionTotal;
    }
}

void SaveLinkStub::MarkCardSeen(uint16_t cardIndex) { ownWords.at(cardIndex) |= 0x4000; }

void SetDeck(DeckList& deck, std::initializer_list<uint16_t> main, std::initializer_list<uint16_t> extra)
{
    deck = DeckList{};
    for (uint16_t c : main)
        deck.main[deck.mainCount++] = c;
    for (uint16_t c : extra)
        deck.extra[deck.extraCount++] = c;
}

void SetChainLists(const ChainLink* links, int count, const ChainLink* queued, int queuedCount)
{
    DuelState& d = Duel();
    d.chainCount = static_cast<uint16_t>(links ? std::clamp(count, 0, kChainCapacity) : 0);
    std::copy_n(links, d.chainCount, d.chain);
    d.triggerCount = static_cast<uint16_t>(queued ? std::clamp(queuedCount, 0, kTriggerQueueCapacity) : 0);
    std::copy_n(queued, d.triggerCount, d.triggerQueue);
}

void ClearChainLists() { Duel().chainCount = Duel().triggerCount = 0; }

} // namespace TestSupport
