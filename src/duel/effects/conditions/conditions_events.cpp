// The conditions that answer an event (the response option kind the link answers and its
// argument), the battle under way, or the link below.
#include "duel/effects/conditions/condition_terms.h"
#include "duel/effects/conditions/conditions.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/battle/battle_words.h"
#include "duel/rules/chain/response_options.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/summon/summon_legality.h"

using ConditionTerms::ActivatorOf;
using ConditionTerms::Ask;
using ConditionTerms::IdOf;
using ConditionTerms::PlaceSide;
using ConditionTerms::PlaceZone;

int CanRedirectTarget(const ChainLink* link, int side, int zone)
{
    if (!link || zone < 0 || zone > kPileField || Duel().IsZoneEmpty(side, zone))
        return 0;
    if (DecodeTargetEntry(*link, 0) == ZoneKey(side, zone))
        return 0;
    ChainLink copy = *link; // a filter may use the link as scratch
    return CardEffect::TestTarget(&copy, side, zone);
}

namespace Condition {

namespace {

// The battle under way: the attacker's side and zone, the target's side and zone.
struct Battle {
    int attackerSide, attackerZone, targetSide, targetZone;
    bool direct;
};

Battle CurrentBattle(const DuelState& d)
{
    const uint16_t f = d.battleFlags;
    return {BattleFlags::AttackerSide(f), BattleFlags::AttackerZone(f), BattleFlags::TargetSide(f),
            BattleFlags::TargetZone(f), (f & kBattleFlagDirect) != 0};
}

bool AttackerActive(const Ask& a, const Battle& b)
{
    return b.attackerZone <= 4 && a.d.ZoneHasActiveCard(b.attackerSide, b.attackerZone);
}

// A link below standing in a zone, activated as the card itself, and not card 1539.
bool BelowIsActivatedZoneCard(const ChainLink* below)
{
    return below && below->Pile() <= kPileField && below->SourceKind() == 0 && IdOf(*below) != 1539;
}

int BelowType(const ChainLink& below) { return CardTypeOf(below.Card()); }

// A trap card at a place (zone << 8 | side) other than the asking card's own.
bool TrapAtOtherPlace(const Ask& a, uint16_t place)
{
    const int side = place & 1, zone = place >> 8;
    if (zone > kPileField || place == a.Place())
        return false;
    const uint16_t card = CardIndexOf(a.d.Slot(side, zone).card);
    return card != 0 && CardTypeOf(card) == 21;
}

// The occupied place (side bit 8, zone bits 9-12) an argument names; false when it names none.
bool ArgPlace(uint32_t value, int& side, int& zone)
{
    side = PlaceSide(value);
    zone = PlaceZone(value);
    return zone >= 0 && !Duel().IsZoneEmpty(side, zone);
}

bool FaceUpActive(const Ask& a, int side, int zone)
{
    const FieldSlot& s = a.d.Slot(side, zone);
    return SlotAccess::Occupied(s) && SlotAccess::FaceUp(s) && a.d.ZoneHasActiveCard(side, zone);
}

} // namespace

int Card57(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return !a.Turn(a.Side()) && a.Answers(13);
}

int Card370(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    const Battle b = CurrentBattle(a.d);
    return a.Answers(13) && a.Marked() && b.attackerSide == a.Other() && b.targetSide == a.Side() &&
           b.targetZone == a.Zone() && AttackerActive(a, b);
}

int Card650(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (fromHand)
        return 0;
    if (!a.Answers(18))
        return 1;
    const int side = a.ArgByte(0), zone = a.ArgByte(1);
    if (side != a.Other() || zone > kPileField)
        return 1;
    const FieldSlot& s = a.d.Slot(side, zone);
    return SlotAccess::Occupied(s) && !(s.state & kSlotDefence) && a.d.ZoneHasActiveCard(side, zone) ? 2 : 1;
}

int Card680(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    int side = 0, zone = 0;
    if (!(a.Answers(5) || a.Answers(6)) || !ArgPlace(a.Arg(), side, zone) || side != a.Other() ||
        !FaceUpActive(a, side, zone))
        return 0;
    switch (a.Id()) {
    case 680: return a.d.ZoneDefense(side, zone) <= 500;
    case 681: return a.d.ZoneAttack(side, zone) <= 500;
    default: return a.d.ZoneAttack(side, zone) >= 1000;
    }
}

int Card685(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (fromHand || !a.Answers(18) || a.ArgByte(0) == a.Side())
        return 0;
    switch (a.Id()) {
    case 685: return a.d.CountMonstersFiltered(a.Other(), 1, 1) > 0;
    case 990: return a.Monsters(a.Side()) && a.FreeZone(a.Side());
    default: return a.d.CountMonstersFiltered(a.Other(), 0, 1) > 0;
    }
}

int Card689(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (fromHand || !below || ActivatorOf(*below) != a.Other())
        return 0;
    switch (IdOf(*below)) {
    case 83:
    case 223:
    case 1004:
    case 1079:
    case 1134:
    case 1135: return TrapAtOtherPlace(a, DecodeTargetEntry(*below, 0));
    case 585:
        return TrapAtOtherPlace(a, DecodeTargetEntry(*below, 0)) || TrapAtOtherPlace(a, DecodeTargetEntry(*below, 1));
    case 671:
    case 1061:
    case 1062:
    case 1067:
        for (int zone = kPileSpell; zone <= 9; ++zone)
            if (TrapAtOtherPlace(a, ZoneKey(a.Side(), zone)))
                return 1;
        return 0;
    case 1545: {
        const uint16_t place = DecodeTargetEntry(*below, 0);
        if (TrapAtOtherPlace(a, place))
            return 1;
        const int side = place & 1, zone = place >> 8;
        if (zone <= kPileField && place != a.Place()) {
            const uint16_t card = CardIndexOf(a.d.Slot(side, zone).card);
            if (card != 0)
                a.d.CanActivateAtHandRule(side, zone, card); // may set the help topic
        }
        return 0;
    }
    default: return 0;
    }
}

int Card735(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Answers(19) && a.ArgByte(0) != a.ArgByte(2) && a.Defence();
}

int Card950(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (fromHand || !a.Answers(21) || !a.SpecialOk(a.Side()))
        return 0;
    // A monster destroyed in battle on its way to the graveyard.
    auto toGraveyard = [](uint32_t v) {
        return (v & 1u << 14) && BattleWords::LeftInBattle(v) && (v >> 18 & 0xF) == kPileGraveyard;
    };
    int entries = 0;
    for (int i = 0; i < Response::PendingCount(); ++i)
        if (Response::PendingKind(i) == 21 && toGraveyard(Response::PendingValue(i)))
            ++entries;
    if (entries != 1 || !toGraveyard(a.Arg()))
        return 0;
    const int uid = a.ArgByte(0);
    const uint32_t loc = a.d.FindCardByUid(uid);
    if (loc == kLocationNotFound || (loc >> 8 & 0xFF) != kPileGraveyard)
        return 0;
    const int side = static_cast<int>(loc & 1), at = static_cast<int>(loc >> 16);
    if (at >= kGraveyardCapacity)
        return 0;
    const CardEntry e = a.d.Player(side).graveyard[at];
    const uint16_t index = CardIndexOf(e);
    if (!IsMonsterCard(index) || !DuelState::IsSummonConditionMet(e) ||
        (DuelState::IsSummonExemptByCard954(index) && !a.d.IsCard954Active(a.Side())))
        return 0;
    return a.FreeZone(PlaceSide(a.Arg()));
}

int Card960(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    const Battle b = CurrentBattle(a.d);
    return a.Answers(18) && b.attackerSide == a.Other() && AttackerActive(a, b);
}

int Card969(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    int side = 0, zone = 0;
    if (!(a.Answers(5) || a.Answers(6) || a.Answers(7)) || !ArgPlace(a.link.word[8], side, zone) ||
        !FaceUpActive(a, side, zone))
        return 0;
    return a.d.ZoneAttack(side, zone) <= 2000 ? 2 : 0;
}

int Card1019(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (fromHand || !BelowIsActivatedZoneCard(below))
        return 0;
    const int id = IdOf(*below);
    const bool otherSide = below->Side() != a.Side();
    const int type = BelowType(*below);
    switch (a.Id()) {
    case 1019: return id == 335 && otherSide;
    case 1021: return id == 1008 && otherSide;
    case 1022: return id == 336 && otherSide;
    case 1062: return id == 671 && otherSide;
    case 1029: return type == 22 && HasEnoughMatchingHandCards(a.Side(), 1, 0, 0, 0);
    case 1030: return type == 21 && a.Life(a.Side()) > 1000;
    case 1247: {
        const bool listed = (id >= 337 && id <= 345) || id == 968 || id == 970 || id == 1006 || id == 1007 ||
                            id == 1010 || id == 1014 || id == 1025 || id == 1039 || id == 1070 || id == 1071 ||
                            id == 1077;
        if (!listed)
            return 0;
        if (id == 1014 || id == 1070 || id == 1071 || id == 1077)
            return a.Hand(a.Side()) > 0;
        if (id == 1025)
            return a.Hand(a.Other()) > 0;
        return 1;
    }
    case 1321: return type == 22 && otherSide;
    case 1525:
        return !a.Turn(a.Activator()) && ActivatorOf(*below) != a.Activator() && type == 22 &&
               a.d.CanTargetZone(a.Activator(), a.Side(), a.Zone());
    case 1531: return type == 22 && DuelState::IsConditionListCard(*below);
    default: return 0;
    }
}

int Card1028(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (fromHand)
        return 0;
    int side = 0, zone = 0;
    if ((a.Answers(32) || a.Answers(33) || a.Answers(34)) && ArgPlace(a.Arg(), side, zone))
        return 1;
    return BelowIsActivatedZoneCard(below) && BelowType(*below) > 20;
}

int Card1031(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    int side = 0, zone = 0;
    return !fromHand && (a.Answers(32) || a.Answers(33) || a.Answers(34)) && ArgPlace(a.Arg(), side, zone) &&
           a.CanTargetMonster(a.Side(), ZoneKey(side, zone));
}

int Card1073(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (fromHand || !below || below->Pile() <= 4 || below->SourceKind() == 2 ||
        !DuelState::IsConditionListCard(*below) || ActivatorOf(*below) != a.Other() || BelowType(*below) != 22)
        return 0;
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone <= 4; ++zone)
            if (a.d.ZoneHasActiveCard(side, zone) && CanRedirectTarget(below, side, zone))
                return 1;
    return 0;
}

int Card1134(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    const uint32_t v = a.Arg();
    if (fromHand || !a.Answers(28) || PlaceSide(v) != a.Side() || static_cast<int>(v >> 17 & 1) == a.Side())
        return 0;
    const int zone = static_cast<int>(v >> 9 & 0xF), destination = static_cast<int>(v >> 18 & 0xF);
    const uint16_t card = CardIndexOf(a.d.CardWordAtUid(a.ArgByte(0)));
    const bool trap = CardTypeOf(card) == 21, moved = (v >> 22 & 1) != 0;
    switch (a.Id()) {
    case 1134: return zone >= 5 && !trap && !moved && destination == kPileGraveyard;
    case 1135: return zone >= 5 && trap && !moved && destination == kPileGraveyard;
    default: return zone < 5 && IsMonsterCard(card) && destination == kPileHand;
    }
}

int Card1136(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (fromHand)
        return 0;
    auto belowIs = [&](int type, int magicKind) {
        return below && CardTypeOf(below->Card()) == type && CardMagicKind(below->Card()) == magicKind;
    };
    switch (a.Id()) {
    case 1136: return a.Answers(26);
    case 1137: return belowIs(22, 2);
    case 1138: return belowIs(22, 4);
    case 1139: return belowIs(21, 4);
    case 1140:
    case 1304:
        return (a.Answers(14) && (a.link.word[9] >> 8 & 0xF) == a.Side()) ||
               (a.Answers(16) && a.ArgByte(2) == a.Side());
    case 1141: return a.ArgByte(0) != a.Side() && a.Phase() != 0 && a.Answers(27);
    case 1142: return a.ArgByte(0) == a.Side() && a.Answers(30);
    default: return 0;
    }
}

int Card1179(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    const Battle b = CurrentBattle(a.d);
    return a.Answers(14) && a.link.word[8] != 0 && b.direct && b.attackerSide == a.Side() && AttackerActive(a, b);
}

int Card1301(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    const uint32_t v = a.Arg();
    if (!(a.Answers(21) || a.Answers(28)) || (v >> 9 & 0xF) > 4 || (v >> 22 & 1) || (v >> 18 & 0xF) != kPileGraveyard)
        return 0;
    const uint16_t word = a.d.CardWordAtUid(a.ArgByte(0));
    return word != 0 && OwnerOf(word) == a.Side() && IsMonsterCard(CardIndexOf(word));
}

int Card1317(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (below && DuelState::IsConditionListCard(*below) && ActivatorOf(*below) == a.Other() &&
        !IsMonsterCard(below->Card())) {
        const uint16_t target = DecodeTargetEntry(*below, 0);
        if ((target & 1) == a.Side() && (target >> 8) <= 4)
            for (int zone = 0; zone <= 4; ++zone)
                if (a.d.ZoneHasActiveCard(a.Side(), zone) && CanRedirectTarget(below, a.Side(), zone))
                    return 2;
    }
    return a.Answers(18) && a.ArgByte(0) != a.Side() && a.ArgByte(2) == a.Side();
}

int Card1325(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    const uint16_t w = a.link.word[8];
    int side = 0, zone = 0;
    if (fromHand || !(a.Answers(7) || a.Answers(8)) || !(w & 1u << 13) || (w & 1u << 14) || !ArgPlace(w, side, zone) ||
        side != a.Other())
        return 0;
    const FieldSlot& s = a.d.Slot(side, zone);
    if (SlotAccess::FaceUp(s) || !(s.state & kSlotDefence))
        return 0;
    return a.d.ZoneHasActiveCard(side, zone) ? 2 : 0;
}

int Card1405(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return a.Answers(21) && a.Life(a.Side()) > 1000;
}

int Card1415(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    const Battle b = CurrentBattle(a.d);
    return (a.Answers(18) || a.Answers(19)) && b.attackerZone <= 4 && FaceUpActive(a, b.attackerSide, b.attackerZone);
}

int Card1424(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (a.Source() != 1)
        return 1;
    return a.Answers(18) && a.ArgByte(0) != a.Side();
}

int Card1425(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    return !fromHand && (a.Answers(5) || a.Answers(6) || a.Answers(7));
}

int Card1428(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    if (fromHand || (below && below->word[0] == link.word[0]))
        return 0;
    const int zone = a.ArgByte(3);
    return a.Answers(18) && a.ArgByte(0) == a.Other() && a.ArgByte(2) == a.Side() && zone <= 4 &&
           !a.d.IsZoneEmpty(a.Side(), zone) && a.d.CountFaceUpOnSideExcept(a.Side(), 1405, zone) > 0;
}

int Card1529(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    const int side = a.ArgByte(0), zone = a.ArgByte(1);
    return a.Answers(18) && side == a.Other() && zone <= kPileField && a.d.ZoneHasActiveCard(side, zone);
}

int Card1535(ChainLink& link, ChainLink* below, int fromHand)
{
    const Ask a(link, below, fromHand);
    const int waiting = TurnPlayer() ^ 1;
    return !fromHand && a.Answers(13) && a.Side() == waiting && (a.d.damageRecords[waiting].flags & 1u << 5) &&
           a.link.word[8] < a.link.word[9];
}

} // namespace Condition
