#include "save/deck_list.h"

#include "duel/rules/state/card_db.h"
#include "save/save_block.h"
#include "save/save_hooks.h"

const CopyLimit kCopyLimitTable[kCopyLimitCount] = {
    {1106, 0}, {1071, 0}, {1081, 0}, {1027, 0}, {336, 0},  {671, 0},  {1154, 0}, {474, 1},  {47, 1},   {573, 1},
    {751, 1},  {20, 1},   {17, 1},   {19, 1},   {16, 1},   {18, 1},   {1070, 1}, {1061, 1}, {1077, 1}, {1068, 1},
    {1010, 1}, {1008, 1}, {1449, 1}, {1221, 1}, {968, 1},  {1065, 1}, {1160, 1}, {347, 1},  {335, 1},  {1450, 1},
    {1056, 1}, {1150, 1}, {939, 1},  {1214, 1}, {1095, 1}, {1163, 2}, {590, 2},  {1157, 2},
};

namespace {

DeckList g_slots[2]{};

// Ids that share their copy count with other ids (their variants and reprints).
struct CopyGroup {
    uint16_t cardId;
    uint16_t others[2]; // 0xFFFF: unused
    bool extraOnly;     // the others' extra copies count, else their main and side copies
};
constexpr uint16_t kNone = 0xFFFF;
constexpr CopyGroup kCopyGroups[] = {
    {0, {2000, kNone}, false},    {2000, {0, kNone}, false},   {14, {2014, kNone}, true},
    {2014, {14, kNone}, true},    {34, {1210, 2034}, false},   {1210, {34, 2034}, false},
    {2034, {34, 1210}, false},    {37, {2037, kNone}, false},  {2037, {37, kNone}, false},
    {40, {2040, kNone}, false},   {2040, {40, kNone}, false},  {57, {1901, kNone}, false},
    {1901, {57, kNone}, false},   {61, {1249, kNone}, false},  {1249, {61, kNone}, false},
    {63, {2063, kNone}, false},   {2063, {63, kNone}, false},  {68, {2068, kNone}, true},
    {2068, {68, kNone}, true},    {387, {2387, kNone}, false}, {2387, {387, kNone}, false},
    {389, {2389, kNone}, false},  {2389, {389, kNone}, false}, {1003, {1034, kNone}, false},
    {1034, {1003, kNone}, false},
};

constexpr int kUsedCardIndices = 1115; // 0..1114 belong to cards

uint16_t& OwnWord(uint16_t cardIndex) { return GlobalSaveBlock().CardOwn[cardIndex & (kCardOwnWordCount - 1)]; }

int Mark(uint16_t cardIndex, int shift) { return OwnWord(cardIndex) >> shift & 3; }
void AddMark(uint16_t cardIndex, int shift)
{
    uint16_t& word = OwnWord(cardIndex);
    // Two bits hold at most 3, the most any limit allows; a fourth copy never gets this far.
    if ((word >> shift & 3) < 3)
        word = static_cast<uint16_t>(word + (1u << shift));
}
int OwnedCopies(uint16_t cardIndex) { return OwnWord(cardIndex) & kOwnCopiesMask; }

int GroupCopies(uint16_t cardIndex)
{
    const CopyPartners partners = CopyPartnersOf(CardIdFromIndex(cardIndex));
    int n = 0;
    for (int i = 0; i < partners.count; ++i) {
        const uint16_t k = CardIndexFromId(partners.ids[i]);
        n += partners.extraOnly ? Mark(k, kExtraMarkShift) : Mark(k, kMainMarkShift) + Mark(k, kSideMarkShift);
    }
    return n;
}

// Appends to one list of slot 0 when allowed, counting the copy in the list's marks.
void Append(uint16_t* list, uint16_t& count, int capacity, uint16_t cardIndex, int shift, bool allowed)
{
    if (!allowed || count >= capacity)
        return;
    AddMark(cardIndex, shift);
    list[count++] = cardIndex;
}

int FromThisOrEarlierEdition(uint16_t cardIndex) { return (CardPackOf(cardIndex) & EditionPackMaskUpTo()) != 0; }

} // namespace

DeckList& DeckSlot(int slot) { return g_slots[slot & 1]; }

CopyPartners CopyPartnersOf(uint16_t cardId)
{
    CopyPartners partners{{0, 0}, 0, false};
    for (const CopyGroup& group : kCopyGroups) {
        if (group.cardId != cardId)
            continue;
        for (uint16_t other : group.others)
            if (other != kNone)
                partners.ids[partners.count++] = other;
        partners.extraOnly = group.extraOnly;
        break;
    }
    return partners;
}

int MaxCopiesInDeck(uint16_t cardIndex)
{
    const uint16_t id = CardIdFromIndex(cardIndex);
    for (const CopyLimit& limit : kCopyLimitTable) {
        if (limit.cardId != id)
            continue;
        if (GlobalSaveBlock().CopyLimitOption || limit.maxCopies)
            return limit.maxCopies;
        return 1;
    }
    return 3;
}

int CanAddCopy(uint16_t cardIndex)
{
    const int d = Mark(cardIndex, kMainMarkShift) + Mark(cardIndex, kSideMarkShift) + Mark(cardIndex, kExtraMarkShift) +
                  GroupCopies(cardIndex);
    return d < MaxCopiesInDeck(cardIndex) ? 1 : 0;
}

void AddOwnedCopy(uint16_t cardIndex)
{
    if (OwnedCopies(cardIndex) >= 255)
        return;
    ++OwnWord(cardIndex);
    ++GlobalSaveBlock().OwnedTotal;
}

uint16_t EnsureOwnedCopies(uint16_t cardIndex, int n)
{
    while (OwnedCopies(cardIndex) < n && OwnedCopies(cardIndex) < 255)
        AddOwnedCopy(cardIndex);
    return OwnWord(cardIndex);
}

void AddToMainList(uint16_t cardIndex)
{
    DeckList& d = DeckSlot(0);
    Append(d.main, d.mainCount, kDeckMainCapacity, cardIndex, kMainMarkShift, CanAddCopy(cardIndex));
}

void AddToSideList(uint16_t cardIndex)
{
    DeckList& d = DeckSlot(0);
    Append(d.side, d.sideCount, kDeckSideCapacity, cardIndex, kSideMarkShift, CanAddCopy(cardIndex));
}

void AddToExtraList(uint16_t cardIndex)
{
    DeckList& d = DeckSlot(0);
    Append(d.extra, d.extraCount, kDeckExtraCapacity, cardIndex, kExtraMarkShift,
           Mark(cardIndex, kExtraMarkShift) < MaxCopiesInDeck(cardIndex));
}

void ClearDeck()
{
    for (int i = 0; i < kUsedCardIndices; ++i)
        GlobalSaveBlock().CardOwn[i] &= static_cast<uint16_t>(~kDeckMarksMask);
    DeckList& d = DeckSlot(0);
    d.mainCount = d.sideCount = d.extraCount = 0;
}

int RebuildDeckMarks()
{
    for (uint16_t& word : GlobalSaveBlock().CardOwn)
        word &= static_cast<uint16_t>(~kDeckMarksMask);
    DeckList& d = DeckSlot(0);
    auto keeper = [](int shift) {
        return [shift](uint16_t c) {
            if (!FromThisOrEarlierEdition(c) || !CanAddCopy(c) || Mark(c, shift) >= OwnedCopies(c))
                return false;
            AddMark(c, shift);
            return true;
        };
    };
    int removed = FilterDeckEntries(d.main, d.mainCount, kDeckMainCapacity, keeper(kMainMarkShift));
    removed |= FilterDeckEntries(d.extra, d.extraCount, kDeckExtraCapacity, keeper(kExtraMarkShift));
    removed |= FilterDeckEntries(d.side, d.sideCount, kDeckSideCapacity, keeper(kSideMarkShift));
    return removed;
}

uint16_t EditionPackBit() { return static_cast<uint16_t>(1u << SaveHooks::EditionIndex()); }
void CountCollection(int& owned, int& total)
{
    owned = 0;
    total = 0;
    for (uint16_t c = 1; c < kUsedCardIndices; ++c) {
        if (!(CardPackOf(c) & EditionPackBit()))
            continue;
        ++total;
        if (OwnedCopies(c) != 0)
            ++owned;
    }
}

uint32_t EditionPackMaskUpTo() { return (1u << (SaveHooks::EditionIndex() + 1)) - 1; }

int HasCardsOnlyFromEarlierEditions()
{
    for (uint16_t c = 1; c < kUsedCardIndices; ++c) {
        if (OwnedCopies(c) == 0)
            continue;
        const uint32_t packs = CardPackOf(c);
        if ((packs & EditionPackMaskUpTo()) && !(packs & EditionPackBit()))
            return 1;
    }
    return 0;
}
