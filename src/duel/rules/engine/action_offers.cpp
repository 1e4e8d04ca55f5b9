#include "duel/rules/engine/action_offers.h"

#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/duel_help.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/executor_support.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/summon/summon_legality.h"

namespace {

constexpr uint16_t kOfferFlip = 0x2;
constexpr uint16_t kOfferAttack = 0x4;
constexpr uint16_t kOfferActivate = 0x8;
constexpr uint16_t kOfferSet = 0x10;
constexpr uint16_t kOfferToDefence = 0x20;
constexpr uint16_t kOfferToAttack = 0x40;
constexpr uint16_t kOfferSurrender = 0x100;
constexpr uint16_t kOfferView = 0x1000;

// Help topics of the refusals.
constexpr int kTopicNormalSummonUsed = 2;
constexpr int kTopicSpellNotNow = 5;
constexpr int kTopicMonsterNotInBattle = 6;
constexpr int kTopicAttackNotReady = 7;
constexpr int kTopicAlreadyAttacked = 8;
constexpr int kTopicQuickPlay = 10;
constexpr int kTopicNoSpellRoom = 12;
constexpr int kTopicCannotNormalSummon = 13;
constexpr int kTopicTrapNotInBattle = 15;

constexpr int kTurnStepBeforeMain = 1;
constexpr int kTurnStepMain1 = 2;
constexpr int kTurnStepBattle = 3;
constexpr int kTurnStepMain2 = 4;

bool MainPhase() { return TurnStep() == kTurnStepMain1 || TurnStep() == kTurnStepMain2; }

void Topic(int side, int topic)
{
    if ((side & 1) == LocalSide())
        DuelHelp::SetTopic(topic);
}

bool FaceUp(const FieldSlot& s) { return (s.state & kSlotFaceUp) != 0; }

// The test link of a card in a zone: bit 12 (a card on the field), and bit 14 when the side
// asking is not the one controlling it.
ChainLink ZoneLink(uint16_t card, int side, int zone, bool byNonController)
{
    ChainLink link = MakeTestLink(card, side, zone, CardUidOf(Duel().Slot(side, zone).card));
    link.word[1] |= kLocationFaceUpTest;
    if (byNonController)
        link.word[1] |= kLocationByNonController;
    return link;
}

// Card 1312's modifier on the side-wide slot takes away activations and sets of non-monsters.
bool Card1312Holds(int side) { return Duel().FindSlotModifierCard(side, kSideSlot, 1312) >= 0; }

uint16_t OtherSideActivation(uint16_t card, int side, int zone)
{
    const FieldSlot& s = Duel().Slot(side, zone);
    if (!FaceUp(s) || !DuelState::IsActivatableByNonOwner(card))
        return 0;
    Topic(side ^ 1, DuelHelp::kTopicActivation);
    ChainLink link = ZoneLink(card, side, zone, true);
    return Duel().CanActivateFromSlot(link, nullptr) ? kOfferActivate : 0;
}

} // namespace

namespace ActionChoice {

uint16_t PileViewBits(int side, int pileCode)
{
    if (pileCode == kPileGraveyard || pileCode == kPileBanished)
        return kOfferView;
    if (pileCode == kPileExtra && (side & 1) == LocalSide())
        return kOfferView;
    return 0;
}

uint16_t PileActivateBits(int side, int pileCode)
{
    return DuelAct::FindPileActivation(side, pileCode) != 0 ? kOfferActivate : 0;
}

uint16_t HandCardBits(uint16_t card, int side, int handIndex)
{
    DuelState& d = Duel();
    if ((side & 1) != LocalSide())
        return 0; // the other side's hand
    if (d.IsNegatedByCard1162(card, -1)) {
        Topic(side, DuelHelp::kTopicNegated);
        return 0;
    }
    if (!d.CanPayLifeForCard(side, card)) {
        Topic(side, DuelHelp::kTopicLifeCost);
        return 0;
    }
    const int type = CardTypeOf(card);
    uint16_t bits = 0;
    const int step = TurnStep();
    if (step == kTurnStepMain1 || step == kTurnStepMain2) {
        if (type == 21) {
            if (d.HasSpellTrapRoom(side, card))
                bits |= kOfferSet;
            else
                Topic(side, kTopicNoSpellRoom);
        } else if (type == 22) {
            if (d.HasSpellTrapRoom(side, card)) {
                if (d.CanActivateFromHandAt(side, handIndex, card))
                    bits |= kOfferActivate;
                if (!d.IsCardRestricted(card))
                    bits |= kOfferSet;
            } else {
                Topic(side, kTopicNoSpellRoom);
            }
        } else if (type >= 1 && type <= 20) {
            // The general refusal first, so that the procedure's own reason is the topic shown.
            if (DuelState::CannotNormalSummon(card)) {
                Topic(side, kTopicCannotNormalSummon);
                bits |= static_cast<uint16_t>(d.CanNormalSummon(side, card));
            } else if (d.SideFlags(side) & 1u << kSideFlagNormalSummonUsed) {
                Topic(side, kTopicNormalSummonUsed);
                bits |= static_cast<uint16_t>(d.CanNormalSummon(side, card));
            } else {
                const uint16_t normal = static_cast<uint16_t>(::CanNormalSummon(side, card));
                bits |= normal | static_cast<uint16_t>(d.CanNormalSummon(side, card));
            }
            if (DuelState::IsHandActivatableMonster(card) && d.CanActivateFromHandAt(side, handIndex, card))
                bits |= kOfferActivate;
        }
    } else if (step == kTurnStepBattle) {
        if (type == 21)
            Topic(side, kTopicTrapNotInBattle);
        else if (type >= 1 && type <= 20)
            Topic(side, kTopicMonsterNotInBattle);
        else if (type == 22 && CardMagicKind(card) != 5)
            Topic(side, kTopicSpellNotNow);
    }
    if ((side & 1) == TurnPlayer() && type == 22 && CardMagicKind(card) == 5 && d.HasSpellTrapRoom(side, card) &&
        d.CanActivateFromHandAt(side, handIndex, card))
        bits |= kOfferActivate;
    if (type == 22 && d.CountFaceUpOnField(1180) > 0)
        bits &= static_cast<uint16_t>(~kOfferActivate);
    if ((type < 1 || type > 20) && Card1312Holds(side))
        bits &= static_cast<uint16_t>(~(kOfferActivate | kOfferSet));
    return bits;
}

int CanActivateMonsterEffect(uint16_t card, int side, int zone)
{
    if (!DuelState::IsActivatableMonster(card))
        return 0;
    Topic(side, DuelHelp::kTopicActivation);
    ChainLink link = MakeTestLink(card, side, zone, CardUidOf(Duel().Slot(side, zone).card));
    link.word[1] |= kLocationFaceUpTest;
    return Duel().CanActivateFromSlot(link, nullptr) ? 1 : 0;
}

uint16_t MonsterZoneBits(uint16_t card, int side, int zone)
{
    DuelState& d = Duel();
    const FieldSlot& s = d.Slot(side, zone);
    if ((side & 1) != LocalSide())
        return OtherSideActivation(card, side, zone);
    const uint16_t id = CardIdFromIndex(card);
    uint16_t bits = 0;
    switch (TurnStep()) {
    case kTurnStepBeforeMain:
        if (FaceUp(s) && (id == 416 || id == 579) && d.CanActivateAt(side, zone, card))
            bits |= kOfferActivate;
        break;
    case kTurnStepBattle:
        if (d.Player(side).attackedMask >> zone & 1) {
            Topic(side, kTopicAlreadyAttacked);
            break;
        }
        Topic(side, kTopicAttackNotReady);
        if (d.CanAttackFrom(side, zone, 1))
            bits |= kOfferAttack;
        break;
    case kTurnStepMain1:
    case kTurnStepMain2:
        if (d.IsNegatedByCard1162(card, CardUidOf(s.card))) {
            Topic(side, DuelHelp::kTopicNegated);
            break;
        }
        if (d.CanChangePosition(side, zone)) {
            if (FaceUp(s)) {
                bits |= (s.state & kSlotDefence) ? kOfferToAttack : kOfferToDefence;
            } else {
                if (!(s.state & kSlotDefence))
                    bits |= kOfferToDefence;
                if (DuelState::IsSummonExemptByCard954(card)) {
                    if (d.SpecialSummonAllowed(side) && d.IsCard954Active(side))
                        bits |= kOfferFlip;
                } else if (d.SummonAllowed(side)) {
                    bits |= kOfferFlip;
                }
            }
        }
        if (FaceUp(s) && CanActivateMonsterEffect(card, side, zone))
            bits |= kOfferActivate;
        break;
    default: break;
    }
    return bits;
}

uint16_t SpellZoneBits(uint16_t card, int side, int z)
{
    DuelState& d = Duel();
    const int zone = z >= 5 ? kPileField : kPileSpell + z;
    const FieldSlot& s = d.Slot(side, zone);
    if (d.IsNegatedByCard1162(card, CardUidOf(s.card))) {
        Topic(side, DuelHelp::kTopicNegated);
        return 0;
    }
    if ((side & 1) != LocalSide())
        return OtherSideActivation(card, side, zone);
    const int type = CardTypeOf(card);
    uint16_t bits = 0;
    if (type == 21) {
        if (FaceUp(s)) {
            ChainLink link = ZoneLink(card, side, zone, false);
            if (DuelState::IsActivatableMonster(card) && d.CanActivateFromSlot(link, nullptr))
                bits |= kOfferActivate;
        } else if (s.state & kSlotArmed) {
            if (d.CanActivateAtHandRule(side, zone, card))
                bits |= kOfferActivate;
        } else {
            Topic(side, DuelHelp::kTopicNotArmed);
        }
    } else if (type == 22) {
        if (FaceUp(s)) {
            if (DuelState::IsActivatableMonster(card) && d.CanActivateAt(side, zone, card))
                bits |= kOfferActivate;
        } else if (s.state & kSlotArmed) {
            const int kind = CardMagicKind(card);
            bool now = kind == 5 || (MainPhase() && (side & 1) == TurnPlayer()) ||
                       (CardIdFromIndex(card) == 1064 && TurnStep() == kTurnStepBeforeMain);
            if (!now && TurnStep() == kTurnStepBattle)
                Topic(side, kTopicSpellNotNow);
            if (now) {
                if (kind == 3)
                    Topic(side, kTopicQuickPlay);
                if (d.CanActivateAtHandRule(side, zone, card))
                    bits |= kOfferActivate;
            }
        } else {
            Topic(side, DuelHelp::kTopicActivation);
        }
    }
    if ((type < 1 || type > 20) && d.FindSlotModifierCard(side, kSideSlot, 1312) >= 0)
        bits &= static_cast<uint16_t>(~kOfferActivate);
    return bits;
}

uint16_t BitsForCard(uint16_t card)
{
    const HoverPlace& h = Duel().hover;
    const int side = h.side & 1;
    switch (h.pile) {
    case kPileMonster: return MonsterZoneBits(card, side, h.index);
    case kPileSpell: return SpellZoneBits(card, side, h.index);
    case kPileField: return SpellZoneBits(card, side, 5);
    case kPileHand: return HandCardBits(card, side, h.index);
    case kPileExtra:
    case kPileDeck:
    case kPileGraveyard:
    case kPileBanished: {
        uint16_t bits = PileViewBits(side, h.pile) | PileActivateBits(side, h.pile);
        if (h.pile == kPileDeck && side == LocalSide() &&
            (bits != 0 || (DuelEngine::PointerInputFlags() & kInputConfirm)))
            bits |= kOfferSurrender;
        return bits;
    }
    default: return 0;
    }
}

uint16_t BitsForHovered() { return BitsForCard(Pointer::HoveredCard()); }

int Compute()
{
    DuelState& d = Duel();
    const HoverPlace& h = d.hover;
    const bool cardPlace =
        h.pile == kPileMonster || h.pile == kPileSpell || h.pile == kPileField || h.pile == kPileHand;
    const bool pile = h.pile >= kPileExtra && h.pile <= kPileBanished;
    d.action.step = static_cast<uint16_t>(d.action.step & 0xFF00u);
    d.action.offered = pile || (cardPlace && Pointer::HoveredCard() != 0) ? BitsForHovered() : 0;
    if (d.action.offered != 0)
        d.action.word |= kActionChoiceOpen;
    else
        d.action.word &= static_cast<uint16_t>(~kActionChoiceOpen);
    return (d.action.word & kActionChoiceOpen) ? 1 : 0;
}

int Refresh()
{
    DuelState& d = Duel();
    Compute();
    if (d.action.offered == 0 || !(d.action.word & kActionChoiceOpen)) {
        d.action.word &= static_cast<uint16_t>(~kActionChoiceOpen);
        d.action.step = static_cast<uint16_t>(d.action.step & 0xFF00u);
        d.action.offered = 0;
    }
    return (d.action.word & kActionChoiceOpen) ? 1 : 0;
}

} // namespace ActionChoice

namespace DuelAction {

int HumanInputStep()
{
    DuelState& d = Duel();
    ActionBlock& b = d.action;
    auto resetStep = [&] { b.step = static_cast<uint16_t>(b.step & 0xFF00u); };
    if (!DuelScreen::InputEnabled() || (DuelEngine::PointerInputFlags() & kInputEsc)) {
        b.word &= static_cast<uint16_t>(~kActionChoiceOpen);
        resetStep();
        CursorIcon::Clear();
        return 0;
    }
    if (HoverChanged() || !(b.word & kActionChoiceOpen)) {
        resetStep();
        CursorIcon::Clear();
        ActionChoice::Refresh();
    }
    SaveHover();
    if (!(b.word & kActionChoiceOpen)) {
        resetStep();
        CursorIcon::Clear();
    } else if (PickStep()) {
        b.word |= kActionToRun;
    }
    return 1;
}

int HumanStep() { return HumanInputStep() && (Duel().action.word & (kActionToRun | kActionPerforming)) ? 1 : 0; }

} // namespace DuelAction
