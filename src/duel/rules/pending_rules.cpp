#include "duel/rules/pending_rules.h"

#include <algorithm>

#include "duel/rules/card_db.h"

namespace {

PendingRules::IBattleRules* g_battle = nullptr;

template <class Pred>
void RemoveModifiersWhere(DuelState& d, int side, int slot, Pred pred)
{
    FieldSlot& s = d.Slot(side, slot);
    for (int i = std::min<int>(s.modCount, kModifierCapacity) - 1; i >= 0; --i)
        if (pred(s.modSource[i], s.modKind[i]))
            d.RemoveSlotModifierAt(side, slot, i);
}

} // namespace

namespace PendingRules {

void ResetSlotOnFlip(DuelState& d, int side, int zone)
{
    FieldSlot& s = d.Slot(side, zone);
    if (CardIndexOf(s.card) == 0)
        return;
    RemoveModifiersWhere(d, side, zone, [](uint16_t, uint16_t kind) {
        int k = ModifierKind(kind);
        return k == 6 || k == 8 || k == 11 || k == 12;
    });
    const uint16_t key = ZoneKey(side, zone);
    for (int t = 0; t < 2; ++t)
        for (int z = 0; z <= 4; ++z)
            RemoveModifiersWhere(d, t, z, [key](uint16_t source, uint16_t kind) {
                return ModifierKind(kind) == 8 && source == key;
            });
    s.state &= static_cast<uint16_t>(~0x1FCu);
    static constexpr int kMarked[] = {15, 98, 370, 371, 372, 428, 461, 579, 730, 742, 1112, 1116, 1254, 1334, 1344, 1513};
    const int id = CardIdFromIndex(CardIndexOf(s.card));
    if (std::find(std::begin(kMarked), std::end(kMarked), id) != std::end(kMarked))
        s.state |= kSlotCardMark;
}

void RetargetModifiers(DuelState& d, uint16_t from, uint16_t to)
{
    for (int side = 0; side < 2; ++side)
        for (int z = 0; z < kSlotCount; ++z) {
            FieldSlot& s = d.Slot(side, z);
            for (int i = 0; i < std::min<int>(s.modCount, kModifierCapacity); ++i)
                if (IsZoneSourcedKind(ModifierKind(s.modKind[i])) && s.modSource[i] == from)
                    s.modSource[i] = to;
        }
}

void SetBattleRules(IBattleRules* rules) { g_battle = rules; }
IBattleRules* BattleRules() { return g_battle; }

} // namespace PendingRules
