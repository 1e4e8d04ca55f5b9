#include "duel/rules/engine/selection_bridge.h"

#include <algorithm>

#include "duel/rules/links/duel_screen_link.h"
#include "duel/rules/state/card_db.h"

namespace {

ISelectionRules* g_rules = nullptr;
CardEntry g_detached;

SelectionList& List() { return Duel().selection; }
int Count() { return List().count < kSelectionCapacity ? List().count : kSelectionCapacity - 1; }

} // namespace

namespace SelectionRules {
void Set(ISelectionRules* rules) { g_rules = rules; }
ISelectionRules* Get() { return g_rules; }
} // namespace SelectionRules

int BeginSelection(int side, int kind, int cardId, int argument)
{
    DuelState& d = Duel();
    SelectionList& s = d.selection;
    s = SelectionList{};
    s.kindAndSide = static_cast<uint16_t>(kind * 2 + (side & 1));
    const bool computer = d.mode >> (1 + (side & 1)) & 1;
    if (computer && kind > 5) {
        if (!g_rules)
            return -1;
        const uint16_t index = CardIndexFromId(static_cast<uint32_t>(cardId));
        if (kind == 6)
            return g_rules->PickCandidate(side, index, argument);
        if ((kind >= 7 && kind <= 22) || (kind >= 24 && kind <= 39))
            return g_rules->PickCandidates(side, index, argument, kind <= 22 ? kind - 6 : kind - 23);
        return 0;
    }
    if (!SelectionKind::IsValid(kind)) {
        d.popupAnswer = 0;
        return 0;
    }
    CollectEffectCandidates(side, cardId, argument);
    DuelScreen::Get().OpenSelection(side, kind);
    return 0;
}

int CollectEffectCandidates(int side, int cardId, int argument)
{
    SelectionList& s = List();
    if (g_rules)
        g_rules->CollectEffectCandidates(side, cardId, argument);
    else
        s.count = 0;
    if (s.count >= kSelectionCapacity)
        s.count = kSelectionCapacity - 1;
    return s.count;
}

int SelectionCount() { return Count(); }

CardEntry* SelectionCurrentEntry()
{
    const int i = List().cursor;
    g_detached = 0;
    return i >= 0 && i < Count() ? &List().candidates[i] : &g_detached;
}

int SelectionCurrentZone()
{
    const int i = List().cursor;
    return i >= 0 && i < Count() ? List().tags[i] & 0x1F : 0;
}

CardEntry* SelectionEntryByTag(int tag)
{
    for (int i = 0; i < Count(); ++i)
        if ((List().tags[i] >> 8) == tag)
            return &List().candidates[i];
    return nullptr;
}

int FindSelectionTag(int tag)
{
    for (int i = 0; i < Count(); ++i)
        if ((List().tags[i] >> 8) == tag)
            return List().cursor = static_cast<int16_t>(i);
    List().cursor = -1;
    return Count();
}

int SelectionSetTag(int i, int mark)
{
    if (i >= 0 && i < kSelectionCapacity)
        List().tags[i] = static_cast<uint16_t>((mark & 0xFF) << 8 | (List().tags[i] & 0x1F));
    return i;
}

int SelectionTagAt(int i) { return i >= 0 && i < kSelectionCapacity ? List().tags[i] >> 8 : 0; }

int SetSelectionCursor(int index)
{
    List().cursor = static_cast<int16_t>(index);
    return index;
}

int SelectionUndoPick(int i)
{
    const int mark = SelectionTagAt(i);
    if (mark == 0)
        return 0;
    SelectionSetTag(i, 0);
    for (int k = 0; k < kSelectionCapacity; ++k)
        if (SelectionTagAt(k) > mark)
            SelectionSetTag(k, SelectionTagAt(k) - 1);
    return mark;
}

int SelectionCardIndex(int i)
{
    if (i < 0 || i >= Count())
        return 0;
    DuelState& d = Duel();
    const CardEntry e = d.selection.candidates[i];
    const int kind = d.selection.kindAndSide >> 1;
    if (kind == 4 && OwnerOf(e) != LocalSide() && !d.IsLocationVisible(OwnerOf(e), kPileBanished, i))
        return 0;
    return CardIndexOf(e);
}

namespace {

// The banished info word of the card with this uid, looked for in both piles; -1 when it is
// in neither.
int BanishedInfoOf(CardEntry e)
{
    DuelState& d = Duel();
    const CardUid uid = CardUidOf(e);
    for (int side = 0; side < 2; ++side) {
        const DuelPlayerState& p = d.Player(side);
        for (int k = 0; k < p.banishedCount && k < kBanishedCapacity; ++k)
            if (p.banished[k] != 0 && CardUidOf(p.banished[k]) == uid)
                return p.banishedInfo[k];
    }
    return -1;
}

} // namespace

int SelectionEntryFlags(int i)
{
    namespace F = SelectionEntryFlag;
    if (i < 0 || i >= Count())
        return 0;
    const CardEntry e = List().candidates[i];
    const int source = List().tags[i] & F::kSourceMask;
    int flags = source;
    if (IsMonsterCard(CardIndexOf(e)) && (source & (F::kFromBanished | F::kFromGraveyard))) {
        if (!DuelState::IsSummonConditionMet(e))
            flags |= F::kConditionUnmet;
        const int position = e >> 19 & 3;
        if (position == 1)
            flags |= F::kPositionOne;
        else if (position == 2)
            flags |= F::kPositionTwo;
    }
    if (source & F::kFromBanished) {
        const int info = BanishedInfoOf(e);
        if (info >= 0 && (info & 0xFF) == kBanishedBlocksZone)
            flags |= F::kBanishedBlocksZone;
        else if (info >= 0 && (info & 0xFF) == kBanishedFaceDown)
            flags = source | F::kBanishedFaceDown;
    }
    if (OwnerOf(e) != LocalSide())
        flags |= F::kNotOwned;
    return flags;
}

namespace {

constexpr int32_t kLastNamedCardIndex = 1114;

// The frame kinds a naming kind offers.
bool NamesFrame(int kind, int frame)
{
    switch (kind) {
    case 42: return frame == 0;
    case 43: return frame == 1;
    case 44: return frame == 2 || frame == 3;
    case 45: return frame == 7;
    case 46: return frame == 8;
    default: return false;
    }
}

} // namespace

std::vector<int32_t> CardNamingList(int kind, uint32_t editionMask)
{
    std::vector<int32_t> names;
    if (!SelectionKind::IsCardNaming(kind))
        return names;
    for (int32_t card = 1; card <= kLastNamedCardIndex && card < kCardCount; ++card)
        if ((CardPackOf(static_cast<uint32_t>(card)) & editionMask) != 0 &&
            NamesFrame(kind, CardFrameKind(static_cast<uint32_t>(card))))
            names.push_back(card);
    // Cards of one sort key keep their index order, so the list is the same on every run.
    std::stable_sort(names.begin(), names.end(), [](int32_t a, int32_t b) {
        return CardSortKey(static_cast<uint32_t>(a)) < CardSortKey(static_cast<uint32_t>(b));
    });
    return names;
}
