// The step routines: what a phase step, a summon or a resolve handler has a continuous card do
// at one point of its own work.
#include "duel/effects/continuous/board_scan.h"
#include "duel/effects/continuous/continuous.h"
#include "duel/rules/actions/duel_act.h"

using namespace BoardScan;
using SlotAccess::CardIdOf;
using SlotAccess::FaceUp;
using SlotAccess::ModCount;
using SlotAccess::Occupied;

namespace Continuous {

namespace {

constexpr int kMaxCounters = 4;
constexpr int kKindStrengthen = 6; // card 82's modifier on a monster it strengthens
constexpr int kKindNamed = 9;      // card 1162's named card
constexpr int kKindSideCount = 13;
constexpr int kExceptedForm = 0x0B; // kind 11: a card card 1162 leaves alone
constexpr int kTrapType = 21;

int ModKind(uint16_t kindWord) { return kindWord & 0xF; }
int ModValue(uint16_t kindWord) { return kindWord >> 8; }

void Show(int side, int zone) { DuelAct::ShowCard(side, CardIndexOf(Duel().Slot(side, zone).card), zone); }

} // namespace

int UpdateCounterMonsters(int side)
{
    DuelState& d = Duel();
    if (d.CountFaceUpBothSides(82) == 0)
        return 0;
    int logged = 0;
    for (int s = 0; s < 2; ++s)
        for (int zone = 0; zone <= kLastMonsterZone; ++zone) {
            const FieldSlot& slot = d.Slot(s, zone);
            if (!FaceUpCard(slot, 98))
                continue;
            if (slot.state & kSlotCardMark) {
                Show(s, zone);
                DuelLog::PushFor(CmdStateBit9, s, zone);
                logged = 1;
            }
            if (side == s && SlotCounter(slot.state) < kMaxCounters) {
                Show(s, zone);
                DuelLog::PushFor(CmdAddCounter, s, zone, 1);
                logged = 1;
            }
        }
    return logged;
}

void AddCard82Counter(int side, int zone)
{
    DuelState& d = Duel();
    const FieldSlot& s = d.Slot(side, zone);
    if ((s.state & kSlotCardMark) || SlotCounter(s.state) >= kMaxCounters)
        return;
    if (s.flags & kZoneSuppressed) {
        DuelLog::PushFor(CmdAddCounter, side, zone, 1);
        return;
    }
    Show(side, zone);
    DuelLog::PushFor(CmdAddCounter, side, zone, 1);
    for (int other = 0; other < 2; ++other)
        for (int z = 0; z <= kLastMonsterZone; ++z) {
            const FieldSlot& m = d.Slot(other, z);
            if (Occupied(m) && FaceUp(m) && d.ZoneCardType(other, z) == 2 &&
                d.FindSlotModifierRef(other, z, side, zone) >= 0)
                DuelAct::AddZoneModifier(side, ZoneKey(side, zone), ZoneKey(other, z), kKindStrengthen);
        }
}

// The monster just placed never counts, even when it is a 165 itself.
void ApplyCard165Marks(int side, int zone)
{
    DuelState& d = Duel();
    for (int i = 0; i < 2; ++i) {
        const int s = side ^ i;
        for (int z = 0; z <= kLastMonsterZone; ++z) {
            if ((s == side && z == zone) || !d.IsFaceUpUnlockedCardId(s, z, 165))
                continue;
            Show(s, z);
            DuelAct::GainLifePoints(s, 500);
        }
    }
}

void NegateFaceUpTraps()
{
    DuelState& d = Duel();
    for (int side = 0; side < 2; ++side)
        for (int zone = kPileSpell; zone <= kLastSpellZone; ++zone) {
            const FieldSlot& s = d.Slot(side, zone);
            if (Occupied(s) && FaceUp(s) && CardTypeOf(CardIndexOf(s.card)) == kTrapType)
                DuelLog::PushFor(CmdNegateCard, side, zone, 1);
        }
}

void ApplyPerTurnDamageCard(int side)
{
    const int n = Duel().CountFaceUpOnField(1078);
    if (n == 0)
        return;
    ShowAllCopies(side, 1078);
    DuelAct::LoseLifePoints(side, 500 * n);
}

// Card 1162 leaves alone the cards of the named name that are on the field as it applies its
// naming (kind-11 entries on its own list). A 1162 that names nothing marks nothing.
void ApplyCard1162Naming(int side, int zone)
{
    DuelState& d = Duel();
    const FieldSlot& own = d.Slot(side, zone);
    if (!Occupied(own) || CardIdOf(own) != 1162)
        return;
    int named = -1;
    for (int i = 0; i < ModCount(own) && named < 0; ++i)
        if (ModKind(own.modKind[i]) == kKindNamed)
            named = own.modSource[i];
    if (named <= 0)
        return;
    const uint16_t self = CardIndexOf(own.card);
    const uint16_t place = ZoneKey(side, zone);
    DuelAct::SlotModifierCommand135(side, zone, 1162, 1);
    for (int s = 0; s < 2; ++s)
        for (int z = 0; z <= kPileField; ++z) {
            const FieldSlot& slot = d.Slot(s, z);
            if (Occupied(slot) && IsSameCardName(CardIndexOf(slot.card), static_cast<uint16_t>(named)))
                DuelAct::AddZoneModifier(side, self, place,
                                         static_cast<uint16_t>(CardUidOf(slot.card) << 8 | kExceptedForm));
        }
    if (CardIdFromIndex(static_cast<uint32_t>(named)) != 762)
        return;
    for (int s = 0; s < 2; ++s) {
        const FieldSlot& wide = d.Slot(s, kSideSlot);
        for (int i = 0; i < ModCount(wide); ++i)
            if (ModKind(wide.modKind[i]) == kKindSideCount && wide.modSource[i] == named)
                DuelAct::AddZoneModifier(side, self, place,
                                         static_cast<uint16_t>(ModValue(wide.modKind[i]) << 8 | kExceptedForm));
    }
}

} // namespace Continuous
