#include "duel/rules/engine/action_choice.h"

#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/engine/action_executor.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/trigger_hooks.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/log/messages.h"
#include "duel/rules/state/card_db.h"

namespace {

ActionBlock& Block() { return Duel().action; }

constexpr int kTurnStepMain1 = 2;
constexpr int kSideFlagNormalSummoned = 17;
constexpr int kSideFlagActed = 19;
constexpr int kRefNotTurnPlayer = 24;
// The battle sub-step of an attacker chosen through the action menu.

void SetChoiceStep(int step) { Block().step = static_cast<uint16_t>((Block().step & 0xFF00u) | (step & 0xFF)); }
int ChoiceStep() { return Block().step & 0xFF; }

void CloseChoice()
{
    Block().word &= static_cast<uint16_t>(~kActionChoiceOpen);
    SetChoiceStep(0);
}

// Position in kActionKindOrder, or -1.
int OrderPosition(int kind)
{
    for (int i = 0; i < 13; ++i)
        if (kActionKindOrder[i] == kind)
            return i;
    return -1;
}

// The first offered kind after position i (wrapping, i itself last); -1 with none offered.
int NextOffered(int i, uint16_t offered)
{
    for (int k = 1; k <= 13; ++k) {
        const int kind = kActionKindOrder[(i + k + 13) % 13];
        if (offered >> kind & 1)
            return kind;
    }
    return -1;
}

void ShowKind(int kind)
{
    if (kind == kActionViewPile)
        CursorIcon::Clear();
    else
        CursorIcon::ShowAction(kind);
}

// Kind 2: the battle takes the attacker zone and goes on with the attack.
void DispatchAttack()
{
    DuelState& d = Duel();
    d.battleFlags = BattleFlags::WithAttackerZone(d.battleFlags, Block().index);
    d.battleSubStep = kBattleSubStepAttackChosen;
    DuelAction::End();
}

// Kind 3 on a zone: a set spell or trap is turned face up first, and only a card that was
// already face up is queued as a card on the field.
void ActivateZoneCard(int side, int zone)
{
    DuelState& d = Duel();
    const FieldSlot& s = d.Slot(side, zone);
    const uint16_t card = CardIndexOf(s.card);
    if (card == 0)
        return DuelAction::End();
    const uint8_t uid = CardUidOf(s.card);
    const bool faceUp = (s.state & kSlotFaceUp) != 0;
    const bool onField = zone < kPileSpell || faceUp;
    uint32_t ref = ZoneActivationRef(card, zone, side, onField);
    if (!onField)
        DuelLog::PushFor(CmdFlipSummon, side, zone, 0, 0);
    if ((side & 1) != TurnPlayer())
        ref |= 1u << kRefNotTurnPlayer;
    TriggerQueue::Push(ref, uid);
    DuelAction::End();
}

void ActivateHandCard(int side, int index)
{
    DuelState& d = Duel();
    // Once placed, the card has left the hand: the activation goes on without looking there.
    if (DuelAction::SubStep() != 0) {
        DuelAct::ActivateFromHand(1, 0, nullptr);
        return;
    }
    if (index >= d.Player(side).handCount) {
        DuelAction::End();
        return;
    }
    const CardEntry entry = d.Player(side).hand[index];
    const uint16_t card = CardIndexOf(entry);
    if (CardTypeOf(card) > 20) {
        DuelAct::ActivateFromHand(1, 0, nullptr);
        return;
    }
    switch (CardIdFromIndex(card)) {
    case 71:
        DuelAct::SetSideFlag(side, kSideFlagNormalSummoned, 1);
        DuelAct::ActivateFromHand(1, 0, nullptr);
        return;
    case 424:
        // It pays its cost by going to the graveyard, and activates from there.
        Response::LockList();
        ApplyPerTurnDamageCard(side);
        DuelAct::DiscardHandCardAtChecked(side, index);
        TriggerQueue::Push(MakeCardRef(card, kPileGraveyard, kRefOffField, 0, side), CardUidOf(entry));
        DuelAction::End();
        return;
    default: DuelAction::End(); return;
    }
}

void DispatchActivate(int side, int pile, int index)
{
    switch (pile) {
    case kPileMonster:
    case kPileSpell:
        if (index < 0 || index > 4)
            return DuelAction::End();
        return ActivateZoneCard(side, pile + index);
    case kPileField: return ActivateZoneCard(side, kPileField);
    case kPileHand: return ActivateHandCard(side, index);
    case kPileDeck:
    case kPileGraveyard: DuelAct::ActivateFromPile(side, pile); return;
    default: DuelAction::End(); return;
    }
}

void DispatchSet(int side, int index)
{
    DuelState& d = Duel();
    // A set under way goes on with the card it started with: a placed spell has left the hand,
    // and another card may now sit at its index.
    if (DuelAction::SubStep() != 0) {
        if (CardTypeOf(Block().card & 0xFFF) > 20)
            DuelAct::ActivateFromHand(0, 0, nullptr);
        else
            DuelAct::SummonFromHand(0, 0, 1);
        return;
    }
    if (index >= d.Player(side).handCount)
        return DuelAction::End();
    if (CardTypeOf(CardIndexOf(d.Player(side).hand[index])) > 20)
        DuelAct::ActivateFromHand(0, 0, nullptr);
    else
        DuelAct::SummonFromHand(0, 0, 1);
}

void DispatchSurrender(int side)
{
    if (DuelAction::SubStep() == 0) {
        DuelMessageBox::SetText(BuildPopupText(Message(kSurrenderMessage)));
        DuelScreen::RequestPopup(kPopupYesNo, 0);
        DuelAction::SetSubStep(1);
        return;
    }
    if (Duel().popupAnswer == 1)
        DuelLog::PushFor(CmdLifePointsZero, side, 1, 0, 0);
    DuelAction::End();
}

} // namespace

namespace DuelAction {

int Kind() { return Block().word >> kActionKindShift & 0xF; }
void SetKind(int kind)
{
    Block().word = static_cast<uint16_t>((Block().word & ~kActionKindMask) | (kind & 0xF) << kActionKindShift);
}
int Side() { return Block().location >> 8 & 1; }
int PileCode() { return Block().location >> 9 & 0x1F; }
int SubStep() { return Block().step >> 8; }
void SetSubStep(int step) { Block().step = static_cast<uint16_t>((Block().step & 0xFFu) | (step & 0xFF) << 8); }
uint8_t Uid() { return static_cast<uint8_t>(Duel().actionWord & 0xFF); }
void SetUid(uint8_t uid) { Duel().actionWord = static_cast<uint16_t>((Duel().actionWord & 0xFF00u) | uid); }

void End()
{
    Block().word &= static_cast<uint16_t>(~kActionPerforming);
    Block().step = 0;
}

int Run()
{
    if (!(Block().word & kActionToRun))
        return 0;
    Dispatch();
    if (Block().word & kActionPerforming)
        return 1;
    // The board has changed under the pointer: the kinds offered before the action belonged to
    // the card as it was (a summoned card's hand place now holds the next card, an attacker has
    // attacked), so the choice is built again for what the pointer is over now.
    Block().word &= static_cast<uint16_t>(~(kActionToRun | kActionChoiceOpen));
    if (TurnStep() == kTurnStepMain1 && Kind() != kActionViewPile)
        DuelAct::SetSideFlag(TurnPlayer(), kSideFlagActed, 1);
    return 1;
}

void Dispatch()
{
    const int side = Side();
    const int pile = PileCode();
    const int index = Block().index;
    switch (Kind()) {
    case kActionSummon: DuelAct::SummonFromHand(1, 0, 1); return;
    case kActionFlipSummon:
        if (pile == kPileMonster)
            DuelAct::FlipSummonAction();
        else
            End();
        return;
    case kActionAttack: DispatchAttack(); return;
    case kActionActivate: DispatchActivate(side, pile, index); return;
    case kActionSet:
        if (pile == kPileHand)
            DispatchSet(side, index);
        else
            End();
        return;
    case kActionToDefence:
    case kActionToAttack:
        if (pile == kPileMonster)
            DuelAct::ChangePositionAction(Kind());
        else
            End();
        return;
    case kActionNextStep:
        // Once: an action left performing would advance the phase every frame.
        EngineWords::SetSubStep(EngineWords::SubStep() + 1);
        End();
        return;
    case kActionSurrender: DispatchSurrender(side); return;
    case kActionProcedureSummon: DuelAct::SummonFromHand(1, 1, 0); return;
    case kActionProcedureSet: DuelAct::SummonFromHand(0, 1, 0); return;
    case kActionViewPile:
        // The selection window shows the pile; the action is over once it is open.
        if (pile >= kPileExtra && pile <= kPileBanished) {
            DuelScreen::Get().PausePileSprite(side, pile);
            BeginSelection(side, pile - 11, -1, pile);
        }
        End();
        return;
    default: End(); return;
    }
}

int PickStep()
{
    DuelState& d = Duel();
    ActionBlock& b = Block();
    if (b.offered == 0) {
        CloseChoice();
        CursorIcon::Clear();
        return 0;
    }
    switch (ChoiceStep()) {
    case 0: {
        const int kind = NextOffered(-1, b.offered);
        SetKind(kind >= 0 ? kind : kActionKindOrder[0]);
        SaveHover();
        ShowKind(Kind());
        SetChoiceStep(1);
        // A press that lands with the pointer, in the frame the choice opens, is the player's
        // pick of what is shown: it is read at once rather than lost. The surrender offered
        // alone on the own deck comes with the press itself, so that press only shows it.
        if (b.offered == 1u << kActionSurrender)
            return 0;
    }
        [[fallthrough]];
    case 1: {
        // Over a card the cancel button switches the kind instead.
        if (Pointer::HoveredCard() != 0 && (d.pointerInputFlags & kInputCancel))
            d.pointerInputFlags = (d.pointerInputFlags & ~kInputCancel) | kInputSwitch;
        if (d.pointerInputFlags & kInputSwitch) {
            const int kind = NextOffered(OrderPosition(Kind()), b.offered);
            if (kind >= 0)
                SetKind(kind);
            ShowKind(Kind());
        }
        if (!Pointer::ConfirmPressed())
            return 0;
        const HoverPlace p = Pointer::HoveredPlace();
        b.word |= kActionPerforming;
        SetSubStep(0);
        b.card = Pointer::HoveredCard();
        SetUid(CardUidOf(d.PileSlotAddress(p.side, p.pile, p.index)));
        b.location = static_cast<uint16_t>(((p.pile & 0x1F) << 1 | (p.side & 1)) << 8);
        b.index = static_cast<uint8_t>(p.index);
        SetChoiceStep(2);
        CursorIcon::Clear();
        return 1;
    }
    default: CloseChoice(); return 0;
    }
}

void SaveHover() { Duel().hoverSnapshot = Duel().hover; }

int HoverChanged() { return Duel().hover == Duel().hoverSnapshot ? 0 : 1; }

} // namespace DuelAction

namespace CursorIcon {
void ShowAction(int kind) { DuelScreen::Get().SetCursorShape(kind + 1); }
void Clear() { DuelScreen::Get().SetCursorShape(0); }
} // namespace CursorIcon
