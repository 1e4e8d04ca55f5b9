// The handlers of cards 1212-1902 that act in one call: modifiers on a target or a side,
// removals by mask, moves of a graveyard card onto the field and the reveal of card 1545.
#include "duel/effects/resolve/g3123_terms.h"
#include "duel/effects/resolve/resolve.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/links/trigger_hooks.h"
#include "duel/rules/state/card_db.h"

using namespace ResolveTerms;
using G3123::Place;
using G3123::TargetAt;

namespace Resolve {

namespace {

constexpr int kTrapType = 21;

// Every occupied, face-up monster of the side for which keep(zone) holds, as a mask.
template <class Keep>
uint32_t FaceUpMonsters(int side, Keep keep)
{
    uint32_t mask = 0;
    for (int zone = 0; zone <= 4; ++zone)
        if (FaceUp(side, zone) && keep(zone))
            mask |= DuelAct::ZoneBit(side, zone);
    return mask;
}

bool FaceUpTarget(const ChainLink& link, Place& t) { return TargetAt(link, 0, t) && FaceUp(t.side, t.zone); }

// The graveyard card named by the argument byte moves into s's first free spell/trap zone and
// is attached to the target.
void AttachFromGraveyard(const ChainLink& link, const Place& target)
{
    DuelState& d = Duel();
    const int s = Side(link);
    const int zone = d.FirstFreeSpellZone(s);
    if (zone < 0)
        return;
    DuelAct::MoveCardCommand144(s, kPileGraveyard, link.Uid(), s, zone, 1, 0);
    DuelAct::AttachToZone(s, ZoneKey(s, zone), target.Key());
}

bool GraveyardCardAndRoom(const ChainLink& link)
{
    DuelState& d = Duel();
    const int s = Side(link);
    return d.FindGraveyardUid(s, link.Uid()) >= 0 && d.FirstFreeSpellZone(s) >= 0;
}

} // namespace

uint16_t Card1213(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link);
    enum StepCode : uint16_t { kSend = 128, kMove = 127 };
    if (link.TargetCount() != 2)
        return 0;
    Place t0, t1;
    switch (Step()) {
    case kSend:
        if (!TargetAt(link, 0, t0) || !TargetAt(link, 1, t1) || t0.side != Other(s) || t1.side != s)
            return 0;
        DuelAct::SendZoneToGraveyard(link, t0.side, t0.zone);
        return To(kMove);
    case kMove: {
        if (!TargetAt(link, 1, t1))
            return 0;
        const uint16_t first = DecodeTargetEntry(link, 0);
        const int side = first & 1;
        int zone = first >> 8;
        DuelAct::AddZoneModifier(s, link.Card(), t1.Key(), static_cast<uint16_t>(side << 8 | 13));
        if (d.IsSpellImmuneZone(t1.side, t1.zone))
            return 0;
        // Only a free monster zone takes the card: the old one, or the first other.
        if (zone > 4 || !d.IsZoneFree(side, zone))
            zone = d.FirstFreeMonsterZone(side);
        if (zone >= 0)
            DuelAct::MoveMonsterToEmptyZone(t1.Key(), ZoneKey(side, zone));
        return 0;
    }
    default: return 0;
    }
}

uint16_t Card1220(ChainLink& link, ChainLink*)
{
    const uint16_t first = DecodeTargetEntry(link, 0);
    if (first != ChainLink::kNoPlace && !GuardCard1201(link, first & 1, first >> 8))
        return 0;
    const int s = Side(link);
    DuelAct::SetSideFlag(s, 18, 1);
    Place t;
    if (!Negated(link) && TargetAt(link, 0, t))
        DuelAct::AddZoneModifier(s, link.Card(), t.Key(), static_cast<uint16_t>(s << 8 | 3));
    return 0;
}

uint16_t Card1242(ChainLink& link, ChainLink*)
{
    Place t;
    if (GraveyardCardAndRoom(link) && TargetAt(link, 0, t) && CardEffect::TestTarget(&link, t.side, t.zone))
        AttachFromGraveyard(link, t);
    return 0;
}

uint16_t Card1246(ChainLink& link, ChainLink*)
{
    Place t;
    if (FaceUpTarget(link, t)) {
        const uint16_t source = static_cast<uint16_t>(CardIndexOf(Duel().Slot(t.side, t.zone).card) | 0x6000);
        DuelAct::AddZoneModifier(Side(link), source, G3123::OwnKey(link), 11);
    }
    return 0;
}

uint16_t Card1247(ChainLink&, ChainLink* below)
{
    if (below)
        below->word[3] = below->word[3] == 0 ? 1 : 0;
    return 0;
}

uint16_t Card1248(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    DuelAct::SetSideFlag(Side(link), 18, 1);
    Place t;
    if (Negated(link) || !TargetAt(link, 0, t) || !CardEffect::TestTarget(&link, t.side, t.zone))
        return 0;
    const int atk = d.ZoneAttack(t.side, t.zone);
    const int side = Other(t.side);
    DuelAct::SendZonesToGraveyard(link,
                                  FaceUpMonsters(side, [&](int zone) { return d.ZoneDefense(side, zone) <= atk; }));
    return 0;
}

uint16_t Card1255(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    Place t;
    if (!FaceUpTarget(link, t) || t.side != Other(s) || Duel().ZoneCardType(t.side, t.zone) != 7)
        return 0;
    const int kind = s == TurnPlayer() ? 35 : 19;
    DuelAct::AddZoneModifier(t.side, link.Card(), t.Key(), static_cast<uint16_t>(s << 8 | kind));
    return 0;
}

uint16_t Card1258(ChainLink& link, ChainLink*)
{
    DuelAct::ReturnZoneCardToDeck(link, Side(link), Zone(link));
    ShuffleDeck(Side(link));
    return 0;
}

uint16_t Card1311(ChainLink& link, ChainLink*)
{
    if (InPlace(link))
        DuelAct::SendZonesToGraveyard(link, DuelAct::ZoneBit(0, kPileField) | DuelAct::ZoneBit(1, kPileField));
    return 0;
}

uint16_t Card1312(ChainLink& link, ChainLink*)
{
    const int turns = Duel().turnCounter & 0xFF;
    const int value = ((turns + 2) * 2 + Side(link)) & 0xFF;
    for (int side = 0; side < 2; ++side)
        DuelAct::AddSideModifier(side, link.Card(), static_cast<uint16_t>(value << 8 | 13));
    return 0;
}

uint16_t Card1314(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link);
    for (int zone = 0; zone <= 4; ++zone)
        if (FaceUp(s, zone) && d.ZoneCardType(s, zone) == 7) {
            const int atk = d.ZoneAttack(s, zone);
            DuelAct::LogCommand134(s, static_cast<uint16_t>(0x8000 | (atk / 5 & 0x7FFF)), ZoneKey(s, zone), 12);
        }
    return 0;
}

uint16_t Card1317(ChainLink& link, ChainLink* below)
{
    constexpr uint16_t kNegateMode = 1, kRedirectMode = 2;
    if (link.word[4] == kNegateMode)
        return Card1073(link, below);
    if (link.word[4] == kRedirectMode && AttackUnderWay())
        return Card1243(link, below);
    return 0;
}

uint16_t Card1319(ChainLink& link, ChainLink*)
{
    Place t;
    if (!TargetAt(link, 0, t) || !GuardCard1201(link, t.side, t.zone))
        return 0;
    const CardEntry card = Duel().Slot(t.side, t.zone).card;
    if (CardIndexOf(card) == 0 || !DuelAct::BanishZoneCard(link, t.side, t.zone, 64) ||
        G3123::IsToken(CardIndexOf(card)))
        return 0;
    DuelAct::AddSideModifier(Side(link), link.Card(), static_cast<uint16_t>(CardUidOf(card) << 8 | 0x23));
    return 0;
}

uint16_t Card1320(ChainLink& link, ChainLink*)
{
    if (!InPlace(link) || link.TargetCount() != 2)
        return 0;
    for (int i = 0; i < 2; ++i) {
        const uint16_t word = link.word[3 + i];
        const int side = word & 1, zone = word >> 8;
        // A word that names no field zone has no zone to test.
        if (!DuelAct::IsFieldZone(zone) || !Duel().IsZoneEmpty(side, zone))
            continue;
        DuelAct::AddSideModifier(side, G3123::OwnKey(link), static_cast<uint16_t>(zone << 8 | 2));
    }
    return 0;
}

uint16_t Card1324(ChainLink& link, ChainLink*)
{
    if (InPlace(link) && link.word[3] != 0)
        DuelAct::DealEffectDamage(Other(Side(link)), 500);
    return 0;
}

uint16_t Card1330(ChainLink& link, ChainLink*)
{
    Place t;
    if (TargetAt(link, 0, t))
        DuelAct::ChangePositionCheckedObj(link, t.side, t.zone, 0, 0);
    return 0;
}

uint16_t Card1338(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int o = Other(Side(link));
    const uint32_t mask =
        FaceUpMonsters(o, [&](int zone) { return CardLevel(CardIndexOf(d.Slot(o, zone).card)) == 4; });
    DuelAct::SendZonesToGraveyard(link, mask);
    return 0;
}

uint16_t Card1417(ChainLink& link, ChainLink*)
{
    Place t;
    if (InPlace(link) && TargetAt(link, 0, t) && CardEffect::TestTarget(&link, t.side, t.zone))
        DuelAct::AddZoneModifier(Side(link), G3123::OwnKey(link), t.Key(), 2);
    return 0;
}

uint16_t Card1429(ChainLink& link, ChainLink*)
{
    if (InPlace(link) && link.SourceKind() == 1)
        DuelAct::DrawCards(Side(link), 1);
    return 0;
}

uint16_t Card1510(ChainLink& link, ChainLink*)
{
    const int tp = TurnPlayer();
    uint32_t mask = 0;
    for (int side : {tp, Other(tp)})
        for (int zone = 0; zone <= 4; ++zone)
            if (Occupied(side, zone) && CardEffect::TestTarget(&link, side, zone))
                mask |= DuelAct::ZoneBit(side, zone);
    DuelAct::SendZonesToGraveyard(link, mask);
    return 0;
}

uint16_t Card1513(ChainLink& link, ChainLink*)
{
    if (InPlace(link))
        DuelAct::AddZoneModifier(Side(link), link.Card(), G3123::OwnKey(link),
                                 static_cast<uint16_t>((link.word[3] & 0xFF) << 8 | 0x1C));
    return 0;
}

uint16_t Card1514(ChainLink& link, ChainLink*)
{
    Place t;
    if (GraveyardCardAndRoom(link) && FaceUpTarget(link, t) && t.side == Other(Side(link)))
        AttachFromGraveyard(link, t);
    return 0;
}

uint16_t Card1517(ChainLink& link, ChainLink*)
{
    Place t;
    if (FaceUpTarget(link, t)) {
        DuelAct::SetZoneFlag(t.side, t.zone, 17, 1);
        DuelAct::ChangePositionCheckedObj(link, t.side, t.zone, 0, 0);
    }
    return 0;
}

uint16_t Card1521(ChainLink& link, ChainLink*)
{
    if (link.TargetCount() != 2)
        return 0;
    uint32_t mask = 0;
    Place t;
    for (int i = 0; i < 2; ++i)
        if (TargetAt(link, i, t))
            mask |= DuelAct::ZoneBit(t.side, t.zone);
    DuelAct::ReturnZoneMaskToHand(link, mask);
    return 0;
}

uint16_t Card1526(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    DuelAct::SendZonesToGraveyard(link, MonstersOf(s) & ~DuelAct::ZoneBit(s, Zone(link)));
    return 0;
}

uint16_t Card1534(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    Place t;
    if (FaceUpTarget(link, t)) {
        const int n = Duel().CountGraveyardMonsters(s) & 0xFF;
        DuelAct::AddZoneModifier(s, link.Card(), t.Key(), static_cast<uint16_t>(n << 8 | 12));
    }
    return 0;
}

uint16_t Card1539(ChainLink& link, ChainLink*)
{
    Place t;
    if (TargetAt(link, 0, t))
        DuelAct::ReturnZoneCardToHand(link, t.side, t.zone);
    return 0;
}

uint16_t Card1545(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link);
    Place t;
    if (!TargetAt(link, 0, t))
        return 0;
    const CardEntry entry = d.Slot(t.side, t.zone).card;
    const uint16_t card = CardIndexOf(entry);
    if (!FaceUp(t.side, t.zone)) {
        DuelAct::FlipFaceUpObj(link, t.side, t.zone, 0);
        DuelAct::RevealCard(t.side, card);
        WaitFrames(s, 15);
        if (CardTypeOf(card) != kTrapType || Protected(link)) {
            // Each flip turns the card over when played back: the second turns it back.
            DuelAct::FlipFaceUpObj(link, t.side, t.zone, 0);
        } else if (d.CanActivateAtHandRule(t.side, t.zone, card)) {
            DuelAct::ShowCard(t.side, card, t.zone);
            TriggerQueue::Push(MakeCardRef(card, t.zone, kRefOnField, 0, t.side), CardUidOf(entry));
        } else {
            DuelAct::SendZoneToGraveyard(link, t.side, t.zone);
        }
    }
    if (InPlace(link)) {
        const int owner = OwnerOf(d.Slot(s, Zone(link)).card);
        DuelAct::ReturnZoneCardToDeck(link, s, Zone(link));
        ShuffleDeck(owner);
    }
    return 0;
}

uint16_t Card1551(ChainLink& link, ChainLink*)
{
    DuelAct::AddSideModifier(Side(link), link.Card(), 3);
    return 0;
}

} // namespace Resolve
