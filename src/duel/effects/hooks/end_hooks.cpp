// The end-phase hooks (table entries 0-9) and card 615's check before the walk.
#include <algorithm>

#include "duel/effects/hooks/hook_scan.h"
#include "duel/effects/hooks/phase_hooks.h"
#include "duel/rules/engine/executor_support.h"
#include "duel/rules/summon/pending_move.h"

using namespace HookScan;

namespace HookScan {

void AskAbout(int message, uint16_t cardIndex)
{
    char text[512];
    FormatMessageString(text, sizeof text, Message(message), Message(CardNameFromIndex(cardIndex)));
    DuelMessageBox::SetText(BuildPopupText(Message(text)));
    DuelScreen::RequestPopup(kPopupYesNo, 0);
}

} // namespace HookScan

namespace PhaseHook {

namespace {

constexpr int kMessageUseEffect = 250;
constexpr int kCard1920 = 1920;
// Card 615's modifier once it has acted (kind word 0x10B: value byte 1, never due again).
constexpr int kRewrittenForm = 0x10B;
constexpr int kLevelOf1322 = 3;
constexpr uint32_t kSummonedThisTurn = 1u << 16; // slot flag bit of card 1322's targets

int ModValue(uint16_t kindWord) { return kindWord >> 8; }

// The two sides, the turn player first, as an iterator over sides.
int SideAt(int side, int i) { return side ^ (i & 1); }

// The delayed-trigger reference of a row's card for the side (no place, source kind 2).
uint32_t DelayedRef(const PileActivation& row, int side)
{
    return MakeCardRef(Index(row.cardId), kRefNoPile, kRefOffField, kHookEvent, side);
}

} // namespace

// A 615 whose modifier of card 615 has come due (value byte: bit 0 clear, turn / 2 passed)
// gets that entry rewritten, which also stops it coming due again.
int Card615(int side)
{
    DuelState& d = Duel();
    auto due = [&](int zone) {
        const FieldSlot& s = d.Slot(side, zone);
        if (!BoardScan::FaceUpCard(s, 615))
            return false;
        const int i = d.FindSlotModifierCard(side, zone, 615);
        if (i < 0)
            return false;
        const int v = ModValue(s.modKind[i]);
        return (v & 1) == 0 && v / 2 < d.turnCounter;
    };
    return ScanZones(0, due, [&](int zone) {
        const FieldSlot& s = d.Slot(side, zone);
        if (!d.IsNegatedByCard1162(CardIndexOf(s.card), CardUidOf(s.card)))
            Show(side, zone);
        const int i = d.FindSlotModifierCard(side, zone, 615);
        DuelLog::PushFor(CmdSetModifierEntry, side, i << 8 | zone, Index(615), kRewrittenForm);
    });
}

int Card552Trigger(int side)
{
    return ScanFor(side, 0, 552, [&](int zone) {
        TriggerQueue::PushIfAllowed(ZoneRef(side, zone, kHookEvent), ZoneUid(side, zone), 0);
    });
}

int Card22(int side)
{
    return ScanFor(side, 0, 22, [&](int zone) {
        Show(side, zone);
        DuelAct::ReturnZoneCardToHandBy(side, zone, 0, 0);
    });
}

// One registration removed per call, so one trigger per registration.
int Card1421(int side)
{
    if (!Duel().HasSideModifier(side, 1421))
        return 1;
    TriggerQueue::PushIfAllowed(MakeCardRef(Index(1421), kPileGraveyard, kRefOffField, kHookEvent, side), 0, 0);
    DuelAct::SideModifierCommand135(side, 1421, 0);
    return 0;
}

// Asking on iterator 0-4 (the row), queuing on 5-9 (row + 5). A row stays current while its
// trigger may be queued: the card's preparation (or resolution) removes its registration.
int DelayedTriggers(int side)
{
    DuelState& d = Duel();
    const int it = Iterator();
    if (it < kPileActivationCount) {
        for (int row = it; row < kPileActivationCount; ++row) {
            const PileActivation& r = kPileActivationTable[row];
            if (!TriggerQueue::CanQueue(DelayedRef(r, side), 0, 0))
                continue;
            if (IsComputerSide(side) || r.flag == 0)
                d.popupAnswer = 1;
            else
                AskAbout(kMessageUseEffect, Index(r.cardId));
            SetIterator(row + kPileActivationCount);
            return 0;
        }
        return 1;
    }
    const int row = std::min(it - kPileActivationCount, kPileActivationCount - 1);
    const PileActivation& r = kPileActivationTable[row];
    if (d.popupAnswer == 1) {
        TriggerQueue::PushIfAllowed(DelayedRef(r, side), 0, 0);
        SetIterator(row);
        return 0;
    }
    DuelAct::SideModifierCommand135(side, r.cardId, 0);
    SetIterator(row + 1);
    return row + 1 >= kPileActivationCount ? 1 : 0;
}

// The iterator runs over both sides' monster zones (side a's first) and stays on a zone while
// its 761 still carries a modifier of card 761: each summon removes one.
int Card761(int side)
{
    DuelState& d = Duel();
    for (int i = Iterator(); i < 2 * kZonesPerRow; ++i) {
        const int s = SideAt(side, i / kZonesPerRow);
        const int zone = i % kZonesPerRow;
        if (!d.IsFaceUpUnlockedCardId(s, zone, 761) || !d.HasZoneModifierFrom(s, zone, 761) ||
            d.FirstFreeMonsterZone(s) < 0 || !d.SpecialSummonAllowed(s))
            continue;
        Show(s, zone);
        const CardEntry token = d.CreateCardEntry(s, Index(kCard1920));
        if (token != 0)
            DuelEvent::BeginSpecialSummon(s, token, 1, 0, 1, 0, 0);
        DuelAct::SlotModifierCommand135(s, zone, 761, 0);
        SetIterator(i);
        return 0;
    }
    return 1;
}

// Once per end phase: the low-level monsters summoned this turn, by the side that controls
// the active 1322 (the other side when it has one).
int Card1322(int side)
{
    DuelState& d = Duel();
    if (Iterator() != 0 || !BoardScan::ActiveOnField(1322))
        return 1;
    DuelAct::ZoneMask mask = 0;
    for (int s = 0; s < 2; ++s)
        for (int zone = 0; zone < kZonesPerRow; ++zone) {
            const FieldSlot& slot = d.Slot(s, zone);
            if (Occupied(slot) && FaceUp(slot) && CardLevel(CardIndexOf(slot.card)) <= kLevelOf1322 &&
                (slot.flags & kSummonedThisTurn))
                mask |= DuelAct::ZoneBit(s, zone);
        }
    if (mask == 0)
        return 1;
    const int acting = BoardScan::ActiveOnSide(side ^ 1, 1322) ? side ^ 1 : side;
    BoardScan::ShowAllCopies(acting, 1322);
    DuelAct::DestroyZoneMask(acting, Index(1322), mask);
    SetIterator(1);
    return 0;
}

int Card1528(int side)
{
    const int other = side ^ 1;
    return ScanFor(
        other, kPileSpell, 1528, [&](int) { return Duel().FirstFreeSpellZone(other) >= 0; },
        [&](int zone) { TriggerQueue::PushIfAllowed(ZoneRef(other, zone, kHookEvent), ZoneUid(other, zone), 0); });
}

int Card1519(int side)
{
    const int other = side ^ 1;
    return ScanFor(other, 0, 1519, [&](int zone) {
        TriggerQueue::PushIfAllowed(ZoneRef(other, zone, kHookEvent), ZoneUid(other, zone), 0);
    });
}

// The iterator runs over the two sides (a first) and stays on a side while it holds a
// registration of 1514: each call removes one.
int Card1514(int side)
{
    DuelState& d = Duel();
    for (int i = Iterator(); i < 2; ++i) {
        const int s = SideAt(side, i);
        const int at = d.FindSideModifier(s, 1514);
        if (at < 0)
            continue;
        const int uid = ModValue(d.Slot(s, kSideSlot).modKind[at]);
        const uint32_t where = d.FindCardByUid(uid);
        const bool inGraveyard =
            where != kLocationNotFound && (where >> 16) != 0xFFFF && (where >> 8 & 0xFF) == kPileGraveyard;
        if (inGraveyard)
            TriggerQueue::PushIfAllowed(MakeCardRef(Index(1514), kPileGraveyard, kRefOffField, kHookEvent, s), uid, 0);
        DuelAct::SideModifierCommand135(s, 1514, 0);
        SetIterator(i);
        return 0;
    }
    return 1;
}

// The cards a 1091 counter names are discarded from the hand (last first) and sent from the
// back row face down; the registration stays.
int Card1091(int side)
{
    DuelState& d = Duel();
    for (int i = Iterator(); i < 2; ++i) {
        const int s = SideAt(side, i);
        if (!d.HasSideModifier(s, 1091))
            continue;
        const PileRef hand = d.Pile(s, kPileHand);
        for (int h = *hand.count - 1; h >= 0; --h)
            if (d.FindSideCounter(s, CardUidOf(hand.entries[h])) > 0) {
                DuelAct::AnnounceCard(s, Index(1091));
                DuelAct::DiscardHandCardAt(s, h, 0);
            }
        for (int zone = kPileSpell; zone <= kPileField; ++zone) {
            const FieldSlot& slot = d.Slot(s, zone);
            if (Occupied(slot) && !FaceUp(slot) && d.FindSideCounter(s, CardUidOf(slot.card)) > 0) {
                DuelAct::AnnounceCard(s, Index(1091));
                DuelAct::SendZoneCardToGraveyardBy(s, zone, 0, Index(1091));
            }
        }
        SetIterator(i + 1);
        return 0;
    }
    return 1;
}

} // namespace PhaseHook
