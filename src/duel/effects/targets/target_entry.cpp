#include "duel/effects/targets/target_entry.h"

#include <algorithm>

#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/duel_state.h"

namespace {

constexpr int kFirstTargetWord = 3;

// A handler may have stored more entries than fit only through a corrupt count; the readers
// never look past the list.
int CountedTargets(const ChainLink& link) { return std::min(link.TargetCount(), ChainLink::kTargetCapacity); }

} // namespace

int StoreTarget(ChainLink* link, uint16_t value)
{
    if (!link)
        return 0;
    const int count = link->TargetCount();
    if (count >= ChainLink::kTargetCapacity)
        return 0;
    link->word[kFirstTargetWord + count] = value;
    link->SetTargetCount(count + 1);
    return 1;
}

int StoreZoneTarget(ChainLink* link, int side, int slot)
{
    if (slot < 0 || slot > kPileField)
        return 0;
    const CardUid uid = CardUidOf(Duel().Slot(side, slot).card);
    return StoreTarget(link, static_cast<uint16_t>((side & 0xF) | (slot & 0xF) << 4 | uid << 8));
}

namespace Selection {

int MarkTarget(ChainLink* link, int side, int slot)
{
    if (!link || slot < 0 || slot > kPileField)
        return 0;
    DuelLog::PushFor(CmdCardChosen, link->Side(), side, (slot % 5) << 8 | (slot / 5) * 5, 0);
    return StoreZoneTarget(link, side, slot);
}

} // namespace Selection

uint16_t DecodeTargetEntry(const ChainLink& link, int i)
{
    if (i < 0 || i >= ChainLink::kTargetCapacity)
        return ChainLink::kNoPlace;
    const uint16_t e = link.word[kFirstTargetWord + i];
    return static_cast<uint16_t>((e >> 4 & 0xF) << 8 | (e & 0xF));
}

int HasTarget(const ChainLink& link, int side, int slot)
{
    const uint16_t place = static_cast<uint16_t>(slot << 8 | side);
    for (int i = 0; i < CountedTargets(link); ++i)
        if (DecodeTargetEntry(link, i) == place)
            return 1;
    return 0;
}

int TargetStillInPlace(const ChainLink& link, int i, uint16_t* out)
{
    const uint16_t place = DecodeTargetEntry(link, i);
    if (out)
        *out = place;
    if (i < 0 || i >= CountedTargets(link))
        return 0;
    const int slot = place >> 8, side = place & 1;
    // A handler's own word read as a target may name a slot past the field zone.
    if (slot > kPileField)
        return 0;
    const CardEntry card = Duel().Slot(side, slot).card;
    return CardIndexOf(card) != 0 && CardUidOf(card) == link.word[kFirstTargetWord + i] >> 8;
}
