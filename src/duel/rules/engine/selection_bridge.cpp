#include "duel/rules/engine/selection_bridge.h"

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
