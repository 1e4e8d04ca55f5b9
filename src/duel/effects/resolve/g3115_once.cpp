// The handlers of cards 1004 to 1097 that act in one call: targets sent or changed, flags and
// modifiers, and the counter cards that answer the link below.
#include "duel/effects/filters/target_filters.h"
#include "duel/effects/resolve/resolve.h"
#include "duel/effects/resolve/resolve_terms.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/state/card_db.h"

using namespace ResolveTerms;

namespace Resolve {

namespace {

constexpr int kTrapType = 21;
constexpr int kListWindowShowOnly = 5;
constexpr uint32_t kSpellZones = 0x7E0;
// Bits 1-3 of word 2: destroyed instead of resolved, negated, to the graveyard after the chain.
constexpr uint16_t kLinkCountered = kLinkDestroyed | kLinkNegated | kLinkToGraveyard;

// A confirmed target: its side and zone.
struct Place {
    int side = 0;
    int zone = 0;
    uint16_t Key() const { return ZoneKey(side, zone); }
};

bool Target(const ChainLink& link, int i, Place& out)
{
    uint16_t place = 0;
    if (!TargetStillInPlace(link, i, &place))
        return false;
    out = {place & 1, place >> 8};
    return true;
}

uint16_t OwnKey(const ChainLink& link) { return ZoneKey(Side(link), Zone(link)); }

int BelowId(const ChainLink& below) { return CardIdFromIndex(below.Card()); }

} // namespace

uint16_t Card1004(ChainLink& link, ChainLink*)
{
    Place t;
    if (Target(link, 0, t) && FaceUp(t.side, t.zone) &&
        CardTypeOf(CardIndexOf(Duel().Slot(t.side, t.zone).card)) == kTrapType)
        DuelAct::SendZoneToGraveyard(link, t.side, t.zone);
    return 0;
}

uint16_t Card1005(ChainLink& link, ChainLink*)
{
    if (link.TargetCount() != 3)
        return 0;
    DuelAct::ZoneMask mask = 0;
    for (int i = 0; i < 3; ++i) {
        Place t;
        if (!Target(link, i, t))
            return 0; // one gone: the whole effect fails
        mask |= DuelAct::ZoneBit(t.side, t.zone);
    }
    DuelAct::SendZonesToGraveyard(link, mask);
    return 0;
}

uint16_t Card539(ChainLink& link, ChainLink*)
{
    DuelAct::DrawCards(TargetPlayer(link), Id(link) == 1010 ? 2 : 1);
    return 0;
}

uint16_t Card1015(ChainLink& link, ChainLink*)
{
    Place t;
    if (Target(link, 0, t) && FaceUp(t.side, t.zone))
        DuelAct::LogCommand134(Side(link), link.Card(), t.Key(), 12);
    return 0;
}

uint16_t Card1018(ChainLink& link, ChainLink*)
{
    if (Duel().Player(Other(Side(link))).deckCount > 0)
        BeginSelection(Side(link), kListWindowShowOnly, 1018, 0);
    return 0;
}

enum Card1019Step : uint16_t { k1019Answer = 128 };

uint16_t Card1019(ChainLink& link, ChainLink* below)
{
    if (Step() != k1019Answer || !below)
        return 0;
    const int s = Side(link), o = Other(s);
    const int bs = below->Side(), bz = below->Pile();
    // The named card's link, and only when the other side built it.
    auto answers = [&](int id) { return BelowId(*below) == id && bs != s; };
    switch (Id(link)) {
    case 1019:
        if (answers(335)) {
            below->word[2] |= kLinkNegated;
            DuelAct::SendZonesToGraveyard(link, MonstersOf(o));
        }
        break;
    case 1021:
        if (answers(1008)) {
            below->word[2] |= kLinkNegated;
            Cmd(CmdNegateCard, bs, bz, 1);
        }
        break;
    case 1022:
        if (answers(336)) {
            below->word[2] |= kLinkNegated;
            DuelAct::SendZonesToGraveyard(link, DuelAct::ZoneBit(s, Zone(link)) | MonstersOf(o));
        }
        break;
    case 1062:
        if (answers(671)) {
            below->word[2] |= kLinkNegated;
            DuelAct::SendZonesToGraveyard(link, kSpellZones << 16 * o);
        }
        break;
    case 1530:
        if (InPlace(link) && DuelState::IsFlipEffectCard(below->Card(), -1))
            below->word[2] |= kLinkCountered;
        break;
    default: // 1029, 1030, 1525, 1531
        Cmd(CmdNegateCard, bs, bz, 1);
        below->word[2] |= kLinkCountered;
        DuelAct::DestroyZoneCardFlags10(link, bs, bz);
        break;
    }
    return 0;
}

uint16_t Card1026(ChainLink& link, ChainLink*)
{
    if (!InPlace(link))
        return 0;
    DuelState& d = Duel();
    const int first = d.turnState & 1;
    for (int side : {first, Other(first)})
        for (int zone = 0; zone <= 4; ++zone)
            if (d.FindSlotModifierCard(side, zone, 1008) >= 0)
                DuelAct::SendZoneCardToGraveyard(link, side, zone);
    return 0;
}

uint16_t Card1027(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    Place t;
    if (!Target(link, 0, t) || t.side != Other(s) || !GuardCard1201(link, t.side, t.zone))
        return 0;
    DuelAct::SlotModifierCommand135(t.side, t.zone, 1027, 1);
    DuelAct::AddZoneModifier(t.side, link.Card(), t.Key(), static_cast<uint16_t>(3 | s << 8));
    return 0;
}

uint16_t Card1043(ChainLink& link, ChainLink*)
{
    Place t;
    if (Target(link, 0, t) && !Defence(t.side, t.zone))
        DuelAct::ChangePositionCheckedObj(link, t.side, t.zone, 0, 0);
    return 0;
}

uint16_t Card1048(ChainLink& link, ChainLink*)
{
    const int s = Side(link), o = Other(s);
    const bool ownSideToo = Id(link) != 1183;
    DuelAct::ZoneMask turned = 0;
    for (int side : {o, s}) {
        if (side == s && !ownSideToo)
            continue;
        for (int zone = 0; zone <= kPileField; ++zone)
            if (Occupied(side, zone) && !FaceUp(side, zone)) {
                DuelAct::FlipZoneCard(side, zone, 1);
                WaitFrames(side, 15);
                turned |= DuelAct::ZoneBit(side, zone);
            }
    }
    WaitFrames(s, 60);
    for (int side : {s, o})
        for (int zone = kPileField; zone >= 0; --zone)
            if (turned & DuelAct::ZoneBit(side, zone))
                DuelAct::FlipZoneCard(side, zone, 0);
    return 0;
}

uint16_t Card1055(ChainLink& link, ChainLink*)
{
    DuelAct::SetSideFlag(Side(link), 22, 1);
    return 0;
}

uint16_t Card1059(ChainLink& link, ChainLink*)
{
    const int o = Other(Side(link));
    if (Duel().CountTargetableMonsters(o, -1) > 0)
        Choice::RequestKind8(o, kNoZoneKey, 1);
    return 0;
}

uint16_t Card1064(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    for (int side : {s, Other(s)})
        for (int zone = 0; zone <= 4; ++zone) {
            if (!Occupied(side, zone))
                continue;
            const int toggleFace = !FaceUp(side, zone) && Defence(side, zone) ? 1 : 0;
            if (DuelAct::ChangePositionCheckedObj(link, side, zone, toggleFace, 1))
                DuelAct::SetZoneFlag(side, zone, 17, 1);
        }
    return 0;
}

uint16_t Card1068(ChainLink& link, ChainLink*)
{
    Place t;
    if (!InPlace(link) || !Target(link, 0, t))
        return 0;
    if (t.side == Other(Side(link)) && FaceUp(t.side, t.zone))
        DuelAct::AttachToZone(Side(link), OwnKey(link), t.Key());
    else
        MarkToGraveyard(link);
    return 0;
}

uint16_t Card1072(ChainLink& link, ChainLink*)
{
    Place t;
    if (Duel().CountFaceUpOnField(1151) == 0 && Target(link, 0, t) && FaceUp(t.side, t.zone))
        DuelAct::FlipFaceUpObj(link, t.side, t.zone, 0);
    return 0;
}

uint16_t Card1073(ChainLink& link, ChainLink* below)
{
    Place t;
    if (below && Target(link, 0, t))
        below->word[3] = link.word[3];
    return 0;
}

uint16_t Card1074(ChainLink& link, ChainLink* below)
{
    DuelState& d = Duel();
    Place equip, monster;
    if (!Target(link, 0, equip) || !Target(link, 1, monster) || !TargetFilter::Card1074(link, equip.Key()) ||
        !d.TestEquipTarget(equip.side, equip.zone, monster.side, monster.zone))
        return 0;
    const int boundTo = d.FindLinkingZone(equip.side, equip.zone);
    if (boundTo == monster.Key())
        return 0;
    if ((d.Slot(equip.side, equip.zone).flags & kZoneOnChain) && boundTo == -1) {
        // Not attached yet: its own link, when it is the one below, attaches it to the new monster.
        if (below && below->Side() == equip.side && below->Pile() == equip.zone)
            below->word[3] = link.word[4];
        return 0;
    }
    DuelAct::MoveZoneCardTo(equip.Key(), monster.Key());
    return 0;
}

uint16_t Card1090(ChainLink& link, ChainLink*)
{
    DuelAct::SetSideFlag(Other(Side(link)), 1, 1);
    return 0;
}

uint16_t Card1091(ChainLink& link, ChainLink*)
{
    if (link.TargetCount() != 2)
        return 0;
    const CardEntry e = link.word[3] | static_cast<CardEntry>(link.word[4]) << 16;
    const int s = Side(link);
    if (DuelAct::AddGraveyardCardToOpponentHand(link, Other(s), e))
        DuelAct::AddSideModifier(s, link.Card(), static_cast<uint16_t>(3 | CardUidOf(e) << 8));
    return 0;
}

uint16_t Card1092(ChainLink& link, ChainLink*)
{
    const int n = Duel().CountMonsters(1) + Duel().CountMonsters(0);
    if (n > 0)
        DuelAct::GainLifePoints(Side(link), 300 * n);
    return 0;
}

uint16_t Card1093(ChainLink& link, ChainLink*)
{
    if (!InPlace(link))
        return 0;
    DuelAct::SetZoneFlag(Side(link), Zone(link), 1, 0);
    WaitFrames(Side(link), 60);
    return 0;
}

uint16_t Card1096(ChainLink& link, ChainLink*)
{
    DuelAct::SetSideFlag(Side(link), 2, 1);
    return 0;
}

} // namespace Resolve
