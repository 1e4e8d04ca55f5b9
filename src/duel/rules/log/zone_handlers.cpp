// Rules-side handlers of the commands that move zone cards to piles and between zones.
#include "duel/rules/links/battle_link.h"
#include "duel/rules/links/duel_screen_link.h"
#include "duel/rules/log/command_support.h"
#include "duel/rules/log/presented_changes.h"
#include "duel/rules/log/rules_handlers.h"

using namespace CommandSupport;

namespace {

DuelLogEntry& Cur() { return Duel().currentCommand; }
int Player() { return PlayerOf(Duel().currentCommand); }
IDuelScreen& Screen() { return DuelScreen::Get(); }

constexpr uint16_t kShownDefence = 1u << 14;
constexpr uint16_t kShownFace = 1u << 15;

// A zone as the board shows it: with the position and the face of the card standing there, so
// that a card moved or swapped keeps its look instead of landing as a face-down card.
uint16_t ShownZone(DuelState& d, int side, int zone)
{
    return static_cast<uint16_t>(PresentedChange::ShownPlace(d, side, zone, 0));
}

bool RefuseAndFinish(DuelState& d)
{
    Refuse(d);
    DuelProgress::Finish(d);
    return false;
}

// The zone a of the player, checked: false (and the command finished) when a names no zone
// or the zone is empty.
bool ZoneWithCard(DuelState& d, int zone)
{
    if (!IsZone(zone))
        return RefuseAndFinish(d);
    if (!Occupied(d.Slot(Player(), zone))) {
        DuelProgress::Finish(d);
        return false;
    }
    return true;
}

// 129 and 130: the zone card to its owner's hand or deck top (a fusion monster to the extra deck).
void ZoneToOwner(int pile)
{
    DuelState& d = Duel();
    const int player = Player(), zone = Cur().a;
    switch (DuelProgress::Step(d)) {
    case 0:
        if (ZoneWithCard(d, zone))
            DuelProgress::Advance(d);
        return;
    case 1: {
        CardEntry& card = d.Slot(player, zone).card;
        const bool fusion = IsFusionMonster(CardIndexOf(card));
        const int dst = fusion ? kPileExtra : pile;
        if (!CanReceive(d, OwnerOf(card), dst))
            return void(RefuseAndFinish(d));
        d.moveScratch = card;
        card &= ~(1u << 14 | 0x1Fu << 19);
        if (!IsToken(card))
            Screen().RequestCardMoveKind3(CardIndexOf(card), Location(player, zone, 0),
                                          Location(OwnerOf(card), dst, 0));
        DuelProgress::Advance(d);
        return;
    }
    default:
        pile == kPileHand ? d.ZoneCardToHand(player, zone) : d.ZoneCardToDeckTop(player, zone);
        d.moveScratch = 0;
        DuelProgress::Finish(d);
    }
}

// 123 and 167: the zone card to its owner's graveyard or banished pile at once.
bool ZoneToPileNow(int marksWord, bool banish, bool lossMark)
{
    DuelState& d = Duel();
    const int player = Player(), zone = Cur().a;
    if (!ZoneWithCard(d, zone))
        return false;
    CardEntry& card = d.Slot(player, zone).card;
    if (!CanReceive(d, OwnerOf(card), banish ? kPileBanished : kPileGraveyard))
        return RefuseAndFinish(d);
    if (marksWord == 17) {
        card |= 1u << 20;
        card &= ~(1u << 19);
    } else if (marksWord == 18) {
        card |= 1u << 19;
        card &= ~(1u << 20);
    }
    if (lossMark && IsMonsterZone(zone) && OwnerOf(card) == player)
        MarkMonsterLoss(d, player, card);
    const CardEntry moved = card;
    d.ZoneCardToPile(player, zone, banish);
    Screen().RequestCardMoveKind3(CardIndexOf(moved), Location(player, zone, 0),
                                  Location(OwnerOf(moved), banish ? kPileBanished : kPileGraveyard, 0));
    DuelProgress::Advance(d);
    return true;
}

void ZoneToBanished()
{
    DuelState& d = Duel();
    if (DuelProgress::Step(d) == 0) {
        ZoneToPileNow(Cur().b, true, false);
        return;
    }
    if (!Screen().IsAnyDuelEffectAlive())
        DuelProgress::Finish(d);
}

void ZoneToPile()
{
    DuelState& d = Duel();
    if (DuelProgress::Step(d) == 0) {
        ZoneToPileNow(17, Cur().b != 0, Cur().b == 0);
        return;
    }
    DuelProgress::Finish(d);
}

// 131: the whole slot moves from zone key a to zone key b.
void MonsterMove()
{
    DuelState& d = Duel();
    DuelLogEntry& e = Cur();
    const int srcSide = e.a & 1, src = e.a >> 8, dstSide = e.b & 1, dst = e.b >> 8;
    switch (DuelProgress::Step(d)) {
    case 0:
        if (src >= kPileHand || dst > kPileField)
            return DuelProgress::Finish(d);
        // Moving an empty slot, or onto a card, would lose a card.
        if (!Occupied(d.Slot(srcSide, src)) || (e.a != e.b && Occupied(d.Slot(dstSide, dst))))
            return void(RefuseAndFinish(d));
        DuelProgress::Advance(d);
        return;
    case 1: {
        d.moveScratch = d.Slot(srcSide, src).card;
        const uint16_t from = ShownZone(d, srcSide, src);
        // The card lands as it stood; a spell/trap zone holds no defence position.
        const int look = from & (dst >= kPileSpell ? kShownFace : kShownFace | kShownDefence);
        Screen().RequestCardMoveKind3(CardIndexOf(d.moveScratch), from,
                                      static_cast<uint16_t>(Location(dstSide, dst, 0) | look));
        DuelProgress::Advance(d);
        return;
    }
    default: {
        if (e.a != e.b) {
            const FieldSlot moved = d.Slot(srcSide, src);
            d.ClearSlot(srcSide, src);
            d.Slot(dstSide, dst) = moved;
        }
        FieldSlot& t = d.Slot(dstSide, dst);
        t.card = d.moveScratch;
        t.flags &= ~kZonePositionLocked;
        if (dst >= kPileSpell)
            t.state &= static_cast<uint16_t>(~kSlotDefence);
        d.RetargetModifierSources(e.a, e.b);
        d.moveScratch = 0;
        DuelProgress::Finish(d);
    }
    }
}

// 133: two occupied zones exchange their slots; the board swaps the pictures in between.
void ZoneSwap()
{
    DuelState& d = Duel();
    DuelLogEntry& e = Cur();
    const int sa = e.a & 1, za = e.a >> 8, sb = e.b & 1, zb = e.b >> 8;
    switch (DuelProgress::Step(d)) {
    case 0: {
        if (!IsZone(za) || !IsZone(zb) || e.a == e.b)
            return void(RefuseAndFinish(d));
        FieldSlot& x = d.Slot(sa, za);
        FieldSlot& y = d.Slot(sb, zb);
        if (!Occupied(x) || !Occupied(y))
            return DuelProgress::Finish(d);
        const FieldSlot t = x;
        x = y;
        y = t;
        x.flags &= ~kZonePositionLocked;
        y.flags &= ~kZonePositionLocked;
        const uint16_t temp = 0xFFFE; // names no zone
        d.RetargetModifierSources(e.a, temp);
        d.RetargetModifierSources(e.b, e.a);
        d.RetargetModifierSources(temp, e.b);
        d.moveScratch = CardIndexOf(x.card);
        e.c = CardIndexOf(y.card);
        x.card &= ~0xFFFu;
        y.card &= ~0xFFFu;
        DuelProgress::Advance(d);
        return;
    }
    case 1:
        // The slots are exchanged already: each place names the look of the card arriving there.
        Screen().RequestCardMoveKind6(ShownZone(d, sa, za), ShownZone(d, sb, zb));
        DuelProgress::Advance(d);
        return;
    default:
        d.Slot(sa, za).card |= d.moveScratch & 0xFFF;
        d.Slot(sb, zb).card |= e.c & 0xFFFu;
        d.moveScratch = 0;
        DuelProgress::Finish(d);
    }
}

} // namespace

namespace RulesHandlers {

bool RunZoneMoves(int n)
{
    switch (n) {
    case CmdZoneToHand: ZoneToOwner(kPileHand); return true;
    case CmdZoneToDeck: ZoneToOwner(kPileDeck); return true;
    case CmdZoneToBanished: ZoneToBanished(); return true;
    case CmdZoneToPile: ZoneToPile(); return true;
    case CmdMonsterMove: MonsterMove(); return true;
    case CmdZoneSwap: ZoneSwap(); return true;
    default: return false;
    }
}

} // namespace RulesHandlers
