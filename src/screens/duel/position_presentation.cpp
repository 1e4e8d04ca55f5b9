#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "screens/duel/battle_presentation.h"
#include "screens/duel/command_presentation.h"
#include "screens/duel/field_board.h"
#include "screens/duel/move_request.h"
#include "screens/duel/rival_reaction.h"

using namespace HandlerStep;

namespace {

// The zone's card, 0 for an empty zone or a word that names no zone.
uint16_t ZoneCard(int side, int zone) { return zone >= 0 && zone <= kPileField ? Duel().PileCardAt(side, zone, 0) : 0; }

bool Defence(int side, int zone) { return (Duel().Slot(side, zone).state & kSlotDefence) != 0; }
bool FaceUp(int side, int zone) { return (Duel().Slot(side, zone).state & kSlotFaceUp) != 0; }

int ZoneCardId(int side, int zone) { return CardIdFromIndex(ZoneCard(side, zone)); }

// The board turns (kind 1) or flips (kind 2) the zone's sprite in place into the look given;
// the duel changes after it.
void LatchTurn(int kind, int side, int zone, bool defence, bool faceUp)
{
    if (CFieldBoard::Current())
        RequestFieldAction(kind, FieldRequest::Action(side, zone, defence, faceUp));
}

enum class ChangePositionStep { React, Turn, Write };
enum class FlipStep { React, Flip, Write };
enum class FlipSummonStep { React, Flip, Write, Wait };

} // namespace

void PresentChangePosition()
{
    const DuelLogEntry& e = Command();
    const int p = Player(), zone = e.a;
    if (ZoneCard(p, zone) == 0)
        return ApplyAndFinish();
    const bool over = (e.b & 1) != 0;
    switch (At<ChangePositionStep>()) {
    case ChangePositionStep::React:
        if (e.c != 0 && e.b == 0)
            RivalReaction::OnPositionChange(p, Defence(p, zone) ? 0 : 1);
        return Advance();
    case ChangePositionStep::Turn:
        if (!EffectsDone())
            return;
        LatchTurn(FieldRequest::kTurn, p, zone, !Defence(p, zone), FaceUp(p, zone) != over);
        return Advance();
    case ChangePositionStep::Write:
    default:
        // The position bit toggles, the face with it when the card turns over.
        return ApplyAndFinish();
    }
}

void PresentFlipCard()
{
    const DuelLogEntry& e = Command();
    const int p = Player(), zone = e.a;
    if (ZoneCard(p, zone) == 0)
        return ApplyAndFinish();
    const bool pictureOnly = (e.c >> 8) != 0;
    switch (At<FlipStep>()) {
    case FlipStep::React:
        if (e.c & 1)
            RivalReaction::OnFlip(p);
        return Advance();
    case FlipStep::Flip:
        LatchTurn(FieldRequest::kFlip, p, zone, Defence(p, zone), pictureOnly ? (e.b & 1) != 0 : !FaceUp(p, zone));
        return Advance();
    case FlipStep::Write:
    default:
        // The face turns in the duel unless only the picture was asked for.
        return ApplyAndFinish();
    }
}

void PresentFlipSummon()
{
    const int p = Player(), zone = Command().a;
    switch (At<FlipSummonStep>()) {
    case FlipSummonStep::React:
        if (ZoneCard(p, zone) == 0)
            return ApplyAndFinish();
        RivalReaction::OnSpellTrapShown(p, ZoneCardId(p, zone));
        return Advance();
    case FlipSummonStep::Flip:
        if (!EffectsDone())
            return;
        if (!FaceUp(p, zone))
            LatchTurn(FieldRequest::kFlip, p, zone, Defence(p, zone), true);
        return Advance();
    case FlipSummonStep::Write:
        Apply();
        RivalReaction::OnCardShown(p, ZoneCardId(p, zone));
        return Advance();
    case FlipSummonStep::Wait:
    default:
        if (EffectsDone())
            Finish();
        return;
    }
}
