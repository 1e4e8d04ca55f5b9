// The conditions of the cards that bring monsters: special summons allowed, a free zone, and
// a card to bring.
#include "duel/effects/conditions/condition_terms.h"
#include "duel/effects/conditions/conditions.h"
#include "duel/effects/fusion/fusion.h"
#include "duel/rules/engine/duel_help.h"

using ConditionTerms::Ask;

namespace Condition {

namespace {

// The test of card 1095: a summon of one of the card's candidates.
bool CanBringCandidate(const Ask& a) { return a.SpecialOk(a.Side()) && a.FreeZone(a.Side()) && a.OwnCandidates() > 0; }

// The card lies in a graveyard as a monster that may be summoned from there: its summon
// condition met, and card 954 active on the side when the card needs it.
bool SummonableFromGraveyard(const Ask& a, int uid)
{
    for (int side = 0; side < 2; ++side) {
        const int at = a.d.FindGraveyardUid(side, uid);
        if (at < 0 || at >= kGraveyardCapacity)
            continue;
        const CardEntry e = a.d.Player(side).graveyard[at];
        const uint16_t index = CardIndexOf(e);
        return IsMonsterCard(index) && DuelState::IsSummonConditionMet(e) &&
               (!DuelState::IsSummonExemptByCard954(index) || a.d.IsCard954Active(a.Side()));
    }
    return false;
}

} // namespace

int Card81(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (fromHand || a.Source() == 2 || !a.InZone())
        return 0;
    const int p = a.Activator();
    const int partner = a.Id() == 81 ? 741 : 391;
    if (!a.d.CanTargetZone(p, a.Side(), a.Zone()) || !a.SpecialOk(p) ||
        a.d.CountZoneModifiersFromCard(a.Side(), a.Zone(), 657) == 0 ||
        a.d.IsNegatedByCard1162(CardIndexFromId(static_cast<uint32_t>(partner)), -1) ||
        a.d.CountDeckById(p, partner) == 0)
        return 0;
    return a.FreeZone(p) || (a.Side() == p && a.d.IsZoneUnblocked(p, a.Zone()));
}

int Card317(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.SpecialOk(a.Side()) && a.FreeZone(a.Side()) &&
           (a.d.CountFaceUpBothSides(61) > 0 || a.d.CountFaceUpBothSides(1249) > 0);
}

int Card945(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return !fromHand && a.Phase() == 3 && a.Turn(a.Other()) && a.d.CountFreeMonsterZones(a.Side()) >= 2 &&
           a.OwnCandidates() >= 2 && a.SpecialOk(a.Side());
}

int Card966(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (!a.FreeZone(a.Side()) || !a.SpecialOk(a.Side()) || !a.FaceUpOnField(740))
        return 0;
    const DuelPlayerState& p = a.d.Player(a.Side());
    for (int i = 0; i < p.handCount && i < kHandCapacity; ++i) {
        const uint16_t index = CardIndexOf(p.hand[i]);
        if (CardTypeOf(index) == 1 && !DuelState::CannotNormalSummon(index))
            return 1;
    }
    return 0;
}

int Card1003(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    const int p = a.Activator();
    if (!a.SpecialOk(p))
        return 0;
    if (IsLocalSide(a.d, p))
        DuelHelp::SetTopic(14);
    const DuelPlayerState& player = a.d.Player(p);
    for (int i = 0; i < player.extraCount && i < kExtraCapacity; ++i) {
        FusionPlace places[3];
        if (Fusion::CanSummon(p, CardIndexOf(player.extra[i]), places))
            return 1;
    }
    return 0;
}

int Card1008(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.FreeZone(a.Side()) && a.SpecialOk(a.Side()) && !a.FaceUpOnField(1026) && a.OwnCandidates() > 0;
}

int Card1054(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (a.Source() != 2)
        return 1;
    if (fromHand || !a.Turn(a.Side()) || (a.d.duelFlags & 1))
        return 0;
    return a.SpecialOk(a.Side()) && a.FreeZone(a.Side()) && a.SideFlag(a.Side(), 24) &&
           a.d.HasSideModifier(a.Side(), a.Id()) && a.OwnCandidates() > 0;
}

int Card1095(ChainLink& link, ChainLink* below, int fromHand) { return CanBringCandidate(Ask(link, below, fromHand)); }

int Card1108(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.SpecialOk(a.Side());
}

int Card1159(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (!a.SpecialOk(a.Side()))
        return 0;
    for (int side = 0; side < 2; ++side)
        if (!a.FreeZone(side) || a.Candidates(side, 1159) == 0)
            return 0;
    return 1;
}

int Card1160(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Life(a.Side()) > 800 && CanBringCandidate(a);
}

int Card1212(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.FreeZone(a.Side()) && a.SpecialOk(a.Side()) && !a.SideFlag(a.Side(), 16) && a.OwnCandidates() > 0;
}

int Card1232(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return !a.FaceUpOnField(1418) && a.SpecialOk(a.Side());
}

int Card1241(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.FreeZone(a.Side()) && a.SpecialOk(a.Side()) && a.OwnCandidates() > 0;
}

// Its effect equips it from the graveyard: its selection refuses every other use, and by then an
// activation from the hand would already have put it face up in a zone, where it would stay,
// equipping nothing. So it is offered only as the trigger of its trip to the graveyard.
int Card1242(ChainLink& link, ChainLink*, int) { return link.SourceKind() == 2 ? 1 : 0; }

int Card1245(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return !a.SideFlag(a.Side(), 16) && a.d.CountFreeMonsterZones(a.Side()) >= 4 && a.SpecialOk(a.Side());
}

int Card1340(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (!a.SpecialOk(a.Side()) || !a.FreeZone(a.Side()))
        return 0;
    const int m = a.d.FindSideModifier(a.Side(), 1340);
    if (m < 0 || m >= kModifierCapacity)
        return 0;
    // The registration's value byte names the card to bring back.
    const int uid = ModifierValue(a.d.Slot(a.Side(), kSideSlot).modKind[m]);
    return SummonableFromGraveyard(a, uid);
}

int Card1414(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (!a.FreeZone(a.Side()) || !a.SpecialOk(a.Side()))
        return 0;
    const DuelPlayerState& p = a.d.Player(a.Side());
    bool monster = false;
    int others = 0;
    for (int i = 0; i < p.handCount && i < kHandCapacity; ++i) {
        const uint16_t index = CardIndexOf(p.hand[i]);
        if (IsMonsterCard(index)) {
            monster = monster || CanUseFromGraveyardRule(a.Side(), index);
        } else if (!(fromHand && CardUidOf(p.hand[i]) == a.link.Uid())) {
            ++others;
        }
    }
    return monster && others >= 2;
}

int Card1512(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return !fromHand && a.OwnCandidates() > 0 && a.CanTargetMonster(a.Side(), a.Place()) && a.SpecialOk(a.Side());
}

int Card1520(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Candidates(a.Other(), 1520) > 0 && a.FreeZone(a.Other()) && a.SpecialOk(a.Other());
}

int Card1547(ChainLink& link, ChainLink* below, int fromHand)
{
    return link.SourceKind() == 1 ? Card1003(link, below, fromHand) : 1;
}

} // namespace Condition
