#include "screens/duel/duel_screen.h"

#include <algorithm>
#include <new>

#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/state/duel_state.h"
#include "screens/duel/attack_effect.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/card_pile.h"
#include "screens/duel/chain_display.h"
#include "screens/duel/command_presentation.h"
#include "screens/duel/duel_dialog.h"
#include "screens/duel/duel_dialog_factory.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/duel_popup.h"
#include "screens/duel/duel_scene.h"
#include "screens/duel/duel_scene_links.h"
#include "screens/duel/field_backdrop.h"
#include "screens/duel/field_board.h"
#include "screens/duel/field_geometry.h"
#include "screens/duel/move_request.h"
#include "screens/duel/phase_banner.h"
#include "screens/duel/position_effect.h"
#include "screens/duel/rival_reaction.h"
#include "screens/duel/selection_window.h"
#include "ui/cursor_layer.h"

int CAnimatedDuelScreen::ChainDisplayIsBusy() { return ChainDisplay::IsBusy() ? 1 : 0; }

void CAnimatedDuelScreen::Present(int n, int argument)
{
    if (!CommandPresentation::Present(n, argument))
        headless_.Present(n, argument);
}

// A window that cannot be made leaves the holder empty: the rules go on with the list as
// collected.
void CAnimatedDuelScreen::OpenSelection(int side, int kind)
{
    if (!SelectionKind::IsValid(kind)) {
        Duel().popupAnswer = 0;
        return;
    }
    DuelModal::Open(new (std::nothrow) CSelectionWindow(side, kind, DuelModal::Input()));
}

// The answer reaches the rules when the dialog closes (or at once when it is declined as it is
// built); a dialog that cannot be made leaves the answer the prompt cleared, 0.
void CAnimatedDuelScreen::RequestPopup(int kind, int value) { DuelModal::Open(MakeDuelDialog(kind, value)); }

int CAnimatedDuelScreen::DuelModalIsOpen() { return DuelModal::IsOpen(); }

int CAnimatedDuelScreen::DuelModalExists() { return DuelModal::Exists(); }

namespace {
CCursorLayer* SceneCursor()
{
    CDuelScene* scene = CDuelScene::Current();
    return scene ? scene->Cursor() : nullptr;
}
} // namespace

void CAnimatedDuelScreen::FocusMoveTo(int x, int y)
{
    if (CCursorLayer* cursor = SceneCursor())
        cursor->FocusMoveTo(x, y);
    else
        headless_.FocusMoveTo(x, y);
}

// The game lets the pointer be warped whenever there is a cursor layer; the layer itself
// moves it only while the window is active.
int CAnimatedDuelScreen::CursorWarpEnabled() { return SceneCursor() ? 1 : headless_.CursorWarpEnabled(); }

int CAnimatedDuelScreen::CursorWarpActive()
{
    CCursorLayer* cursor = SceneCursor();
    return cursor ? cursor->warpActive : headless_.CursorWarpActive();
}

// Shape 0 is the plain cursor; an action kind's shape picks cursor entry shape + 2.
void CAnimatedDuelScreen::SetCursorShape(int shape)
{
    CCursorLayer* cursor = SceneCursor();
    if (!cursor)
        return headless_.SetCursorShape(shape);
    cursor->pictureOverride = shape;
    cursor->overrideHeld = shape != 0 ? 1 : 0;
}

int CAnimatedDuelScreen::HitTest(int x, int y) { return DuelZone::HitTest(x, y); }

ScreenPoint CAnimatedDuelScreen::Point(int side, int pileCode, int index)
{
    return DuelZone::Point(side, pileCode, index);
}

ScreenPoint CAnimatedDuelScreen::PointWithOffset(int side, int pileCode, int index)
{
    return DuelZone::PointWithOffset(side, pileCode, index);
}

ScreenSize CAnimatedDuelScreen::CardSpriteSize()
{
    const CardFaceSizes& s = CardFaceLayouts::Sizes();
    return {s.miniWidth, s.miniHeight};
}

void CAnimatedDuelScreen::StartAttackEffect(int side) { CAttackEffect::Start(side); }

void CAnimatedDuelScreen::PlayRivalVoice30(int side) { RivalReaction::PlayRivalVoice30(side); }

void CAnimatedDuelScreen::AimAttack(int zone) { CAttackEffect::Aim(zone); }

// The player picks the target with the pointer: the attacker's marker follows it.
void CAnimatedDuelScreen::StrikeAttack() { CAttackEffect::FollowPointer(); }

void CAnimatedDuelScreen::SetZoneMarker(int player, int zone) { FieldBackdropSetMarker(player, zone); }

void CAnimatedDuelScreen::SetBlockedZoneMarks(uint32_t mask)
{
    headless_.SetBlockedZoneMarks(mask);
    FieldBackdropSetZoneMarks(mask);
}

void CAnimatedDuelScreen::PausePileSprite(int side, int pileCode)
{
    headless_.PausePileSprite(side, pileCode);
    ::PausePileSprite(side, pileCode);
}

int CAnimatedDuelScreen::IsAnyDuelEffectAlive() { return ::IsAnyDuelEffectAlive() ? 1 : 0; }

void CAnimatedDuelScreen::PlayCardMoveSound(int kind) { ::PlayCardMoveSound(kind); }

// Without a board (the rules' own tests) the headless presentation answers.
int CAnimatedDuelScreen::HandSpriteCount(int side)
{
    if (CFieldBoard* board = CFieldBoard::Current())
        return board->HandCount(side);
    return headless_.HandSpriteCount(side);
}

int CAnimatedDuelScreen::HoveredLocation()
{
    if (!CFieldBoard::Current())
        return headless_.HoveredLocation();
    const CCardSprite* hovered = CardSpriteHover::Sprite();
    return hovered ? hovered->GetLocation() : -1;
}

void CAnimatedDuelScreen::SetCardFocusFlag()
{
    headless_.SetCardFocusFlag();
    ::SetCardFocusFlag();
}

void CAnimatedDuelScreen::ResetDeckPile(int side)
{
    headless_.ResetDeckPile(side);
    if (CFieldBoard* board = CFieldBoard::Current())
        board->ResetDeckPile(side);
}

void CAnimatedDuelScreen::StartFusionEffect(int side, int hoverKind, int index)
{
    EffectList::StartFusion(side, hoverKind, index);
}

void CAnimatedDuelScreen::StartSacrificeEffect(int side, int zone) { EffectList::StartSacrifice(side, zone); }

void CAnimatedDuelScreen::StopAllEffects() { EffectList::StopAll(); }

void CAnimatedDuelScreen::RequestCardMoveKind3(uint16_t card, uint16_t from, uint16_t to)
{
    if (CFieldBoard::Current())
        ::RequestCardMoveKind3(card, from, to);
    else
        headless_.RequestCardMoveKind3(card, from, to);
}

void CAnimatedDuelScreen::RequestCardMoveKind6(uint16_t from, uint16_t to)
{
    if (CFieldBoard::Current())
        ::RequestCardMoveKind6(from, to);
    else
        headless_.RequestCardMoveKind6(from, to);
}

int CAnimatedDuelScreen::StepCardMoveRequest()
{
    if (CFieldBoard::Current())
        return ::StepCardMoveRequest();
    return headless_.StepCardMoveRequest();
}

int CAnimatedDuelScreen::PhaseIndicatorIsAnimating() { return ::PhaseIndicatorIsAnimating() ? 1 : 0; }

// The rules read 3, 4 or 5 for a lit button clicked, 0 for none.
int CAnimatedDuelScreen::PhaseButtonClicked() { return std::max(PhaseIndicator::UpdateHighlight(), 0); }

int CAnimatedDuelScreen::HasText(int slot) { return DuelOverlays::Get().HasText(slot); }

void CAnimatedDuelScreen::ShowText(int slot, const char* text) { DuelOverlays::Get().ShowText(slot, text); }
