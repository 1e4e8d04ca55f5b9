#include "screens/duel/duel_screen.h"

#include "duel/rules/state/duel_state.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/card_pile.h"
#include "screens/duel/chain_display.h"
#include "screens/duel/command_presentation.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/field_backdrop.h"
#include "screens/duel/field_board.h"
#include "screens/duel/field_geometry.h"

int CAnimatedDuelScreen::ChainDisplayIsBusy() { return ChainDisplay::IsBusy() ? 1 : 0; }

void CAnimatedDuelScreen::Present(int n, int argument)
{
    if (!CommandPresentation::Present(n, argument))
        headless_.Present(n, argument);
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
    CFieldBoard* board = CFieldBoard::Current();
    if (!board)
        return;
    CCardPile* deck = board->PileAt(side, CFieldBoard::kDeck);
    deck->count = Duel().PileCount(side & 1, CFieldBoard::kDeck);
    deck->SetCard(deck->count > 0 ? Duel().PileCardAt(side & 1, CFieldBoard::kDeck, 0) : 0);
}
