#include "screens/duel/placement_presentation.h"

#include <new>

#include "duel/rules/log/presented_changes.h"
#include "duel/rules/state/card_db.h"
#include "screens/duel/arrival_effects.h"
#include "screens/duel/card_location.h"
#include "screens/duel/command_presentation.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/field_board.h"
#include "screens/duel/move_request.h"
#include "screens/duel/rival_reaction.h"

using namespace HandlerStep;
using PresentedChange::kApplied;

namespace {

constexpr int kMoveSound = 7;

// A hand card placed on a zone, in the words of the current form of the command (the older
// packing is read into these words, never written back into the duel's command).
struct HandPlacement {
    int handIndex;
    bool faceUp;
    bool quiet; // spells and traps only: no rival reaction, no chain mark
};

HandPlacement MonsterWords(uint16_t b, uint16_t c) { return {b & 0xFF, (c & 1) != 0, false}; }
HandPlacement PackedMonsterWords(uint16_t b) { return {b >> 4 & 0xF, (b >> 8 & 1) != 0, false}; }
HandPlacement SpellWords(uint16_t b, uint16_t c) { return {b & 0xFF, (c & 1) != 0, (c >> 8) != 0}; }
HandPlacement PackedSpellWords(uint16_t b, uint16_t c) { return {b >> 4 & 0xF, (b >> 8 & 1) != 0, (c & 0xFF) != 0}; }

// The CardId of hand card i of a side, 0 past the hand's end.
int HandCardId(int side, int i)
{
    DuelState& d = Duel();
    return i < d.Player(side).handCount ? CardIdFromIndex(CardIndexOf(d.Player(side).hand[i])) : 0;
}

void StartSetEffect(int location)
{
    AddDuelEffect(new (std::nothrow) CSetEffect(static_cast<int32_t>(CardIndexOf(ScratchCardEntry())),
                                                static_cast<uint16_t>(location)));
}

// The place the moving card landed on, for the picture of a later step.
int g_landed = PresentedChange::kNoLocation;

// The hand card goes to its zone: the rules place it, the board moves its sprite there.
void PlaceFromHand() { g_landed = MoveThenAdvance(FieldRequest::kTravel).to; }

enum class MonsterPlaceStep { Start, Place, SetEffect, Wait };

void PresentMonsterPlacement(const HandPlacement& w)
{
    switch (At<MonsterPlaceStep>()) {
    case MonsterPlaceStep::Start: Advance(); return;
    case MonsterPlaceStep::Place: PlaceFromHand(); return;
    case MonsterPlaceStep::SetEffect:
        if (!w.faceUp)
            StartSetEffect(g_landed);
        return Advance();
    case MonsterPlaceStep::Wait:
    default:
        if (EffectsDone())
            Finish();
        return;
    }
}

enum class SpellPlaceStep { React, Place, Show, Wait };

void PresentSpellPlacement(const HandPlacement& w)
{
    const int p = Player();
    switch (At<SpellPlaceStep>()) {
    case SpellPlaceStep::React: {
        const int id = HandCardId(p, w.handIndex);
        if (id == 0)
            return ApplyAndFinish(); // no such hand card: the rules refuse it
        if (!w.quiet)
            w.faceUp ? RivalReaction::OnSpellTrapShown(p, id) : RivalReaction::OnFaceDownSet(p);
        return Advance();
    }
    case SpellPlaceStep::Place:
        if (EffectsDone())
            PlaceFromHand();
        return;
    case SpellPlaceStep::Show:
        if (!w.faceUp)
            StartSetEffect(g_landed);
        else if (!w.quiet)
            RivalReaction::OnCardShown(p, CardIdFromIndex(CardIndexOf(ScratchCardEntry())));
        return Advance();
    case SpellPlaceStep::Wait:
    default:
        if (EffectsDone())
            Finish();
        return;
    }
}

// A card the rules put straight into a zone gets its sprite there at once, without travel.
void CreateSpriteOfChange(const PresentedChange::Facts& f)
{
    if (CFieldBoard* board = CFieldBoard::Current())
        board->CreateSprite(f.card, static_cast<uint16_t>(f.to));
}

enum class PlaceCardStep { Place, Settle, Wait, Done };

enum class GraveyardTopStep { Top, Wait };

enum class GraveyardToFieldStep { Top, Place, Done };

} // namespace

void SlideInGraveyardTop(int side, uint16_t card)
{
    CFieldBoard* board = CFieldBoard::Current();
    if (!board)
        return;
    CCardPile* grave = board->PileAt(side, CFieldBoard::kGraveyard);
    if (grave->card == card)
        return;
    PlayCardMoveSound(kMoveSound);
    grave->SetTopAnimated(card);
}

void PresentHandMonsterPlace()
{
    const DuelLogEntry& e = Command();
    PresentMonsterPlacement(MonsterWords(e.b, e.c));
}

void PresentHandMonsterPlacePacked() { PresentMonsterPlacement(PackedMonsterWords(Command().b)); }

void PresentHandSpellPlace()
{
    const DuelLogEntry& e = Command();
    PresentSpellPlacement(SpellWords(e.b, e.c));
}

void PresentHandSpellPlacePacked()
{
    const DuelLogEntry& e = Command();
    PresentSpellPlacement(PackedSpellWords(e.b, e.c));
}

void PresentPlaceCard()
{
    switch (At<PlaceCardStep>()) {
    case PlaceCardStep::Place: {
        const PresentedChange::Facts f = Apply();
        if (f.result != kApplied)
            return Finish();
        CreateSpriteOfChange(f);
        return Advance();
    }
    case PlaceCardStep::Settle: return Advance();
    case PlaceCardStep::Wait:
        if (EffectsDone())
            Advance();
        return;
    case PlaceCardStep::Done:
    default: return Finish();
    }
}

void PresentPlaceCardDirect()
{
    const PresentedChange::Facts f = Apply();
    if (f.result == kApplied)
        CreateSpriteOfChange(f);
    Finish();
}

void PresentReplaceCard()
{
    const PresentedChange::Facts f = Apply();
    CFieldBoard* board = CFieldBoard::Current();
    if (f.result == kApplied && board) {
        const auto at = static_cast<uint16_t>(f.to);
        if (CCardSprite* sprite =
                board->SpriteAt(CardLocation::Side(at), CardLocation::Pile(at), CardLocation::Index(at)))
            sprite->SetCard(f.card);
    }
    Finish();
}

void PresentGraveyardTop()
{
    switch (At<GraveyardTopStep>()) {
    case GraveyardTopStep::Top: {
        const PresentedChange::Facts f = Apply();
        if (f.result == kApplied)
            SlideInGraveyardTop(Player(), f.card);
        return Advance();
    }
    case GraveyardTopStep::Wait:
    default:
        if (BoardDone())
            Finish();
        return;
    }
}

void PresentGraveyardToField()
{
    switch (At<GraveyardToFieldStep>()) {
    case GraveyardToFieldStep::Top: {
        const PresentedChange::Facts f = ApplyPart(0);
        if (f.result != kApplied)
            return Finish();
        SlideInGraveyardTop(Player(), f.card);
        return Advance();
    }
    case GraveyardToFieldStep::Place:
        // The rules take the top card and place it in one part; the move shows both.
        if (BoardDone())
            MoveThenAdvance(FieldRequest::kTravel, 1);
        return;
    case GraveyardToFieldStep::Done:
    default: return Finish();
    }
}
