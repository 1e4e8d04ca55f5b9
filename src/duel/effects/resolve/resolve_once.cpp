// The handlers that act in one call: life points, draws, modifiers, equips and the changes of
// position over the board.
#include "duel/effects/filters/target_filters.h"
#include "duel/effects/resolve/resolve.h"
#include "duel/effects/resolve/resolve_terms.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/state/card_db.h"

using namespace ResolveTerms;

namespace Resolve {

namespace {

constexpr int kTrapType = 21;

uint16_t ZoneKey(int side, int zone) { return static_cast<uint16_t>(zone << 8 | (side & 1)); }
uint16_t OwnKey(const ChainLink& link) { return ZoneKey(Side(link), Zone(link)); }

bool IsTrap(uint16_t cardIndex) { return CardTypeOf(cardIndex) == kTrapType; }

// Calls fn(side, zone) for every occupied monster zone of both sides.
template <class Fn>
void ForEachMonster(Fn fn)
{
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone <= 4; ++zone)
            if (Occupied(side, zone))
                fn(side, zone);
}

struct Amount {
    uint16_t card;
    int value;
};

int AmountOf(std::initializer_list<Amount> amounts, int id)
{
    for (const Amount& a : amounts)
        if (a.card == id)
            return a.value;
    return 0;
}

} // namespace

uint16_t Nothing(ChainLink&, ChainLink*) { return 0; }

uint16_t Card82(ChainLink& link, ChainLink*)
{
    if (!InPlaceFaceUp(link))
        return 0;
    Cmd(CmdStateBit9, Side(link), Zone(link));
    ForEachMonster([&](int side, int zone) {
        if (FaceUp(side, zone) && Duel().ZoneCardType(side, zone) == 2)
            DuelAct::AddZoneModifier(Side(link), OwnKey(link), ZoneKey(side, zone), 6);
    });
    return 0;
}

uint16_t Card83(ChainLink& link, ChainLink*)
{
    uint16_t place = 0;
    if (!TargetStillInPlace(link, 0, &place))
        return 0;
    const int ts = place & 1, tz = place >> 8;
    const uint16_t card = CardIndexOf(Duel().Slot(ts, tz).card);
    if (!FaceUp(ts, tz)) {
        DuelAct::FlipZoneCard(ts, tz, 1);
        DuelAct::RevealCard(ts, card);
        WaitFrames(ts, 15);
        if (!IsTrap(card) || Protected(link)) {
            DuelAct::FlipZoneCard(ts, tz, 0);
            return 0;
        }
    } else if (!IsTrap(card)) {
        return 0;
    }
    DuelAct::SendZoneToGraveyard(link, ts, tz);
    return 0;
}

uint16_t Card88(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link), o = Other(s), tp = TargetPlayer(link);
    const int id = Id(link);
    int side = o, amount = 0;
    switch (id) {
    case 88: amount = link.word[3]; break;
    case 265: amount = 500 * d.CountSpellTrapsFiltered(o, 0, 0, 1); break;
    case 1032: amount = 500 * d.CountMonsters(o); break;
    case 1039:
        side = tp;
        amount = 200 * d.Player(tp).handCount;
        break;
    case 342:
    case 343:
    case 344:
    case 345:
    case 1007:
        side = tp;
        amount = AmountOf({{342, 200}, {343, 500}, {344, 600}, {345, 800}, {1007, 300}}, id);
        break;
    default:
        amount = AmountOf({{1435, 800}, {1436, 800}, {489, 1000}, {533, 1000}, {511, 500}, {1432, 1200}}, id);
        break;
    }
    DuelAct::DealEffectDamage(side, amount);
    return 0;
}

uint16_t Card101(ChainLink& link, ChainLink*)
{
    if (link.TargetCount() != 2)
        return 0;
    const CardEntry entry = link.word[3] | static_cast<CardEntry>(link.word[4]) << 16;
    const int s = Side(link);
    if (Duel().FindGraveyardUid(s, CardUidOf(entry)) >= 0)
        DuelAct::ReturnGraveyardCardToHand(link, s, entry);
    return 0;
}

uint16_t Card113(ChainLink& link, ChainLink*)
{
    if (Id(link) == 1045 && !InPlace(link))
        return 0;
    if (link.SourceKind() == 1)
        Choice::RequestKind3(Other(Side(link)), 1, 1);
    return 0;
}

uint16_t Card161(ChainLink& link, ChainLink*)
{
    ShuffleDeck(Side(link));
    return 0;
}

uint16_t Card219(ChainLink& link, ChainLink*)
{
    DuelAct::DrawCards(Side(link), 1);
    return 0;
}

uint16_t Card261(ChainLink& link, ChainLink*)
{
    DuelAct::AddZoneModifier(Side(link), link.Card(), OwnKey(link), 12);
    return 0;
}

uint16_t Equip(ChainLink& link, ChainLink*)
{
    if (!InPlace(link))
        return 0;
    uint16_t target = 0;
    if (!TargetStillInPlace(link, 0, &target) || !TargetFilter::EquipActive(link, target) ||
        (Negated(link) && IsTrap(link.Card()))) {
        MarkToGraveyard(link);
        return 0;
    }
    const int s = Side(link);
    DuelAct::AttachToZone(s, OwnKey(link), target);
    if (Id(link) == 962 || Id(link) == 1448)
        Cmd(CmdSlotValue, s, Zone(link), link.word[4]);
    return 0;
}

uint16_t Card303(ChainLink& link, ChainLink* below)
{
    if (link.SourceKind() != 2)
        return Equip(link, below);
    DuelAct::ReturnGraveyardCardToDeck(Side(link), link.Uid(), 1);
    return 0;
}

uint16_t Card310(ChainLink& link, ChainLink* below)
{
    if (link.SourceKind() != 2)
        return Equip(link, below);
    DuelAct::DealEffectDamage(Other(Side(link)), 500);
    return 0;
}

uint16_t Card319(ChainLink& link, ChainLink*)
{
    uint16_t place = 0;
    if (!TargetStillInPlace(link, 0, &place))
        return 0;
    const int ts = place & 1, tz = place >> 8;
    if (!GuardCard1201(link, ts, tz))
        return 0;
    if (Defence(ts, tz))
        DuelAct::ChangePositionCheckedObj(link, ts, tz, FaceUp(ts, tz) ? 0 : 1, 1);
    return 0;
}

uint16_t Card328(ChainLink& link, ChainLink*)
{
    if (!InPlace(link))
        return 0;
    ForEachMonster([&](int side, int zone) {
        if (FaceUp(side, zone) && !Defence(side, zone) && Duel().ZoneCardType(side, zone) == 1)
            DuelAct::ChangePositionCheckedObj(link, side, zone, 0, 0);
    });
    return 0;
}

uint16_t FieldCard(ChainLink& link, ChainLink*)
{
    if (!InPlace(link))
        return 0;
    DuelState& d = Duel();
    const int s = Side(link), o = Other(s);
    const uint16_t old = CardIndexOf(d.Slot(o, kPileField).card);
    const bool oldFaceUp = FaceUp(o, kPileField);
    if (oldFaceUp)
        DuelAct::SendZoneToGraveyard(link, o, kPileField);
    ForEachMonster([&](int side, int zone) {
        if (FaceUp(side, zone))
            DuelAct::AddZoneModifier(s, OwnKey(link), ZoneKey(side, zone), 8);
    });
    // The opponent's face-up copy gave way to the same terrain: nothing changes on the screen. A
    // set copy stays and never made the terrain, so the terrain is still to be made.
    if (old != 0 && oldFaceUp && old == link.Card())
        return 0;
    Cmd(CmdFieldTerrain, s, FieldCardCode(Id(link)), 1);
    if (old != 0 && CardIdFromIndex(old) == 333) {
        uint32_t mask = 0;
        for (int side = 0; side < 2; ++side)
            for (int zone = kPileSpell; zone <= kPileField; ++zone) {
                const FieldSlot& slot = d.Slot(side, zone);
                if (FaceUp(side, zone) && CardIdFromIndex(CardIndexOf(slot.card)) == 1423 && !(slot.flags & 0x20))
                    mask |= DuelAct::ZoneBit(side, zone);
            }
        if (mask)
            DuelAct::SendZonesToGraveyard(link, mask);
    }
    return 0;
}

uint16_t Card337(ChainLink& link, ChainLink*)
{
    DuelAct::GainLifePoints(
        TargetPlayer(link),
        AmountOf({{337, 200}, {338, 500}, {339, 600}, {340, 800}, {341, 1000}, {1006, 400}}, Id(link)));
    return 0;
}

uint16_t Card346(ChainLink& link, ChainLink*)
{
    DuelAct::DealEffectDamage(Other(Side(link)), 1000);
    DuelAct::DealEffectDamage(Side(link), 500);
    return 0;
}

uint16_t Card348(ChainLink& link, ChainLink*)
{
    uint16_t target = 0;
    if (!InPlace(link) || !TargetStillInPlace(link, 0, &target))
        return 0;
    DuelAct::AddZoneModifier(Side(link), OwnKey(link), target, Id(link) == 348 ? 2 : 6);
    return 0;
}

uint16_t Card349(ChainLink& link, ChainLink*)
{
    FlipFaceDownMonsters(link, Other(Side(link)));
    return 0;
}

uint16_t Card370(ChainLink& link, ChainLink*)
{
    Cmd(CmdStateBit9, Side(link), Zone(link));
    Cmd(CmdAttackerAtkZero, Side(link));
    return 0;
}

uint16_t Card401(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    CardEntry entry = 0;
    if (Duel().CopyGraveyardCard(s, CardIndexFromId(1003), entry) ||
        Duel().CopyGraveyardCard(s, CardIndexFromId(1034), entry))
        DuelAct::ReturnGraveyardCardToHand(link, s, entry);
    return 0;
}

uint16_t Card416(ChainLink& link, ChainLink*)
{
    uint32_t mask = 0;
    for (int i = 0; i < 2; ++i) {
        uint16_t place = 0;
        if (TargetStillInPlace(link, i, &place) && TargetFilter::Card416(link, place))
            mask |= DuelAct::ZoneBit(place & 1, place >> 8);
    }
    DuelAct::SendZonesToGraveyard(link, mask);
    return 0;
}

uint16_t Card461(ChainLink& link, ChainLink*)
{
    if (link.SourceKind() == 2)
        DuelAct::LoseLifePointsQuiet(Side(link), 5000);
    else
        DuelAct::GainLifePoints(Side(link), 3000);
    return 0;
}

uint16_t Card462(ChainLink& link, ChainLink*)
{
    DuelAct::DrawCards(Side(link), 2);
    return 0;
}

uint16_t Card1315(ChainLink& link, ChainLink*)
{
    const int s = Side(link);
    DuelAct::GainLifePoints(s, 1000);
    if (Id(link) == 1315)
        DuelAct::GainLifePoints(Other(s), 1000);
    return 0;
}

} // namespace Resolve
