// The filters of the equip cards and of the cards that give up an equipped card 277.
#include "duel/effects/filters/filter_terms.h"
#include "duel/effects/filters/target_filters.h"

using FilterTerms::Judge;
using FilterTerms::Place;

namespace TargetFilter {

namespace {

// Counters card 71 must carry (more than this) for each card that gives up its holder.
int CountersNeeded(int askerId)
{
    switch (askerId) {
    case 55: return 1;
    case 56: return 3;
    case 66: return 5;
    default: return -1;
    }
}

// The place's card carries, through an equip link (kind 1), a card 71 with more than n
// counters.
bool Carries71With(DuelState& d, const FieldSlot& slot, int n)
{
    const int at = SlotAccess::FindModifier(slot, [&](uint16_t source, uint16_t kind) {
        if (ModifierKind(kind) != 1)
            return false;
        const FieldSlot* src = SlotAccess::SourceSlot(d, source);
        return src && SlotAccess::CardIdOf(*src) == 71 && SlotCounter(src->state) > n;
    });
    return at >= 0;
}

} // namespace

int ByCounter(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [](const Place& p) {
        const int needed = CountersNeeded(p.AskerId());
        return needed >= 0 && p.Occupied() && p.Usable() && p.Id() == 277 &&
               Carries71With(p.State(), p.Slot(), needed) && p.Room();
    });
}

int EquipActive(const ChainLink& link, uint16_t place)
{
    return Judge(link, place, [&](const Place& p) { return TargetFilterEquip(link, place) && p.Active(); });
}

} // namespace TargetFilter
