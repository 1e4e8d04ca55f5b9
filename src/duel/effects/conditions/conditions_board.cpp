// The conditions that read the board, the piles, the life points and the turn: no event, no
// link below.
#include "duel/effects/conditions/condition_terms.h"
#include "duel/effects/conditions/conditions.h"
#include "duel/effects/filters/target_filters.h"
#include "duel/effects/preparations/preparations.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/summon/summon_legality.h"

using ConditionTerms::Ask;

int AlwaysOne(ChainLink&, ChainLink*, int) { return 1; }
int ZeroStub(ChainLink&, ChainLink*, int) { return 0; }

namespace Condition {

namespace {

// The hand card excluded from a hand count: the card itself when it is activated from there.
uint16_t HandExcluded(const Ask& a) { return a.fromHand ? a.Card() : 0; }

// Whether a card of the side's hand passes the test.
template <class Test>
bool HandHolds(const Ask& a, int side, Test test)
{
    const DuelPlayerState& p = a.d.Player(side);
    for (int i = 0; i < p.handCount && i < kHandCapacity; ++i)
        if (test(p.hand[i]))
            return true;
    return false;
}

int CardTypeAt(CardEntry e) { return CardTypeOf(CardIndexOf(e)); }

bool GraveyardHoldsType(const Ask& a, int side, int type) { return a.d.CountGraveyardType(side, type) > 0; }

int SpellTrapCards(const Ask& a, int faceDownOnly)
{
    return a.d.CountSpellTrapsFiltered(0, 0, faceDownOnly, 1) + a.d.CountSpellTrapsFiltered(1, 0, faceDownOnly, 1);
}

} // namespace

int Card15(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return !fromHand && a.Marked() && a.Monsters(a.Other());
}

int Card71(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    // Bit 17 is set once card 71 was activated from the hand.
    return fromHand && !a.SideFlag(a.Side(), 17) && a.FreeZone(a.Side()) && a.d.HasSpellTrapRoom(a.Side(), a.Card());
}

int Card88(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return !fromHand && a.CanTargetMonster(a.Side());
}

int Card101(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.OwnCandidates() > 0;
}

int Card119(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return !fromHand && a.FaceUp();
}

int Card170(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Deck(a.Side()) > 0;
}

int Card261(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return !fromHand && a.CanTargetMonster(a.Side(), a.Place());
}

int Card303(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (a.Source() != 2)
        return 1;
    return a.CanTargetMonster(a.Side()) ? 2 : 0;
}

int Card310(ChainLink& link, ChainLink*, int) { return link.SourceKind() == 2 ? 2 : 1; }

int Card312(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (a.Source() != 2)
        return 1;
    return a.Life(a.Side()) <= 500 ? 0 : 2;
}

int Card349(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.d.CountMonsters(a.Other()) > a.d.CountMonstersFiltered(a.Other(), 1, 0);
}

int Card401(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Life(a.Side()) >= 1000 && a.OwnCandidates() > 0;
}

int Card416(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (fromHand || a.Phase() != 1 || !a.Turn(a.Side()) || !a.FaceUp() ||
        !a.d.CanTargetZone(a.Side(), a.Side(), a.Zone()))
        return 0;
    int accepted = 0;
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone <= 4; ++zone)
            if (TargetFilter::Card416(link, ZoneKey(side, zone)))
                ++accepted;
    return accepted >= 2;
}

int Card419(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Life(a.Side()) > 5000 && a.Extra(a.Side()) > 0 && a.SpecialOk(a.Side()) && a.FreeZone(a.Side());
}

int Card424(ChainLink&, ChainLink*, int fromHand) { return fromHand ? 1 : 0; }

int Card428(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return !fromHand && a.Marked();
}

int Card489(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Life(a.Side()) > 2000;
}

int Card505(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Life(a.Side()) > 3000 && a.Extra(a.Side()) > 0;
}

int Card552(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Life(a.Side()) > 500 && a.FreeZone(a.Other());
}

int Card579(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return !fromHand && a.Phase() == 1 && a.Turn(a.Side()) && a.FaceUp() && a.Marked();
}

int Card582(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.d.FindFaceUpSpellZoneById(a.Other(), 347) >= 0;
}

int Card585(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return SpellTrapCards(a, 1) > 1;
}

int Card640(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Phase() != 3;
}

int Card651(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (a.Source() != 1)
        return 1;
    if (!a.InZone())
        return 0;
    const int linking = a.d.FindLinkingZone(a.Side(), a.Zone());
    if (linking < 0)
        return 0;
    const int p = a.Activator(), side = linking & 1, zone = linking >> 8;
    if (!a.d.CanTargetZone(p, side, zone))
        return 0;
    if (!a.FreeZone(p) && !(side == p && a.d.IsZoneUnblocked(p, zone)))
        return 0;
    if (!a.SpecialOk(p))
        return 0;
    return a.d.CountDeckById(p, 368) > 0 ? 2 : 0;
}

int Card671(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.d.CountSpellTrapsFiltered(a.Other(), 0, 0, 1) > 0;
}

int Card730(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return !fromHand && a.InZone() && a.d.SlotModifierValueKind5(a.Side(), a.Zone()) == kNoZoneKey &&
           a.d.FirstFreeSpellZone(a.Side()) >= 0 && a.Marked();
}

int Card731(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (fromHand)
        return 0;
    if (a.Phase() != 1 || !a.Turn(a.Side()))
        return 1;
    if (a.Marked())
        return 0;
    return a.d.CanTargetZone(a.Side(), a.Side(), a.Zone());
}

int Card762(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (a.Source() == 2)
        return 1;
    return a.Slot() && SlotAccess::Occupied(*a.Slot());
}

int Card845(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    const int p = a.Activator();
    if (fromHand || !a.d.CanTargetZone(p, a.Side(), a.Zone()))
        return 0;
    if (a.d.CountFreeMonsterZones(p) < (a.Side() == p ? 2 : 3) || !a.SpecialOk(p))
        return 0;
    return a.d.CountGraveyardById(p, 737) > 0 && a.d.CountGraveyardById(p, 756) > 0 &&
                   a.d.CountGraveyardById(p, 800) > 0
               ? 2
               : 0;
}

int Card954(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Life(a.Side()) > 1000;
}

int Card964(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Hand(a.Other()) > 0;
}

int Card968(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    const int need = a.Id() == 968 ? 3 : a.Id() == 1010 ? 2 : 1;
    return a.Deck(a.Activator()) >= need;
}

int Card1005(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return CardEffect::CountTargetsOfPlayer(link, a.Side()) > 1 && CardEffect::CountTargetsOfPlayer(link, a.Other()) > 0
               ? 2
               : 0;
}

int Card1011(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (!a.d.OpponentLacksCard1511(a.Side()))
        return 0;
    if (a.d.HasSideModifier(a.Side(), 1551))
        return a.Monsters(a.Side());
    return a.OwnCandidates() > 0;
}

int Card1017(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (fromHand)
        return 0;
    const bool window =
        (a.Phase() == 3 && a.Turn(a.Other())) || (a.Turn(a.Side()) && (a.Phase() == 2 || a.Phase() == 4));
    if (window && HandHolds(a, a.Side(), [&](CardEntry e) { return CanNormalSummon(a.Side(), CardIndexOf(e)) != 0; }))
        return 2;
    return a.Source() == 1 ? 0 : 1;
}

int Card1023(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return HasEnoughMatchingHandCards(a.Side(), 1, HandExcluded(a), 0, 0) != 0;
}

int Card1024(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (!a.d.OpponentLacksCard1511(a.Side()))
        return 0;
    if (a.d.HasSideModifier(a.Side(), 1551))
        return a.Monsters(a.Side());
    return a.Graveyard(0) > 0 || a.Graveyard(1) > 0;
}

int Card1025(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return HandHolds(a, a.Side(), [](CardEntry e) { return CardIndexOf(e) != 0 && CardTypeAt(e) <= 20; });
}

int Card1027(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Monsters(a.Other()) && a.FreeZone(a.Side());
}

int Card1059(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.CanTargetMonster(a.Side()) && a.CanTargetMonster(a.Other());
}

int Card1064(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return !fromHand && a.Phase() == 1 && (a.Monsters(0) || a.Monsters(1));
}

int Card1067(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (!HasEnoughMatchingHandCards(a.Side(), 5, HandExcluded(a), 0, 0))
        return 0;
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone <= kPileField; ++zone)
            if (!a.d.IsZoneEmpty(side, zone) && (zone >= kPileSpell || !a.d.IsSpellImmuneZone(side, zone)))
                return 1;
    return 0;
}

int Card1070(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return static_cast<unsigned>(Prepare::ActivationLifeCost(a.Side(), a.Card())) < a.Life(a.Side()) &&
           a.Hand(a.Other()) > 0;
}

int Card1072(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return !a.FaceUpOnField(1151) && HasEnoughMatchingHandCards(a.Side(), 2, HandExcluded(a), 0, 0);
}

int Card1081(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.OwnCandidates() >= 5;
}

int Card1091(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return GraveyardHoldsType(a, a.Other(), 22);
}

int Card1097(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.FaceUpMonsters(0) || a.FaceUpMonsters(1);
}

int Card1147(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.d.CountGraveyardMonsters(a.Side()) >= 5 && a.OwnCandidates() > 0;
}

int Card1150(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone <= 4; ++zone) {
            const FieldSlot& s = a.d.Slot(side, zone);
            if (!SlotAccess::Occupied(s))
                continue;
            if (SlotAccess::FaceUp(s) ? DuelState::IsEffectMonster(CardIndexOf(s.card)) != 0
                                      : (s.state & kSlotDefence) != 0)
                return 1;
        }
    return 0;
}

int Card1161(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (a.Source() != 1)
        return 1;
    return a.Phase() == 1 && a.Turn(a.Other()) && a.Life(a.Side()) > 500 && a.Hand(a.Other()) > 0;
}

int Card1181(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.d.CountMonstersFiltered(0, 1, 0) + a.d.CountMonstersFiltered(1, 1, 0) > 1;
}

int Card1183(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (a.Life(a.Side()) <= 1000)
        return 0;
    for (int zone = 0; zone <= kPileField; ++zone) {
        const FieldSlot& s = a.d.Slot(a.Other(), zone);
        if (SlotAccess::Occupied(s) && !SlotAccess::FaceUp(s))
            return 1;
    }
    return 0;
}

int Card1203(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.FaceUpMonsters(a.Side());
}

int Card1204(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.FaceUpMonsters(a.Other());
}

int Card1205(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Hand(a.Other()) > 0 && a.Hand(a.Side()) - fromHand > 0;
}

int Card1211(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    const int s = a.Side();
    return a.Monsters(a.Other()) && (a.d.CountFaceUpOnSide(s, 34) > 0 || a.d.CountFaceUpOnSide(s, 1210) > 0 ||
                                     a.d.CountFaceUpOnSide(s, 2034) > 0);
}

int Card1213(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return CardEffect::CountTargetsOfPlayer(link, a.Other()) > 0 && CardEffect::CountTargetsOfPlayer(link, a.Side()) > 0
               ? 2
               : 0;
}

int Card1220(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Phase() == 2;
}

int Card1221(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Deck(a.Side()) >= a.Hand(a.Side()) - fromHand;
}

int Card1246(ChainLink&, ChainLink*, int) { return 2; }

int Card1248(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Phase() == 2 && a.FaceUpMonsters(a.Other());
}

int Card1257(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.d.CountDeckById(a.Side(), 1258) > 0;
}

int Card1302(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Life(a.Other()) <= 3000;
}

int Card1303(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    const int hand = a.Hand(a.Side());
    return !fromHand && a.Hand(a.Other()) > 5 && hand < 3 && a.Deck(a.Side()) >= 5 - hand;
}

int Card1312(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Phase() == 2 && !a.SideFlag(a.Side(), 19);
}

int Card1316(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (!a.Monsters(a.Side()))
        return 0;
    // A card of the other side's deck in this hand makes the card refuse.
    return !HandHolds(a, a.Side(), [&](CardEntry e) { return CardUidOf(e) != a.link.Uid() && OwnerOf(e) != a.Side(); });
}

int Card1320(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.d.CountFreeMonsterZones(0) + a.d.CountFreeMonsterZones(1) > 1;
}

int Card1324(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (fromHand)
        return 0;
    if (a.d.FindHandSpell(a.Side()) >= 0)
        return 2;
    return a.Source() == 1 ? 0 : 1;
}

int Card1421(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (a.Phase() == 5)
        return a.OwnCandidates() > 0;
    if (a.FaceUpOnField(1107))
        return 0;
    return HasEnoughMatchingHandCards(a.Side(), 1, HandExcluded(a), 1, 0) != 0;
}

int Card1423(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.d.IsFieldCardActive(333);
}

int Card1429(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return !(a.Source() == 1 && a.Deck(a.Activator()) == 0);
}

int Card1430(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (a.Source() != 2)
        return a.d.CanTargetZone(a.Activator(), a.Side(), a.Zone());
    // The card acts from outside the field through the side-wide registration it left.
    if (fromHand || !a.Turn(a.Side()) || (a.d.duelFlags & 1))
        return 0;
    return a.d.HasSideModifier(a.Side(), a.Id()) && a.OwnCandidates() > 0;
}

int Card1432(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.d.CountTargetableMonsters(a.Side(), kNoZoneKey) >= 2;
}

int Card1435(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Deck(a.Side()) >= 3;
}

int Card1436(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Hand(a.Side()) > 1;
}

int Card1510(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return !fromHand && a.Hand(a.Side()) > 0 && !a.FaceUpOnField(1107);
}

int Card1513(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (fromHand || !a.d.OpponentLacksCard1511(a.Side()) || !a.Marked())
        return 0;
    if (a.d.HasSideModifier(a.Side(), 1551))
        return a.d.CountMonsters(a.Side()) > 1;
    return a.OwnCandidates() > 0;
}

int Card1514(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Source() == 2 && a.d.FirstFreeSpellZone(a.Side()) >= 0 &&
           a.d.FindGraveyardUid(a.Side(), a.link.Uid()) >= 0;
}

int Card1521(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return SpellTrapCards(a, 0) > 1;
}

int Card1524(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.OwnCandidates() > 1;
}

int Card1527(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (fromHand)
        return 0;
    for (int side = 0; side < 2; ++side)
        for (int zone = kPileSpell; zone <= 9; ++zone) {
            const uint16_t card = CardIndexOf(a.d.Slot(side, zone).card);
            if (card != 0 && CanCardUseZone(side, zone, card))
                return 1;
        }
    return 0;
}

int Card1532(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (fromHand)
        return 0;
    if (a.d.OpponentLacksCard1511(a.Side())) {
        const int n =
            a.d.HasSideModifier(a.Side(), 1551) ? a.d.CountMonsters(a.Side()) : a.d.CountGraveyardMonsters(a.Side());
        if (n > 0)
            for (int side = 0; side < 2; ++side)
                for (int zone = 0; zone <= 4; ++zone) {
                    const FieldSlot& s = a.d.Slot(side, zone);
                    const int level = CardLevel(CardIndexOf(s.card));
                    if (SlotAccess::Occupied(s) && SlotAccess::FaceUp(s) && level >= 1 && level <= n)
                        return 2;
                }
    }
    return a.Source() == 1 ? 0 : 3;
}

int Card1534(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return !fromHand && a.d.CountGraveyardMonsters(a.Side()) > 0;
}

int Card1549(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return !a.FaceUpOnField(1107) && a.OwnCandidates() >= 5;
}

} // namespace Condition
