#include "duel/rules/chain/chain.h"
#include "duel/rules/chain/response_options.h"
#include "duel/rules/engine/duel_help.h"
#include "duel/rules/links/card_effects_link.h"
#include "duel/rules/links/trigger_hooks.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/slot_access.h"
#include "duel/rules/summon/summon_legality.h"

using namespace SlotAccess;

// An activation is tested in three layers: where the card is (placement), when it is
// (timing), and what it costs and needs (cost and condition). The placement tests run the
// other two once for every pending response option, as the event the card would answer.

namespace {

void SetTopicFor(const DuelState& d, int side, int topic)
{
    if (IsLocalSide(d, side))
        DuelHelp::SetTopic(topic);
}

int TurnPlayer(const DuelState& d) { return d.turnState & 1; }
int TurnStep(const DuelState& d) { return d.turnState >> 1 & 7; }

// Card 1312's modifier on side 0's side-wide slot restricts every non-monster; the tests
// only name it to the local player and go on.
void NoteRestriction(DuelState& d, int side, uint16_t cardIndex)
{
    if (!IsMonsterCard(cardIndex) && d.HasSideModifier(0, 1312))
        SetTopicFor(d, side, DuelHelp::kTopicRestricted);
}

void SetEvent(ChainLink& link, int kind, uint32_t value)
{
    link.word[1] = static_cast<uint16_t>((link.word[1] & ~kLocationEventMask) | (kind & 0x3F) << 6);
    link.word[8] = static_cast<uint16_t>(value);
    link.word[9] = static_cast<uint16_t>(value >> 16);
}

// The timing and the cost layers, once as the link stands or once for each pending option
// (the first option under which both pass is left in the link).
int TryEachOption(DuelState& d, ChainLink& link, const ChainLink* context)
{
    const int count = Response::PendingCount();
    if (count <= 0)
        return d.ActivationTimingAllows(link, context) && d.CanPayAndActivate(link, context) ? 1 : 0;
    for (int i = 0; i < count; ++i) {
        SetEvent(link, Response::PendingKind(i), Response::PendingValue(i));
        if (d.ActivationTimingAllows(link, context) && d.CanPayAndActivate(link, context))
            return 1;
    }
    return 0;
}

// The card, location (keeping the event bits) and uid of (side, pile) in a link.
void PlaceInLink(ChainLink& link, uint16_t cardIndex, int side, int pile, CardUid uid)
{
    link.word[0] = cardIndex;
    link.word[1] = static_cast<uint16_t>((link.word[1] & kLocationEventMask) | (pile & 0x1F) << 1 | (side & 1));
    link.word[2] = static_cast<uint16_t>((link.word[2] & ~(0xFF << 5)) | uid << 5);
}

bool ValidZone(int zone) { return zone >= 0 && zone <= kPileField; }

bool ValidHandIndex(const DuelState& d, int side, int i)
{
    return i >= 0 && i < d.Player(side).handCount && i < kHandCapacity;
}

// The zone's card put into a test link as the acting side would activate it; whether it is face
// up, which decides the rule that tests it.
bool PlaceFieldCard(DuelState& d, ChainLink& link, int acting, int side, int zone)
{
    const FieldSlot& s = d.Slot(side, zone);
    PlaceInLink(link, CardIndexOf(s.card), side, zone, CardUidOf(s.card));
    if ((acting & 1) != (side & 1))
        link.word[1] |= kLocationByNonController;
    return FaceUp(s);
}

void PlaceHandCard(DuelState& d, ChainLink& link, int side, int handIndex)
{
    const CardEntry e = d.Player(side).hand[handIndex];
    PlaceInLink(link, CardIndexOf(e), side, kPileHand, CardUidOf(e));
}

// A test link for the card as if it stood in the side's zone.
ChainLink ZoneTestLink(DuelState& d, int side, int zone, uint16_t cardIndex)
{
    return MakeTestLink(cardIndex, side, zone, CardUidOf(d.Slot(side, zone).card));
}

void CopyEvent(ChainLink& link, const ChainLink& context)
{
    link.word[1] = static_cast<uint16_t>((link.word[1] & ~kLocationEventMask) | (context.word[1] & kLocationEventMask));
    link.word[8] = context.word[8];
    link.word[9] = context.word[9];
}

} // namespace

// ---------------------------------------------------------------- placement

int DuelState::CanActivateFromSlot(ChainLink& link, const ChainLink* context)
{
    if (IsLocalSide(*this, link.Side()))
        DuelHelp::SetTopic(DuelHelp::kTopicActivation);
    const uint16_t card = link.Card();
    if (card == 0)
        return 0;
    link.word[1] = static_cast<uint16_t>((link.word[1] | kLocationFaceUpTest) & ~(kLocationFaceUpTest << 1));
    const int side = link.Side(), zone = link.Pile();
    if (!ValidZone(zone))
        return 0;
    const FieldSlot& s = Slot(side, zone);
    if (CardIndexOf(s.card) != card || !FaceUp(s) || !IsActivatableMonster(card))
        return 0;
    if ((link.word[1] & kLocationByNonController) && !IsActivatableByNonOwner(card))
        return 0;
    if (!IsMonsterCard(card)) {
        if (zone < kPileSpell)
            return 0;
        NoteRestriction(*this, LinkActingSide(link), card);
    } else if (zone >= kPileSpell) {
        return 0;
    }
    return TryEachOption(*this, link, context);
}

int DuelState::CanActivateSetOrHandCard(ChainLink& link, const ChainLink* context)
{
    const uint16_t card = link.Card();
    if (card == 0)
        return 0;
    if (IsLocalSide(*this, link.Side()))
        DuelHelp::SetTopic(DuelHelp::kTopicActivation);
    link.word[1] = static_cast<uint16_t>(link.word[1] & ~kLocationSourceBits);
    if (link.word[1] & kLocationByNonController)
        return 0;
    const int side = link.Side(), pile = link.Pile();
    const bool monster = IsMonsterCard(card) != 0;
    if (pile != kPileHand) {
        if (monster || pile < kPileSpell || pile > kPileField)
            return 0;
        const FieldSlot& s = Slot(side, pile);
        if (FaceUp(s))
            return 0;
        if (!(s.state & kSlotArmed)) {
            if (CardTypeOf(card) == 21)
                SetTopicFor(*this, side, DuelHelp::kTopicNotArmed);
            return 0;
        }
    } else if (monster) {
        if (!IsHandActivatableMonster(card))
            return 0;
    } else if (!HasSpellTrapRoom(side, card) || side != TurnPlayer(*this) || CardTypeOf(card) != 22 ||
               CountFaceUpOnField(1180) > 0) {
        return 0;
    }
    NoteRestriction(*this, side, card);
    return TryEachOption(*this, link, context);
}

// ---------------------------------------------------------------- timing

int DuelState::ActivationTimingAllows(ChainLink& link, const ChainLink* context)
{
    const uint16_t card = link.Card();
    const int acting = LinkActingSide(link);
    const int speed = Card::SpellSpeed(card);
    if (context) {
        if (speed < Card::SpellSpeed(context->Card()) || speed < 2)
            return 0;
        if (Chain::HoldsZone(link.Side(), link.Pile()))
            return 0;
    } else if (speed == 1) {
        if (LinkEventKind(link) != 0 && (!IsMonsterCard(card) || link.Pile() == kPileHand))
            return Refuse(*this, acting, DuelHelp::kTopicWrongTiming);
        const int step = TurnStep(*this);
        // These cards' conditions name the phase they are used in: the turn player's main phase
        // would make them unusable there.
        if (!Card::KeepsItsOwnPhase(CardIdFromIndex(card)) && (acting != TurnPlayer(*this) || (step != 2 && step != 4)))
            return Refuse(*this, acting, DuelHelp::kTopicWrongTiming);
    }
    if ((duelFlags & 1) && !CanActivateInBattle(card, LinkEventKind(link)))
        return Refuse(*this, acting, DuelHelp::kTopicNotInBattle);
    return 1;
}

namespace Chain {

int HoldsZone(int side, int zone)
{
    auto holds = [side, zone](const ChainLink& l) {
        if (l.Side() != (side & 1) || l.Pile() != zone)
            return false;
        return !(zone >= kPileSpell && zone <= kPileField && (l.word[1] & kLocationSourceBits));
    };
    for (int i = 0; i < LinkCount(); ++i)
        if (holds(LinkAt(i)))
            return 1;
    for (int i = 0; i < TriggerQueue::Count(); ++i)
        if (holds(TriggerQueue::At(i)))
            return 1;
    return 0;
}

} // namespace Chain

// ---------------------------------------------------------------- cost and condition

int DuelState::CanPayAndActivate(ChainLink& link, const ChainLink* context)
{
    const uint16_t card = link.Card();
    const int acting = LinkActingSide(link);
    const int id = CardIdFromIndex(card);
    if (id != 81 && id != 390 && IsNegatedByCard1162(card, link.Uid()))
        return Refuse(*this, acting, DuelHelp::kTopicNegated);
    if ((CardTypeOf(card) == 21 && CountFaceUpOnField(751) > 0) ||
        (IsFlipEffectCard(card, 0) && CountFaceUpOnField(1530) > 0))
        return Refuse(*this, acting, DuelHelp::kTopicRestricted);
    if (context && Card::SpellSpeed(card) < Card::SpellSpeed(context->Card()))
        return 0;
    const int fromHand = link.Pile() == kPileHand ? 1 : 0;
    const int cost = ActivationLifeCost(acting, card) + (fromHand ? 500 * CountFaceUpOnField(1078) : 0);
    if (cost >= Player(acting).lifePoints)
        return Refuse(*this, acting, DuelHelp::kTopicLifeCost);
    return CardEffect::CanActivate(link, context, fromHand);
}

// ---------------------------------------------------------------- wrappers

int DuelState::CanActivateFieldCard(ChainLink& link, int acting, int side, int zone)
{
    if (!ValidZone(zone))
        return 0;
    return PlaceFieldCard(*this, link, acting, side, zone) ? CanActivateFromSlot(link, nullptr)
                                                           : CanActivateSetOrHandCard(link, nullptr);
}

int DuelState::CanActivateHandCard(ChainLink& link, int side, int handIndex)
{
    if (!ValidHandIndex(*this, side, handIndex))
        return 0;
    PlaceHandCard(*this, link, side, handIndex);
    return CanActivateSetOrHandCard(link, nullptr);
}

int DuelState::CanActivateFieldCardFor(const ChainLink& context, int acting, int side, int zone)
{
    if (!ValidZone(zone))
        return 0;
    ChainLink link{};
    CopyEvent(link, context);
    return PlaceFieldCard(*this, link, acting, side, zone) ? CanActivateFromSlot(link, &context)
                                                           : CanActivateSetOrHandCard(link, &context);
}

int DuelState::CanActivateHandCardFor(const ChainLink& context, int side, int handIndex)
{
    if (!ValidHandIndex(*this, side, handIndex))
        return 0;
    ChainLink link{};
    CopyEvent(link, context);
    PlaceHandCard(*this, link, side, handIndex);
    return CanActivateSetOrHandCard(link, &context);
}

int DuelState::CanActivateAt(int side, int zone, uint16_t cardIndex)
{
    if (!ValidZone(zone))
        return 0;
    ChainLink link = ZoneTestLink(*this, side, zone, cardIndex);
    return CanActivateFromSlot(link, nullptr);
}

int DuelState::CanActivateAtHandRule(int side, int zone, uint16_t cardIndex)
{
    if (!ValidZone(zone))
        return 0;
    ChainLink link = ZoneTestLink(*this, side, zone, cardIndex);
    return CanActivateSetOrHandCard(link, nullptr);
}

int DuelState::CanActivateFromHandAt(int side, int handIndex, uint16_t cardIndex)
{
    if (!ValidHandIndex(*this, side, handIndex))
        return 0;
    ChainLink link = MakeTestLink(cardIndex, side, kPileHand, CardUidOf(Player(side).hand[handIndex]));
    return CanActivateSetOrHandCard(link, nullptr);
}

// ---------------------------------------------------------------- triggers and responses

namespace TriggerQueue {

// A queued trigger skips the placement and timing layers: it answers an event that has
// already happened.
int CanQueue(uint32_t ref, int uid, uint32_t argument)
{
    ChainLink link = Chain::LinkFromRef(ref, uid, argument);
    DuelState& d = Duel();
    const int zone = ref >> 16 & 0x1F;
    if ((ref >> kRefOnField & 1) && !(ref >> kRefOffField & 1) && zone <= kPileField &&
        (d.Slot(link.Side(), zone).flags & kZoneSuppressed))
        return 0;
    return d.CanPayAndActivate(link, nullptr);
}

} // namespace TriggerQueue

int DuelState::CanRespondWith(const ChainLink& context, int side)
{
    ChainLink link = context;
    for (int z = 0; z <= 9; ++z) {
        const FieldSlot& s = Slot(side, z);
        if (!Occupied(s))
            continue;
        CopyEvent(link, context);
        PlaceInLink(link, CardIndexOf(s.card), side, z, CardUidOf(s.card));
        if (FaceUp(s) ? CanActivateFromSlot(link, &context) : CanActivateSetOrHandCard(link, &context))
            return 1;
    }
    if ((side & 1) != TurnPlayer(*this))
        return 0;
    const DuelPlayerState& p = Player(side);
    for (int i = 0; i < p.handCount && i < kHandCapacity; ++i) {
        CopyEvent(link, context);
        PlaceInLink(link, CardIndexOf(p.hand[i]), side, kPileHand, CardUidOf(p.hand[i]));
        if (CanActivateSetOrHandCard(link, &context))
            return 1;
    }
    return 0;
}
