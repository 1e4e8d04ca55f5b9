// The state checks of the engine's pass: each turns what its card counted, or a state of the
// board, into an effect, and answers 1 when that ends the pass.
#include "duel/effects/continuous/board_scan.h"
#include "duel/effects/continuous/continuous.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/links/trigger_hooks.h"

using namespace BoardScan;
using SlotAccess::CardIdOf;
using SlotAccess::FaceUp;
using SlotAccess::Occupied;

namespace Continuous {

namespace {

constexpr int kCard1429Event = 5;

// The sides in the order the checks walk them: the turn player first.
struct SideOrder {
    int first = TurnPlayer();
    int operator[](int i) const { return first ^ i; }
};

// For each side (turn player first), each spell/trap zone holding cardId with a count: the
// count is cleared, and act(side, zone, count) runs when the card still watches. 1 when any
// act returned true.
template <class Act>
int ClearCounts(int cardId, int firstZone, int lastZone, Act act)
{
    DuelState& d = Duel();
    const SideOrder order;
    int acted = 0;
    for (int i = 0; i < 2; ++i) {
        const int side = order[i];
        for (int zone = firstZone; zone <= lastZone; ++zone) {
            const FieldSlot& s = d.Slot(side, zone);
            if (!Occupied(s) || CardIdOf(s) != cardId || s.value == 0)
                continue;
            const int count = s.value;
            SlotValue(side, zone, 0, 0);
            if (Watching(s, cardId) && act(side, zone, count))
                acted = 1;
        }
    }
    return acted;
}

void Show(int side, int zone) { DuelAct::ShowCard(side, CardIndexOf(Duel().Slot(side, zone).card), zone); }

} // namespace

int Card328PositionCheck()
{
    DuelState& d = Duel();
    if (!ActiveOnField(328))
        return 0;
    auto turnable = [&](int side, int zone) {
        const FieldSlot& s = d.Slot(side, zone);
        return Occupied(s) && FaceUp(s) && InAttack(s) && d.ZoneCardType(side, zone) == 1;
    };
    DuelAct::ZoneMask mask = 0;
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone <= kLastMonsterZone; ++zone)
            if (turnable(side, zone))
                mask |= DuelAct::ZoneBit(side, zone);
    if (mask == 0)
        return 0;
    ShowAllCopies(TurnPlayer() ^ 1, 328);
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone <= kLastMonsterZone; ++zone)
            if (mask & DuelAct::ZoneBit(side, zone))
                DuelAct::ChangePositionChecked(side, zone, 0, 0, Index(328));
    return 1;
}

// Heals 500 once however many draws were counted.
int Card1305Heal()
{
    return ClearCounts(1305, kPileSpell, kLastSpellZone, [](int side, int zone, int) {
        Show(side, zone);
        DuelAct::GainLifePoints(side, 500);
        return true;
    });
}

int Card1038Damage()
{
    return ClearCounts(1038, kPileSpell, kLastSpellZone, [](int side, int zone, int count) {
        Show(side, zone);
        DuelAct::DealEffectDamage(side ^ 1, count * 500);
        return true;
    });
}

// One count byte per side: the turn player's damage is logged first.
int Card1306Damage()
{
    return ClearCounts(1306, kPileSpell, kLastSpellZone, [](int side, int zone, int count) {
        Show(side, zone);
        const int turn = TurnPlayer();
        DuelAct::DealEffectDamage(turn, 300 * (count >> 8 * turn & 0xFF));
        DuelAct::DealEffectDamage(turn ^ 1, 300 * (count >> 8 * (turn ^ 1) & 0xFF));
        return true;
    });
}

// One separate 500 for each gain counted.
int Card1434Damage()
{
    return ClearCounts(1434, 0, kLastMonsterZone, [](int side, int zone, int count) {
        Show(side, zone);
        for (int i = 0; i < count; ++i)
            DuelAct::DealEffectDamage(side ^ 1, 500);
        return true;
    });
}

int Card1429Trigger()
{
    return ClearCounts(1429, kPileSpell, kLastSpellZone, [](int side, int zone, int) {
        const CardEntry card = Duel().Slot(side, zone).card;
        const uint32_t ref = MakeCardRef(CardIndexOf(card), zone, kRefOnField, kCard1429Event, side);
        return TriggerQueue::PushIfAllowed(ref, CardUidOf(card), 0) != 0;
    });
}

int Card1026DestroyCheck()
{
    DuelState& d = Duel();
    if (!ActiveOnField(1026))
        return 0;
    DuelAct::ZoneMask mask = 0;
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone <= kLastMonsterZone; ++zone)
            if (d.HasZoneModifierFrom(side, zone, 1008))
                mask |= DuelAct::ZoneBit(side, zone);
    if (mask == 0)
        return 0;
    const SideOrder order;
    ShowAllCopies(order[0], 1026);
    for (int i = 0; i < 2; ++i) {
        const int side = order[i];
        const int otherHas1026 = ActiveOnSide(side ^ 1, 1026) ? 1 : 0;
        for (int zone = 0; zone <= kLastMonsterZone; ++zone)
            if (mask & DuelAct::ZoneBit(side, zone))
                DuelAct::SendZoneCardToGraveyardBy(side, zone, otherHas1026, Index(1026));
    }
    return 1;
}

// The first undefeated 1124 decides: monsters it does not yet hold either share a name with
// another face-up monster (destroyed together) or come under its hold (kind 8).
int ContinuousDestroyCheck()
{
    DuelState& d = Duel();
    const SideOrder order;
    int holder = -1;
    for (int i = 0; i < 2 && holder < 0; ++i)
        for (int zone = 0; zone <= kLastMonsterZone; ++zone) {
            const FieldSlot& s = d.Slot(order[i], zone);
            if (FaceUpCard(s, 1124) && !d.IsNegatedByCard1162(CardIndexOf(s.card), CardUidOf(s.card))) {
                holder = ZoneKey(order[i], zone);
                break;
            }
        }
    if (holder < 0)
        return 0;
    DuelAct::ZoneMask mask = 0;
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone <= kLastMonsterZone; ++zone) {
            const FieldSlot& s = d.Slot(side, zone);
            if (!Occupied(s) || !FaceUp(s) || d.CountActiveZoneModifiersFromCard(side, zone, 1124) > 0)
                continue;
            if (d.CountSameNameOnField(side, zone) > 0)
                mask |= DuelAct::ZoneBit(side, zone);
            else
                DuelAct::AddZoneModifier(holder & 1, static_cast<uint16_t>(holder), ZoneKey(side, zone), 8);
        }
    if (mask == 0)
        return 0;
    ShowAllCopies(0, 1124);
    const int turn = TurnPlayer();
    DuelAct::DestroyZoneMask(ActiveOnSide(turn, 1124) ? turn : turn ^ 1, Index(1124), mask);
    return 1;
}

int StateTriggerCheck(int cardId)
{
    switch (cardId) {
    case 328: return Card328PositionCheck();
    case 1305: return Card1305Heal();
    case 1038: return Card1038Damage();
    case 1306: return Card1306Damage();
    case 1434: return Card1434Damage();
    case 1429: return Card1429Trigger();
    case 1026: return Card1026DestroyCheck();
    default: return 0;
    }
}

} // namespace Continuous
