// Handlers of cards 468 to 1001 that act in one call: removals of a target, the looks at
// set cards, modifiers, and the protection of a trap against the link below.
#include "duel/effects/filters/target_filters.h"
#include "duel/effects/resolve/g3114_terms.h"
#include "duel/effects/resolve/resolve.h"
#include "duel/effects/resolve/resolve_terms.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/random.h"
#include "duel/rules/state/rules_utils.h"

using namespace ResolveTerms;
using namespace G3114;

namespace Resolve {

namespace {

// A face-down card shown to a side for 15 frames and set again.
void PeekAt(int viewer, int side, int zone)
{
    DuelAct::FlipZoneCard(side, zone, 1);
    DuelAct::RevealCard(viewer, CardIndexOf(Duel().Slot(side, zone).card));
    WaitFrames(viewer, 15);
    DuelAct::FlipZoneCard(side, zone, 0);
}

// Every zone of side 0, then side 1, among first..last that test accepts, as a mask.
template <class Test>
uint32_t MaskOf(int first, int last, Test test)
{
    uint32_t mask = 0;
    for (int side = 0; side < 2; ++side)
        for (int zone = first; zone <= last; ++zone)
            if (test(side, zone))
                mask |= DuelAct::ZoneBit(side, zone);
    return mask;
}

} // namespace

uint16_t Card468(ChainLink& link, ChainLink*)
{
    Place t;
    if (!TargetInPlace(link, 0, t))
        return 0;
    const uint16_t card = t.Card();
    if (FaceUp(t.side, t.zone)) {
        if (!IsTrapCard(card))
            DuelAct::SendZoneToGraveyard(link, t.side, t.zone);
        return 0;
    }
    DuelAct::FlipZoneCard(t.side, t.zone, 1);
    DuelAct::RevealCard(t.side, card);
    WaitFrames(t.side, 15);
    if (IsTrapCard(card)) {
        DuelAct::FlipZoneCard(t.side, t.zone, 0);
        return 0;
    }
    DuelAct::SendZoneToGraveyard(link, t.side, t.zone);
    return 0;
}

uint16_t Card478(ChainLink& link, ChainLink*)
{
    DuelAct::ReturnGraveyardCardToDeck(Side(link), link.Uid(), 1);
    return 0;
}

uint16_t Card499(ChainLink& link, ChainLink*)
{
    Place t;
    if (TargetInPlace(link, 0, t) && FaceUp(t.side, t.zone) && Duel().ZoneCardType(t.side, t.zone) == 1)
        DuelAct::SendZoneToGraveyard(link, t.side, t.zone);
    return 0;
}

uint16_t Card119(ChainLink& link, ChainLink*)
{
    Place t;
    if (!TargetInPlace(link, 0, t))
        return 0;
    const int id = Id(link);
    if ((id == 1023 || id == 1211) && !GuardCard1201(link, t.side, t.zone))
        return 0;
    DuelAct::SendZoneToGraveyard(link, t.side, t.zone);
    return 0;
}

uint16_t Card522(ChainLink& link, ChainLink*)
{
    DuelAct::DrawCards(Other(Side(link)), 2);
    return 0;
}

uint16_t Card94(ChainLink& link, ChainLink*)
{
    Place t;
    if (TargetInPlace(link, 0, t))
        DuelAct::ReturnZoneCardToHand(link, t.side, t.zone);
    return 0;
}

uint16_t Card552(ChainLink& link, ChainLink*)
{
    const int s = Side(link), z = Zone(link);
    DuelAct::SlotModifierCommand135(s, z, 552, 1);
    DuelAct::AddZoneModifier(s, CardIndexFromId(552), OwnPlace(link), static_cast<uint16_t>(13 | Other(s) << 8));
    return 0;
}

uint16_t Card561(ChainLink& link, ChainLink*)
{
    DuelAct::MillDeck(Other(Side(link)), 5, 1);
    return 0;
}

uint16_t Card579(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    Place t;
    if (!TargetInPlace(link, 0, t) || t.side != Other(s) || FaceUp(t.side, t.zone))
        return 0;
    PeekAt(t.side, t.side, t.zone);
    Cmd(CmdStateBit9, s, Zone(link));
    return 0;
}

uint16_t Card582(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link), o = Other(s);
    uint32_t mask = 0;
    for (int zone = kPileSpell; zone <= 9; ++zone)
        if (FaceUp(o, zone) && CardIdFromIndex(CardIndexOf(d.Slot(o, zone).card)) == 347)
            mask |= DuelAct::ZoneBit(o, zone);
    if (!mask)
        return 0;
    DuelAct::SendZonesToGraveyard(link, mask);
    const int e = TurnPlayer() == o ? 1 : (TurnPlayer() == s && TurnStep() == 4 ? 2 : 0);
    DuelAct::AddSideModifier(s, link.word[0], static_cast<uint16_t>(3 | e << 4));
    return 0;
}

uint16_t Card585(ChainLink& link, ChainLink*)
{
    uint32_t mask = 0;
    for (int i = 0; i < link.TargetCount() && i < kMaxTargets; ++i) {
        Place t;
        if (TargetInPlace(link, i, t) && CardEffect::TestTarget(&link, t.side, t.zone))
            mask |= DuelAct::ZoneBit(t.side, t.zone);
    }
    DuelAct::SendZonesToGraveyard(link, mask);
    return 0;
}

uint16_t Card601(ChainLink& link, ChainLink*)
{
    uint32_t mask = 0;
    for (int i = 0; i < link.TargetCount() && i < 2; ++i) {
        Place t;
        if (TargetInPlace(link, i, t))
            mask |= DuelAct::ZoneBit(t.side, t.zone);
    }
    DuelAct::ReturnZoneMaskToHand(link, mask);
    return 0;
}

uint16_t Card610(ChainLink& link, ChainLink*)
{
    DuelAct::DrawCardsEx(Other(Side(link)), 3, 1);
    return 0;
}

uint16_t Card615(ChainLink& link, ChainLink*)
{
    if (!InPlace(link))
        return 0;
    const int s = Side(link);
    Cmd(CmdStateBit9, s, Zone(link));
    DuelAct::AddZoneModifier(s, link.word[0], OwnPlace(link),
                             static_cast<uint16_t>(11 | (Duel().turnCounter & 0x7F) << 9));
    return 0;
}

uint16_t Card640(ChainLink& link, ChainLink*)
{
    const int s = Side(link), z = Zone(link);
    Place t;
    if (!InPlaceFaceUp(link) || !TargetInPlace(link, 0, t) || t.side != Other(s))
        return 0;
    DuelAct::SlotModifierCommand135(s, z, 640, 1);
    DuelAct::SlotModifierCommand135(t.side, t.zone, 640, 1);
    DuelAct::AddZoneModifier(s, link.word[0], OwnPlace(link), static_cast<uint16_t>(13 | t.side << 8));
    DuelAct::AddZoneModifier(t.side, link.word[0], t.key, static_cast<uint16_t>(13 | s << 8));
    DuelAct::SwapZoneCards(s, OwnPlace(link), t.key);
    return 0;
}

uint16_t Card651(ChainLink& link, ChainLink* below)
{
    return link.SourceKind() == 1 ? SummonFromDeck(link, 368) : Equip(link, below);
}

uint16_t Card652(ChainLink& link, ChainLink*)
{
    const uint32_t mask =
        MaskOf(0, 4, [&](int side, int zone) { return TargetFilter::Card652(link, ZoneKey(side, zone)) != 0; });
    DuelAct::SendZonesToGraveyard(link, mask);
    return 0;
}

enum Card671Step : uint16_t { k671Send = 128, k671Done = 127 };

uint16_t Card671(ChainLink& link, ChainLink*)
{
    if (Step() != k671Send)
        return 0;
    DuelAct::SendZonesToGraveyard(link, 0x7E0u << 16 * Other(Side(link)));
    return To(k671Done);
}

uint16_t Card688(ChainLink&, ChainLink*)
{
    DuelAct::SetGlobalFlag(20, 1);
    return 0;
}

namespace {

// The links below that 689 protects a trap against, by the way they name it.
enum class Threat : uint8_t { None, FirstTarget, TwoTargets, OwnSetCards };

Threat ThreatOf(int belowId)
{
    switch (belowId) {
    case 83:
    case 223:
    case 1004:
    case 1079:
    case 1134:
    case 1135:
    case 1545: return Threat::FirstTarget;
    case 585: return Threat::TwoTargets;
    case 671:
    case 1061:
    case 1062:
    case 1067: return Threat::OwnSetCards;
    default: return Threat::None;
    }
}

bool FaceDownTrap(int side, int zone)
{
    return Occupied(side, zone) && !FaceUp(side, zone) && IsTrapCard(CardIndexOf(Duel().Slot(side, zone).card));
}

} // namespace

uint16_t Card689(ChainLink& link, ChainLink* below)
{
    const int s = Side(link), z = Zone(link);
    if (!below || below->Side() == s || !InPlace(link))
        return 0;
    switch (ThreatOf(Id(*below))) {
    case Threat::None: return 0;
    case Threat::FirstTarget: {
        uint16_t place = ChainLink::kNoPlace;
        TargetStillInPlace(*below, 0, &place);
        const int side = place & 1, zone = place >> 8;
        if (zone > kPileField || !Occupied(side, zone) || (side == s && zone == z))
            return 0;
        if (IsTrapCard(CardIndexOf(Duel().Slot(side, zone).card))) {
            if (!FaceUp(side, zone))
                PeekAt(s, side, zone);
            DuelAct::SendZoneToGraveyard(link, s, z);
        }
        break;
    }
    case Threat::TwoTargets:
        for (int i = 0; i < 2 && i < below->TargetCount(); ++i) {
            const uint16_t place = DecodeTargetEntry(*below, i);
            const int side = place & 1, zone = place >> 8;
            if (zone <= kPileField && FaceDownTrap(side, zone))
                PeekAt(s, side, zone);
        }
        break;
    case Threat::OwnSetCards:
        for (int zone = kPileSpell; zone <= kPileField; ++zone)
            if (FaceDownTrap(s, zone))
                PeekAt(s, s, zone);
        break;
    }
    below->word[2] |= kLinkProtected;
    return 0;
}

uint16_t Card729(ChainLink& link, ChainLink*)
{
    Place t;
    if (TargetInPlace(link, 0, t) && Zone(link) <= kPileField && Occupied(Side(link), Zone(link)))
        DuelAct::AddZoneModifier(Side(link), OwnPlace(link), t.key, 2);
    return 0;
}

uint16_t Card730(ChainLink& link, ChainLink*)
{
    const int s = Side(link), z = Zone(link);
    Cmd(CmdStateBit9, s, z);
    Place t;
    if (!TargetInPlace(link, 0, t))
        return 0;
    const int f = Duel().FirstFreeSpellZone(s);
    if (z <= kPileField && FaceUp(s, z) && f >= 0) {
        DuelAct::MoveZoneCardToPile(link, t.side, t.zone, 1 - t.side, f);
        DuelAct::AttachWithKind(s, ZoneKey(s, f), OwnPlace(link), 5);
    } else {
        DuelAct::SendZoneCardToGraveyard(link, t.side, t.zone);
    }
    return 0;
}

uint16_t Card731(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link);
    if (TurnPlayer() != s || TurnStep() != 1) {
        Cmd(CmdStateBit9, s, Zone(link));
        return 0;
    }
    int sum = 0;
    for (int zone = 0; zone <= 4; ++zone)
        if (Occupied(s, zone))
            sum += d.ZoneAttack(s, zone);
    DuelAct::SendZonesToGraveyard(link, MonstersOf(s));
    DuelAct::DealEffectDamage(Other(s), HalfRoundUp(sum));
    return 0;
}

uint16_t Card742(ChainLink& link, ChainLink*)
{
    const int s = Side(link), z = Zone(link);
    Place t;
    if (!TargetInPlace(link, 0, t))
        return 0;
    int bits = 0, zeros = 0;
    for (int j = 0; j < 3; ++j) {
        if (Random::Below(2))
            bits |= 1 << j;
        else
            ++zeros;
    }
    Cmd(CmdCoinTossMulti, s, 0, bits, z);
    if (zeros >= 2)
        DuelAct::SendZoneToGraveyard(link, t.side, t.zone);
    if (z <= kPileField && Occupied(s, z))
        Cmd(CmdStateBit9, s, z);
    return 0;
}

uint16_t Card939(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    Place t;
    if (!TargetInPlace(link, 0, t) || !FaceUp(t.side, t.zone))
        return 0;
    const int d = Duel().ZoneAttack(t.side, t.zone);
    if (Id(link) == 1451) {
        DuelAct::SendZoneToGraveyard(link, t.side, t.zone);
        DuelAct::SetSideFlag(s, 1, 1);
        return 0;
    }
    Response::BeginBatch();
    DuelAct::SendZoneToGraveyard(link, t.side, t.zone);
    DuelAct::DealEffectDamage(Other(s), d);
    Cmd(CmdLoseLifePoints, s, d, 1);
    Response::AddOption(TurnPlayer(), 16, DuelAct::SideAmountWord(t.side, static_cast<uint16_t>(d)));
    Response::EndBatch();
    return 0;
}

uint16_t Card967(ChainLink& link, ChainLink*)
{
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone <= 4; ++zone)
            if (FaceUp(side, zone))
                DuelAct::LogCommand134(Side(link), link.word[0], ZoneKey(side, zone), 12);
    return 0;
}

uint16_t Card970(ChainLink& link, ChainLink*)
{
    const int tp = TargetPlayer(link);
    DuelAct::AddSideModifier(tp, link.word[0], tp != TurnPlayer() ? 19 : 3);
    return 0;
}

} // namespace Resolve
