#include "duel/rules/state/duel_state.h"

#include <cstring>

#include "duel/rules/links/save_link.h"

namespace {

DuelState g_builtinDuel;
DuelState* g_duel = &g_builtinDuel;

} // namespace

DuelState& Duel() { return *g_duel; }

DuelState* SetCurrentDuel(DuelState* duel)
{
    DuelState* previous = g_duel;
    g_duel = duel ? duel : &g_builtinDuel;
    return previous;
}

void DuelState::ClearRecords() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }

// FNV-1a over 64-bit words (then the tail bytes), folded so every input bit reaches the low
// bits; the records have no padding, so equal duels hash equal.
uint64_t DuelState::Hash() const
{
    const auto* p = reinterpret_cast<const unsigned char*>(this);
    constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t h = 1469598103934665603ull;
    size_t i = 0;
    for (; i + 8 <= sizeof(*this); i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        h = (h ^ word) * kPrime;
        h ^= h >> 29;
    }
    for (; i < sizeof(*this); ++i)
        h = (h ^ p[i]) * kPrime;
    return h;
}

bool DuelState::operator==(const DuelState& other) const { return std::memcmp(this, &other, sizeof(*this)) == 0; }

PileRef DuelState::Pile(int side, int pileCode)
{
    DuelPlayerState& p = Player(side);
    switch (pileCode) {
    case kPileHand: return {p.hand, &p.handCount, kHandCapacity};
    case kPileExtra: return {p.extra, &p.extraCount, kExtraCapacity};
    case kPileDeck: return {p.deck, &p.deckCount, kDeckCapacity};
    case kPileGraveyard: return {p.graveyard, &p.graveyardCount, kGraveyardCapacity};
    default: return {p.banished, &p.banishedCount, kBanishedCapacity};
    }
}

// Fills one pile from a deck list, continuing the uid serial n. The count is bounded by
// both the deck list's and the pile's capacity, and entries without a card are left out,
// so a damaged deck list can neither overrun the pile nor put empty entries into it.
static void FillPileFromDeck(DuelState& duel, int side, int pileCode, const uint16_t* cards, int count,
                             int listCapacity, int& serial)
{
    PileRef pile = duel.Pile(side, pileCode);
    const bool serials = GetRecordVersion() > 1000;
    *pile.count = 0;
    int n = count < listCapacity ? count : listCapacity;
    if (n > pile.capacity)
        n = pile.capacity;
    for (int i = 0; i < n; ++i) {
        if ((cards[i] & 0xFFF) == 0)
            continue;
        CardEntry& slot = pile.entries[*pile.count];
        CardEntry entry = (slot & ~0x1FFFu) | (cards[i] & 0xFFFu) | static_cast<CardEntry>(side & 1) << 12;
        if (serials) {
            entry = (entry & ~(0x7Fu << 24)) | static_cast<CardEntry>(serial & 0x7F) << 24;
            ++serial;
        }
        slot = entry;
        ++*pile.count;
    }
}

void DuelState::BuildDeckLists(int side)
{
    side &= 1;
    const DeckList& deck = SaveLink::Get().DuelDeck(side == (mode & 1) ? 0 : 1);
    DuelPlayerState& p = Player(side);
    std::memset(p.deck, 0, sizeof(p.deck));
    int serial = 1;
    FillPileFromDeck(*this, side, kPileDeck, deck.main, deck.mainCount, kDeckMainCapacity, serial);
    FillPileFromDeck(*this, side, kPileExtra, deck.extra, deck.extraCount, kDeckExtraCapacity, serial);
    p.nextUidSerial = static_cast<uint16_t>(serial);
}

// The serial is 7 bits wide; giving a 128th card serial 0 again would make two cards of
// one owner share a uid, so creation is refused there instead.
CardEntry DuelState::CreateCardEntry(int side, uint16_t cardIndex)
{
    DuelPlayerState& p = Player(side);
    CardEntry entry = (cardIndex & 0xFFFu) | static_cast<CardEntry>(side & 1) << 12;
    if (GetRecordVersion() <= 1000)
        return entry;
    if (p.nextUidSerial > kUidSerialMax)
        return 0;
    entry |= static_cast<CardEntry>(p.nextUidSerial & 0x7F) << 24;
    ++p.nextUidSerial;
    return entry;
}

// Life points stay within 0..65535 instead of wrapping.
void DuelState::AddLifePoints(int side, int amount)
{
    int sum = Player(side).lifePoints + amount;
    Player(side).lifePoints = static_cast<uint16_t>(sum < 0 ? 0 : sum > 0xFFFF ? 0xFFFF : sum);
}
