#pragma once
#include <cstdint>

#include "duel/effects/continuous/board_scan.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/links/trigger_hooks.h"

// The pieces most phase hooks are made of: the hook's iterator (PhaseScanWord bits 8-14), the
// zone scan, and the references of the triggers they queue.
namespace HookScan {

// The slot reads every hook uses (`using namespace HookScan` brings them along).
using BoardScan::Index;
using SlotAccess::CardIdOf;
using SlotAccess::FaceUp;
using SlotAccess::ModCount;
using SlotAccess::Occupied;

inline constexpr int kZonesPerRow = 5;
inline constexpr int kHookEvent = 4; // the index field of the hooks' triggers

inline int Iterator() { return PhaseScan::ScanZone(); }
inline void SetIterator(int i) { PhaseScan::SetScanZone(i); }

// The zone scan: the iterator runs over the five zones from firstZone (0 monster zones, 5
// spell/trap zones); at the first zone that passes, act runs, the iterator moves past it and
// the hook answers 0; past the last zone it answers 1.
template <class Pass, class Act>
int ScanZones(int firstZone, Pass pass, Act act)
{
    for (int i = Iterator(); i < kZonesPerRow; ++i) {
        const int zone = firstZone + i;
        if (!pass(zone))
            continue;
        act(zone);
        SetIterator(i + 1);
        return 0;
    }
    return 1;
}

// A scan for a face-up, unsuspended card not negated by card 1162, with extra conditions.
template <class Extra, class Act>
int ScanFor(int side, int firstZone, int cardId, Extra extra, Act act)
{
    return ScanZones(
        firstZone, [&](int zone) { return Duel().IsFaceUpUnlockedCardId(side, zone, cardId) && extra(zone); }, act);
}
template <class Act>
int ScanFor(int side, int firstZone, int cardId, Act act)
{
    return ScanFor(
        side, firstZone, cardId, [](int) { return true; }, act);
}

inline uint16_t ZoneCard(int side, int zone) { return CardIndexOf(Duel().Slot(side, zone).card); }
inline int ZoneUid(int side, int zone) { return CardUidOf(Duel().Slot(side, zone).card); }
inline void Show(int side, int zone) { DuelAct::ShowCard(side, ZoneCard(side, zone), zone); }

// The reference of the card in a zone (source kind 1).
inline uint32_t ZoneRef(int side, int zone, int event)
{
    return MakeCardRef(ZoneCard(side, zone), zone, kRefOnField, event, side);
}
// A reference with neither source kind bit (source kind 0).
inline uint32_t WithoutSourceKind(uint32_t ref) { return ref & ~(1u << kRefOnField | 1u << kRefOffField); }

} // namespace HookScan

namespace HookScan {

// Asks the human a yes/no question about the card (message with the card's name); the answer
// arrives in the duel's popup answer.
void AskAbout(int message, uint16_t cardIndex);

} // namespace HookScan
