#include <initializer_list>

#include "duel/rules/engine/duel_help.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/state/field_census.h"
#include "duel/rules/state/slot_access.h"

using namespace SlotAccess;

namespace {

// Another copy of card 1334 than the one in (side, zone) is active on the field.
bool Another1334Active(DuelState& d, int side, int zone)
{
    return d.CountFaceUpOnSideExcept(side, 1334, zone) + d.CountFaceUpOnSide(side ^ 1, 1334) > 0;
}

bool CarriesActiveModifierOf(DuelState& d, int side, int zone, std::initializer_list<int> ids)
{
    for (int id : ids)
        if (d.CountActiveZoneModifiersFromCard(side, zone, id) > 0)
            return true;
    return false;
}

bool Is954Group(const FieldSlot& s) { return DuelState::IsSummonExemptByCard954(CardIndexOf(s.card)) != 0; }

// The locks every attack declaration obeys (full = 0 asks only these).
bool AttackLocked(DuelState& d, int side, int zone, bool immune)
{
    const FieldSlot& own = d.Slot(side, zone);
    const int id = CardIdOf(own);
    if (!immune &&
        (d.CountActiveSpellWithCounterBelow(0, 1230, 2) + d.CountActiveSpellWithCounterBelow(1, 1230, 2) > 0 ||
         CarriesActiveModifierOf(d, side, zone, {1548, 1419})))
        return true;
    if (CarriesActiveModifierOf(d, side, zone, {1244, 348, 729, 1332}))
        return true;
    if (d.CountFaceUpOnField(1323) > 0 && CardLevel(CardIndexOf(own.card)) >= 4)
        return true;
    if (id == 1523 && d.CountMonsters(side ^ 1) == 0)
        return true;
    if (Another1334Active(d, side, zone) || d.HasZoneModifierFrom(side, zone, 609))
        return true;
    if (d.CountFaceUpOnField(1538) > 0) {
        int i = d.FindSideModifier(side, 1538);
        if (i >= 0 && ModifierValue(d.Slot(side, kSideSlot).modKind[i]) != CardUidOf(own.card))
            return true;
    }
    return false;
}

// The cards of the other side and of the field that bar this attacker by its statistics.
bool AttackBarred(DuelState& d, int side, int zone, bool immune, const CardStats& st)
{
    const int other = side ^ 1;
    if (!immune) {
        if (d.CountActiveSpellWithCounterBelow(other, 347, 3) > 0)
            return true;
        if (d.CountActiveZoneModifiersFromCard(side, zone, 1047) > 0 && st.type != 7)
            return true;
        if (d.CountFaceUpOnField(1131) > 0 && st.attack >= 1500)
            return true;
        if (d.CountFaceUpOnSide(other, 1352) > 0 && st.type == 10)
            return true;
    }
    return d.IsTypeBarredByCard1146(st.type) != 0;
}

} // namespace

int DuelState::CanChangePosition(int side, int zone)
{
    const FieldSlot& own = Slot(side, zone);
    if (!Occupied(own))
        return 0;
    if (own.flags & kZonePositionLocked)
        return Refuse(*this, side, DuelHelp::kTopicPositionChanged);
    const FieldCensus::Pin pin(*this);
    bool locked = HasSideModifier(side, 970) || CarriesActiveModifierOf(*this, side, zone, {348, 1244}) ||
                  Another1334Active(*this, side, zone) || HasZoneModifierFrom(side, zone, 1344) ||
                  (CountFaceUpOnField(328) > 0 && FaceUp(own) && ZoneCardType(side, zone) == 1);
    if (locked)
        return Refuse(*this, side, DuelHelp::kTopicPositionLocked);
    if (IsNegated(*this, own))
        return Refuse(*this, side, DuelHelp::kTopicNegated);
    return 1;
}

int DuelState::CanAttackFrom(int side, int zone, int full)
{
    const FieldSlot& own = Slot(side, zone);
    if (!Occupied(own) || !FaceUp(own))
        return 0;
    if ((own.state & kSlotDefence) && CardIdOf(own) != 796)
        return 0;
    if (Player(side).attackedMask >> zone & 1)
        return 0;
    return CanMonsterAttack(side, zone, full);
}

int DuelState::CanMonsterAttack(int side, int zone, int full)
{
    const FieldSlot& own = Slot(side, zone);
    if (own.flags & kZoneNoAttack)
        return Refuse(*this, side, DuelHelp::kTopicCannotAttack);
    // The attack rules ask for a score of cards on the field and write no zone.
    const FieldCensus::Pin pin(*this);
    if (IsNegated(*this, own))
        return Refuse(*this, side, DuelHelp::kTopicNegated);
    CardStats st;
    ComputeZoneStats(side, zone, st);
    const bool immune = IsSpellImmuneZone(side, zone) != 0;
    if (AttackLocked(*this, side, zone, immune))
        return Refuse(*this, side, DuelHelp::kTopicCannotAttack);
    if (!full)
        return 1;
    if (AttackBarred(*this, side, zone, immune, st))
        return Refuse(*this, side, DuelHelp::kTopicCannotAttack);
    int cost = 0;
    const int id = CardIdOf(own);
    if (id == 550)
        cost = 1000;
    else if (Is954Group(own))
        cost = 500;
    else if ((id == 744 || id == 761) && CountTargetableMonsters(side, ZoneKey(side, zone)) == 0)
        return 0; // nothing to tribute: no topic, the attack is simply not offered
    if (!immune) {
        if (CountFaceUpOnSide(side ^ 1, 1063) > Player(side).deckCount)
            return Refuse(*this, side, DuelHelp::kTopicCannotAttack);
        cost += 500 * CountFaceUpOnField(1066);
    }
    if (cost < Player(side).lifePoints)
        return 1;
    return Refuse(*this, side, DuelHelp::kTopicCannotAttack);
}

int DuelState::CanAttackTarget(int side, int zone, int tside, int tzone)
{
    const FieldSlot& target = Slot(tside, tzone);
    if (!Occupied(target))
        return 0;
    if (CardIdOf(target) == 1326 && FaceUp(target) && !IsNegated(*this, target) && IsFieldCardActive(333))
        return 0;
    if (!IsSpellImmuneZone(side, zone) && CountMonstersWithActiveModifier(tside, 1058) > 0)
        return CountActiveZoneModifiersUnlessImmune(tside, tzone, 1058);
    const FieldSlot& attacker = Slot(side, zone);
    if (Is954Group(attacker) && !IsNegated(*this, attacker) && HasActiveCard954Group(tside))
        return FaceUp(target) && Is954Group(target) && !IsNegated(*this, target) ? 1 : 0;
    return 1;
}

int DuelState::CanAttackDirectly(int side, int zone)
{
    const int other = side ^ 1;
    const bool shield = IsFieldCardActive(333) != 0;
    for (int z = 0; z <= 4; ++z) {
        const FieldSlot& s = Slot(other, z);
        if (Occupied(s) && !(shield && CardIdOf(s) == 1326 && FaceUp(s)))
            return 0;
    }
    return CardIdOf(Slot(side, zone)) == 1523 ? 0 : 1;
}

int DuelState::CanAttackDirectlyOverMonsters(int side, int zone)
{
    const FieldSlot& own = Slot(side, zone);
    if (IsNegated(*this, own))
        return 0;
    const int id = CardIdOf(own);
    switch (id) {
    case 386:
    case 396:
    case 397:
    case 421:
    case 487:
    case 634: return 1;
    case 812: return AllFaceUpAttribute3to5(side ^ 1);
    default: return Is954Group(own) && !HasActiveCard954Group(side ^ 1) ? 1 : 0;
    }
}

// Card 1336 spends its card mark on its first attack, which leaves its second one open.
void DuelState::MarkAttacked(int side, int zone)
{
    FieldSlot& own = Slot(side, zone);
    own.flags |= kZonePositionLocked;
    if (CardIdOf(own) == 1336 && (own.state & kSlotCardMark)) {
        own.state &= static_cast<uint16_t>(~kSlotCardMark);
        return;
    }
    Player(side).attackedMask |= static_cast<uint16_t>(1u << zone);
}
