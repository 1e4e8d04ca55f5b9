#include <algorithm>

#include "duel/rules/state/card_db.h"
#include "screens/deck/deck_editor.h"
#include "screens/deck/sort_dialog.h"

namespace {

constexpr int32_t kWholeList = -1;
constexpr int32_t kWithinGroups = -2;
constexpr int32_t kMonsterFrameLow = 0, kMonsterFrameHigh = 6;

// Larger values first for these keys, smaller first for the others.
bool IsDescending(int32_t key) { return key == kSortAttack || key == kSortDefense || key == kSortLevel; }

// A run of entries that compare equal under key, from first: its end.
template <class It>
It RunEnd(It first, It last, int32_t key)
{
    It end = first + 1;
    while (end != last && CDeckEditor::CompareCards(key, first->card, end->card) == 0)
        ++end;
    return end;
}

} // namespace

uint16_t CDeckEditor::SortValue(int32_t key, uint32_t card)
{
    int value = 0;
    switch (key) {
    case kSortName: value = CardSortKey(card); break;
    case kSortAttack: value = CardAttack(card); break;
    case kSortDefense: value = CardDefense(card); break;
    case kSortType: value = CardTypeOf(card); break;
    case kSortAttribute: value = CardAttribute(card); break;
    case kSortLevel: value = CardLevel(card); break;
    case kSortFrameKind: value = CardFrameKind(card); break;
    case kSortMagicKind: value = CardMagicKind(card); break;
    default: break;
    }
    return static_cast<uint16_t>(value);
}

int32_t CDeckEditor::CompareCards(int32_t key, uint32_t a, uint32_t b)
{
    const int32_t va = SortValue(key, a);
    const int32_t vb = SortValue(key, b);
    return IsDescending(key) ? vb - va : va - vb;
}

void CDeckEditor::SortList(int32_t list, int32_t key, int32_t source, int32_t rangeKind, int32_t low, int32_t high,
                           bool remember)
{
    if (!IsListIndex(list))
        return;
    CardTallyVector& tallies = source == 0 ? shownTallies[list] : fullTallies[list];
    if (remember) {
        int32_t position = 0;
        for (CardTallyHolder& tally : tallies) {
            tally->firstPosition = position;
            position += tally->count;
        }
    }
    if (tallies.size() >= 2) {
        std::vector<CardTally> entries;
        entries.reserve(tallies.size());
        for (const CardTallyHolder& tally : tallies)
            entries.push_back(*tally);
        auto before = [key](const CardTally& a, const CardTally& b) { return CompareCards(key, a.card, b.card) < 0; };
        const auto n = static_cast<int32_t>(entries.size());
        if (rangeKind == kWithinGroups) {
            for (auto first = entries.begin(); first != entries.end();) {
                const auto end = RunEnd(first, entries.end(), sortKey[list]);
                std::sort(first, end, before);
                first = end;
            }
        } else if (rangeKind == kWholeList) {
            std::sort(entries.begin(), entries.end(), before);
        } else if (rangeKind >= kSortName && rangeKind <= kSortMagicKind) {
            // The entries are in the order of rangeKind: sort the stretch whose values lie
            // within low..high.
            int32_t first = 0;
            while (first < n - 1 && SortValue(rangeKind, entries[first].card) < low)
                ++first;
            int32_t last = n - 1;
            while (last > 0 && SortValue(rangeKind, entries[last].card) > high)
                --last;
            if (first < last)
                std::sort(entries.begin() + first, entries.begin() + last + 1, before);
        }
        for (int32_t i = 0; i < n; ++i)
            *tallies[i] = entries[i];
        if (IsDeckListIndex(list)) {
            // The sprites keep their places, marks and motions; they show the new order.
            std::size_t s = 0;
            for (const CardTallyHolder& tally : tallies)
                for (int32_t k = 0; k < tally->count && s < sprites[list].size(); ++k)
                    sprites[list][s++]->SetCard(static_cast<int32_t>(tally->card));
        }
    }
    sortKey[list] = key;
}

void CDeckEditor::SortSimple(int32_t list, int32_t key, int32_t source, bool withinGroups)
{
    SortList(list, key, source, withinGroups ? kWithinGroups : kWholeList, -1, -1, false);
}

void CDeckEditor::SortDefault(int32_t list)
{
    if (list == kTrunkList) {
        SortSimple(list, kSortName, 0, false);
        return;
    }
    SortSimple(list, kSortFrameKind, 0, false);
    SortSimple(list, kSortAttack, 0, true);
    if (IsListIndex(list))
        sortKey[list] = kSortNone;
}

int32_t CDeckEditor::FindFirstWithValue(int32_t list, int32_t key, int32_t value, int32_t source) const
{
    if (!IsListIndex(list))
        return 0;
    const CardTallyVector& tallies = source == 0 ? shownTallies[list] : fullTallies[list];
    std::vector<CardTally> entries;
    entries.reserve(tallies.size());
    for (const CardTallyHolder& tally : tallies)
        entries.push_back(*tally);
    for (auto first = entries.begin(); first != entries.end(); first = RunEnd(first, entries.end(), key))
        if (SortValue(key, first->card) == value)
            return static_cast<int32_t>(first - entries.begin());
    return static_cast<int32_t>(entries.size());
}

void CDeckEditor::FilterTrunk(int32_t list, int32_t kind)
{
    if (!IsListIndex(list))
        return;
    CardTallyVector& shown = shownTallies[list];
    const CardTallyVector& full = fullTallies[list];
    shown.clear();
    if (kind == -1) {
        shown = full;
        return;
    }
    for (std::size_t i = static_cast<std::size_t>(FindFirstWithValue(list, kSortFrameKind, kind, 1));
         i < full.size() && CardFrameKind(full[i]->card) == kind; ++i)
        shown.push_back(full[i]);
}

void CDeckEditor::ApplySortChoice(int32_t choice)
{
    if (choice < 0 || choice > 5)
        return;
    const int32_t key = choice + 1;
    for (int32_t list = kMainList; list <= kExtraList; ++list) {
        if (sortKey[list] == key)
            continue;
        if (key == kSortName) {
            SortList(list, kSortName, 0, kWholeList, -1, -1, true);
        } else {
            // Monsters by the key, the other cards after them in name order.
            SortList(list, kSortFrameKind, 0, kWholeList, -1, -1, true);
            SortSimple(list, kSortName, 0, true);
            SortList(list, key, 0, kSortFrameKind, kMonsterFrameLow, kMonsterFrameHigh, false);
        }
        sortKey[list] = key;
        LayoutList(list, false, true);
    }
}

void CDeckEditor::ApplySortDialog()
{
    CDialog* dialog = sortDialog.Get();
    if (!dialog || dialog->state != CDialog::kClosed)
        return;
    if (auto* sort = dynamic_cast<CSortDialog*>(dialog))
        ApplySortChoice(sort->choice);
    sortDialog.Release();
}

int32_t CDeckEditor::TrunkSortKeyFor(int32_t kind, bool cycle, int32_t currentFilter, int32_t currentKey)
{
    if (!cycle)
        return currentKey;
    if (kind == -1)
        return currentFilter == -1 ? currentKey % 7 + 1 : kSortName;
    if (kind == 7 || kind == 8)
        return kSortName;
    return kind == currentFilter ? currentKey % 6 + 1 : kSortAttack;
}

void CDeckEditor::FilterAndSortTrunk(int32_t kind, int32_t k)
{
    filter[kTrunkList] = kind;
    if (kind == -1) {
        FilterTrunk(kTrunkList, -1);
        if (k == kSortName) {
            SortSimple(kTrunkList, kSortName, 0, false);
            return;
        }
        SortSimple(kTrunkList, kSortFrameKind, 0, false);
        SortSimple(kTrunkList, kSortName, 0, true);
        if (k != kSortFrameKind)
            SortList(kTrunkList, k, 0, kSortFrameKind, kMonsterFrameLow, kMonsterFrameHigh, false);
        return;
    }
    // The shown tallies are the collection's own objects: sorting them groups the collection
    // by frame kind again, which the filter needs.
    SortSimple(kTrunkList, kSortFrameKind, 0, false);
    FilterTrunk(kTrunkList, kind);
    sortKey[kTrunkList] = kSortNone;
    SortSimple(kTrunkList, k, 0, false);
    SortSimple(kTrunkList, k == kSortAttack ? kSortLevel : kSortAttack, 0, true);
}
