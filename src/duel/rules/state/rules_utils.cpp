#include "duel/rules/state/rules_utils.h"

#include <cstring>

#include "duel/rules/links/save_link.h"
#include "duel/rules/state/card_db.h"

int HalfRoundUp(int x) { return static_cast<int>((static_cast<int64_t>(x) * 5 + 5) / 10); }
int HalfRoundDown(int x) { return static_cast<int>((static_cast<int64_t>(x) * 5 + 4) / 10); }

int ZeroBytes(void* p, size_t n)
{
    std::memset(p, 0, n);
    return 0;
}

size_t CopyBytes(void* destination, const void* source, size_t n)
{
    std::memmove(destination, source, n);
    return n;
}

const uint16_t kStarterMainDeck[1 + 42] = {
    42,   528,  722,  531,  531,  1409, 77,   77,   760,  760,  800,  1503, 1502, 63,   63,
    3,    3,    1339, 1345, 808,  1344, 1523, 573,  1115, 47,   1163, 601,  671,  1008, 1027,
    1003, 1079, 1079, 1429, 1023, 1080, 1203, 1425, 969,  1029, 1095, 1214, 1147,
};
const uint16_t kStarterExtraDeck[1 + 1] = {1, 812};

int DeckCountCopies(int deck, uint16_t cardIndex)
{
    const DeckList& d = SaveLink::Get().DuelDeck(deck);
    int n = 0;
    for (int i = 0; i < d.mainCount && i < kDeckMainCapacity; ++i)
        n += (d.main[i] & 0xFFF) == cardIndex;
    for (int i = 0; i < d.extraCount && i < kDeckExtraCapacity; ++i)
        n += (d.extra[i] & 0xFFF) == cardIndex;
    return n;
}

static void AppendStarterCards(const uint16_t* table, uint16_t* list, uint16_t& count)
{
    for (int i = 1; i <= table[0]; ++i)
        list[count++] = CardIndexFromId(table[i]);
}

void ResetDeckToStarter()
{
    IDuelSaveLink& link = SaveLink::Get();
    DeckList& deck = link.DuelDeck(0);
    deck.mainCount = deck.sideCount = deck.extraCount = 0;
    AppendStarterCards(kStarterMainDeck, deck.main, deck.mainCount);
    AppendStarterCards(kStarterExtraDeck, deck.extra, deck.extraCount);
    auto own = [&](uint16_t index) {
        link.RaiseOwnedCopies(index, DeckCountCopies(0, index));
        link.MarkCardSeen(index);
    };
    for (int i = 0; i < deck.mainCount; ++i)
        own(deck.main[i]);
    for (int i = 0; i < deck.extraCount; ++i)
        own(deck.extra[i]);
}
