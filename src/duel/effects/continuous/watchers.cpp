// The event watchers: the logged actions call them as the event happens, and each watching
// card adds to the count word of its own slot; a state check acts on the count later.
#include "duel/effects/continuous/board_scan.h"
#include "duel/effects/continuous/continuous.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/links/trigger_hooks.h"

using namespace BoardScan;

namespace Continuous {

namespace {

constexpr int kCard1142Event = 30;
constexpr int kPendingTriggerBit = 4; // card 1142's trigger is queued and not yet resolved
constexpr uint32_t kPendingTrigger = 1u << kPendingTriggerBit;

// Each watching copy of the card in the zones of a side adds the value to its count.
void AddToWatchers(int side, int cardId, int firstZone, int lastZone, int value)
{
    for (int zone = firstZone; zone <= lastZone; ++zone)
        if (Watching(Duel().Slot(side, zone), cardId))
            SlotValue(side, zone, value, 1);
}

// The count word of a zone as it will be once the commands still queued are played back.
int CountAfterQueue(int side, int zone)
{
    const DuelState& d = Duel();
    int value = d.Slot(side, zone).value;
    for (int i = 0; i < d.commandQueue.count && i < kCommandQueueCapacity; ++i) {
        const DuelLogEntry& e = d.commandQueue.entries[i];
        if (e.code != CommandCode(CmdSlotValue, side) || e.a != zone)
            continue;
        value = (e.c == 0 ? e.b : value + e.b) & 0xFFFF;
    }
    return value;
}

} // namespace

// Card 1306 keeps one count byte per side: the count goes into the byte of the side whose
// graveyard received the cards. Several actions may count before a pass, so a byte stops at
// 255 rather than carry into the other side's byte.
void NotifyGraveyardWatchers(int side, int count)
{
    if (count <= 0)
        return;
    const int shift = 8 * (side & 1);
    for (int watcher = 0; watcher < 2; ++watcher)
        for (int zone = kPileSpell; zone <= kLastSpellZone; ++zone) {
            if (!Watching(Duel().Slot(watcher, zone), 1306))
                continue;
            const int byte = CountAfterQueue(watcher, zone) >> shift & 0xFF;
            const int added = count < 0xFF - byte ? count : 0xFF - byte;
            if (added > 0)
                SlotValue(watcher, zone, added << shift, 1);
        }
}

void Card1038DiscardWatch(int side, int count) { AddToWatchers(side ^ 1, 1038, kPileSpell, kLastSpellZone, count); }

void Card1142DiscardWatch(int side)
{
    DuelState& d = Duel();
    if (!ActiveOnSide(side, 1142))
        return;
    for (int zone = kPileSpell; zone <= kPileField; ++zone) {
        const FieldSlot& s = d.Slot(side, zone);
        if (!Watching(s, 1142))
            continue;
        if (s.flags & kPendingTrigger) {
            SlotValue(side, zone, 1, 1);
            continue;
        }
        DuelAct::SetZoneFlag(side, zone, kPendingTriggerBit, 1);
        SlotValue(side, zone, 0, 0);
        const uint32_t ref = MakeCardRef(CardIndexOf(s.card), zone, kRefOnField, kCard1142Event, side);
        TriggerQueue::PushIfAllowed(ref, CardUidOf(s.card), static_cast<uint32_t>(side));
    }
}

void Card1305DrawWatch(int side) { AddToWatchers(side, 1305, kPileSpell, kLastSpellZone, 1); }

void Card1434LifeGainWatch(int side)
{
    DuelState& d = Duel();
    for (int zone = 0; zone <= kLastMonsterZone; ++zone) {
        const FieldSlot& s = d.Slot(side, zone);
        if (FaceUpCard(s, 1434) && !d.IsNegatedByCard1162(CardIndexOf(s.card), CardUidOf(s.card)))
            SlotValue(side, zone, 1, 1);
    }
}

} // namespace Continuous
