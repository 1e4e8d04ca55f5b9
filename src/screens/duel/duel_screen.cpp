#include "screens/duel/duel_screen.h"

#include "screens/duel/card_pictures.h"
#include "screens/duel/card_pile.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/field_backdrop.h"
#include "screens/duel/field_geometry.h"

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
